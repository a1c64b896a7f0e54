// What an engine must provide to the data layer: the operations the connection runs, and the
// dialect its statements are written in (Dialect.h). One class per engine; nothing above it asks
// which engine it talks to.
#pragma once
#include "SqlTypes.h"
#include "TextCompare.h"
#include "platform/vb/Variant.h"
#include <QHash>

namespace secrets { class Credential; }
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

struct sqlite3;

namespace ado {
class Dialect;
}

namespace ado::sql {

struct ColumnMeta {
    QString name;
    bool typed = false;     // the engine knew the declared type of the column
    SqlType type;
    int adoType = 12;
    long definedSize = 0;
    QString baseTable, baseColumn;
};
struct ColumnsMeta {
    std::vector<ColumnMeta> cols;
    QHash<QString, int> byName;   // upper-cased name -> first column of that name
    void Index();
};
using ColumnsPtr = std::shared_ptr<const ColumnsMeta>;
using Row = std::vector<vb::Variant>;

struct RowSet {
    ColumnsPtr columns;
    std::vector<Row> rows;
};

// An error as SQL Server would report it.
struct EngineError {
    long native = 0;
    QString description;
    QString sqlState;
    bool stopsBatch = false;
    long number = 0;   // the HRESULT; 0 = derive from native
};

struct RunResult {
    bool ok = true;
    bool schemaChanged = false;   // not run: the schema changed since the caller's last SchemaVersion()
    EngineError error;
    bool hasRows = false;
    RowSet rows;
    long changes = 0;
    long long lastRowId = 0;
};

struct TableColumn {
    QString name;
    SqlType type;
    bool notNull = false;
    int pk = 0;   // position in the primary key, 0 = not part of it
    // The engine's own number of the column when it differs from its place in `columns`
    // (PostgreSQL keeps the numbers of dropped columns); 0 = its place plus one.
    int number = 0;
    // The trigram index that finds this column's rows for a LIKE with a run of plain characters,
    // where the engine needs it named in the statement (Dialect::TrigramFilter), and the column
    // (or "rowid") of this table or view that names the row for it; empty when there is none.
    QString trigram, trigramRow;
    // The engine's stored copy of the column in the form its LIKE matches (Dialect::LikeRewrite),
    // kept by the engine beside the row for the trigram index; empty when there is none. Not a
    // column of the table to the statements: "*" leaves it out (Translator::ExpandStars).
    QString folded;
};
struct TableInfo {
    QString name;     // as stored
    bool isView = false;
    // A view that shows one table whole (SELECT * FROM it): that table, which a write through the
    // view reaches; empty for a table and for any other view.
    QString writesTo;
    std::vector<TableColumn> columns;
    int identity = -1;
    const TableColumn* Find(const QString& column) const;
};
using TableInfoPtr = std::shared_ptr<const TableInfo>;

// State of the session that the engine's functions read (@@IDENTITY, @@TRANCOUNT, @@ROWCOUNT).
struct SessionInfo {
    long long identity = 0;
    bool identityKnown = false;
    int tranCount = 0;
    long rowCount = 0;
};

class Backend {
public:
    virtual ~Backend() = default;

    // What the engine's statements are written in.
    virtual const Dialect& Dialecto() const = 0;
    // Whether a LIKE served by a trigram index (Dialect::TrigramIndex) finds so many rows that
    // scanning the column's ordered index for the first ones is quicker (Compiled::orderedAlternatives).
    struct TrigramProbe {
        QString index, query;            // the trigram index and its query (Translator::kLikeTrigrams)
        QString table, column, folded;   // the column read in its order, and the LIKE column's stored value form
        QString pattern, escape;         // the LIKE's pattern and its ESCAPE character (empty: none)
        bool descending = false;         // the order's direction
    };
    virtual bool TrigramFindsMany(const TrigramProbe& probe) = 0;

