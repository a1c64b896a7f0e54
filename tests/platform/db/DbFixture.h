// Test fixture: a fresh database made through the data layer, with a few tables written in SQL
// Server syntax and some rows. DbTest runs on SQLite; EngineTest on SQLite and, when KR_PG_HOST
// is set (scripts/pg-cluster.sh), on a database of its own on that PostgreSQL server.
#pragma once
#include "support/Almacen.h"
#include "support/Motores.h"
#include "support/TestEnv.h"
#include "platform/db/Ado.h"
#include "platform/db/Backend.h"
#include "platform/db/Catalog.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Translator.h"
#include "platform/vb/VbError.h"
#include <QFile>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <atomic>
#include <memory>
#include <unistd.h>

class DbTest : public ::testing::Test {
protected:
    virtual bool Pg() const { return false; }
    // What a fixture builds on `cn` after ART and MOV before each test (`PlantillaArma`), told apart from
    // every other by `PlantillaReceta` (empty: nothing). It is built once per test run into a template
    // (support/Almacen.h), and each test starts from a copy of it, as the building left it.
    virtual QByteArray PlantillaReceta() const { return {}; }
    virtual void PlantillaArma() {}
    // A fixture whose tests never use `cn` closes it as soon as its database is built: its SQLite
    // template keeps what a closing connection writes (the planner's statistics), and SetUp leaves
    // `cn` closed. Otherwise the template is the database as it stood before `cn` closed.
    virtual bool PlantillaCerrada() const { return false; }

