// Tests of the utility library's text services: stored code form, conversions, small text
// tools, the error dialog answers and the stored password form.
#include "common/UtilTexto.h"
#include "platform/ui/ScriptedOperator.h"
#include "platform/vb/Variant.h"
#include <QCursor>
#include <QGuiApplication>
#include <QObject>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// One row: the text and the width go in, and expected is the whole result, with its filling
// blanks.
struct FillCase {
    const char* text;
    int width;
    const char* expected;
};

TEST(UtilTexto, RellenaGivesTheStoredCodeForm) {
    const UtilTexto u;
    // The text is trimmed first and never cut: " 12345 " at width 4 gives "12345". Digits get
    // their blanks on the left, other text on the right, so "12" becomes "  12" and "FC" becomes
    // "FC  ". At width 25 text with letters is also set to the right: "ART-01" gets 19 blanks
    // before its 6 characters.
    const FillCase cases[] = {
        {"1", 4, "   1"},       {" 12 ", 4, "  12"},      {"FC", 4, "FC  "},     {"  RM", 4, "RM  "},
        {"1A", 4, "1A  "},      {"   1", 4, "   1"},      {"FC  ", 4, "FC  "},   {"ABCD", 4, "ABCD"},
        {"ABCDEF", 4, "ABCDEF"}, {" 12345 ", 4, "12345"},   {"", 4, "    "},
        {"ART-01", 25, "                   ART-01"}, {"7790001", 25, "                  7790001"},
        {"00000001", 8, "00000001"}, {"1", 0, "1"},
    };
    for (const FillCase& c : cases)
        EXPECT_EQ(u.Rellena(c.text, c.width), QString(c.expected)) << c.text << " / " << c.width;
    // At width 50 a text is filled on the right, unlike the width 25 rows above.
    EXPECT_EQ(u.Rellena("USUARIO", 50), QString("USUARIO").leftJustified(50));
    // Without a width argument the code is filled to 4 characters.
    EXPECT_EQ(u.Rellena("3"), "   3");
    EXPECT_EQ(u.Rellena("TK"), "TK  ");
    // Filling twice changes nothing: stored codes can be filled again safely.
    EXPECT_EQ(u.Rellena(u.Rellena("12", 25), 25), u.Rellena("12", 25));
}

TEST(UtilTexto, AjustaTextoFillsOrCutsToExactWidth) {
    const UtilTexto u;
    EXPECT_EQ(u.AjustaTexto("abc", 5), "abc  ");
    // Unlike Rellena, AjustaTexto cuts what is too long, and it keeps leading blanks, as the " a"
    // row shows.
    EXPECT_EQ(u.AjustaTexto("abcdefg", 5), "abcde");
    EXPECT_EQ(u.AjustaTexto(" a", 2), " a");
    EXPECT_EQ(u.AjustaTexto("abc", 0), "");
    EXPECT_EQ(u.AjustaTexto(QString(300, 'x'), 200).size(), 200);
    EXPECT_EQ(u.AjustaAnchoNumero("12,50", 8), "   12,50");
    // A number wider than the column stays whole, since cutting digits would show a different
    // amount.
    EXPECT_EQ(u.AjustaAnchoNumero("123456789,00", 5), "123456789,00");
}

TEST(UtilTexto, ConversionsGiveZeroForBlankOrBadText) {
    const UtilTexto u;
    // FromRaw counts ten-thousandths, so 12,5 is 125000. In the next row the point groups
    // thousands and the comma marks decimals: 1.234,5678 is 12345678 raw.
    EXPECT_EQ(u.TextoACurrency("12,5"), vb::Currency::FromRaw(125000));
    EXPECT_EQ(u.TextoACurrency("1.234,5678"), vb::Currency::FromRaw(12345678));
    EXPECT_EQ(u.TextoACurrency("-3"), vb::Currency::FromInt(-3));
    // The rows cover empty and blank text, letters, digits followed by letters, and 1e400, which
    // is beyond the range of a double. Each conversion answers zero instead of raising.
    for (const char* bad : {"", "   ", "abc", "12abc", "1e400"}) {
        EXPECT_EQ(u.TextoACurrency(bad), vb::Currency()) << bad;
        EXPECT_EQ(u.TextoADouble(bad), 0.0) << bad;
        EXPECT_EQ(u.ValorEntero(bad), 0) << bad;
    }
    EXPECT_DOUBLE_EQ(u.TextoADouble("0,25"), 0.25);
    EXPECT_EQ(u.ValorEntero("41"), 41);
    EXPECT_EQ(u.ValorEnteroCorto("99999"), 0);  // out of range of 16 bits
    EXPECT_TRUE(u.EsNumerico("12,5"));
    EXPECT_FALSE(u.EsNumerico(""));
    EXPECT_FALSE(u.EsNumerico("12x"));
}

