// Opening connections: the connection text, where embedded databases live, the login check.
#include "DbFixture.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Procedures.h"
#include "platform/db/Secrets.h"
#include "platform/db/SqlTokenizer.h"
#include <QDir>
#include <QFile>

TEST(ConnectionString, KeysValuesAndQuotes) {
    ado::ConnectionParams p = ado::ParseConnectionString(
        "PROVIDER=SQLOLEDB;Server= srv,1433 ;Database =VENTAS; uid=Juan;PWD=\"a;b=\"\"c\"\"\";");
    EXPECT_EQ(p.provider, "SQLOLEDB");
    EXPECT_EQ(p.host, "srv");
    EXPECT_EQ(p.port, 1433);
    EXPECT_EQ(p.database, "VENTAS");
    EXPECT_EQ(p.user, "Juan");
    EXPECT_EQ(p.password, "a;b=\"c\"");
    EXPECT_EQ(ado::ParseConnectionString(QString("Pwd=") + ado::QuoteConnectionValue("x;y") + ";").password, "x;y");
    EXPECT_EQ(ado::LocalDatabasePath("VQ_ESTADISTICAS"), ado::DataFolder() + "/VQ_ESTADISTICAS.db");
    EXPECT_EQ(ado::LocalDatabasePath("/tmp/x.db"), "/tmp/x.db");
}

TEST_F(DbTest, OpenChecksFileServerAndLogin) {
    cn->Execute("CREATE TABLE TA_USUARIOS (NOMBRE varchar(20) NOT NULL PRIMARY KEY, Password varchar(200) NULL, "
                "Administrador int NULL)");
    cn->Execute("INSERT INTO TA_USUARIOS (NOMBRE, Password) VALUES ('JUAN', '" + secrets::HashPassword("Clave1") + "')");
    cn->Close();

    ado::Connection good;
    good.Open(ConnText("juan ", "clave1"));   // user and password without regard to case
    EXPECT_EQ(good.State(), ado::adStateOpen);
    EXPECT_EQ(good.DefaultDatabase, path);

    auto failure = [&](const QString& text, long native) {
        ado::Connection c;
        try {
            c.Open(text);
            ADD_FAILURE() << "opened: " << text.toStdString();
        } catch (const vb::VbError& e) {
            EXPECT_EQ(e.Number, ado::E_FAIL);
            EXPECT_EQ(c.ErrorsList().Item(0).NativeError, native) << text.toStdString();
            EXPECT_FALSE(e.Description.contains("Secreta"));
            return e.Description;
        }
        return QString();
    };
    EXPECT_TRUE(failure(ConnText("JUAN", "Secreta"), 18456).contains("JUAN"));
    failure(ConnText("PEDRO", "Secreta"), 18456);
    QString missing = failure("Server=(local);Database=NoExiste;UId=a;Pwd=Secreta", 4060);
    EXPECT_TRUE(missing.contains("No existe"));
    EXPECT_FALSE(QFile::exists(ado::DataFolder() + "/NoExiste.db"));
    // Any other server is a PostgreSQL host; nothing listens on port 1.
    EXPECT_TRUE(failure("Server=127.0.0.1,1;Database=VENTAS;UId=a;Pwd=Secreta", 4060).contains("127.0.0.1"));
}

