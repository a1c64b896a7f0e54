// Database tool: creates databases from the schema (with their first administrator, or with the
// demo shop), brings them up to the current schema version, runs SQL text from standard input
// through the data layer, and sets passwords and installation secrets.
#include "app/KrDbEstacion.h"
#include "app/KrDbPasos.h"
#include "app/KrDbImagen.h"
#include "app/KrDbReplica.h"
#include "app/KrDbRoles.h"
#include "app/KrDbTool.h"
#include "accounting/RevisionLibros.h"
#include "data/ModGlobal_SQL.h"
#include "data/VersionEsquema.h"
#include "platform/db/Ado.h"
#include "platform/db/Secrets.h"
#include "platform/vb/VbError.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <cstdio>
#include <functional>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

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

void Usage(QTextStream& s) {
    s << "Uso:\n"
         "  kr-db init --admin NOMBRE CONEXIÓN   crea la base con su administrador (contraseña por la entrada\n"
         "                                       estándar; en una terminal se pide dos veces)\n"
         "  kr-db init --demo [--admin NOMBRE] CONEXIÓN\n"
         "                                       crea la base de demostración (y VQ_ESTADISTICAS a su lado)\n"
         "  kr-db upgrade CONEXIÓN               lleva la base a la versión de esquema actual (un administrador)\n"
         "  kr-db exec CONEXIÓN                  ejecuta el SQL de la entrada estándar lote por lote (una línea GO\n"
         "                                       termina cada lote); un administrador\n"
         "  kr-db passwd USUARIO CONEXIÓN        guarda una contraseña nueva (por la entrada estándar); sólo un\n"
         "                                       administrador cambia la de otro usuario\n"
         "  kr-db passwd --setting CLAVE CONEXIÓN\n"
         "                                       guarda una clave de supervisor de la configuración (por ejemplo\n"
         "                                       TPV_ClaveCancelar), por la entrada estándar; sólo un administrador\n"
         "  kr-db users CONEXIÓN                 lista los usuarios, sus derechos y (en un servidor) sus roles\n"
         "  kr-db libros CONEXIÓN                revisa los libros de la base: cada asiento balanceado, el Libro IVA\n"
         "                                       Ventas igual al IVA de los comprobantes por alícuota, el stock igual al\n"
         "                                       inicial más los movimientos, cada saldo igual a sus comprobantes\n"
         "                                       abiertos, el efectivo de cada cierre Z igual a la cuenta de caja y los\n"
         "                                       talonarios sin números repetidos ni salteados; sale con 1 si alguna falla\n"
         "  kr-db protect                        forma protegida de una contraseña (por la entrada estándar)\n"
         "  kr-db secret NOMBRE [--archivo RUTA] guarda un secreto de la instalación: una línea de la entrada\n"
         "                                       estándar, o el archivo entero (- para la entrada estándar hasta su\n"
         "                                       fin), como la clave privada FE_CLAVE_PRIVADA\n"
         "  kr-db estacion fiscal --modelo MODELO [--puerto COMn|USB]\n"
         "                                       el controlador fiscal de esta estación en Printers.Fis (reemplaza\n"
         "                                       el suyo)\n"
         "  kr-db estacion comandera --nombre NOMBRE --puerto COMn [--encabezado TEXTO] [--subtitulo TEXTO]\n"
         "                           [--fecha] [--cliente] [--pie TEXTO] [--corte]\n"
         "                                       una comandera de esta estación en Comanderas.cfg (reemplaza la\n"
         "                                       del mismo nombre); ninguna de las dos usa la base\n"
         "  kr-db replica CONEXIÓN --tabla T --operacion N [--clave LITERAL]... [--condicion TEXTO]\n"
         "                                       lleva el cambio de una fila a las bases de los otros puntos de\n"
         "                                       venta y del grupo de empresas (1 y 2 copia, 3 borra; cada clave\n"
         "                                       es un literal SQL, hasta seis); un administrador. Las bases que\n"
         "                                       no lo recibieron se nombran en la salida de errores\n"
         "  kr-db imagen CONEXIÓN --articulo CÓDIGO --archivo RUTA\n"
         "                                       guarda la imagen como la del artículo, como lo hace el alta de\n"
         "                                       artículos: su copia y sus miniaturas en la carpeta RutaImagenes\n"
         "                                       y su nombre en RutaImagen; un administrador\n"
         "  kr-db --help                         esta ayuda\n"
         "CONEXIÓN es [--server S] --dbname D [--user U]. Sin --server (o con \"(local)\") D es una base SQLite: una\n"
         "ruta si tiene \"/\" o termina en \".db\", si no <carpeta de datos>/D.db. --user es el usuario de la conexión:\n"
         "en SQLite se comprueba contra los usuarios de la base, así que exec lo necesita; upgrade y passwd lo\n"
         "necesitan siempre; init lo usa sólo en un servidor. La contraseña de la conexión se toma de la variable\n"
         "KR_DB_PASSWORD, nunca de la línea de órdenes.\n";
    s.flush();
}

// One line typed at the terminal without echo, after a prompt on standard error.
QString AskHidden(const QString& prompt) {
    Err() << prompt;
    Err().flush();
    termios saved{};
    const bool tty = tcgetattr(STDIN_FILENO, &saved) == 0;
    if (tty) {
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string line;
    std::getline(std::cin, line);
    if (tty) tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    Err() << "\n";
    Err().flush();
    QString text = QString::fromLocal8Bit(line.c_str());
    std::fill(line.begin(), line.end(), '\0');
    if (text.endsWith('\r')) text.chop(1);
    return text;
}

// A secret: typed at the terminal without echo after the prompt, otherwise the first line of
// standard input without its line end. The forms it passed through on the way are wiped.
QString ReadSecretLine(const QString& prompt) {
    if (isatty(STDIN_FILENO)) return AskHidden(prompt);
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly)) return QString();
    QByteArray bytes = in.readAll();
    QString text = QString::fromUtf8(bytes);
    secrets::Wipe(bytes);
    const int end = static_cast<int>(text.indexOf('\n'));
    if (end >= 0) {
        QString line = text.left(end);
        secrets::Wipe(text);
        text = line;
    }
    if (text.endsWith('\r')) text.chop(1);
    return text;
}

