// The Oracle dialect as tables of statements in and out, the reduced TOP/LEN form, and the script
// runner over a connection that records what would reach the server.
#include "data/DB_Dll.h"
#include "data/DB_Dll_Oracle.h"
#include "data/ModGlobal_SQL.h"
#include "common/ModGlobal_Objetos.h"
#include <gtest/gtest.h>

namespace {

// The output is compared character for character, so the doubled and trailing blanks in the tables
// below are part of the expected result.
struct Caso {
    const char* entrada;
    const char* salida;
};

// Calls DialectoOracle directly, with no connection involved. Taking "TOP 10" out leaves the two
// blanks after SELECT, and the limit comes back as a ROWNUM condition: joined with AND when the
// statement already has a WHERE, introduced by its own WHERE when it has none.
TEST(OracleDialecto, ReglasDelDialecto) {
    // The less obvious rows: '5/3/21 10:30:00' is padded to 05/03/2021, its two-digit year widened
    // and its time dropped, while '31/02/2021' is no real day and stays a plain literal. Only an
    // equals sign before '' turns into IS NULL; >= '' and <> '' stay. CHARINDEX swaps its first
    // two arguments even when one is itself a converted call, and a third argument keeps its
    // place. An unclosed literal, as in 'O''Brien, comes back unchanged.
    const Caso casos[] = {
        // TOP: the limit after the WHERE part, before GROUP BY or ORDER BY.
        {"SELECT TOP 10 * FROM T WHERE A = 1 ORDER BY B", "SELECT  * FROM T WHERE A = 1    AND ROWNUM <= 10  ORDER BY B"},
        {"SELECT TOP 1 * FROM V_TA_CPTE", "SELECT  * FROM V_TA_CPTE  WHERE ROWNUM <= 1  "},
        {"SELECT TOP 3 RUBRO, COUNT(*) FROM X WHERE Y = 2 GROUP BY RUBRO ORDER BY RUBRO",
         "SELECT  RUBRO, COUNT(*) FROM X WHERE Y = 2    AND ROWNUM <= 3  GROUP BY RUBRO ORDER BY RUBRO "},
        // Dates and the empty text.
        {"SELECT PERIODO FROM MV_EJERCICIOS WHERE DESDE <= '05/03/2021' AND X = ''",
         "SELECT PERIODO FROM MV_EJERCICIOS WHERE DESDE <= TO_DATE('05/03/2021','DD/MM/YYYY') AND X  IS NULL "},
        {"SELECT A FROM T WHERE F = '05/03/2021' OR G = '05/03/2021'",
         "SELECT A FROM T WHERE F = TO_DATE('05/03/2021','DD/MM/YYYY') OR G = TO_DATE('05/03/2021','DD/MM/YYYY')"},
        {"SELECT * FROM T WHERE F >= '5/3/21 10:30:00'", "SELECT * FROM T WHERE F >= TO_DATE('05/03/2021','DD/MM/YYYY')"},
        {"SELECT * FROM T WHERE F = TO_DATE('05/03/2021','DD/MM/YYYY')",
         "SELECT * FROM T WHERE F = TO_DATE('05/03/2021','DD/MM/YYYY')"},
        {"SELECT * FROM T WHERE C = '1/2' OR D = '2021' OR E = 'hola' OR F = '31/02/2021'",
         "SELECT * FROM T WHERE C = '1/2' OR D = '2021' OR E = 'hola' OR F = '31/02/2021'"},
        {"SELECT * FROM T WHERE A=''", "SELECT * FROM T WHERE A IS NULL "},
        // Functions; CHARINDEX takes the text second, InStr first.
        {"SELECT ISNULL(A,0), SUBSTRING(B,1,2), CONVERT(NVARCHAR, FECHA, 103), Charindex('x', C) FROM T WHERE LEN(D) > 0",
         "SELECT NVL(A,0), SUBSTR(B,1,2), TO_CHAR( FECHA, 'DD/MM/YYYY'), InStr(C, 'x') FROM T WHERE LENGTH(D) > 0"},
        {"SELECT CHARINDEX(',', ISNULL(B,'')), CHARINDEX('-', C, 2) FROM T",
         "SELECT InStr(NVL(B,''), ','), InStr(C, '-', 2) FROM T"},
        {"SELECT CONVERT(INT, X), LEN (Y), SUM(LEN(Z)) FROM T", "SELECT TO_NUMBER( X), LENGTH(Y), SUM(LENGTH(Z)) FROM T"},
        {"SELECT [MI COLUMNA] FROM [V_TA_CPTE]", "SELECT \"MI COLUMNA\" FROM \"V_TA_CPTE\""},
        {"SELECT * FROM T WHERE CODIGO = 103 OR TO_CHAR(F, 'x') = '103'",
         "SELECT * FROM T WHERE CODIGO = 103 OR TO_CHAR(F, 'x') = '103'"},
        // Literals, quoted names, longer words and comments are not rewritten.
        {"SELECT * FROM T WHERE NOMBRE LIKE '[A-C]%' AND X >= '' AND Y <> ''",
         "SELECT * FROM T WHERE NOMBRE LIKE '[A-C]%' AND X >= '' AND Y <> ''"},
        {"SELECT STOPMIN, TOPE FROM T WHERE D = 'top 5 ISNULL( LEN(' AND \"ISNULL(\" = 1",
         "SELECT STOPMIN, TOPE FROM T WHERE D = 'top 5 ISNULL( LEN(' AND \"ISNULL(\" = 1"},
        {"SELECT A FROM T -- ISNULL(x) = ''\nWHERE B = 'it''s = '''", "SELECT A FROM T -- ISNULL(x) = ''\nWHERE B = 'it''s = '''"},
        {"SELECT * FROM T WHERE A = 'O''Brien", "SELECT * FROM T WHERE A = 'O''Brien"},
        {"SELECT * FROM T WHERE A = N'05/03/2021'", "SELECT * FROM T WHERE A = TO_DATE('05/03/2021','DD/MM/YYYY')"},
        // One word: only LEN itself changes.
        {"len", "LENGTH"},
        {"LEN(X)", "LEN(X)"},
        {"SELECT TOP 5", "SELECT    WHERE ROWNUM <= 5  "},
    };
    // The input is streamed into the failure message because the cases share one assertion and the
    // line number alone would not tell which row broke.
    for (const Caso& c : casos)
        EXPECT_EQ(dbdll::DialectoOracle(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.salida)) << c.entrada;
}

TEST(OracleDialecto, SoloSobreConexionesOracle) {
    // The object is never opened. Setting gConnString is enough to switch the translation on or
    // off, so the provider named in that text is what ORACLE_Dicc goes by.
    DB_Dll db;
    const QString sql = "SELECT TOP 1 * FROM T WHERE ISNULL(A,0) = 1";
    // With the SQL Server provider both TOP and ISNULL must come back untouched, although
    // DialectoOracle would rewrite each of them.
    db.gConnString = "PROVIDER=SQLOLEDB;Server=(local);Database =ventas;";
    EXPECT_EQ(db.ORACLE_Dicc(sql), sql);
    // The same object and statement now give the Oracle form, so the provider is looked at on each
    // call. ISNULL becomes NVL, and since the WHERE is already there the limit is added as AND
    // ROWNUM <= 1.
    db.gConnString = "Provider=OraOLEDB.Oracle;Data Source=ventas;";
    EXPECT_EQ(db.ORACLE_Dicc(sql), "SELECT  * FROM T WHERE NVL(A,0) = 1  AND ROWNUM <= 1  ");
}

// The reduced form rewrites TOP only when a star follows the number, so "TOP 5 A" stays, and it
// changes LEN only when that word is the whole text. Its blanks also differ from those of
// DialectoOracle: "SELECT TOP 1 * FROM V_TA_CPTE" ends here in "ROWNUM <=  1 " with two blanks
// before the number. The two sets of expected texts cannot be swapped.
TEST(OracleDialecto, TopYLenReducidos) {
    const Caso casos[] = {
        {"SELECT TOP 1 * FROM V_TA_CPTE", "SELECT  *  FROM V_TA_CPTE WHERE ROWNUM <=  1 "},
        {"SELECT TOP 5 * FROM T WHERE A = 1", "SELECT  *  FROM T WHERE A = 1 AND ROWNUM <=  5 "},
        {"SELECT TOP 5 A FROM T", "SELECT TOP 5 A FROM T"},
        {"SELECT 'top 5 * x', LEN(A) FROM T", "SELECT 'top 5 * x', LEN(A) FROM T"},
        {"len", "LENGTH"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(dbdll::TopLenOracle(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.salida)) << c.entrada;

    // ConvierteSQLOracle takes no connection argument; its answer follows the text in this shared
    // object, which is why the test changes gConnString between the two calls.
    DB_Dll& db = *ModGlobal::gDB;
    db.gConnString = "PROVIDER=SQLOLEDB;Server=(local);";
    EXPECT_EQ(ModGlobal::ConvierteSQLOracle("SELECT TOP 1 * FROM V_TA_CPTE"), "SELECT TOP 1 * FROM V_TA_CPTE");
    db.gConnString = "Provider=OraOLEDB.Oracle;";
    EXPECT_EQ(ModGlobal::ConvierteSQLOracle("SELECT TOP 1 * FROM V_TA_CPTE"), "SELECT  *  FROM V_TA_CPTE WHERE ROWNUM <=  1 ");
    // gDB is shared by the whole process, so the Oracle text set above must not stay in it for
    // whoever uses it next.
    ModGlobal::gDB.Release();
}

// Records what the runner sends; a statement naming FALLA is refused, and each executed
// statement affects `filas` rows.
class Grabadora : public dbdll::ConexionGuion {
public:
    // Transaction calls go into the same list as the statements, as bare words, so one comparison
    // checks both the calls and their order relative to the statements.
    void BeginTrans() override { log << "BEGIN"; }
    void CommitTrans() override { log << "COMMIT"; }
    void RollbackTrans() override { log << "ROLLBACK"; }
    // Stands in for the server: it either records the text and reports `filas` rows, or fails the
    // way ADO does, with an entry in the error list as well as an exception.
    long Execute(const QString& s) override {
        // The throw comes before the logging, so a refused statement is absent from the log and a
        // test can read the log as what was really carried out.
        if (s.contains("FALLA")) {
            errores.Add(ado::Error{ado::E_FAIL, "refused", "42000", 942, "test"});
            throw vb::VbError(ado::E_FAIL, "refused");
        }
        log << s;
        return filas;
    }
    // Handed out by reference because the runner may empty the list; the test on provider warnings
    // looks at the same list afterwards.
    ado::Errors& Errores() override { return errores; }

    QStringList log;
    // One row per statement by default, which lets a test compare the affected total with the
    // number of statements executed.
    long filas = 1;
    ado::Errors errores;
};

// The filter handed to the runner: an empty result means the statement is not to be sent, other
// text passes unchanged. "IF NOT EXIST" also catches IF NOT EXISTS, but not IF EXISTS, so the
// guarded DROP TABLE in the scripts below has to be held back by the runner itself.
QString Descarta(const QString& s) {
    return s.contains("SET NOCOUNT", Qt::CaseInsensitive) || s.contains("IF NOT EXIST", Qt::CaseInsensitive) ? QString()
                                                                                                             : s;
}

// `enviado` is the expected log of Grabadora in order, so it mixes statement texts with BEGIN,
// COMMIT and ROLLBACK.
struct Guion {
    const char* script;
    QStringList enviado;
};

// The scripts have no separators, so the runner must find where one statement ends from the word
// that starts the next. In the first script that yields four steps: BeginTrans, the INSERT, the
// UPDATE with ISNULL already turned into NVL, and CommitTrans.
TEST(OracleGuion, CortaEnSentenciasYTraduceCadaUna) {
    // Edge cases to keep: a lone SELECT or a DECLARE is not sent, and UPDATE inside ON UPDATE
    // CASCADE or FECHAUPDATE starts nothing. A guard takes along its whole BEGIN and END block and
    // its ELSE branch, so in the longest script only the final DELETE is left; the END that closes
    // the CASE must not be mistaken for the end of that block.
    const Guion guiones[] = {
        {"BEGIN TRANSACTION INSERT INTO A (X) VALUES (1) UPDATE B SET Y = ISNULL(Z,0) COMMIT TRANSACTION",
         {"BEGIN", "INSERT INTO A (X) VALUES (1)", "UPDATE B SET Y = NVL(Z,0)", "COMMIT"}},
        {"SELECT * FROM T", {}},
        {"DECLARE @X int\r\nUPDATE T SET A = 1\r\nGO\r\nROLLBACK TRANS", {"UPDATE T SET A = 1", "ROLLBACK"}},
        // Statement words inside literals or longer names do not cut a statement.
        {"INSERT INTO T (A, B) VALUES ('LAST UPDATE ', 'x')\nUPDATE T SET FECHAUPDATE = 1",
         {"INSERT INTO T (A, B) VALUES ('LAST UPDATE ', 'x')", "UPDATE T SET FECHAUPDATE = 1"}},
        {"CREATE TABLE T (A int, CONSTRAINT FK FOREIGN KEY (A) REFERENCES U (A) ON UPDATE CASCADE) DROP TABLE V",
         {"CREATE TABLE T (A int, CONSTRAINT FK FOREIGN KEY (A) REFERENCES U (A) ON UPDATE CASCADE)", "DROP TABLE V"}},
        {"SET NOCOUNT ON\r\nINSERT INTO T VALUES ('a\r\nb')\r\nGO\r\nCOMMIT TRANS", {"INSERT INTO T VALUES ('a\r\nb')", "COMMIT"}},
        // A named transaction is not the connection's own.
        {"BEGIN TRANSACTION X1", {"SET TRANSACTION X1"}},
        // Guarded statements go with their guard, never alone.
        {"IF NOT EXISTS (SELECT * FROM T WHERE A = 1) INSERT INTO T (A) VALUES (1)\r\nINSERT INTO U (B) VALUES (2)",
         {"INSERT INTO U (B) VALUES (2)"}},
        {"IF EXISTS (SELECT * FROM sysobjects WHERE name = 'T') DROP TABLE T\r\nCREATE TABLE T (A int)",
         {"CREATE TABLE T (A int)"}},
        {"IF NOT EXISTS (SELECT CASE WHEN A > 0 THEN 1 ELSE 0 END FROM T) BEGIN INSERT INTO T VALUES (1) "
         "UPDATE T SET A = 2 END ELSE UPDATE T SET A = 3 DELETE FROM U",
         {"DELETE FROM U"}},
        {"IF NOT EXISTS (SELECT 1 FROM T) INSERT INTO T VALUES (1) ELSE UPDATE T SET A = 3 UPDATE V SET B = 1",
         {"UPDATE V SET B = 1"}},
    };
    for (const Guion& g : guiones) {
        // A new recorder for each script, so that neither log nor errors carry over from the one
        // before.
        Grabadora cnn;
        // The runner takes the script by reference and consumes it, hence a modifiable copy and
        // the comparison with g.script at the end.
        QString script = QString::fromUtf8(g.script);
        long afectados = 0;
        dbdll::EjecutaGuionOracle(script, afectados, cnn, dbdll::DialectoOracle, Descarta);
        EXPECT_EQ(cnn.log, g.enviado) << g.script;
        // Transaction calls return no row count, so they are left out. "SET TRANSACTION X1" is
        // counted, because it goes through Execute as ordinary text.
        long ejecutadas = 0;
        for (const QString& s : cnn.log)
            if (s != "BEGIN" && s != "COMMIT" && s != "ROLLBACK") ++ejecutadas;
        EXPECT_EQ(afectados, ejecutadas) << g.script;
        // Once something has been sent the script must end up empty; a script from which nothing
        // was sent, such as the lone SELECT, must keep its original text.
        EXPECT_EQ(script, g.enviado.isEmpty() ? QString::fromUtf8(g.script) : QString()) << g.script;
    }
}

TEST(OracleGuion, NormalizaSinTocarLiterales) {
    // SET NOCOUNT ON and the GO separator disappear and COMMIT TRANS is shortened to COMMIT, but
    // the line break and the word GO inside the literal survive. Cleaning the text without
    // tracking quotes would corrupt the inserted value.
    EXPECT_EQ(dbdll::NormalizaGuionOracle("SET NOCOUNT ON\r\nINSERT INTO T VALUES ('a\r\nb GO ')\r\nGO\r\nCOMMIT TRANS"),
              " \nINSERT INTO T VALUES ('a\r\nb GO ') COMMIT");
    // BEGIN TRANS becomes SET TRANSACTION at this stage. The scripts above show the outcome:
    // without a name it ends as a BeginTrans call, with a name it is sent as text.
    EXPECT_EQ(dbdll::NormalizaGuionOracle("BEGIN TRANS UPDATE T SET X = 'ROLLBACK TRANSACTION' COMMIT TRANSACTION"),
              "SET TRANSACTION UPDATE T SET X = 'ROLLBACK TRANSACTION' COMMIT");
}

TEST(OracleGuion, CuentaFilasYSeDetieneEnLaSentenciaRechazada) {
    Grabadora cnn;
    cnn.filas = 3;
    QString script = "BEGIN TRANSACTION INSERT INTO T SELECT * FROM U COMMIT TRANSACTION";
    // The count starts at 2 to prove that the runner adds to the caller's total and does not reset
    // it: 2 plus the 3 rows of the INSERT gives 5, with nothing added for BEGIN and COMMIT.
    long afectados = 2;
    dbdll::EjecutaGuionOracle(script, afectados, cnn, dbdll::DialectoOracle, Descarta);
    EXPECT_EQ(afectados, 5);

    Grabadora falla;
    // Three statements, the second one refused: the first stays executed, the exception reaches
    // the caller and the third is never tried.
    script = "INSERT INTO A VALUES (1) INSERT INTO FALLA VALUES (2) UPDATE C SET D = 1";
    afectados = 0;
    EXPECT_THROW(dbdll::EjecutaGuionOracle(script, afectados, falla, dbdll::DialectoOracle, Descarta), vb::VbError);
    EXPECT_EQ(falla.log, QStringList({"INSERT INTO A VALUES (1)"}));
    // The remaining script begins with the refused statement, so the caller can tell where the run
    // stopped. What was already executed is gone from it and would not be repeated.
    EXPECT_EQ(script, "INSERT INTO FALLA VALUES (2) UPDATE C SET D = 1");
    EXPECT_EQ(afectados, 1);
}

TEST(OracleGuion, UnAvisoSueltoDelProveedorNoEsError) {
    Grabadora uno;
    // The entry is put in before the run and the UPDATE itself succeeds, so it can only count as a
    // warning left by the provider; alone in the list, it is cleared.
    uno.errores.Add(ado::Error{265929, "aviso", "", 0, "test"});
    QString script = "UPDATE T SET A = 1";
    long n = 0;
    dbdll::EjecutaGuionOracle(script, n, uno, dbdll::DialectoOracle, Descarta);
    EXPECT_EQ(uno.errores.Count(), 0);

    // With two entries the list is no longer a single stray warning, so both must still be there
    // after the run, which even so does not throw.
    Grabadora dos;
    dos.errores.Add(ado::Error{265929, "aviso", "", 0, "test"});
    dos.errores.Add(ado::Error{265929, "aviso", "", 0, "test"});
    script = "UPDATE T SET A = 1";
    dbdll::EjecutaGuionOracle(script, n, dos, dbdll::DialectoOracle, Descarta);
    EXPECT_EQ(dos.errores.Count(), 2);
}

}  // namespace
