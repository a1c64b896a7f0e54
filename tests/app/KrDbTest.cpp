// The database tool end to end on both engines: a shop's own database with its first
// administrator, schema upgrades (each earlier version upgraded equals a new database, a failing
// step leaves nothing of itself), the rights of passwd, the command line and the bad input.
#include "KrDbFixture.h"
#include "support/Slices.h"
#include "app/KrDbPasos.h"
#include "data/VersionEsquema.h"
#include "platform/db/Secrets.h"
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <sqlite3.h>

using krdbtest::kClave;
using krdbtest::KrDbTest;
using krdbtest::Salida;
using krdbtest::Texto;

namespace {

// The last version of the project's db folder.
int VersionActual() {
    QString error;
    std::optional<krdb::Pasos> pasos = krdb::LeePasos(testenv::SourceDir() + "/db", &error);
    EXPECT_TRUE(pasos) << error.toStdString();
    return pasos ? pasos->actual : 0;
}

QString Nnn(int v) { return QString("%1").arg(v, 3, 10, QLatin1Char('0')); }

// ---- a shop's own database ----

TEST_P(KrDbTest, InitWithAdminThenExecAsThatUser) {
    const QString base = Base("tienda"), jefe = Login("jefe");
    Salida s = Kr(QStringList{"init", "--admin", jefe} + Conexion(base), kClave + "\n", ClaveDe("", ""));
    ASSERT_EQ(s.codigo, 0) << Texto(s);
    EXPECT_TRUE(s.out.contains(QString("versión de esquema %1").arg(VersionActual()))) << Texto(s);
    // It ends by gathering the engine's statistics: the users table counted with its administrator.
    EXPECT_EQ(FilasDelMotor(base, Pg() ? "SELECT reltuples::int FROM pg_class WHERE relname = 'ta_usuarios' AND relkind = 'r'"
                                       : "SELECT CAST(stat AS int) FROM sqlite_stat1 WHERE tbl = 'TA_USUARIOS' LIMIT 1"),
              QStringList{"1"});

    // The administrator logs in (on a server, as a server login of its own) with every right.
    s = Kr(QStringList{"exec"} + Conexion(base, jefe),
           "SELECT NOMBRE, ADMINISTRADOR, ADMINCENTRAL, V_MODIFICAPRECIO, V_DESCUENTOS, CONDICIONVENTA, ESGRUPO "
           "FROM TA_USUARIOS\nSELECT VERSION, DEMO FROM TA_VERSION_ESQUEMA\n"
           "SELECT COUNT(*) AS N FROM V_MA_ARTICULOS",
           kClave);
    ASSERT_EQ(s.codigo, 0) << Texto(s);
    EXPECT_EQ(s.out, QString("NOMBRE\tADMINISTRADOR\tADMINCENTRAL\tV_MODIFICAPRECIO\tV_DESCUENTOS\tCONDICIONVENTA\tESGRUPO\n"
                             "%1\t1\t1\t1\t1\t1\t0\nVERSION\tDEMO\n%2\t0\nN\n0\n")
                         .arg(jefe)
                         .arg(VersionActual()));
    // Stored as the salted hash every login is checked against.
    s = Kr(QStringList{"exec"} + Conexion(base, jefe), "SELECT Password FROM TA_USUARIOS", kClave);
    EXPECT_TRUE(secrets::VerifyPassword(s.out.section('\n', 1, 1), kClave)) << Texto(s);
    EXPECT_NE(Kr(QStringList{"exec"} + Conexion(base, jefe), "SELECT 1 AS X", "otra").codigo, 0);
}

// Each earlier version upgraded equals a new database, for a shop's database (and on the embedded
// engine, where its statistics database is private, a demo one). The (kind, version) pairs are cut
// into slices of a fixed number, so that a slice does not grow with the schema: each new version
// adds to the last slice until it is full, then makes another.
constexpr int kUpgradesPerSlice = 3;

// The earlier versions the case upgrades from: every version below the last of the project's
// steps and the three the case adds.
int VersionesAnteriores() {
    QString error;
    std::optional<krdb::Pasos> pasos = krdb::LeePasos(testenv::SourceDir() + "/db", &error);
    return pasos ? pasos->actual + 2 : 1;
}

// The kinds of database upgraded on the engine: the shop's, and on the embedded one the demo's.
int Clases(bool pg) { return pg ? 1 : 2; }

KR_SLICED_TEST(KrDbTest, UpgradeFromEachEarlierVersionEqualsInit,
               testenv::Slice::Count(Clases(pg) * VersionesAnteriores(), kUpgradesPerSlice)) {
    // The project's steps, and after them a table with an index, a column, demo-only rows and a
    // view, so that every kind of step is upgraded through on both engines.
    const int ultima = VersionActual();
    const QString db = CopiaDb();
    Paso(db, "schema", "v" + Nnn(ultima + 1) + "_prueba_tabla.sql",
         "-- a table and a column\n"
         "CREATE TABLE TA_PRUEBA_PASOS (ID int IDENTITY(1,1) NOT NULL, CODIGO varchar(10) NOT NULL, "
         "CONSTRAINT PK_TA_PRUEBA_PASOS PRIMARY KEY (ID))\n"
         "CREATE INDEX IX_TA_PRUEBA_PASOS_CODIGO ON TA_PRUEBA_PASOS (CODIGO)\n"
         "ALTER TABLE V_MA_ARTICULOS ADD PRUEBA_PASO varchar(20) NULL\n");
    Paso(db, "demo", "v" + Nnn(ultima + 2) + "_prueba_filas.sql",
         "INSERT INTO TA_PRUEBA_PASOS (CODIGO) VALUES ('demo')\n"
         "UPDATE V_MA_ARTICULOS SET PRUEBA_PASO = 'x' WHERE DESCRIPCION LIKE 'A%'\n");
    Paso(db, "schema", "v" + Nnn(ultima + 3) + "_prueba_vista.sql",
         "CREATE VIEW V_PRUEBA_PASOS AS SELECT CODIGO, COUNT(*) AS N FROM TA_PRUEBA_PASOS GROUP BY CODIGO\n");
    const int nueva = ultima + 3;

    // This slice's run of the pairs: the shop's versions 1 .. nueva - 1, then the demo's.
    const int anteriores = nueva - 1;
    ASSERT_EQ(anteriores, VersionesAnteriores());
    const int primero = slice.Begin(kUpgradesPerSlice, Clases(Pg()) * anteriores);
    const int fin = slice.End(kUpgradesPerSlice, Clases(Pg()) * anteriores);
    for (bool demo : {false, true}) {
        const int clase0 = demo ? anteriores : 0;
        const int desdeMin = std::max(1, primero - clase0 + 1), desdeMax = std::min(anteriores, fin - clase0);
        if (desdeMin > desdeMax) continue;
        SCOPED_TRACE(demo ? "demo" : "shop");
        const QString jefe = Login("jefe");
        auto init = [&](const QString& base, const QString& carpetaDb) {
            QStringList args{"init"};
            args << (demo ? QStringList{"--demo"} : QStringList{"--admin", jefe}) << Conexion(base);
            Salida s = Kr(args, kClave + "\n", ClaveDe("", ""), carpetaDb);
            EXPECT_EQ(s.codigo, 0) << Texto(s);
            return s.codigo == 0;
        };
        const QString clase = demo ? "demo" : "tienda";
        // What a new database of the kind holds is the same for every slice on the engine: one
        // slice of the run makes it, the others read its catalogue.
        const std::optional<QStringList> nuevo = Compartido("catalogo-" + clase, {Huella(db)}, [&]() -> std::optional<QStringList> {
            const QString nuevaBase = Base(clase + "_nueva");
            if (!init(nuevaBase, db)) return std::nullopt;
            const int version = Version(nuevaBase);
            EXPECT_EQ(version, nueva);
            if (version != nueva) return std::nullopt;
            return Catalogo(nuevaBase);
        });
        ASSERT_TRUE(nuevo) << "no new database to compare with";
        const QStringList& esperado = *nuevo;
        EXPECT_TRUE(esperado.filter("rows ").filter(QRegularExpression("^rows (TA_PRUEBA_PASOS|ta_prueba_pasos) ")).value(0).endsWith(demo ? " 1" : " 0"))
            << esperado.filter("rows ").join('\n').toStdString();

        for (int desde = desdeMin; desde <= desdeMax; ++desde) {
            SCOPED_TRACE(desde);
            const QString base = Base(QString("%1_v%2").arg(clase).arg(desde));
            init(base, CopiaDb(desde, db));
            ASSERT_EQ(Version(base), desde);
            const QString usuario = demo ? "admin" : (Pg() ? QString() : jefe);
            Salida s = Kr(QStringList{"upgrade"} + Conexion(base, usuario), QString(),
                          ClaveDe(usuario, demo ? "admin" : kClave), db);
            ASSERT_EQ(s.codigo, 0) << Texto(s);
            // It says which steps ran: a demo-only one does nothing on a shop's database.
            if (desde < ultima + 2) {
                const QString paso = demo ? "demo/v" + Nnn(ultima + 2) + "_prueba_filas.sql" : "sin cambios";
                EXPECT_TRUE(s.out.contains(QString("Versión %1: %2").arg(ultima + 2).arg(paso))) << Texto(s);
            }
            EXPECT_TRUE(s.out.contains(QString("Versión %1: schema/v%2_prueba_vista.sql").arg(nueva).arg(Nnn(nueva)))) << Texto(s);
            EXPECT_EQ(Catalogo(base), esperado);
            // Its statistics are gathered after the steps: the table a step made is counted (SQLite
            // keeps nothing of an empty table, the server counts it 0 rather than never analysed).
            const QStringList contada = demo ? QStringList{"1"} : Pg() ? QStringList{"0"} : QStringList{};
            EXPECT_EQ(FilasDelMotor(base, Pg() ? "SELECT reltuples::int FROM pg_class WHERE relname = 'ta_prueba_pasos' AND relkind = 'r'"
                                               : "SELECT CAST(stat AS int) FROM sqlite_stat1 WHERE tbl = 'TA_PRUEBA_PASOS' LIMIT 1"),
                      contada);
            if (desde > 1) continue;
            // Once there, nothing more to do.
            s = Kr(QStringList{"upgrade"} + Conexion(base, usuario), QString(), ClaveDe(usuario, demo ? "admin" : kClave), db);
            EXPECT_EQ(s.codigo, 0) << Texto(s);
            EXPECT_TRUE(s.out.contains("ya está en la versión de esquema")) << Texto(s);
        }
    }
}

TEST_P(KrDbTest, FailingStepLeavesTheDatabaseAtItsVersion) {
    const int ultima = VersionActual();
    // A step stopped by a name error, and one whose constraint error lets the batch go on: in
    // both, what ran before the error in that step is undone.
    const struct {
        const char* sql;
        const char* error;
    } casos[] = {
        {"CREATE TABLE TA_FALLA (A int NOT NULL)\nINSERT INTO TA_FALLA (A) VALUES (1)\nINSERT INTO TA_FALLA (NoHay) VALUES (1)\n",
         "error 207"},
        {"CREATE TABLE TA_FALLA (A int NOT NULL, CONSTRAINT PK_TA_FALLA PRIMARY KEY (A))\n"
         "INSERT INTO TA_FALLA (A) VALUES (1)\nINSERT INTO TA_FALLA (A) VALUES (1)\nINSERT INTO TA_FALLA (A) VALUES (2)\n",
         "error 2627"},
    };
    int n = 0;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.error);
        const QString db = CopiaDb();
        Paso(db, "schema", "v" + Nnn(ultima + 1) + "_bien.sql", "CREATE TABLE TA_BIEN (A int NULL)\n");
        Paso(db, "schema", "v" + Nnn(ultima + 2) + "_falla.sql", caso.sql);
        const QString base = Base(QString("falla%1").arg(++n)), jefe = Login("jefe");
        ASSERT_EQ(Kr(QStringList{"init", "--admin", jefe} + Conexion(base), kClave, ClaveDe("", "")).codigo, 0);
        const QString usuario = Pg() ? QString() : jefe;
        Salida s = Kr(QStringList{"upgrade"} + Conexion(base, usuario), QString(), ClaveDe(usuario, kClave), db);
        EXPECT_EQ(s.codigo, 1) << Texto(s);
        EXPECT_TRUE(s.err.contains(QString("El paso de la versión %1 falló (schema/v%2_falla.sql: %3").arg(ultima + 2).arg(Nnn(ultima + 2)).arg(caso.error)))
            << Texto(s);
        EXPECT_TRUE(s.err.contains(QString("sigue en la versión %1").arg(ultima + 1))) << Texto(s);
        EXPECT_TRUE(s.out.contains(QString("Versión %1: schema/v%2_bien.sql").arg(ultima + 1).arg(Nnn(ultima + 1)))) << Texto(s);
        EXPECT_EQ(Version(base), ultima + 1);
        const QStringList catalogo = Catalogo(base).join('\n').toLower().split('\n');
        EXPECT_TRUE(catalogo.filter("ta_falla").isEmpty()) << catalogo.filter("ta_falla").join('\n').toStdString();
        EXPECT_FALSE(catalogo.filter("ta_bien").isEmpty());

