// Computer and user information from the system, and opening files through the launcher.
#include "common/UtilSistema.h"
#include "platform/vb/Launcher.h"
#include <QDir>
#include <QSysInfo>
#include <pwd.h>
#include <unistd.h>

QString UtilSistema::NombreEquipo() const {
    return QSysInfo::machineHostName();
}

QString UtilSistema::NombreUsuario() const {
    // USER is tried before LOGNAME. Values are trimmed before the test, so a variable holding only
    // blanks counts as unset.
    for (const char* name : {"USER", "LOGNAME"}) {
        const QString value = qEnvironmentVariable(name).trimmed();
        if (!value.isEmpty()) return value;
    }
    // When neither variable helps, the account entry of the effective user ID supplies the name.
    // Both pointers are tested because an account may have no entry; the result is then empty.
    if (const passwd* pw = getpwuid(geteuid()); pw != nullptr && pw->pw_name != nullptr)
        return QString::fromLocal8Bit(pw->pw_name);
    return QString();
}

QString UtilSistema::CarpetaTemporal() const {
    for (const char* name : {"TEMP", "TMP"}) {
        const QString value = qEnvironmentVariable(name).trimmed();
        if (!value.isEmpty()) return value;
    }
    return QDir::tempPath();
}

bool UtilSistema::AbrirArchivo(long ventana, const QString& operacion, const QString& ruta,
                               const QString& parametros, const QString& carpeta, int modo) const {
    QString target = ruta.trimmed();
    // The size test stops a lone quote from counting as both the opening and the closing one.
    if (target.size() >= 2 && target.startsWith(u'"') && target.endsWith(u'"'))
        target = target.mid(1, target.size() - 2);
    // A path of just two quotes ends here, before the launcher is called.
    if (target.isEmpty()) return false;
    return vb::OpenWithDesktop(target).Started;
}