// A new password for `user`: asked twice at a terminal, otherwise the first line of standard
// input. Nullopt with *error when it is empty or the two typed differ; nothing is stored then.
std::optional<QString> ReadNewPassword(const QString& user, QString* error) {
    QString password = ReadSecretLine(QString("Contraseña nueva de %1: ").arg(user));
    if (isatty(STDIN_FILENO) && !password.isEmpty()) {
        QString again = AskHidden("Repita la contraseña: ");
        const bool same = again == password;
        secrets::Wipe(again);
        if (!same) {
            secrets::Wipe(password);
            *error = "Las dos contraseñas no coinciden: no se guardó nada.";
            return std::nullopt;
        }
    }
    if (password.isEmpty()) {
        *error = QString("La contraseña de %1 está vacía: no se guardó nada.").arg(user);
        return std::nullopt;
    }
    return password;
}

// A user name the tool stores: it is also a server login, so letters without accents, digits,
// "_" and "-" only, up to the width of TA_USUARIOS.NOMBRE.
bool ValidUserName(const QString& name, QString* error) {
    static const QRegularExpression safe("^[A-Za-z0-9_-]{1,50}$");
    if (safe.match(name).hasMatch()) return true;
    *error = QString("El nombre de usuario \"%1\" no es válido: use hasta 50 letras sin acento, dígitos, \"_\" o "
                     "\"-\", sin espacios ni comillas.")
                 .arg(name);
    return false;
}

const char* const kStatsDatabase = "VQ_ESTADISTICAS";
const char* const kStatsSecret = "EstadisticasPassword";
const char* const kDemoPasswordMark = "demo:";
const char* const kAdminGroup = "ADMINISTRADORES";
const char* const kSystem = "ZM000PR";

// How messages name a database: the file of an embedded one, the name of a server one.
QString Shown(const krdb::ConnectionArgs& args) {
    return args.Dialecto().Database(args.dbname, krdb::LocalDatabasePath(args.dbname));
}

bool OpenConnection(ado::Connection& connection, const krdb::ConnectionArgs& args, QString* error) {
    try {
        connection.Open(krdb::ConnectionText(args), args.user, args.password);
        return true;
    } catch (const vb::VbError& e) {
        *error = QString("No se pudo abrir la base de datos %1: %2").arg(args.dbname, e.Description);
        if (args.user.isEmpty()) *error += args.Dialecto().HintWithoutLogin();
        return false;
    }
}

bool RunFiles(ado::Connection& connection, const QStringList& files, QString* error) {
    for (const QString& file : files) {
        std::optional<QString> text = krdb::LeeArchivo(file, error);
        if (!text) return false;
        if (!krdb::RunQuiet(connection, *text, Err())) {
            *error = QString("El archivo %1 tuvo errores.").arg(QFileInfo(file).fileName());
            return false;
        }
    }
    return true;
}

// Replaces the placeholder secrets ("demo:<secret>") of the demo rows a query reads by their
// salted hashes: `column` holds the placeholder, `update` gives the statement for a row and its hash.
bool HashDemoPlaceholders(ado::Connection& connection, const QString& query, const QString& column,
                          const std::function<QString(ado::Recordset&, const QString&)>& update, const QString& what,
                          QString* error) {
    QStringList updates;
    try {
        ado::RecordsetPtr rs = connection.Execute(query.arg(kDemoPasswordMark));
        while (rs && rs->State() == ado::adStateOpen && !rs->EOF_()) {
            const QString value = rs->Fields(column).Value.toString();
            if (value.startsWith(kDemoPasswordMark))
                updates << update(*rs, ModGlobal::LiteralSQL(secrets::HashPassword(value.mid(QString(kDemoPasswordMark).size()))));
            rs->MoveNext();
        }
    } catch (const vb::VbError& e) {
        *error = "No se pudieron leer " + what + ": " + e.Description;
        return false;
    }
    if (!updates.isEmpty() && !krdb::RunQuiet(connection, updates.join("\n"), Err())) {
        *error = "No se pudieron guardar los secretos de " + what + ".";
        return false;
    }
    return true;
}

// The demo users' passwords.
bool HashDemoPasswords(ado::Connection& connection, QString* error) {
    return HashDemoPlaceholders(
        connection, "SELECT NOMBRE, GRUPO, Password FROM TA_USUARIOS WHERE Password LIKE '%1%'", "Password",
        [](ado::Recordset& rs, const QString& hash) {
            return "UPDATE TA_USUARIOS SET Password = " + hash + " WHERE NOMBRE = " +
                   ModGlobal::LiteralSQL(rs.Fields("NOMBRE").Value.toString()) + " AND GRUPO = " +
                   ModGlobal::LiteralSQL(rs.Fields("GRUPO").Value.toString());
        },
        "los usuarios de demostración", error);
}

// The demo settings' secrets (the authorisation constant of the supervisor's manual key).
bool HashDemoSettings(ado::Connection& connection, QString* error) {
    return HashDemoPlaceholders(
        connection, "SELECT Clave, Valor FROM TA_CONFIGURACION WHERE Valor LIKE '%1%'", "Valor",
        [](ado::Recordset& rs, const QString& hash) {
            return "UPDATE TA_CONFIGURACION SET Valor = " + hash + " WHERE Clave = " +
                   ModGlobal::LiteralSQL(rs.Fields("Clave").Value.toString());
        },
        "la configuración de demostración", error);
}