    // Engine.
    virtual bool Open(const QString& path, bool create, EngineError& error) = 0;
    // Gives a login the use of this database (reading and writing its tables), creating it with
    // the password when the server has no such login (*created tells) or, with setPassword,
    // giving an existing one that password. An engine without server logins has nothing to do.
    virtual bool GrantLogin(const QString&, const QString&, bool /*setPassword*/, bool* created, EngineError&) {
        *created = false;
        return true;
    }
    // Drops the server database that Open created (closed already); false when it created none.
    virtual bool DropCreatedDatabase(EngineError&) { return false; }
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // Runs one engine statement. A caller that runs the same text again may keep a slot beside it:
    // the engine notes there what it prepared, and finds it without looking the text up.
    struct Slot {
        void* prepared = nullptr;
        long long epoch = -1;
    };
    virtual RunResult Run(const QString& sql, const std::vector<vb::Variant>& params, bool wantRows,
                          Slot* slot = nullptr) = 0;
    // Prepares an engine statement as its first Run would, without running it, so that the run
    // finds it ready (noted in the slot as Run notes it). False with the engine's error; a schema
    // changed since the caller's last SchemaVersion() leaves it unprepared without an error. An
    // engine that prepares nothing ahead has nothing to do.
    virtual bool PrepareAhead(const QString& /*sql*/, EngineError& /*error*/, Slot* /*slot*/ = nullptr) { return true; }
    // Runs statements in order as Run does, up to the first that fails: the answers stop there
    // (its own included). With `commit`, when all of them ran, the transaction is committed too
    // and the commit's answer follows theirs. An engine that says so sends it all in one exchange.
    struct Job {
        const QString* sql;
        const std::vector<vb::Variant>* params;
        bool wantRows;
        Slot* slot;
    };
    virtual std::vector<RunResult> RunMany(const std::vector<Job>& jobs, bool commit = false) {
        std::vector<RunResult> out;
        for (const Job& j : jobs) {
            out.push_back(Run(*j.sql, *j.params, j.wantRows, j.slot));
            if (!out.back().ok) return out;
        }
        if (commit) {
            RunResult c;
            c.ok = Commit(c.error);
            out.push_back(c);
        }
        return out;
    }
    // Whether RunMany now sends its statements in one exchange (worth gathering them for).
    virtual bool RunsManyAtOnce() const { return false; }
    // Whether RunMany sends SELECTs alone (each wanting rows) in one exchange, in a transaction or not.
    virtual bool ReadsManyAtOnce() const { return RunsManyAtOnce(); }
    // Loads many rows into a table's columns in the engine's quickest way: the server's COPY, else
    // one prepared INSERT run for each row. Inside the caller's transaction, or in one of its own.
    // `next` fills the next row's values (in the columns' order, as Run takes them) and returns
    // false after the last. False with the engine's error; nothing of its own transaction stays.
    // A table that holds few rows gets its other indexes than its keys' built after the rows.
    using NextRow = std::function<bool(std::vector<vb::Variant>&)>;
    virtual bool Load(const QString& table, const QStringList& columns, const NextRow& next, EngineError& error);
    virtual bool Begin(EngineError& error) = 0;
    virtual bool Commit(EngineError& error) = 0;
    virtual bool Rollback(EngineError& error) = 0;
    virtual bool InTransaction() const = 0;
    virtual TableInfoPtr Describe(const QString& table) = 0;
    virtual QStringList TableNames() = 0;
    virtual void SetTimeout(long seconds) = 0;
    virtual void SetSession(SessionInfo* session) = 0;
    // A number that changes whenever any connection changes the database's schema (-1: unknown).
    // The statements Run is given are taken to be written for the schema of its last answer.
    virtual long long SchemaVersion() = 0;
    // True when Run itself notices a schema changed since (RunResult::schemaChanged, the statement
    // not run), so that a caller need not ask SchemaVersion before every batch.
    virtual bool RunChecksSchema() const = 0;
    // Reads back a row just inserted into a table (for the updatable recordset).
    virtual RunResult ReadInserted(const QString& table, long long rowId) = 0;
    // The name of the database opened, as a three-part name writes it (compared ignoring case).
    virtual QString DatabaseName() const = 0;
    // Makes another database of the same server readable in this connection's statements under
    // the schema QuoteName(name); false with SQL Server's error (911 when there is no such
    // database) where it cannot be.
    virtual bool ReachDatabase(const QString& name, EngineError& error) = 0;
    // The engine's own connection (a PGconn*), for a benchmark that runs the same statements on
    // the engine alone beside the layer in the same server session; null where it has none.
    virtual void* EngineHandle() { return nullptr; }
    // How many times this connection has waited on the engine since it was made: each exchange
    // with a server, each statement run on an embedded engine.
    long long RoundTrips() const { return roundTrips_; }

protected:
    // A table's indexes other than those of its keys: the statements that drop them and those
    // that make them again (none where the engine cannot tell).
    struct Indexes { QStringList drop, create; };
    virtual Indexes SecondaryIndexes(const QString&) { return {}; }
    // For a load: drops a table's secondary indexes when it holds few rows, giving the statements
    // that make them again after the rows (nothing when it keeps them).
    bool DeferIndexes(const QString& table, QStringList* create, EngineError& error);
    bool RunAll(const QStringList& statements, EngineError& error);
    long long roundTrips_ = 0;
};

std::unique_ptr<Backend> MakeSqliteBackend();
// SQLite's trigram indexes: the tokenizer they use, and the start of their tables' names.
extern const char* const kTrigramTokenizer;
extern const char* const kTrigramPrefix;
// The statements that fill a table's trigram index anew from its rows (the index's table and the
// table and column as SQLite names them).
QStringList TrigramFill(const QString& index, const QString& table, const QString& column);
// Gives an SQLite connection the layer's collations, functions and trigram tokenizer, which the
// statements it writes and the indexes it makes need (`session` for @@IDENTITY and the like).
void PrepareLayerConnection(sqlite3* db, SessionInfo* session = nullptr);
// PostgreSQL's trigram indexes are on a stored column of the folded text: the start of its name.
extern const char* const kFoldedPrefix;
// A PostgreSQL server; the password, borrowed for each connect, goes to the client library only.
// It must outlive the backend.
std::unique_ptr<Backend> MakePostgresBackend(const QString& host, int port, const QString& database,
                                             const QString& user, const secrets::Credential& password);


}  // namespace ado::sql
