// Names a statement resolves beyond its tables: three-part names of a database of the server and
// the shop database's own functions, on every engine.
#include "DbFixture.h"
#include <QDateTime>

namespace {

// The database the fixture's connection opened, as a three-part name writes it.
QString OwnName(bool pg, const QString& pgDatabase) { return pg ? pgDatabase : QStringLiteral("test"); }

// Yields an empty text when no error is listed, so a prefix or content check on it fails as an
// ordinary expectation instead of reading item 0 of an empty list.
QString FirstDescription(ado::Connection& c) { return c.ErrorsList().Count() ? c.ErrorsList().Item(0).Description : QString(); }

// A value as text; one in the stored date form may come back as a date, compared in that form.
std::string Text(const QVariant& v) {
    // Seconds and milliseconds are written out even when zero: 5 March 2021 as a date gives
    // "2021-03-05 00:00:00.000", the same text an engine returning the stored form gives. One
    // expected string then serves both kinds of answer.
    return (v.typeId() == QMetaType::QDateTime ? v.toDateTime().toString("yyyy-MM-dd HH:mm:ss.zzz") : v.toString()).toStdString();
}

}  // namespace

// Each statement is run with the real database name put in, and its first value is compared as
// text. The spellings differ in brackets, in the case of dbo, in an empty owner between two dots,
// and in whether the long name stands before a table or before a column.
TEST_P(EngineTest, ThreePartNamesOfTheOwnDatabaseReadItsTables) {
    const QString db = OwnName(Pg(), pgDatabase);
    struct Case { const char* sql; const char* expected; };
    const Case cases[] = {
        {"SELECT NOMBRE FROM [%1].DBO.ART WHERE CODIGO = 'A1'", "Pera"},
        {"SELECT NOMBRE FROM %1.dbo.ART WHERE CODIGO = 'A1'", "Pera"},
        {"SELECT NOMBRE FROM %1..ART WHERE CODIGO = 'A1'", "Pera"},
        {"SELECT NOMBRE FROM [%1]..[ART] WHERE CODIGO = 'A1'", "Pera"},
        {"SELECT a.NOMBRE FROM [%1].DBO.ART a WITH(NOLOCK) WHERE a.CODIGO = 'A1'", "Pera"},
        {"SELECT [%1].dbo.ART.NOMBRE FROM [%1].dbo.ART WHERE [%1].dbo.ART.CODIGO = 'A1'", "Pera"},
        {"SELECT NOMBRE FROM [%1].DBO.ART INNER JOIN %1.dbo.MOV ON ART.CODIGO = MOV.CODIGO", "Pera"},
        {"SELECT COUNT(*) FROM [%1].DBO.ART WHERE EXISTS (SELECT * FROM %1..MOV WHERE MOV.CODIGO = ART.CODIGO)", "1"},
        // The local read of the replication: a column list, the name upper-cased, the condition.
        {"SELECT CODIGO,NOMBRE,PRECIO FROM [%2].DBO.ART WHERE CODIGO='A1'", "A1"},
        // dbo.table.column stays a column of a two-part name.
        {"SELECT dbo.ART.NOMBRE FROM dbo.ART WHERE dbo.ART.CODIGO = 'A1'", "Pera"},
    };
    // The join and the EXISTS cases need a movement of 'A1'; without it the join gives no row and
    // the count is 0. The delete further down counts on its CANT of 2.
    cn->Execute("INSERT INTO MOV (CODIGO, CANT) VALUES ('A1', 2)");
    for (const auto& c : cases) {
        // Plain replacement, since QString::arg fills the lowest marker present: a text holding %2
        // alone would get the first argument, the name as it is and not in capitals. A case with
        // no marker passes through unchanged.
        const QString sql = QString(c.sql).replace("%1", db).replace("%2", db.toUpper());
        try {
            EXPECT_EQ(Value(sql).toString().toStdString(), c.expected) << sql.toStdString();
        } catch (const vb::VbError&) {
            // An engine error is reported with its text and the loop goes on, so one spelling that
            // is refused does not hide the result of the ones after it.
            ADD_FAILURE() << sql.toStdString() << ": " << FirstDescription(*cn).toStdString();
        }
    }
    // Writes through the same names.
    const QStringList writes = {
        QString("UPDATE [%1].DBO.ART SET PRECIO = 7 WHERE CODIGO = 'A1'").arg(db),
        QString("INSERT INTO %1.dbo.MOV (CODIGO, CANT) VALUES ('A1', 5)").arg(db),
        QString("DELETE FROM %1..MOV WHERE CANT = 2").arg(db),
    };
    // The order matters: the insert adds a row with CANT 5 before the delete removes the one with
    // CANT 2, so exactly "5" remains if all three reached the real tables.
    for (const QString& sql : writes) EXPECT_NO_THROW(cn->Execute(sql)) << sql.toStdString();
    EXPECT_EQ(Value("SELECT PRECIO FROM ART WHERE CODIGO = 'A1'").toDouble(), 7.0);
    EXPECT_EQ(Column("SELECT CANT FROM MOV"), QStringList{"5"});
}