// On a server the operator also logs in to it under that name and password, as passwd leaves it.
bool GrantServerLogin(ado::Connection& connection, const krdb::ConnectionArgs& args, const QString& user,
                      const QString& password, bool* created, QString* error) {
    *created = false;
    if (args.Dialecto().GrantLogin(connection, user, password, created)) return true;
    *error = connection.ErrorsList().Item(0).Description;
    return false;
}

// The first administrator of a new database: a login in TA_USUARIOS with the salted hash of its
// password and every right (each yes/no column but the group mark), and on a server the login.
bool AddAdministrator(ado::Connection& connection, const krdb::ConnectionArgs& args, const QString& name,
                      const QString& password, QString* error) {
    QStringList columns{"NOMBRE", "GRUPO", "ESGRUPO", "SISTEMA", "Password"};
    QStringList values{ModGlobal::LiteralSQL(name), ModGlobal::LiteralSQL(kAdminGroup), "0", ModGlobal::LiteralSQL(kSystem),
                       ModGlobal::LiteralSQL(secrets::HashPassword(password))};
    try {
        for (const ado::Connection::ColumnInfo& c : connection.Columns("TA_USUARIOS")) {
            if (c.Type != ado::adBoolean || c.Name.compare("ESGRUPO", Qt::CaseInsensitive) == 0) continue;
            columns << c.Name;
            values << "1";
        }
    } catch (const vb::VbError& e) {
        *error = "No se pudo leer la tabla TA_USUARIOS: " + e.Description;
        return false;
    }
    if (!krdb::RunQuiet(connection, "INSERT INTO TA_USUARIOS (" + columns.join(", ") + ") VALUES (" + values.join(", ") + ")",
                        Err())) {
        *error = QString("No se pudo crear el administrador %1.").arg(name);
        return false;
    }
    bool created = false;
    if (!GrantServerLogin(connection, args, name, password, &created, error)) {
        *error = QString("No se pudo crear el usuario %1 en el servidor: %2").arg(name, *error);
        return false;
    }
    return true;
}

// The server roles by right, made or brought up to date, with every user's login in its role.
bool KeepRoles(ado::Connection& connection, QString* error) {
    if (krdb::MantieneRoles(connection, error)) return true;
    *error = "No se pudieron mantener los roles del servidor: " + *error;
    return false;
}

