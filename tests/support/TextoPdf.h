// The text of a PDF as pdftotext reads it (poppler-utils), page by page when asked.
#pragma once
#include <QProcess>
#include <QString>
#include <QStringList>

namespace testenv {

inline QString TextoDePdf(const QString& ruta, int pagina = 0) {
    QStringList argumentos;
    if (pagina > 0) argumentos << "-f" << QString::number(pagina) << "-l" << QString::number(pagina);
    QProcess p;
    p.start("pdftotext", argumentos << "-layout" << ruta << "-");
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace testenv