TEST_P(EngineTest, ThreePartNamesOfAnUnknownDatabaseAre911) {
    // The bracketed name at the end has the shape of a path. It must be answered as an unknown
    // database like the plain names, not followed to a file.
    for (const char* sql : {"SELECT * FROM NO_EXISTE.dbo.ART", "SELECT * FROM [NO_EXISTE]..ART",
                            "UPDATE NO_EXISTE.DBO.ART SET PRECIO = 1", "SELECT * FROM [../test].dbo.ART"}) {
        EXPECT_EQ(Natives(*cn, sql), QList<long>{911}) << sql;
        // Reads the error list that the Natives call just above left behind, so no other statement
        // may run on the connection between the two.
        EXPECT_TRUE(FirstDescription(*cn).startsWith("Database '")) << FirstDescription(*cn).toStdString();
        EXPECT_TRUE(FirstDescription(*cn).contains("does not exist. Make sure that the name is entered correctly."));
    }
    // The batch stops there, as on the server.
    EXPECT_EQ(Natives(*cn, "SELECT * FROM NO_EXISTE..ART\r\nUPDATE ART SET PRECIO = 99"), QList<long>{911});
    // An UPDATE that ran would add no error of its own, so the list of numbers alone cannot show
    // that the batch stopped. Finding no price of 99 does.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ART WHERE PRECIO = 99").toInt(), 0);
}

// Another database of the server: SQLite reads the file beside the main one, attached on first
// use; PostgreSQL cannot read another database in the same statement and says so by name.
TEST_P(EngineTest, ThreePartNamesOfAnotherDatabaseOfTheServer) {
    if (Pg()) {
        // The postgres database is normally there on a PostgreSQL server, so this is the refusal
        // to read across databases and not the 911 of an unknown name.
        EXPECT_EQ(Natives(*cn, "SELECT * FROM postgres.dbo.pg_class"), QList<long>{40515});
        const QString text = FirstDescription(*cn);
        EXPECT_TRUE(text.contains("'postgres'") && text.contains("otra base de datos")) << text.toStdString();
        return;
    }
    {
        // The inner block ends this connection's life once the file is filled; from there on the
        // other database is reached only through cn and its three-part names.
        ado::Connection other;
        other.CreateDatabase = true;
        // The file goes in the fixture's folder with the name the statements use plus ".db", which
        // is how the bare VQ_ESTADISTICAS leads to it.
        other.Open(QString("PROVIDER=SQLOLEDB;Server=(local);Database =%1/VQ_ESTADISTICAS.db;UId=sa;Pwd=x;").arg(folder));
        // The date text is day first: '05/03/2021' must be stored as 5 March, which the read of
        // FECHA further down confirms as 2021-03-05.
        other.Execute("CREATE TABLE CONFIG (CLAVE varchar(20) NOT NULL, VALOR varchar(20) NULL, FECHA datetime NULL)\r\n"
                      "INSERT INTO CONFIG (CLAVE, VALOR, FECHA) VALUES ('A1', 'remota', '05/03/2021')");
    }
    // The last one writes the database name in small letters although the file has capitals, and
    // joins it with a local table: the key 'A1' meets the article of that code.
    const QStringList reads = {
        "SELECT VALOR FROM VQ_ESTADISTICAS.dbo.CONFIG WHERE CLAVE = 'A1'",
        "SELECT VALOR FROM [VQ_ESTADISTICAS]..[CONFIG] WHERE CLAVE = 'A1'",
        "SELECT c.VALOR FROM ART a INNER JOIN vq_estadisticas.DBO.CONFIG c ON c.CLAVE = a.CODIGO",
    };
    for (const QString& sql : reads) {
        try {
            EXPECT_EQ(Value(sql).toString(), "remota") << sql.toStdString();
        } catch (const vb::VbError&) {
            ADD_FAILURE() << sql.toStdString() << ": " << FirstDescription(*cn).toStdString();
        }
    }
    // Written inside a transaction, and undone with it.
    cn->Execute("BEGIN TRANSACTION\r\nUPDATE VQ_ESTADISTICAS.dbo.CONFIG SET VALOR = 'otra'\r\nROLLBACK TRANSACTION");
    // Had the attached file been left out of the transaction, the rollback would not reach it and
    // this would read "otra".
    EXPECT_EQ(Value("SELECT VALOR FROM VQ_ESTADISTICAS..CONFIG").toString(), "remota");
    EXPECT_EQ(Text(Value("SELECT FECHA FROM VQ_ESTADISTICAS..CONFIG")), "2021-03-05 00:00:00.000");
    // Opened again, the connection attaches it again.
    cn->Close();
    cn->Open(ConnText());
    EXPECT_EQ(Value(reads[0]).toString(), "remota");
}

