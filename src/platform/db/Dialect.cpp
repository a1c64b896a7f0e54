// The two engines' answers for the code that makes, opens and names databases.
#include "platform/db/Dialect.h"
#include "platform/db/Ado.h"
#include "platform/db/Backend.h"
#include "platform/db/Catalog.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Secrets.h"
#include "platform/vb/Variant.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace ado {
namespace {

class Embebido : public Dialect {
public:
    QString Engine() const override { return QStringLiteral("SQLite"); }
    std::unique_ptr<sql::Backend> MakeBackend(const ConnectionParams&) const override { return sql::MakeSqliteBackend(); }
    QString File(const ConnectionParams& params) const override { return LocalDatabasePath(params.database); }
    // No server checks the login here: the users' table does, as a server login would.
    bool LoginAccepted(sql::Backend& backend, sql::Catalog& catalog, const QString& user,
                       const QString& password) const override {
        sql::TableInfoPtr users = catalog.Find("TA_USUARIOS");
        if (!users) return true;
        if (!users->Find("NOMBRE") || !users->Find("Password")) return false;
        sql::RunResult r =
            backend.Run("SELECT \"Password\" FROM \"TA_USUARIOS\" WHERE \"NOMBRE\" = ?", {QVariant(user.trimmed())}, true);
        if (!r.ok) return false;
        for (const auto& row : r.rows.rows)
            if (secrets::VerifyPassword(vb::IsNull(row[0]) ? QString() : row[0].toString(), password)) return true;
        return false;
    }
    QString Server(const QString&) const override { return QStringLiteral("(local)"); }
    QString Database(const QString&, const QString& file) const override { return file; }
    QString Beside(const QString& other, const QString& file) const override {
        return QFileInfo(file).absolutePath() + QLatin1Char('/') + other + QStringLiteral(".db");
    }
    QString HintWithoutLogin() const override {
        return QStringLiteral(" (en una base SQLite indique el usuario con --user y su contraseña en KR_DB_PASSWORD)");
    }
    bool Prepare(const QString& file, QString* error) const override {
        if (QFileInfo::exists(file)) {
            *error = QStringLiteral("La base de datos %1 ya existe: no se sobrescribe.").arg(file);
            return false;
        }
        QDir().mkpath(QFileInfo(file).absolutePath());
        sqlite3* db = nullptr;
        const QByteArray local = QFile::encodeName(file);
        int rc = sqlite3_open_v2(local.constData(), &db,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXCLUSIVE, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_exec(db, "PRAGMA user_version = 0", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        if (rc != SQLITE_OK) {
            *error = QStringLiteral("No se pudo crear la base de datos %1.").arg(file);
            QFile::remove(file);
            return false;
        }
        return true;
    }
    void LoginForNew(QString& user, QString& password) const override {
        user.clear();
        password.clear();
    }
    bool CreatesOnOpen() const override { return false; }
    bool RefusesExisting(const std::function<bool()>&) const override { return false; }
    void DropCreated(Connection& connection, const QString& file) const override {
        connection.Close();
        QFile::remove(file);
    }
    bool Exists(const QString& file, const std::function<bool()>&) const override { return QFileInfo::exists(file); }
    bool MissingBeforeOpen(const QString& file) const override { return !QFileInfo(file).isFile(); }
    bool Same(const QString& fileA, const QString& fileB) const override { return fileA == fileB; }
    bool GrantLogin(Connection&, const QString&, const QString&, bool* created) const override {
        *created = false;
        return true;
    }
    bool UnknownLoginIsOperator() const override { return true; }
};

class Servidor : public Dialect {
public:
    QString Engine() const override { return QStringLiteral("PostgreSQL"); }
    std::unique_ptr<sql::Backend> MakeBackend(const ConnectionParams& p) const override {
        return sql::MakePostgresBackend(p.host, p.port, p.database.trimmed(), p.user.trimmed(), p.password);
    }
    QString File(const ConnectionParams&) const override { return QString(); }
    bool LoginAccepted(sql::Backend&, sql::Catalog&, const QString&, const QString&) const override { return true; }
    QString Server(const QString& server) const override { return server.trimmed(); }
    QString Database(const QString& name, const QString&) const override { return name.trimmed(); }
    QString Beside(const QString& other, const QString&) const override { return other; }
    QString HintWithoutLogin() const override { return QString(); }
    bool Prepare(const QString&, QString*) const override { return true; }
    void LoginForNew(QString&, QString&) const override {}
    bool CreatesOnOpen() const override { return true; }
    bool RefusesExisting(const std::function<bool()>& tables) const override { return tables(); }
    void DropCreated(Connection& connection, const QString&) const override { connection.DropCreatedDatabase(); }
    bool Exists(const QString&, const std::function<bool()>& tables) const override { return tables(); }
    bool MissingBeforeOpen(const QString&) const override { return false; }
    bool Same(const QString&, const QString&) const override { return false; }
    bool GrantLogin(Connection& connection, const QString& user, const QString& password, bool* created) const override {
        return connection.GrantLogin(user, password, true, created);
    }
    bool UnknownLoginIsOperator() const override { return false; }
};

}  // namespace

const Dialect& Dialect::ForServer(const QString& server) {
    static const Embebido embebido;
    static const Servidor servidor;
    const QString s = server.trimmed();
    return s.isEmpty() || s.compare(QLatin1String("(local)"), Qt::CaseInsensitive) == 0 ? static_cast<const Dialect&>(embebido)
                                                                                        : servidor;
}

}  // namespace ado
