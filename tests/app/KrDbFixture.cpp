// The kr-db process, its databases on either engine and their catalogues.
#include "KrDbFixture.h"
#include "app/KrDbRoles.h"
#include "support/SchemaFixture.h"
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <sqlite3.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cstdio>

#ifndef KR_DB_TOOL
#error "KR_DB_TOOL names the kr-db executable under test"
#endif

namespace krdbtest {

namespace {

// Feeds both Login and Base. Together with the process id it keeps names apart when several test
// programs share one server: the first name process 4321 asks for, as Base("lotes"), is
// kr_app_lotes_4321_1.
std::atomic<int> contador{0};

QString Servidor_() { return qEnvironmentVariable("KR_PG_HOST") + "," + qEnvironmentVariable("KR_PG_PORT", "5432"); }

// Rows of a query on an embedded database, each as its columns joined by " | ".
QStringList FilasSqlite(const QString& archivo, const QString& sql) {
    QStringList filas;
    sqlite3* db = nullptr;
    // Read only, so a missing file is a reported failure and not a new empty database. SQLite may
    // hand back a handle even when opening fails, hence the close on that path too.
    if (sqlite3_open_v2(QFile::encodeName(archivo).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << archivo.toStdString();
        sqlite3_close(db);
        return filas;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(db) << ": " << sql.toStdString();
    } else {
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList campos;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const unsigned char* t = sqlite3_column_text(st, i);
                // SQLite gives a null pointer for a NULL column. It is written as the word NULL,
                // the same as Servidor::Conexion::Filas does, so rows of both engines compare
                // alike.
                campos << (t ? QString::fromUtf8(reinterpret_cast<const char*>(t)) : QString("NULL"));
            }
            filas << campos.join(" | ");
        }
    }
    // The statement goes before the connection, because sqlite3_close refuses to close while a
    // statement is still open. Finalizing a null statement does nothing.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return filas;
}

// Failures the running test has reported so far.
int Fallas() {
    // Needs a running test, since current_test_info() is null outside one. Compartido takes this
    // count before and after its work to see whether the work itself failed.
    const ::testing::TestResult* r = ::testing::UnitTest::GetInstance()->current_test_info()->result();
    int n = 0;
    for (int i = 0; i < r->total_part_count(); ++i) n += r->GetTestPartResult(i).failed() ? 1 : 0;
    return n;
}

// Held while it lives: an exclusive lock on a file, which the system lets go of if the process dies.
class Cerrojo {
public:
    // The lock belongs to this opening of the file, so two Cerrojo on one path exclude each other
    // even within a process. O_CLOEXEC keeps a kr-db started meanwhile from inheriting the
    // descriptor and holding the lock on.
    explicit Cerrojo(const QString& archivo) : fd_(open(QFile::encodeName(archivo).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        if (fd_ < 0 || flock(fd_, LOCK_EX) != 0) ADD_FAILURE() << "cannot lock " << archivo.toStdString();
    }
    ~Cerrojo() {
        // Closing releases the lock. The file itself stays: if it were removed, one process could
        // hold the old file while another locks a new one of the same name.
        if (fd_ >= 0) close(fd_);
    }
    // A copy would close the same descriptor twice and let the lock go early.
    Cerrojo(const Cerrojo&) = delete;
    Cerrojo& operator=(const Cerrojo&) = delete;

private:
    int fd_;
};

}  // namespace

Servidor::Conexion::Conexion(const QString& base) {
    // These byte arrays must outlive the connect call, as values[] only points into them.
    QByteArray host = qEnvironmentVariable("KR_PG_HOST").toUtf8(), port = qEnvironmentVariable("KR_PG_PORT", "5432").toUtf8(),
               user = qEnvironmentVariable("KR_PG_USER").toUtf8(), pwd = PgPassword().toUtf8(), db = base.toUtf8();
    const char* keys[] = {"host", "port", "dbname", "user", "password", nullptr};
    const char* values[] = {host.constData(), port.constData(), db.constData(), user.constData(), pwd.constData(), nullptr};
    // The final 0 makes libpq take dbname as a plain name and not expand it as a connection
    // string.
    c_ = PQconnectdbParams(keys, values, 0);
    if (PQstatus(c_) != CONNECTION_OK) ADD_FAILURE() << "cannot connect to " << base.toStdString() << ": " << PQerrorMessage(c_);
}

// libpq wants PQfinish even for a connection that failed, so the constructor leaves c_ as it is
// after reporting.
Servidor::Conexion::~Conexion() { PQfinish(c_); }

QStringList Servidor::Conexion::Filas(const QString& sql) {
    QStringList filas;
    // The constructor has already reported the failed connection; the caller just gets no rows.
    if (PQstatus(c_) != CONNECTION_OK) return filas;
    PGresult* r = PQexec(c_, sql.toUtf8().constData());
    // Only a result with rows is accepted: an UPDATE without RETURNING would be reported as a
    // failure here. With several statements in sql, the last one's result is what counts.
    if (PQresultStatus(r) != PGRES_TUPLES_OK) ADD_FAILURE() << PQresultErrorMessage(r) << sql.toStdString();
    else
        for (int i = 0; i < PQntuples(r); ++i) {
            QStringList campos;
            // PQgetvalue returns an empty string for a null, so PQgetisnull is what tells a null
            // from an empty text.
            for (int j = 0; j < PQnfields(r); ++j)
                campos << (PQgetisnull(r, i, j) ? QString("NULL") : QString::fromUtf8(PQgetvalue(r, i, j)));
            filas << campos.join(" | ");
        }
    PQclear(r);
    return filas;
}

QStringList Servidor::Filas(const QString& base, const QString& sql) { return Conexion(base).Filas(sql); }

std::string Texto(const Salida& s) {
    // out and err go in through one arg call, so a "%3" printed by the tool is not taken for a
    // placeholder.
    return QString("exit %1\n--- out\n%2--- err\n%3").arg(s.codigo).arg(s.out, s.err).toStdString();
}

void KrDbTest::SetUp() {
    // A skip here still runs TearDown, which then finds both lists empty and does nothing.
    if (Pg() && qEnvironmentVariable("KR_PG_HOST").isEmpty())
        GTEST_SKIP() << "PostgreSQL not tested: KR_PG_HOST is not set (scripts/pg-cluster.sh start)";
    carpeta = testenv::TempFolder("kr-db");
    QDir().mkpath(carpeta + "/data");
}

void KrDbTest::TearDown() {
    // Databases go first: the server refuses to drop a role that still owns objects or holds
    // rights in one. FORCE ends sessions a failed test left open. With SQLite both lists are
    // empty, as Base and Login record nothing there.
    for (const QString& b : bases) Servidor::Admin(QString("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(b));
    for (const QString& l : logins) Servidor::Admin(QString("DROP ROLE IF EXISTS \"%1\"").arg(l));
    // Roles belong to the whole server and outlive the database, so those named after it are
    // dropped apart. IF EXISTS covers a test that ended before making them.
    for (const QString& b : bases)
        for (krdb::Rol r : {krdb::Rol::Supervisor, krdb::Rol::Administrador, krdb::Rol::Operador})
            Servidor::Admin(QString("DROP ROLE IF EXISTS \"%1\"").arg(krdb::NombreDeRol(b, r)));
}

Salida KrDbTest::Kr(const QStringList& args, const QString& entrada, const QString& clave, const QString& db) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KR_HOME", carpeta + "/data");
    env.insert("XDG_CONFIG_HOME", carpeta + "/config");
    env.insert("XDG_DATA_HOME", carpeta + "/share");
    env.insert("KR_DB_DIR", db.isEmpty() ? testenv::SourceDir() + "/db" : db);
    env.insert("KR_PASSWORD_ITERATIONS", "1000");
    // Removed, not just left unset, so that a password in the environment of the test program
    // never reaches the tool.
    if (clave.isEmpty()) env.remove("KR_DB_PASSWORD");
    else env.insert("KR_DB_PASSWORD", clave);
    p.setProcessEnvironment(env);
    p.start(KR_DB_TOOL, args);
    Salida s;
    if (!p.waitForStarted(10000)) {
        ADD_FAILURE() << "kr-db did not start";
        return s;
    }
    p.write(entrada.toUtf8());
    // Gives the tool its end of input; a command that reads to the end would otherwise wait until
    // the timeout.
    p.closeWriteChannel();
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        ADD_FAILURE() << "kr-db did not finish: " << args.join(' ').toStdString();
    }
    // -1 stands for a crash or the kill above, and cannot be mistaken for an exit code of the
    // tool.
    s.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    s.out = QString::fromUtf8(p.readAllStandardOutput());
    s.err = QString::fromUtf8(p.readAllStandardError());
    return s;
}

// An empty usuario means no --user at all on SQLite and the server's owner, KR_PG_USER, on
// PostgreSQL. ClaveDe follows the same rule, so pass both the same usuario.
QStringList KrDbTest::Conexion(const QString& nombre, const QString& usuario) const {
    if (!Pg()) {
        QStringList c{"--dbname", carpeta + "/data/" + nombre + ".db"};
        if (!usuario.isEmpty()) c << "--user" << usuario;
        return c;
    }
    return {"--server", Servidor_(), "--dbname", nombre, "--user",
            usuario.isEmpty() ? qEnvironmentVariable("KR_PG_USER") : usuario};
}

QString KrDbTest::ClaveDe(const QString& usuario, const QString& clave) const {
    return Pg() && usuario.isEmpty() ? Servidor::PgPassword() : clave;
}

QString KrDbTest::Login(const QString& nombre) {
    if (!Pg()) return nombre;
    // Recorded as soon as it is named, so TearDown drops the role even if the test stops halfway.
    logins << QString("%1_%2_%3").arg(nombre).arg(getpid()).arg(++contador);
    return logins.last();
}

QString KrDbTest::Base(const QString& nombre) {
    if (!Pg()) return nombre;
    bases << QString("kr_app_%1_%2_%3").arg(nombre).arg(getpid()).arg(++contador);
    return bases.last();
}

QString KrDbTest::CopiaDb(int hasta, const QString& de) {
    const QString destino = testenv::TempFolder("db");
    for (const QString sub : {"schema", "demo", "estadisticas"}) {
        QDir origen((de.isEmpty() ? testenv::SourceDir() + "/db" : de) + "/" + sub);
        QDir().mkpath(destino + "/" + sub);
        for (const QString& f : origen.entryList({"*.sql"}, QDir::Files)) {
            // A negative hasta copies everything. With hasta 41, v042_roles_del_servidor.sql gives
            // "042", 42, and is left out. A name without digits there gives 0 and is copied.
            if (hasta >= 0 && f.startsWith('v') && f.mid(1, 3).toInt() > hasta) continue;
            EXPECT_TRUE(QFile::copy(origen.filePath(f), destino + "/" + sub + "/" + f));
        }
    }
    return destino;
}

// Replaces the file if it exists, else adds it; the subfolder must already be there. The parameter
// carpeta hides the fixture's member of that name. A failed ASSERT leaves only this method, not
// the test.
void KrDbTest::Paso(const QString& db, const QString& carpeta, const QString& archivo, const QString& sql) {
    QFile f(db + "/" + carpeta + "/" + archivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(sql.toUtf8());
}

// Describes a database as lines in a fixed order, its schema and then the row count of each table,
// so that two databases can be compared as lists.
QStringList KrDbTest::Catalogo(const QString& nombre) {
    QStringList lineas;
    if (!Pg()) {
        const QString archivo = carpeta + "/data/" + nombre + ".db";
        lineas = FilasSqlite(archivo, "SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name");
        // The rows are counted through the layer, which knows the collations the tables use.
        ado::Connection c;
        testdb::AbreSinLogin(c, archivo);
        for (const QString& t : FilasSqlite(archivo, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))
            lineas << "rows " + t + " " + c.Execute("SELECT COUNT(*) FROM [" + t + "]")->Fields(0).Value.toString();
        return lineas;
    }
    // Each query starts with a literal naming its kind and sorts by name, so the lines don't
    // depend on the order in which the objects were made.
    const char* consultas[] = {
        "SELECT 'column', table_name, column_name, data_type, character_maximum_length, numeric_precision, "
        "numeric_scale, is_nullable, column_default, is_identity FROM information_schema.columns "
        "WHERE table_schema = 'public' ORDER BY 2, 3",
        "SELECT 'index', indexname, indexdef FROM pg_indexes WHERE schemaname = 'public' ORDER BY 2",
        "SELECT 'view', viewname, definition FROM pg_views WHERE schemaname = 'public' ORDER BY 2",
        "SELECT 'constraint', conrelid::regclass::text, conname, pg_get_constraintdef(oid) FROM pg_constraint "
        "WHERE connamespace = 'public'::regnamespace ORDER BY 2, 3",
        "SELECT 'comment', c.relname, a.attname, col_description(c.oid, a.attnum), obj_description(c.oid, 'pg_class') "
        "FROM pg_class c LEFT JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped "
        "WHERE c.relnamespace = 'public'::regnamespace ORDER BY 2, 3",
        "SELECT 'function', p.proname, pg_get_function_identity_arguments(p.oid) FROM pg_proc p "
        "WHERE p.pronamespace = 'public'::regnamespace ORDER BY 2, 3",
    };
    // One connection for all of it (each new one costs the server a process and a login).
    Servidor::Conexion conexion(nombre);
    for (const char* c : consultas) lineas << conexion.Filas(c);
    for (const QString& t : conexion.Filas("SELECT tablename FROM pg_tables WHERE schemaname = 'public' ORDER BY 1"))
        lineas << "rows " + t + " " + conexion.Filas(QString("SELECT COUNT(*) FROM \"%1\"").arg(t)).value(0);
    return lineas;
}

int KrDbTest::Version(const QString& nombre) {
    // The server keeps names in lower case.
    const QStringList filas = FilasDelMotor(nombre, Pg() ? "SELECT version FROM ta_version_esquema" : "SELECT VERSION FROM TA_VERSION_ESQUEMA");
    // Anything but exactly one row counts as version 0.
    return filas.size() == 1 ? filas.first().toInt() : 0;
}

// Returns the lines hace makes, keeping them on disk for later tests and runs with the same key.
// The key covers both programs, the engine and partes, so whatever else the answer depends on must
// be in partes. An empty optional from hace is passed on and not kept.
std::optional<QStringList> KrDbTest::Compartido(const QString& etiqueta, const QStringList& partes,
                                                const std::function<std::optional<QStringList>()>& hace) {
    // The tool, and this program (which reads the answer: a catalogue read another way is another).
    static const QString herramienta = [] {
        QString texto;
        for (const QFileInfo& f : {QFileInfo(QStringLiteral(KR_DB_TOOL)), QFileInfo(QCoreApplication::applicationFilePath())})
            texto += QString("%1 %2 %3\n").arg(f.absoluteFilePath()).arg(f.size()).arg(f.lastModified().toMSecsSinceEpoch());
        return texto;
    }();
    auto motor = [this] {
        if (!Pg()) return QStringLiteral("SQLite");
        static const QString servidor = Servidor_() + " " + Servidor::Filas("postgres", "SELECT version()").value(0);
        return servidor;
    };
    QCryptographicHash h(QCryptographicHash::Sha256);
    // The newline after each part keeps the parts "ab", "c" from hashing like "a", "bc".
    for (const QString& p : QStringList{herramienta, motor()} + partes) h.addData((p + "\n").toUtf8());
    const QString dir = QCoreApplication::applicationDirPath() + "/kr_app_compartido";
    QDir().mkpath(dir);
    const QString prefijo = etiqueta + (Pg() ? "-pg-" : "-sqlite-");
    const QString archivo = dir + "/" + prefijo + QString::fromLatin1(h.result().toHex().left(24));
    // Taken before looking for the answer and held until the return: a second process asking the
    // same waits, then finds the file already written. Each key has its own lock, so different
    // answers don't wait for each other.
    Cerrojo cerrojo(archivo + ".lock");
    QFile f(archivo);
    if (f.open(QIODevice::ReadOnly)) {
        QDataStream in(&f);
        QStringList lineas;
        in >> lineas;
        // A short or damaged file fails this check and the answer is made again.
        if (in.status() == QDataStream::Ok) return lineas;
        f.close();
    }
    const int fallas = Fallas();
    std::optional<QStringList> lineas = hace();
    // An answer made while the test reported new failures is returned but not kept, so the next
    // run tries again.
    if (!lineas || Fallas() != fallas) return lineas;
    // Written aside, then put in place whole; the answers for an older tool or server go.
    const QString aparte = QString("%1.%2").arg(archivo).arg(getpid());
    QFile nuevo(aparte);
    if (nuevo.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        QDataStream out(&nuevo);
        out << *lineas;
        // The flush comes first so that a write error, such as a full disk, shows before the
        // rename.
        if (nuevo.flush() && out.status() == QDataStream::Ok) {
            nuevo.close();
            // Renaming within one folder replaces the file in one step, so a reader never sees
            // half an answer. The clean-up spares the .lock files, which other processes may be
            // holding.
            if (std::rename(QFile::encodeName(aparte).constData(), QFile::encodeName(archivo).constData()) == 0)
                for (const QString& viejo : QDir(dir).entryList({prefijo + "*"}, QDir::Files))
                    if (!viejo.endsWith(".lock") && dir + "/" + viejo != archivo) QFile::remove(dir + "/" + viejo);
        }
    }
    // After a successful rename nothing has this name any more and the call does nothing;
    // otherwise it clears the partial file.
    QFile::remove(aparte);
    return lineas;
}

QString KrDbTest::Huella(const QString& db) {
    QCryptographicHash h(QCryptographicHash::Sha256);
    QStringList archivos;
    for (QDirIterator it(db, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) archivos << QDir(db).relativeFilePath(it.next());
    // The iterator promises no order, so the sort is what makes the hash repeatable. Paths are
    // relative, so equal copies in different folders give the same result.
    archivos.sort();
    for (const QString& a : archivos) {
        QFile f(db + "/" + a);
        if (!f.open(QIODevice::ReadOnly)) ADD_FAILURE() << "cannot read " << a.toStdString();
        const QByteArray contenido = f.readAll();
        // Name and size go in ahead of the bytes, so text moved from the end of one file to the
        // start of the next changes the hash.
        h.addData(QString("%1 %2\n").arg(a).arg(contenido.size()).toUtf8());
        h.addData(contenido);
    }
    return QString::fromLatin1(h.result().toHex());
}

QStringList KrDbTest::FilasDelMotor(const QString& nombre, const QString& sql) {
    // The query reaches the engine as written, so it must suit that engine's own SQL and its case
    // of names, as Version does.
    return Pg() ? Servidor::Filas(nombre, sql) : FilasSqlite(carpeta + "/data/" + nombre + ".db", sql);
}

}  // namespace krdbtest
