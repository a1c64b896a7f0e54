// Who may run the database tool's commands that write (administrators only, on both engines, and
// nothing changes when one is refused), the files init makes (the account's alone), and exec read
// batch by batch at its GO lines.
#include "KrDbFixture.h"
#include "app/KrDbRoles.h"
#include "app/KrDbTool.h"
#include "platform/db/Ado.h"
#include "platform/db/Secrets.h"
#include <QBuffer>
#include <QRegularExpression>
#include <libpq-fe.h>
#include <sys/stat.h>

using krdbtest::kClave;
using krdbtest::KrDbTest;
using krdbtest::Salida;
using krdbtest::Texto;

namespace {

// ---- batches ----

TEST(KrDbBatchReader, AGoLineEndsABatchOutsideLiteralsNamesAndComments) {
    const struct {
        const char* caso;
        QString entrada;
        QStringList lotes;
    } casos[] = {
        {"GO lines", "SELECT 1\nGO\nSELECT 2\ngo\n", {"SELECT 1\n", "SELECT 2\n", ""}},
        {"blanks and CRLF", "SELECT 1\r\n  Go \t\r\nSELECT 2", {"SELECT 1\r\n", "SELECT 2"}},
        {"no line of GO alone", "SELECT 1 GO SELECT 2\nGO 2\nGOTO\n-- GO\n", {"SELECT 1 GO SELECT 2\nGO 2\nGOTO\n-- GO\n"}},
        {"inside a literal", "SELECT 'a\nGO\nit''s\nGO\n'\nGO\nSELECT 2", {"SELECT 'a\nGO\nit''s\nGO\n'\n", "SELECT 2"}},
        {"a literal's doubled apostrophe at a line end", "SELECT 'a''\nGO\n'\nGO\n", {"SELECT 'a''\nGO\n'\n", ""}},
        {"inside a bracketed name", "SELECT 1 AS [a\nGO\n]]b]\nGO\n", {"SELECT 1 AS [a\nGO\n]]b]\n", ""}},
        {"inside a quoted name", "SELECT 1 AS \"a\nGO\n\"\nGO\n", {"SELECT 1 AS \"a\nGO\n\"\n", ""}},
        {"inside nested comments", "/* a /* b */\nGO\n*/ SELECT 1\nGO\nSELECT 2", {"/* a /* b */\nGO\n*/ SELECT 1\n", "SELECT 2"}},
        {"quotes in a line comment", "SELECT 1 -- it's [\nGO\nSELECT 2", {"SELECT 1 -- it's [\n", "SELECT 2"}},
        {"empty", "", {""}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        QByteArray bytes = c.entrada.toUtf8();
        QBuffer in(&bytes);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        krdb::BatchReader reader(in);
        QStringList lotes;
        while (std::optional<QString> lote = reader.Next()) lotes << *lote;
        EXPECT_EQ(lotes, c.lotes) << lotes.join("|").toStdString();
    }
}

// ---- rights ----

class KrDbDerechosTest : public KrDbTest {
protected:
    // What a refused command could have changed: users with their rights and hashes, settings,
    // vouchers, the schema version.
    QStringList Estado(const QString& base) {
        QStringList estado;
        for (const char* sql : {"SELECT nombre, administrador, password FROM ta_usuarios", "SELECT clave, valor FROM ta_configuracion",
                                "SELECT tc, idcomprobante FROM v_mv_cpte", "SELECT version FROM ta_version_esquema"}) {
            QStringList filas = FilasDelMotor(base, sql);
            filas.sort();
            estado << sql << filas;
        }
        return estado;
    }
};

// Runs server statements on a database of the server as a login of it, as any client could;
// whether the server took them, and the last one's rows (each row's columns joined by "|").
bool ComoLogin(const QString& base, const QString& login, const QString& clave, const QString& sql,
               QStringList* filas = nullptr) {
    QByteArray host = qEnvironmentVariable("KR_PG_HOST").toUtf8(), port = qEnvironmentVariable("KR_PG_PORT", "5432").toUtf8(),
               db = base.toUtf8(), user = login.toUtf8(), pwd = clave.toUtf8();
    const char* keys[] = {"host", "port", "dbname", "user", "password", nullptr};
    const char* values[] = {host.constData(), port.constData(), db.constData(), user.constData(), pwd.constData(), nullptr};
    PGconn* c = PQconnectdbParams(keys, values, 0);
    EXPECT_EQ(PQstatus(c), CONNECTION_OK) << PQerrorMessage(c);
    PQsetNoticeProcessor(c, [](void*, const char*) {}, nullptr);
    PGresult* r = PQexec(c, sql.toUtf8().constData());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    for (int i = 0; filas && i < PQntuples(r); ++i) {
        QStringList fila;
        for (int j = 0; j < PQnfields(r); ++j) fila << QString::fromUtf8(PQgetvalue(r, i, j));
        *filas << fila.join("|");
    }
    PQclear(r);
    PQfinish(c);
    return ok;
}

// exec's output with each error's description left out.
QString SinDescripciones(QString salida) {
    static const QRegularExpression descripcion("^(error \\d+):.*$", QRegularExpression::MultilineOption);
    return salida.replace(descripcion, "\\1");
}

TEST_P(KrDbDerechosTest, CommandsThatWriteAreForAdministrators) {
    const QString base = Base("derechos"), jefe = Login("jefe"), caja = Login("caja");
    ASSERT_EQ(Kr(QStringList{"init", "--admin", jefe} + Conexion(base), kClave, ClaveDe("", "")).codigo, 0);
    Salida s = Kr(QStringList{"exec"} + Conexion(base, jefe),
                  QString("INSERT INTO TA_USUARIOS (NOMBRE, GRUPO, ESGRUPO, ADMINISTRADOR) VALUES ('%1', 'CAJEROS', 0, 0)\n"
                          "INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento) VALUES ('ND', 'A000100000001', 0)")
                      .arg(caja),
                  kClave);
    ASSERT_EQ(s.codigo, 0) << Texto(s);
    const QString dueno = Pg() ? QString() : jefe;   // on a server the owner sets another's password
    ASSERT_EQ(Kr(QStringList{"passwd", caja} + Conexion(base, dueno), "caja-1\n", ClaveDe(dueno, kClave)).codigo, 0);
    ASSERT_EQ(Kr(QStringList{"passwd", "--setting", "TPV_ClaveCancelar"} + Conexion(base, jefe), "clave-sup\n", kClave).codigo, 0);

    // A cashier with only its own password: each command refused, naming the right, and nothing changed.
    const struct {
        const char* caso;
        QStringList args;
        QString entrada;
        const char* mensaje;
    } casos[] = {
        {"exec raising its own rights", {"exec"}, QString("UPDATE TA_USUARIOS SET ADMINISTRADOR = 1 WHERE NOMBRE = '%1'").arg(caja),
         "Sólo un administrador puede ejecutar SQL con kr-db exec"},
        {"exec copying a hash", {"exec"},
         QString("UPDATE TA_USUARIOS SET Password = (SELECT Password FROM TA_USUARIOS WHERE NOMBRE = '%1') WHERE NOMBRE = '%2'")
             .arg(caja, jefe),
         "No se ejecutó nada"},
        {"exec reading the hashes", {"exec"}, "SELECT NOMBRE, Password FROM TA_USUARIOS", "No se ejecutó nada"},
        {"exec deleting vouchers, after an empty batch", {"exec"}, "GO\nSELECT 1 AS X\nGO\nDELETE FROM V_MV_CPTE WHERE TC = 'ND'\n",
         "No se ejecutó nada"},
        {"upgrade", {"upgrade"}, QString(), "Sólo un administrador puede actualizar la base de datos"},
        {"another's password", {"passwd", jefe}, "robada\n", "Sólo un administrador puede cambiar la contraseña de otro usuario"},
        {"a supervisor key", {"passwd", "--setting", "TPV_ClaveCancelar"}, "robada\n", "Sólo un administrador puede guardar la clave"},
        {"init over the database", {"init", "--admin", "otro"}, "robada\n", "no se sobrescribe"},
        {"an article's picture", {"imagen", "--articulo", "1001", "--archivo", "/no/hay.png"}, QString(),
         "Sólo un administrador puede guardar la imagen de un artículo"},
    };
    const QStringList antes = Estado(base);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        s = Kr(c.args + Conexion(base, caja), c.entrada, "caja-1");
        EXPECT_EQ(s.codigo, 1) << Texto(s);
        EXPECT_TRUE(s.err.contains(c.mensaje)) << Texto(s);
        if (c.args.first() != "init") {
            EXPECT_TRUE(s.err.contains(QString("el usuario %1 no tiene el derecho de administrador (ADMINISTRADOR").arg(caja)))
                << Texto(s);
        }
        EXPECT_TRUE(s.out.isEmpty()) << Texto(s);
        EXPECT_EQ(Estado(base), antes);
    }
    // On a server its own login, from any client, is refused the same or changes nothing: it is a
    // member of the operators' role alone.
    if (Pg()) {
        const QString administradores = krdb::NombreDeRol(base, krdb::Rol::Administrador);
        const struct {
            const char* caso;
            QString sql;
            bool tomada;   // the server takes it, and it changes nothing of the above
        } ataques[] = {
            {"raising its own rights", QString("UPDATE ta_usuarios SET administrador = 1 WHERE nombre = '%1'").arg(caja), false},
            {"copying its hash onto the administrator",
             QString("UPDATE ta_usuarios SET password = (SELECT password FROM ta_usuarios WHERE nombre = '%1') WHERE nombre = '%2'")
                 .arg(caja, jefe),
             false},
            {"an administrator of its own",
             "INSERT INTO ta_usuarios (nombre, grupo, esgrupo, administrador) VALUES ('otro', 'x', 0, 1)", false},
            {"deleting vouchers", "DELETE FROM v_mv_cpte WHERE tc = 'ND'", true},
            {"annulling and then deleting a fiscal voucher",
             "UPDATE v_mv_cpte SET anulada = 1 WHERE tc = 'ND'; DELETE FROM v_mv_cpte WHERE tc = 'ND'", true},
            {"renumbering a voucher", "UPDATE v_mv_cpte SET idcomprobante = 'A000100000002'", false},
            {"changing a stored voucher's amount", "UPDATE v_mv_cpte SET importe = 0.5 WHERE tc = 'ND'", false},
            {"emptying the vouchers", "TRUNCATE v_mv_cpte", false},
            {"its own hash as the supervisor key",
             QString("UPDATE ta_configuracion SET valor = (SELECT password FROM ta_usuarios WHERE nombre = '%1') "
                     "WHERE clave = 'TPV_ClaveCancelar'")
                 .arg(caja),
             false},
            // The hashes are not read, whatever way it asks; its own row's other columns it reads.
            {"reading the hashes", "SELECT nombre, password FROM ta_usuarios", false},
            {"reading the users whole", "SELECT * FROM ta_usuarios", false},
            {"copying the users out", "COPY ta_usuarios TO STDOUT", false},
            {"copying the hashes out", "COPY (SELECT password FROM ta_usuarios) TO STDOUT", false},
            {"a view of its own", "CREATE TEMP VIEW claves AS SELECT password FROM ta_usuarios; SELECT * FROM claves", false},
            {"a function of its own",
             "CREATE FUNCTION pg_temp.claves() RETURNS SETOF text LANGUAGE sql SECURITY DEFINER AS "
             "'SELECT password::text FROM public.ta_usuarios'; SELECT pg_temp.claves()",
             false},
            {"a hash guessed in a condition", "UPDATE ta_usuarios SET sucot = sucot WHERE password LIKE 'pbkdf2$%'", false},
            {"its hash given back", QString("UPDATE ta_usuarios SET sucot = sucot WHERE nombre = '%1' RETURNING password").arg(caja),
             false},
            {"the users but their hashes", "SELECT id, nombre, grupo, administrador, sucot FROM ta_usuarios", true},
            {"lifting the row security", "ALTER TABLE ta_usuarios DISABLE ROW LEVEL SECURITY", false},
            {"joining the administrators", QString("GRANT \"%1\" TO \"%2\"").arg(administradores, caja), false},
            {"the schema version", "UPDATE ta_version_esquema SET version = 1", false},
        };
        for (const auto& a : ataques) {
            SCOPED_TRACE(a.caso);
            EXPECT_EQ(ComoLogin(base, caja, "caja-1", a.sql), a.tomada);
            EXPECT_EQ(Estado(base), antes);
        }
        // The owner's function answers the salt of a hash and whether a hash derived with it is the
        // stored one; never the hash.
        const QStringList hashes = FilasDelMotor(base, "SELECT rtrim(password) FROM ta_usuarios WHERE nombre = '" + jefe + "'");
        ASSERT_EQ(hashes.size(), 1);
        const QString hash = hashes[0], sal = hash.left(hash.lastIndexOf('$') + 1);
        const QString pregunta = "SELECT * FROM kr_clave_usuario('" + jefe + "', %1)";
        QStringList filas;
        EXPECT_TRUE(ComoLogin(base, caja, "caja-1", pregunta.arg("NULL"), &filas));
        EXPECT_EQ(filas, QStringList{sal + "|f"});
        const QString derivada = secrets::HashPasswordWith(sal, kClave).value_or(QString());
        EXPECT_EQ(derivada, hash);
        for (const auto& [prueba, valida] : {std::pair{derivada, "t"}, {*secrets::HashPasswordWith(sal, "otra"), "f"}}) {
            filas.clear();
            EXPECT_TRUE(ComoLogin(base, caja, "caja-1", pregunta.arg("'" + prueba + "'"), &filas));
            EXPECT_EQ(filas, QStringList{sal + "|" + valida});
        }
        // The fiscal printer's amounts written back onto the ticket it has just saved: by cents,
        // not by pesos, and not onto another's or an old one.
        const QString ticket = QString("INSERT INTO v_mv_cpte (tc, idcomprobante, idcomplemento, usuario, fechahora_grabacion, "
                                       "importe, netogravado) VALUES ('TK', 'B000300000001', 0, '%1', localtimestamp, 100, "
                                       "82.64), ('TK', 'B000300000002', 0, '%1', localtimestamp - interval '1 hour', 100, 82.64)")
                                   .arg(caja);
        const QString importes = "SELECT rtrim(idcomprobante), importe::numeric(12,2), netogravado::numeric(12,2) FROM v_mv_cpte "
                                 "WHERE tc = 'TK' ORDER BY 1";
        EXPECT_TRUE(ComoLogin(base, caja, "caja-1", ticket));
        const struct {
            const char* caso;
            const char* sql;
            bool tomada;
        } ajustes[] = {
            {"by cents", "UPDATE v_mv_cpte SET importe = 100.05, netogravado = 82.68 WHERE idcomprobante = 'B000300000001'", true},
            {"by pesos", "UPDATE v_mv_cpte SET importe = 95 WHERE idcomprobante = 'B000300000001'", false},
            {"an hour after its save", "UPDATE v_mv_cpte SET importe = 100.01 WHERE idcomprobante = 'B000300000002'", false},
        };
        for (const auto& a : ajustes) EXPECT_EQ(ComoLogin(base, caja, "caja-1", a.sql), a.tomada) << a.caso;
        EXPECT_EQ(FilasDelMotor(base, importes),
                  (QStringList{"B000300000001 | 100.05 | 82.68", "B000300000002 | 100.00 | 82.64"}));
        EXPECT_TRUE(ComoLogin(base, jefe, kClave, "UPDATE v_mv_cpte SET importe = 90 WHERE tc = 'TK'"))
            << "an administrator changes them freely";
        EXPECT_TRUE(ComoLogin(base, jefe, kClave, "DELETE FROM v_mv_cpte WHERE tc = 'TK'"));
        // A station setting it saves moves the settings' change counter.
        const QString contador = "SELECT cambios FROM ta_cambios_configuracion WHERE tabla = 'TA_CONFIGURACION'";
        const QStringList antesDelAjuste = FilasDelMotor(base, contador);
        EXPECT_TRUE(ComoLogin(base, caja, "caja-1", "INSERT INTO ta_configuracion (clave, valor) VALUES ('ESTACION', '1')"));
        EXPECT_NE(FilasDelMotor(base, contador), antesDelAjuste);
    }
    // Its own password it still sets, and it still logs in (exec with nothing to run).
    s = Kr(QStringList{"passwd", caja} + Conexion(base, caja), "caja-2\n", "caja-1");
    EXPECT_EQ(s.codigo, 0) << Texto(s);
    EXPECT_EQ(Kr(QStringList{"exec"} + Conexion(base, caja), QString(), "caja-2").codigo, 0);

    // The administrator runs them; the right is read as it stands at each command.
    s = Kr(QStringList{"exec"} + Conexion(base, jefe), "SELECT COUNT(*) AS N FROM TA_USUARIOS WHERE Password LIKE 'pbkdf2$%'", kClave);
    EXPECT_EQ(s.out, "N\n2\n") << Texto(s);
    s = Kr(QStringList{"upgrade"} + Conexion(base, jefe), QString(), kClave);
    EXPECT_EQ(s.codigo, 0) << Texto(s);
    // On a server the owner changes the rights, and the cashier's login moves to the
    // administrators' role with them.
    s = Kr(QStringList{"exec"} + Conexion(base, dueno), QString("UPDATE TA_USUARIOS SET ADMINISTRADOR = 1 WHERE NOMBRE = '%1'").arg(caja),
           ClaveDe(dueno, kClave));
    EXPECT_EQ(s.codigo, 0) << Texto(s);
    EXPECT_TRUE(s.err.isEmpty()) << Texto(s);
    s = Kr(QStringList{"users"} + Conexion(base, jefe), QString(), kClave);
    EXPECT_EQ(s.codigo, 0) << Texto(s);
    EXPECT_TRUE(s.out.contains(QString("\n%1\tCAJEROS\tadministrador\t%2\n")
                                   .arg(caja, Pg() ? krdb::NombreDeRol(base, krdb::Rol::Administrador) : QString("-"))))
        << Texto(s);
    s = Kr(QStringList{"exec"} + Conexion(base, caja), "DELETE FROM V_MV_CPTE WHERE TC = 'ND'\nSELECT COUNT(*) AS N FROM V_MV_CPTE",
           "caja-2");
    EXPECT_EQ(s.codigo, 0) << Texto(s);
    EXPECT_EQ(s.out, "N\n0\n") << Texto(s);
}

// A shop made before the roles, whose logins held rights of their own on every table, is brought
// to them by its upgrade: each login then in the role of its rights alone.
TEST_P(KrDbDerechosTest, AnUpgradeMovesEveryLoginIntoTheRoleOfItsRights) {
    const QString base = Base("mudanza"), jefe = Login("jefe"), caja = Login("caja"), antes42 = CopiaDb(41);
    const QString dueno = Pg() ? QString() : jefe;
    ASSERT_EQ(Kr(QStringList{"init", "--admin", jefe} + Conexion(base), kClave, ClaveDe("", ""), antes42).codigo, 0);
    ASSERT_EQ(Kr(QStringList{"exec"} + Conexion(base, dueno),
                 QString("INSERT INTO TA_USUARIOS (NOMBRE, GRUPO, ESGRUPO, ADMINISTRADOR) VALUES ('%1', 'CAJEROS', 0, 0)").arg(caja),
                 ClaveDe(dueno, kClave), antes42)
                  .codigo,
              0);
    ASSERT_EQ(Kr(QStringList{"passwd", caja} + Conexion(base, dueno), "caja-1\n", ClaveDe(dueno, kClave), antes42).codigo, 0);
    if (Pg()) {
        const QString propietario = qEnvironmentVariable("KR_PG_USER"), clave = krdbtest::Servidor::PgPassword();
        for (const QString& login : {jefe, caja}) {
            for (krdb::Rol r : {krdb::Rol::Administrador, krdb::Rol::Operador})
                ASSERT_TRUE(ComoLogin(base, propietario, clave, QString("REVOKE \"%1\" FROM \"%2\"").arg(krdb::NombreDeRol(base, r), login)));
            ASSERT_TRUE(ComoLogin(base, propietario, clave,
                                  QString("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO \"%1\"").arg(login)));
        }
        ASSERT_TRUE(ComoLogin(base, caja, "caja-1", "UPDATE ta_version_esquema SET version = version"));
    }
    Salida s = Kr(QStringList{"upgrade"} + Conexion(base, dueno), QString(), ClaveDe(dueno, kClave));
    EXPECT_EQ(s.codigo, 0) << Texto(s);
    EXPECT_TRUE(s.out.contains("Versión 42: schema/v042_roles_del_servidor.sql")) << Texto(s);
    EXPECT_TRUE(s.err.isEmpty()) << Texto(s);
    s = Kr(QStringList{"users"} + Conexion(base, jefe), QString(), kClave);
    EXPECT_EQ(s.codigo, 0) << Texto(s);
    const auto rol = [&](krdb::Rol r) { return Pg() ? krdb::NombreDeRol(base, r) : QString("-"); };
    EXPECT_EQ(s.out, QString("USUARIO\tGRUPO\tDERECHOS\tROLES\n%1\tCAJEROS\t-\t%2\n%3\tADMINISTRADORES\tadministrador\t%4\n")
                         .arg(caja, rol(krdb::Rol::Operador), jefe, rol(krdb::Rol::Administrador)))
        << Texto(s);
    if (Pg()) {
        EXPECT_FALSE(ComoLogin(base, caja, "caja-1", "UPDATE ta_version_esquema SET version = version"));
    }
}

// ---- exec batch by batch ----

TEST_P(KrDbDerechosTest, ExecRunsItsInputBatchByBatch) {
    const QString base = Base("lotes"), jefe = Login("jefe");
    ASSERT_EQ(Kr(QStringList{"init", "--admin", jefe} + Conexion(base), kClave, ClaveDe("", "")).codigo, 0);
    // On a server tables are made by the owner.
    const QString usuario = Pg() ? QString() : jefe;
    auto exec = [&](const QString& sql) { return Kr(QStringList{"exec"} + Conexion(base, usuario), sql, ClaveDe(usuario, kClave)); };
    // Batches separated by GO lines print what the same statements print as one batch, a
    // transaction going on across them and a GO line inside a literal staying in it.
    const QStringList partes{
        "CREATE TABLE TA_LOTES (ID int NOT NULL, TEXTO varchar(30) NULL, CONSTRAINT PK_TA_LOTES PRIMARY KEY (ID))\n",
        "BEGIN TRANSACTION\nINSERT INTO TA_LOTES (ID, TEXTO) VALUES (1, 'uno\nGO\ndos')\n",
        "INSERT INTO TA_LOTES (ID, TEXTO) VALUES (2, 'b')\nINSERT INTO TA_LOTES (ID, TEXTO) VALUES (2, 'repetido')\n"
        "SELECT ID, TEXTO FROM TA_LOTES ORDER BY ID\n",
        "COMMIT TRANSACTION\nSELECT COUNT(*) AS N, @@TRANCOUNT AS T FROM TA_LOTES\n"};
    Salida junto = exec(partes.join(";\n"));
    EXPECT_EQ(SinDescripciones(junto.out), "error 2627\nID\tTEXTO\n1\tuno\nGO\ndos\n2\tb\nN\tT\n2\t0\n") << Texto(junto);
    EXPECT_EQ(junto.codigo, 1);
    ASSERT_EQ(exec("DROP TABLE TA_LOTES").codigo, 0);
    Salida porLotes = exec(partes[0] + "GO\n" + partes[1] + "go\n" + partes[2] + "  Go\t\n" + partes[3]);
    EXPECT_EQ(porLotes.out, junto.out) << Texto(porLotes);
    EXPECT_EQ(porLotes.codigo, 1);

    // An error ends its own batch; the next one runs, and each error is printed where its batch ran.
    Salida s = exec("SELECT 1 AS A\nGO\nSELECT * FROM NO_EXISTE\nSELECT 2 AS B\nGO\nSELECT 3 AS C\n");
    EXPECT_EQ(s.codigo, 1) << Texto(s);
    EXPECT_EQ(SinDescripciones(s.out), "A\n1\nerror 208\nC\n3\n") << Texto(s);
}

INSTANTIATE_TEST_SUITE_P(Engines, KrDbDerechosTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "PostgreSQL" : "SQLite"; });