        // Mended, the step runs and nothing was lost.
        Paso(db, "schema", "v" + Nnn(ultima + 2) + "_falla.sql", "CREATE TABLE TA_FALLA (A int NOT NULL)\n");
        s = Kr(QStringList{"upgrade"} + Conexion(base, usuario), QString(), ClaveDe(usuario, kClave), db);
        EXPECT_EQ(s.codigo, 0) << Texto(s);
        EXPECT_EQ(Version(base), ultima + 2);
        s = Kr(QStringList{"exec"} + Conexion(base, jefe), "SELECT COUNT(*) AS N FROM TA_USUARIOS", kClave);
        EXPECT_EQ(s.out, "N\n1\n") << Texto(s);

        // A new database whose step fails is not left behind, nor anything of its steps.
        Paso(db, "schema", "v" + Nnn(ultima + 2) + "_falla.sql", caso.sql);
        const QString nueva = Base(QString("fallanueva%1").arg(n));
        s = Kr(QStringList{"init", "--admin", jefe} + Conexion(nueva), kClave, ClaveDe("", ""), db);
        EXPECT_EQ(s.codigo, 1) << Texto(s);
        EXPECT_TRUE(s.err.contains(QString("El archivo v%1_falla.sql tuvo errores.").arg(Nnn(ultima + 2)))) << Texto(s);
        if (Pg())
            EXPECT_EQ(krdbtest::Servidor::Filas("postgres", "SELECT datname FROM pg_database WHERE datname = '" + nueva.toLower() + "'"),
                      QStringList{});
        else
            EXPECT_FALSE(QFileInfo::exists(carpeta + "/data/" + nueva + ".db"));
    }
}

