// What an engine must provide to the data layer: the dialect the translator writes (each
// difference a named member) and the engine operations the connection runs. One class per engine;
// nothing above it asks which engine it talks to.
#pragma once
#include "SqlTypes.h"
#include "TextCompare.h"
#include "platform/vb/Variant.h"
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

struct sqlite3;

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
    // where the engine needs it named in the statement (Backend::TrigramFilter), and the column
    // (or "rowid") of this table or view that names the row for it; empty when there is none.
    QString trigram, trigramRow;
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

    // Dialect.
    virtual QString QuoteName(const QString& name) const = 0;
    virtual QString Collation(TextCompare how) const = 0;
    // The engine's name for a SQL Server function (upper-case name); empty when not supported.
    virtual QString Function(const QString& name) const = 0;
    virtual QString Limit(const QString& count) const = 0;
    // Whether a char(n) column holds its value padded with blanks to n (else the layer pads it
    // where the value is read as text).
    virtual bool StoresCharPadded() const = 0;
    // The hidden column that tells a table's rows apart (for writes through a join).
    virtual QString RowKey() const = 0;
    virtual QString IdentityColumn() const = 0;
    virtual QString WidthCheck(const QString& quotedColumn, int width) const = 0;
    virtual QString WidthCheckName(const QString& column) const = 0;
    virtual QStringList IdentitySeed(const QString& table, long long seed) const = 0;
    virtual QStringList TruncateTable(const QString& table) const = 0;
    virtual QString IndexName(const QString& table, const QString& index) const = 0;
    // Statements that keep the names of a table (when it is new) and of its columns as declared,
    // for an engine that folds names; empty when the engine keeps them itself.
    virtual QStringList DeclaredNames(const QString& table, const QStringList& columns, bool newTable) const = 0;
    // The engine's column type for a declared SQL Server type.
    virtual QString ColumnType(const SqlType& type) const = 0;
    // How LIKE is written when the engine's own LIKE cannot match as the server does (an empty op
    // keeps LIKE as it is): the value and the pattern each go between their before and after
    // texts, the pattern function's last argument is the ESCAPE character (or NULL), and LIKE and
    // NOT LIKE become op and notOp. Indexes on text columns get a second index on the value form,
    // so that a pattern with a fixed start is looked up by index.
    struct LikeForm {
        QString valueBefore, valueAfter, patternBefore, patternAfter, op, notOp;
    };
    virtual LikeForm LikeRewrite() const = 0;
    // The fixed start of a LIKE pattern (its characters before the first wildcard) as a range of
    // the column itself, in its own comparison, which the column's index serves in its order:
    // start <= column < ColumnRangeEnd(start), the smallest text above every text with that
    // start; null when the engine cannot tell it.
    virtual QString ColumnRangeEnd(const QString& start) const = 0;
    // Otherwise a range of the value form (LikeForm), served by the index on that form: the value
    // form is >= lowBefore + start + lowAfter and < highBefore + start + highAfter; none when
    // lowBefore is empty.
    struct LikeRange { QString lowBefore, lowAfter, highBefore, highAfter; };
    virtual LikeRange ValueFormRange() const = 0;
    // The condition that keeps the rows the trigram index finds for the query parameter (between
    // before and after), the row named by rowRef (TableColumn::trigram and trigramRow).
    struct Filter { QString before, after; };
    virtual Filter TrigramFilter(const QString& index, const QString& rowRef) const = 0;
    // Whether the trigram index finds so many rows for the query that scanning an ordered index
    // for the first ones is quicker (Compiled::orderedAlternatives).
    virtual bool TrigramFindsMany(const QString& index, const QString& query) = 0;
    // The statements that make and drop the trigram index of a table's text column.
    virtual QStringList TrigramIndex(const QString& table, const QString& column) const = 0;
    virtual QStringList DropTrigramIndex(const QString& table, const QString& column) const = 0;
    // What an ORDER BY item needs so that NULL sorts first ascending and last descending (empty: nothing).
    virtual QString NullsOrder(bool descending) const = 0;

    // Exact numbers with SQL Server's types (SqlNumber.h). Each form is engine text in which %1
    // (and %2) stand for the operands, written there by the translator.
    // l op r (+ - * / %) for operands of types l and r and a result of type `result` (cls Unknown
    // when the types are not known).
    virtual QString ArithmeticForm(QChar op, const SqlType& l, const SqlType& r, const SqlType& result) const = 0;
    // A value of type `from` (Unknown: not known) as a value of the numeric type `to`, as CAST
    // gives it; with `store`, as a value written into a column of type `to`, empty when the
    // engine's column does that itself.
    virtual QString ConversionForm(const SqlType& from, const SqlType& to, bool store) const = 0;
    // ROUND(%1, %2) of a value of `type`, cut instead of rounded with `truncate`.
    virtual QString RoundForm(const SqlType& type, bool truncate) const = 0;
    // SUM(%1) of values of type `arg`, exact but for float (the translator converts it to SQL
    // Server's result type).
    virtual QString SumForm(const SqlType& arg) const = 0;
    // CONVERT(varchar(length), %1, style) of a number of type `from` (length 0: no limit); a char
    // target is padded to its length (`pad`).
    virtual QString NumberTextForm(const SqlType& from, int style, int length, bool pad) const = 0;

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
    // How many times this connection has waited on the engine since it was made: each exchange
    // with a server, each statement run on an embedded engine.
    long long RoundTrips() const { return roundTrips_; }

protected:
    long long roundTrips_ = 0;
};

std::unique_ptr<Backend> MakeSqliteBackend();
// Gives an SQLite connection the layer's collations, functions and trigram tokenizer, which the
// statements it writes and the indexes it makes need (`session` for @@IDENTITY and the like).
void PrepareLayerConnection(sqlite3* db, SessionInfo* session = nullptr);
// A PostgreSQL server; the password goes to the client library only.
std::unique_ptr<Backend> MakePostgresBackend(const QString& host, int port, const QString& database,
                                             const QString& user, const QString& password);


}  // namespace ado::sql
