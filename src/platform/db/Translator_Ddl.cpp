// The translator's DDL: tables, indexes, views and their changes, as each engine writes them.
#include "Translator.h"
#include "NumberStep.h"
#include "SqlDates.h"
#include "TranslatorScope.h"
#include "TranslatorSteps.h"
#include <QSet>
#include <algorithm>
#include <functional>

namespace ado::sql {
using namespace steps;

// ---------------------------------------------------------------------------------------------
// DDL

QString Translator::Expression(const Tokens& tokens, const TranslateOptions& o, Compiled& out, bool& ok) {
    // Works on a copy, since the steps below rewrite the tokens in place and the caller's list
    // must stay as it was.
    Tokens t = tokens;
    TranslateOptions inl = o;
    // Literals are written into the text itself: just the SQL string goes back to the caller, so a
    // value kept beside it would be lost.
    inl.inlineLiterals = true;
    Compiled c;
    // The steps stop at the first that fails, and c then holds its error. A separate Compiled
    // keeps the fragment out of out.sql, where it would be taken for a statement of its own.
    ok = RewriteConvertAndCast(t, c) && RewriteFunctions(t, c) && RewriteGlobals(t, c);
    if (ok) {
        // An empty scope resolves no column, so the text step gets no column types here, not even
        // for a CHECK that names columns of the table being created.
        Scope none;
        TextExpressions(t, none);
        ok = Finish(t, inl, c);
    }
    // On failure just the error is handed on; the empty string returned means nothing, and callers
    // must test ok.
    if (!ok) { out.errorNative = c.errorNative; out.errorText = c.errorText; return QString(); }
    return c.sql.value(0);
}

// Reads one column as name, type and then options in any order. Each option moves i past its own
// tokens, and the pieces are gathered in separate strings so that the text can be put together in
// a fixed order at the end. The flags tell the caller what the text alone does not: CreateTable
// builds the key and the seed from them, AlterTable refuses them.
bool Translator::ColumnDefinition(const Tokens& d, const TranslateOptions& o, Compiled& out, QString& text,
                                  QString& name, bool& identity, long long& seed, bool& pk, bool& unique, bool forAlter) {
    if (d.empty() || !d[0].IsNameLike()) { Fail(out, 102, "Incorrect syntax near ','."); return false; }
    name = d[0].text;
    size_t i = 1;
    QString typeText;
    if (i < d.size() && d[i].IsNameLike()) {
        // The type is glued together without blanks for ParseSqlType: DECIMAL ( 10 , 2 ) becomes
        // "DECIMAL(10,2)". With the ")" missing, Close gives the size, k stops there and i ends
        // past the end, so the option loop does not run.
        typeText = d[i].text;
        ++i;
        if (i < d.size() && d[i].Is("PRECISION")) { typeText += " precision"; ++i; }
        if (i < d.size() && d[i].IsOp("(")) {
            size_t c = Close(d, i);
            for (size_t k = i; k <= c && k < d.size(); ++k) typeText += d[k].text;
            i = c + 1;
        }
    }
    SqlType type = ParseSqlType(typeText);
    if (type.cls == TypeClass::Unknown) {
        // With no type written, the message names the column instead.
        Fail(out, 2715, QString("Cannot find data type %1.").arg(typeText.isEmpty() ? name : typeText));
        return false;
    }
    // A text column compares without regard to case unless a COLLATE option below says otherwise;
    // other types start with no collation.
    QString collation = type.IsText() ? d_.Collation(TextCompare::CaseInsensitive) : QString();
    bool notNull = false;
    QString defaultText, checks, refs;
    // The outputs are set here whatever the caller passed in; a column without IDENTITY(n, 1)
    // reports seed 1.
    identity = false; pk = false; unique = false; seed = 1;
    // CONSTRAINT skips itself and its name, and the constraint proper is read on the next turn as
    // if it had none. Sort and clustering words are passed over, and a word that is no known
    // option is a syntax error.
    while (i < d.size()) {
        const Token& w = d[i];
        if (w.Is("IDENTITY")) {
            identity = true;
            ++i;
            if (i < d.size() && d[i].IsOp("(")) {
                // IDENTITY(100, 1) gives seed 100. A step other than 1 is refused rather than
                // dropped, since the dialect's identity column is given no step.
                size_t c = Close(d, i);
                auto parts = SplitCommas(d, i + 1, c);
                if (!parts.empty()) seed = RenderRange(d, parts[0].first, parts[0].second).toLongLong();
                if (parts.size() > 1 && RenderRange(d, parts[1].first, parts[1].second).trimmed() != "1") {
                    Fail(out, 102, "Incorrect syntax near 'IDENTITY'.");
                    return false;
                }
                i = c + 1;
            }
        } else if (w.Is("NOT") && i + 1 < d.size() && d[i + 1].Is("NULL")) { notNull = true; i += 2; }
        else if (w.Is("NULL")) ++i;
        else if (w.Is("CONSTRAINT")) i += 2;
        else if (w.Is("ROWGUIDCOL") || w.Is("CLUSTERED") || w.Is("NONCLUSTERED") || w.Is("ASC") || w.Is("DESC")) ++i;
        else if (w.Is("PRIMARY") && i + 1 < d.size() && d[i + 1].Is("KEY")) { pk = true; i += 2; }
        else if (w.Is("UNIQUE")) { unique = true; ++i; }
        else if (w.Is("COLLATE") && i + 1 < d.size()) {
            // _CS is tested before _AI, so a name with both, such as Latin1_General_CS_AI, counts
            // as case sensitive. A name with neither falls to case insensitive.
            QString c = d[i + 1].text.toUpper();
            collation = d_.Collation(c.contains("_CS") ? TextCompare::CaseSensitive
                                     : c.contains("_AI") ? TextCompare::CaseAccentInsensitive
                                                         : TextCompare::CaseInsensitive);
            i += 2;
        } else if (w.Is("DEFAULT")) {
            // Finds where the value ends: a whole parenthesis, or an optional minus, one token and
            // the argument list after it. For DEFAULT GETDATE() the range is GETDATE, "(" and ")";
            // for DEFAULT -1 it is the minus and the 1. Whatever follows is the next option.
            size_t from = ++i;
            if (i < d.size() && d[i].IsOp("(")) i = Close(d, i) + 1;
            else {
                if (i < d.size() && d[i].IsOp("-")) ++i;
                if (i < d.size()) ++i;
                if (i < d.size() && d[i].IsOp("(")) i = Close(d, i) + 1;
            }
            // i can stand past the end after an unbalanced parenthesis, hence the qMin.
            Tokens expr(d.begin() + static_cast<long>(from), d.begin() + static_cast<long>(qMin(i, d.size())));
            // The expression is translated without its column, so the strings of a date column's
            // default are marked as dates here, while the type is still known.
            if (type.IsDate()) for (auto& e : expr) if (e.kind == Tok::String) e.date = true;
            bool ok = false;
            QString x = Expression(expr, o, out, ok);
            if (!ok) return false;
            // DEFAULT 0 is written as DEFAULT (0); a text that already opens with a parenthesis is
            // left as it is.
            defaultText = " DEFAULT " + (x.startsWith('(') ? x : "(" + x + ")");
        } else if (w.Is("CHECK") && i + 1 < d.size() && d[i + 1].IsOp("(")) {
            // The range takes in both parentheses, so the translated text goes after CHECK with
            // none added.
            size_t c = Close(d, i + 1);
            Tokens expr(d.begin() + static_cast<long>(i) + 1, d.begin() + static_cast<long>(c) + 1);
            bool ok = false;
            QString x = Expression(expr, o, out, ok);
            if (!ok) return false;
            checks += " CHECK " + x;
            i = c + 1;
        } else if (w.Is("FOREIGN") || w.Is("REFERENCES")) {
            // Skips FOREIGN KEY, so that both spellings start at REFERENCES. The clause then runs
            // up to a word that starts another option, and column lists in parentheses are stepped
            // over whole.
            if (w.Is("FOREIGN")) i += 2;
            size_t from = i;
            ++i;   // REFERENCES
            while (i < d.size()) {
                if (d[i].IsOp("(")) { i = Close(d, i) + 1; continue; }
                if (d[i].Is("NOT") || d[i].Is("NULL") || d[i].Is("DEFAULT") || d[i].Is("CHECK") || d[i].Is("CONSTRAINT") ||
                    d[i].Is("PRIMARY") || d[i].Is("UNIQUE") || d[i].Is("COLLATE"))
                    break;
                ++i;
            }
            Tokens r(d.begin() + static_cast<long>(from), d.begin() + static_cast<long>(i));
            // Name tokens get the engine's quotes; tokens of other kinds, such as the keywords,
            // stay as written.
            for (auto& x : r) if (x.kind == Tok::Name) x = RawTok(d_.QuoteName(x.text), x.space);
            refs += " " + Render(r);
        } else {
            Fail(out, 102, QString("Incorrect syntax near '%1'.").arg(w.text));
            return false;
        }
    }
    // The dialect's identity form stands in for the declared type, which just has to be numeric.
    // Returning here leaves the other options out of the text, but pk and unique still reach the
    // caller through their flags.
    if (identity) {
        if (!type.IsNumeric()) { Fail(out, 2749, QString("Identity column '%1' must be of data type int.").arg(name)); return false; }
        text = d_.QuoteName(name) + " " + d_.IdentityColumn();
        return true;
    }
    text = d_.QuoteName(name) + " " + d_.ColumnType(type);
    if (!collation.isEmpty()) text += " COLLATE " + collation;
    // A key column is NOT NULL even when the definition does not say so. A key declared apart from
    // its column is not known here; CreateTable adds NOT NULL for it afterwards.
    if (notNull || pk) text += " NOT NULL";
    text += defaultText;
    // An added column gets no UNIQUE in its text; AlterTable sees the flag and refuses the column.
    if (unique && !forAlter) text += " UNIQUE";
    text += checks + refs;
    // The declared width becomes a CHECK under a name made from the column's, so the limit holds
    // whatever type the dialect chose for the column.
    if (type.MaxWidth() > 0)
        text += " CONSTRAINT " + d_.QuoteName(d_.WidthCheckName(name)) + " CHECK (" +
                d_.WidthCheck(d_.QuoteName(name), type.MaxWidth()) + ")";
    return true;
}

// Each item between the outer commas is either a table constraint or a column. The primary key is
// written after all of them are read, because its form depends on whether any column is an
// identity, and that column may come after the constraint.
bool Translator::CreateTable(Tokens& t, const TranslateOptions& o, Compiled& out) {
    size_t i = 1;
    while (i < t.size() && !t[i].Is("TABLE")) ++i;
    // Steps past TABLE; when the word was not found, i is now beyond the end and the next test
    // reports it.
    ++i;
    if (i >= t.size() || !t[i].IsNameLike()) { Fail(out, 102, "Incorrect syntax near 'TABLE'."); return false; }
    QString table = t[i].text;
    out.table = table;
    size_t open = i + 1;
    if (open >= t.size() || !t[open].IsOp("(")) { Fail(out, 102, QString("Incorrect syntax near '%1'.").arg(table)); return false; }
    size_t close = Close(t, open);
    if (close >= t.size()) { Fail(out, 102, "Incorrect syntax near ')'."); return false; }
    QStringList columns, constraints, names;
    QStringList pkColumns;
    QString identityColumn;
    long long seed = 1;
    QStringList pkInline;
    // Close and SplitCommas count nesting, so the comma in DECIMAL(10,2) does not end a column.
    for (auto [a, b] : SplitCommas(t, open + 1, close)) {
        Tokens d(t.begin() + static_cast<long>(a), t.begin() + static_cast<long>(b));
        if (d.empty()) continue;
        size_t k = 0;
        // Skips CONSTRAINT and its name; the constraint is written without the name.
        if (d[0].Is("CONSTRAINT")) k = 2;
        if (k < d.size() && (d[k].Is("PRIMARY") || d[k].Is("UNIQUE") || d[k].Is("FOREIGN") || d[k].Is("CHECK"))) {
            bool isPk = d[k].Is("PRIMARY");
            // Words between the kind and its list, as in PRIMARY KEY CLUSTERED (A, B), are passed
            // over by going to the first parenthesis.
            size_t p = k;
            while (p < d.size() && !d[p].IsOp("(")) ++p;
            size_t pc = Close(d, p);
            if (p >= d.size()) { Fail(out, 102, QString("Incorrect syntax near '%1'.").arg(d[k].text)); return false; }
            if (d[k].Is("CHECK")) {
                Tokens expr(d.begin() + static_cast<long>(p), d.begin() + static_cast<long>(pc) + 1);
                bool ok = false;
                QString x = Expression(expr, o, out, ok);
                if (!ok) return false;
                constraints << "CHECK " + x;
                continue;
            }
            QStringList cols;
            // Takes the first token of each part, so A DESC gives A: the direction is not carried
            // over.
            for (auto [ca, cb] : SplitCommas(d, p + 1, pc)) if (cb > ca) cols << d[ca].text;
            QStringList quoted;
            for (const auto& c : cols) quoted << d_.QuoteName(c);
            // Kept for after the loop, when the identity column is known.
            if (isPk) { pkColumns = cols; continue; }
            if (d[k].Is("UNIQUE")) { constraints << "UNIQUE (" + quoted.join(", ") + ")"; continue; }
            // FOREIGN KEY (cols) REFERENCES t (cols) [ON …]
            Tokens r(d.begin() + static_cast<long>(pc) + 1, d.end());
            for (auto& x : r) if (x.kind == Tok::Name) x = RawTok(d_.QuoteName(x.text), x.space);
            constraints << "FOREIGN KEY (" + quoted.join(", ") + ") " + Render(r).trimmed();
            continue;
        }
        QString text, name;
        bool identity = false, pk = false, unique = false;
        long long s = 1;
        if (!ColumnDefinition(d, o, out, text, name, identity, s, pk, unique, false)) return false;
        // The seed belongs to this column and is set by a statement of its own after the table's.
        if (identity) { identityColumn = name; seed = s; }
        if (pk) pkInline << name;
        columns << text;
        names << name;
    }
    // A key declared as a table constraint wins over PRIMARY KEY on a column; the latter counts
    // when there is no such constraint.
    if (pkColumns.isEmpty()) pkColumns = pkInline;
    if (!pkColumns.isEmpty()) {
        // A key made of the identity column alone adds no constraint. So ID INT IDENTITY PRIMARY
        // KEY writes none, a key (A, B) beside an identity becomes UNIQUE (A, B), and without an
        // identity it is PRIMARY KEY (A, B).
        bool isIdentityKey = pkColumns.size() == 1 && pkColumns[0].compare(identityColumn, Qt::CaseInsensitive) == 0;
        if (!isIdentityKey) {
            QStringList quoted;
            for (const auto& c : pkColumns) quoted << d_.QuoteName(c);
            // With an identity column the engine's row key is the identity; the declared key stays unique.
            constraints.prepend((identityColumn.isEmpty() ? "PRIMARY KEY (" : "UNIQUE (") + quoted.join(", ") + ")");
        }
        // Key columns never take NULL.
        for (auto& col : columns) {
            for (const auto& c : pkColumns) {
                // The quoted name with a blank after it must open the definition, so a key column
                // A does not match a column AB.
                QString q = d_.QuoteName(c) + " ";
                if (col.startsWith(q) && !col.contains(" NOT NULL") && !col.contains(d_.IdentityColumn())) {
                    // NOT NULL goes before the first of DEFAULT, CONSTRAINT or CHECK that is
                    // found, tried in that order, and otherwise at the end. So a column A with
                    // DEFAULT (0) gets A, its type, NOT NULL, DEFAULT (0).
                    int pos = col.indexOf(" DEFAULT");
                    if (pos < 0) pos = col.indexOf(" CONSTRAINT");
                    if (pos < 0) pos = col.indexOf(" CHECK");
                    if (pos < 0) col += " NOT NULL"; else col.insert(pos, " NOT NULL");
                }
            }
        }
    }
    // Columns come first and constraints after them, as CREATE TABLE requires. The seed follows as
    // a later statement because it needs the table to exist.
    out.sql << "CREATE TABLE " + d_.QuoteName(table) + " (" + (columns + constraints).join(", ") + ")";
    if (!identityColumn.isEmpty() && seed != 1) out.sql << d_.IdentitySeed(table, seed);
    out.sql << d_.DeclaredNames(table, names, true);
    return true;
}

// CREATE FULLTEXT INDEX ON table (column [LANGUAGE …], …) [KEY INDEX name] […]: a trigram index on
// each text column, which serves LIKE with a run of plain characters (Backend::TrigramIndex).
bool Translator::CreateFulltextIndex(Tokens& t, size_t on, Compiled& out) {
    // The parameter on is the position where ON must stand; CreateIndex passes the second token
    // after FULLTEXT.
    if (on + 2 >= t.size() || !t[on].Is("ON") || !t[on + 1].IsNameLike() || !t[on + 2].IsOp("(")) {
        Fail(out, 102, "Incorrect syntax near 'INDEX'.");
        return false;
    }
    const QString table = t[on + 1].text;
    // The table must be in the catalog, since the columns are checked and typed from it. From here
    // on its name is the catalog's, not the one written.
    TableInfoPtr info = cat_.Find(table);
    if (!info || info->isView) { Fail(out, 208, QString("Invalid object name '%1'.").arg(table)); return false; }
    out.table = info->name;
    const size_t close = Close(t, on + 2);
    for (auto [a, b] : SplitCommas(t, on + 3, close)) {
        if (b <= a) continue;
        // Just the first token of each part is read, so LANGUAGE and its value have no effect, nor
        // has anything after the list.
        const TableColumn* c = info->Find(t[a].text);
        if (!c) { Fail(out, 207, QString("Invalid column name '%1'.").arg(t[a].text)); return false; }
        if (!c->type.IsText()) {
            Fail(out, 7670, QString("Column '%1' cannot be used for full-text search because it is not a character-based "
                                    "column.").arg(c->name));
            return false;
        }
        out.sql << d_.TrigramIndex(info->name, c->name);
    }
    return true;
}

// ALTER FULLTEXT INDEX ON table START {FULL | INCREMENTAL} POPULATION: the engine keeps its
// trigram indexes up to date row by row, so only one kept in an earlier form is made again
// (Dialect::RefreshTrigramIndex).
bool Translator::PopulateFulltextIndex(Tokens& t, Compiled& out) {
    // The whole statement must be these eight tokens; AlterTable has already seen FULLTEXT at
    // position 1.
    const bool form = t.size() == 8 && t[2].Is("INDEX") && t[3].Is("ON") && t[4].IsNameLike() && t[5].Is("START") &&
                      (t[6].Is("FULL") || t[6].Is("INCREMENTAL")) && t[7].Is("POPULATION");
    if (!form) { Fail(out, 102, "Incorrect syntax near 'FULLTEXT'."); return false; }
    TableInfoPtr info = cat_.Find(t[4].text);
    if (!info || info->isView) { Fail(out, 208, QString("Invalid object name '%1'.").arg(t[4].text)); return false; }
    out.table = info->name;
    // Columns without a recorded trigram index are left alone. When there are none the statement
    // succeeds with no SQL at all.
    for (const auto& c : info->columns)
        if (!c.trigram.isEmpty()) out.sql << d_.RefreshTrigramIndex(info->name, c.name);
    return true;
}

// Gets the engine's form of a key by translating a whole SELECT that compares it with 'x' and
// cutting out the left side of the comparison. Doing it this way, instead of through Expression,
// gives the key the table's scope, just as a real query has.
QString Translator::IndexExpression(const QString& table, const QString& expression) {
    QString error;
    const QString probe = TranslateText("SELECT * FROM " + table + " WHERE " + expression + " = 'x'", &error);
    const int where = probe.indexOf(" WHERE ");
    // The last "=" is the probe's own, so one inside the expression stays part of it. The 7 used
    // below is the length of " WHERE ".
    const int equals = probe.lastIndexOf('=');
    // An empty result means the expression could not be translated; CreateIndex turns it into a
    // syntax error.
    if (!error.isEmpty() || where < 0 || equals <= where) return QString();
    return probe.mid(where + 7, equals - where - 7).trimmed();
}

// Works like IndexExpression, but the condition is the last thing in the probe, so all the text
// after WHERE is the filter. Empty means failure here too.
QString Translator::IndexFilter(const QString& table, const QString& condition) {
    QString error;
    const QString probe = TranslateText("SELECT * FROM " + table + " WHERE " + condition, &error);
    const int where = probe.indexOf(" WHERE ");
    if (!error.isEmpty() || where < 0) return QString();
    return probe.mid(where + 7).trimmed();
}

// Gives the left side of a translated LIKE, for an index on that very form. Call it where
// LikeRewrite has an operator: the cut is made at that operator.
QString Translator::LikeValueForm(const QString& table, const QString& expression) {
    // A pattern with no fixed start and no run: the LIKE is translated alone, "<form> op <pattern>".
    QString error;
    const QString probe = TranslateText("SELECT * FROM " + table + " WHERE " + expression + " LIKE '%'", &error);
    const QString op = " " + d_.LikeRewrite().op + " ";
    const int where = probe.indexOf(" WHERE ");
    // The search starts at WHERE, so the operator's text cannot be matched in the part before it.
    const int at = probe.indexOf(op, where < 0 ? 0 : where);
    if (!error.isEmpty() || where < 0 || at <= where) return QString();
    return probe.mid(where + 7, at - where - 7).trimmed();
}

// Writes the index itself and, where LIKE is rewritten, a second one under the suffix _like when
// the first key is a text column, plain or trimmed. Drop must know the same suffix and the same
// IndexName, or the second index would stay behind.
bool Translator::CreateIndex(Tokens& t, Compiled& out) {
    bool unique = false;
    size_t i = 1;
    for (; i < t.size() && !t[i].Is("INDEX"); ++i) {
        if (t[i].Is("UNIQUE")) unique = true;
        // A full-text index has another form altogether and leaves here, with the position two
        // tokens on, where its ON belongs.
        if (t[i].Is("FULLTEXT")) return CreateFulltextIndex(t, i + 2, out);
    }
    ++i;
    if (i + 2 >= t.size() || !t[i].IsNameLike() || !t[i + 1].Is("ON") || !t[i + 2].IsNameLike()) {
        Fail(out, 102, "Incorrect syntax near 'INDEX'.");
        return false;
    }
    QString index = t[i].text, table = t[i + 2].text;
    size_t open = i + 3;
    if (open >= t.size() || !t[open].IsOp("(")) { Fail(out, 102, QString("Incorrect syntax near '%1'.").arg(table)); return false; }
    size_t close = Close(t, open);
    // May be null. The index is then still written, but the steps that need a column's type, its
    // folded copy or its NOT NULL are left out.
    TableInfoPtr info = cat_.Find(table);
    QStringList cols, keys;
    QString trimmedKey;   // the first key when it is a text column with its blanks trimmed
    for (auto [a, b] : SplitCommas(t, open + 1, close)) {
        if (b <= a) continue;
        // A name followed by a parenthesis is a call, so the part is an expression key and not a
        // column.
        if (b > a + 1 && t[a + 1].IsOp("(")) {
            // keys is empty just for the first key, the one a lookup by a fixed start can use.
            // TrimmedColumn's 0 can stand for "none", as a key never begins at position 0.
            if (keys.isEmpty() && TrimmedColumn(t, a, b - 1)) {
                TableInfoPtr owner = cat_.Find(table);
                const TableColumn* c = owner ? owner->Find(t[TrimmedColumn(t, a, b - 1)].text) : nullptr;
                if (c && c->type.IsText())
                    trimmedKey = Render(Tokens(t.begin() + static_cast<long>(a), t.begin() + static_cast<long>(b)));
            }
            // An expression key (LTRIM(RTRIM(CODIGOBARRA))): indexed in the very form a comparison
            // with it is translated to, so that the engine serves that comparison from the index.
            const QString expr = IndexExpression(table, Render(Tokens(t.begin() + static_cast<long>(a),
                                                                      t.begin() + static_cast<long>(b))));
            if (expr.isEmpty()) { Fail(out, 102, QString("Incorrect syntax near '%1'.").arg(t[a].text)); return false; }
            // An empty name holds the expression's place, so that keys.front() is still the first
            // key of the index; the loop over the folded copies skips it.
            keys << QString();
            cols << "((" + expr + "))";
            continue;
        }
        keys << t[a].text;
        QString c = d_.QuoteName(t[a].text);
        const bool desc = a + 1 < b && t[a + 1].Is("DESC");
        if (desc) c += " DESC";
        // NULL placed as the translated ORDER BY places it, so that the index serves that order:
        // a column that holds no NULL is ordered there with the engine's default (NullOrdering).
        const TableColumn* keyColumn = info ? info->Find(t[a].text) : nullptr;
        // With the table or the column unknown, the key counts as one that may hold NULL and gets
        // the clause.
        if (!d_.NullsOrder(desc).isEmpty() && !(keyColumn && keyColumn->notNull)) c += " " + d_.NullsOrder(desc);
        cols << c;
    }
    // Null when the first key is no known column; no LIKE index is then made from it.
    const TableColumn* first = info && !keys.empty() ? info->Find(keys.front()) : nullptr;
    // INCLUDE (columns) after the keys: kept beside them where the engine keeps such columns
    // (Dialect::IndexIncludes), with the stored folded copies of its keys last.
    QString include;
    if (close + 2 < t.size() && t[close + 1].Is("INCLUDE") && t[close + 2].IsOp("(")) {
        const size_t end = Close(t, close + 2);
        QStringList included;
        for (auto [a, b] : SplitCommas(t, close + 3, end)) {
            // Each included column must be a single name: no expression and no direction.
            if (b != a + 1 || !t[a].IsNameLike()) { Fail(out, 102, "Incorrect syntax near 'INCLUDE'."); return false; }
            if (info && !info->Find(t[a].text)) {   // the engine that leaves the list out would not tell
                Fail(out, 1911, QString("Column name '%1' does not exist in the target table or view.").arg(t[a].text));
                return false;
            }
            included << d_.QuoteName(t[a].text);
        }
        if (included.isEmpty() || end >= t.size()) { Fail(out, 102, "Incorrect syntax near 'INCLUDE'."); return false; }
        // Every text key's copy, so that a walk of the index in its order matches a LIKE on
        // any of its keys on the entries alone (Translator::KeysFirst).
        for (const QString& key : keys)
            if (const TableColumn* k = info && !key.isEmpty() ? info->Find(key) : nullptr; k && !k->folded.isEmpty())
                included << d_.QuoteName(k->folded);
        // The list is checked in full even where the engine keeps no such columns, so a wrong
        // statement fails alike on each of them.
        if (d_.IndexIncludes()) include = " INCLUDE (" + included.join(", ") + ")";
        // Moves the end of the keys past the INCLUDE list, because the filter is looked for right
        // after close.
        close = end;
    }
    // A filtered index (WHERE after the keys, up to its WITH or ON options) keeps its filter.
    QString filter;
    if (close + 1 < t.size() && t[close + 1].Is("WHERE")) {
        // Only a WITH or ON outside parentheses ends the filter; inside them the words belong to
        // the condition.
        size_t end = close + 2;
        for (int depth = 0; end < t.size(); ++end) {
            if (t[end].IsOp("(")) ++depth;
            else if (t[end].IsOp(")")) --depth;
            else if (depth == 0 && (t[end].Is("WITH") || t[end].Is("ON"))) break;
        }
        const QString condition = RenderRange(t, close + 2, end);
        filter = IndexFilter(table, condition);
        if (filter.isEmpty()) { Fail(out, 102, "Incorrect syntax near 'WHERE'."); return false; }
        filter = " WHERE " + filter;
    }
    out.table = table;
    // The name is made from the table and the index together. Drop and AlterTable build it through
    // the same IndexName, so a change to it must hold for all of them.
    out.sql << QString("CREATE %1INDEX %2 ON %3 (%4)%5%6").arg(unique ? "UNIQUE " : "", d_.QuoteName(d_.IndexName(table, index)),
                                                               d_.QuoteName(table), cols.join(", "), include, filter);
    // Where LIKE is rewritten, an index led by a text column also gets one on the form LIKE
    // reads, so that a pattern with a fixed start is still an index lookup.
    const Dialect::LikeForm like = d_.LikeRewrite();
    // An index IX led by a text column A gets a partner named from IX_like. It is never UNIQUE and
    // has neither the INCLUDE list nor the filter.
    if (!like.op.isEmpty() && first && first->type.IsText())
        out.sql << QString("CREATE INDEX %1 ON %2 ((%3%4%5))")
                       .arg(d_.QuoteName(d_.IndexName(table, index + kLikeIndexSuffix)), d_.QuoteName(table), like.valueBefore,
                            d_.QuoteName(first->name), like.valueAfter);
    // The same for a trimmed column, on the form its LIKE is translated to.
    if (!like.op.isEmpty() && !trimmedKey.isEmpty()) {
        // trimmedKey is still in SQL Server's text, as LikeValueForm translates it itself. A
        // failure here fails the whole statement, although the main index is already in out.sql.
        const QString form = LikeValueForm(table, trimmedKey);
        if (form.isEmpty()) { Fail(out, 102, QString("Incorrect syntax near '%1'.").arg(trimmedKey)); return false; }
        out.sql << QString("CREATE INDEX %1 ON %2 ((%3))")
                       .arg(d_.QuoteName(d_.IndexName(table, index + kLikeIndexSuffix)), d_.QuoteName(table), form);
    }
    return true;
}

// The view's query goes through the same Dml step as a plain SELECT, so it reads as that query
// would. Its literals are written inline because a stored view can have no parameters.
bool Translator::CreateView(Tokens& t, const TranslateOptions& o, Compiled& out) {
    size_t i = 1;
    while (i < t.size() && !t[i].Is("VIEW")) ++i;
    ++i;
    if (i >= t.size() || !t[i].IsNameLike()) { Fail(out, 102, "Incorrect syntax near 'VIEW'."); return false; }
    QString view = t[i].text;
    size_t as = i + 1;
    QString columns;
    if (as < t.size() && t[as].IsOp("(")) {
        size_t c = Close(t, as);
        // The column list keeps its parentheses, and just its Name tokens are quoted anew.
        Tokens cols(t.begin() + static_cast<long>(as), t.begin() + static_cast<long>(c) + 1);
        for (auto& x : cols) if (x.kind == Tok::Name) x = RawTok(d_.QuoteName(x.text), x.space);
        columns = " " + Render(cols);
        as = c + 1;
    }
    // Passes over WITH and one word after it; the option is not carried to the engine.
    if (as + 1 < t.size() && t[as].Is("WITH")) as += 2;   // WITH SCHEMABINDING and the like
    if (as >= t.size() || !t[as].Is("AS")) { Fail(out, 102, QString("Incorrect syntax near '%1'.").arg(view)); return false; }
    Tokens body(t.begin() + static_cast<long>(as) + 1, t.end());
    TranslateOptions inl = o;
    inl.inlineLiterals = true;
    Compiled c;
    // The query is compiled apart, so that its text can be put behind CREATE VIEW instead of
    // standing as a statement of its own.
    if (!Dml(body, StmtKind::Select, inl, c)) { out.errorNative = c.errorNative; out.errorText = c.errorText; return false; }
    out.table = view;
    out.sql << "CREATE VIEW " + d_.QuoteName(view) + columns + " AS " + c.sql.value(0);
    return true;
}

// CREATE TRIGGER name ON table {AFTER | FOR} event [, event …] AS body: a body of INSERT, UPDATE
// and DELETE statements (alone or in BEGIN … END) run after each change of those kinds to the
// table, in the engine's own form (Dialect::ChangeTrigger).
bool Translator::CreateTrigger(Tokens& t, const TranslateOptions& o, Compiled& out) {
    // The shortest head is CREATE TRIGGER n ON t AFTER INSERT AS, eight tokens, so the fixed
    // positions up to 5 can be read. That a body follows AS is checked further down.
    if (t.size() < 8 || !t[2].IsNameLike() || !t[3].Is("ON") || !t[4].IsNameLike() || !(t[5].Is("AFTER") || t[5].Is("FOR"))) {
        Fail(out, 102, "Incorrect syntax near 'TRIGGER'.");
        return false;
    }
    const QString name = t[2].text;
    // The table must be in the catalog and be no view.
    TableInfoPtr info = cat_.Find(t[4].text);
    if (!info || info->isView) { Fail(out, 208, QString("Invalid object name '%1'.").arg(t[4].text)); return false; }
    QStringList events;
    size_t as = 6;
    for (; as < t.size() && !t[as].Is("AS"); ++as) {
        if (t[as].IsOp(",")) continue;
        if (!t[as].Is("INSERT") && !t[as].Is("UPDATE") && !t[as].Is("DELETE")) {
            Fail(out, 102, QString("Incorrect syntax near '%1'.").arg(t[as].text));
            return false;
        }
        // Upper case makes insert and INSERT one event, and one written twice is kept once.
        const QString event = t[as].text.toUpper();
        if (!events.contains(event)) events << event;
    }
    if (events.isEmpty() || as + 1 >= t.size()) { Fail(out, 102, "Incorrect syntax near 'AS'."); return false; }
    TranslateOptions inl = o;
    inl.inlineLiterals = true;
    QStringList body;
    // Calls itself for the statements of a block, which a plain lambda could not do by name, hence
    // std::function. Nested BEGIN … END blocks are flattened into body in the order written.
    std::function<bool(const Statement&)> one = [&](const Statement& s) {
        if (s.kind == StmtKind::Block) {
            for (const Statement& c : s.children)
                if (!one(c)) return false;
            return true;
        }
        // IF, SELECT, SET and the rest are refused: the body handed to the dialect is a plain list
        // of changes.
        if (s.kind != StmtKind::Insert && s.kind != StmtKind::Update && s.kind != StmtKind::Delete) {
            Fail(out, 102, QString("Incorrect syntax near '%1'.").arg(s.tokens.empty() ? QString() : s.tokens[0].text));
            return false;
        }
        // A copy, because Dml takes the tokens to rewrite them and s is const.
        Tokens st = s.tokens;
        Compiled c;
        if (!Dml(st, s.kind, inl, c)) { out.errorNative = c.errorNative; out.errorText = c.errorText; return false; }
        // One statement may compile to several; they all join the body, in order.
        body << c.sql;
        return true;
    };
    // Everything after AS is split as a batch of its own, so the body may hold several statements
    // without BEGIN … END.
    for (const Statement& s : SplitBatch(Tokens(t.begin() + static_cast<long>(as) + 1, t.end())))
        if (!one(s)) return false;
    out.table = info->name;
    out.sql << d_.ChangeTrigger(name, info->name, events, body);
    return true;
}

// Handles ADD, DROP CONSTRAINT and DROP COLUMN; another verb is a syntax error. An ADD with
// several items becomes separate statements, so ADD A INT, B INT gives two ADD COLUMN.
bool Translator::AlterTable(Tokens& t, const TranslateOptions& o, Compiled& out) {
    if (t.size() > 1 && t[1].Is("FULLTEXT")) return PopulateFulltextIndex(t, out);
    if (t.size() < 4 || !t[1].Is("TABLE") || !t[2].IsNameLike()) { Fail(out, 102, "Incorrect syntax near 'ALTER'."); return false; }
    QString table = t[2].text;
    out.table = table;
    QString head = "ALTER TABLE " + d_.QuoteName(table);
    const Token& verb = t[3];
    if (verb.Is("ADD")) {
        for (auto [a, b] : SplitCommas(t, 4, t.size())) {
            Tokens d(t.begin() + static_cast<long>(a), t.begin() + static_cast<long>(b));
            if (d.empty()) continue;
            size_t k = d[0].Is("CONSTRAINT") ? 2 : 0;
            if (k < d.size() && (d[k].Is("PRIMARY") || d[k].Is("UNIQUE"))) {
                // A key added later is made as a unique index. Without a name of its own it is
                // called after the table: for T, T_key.
                QString name = k == 2 ? d[1].text : table + "_key";
                size_t p = k;
                while (p < d.size() && !d[p].IsOp("(")) ++p;
                if (p >= d.size()) { Fail(out, 102, QString("Incorrect syntax near '%1'.").arg(d[k].text)); return false; }
                size_t pc = Close(d, p);
                QStringList cols;
                for (auto [ca, cb] : SplitCommas(d, p + 1, pc)) if (cb > ca) cols << d_.QuoteName(d[ca].text);
                out.sql << QString("CREATE UNIQUE INDEX %1 ON %2 (%3)")
                               .arg(d_.QuoteName(d_.IndexName(table, name)), d_.QuoteName(table), cols.join(", "));
                continue;
            }
            // These are refused as items of their own. A DEFAULT or CHECK written inside a
            // column's definition is still taken, by ColumnDefinition.
            if (k < d.size() && (d[k].Is("FOREIGN") || d[k].Is("CHECK") || d[k].Is("DEFAULT"))) {
                Fail(out, 102, QString("Incorrect syntax near '%1'.").arg(d[k].text));
                return false;
            }
            if (d[0].Is("COLUMN")) d.erase(d.begin());
            QString text, name;
            bool identity = false, pk = false, unique = false;
            long long seed = 1;
            // The last argument tells ColumnDefinition that this is an ALTER, so it leaves UNIQUE
            // out of the text.
            if (!ColumnDefinition(d, o, out, text, name, identity, seed, pk, unique, true)) return false;
            // Refused after the definition is read, since the flags are known only then; nothing
            // has been written for this column yet.
            if (identity || pk || unique) { Fail(out, 102, QString("Incorrect syntax near '%1'.").arg(name)); return false; }
            out.sql << head + " ADD COLUMN " + text;
            out.sql << d_.DeclaredNames(table, {name}, false);
        }
        return true;
    }
    if (verb.Is("DROP") && t.size() > 5 && t[4].Is("CONSTRAINT")) {
        // The counterpart of ADD CONSTRAINT above, which made an index under this same name. IF
        // EXISTS lets the statement pass when there is no such index.
        out.sql << "DROP INDEX IF EXISTS " + d_.QuoteName(d_.IndexName(table, t[5].text));
        return true;
    }
    if (verb.Is("DROP") && t.size() > 5 && t[4].Is("COLUMN")) {
        TableInfoPtr info = cat_.Find(table);
        const TableColumn* c = info ? info->Find(t[5].text) : nullptr;
        // The trigram index goes first, while the column it stands on still exists.
        if (c && !c->trigram.isEmpty()) out.sql << d_.DropTrigramIndex(info->name, c->name);
        out.sql << head + " DROP COLUMN " + d_.QuoteName(t[5].text);
        return true;
    }
    Fail(out, 102, QString("Incorrect syntax near '%1'.").arg(verb.text));
    return false;
}

bool Translator::Drop(Tokens& t, Compiled& out) {
    if (t.size() < 3) { Fail(out, 102, "Incorrect syntax near 'DROP'."); return false; }
    QString what = t[1].text.toUpper();
    size_t i = 2;
    bool ifExists = false;
    // IF EXISTS is read here once for each kind of object, and i then points at the first name.
    if (i + 1 < t.size() && t[i].Is("IF") && t[i + 1].Is("EXISTS")) { ifExists = true; i += 2; }
    QString exists = ifExists ? "IF EXISTS " : "";
    if (what == "TABLE" || what == "VIEW") {
        // DROP TABLE A, B becomes one DROP for each name, and out.table ends as the last of them.
        for (auto [a, b] : SplitCommas(t, i, t.size())) {
            if (b <= a) continue;
            out.table = t[a].text;
            // A table's trigram indexes may be objects of their own.
            TableInfoPtr info = what == "TABLE" ? cat_.Find(t[a].text) : nullptr;
            // These drops come before the table's own, for which the catalog's columns are still
            // at hand. A table the catalog does not know is dropped without them.
            if (info && !info->isView)
                for (const auto& c : info->columns)
                    if (!c.trigram.isEmpty()) out.sql << d_.DropTrigramIndex(info->name, c.name);
            out.sql << QString("DROP %1 %2%3").arg(what, exists, d_.QuoteName(t[a].text));
        }
        return !out.sql.isEmpty();
    }
    if (what == "FULLTEXT" && i + 2 < t.size() && t[i].Is("INDEX") && t[i + 1].Is("ON") && t[i + 2].IsNameLike()) {
        TableInfoPtr info = cat_.Find(t[i + 2].text);
        if (!info || info->isView) { Fail(out, 208, QString("Invalid object name '%1'.").arg(t[i + 2].text)); return false; }
        out.table = info->name;
        // Goes over each text column, not just those with a recorded trigram index as DROP TABLE
        // does.
        for (const auto& c : info->columns)
            if (c.type.IsText()) out.sql << d_.DropTrigramIndex(info->name, c.name);
        return true;
    }
    if (what == "INDEX" && i < t.size()) {
        QString table, index;
        // Both spellings lead to the same index: T.IX has the table first, IX ON T has it last.
        if (i + 2 < t.size() && t[i + 1].IsOp(".")) { table = t[i].text; index = t[i + 2].text; }
        else if (i + 2 < t.size() && t[i + 1].Is("ON")) { index = t[i].text; table = t[i + 2].text; }
        else { Fail(out, 102, "Incorrect syntax near 'INDEX'."); return false; }
        out.sql << "DROP INDEX " + exists + d_.QuoteName(d_.IndexName(table, index));
        // The partner that CreateIndex may have made goes too. IF EXISTS is needed even when the
        // statement has none, because an index not led by a text column never had one.
        if (!d_.LikeRewrite().op.isEmpty())
            out.sql << "DROP INDEX IF EXISTS " + d_.QuoteName(d_.IndexName(table, index + kLikeIndexSuffix));
        return true;
    }
    Fail(out, 102, QString("Incorrect syntax near '%1'.").arg(t[1].text));
    return false;
}

bool Translator::Truncate(Tokens& t, Compiled& out) {
    if (t.size() < 3 || !t[1].Is("TABLE") || !t[2].IsNameLike()) { Fail(out, 102, "Incorrect syntax near 'TRUNCATE'."); return false; }
    out.table = t[2].text;
    // The dialect gives the complete list of statements, so it is assigned and not appended.
    out.sql = d_.TruncateTable(t[2].text);
    return true;
}

}  // namespace ado::sql
