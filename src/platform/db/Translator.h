// Turns one SQL Server statement into the engine's text. Each rewrite is a named step over the
// tokens, applied outside literals and names only: owners, table hints, COLLATE, DELETE without
// FROM, INSERT without a column list, CONVERT/CAST, functions, TOP, @@globals, date literals,
// expressions typed as the server types them ("+" between texts, char padding), text comparison rules, and the DDL of tables, indexes and views.
#pragma once
#include "Catalog.h"
#include "Dialect.h"
#include "SqlBatch.h"
#include <vector>

namespace ado::sql {

struct Param {
    int literal = -1;    // index into the statement's literals (from its first one)
    bool date = false;   // read as a date and stored in the canonical form
    bool number = false; // a number literal, bound as a number
    bool negative = false; // the number with its unary minus
    uint8_t derive = 0;  // a value made from the LIKE pattern `literal` (Translator::LikeValue)
    int escape = -1;     // with derive: the literal of the pattern's ESCAPE character, -1 for none
};

struct Compiled {
    StmtKind kind = StmtKind::Invalid;
    QStringList sql;              // engine statements to run in order (DDL may need several)
    std::vector<Param> params;    // for sql[0]
    long errorNative = 0;
    QString errorText;
    QString table;                // target of INSERT/UPDATE/DELETE, the source of a single-table SELECT
    bool identityInsert = false;  // INSERT into a table with an identity column
    bool ddl = false;
    std::vector<SqlType> columns; // a SELECT's result columns as SQL Server types them (NumberStep)
    bool session = false;         // reads the session's @@IDENTITY, @@ROWCOUNT or @@TRANCOUNT
    QStringList databases;        // other databases of the server it names (Backend::ReachDatabase)
    // LIKE sites (numbered as Translator::LikeSites) that a trigram index serves in a statement
    // also served by walking the table in the statement's order up to its TOP: when the trigram
    // index finds many rows, the walk gives the first ones sooner (class 'c').
    struct OrderedAlternative {
        int site;
        QString index;
        QString table, column, folded;   // the ORDER BY's first column, the LIKE's folded copy (Backend::TrigramProbe)
        bool descending = false;         // that column's direction
    };
    std::vector<OrderedAlternative> orderedAlternatives;
    // What the connection keeps beside the translation: the engine's prepared statement, the
    // result columns as the engine gave them and as the statement spells and types them, and the
    // expression columns whose values take the type of `columns` (read once per engine columns).
    mutable Backend::Slot slot;
    mutable ColumnsPtr engineColumns, spelledColumns;
    mutable std::vector<size_t> retyped;
};

struct TranslateOptions {
    bool inlineLiterals = false;            // literals written into the text instead of parameters
    const std::vector<QString>* literals = nullptr;   // values, needed with inlineLiterals
    const QHash<QString, bool>* identityInsertOn = nullptr;   // tables with SET IDENTITY_INSERT ON
    const QString* likeClasses = nullptr;   // one per LIKE site (LikeClass); read from the literals when null
};

class Translator {
public:
    // `database`: the name of the connection's own database, which a three-part name may give.
    Translator(const Dialect& dialect, Catalog& catalog, QString database = QString())
        : d_(dialect), cat_(catalog), database_(std::move(database)) {}

    Compiled Compile(const Statement& statement, const TranslateOptions& options);
    // The condition of an IF as a one-value query (1 or 0).
    Compiled CompileCondition(const Tokens& condition, const TranslateOptions& options);

    // Text in, text out (literals inline): what tests compare.
    QString TranslateText(const QString& tsql, QString* error = nullptr);
    // The values of a statement's parameters from the batch's literals (its own counted from
    // literalBase) as the engine binds them; false when a date literal is no date. `bound`, when
    // given, holds beside each literal the value given for it with the batch (invalid for one
    // written in the text): numbers and dates are taken from it as they are.
    static bool Values(const Compiled& c, const std::vector<QString>& literals, int literalBase, const Dialect& dialect,
                       std::vector<vb::Variant>& out, const std::vector<vb::Variant>* bound = nullptr);
    // The engine text of a translation with its parameters' values written into it, as a
    // translation with inline literals writes them (for more values than an engine binds); false
    // when a date literal is no date.
    static bool InlineValues(const Compiled& c, const std::vector<QString>& literals, int literalBase,
                             const Dialect& dialect, QString& sql, const std::vector<vb::Variant>* bound = nullptr);
    // One statement as the connection has the engine run it: its text and bound values (for
    // plans and for comparisons with the engine alone); error set when it cannot be translated.
    struct EngineStatement { QString sql; std::vector<vb::Variant> values; QString error; };
    // With `engine`, also the choice the connection makes there between a trigram index and an
    // ordered scan (ChooseScans).
    EngineStatement ForEngine(const QString& tsql, Backend* engine = nullptr);