    void SetUp() override {
        folder = testenv::TempFolder("db");
        path = folder + "/test.db";
        if (!PlantillaReceta().isEmpty()) {
            CopiaPlantilla();
            return;
        }
        MakeDatabase();
        if (IsSkipped()) return;
        AbreCn();
        CreaArtMov();
    }
    void TearDown() override {
        cn.reset();
        if (!pgDatabase.isEmpty()) Admin(QString("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(pgDatabase));
    }
    // The little tables every database of these tests has, and their rows.
    static constexpr const char* kArtMov =
        "CREATE TABLE [dbo].[ART] ([id] int IDENTITY(1,1) NOT NULL, CODIGO varchar(10) NOT NULL, "
        "NOMBRE varchar(30) NULL, PRECIO money NOT NULL CONSTRAINT DF_ART_PRECIO DEFAULT (0), "
        "FECHA datetime NULL, TIPO char(4) NULL, CONSTRAINT PK_ART PRIMARY KEY CLUSTERED (CODIGO)) ON [PRIMARY]\r\n"
        "CREATE TABLE MOV (CODIGO varchar(10) NOT NULL REFERENCES ART (CODIGO), CANT int NULL, "
        "IMPORTE numeric(18,4) NULL)\r\n"
        "CREATE INDEX IX_NOMBRE ON ART (NOMBRE)";
    static constexpr const char* kArtMovFilas =
        "INSERT INTO ART (CODIGO, NOMBRE, PRECIO, FECHA, TIPO) VALUES ('A1', 'Pera', 10.5, '05/03/2021', 'FC')\r\n"
        "INSERT INTO ART (CODIGO, NOMBRE, PRECIO, FECHA) VALUES ('  B2', 'Manzana', 2, '20210304')\r\n"
        "INSERT INTO ART (CODIGO, NOMBRE, PRECIO, FECHA) VALUES ('c3', N'Ñandú', 3, '2021-03-06 10:00')\r\n"
        "INSERT INTO ART (CODIGO, NOMBRE, PRECIO, FECHA) VALUES ('D4', 'Naranja', 4, '01/03/21')\r\n"
        "INSERT INTO ART (CODIGO, NOMBRE, PRECIO) VALUES ('E5', 'Oca', 5)";
    void CreaArtMov() {
        cn->Execute(kArtMov);
        cn->Execute(kArtMovFilas);
    }
    // `cn` on the test's database; `sinLogin` for a copy of a template, whose users table (if its
    // recipe makes one) was not there yet when the building connection logged in.
    void AbreCn(bool sinLogin = false) {
        cn = std::make_unique<ado::Connection>();
        cn->CreateDatabase = true;
        cn->CheckLogin = !sinLogin;
        cn->Open(ConnText());
        cn->CheckLogin = true;
    }
    // The test's database made again, from the template of the fixture's recipe.
    void RehaceDesdePlantilla() {
        cn.reset();
        if (!pgDatabase.isEmpty()) Admin(QString("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(pgDatabase));
        pgDatabase.clear();
        for (const char* resto : {"", "-wal", "-shm"}) QFile::remove(path + resto);
        CopiaPlantilla();
    }
    QString ConnText(const QString& user = "sa", const QString& pwd = "x") const {
        if (Pg())
            return QString("PROVIDER=SQLOLEDB;Server=%1,%2;Database =%3;UId=%4;Pwd=%5;")
                .arg(qEnvironmentVariable("KR_PG_HOST"), qEnvironmentVariable("KR_PG_PORT", "5432"), pgDatabase,
                     ado::QuoteConnectionValue(qEnvironmentVariable("KR_PG_USER")), ado::QuoteConnectionValue(PgPassword()));
        return QString("PROVIDER=SQLOLEDB;Server=(local);Database =%1;UId=%2;Pwd=%3;").arg(path, user, pwd);
    }
    static QString PgPassword() { return almacen::PasswordPg(); }
    static bool SinServidorPg() { return qEnvironmentVariable("KR_PG_HOST").isEmpty(); }
    static constexpr const char* kSinServidorPg = "PostgreSQL not tested: KR_PG_HOST is not set (scripts/pg-cluster.sh start)";
    // A name for a database of this test's own.
    static QString NombreDePrueba() {
        static std::atomic<int> counter{0};
        return QString("kr_test_%1_%2").arg(getpid()).arg(++counter);
    }
    // On PostgreSQL each test gets a database of its own.
    void MakeDatabase() {
        if (!Pg()) return;
        if (SinServidorPg()) GTEST_SKIP() << kSinServidorPg;
        pgDatabase = NombreDePrueba();
        ASSERT_TRUE(Admin("CREATE DATABASE " + pgDatabase)) << "cannot create the test database";
    }
    // The test's database copied from the template of the fixture's recipe, `cn` open on it unless
    // the fixture closes it at once.
    void CopiaPlantilla() {
        if (Pg() && SinServidorPg()) GTEST_SKIP() << kSinServidorPg;
        const bool cerrada = PlantillaCerrada() && !Pg();   // the servers' templates are the same either way
        const QString clave = almacen::Clave({"DbTest", Pg() ? "PostgreSQL" : "SQLite", kArtMov, kArtMovFilas, PlantillaReceta(),
                                              cerrada ? "closed" : "open", almacen::HuellaDb()});
        if (Pg()) {
            const QString plantilla = almacen::BasePg(clave, [this](const QString& base) {
                pgDatabase = base;
                const bool ok = ArmaPlantilla();
                pgDatabase.clear();
                return ok;
            });
            ASSERT_FALSE(plantilla.isEmpty()) << "the template database could not be built";
            pgDatabase = NombreDePrueba();
            QString error;
            ASSERT_TRUE(almacen::AdminPg("CREATE DATABASE " + pgDatabase + " TEMPLATE " + plantilla, "postgres", &error))
                << "cannot create the test database: " << error.toStdString();
        } else {
            const QString plantilla = almacen::Archivo(clave, [this, cerrada](const QString& carpeta) {
                const QString propio = path;
                path = carpeta + "/test.db";
                bool ok = ArmaPlantilla(cerrada ? QString() : carpeta + "/instantanea.db");
                const QString hecho = cerrada ? path : carpeta + "/instantanea.db";
                path = propio;
                return ok ? hecho : QString();
            });
            ASSERT_FALSE(plantilla.isEmpty()) << "the template database could not be built";
            ASSERT_TRUE(QFile::copy(plantilla, path)) << "cannot copy " << plantilla.toStdString();
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        }
        if (!PlantillaCerrada()) AbreCn(true);
    }
    // Builds the fixture's database on `cn` where ConnText() points, then closes it; on SQLite,
    // with `instantanea`, first copies it there as it stands. True when nothing failed.
    bool ArmaPlantilla(const QString& instantanea = QString()) {
        const int antes = almacen::Fallas();
        try {
            AbreCn();
            CreaArtMov();
            PlantillaArma();
            if (!instantanea.isEmpty() && almacen::Fallas() == antes) almacen::Instantanea(path, instantanea);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "building the template: " << e.what();
        }
        cn.reset();
        return almacen::Fallas() == antes;
    }
    static bool Admin(const QString& sql, const QByteArray& database = "postgres") { return almacen::AdminPg(sql, database); }
    // First column of the first row.
    QVariant Value(const QString& sql) {
        ado::RecordsetPtr rs = cn->Execute(sql);
        EXPECT_FALSE(rs->EOF_()) << sql.toStdString();
        return rs->EOF_() ? QVariant() : rs->Fields(0).Value;
    }
    QStringList Column(const QString& sql) {
        QStringList out;
        ado::RecordsetPtr rs = cn->Execute(sql);
        for (; !rs->EOF_(); rs->MoveNext()) out << rs->Fields(0).Value.toString();
        return out;
    }
    // Runs a batch expected to fail; the first native error of the list.
    long FirstNative(const QString& sql) {
        try {
            cn->Execute(sql);
        } catch (const vb::VbError&) {
            return cn->ErrorsList().Count() ? cn->ErrorsList().Item(0).NativeError : -1;
        }
        return 0;
    }

    // The engine's own plan of a statement as the connection runs it: translated, its literals
    // bound as values (on PostgreSQL with sequential scans off, as on a table too large to read).
    // `setting` (PostgreSQL only) is more planner settings for this plan, apart by ";".
    QString EnginePlan(const QString& sql, const QString& setting = QString()) {
        std::unique_ptr<ado::sql::Backend> backend = EngineBackend();
        ado::sql::EngineError error;
        if (!backend->Open(path, false, error)) return "open: " + error.description;
        if (Pg()) backend->Run("SET enable_seqscan = off", {}, false);
        if (Pg())
            for (const QString& s : setting.split(';', Qt::SkipEmptyParts)) backend->Run(s.trimmed(), {}, false);
        ado::sql::Catalog catalog(*backend);
        ado::sql::Translator translator(backend->Dialecto(), catalog, backend->DatabaseName());
        ado::sql::Translator::EngineStatement st = translator.ForEngine(sql, backend.get());   // walk or sort, as chosen
        if (!st.error.isEmpty()) return "translation: " + st.error;
        const QString& text = st.sql;
        ado::sql::RunResult r = backend->Run((Pg() ? "EXPLAIN " : "EXPLAIN QUERY PLAN ") + text, st.values, true);
        if (!r.ok) return text + ": " + r.error.description;
        QString plan;
        for (const auto& row : r.rows.rows) plan += row[Pg() ? 0 : 3].toString() + "\n";
        return plan;
    }
    // The test server's password as a backend borrows it (it outlives every backend).
    static const secrets::Credential& PgCredential() {
        static secrets::Credential held;
        if (held.IsEmpty()) held.Set(secrets::SecretBuffer::Utf8(PgPassword()));
        return held;
    }
    // The engine alone on the test's database, not yet open.
    std::unique_ptr<ado::sql::Backend> EngineBackend() const {
        return Pg() ? ado::sql::MakePostgresBackend(qEnvironmentVariable("KR_PG_HOST"), qEnvironmentVariable("KR_PG_PORT", "5432").toInt(),
                                                    pgDatabase, qEnvironmentVariable("KR_PG_USER"), PgCredential())
                    : ado::sql::MakeSqliteBackend();
    }
    // The first value an engine statement answers on a connection of its own (null when none).
    QVariant EngineValue(const QString& engineSql) const {
        std::unique_ptr<ado::sql::Backend> backend = EngineBackend();
        ado::sql::EngineError error;
        if (!backend->Open(path, false, error)) return QVariant();
        ado::sql::RunResult r = backend->Run(engineSql, {}, true);
        return r.ok && !r.rows.rows.empty() ? QVariant(r.rows.rows[0][0]) : QVariant();
    }
    // How the engine's plan names an index declared as `index` on `table`.
    QString PlanIndexName(const QString& table, const QString& index) const {
        return Pg() ? (table + "_" + index).toLower() : table + "." + index;
    }

    // Runs a batch and lists the native numbers of the errors it reported.
    static QList<long> Natives(ado::Connection& c, const QString& batch) {
        c.ErrorsList().Clear();
        try {
            c.Execute(batch);
        } catch (const vb::VbError&) {
        }
        QList<long> out;
        for (const ado::Error& e : c.ErrorsList()) out << e.NativeError;
        return out;
    }

    QString folder, path, pgDatabase;
    std::unique_ptr<ado::Connection> cn;
};

// The same tests on each engine: false = SQLite, true = PostgreSQL.
class EngineTest : public DbTest, public ::testing::WithParamInterface<bool> {
protected:
    bool Pg() const override { return GetParam(); }
};
#define SKIP_ON_PG(reason) \
    do { if (Pg()) GTEST_SKIP() << "PostgreSQL: " << (reason); } while (0)
