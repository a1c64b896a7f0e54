// Database tool: creates databases from the schema (optionally with the demo shop), runs SQL text
// from standard input through the data layer, and sets passwords and installation secrets.
#include "app/KrDbTool.h"
#include "platform/db/Ado.h"
#include "platform/db/Secrets.h"
#include "platform/vb/VbError.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <openssl/rand.h>
#include <sqlite3.h>
#include <cstdio>

namespace {

QTextStream& Out() {
    static QTextStream s(stdout);
    return s;
}
QTextStream& Err() {
    static QTextStream s(stderr);
    return s;
}

int Fail(const QString& message) {
    Err() << "kr-db: " << message << "\n";
    Err().flush();
    return 1;
}

void Usage() {
    Err() << "Uso:\n"
             "  kr-db init [--demo] --server S --dbname D [--user U]\n"
             "  kr-db exec --server S --dbname D [--user U]        (SQL por la entrada estándar)\n"
             "  kr-db passwd USUARIO --server S --dbname D [--user U]  (contraseña por la entrada estándar)\n"
             "  kr-db protect                                     (contraseña por la entrada estándar)\n"
             "  kr-db secret NOMBRE                               (valor por la entrada estándar)\n"
             "La contraseña de la conexión se toma de la variable KR_DB_PASSWORD.\n";
    Err().flush();
}

QString ReadStdin() {
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(in.readAll());
}

// First line of standard input without its line end.
QString ReadSecretLine() {
    QString text = ReadStdin();
    int end = text.indexOf('\n');
    if (end >= 0) text = text.left(end);
    if (text.endsWith('\r')) text.chop(1);
    return text;
}

const char* const kStatsDatabase = "VQ_ESTADISTICAS";
const char* const kStatsSecret = "EstadisticasPassword";
const char* const kDemoPasswordMark = "demo:";

bool OpenConnection(ado::Connection& connection, const krdb::ConnectionArgs& args, QString* error) {
    try {
        connection.Open(krdb::ConnectionText(args), args.user, args.password);
        return true;
    } catch (const vb::VbError& e) {
        *error = QString("No se pudo abrir la base de datos %1: %2").arg(args.dbname, e.Description);
        return false;
    }
}

// Creates the empty SQLite file the layer then opens; refuses an existing one.
bool CreateLocalFile(const QString& path, QString* error) {
    if (QFileInfo::exists(path)) {
        *error = QString("La base de datos %1 ya existe: no se sobrescribe.").arg(path);
        return false;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    sqlite3* db = nullptr;
    QByteArray local = QFile::encodeName(path);
    int rc = sqlite3_open_v2(local.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXCLUSIVE,
                             nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "PRAGMA user_version = 0", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    if (rc != SQLITE_OK) {
        *error = QString("No se pudo crear la base de datos %1.").arg(path);
        QFile::remove(path);
        return false;
    }
    return true;
}

bool RunFolder(ado::Connection& connection, const QString& folder, QString* error) {
    for (const QString& file : krdb::SqlFiles(folder)) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) {
            *error = QString("No se pudo leer %1.").arg(file);
            return false;
        }
        if (!krdb::RunQuiet(connection, QString::fromUtf8(f.readAll()), Err())) {
            *error = QString("El archivo %1 tuvo errores.").arg(QFileInfo(file).fileName());
            return false;
        }
    }
    return true;
}

// Replaces the demo users' placeholder passwords ("demo:<password>") by their hashes.
bool HashDemoPasswords(ado::Connection& connection, QString* error) {
    QStringList updates;
    try {
        ado::RecordsetPtr rs = connection.Execute(
            QString("SELECT NOMBRE, GRUPO, Password FROM TA_USUARIOS WHERE Password LIKE '%1%'").arg(kDemoPasswordMark));
        while (rs && rs->State() == ado::adStateOpen && !rs->EOF_()) {
            QString plain = rs->Fields("Password").Value.toString().mid(QString(kDemoPasswordMark).size());
            updates << "UPDATE TA_USUARIOS SET Password = " + krdb::Literal(secrets::HashPassword(plain)) +
                           " WHERE NOMBRE = " + krdb::Literal(rs->Fields("NOMBRE").Value.toString()) +
                           " AND GRUPO = " + krdb::Literal(rs->Fields("GRUPO").Value.toString());
            rs->MoveNext();
        }
    } catch (const vb::VbError& e) {
        *error = "No se pudieron leer los usuarios de demostración: " + e.Description;
        return false;
    }
    if (!updates.isEmpty() && !krdb::RunQuiet(connection, updates.join("\n"), Err())) {
        *error = "No se pudieron guardar las contraseñas de los usuarios de demostración.";
        return false;
    }
    return true;
}

QString RandomPassword() {
    unsigned char bytes[18];
    if (RAND_bytes(bytes, sizeof bytes) != 1) throw vb::VbError(5, "No se pudieron obtener bytes aleatorios.");
    return QString::fromLatin1(QByteArray(reinterpret_cast<char*>(bytes), sizeof bytes).toBase64(
        QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// Whether an open database holds any table (one whose catalogue cannot be read counts as empty).
bool HasTables(ado::Connection& connection) {
    try {
        return !connection.Tables().isEmpty();
    } catch (const vb::VbError&) {
        return false;
    }
}

// Creates one database from a schema folder (and data folders), removing a local file it created
// when anything fails.
bool CreateDatabase(const krdb::ConnectionArgs& args, const QStringList& folders, ado::Connection& connection,
                    QString* error) {
    QString path;
    if (args.IsLocal()) {
        path = krdb::LocalDatabasePath(args.dbname);
        if (!CreateLocalFile(path, error)) return false;
    }
    // What this run created goes again when filling it fails: the local file, or the server
    // database the layer created on opening.
    auto cleanUp = [&] {
        if (args.IsLocal()) {
            connection.Close();
            QFile::remove(path);
        } else {
            connection.DropCreatedDatabase();
        }
    };
    // The empty database has no users yet: it is opened without a login.
    krdb::ConnectionArgs bare = args;
    if (args.IsLocal()) bare.user.clear(), bare.password.clear();
    // A server database that is missing is created by the layer; the local file exists by now.
    connection.CreateDatabase = !args.IsLocal();
    if (!OpenConnection(connection, bare, error)) {
        cleanUp();
        return false;
    }
    if (!args.IsLocal()) {
        if (HasTables(connection)) {
            *error = QString("La base de datos %1 ya tiene tablas: no se sobrescribe.").arg(args.dbname);
            connection.Close();
            return false;
        }
    }
    for (const QString& folder : folders) {
        if (!RunFolder(connection, folder, error)) {
            cleanUp();
            return false;
        }
    }
    return true;
}

// Whether a server database exists and holds tables (one that cannot be opened counts as missing:
// creating it then says why).
bool HasTables(const krdb::ConnectionArgs& args) {
    ado::Connection connection;
    QString ignored;
    return OpenConnection(connection, args, &ignored) && HasTables(connection);
}

int Init(QStringList args) {
    bool demo = args.removeAll("--demo") > 0;
    QString error;
    auto conn = krdb::ParseConnection(args, &error);
    if (!conn) return Fail(error);
    if (!args.isEmpty()) return Fail(QString("Argumento desconocido: %1").arg(args.first()));
    QString db = krdb::DbFolder();
    if (db.isEmpty()) return Fail("No se encontró la carpeta db con el esquema (defina KR_DB_DIR).");

    krdb::ConnectionArgs stats = krdb::Beside(*conn, kStatsDatabase);
    bool createStats = false;
    if (demo) {
        if (conn->IsLocal() && krdb::LocalDatabasePath(conn->dbname) == krdb::LocalDatabasePath(stats.dbname))
            return Fail("La base de demostración no puede llamarse VQ_ESTADISTICAS.");
        createStats = conn->IsLocal() ? !QFileInfo::exists(krdb::LocalDatabasePath(stats.dbname)) : !HasTables(stats);
    }
    try {
        ado::Connection main;
        QStringList folders{db + "/schema"};
        if (demo) folders << db + "/demo";
        if (!CreateDatabase(*conn, folders, main, &error)) return Fail(error);
        if (demo && !HashDemoPasswords(main, &error)) {
            if (conn->IsLocal()) {
                main.Close();
                QFile::remove(krdb::LocalDatabasePath(conn->dbname));
            } else {
                main.DropCreatedDatabase();
            }
            return Fail(error);
        }
        main.Close();
        Out() << "Base de datos creada: "
              << (conn->IsLocal() ? krdb::LocalDatabasePath(conn->dbname) : conn->dbname) << "\n";

        if (createStats) {
            ado::Connection st;
            if (!CreateDatabase(stats, {db + "/estadisticas"}, st, &error)) return Fail(error);
            std::optional<QString> password = secrets::Secret(kStatsSecret);
            if (!password) {
                password = RandomPassword();
                secrets::SetSecret(kStatsSecret, *password);
            }
            QString login = QString("INSERT INTO TA_USUARIOS (NOMBRE, GRUPO, ESGRUPO, Password, ADMINISTRADOR) "
                                    "VALUES (%1, %1, 0, %2, 1)")
                                .arg(krdb::Literal(kStatsDatabase), krdb::Literal(secrets::HashPassword(*password)));
            bool ok = krdb::RunQuiet(st, login, Err());
            if (!ok) {
                st.Close();
                return Fail("No se pudo crear el usuario de la base de estadísticas.");
            }
            // On a server the program logs in to the statistics database as that user.
            bool createdLogin = false;
            if (!st.GrantLogin(kStatsDatabase, *password, false, &createdLogin)) {
                Err() << "Aviso: " << st.ErrorsList().Item(0).Description
                      << "\nEl programa no podrá abrir la base de estadísticas hasta que un administrador del servidor "
                         "cree ese usuario con la clave guardada en esta estación.\n";
            } else if (!conn->IsLocal() && !createdLogin) {
                Err() << "Aviso: el usuario " << kStatsDatabase << " ya existía en el servidor y conserva su clave; "
                      << "guárdela en esta estación con: kr-db secret " << kStatsSecret << "\n";
            }
            st.Close();
            Out() << "Base de estadísticas creada: "
                  << (stats.IsLocal() ? krdb::LocalDatabasePath(stats.dbname) : stats.dbname) << "\n";
        } else if (demo) {
            Out() << "La base de estadísticas ya existe: se deja como está.\n";
        }
    } catch (const vb::VbError& e) {
        return Fail(e.Description);
    }
    Out().flush();
    return 0;
}

// The connection arguments of a command that works on an existing database: an error text when
// they are wrong, an unknown argument follows them, or the embedded database file is missing.
std::optional<krdb::ConnectionArgs> ExistingDatabase(QStringList& args, QString* error) {
    auto conn = krdb::ParseConnection(args, error);
    if (!conn) return std::nullopt;
    if (!args.isEmpty()) {
        *error = QString("Argumento desconocido: %1").arg(args.first());
        return std::nullopt;
    }
    if (conn->IsLocal() && !QFileInfo::exists(krdb::LocalDatabasePath(conn->dbname))) {
        *error = QString("No existe la base de datos %1.").arg(krdb::LocalDatabasePath(conn->dbname));
        return std::nullopt;
    }
    return conn;
}

int Exec(QStringList args) {
    QString error;
    auto conn = ExistingDatabase(args, &error);
    if (!conn) return Fail(error);
    QString batch = ReadStdin();
    ado::Connection connection;
    if (!OpenConnection(connection, *conn, &error)) return Fail(error);
    if (batch.trimmed().isEmpty()) return 0;   // nothing to run; the login was still checked
    bool ok = krdb::RunAndPrint(connection, batch, Out(), Out());
    connection.Close();
    return ok ? 0 : 1;
}

int Passwd(QStringList args) {
    if (args.isEmpty() || args.first().startsWith("--")) return Fail("Falta el nombre del usuario.");
    QString user = args.takeFirst();
    QString error;
    auto conn = ExistingDatabase(args, &error);
    if (!conn) return Fail(error);
    QString password = ReadSecretLine();
    ado::Connection connection;
    if (!OpenConnection(connection, *conn, &error)) return Fail(error);
    long affected = 0;
    try {
        connection.ErrorsList().Clear();
        connection.Execute("UPDATE TA_USUARIOS SET Password = " + krdb::Literal(secrets::HashPassword(password)) +
                               " WHERE NOMBRE = " + krdb::Literal(user),
                           &affected);
    } catch (const vb::VbError& e) {
        connection.Close();
        return Fail("No se pudo guardar la contraseña: " + e.Description);
    }
    if (affected <= 0) {
        connection.Close();
        return Fail(QString("No existe el usuario %1.").arg(user));
    }
    // On a server the operator also logs in to it under that name and password.
    bool created = false;
    bool ok = conn->IsLocal() || connection.GrantLogin(user, password, true, &created);
    QString why = ok ? QString() : connection.ErrorsList().Item(0).Description;
    connection.Close();
    if (!ok) return Fail(QString("La contraseña quedó guardada en TA_USUARIOS pero no en el servidor: %1").arg(why));
    Out() << "Contraseña guardada para " << user << ".\n";
    if (created) Out() << "Usuario " << user << " creado en el servidor.\n";
    Out().flush();
    return 0;
}

int Protect(const QStringList& args) {
    if (!args.isEmpty()) return Fail(QString("Argumento desconocido: %1").arg(args.first()));
    try {
        Out() << secrets::ProtectToBase64(ReadSecretLine()) << "\n";
    } catch (const vb::VbError& e) {
        return Fail(e.Description);
    }
    Out().flush();
    return 0;
}

int Secret(QStringList args) {
    if (args.size() != 1 || args.first().trimmed().isEmpty()) return Fail("Indique el nombre del secreto.");
    try {
        secrets::SetSecret(args.first().trimmed(), ReadSecretLine());
    } catch (const vb::VbError& e) {
        return Fail(e.Description);
    }
    Out() << "Secreto guardado: " << args.first().trimmed() << "\n";
    Out().flush();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        Usage();
        return 2;
    }
    QString command = args.takeFirst();
    if (command == "init") return Init(args);
    if (command == "exec") return Exec(args);
    if (command == "passwd") return Passwd(args);
    if (command == "protect") return Protect(args);
    if (command == "secret") return Secret(args);
    Usage();
    return 2;
}
