// What one engine does differently: the text the translator and the recordset write for it, and
// how its databases are made, opened and named. One object per engine, chosen once from the
// connection's server text and asked instead of testing which engine a connection is on; it needs
// no connection, so each answer can be tried without a server. The embedded engine keeps each
// database in a file of the data folder; the server engine keeps them by name on the server,
// where logins live.
#pragma once
#include "SqlTypes.h"
#include "TextCompare.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace secrets { class Credential; }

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
    static const Dialect& Sqlite();
    static const Dialect& Postgres();
    virtual ~Dialect() = default;
    // The engine's name, as messages and test reports give it.
    virtual QString Engine() const = 0;

    // ---- the statements the layer writes ----
    virtual QString QuoteName(const QString& name) const = 0;
    virtual QString Collation(sql::TextCompare how) const = 0;
    // The engine's name for a SQL Server function (upper-case name), or for one of the layer's own
    // functions the translator names with a "$" (its typing and conversion helpers); the name
    // itself when the engine has it as it is.
    virtual QString Function(const QString& name) const = 0;
    // The mark of a bound value in the engine's text.
    virtual QString Parameter() const = 0;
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
    virtual QString ColumnType(const sql::SqlType& type) const = 0;
    // How LIKE is written when the engine's own LIKE cannot match as the server does (an empty op
    // keeps LIKE as it is): the value and the pattern each go between their before and after
    // texts, the pattern function's last argument is the ESCAPE character (or NULL), and LIKE and
    // NOT LIKE become op and notOp. Indexes on text columns get a second index on the value form,
    // so that a pattern with a fixed start is looked up by index.
    struct LikeForm {
        QString valueBefore, valueAfter, patternBefore, patternAfter, op, notOp;
    };
    virtual LikeForm LikeRewrite() const = 0;
    // A LIKE on a column's stored value form (TableColumn::folded): {F} that column, {P} the
    // pattern in the value form, {E} the escape character or NULL; empty where there is none.
    virtual QString FoldedLike() const { return QString(); }
    // Forms that no index of the engine serves, so that the planner reads as the layer chose
    // (Compiled::orderedAlternatives); empty where the statement itself names the index it reads.
    // UnindexedOrder: the text {F} with its value and its order, for an ORDER BY read through the
    // trigram index and sorted; UnindexedCondition: the condition {F}, which the planner neither
    // looks up by index nor counts, for a LIKE checked row by row on a walk in the ORDER BY's order.
    virtual QString UnindexedOrder() const { return QString(); }
    virtual QString UnindexedCondition() const { return QString(); }
    // Whether such a walk reads the first rows' keys alone, and then those rows by key
    // (Translator::KeysFirst): where the engine checks a condition on an index's entries only when
    // it reads nothing else of the row, so that a walk past many rows reads no wide row for them.
    virtual bool WalksByKeysFirst() const { return false; }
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
    // The statements that make and drop the trigram index of a table's text column.
    virtual QStringList TrigramIndex(const QString& table, const QString& column) const = 0;
    virtual QStringList DropTrigramIndex(const QString& table, const QString& column) const = 0;
    // The statements that make a column's trigram index again where the engine keeps it in an
    // earlier form than TrigramIndex makes (none: it has one form).
    virtual QStringList RefreshTrigramIndex(const QString& table, const QString& column) const {
        Q_UNUSED(table); Q_UNUSED(column);
        return {};
    }
    // A condition every row a LIKE on a column with a stored folded copy (TableColumn::folded)
    // finds meets when the pattern has runs of one or two plain characters, which no trigram
    // holds: the copy {F} holds each character of those runs {P} (folded, each between "%").
    // The index serves it beside the trigrams. Empty: none.
    virtual QString ShortRunsFilter() const { return QString(); }
    // The statements that make a trigger named `name` running `body` (engine statements) after
    // each change of the table of the `events` ("INSERT", "UPDATE", "DELETE"). By default one
    // trigger per event, named after it, with the statements between BEGIN and END, run for each
    // row changed (SQLite's form).
    virtual QStringList ChangeTrigger(const QString& name, const QString& table, const QStringList& events,
                                      const QStringList& body) const;
    // What an ORDER BY item needs so that NULL sorts first ascending and last descending (empty: nothing).
    virtual QString NullsOrder(bool descending) const = 0;
    // The engine's literal of the bytes written as an even number of hex digits (a 0x… literal
    // of the server). By default SQLite's blob form.
    virtual QString BinaryLiteral(const QString& hex) const { return "X'" + hex + "'"; }
    // Whether an index keeps the columns of its INCLUDE list beside its keys (an index-only read
    // then answers a query of those columns); where not, the list is left out, since it changes
    // no answer. An index led by a text column with a stored folded copy (TableColumn::folded)
    // also includes that copy, so that a LIKE on the column is checked on the index entry.
    virtual bool IndexIncludes() const { return false; }
    // The statement of EXEC sp_updatestats: the planner's statistics of every table, and where
    // the engine needs it outside a transaction, the record of the rows every transaction sees
    // (which an index-only read relies on).
    virtual QString UpdateStatistics(bool inTransaction) const { Q_UNUSED(inTransaction); return QStringLiteral("ANALYZE"); }

    // Exact numbers with SQL Server's types (SqlNumber.h). Each form is engine text in which %1
    // (and %2) stand for the operands, written there by the translator.
    // l op r (+ - * / %) for operands of types l and r and a result of type `result` (cls Unknown
    // when the types are not known).
    virtual QString ArithmeticForm(QChar op, const sql::SqlType& l, const sql::SqlType& r,
                                   const sql::SqlType& result) const = 0;
    // A value of type `from` (Unknown: not known) as a value of the numeric type `to`, as CAST
    // gives it; with `store`, as a value written into a column of type `to`, empty when the
    // engine's column does that itself.
    virtual QString ConversionForm(const sql::SqlType& from, const sql::SqlType& to, bool store) const = 0;
    // ROUND(%1, %2) of a value of `type`, cut instead of rounded with `truncate`.
    virtual QString RoundForm(const sql::SqlType& type, bool truncate) const = 0;
    // SUM(%1) of values of type `arg`, exact but for float (the translator converts it to SQL
    // Server's result type).
    virtual QString SumForm(const sql::SqlType& arg) const = 0;
    // CONVERT(varchar(length), %1, style) of a number of type `from` (length 0: no limit); a char
    // target is padded to its length (`pad`).
    virtual QString NumberTextForm(const sql::SqlType& from, int style, int length, bool pad) const = 0;

    // ---- opening a connection ----
    // The engine's backend for the connection's parameters.
    virtual std::unique_ptr<sql::Backend> MakeBackend(const ConnectionParams& params) const = 0;
    // The file the backend opens (empty on a server, which knows the database by name).
    virtual QString File(const ConnectionParams& params) const = 0;
    // The login of a connection just opened, where the server does not check it: false when the
    // database's users table refuses it.
    virtual bool LoginAccepted(sql::Backend& backend, sql::Catalog& catalog, const QString& user,
                               const secrets::Credential& password) const = 0;
    // Whether `password` is the one the database's user `user` holds as a salted hash in its
    // users table (a password typed in a dialog of the program, checked as the login's own).
    virtual bool PasswordMatches(sql::Backend& backend, const QString& user, const QString& password) const = 0;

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