// What the callers rely on: a date text is no amount (the workbook export asks every cell), and a
// telephone number keeps its digits alone.
TEST(UtilTexto, FechasNoSonImportesYTelefonosSoloDigitos) {
    const UtilTexto u;
    for (const char* fecha : {"15/03/2024", "2024-03-15", "15/03/2024 10:30"})
        EXPECT_EQ(u.TextoACurrency(fecha), vb::Currency()) << fecha;
    EXPECT_EQ(u.TextoACurrency("12,50"), vb::Currency::FromRaw(125000));
    // The plus sign, blanks, dash and slash go, and the 13 digits stay in order.
    EXPECT_EQ(u.LimpiaNumero("+54 9 351-555/1234"), "5493515551234");
    EXPECT_EQ(u.Rellena("1", 4), "   1");
}

// Operator input: only the regional form is a number, and it comes back written plainly.
TEST(UtilTexto, NumeroIngresadoTakesOnlyTheRegionalForm) {
    const UtilTexto u;
    // Each pair is the typed text and its plain form. Grouping points, outer blanks and a leading
    // "+" go; the decimal comma, a leading "-" and leading zeros stay. "5," keeps its comma
    // although no decimals follow.
    const std::pair<const char*, const char*> buenos[] = {
        {"1.234,56", "1234,56"}, {"3.600", "3600"}, {"0,5", "0,5"}, {",5", ",5"}, {"-2", "-2"},
        {" 12 ", "12"},          {"+7", "7"},       {"1.000.000", "1000000"}, {"5,", "5,"}, {"007", "007"},
    };
    for (const auto& [texto, llano] : buenos) {
        const std::optional<QString> n = u.NumeroIngresado(texto);
        // The ASSERT has to come before *n, because reading an empty optional is undefined.
        ASSERT_TRUE(n.has_value()) << texto;
        EXPECT_EQ(*n, QString(llano)) << texto;
    }
    // This is the path from typed text to amount: "1.234,56" becomes "1234,56", which converts to
    // 12345600 ten-thousandths.
    EXPECT_EQ(u.TextoACurrency(*u.NumeroIngresado("1.234,56")), vb::Currency::FromRaw(12345600));
    // A point is accepted only before groups of exactly three digits, so "2.5", "1.23,4" and
    // "1.0000" are refused rather than read as some other amount. Also refused are a second comma,
    // a text without digits, an exponent, a currency sign, a sign at the end and a blank between
    // digits.
    for (const char* malo : {"", "  ", "abc", "2x", "x2", "3,600.50", "2.5", "1.23,4", "12.34.567", ".5", "1e3",
                             "-", ",", "1,2,3", "$5", "(5)", "5-", "1 000", "--1", "1.0000"})
        EXPECT_FALSE(u.NumeroIngresado(malo).has_value()) << malo;
    EXPECT_EQ(UtilTexto::MensajeNumeroIngresado(), QString::fromUtf8("Ingrese un número, por ejemplo 1234,56"));
}

