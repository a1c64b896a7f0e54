// The statements the single-row reads send, the ADO type predicates and the connection texts.
#include "data/DB_Dll.h"
#include "data/DB_Dll_Comun.h"
#include "platform/ui/ScriptedOperator.h"
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// These functions only build text, so no connection is needed. The arguments are the table, the
// value sought, the column, its ADO type number and an optional condition; the type decides how
// the value is written.
TEST(SentenciasTest, ExistenciaYDatosTabla) {
    using namespace dbdll;
    const QString T = "V_MA_ARTICULOS";
    // For a text column both sides are trimmed, the column through LTRIM and RTRIM and the value
    // before it is quoted, so " 01 " finds a row that holds 01.
    EXPECT_EQ(SentenciaExisteEnTabla(T, " 01 ", "Codigo", 8, ""),
              "SELECT TOP 1  * FROM V_MA_ARTICULOS with(nolock)  WHERE LTRIM(RTRIM(Codigo)) ='01'");
    // The apostrophe is doubled; left single, it would end the literal after the O.
    EXPECT_EQ(SentenciaExisteEnTabla(T, "O'Brien", "Nombre", 8, ""),
              "SELECT TOP 1  * FROM V_MA_ARTICULOS with(nolock)  WHERE LTRIM(RTRIM(Nombre)) ='O''Brien'");
    // A numeric column takes only the leading number of the value: "12abc" searches for 12, "abc"
    // for 0 and "2.50" for 2.5. Text that is no number therefore gives a valid statement and not
    // an error.
    EXPECT_EQ(SentenciaExisteEnTabla(T, "12abc", "Id", 3, ""), "SELECT TOP 1 * FROM V_MA_ARTICULOS with(nolock)  WHERE Id = 12");
    EXPECT_EQ(SentenciaExisteEnTabla(T, "abc", "Id", 3, ""), "SELECT TOP 1 * FROM V_MA_ARTICULOS with(nolock)  WHERE Id = 0");
    EXPECT_EQ(SentenciaExisteEnTabla(T, "2.50", "P", 5, ""), "SELECT TOP 1 * FROM V_MA_ARTICULOS with(nolock)  WHERE P = 2.5");
    EXPECT_EQ(SentenciaExisteEnTabla(T, " 5 ", "F", 7, ""), "SELECT TOP 1 * FROM V_MA_ARTICULOS with(nolock)  WHERE F = 5 ");
    // A condition replaces the column, value and type altogether, and no WHERE is put before this
    // one, which brings its own after the leading A.
    EXPECT_EQ(SentenciaExisteEnTabla(T, "x", "C", 8, "A WHERE B = 1"),
              "SELECT TOP 1 * FROM V_MA_ARTICULOS with(nolock)  A WHERE B = 1");
    EXPECT_EQ(SentenciaExisteEnTabla(T, "x", "C", 8, "WHERE B = 1"),
              "SELECT TOP 1 * FROM V_MA_ARTICULOS with(nolock)  WHERE WHERE B = 1");

    // The ST form has no TOP 1 and compares the bare column, without LTRIM and RTRIM, while quotes
    // are still doubled and numbers still read as numbers.
    EXPECT_EQ(SentenciaExisteEnTablaST(T, "O'B", "C", 8, ""), "SELECT * FROM V_MA_ARTICULOS with(nolock)   WHERE C ='O''B'");
    EXPECT_EQ(SentenciaExisteEnTablaST(T, " 7 ", "C", 4, ""), "SELECT * FROM V_MA_ARTICULOS with(nolock)   WHERE C = 7");
    EXPECT_EQ(SentenciaExisteEnTablaST(T, "1", "C", 8, "C = 1"), "SELECT * FROM V_MA_ARTICULOS with(nolock)   WHERE C = 1");

    // Unlike the two functions above, SentenciaDatosTabla adds the condition to the key comparison
    // with AND and does not put it in its place. The last argument chooses whether text is
    // trimmed.
    EXPECT_EQ(SentenciaDatosTabla(T, " 01 ", "Codigo", 8, "", true),
              "SELECT TOP 1 * FROM V_MA_ARTICULOS with(nolock)  WHERE LTRIM(RTRIM(Codigo)) ='01' ");
    // With trimming off, the blanks in ' 01 ' are kept and the bare column is compared, so only a
    // row stored with the same leading blank can match.
    EXPECT_EQ(SentenciaDatosTabla(T, " 01 ", "Codigo", 8, "X = 1", false),
              "SELECT TOP 1 * FROM V_MA_ARTICULOS with(nolock)  WHERE Codigo =' 01 '  AND X = 1");
    // A condition made only of blanks must not produce a dangling AND; its three blanks simply
    // follow the one already at the end.
    EXPECT_EQ(SentenciaDatosTabla(T, "01", "Codigo", 8, "   ", true),
              "SELECT TOP 1 * FROM V_MA_ARTICULOS with(nolock)  WHERE LTRIM(RTRIM(Codigo)) ='01'    ");
    EXPECT_EQ(SentenciaDatosTabla(T, " 05/03/2021 ", "F", 7, "", true),
              "SELECT TOP 1 * FROM V_MA_ARTICULOS with(nolock)  WHERE F = #05/03/2021# ");
    EXPECT_EQ(SentenciaDatosTabla(T, "3", "Id", 3, "X = 1", true),
              "SELECT TOP 1 * FROM V_MA_ARTICULOS with(nolock)  WHERE Id = 3 AND X = 1");
}

