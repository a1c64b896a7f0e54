/*
 * Copies the forms embedded in the program to its folder, keeping their subfolders, and adds a
 * sample logo when the database is marked as a demo. Files already there are left alone, so a
 * repeated run only fills in what is missing. A failed copy is logged and the rest continue. The
 * database connection must exist before the call.
 */
#include "printing/InstalaFormularios.h"
#include "common/ModGlobal_Objetos.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Errores.h"
#include "data/VersionEsquema.h"
#include "platform/ui/Operator.h"
#include "printing/ArchivoReporte.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace printing {

namespace {

const QString kPrefijo = QStringLiteral(":/formularios");
// Kept outside kPrefijo so that the walk over the forms doesn't pick it up.
const QString kLogoDemo = QStringLiteral(":/formularios_demo/logo.jpg");

void Anota(const QString& mensaje) {
    errorlog::AgregaLinea(ModGlobal::ArchivoErrores(),
                          errorlog::Linea(QStringLiteral(" - InstalaFormularios"), mensaje, ui::vbIgnore));
}

// Copies the resource to `destino` unless a file of that name (any letter case) is there.
void Copia(const QString& recurso, const QString& destino) {
    if (!ArchivoReporte(destino).isEmpty()) return;
    const QFileInfo info(destino);
    if (!QDir().mkpath(info.absolutePath())) {
        Anota(QStringLiteral("No se puede crear la carpeta ") + info.absolutePath());
        return;
    }
    QFile archivo(recurso);
    if (!archivo.copy(destino)) {
        Anota(QStringLiteral("No se puede copiar ") + recurso + QStringLiteral(" a ") + destino +
              QStringLiteral(": ") + archivo.errorString());
        return;
    }
    // Copies out of the resources are read-only; the shop edits its forms.
    QFile::setPermissions(destino, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                       QFileDevice::ReadOther);
}

// A version record that can't be read counts as not demo, and the reason is dropped.
bool EsBaseDemo() {
    QString motivo;
    const std::optional<esquema::Registro> registro = esquema::LeeVersion(ModGlobal::gDB->gCnn, &motivo);
    return registro && registro->demo;
}

}  // namespace

void InstalaFormularios() {
    const QString carpeta = errorlog::CarpetaPrograma();
    QDirIterator it(kPrefijo, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString recurso = it.next();
        // Skips the prefix and its slash: ":/formularios/a/b.rpt" leaves "a/b.rpt". The folder is
        // joined without a separator, so it must already end in one.
        Copia(recurso, carpeta + recurso.mid(kPrefijo.size() + 1));
    }
    if (EsBaseDemo()) Copia(kLogoDemo, carpeta + QStringLiteral("imagenes/logo.jpg"));
}

}  // namespace printing