// On an upgrade the schema is the database's own either way: roles the login may not keep (only
// the owner makes roles on a server) are a warning that says who keeps them.
void KeepRolesOrWarn(ado::Connection& connection) {
    QString error;
    if (KeepRoles(connection, &error)) return;
    Out().flush();
    Err() << "Aviso: " << error << "\nLos roles los mantiene kr-db upgrade con el usuario dueño de la base.\n";
    Err().flush();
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

// Removes what CreateDatabase made: the local file, or the server database its Open created.
void DropCreated(const krdb::ConnectionArgs& args, ado::Connection& connection) {
    args.Dialecto().DropCreated(connection, krdb::LocalDatabasePath(args.dbname));
}

// Creates one database from its schema and data files, removing what it created when anything
// fails.
bool CreateDatabase(const krdb::ConnectionArgs& args, const QStringList& files, ado::Connection& connection,
                    QString* error) {
    const ado::Dialect& dialecto = args.Dialecto();
    if (!dialecto.Prepare(krdb::LocalDatabasePath(args.dbname), error)) return false;
    krdb::ConnectionArgs bare = args;
    dialecto.LoginForNew(bare.user, bare.password);
    connection.CreateDatabase = dialecto.CreatesOnOpen();
    if (!OpenConnection(connection, bare, error)) {
        DropCreated(args, connection);
        return false;
    }
    if (dialecto.RefusesExisting([&] { return HasTables(connection); })) {
        *error = QString("La base de datos %1 ya tiene tablas: no se sobrescribe.").arg(args.dbname);
        connection.Close();
        return false;
    }
    // The files run in one transaction: the database is removed when any of them fails, so none of
    // their statements needs a commit of its own (one commit, and one write to the disk, instead of
    // one per statement).
    bool ok = false;
    try {
        connection.BeginTrans();
        ok = RunFiles(connection, files, error);
        if (ok) connection.CommitTrans();
        else connection.RollbackTrans();
    } catch (const vb::VbError& e) {
        if (ok) *error = "No se pudo confirmar la transacción: " + e.Description;
        else if (error->isEmpty()) *error = e.Description;
        ok = false;
    }
    if (!ok) {
        DropCreated(args, connection);
        return false;
    }
    return true;
}

// The planner's statistics of a database whose tables were just filled or rewritten (by init or
// upgrade); a failure leaves the database as it works, and is said as a warning.
void UpdateStatistics(ado::Connection& connection) {
    QString errors;
    QTextStream capture(&errors);
    if (krdb::RunQuiet(connection, "EXEC sp_updatestats", capture)) return;
    capture.flush();
    Err() << "Aviso: no se pudieron actualizar las estadísticas de la base: " << errors.trimmed().replace('\n', "; ") << "\n";
}

// Whether a server database exists and holds tables (one that cannot be opened counts as missing:
// creating it then says why).
bool HasTables(const krdb::ConnectionArgs& args) {
    ado::Connection connection;
    QString ignored;
    return OpenConnection(connection, args, &ignored) && HasTables(connection);
}

// Takes "--admin NAME" out of args; an empty name when there is none, nullopt with *error when
// the name is missing or not valid.
std::optional<QString> TakeAdmin(QStringList& args, QString* error) {
    const int at = args.indexOf("--admin");
    if (at < 0) return QString();
    if (at + 1 >= args.size() || args[at + 1].startsWith("--")) {
        *error = "Falta el nombre del administrador: --admin NOMBRE.";
        return std::nullopt;
    }
    QString name = args[at + 1];
    args.remove(at, 2);
    if (args.contains("--admin")) {
        *error = "Indique un solo administrador.";
        return std::nullopt;
    }
    if (!ValidUserName(name, error)) return std::nullopt;
    return name;
}

int Init(QStringList args) {
    // What init makes on this machine (the data folder, the embedded database files, the secrets)
    // is readable and writable by this account only: whoever can write a database file can do
    // anything with it. The engine's -wal and -shm files take the database file's mode.
    umask(077);
    bool demo = args.removeAll("--demo") > 0;
    QString error;
    std::optional<QString> admin = TakeAdmin(args, &error);
    if (!admin) return Fail(error);
    auto conn = krdb::ParseConnection(args, &error);
    if (!conn) return Fail(error);
    if (!args.isEmpty()) return Fail(QString("Argumento desconocido: %1").arg(args.first()));
    if (!demo && admin->isEmpty())
        return Fail("Indique el administrador de la base nueva con --admin NOMBRE (su contraseña se lee de la "
                    "entrada estándar), o cree la base de demostración con --demo.");
    QString db = krdb::DbFolder();
    if (db.isEmpty()) return Fail("No se encontró la carpeta db con el esquema (defina KR_DB_DIR).");
    std::optional<krdb::Pasos> pasos = krdb::LeePasos(db, &error);
    if (!pasos) return Fail(error);
    QString adminPassword;
    if (!admin->isEmpty()) {
        std::optional<QString> password = ReadNewPassword(*admin, &error);
        if (!password) return Fail(error);
        adminPassword = *password;
    }

    krdb::ConnectionArgs stats = krdb::Beside(*conn, kStatsDatabase);
    bool createStats = false;
    if (demo) {
        const ado::Dialect& dialecto = conn->Dialecto();
        if (dialecto.Same(krdb::LocalDatabasePath(conn->dbname), krdb::LocalDatabasePath(stats.dbname)))
            return Fail("La base de demostración no puede llamarse VQ_ESTADISTICAS.");
        createStats = !dialecto.Exists(krdb::LocalDatabasePath(stats.dbname), [&] { return HasTables(stats); });
    }
    try {
        ado::Connection main;
        if (!CreateDatabase(*conn, krdb::ArchivosBaseNueva(db, *pasos, demo), main, &error)) return Fail(error);
        // Every step of the folder ran with it: the database is at the folder's last version.
        bool ok = (!demo || (HashDemoPasswords(main, &error) && HashDemoSettings(main, &error))) &&
                  (admin->isEmpty() || AddAdministrator(main, *conn, *admin, adminPassword, &error)) &&
                  esquema::GrabaVersion(main, {pasos->actual, demo}, &error) && KeepRoles(main, &error);
        if (!ok) {
            DropCreated(*conn, main);
            return Fail(error);
        }
        UpdateStatistics(main);
        main.Close();
        Out() << "Base de datos creada: " << Shown(*conn) << " (versión de esquema " << pasos->actual << ")\n";
        if (!admin->isEmpty()) Out() << "Administrador: " << *admin << "\n";

        if (createStats) {
            ado::Connection st;
            if (!CreateDatabase(stats, krdb::SqlFiles(db + "/estadisticas"), st, &error)) return Fail(error);
            std::optional<QString> password = secrets::Secret(kStatsSecret);
            if (!password) {
                password = RandomPassword();
                secrets::SetSecret(kStatsSecret, *password);
            }
            QString login = QString("INSERT INTO TA_USUARIOS (NOMBRE, GRUPO, ESGRUPO, Password, ADMINISTRADOR) "
                                    "VALUES (%1, %1, 0, %2, 1)")
                                .arg(ModGlobal::LiteralSQL(kStatsDatabase), ModGlobal::LiteralSQL(secrets::HashPassword(*password)));
            if (!krdb::RunQuiet(st, login, Err())) {
                st.Close();
                return Fail("No se pudo crear el usuario de la base de estadísticas.");
            }
            // On a server the program logs in to the statistics database as that user.
            bool createdLogin = false;
            if (!st.GrantLogin(kStatsDatabase, *password, false, &createdLogin)) {
                Err() << "Aviso: " << st.ErrorsList().Item(0).Description
                      << "\nEl programa no podrá abrir la base de estadísticas hasta que un administrador del servidor "
                         "cree ese usuario con la clave guardada en esta estación.\n";
            } else if (!createdLogin && !conn->Dialecto().UnknownLoginIsOperator()) {
                Err() << "Aviso: el usuario " << kStatsDatabase << " ya existía en el servidor y conserva su clave; "
                      << "guárdela en esta estación con: kr-db secret " << kStatsSecret << "\n";
            }
            st.Close();
            Out() << "Base de estadísticas creada: " << Shown(stats) << "\n";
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
// they are wrong, an unknown argument follows them, the login is required and not given, or the
// embedded database file is missing.
std::optional<krdb::ConnectionArgs> ExistingDatabase(QStringList& args, bool needsUser, QString* error) {
    auto conn = krdb::ParseConnection(args, error);
    if (!conn) return std::nullopt;
    if (!args.isEmpty()) {
        *error = QString("Argumento desconocido: %1").arg(args.first());
        return std::nullopt;
    }
    if (needsUser && conn->user.trimmed().isEmpty()) {
        *error = "Falta el usuario de la conexión (--user), con su contraseña en KR_DB_PASSWORD.";
        return std::nullopt;
    }
    if (conn->Dialecto().MissingBeforeOpen(krdb::LocalDatabasePath(conn->dbname))) {
        *error = QString("No existe la base de datos %1.").arg(krdb::LocalDatabasePath(conn->dbname));
        return std::nullopt;
    }
    return conn;
}

// What the connection's login may do with other users. On a server a login that is not an
// operator of TA_USUARIOS is the server's own (the owner kr-db init used): the server decides. A
// database without a users' table has no rights to check: whoever opens it may do anything.
enum class Standing { Administrator, Operator, ServerLogin };

std::optional<Standing> StandingOf(ado::Connection& connection, const krdb::ConnectionArgs& args, QString* error) {
    bool known = false, administrator = false;
    try {
        ado::RecordsetPtr rs = connection.Execute("SELECT ADMINISTRADOR FROM TA_USUARIOS WHERE NOMBRE = " +
                                                  ModGlobal::LiteralSQL(args.user.trimmed()) + " AND ESGRUPO = 0");
        for (; rs && rs->State() == ado::adStateOpen && !rs->EOF_(); rs->MoveNext()) {
            known = true;
            if (rs->Fields(0).Value.toBool()) administrator = true;
        }
    } catch (const vb::VbError& e) {
        const ado::Errors& list = connection.ErrorsList();
        if (list.Count() == 1 && list.Item(0).NativeError == 208) return Standing::ServerLogin;
        *error = "No se pudieron leer los usuarios de la base: " + e.Description;
        return std::nullopt;
    }
    if (administrator) return Standing::Administrator;
    return known || args.Dialecto().UnknownLoginIsOperator() ? Standing::Operator : Standing::ServerLogin;
}

// A command that writes is for administrators: nullopt when the connection's login may run it;
// otherwise the exit code, after the refusal that names the right it lacks (or why the rights
// could not be read). `action` says what was refused, `nothing` what was left undone.
std::optional<int> RefusedUnlessAdministrator(ado::Connection& connection, const krdb::ConnectionArgs& args,
                                              const QString& action, const QString& nothing) {
    QString error;
    std::optional<Standing> standing = StandingOf(connection, args, &error);
    if (!standing) return Fail(error + " " + nothing);
    if (*standing != Standing::Operator) return std::nullopt;
    return Fail(QString("Sólo un administrador puede %1: el usuario %2 no tiene el derecho de administrador "
                        "(ADMINISTRADOR en TA_USUARIOS). %3")
                    .arg(action, args.user.trimmed(), nothing));
}

// Runs standard input batch by batch (batches end at GO lines), each printed before the next is
// read, so that memory holds one batch whatever the input's size. An input with nothing to run
// only checks the login.
int Exec(QStringList args) {
    QString error;
    auto conn = ExistingDatabase(args, false, &error);
    if (!conn) return Fail(error);
    ado::Connection connection;
    if (!OpenConnection(connection, *conn, &error)) return Fail(error);
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly)) return Fail("No se pudo leer la entrada estándar.");
    krdb::BatchReader reader(in);
    std::optional<QString> batch;
    do batch = reader.Next();
    while (batch && batch->trimmed().isEmpty());
    if (!batch) return 0;
    if (std::optional<int> refused =
            RefusedUnlessAdministrator(connection, *conn, "ejecutar SQL con kr-db exec", "No se ejecutó nada."))
        return *refused;
    bool ok = true, usuarios = false;
    for (; batch; batch = reader.Next()) {
        if (batch->trimmed().isEmpty()) continue;
        ok = krdb::RunAndPrint(connection, *batch, Out(), Out()) && ok;
        usuarios = usuarios || batch->contains("TA_USUARIOS", Qt::CaseInsensitive);
    }
    // Rights changed in TA_USUARIOS move the logins to the roles they now give.
    if (usuarios && !krdb::PoneEnSuRol(connection, QString(), &error)) {
        Out().flush();
        Err() << "Aviso: el servidor no puso a los usuarios en los roles de sus derechos (" << error
              << "); hágalo con kr-db upgrade como usuario dueño de la base.\n";
        Err().flush();
    }
    connection.Close();
    return ok ? 0 : 1;
}

// How messages name a step: its folder and file ("schema/v002_name.sql").
QString StepName(const QString& path) {
    const QFileInfo f(path);
    return f.dir().dirName() + "/" + f.fileName();
}

// How far the upgrade of one version has gone. On a terminal a bar is drawn again in place as the
// statements of its files run; then one line names the version, its files and the time it took
// (the only line when the output is no terminal).
class StepProgress {
public:
    StepProgress(int version, int files) : version_(version), files_(qMax(1, files)), tty_(isatty(STDOUT_FILENO)) {
        clock_.start();
        Draw(0.0);
    }
    // File `file` (from 0) of the version has run `done` of its `total` statements.
    void Update(int file, size_t done, size_t total) {
        Draw((file + (total ? double(done) / double(total) : 1.0)) / files_);
    }
    void Finish(const QStringList& names) {
        if (tty_) Out() << "\r\033[K";
        Out() << "Versión " << version_ << ": "
              << (names.isEmpty() ? QString("sin cambios para esta base") : names.join(", ")) << " ("
              << Seconds() << " s)\n";
        Out().flush();
    }
    // Clears the bar before a failure is told.
    void Abandon() {
        if (tty_) Out() << "\r\033[K";
        Out().flush();
    }

private:
    static constexpr int kWidth = 30;
    void Draw(double fraction) {
        if (!tty_) return;
        const int filled = qBound(0, int(fraction * kWidth), kWidth);
        Out() << "\rVersión " << version_ << " [" << QString(filled, '#') << QString(kWidth - filled, '.') << "] "
              << QString::number(int(fraction * 100)).rightJustified(3) << " %  " << Seconds() << " s";
        Out().flush();
    }
    QString Seconds() const { return QString::number(clock_.elapsed() / 1000.0, 'f', 1).replace('.', ','); }
    int version_;
    int files_;
    bool tty_;
    QElapsedTimer clock_;
};

// Runs the steps of one version and records it, all in one transaction; false with *error when
// anything failed, and then nothing of the version stays.
bool RunVersion(ado::Connection& connection, const QStringList& files, const esquema::Registro& to,
                StepProgress& progress, QString* error) {
    QStringList texts;
    for (const QString& file : files) {
        std::optional<QString> text = krdb::LeeArchivo(file, error);
        if (!text) return false;
        texts << *text;
    }
    try {
        connection.BeginTrans();
    } catch (const vb::VbError& e) {
        *error = "No se pudo empezar la transacción: " + e.Description;
        return false;
    }
    bool ok = true;
    for (int i = 0; ok && i < texts.size(); ++i) {
        if (texts[i].trimmed().isEmpty()) continue;
        QString errors;
        QTextStream capture(&errors);
        ok = krdb::RunQuiet(connection, texts[i], capture,
                            [&](size_t done, size_t total) { progress.Update(i, done, total); });
        capture.flush();
        if (!ok) *error = QString("%1: %2").arg(StepName(files[i]), errors.trimmed().replace('\n', "; "));
    }
    if (ok) ok = esquema::GrabaVersion(connection, to, error);
    try {
        if (ok) {
            connection.CommitTrans();
            return true;
        }
        connection.RollbackTrans();
    } catch (const vb::VbError& e) {
        if (ok) *error = "No se pudo confirmar la transacción: " + e.Description;
        try {
            connection.RollbackTrans();
        } catch (const vb::VbError&) {
        }
    }
    return false;
}

int Upgrade(QStringList args) {
    QString error;
    auto conn = ExistingDatabase(args, true, &error);
    if (!conn) return Fail(error);
    QString db = krdb::DbFolder();
    if (db.isEmpty()) return Fail("No se encontró la carpeta db con el esquema (defina KR_DB_DIR).");
    std::optional<krdb::Pasos> pasos = krdb::LeePasos(db, &error);
    if (!pasos) return Fail(error);
    ado::Connection connection;
    // A step rewrites whole tables: none of its statements is cut off by the query time limit.
    connection.CommandTimeout = 0;
    if (!OpenConnection(connection, *conn, &error)) return Fail(error);
    if (std::optional<int> refused =
            RefusedUnlessAdministrator(connection, *conn, "actualizar la base de datos", "No se cambió nada."))
        return *refused;
    std::optional<esquema::Registro> registro = esquema::LeeVersion(connection, &error);
    if (!registro) return Fail(QString("La base de datos %1 %2: no se puede actualizar.").arg(Shown(*conn), error));
    if (registro->version > pasos->actual)
        return Fail(QString("La base de datos %1 está en la versión de esquema %2, más nueva que la de los archivos de "
                            "%3 (%4): use un kr-db de su versión.")
                        .arg(Shown(*conn), QString::number(registro->version), db, QString::number(pasos->actual)));
    if (registro->version == pasos->actual) {
        KeepRolesOrWarn(connection);
        Out() << "La base de datos " << Shown(*conn) << " ya está en la versión de esquema " << pasos->actual << ".\n";
        Out().flush();
        return 0;
    }
    for (int v = registro->version + 1; v <= pasos->actual; ++v) {
        const QStringList files = krdb::ArchivosVersion(*pasos, v, registro->demo);
        StepProgress progress(v, static_cast<int>(files.size()));
        if (!RunVersion(connection, files, {v, registro->demo}, progress, &error)) {
            progress.Abandon();
            connection.Close();
            return Fail(QString("El paso de la versión %1 falló (%2). No quedó nada de ese paso: la base de datos sigue "
                                "en la versión %3.")
                            .arg(QString::number(v), error, QString::number(v - 1)));
        }
        QStringList names;
        for (const QString& f : files) names << StepName(f);
        progress.Finish(names);
    }
    // A demo step may have brought a placeholder secret.
    if (registro->demo && !HashDemoSettings(connection, &error)) {
        connection.Close();
        return Fail(error);
    }
    // A step may have added tables the roles need rights on.
    KeepRolesOrWarn(connection);
    UpdateStatistics(connection);
    connection.Close();
    Out() << "La base de datos " << Shown(*conn) << " quedó en la versión de esquema " << pasos->actual << ".\n";
    Out().flush();
    return 0;
}

// A supervisor key kept in a setting of TA_CONFIGURACION: its salted hash replaces the row's
// value (the row is added when missing). Only an administrator sets it.
int PasswdSetting(QStringList args) {
    if (args.isEmpty() || args.first().startsWith("--")) return Fail("Falta el nombre de la clave de configuración.");
    const QString clave = args.takeFirst().trimmed();
    static const QRegularExpression safe("^[A-Za-z0-9_]{1,50}$");
    if (!safe.match(clave).hasMatch())
        return Fail(QString("El nombre de clave \"%1\" no es válido: use hasta 50 letras sin acento, dígitos o \"_\".")
                        .arg(clave));
    QString error;
    auto conn = ExistingDatabase(args, true, &error);
    if (!conn) return Fail(error);
    std::optional<QString> password = ReadNewPassword(clave, &error);
    if (!password) return Fail(error);
    ado::Connection connection;
    if (!OpenConnection(connection, *conn, &error)) return Fail(error);
    if (std::optional<int> refused =
            RefusedUnlessAdministrator(connection, *conn, "guardar la clave " + clave, "No se guardó nada."))
        return *refused;
    const QString hash = ModGlobal::LiteralSQL(secrets::HashPassword(*password));
    const QString k = ModGlobal::LiteralSQL(clave);
    try {
        long affected = 0;
        connection.ErrorsList().Clear();
        connection.Execute("UPDATE TA_CONFIGURACION SET Valor = " + hash + " WHERE Clave = " + k, &affected);
        if (affected <= 0 && connection.ErrorsList().Count() == 0)
            connection.Execute("INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, PoliticaNegocio, Grupo) VALUES (" +
                               k + ", " + hash + ", '', 0, 'DATOS')");
        if (connection.ErrorsList().Count() > 0) error = connection.ErrorsList().Item(0).Description;
    } catch (const vb::VbError& e) {
        error = e.Description;
    }
    connection.Close();
    if (!error.isEmpty()) return Fail("No se pudo guardar la clave " + clave + ": " + error + " No se guardó nada.");
    Out() << "Clave guardada en la configuración: " << clave << ".\n";
    Out().flush();
    return 0;
}

int Passwd(QStringList args) {
    if (!args.isEmpty() && args.first() == "--setting") {
        args.removeFirst();
        return PasswdSetting(args);
    }
    if (args.isEmpty() || args.first().startsWith("--")) return Fail("Falta el nombre del usuario.");
    QString user = args.takeFirst();
    QString error;
    if (!ValidUserName(user, &error)) return Fail(error);
    auto conn = ExistingDatabase(args, true, &error);
    if (!conn) return Fail(error);
    std::optional<QString> password = ReadNewPassword(user, &error);
    if (!password) return Fail(error);
    ado::Connection connection;
    if (!OpenConnection(connection, *conn, &error)) return Fail(error);
    // Any user may set their own password; only an administrator another's.
    const bool own = user.compare(conn->user.trimmed(), Qt::CaseInsensitive) == 0;
    if (!own)
        if (std::optional<int> refused = RefusedUnlessAdministrator(
                connection, *conn, "cambiar la contraseña de otro usuario", "No se guardó nada."))
            return *refused;
    // The users' table and the server login change together or not at all.
    long affected = 0;
    bool created = false;
    try {
        connection.BeginTrans();
        connection.ErrorsList().Clear();
        connection.Execute("UPDATE TA_USUARIOS SET Password = " + ModGlobal::LiteralSQL(secrets::HashPassword(*password)) +
                               " WHERE NOMBRE = " + ModGlobal::LiteralSQL(user),
                           &affected);
        if (affected <= 0) error = QString("No existe el usuario %1.").arg(user);
        else if (!GrantServerLogin(connection, *conn, user, *password, &created, &error))
            error = QString("El servidor no aceptó la contraseña de %1%2: %3")
                        .arg(user, own ? QString() : " (la de otro usuario la cambia el usuario dueño de la base)", error);
        // The login set by another (the owner) goes into the role of its rights.
        else if (!own && !krdb::PoneEnSuRol(connection, user, &error))
            error = QString("El servidor no puso a %1 en el rol de sus derechos: %2").arg(user, error);
        if (error.isEmpty()) connection.CommitTrans();
        else connection.RollbackTrans();
    } catch (const vb::VbError& e) {
        error = "No se pudo guardar la contraseña: " + e.Description;
        try {
            connection.RollbackTrans();
        } catch (const vb::VbError&) {
        }
    }
    connection.Close();
    if (!error.isEmpty()) return Fail(error + " No se guardó nada.");
    Out() << "Contraseña guardada para " << user << ".\n";
    if (created) Out() << "Usuario " << user << " creado en el servidor.\n";
    Out().flush();
    return 0;
}

// Lists the users of the database with their rights and, on a server, the roles of their logins.
int Users(QStringList args) {
    QString error;
    auto conn = ExistingDatabase(args, false, &error);
    if (!conn) return Fail(error);
    ado::Connection connection;
    if (!OpenConnection(connection, *conn, &error)) return Fail(error);
    std::optional<std::vector<krdb::UsuarioListado>> usuarios = krdb::ListaUsuarios(connection, &error);
    connection.Close();
    if (!usuarios) return Fail("No se pudieron leer los usuarios de la base: " + error);
    // An embedded database has no logins, so no roles.
    Out() << "USUARIO\tGRUPO\tDERECHOS\tROLES\n";
    for (const krdb::UsuarioListado& u : *usuarios)
        Out() << u.nombre << "\t" << u.grupo << "\t" << u.derechos << "\t" << (u.roles.isEmpty() ? QString("-") : u.roles) << "\n";
    Out().flush();
    return 0;
}

// The books' checks: each one's name and what it found, the disagreements below it; exit 1 when
// any check fails.
int Libros(QStringList args) {
    QString error;
    auto conn = ExistingDatabase(args, false, &error);
    if (!conn) return Fail(error);
    ado::Connection connection;
    if (!OpenConnection(connection, *conn, &error)) return Fail(error);
    std::vector<libros::Revision> revisiones;
    try {
        revisiones = libros::RevisaLibros(connection);
    } catch (const vb::VbError& e) {
        connection.Close();
        return Fail("No se pudieron revisar los libros: " + e.Description);
    }
    connection.Close();
    int fallan = 0;
    for (const libros::Revision& r : revisiones) {
        Out() << (r.Cumple() ? "CORRECTO  " : "FALLA     ") << r.nombre << ": " << r.resumen << "\n";
        for (const QString& f : r.fallas) Out() << "          " << f << "\n";
        if (!r.Cumple()) ++fallan;
    }
    if (fallan) Out() << fallan << " de " << revisiones.size() << " revisiones fallan.\n";
    else Out() << "Los libros cuadran.\n";
    Out().flush();
    return fallan ? 1 : 0;
}

int Protect(const QStringList& args) {
    if (!args.isEmpty()) return Fail(QString("Argumento desconocido: %1").arg(args.first()));
    try {
        QString clave = ReadSecretLine("Contraseña: ");
        const QString protegida = secrets::ProtectToBase64(clave);
        secrets::Wipe(clave);
        Out() << protegida << "\n";
    } catch (const vb::VbError& e) {
        return Fail(e.Description);
    }
    Out().flush();
    return 0;
}

// A whole file as a secret (a key in PEM, its line ends kept): `path` "-" is standard input to its
// end. The bytes read are wiped once the text is made.
std::optional<QString> ReadSecretFile(const QString& path, QString* error) {
    QFile in;
    bool opened = false;
    if (path == "-") {
        opened = in.open(stdin, QIODevice::ReadOnly);
    } else {
        in.setFileName(path);
        opened = in.open(QIODevice::ReadOnly);
    }
    if (!opened) {
        *error = QString("No se pudo leer %1: %2").arg(path == "-" ? QString("la entrada estándar") : path, in.errorString());
        return std::nullopt;
    }
    QByteArray bytes = in.readAll();
    QString text = QString::fromUtf8(bytes);
    secrets::Wipe(bytes);
    return text;
}

int Secret(QStringList args) {
    const qsizetype file = args.indexOf("--archivo");
    QString path;
    if (file >= 0) {
        if (file + 1 >= args.size() || args[file + 1].isEmpty())
            return Fail("Indique el archivo del secreto (- para la entrada estándar).");
        path = args[file + 1];
        args.remove(file, 2);
    }
    if (args.size() != 1 || args.first().trimmed().isEmpty()) return Fail("Indique el nombre del secreto.");
    const QString name = args.first().trimmed();
    try {
        QString value;
        if (file >= 0) {
            QString error;
            std::optional<QString> read = ReadSecretFile(path, &error);
            if (!read) return Fail(error);
            value = *read;
        } else {
            value = ReadSecretLine(QString("Valor de %1: ").arg(name));
        }
        secrets::SetSecret(name, value);
        secrets::Wipe(value);
    } catch (const vb::VbError& e) {
        return Fail(e.Description);
    }
    Out() << "Secreto guardado: " << name << "\n";
    Out().flush();
    return 0;
}

// Carries one change to the company's other databases, as the program does after a save.
int Replica(QStringList args) {
    krdb::PedidoReplica pedido;
    QStringList resto;
    while (!args.isEmpty()) {
        const QString a = args.takeFirst();
        const bool propia = a == "--tabla" || a == "--operacion" || a == "--clave" || a == "--condicion";
        if (!propia) {
            resto << a;
            continue;
        }
        if (args.isEmpty()) return Fail(QString("Falta el valor de %1.").arg(a));
        const QString v = args.takeFirst();
        if (a == "--tabla") pedido.tabla = v;
        else if (a == "--condicion") pedido.condicion = v;
        else if (a == "--clave") pedido.claves << v;
        else {
            bool ok = false;
            pedido.operacion = v.toLong(&ok);
            if (!ok) return Fail(QString("La operación no es un número: %1").arg(v));
        }
    }
    if (pedido.tabla.trimmed().isEmpty()) return Fail("Falta la tabla (--tabla).");
    if (pedido.claves.size() > 6) return Fail("A lo sumo seis claves (--clave).");
    QString error;
    auto conn = ExistingDatabase(resto, true, &error);
    if (!conn) return Fail(error);
    {
        ado::Connection connection;
        if (!OpenConnection(connection, *conn, &error)) return Fail(error);
        if (std::optional<int> refused = RefusedUnlessAdministrator(connection, *conn, "replicar un cambio",
                                                                    "No se copió nada."))
            return *refused;
    }
    return krdb::CorreReplica(*conn, pedido, Err());
}

// Stores a picture file as an article's picture, as the article maintenance does.
int Imagen(QStringList args) {
    krdb::PedidoImagen pedido;
    QStringList resto;
    while (!args.isEmpty()) {
        const QString a = args.takeFirst();
        if (a != "--articulo" && a != "--archivo") {
            resto << a;
            continue;
        }
        if (args.isEmpty()) return Fail(QString("Falta el valor de %1.").arg(a));
        (a == "--articulo" ? pedido.articulo : pedido.archivo) = args.takeFirst();
    }
    if (pedido.articulo.trimmed().isEmpty()) return Fail("Falta el artículo (--articulo).");
    if (pedido.archivo.trimmed().isEmpty()) return Fail("Falta el archivo de la imagen (--archivo).");
    QString error;
    auto conn = ExistingDatabase(resto, true, &error);
    if (!conn) return Fail(error);
    {
        ado::Connection connection;
        if (!OpenConnection(connection, *conn, &error)) return Fail(error);
        if (std::optional<int> refused = RefusedUnlessAdministrator(connection, *conn, "guardar la imagen de un artículo",
                                                                    "No se guardó nada."))
            return *refused;
    }
    return krdb::GuardaImagen(*conn, pedido, Err());
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        Usage(Err());
        return 2;
    }
    QString command = args.takeFirst();
    if (command == "--help" || command == "-h" || command == "help") {
        Usage(Out());
        return 0;
    }
    if (command == "init") return Init(args);
    if (command == "upgrade") return Upgrade(args);
    if (command == "exec") return Exec(args);
    if (command == "passwd") return Passwd(args);
    if (command == "users") return Users(args);
    if (command == "libros") return Libros(args);
    if (command == "protect") return Protect(args);
    if (command == "secret") return Secret(args);
    if (command == "replica") return Replica(args);
    if (command == "imagen") return Imagen(args);
    if (command == "estacion") return krdb::Estacion(args);
    Err() << "kr-db: orden desconocida: " << command << "\n";
    Usage(Err());
    return 2;
}