// The text's password goes to the connection's holder: the text kept names none, and opening
// again with that text (or none) logs in with the password held.
TEST_P(EngineTest, PasswordHeldOutOfTheText) {
    cn->Execute("CREATE TABLE TA_USUARIOS (NOMBRE varchar(20) NOT NULL PRIMARY KEY, Password varchar(200) NULL)");
    cn->Execute("INSERT INTO TA_USUARIOS (NOMBRE, Password) VALUES ('JUAN', '" + secrets::HashPassword("Cl;ave") + "')");
    cn->Close();
    const QString clave = Pg() ? PgPassword() : QString("Cl;ave");
    const QString texto = Pg() ? ConnText() : ConnText("juan", ado::QuoteConnectionValue(clave));
    ado::Connection c;
    c.Open(texto);
    EXPECT_FALSE(c.ConnectionString.contains("Pwd", Qt::CaseInsensitive));
    EXPECT_FALSE(c.ConnectionString.contains(clave));
    EXPECT_TRUE(texto.contains(ado::QuoteConnectionValue(clave)));   // the caller's text is its own
    EXPECT_EQ(c.Password().Lend().ToQString(), clave);
    for (const QString& otra : {c.ConnectionString, QString()}) {
        c.Close();
        c.Open(otra);
        EXPECT_EQ(c.State(), ado::adStateOpen);
    }
    // A text with a wrong one replaces it.
    c.Close();
    EXPECT_THROW(c.Open(texto.left(texto.indexOf("Pwd=")) + "Pwd=mal;"), vb::VbError);
    EXPECT_EQ(c.Password().Lend().ToQString(), "mal");
}

TEST_P(EngineTest, ExecRunsRegisteredProcedures) {
    ado::RegisterProcedure("VQ_Prueba", [](ado::Connection& c, const ado::ProcedureArgs& a) {
        return c.Execute("SELECT COUNT(*) AS N FROM ART WHERE PRECIO >= " + QString::number(a.values.value(1).toInt()) +
                         " AND CODIGO <> " + ado::sql::QuoteLiteral(a.values.value(0).toString()));
    });
    ado::RecordsetPtr rs = cn->Execute("EXEC DBO.VQ_Prueba 'A1', 3");
    EXPECT_EQ(rs->Fields("N").Value.toInt(), 3);
    ado::UnregisterProcedure("VQ_Prueba");
}

// The planner's statistics: an embedded connection gathers those its queries lacked as it closes,
// and EXEC sp_updatestats counts every table's rows on either engine.
TEST_P(EngineTest, StatisticsAsAConnectionClosesAndFromUpdatestats) {
    const QString rowsOfArt = Pg() ? "SELECT reltuples::int FROM pg_class WHERE relkind = 'r' AND lower(relname) = 'art'"
                                   : "SELECT CAST(stat AS int) FROM sqlite_stat1 WHERE tbl = 'ART'";
    if (!Pg()) {
        EXPECT_TRUE(EngineValue(rowsOfArt).isNull());
        EXPECT_EQ(Column("SELECT CODIGO FROM ART WHERE NOMBRE = 'Oca'"), QStringList{"E5"});
        cn->Close();
        EXPECT_EQ(EngineValue(rowsOfArt).toInt(), 5);
        cn->Open(ConnText());
    }
    cn->Execute("INSERT INTO ART (CODIGO, NOMBRE, PRECIO) VALUES ('F6', 'Uva', 6)");
    EXPECT_TRUE(Natives(*cn, "EXEC sp_updatestats").isEmpty());
    EXPECT_EQ(EngineValue(rowsOfArt).toInt(), 6);
    // Inside a transaction as well (an upgrade's step could ask it there).
    EXPECT_TRUE(Natives(*cn, "BEGIN TRANSACTION\nINSERT INTO ART (CODIGO, NOMBRE, PRECIO) VALUES ('G7', 'Kiwi', 7)\n"
                             "EXEC sp_updatestats\nCOMMIT TRANSACTION").isEmpty());
    EXPECT_EQ(EngineValue(rowsOfArt).toInt(), 7);
}

