// The embedded engine's dialect: the layer's own collations and functions registered on each
// SQLite connection (SqliteBackend.cpp), and each database a file of the data folder.
#include "platform/db/Dialect.h"
#include "platform/db/Ado.h"
#include "platform/db/Backend.h"
#include "platform/db/Catalog.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Secrets.h"
#include "platform/db/SqlNumber.h"
#include "platform/db/SqlTokenizer.h"
#include "platform/vb/Variant.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <sqlite3.h>

namespace ado {
namespace {

using namespace sql;

// A numeric type as the layer's functions take it: kind, precision, scale.
QString NumberArgs(const SqlType& t) {
    // Both sizes are raised to at least 0, so a type with precision 18 and no scale (a negative
    // one) gives "kind, 18, 0". The kind goes out as its enum number, so renumbering NumKind
    // changes what the SQL functions receive.
    return QString("%1, %2, %3").arg(static_cast<int>(KindOf(t))).arg(qMax(0, t.precision)).arg(qMax(0, t.scale));
}

// Holds no data members, so one const instance can serve any number of connections. Many methods
// return SQL text in which %1 (and in RoundForm %2) is still open for the caller to fill.
class SqliteDialect final : public Dialect {
public:
    QString Engine() const override { return QStringLiteral("SQLite"); }