TEST(SentenciasTest, PredicadosDeTipo) {
    // Runs through the whole range and not just the accepted numbers, so a type taken in by
    // mistake fails the test as surely as one left out.
    for (int t = 0; t < 256; ++t) {
        const bool fecha = t == 7 || t == 64 || (t >= 133 && t <= 135) || t == 137;
        const bool texto = t == 8 || t == 129 || t == 130 || (t >= 200 && t <= 203);
        EXPECT_EQ(DB_Dll::adodate(t), fecha) << t;
        EXPECT_EQ(DB_Dll::ADOText(t), texto) << t;
        // Quotes go around dates and text; the other types get an empty string, which lets callers
        // place the result on both sides of a value without asking.
        EXPECT_EQ(DB_Dll::ADOComilla(t), fecha || texto ? "'" : "") << t;
    }
    EXPECT_TRUE(DB_Dll::ADONumeric(131));
    EXPECT_TRUE(DB_Dll::ADONumeric(21));
    // Type 6 is currency and not numeric here, so code that wants every amount has to ask both
    // predicates.
    EXPECT_FALSE(DB_Dll::ADONumeric(6));
    EXPECT_TRUE(DB_Dll::ADOCurrency(6));
    EXPECT_TRUE(DB_Dll::ADOBoolean(11));
}

// The quick case-blind search answers as Qt's: letters in either case, a match at either end,
// a needle longer than the text, and the characters that fold to ASCII letters.
TEST(SentenciasTest, ContieneSinMayusculasComoQt) {
    // The Kelvin sign and the long s fold to k and s, so a search that lowers only ASCII letters
    // would miss "KEY" and "TRANS" written with them.
    const QString kelvin(QChar(0x212A)), eseLarga(QChar(0x017F));
    const std::pair<QString, QString> casos[] = {
        {"BEGIN TRANSACTION drop TABLE x", "DROP"}, {"xdRoP", "DROP"}, {"DRO", "DROP"}, {"", "X"}, {"ab", ""},
        {"SELECT 1", "@Admin_"}, {"a @ADMIN_b", "@Admin_"}, {"TRAN" + eseLarga, "TRANS"}, {kelvin + "EY", "key"},
        {"CREATE" + QString(QChar(0x0130)), "createi"}, {"DELET", "DELETE"},
    };
    // The expected answer is Qt's own, computed on the spot, so the table holds no results and a
    // new pair can be added without working one out.
    for (const auto& [texto, buscado] : casos)
        EXPECT_EQ(dbdll::Contiene(texto, buscado), texto.contains(buscado, Qt::CaseInsensitive))
            << texto.toStdString() << " / " << buscado.toStdString();
    // The marker is removed whatever its case, and only the marker: the table name behind it
    // stays.
    EXPECT_EQ(dbdll::QuitaAdmin("SELECT 1 FROM @admin_T"), "SELECT 1 FROM T");
    EXPECT_EQ(dbdll::QuitaAdmin("SELECT 1"), "SELECT 1");
}