TEST(UtilTexto, TextoCampoIsNullSafe) {
    const UtilTexto u;
    EXPECT_EQ(u.TextoCampo(vb::Null()), "");
    EXPECT_EQ(u.TextoCampo(vb::Empty()), "");
    // This is a QVariant that has the QString type but holds no value; it reads as empty text like
    // Null and Empty.
    EXPECT_EQ(u.TextoCampo(QVariant(QMetaType::fromType<QString>())), "");
    // Text passes unchanged, blanks included, while the number in the next row is written with the
    // regional decimal comma.
    EXPECT_EQ(u.TextoCampo(QVariant(QString(" FC "))), " FC ");
    EXPECT_EQ(u.TextoCampo(QVariant(12.5)), "12,5");
    EXPECT_EQ(u.TextoCampo(QVariant(7)), "7");
}

TEST(UtilTexto, SmallTextTools) {
    const UtilTexto u;
    EXPECT_EQ(u.QuitaCaracteres("a=b=c", "="), "abc");
    // The NUL has to be passed as a QChar, since a C string literal would end at it.
    EXPECT_EQ(u.QuitaCaracteres(QString("AB") + QChar(0) + "C" + QChar(0xFF), QString(QChar(0)), QString(QChar(0xFF))),
              "ABC");
    EXPECT_EQ(u.QuitaCaracteres("[a].[b]", "[", "]", "."), "ab");
    // The search ignores case, and the replacement is inserted in the spelling given.
    EXPECT_EQ(u.Reemplaza("select * from v_ma_articulos", "V_MA_ARTICULOS", "VT_MA_ARTICULOS"),
              "select * from VT_MA_ARTICULOS");
    EXPECT_EQ(u.Reemplaza("a|b|c", "|", ","), "a,b,c");
    // An empty search text leaves the input as it is.
    EXPECT_EQ(u.Reemplaza("abc", "", "x"), "abc");
    EXPECT_EQ(u.CuentaPalabras(""), 0);
    EXPECT_EQ(u.CuentaPalabras("  LEN  "), 1);
    // Words are separated by white space alone, so "LEN" and "(x)" count as two.
    EXPECT_EQ(u.CuentaPalabras("LEN (x)"), 2);
    EXPECT_EQ(u.CuentaPalabras("a\r\nb\tc"), 3);
    EXPECT_EQ(u.TerminaCarpeta("/tmp"), "/tmp/");
    EXPECT_EQ(u.TerminaCarpeta("/tmp/"), "/tmp/");
    EXPECT_EQ(u.TerminaCarpeta("C:\\datos\\kr"), "C:/datos/kr/");
    // An empty folder stays empty; adding the slash would turn it into the root folder.
    EXPECT_EQ(u.TerminaCarpeta(""), "");
    EXPECT_EQ(u.TextoFijo(QString("PC1|juan") + QString(5, ' ') + QChar(0) + QChar(0xFF)), "PC1|juan");
    // Only the end is trimmed; the leading blank stays.
    EXPECT_EQ(u.TextoFijo(" a b  "), " a b");
    // The leading blanks belong to the stored code form, so only the NUL and the line end are
    // removed.
    EXPECT_EQ(u.LimpiaTexto(QString("   1") + QChar(0) + "\r\n"), "   1");
    EXPECT_TRUE(u.EstaEnLista("codigo", {"Codigo", "Cuenta"}));
    // The whole item has to match, apart from case; a prefix such as "Cod" is not enough.
    EXPECT_FALSE(u.EstaEnLista("Cod", {"Codigo", "Cuenta"}));
    EXPECT_FALSE(u.EstaEnLista("x", {}));

    QObject plain;
    QObject element;
    // The dynamic property "Index" is what marks an object as an element of a control array.
    element.setProperty("Index", 3);
    EXPECT_FALSE(u.EsArrayControles(&plain));
    EXPECT_TRUE(u.EsArrayControles(&element));
    EXPECT_FALSE(u.EsArrayControles(nullptr));
}