// ---- passwd rights ----

TEST_P(KrDbTest, PasswdRights) {
    const QString base = Base("claves"), jefe = Login("jefe"), caja = Login("caja");
    ASSERT_EQ(Kr(QStringList{"init", "--admin", jefe} + Conexion(base), kClave, ClaveDe("", "")).codigo, 0);
    // A cashier, given a password (and on a server a login) by the owner or the administrator.
    Salida s = Kr(QStringList{"exec"} + Conexion(base, jefe),
                  QString("INSERT INTO TA_USUARIOS (NOMBRE, GRUPO, ESGRUPO, ADMINISTRADOR) VALUES ('%1', 'CAJEROS', 0, 0)").arg(caja),
                  kClave);
    ASSERT_EQ(s.codigo, 0) << Texto(s);
    // On a server only the owner may set another login's password (the administrator of the
    // users' table may not change server logins).
    const QString admin = Pg() ? QString() : jefe;
    s = Kr(QStringList{"passwd", caja} + Conexion(base, admin), "caja-1\n", ClaveDe(admin, kClave));
    ASSERT_EQ(s.codigo, 0) << Texto(s);

    const struct {
        const char* caso;
        QString actor, claveActor, usuario, nueva;
        bool ok;
        const char* mensaje;
    } casos[] = {
        {"admin for other", admin, kClave, caja, "caja-2", true, "Contraseña guardada"},
        {"user for self", caja, "caja-2", caja, "caja-3", true, "Contraseña guardada"},
        {"user for other", caja, "caja-3", jefe, "robada", false, "Sólo un administrador"},
        {"empty", caja, "caja-3", caja, "", false, "vacía"},
        {"empty for other", admin, kClave, caja, "", false, "vacía"},
    };
    QMap<QString, QString> vigente{{jefe, kClave}, {caja, "caja-1"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        s = Kr(QStringList{"passwd", c.usuario} + Conexion(base, c.actor), c.nueva + "\n", ClaveDe(c.actor, c.claveActor));
        EXPECT_EQ(s.codigo, c.ok ? 0 : 1) << Texto(s);
        EXPECT_TRUE((c.ok ? s.out : s.err).contains(c.mensaje)) << Texto(s);
        if (!c.ok) {
            EXPECT_TRUE(s.err.contains("No se guardó nada") || s.err.contains("no se guardó nada")) << Texto(s);
        }
        // The new password logs in (exec with nothing to run only logs in); a refused one changed nothing.
        if (c.ok) vigente[c.usuario] = c.nueva;
        EXPECT_EQ(Kr(QStringList{"exec"} + Conexion(base, c.usuario), QString(), vigente[c.usuario]).codigo, 0);
        if (!c.ok && !c.nueva.isEmpty()) {
            EXPECT_NE(Kr(QStringList{"exec"} + Conexion(base, c.usuario), QString(), c.nueva).codigo, 0);
        }
    }
    if (Pg()) {
        // The administrator of the users' table is not the server's: the server refuses and
        // nothing changes.
        s = Kr(QStringList{"passwd", caja} + Conexion(base, jefe), "caja-9\n", kClave);
        EXPECT_EQ(s.codigo, 1) << Texto(s);
        EXPECT_TRUE(s.err.contains("No se guardó nada")) << Texto(s);
        EXPECT_EQ(Kr(QStringList{"exec"} + Conexion(base, caja), QString(), "caja-3").codigo, 0);
    }
}

// A supervisor key set as a setting: stored only as its hash, by an administrator alone.
TEST_P(KrDbTest, PasswdSetting) {
    const QString base = Base("clave-config"), jefe = Login("jefe"), caja = Login("caja");
    ASSERT_EQ(Kr(QStringList{"init", "--admin", jefe} + Conexion(base), kClave, ClaveDe("", "")).codigo, 0);
    Salida s = Kr(QStringList{"exec"} + Conexion(base, jefe),
                  QString("INSERT INTO TA_USUARIOS (NOMBRE, GRUPO, ESGRUPO, ADMINISTRADOR) VALUES ('%1', 'CAJEROS', 0, 0)").arg(caja),
                  kClave);
    ASSERT_EQ(s.codigo, 0) << Texto(s);
    const QString admin = Pg() ? QString() : jefe;
    if (!Pg()) {
        s = Kr(QStringList{"passwd", caja} + Conexion(base, admin), "caja-1\n", ClaveDe(admin, kClave));
        ASSERT_EQ(s.codigo, 0) << Texto(s);
        // A cashier may not set it.
        s = Kr(QStringList{"passwd", "--setting", "TPV_ClaveCancelar"} + Conexion(base, caja), "robada\n", "caja-1");
        EXPECT_EQ(s.codigo, 1) << Texto(s);
        EXPECT_TRUE(s.err.contains("Sólo un administrador") && s.err.contains("No se guardó nada")) << Texto(s);
    }
    const QString leer = "SELECT Valor FROM TA_CONFIGURACION WHERE Clave = 'TPV_ClaveCancelar'";
    // Added when missing, replaced when present; never kept in clear.
    for (const char* clave : {"Super1", "otra-clave"}) {
        s = Kr(QStringList{"passwd", "--setting", "TPV_ClaveCancelar"} + Conexion(base, admin), QString(clave) + "\n",
               ClaveDe(admin, kClave));
        ASSERT_EQ(s.codigo, 0) << Texto(s);
        EXPECT_TRUE(s.out.contains("Clave guardada")) << Texto(s);
        s = Kr(QStringList{"exec"} + Conexion(base, jefe), leer, kClave);
        const QStringList filas = s.out.trimmed().split('\n');
        ASSERT_EQ(filas.size(), 2) << Texto(s);
        EXPECT_TRUE(secrets::IsPasswordHash(filas[1])) << Texto(s);
        EXPECT_TRUE(secrets::VerifyPassword(filas[1], QString(clave).toLower()));
        EXPECT_FALSE(s.out.contains(clave));
    }
    s = Kr(QStringList{"passwd", "--setting", "x'y"} + Conexion(base, admin), "z\n", ClaveDe(admin, kClave));
    EXPECT_EQ(s.codigo, 1) << Texto(s);
}

INSTANTIATE_TEST_SUITE_P(Engines, KrDbTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "PostgreSQL" : "SQLite"; });

