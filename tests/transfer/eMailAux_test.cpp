// The mail form's small services: colours, the HTML body, a link's file name, a temporary file's
// name and the export of a document, which copies a PDF and refuses anything else.
#include "platform/ui/ScriptedOperator.h"
#include "platform/vb/VbError.h"
#include "transfer/eMailAux.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Checks each helper by feeding it fixed inputs and comparing exact text or files on disk. The
// first test covers pure conversions, where malformed input must raise a VbError. The second works
// in a temporary folder that TEMP points to, with a fixed clock, and queues each expected message
// box before the call that shows it.
TEST(eMailAux, ColoursHtmlAndLinkNames) {
    const std::pair<const char*, const char*> colores[] = {
        {"255", "#FF0000"}, {"65280", "#00FF00"}, {"16711680", "#0000FF"}, {"0", "#000000"}, {"16777471", "#FF0000"}};
    // The lowest byte is red and the third is blue, so 255 gives #FF0000 and 16711680 gives
    // #0000FF. 16777471 is 0x10000FF: the bits above the three colour bytes are dropped, leaving
    // red again.
    for (const auto& [c, html] : colores) EXPECT_EQ(eMailAux::ColorHtml(QString::fromLatin1(c)), QString::fromLatin1(html)) << c;
    EXPECT_THROW(eMailAux::ColorHtml(QStringLiteral("rojo")), vb::VbError);
    EXPECT_EQ(eMailAux::TextoAHtml(QStringLiteral("a\r\nb")), QStringLiteral("<HTML><BODY>a<BR>\nb</BODY></HTML>"));
    const std::tuple<const char*, bool, const char*> nombres[] = {{"Mi%20Archivo+final.pdf", true, "Mi_Archivo_final.pdf"},
                                                                 {"100%25.pdf", false, "100%.pdf"},
                                                                 {"a/b%2Fc.pdf", false, "a\\b\\c.pdf"}};
    for (const auto& [entrada, forzar, salida] : nombres) {
        QString v = QString::fromLatin1(entrada);
        // With the flag set, both the decoded space and the plus sign become underscores. Without
        // it, a slash turns into a backslash whether typed or written as %2F, and the percent sign
        // decoded from %25 is kept.
        EXPECT_EQ(eMailAux::GetStringFile(v, forzar), QString::fromLatin1(salida)) << entrada;
    }
    QString malo = QStringLiteral("a%zz");
    EXPECT_THROW(eMailAux::GetStringFile(malo, false), vb::VbError);
}

TEST(eMailAux, TemporaryNamesAndTheExport) {
    QTemporaryDir d;
    qputenv("TEMP", d.path().toLocal8Bit());
    eMailAux::SetReloj([] { return QTime(15, 30, 45); });
    const QString viejo = d.filePath(QStringLiteral("153045.PDF"));
    {
        // The inner block closes the file before the helper has to delete it.
        QFile f(viejo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // An empty name is built from the clock, 15:30:45 giving 153045, and a leftover file of that
    // name is removed.
    EXPECT_EQ(eMailAux::ArchivoTemporal(QString(), QStringLiteral("PDF")), viejo);
    EXPECT_FALSE(QFile::exists(viejo));
    // An extension that already has its dot does not get a second one.
    EXPECT_EQ(eMailAux::ArchivoTemporal(QStringLiteral("carta"), QStringLiteral(".htm")), d.filePath(QStringLiteral("carta.htm")));
    eMailAux::SetReloj(nullptr);

    const QString pdf = d.filePath(QStringLiteral("doc.pdf")), txt = d.filePath(QStringLiteral("doc.txt"));
    for (const auto& [ruta, datos] : {std::pair{pdf, QByteArray("%PDF-1.4\n%%EOF\n")}, std::pair{txt, QByteArray("hola")}}) {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(datos);
    }
    ui::ScriptedOperator op;
    ui::ScopedOperator scoped(op);
    eMailAux::ExportarArchivo(pdf, d.filePath(QStringLiteral("copia.pdf")), 31);
    EXPECT_TRUE(QFile::exists(d.filePath(QStringLiteral("copia.pdf"))));
    op.ExpectMsgBox(ui::vbAbort, QStringLiteral("no es un informe exportable a PDF"));
    eMailAux::ExportarArchivo(txt, d.filePath(QStringLiteral("otra.pdf")), 31);
    EXPECT_FALSE(QFile::exists(d.filePath(QStringLiteral("otra.pdf"))));
    op.ExpectMsgBox(ui::vbOK, QStringLiteral("No se encontró el Reporte: "));
    eMailAux::ExportarArchivo(d.filePath(QStringLiteral("no.pdf")), d.filePath(QStringLiteral("x.pdf")), 31);
    eMailAux::ExportarReporte(txt, d.filePath(QStringLiteral("silencio.pdf")), 31);   // silent
    // Zero pending means both queued boxes were shown.
    EXPECT_EQ(op.PendingCount(), 0);
    qunsetenv("TEMP");
}
