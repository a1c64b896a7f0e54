// SQL literals, the statement builders over the shared pair list, the case-blind list search,
// the name operations of the data-access object and the yes/no reading of settings.
#include "data/DB_Dll.h"
#include "data/DB_Dll_Comun.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_SQL.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Regional.h"
#include <QDateTime>
#include <gtest/gtest.h>

namespace {

using namespace ModGlobal;

// A value, the delimiter type passed with it and the SQL text expected: "@" asks for a number, "'"
// for a quoted literal and an empty type for the bare text.
struct Literal {
    vb::Variant valor;
    const char* tipo;
    const char* sql;
};

TEST(SQLValue, CadaClaseDeValor) {
    DB_Dll db;
    // The rows count on the decimal comma being in force: 2.5 is "2,5" as bare or quoted text,
    // while "@" writes a point and rounds to four decimals (1.23456 gives 1.2346). Null is 0 as a
    // number and NULL otherwise, but Empty between apostrophes is an empty literal. Dates go day
    // first, and a time of midnight is left out.
    const Literal casos[] = {
        {2.5, "@", "2.5"},
        {2.5, "", "2,5"},
        {2.5, "'", "'2,5'"},
        {1234.5, "@", "1234.5"},
        {1.23456, "@", "1.2346"},
        {-5, "@", "-5"},
        {QVariant::fromValue(vb::Currency::FromDouble(12.34)), "@", "12.34"},
        {QString("7,5"), "@", "7.5"},
        {vb::Null(), "@", "0"},
        {vb::Null(), "'", "NULL"},
        {vb::Null(), "", "NULL"},
        {vb::Empty(), "'", "''"},
        {QString("O'Brien"), "'", "'O''Brien'"},
        {QString("  con blancos  "), "'", "'  con blancos  '"},
        // Whatever the text holds, it stays one literal (or no number at all).
        {QString("x'); DROP TABLE T; --"), "'", "'x''); DROP TABLE T; --'"},
        {QString("1; DELETE FROM T"), "@", "0"},
        {QString("abc"), "@", "0"},
        {QDate(2021, 3, 5), "'", "'05/03/2021'"},
        {QDateTime(QDate(2021, 3, 25), QTime(0, 0)), "'", "'25/03/2021'"},
        {QDateTime(QDate(2021, 3, 5), QTime(10, 30, 15)), "'", "'05/03/2021 10:30:15'"},
        {QString("getDate()"), "", "getDate()"},
    };
    for (const Literal& c : casos)
        EXPECT_EQ(db.SQLValue(c.valor, c.tipo), QString::fromUtf8(c.sql)) << c.valor.toString().toStdString() << c.tipo;

    // A workstation with the point as decimal separator writes the same number literal.
    vb::SetRegional(vb::RegionalSettings::PointDecimal());
    // Of these three only the bare text follows the region; the "@" number and the date read as
    // they did with the comma.
    EXPECT_EQ(db.SQLValue(2.5, "@"), "2.5");
    EXPECT_EQ(db.SQLValue(2.5, ""), "2.5");
    EXPECT_EQ(db.SQLValue(QDate(2021, 3, 5), "'"), "'05/03/2021'");
    // The region outlives the test, so it is put back for the tests that count on the decimal
    // comma.
    vb::SetRegional(vb::RegionalSettings::Argentina());
}

// A text goes straight to its literal; the literal is the one the full reading gives (the text
// as an amount and its own text; the text between apostrophes), whatever the text and the region.
TEST(SQLValue, TextoDirectoComoLaLecturaCompleta) {
    DB_Dll db;
    // The long runs of nines lie around the upper limit of a VB Currency, 922337203685477.5807:
    // fourteen fit, fifteen do not. The last two texts are a Unicode minus sign with a 5 and an
    // Arabic-Indic digit three, which are not the ASCII characters they stand for.
    const char* textos[] = {"", " ", "0", "-0", "007", "12,5", "12,50", "12,", ",5", "-,5", "-", "+5", " 5", "5 ",
                            "12.5", "1.234,5", "1,234.5", "1,23456", "0,00001", "99999999999999", "99999999999999,9999",
                            "999999999999999", "-99999999999999,9999", "1e3", "abc", "NULL", "12,3,4", "5-", "O'Brien",
                            "''", "'", "a'b'c", "x\r\ny", "Jamón", "\u22125", "\u0663"};
    for (const vb::RegionalSettings& region : {vb::RegionalSettings::Argentina(), vb::RegionalSettings::PointDecimal()}) {
        vb::SetRegional(region);
        for (const char* t : textos) {
            const QString texto = QString::fromUtf8(t);
            // The expected text is worked out under the region in force, so one list serves both
            // regions although the comma and the point change roles.
            EXPECT_EQ(db.SQLValue(texto, "@"), UtilTexto().TextoACurrency(texto).ToString()) << t;
            EXPECT_EQ(db.SQLValue(texto, "'"), LiteralSQL(texto)) << t;
        }
        // A default-built QString is null, unlike the "" of the list, yet it must give the same as
        // an empty text and not the NULL of a Null variant.
        EXPECT_EQ(db.SQLValue(QString(), "@"), "0");
        EXPECT_EQ(db.SQLValue(QString(), "'"), "''");
    }
    vb::SetRegional(vb::RegionalSettings::Argentina());
}

TEST(LiteralSQL, ApostrofosDuplicados) {
    struct Caso {
        const char* texto;
        const char* dentro;
    } casos[] = {{"", ""},         {"O'Neill", "O''Neill"}, {"''", "''''"},
                 {" a ", " a "},   {"Ñandú", "Ñandú"},      {"x'; DELETE FROM T; --", "x''; DELETE FROM T; --"}};
    for (const Caso& c : casos) {
        const QString texto = QString::fromUtf8(c.texto);
        EXPECT_EQ(Apostrofos(texto), QString::fromUtf8(c.dentro)) << c.texto;
        // Apostrofos gives only the inside and LiteralSQL adds the outer pair: a text of two
        // apostrophes becomes four inside and six in all.
        EXPECT_EQ(LiteralSQL(texto), "'" + QString::fromUtf8(c.dentro) + "'") << c.texto;
    }
}

TEST(ArmaSQL, InsertYUpdateDesdeLosMismosCampos) {
    QString tc = "'FC'", id = "000100000012A", comp = "0";
    // The last argument true starts the shared list again, dropping what an earlier test left in
    // it; false adds to it.
    AgregaCampoSQL("TC", tc, "'", true);
    AgregaCampoSQL("IdComprobante", id, "'", false);
    AgregaCampoSQL("IdComplemento", comp, "@", false);
    // The builder takes the apostrophes out of the caller's own variable too.
    EXPECT_EQ(tc, "FC");

    QStringList lista{QString()};
    QString condicion;
    // The fourth argument chooses INSERT (false) or UPDATE (true). The last one, true here, keeps
    // the pairs so that the UPDATE below can use them again.
    ArmaSQL(gCamposSQL, lista, "V_MV_CPTETAREAS", false, condicion, true);
    condicion = "TC='FC'";
    ArmaSQL(gCamposSQL, lista, "V_MV_CPTETAREAS", true, condicion, false);
    // Each statement goes in after the empty last element and is followed by a new empty one, so
    // from one empty element the INSERT lands at index 1 and the UPDATE at index 3.
    EXPECT_EQ(lista, QStringList({
                         "",
                         "INSERT INTO V_MV_CPTETAREAS (TC,IdComprobante,IdComplemento) VALUES ('FC','000100000012A',0)",
                         "",
                         "UPDATE V_MV_CPTETAREAS SET TC = 'FC',IdComprobante = '000100000012A',IdComplemento = 0  "
                         "WHERE TC='FC'",
                         "",
                     }));
    // The condition is changed in place: " WHERE " is put before it when it lacks the word, hence
    // the two blanks before WHERE in the UPDATE above.
    EXPECT_EQ(condicion, " WHERE TC='FC'");
    // After the last use the list holds one blank pair, not zero elements.
    ASSERT_EQ(gCamposSQL.size(), 1u);
    EXPECT_TRUE(gCamposSQL[0].Campo.isEmpty() && gCamposSQL[0].Valor.isEmpty());

    // A condition that brings its WHERE is used as it is.
    QString nombre = "Juan";
    AgregaCampoSQL("NOMBRE", nombre, "'", true);
    condicion = "WHERE ID = 1";
    QStringList otra{QString()};
    ArmaSQL(gCamposSQL, otra, "T", true, condicion, false);
    EXPECT_EQ(otra.at(1), "UPDATE T SET NOMBRE = 'Juan' WHERE ID = 1");
}

TEST(ArmaSQL, ValoresQueNoSalenDeSuLiteral) {
    QString a = "O'Brien", b = "null", c = "x; DROP TABLE T --", d = "'; DELETE FROM T; --", e = "NuLL";
    AgregaCampoSQL("A", a, "'", true);
    AgregaCampoSQL("B", b, "'", false);
    AgregaCampoSQL("C", c, "'", false);
    AgregaCampoSQL("D", d, "'", false);
    AgregaCampoSQL("E", e, "@", false);
    EXPECT_EQ(a, "OBrien");
    QString sql = "INSERT INTO AUX_MV_CPTE ";
    // The columns and values are added to the start of the statement given by the caller. The word
    // null, in any case and with either type, becomes an unquoted Null. Here false keeps the list,
    // the opposite of the last argument of ArmaSQL.
    ArmaValoresInsert(sql, gCamposSQL, false);
    EXPECT_EQ(sql, "INSERT INTO AUX_MV_CPTE (A,B,C,D,E) VALUES ('OBrien',Null,'x; DROP TABLE T --','; DELETE FROM T; --',Null)");
    ASSERT_EQ(gCamposSQL.size(), 5u);

    ArmaValoresInsert(sql, gCamposSQL, true);
    EXPECT_TRUE(gCamposSQL.empty());
    // A list that was emptied has to start again.
    QString f = "1";
    // Adding without starting needs a list with at least one element; on an empty one it raises an
    // error, and the same call with true works.
    EXPECT_THROW(AgregaCampoSQL("F", f, "@", false), vb::VbError);
    AgregaCampoSQL("F", f, "@", true);
    EXPECT_EQ(gCamposSQL.size(), 1u);
    gDB.Release();
}

TEST(BuscaEnVector, SinDistinguirMayusculas) {
    const QStringList v{"x", "ABC", "abc"};
    // The first match from the start index wins, even over an exact one later: "abc" finds "ABC"
    // at 1. A start beyond the end gives -1, not an error.
    EXPECT_EQ(BuscaEnVector(v, "abc", 0), 1);
    EXPECT_EQ(BuscaEnVector(v, "Abc", 2), 2);
    EXPECT_EQ(BuscaEnVector(v, "abc", 5), -1);
    EXPECT_EQ(BuscaEnVector(v, "zz", 0), -1);
}

TEST(Nombres, OperacionesSobreNombresYRutas) {
    DB_Dll db;
    // Brackets are added only to a name with a blank that does not have them yet, so a second call
    // changes nothing.
    EXPECT_EQ(db.AddBrackets("MA CUENTAS"), "[MA CUENTAS]");
    EXPECT_EQ(db.AddBrackets("[MA CUENTAS]"), "[MA CUENTAS]");
    EXPECT_EQ(db.AddBrackets("MA_CUENTAS"), "MA_CUENTAS");
    EXPECT_EQ(db.StripBrackets("[MA CUENTAS]"), "MA CUENTAS");
    EXPECT_EQ(db.StripBrackets("MA_CUENTAS"), "MA_CUENTAS");
    EXPECT_EQ(db.StripConnect("TABLA -> conexion"), "TABLA");
    EXPECT_EQ(db.StripConnect("TABLA"), "TABLA");
    EXPECT_EQ(db.StripFileName("C:\\Datos\\base.mdb"), "C:\\Datos");
    EXPECT_EQ(db.StripFileName("/home/caja/base.db"), "/home/caja");
    EXPECT_EQ(db.StripFileName("base.mdb"), "");

    QString nombre = "dbo.MA_CUENTAS";
    EXPECT_EQ(db.StripOwner(nombre), "MA_CUENTAS");
    EXPECT_EQ(nombre, "MA_CUENTAS");
    nombre = "ventas.dbo.T";
    // These calls are chained through nombre, which is changed in place: the first takes the
    // database off and leaves "dbo.T", from which type 1 reads the table and type 0 the owner.
    EXPECT_EQ(db.stSTF(nombre, 0), "dbo.T");
    EXPECT_EQ(nombre, "dbo.T");
    EXPECT_EQ(db.stSTF(nombre, 1), "T");
    EXPECT_EQ(db.stSTF(nombre, 0), "dbo");
    nombre = "T";
    EXPECT_EQ(db.stSTF(nombre, 1), "T");
    // With no owner in the name, type 1 returns it whole but type 0 has nothing to give and raises
    // an error.
    EXPECT_THROW(db.stSTF(nombre, 0), vb::VbError);
}

TEST(AddField, TextoDeLaSentencia) {
    // The fourth argument says whether the column allows Null. A default, even 0, adds a
    // constraint named DF_, table and column; an empty Variant adds none.
    EXPECT_EQ(dbdll::SentenciaAddField("V_MA_ARTICULOS", "StockOferta", "numeric(18,4)", false, 0),
              "ALTER TABLE dbo.V_MA_ARTICULOS ADD StockOferta numeric(18,4) Not Null  CONSTRAINT "
              "DF_V_MA_ARTICULOS_StockOferta DEFAULT (0)");
    EXPECT_EQ(dbdll::SentenciaAddField("T", "C", "int", true, vb::Variant()), "ALTER TABLE dbo.T ADD C int Null ");
    EXPECT_EQ(dbdll::SentenciaAddField("T", "C", "int", false, vb::Variant()), "ALTER TABLE dbo.T ADD C int Not Null ");
}

TEST(ValorBooleano, PalabrasDeSiYDeNo) {
    for (const char* t : {"si", "S", "1", "Verdadero", "TRUE"}) EXPECT_TRUE(ValorBooleano(t, false)) << t;
    // A text that is no known word gives the default, so "no" words are told apart only by the
    // next loop, where the default is true. Blanks are not trimmed: " SI" is unknown.
    for (const char* t : {" SI", "YES", "", "0"}) EXPECT_FALSE(ValorBooleano(t, false)) << t;
    for (const char* t : {"no", "N", "0", "Falso", "false"}) EXPECT_FALSE(ValorBooleano(t, true)) << t;
    for (const char* t : {"", "X", " NO"}) EXPECT_TRUE(ValorBooleano(t, true)) << t;
    // With a Null default an unknown text counts as false.
    EXPECT_FALSE(ValorBooleano("X", vb::Null()));
    EXPECT_TRUE(ValorBooleano("si", vb::Null()));
}

}  // namespace

TEST(AgregaSentencia, OcupaElUltimoElementoYDejaOtroVacio) {
    QStringList lista{QString()};
    // The last element is the open slot: the statement fills it and a new empty one follows, so
    // {""} becomes {A, ""} and then {A, B, ""}.
    AgregaSentencia(lista, "DELETE FROM A");
    AgregaSentencia(lista, "DELETE FROM B");
    EXPECT_EQ(lista, QStringList({"DELETE FROM A", "DELETE FROM B", ""}));
    // A list that was never started, or whose last element holds a statement, loses nothing.
    QStringList vacia;
    AgregaSentencia(vacia, "X");
    EXPECT_EQ(vacia, QStringList({"X", ""}));
    QStringList llena{"Y"};
    // The last element is taken, so the statement goes after it instead of replacing it.
    AgregaSentencia(llena, "Z");
    EXPECT_EQ(llena, QStringList({"Y", "Z", ""}));
}