TEST_P(EngineTest, ServerLoginAndLostConnection) {
    if (!Pg()) GTEST_SKIP() << "the embedded engine's login is checked by OpenChecksFileServerAndLogin";
    ado::Connection bad;
    QString text = ConnText();
    text.replace("Pwd=" + ado::QuoteConnectionValue(PgPassword()), "Pwd=NoEsLaClave77");
    try {
        bad.Open(text);
        ADD_FAILURE() << "opened with a wrong password";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(bad.ErrorsList().Item(0).NativeError, 4060);
        EXPECT_FALSE(e.Description.contains("NoEsLaClave77"));
    }
    EXPECT_EQ(cn->Dialecto().Engine(), "PostgreSQL");
    // Lost inside a transaction: the server undid it; every later statement, its COMMIT too,
    // reports the loss in Spanish (not SQL Server's "no corresponding BEGIN"), until opened again.
    cn->Execute("BEGIN TRANSACTION INSERT INTO ART (CODIGO, NOMBRE, PRECIO) VALUES ('Z9', 'Perdida', 9)");
    ASSERT_TRUE(Admin(QString("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = '%1' AND pid <> "
                              "pg_backend_pid()").arg(pgDatabase)));
    EXPECT_EQ(FirstNative("SELECT COUNT(*) FROM ART"), 3709);
    EXPECT_TRUE(cn->Lost());
    EXPECT_EQ(cn->State(), ado::adStateClosed);
    EXPECT_EQ(cn->Server(), qEnvironmentVariable("KR_PG_HOST") + "," + qEnvironmentVariable("KR_PG_PORT", "5432"));
    for (const char* batch : {"COMMIT TRANSACTION", "SELECT 1"}) {
        try {
            cn->Execute(batch);
            ADD_FAILURE() << batch << " ran on a lost connection";
        } catch (const vb::VbError& e) {
            EXPECT_EQ(e.Number, 3709) << batch;
            EXPECT_EQ(e.Description, "La conexión con el servidor de la base de datos se perdió.") << batch;
        }
    }
    const long long opens = cn->Opens();
    cn->Open(cn->ConnectionString);
    EXPECT_FALSE(cn->Lost());
    EXPECT_EQ(cn->Opens(), opens + 1);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ART WHERE CODIGO = 'Z9'").toInt(), 0);
}

// A login refused by the server's permissions gets SQL Server's 229 naming the permission and the
// object, never a syntax error, and the refused statement changed nothing.
TEST_P(EngineTest, APermissionRefusalIs229NamingThePermissionAndTheObject) {
    if (!Pg()) GTEST_SKIP() << "the embedded engine has no permissions of its own";
    const QString login = QString("kr_lector_%1").arg(getpid());
    ASSERT_TRUE(Admin(QString("CREATE ROLE %1 LOGIN PASSWORD 'Lector-1'").arg(login)));
    std::unique_ptr<ado::sql::Backend> owner = EngineBackend();
    ado::sql::EngineError error;
    ASSERT_TRUE(owner->Open(path, false, error)) << error.description.toStdString();
    // ART it may read; MOV only be written into.
    for (const QString& grant : {QString("GRANT CONNECT ON DATABASE %1 TO %2").arg(pgDatabase, login),
                                 QString("GRANT USAGE ON SCHEMA public TO %1").arg(login),
                                 QString("GRANT SELECT ON art TO %1").arg(login), QString("GRANT INSERT ON mov TO %1").arg(login)})
        ASSERT_TRUE(owner->Run(grant, {}, false).ok) << grant.toStdString();
    {
        QString text = ConnText();
        text.replace("UId=" + ado::QuoteConnectionValue(qEnvironmentVariable("KR_PG_USER")), "UId=" + login);
        text.replace("Pwd=" + ado::QuoteConnectionValue(PgPassword()), "Pwd=Lector-1");
        ado::Connection lector;
        lector.Open(text);
        EXPECT_EQ(lector.Execute("SELECT COUNT(*) FROM ART")->Fields(0).Value.toInt(), 5);
        lector.Execute("INSERT INTO MOV (CODIGO, CANT) VALUES ('A1', 1)");
        const struct {
            const char* sql;
            const char* permission;
            const char* object;
        } cases[] = {
            {"UPDATE ART SET PRECIO = 1 WHERE CODIGO = 'A1'", "UPDATE", "ART"},
            {"DELETE FROM ART WHERE CODIGO = 'A1'", "DELETE", "ART"},
            {"INSERT INTO ART (CODIGO, PRECIO) VALUES ('Z9', 1)", "INSERT", "ART"},
            {"SELECT CANT FROM MOV", "SELECT", "MOV"},
            {"UPDATE MOV SET CANT = 2", "UPDATE", "MOV"},
            {"INSERT INTO ART (CODIGO, PRECIO) SELECT CODIGO, 1 FROM MOV", "INSERT", "ART"},
            {"CREATE TABLE OTRA (A int NULL)", "CREATE", "dbo"},
            {"DROP TABLE MOV", "ALTER", "MOV"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.sql);
            ASSERT_EQ(Natives(lector, c.sql), QList<long>{229});
            // The object as the statement writes it (a definition's error keeps the engine's folded name).
            const QString text = lector.ErrorsList().Item(0).Description;
            EXPECT_EQ(text.toLower().toStdString(),
                      QString("The %1 permission was denied on the object '%2', database '%3', schema 'dbo'.")
                          .arg(c.permission, c.object, pgDatabase)
                          .toLower()
                          .toStdString());
            EXPECT_TRUE(text.startsWith(QString("The %1 permission").arg(c.permission))) << text.toStdString();
        }
    }
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ART WHERE PRECIO = 1 OR CODIGO = 'Z9'").toInt(), 0);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM MOV").toInt(), 1);
    owner->Run(QString("DROP OWNED BY %1").arg(login), {}, false);
    owner.reset();
    EXPECT_TRUE(Admin(QString("DROP ROLE %1").arg(login)));
}

