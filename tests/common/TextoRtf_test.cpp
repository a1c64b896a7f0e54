// Rich text of the task notes: RTF into a document and back again keeps text and formatting;
// RTF written by other programs gives its plain text whole.
#include "common/TextoRtf.h"
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextList>
#include <gtest/gtest.h>

namespace {

// The document as text with its formatting marked: [b] [i] [u] {family} (size) <colour> per run,
// "|c" "|r" "|*" per paragraph (centred, right, bullet).
std::string Marcado(const QTextDocument& doc) {
    // Goes through the paragraphs and, within each, the runs of equal format, so a mark appears
    // once at the start of its run and a plain run has none.
    QString out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        // The break goes before every paragraph but the first, so an empty last paragraph shows as
        // a closing "\n", as in "colocar [b]con cuidado\n".
        if (b != doc.begin()) out += QStringLiteral("\n");
        // Only the horizontal part counts, and left alignment gets no mark.
        const Qt::Alignment a = b.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        if (a & Qt::AlignHCenter) out += QStringLiteral("|c");
        if (a & Qt::AlignRight) out += QStringLiteral("|r");
        if (b.textList()) out += QStringLiteral("|*");
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat c = f.charFormat();
            QString m;
            if (c.fontWeight() > QFont::Normal) m += QStringLiteral("[b]");
            if (c.fontItalic()) m += QStringLiteral("[i]");
            if (c.fontUnderline()) m += QStringLiteral("[u]");
            // Sans and size 10 are the default font of the test documents, so a run that names
            // them reads the same as one that names nothing.
            const QStringList fam = c.property(QTextFormat::FontFamilies).toStringList();
            if (!fam.isEmpty() && fam.first() != QStringLiteral("Sans")) m += QStringLiteral("{") + fam.first() + "}";
            // An unset size reads as 0, which would be marked as "(0)" without the property check.
            if (c.hasProperty(QTextFormat::FontPointSize) && c.fontPointSize() != 10)
                m += QStringLiteral("(%1)").arg(c.fontPointSize());
            if (c.hasProperty(QTextFormat::ForegroundBrush)) m += QStringLiteral("<") + c.foreground().color().name() + ">";
            out += m + f.text();
        }
    }
    // UTF-8, to match the accented literals and to print legibly when a test fails.
    return out.toStdString();
}

TEST(TextoRtf, ReadWrittenAndReadAgainGivesTheSameDocument) {
    struct Caso {
        const char* rtf;
        const char* marcado;
    };
    const Caso casos[] = {
        {"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Sans;}}\\pard colocar {\\b con cuidado}\\par}",
         "colocar [b]con cuidado\n"},
        {"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Sans;}{\\f1\\fnil Courier;}}"
         "{\\colortbl ;\\red255\\green0\\blue0;}\\pard\\qc\\i t\\'edtulo\\i0\\par"
         "\\pard\\qr\\ul fin\\ulnone  \\f1\\fs28 c\\'f3digo\\f0\\fs20  \\cf1 rojo\\cf0}",
         "|c[i]título\n|r[u]fin {Courier}(14)código <#ff0000>rojo"},
        {"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Sans;}}\\pard{\\pntext\\f0\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf0"
         "{\\pntxtb\\'b7}}\\fi-360\\li720 uno\\par{\\pntext\\f0\\'b7\\tab}dos\\par\\pard tres}",
         "|*uno\n|*dos\ntres"},
        {"{\\rtf1\\ansi\\uc1\\deff0{\\fonttbl{\\f0\\fnil Sans;}}\\pard a\\u241?o 'viejo' \\u8364? 10}",
         "año 'viejo' € 10"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rtf);
        QTextDocument doc;
        // Must be the font that Marcado leaves unmarked, or every run that takes the default would
        // carry marks.
        doc.setDefaultFont(QFont(QStringLiteral("Sans"), 10));
        TextoRtf::LeeEnDocumento(QString::fromLatin1(c.rtf), doc);
        EXPECT_EQ(Marcado(doc), c.marcado);
        const QString escrito = TextoRtf::Escribe(doc);
        EXPECT_TRUE(escrito.startsWith("{\\rtf1")) << escrito.toStdString();
        // The two encodings agree only when every character is ASCII: an é would be one byte in
        // Latin-1 and two in UTF-8. Accents therefore have to be written as escapes.
        EXPECT_EQ(escrito.toLatin1(), escrito.toUtf8()) << "7-bit RTF";
        QTextDocument otra;
        otra.setDefaultFont(QFont(QStringLiteral("Sans"), 10));
        TextoRtf::LeeEnDocumento(escrito, otra);
        EXPECT_EQ(Marcado(otra), c.marcado) << escrito.toStdString();
        // Reading and writing again must give the identical text, so a note that is opened and
        // saved without edits does not change.
        EXPECT_EQ(TextoRtf::Escribe(otra), escrito) << "writing is stable";
    }
}

