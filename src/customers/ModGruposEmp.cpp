// The group's targets and settings: which tables reach the company-group database, and the one
// connection through which every target is written.
#include "customers/ModGruposEmp.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Conexiones.h"
#include "platform/db/Ado.h"
#include "platform/db/Secrets.h"

namespace ModGruposEmp {

ModGlobal::AutoNew<DB_Dll> gDBGrupo;

// Drops what precedes the first slash and writes the port with a comma, as SQL Server expects it:
// "tcp/servidor:1433" becomes "servidor,1433".
QString ServidorDestino(const QString& Servidor) {
    QString nombre = Servidor;
    const int barra = nombre.indexOf(QLatin1Char('/'));
    if (barra >= 0) nombre = nombre.mid(barra + 1);
    return nombre.replace(QLatin1Char(':'), QLatin1Char(','));
}

bool EsTablaReplicable(const QString& Tabla) {
    QString lista;
    const QString deshabilitado = ModGlobal::Cfg(QStringLiteral("GRP_Deshabilitado"));
    ModGlobal::Cfg(QStringLiteral("GRP_Tablas"), lista);
    // Replication needs an explicit "0" in GRP_Deshabilitado; a missing setting counts as
    // disabled.
    if (deshabilitado.trimmed().isEmpty() || deshabilitado != QStringLiteral("0")) return false;
    const QString tabla = QString(Tabla).remove(QStringLiteral("@ADMIN_"), Qt::CaseInsensitive);
    lista = lista.trimmed();
    if (!lista.isEmpty()) {
        // Names are matched between bars so that one cannot match inside a longer one; the added
        // bar lets the first name match too: "A|B|" becomes "|A|B|".
        if (!lista.startsWith(QLatin1Char('|'))) lista.prepend(QLatin1Char('|'));
        // Names containing V_MV_STATUS or V_MV_CPTE need not be listed, but they qualify only when
        // the list is not empty.
        if (lista.contains(QLatin1Char('|') + tabla + QLatin1Char('|'), Qt::CaseInsensitive) ||
            tabla.contains(QStringLiteral("V_MV_STATUS"), Qt::CaseInsensitive) ||
            tabla.contains(QStringLiteral("V_MV_CPTE"), Qt::CaseInsensitive))
            return true;
    }
    return tabla.compare(QStringLiteral("ma_cuentas_servicios"), Qt::CaseInsensitive) == 0;
}

// Blank arguments are filled from the settings and handed back to the caller through the
// references.
void ConexionGrupo(QString& Servidor, QString& Base, QString& Usuario, QString& Clave) {
    if (Servidor.isEmpty()) Servidor = ModGlobal::Cfg(QStringLiteral("GRP_Server"));
    if (Base.isEmpty()) Base = ModGlobal::Cfg(QStringLiteral("GRP_Base"));
    if (Usuario.isEmpty()) Usuario = ModGlobal::Cfg(QStringLiteral("GRP_User"));
    if (Clave.isEmpty())
        Clave = ModGlobal::SecretoInstalado(ModGlobal::secreto::GrupoPassword, ModGlobal::Cfg(QStringLiteral("GRP_Password")));
    DB_Dll& db = *gDBGrupo;
    // The connection is shared by the targets, so the previous one is closed before its server and
    // credentials are replaced.
    if (db.gOpenFlag) {
        if (db.gCnn.State() != ado::adStateClosed) db.gCnn.Close();
        db.gOpenFlag = false;
    }
    db.gServidor = ServidorDestino(Servidor.trimmed());
    db.gDbName = Base.trimmed();
    db.gUsuario = Usuario.trimmed();
    db.gCnn.Password().Set(Clave.trimmed());
    db.OpenServerADODB(false, ado::adUseClient, QString(), true, true);
}

}  // namespace ModGruposEmp
