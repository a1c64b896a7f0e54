// What one engine does differently for the code that makes, opens and names its databases: one
// object per engine, chosen once from the connection's server text and asked instead of testing
// which engine a connection is on. The embedded engine keeps each database in a file of the data
// folder; the server engine keeps them by name on the server, where logins live.
#pragma once
#include <QString>
#include <functional>
#include <memory>

namespace ado {

class Connection;
struct ConnectionParams;
namespace sql {
class Backend;
class Catalog;
}  // namespace sql

class Dialect {
public:
    // An empty server text or "(local)": the embedded engine; any other: the server engine.
    static const Dialect& ForServer(const QString& server);
    virtual ~Dialect() = default;
    // The engine's name, as messages and test reports give it.
    virtual QString Engine() const = 0;

    // ---- opening a connection ----
    // The engine's backend for the connection's parameters.
    virtual std::unique_ptr<sql::Backend> MakeBackend(const ConnectionParams& params) const = 0;
    // The file the backend opens (empty on a server, which knows the database by name).
    virtual QString File(const ConnectionParams& params) const = 0;
    // The login of a connection just opened, where the server does not check it: false when the
    // database's users table refuses it.
    virtual bool LoginAccepted(sql::Backend& backend, sql::Catalog& catalog, const QString& user,
                               const QString& password) const = 0;

    // ---- making and naming databases (the database tool) ----

    // The server text of the connection string.
    virtual QString Server(const QString& server) const = 0;
    // How the database called `name` is given to the connection and named in messages; `file` is
    // the file the embedded engine keeps it in.
    virtual QString Database(const QString& name, const QString& file) const = 0;
    // The database called `other` on the same server as the one kept in `file`.
    virtual QString Beside(const QString& other, const QString& file) const = 0;
    // What is added to a failed open's message when no login was given.
    virtual QString HintWithoutLogin() const = 0;

    // Made ready to be created: the embedded engine makes its empty file (refusing one that exists).
    virtual bool Prepare(const QString& file, QString* error) const = 0;
    // A new database is opened without a login (the embedded file has no users yet).
    virtual void LoginForNew(QString& user, QString& password) const = 0;
    // Whether opening a missing database creates it.
    virtual bool CreatesOnOpen() const = 0;
    // A database just opened for creation that already holds tables is refused; `tables` tells.
    virtual bool RefusesExisting(const std::function<bool()>& tables) const = 0;
    // Removes a database this tool created: its file, or the server database its open created.
    virtual void DropCreated(Connection& connection, const QString& file) const = 0;
    // Whether the database exists (the embedded file; on a server, `tables` tells).
    virtual bool Exists(const QString& file, const std::function<bool()>& tables) const = 0;
    // Whether the database kept in `file` must exist before it is opened.
    virtual bool MissingBeforeOpen(const QString& file) const = 0;
    // Whether two database names stand for one database the tool would make twice.
    virtual bool Same(const QString& fileA, const QString& fileB) const = 0;
    // The server's own login for an operator of the database (nothing to do on the embedded engine).
    virtual bool GrantLogin(Connection& connection, const QString& user, const QString& password, bool* created) const = 0;
    // Whether a login the database's users table does not know is an operator all the same (the
    // embedded engine has no logins of its own) rather than the server's.
    virtual bool UnknownLoginIsOperator() const = 0;
};

}  // namespace ado