TEST_P(EngineTest, ShopFunctionSoloFechaGivesTheDatePart) {
    // IDs follow the order of insertion, 1 to 4, and not the dates. Two rows fall on 5 March, one
    // exactly at the midnight that begins the 6th, and one a second before the 5th begins, so a
    // cut at the wrong instant changes the counts.
    cn->Execute("CREATE TABLE TA_COTIZACION (ID int IDENTITY(1,1) NOT NULL, FECHA_HORA datetime NULL, MONEDA2 money NULL)\r\n"
                "INSERT INTO TA_COTIZACION (FECHA_HORA, MONEDA2) VALUES ('2021-03-05 09:15', 850)\r\n"
                "INSERT INTO TA_COTIZACION (FECHA_HORA, MONEDA2) VALUES ('2021-03-05 18:30', 855.5)\r\n"
                "INSERT INTO TA_COTIZACION (FECHA_HORA, MONEDA2) VALUES ('2021-03-06 00:00', 860)\r\n"
                "INSERT INTO TA_COTIZACION (FECHA_HORA, MONEDA2) VALUES ('2021-03-04 23:59:59', 845)");
    struct Case { const char* sql; const char* expected; };
    // The first case expects ID 2: the highest ID of 5 March, although 4 is the highest of the
    // table, so the inner condition must be applied too. The dates are compared in three written
    // forms, dd/MM/yyyy, yyyy-MM-dd and yyyyMMdd, and on either side of the operator.
    const Case cases[] = {
        // The rate read: the last quotation entered on the day.
        {"SELECT top 1 * FROM TA_COTIZACION WITH(NOLOCK) WHERE DBO.FN_SOLO_FECHA(FECHA_HORA) = '05/03/2021' AND ID = "
         "(SELECT MAX(ID) AS ELID FROM TA_COTIZACION WHERE DBO.FN_SOLO_FECHA(FECHA_HORA) = '05/03/2021' )", "2"},
        {"SELECT COUNT(*) FROM TA_COTIZACION WHERE dbo.FN_SOLO_FECHA(FECHA_HORA) = '05/03/2021'", "2"},
        {"SELECT COUNT(*) FROM TA_COTIZACION WHERE [dbo].fn_solo_fecha(FECHA_HORA) = '2021-03-06'", "1"},
        {"SELECT COUNT(*) FROM TA_COTIZACION WHERE '04/03/2021' = FN_SOLO_FECHA(FECHA_HORA)", "1"},
        {"SELECT COUNT(*) FROM TA_COTIZACION WHERE FN_SOLO_FECHA(FECHA_HORA) < '20210305'", "1"},
        {"SELECT COUNT(*) FROM TA_COTIZACION c WHERE DBO.FN_SOLO_FECHA(c.FECHA_HORA) >= '05/03/2021'", "3"},
        {"SELECT COUNT(*) FROM TA_COTIZACION WHERE DBO.FN_SOLO_FECHA(DBO.FN_SOLO_FECHA(FECHA_HORA)) = '06/03/2021'", "1"},
        {"SELECT CONVERT(varchar(23), DBO.FN_SOLO_FECHA(FECHA_HORA), 121) FROM TA_COTIZACION WHERE ID = 2",
         "2021-03-05 00:00:00.000"},
        {"SELECT CONVERT(varchar(23), DBO.FN_SOLO_FECHA('2021-03-05 18:30'), 121)", "2021-03-05 00:00:00.000"},
        {"SELECT DATEDIFF(hh, DBO.FN_SOLO_FECHA(FECHA_HORA), FECHA_HORA) FROM TA_COTIZACION WHERE ID = 2", "18"},
    };
    for (const auto& c : cases) {
        try {
            EXPECT_EQ(Text(Value(c.sql)), c.expected) << c.sql;
        } catch (const vb::VbError&) {
            ADD_FAILURE() << c.sql << ": " << FirstDescription(*cn).toStdString();
        }
    }
    // Too few arguments and too many have different numbers, 313 and 8144; a text that is no date
    // is 241, the server's failed conversion to datetime.
    EXPECT_EQ(Natives(*cn, "SELECT DBO.FN_SOLO_FECHA() FROM TA_COTIZACION"), QList<long>{313});
    EXPECT_EQ(Natives(*cn, "SELECT DBO.FN_SOLO_FECHA(FECHA_HORA, 1) FROM TA_COTIZACION"), QList<long>{8144});
    EXPECT_EQ(Natives(*cn, "SELECT DBO.FN_SOLO_FECHA('mañana')"), QList<long>{241});
}