    QString QuoteName(const QString& name) const override {
        QString n = name;
        // An embedded quote is doubled so that it cannot end the name: a"b becomes "a""b".
        n.replace('"', "\"\"");
        return '"' + n + '"';
    }
    QString Collation(sql::TextCompare how) const override {
        switch (how) {
        case TextCompare::CaseAccentInsensitive: return "KR_CI_AI";
        case TextCompare::CaseSensitive: return "KR_CS";
        default: return "KR_CI";
        }
    }
    QString Function(const QString& name) const override {
        // Built on the first call and then shared. Keys match by exact spelling, so a lower-case
        // name finds nothing here.
        static const QHash<QString, QString> f = {
            {"ISNULL", "IFNULL"}, {"LEN", "kr_len"}, {"CHARINDEX", "kr_charindex"}, {"SUBSTRING", "SUBSTR"},
            {"GETDATE", "kr_getdate"}, {"DATEADD", "kr_dateadd"}, {"DATEDIFF", "kr_datediff"},
            {"DATEPART", "kr_datepart"}, {"LEFT", "kr_left"}, {"$CUT", "kr_left"}, {"RIGHT", "kr_right"}, {"UPPER", "kr_upper"},
            {"LOWER", "kr_lower"}, {"SPACE", "kr_space"}, {"REPLICATE", "kr_replicate"}, {"REVERSE", "kr_reverse"},
            {"STR", "kr_str"}, {"ISNUMERIC", "kr_isnumeric"}, {"ISDATE", "kr_isdate"}, {"DATALENGTH", "kr_datalength"},
            {"CEILING", "kr_ceiling"}, {"FLOOR", "kr_floor"}, {"POWER", "kr_power"}, {"SQRT", "kr_sqrt"},
            {"SIGN", "kr_sign"}, {"ASCII", "UNICODE"}, {"NCHAR", "CHAR"}, {"REPLACE", "kr_replace"},
            {"COUNT_BIG", "COUNT"}, {"$TOTEXT", "kr_totext"}, 
            {"$TODATE", "kr_todate"}, {"$PERCENTROWS", "kr_percentrows"}, {"$IDENTITY", "kr_identity"},
            {"$TRANCOUNT", "kr_trancount"}, {"$ROWCOUNT", "kr_rowcount"},
            {"$TONUM", "kr_tonum"}, {"$UNACCENT", "kr_unaccent"}, {"$CONCAT", "kr_concat"}, {"$PAD", "kr_pad"},
            {"STUFF", "kr_stuff"}, {"$DAYS", "kr_days"}, {"$FROMDAYS", "kr_fromdays"}};
        // A name outside the table comes back unchanged, so a function spelled the same in SQLite
        // needs no entry.
        return f.value(name, name);
    }
    QString Limit(const QString& count) const override { return "LIMIT " + count; }
    bool StoresCharPadded() const override { return false; }
    QString RowKey() const override { return "rowid"; }
    // AUTOINCREMENT is what makes SQLite keep a counter in sqlite_sequence, the table that
    // IdentitySeed and TruncateTable write to. An INTEGER PRIMARY KEY column is also the rowid
    // itself.
    QString IdentityColumn() const override { return "INTEGER PRIMARY KEY AUTOINCREMENT"; }
    QString WidthCheck(const QString& col, int width) const override {
        // Trailing spaces don't count towards the width: 'ab   ' passes for width 2, 'abc'
        // doesn't. For NULL the comparison yields NULL, which a CHECK constraint lets through.
        return QString("length(rtrim(%1)) <= %2").arg(col).arg(width);
    }
    QString WidthCheckName(const QString& column) const override { return "kr_width_" + column; }
    QStringList IdentitySeed(const QString& table, long long seed) const override {
        // SQLite hands out the stored number plus one, so seed 100 is stored as 99 and the first
        // row gets 100. The table name is a value here, not an identifier, hence the doubled
        // single quotes. This inserts an entry and doesn't update one, so it belongs before the
        // table's first row.
        return {QString("INSERT INTO sqlite_sequence (name, seq) VALUES (%1, %2)")
                    .arg("'" + QString(table).replace("'", "''") + "'").arg(seed - 1)};
    }
    QStringList TruncateTable(const QString& table) const override {
        // Emptying the table leaves its counter alone, so the second statement removes that too;
        // with no rows and no entry, numbering starts again at 1.
        return {"DELETE FROM " + QuoteName(table),
                "DELETE FROM sqlite_sequence WHERE name = '" + QString(table).replace("'", "''") + "'"};
    }
    // SQLite keeps index names in one namespace for the whole database, so the table's name goes
    // in front to let two tables use the same index name.
    QString IndexName(const QString& table, const QString& index) const override { return table + "." + index; }
    // SQLite's grammar takes only numbers in a type's parentheses: a (max) width is declared as one
    // quoted name, which the catalogue reads back as written.
    QString ColumnType(const SqlType& type) const override {
        return type.length == 0 ? QuoteName(type.Text()) : type.Text();
    }
    QStringList DeclaredNames(const QString&, const QStringList&, bool) const override { return {}; }
    LikeForm LikeRewrite() const override { return {}; }   // LIKE is the layer's own function here
    QString ColumnRangeEnd(const QString& start) const override { return RangeEndAfter(start); }
    LikeRange ValueFormRange() const override { return {}; }
    Filter TrigramFilter(const QString& index, const QString& rowRef) const override {
        const QString fts = QuoteName(index);
        // The text stops right after MATCH and the second part closes the bracket; the search
        // expression goes between them. Comparing rowRef with the index's rowid works because the
        // triggers store each entry under its row's own rowid.
        return {rowRef + " IN (SELECT rowid FROM " + fts + " WHERE " + fts + " MATCH", ")"};
    }
    // An FTS5 table over the column (external content: the table's own rows), kept by triggers.
    QStringList TrigramIndex(const QString& table, const QString& column) const override {
        // DropTrigramIndex builds the same name and the same trigger suffixes; change them in both
        // places or old indexes can no longer be dropped.
        const QString name = kTrigramPrefix + table + ":" + column;
        const QString fts = QuoteName(name), t = QuoteName(table), c = QuoteName(column);
        const QString add = QString("INSERT INTO %1 (rowid, %2) VALUES (new.rowid, new.%2);").arg(fts, c);
        // FTS5's 'delete' command, written as an insert into the column named after the table
        // itself. With external content the index can't look up the former text, so the old value
        // must be passed exactly as it was indexed.
        const QString remove = QString("INSERT INTO %1 (%1, rowid, %2) VALUES ('delete', old.rowid, old.%2);").arg(fts, c);
        // With detail=none the index keeps no token positions, so it can tell which rows contain a
        // trigram but can't answer phrase queries.
        return QStringList{QString("CREATE VIRTUAL TABLE %1 USING fts5(%2, content=%3, tokenize=%4, detail=none)")
                    .arg(fts, c, QuoteLiteral(table), QuoteLiteral(kTrigramTokenizer)),
                QString("CREATE TRIGGER %1 AFTER INSERT ON %2 BEGIN %3 END").arg(QuoteName(name + ":ins"), t, add),
                QString("CREATE TRIGGER %1 AFTER DELETE ON %2 BEGIN %3 END").arg(QuoteName(name + ":del"), t, remove),
                QString("CREATE TRIGGER %1 AFTER UPDATE OF %2 ON %3 BEGIN %4 %5 END")
                    .arg(QuoteName(name + ":upd"), c, t, remove, add)}
               + TrigramFill(name, table, column);
    }
    QStringList DropTrigramIndex(const QString& table, const QString& column) const override {
        const QString name = kTrigramPrefix + table + ":" + column;
        QStringList out;
        // Triggers go before the table they write to; left behind without it, they would make
        // writes to the indexed table fail. IF EXISTS lets this run on a half-built or absent
        // index.
        for (const char* trigger : {":ins", ":del", ":upd"}) out << "DROP TRIGGER IF EXISTS " + QuoteName(name + trigger);
        return out << "DROP TABLE IF EXISTS " + QuoteName(name);
    }
    // No clause is added: SQLite by itself sorts NULL first ascending and last descending.
    QString NullsOrder(bool) const override { return QString(); }
    QString ArithmeticForm(QChar op, const SqlType&, const SqlType&, const SqlType& result) const override {
        // The operator travels as its character code, '+' as 43. The operands' types are ignored;
        // only the result's kind, precision and scale are passed on.
        return "kr_arith(%1, %2, " + QString::number(op.unicode()) + ", " + NumberArgs(result) + ")";
    }
    QString ConversionForm(const SqlType& from, const SqlType& to, bool store) const override {
        // An empty form means no conversion call: the target is text or of unknown kind, or the
        // value is being stored in a type that HoldsEvery accepts for the source. An explicit
        // conversion to a numeric type still gets its call.
        if (KindOf(to) == NumKind::Unknown || KindOf(to) == NumKind::Text || (store && HoldsEvery(to, from))) return QString();
        return "kr_cast(%1, " + NumberArgs(to) + ", " + QString::number(static_cast<int>(KindOf(from))) + ")";
    }
    QString RoundForm(const SqlType& type, bool truncate) const override {
        return QString("kr_round(%1, %2, ") + (truncate ? "1, " : "0, ") + NumberArgs(type) + ")";
    }
    // Float sums use SQLite's built-in function; every other kind, unknown included, goes through
    // kr_sum.
    QString SumForm(const SqlType& arg) const override { return KindOf(arg) == NumKind::Float ? "sum(%1)" : "kr_sum(%1)"; }
    QString NumberTextForm(const SqlType& from, int style, int length, bool pad) const override {
        // The leading "kr_numtext(%1, " stays outside the arg() chain; inside it, the first arg()
        // would fill the %1 kept for the caller's expression.
        return "kr_numtext(%1, " + QString("%1, %2, %3, %4, %5)").arg(static_cast<int>(KindOf(from))).arg(qMax(0, from.scale))
                                        .arg(style).arg(length).arg(pad ? 1 : 0);
    }