TEST(UtilTexto, DialogoErrorAnswersRetryIgnoreOrAbort) {
    const UtilTexto u;
    ui::ScriptedOperator op;
    // While scope lives, op answers the dialogs. Each answer is queued with ExpectErrorDialog
    // before the call that needs it.
    ui::ScopedOperator scope(op);
    const vb::VbError error(3709, "Conexion perdida", "DB_Dll");
    // Only Retry, Ignore and Abort come back as given; OK and Cancel count as Abort.
    const struct { int given; int expected; } answers[] = {
        {ui::vbRetry, ui::vbRetry}, {ui::vbIgnore, ui::vbIgnore}, {ui::vbAbort, ui::vbAbort},
        {ui::vbOK, ui::vbAbort}, {ui::vbCancel, ui::vbAbort}};
    for (const auto& a : answers) {
        op.ExpectErrorDialog(a.given);
        EXPECT_EQ(u.DialogoError(error, ui::vbAbortRetryIgnore, "AbrirRecordset"), a.expected);
    }
    EXPECT_EQ(op.LastSeen().style, ui::vbAbortRetryIgnore);
    EXPECT_EQ(op.LastSeen().routine, "AbrirRecordset");
    // The title joins the error's source, the routine and a fixed ending that has a trailing
    // blank. Without a routine, as further down, the " - " goes too.
    EXPECT_EQ(op.LastSeen().title, "DB_Dll - AbrirRecordset Aviso al operador!!! ");

    op.ExpectErrorDialog(ui::vbOK);
    u.DialogoError(error, ui::vbOKOnly);
    EXPECT_EQ(op.LastSeen().style, ui::vbOKOnly);
    EXPECT_EQ(op.LastSeen().title, "DB_Dll Aviso al operador!!! ");

    // Error 0 is no error: nothing is shown.
    const auto seen = op.Seen().size();
    EXPECT_EQ(u.DialogoError(vb::VbError(0, ""), ui::vbAbortRetryIgnore, "x"), 0);
    EXPECT_EQ(op.Seen().size(), seen);
    // A queued answer left over would mean that an expected dialog was not shown.
    EXPECT_TRUE(op.CheckAllConsumed());
}

TEST(UtilTexto, StoredPasswordFormRoundTrips) {
    const UtilTexto u;
    // The second password holds ";" and "=", which delimit connection strings, and a character
    // outside ASCII. The third is empty.
    for (const QString& clave : {QString("VelMora"), QString("cl@ve;con=signos ñ"), QString()}) {
        const QString stored = u.EncriptaClave(clave);
        // The stored form has to differ from the password. An empty password is compared with "x"
        // instead, so that an empty stored form is accepted for it.
        EXPECT_NE(stored, clave.isEmpty() ? QString("x") : clave);
        EXPECT_EQ(u.DesencriptaClave(stored), clave);
    }
    // Text that is not in the stored form gives an empty password; it is not handed back as if it
    // were one.
    EXPECT_EQ(u.DesencriptaClave("texto en claro"), "");
    EXPECT_EQ(u.DesencriptaClave(""), "");
}

}  // namespace

TEST(UtilTexto, PunteroOcupadoNeedsOneRestore) {
    const UtilTexto util;
    util.PunteroOcupado(0);   // without a 1 first: nothing to restore
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    util.PunteroOcupado(1);
    // Qt keeps override cursors on a stack. The second call must not push another one, or the
    // single restore below would leave the wait cursor showing.
    util.PunteroOcupado(1);
    // The ASSERT protects the next line, which dereferences the pointer.
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    util.PunteroOcupado(0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(UtilTexto, CentraFormularioOnTheScreen) {
    QWidget padre;
    // Qt::Dialog makes this a window of its own despite the parent, so its position is in screen
    // coordinates and can be compared with the screen's centre.
    QWidget ventana(&padre, Qt::Dialog);
    ventana.resize(300, 200);
    ventana.move(0, 0);
    UtilTexto().CentraFormulario(&ventana, false);
    EXPECT_EQ(ventana.frameGeometry().center(), padre.screen()->geometry().center());
    // A window without a parent is centred on the primary screen.
    QWidget suelta;
    suelta.resize(120, 80);
    UtilTexto().CentraFormulario(&suelta);
    EXPECT_EQ(suelta.frameGeometry().center(), QGuiApplication::primaryScreen()->geometry().center());
}