    // Where a statement's LIKE patterns are single literals (the pattern's literal and its
    // ESCAPE literal, -1 for none): their class decides the translation (LikeClass), so equal
    // statements with patterns of other classes translate apart.
    struct LikeSite { int pattern = -1, escape = -1; };
    static std::vector<LikeSite> LikeSites(const Tokens& tokens);
    // 'P' a fixed start (looked up as a range of the column), 'S' one looked up in the value form
    // (Dialect::ValueFormRange), 'C' one run of three or more plain characters and 'M' several
    // (looked up by a trigram index where there is one), 'D' and 'N' those two with shorter runs
    // beside them where the dialect looks those up too (Dialect::ShortRunsFilter), 'O' matched row
    // by row; the caller may make a 'C' or 'D' a 'c', matched row by row (Compiled::orderedAlternatives).
    char LikeClass(const QString& pattern, const QString& escape) const;
    // The classes with a 'c' for each ordered alternative of `c` whose trigram index finds many
    // rows (Backend::TrigramFindsMany); sites counted from literalBase.
    static QString ChooseScans(const Compiled& c, const std::vector<LikeSite>& sites, const std::vector<QString>& literals,
                               int literalBase, QString classes, Backend& backend);
    // The values a translation takes from a LIKE pattern (Param::derive).
    enum : uint8_t { kLikeStart = 1, kLikeEnd = 2, kLikeTrigrams = 3, kLikeShortRuns = 4 };
    static QString LikeValue(int derive, const QString& pattern, const QString& escape, const Dialect& dialect);

private:
    struct Scope;
    struct Typer;
    const Dialect& d_;
    Catalog& cat_;
    QString database_;

    bool Dml(Tokens& t, StmtKind kind, const TranslateOptions& o, Compiled& out);
    // Three-part names: the connection's own database is left out, another one named as its schema.
    void DatabaseNames(Tokens& t, Compiled& out);
    // Calls of the shop database's own functions, written out as their definitions.
    bool ShopFunctions(Tokens& t, Compiled& out);
    void RemoveOwners(Tokens& t);
    void RemoveTableHints(Tokens& t);
    void SelectListAliases(Tokens& t);
    bool WriteThroughView(Tokens& t, StmtKind kind, Compiled& out);
    bool RewriteCollate(Tokens& t, Compiled& out);
    QString JoinedWrites(Tokens& t, StmtKind kind);
    // A view that shows one table whole read as that table where the table has hidden columns
    // (TableColumn::folded), so that the statement reaches them.
    void ReadWholeTableViews(Tokens& t);
    // "*" and "name.*" of select lists over a table with hidden columns (TableColumn::folded)
    // written as that table's columns.
    void ExpandStars(Tokens& t);
    void DerivedTables(const Tokens& t, Scope& scope);
    void DeleteWithoutFrom(Tokens& t);
    bool InsertColumnList(Tokens& t, const TranslateOptions& o, Compiled& out);
    // With `scope`, a text column converted to a text type is read as itself (cut to the width).
    bool RewriteConvertAndCast(Tokens& t, Compiled& out, const Scope* scope = nullptr);
    bool RewriteFunctions(Tokens& t, Compiled& out);
    void TopToLimit(Tokens& t);
    // ORDER BY … OFFSET s ROWS FETCH NEXT n ROWS ONLY (integer counts) as the engines' LIMIT n OFFSET s.
    void OffsetFetchToLimit(Tokens& t);
    bool RewriteGlobals(Tokens& t, Compiled& out);
    void DateLiterals(Tokens& t, const Scope& scope, StmtKind kind);
    void TextExpressions(Tokens& t, const Scope& scope);
    // `walked`, when given, is set to the table a LIKE is matched on row by row in a walk of the
    // ORDER BY's order (class 'c'); left as it is otherwise.
    bool RewriteLike(Tokens& t, const Scope& scope, const TranslateOptions& o, Compiled& out,
                     const TableInfo** walked = nullptr);
    // A walk of "SELECT … FROM table WHERE … ORDER BY … LIMIT n" of one table that reads whole
    // rows ("*") as the first n rows' primary keys, then those rows by key
    // (Dialect::WalksByKeysFirst); nothing for any other form. (A walk of a few columns may be
    // read from an index that holds them, which the keys' subquery would not be.)
    void KeysFirst(Tokens& t, const TableInfo& table) const;
    static Tokens UnindexedForm(const QString& form, const Tokens& expression);
    Tokens FoldedForm(const Tokens& t, const QString& text, const Token& pattern, size_t from, size_t to, size_t escape,
                      const QString& folded) const;
    void WriteOrderUnindexed(Tokens& t, const Tokens& column) const;
    void TextComparisons(Tokens& t);
    void NullOrdering(Tokens& t, const Scope& scope);
    void RewriteOperators(Tokens& t);
    bool Finish(Tokens& t, const TranslateOptions& o, Compiled& out);

    bool CreateTable(Tokens& t, const TranslateOptions& o, Compiled& out);
    bool CreateIndex(Tokens& t, Compiled& out);
    // An index key that is an expression, as a comparison with it is translated; empty when it is none.
    QString IndexExpression(const QString& table, const QString& expression);
    // The form a LIKE on `expression` is matched in, where the engine rewrites LIKE; empty when
    // the probe does not translate.
    QString LikeValueForm(const QString& table, const QString& expression);
    // The filter of a filtered index (CREATE INDEX … WHERE condition), as a WHERE on the table is
    // translated; empty when the probe does not translate.
    QString IndexFilter(const QString& table, const QString& condition);
    bool PopulateFulltextIndex(Tokens& t, Compiled& out);
    bool CreateFulltextIndex(Tokens& t, size_t on, Compiled& out);
    bool CreateView(Tokens& t, const TranslateOptions& o, Compiled& out);
    bool CreateTrigger(Tokens& t, const TranslateOptions& o, Compiled& out);
    bool AlterTable(Tokens& t, const TranslateOptions& o, Compiled& out);
    bool Drop(Tokens& t, Compiled& out);
    bool Truncate(Tokens& t, Compiled& out);
    bool ColumnDefinition(const Tokens& def, const TranslateOptions& o, Compiled& out, QString& text,
                          QString& name, bool& identity, long long& seed, bool& pk, bool& unique, bool forAlter);
    QString Expression(const Tokens& tokens, const TranslateOptions& o, Compiled& out, bool& ok);
};

}  // namespace ado::sql
