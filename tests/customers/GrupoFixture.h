// The demo shop with two more demo databases on the engine of the run: the point of sale "   2"
// ("Sucursal 2", registered in the main database's V_TA_TPV) and the company-group database
// (the GRP_ settings). On SQLite two more files; on PostgreSQL two more databases of the cluster,
// copied from one loaded once per test run, dropped at the end of each test. The stored
// passwords are wrong: the right ones are the secrets TpvPassword_2 and GrupoPassword, and the
// site's server is written "host:port" on PostgreSQL.
#pragma once
#include "support/DemoEngineFixture.h"
#include "support/Almacen.h"
#include "customers/ModGruposEmp.h"
#include "data/ModGlobal_Conexiones.h"
#include "platform/db/Secrets.h"
#include "platform/vb/Variant.h"
#include "support/SchemaFixture.h"
#include <QDir>
#include <atomic>
#include <unistd.h>

// Gives each test a main database whose settings point at two freshly copied target databases, and
// takes them down again afterwards. SetUp creates the copies, writes the site's row and the group
// settings into the main database, stores the right passwords and redirects the notices into
// `avisos`. A test then changes the main database, calls Replica and reads the targets through En,
// which opens a connection of its own. TearDown also runs when SetUp stopped early, so it copes
// with databases that were never named or created.
class GrupoTest : public DemoEngineTest {
protected:
    static constexpr const char* kClave = "Sucursal2024";

