// Report files by name, whatever the letter case of the name on disk.
#include "printing/ArchivoReporte.h"
#include "data/ModGlobal_Errores.h"
#include <QDir>
#include <QFileInfo>

namespace printing {

// An empty result stands for a blank path, a missing folder or no matching name alike.
QString ArchivoReporte(const QString& ruta) {
    QString camino = ruta.trimmed();
    camino.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (camino.isEmpty()) return QString();
    const bool conCarpeta = camino.contains(QLatin1Char('/'));
    if (!conCarpeta && !camino.contains(QLatin1Char('.'))) camino += QStringLiteral(".rpt");
    // The two parts are joined with no separator, so the program folder has to end in one.
    if (QDir::isRelativePath(camino)) camino = errorlog::CarpetaPrograma() + camino;
    const QFileInfo info(camino);
    // An exact name wins before the folder is listed, whatever other names differ from it only in
    // case.
    if (info.isFile()) return camino;
    const QDir carpeta = info.dir();
    if (!carpeta.exists()) return QString();
    const QString nombre = info.fileName();
    for (const QString& entrada : carpeta.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (entrada.compare(nombre, Qt::CaseInsensitive) == 0) {
            // Cutting by length keeps the folder as given: "/rep/fc-b.rpt" gives "/rep/" plus
            // "FC-B.rpt" from the disk.
            QString folder = camino.left(camino.size() - nombre.size());
            return folder + entrada;
        }
    return QString();
}

}  // namespace printing
