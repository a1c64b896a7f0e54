// The report engine's formula grammar without a database: selections to WHERE text and their
// refusals, conditions evaluated on values, sort fields, calculations, formula items and the
// value formats.
#include "common/ModGlobal_Formatos.h"
#include "data/ModGlobal_Errores.h"
#include "platform/vb/Conversions.h"
#include <QDateTime>
#include "printing/Formulario.h"
#include "support/TestEnv.h"
#include <QFile>
#include <gtest/gtest.h>

using namespace printing::formulario;

namespace {

// A catalogue of three tables for the names of a selection: [TABLE].[COLUMN] as declared.
QString Nombre(const QString& tabla, const QString& columna) {
    // Keys are in upper case because the look-up folds the table's name first, so
    // {Aux_MV_CPte.USUARIO} finds AUX_MV_CPTE. A key added here in lower case would not be found.
    static const QHash<QString, QStringList> tablas{
        {"V_MV_CPTE", {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO", "Importe"}},
        {"AUX_MV_CPTE", {"USUARIO", "TIPO"}},
        {"MV_ASIENTOS", {"Periodo", "TC", "NUMERO ASIENTO", "Mes_Operativo"}}};
    // Kept as an iterator so that t.key() gives the catalogue's spelling for the SQL text. Only
    // the refusal of an unknown table repeats the name as the formula wrote it.
    const auto t = tablas.find(tabla.toUpper());
    if (t == tablas.end()) throw ErrorFormula{"la tabla " + tabla + " no está entre las que lee el formulario"};
    // Columns match without regard to case but come out as declared: {MV_ASIENTOS.PERIODO} gives
    // [MV_ASIENTOS].[Periodo].
    for (const QString& c : *t)
        if (c.compare(columna, Qt::CaseInsensitive) == 0) return "[" + t.key() + "].[" + c + "]";
    throw ErrorFormula{"la tabla " + t.key() + " no tiene la columna " + columna};
}

// Runs both steps as a selection goes through them: the text is read into a condition, then
// written as SQL with Nombre resolving each field. A syntax error leaves from the first step and
// an unknown table or column from the second, both as ErrorFormula. A blank formula yields no
// condition, and the marker tells that apart from an empty WHERE text.
QString Where(const QString& formula) {
    const std::optional<Condicion> c = LeeFormula(formula, false);
    return c ? FormulaSQL(*c, Nombre) : QStringLiteral("<vacía>");
}

// The texts are compared whole, so operator spacing, upper-case keywords and parentheses are part
// of the contract. Blanks next to the braces and the dot are dropped while the one inside NUMERO
// ASIENTO stays. A doubled apostrophe remains doubled, so x'' OR 1=1 -- is still a single literal
// in the SQL. Parentheses survive where OR sits under NOT or beside AND, and a NOT directly under
// another NOT gains its own.
TEST(FormulaGrammar, SelectionsBecomeWhereText) {
    const struct {
        const char* formula;
        const char* where;
    } casos[] = {
        // The sales vouchers' selection as the print driver builds it: a leading blank, joined by " AND ".
        {" {V_MV_CPTE.TC} = 'FC  ' AND {V_MV_CPTE.IDCOMPROBANTE} = '0099000000011A' AND "
         "{V_MV_CPTE.IDCOMPLEMENTO} = 0 AND {Aux_MV_CPte.USUARIO} = 'CAJA1|ana'",
         "[V_MV_CPTE].[TC] = 'FC  ' AND [V_MV_CPTE].[IDCOMPROBANTE] = '0099000000011A' AND "
         "[V_MV_CPTE].[IDCOMPLEMENTO] = 0 AND [AUX_MV_CPTE].[USUARIO] = 'CAJA1|ana'"},
        {"{MV_ASIENTOS.PERIODO} = '2025' AND {MV_ASIENTOS.TC} = 'FC' AND {MV_ASIENTOS.MES_OPERATIVO} = 3 AND "
         "{MV_ASIENTOS.NUMERO ASIENTO} = 12",
         "[MV_ASIENTOS].[Periodo] = '2025' AND [MV_ASIENTOS].[TC] = 'FC' AND [MV_ASIENTOS].[Mes_Operativo] = 3 AND "
         "[MV_ASIENTOS].[NUMERO ASIENTO] = 12"},
        {"{ MV_ASIENTOS . NUMERO ASIENTO }>=-1.5", "[MV_ASIENTOS].[NUMERO ASIENTO] >= -1.5"},
        {"{AUX_MV_CPTE.USUARIO} = 'D''Angelo'", "[AUX_MV_CPTE].[USUARIO] = 'D''Angelo'"},
        {"{AUX_MV_CPTE.USUARIO} = 'x'' OR 1=1 --'", "[AUX_MV_CPTE].[USUARIO] = 'x'' OR 1=1 --'"},
        {"not ({AUX_MV_CPTE.TIPO} = 'IN' or {AUX_MV_CPTE.TIPO} = 'TA') and {V_MV_CPTE.Importe} <> 0",
         "NOT ([AUX_MV_CPTE].[TIPO] = 'IN' OR [AUX_MV_CPTE].[TIPO] = 'TA') AND [V_MV_CPTE].[Importe] <> 0"},
        {"({V_MV_CPTE.TC} = 'FC' AND {V_MV_CPTE.Importe} > 1) OR {V_MV_CPTE.TC} < 'B'",
         "([V_MV_CPTE].[TC] = 'FC' AND [V_MV_CPTE].[Importe] > 1) OR [V_MV_CPTE].[TC] < 'B'"},
        {"{V_MV_CPTE.TC} <= 'N' AND NOT NOT {V_MV_CPTE.TC} > 'A'",
         "[V_MV_CPTE].[TC] <= 'N' AND NOT (NOT ([V_MV_CPTE].[TC] > 'A'))"},
        {"   ", "<vacía>"},
    };
    // The std::string on the left makes gtest compare contents; two const char* would be compared
    // by address.
    for (const auto& c : casos) EXPECT_EQ(Where(c.formula).toStdString(), c.where) << c.formula;
}

// Each reason is matched word for word, and most quote the piece at fault. In 'FC'' the last two
// apostrophes read as one escaped apostrophe, so the text is still open when the formula ends. The
// {?letra} refused here is accepted when LeeFormula gets true, as the next test does.
TEST(FormulaGrammar, RefusalsSayWhy) {
    const struct {
        const char* formula;
        const char* motivo;
    } casos[] = {
        {"{V_MV_CLIENTES.TC} = 'FC'", "la tabla V_MV_CLIENTES no está entre las que lee el formulario"},
        {"{V_MV_CPTE.NADA} = 'FC'", "la tabla V_MV_CPTE no tiene la columna NADA"},
        {"{V_MV_CPTE.TC = 'FC'", "falta la llave de cierre «}» de «{V_MV_CPTE.TC = 'FC'»"},
        {"V_MV_CPTE.TC} = 'FC'", "no se reconoce «V_MV_CPTE»"},
        {"{V_MV_CPTE.TC}} = 'FC'", "sobra una llave de cierre «}»"},
        {"{V_MV_CPTE.TC} = 'FC", "falta el apóstrofo de cierre de un texto"},
        {"{V_MV_CPTE.TC} = 'FC''", "falta el apóstrofo de cierre de un texto"},
        {"{V_MV_CPTE.TC} = 'FC'; DROP TABLE V_MV_CPTE", "no se reconoce «;»"},
        {"{V_MV_CPTE.TC} = 'FC' AND", "falta un valor al final"},
        {"({V_MV_CPTE.TC} = 'FC'", "falta el paréntesis de cierre al final"},
        {"{V_MV_CPTE.TC}", "falta una comparación al final"},
        {"{V_MV_CPTE.TC} = 'FC' 'NC'", "sobra «'NC'»"},
        {"{V_MV_CPTE.TC} LIKE 'F%'", "no se reconoce «LIKE»"},
        {"{TC} = 'FC'", "«{TC}» no tiene la forma {TABLA.COLUMNA}"},
        {"{?letra} = 'A'", "«{?letra}» no se admite en una selección"},
        {"{V_MV_CPTE.Importe} + 1 = 2", "se esperaba una comparación en lugar de «+»"},
    };
    // ADD_FAILURE records the accepted formula and lets the loop go on, so one run shows each case
    // that fails.
    for (const auto& c : casos) {
        try {
            Where(c.formula);
            ADD_FAILURE() << "accepted: " << c.formula;
        } catch (const ErrorFormula& e) {
            EXPECT_EQ(e.motivo.toStdString(), c.motivo) << c.formula;
        }
    }
}

TEST(FormulaGrammar, ConditionsOnValues) {
    Definicion d;
    // Parameter names are stored in upper case, and {?letra} and {?conQR} must still find them.
    // The value NO makes a parameter standing alone as a condition false.
    d.parametros.insert("LETRA", "A");
    d.parametros.insert("CONQR", "NO");
    // ENCABEZADO is the only item given. {@NoDada} therefore names a missing one, which must count
    // as false and not raise an error.
    const QHash<QString, QString> items{{"ENCABEZADO", "DUPLICADO"}};
    Filas filas;
    // Maps TABLE.COLUMN to a position in the row, so the values pushed next must follow this same
    // order.
    filas.indice = {{"AUX_MV_CPTE.TIPO", 0}, {"AUX_MV_CPTE.COLUMNA5", 1}, {"AUX_MV_CPTE.ID", 2}, {"AUX_MV_CPTE.SECCION", 3}};
    // One row chosen for the awkward readings: trailing blanks, a text with thousands point and
    // decimal comma (1.210,50 is 1210.5, hence above 1000), a true number, and a value left unset.
    filas.filas.push_back({vb::Variant("in  "), vb::Variant("1.210,50"), vb::Variant(12), vb::Variant()});
    Entorno e;
    // The environment holds pointers to the definition, rows and items, so these locals must
    // outlive it.
    e.def = &d;
    e.filas = &filas;
    e.items = &items;
    e.fila = 0;
    const struct {
        const char* condicion;
        bool cumple;
    } casos[] = {
        {"{AUX_MV_CPTE.TIPO} = 'IN'", true},   // case and trailing blanks ignored
        {"{AUX_MV_CPTE.TIPO} = ' IN'", false},
        {"{AUX_MV_CPTE.ID} > 9", true},        // numbers compare as numbers
        {"{AUX_MV_CPTE.ID} > '9'", true},      // a number text against a number column, as the database converts it
        {"{AUX_MV_CPTE.TIPO} > 'J'", false},
        {"{AUX_MV_CPTE.COLUMNA5} > 1000", true},   // a text that reads as a regional number
        {"{AUX_MV_CPTE.SECCION} = ''", true},      // Null reads as empty
        {"{?letra} = 'a' AND {@Encabezado} <> 'ORIGINAL'", true},
        {"{?conQR}", false},
        {"NOT {?conQR} AND {@encabezado}", true},
        {"{@NoDada}", false},
        {"{AUX_MV_CPTE.TIPO} = 'TA' OR ({AUX_MV_CPTE.ID} >= 12 AND {AUX_MV_CPTE.ID} <= 12)", true},
    };
    // The second argument true admits {?parameter} and {@item}, which a selection refuses. The
    // result is dereferenced unchecked, so a blank condition must not be added to this table. With
    // ID 12, the case against '9' tells the two orders apart: 12 > 9 holds for numbers, while as
    // text "12" sorts before "9".
    for (const auto& c : casos) EXPECT_EQ(e.Cumple(*LeeFormula(c.condicion, true)), c.cumple) << c.condicion;
}

TEST(FormulaGrammar, SortFieldsAndCalculations) {
    // A leading minus means descending and a plus ascending. Blanks around the sign and inside the
    // braces are dropped, and table and column come back apart, without braces.
    const auto [campo, descendente] = LeeCampoOrden(" -{ V_MV_CPTE.Importe }");
    EXPECT_EQ(campo.tabla, "V_MV_CPTE");
    EXPECT_EQ(campo.columna, "Importe");
    EXPECT_TRUE(descendente);
    EXPECT_FALSE(LeeCampoOrden("+{AUX_MV_CPTE.ID}").second);
    // Direction comes from the sign alone; text after the closing brace is refused, not ignored.
    EXPECT_THROW(LeeCampoOrden("+{AUX_MV_CPTE.ID} DESC"), ErrorFormula);

    Filas filas;
    filas.indice = {{"T.CANTIDAD", 0}, {"T.PRECIO", 1}, {"T.DESCUENTO", 2}};
    // DESCUENTO is left unset and must count as 0 in arithmetic: 1 - 0 / 100 is 1, so the
    // discounted total stays 31,5, and dividing by it is a division by zero.
    filas.filas.push_back({vb::Variant("3"), vb::Variant("10,50"), vb::Variant()});
    Entorno e;
    // Only the rows and the current row are set, since these calculations name no parameters or
    // items.
    e.filas = &filas;
    e.fila = 0;
    const struct {
        const char* expresion;
        const char* resultado;   // "" for a division by zero
    } casos[] = {
        {"{T.CANTIDAD} * {T.PRECIO}", "31,5"},
        {"{T.CANTIDAD} * {T.PRECIO} * (1 - {T.DESCUENTO} / 100)", "31,5"},
        {"-{T.PRECIO} + 2 * 3 - 1.25", "-5,75"},
        {"{T.PRECIO} / {T.DESCUENTO}", ""},
    };
    for (const auto& c : casos) {
        bool valido = true;
        // A division by zero is reported through valido, not by an exception. Literals take a
        // decimal point while field texts take the regional comma: -10,50 + 6 - 1.25 gives -5,75.
        const vb::Currency r = e.Calcula(LeeCalculo(c.expresion), valido);
        EXPECT_EQ((valido ? vb::CStr(r) : QString()).toStdString(), c.resultado) << c.expresion;
    }
    EXPECT_THROW(LeeCalculo("{T.PRECIO} * "), ErrorFormula);
    // A comparison is a condition, so the calculation reader refuses it.
    EXPECT_THROW(LeeCalculo("{T.PRECIO} = 1"), ErrorFormula);
}

// An item is a name, an equals sign and a text in apostrophes. The name is trimmed and put in
// upper case, accents included, and a doubled apostrophe in the value becomes one. The first
// equals sign divides them, so 'a = b' keeps its own.
TEST(FormulaItems, FormsAndReplacing) {
    const struct {
        const char* item;
        const char* nombre;   // nullptr: not an item
        const char* valor;
    } casos[] = {
        {"NombreEmpresa = 'Ferretería D''Angelo'", "NOMBREEMPRESA", "Ferretería D'Angelo"},
        {"Localidad= 'Córdoba'", "LOCALIDAD", "Córdoba"},
        {"CUIT='CUIT:30-71234567-1'", "CUIT", "CUIT:30-71234567-1"},
        {"  Condicion IVA= 'IVA: Resp. Inscripto' ", "CONDICION IVA", "IVA: Resp. Inscripto"},
        {"Telefono= 'Telefono:'", "TELEFONO", "Telefono:"},
        {"Observacion = ''", "OBSERVACION", ""},
        {"Fórmula = 'a = b'", "FÓRMULA", "a = b"},
        {"Empresa", nullptr, ""},
        {"Empresa = sin apóstrofos", nullptr, ""},
        {" = 'sin nombre'", nullptr, ""},
    };
    for (const auto& c : casos) {
        const auto item = LeeItem(c.item);
        // Stops the test on a mismatch, because the lines below read the item and its expected
        // name, which is nullptr for the refused forms.
        ASSERT_EQ(item.has_value(), c.nombre != nullptr) << c.item;
        if (!item) continue;
        EXPECT_EQ(item->first.toStdString(), c.nombre);
        EXPECT_EQ(item->second.toStdString(), c.valor);
    }

    // Must come before CombinaItems and last until the log is read: the line count below holds
    // only if the error file starts without lines from other tests.
    testenv::CarpetaTemporalPropia temporal("items");
    // The second list wins over the first by name, whatever the case. Empty and null entries are
    // skipped in silence; "roto" is not an item, so it is left out and logged. Six entries thus
    // give two items and one log line.
    const QHash<QString, QString> items =
        CombinaItems({"Encabezado = 'ORIGINAL'", "NombreEmpresa='Demo'", "", "roto"}, {"encabezado='DUPLICADO'", QString()});
    EXPECT_EQ(items.value("ENCABEZADO"), "DUPLICADO");
    EXPECT_EQ(items.value("NOMBREEMPRESA"), "Demo");
    EXPECT_EQ(items.size(), 2);
    QFile log(ModGlobal::ArchivoErrores());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray lineas = log.readAll();
    EXPECT_EQ(lineas.count('\n'), 1);
    EXPECT_TRUE(lineas.contains("roto"));
}

TEST(ValueFormats, Table) {
    // The money format takes its number of decimals from this global, so the test sets it instead
    // of relying on what an earlier one left.
    ModGlobal::gCantidadDecimales = "2";
    // A value that does not suit its format comes back as it was: "sin fecha", the four-digit
    // cuit, "A1" under a numeric mask. With no format, a date is still written as day/month/year
    // and binary data gives an empty text. In rtf, \'f3 is ó by its hexadecimal code, \par a line
    // break and \tab a tab, while text without the rtf header only has its line ends reduced to
    // \n.
    const struct {
        const char* formato;
        vb::Variant valor;
        const char* texto;
    } casos[] = {
        {"moneda", vb::Variant("1234567,5"), "1.234.567,50"},
        {"moneda", vb::Variant(-12.5), "-12,50"},
        {"moneda", vb::Variant(""), ""},
        {"fecha", vb::Variant(QDateTime(QDate(2025, 3, 7), QTime(14, 30))), "07/03/2025"},
        {"fecha", vb::Variant("7/3/25"), "07/03/2025"},
        {"fecha", vb::Variant("sin fecha"), "sin fecha"},
        {"cuit", vb::Variant("30712345671"), "30-71234567-1"},
        {"cuit", vb::Variant("30-71234567-1"), "30-71234567-1"},
        {"cuit", vb::Variant("1234"), "1234"},
        {"numero:00000000", vb::Variant("1"), "00000001"},
        {"numero:0000", vb::Variant(99), "0099"},
        {"numero:0000", vb::Variant("A1"), "A1"},
        {"", vb::Variant(QDateTime(QDate(2025, 3, 7), QTime(0, 0))), "07/03/2025"},
        {"", vb::Variant(QByteArray("\x89PNG")), ""},
        {"rtf", vb::Variant("{\\rtf1\\ansi\\deff0 Instalaci\\'f3n el\\'e9ctrica\r\n Cable 2\\par x 1,5 mm"),
         "Instalación eléctrica\n Cable 2\nx 1,5 mm"},
        {"rtf", vb::Variant("{\\rtf1\\ansi\\deff0 {\\b Llave} \\{t\\\\rmica\\}\\tab 20A}"), "Llave {t\\rmica}\t20A"},
        {"rtf", vb::Variant("texto llano\r\nsegunda"), "texto llano\nsegunda"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(AplicaFormato(c.formato, c.valor).toStdString(), c.texto) << c.formato << " " << c.texto;
    EXPECT_TRUE(FormatoConocido("numero:00000000"));
    // The numeric format needs a mask after the colon; the prefix alone is not known.
    EXPECT_FALSE(FormatoConocido("numero:"));
    EXPECT_FALSE(FormatoConocido("porcentaje"));
}

}  // namespace