    void SetUp() override {
        DemoEngineTest::SetUp();
        // An assertion or skip in the base class returns only from the base method, so it has to
        // be checked here before going on.
        if (IsSkipped() || HasFatalFailure()) return;
        DB_Dll& db = ModGlobal::gDB.Get();
        db.gServidor = Pg() ? Servidor(',') : QStringLiteral("(local)");
        db.gDbName = Pg() ? pgDatabase : QStringLiteral("test");
        if (Pg()) {
            static std::atomic<int> n{0};
            // The process id keeps parallel runs apart and the counter keeps tests of one process
            // apart: process 4321 creates kr_grp_4321_1_suc and kr_grp_4321_1_grp first.
            const QString base = QString("kr_grp_%1_%2_").arg(getpid()).arg(++n);
            sucursal = base + "suc";
            grupo = base + "grp";
            for (const QString& d : {sucursal, grupo})
                ASSERT_TRUE(Admin("CREATE DATABASE " + d + " TEMPLATE " + PlantillaPg())) << d.toStdString();
            usuario = qEnvironmentVariable("KR_PG_USER");
            clave = PgPassword();
        } else {
            const QString plantilla = testdb::Plantilla("grupo", testdb::Esquema | testdb::Demo, [] {
                return QString("UPDATE TA_USUARIOS SET Password = '%1' WHERE NOMBRE = 'admin'")
                    .arg(secrets::HashPassword(kClave));
            });
            ASSERT_FALSE(plantilla.isEmpty());
            sucursal = testdb::Copia(plantilla, "grupo", "sucursal2.db", folder);
            grupo = testdb::Copia(plantilla, "grupo", "grupo.db", folder);
            usuario = "admin";
            clave = kClave;
        }
        // The ':' form is what the program reads from its settings; the connections opened by this
        // fixture use the ',' form. With KR_PG_PORT unset the two end in ":5432" and ",5432".
        const QString servidor = Pg() ? Servidor(':') : QStringLiteral("(local)");
        Sql(QString("INSERT INTO V_TA_TPV (CODIGO, DESCRIPCION, SERVER, DBNAME, USUARIO, PASSWORD, INTERNET, BAJA) "
                    "VALUES ('   2', 'Sucursal 2', '%1', '%2', '%3', 'incorrecta', 0, 0)")
                .arg(servidor, sucursal, usuario));
        Config("GRP_Deshabilitado", "0");
        // The list goes in the auxiliary column and the value stays empty, because
        // EsTablaReplicable finds nothing in a list stored as the value.
        Sql(testdb::Configuracion("GRP_Tablas", "", testdb::Escritura::ComoElPrograma,
                                  "|V_MA_ARTICULOS|V_MA_PRECIOS|TA_CONFIGURACION|"));
        Config("GRP_Tipos", "111");
        Config("GRP_Server", servidor);
        Config("GRP_Base", grupo);
        Config("GRP_User", usuario);
        Config("GRP_Password", "incorrecta");
        // The secret is keyed by "2" without the blanks that pad CODIGO in V_TA_TPV.
        secrets::SetSecret(ModGlobal::secreto::TpvPassword("2"), clave);
        secrets::SetSecret(ModGlobal::secreto::GrupoPassword, clave);
        // Tests compare absolute row counts, so the error table has to start empty.
        Sql("DELETE FROM AUX_ERR");
        ModGruposEmp::FijaSalidaAvisos([this](const QStringList& l) { avisos << l; });
    }
    void TearDown() override {
        // The callback holds `this`, so it is removed before the fixture is destroyed.
        ModGruposEmp::FijaSalidaAvisos(nullptr);
        secrets::SetSecret(ModGlobal::secreto::TpvPassword("2"), QString());
        secrets::SetSecret(ModGlobal::secreto::GrupoPassword, QString());
        // These connections are globals that outlive the test; they are closed before their
        // databases go away.
        for (DB_Dll* d : {&ModGruposEmp::gDBGrupo.Get(), &ModGlobal::gDBRemota.Get()}) testdb::Cierra(*d);
        DemoEngineTest::TearDown();
        // The names are set before CREATE DATABASE runs, hence IF EXISTS for a copy that was never
        // made. FORCE ends sessions still open on it, which would otherwise block the drop.
        if (Pg())
            for (const QString& d : {sucursal, grupo})
                if (!d.isEmpty()) Admin(QString("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(d));
    }

    // A query on one of the two targets, rows as tab-separated texts.
    QStringList En(const QString& base, const QString& sql) {
        ado::Connection c;
        c.CheckLogin = false;
        if (Pg())
            c.Open(QString("PROVIDER=SQLOLEDB;Server=%1;Database =%2;UId=%3;Pwd=%4;")
                       .arg(Servidor(','), base, ado::QuoteConnectionValue(usuario), ado::QuoteConnectionValue(clave)));
        else
            c.Open(testdb::Conexion(base));
        QStringList filas;
        ado::RecordsetPtr rs = c.Execute(sql);
        // A statement without a result set skips the loop and gives an empty list, the same answer
        // as a query with no rows.
        for (; rs && rs->State() == ado::adStateOpen && !rs->EOF_(); rs->MoveNext()) {
            QStringList campos;
            for (int i = 0; i < rs->FieldCount(); ++i)
                campos << (vb::IsNull(rs->Fields(i).Value) ? QString("NULL") : rs->Fields(i).Value.toString().trimmed());
            filas << campos.join('\t');
        }
        return filas;
    }
    // The assertion ends this helper only; the calling test is marked failed but carries on.
    void EjecutaEn(const QString& base, const QString& sql) {
        ado::Connection c;
        c.CheckLogin = false;
        if (Pg())
            c.Open(QString("PROVIDER=SQLOLEDB;Server=%1;Database =%2;UId=%3;Pwd=%4;")
                       .arg(Servidor(','), base, ado::QuoteConnectionValue(usuario), ado::QuoteConnectionValue(clave)));
        else
            c.Open(testdb::Conexion(base));
        c.Execute(sql);
        ASSERT_EQ(c.ErrorsList().Count(), 0) << sql.toStdString();
    }
    static QString Servidor(QChar separador) {
        return qEnvironmentVariable("KR_PG_HOST") + separador + qEnvironmentVariable("KR_PG_PORT", "5432");
    }
    // The PostgreSQL database the targets are copied from, loaded once per test run.
    QString PlantillaPg() {
        // This local hides the member `clave`: here it is the key of the stored template, not a
        // password.
        const QString clave = almacen::Clave({"GrupoTest", "db/schema and db/demo in kr-db order", almacen::HuellaDb()});
        return almacen::BasePg(clave, [](const QString& n) {
            // The load counts as good only if the failure count is the same at the end as it was
            // here.
            const int antes = almacen::Fallas();
            ado::Connection c;
            c.CheckLogin = false;
            c.Open(QString("PROVIDER=SQLOLEDB;Server=%1;Database =%2;UId=%3;Pwd=%4;")
                       .arg(Servidor(','), n, ado::QuoteConnectionValue(qEnvironmentVariable("KR_PG_USER")),
                            ado::QuoteConnectionValue(PgPassword())));
            std::vector<std::tuple<int, int, QString>> steps;
            const char* folders[] = {"schema", "demo"};
            for (int i = 0; i < 2; ++i) {
                QDir dir(testenv::SourceDir() + "/db/" + folders[i]);
                // The three characters after "v" are the version, and a name without "v" counts as
                // version 1. Sorting by version, then folder, then path runs schema v002, demo
                // v002, schema v003.
                for (const QString& name : dir.entryList({"*.sql"}, QDir::Files, QDir::Name))
                    steps.emplace_back(name.startsWith('v') ? name.mid(1, 3).toInt() : 1, i, dir.filePath(name));
            }
            std::sort(steps.begin(), steps.end());
            for (const auto& [version, carpeta, path] : steps) {
                QFile f(path);
                if (!f.open(QIODevice::ReadOnly)) continue;
                const QList<long> errores = Natives(c, QString::fromUtf8(f.readAll()));
                EXPECT_TRUE(errores.isEmpty()) << path.toStdString();
            }
            // PostgreSQL refuses to copy a template that has another session connected.
            c.Close();
            return almacen::Fallas() == antes;
        });
    }

    // One replication as the article save asks it, the box's lines in `avisos`.
    void Replica(const QString& tabla, long operacion, const QStringList& claves, const QString& condicion = QString()) {
        // Cleared on every call, so `avisos` holds the notices of the last replication only.
        avisos.clear();
        QString t = tabla, c = condicion;
        // The call takes six keys: {kArt} becomes kArt and five empty strings, and {} becomes six
        // empty ones.
        QStringList k = claves;
        while (k.size() < 6) k << QString();
        ModGruposEmp::ReplicaCambioEnGrupo(t, operacion, k[0], k[1], k[2], k[3], k[4], k[5], c, QString(), false);
    }
    // Nothing clears the table between replications, so the count adds up over a test.
    static long AuxErr() { return testdb::Cuenta(ModGlobal::gDB.Get(), "SELECT COUNT(*) FROM AUX_ERR"); }

    // On PostgreSQL the first two are database names, on SQLite what testdb::Copia returned;
    // `usuario` and `clave` log in to both targets.
    QString sucursal, grupo, usuario, clave;
    QStringList avisos;
};