// A table's change count moves with the writes that may reach it: a plain write of another table
// leaves it, a write of that table, of a view showing it whole, or of a kind the layer cannot
// place (a joined DELETE, a procedure, a rollback) moves it; every write moves the whole count.
TEST_P(EngineTest, ChangeCountOfATableFollowsTheWritesThatReachIt) {
    cn->Execute("CREATE VIEW V_ART AS SELECT * FROM ART");
    ado::RegisterProcedure("VQ_Nada", [](ado::Connection& c, const ado::ProcedureArgs&) { return c.Execute("SELECT 1"); });
    const struct { const char* batch; bool art, mov; } casos[] = {
        {"SELECT * FROM ART", false, false},
        {"UPDATE MOV SET CANT = 1", false, true},
        {"INSERT INTO dbo.MOV (CODIGO, CANT) SELECT CODIGO, 2 FROM ART WHERE CODIGO = 'A1'", false, true},
        {"DELETE FROM [MOV] WHERE CANT = 5", false, true},
        {"UPDATE art SET NOMBRE = 'Pera' WHERE CODIGO = 'A1'", true, false},
        {"INSERT INTO ART (CODIGO, NOMBRE) VALUES ('F6', 'Uva')", true, false},
        {"UPDATE V_ART SET NOMBRE = 'Uva' WHERE CODIGO = 'F6'", true, false},
        {"DELETE MOV FROM MOV INNER JOIN ART ON ART.CODIGO = MOV.CODIGO WHERE ART.PRECIO < 0", true, true},
        {"EXEC VQ_Nada", true, true},
        {"BEGIN TRANSACTION\r\nUPDATE MOV SET CANT = 3\r\nROLLBACK TRANSACTION", true, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.batch);
        const long long todo = cn->ChangeCount(), art = cn->ChangeCount("ART"), mov = cn->ChangeCount(" mov ");
        cn->Execute(c.batch);
        EXPECT_EQ(cn->ChangeCount() > todo, c.art || c.mov);
        EXPECT_EQ(cn->ChangeCount("art") > art, c.art);
        EXPECT_EQ(cn->ChangeCount("MOV") > mov, c.mov);
    }
    ado::UnregisterProcedure("VQ_Nada");
}