TEST(TextoRtf, TypedTextWithAccentsBulletsAndApostrophesComesBack) {
    QTextDocument doc;
    doc.setDefaultFont(QFont(QStringLiteral("Sans"), 10));
    QTextCursor c(&doc);
    c.insertText(QStringLiteral("Revisar el caño 'principal'"));
    QTextCharFormat negrita;
    negrita.setFontWeight(QFont::Bold);
    c.insertText(QStringLiteral(" urgente"), negrita);
    // Fresh formats for the new paragraph, so the bold of " urgente" does not run on into the
    // bullet line.
    c.insertBlock(QTextBlockFormat(), QTextCharFormat());
    c.createList(QTextListFormat::ListDisc);
    // Braces and backslash belong to RTF's own syntax and the tab has a control word, so the
    // writer has to escape them to get them back as text.
    c.insertText(QStringLiteral("llave {térmica} \\ 20A\tdoble"));
    const QString rtf = TextoRtf::Escribe(doc);
    QTextDocument otra;
    otra.setDefaultFont(doc.defaultFont());
    TextoRtf::LeeEnDocumento(rtf, otra);
    EXPECT_EQ(Marcado(otra), "Revisar el caño 'principal'[b] urgente\n|*llave {térmica} \\ 20A\tdoble");
    // In the document the bullet is list membership, marked "|*"; in plain text it becomes "·" and
    // a tab.
    EXPECT_EQ(TextoRtf::TextoPlano(rtf).toStdString(), "Revisar el caño 'principal' urgente\n·\tllave {térmica} \\ 20A\tdoble");
    // The save takes the apostrophes out of a task's notes: the accents and the bullet survive.
    QString sinApostrofos = rtf;
    // An accent written as \'f1 would become \f1 here, a font change, and the ñ would be lost. So
    // the writer has to use an escape without an apostrophe. The quotes around "principal" do
    // disappear, as expected.
    sinApostrofos.remove(QLatin1Char('\''));
    EXPECT_EQ(TextoRtf::TextoPlano(sinApostrofos).toStdString(),
              "Revisar el caño principal urgente\n·\tllave {térmica} \\ 20A\tdoble");
    // A selection alone.
    QTextCursor sel(&otra);
    // "Revisar el " takes 11 characters, so positions 11 to 15 hold "caño". The second call keeps
    // the anchor, which makes it a selection instead of a move.
    sel.setPosition(11);
    sel.setPosition(15, QTextCursor::KeepAnchor);
    EXPECT_EQ(TextoRtf::TextoPlano(TextoRtf::Escribe(sel.selection())).toStdString(), "caño");
}

TEST(TextoRtf, OtherProgramsRtfGivesItsPlainTextWhole) {
    struct Caso {
        const char* rtf;
        const char* texto;
    };
    // A raw line end right after \par or between groups adds nothing, but one that follows text
    // counts as a line break. That keeps a glued description apart from its notes. The text must
    // also come out whole when the closing brace is missing or a second {\rtf1 group is nested in
    // the first. Text that is not RTF passes through with its line ends turned into "\n".
    const Caso casos[] = {
        // Font and colour tables, a style sheet, document information, an unknown \* destination,
        // a picture and the writer's own line ends.
        {"{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang11274{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
         "{\\f1\\fnil\\fcharset2 Symbol;}}\r\n{\\colortbl ;\\red0\\green0\\blue255;}\r\n"
         "{\\stylesheet{ Normal;}{\\s1 heading 1;}}{\\info{\\author Juan}{\\title Orden}}"
         "{\\*\\generator Riched20 10.0.19041}{\\*\\rsidtbl \\rsid123}\\viewkind4\\uc1\\pard\\sa200\\sl276\\slmult1"
         "\\lang10\\f0\\fs22 Cambio de \\cf1\\b bomba\\cf0\\b0\\par\r\n"
         "{\\pict\\wmetafile8\\picw10 0a0b0c}Probar presi\\'f3n\\par\r\n}\r\n",
         "Cambio de bomba\nProbar presión\n"},
        // What the print data glues: a task's description, a line end, then its notes.
        {"{\\rtf1\\ansi\\deff0 Instalaci\\'f3n el\\'e9ctrica\r\n Cable 2\\par x 1,5 mm", "Instalación eléctrica\n Cable 2\nx 1,5 mm"},
        {"{\\rtf1\\ansi\\deff0 {\\b Llave} \\{t\\\\rmica\\}\\tab 20A}", "Llave {t\\rmica}\t20A"},
        {"{\\rtf1\\ansi\\deff0 Instalación\r\n {\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Sans;}}\\pard Cable 'A'}}",
         "Instalación\n Cable 'A'"},
        {"texto llano\r\nsegunda", "texto llano\nsegunda"},
        {"", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rtf);
        // Read as UTF-8 because one case holds an unescaped ó.
        EXPECT_EQ(TextoRtf::TextoPlano(QString::fromUtf8(c.rtf)).toStdString(), c.texto);
    }
    // Plain text into a document is that text.
    QTextDocument doc;
    // The pair "\r\n" must make one paragraph break, not two, and the apostrophes stay.
    TextoRtf::LeeEnDocumento(QStringLiteral("Incluye puesta en marcha\r\nde 'dos' equipos"), doc);
    EXPECT_EQ(doc.toPlainText().toStdString(), "Incluye puesta en marcha\nde 'dos' equipos");
}

}  // namespace