// ---- the command line and bad input (the tool's own checks, on the embedded engine) ----

class KrDbLocalTest : public KrDbTest {};

TEST_P(KrDbLocalTest, HelpAndUnknownCommand) {
    Salida s = Kr({"--help"});
    EXPECT_EQ(s.codigo, 0);
    EXPECT_TRUE(s.out.startsWith("Uso:") && s.out.contains("kr-db upgrade CONEXIÓN") && s.err.isEmpty()) << Texto(s);
    s = Kr({"actualizar", "--dbname", "x"});
    EXPECT_EQ(s.codigo, 2);
    EXPECT_TRUE(s.err.startsWith("kr-db: orden desconocida: actualizar\nUso:") && s.out.isEmpty()) << Texto(s);
    s = Kr({});
    EXPECT_EQ(s.codigo, 2);
    EXPECT_TRUE(s.err.startsWith("Uso:")) << Texto(s);
}

TEST_P(KrDbLocalTest, InitRefusesBadInputAndCreatesNothing) {
    const struct {
        QStringList args;
        QString entrada;
        const char* mensaje;
    } casos[] = {
        {{"init", "--dbname", "t"}, kClave, "--admin NOMBRE"},
        {{"init", "--dbname", "t", "--admin"}, kClave, "Falta el nombre del administrador"},
        {{"init", "--admin", "--dbname", "t"}, kClave, "Falta el nombre del administrador"},
        {{"init", "--admin", "ana perez", "--dbname", "t"}, kClave, "no es válido"},
        {{"init", "--admin", "o'neil", "--dbname", "t"}, kClave, "no es válido"},
        {{"init", "--admin", "a\"b", "--dbname", "t"}, kClave, "no es válido"},
        {{"init", "--admin", "ana", "--dbname", "t"}, "", "vacía"},
        {{"init", "--admin", "ana", "--dbname", "t"}, "\nclave", "vacía"},
        {{"init", "--admin", "ana", "--admin", "bea", "--dbname", "t"}, kClave, "un solo administrador"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        Salida s = Kr(c.args, c.entrada);
        EXPECT_EQ(s.codigo, 1) << Texto(s);
        EXPECT_TRUE(s.err.contains(c.mensaje)) << Texto(s);
        EXPECT_FALSE(QFile::exists(carpeta + "/data/t.db"));
    }
    // A user name passwd refuses in the same way.
    Salida s = Kr({"passwd", "a b", "--dbname", "t", "--user", "x"}, "x");
    EXPECT_EQ(s.codigo, 1);
    EXPECT_TRUE(s.err.contains("no es válido")) << Texto(s);
}

TEST_P(KrDbLocalTest, UpgradeRefusesBadFoldersAndDatabasesAndChangesNothing) {
    const int ultima = VersionActual();
    ASSERT_EQ(Kr({"init", "--admin", "jefe", "--dbname", "t"}, kClave).codigo, 0);
    const QString archivo = carpeta + "/data/t.db";
    ASSERT_EQ(Kr({"exec", "--dbname", "t", "--user", "jefe"},
                 "INSERT INTO TA_USUARIOS (NOMBRE, GRUPO, Password) VALUES ('caja', 'CAJEROS', '" +
                     secrets::HashPassword("c") + "')",
                 kClave)
                  .codigo,
              0);
    // A folder one step ahead of the database, broken in different ways.
    auto carpetaCon = [&](const QList<QPair<QString, QString>>& pasos) {
        const QString db = CopiaDb();
        for (const auto& p : pasos) Paso(db, p.first.section('/', 0, 0), p.first.section('/', 1), p.second);
        return db;
    };
    const QString bien = "CREATE TABLE TA_OTRA (A int NULL)\n";
    const struct {
        const char* caso;
        QString db;
        QString antes;   // statement run on the database first (through sqlite, below the tool)
        QString usuario, clave;
        const char* mensaje;
    } casos[] = {
        {"missing step", carpetaCon({{"schema/v" + Nnn(ultima + 2) + "_b.sql", bien}}), "", "jefe", kClave,
         "Falta el paso de la versión"},
        {"two steps of one version", carpetaCon({{"schema/v" + Nnn(ultima + 1) + "_a.sql", bien}, {"schema/v" + Nnn(ultima + 1) + "_b.sql", bien}}),
         "", "jefe", kClave, "Hay dos pasos de la versión"},
        {"step numbered 1", carpetaCon({{"schema/v001_a.sql", bien}}), "", "jefe", kClave, "empiezan en la versión 2"},
        {"badly named file", carpetaCon({{"schema/paso_nuevo.sql", bien}}), "", "jefe", kClave, "no tiene el nombre"},
        {"no version table", carpetaCon({{"schema/v" + Nnn(ultima + 1) + "_a.sql", bien}}), "DROP TABLE TA_VERSION_ESQUEMA",
         "jefe", kClave, "no registra su versión de esquema"},
        {"no version row", carpetaCon({{"schema/v" + Nnn(ultima + 1) + "_a.sql", bien}}), "DELETE FROM TA_VERSION_ESQUEMA",
         "jefe", kClave, "no registra su versión de esquema"},
        {"unknown version", carpetaCon({{"schema/v" + Nnn(ultima + 1) + "_a.sql", bien}}), "UPDATE TA_VERSION_ESQUEMA SET VERSION = 0",
         "jefe", kClave, "versión de esquema desconocida"},
        {"two version rows", carpetaCon({{"schema/v" + Nnn(ultima + 1) + "_a.sql", bien}}),
         "INSERT INTO TA_VERSION_ESQUEMA (VERSION, DEMO) VALUES (" + QString::number(ultima + 5) + ", 0)", "jefe", kClave,
         "versión de esquema desconocida"},
        {"newer database", CopiaDb(), "UPDATE TA_VERSION_ESQUEMA SET VERSION = " + QString::number(ultima + 1), "jefe",
         kClave, "más nueva"},
        {"not an administrator", carpetaCon({{"schema/v" + Nnn(ultima + 1) + "_a.sql", bien}}), "", "caja", "c",
         "Sólo un administrador"},
        {"no user", carpetaCon({{"schema/v" + Nnn(ultima + 1) + "_a.sql", bien}}), "", "", "", "Falta el usuario"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QString copia = carpeta + "/data/caso.db";
        QFile::remove(copia);
        ASSERT_TRUE(QFile::copy(archivo, copia));
        if (!c.antes.isEmpty()) {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(QFile::encodeName(copia).constData(), &db), SQLITE_OK);
            EXPECT_EQ(sqlite3_exec(db, c.antes.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
        }
        QFile f(copia);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray antes = f.readAll();
        f.close();
        QStringList args{"upgrade", "--dbname", "caso"};
        if (!c.usuario.isEmpty()) args << "--user" << c.usuario;
        Salida s = Kr(args, QString(), c.clave, c.db);
        EXPECT_EQ(s.codigo, 1) << Texto(s);
        EXPECT_TRUE(s.err.contains(c.mensaje)) << Texto(s);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll() == antes) << "the database changed";
    }
}

// A secret from a file (a key in PEM) is kept whole, line ends included; without the option only
// the first line of standard input, as before.
TEST_P(KrDbLocalTest, SecretFromAFileKeptWholeAndOneLineWithout) {
    const QString pem = "-----BEGIN PRIVATE KEY-----\nMIIEvQIBADANBgkqhkiG9w0BAQEFAASC\n-----END PRIVATE KEY-----\n";
    const QString archivo = carpeta + "/clave.pem";
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(pem.toUtf8());
    f.close();
    // What the tool stored, read with the tool's own configuration folder and key.
    auto guardado = [&](const QString& nombre) {
        const QByteArray antes = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", (carpeta + "/config").toLocal8Bit());
        std::optional<QString> valor = secrets::Secret(nombre);
        qputenv("XDG_CONFIG_HOME", antes);
        return valor.value_or("(ninguno)");
    };
    const struct {
        QStringList args;
        QString nombre, entrada, esperado;
    } casos[] = {
        {{"secret", "FE_CLAVE_PRIVADA", "--archivo", "-"}, "FE_CLAVE_PRIVADA", pem, pem},
        {{"secret", "--archivo", archivo, "DESDE_ARCHIVO"}, "DESDE_ARCHIVO", "", pem},
        {{"secret", "UNA_LINEA"}, "UNA_LINEA", pem, "-----BEGIN PRIVATE KEY-----"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const Salida s = Kr(c.args, c.entrada);
        ASSERT_EQ(s.codigo, 0) << Texto(s);
        EXPECT_EQ(guardado(c.nombre), c.esperado);
    }
    for (const auto& [args, mensaje] : {std::pair{QStringList{"secret", "X", "--archivo"}, "Indique el archivo"},
                                        {QStringList{"secret", "X", "--archivo", carpeta + "/no-existe.pem"}, "no-existe.pem"},
                                        {QStringList{"secret", "--archivo", archivo}, "Indique el nombre"}}) {
        const Salida s = Kr(args, pem);
        EXPECT_EQ(s.codigo, 1) << Texto(s);
        EXPECT_TRUE(s.err.contains(mensaje)) << Texto(s);
    }
    EXPECT_EQ(guardado("X"), "(ninguno)");
}

INSTANTIATE_TEST_SUITE_P(Local, KrDbLocalTest, ::testing::Values(false),
                         [](const auto&) { return "SQLite"; });

// ---- the folder and the program agree ----

TEST(KrDbVersiones, TheProgramWorksWithTheFoldersLastVersion) {
    EXPECT_EQ(VersionActual(), esquema::kVersionPrograma)
        << "a new upgrade step raises esquema::kVersionPrograma (src/data/VersionEsquema.h) to its number";
}

// Version 1 is what every database of that version was made from: a change to it would never
// reach them. Later changes go in upgrade steps (db/README.md).
TEST(KrDbVersiones, VersionOneFilesStayAsTheyWere) {
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (const char* sub : {"schema", "demo"}) {
        QDir dir(testenv::SourceDir() + "/db/" + sub);
        for (const QString& f : dir.entryList({"[0-9][0-9][0-9]_*.sql"}, QDir::Files, QDir::Name)) {
            QFile file(dir.filePath(f));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            h.addData(QString(QString(sub) + "/" + f + "\n").toUtf8());
            h.addData(file.readAll());
        }
    }
    EXPECT_EQ(h.result().toHex().toStdString(), "0c2b639fa44158af283a76dad07024f5938857105ead72e784d3a44b7e52f5d7")
        << "db/schema or db/demo files of version 1 changed: undo the change and add an upgrade step "
           "vNNN_name.sql instead";
}

}  // namespace
