// The lines of an article text file as read and checked before the voucher is touched: the six
// layouts, the separators, the quantity forms, missing and extra fields, blank lines and codes,
// quotes, both encodings and the three line ends.
#include "voucher/menus/ImportacionLineas.h"
#include <gtest/gtest.h>

namespace {

using voucher::LeeLineasImportacion;

// Filled by position in the table below, so the order of the fields matters. A case whose lines
// all fail leaves the first list empty, and one without errors leaves the second empty.
struct CasoImportacion {
    const char* nombre;
    const char* formato;     // format code
    const char* separador;
    const char* texto;
    // Each good line as "number|code|description|quantity", each bad one as "number: reason".
    std::vector<const char*> lineas;
    std::vector<const char*> errores;
};

QStringList LineasLeidas(const voucher::LecturaImportacion& r) {
    QStringList l;
    // The number goes in first and the three texts in a single call, so a percent sequence inside
    // a description is not taken for a placeholder. A missing description or quantity leaves its
    // place empty, as in "1|1001||3.5".
    for (const auto& x : r.lineas) l << QString("%1|%2|%3|%4").arg(x.numero).arg(x.codigo, x.descripcion, x.cantidad);
    return l;
}

QStringList Errores(const voucher::LecturaImportacion& r) {
    QStringList l;
    for (const auto& x : r.errores) l << QString("%1: %2").arg(x.numero).arg(x.motivo);
    return l;
}

// The expected texts hold accents and «», so they are decoded as UTF-8, like the input, before the
// lists are compared.
QStringList DeC(const std::vector<const char*>& v) {
    QStringList l;
    for (const char* s : v) l << QString::fromUtf8(s);
    return l;
}

TEST(ImportacionLineas, EachLayoutSeparatorAndLineForm) {
    const std::vector<CasoImportacion> casos = {
        {"CDC by TAB", "CDC", "\t", "1001\tYerba\t2\n1002\tAzúcar\t3.5\n", {"1|1001|Yerba|2", "2|1002|Azúcar|3.5"}, {}},
        {"CDC by comma", "CDC", ",", "1001,Yerba,2\r\n", {"1|1001|Yerba|2"}, {}},
        {"CC by TAB, decimal comma", "CC", "\t", "1001\t3,5", {"1|1001||3.5"}, {}},
        {"CC by comma: 3,5 is one field too many", "CC", ",", "1001,3,5\n1002,3.5\n", {"2|1002||3.5"},
         {"1: sobran campos"}},
        {"CC by plus", "CC", "+", "1001+3\r", {"1|1001||3"}, {}},
        {"C, code only", "C", "", "2000123004502\n", {"1|2000123004502||"}, {}},
        {"unknown code reads as CDC", "", "\t", "1001\tYerba\t1", {"1|1001|Yerba|1"}, {}},
        {"fewer fields", "CDC", "\t", "1001\t2\n", {},
         {"1: faltan campos: se esperan código, descripción y cantidad"}},
        {"fewer fields, CC", "CC", "\t", "1001\n", {}, {"1: faltan campos: se esperan código y cantidad"}},
        {"empty trailing fields allowed", "CC", "\t", "1001\t2\t\t \n", {"1|1001||2"}, {}},
        {"blank line skipped, numbers kept", "CC", "\t", "1001\t1\n   \n\n1002\t2\n", {"1|1001||1", "4|1002||2"}, {}},
        {"blank code", "CC", "\t", " \t2\n", {}, {"1: falta el código"}},
        {"2x is no number", "CC", "\t", "1001\t2x\n", {}, {"1: la cantidad «2x» no es un número"}},
        {"grouping marks are no number", "CC", "\t", "1001\t1.234,5\n", {}, {"1: la cantidad «1.234,5» no es un número"}},
        {"negative and signed quantities", "CC", "\t", "1001\t-2\n1002\t+1.5\n", {"1|1001||-2", "2|1002||1.5"}, {}},
        {"one pair of quotes and the blanks go", "CDC", "\t", "\" 1001 \"\t\"Yerba \"\"mate\"\"\" \t 2 \n",
         {"1| 1001 |Yerba \"\"mate\"\"|2"}, {}},
        {"CR, CR LF and LF end lines", "CC", "\t", "1001\t1\r1002\t2\r\n1003\t3\n1004\t4",
         {"1|1001||1", "2|1002||2", "3|1003||3", "4|1004||4"}, {}},
    };
    for (const CasoImportacion& c : casos) {
        const auto r = LeeLineasImportacion(QString::fromUtf8(c.texto), c.formato, QString::fromUtf8(c.separador));
        // Both lists are compared whole, so a stray line or an unexpected error also fails the
        // case.
        EXPECT_EQ(LineasLeidas(r), DeC(c.lineas)) << c.nombre;
        EXPECT_EQ(Errores(r), DeC(c.errores)) << c.nombre;
    }
}

TEST(ImportacionLineas, FileTextIsUtf8WhenValidElseLatin1) {
    // The literals are split because a hex escape would otherwise swallow the "ca" of "car" as
    // further digits.
    EXPECT_EQ(voucher::TextoDeArchivo(QByteArray("Az\xC3\xBA" "car")), QString::fromUtf8("Azúcar"));
    // A lone FA byte is not valid UTF-8, so the text falls back to Latin-1, where it is ú.
    EXPECT_EQ(voucher::TextoDeArchivo(QByteArray("Az\xFA" "car")), QString::fromUtf8("Azúcar"));
    // The leading byte order mark must go, or it would become part of the first code.
    EXPECT_EQ(voucher::TextoDeArchivo(QByteArray("\xEF\xBB\xBF" "1001")), "1001");
}

TEST(ImportacionLineas, MessageListsTwentyLinesInOrderThenTheRest) {
    std::vector<voucher::LineaConError> errores;
    // Added from 25 down to 1, so the message passes only if it sorts by line number.
    for (int n = 25; n >= 1; --n) errores.push_back({n, "sobran campos"});
    const QStringList partes = voucher::MensajeLineasConError(errores).split('\n');
    // Twenty lines plus the closing one; stops here on a shorter list, since at(19) would be out
    // of range.
    ASSERT_EQ(partes.size(), 21);
    EXPECT_EQ(partes.front(), QString::fromUtf8("Línea 1: sobran campos"));
    EXPECT_EQ(partes.at(19), QString::fromUtf8("Línea 20: sobran campos"));
    EXPECT_EQ(partes.back(), QString::fromUtf8("y 5 líneas más con errores"));
}

}  // namespace