    QString Parameter() const override { return QStringLiteral("?"); }

    std::unique_ptr<sql::Backend> MakeBackend(const ConnectionParams&) const override { return sql::MakeSqliteBackend(); }
    QString File(const ConnectionParams& params) const override { return LocalDatabasePath(params.database); }
    // No server checks the login here: the users' table does, as a server login would.
    bool LoginAccepted(sql::Backend& backend, sql::Catalog& catalog, const QString& user,
                       const secrets::Credential& password) const override {
        sql::TableInfoPtr users = catalog.Find("TA_USUARIOS");
        // A database without the users' table has nobody to check against, so the login is
        // accepted; a table lacking either column refuses it.
        if (!users) return true;
        if (!users->Find("NOMBRE") || !users->Find("Password")) return false;
        return HashAcepta(backend, user, password);
    }
    bool PasswordMatches(sql::Backend& backend, const QString& user, const QString& password) const override {
        return HashAcepta(backend, user, password);
    }
    // A template because LoginAccepted brings a secrets::Credential and PasswordMatches a plain
    // QString; both follow the same path to VerifyPassword.
    template <class Clave>
    static bool HashAcepta(sql::Backend& backend, const QString& user, const Clave& password) {
        sql::RunResult r =
            backend.Run("SELECT \"Password\" FROM \"TA_USUARIOS\" WHERE \"NOMBRE\" = ?", {QVariant(user.trimmed())}, true);
        if (!r.ok) return false;
        // Several rows may carry the same name; one matching password is enough. No row, like a
        // failed query, means refusal.
        for (const auto& row : r.rows.rows)
            if (secrets::VerifyPassword(vb::IsNull(row[0]) ? QString() : row[0].toString(), password)) return true;
        return false;
    }
    QString Server(const QString&) const override { return QStringLiteral("(local)"); }
    QString Database(const QString&, const QString& file) const override { return file; }
    QString Beside(const QString& other, const QString& file) const override {
        // The other database is looked for in the same folder: "b" beside /data/a.db gives
        // /data/b.db.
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
        // SQLite creates the file but not its folders, so missing ones are made first.
        QDir().mkpath(QFileInfo(file).absolutePath());
        sqlite3* db = nullptr;
        const QByteArray local = QFile::encodeName(file);
        int rc = sqlite3_open_v2(local.constData(), &db,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXCLUSIVE, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_exec(db, "PRAGMA user_version = 0", nullptr, nullptr, nullptr);
        // Needed after a failed open too, as SQLite usually hands back a handle even then; closing
        // a null one does nothing.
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
        // The connection is closed first because Windows won't delete a file that is still open.
        connection.Close();
        QFile::remove(file);
    }
    bool Exists(const QString& file, const std::function<bool()>&) const override { return QFileInfo::exists(file); }
    // Stricter than Exists: a folder of that name exists, yet counts as missing here.
    bool MissingBeforeOpen(const QString& file) const override { return !QFileInfo(file).isFile(); }
    // Paths are compared as plain text, so two spellings of one file count as different.
    bool Same(const QString& fileA, const QString& fileB) const override { return fileA == fileB; }
    bool GrantLogin(Connection&, const QString&, const QString&, bool* created) const override {
        *created = false;
        return true;
    }
    bool UnknownLoginIsOperator() const override { return true; }
};

}  // namespace

const Dialect& Dialect::Sqlite() {
    // Constructed on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const SqliteDialect dialect;
    return dialect;
}

}  // namespace ado