// ---- the files init makes (the embedded engine) ----

class KrDbArchivosTest : public KrDbTest {};

// Whatever the umask the tool is started with.
TEST_P(KrDbArchivosTest, InitMakesFolderAndFilesForTheAccountAlone) {
    const mode_t umaskAntes = umask(0);
    const QString carpetaNueva = carpeta + "/nueva", sub = carpetaNueva + "/tienda", archivo = sub + "/demo.db";
    Salida s = Kr({"init", "--demo", "--dbname", archivo});
    EXPECT_EQ(s.codigo, 0) << Texto(s);
    auto modo = [](const QString& f) {
        struct stat st {};
        return ::stat(QFile::encodeName(f).constData(), &st) == 0 ? st.st_mode & 07777 : 07777;
    };
    EXPECT_EQ(modo(carpetaNueva), 0700u);
    EXPECT_EQ(modo(sub), 0700u);
    EXPECT_EQ(modo(archivo), 0600u);
    EXPECT_EQ(modo(sub + "/VQ_ESTADISTICAS.db"), 0600u);
    {
        // The engine's files beside the database, made by a program with any umask, take its mode.
        ado::Connection c;
        c.Open(QString("PROVIDER=SQLOLEDB;Server=(local);Database=%1;UId=admin;Pwd=admin;").arg(archivo));
        c.Execute("UPDATE V_MA_ARTICULOS SET DESCRIPCION = DESCRIPCION");
        EXPECT_EQ(modo(archivo + "-wal"), 0600u);
        EXPECT_EQ(modo(archivo + "-shm"), 0600u);
    }
    umask(umaskAntes);
}

INSTANTIATE_TEST_SUITE_P(Local, KrDbArchivosTest, ::testing::Values(false), [](const auto&) { return "SQLite"; });

}  // namespace