// A semicolon or an equals sign inside a value would be read as the start of another setting. Such
// values are wrapped in double quotes and inner quotes doubled, so a"b; becomes "a""b;", while
// plain values stay bare.
TEST(SentenciasTest, ValoresDeConexionConSeparadoresVanEntreComillas) {
    EXPECT_EQ(ValorConexion("clave"), "clave");
    EXPECT_EQ(ValorConexion("a;b=c"), "\"a;b=c\"");
    EXPECT_EQ(ValorConexion("a\"b;"), "\"a\"\"b;\"");
}

// The dialog step runs before anything is opened; closing it leaves nothing open.
TEST(SentenciasTest, DialogoCerradoNoAbreNadaYElTextoQuedaArmado) {
    ui::ScriptedOperator op;
    // Mismatches found by the scripted operator are turned into test failures; the scope below
    // then routes the dialogs of this test to it.
    op.SetFailureHandler([](const QString& m) { ADD_FAILURE() << m.toStdString(); });
    ui::ScopedOperator scope(op);
    // The answer 0 stands for closing the dialog without accepting.
    op.ExpectShowModal(0, "frmAcceso");
    DB_Dll db;
    db.gServidor = "(local)";
    db.gDbName = "VENTAS";
    db.gUsuario = "ana";
    // The password holds a semicolon and an equals sign on purpose: had it been written into the
    // connection text, the exact comparison below would show it.
    db.gCnn.Password().Set(QStringLiteral("p;w=1"));
    db.OpenServerADODB(true);
    EXPECT_FALSE(db.gOpenFlag);
    EXPECT_EQ(db.gCnn.State(), ado::adStateClosed);
    // The password stays in the connection's holder, out of the text.
    EXPECT_EQ(db.gConnString, "PROVIDER=SQLOLEDB;Server=(local);Database =VENTAS;UId=ana;");
    EXPECT_EQ(db.gCnn.Password().Lend().ToQString(), "p;w=1");
    EXPECT_EQ(db.gProveedor, "SQLOLEDB");
    // Fails if the dialog was never asked for; without this the closed state above could also come
    // from the step having been skipped.
    op.CheckAllConsumed();
}

// Accepting ORACLE in the dialog marks the server and the provider; the Oracle text leaves the
// server out.
TEST(SentenciasTest, DialogoOracle) {
    ui::ScriptedOperator op;
    op.SetFailureHandler([](const QString& m) { ADD_FAILURE() << m.toStdString(); });
    ui::ScopedOperator scope(op);
    // Points at the fields owned by the dialog step, so the scripted answer can read and change
    // them. It is valid only while that step is running.
    frmAccesoCampos* visto = nullptr;
    // Returning no widget keeps the test free of a real window: the factory only notes where the
    // fields are and the scripted operator plays the user.
    DB_Dll::SetFabricaAcceso([&](frmAccesoCampos& campos) {
        visto = &campos;
        return std::unique_ptr<QWidget>();
    });
    op.ExpectShowModalWith("frmAcceso", [&](QWidget*) {
        // The dialog starts from the values already in the object, so gServidor must show up here
        // before it is overwritten.
        EXPECT_EQ(visto->TxtServidor, "srv");
        visto->TxtServidor = "orasrv";
        visto->TxtDbName = "ORCL";
        visto->CboPlataformaDB = 1;
        // Both are given for an accepted dialog: the flag in the fields and a result other than
        // the 0 of a closed one.
        visto->Aceptar = true;
        return 1;
    });
    // Nothing can open an Oracle connection here: the open fails and, silent, says nothing.
    DB_Dll db;
    db.gServidor = "srv";
    db.gUsuario = "u";
    db.gCnn.Password().Set(QStringLiteral("x"));
    db.OpenServerADODB(true, ado::adUseClient, QString(), true, false);
    // The factory is static and its lambda holds a reference to the local `visto`. Left in place,
    // a later dialog would write through it after this test has returned.
    DB_Dll::SetFabricaAcceso(nullptr);
    // The typed name comes back with a # in front, so code that reads gServidor after an Oracle
    // login must expect "#orasrv" and not "orasrv".
    EXPECT_EQ(db.gServidor, "#orasrv");
    EXPECT_EQ(db.gProveedor, "OraOLEDB.Oracle.1");
    // The data source is the database name typed in the dialog, and the password is again absent
    // from the text.
    EXPECT_EQ(db.gConnString, "Provider=OraOLEDB.Oracle.1;Data Source=ORCL;User Id=u;");
    EXPECT_FALSE(db.gOpenFlag);
    op.CheckAllConsumed();
}

}  // namespace
