// The SQL Server to engine translation, step by step over tokens.
#include "Translator.h"
#include "NumberStep.h"
#include "SqlDates.h"
#include "TranslatorSteps.h"
#include <QSet>
#include <algorithm>
#include <functional>

namespace ado::sql {

namespace steps {
Token TokenOf(Tok kind, const QString& text, bool space) {
    Token t;
    t.kind = kind;
    t.text = text;
    t.space = space;
    return t;
}
Token RawTok(const QString& text, bool space) { return TokenOf(Tok::Raw, text, space); }
Token WordTok(const QString& text, bool space = true) { return TokenOf(Tok::Word, text, space); }
Token OpTok(const char* op, bool space) {
    Token t;
    t.kind = Tok::Op;
    t.text = QString::fromLatin1(op);
    t.space = space;
    return t;
}

// Index of the ")" that closes the "(" at open, or size when unbalanced.
size_t Close(const Tokens& t, size_t open) {
    int depth = 0;
    for (size_t i = open; i < t.size(); ++i) {
        if (t[i].IsOp("(")) ++depth;
        else if (t[i].IsOp(")") && --depth == 0) return i;
    }
    return t.size();
}

// Index of the "(" that the ")" at close closes, or -1 when unbalanced.
long Opening(const Tokens& t, size_t close) {
    int depth = 0;
    for (long o = static_cast<long>(close); o >= 0; --o) {
        if (t[o].IsOp(")")) ++depth;
        else if (t[o].IsOp("(") && --depth == 0) return o;
    }
    return -1;
}

// Splits [from, to) at top-level commas.
std::vector<std::pair<size_t, size_t>> SplitCommas(const Tokens& t, size_t from, size_t to) {
    std::vector<std::pair<size_t, size_t>> parts;
    int depth = 0;
    size_t start = from;
    for (size_t i = from; i < to; ++i) {
        if (t[i].IsOp("(")) ++depth;
        else if (t[i].IsOp(")")) --depth;
        else if (depth == 0 && t[i].IsOp(",")) { parts.emplace_back(start, i); start = i + 1; }
    }
    if (start < to || !parts.empty()) parts.emplace_back(start, to);
    return parts;
}

const QSet<QString>& Keywords() {
    static const QSet<QString> k = {
        "SELECT", "FROM", "WHERE", "AND", "OR", "NOT", "NULL", "IS", "IN", "LIKE", "BETWEEN", "THEN", "ELSE",
        "WHEN", "CASE", "END", "AS", "ON", "JOIN", "INNER", "LEFT", "RIGHT", "OUTER", "FULL", "CROSS", "GROUP",
        "ORDER", "BY", "HAVING", "UNION", "ALL", "DISTINCT", "TOP", "PERCENT", "INTO", "VALUES", "SET",
        "UPDATE", "DELETE", "INSERT", "EXISTS", "ASC", "DESC", "COLLATE", "ESCAPE", "WITH", "TABLE", "INDEX",
        "VIEW", "KEY", "PRIMARY", "UNIQUE", "CHECK", "DEFAULT", "REFERENCES", "CONSTRAINT", "FOREIGN", "ANY",
        "SOME", "EXCEPT", "INTERSECT", "CREATE", "ALTER", "DROP", "ADD", "COLUMN", "IF", "OVER", "TIES"};
    return k;
}
bool IsKeyword(const Token& t) { return t.kind == Tok::Word && Keywords().contains(t.text.toUpper()); }
// An engine's text as tokens, its parentheses as operators (so that the statement's nesting
// stays countable for the later steps).
Tokens FormTokens(const QString& text, bool space) {
    Tokens out;
    QString part;
    auto flush = [&] {
        if (part.trimmed().isEmpty()) { space = space || !part.isEmpty(); part.clear(); return; }
        out.push_back(RawTok(part.trimmed(), space || part.front().isSpace()));
        part.clear();
        space = false;
    };
    for (QChar c : text) {
        if (c == '(' || c == ')') {
            flush();
            out.push_back(OpTok(c == '(' ? "(" : ")", space));
            space = false;
        } else {
            part += c;
        }
    }
    flush();
    return out;
}

// The name of the second index that serves LIKE (after the index's own name).
const char* const kLikeIndexSuffix = "_like";

bool IsColumnToken(const Token& t) { return (t.kind == Tok::Name) || (t.kind == Tok::Word && !IsKeyword(t)); }
bool IsCompare(const Token& t) {
    return t.kind == Tok::Op && (t.text == "=" || t.text == "<>" || t.text == "!=" || t.text == "<" ||
                                 t.text == ">" || t.text == "<=" || t.text == ">=" || t.text == "!<" || t.text == "!>");
}

struct FunctionInfo { const char* name; bool text; };
// SQL Server functions the layer knows; text = returns text (its result compares as text).
const QHash<QString, bool>& KnownFunctions() {
    static const QHash<QString, bool> f = {
        {"COUNT", false}, {"COUNT_BIG", false}, {"SUM", false}, {"AVG", false}, {"MIN", false}, {"MAX", false},
        {"COALESCE", false}, {"NULLIF", false}, {"ISNULL", false}, {"ABS", false}, {"ROUND", false},
        {"LTRIM", true}, {"RTRIM", true}, {"UPPER", true}, {"LOWER", true}, {"REPLACE", true},
        {"SUBSTRING", true}, {"LEFT", true}, {"RIGHT", true}, {"SPACE", true}, {"REPLICATE", true},
        {"REVERSE", true}, {"STUFF", true}, {"STR", true}, {"CHAR", true}, {"NCHAR", true}, {"LEN", false}, {"CHARINDEX", false},
        {"GETDATE", false}, {"DATEADD", false}, {"DATEDIFF", false}, {"DATEPART", false}, {"YEAR", false},
        {"MONTH", false}, {"DAY", false}, {"ISNUMERIC", false}, {"DATALENGTH", false}, {"CEILING", false},
        {"FLOOR", false}, {"POWER", false}, {"SQRT", false}, {"SIGN", false}, {"ASCII", false}, {"UNICODE", false},
        {"ISDATE", false}};
    return f;
}

QString DatePartName(const QString& word) {
    static const QHash<QString, QString> p = {
        {"YEAR", "yyyy"}, {"YY", "yyyy"}, {"YYYY", "yyyy"}, {"QUARTER", "q"}, {"QQ", "q"}, {"Q", "q"},
        {"MONTH", "m"}, {"MM", "m"}, {"M", "m"}, {"DAYOFYEAR", "y"}, {"DY", "y"}, {"Y", "y"},
        {"DAY", "d"}, {"DD", "d"}, {"D", "d"}, {"WEEK", "ww"}, {"WK", "ww"}, {"WW", "ww"},
        {"WEEKDAY", "w"}, {"DW", "w"}, {"HOUR", "h"}, {"HH", "h"}, {"MINUTE", "n"}, {"MI", "n"}, {"N", "n"},
        {"SECOND", "s"}, {"SS", "s"}, {"S", "s"}, {"MILLISECOND", "ms"}, {"MS", "ms"}};
    return p.value(word.toUpper());
}

const QSet<QString>& TableHints() {
    static const QSet<QString> h = {"NOLOCK", "READUNCOMMITTED", "UPDLOCK", "ROWLOCK", "HOLDLOCK", "PAGLOCK",
                                    "TABLOCK", "TABLOCKX", "XLOCK", "READPAST", "READCOMMITTED", "REPEATABLEREAD",
                                    "SERIALIZABLE", "NOWAIT", "INDEX", "FASTFIRSTROW", "NOEXPAND", "FORCESEEK"};
    return h;
}

Compiled Fail(Compiled& out, long native, const QString& text) {
    out.errorNative = native;
    out.errorText = text;
    return out;
}
}  // namespace steps
using namespace steps;

// Tables a statement names, with their aliases.
struct Translator::Scope {
    QHash<QString, TableInfoPtr> byAlias;   // upper alias or table name -> table
    std::vector<TableInfoPtr> tables;
    struct Item { QString written; TableInfoPtr info; };   // as the statement names it (alias or table)
    std::vector<Item> items;

    // The table item a column reference belongs to (null when unknown or ambiguous).
    const Item* Owner(const QString& qualifier, const QString& column) const {
        const Item* found = nullptr;
        for (const auto& it : items) {
            if (!it.info) continue;
            if (!qualifier.isEmpty() ? it.written.compare(qualifier, Qt::CaseInsensitive) != 0 : !it.info->Find(column))
                continue;
            if (found) return nullptr;
            found = &it;
        }
        return found && found->info->Find(column) ? found : nullptr;
    }

    const TableColumn* Resolve(const QString& qualifier, const QString& column) const {
        if (!qualifier.isEmpty()) {
            auto it = byAlias.find(qualifier.toUpper());
            return it == byAlias.end() || !*it ? nullptr : (*it)->Find(column);
        }
        for (const auto& t : tables)
            if (t) if (const TableColumn* c = t->Find(column)) return c;
        return nullptr;
    }
    // Column reference ending at e (qualifier.column or column).
    const TableColumn* Before(const Tokens& t, long e) const {
        if (e < 0 || !IsColumnToken(t[e])) return nullptr;
        if (e >= 2 && t[e - 1].IsOp(".") && t[e - 2].IsNameLike()) return Resolve(t[e - 2].text, t[e].text);
        return Resolve(QString(), t[e].text);
    }
    // Column reference starting at s.
    const TableColumn* After(const Tokens& t, size_t s) const {
        if (s >= t.size() || !IsColumnToken(t[s])) return nullptr;
        if (s + 2 < t.size() && t[s + 1].IsOp(".") && IsColumnToken(t[s + 2])) {
            if (s + 3 < t.size() && t[s + 3].IsOp("(")) return nullptr;
            return Resolve(t[s].text, t[s + 2].text);
        }
        if (s + 1 < t.size() && (t[s + 1].IsOp("(") || t[s + 1].IsOp("."))) return nullptr;
        return Resolve(QString(), t[s].text);
    }
};

// ---------------------------------------------------------------------------------------------
// Statement-level entry points

Compiled Translator::Compile(const Statement& s, const TranslateOptions& o) {
    Compiled out;
    out.kind = s.kind;
    Tokens t = s.tokens;
    switch (s.kind) {
    case StmtKind::Select:
    case StmtKind::Insert:
    case StmtKind::Update:
    case StmtKind::Delete:
        Dml(t, s.kind, o, out);
        break;
    case StmtKind::CreateTable: out.ddl = true; RemoveOwners(t); CreateTable(t, o, out); break;
    case StmtKind::CreateIndex: out.ddl = true; RemoveOwners(t); CreateIndex(t, out); break;
    case StmtKind::CreateView: out.ddl = true; RemoveOwners(t); CreateView(t, o, out); break;
    case StmtKind::Alter: out.ddl = true; RemoveOwners(t); AlterTable(t, o, out); break;
    case StmtKind::Drop: out.ddl = true; RemoveOwners(t); Drop(t, out); break;
    case StmtKind::Truncate: out.ddl = true; RemoveOwners(t); Truncate(t, out); break;
    default:
        Fail(out, 102, QString("Incorrect syntax near '%1'.").arg(t.empty() ? QString() : t[0].text));
    }
    return out;
}

Compiled Translator::CompileCondition(const Tokens& condition, const TranslateOptions& o) {
    Tokens t;
    t.push_back(RawTok("SELECT CASE WHEN", false));
    t.push_back(OpTok("(", true));
    t.insert(t.end(), condition.begin(), condition.end());
    t.push_back(OpTok(")"));
    t.push_back(RawTok("THEN 1 ELSE 0 END"));
    Compiled out;
    out.kind = StmtKind::Select;
    Dml(t, StmtKind::Select, o, out);
    return out;
}

QString Translator::TranslateText(const QString& tsql, QString* error) {
    TokenizeResult tr = Tokenize(tsql);
    if (tr.errorNative) { if (error) *error = QString("%1 %2").arg(tr.errorNative).arg(tr.errorText); return QString(); }
    auto stmts = SplitBatch(tr.tokens);
    TranslateOptions o;
    o.inlineLiterals = true;
    o.literals = &tr.literals;
    QStringList parts;
    std::function<void(const Statement&)> one = [&](const Statement& s) {
        if (s.kind == StmtKind::If) {
            Compiled c = CompileCondition(s.tokens, o);
            if (c.errorNative && error && error->isEmpty()) *error = QString("%1 %2").arg(c.errorNative).arg(c.errorText);
            parts << "IF " + c.sql.join("; ");
            for (const auto& ch : s.children) one(ch);
            return;
        }
        if (s.kind == StmtKind::Block) { for (const auto& ch : s.children) one(ch); return; }
        if (s.kind == StmtKind::Invalid) {
            if (error && error->isEmpty()) *error = QString("%1 %2").arg(s.errorNative).arg(s.errorText);
            return;
        }
        if (s.kind == StmtKind::Begin || s.kind == StmtKind::Commit || s.kind == StmtKind::Rollback ||
            s.kind == StmtKind::Set || s.kind == StmtKind::Exec) {
            parts << Render(s.tokens);
            return;
        }
        Compiled c = Compile(s, o);
        if (c.errorNative && error && error->isEmpty()) *error = QString("%1 %2").arg(c.errorNative).arg(c.errorText);
        parts << c.sql;
    };
    for (const auto& s : stmts) one(s);
    return parts.join("; ");
}

bool Translator::Values(const Compiled& c, const std::vector<QString>& literals, int literalBase, const Backend& backend,
                        std::vector<vb::Variant>& out) {
    out.clear();
    out.reserve(c.params.size());
    for (const Param& p : c.params) {
        const QString& value = literals.at(static_cast<size_t>(literalBase + p.literal));
        if (p.derive) {
            const QString escape = p.escape >= 0 ? literals.at(static_cast<size_t>(literalBase + p.escape)) : QString();
            out.emplace_back(LikeValue(p.derive, value, escape, backend));
        } else if (p.number) {
            QVariant n = NumberValue(value);
            if (p.negative) n = n.typeId() == QMetaType::Double ? QVariant(-n.toDouble()) : QVariant(-n.toLongLong());
            out.emplace_back(n);
        } else if (p.date) {
            auto d = ParseSqlDate(value);
            if (!d) return false;
            out.emplace_back(CanonicalDate(*d));
        } else {
            out.emplace_back(value);
        }
    }
    return true;
}

QString Translator::ChooseScans(const Compiled& c, const std::vector<LikeSite>& sites, const std::vector<QString>& literals,
                                int literalBase, QString classes, Backend& backend) {
    for (const auto& alternative : c.orderedAlternatives) {
        const LikeSite& site = sites.at(static_cast<size_t>(alternative.site));
        const auto literal = [&](int i) { return literals.at(static_cast<size_t>(literalBase + i)); };
        const QString query = LikeValue(kLikeTrigrams, literal(site.pattern), site.escape >= 0 ? literal(site.escape) : QString(),
                                        backend);
        if (backend.TrigramFindsMany(alternative.index, query)) classes[alternative.site] = 'c';
    }
    return classes;
}

Translator::EngineStatement Translator::ForEngine(const QString& tsql, Backend* engine) {
    EngineStatement out;
    TokenizeResult tr = Tokenize(tsql);
    if (tr.errorNative) { out.error = tr.errorText; return out; }
    std::vector<Statement> statements = SplitBatch(tr.tokens);
    if (statements.size() != 1) { out.error = "not one statement"; return out; }
    TranslateOptions o;
    o.literals = &tr.literals;
    Compiled c = Compile(statements[0], o);
    if (engine && !c.orderedAlternatives.empty()) {
        const std::vector<LikeSite> sites = LikeSites(statements[0].tokens);
        QString classes;
        for (const auto& site : sites)
            classes += QChar(LikeClass(tr.literals.at(static_cast<size_t>(site.pattern)),
                                       site.escape >= 0 ? tr.literals.at(static_cast<size_t>(site.escape)) : QString()));
        const QString chosen = ChooseScans(c, sites, tr.literals, 0, classes, *engine);
        if (chosen != classes) {
            o.likeClasses = &chosen;
            c = Compile(statements[0], o);
        }
    }
    if (c.errorNative) { out.error = c.errorText; return out; }
    out.sql = c.sql.value(0);
    if (!Values(c, tr.literals, 0, b_, out.values)) out.error = "date";
    return out;
}

// ---------------------------------------------------------------------------------------------
// DML

namespace {
// The first column a statement assigns twice: in UPDATE's SET clause or INSERT's column list;
// empty when none is. The server refuses such a statement (264) before it writes anything.
QString RepeatedTarget(const Tokens& t, StmtKind kind) {
    QSet<QString> seen;
    auto twice = [&seen](const Token& name) {
        const QString key = name.text.toUpper();
        if (seen.contains(key)) return true;
        seen.insert(key);
        return false;
    };
    if (kind == StmtKind::Insert) {
        // The column list follows the table's name: INSERT [INTO] table (…).
        const size_t open = t.size() > 1 && t[1].Is("INTO") ? 3 : 2;
        if (open >= t.size() || !t[open].IsOp("(") || (open + 1 < t.size() && t[open + 1].Is("SELECT"))) return QString();
        for (auto [a, z] : SplitCommas(t, open + 1, Close(t, open)))
            if (z == a + 1 && t[a].IsNameLike() && twice(t[a])) return t[a].text;
        return QString();
    }
    // UPDATE: the column before each "=" that follows SET or a comma at the top level.
    int depth = 0;
    bool inSet = false;
    for (size_t k = 1; k < t.size(); ++k) {
        if (t[k].IsOp("(")) ++depth;
        else if (t[k].IsOp(")")) --depth;
        if (depth != 0) continue;
        if (t[k].Is("SET")) inSet = true;
        else if (t[k].Is("WHERE") || t[k].Is("FROM") || t[k].Is("OPTION")) inSet = false;
        else if (inSet && t[k].IsOp("=")) {
            const size_t c = k >= 3 && t[k - 2].IsOp(".") ? k - 3 : k - 1;
            if (c >= 1 && (t[c - 1].Is("SET") || t[c - 1].IsOp(",")) && t[k - 1].IsNameLike() && twice(t[k - 1]))
                return t[k - 1].text;
        }
    }
    return QString();
}
}  // namespace

bool Translator::Dml(Tokens& t, StmtKind kind, const TranslateOptions& o, Compiled& out) {
    DatabaseNames(t, out);
    RemoveOwners(t);
    if (!ShopFunctions(t, out)) return false;
    RemoveTableHints(t);
    if (!WriteThroughView(t, kind, out)) return false;
    SelectListAliases(t);
    if (kind == StmtKind::Update || kind == StmtKind::Insert) {
        const QString twice = RepeatedTarget(t, kind);
        if (!twice.isEmpty()) {
            Fail(out, 264, QString("The column name '%1' is specified more than once in the SET clause or column list of an "
                                   "INSERT. A column cannot be assigned more than one value in the same clause. Modify the "
                                   "clause to make sure that a column is updated only once. If this statement updates or "
                                   "inserts columns into a view, column aliasing can conceal the duplication in your code.")
                               .arg(twice));
            return false;
        }
    }
    const QString self = JoinedWrites(t, kind);
    if (kind == StmtKind::Delete) DeleteWithoutFrom(t);
    if (kind == StmtKind::Insert && !InsertColumnList(t, o, out)) return false;

    // The tables the statement names (for column types).
    Scope scope;
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        if (!(t[i].Is("FROM") || t[i].Is("JOIN") || t[i].Is("UPDATE") || t[i].Is("INTO"))) continue;
        size_t j = i + 1;
        while (j < t.size()) {
            if (!t[j].IsNameLike() || IsKeyword(t[j])) break;
            TableInfoPtr info = cat_.Find(t[j].text);
            if (info) {
                scope.tables.push_back(info);
                scope.byAlias.insert(t[j].text.toUpper(), info);
            }
            QString written = t[j].text;
            size_t k = j + 1;
            if (k < t.size() && t[k].Is("AS")) ++k;
            if (k < t.size() && IsColumnToken(t[k]) && !(k + 1 < t.size() && t[k + 1].IsOp("."))) {
                if (info) scope.byAlias.insert(t[k].text.toUpper(), info);
                written = t[k].text;
                ++k;
            }
            scope.items.push_back({written, info});
            if (t[i].Is("FROM") && k < t.size() && t[k].IsOp(",")) { j = k + 1; continue; }
            break;
        }
        if (kind != StmtKind::Select && out.table.isEmpty() && !t[i].Is("JOIN") && scope.tables.size() == 1)
            out.table = scope.tables[0]->name;
    }
    if (kind == StmtKind::Select && scope.tables.size() == 1) out.table = scope.tables[0]->name;
    if (!self.isEmpty()) scope.byAlias.insert("KR_SELF", cat_.Find(self));
    DerivedTables(t, scope);

    if (!RewriteLike(t, scope, o, out)) return false;
    if (!RewriteCollate(t, out)) return false;
    NumberStep numbers(b_, [&scope](const QString& qualifier, const QString& column) { return scope.Resolve(qualifier, column); });
    if (!numbers.Run(t, kind)) { Fail(out, numbers.errorNative, numbers.errorText); return false; }
    if (kind == StmtKind::Select) out.columns = numbers.ResultTypes();
    if (!RewriteConvertAndCast(t, out)) return false;
    if (!RewriteFunctions(t, out)) return false;
    TopToLimit(t);
    if (!RewriteGlobals(t, out)) return false;
    DateLiterals(t, scope, kind);
    TextExpressions(t, scope);
    TextComparisons(t);
    NullOrdering(t, scope);
    RewriteOperators(t);
    return Finish(t, o, out);
}

void Translator::RemoveOwners(Tokens& t) {
    Tokens out;
    out.reserve(t.size());
    for (size_t i = 0; i < t.size(); ++i) {
        if (i + 2 < t.size() && t[i].IsNameLike() && t[i].text.compare("dbo", Qt::CaseInsensitive) == 0 && t[i + 1].IsOp(".") &&
            t[i + 2].IsNameLike() && !(!out.empty() && out.back().IsOp("."))) {
            out.push_back(t[i + 2]);
            out.back().space = t[i].space;
            i += 2;
            continue;
        }
        out.push_back(t[i]);
    }
    t = std::move(out);
}

void Translator::RemoveTableHints(Tokens& t) {
    Tokens out;
    out.reserve(t.size());
    bool space = false;   // the blank of a hint taken out goes to what follows it
    for (size_t i = 0; i < t.size(); ++i) {
        size_t open = 0;
        if (t[i].Is("WITH") && i + 1 < t.size() && t[i + 1].IsOp("(")) open = i + 1;
        else if (t[i].IsOp("(") && !out.empty() && out.back().IsNameLike() && i + 1 < t.size() && t[i + 1].kind == Tok::Word &&
                 TableHints().contains(t[i + 1].text.toUpper()) && i + 2 < t.size() &&
                 (t[i + 2].IsOp(")") || t[i + 2].IsOp(",")))
            open = i;
        size_t close = t.size();
        if (open && open + 1 < t.size() && t[open + 1].kind == Tok::Word && TableHints().contains(t[open + 1].text.toUpper()))
            close = Close(t, open);
        if (close < t.size()) {
            space = space || t[i].space;
            i = close;
            continue;
        }
        out.push_back(t[i]);
        out.back().space = out.back().space || space;
        space = false;
    }
    t = std::move(out);
}

bool Translator::RewriteCollate(Tokens& t, Compiled& out) {
    for (size_t i = 0; i < t.size(); ++i) {
        if (!t[i].Is("COLLATE")) continue;
        if (i + 1 >= t.size() || !t[i + 1].IsNameLike()) { Fail(out, 102, "Incorrect syntax near 'COLLATE'."); return false; }
        QString name = t[i + 1].text.toUpper();
        TextCompare how = TextCompare::CaseInsensitive;
        if (name.contains("_CS")) how = TextCompare::CaseSensitive;
        else if (name.contains("_AI")) how = TextCompare::CaseAccentInsensitive;
        else if (!name.contains("_CI")) { Fail(out, 448, QString("Invalid collation '%1'.").arg(t[i + 1].text)); return false; }
        t[i].kind = Tok::Raw;
        t[i].text = "COLLATE";
        t[i + 1] = RawTok(b_.Collation(how));
        ++i;
    }
    return true;
}

void Translator::DeleteWithoutFrom(Tokens& t) {
    if (t.size() > 1 && t[0].Is("DELETE") && !t[1].Is("FROM")) t.insert(t.begin() + 1, RawTok("FROM"));
}

namespace {
// A row source of a FROM clause: its table (or the "(" of a derived table) and its alias.
struct FromItem { size_t table; long alias = -1; };

// The row sources of the FROM clause in [from, to).
std::vector<FromItem> FromItems(const Tokens& t, size_t from, size_t to) {
    std::vector<FromItem> items;
    bool expect = true;   // a row source comes next
    for (size_t k = from; k < to; ++k) {
        if (t[k].IsOp("(")) {
            size_t c = Close(t, k);
            if (expect) items.push_back({k});
            expect = false;
            if (c >= to) break;
            k = c;
            continue;
        }
        if (t[k].IsOp(",") || t[k].Is("JOIN")) { expect = true; continue; }
        if (!expect || !t[k].IsNameLike() || IsKeyword(t[k])) continue;
        FromItem item{k};
        size_t a = k + 1;
        if (a < to && t[a].Is("AS")) ++a;
        if (a < to && IsColumnToken(t[a]) && !(a + 1 < to && t[a + 1].IsOp("."))) item.alias = static_cast<long>(a);
        items.push_back(item);
        expect = false;
    }
    return items;
}

// The first top-level word of the given ones in [from, t.size()), or t.size().
size_t TopLevel(const Tokens& t, size_t from, std::initializer_list<const char*> words) {
    int depth = 0;
    for (size_t k = from; k < t.size(); ++k) {
        if (t[k].IsOp("(")) ++depth;
        else if (t[k].IsOp(")")) --depth;
        else if (depth == 0)
            for (const char* w : words) if (t[k].Is(w)) return k;
    }
    return t.size();
}

// The row source a write's target names: the one of that alias, else the one of that table
// (null when none; *twice tells that the table is there twice, which the server refuses).
const FromItem* SourceOf(const Tokens& t, const std::vector<FromItem>& items, const QString& target, bool* twice) {
    *twice = false;
    for (const FromItem& i : items)
        if (i.alias >= 0 && t[static_cast<size_t>(i.alias)].text.compare(target, Qt::CaseInsensitive) == 0)
            return t[i.table].IsNameLike() ? &i : nullptr;   // a derived table is not rewritten
    const FromItem* source = nullptr;
    for (const FromItem& i : items)
        if (t[i.table].IsNameLike() && t[i.table].text.compare(target, Qt::CaseInsensitive) == 0) {
            if (source) { *twice = true; return nullptr; }
            source = &i;
        }
    return source;
}
}  // namespace

// "SELECT alias = expr", SQL Server's other way to name a result column, as "expr AS alias";
// in a select list it never compares.
void Translator::SelectListAliases(Tokens& t) {
    for (size_t s = 0; s < t.size(); ++s) {
        if (!t[s].Is("SELECT")) continue;
        size_t a = s + 1;
        while (a < t.size() && (t[a].Is("DISTINCT") || t[a].Is("ALL"))) ++a;
        if (a < t.size() && t[a].Is("TOP")) {
            ++a;
            if (a < t.size() && t[a].IsOp("(")) a = Close(t, a);
            ++a;
            while (a < t.size() && (t[a].Is("PERCENT") || t[a].Is("WITH") || t[a].Is("TIES"))) ++a;
        }
        // The list ends at its clause's next word or at the ")" that closes it.
        size_t end = a;
        for (int depth = 0; end < t.size(); ++end) {
            if (t[end].IsOp("(")) ++depth;
            else if (t[end].IsOp(")") && depth-- == 0) break;
            else if (depth == 0 && (t[end].Is("FROM") || t[end].Is("INTO") || t[end].Is("WHERE") || t[end].Is("GROUP") ||
                                    t[end].Is("HAVING") || t[end].Is("ORDER") || t[end].Is("UNION") ||
                                    t[end].Is("EXCEPT") || t[end].Is("INTERSECT")))
                break;
        }
        const auto items = SplitCommas(t, a, end);
        for (auto it = items.rbegin(); it != items.rend(); ++it) {   // from the last, so earlier places stay
            const auto [from, to] = *it;
            if (to < from + 3 || !IsColumnToken(t[from]) || !t[from + 1].IsOp("=")) continue;
            Token alias = t[from];
            alias.space = true;
            Tokens expr(t.begin() + static_cast<long>(from) + 2, t.begin() + static_cast<long>(to));
            expr.front().space = t[from].space;
            expr.push_back(WordTok("AS"));
            expr.push_back(alias);
            t.erase(t.begin() + static_cast<long>(from), t.begin() + static_cast<long>(to));
            t.insert(t.begin() + static_cast<long>(from), expr.begin(), expr.end());
        }
    }
}

// A write to a view reaches the table the view shows whole (SELECT * FROM it), as SQL Server
// writes it; a write to any other view is refused as SQL Server refuses one that reaches several
// base tables (4405), which every such view of the schema does.
bool Translator::WriteThroughView(Tokens& t, StmtKind kind, Compiled& out) {
    if (kind != StmtKind::Update && kind != StmtKind::Insert && kind != StmtKind::Delete) return true;
    size_t k = 1;
    if (k < t.size() && (t[k].Is("INTO") || t[k].Is("FROM"))) ++k;
    if (k >= t.size() || !t[k].IsNameLike() || IsKeyword(t[k])) return true;
    // "UPDATE a … FROM V a" and "DELETE a FROM V a" write the row source that the alias names.
    size_t target = k;
    const size_t from = kind == StmtKind::Insert ? t.size() : TopLevel(t, k + 1, {"FROM"});
    if (from < t.size()) {
        const auto items = FromItems(t, from + 1, TopLevel(t, from + 1, {"WHERE"}));
        bool twice = false;
        if (const FromItem* source = SourceOf(t, items, t[k].text, &twice)) target = source->table;
    }
    const QString written = t[target].text;
    TableInfoPtr info = cat_.Find(written);
    for (int level = 0; info && info->isView && !info->writesTo.isEmpty() && level < 32; ++level)
        info = cat_.Find(info->writesTo);
    if (!info || !info->isView) {
        if (info && info->name.compare(written, Qt::CaseInsensitive) != 0) {
            // The view's name, where it names the target or qualifies a column, becomes the table's.
            for (size_t i = 0; i < t.size(); ++i)
                if (t[i].IsNameLike() && t[i].text.compare(written, Qt::CaseInsensitive) == 0 &&
                    (i == target || (i + 1 < t.size() && t[i + 1].IsOp("."))))
                    t[i].text = info->name;
        }
        return true;
    }
    Fail(out, 4405, QString("View or function '%1' is not updatable because the modification affects multiple base tables.")
                        .arg(written));
    return false;
}

// A derived table "(SELECT …) [AS] alias" of FROM or JOIN: the alias names the columns of its
// select list that are columns (as written, or under their alias) and those of a "*", so that
// expressions over them are typed as the server types them.
void Translator::DerivedTables(const Tokens& t, Scope& scope) {
    for (size_t i = t.size(); i-- > 0;) {   // inner ones first
        if (i + 2 >= t.size() || !(t[i].Is("FROM") || t[i].Is("JOIN")) || !t[i + 1].IsOp("(") || !t[i + 2].Is("SELECT")) continue;
        const size_t close = Close(t, i + 1);
        if (close >= t.size()) continue;
        size_t a = close + 1;
        if (a < t.size() && t[a].Is("AS")) ++a;
        if (a >= t.size() || !IsColumnToken(t[a])) continue;
        auto info = std::make_shared<TableInfo>();
        info->name = t[a].text;
        size_t from = i + 3;
        while (from < close && (t[from].Is("DISTINCT") || t[from].Is("ALL"))) ++from;
        if (from + 1 < close && t[from].Is("TOP")) {
            from += t[from + 1].IsOp("(") ? Close(t, from + 1) - from + 1 : 2;
            if (from < close && t[from].Is("PERCENT")) ++from;
        }
        const size_t to = qMin(TopLevel(t, from, {"FROM"}), close);
        for (auto [x, y] : SplitCommas(t, from, to)) {
            if (y == x + 1 && t[x].IsOp("*")) {
                // Every table the derived table reads.
                for (size_t k = to; k + 1 < close; ++k)
                    if ((t[k].Is("FROM") || t[k].Is("JOIN")) && t[k + 1].IsNameLike())
                        if (auto inner = scope.byAlias.value(t[k + 1].text.toUpper()))
                            info->columns.insert(info->columns.end(), inner->columns.begin(), inner->columns.end());
                continue;
            }
            if (y == x + 3 && t[x + 1].IsOp(".") && t[x + 2].IsOp("*")) {
                if (auto inner = scope.byAlias.value(t[x].text.toUpper()))
                    info->columns.insert(info->columns.end(), inner->columns.begin(), inner->columns.end());
                continue;
            }
            size_t e = x + (x + 2 < y && t[x + 1].IsOp(".") ? 3 : 1);
            const TableColumn* c = e <= y ? scope.Before(t, static_cast<long>(e) - 1) : nullptr;
            if (!c) continue;
            TableColumn column = *c;
            if (e < y && t[e].Is("AS")) ++e;
            if (e + 1 == y && IsColumnToken(t[e])) column.name = t[e].text;
            else if (e != y) continue;   // an expression, not a column
            info->columns.push_back(column);
        }
        scope.byAlias.insert(info->name.toUpper(), info);
    }
}

// UPDATE and DELETE through a join, as the server reads them: a target that the FROM clause
// names (by its alias, or by its table) is that row source, and each of its rows changes once.
// UPDATE keeps its FROM with that source read again under another name and tied to the target
// by the row key; DELETE becomes a delete of the rows whose key the join selects. A target named
// before its column in SET ("SET t.col = …") loses that name, which the engines do not take.
// Answers the table that the renamed source reads (empty when there is none).
QString Translator::JoinedWrites(Tokens& t, StmtKind kind) {
    const QString self = "kr_self", selfKey = "kr_key";
    if (kind == StmtKind::Update) {
        if (t.size() < 4 || !t[1].IsNameLike()) return QString();
        const size_t set = TopLevel(t, 2, {"SET"});
        int depth = 0;
        for (size_t k = set + 1; k + 3 < t.size(); ++k) {
            if (t[k].IsOp("(")) ++depth;
            else if (t[k].IsOp(")")) --depth;
            if (depth != 0) continue;
            if (t[k].Is("FROM") || t[k].Is("WHERE")) break;
            if ((t[k - 1].Is("SET") || t[k - 1].IsOp(",")) && t[k].IsNameLike() && t[k + 1].IsOp(".") &&
                t[k + 2].IsNameLike() && t[k + 3].IsOp("=")) {
                const bool space = t[k].space;
                t.erase(t.begin() + static_cast<long>(k), t.begin() + static_cast<long>(k) + 2);
                t[k].space = space;
            }
        }
        // The row source that the target names in FROM, if any.
        size_t from = 0, where = 0;
        std::vector<FromItem> items;
        const FromItem* source = nullptr;
        const Token target = t[1];
        auto find = [&] {
            from = TopLevel(t, set, {"FROM"});
            source = nullptr;
            if (from >= t.size()) return false;
            where = TopLevel(t, from, {"WHERE"});
            items = FromItems(t, from + 1, where);
            bool twice = false;
            source = SourceOf(t, items, target.text, &twice);
            return source != nullptr;   // else the engines read it as the server does (or refuse it)
        };
        if (!find()) return QString();
        {
            // The source is read twice (as the target and in FROM): its columns written without
            // a name get the source's, so that neither reading is ambiguous.
            TableInfoPtr info = cat_.Find(t[source->table].text);
            Token name = source->alias >= 0 ? t[static_cast<size_t>(source->alias)] : t[source->table];
            name.space = false;
            std::vector<bool> skip(t.size(), false);
            for (const FromItem& i : items) {
                skip[i.table] = true;
                if (i.alias >= 0) skip[static_cast<size_t>(i.alias)] = true;
            }
            std::vector<size_t> bare;
            for (size_t k = set + 1; info && k < t.size(); ++k) {
                const Token& x = t[k];
                if (x.IsOp("(") && k + 1 < t.size() && t[k + 1].Is("SELECT")) { k = Close(t, k); continue; }
                if (skip[k] || !(x.kind == Tok::Name || (x.kind == Tok::Word && !IsKeyword(x)))) continue;
                if (t[k - 1].IsOp(".") || t[k - 1].Is("AS") || (k + 1 < t.size() && (t[k + 1].IsOp(".") || t[k + 1].IsOp("("))))
                    continue;
                if ((t[k - 1].Is("SET") || t[k - 1].IsOp(",")) && k + 1 < t.size() && t[k + 1].IsOp("=") && k < from)
                    continue;   // the column assigned
                if (k >= 2 && t[k - 1].IsOp("(") && DatePartName(x.text) != QString() &&
                    (t[k - 2].Is("DATEADD") || t[k - 2].Is("DATEDIFF") || t[k - 2].Is("DATEPART")))
                    continue;
                if (info->Find(x.text)) bare.push_back(k);
            }
            for (auto k = bare.rbegin(); k != bare.rend(); ++k) {
                Token n = name;
                n.space = t[*k].space;
                t[*k].space = false;
                t.insert(t.begin() + static_cast<long>(*k), {n, OpTok(".")});
            }
            if (!bare.empty()) find();
        }
        const Token table = t[source->table];
        // The name the statement gives the target's rows: the source's alias, else its table.
        Token name = source->alias >= 0 ? t[static_cast<size_t>(source->alias)] : table;
        name.space = true;
        const size_t itemEnd = source->alias >= 0 ? static_cast<size_t>(source->alias) + 1 : source->table + 1;
        const QString key = b_.RowKey();
        // The source, tied to the target by the row key.
        const Tokens tie = {WordTok(self), OpTok("."), WordTok(selfKey, false), OpTok("=", true), name, OpTok("."),
                            WordTok(key, false)};
        if (where < t.size()) {
            Tokens head = tie;
            head.insert(head.end(), {WordTok("AND"), OpTok("(", true)});
            t.push_back(OpTok(")"));
            t.insert(t.begin() + static_cast<long>(where) + 1, head.begin(), head.end());
        } else {
            t.push_back(WordTok("WHERE"));
            t.insert(t.end(), tie.begin(), tie.end());
        }
        // In the FROM clause the source is kr_self, read with its row key.
        for (size_t k = itemEnd; k + 1 < where; ++k)
            if (t[k].IsNameLike() && t[k + 1].IsOp(".") && !t[k - 1].IsOp(".") &&
                t[k].text.compare(name.text, Qt::CaseInsensitive) == 0)
                t[k] = WordTok(self, t[k].space);
        Token again = table;
        again.space = true;
        const Tokens read = {OpTok("(", table.space), WordTok("SELECT", false), WordTok(key), WordTok("AS"), WordTok(selfKey),
                             OpTok(","), OpTok("*", true), WordTok("FROM"), again, OpTok(")"), WordTok("AS"), WordTok(self)};
        t.erase(t.begin() + static_cast<long>(source->table), t.begin() + static_cast<long>(itemEnd));
        t.insert(t.begin() + static_cast<long>(source->table), read.begin(), read.end());
        // The target as the table it names, under the statement's name for it.
        Token named = table;
        named.space = target.space;
        t[1] = named;
        if (name.text.compare(table.text, Qt::CaseInsensitive) != 0) t.insert(t.begin() + 2, {WordTok("AS"), name});
        return table.text;
    }
    if (kind != StmtKind::Delete || t.size() < 4) return QString();
    const size_t at = t[1].Is("FROM") ? 2 : 1;
    if (at + 1 >= t.size() || !t[at].IsNameLike() || !t[at + 1].Is("FROM")) return QString();
    const Token target = t[at];
    const size_t from = at + 1;
    std::vector<FromItem> items = FromItems(t, from + 1, TopLevel(t, from, {"WHERE"}));
    bool twice = false;
    const FromItem* source = SourceOf(t, items, target.text, &twice);
    if (twice) return QString();   // left for the engine to refuse
    Token table = source ? t[source->table] : target;
    table.space = true;
    const QString key = b_.RowKey();
    Tokens out = {t[0], WordTok("FROM"), table, WordTok("WHERE"), WordTok(key), WordTok("IN"), OpTok("(", true),
                  WordTok("SELECT", false), target, OpTok("."), WordTok(key, false), WordTok("FROM")};
    out[8].space = true;
    if (!source) out.insert(out.end(), {table, OpTok(",")});   // a target outside FROM joins it
    out.insert(out.end(), t.begin() + static_cast<long>(from) + 1, t.end());
    out.push_back(OpTok(")"));
    t.swap(out);
    return QString();
}

bool Translator::InsertColumnList(Tokens& t, const TranslateOptions& o, Compiled& out) {
    size_t i = 1;
    if (i < t.size() && !t[i].Is("INTO")) t.insert(t.begin() + 1, RawTok("INTO"));
    i = 2;
    if (i >= t.size() || !t[i].IsNameLike()) { Fail(out, 102, "Incorrect syntax near 'INTO'."); return false; }
    QString table = t[i].text;
    TableInfoPtr info = cat_.Find(table);
    if (!info) { Fail(out, 208, QString("Invalid object name '%1'.").arg(table)); return false; }
    out.table = info->name;
    bool identityOn = o.identityInsertOn && o.identityInsertOn->value(info->name.toUpper(), false);
    out.identityInsert = info->identity >= 0;
    size_t next = i + 1;
    if (next < t.size() && t[next].IsOp("(") && !(next + 1 < t.size() && t[next + 1].Is("SELECT"))) {
        size_t close = Close(t, next);
        if (info->identity >= 0 && !identityOn) {
            const QString& idName = info->columns[static_cast<size_t>(info->identity)].name;
            for (size_t k = next + 1; k < close; ++k)
                if (t[k].IsNameLike() && t[k].text.compare(idName, Qt::CaseInsensitive) == 0) {
                    Fail(out, 544, QString("Cannot insert explicit value for identity column in table '%1' when "
                                           "IDENTITY_INSERT is set to OFF.").arg(info->name));
                    return false;
                }
        }
        return true;
    }
    Tokens list;
    list.push_back(OpTok("(", true));
    bool first = true;
    for (int c = 0; c < static_cast<int>(info->columns.size()); ++c) {
        if (c == info->identity && !identityOn) continue;
        if (!first) list.push_back(OpTok(","));
        Token name;
        name.kind = Tok::Name;
        name.text = info->columns[static_cast<size_t>(c)].name;
        list.push_back(name);
        first = false;
    }
    list.push_back(OpTok(")"));
    t.insert(t.begin() + static_cast<long>(next), list.begin(), list.end());
    return true;
}

bool Translator::RewriteConvertAndCast(Tokens& t, Compiled& out) {
    // The conversions of [from, to) written into `into`; those inside a converted value first.
    std::function<bool(size_t, size_t, Tokens&)> convert = [&](size_t from, size_t to, Tokens& into) {
        for (size_t i = from; i < to; ++i) {
            const bool isConvert = t[i].Is("CONVERT"), cast = t[i].Is("CAST");
            if (!(isConvert || cast) || i + 1 >= to || !t[i + 1].IsOp("(")) { into.push_back(t[i]); continue; }
            size_t open = i + 1, close = Close(t, open);
            if (close >= to) { Fail(out, 102, "Incorrect syntax near 'CONVERT'."); return false; }
            size_t typeFrom, typeTo, exprFrom, exprTo;
            QString style = "0";
            if (isConvert) {
                auto parts = SplitCommas(t, open + 1, close);
                if (parts.size() < 2) { Fail(out, 102, "Incorrect syntax near 'CONVERT'."); return false; }
                typeFrom = parts[0].first; typeTo = parts[0].second;
                exprFrom = parts[1].first; exprTo = parts[1].second;
                if (parts.size() > 2) style = RenderRange(t, parts[2].first, parts[2].second).trimmed();
            } else {
                size_t as = close;
                int depth = 0;
                for (size_t k = open + 1; k < close; ++k) {
                    if (t[k].IsOp("(")) ++depth; else if (t[k].IsOp(")")) --depth;
                    else if (depth == 0 && t[k].Is("AS")) as = k;
                }
                if (as == close) { Fail(out, 102, "Incorrect syntax near 'CAST'."); return false; }
                exprFrom = open + 1; exprTo = as;
                typeFrom = as + 1; typeTo = close;
            }
            QString typeText;
            for (size_t k = typeFrom; k < typeTo; ++k) typeText += t[k].text;
            SqlType type = ParseSqlType(typeText);
            Tokens value;
            if (!convert(exprFrom, exprTo, value)) return false;
            const bool space = t[i].space;
            i = close;
            // CONVERT(VARCHAR, x) without a width is 30 wide.
            const int width = !typeText.contains('(') ? 30 : type.length;
            Tokens repl;
            if (type.IsNumeric()) {
                // A value of no known type (the statement's own numbers were rewritten before).
                repl = FillForm(b_.ConversionForm(SqlType{}, type, false), value, {}, space);
            } else {
                if (type.cls != TypeClass::Text && type.cls != TypeClass::Date) {
                    Fail(out, 243, QString("Type %1 is not a defined system type.").arg(typeText));
                    return false;
                }
                repl.push_back(RawTok(b_.Function(type.cls == TypeClass::Text ? "$TOTEXT" : "$TODATE"), space));
                repl.back().date = type.cls == TypeClass::Text;   // marks a text-returning call
                repl.push_back(OpTok("("));
                if (!value.empty()) value.front().space = false;
                repl.insert(repl.end(), value.begin(), value.end());
                auto arg = [&](const QString& v) { repl.insert(repl.end(), {OpTok(","), RawTok(v)}); };
                arg(style);
                if (type.cls == TypeClass::Text) arg(QString::number(width));
                repl.push_back(OpTok(")"));
                if (type.PadsWithBlanks()) {
                    // char(n) holds its value padded with blanks to n.
                    Token pad = RawTok(b_.Function("$PAD"), repl.front().space);
                    pad.date = true;
                    pad.fn = "$PAD";
                    repl.front().space = false;
                    repl.insert(repl.begin(), {pad, OpTok("(")});
                    arg(QString::number(width));
                    repl.push_back(OpTok(")"));
                }
            }
            if (!repl.empty() && repl.front().fn.isEmpty())
                repl.front().fn = "CONVERT " + (type.IsText() ? QString("%1(%2)").arg(type.base).arg(width) : type.Text());
            into.insert(into.end(), repl.begin(), repl.end());
        }
        return true;
    };
    Tokens result;
    result.reserve(t.size());
    if (!convert(0, t.size(), result)) return false;
    t = std::move(result);
    return true;
}

bool Translator::RewriteFunctions(Tokens& t, Compiled& out) {
    std::vector<std::pair<size_t, QString>> parts;   // "(" of YEAR/MONTH/DAY and the part it names
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        if (t[i].kind != Tok::Word || !t[i + 1].IsOp("(")) continue;
        if (i > 0 && t[i - 1].IsOp(".")) continue;
        QString name = t[i].text.toUpper();
        // LEFT and RIGHT name joins too, but never before "(".
        if (Keywords().contains(name) && name != "LEFT" && name != "RIGHT") continue;
        if (i > 0 && (t[i - 1].Is("INTO") || t[i - 1].Is("TABLE") || t[i - 1].Is("REFERENCES") ||
                      t[i - 1].Is("ON") || t[i - 1].Is("VIEW") || t[i - 1].Is("INSERT")))
            continue;
        auto it = KnownFunctions().find(name);
        if (it == KnownFunctions().end()) {
            Fail(out, 195, QString("'%1' is not a recognized built-in function name.").arg(t[i].text));
            return false;
        }
        bool text = *it;
        t[i].kind = Tok::Raw;
        t[i].text = b_.Function(name);
        t[i].date = text;
        t[i].fn = name;
        if (name == "DATEADD" || name == "DATEDIFF" || name == "DATEPART") {
            size_t arg = i + 2;
            if (arg < t.size() && t[arg].kind == Tok::Word) {
                QString part = DatePartName(t[arg].text);
                if (part.isEmpty()) { Fail(out, 155, QString("'%1' is not a recognized %2 option.").arg(t[arg].text, name.toLower())); return false; }
                t[arg] = RawTok(QuoteLiteral(part), false);
            }
        } else if (name == "YEAR" || name == "MONTH" || name == "DAY") {
            t[i].text = b_.Function("DATEPART");
            parts.emplace_back(i + 1, name == "YEAR" ? "yyyy" : name == "MONTH" ? "m" : "d");
        }
    }
    if (parts.empty()) return true;
    // YEAR(x), MONTH(x), DAY(x) take their date part as the first argument, put in in one pass.
    Tokens with;
    with.reserve(t.size() + 2 * parts.size());
    size_t p = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        with.push_back(t[i]);
        if (p < parts.size() && parts[p].first == i) {
            with.push_back(RawTok(QuoteLiteral(parts[p].second), false));
            with.push_back(OpTok(","));
            ++p;
        }
    }
    t = std::move(with);
    return true;
}

void Translator::TopToLimit(Tokens& t) {
    // Right to left so that positions found earlier stay valid.
    for (long i = static_cast<long>(t.size()) - 1; i >= 0; --i) {
        if (!t[i].Is("SELECT")) continue;
        size_t top = static_cast<size_t>(i) + 1;
        if (top < t.size() && (t[top].Is("DISTINCT") || t[top].Is("ALL"))) ++top;
        if (top >= t.size() || !t[top].Is("TOP")) continue;
        size_t countFrom = top + 1, countTo;
        if (countFrom >= t.size()) continue;
        if (t[countFrom].IsOp("(")) countTo = Close(t, countFrom) + 1;
        else countTo = countFrom + 1;
        QString count = RenderRange(t, countFrom, countTo);
        size_t after = countTo;
        bool percent = false;
        if (after < t.size() && t[after].Is("PERCENT")) { percent = true; ++after; }
        if (after + 1 < t.size() && t[after].Is("WITH") && t[after + 1].Is("TIES")) after += 2;
        bool space = t[top].space;
        t.erase(t.begin() + static_cast<long>(top), t.begin() + static_cast<long>(after));
        if (top < t.size()) t[top].space = t[top].space || space;
        // End of this SELECT: its closing parenthesis, a set operator at its level, or the end.
        size_t end = t.size();
        int depth = 0;
        for (size_t j = static_cast<size_t>(i) + 1; j < t.size(); ++j) {
            if (t[j].IsOp("(")) ++depth;
            else if (t[j].IsOp(")")) { if (depth == 0) { end = j; break; } --depth; }
            else if (depth == 0 && (t[j].Is("UNION") || t[j].Is("EXCEPT") || t[j].Is("INTERSECT"))) { end = j; break; }
        }
        bool compound = end < t.size() && t[end].kind == Tok::Word;
        Tokens limit;
        if (percent) {
            bool ok = false;
            double p = QString(count).remove('(').remove(')').trimmed().toDouble(&ok);
            if (ok && p >= 100) continue;
            // The row count of the same query (its literals stay parameters of the copy).
            Tokens copy(t.begin() + i, t.begin() + static_cast<long>(end));
            limit.push_back(RawTok(b_.Limit(QString("(SELECT %1(COUNT(*), %2) FROM (").arg(b_.Function("$PERCENTROWS"), count))));
            limit.insert(limit.end(), copy.begin(), copy.end());
            limit.push_back(RawTok(") AS kr_percent)", false));   // a derived table needs a name on some engines
        } else {
            limit.push_back(RawTok(b_.Limit(count)));
        }
        t.insert(t.begin() + static_cast<long>(end), limit.begin(), limit.end());
        end += limit.size() - 1;
        if (compound) {
            t.insert(t.begin() + static_cast<long>(end) + 1, {OpTok(")", false), RawTok("AS kr_compound")});
            t.insert(t.begin() + i, {RawTok("SELECT * FROM", t[i].space), OpTok("(", true)});
        }
    }
}

bool Translator::RewriteGlobals(Tokens& t, Compiled& out) {
    for (auto& tk : t) {
        if (tk.kind == Tok::Variable) {
            Fail(out, 137, QString("Must declare the scalar variable \"%1\".").arg(tk.text));
            return false;
        }
        if (tk.kind != Tok::Global) continue;
        QString g = tk.text.toUpper();
        out.session = out.session || g == "@@IDENTITY" || g == "@@TRANCOUNT" || g == "@@ROWCOUNT";
        if (g == "@@IDENTITY") tk = RawTok(b_.Function("$IDENTITY") + "()", tk.space);
        else if (g == "@@TRANCOUNT") tk = RawTok(b_.Function("$TRANCOUNT") + "()", tk.space);
        else if (g == "@@ROWCOUNT") tk = RawTok(b_.Function("$ROWCOUNT") + "()", tk.space);
        else if (g == "@@ERROR") tk = RawTok("0", tk.space);
        else { Fail(out, 137, QString("Must declare the scalar variable \"%1\".").arg(tk.text)); return false; }
    }
    return true;
}

void Translator::DateLiterals(Tokens& t, const Scope& scope, StmtKind kind) {
    auto isDate = [](const TableColumn* c) { return c && c->type.IsDate(); };
    // For each token the "(" around it, and for each ")" its "(" (-1: none), found in one pass.
    std::vector<long> around(t.size(), -1), opening(t.size(), -1);
    {
        std::vector<long> open;
        for (size_t k = 0; k < t.size(); ++k) {
            if (t[k].IsOp(")") && !open.empty()) { opening[k] = open.back(); open.pop_back(); }
            around[k] = open.empty() ? -1 : open.back();
            if (t[k].IsOp("(")) open.push_back(static_cast<long>(k));
        }
    }
    // ISNULL(date column, …) at the "(" open: a date, so its replacement value is one too.
    const QString isnull = b_.Function("ISNULL");
    auto isnullOfDate = [&](long open) {
        if (open < 1 || static_cast<size_t>(open) >= t.size() || !t[open].IsOp("(") || t[open - 1].kind != Tok::Raw ||
            t[open - 1].text != isnull)
            return false;
        size_t col = static_cast<size_t>(open) + 1;
        size_t next = col + (col + 2 < t.size() && t[col + 1].IsOp(".") ? 3 : 1);
        return next < t.size() && t[next].IsOp(",") && isDate(scope.After(t, col));
    };
    // A literal that is part of a larger expression ('01/01/' + x) is not a date itself.
    auto operand = [&](size_t k) {
        auto op = [](const Token& x) { return x.IsOp("+") || x.IsOp("-") || x.IsOp("*") || x.IsOp("/") || x.IsOp("%"); };
        return (k + 1 < t.size() && op(t[k + 1])) || (k > 0 && op(t[k - 1]));
    };
    for (size_t k = 0; k < t.size(); ++k) {
        if (t[k].kind != Tok::String) continue;
        long kk = static_cast<long>(k);
        bool date = false;
        if (operand(k)) date = false;
        else if (kk >= 2 && IsCompare(t[kk - 1]) && isDate(scope.Before(t, kk - 2))) date = true;
        else if (k + 2 < t.size() && IsCompare(t[k + 1]) && isDate(scope.After(t, k + 2))) date = true;
        else if (kk >= 2 && IsCompare(t[kk - 1]) && t[kk - 2].IsOp(")") && isnullOfDate(opening[static_cast<size_t>(kk) - 2])) date = true;
        else if (k + 3 < t.size() && IsCompare(t[k + 1]) && isnullOfDate(static_cast<long>(k) + 3)) date = true;
        else if (kk >= 1 && k + 1 < t.size() && t[kk - 1].IsOp(",") && t[k + 1].IsOp(")") &&
                 isnullOfDate(opening[k + 1])) date = true;
        else if (kk >= 2 && t[kk - 1].Is("BETWEEN") && isDate(scope.Before(t, kk - 2))) date = true;
        else if (kk >= 4 && t[kk - 1].Is("AND") && t[kk - 2].kind == Tok::String && t[kk - 3].Is("BETWEEN") &&
                 isDate(scope.Before(t, kk - 4))) date = true;
        else {
            // An item of "column [NOT] IN ('…', …)".
            long o = around[k];
            if (o >= 2 && t[o - 1].Is("IN")) {
                long e = o - 2;
                if (e >= 0 && t[e].Is("NOT")) --e;
                if (isDate(scope.Before(t, e))) date = true;
            }
        }
        t[k].date = date;
    }
    // INSERT INTO t (columns) VALUES (…), (…): literals by position.
    if (kind != StmtKind::Insert || scope.tables.empty() || t.size() < 4) return;
    size_t open = 3;
    if (!t[open].IsOp("(")) return;
    size_t close = Close(t, open);
    std::vector<const TableColumn*> cols;
    for (auto [a, b] : SplitCommas(t, open + 1, close)) cols.push_back(b == a + 1 ? scope.tables[0]->Find(t[a].text) : nullptr);
    size_t v = close + 1;
    if (v >= t.size() || !t[v].Is("VALUES")) return;
    for (size_t g = v + 1; g < t.size(); ++g) {
        if (!t[g].IsOp("(")) continue;
        size_t gc = Close(t, g);
        auto items = SplitCommas(t, g + 1, gc);
        for (size_t n = 0; n < items.size() && n < cols.size(); ++n)
            if (items[n].second == items[n].first + 1 && t[items[n].first].kind == Tok::String && isDate(cols[n]))
                t[items[n].first].date = true;
        g = gc;
    }
}

namespace {
// How a comparison converts a text to a number, by the number's type (as SQL Server's type
// precedence does): 0 int, 1 numeric, 2 money, 3 float.
int NumberKindOf(const SqlType& type) {
    switch (type.cls) {
    case TypeClass::Integer: return 0;
    case TypeClass::Money: return 2;
    case TypeClass::Float: return 3;
    case TypeClass::Decimal: return 1;
    default: return -1;
    }
}
int NumberKindOf(const Token& number) {
    return number.text.contains('.') || number.text.contains('e', Qt::CaseInsensitive) ? 1 : 0;
}
}  // namespace

namespace {
// The type the server gives an expression, as far as the rewrites need it.
struct ExprType {
    enum Cls { Unknown, Null, Text, Number, Date };
    Cls cls = Unknown;
    int number = -1;      // Number: the conversion kind of NumberKindOf
    int width = -1;       // Text: the declared width, -1 when none is known
    bool fixed = false;   // Text: char(n), padded with blanks to its width
};
ExprType TextType(int width = -1, bool fixed = false) {
    ExprType e;
    e.cls = ExprType::Text;
    e.width = width;
    e.fixed = fixed && width > 0;
    return e;
}
ExprType NumberType(int kind) {
    ExprType e;
    e.cls = ExprType::Number;
    e.number = qMax(0, kind);
    return e;
}
ExprType TypeOf(const SqlType& type) {
    ExprType e;
    if (type.IsText()) return TextType(type.MaxWidth() > 0 ? type.MaxWidth() : -1, type.PadsWithBlanks());
    if (type.IsDate()) e.cls = ExprType::Date;
    else if (type.IsNumeric()) e = NumberType(NumberKindOf(type));
    return e;
}
// The type of several values that make one (COALESCE, CASE): a number when any is one, as
// the server's type precedence has it; texts keep the widest width.
ExprType Combined(const std::vector<ExprType>& types) {
    ExprType r;
    r.cls = ExprType::Null;
    bool fixed = true;
    for (const ExprType& x : types) {
        if (x.cls == ExprType::Null) continue;
        if (x.cls == ExprType::Unknown) return ExprType{};
        if (x.cls == ExprType::Date || r.cls == ExprType::Date) { r.cls = ExprType::Date; continue; }
        if (x.cls == ExprType::Number) {
            r.number = r.cls == ExprType::Number ? qMax(r.number, x.number) : x.number;
            r.cls = ExprType::Number;
            continue;
        }
        if (r.cls == ExprType::Number) continue;
        r.width = r.cls == ExprType::Text && (r.width < 0 || x.width < 0) ? -1 : qMax(r.width, x.width);
        if (r.cls == ExprType::Null) r.width = x.width;
        fixed = fixed && x.fixed;
        r.cls = ExprType::Text;
    }
    if (r.cls == ExprType::Text) r.fixed = fixed && r.width > 0;
    return r;
}
}  // namespace

// Types the expressions of a statement as the server would and writes what that type asks of
// the engine: "+" between texts (or a text and NULL) joins them, a text met by a number in
// arithmetic or in a comparison (=, <>, IN …) is converted to it, a number given to a text function becomes its text, a char(n)
// column read on an engine that keeps it unpadded is padded, and ISNULL takes the type of its
// first value (a longer replacement is cut to that width). The edits are collected while
// parsing and applied in one pass at the end.
struct Translator::Typer {
    struct Span {
        size_t from = 0, to = 0;   // tokens [from, to)
        ExprType type;
        bool column = false;       // the span is a column reference
        bool Empty() const { return to <= from; }
    };
    struct Insert {
        size_t at;      // before this token
        bool open;      // the opening of a wrap (else its closing)
        size_t length;  // of the wrapped span, for nesting
        int order;      // creation order: of two wraps of one span the later is the outer
        Tokens tokens;
    };
    // Parentheses nested deeper are left untyped.
    static constexpr int kMaxDepth = 200;

    Tokens& t;
    const Scope& scope;
    const Backend& b;
    std::vector<size_t> match;   // the ")" of each "(", t.size() when unbalanced
    std::vector<Insert> inserts;
    std::vector<std::pair<size_t, Token>> replaced;

    Typer(Tokens& tokens, const Scope& s, const Backend& backend) : t(tokens), scope(s), b(backend) {
        match.assign(t.size(), t.size());
        std::vector<size_t> open;
        for (size_t i = 0; i < t.size(); ++i) {
            if (t[i].IsOp("(")) open.push_back(i);
            else if (t[i].IsOp(")") && !open.empty()) { match[open.back()] = i; open.pop_back(); }
        }
    }

    void Run() {
        Scan(0, t.size(), 0);
        Apply();
    }

    Token Call(const char* function, const char* fn, bool text) const {
        Token f = RawTok(b.Function(function), false);
        f.date = text;
        f.fn = QString::fromLatin1(fn);
        return f;
    }
    void Wrap(size_t from, size_t to, Tokens open, Tokens close) {
        const int order = static_cast<int>(inserts.size());
        inserts.push_back({from, true, to - from, order, std::move(open)});
        inserts.push_back({to, false, to - from, order, std::move(close)});
    }
    // f(span, extra arguments…)
    void WrapCall(const Span& s, const Token& f, const QStringList& extra) {
        Tokens close;
        for (const QString& x : extra) close.insert(close.end(), {OpTok(","), RawTok(x)});
        close.push_back(OpTok(")"));
        Wrap(s.from, s.to, {f, OpTok("(")}, std::move(close));
    }
    void ToNumber(Span& s, int kind) {
        if (s.type.cls != ExprType::Text) return;
        WrapCall(s, Call("$TONUM", "", false), {QString::number(kind)});
        s.type = NumberType(kind);
        s.column = false;
    }
    void ToText(Span& s) {
        if (s.type.cls != ExprType::Number) return;
        WrapCall(s, Call("$TOTEXT", "CONVERT varchar(30)", true), {"0", "30"});
        s.type = TextType(30);
        s.column = false;
    }
    void Pad(const Span& s, int width) { WrapCall(s, Call("$PAD", "$PAD", true), {QString::number(width)}); }
    // A char(n) column as the server reads it, on an engine that keeps it unpadded.
    void PadColumn(Span& s) {
        if (!s.column || !s.type.fixed || b.StoresCharPadded()) return;
        Pad(s, s.type.width);
        s.column = false;
    }

    bool IsStart(size_t i) const {
        const Token& k = t[i];
        switch (k.kind) {
        case Tok::String: case Tok::Number: case Tok::Name: return true;
        case Tok::Word: return !IsKeyword(k) || k.Is("NULL") || k.Is("CASE");
        case Tok::Raw: return i + 1 < t.size() && t[i + 1].IsOp("(");
        case Tok::Op: return k.IsOp("(") || k.IsOp("-") || k.IsOp("~");
        default: return false;
        }
    }

    void Scan(size_t from, size_t to, int depth) {
        for (size_t i = from; i < to;) {
            if (!IsStart(i)) { ++i; continue; }
            Span e = Expr(i, to, depth);
            if (!e.Empty() && e.to + 1 < to && IsCompare(t[e.to])) {
                Span r = Expr(e.to + 1, to, depth);
                if (!r.Empty()) {
                    // The left side of "SET col = …" is the column assigned; "SELECT alias = …" names
                    // a result column.
                    const bool assigned = i > 0 && (t[i - 1].Is("SET") || t[i - 1].IsOp(","));
                    const bool alias = i > 0 && t[i - 1].Is("SELECT");
                    if (e.type.cls == ExprType::Date) ToDate(r);
                    else if (r.type.cls == ExprType::Date && !assigned) ToDate(e);
                    else if (!assigned && !alias) CompareAsNumbers(e, r);
                    e = r;
                }
            } else if (!e.Empty()) {
                e.to = InList(e, to, depth);
            }
            i = e.to > i ? e.to : i + 1;
        }
    }
    // A text compared with a number is read as that number's type (the server's type
    // precedence), so that LTRIM(C) = 5 holds for ' 05' and a text that is no number fails.
    void CompareAsNumbers(Span& l, Span& r) {
        if (l.type.cls == ExprType::Text && r.type.cls == ExprType::Number) ToNumber(l, r.type.number);
        else if (r.type.cls == ExprType::Text && l.type.cls == ExprType::Number) ToNumber(r, l.type.number);
    }
    // "x [NOT] IN (a, b, …)" after the expression x: each value compared with x as by "=", x
    // read as a number when any value is one. The end of the list, or x's end when none follows.
    size_t InList(Span& x, size_t to, int depth) {
        size_t in = x.to;
        if (in < to && t[in].Is("NOT")) ++in;
        if (in + 1 >= to || !t[in].Is("IN") || !t[in + 1].IsOp("(") || match[in + 1] >= to) return x.to;
        const size_t close = match[in + 1];
        if (in + 2 < close && t[in + 2].Is("SELECT")) return x.to;
        std::vector<Span> items;
        for (auto [a, z] : SplitCommas(t, in + 2, close)) items.push_back(Whole(a, z, depth + 1));
        int kind = -1;
        for (const Span& v : items)
            if (v.type.cls == ExprType::Number) kind = qMax(kind, v.type.number);
        if (x.type.cls == ExprType::Text && kind >= 0) ToNumber(x, kind);
        else if (x.type.cls == ExprType::Number)
            for (Span& v : items) ToNumber(v, x.type.number);
        return close + 1;
    }
    // A text met by a date is read as one: a literal in the canonical form, anything else
    // through the engine's conversion (so two-digit years read as the server reads them).
    void ToDate(Span& s) {
        if (s.type.cls != ExprType::Text) return;
        if (s.to == s.from + 1 && t[s.from].kind == Tok::String) t[s.from].date = true;
        else WrapCall(s, Call("$TODATE", "CONVERT datetime", false), {"0"});
        s.type.cls = ExprType::Date;
    }
    // An expression that should fill [from, to); untyped when it does not.
    Span Whole(size_t from, size_t to, int depth) {
        Span e = Expr(from, to, depth);
        Scan(e.Empty() ? from : e.to, to, depth);
        if (e.to != to) return Span{from, to, {}, false};
        return e;
    }
    // The first item of a SELECT list gives the type of a sub-query.
    ExprType Select(size_t from, size_t to, int depth) {
        size_t i = from + 1;
        while (i < to && (t[i].Is("DISTINCT") || t[i].Is("ALL"))) ++i;
        Span first = Expr(i, to, depth);
        Scan(first.Empty() ? i : first.to, to, depth);
        return first.type;
    }

    bool Additive(const Token& k) const {
        return k.IsOp("+") || k.IsOp("-") || k.IsOp("&") || k.IsOp("|") || k.IsOp("^");
    }
    Span Expr(size_t i, size_t end, int depth) {
        Span acc = Term(i, end, depth);
        std::vector<Span> joined;   // the operands of the "+" chain that joins texts, as it grows
        std::vector<size_t> plus;
        while (!acc.Empty() && acc.to + 1 < end && Additive(t[acc.to])) {
            const size_t op = acc.to;
            Span r = Term(op + 1, end, depth);
            if (r.Empty()) break;
            const ExprType::Cls lc = acc.type.cls, rc = r.type.cls;
            ExprType result;
            if (t[op].IsOp("+") &&
                ((lc == ExprType::Text && rc != ExprType::Number && rc != ExprType::Date) ||
                 (rc == ExprType::Text && lc != ExprType::Number && lc != ExprType::Date))) {
                if (joined.empty()) { PadColumn(acc); joined.push_back(acc); }
                PadColumn(r);
                joined.push_back(r);
                plus.push_back(op);
                const bool sized = acc.type.width >= 0 && r.type.width >= 0 && lc == ExprType::Text && rc == ExprType::Text;
                result = TextType(sized ? acc.type.width + r.type.width : -1);
            } else {
                Join(joined, plus);
                if ((t[op].IsOp("+") || t[op].IsOp("-")) && DateArithmetic(acc, r)) {
                    result.cls = ExprType::Date;
                } else if (t[op].IsOp("+") || t[op].IsOp("-")) {
                    if (lc == ExprType::Text && rc == ExprType::Number) ToNumber(acc, r.type.number);
                    else if (rc == ExprType::Text && lc == ExprType::Number) ToNumber(r, acc.type.number);
                    result = Arithmetic(acc.type, r.type);
                } else {
                    result = NumberType(0);
                }
            }
            acc = Span{acc.from, r.to, result, false};
        }
        Join(joined, plus);
        return acc;
    }
    // Texts joined by a chain of "+" become one call of the engine's joining function (calls of
    // calls when there are more than it takes), so that a long chain does not nest deeply.
    void Join(std::vector<Span>& operands, std::vector<size_t>& plus) {
        if (operands.size() >= 2) {
            constexpr size_t kArguments = 100;
            for (size_t op : plus) replaced.emplace_back(op, OpTok(","));
            std::vector<std::pair<size_t, size_t>> level;
            for (const Span& o : operands) level.emplace_back(o.from, o.to);
            for (;;) {
                std::vector<std::pair<size_t, size_t>> next;
                for (size_t k = 0; k < level.size(); k += kArguments) {
                    const size_t last = qMin(k + kArguments, level.size()) - 1;
                    if (level.size() > kArguments || k == 0)
                        Wrap(level[k].first, level[last].second, {Call("$CONCAT", "$CONCAT", true), OpTok("(")}, {OpTok(")")});
                    next.emplace_back(level[k].first, level[last].second);
                }
                if (level.size() <= kArguments) break;
                level.swap(next);
            }
        }
        operands.clear();
        plus.clear();
    }
    // A datetime plus or minus a number of days (a fraction of a day too), or minus another
    // datetime (a datetime counted from 1900-01-01), as the server reckons them: both sides as
    // days from 1900 and the result back to a datetime. A text met by a datetime is read as one.
    bool DateArithmetic(Span& l, Span& r) {
        const auto other = [](const ExprType& x) {
            return x.cls == ExprType::Number || x.cls == ExprType::Null || x.cls == ExprType::Date || x.cls == ExprType::Text;
        };
        if (!((l.type.cls == ExprType::Date && other(r.type)) || (r.type.cls == ExprType::Date && other(l.type)))) return false;
        for (Span* side : {&l, &r}) {
            ToDate(*side);
            if (side->type.cls == ExprType::Date) WrapCall(*side, Call("$DAYS", "CONVERT float", false), {});
        }
        WrapCall(Span{l.from, r.to, {}, false}, Call("$FROMDAYS", "CONVERT datetime", false), {});
        return true;
    }
    static ExprType Arithmetic(const ExprType& l, const ExprType& r) {
        if (l.cls == ExprType::Number && r.cls == ExprType::Number) return NumberType(qMax(l.number, r.number));
        if (l.cls == ExprType::Date || r.cls == ExprType::Date) { ExprType d; d.cls = ExprType::Date; return d; }
        if (l.cls == ExprType::Null) return r;
        if (r.cls == ExprType::Null) return l;
        return ExprType{};
    }
    Span Term(size_t i, size_t end, int depth) {
        Span acc = Unary(i, end, depth);
        while (!acc.Empty() && acc.to + 1 < end &&
               (t[acc.to].IsOp("*") || t[acc.to].IsOp("/") || t[acc.to].IsOp("%"))) {
            Span r = Unary(acc.to + 1, end, depth);
            if (r.Empty()) break;
            if (acc.type.cls == ExprType::Text && r.type.cls == ExprType::Number) ToNumber(acc, r.type.number);
            else if (r.type.cls == ExprType::Text && acc.type.cls == ExprType::Number) ToNumber(r, acc.type.number);
            acc = Span{acc.from, r.to, Arithmetic(acc.type, r.type), false};
        }
        return acc;
    }
    Span Unary(size_t i, size_t end, int depth) {
        if (i < end && (t[i].IsOp("-") || t[i].IsOp("+") || t[i].IsOp("~"))) {
            if (depth > kMaxDepth) return Span{i, i, {}, false};
            Span inner = Unary(i + 1, end, depth + 1);
            if (inner.Empty()) return Span{i, i, {}, false};
            return Span{i, inner.to, inner.type, false};
        }
        return Primary(i, end, depth);
    }
    // A COLLATE written after a value stays with it.
    Span Postfix(Span s, size_t end) const {
        if (s.to + 1 < end && t[s.to].kind == Tok::Raw && t[s.to].text == "COLLATE") { s.to += 2; s.column = false; }
        return s;
    }
    Span Primary(size_t i, size_t end, int depth) {
        Span s{i, i, {}, false};
        if (i >= end) return s;
        const Token& k = t[i];
        switch (k.kind) {
        case Tok::Op: {
            if (!k.IsOp("(") || match[i] >= end) return s;
            const size_t c = match[i];
            s.to = c + 1;
            if (depth > kMaxDepth) return s;
            if (i + 1 < c && t[i + 1].Is("SELECT")) {
                s.type = Select(i + 1, c, depth + 1);
            } else {
                auto items = SplitCommas(t, i + 1, c);
                for (auto [a, z] : items) {
                    Span e = Whole(a, z, depth + 1);
                    if (items.size() == 1) { s.type = e.type; s.column = e.column; }
                }
            }
            return Postfix(s, end);
        }
        case Tok::String: s.to = i + 1; s.type = TextType(static_cast<int>(k.text.size())); return Postfix(s, end);
        case Tok::Number: s.to = i + 1; s.type = NumberType(NumberKindOf(k)); return s;
        case Tok::Raw:
            if (i + 1 < end && t[i + 1].IsOp("(")) return Postfix(Function(i, end, depth), end);
            s.to = i + 1;
            if (k.text.startsWith('\'')) s.type = TextType();
            return s;
        case Tok::Global: case Tok::Variable: s.to = i + 1; return s;
        case Tok::Word:
            if (k.Is("NULL")) { s.to = i + 1; s.type.cls = ExprType::Null; return s; }
            if (k.Is("CASE")) return Postfix(Case(i, end, depth), end);
            if (IsKeyword(k)) return s;
            [[fallthrough]];
        case Tok::Name: {
            size_t e = i + 1;
            if (e + 1 < end && t[e].IsOp(".") && t[e + 1].IsNameLike()) e += 2;
            if (e < end && t[e].IsOp("(")) { s.to = i + 1; return s; }   // a table and its column list
            s.to = e;
            if (const TableColumn* c = scope.Before(t, static_cast<long>(e) - 1)) {
                s.type = TypeOf(c->type);
                s.column = true;
            }
            return Postfix(s, end);
        }
        }
        return s;
    }
    Span Case(size_t i, size_t end, int depth) {
        // Its END, past nested CASEs and parentheses.
        size_t e = i + 1;
        for (int nested = 0; e < end; ++e) {
            if (t[e].IsOp("(")) { if (match[e] >= end) break; e = match[e]; continue; }
            if (t[e].Is("CASE")) ++nested;
            else if (t[e].Is("END") && nested-- == 0) break;
        }
        if (e >= end) return Span{i, i, {}, false};
        std::vector<ExprType> results;
        if (depth <= kMaxDepth) {
            for (size_t j = i + 1; j < e;) {
                if (t[j].Is("WHEN")) {
                    // A condition: its comparisons typed as anywhere else, up to its THEN.
                    size_t then = j + 1;
                    for (int nested = 0; then < e; ++then) {
                        if (t[then].IsOp("(")) { then = match[then]; continue; }
                        if (t[then].Is("CASE")) ++nested;
                        else if (t[then].Is("END")) --nested;
                        else if (nested == 0 && t[then].Is("THEN")) break;
                    }
                    Scan(j + 1, then, depth + 1);
                    j = then;
                } else if (t[j].Is("THEN") || t[j].Is("ELSE")) {
                    Span x = Expr(j + 1, e, depth + 1);
                    results.push_back(x.Empty() ? ExprType{} : x.type);
                    j = x.Empty() ? j + 1 : x.to;
                } else if (IsStart(j)) {
                    Span x = Expr(j, e, depth + 1);
                    j = x.Empty() ? j + 1 : x.to;
                } else {
                    ++j;
                }
            }
        }
        return Span{i, e + 1, results.empty() ? ExprType{} : Combined(results), false};
    }

    // A call of a server function (already written in the engine's name; fn tells which).
    Span Function(size_t i, size_t end, int depth) {
        const size_t c = match[i + 1];
        Span s{i, c + 1, {}, false};
        if (c >= end) return Span{i, i + 1, {}, false};
        if (depth > kMaxDepth) return s;
        const QString fn = t[i].fn;
        std::vector<Span> args;
        for (auto [a, z] : SplitCommas(t, i + 2, c)) {
            if (a < z && (t[a].Is("DISTINCT") || t[a].Is("ALL"))) ++a;
            args.push_back(Whole(a, z, depth + 1));
        }
        const size_t given = args.size();
        args.resize(given + 4);   // absent arguments read as empty spans
        auto arg = [&](size_t n) -> Span& { return args[qMin(n, args.size() - 1)]; };
        // Arguments read as text: a number becomes its text, a char(n) column its padded value
        // (where its trailing blanks can matter).
        auto textArgs = [&](std::initializer_list<size_t> which, bool numbers = true, bool blanks = true) {
            for (size_t n : which) {
                if (n >= given) continue;
                if (blanks) PadColumn(args[n]);
                if (numbers) ToText(args[n]);
            }
        };
        auto literal = [&](size_t n) {
            const Span& a = arg(n);
            return a.to == a.from + 1 && t[a.from].kind == Tok::Number ? t[a.from].text.toInt() : -1;
        };
        if (fn == "LEFT" || fn == "RIGHT") { textArgs({0}); s.type = TextType(literal(1)); }
        else if (fn == "SUBSTRING") { textArgs({0}); s.type = TextType(literal(2)); }
        else if (fn == "UPPER" || fn == "LOWER" || fn == "REVERSE" || fn == "LTRIM" || fn == "RTRIM") {
            textArgs({0}, true, fn != "RTRIM");
            s.type = TextType(arg(0).type.cls == ExprType::Text ? arg(0).type.width : -1);
        } else if (fn == "REPLICATE") { textArgs({0}); s.type = TextType(); }
        else if (fn == "REPLACE") { textArgs({0, 1, 2}); s.type = TextType(); }
        else if (fn == "STUFF") { textArgs({0, 3}); s.type = TextType(); }
        else if (fn == "CHARINDEX") { textArgs({0, 1}); s.type = NumberType(0); }
        else if (fn == "LEN") { textArgs({0}, true, false); s.type = NumberType(0); }
        else if (fn == "ASCII" || fn == "UNICODE") { textArgs({0}); s.type = NumberType(0); }
        else if (fn == "DATALENGTH") { textArgs({0}, false); s.type = NumberType(0); }
        else if (fn == "SPACE" || fn == "STR" || fn == "CHAR" || fn == "NCHAR") s.type = TextType();
        else if (fn.startsWith("CONVERT ")) {
            s.type = TypeOf(ParseSqlType(fn.mid(8)));
            if (s.type.cls == ExprType::Text) textArgs({0}, false);
        } else if (fn == "$PAD") {
            s.type = TextType(c > 0 ? t[c - 1].text.toInt() : -1, true);
        } else if (fn == "ISNULL") {
            s.type = Isnull(s, arg(0), arg(1));
        } else if (fn == "COALESCE") {
            std::vector<ExprType> types;
            for (size_t n = 0; n < given; ++n) types.push_back(args[n].type);
            s.type = Combined(types);
            for (size_t n = 0; n < given; ++n) {
                Span& a = args[n];
                if (s.type.cls == ExprType::Number) ToNumber(a, s.type.number);
                else if (s.type.cls == ExprType::Text) PadColumn(a);
            }
        } else if (fn == "NULLIF") {
            s.type = arg(0).type;
        } else if (fn == "MIN" || fn == "MAX") {
            s.type = arg(0).type;
            if (arg(0).column && s.type.fixed && !b.StoresCharPadded()) Pad(s, s.type.width);
        } else if (fn == "SUM" || fn == "AVG" || fn == "ABS" || fn == "ROUND" || fn == "CEILING" || fn == "FLOOR" ||
                   fn == "SIGN") {
            s.type = NumberType(arg(0).type.cls == ExprType::Number ? arg(0).type.number : 1);
        } else if (fn == "POWER" || fn == "SQRT") {
            s.type = NumberType(3);
        } else if (fn == "GETDATE" || fn == "DATEADD") {
            s.type.cls = ExprType::Date;
        } else if (fn == "COUNT" || fn == "COUNT_BIG" || fn == "DATEDIFF" || fn == "DATEPART" || fn == "YEAR" ||
                   fn == "MONTH" || fn == "DAY" || fn == "ISNUMERIC" || fn == "ISDATE") {
            s.type = NumberType(0);
        } else if (t[i].date) {
            s.type = TextType();
        }
        return s;
    }
    // ISNULL(a, b) is of a's type: a longer text b is cut to a's width (a char(n) pads to it),
    // a text b for a number a is converted to it, a number b for a text a becomes its text.
    ExprType Isnull(const Span& call, const Span& a, Span& replacement) {
        if (a.type.cls == ExprType::Null) return replacement.type;
        if (a.type.cls == ExprType::Number) ToNumber(replacement, a.type.number);
        if (a.type.cls != ExprType::Text) return a.type;
        ToText(replacement);
        if (a.type.fixed) {
            Pad(call, a.type.width);
        } else if (a.type.width > 0 && replacement.type.cls != ExprType::Null &&
                   !(replacement.type.cls == ExprType::Text && replacement.type.width >= 0 &&
                     replacement.type.width <= a.type.width)) {
            WrapCall(replacement, Call("LEFT", "LEFT", true), {QString::number(a.type.width)});
        }
        return a.type;
    }

    // Writes the collected edits: before each token the closings of the wraps that end there
    // (inner first), then the openings of those that start there (outer first).
    void Apply() {
        if (inserts.empty() && replaced.empty()) return;
        std::sort(inserts.begin(), inserts.end(), [](const Insert& x, const Insert& y) {
            if (x.at != y.at) return x.at < y.at;
            if (x.open != y.open) return !x.open;
            if (x.length != y.length) return x.open ? x.length > y.length : x.length < y.length;
            return x.open ? x.order > y.order : x.order < y.order;
        });
        std::sort(replaced.begin(), replaced.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        Tokens out;
        out.reserve(t.size() + inserts.size() * 3);
        size_t q = 0, r = 0;
        for (size_t p = 0; p <= t.size(); ++p) {
            bool opened = false;
            for (; q < inserts.size() && inserts[q].at == p; ++q) {
                Tokens& add = inserts[q].tokens;
                if (inserts[q].open && !opened && p < t.size() && !add.empty()) {
                    add.front().space = t[p].space;
                    opened = true;
                }
                out.insert(out.end(), add.begin(), add.end());
            }
            if (p == t.size()) break;
            while (r < replaced.size() && replaced[r].first < p) ++r;
            Token tok = r < replaced.size() && replaced[r].first == p ? replaced[r].second : t[p];
            if (opened) tok.space = false;
            out.push_back(std::move(tok));
        }
        t.swap(out);
    }
};

void Translator::TextExpressions(Tokens& t, const Scope& scope) { Typer(t, scope, b_).Run(); }

// ---------------------------------------------------------------------------------------------
// LIKE served by indexes

namespace {
// Trigram query terms: three letters at every third place of each run of plain characters and
// its last three, once each. Every row holding the run holds them; more terms would find hardly
// fewer rows and cost a list each.
QStringList TrigramTerms(const LikePattern& p) {
    QStringList terms;
    QSet<QString> seen;
    for (const QString& run : p.Runs()) {
        const std::u32string r = run.toStdU32String();
        std::vector<size_t> at;
        for (size_t i = 0; i + 3 <= r.size(); i += 3) at.push_back(i);
        if (!at.empty() && at.back() + 3 < r.size()) at.push_back(r.size() - 3);
        for (size_t i : at) {
            QString key;
            for (size_t k = i; k < i + 3; ++k) key += QString::number(LetterKey(r[k]), 36) + ':';
            if (seen.contains(key)) continue;
            seen.insert(key);
            terms << QString::fromStdU32String(r.substr(i, 3));
        }
    }
    return terms;
}
}  // namespace

std::vector<Translator::LikeSite> Translator::LikeSites(const Tokens& t) {
    std::vector<LikeSite> sites;
    for (size_t k = 0; k + 1 < t.size(); ++k) {
        if (!t[k].Is("LIKE") || t[k + 1].kind != Tok::String || t[k + 1].literal < 0) continue;
        LikeSite site{t[k + 1].literal, -1};
        if (k + 3 < t.size() && t[k + 2].Is("ESCAPE") && t[k + 3].kind == Tok::String) site.escape = t[k + 3].literal;
        sites.push_back(site);
    }
    return sites;
}

char Translator::LikeClass(const QString& pattern, const QString& escape) const {
    const LikePattern p(pattern, escape.isEmpty() ? QChar() : escape[0]);
    if (!p.FixedStart().isEmpty()) return b_.ColumnRangeEnd(p.FixedStart()).isNull() ? 'S' : 'P';
    int runs = 0;
    for (const QString& run : p.Runs()) runs += run.toStdU32String().size() >= 3 ? 1 : 0;
    return runs == 0 ? 'O' : runs == 1 ? 'C' : 'M';
}

QString Translator::LikeValue(int derive, const QString& pattern, const QString& escape, const Backend& backend) {
    const LikePattern p(pattern, escape.isEmpty() ? QChar() : escape[0]);
    switch (derive) {
    case kLikeStart: return p.FixedStart();
    case kLikeEnd: return backend.ColumnRangeEnd(p.FixedStart());
    case kLikeTrigrams: {
        QStringList quoted;
        for (QString term : TrigramTerms(p)) quoted << '"' + term.replace('"', "\"\"") + '"';
        return quoted.join(" AND ");
    }
    default: return pattern;
    }
}

// LIKE: under an accent-insensitive collation (COLLATE …_AI on either side) both sides lose
// their accents before the match, since the engine's LIKE sees no collation; where the engine's
// LIKE cannot match as the server does, the value and the pattern are written in the engine's
// form (see Backend::LikeForm). A text column matched with a pattern literal is also looked up by
// index: a fixed start as a range of the column (Backend::ColumnRangeEnd) or of its value form,
// a run of plain characters through the column's trigram index (Backend::TrigramFilter); the
// LIKE itself stays as the last check, so the answers are the row-by-row ones.
namespace {
// The column inside "LTRIM(col)", "RTRIM(col)" or "LTRIM(RTRIM(col))" (either order) spanning
// [s, e]: its position, 0 when the span is no such call.
size_t TrimmedColumn(const Tokens& t, size_t s, size_t e) {
    auto isTrim = [&](size_t k) { return k + 1 < t.size() && (t[k].Is("LTRIM") || t[k].Is("RTRIM")) && t[k + 1].IsOp("("); };
    if (!isTrim(s)) return 0;
    if (e == s + 3 && IsColumnToken(t[s + 2]) && t[e].IsOp(")")) return s + 2;
    if (e == s + 6 && isTrim(s + 2) && t[s + 2].text.compare(t[s].text, Qt::CaseInsensitive) != 0 && IsColumnToken(t[s + 4]) && t[s + 5].IsOp(")") &&
        t[e].IsOp(")"))
        return s + 4;
    return 0;
}
}  // namespace

bool Translator::RewriteLike(Tokens& t, const Scope& scope, const TranslateOptions& o, Compiled& out) {
    const Backend::LikeForm form = b_.LikeRewrite();
    auto isAi = [&](size_t collate) {
        return collate + 1 < t.size() && t[collate].Is("COLLATE") && t[collate + 1].IsNameLike() &&
               t[collate + 1].text.toUpper().contains("_AI");
    };
    // Start of the primary expression that ends at e (a column, a literal, a call, a group).
    auto primaryStart = [&](size_t e) -> long {
        if (t[e].IsOp(")")) {
            long o = Opening(t, e);
            return o > 0 && t[o - 1].kind == Tok::Word && !IsKeyword(t[o - 1]) ? o - 1 : o;
        }
        if (t[e].kind == Tok::String || t[e].kind == Tok::Number || IsColumnToken(t[e]))
            return e >= 2 && t[e - 1].IsOp(".") && t[e - 2].IsNameLike() ? static_cast<long>(e) - 2 : static_cast<long>(e);
        if (t[e].Is("NULL")) return static_cast<long>(e);
        return -1;
    };
    auto primaryEnd = [&](size_t s) -> size_t {   // one past the primary starting at s; 0 when none
        if (s >= t.size()) return 0;
        if (t[s].Is("NULL")) return s + 1;
        if (t[s].IsOp("(")) { size_t c = Close(t, s); return c < t.size() ? c + 1 : 0; }
        if (t[s].kind == Tok::Word && !IsKeyword(t[s]) && s + 1 < t.size() && t[s + 1].IsOp("(")) {
            size_t c = Close(t, s + 1);
            return c < t.size() ? c + 1 : 0;
        }
        if (t[s].kind == Tok::String || t[s].kind == Tok::Number || IsColumnToken(t[s]))
            return s + 2 < t.size() && t[s + 1].IsOp(".") && t[s + 2].IsNameLike() ? s + 3 : s + 1;
        return 0;
    };
    auto insert = [&](size_t at, std::initializer_list<Token> tokens) {
        t.insert(t.begin() + static_cast<long>(at), tokens);
    };
    auto insertAll = [&](size_t at, const Tokens& tokens) {
        t.insert(t.begin() + static_cast<long>(at), tokens.begin(), tokens.end());
    };
    // Whether the statement is "SELECT TOP n … ORDER BY <column> …" for these column tokens.
    auto orderedByWithTop = [&](const Tokens& column) {
        if (t.size() < 3 || !t[0].Is("SELECT") || !(t[1].Is("TOP") || (t[1].Is("DISTINCT") && t[2].Is("TOP")))) return false;
        int depth = 0;
        for (size_t j = 0; j + 1 < t.size(); ++j) {
            if (t[j].IsOp("(")) ++depth;
            else if (t[j].IsOp(")")) --depth;
            else if (depth == 0 && t[j].Is("ORDER") && t[j + 1].Is("BY")) {
                if (j + 2 + column.size() > t.size()) return false;
                for (size_t c = 0; c < column.size(); ++c)
                    if (t[j + 2 + c].kind != column[c].kind || t[j + 2 + c].text.compare(column[c].text, Qt::CaseInsensitive) != 0)
                        return false;
                return true;
            }
        }
        return false;
    };
    int site = -1;   // LIKE sites as LikeSites numbers them
    for (size_t k = 1; k < t.size(); ++k) {
        if (!t[k].Is("LIKE")) continue;
        if (k + 1 < t.size() && t[k + 1].kind == Tok::String && t[k + 1].literal >= 0) ++site;
        const bool negated = t[k - 1].Is("NOT");
        size_t lEnd = negated ? k - 1 : k;   // one past the left side
        if (lEnd == 0) continue;
        bool ai = false, collated = false;
        size_t e = lEnd - 1;
        if (e >= 2 && t[e - 1].Is("COLLATE")) { ai = isAi(e - 1); collated = true; e -= 2; }
        // Left side: primaries joined by "+" (which binds before LIKE).
        long lStart = primaryStart(e);
        while (lStart >= 2 && t[static_cast<size_t>(lStart) - 1].IsOp("+")) {
            long before = primaryStart(static_cast<size_t>(lStart) - 2);
            if (before < 0) break;
            lStart = before;
        }
        // Right side: primaries joined by "+", then an optional COLLATE and ESCAPE.
        size_t r = k + 1, rEnd = primaryEnd(r);
        const size_t patternEnd = rEnd;
        while (rEnd && rEnd + 1 < t.size() && t[rEnd].IsOp("+")) rEnd = primaryEnd(rEnd + 1);
        if (rEnd && rEnd + 1 < t.size() && t[rEnd].Is("COLLATE")) { ai = ai || isAi(rEnd); collated = true; rEnd += 2; }
        size_t escape = 0;   // the ESCAPE literal, 0 when none
        if (rEnd && rEnd + 1 < t.size() && t[rEnd].Is("ESCAPE") && t[rEnd + 1].kind == Tok::String) escape = rEnd + 1;
        const bool engineForm = !form.op.isEmpty();

        // A text column against one pattern literal: which index serves it.
        char served = 'O';
        Tokens column;   // the column reference, copied before the sides change
        QString rowRef, trigramIndex;
        if (!negated && !collated && o.literals && lStart >= 0 && patternEnd == r + 1 && rEnd == patternEnd &&
            t[r].kind == Tok::String && t[r].literal >= 0) {
            const size_t ls = static_cast<size_t>(lStart);
            const bool plain = (e == ls && IsColumnToken(t[ls])) ||
                               (e == ls + 2 && t[ls + 1].IsOp(".") && IsColumnToken(t[e]));
            // A column with its blanks trimmed (LTRIM, RTRIM or both around it): a fixed start is
            // looked up by range of that very expression, which an index on it serves.
            const size_t trimmed = plain ? 0 : TrimmedColumn(t, ls, e);
            const size_t col = plain ? e : trimmed;
            const bool qualified = plain ? e == ls + 2 : false;
            const Scope::Item* owner =
                plain || trimmed ? scope.Owner(qualified ? t[ls].text : QString(), t[col].text) : nullptr;
            const TableColumn* c = owner ? owner->info->Find(t[col].text) : nullptr;
            if (c && c->type.IsText()) {
                const QString esc = escape ? o.literals->at(static_cast<size_t>(t[escape].literal)) : QString();
                served = o.likeClasses && site < o.likeClasses->size() ? o.likeClasses->at(site).toLatin1()
                                                                      : LikeClass(o.literals->at(static_cast<size_t>(t[r].literal)), esc);
                if (trimmed && served != 'P' && served != 'S') served = 'O';
                column.assign(t.begin() + lStart, t.begin() + static_cast<long>(e) + 1);
                column.front().space = false;
                if ((served == 'C' || served == 'M') && !c->trigram.isEmpty()) {
                    trigramIndex = c->trigram;
                    rowRef = b_.QuoteName(owner->written) + "." +
                             (c->trigramRow == QLatin1String("rowid") ? c->trigramRow : b_.QuoteName(c->trigramRow));
                    // Only one run may be common enough for that: rows holding several are few.
                    if (served == 'C' && orderedByWithTop(column)) out.orderedAlternatives.push_back({site, trigramIndex});
                    served = 'C';
                } else if (served == 'C' || served == 'M' || served == 'c') {
                    served = 'O';   // the engine's own index serves the LIKE form, or none does, or the scan
                }
            }
        }
        const Backend::LikeRange valueRange = b_.ValueFormRange();
        if (served == 'S' && valueRange.lowBefore.isEmpty()) served = 'O';
        if (!ai && !engineForm && served == 'O') continue;
        if (lStart < 0 || !rEnd) {
            Fail(out, 102, "Incorrect syntax near 'LIKE': this form of LIKE is not supported.");
            return false;
        }
        const size_t ls = static_cast<size_t>(lStart);
        const size_t before = t.size();
        const size_t after = escape ? escape + 1 : rEnd;   // the first token past the LIKE
        // The index condition goes before the LIKE, both in parentheses: "(index AND LIKE)".
        Tokens lookup;
        auto parameter = [&](uint8_t derive) {
            Token p = t[r];
            p.derive = derive;
            p.escape = escape ? t[escape].literal : -1;
            p.space = false;
            return p;
        };
        if (served == 'P' || served == 'S') {
            // The column itself (P) or its value form (S): <op> opening parameter closing AND
            const bool ofForm = served == 'S';
            auto bound = [&](const char* op, const QString& opening, uint8_t derive, const QString& closing) {
                Tokens valueForm = FormTokens(ofForm ? form.valueBefore : QString(), true);
                valueForm.insert(valueForm.end(), column.begin(), column.end());
                valueForm[valueForm.size() - column.size()].space = valueForm.size() == column.size();
                Tokens tail = FormTokens(ofForm ? form.valueAfter : QString(), false);
                valueForm.insert(valueForm.end(), tail.begin(), tail.end());
                lookup.insert(lookup.end(), valueForm.begin(), valueForm.end());
                lookup.push_back(OpTok(op, true));
                Tokens open = FormTokens(opening, true);
                lookup.insert(lookup.end(), open.begin(), open.end());
                Token p = parameter(derive);
                p.space = open.empty();
                lookup.push_back(p);
                Tokens close = FormTokens(closing, false);
                lookup.insert(lookup.end(), close.begin(), close.end());
                lookup.push_back(RawTok("AND"));
            };
            if (ofForm) {
                bound(">=", valueRange.lowBefore, kLikeStart, valueRange.lowAfter);
                bound("<", valueRange.highBefore, kLikeStart, valueRange.highAfter);
            } else {
                bound(">=", QString(), kLikeStart, QString());
                bound("<", QString(), kLikeEnd, QString());
            }
        } else if (served == 'C') {
            const Backend::Filter filter = b_.TrigramFilter(trigramIndex, rowRef);
            Tokens open = FormTokens(filter.before, false);
            lookup.insert(lookup.end(), open.begin(), open.end());
            lookup.push_back(parameter(kLikeTrigrams));
            Tokens close = FormTokens(filter.after, false);
            lookup.insert(lookup.end(), close.begin(), close.end());
            lookup.push_back(RawTok("AND"));
        }
        if (!lookup.empty()) {
            insert(after, {OpTok(")")});
            lookup.insert(lookup.begin(), OpTok("(", t[ls].space));
            lookup[1].space = false;
            t[ls].space = true;
        }
        auto unaccent = [&](bool space) {
            Token f = RawTok(b_.Function("$UNACCENT"), space);
            f.date = true;   // a text result
            return f;
        };
        // Insert from the right so earlier positions stay valid.
        if (engineForm) {
            Token esc = escape ? t[escape] : RawTok("NULL", false);
            esc.space = false;
            t.erase(t.begin() + static_cast<long>(rEnd), t.begin() + static_cast<long>(after));
            Tokens tail = FormTokens(form.patternAfter, false);
            tail.insert(tail.end(), {OpTok(","), esc, OpTok(")")});
            insertAll(rEnd, tail);
        }
        if (ai) insert(rEnd, {OpTok(")")});
        // Opens a side at `at`: the engine's form, then the accent remover, then the side itself
        // with no blank before it.
        auto openSide = [&](size_t at, const QString& formText) {
            size_t head = 0;
            if (ai) { insert(at, {unaccent(t[at].space), OpTok("(")}); head += 2; }
            if (engineForm) {
                Tokens opening = FormTokens(formText, t[at].space);
                head += opening.size();
                insertAll(at, opening);
            }
            t[at + head].space = false;
        };
        openSide(r, form.patternBefore);
        if (engineForm) {
            t[k] = RawTok(negated ? form.notOp : form.op, true);
            if (negated) t.erase(t.begin() + static_cast<long>(k) - 1);
        }
        if (engineForm) insertAll(lEnd, FormTokens(form.valueAfter, false));
        if (ai) insert(lEnd, {OpTok(")")});
        if (ai || engineForm) openSide(ls, form.valueBefore);
        if (!lookup.empty()) {
            const bool space = lookup.front().space;
            insertAll(ls, lookup);
            t[ls].space = space;
        }
        // Carry on after the pattern.
        k = after + (t.size() - before) - 1;
    }
    return true;
}

void Translator::TextComparisons(Tokens& t) {
    const QString collate = "COLLATE " + b_.Collation(TextCompare::CaseInsensitive);
    // The ")" of each "(", and how many collations go after each token, found in one pass.
    std::vector<long> closing(t.size(), -1);
    {
        std::vector<size_t> open;
        for (size_t k = 0; k < t.size(); ++k) {
            if (t[k].IsOp("(")) open.push_back(k);
            else if (t[k].IsOp(")") && !open.empty()) { closing[open.back()] = static_cast<long>(k); open.pop_back(); }
        }
    }
    std::vector<int> after(t.size(), 0);
    auto isCollate = [&](size_t k) { return k < t.size() && (t[k].Is("COLLATE") || (t[k].kind == Tok::Raw && t[k].text.startsWith("COLLATE"))); };
    Tokens out;
    out.reserve(t.size() + t.size() / 4);
    for (size_t k = 0; k < t.size(); ++k) {
        out.push_back(t[k]);
        const size_t o = out.size() - 1;   // the token in out; what is before it there, as written
        auto emitAfter = [&] { for (int n = after[k]; n > 0; --n) out.push_back(RawTok(collate)); };
        // A text function's result compares as text: it carries the collation explicitly.
        if (t[k].kind == Tok::Raw && t[k].date && k + 1 < t.size() && t[k + 1].IsOp("(")) {
            long close = closing[k + 1];
            if (close >= 0 && !isCollate(static_cast<size_t>(close) + 1)) ++after[static_cast<size_t>(close)];
            emitAfter();
            continue;
        }
        if (t[k].kind != Tok::String || t[k].date || t[k].derive) { emitAfter(); continue; }
        auto back = [&](size_t n) -> const Token& { return out[o - n]; };
        if (o >= 1 && (back(1).Is("LIKE") || back(1).Is("ESCAPE"))) continue;
        if (k + 1 < t.size() && (t[k + 1].Is("COLLATE") || t[k + 1].text.startsWith("COLLATE"))) continue;
        // A literal compared with a plain column takes the column's collation.
        if (o >= 2 && IsCompare(back(1)) && IsColumnToken(back(2))) continue;
        // Nor when the other side names its collation already.
        if (o >= 3 && IsCompare(back(1)) && back(2).kind == Tok::Raw && back(3).text == "COLLATE") continue;
        if (k + 2 < t.size() && IsCompare(t[k + 1]) && IsColumnToken(t[k + 2]) &&
            !(k + 3 < t.size() && t[k + 3].IsOp("("))) continue;
        bool inSelectList = false;
        if (o >= 1 && (back(1).IsOp(",") || back(1).Is("SELECT") || back(1).IsOp("("))) inSelectList = true;
        if (inSelectList && !(k + 1 < t.size() && (IsCompare(t[k + 1]) || t[k + 1].Is("IN")))) continue;
        out.push_back(RawTok(collate));
    }
    t = std::move(out);
}

// Each ORDER BY item says where NULL goes when the engine's default differs from the server's;
// a column that holds no NULL needs nothing, so that its key or unique index serves the order.
void Translator::NullOrdering(Tokens& t, const Scope& scope) {
    if (b_.NullsOrder(false).isEmpty()) return;
    // An outer join gives NULL in any column of its other side.
    bool outer = false;
    for (const Token& x : t) outer = outer || x.Is("LEFT") || x.Is("RIGHT") || x.Is("FULL") || x.Is("OUTER");
    auto neverNull = [&](size_t from, size_t to) {
        if (outer) return false;
        if (to > from && (t[to - 1].Is("ASC") || t[to - 1].Is("DESC"))) --to;
        const TableColumn* c = nullptr;
        if (to == from + 1) c = scope.Before(t, static_cast<long>(from));
        else if (to == from + 3 && t[from + 1].IsOp(".")) c = scope.Before(t, static_cast<long>(from) + 2);
        return c && c->notNull;
    };
    std::vector<std::pair<size_t, bool>> at;   // insert position, descending
    for (size_t k = 0; k + 1 < t.size(); ++k) {
        if (!(t[k].Is("ORDER") && t[k + 1].Is("BY"))) continue;
        int depth = 0;
        size_t j = k + 2, start = j;
        auto itemEnd = [&](size_t e) {
            if (e > 0 && !neverNull(start, e)) at.push_back({e, t[e - 1].Is("DESC")});
            start = e + 1;
        };
        for (; j < t.size(); ++j) {
            const Token& x = t[j];
            if (x.IsOp("(")) { ++depth; continue; }
            if (x.IsOp(")")) { if (depth == 0) break; --depth; continue; }
            if (depth > 0) continue;
            if (x.kind == Tok::Raw && (x.text.startsWith(")") || x.text.startsWith("LIMIT"))) break;
            if (x.Is("UNION") || x.Is("EXCEPT") || x.Is("INTERSECT") || x.Is("FOR") || x.Is("OFFSET")) break;
            if (x.IsOp(",")) itemEnd(j);
        }
        itemEnd(j);
    }
    std::sort(at.begin(), at.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [pos, desc] : at) t.insert(t.begin() + static_cast<long>(pos), RawTok(b_.NullsOrder(desc)));
}

void Translator::RewriteOperators(Tokens& t) {
    for (auto& tk : t) {
        if (tk.IsOp("!<")) tk.text = ">=";
        else if (tk.IsOp("!>")) tk.text = "<=";
        else if (tk.kind == Tok::Number && tk.text.startsWith("0x", Qt::CaseInsensitive))
            tk = RawTok("X'" + tk.text.mid(2) + (tk.text.size() % 2 ? "0" : "") + "'", tk.space);
    }
}

bool Translator::Finish(Tokens& t, const TranslateOptions& o, Compiled& out) {
    // A unary minus before a value number goes into the value: an engine that types parameters
    // by what they meet cannot resolve "-?".
    {
        Tokens merged;
        merged.reserve(t.size());
        for (size_t i = 0; i < t.size(); ++i) {
            const size_t n = merged.size();
            if (IsValueNumber(t[i]) && n >= 1 && merged[n - 1].IsOp("-") &&
                (n < 2 || (merged[n - 2].kind == Tok::Op && !merged[n - 2].IsOp(")")) ||
                 (merged[n - 2].kind == Tok::Word && IsKeyword(merged[n - 2])))) {
                Token v = t[i];
                v.negated = true;
                v.space = merged[n - 1].space;
                merged.back() = std::move(v);
                continue;
            }
            merged.push_back(t[i]);
        }
        t = std::move(merged);
    }
    for (auto& tk : t) {
        // A name with characters an engine reads otherwise (@, #, $) is quoted, as a bracketed one.
        if (tk.kind == Tok::Name || (tk.kind == Tok::Word && (tk.text.contains('@') || tk.text.contains('#') || tk.text.contains('$')))) {
            tk = RawTok(b_.QuoteName(tk.text), tk.space);
            continue;
        }
        if (IsValueNumber(tk)) {
            if (o.inlineLiterals)
                tk = RawTok((tk.negated ? "-" : "") + (o.literals ? o.literals->at(static_cast<size_t>(tk.literal)) : tk.text), tk.space);
            else {
                out.params.push_back({tk.literal, false, true, tk.negated});
                tk = RawTok(b_.Function("$PARAM"), tk.space);
            }
            continue;
        }
        if (tk.kind != Tok::String) continue;
        if (o.inlineLiterals) {
            QString value = o.literals && tk.literal >= 0 ? o.literals->at(static_cast<size_t>(tk.literal)) : tk.text;
            if (tk.derive) {
                const QString escape = tk.escape >= 0 && o.literals ? o.literals->at(static_cast<size_t>(tk.escape)) : QString();
                value = LikeValue(tk.derive, value, escape, b_);
            }
            if (tk.date) {
                auto d = ParseSqlDate(value);
                if (!d) { Fail(out, 241, "Conversion failed when converting date and/or time from character string."); return false; }
                value = CanonicalDate(*d);
            }
            tk = RawTok(QuoteLiteral(value), tk.space);
        } else {
            out.params.push_back({tk.literal, tk.date, false, false, tk.derive, tk.escape});
            tk = RawTok(b_.Function("$PARAM"), tk.space);
        }
    }
    out.sql = QStringList{Render(t)};
    return true;
}

// ---------------------------------------------------------------------------------------------
// DDL

QString Translator::Expression(const Tokens& tokens, const TranslateOptions& o, Compiled& out, bool& ok) {
    Tokens t = tokens;
    TranslateOptions inl = o;
    inl.inlineLiterals = true;
    Compiled c;
    ok = RewriteConvertAndCast(t, c) && RewriteFunctions(t, c) && RewriteGlobals(t, c);
    if (ok) {
        Scope none;
        TextExpressions(t, none);
        ok = Finish(t, inl, c);
    }
    if (!ok) { out.errorNative = c.errorNative; out.errorText = c.errorText; return QString(); }
    return c.sql.value(0);
}

bool Translator::ColumnDefinition(const Tokens& d, const TranslateOptions& o, Compiled& out, QString& text,
                                  QString& name, bool& identity, long long& seed, bool& pk, bool& unique, bool forAlter) {
    if (d.empty() || !d[0].IsNameLike()) { Fail(out, 102, "Incorrect syntax near ','."); return false; }
    name = d[0].text;
    size_t i = 1;
    QString typeText;
    if (i < d.size() && d[i].IsNameLike()) {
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
        Fail(out, 2715, QString("Cannot find data type %1.").arg(typeText.isEmpty() ? name : typeText));
        return false;
    }
    QString collation = type.IsText() ? b_.Collation(TextCompare::CaseInsensitive) : QString();
    bool notNull = false;
    QString defaultText, checks, refs;
    identity = false; pk = false; unique = false; seed = 1;
    while (i < d.size()) {
        const Token& w = d[i];
        if (w.Is("IDENTITY")) {
            identity = true;
            ++i;
            if (i < d.size() && d[i].IsOp("(")) {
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
            QString c = d[i + 1].text.toUpper();
            collation = b_.Collation(c.contains("_CS") ? TextCompare::CaseSensitive
                                     : c.contains("_AI") ? TextCompare::CaseAccentInsensitive
                                                         : TextCompare::CaseInsensitive);
            i += 2;
        } else if (w.Is("DEFAULT")) {
            size_t from = ++i;
            if (i < d.size() && d[i].IsOp("(")) i = Close(d, i) + 1;
            else {
                if (i < d.size() && d[i].IsOp("-")) ++i;
                if (i < d.size()) ++i;
                if (i < d.size() && d[i].IsOp("(")) i = Close(d, i) + 1;
            }
            Tokens expr(d.begin() + static_cast<long>(from), d.begin() + static_cast<long>(qMin(i, d.size())));
            if (type.IsDate()) for (auto& e : expr) if (e.kind == Tok::String) e.date = true;
            bool ok = false;
            QString x = Expression(expr, o, out, ok);
            if (!ok) return false;
            defaultText = " DEFAULT " + (x.startsWith('(') ? x : "(" + x + ")");
        } else if (w.Is("CHECK") && i + 1 < d.size() && d[i + 1].IsOp("(")) {
            size_t c = Close(d, i + 1);
            Tokens expr(d.begin() + static_cast<long>(i) + 1, d.begin() + static_cast<long>(c) + 1);
            bool ok = false;
            QString x = Expression(expr, o, out, ok);
            if (!ok) return false;
            checks += " CHECK " + x;
            i = c + 1;
        } else if (w.Is("FOREIGN") || w.Is("REFERENCES")) {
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
            for (auto& x : r) if (x.kind == Tok::Name) x = RawTok(b_.QuoteName(x.text), x.space);
            refs += " " + Render(r);
        } else {
            Fail(out, 102, QString("Incorrect syntax near '%1'.").arg(w.text));
            return false;
        }
    }
    if (identity) {
        if (!type.IsNumeric()) { Fail(out, 2749, QString("Identity column '%1' must be of data type int.").arg(name)); return false; }
        text = b_.QuoteName(name) + " " + b_.IdentityColumn();
        return true;
    }
    text = b_.QuoteName(name) + " " + b_.ColumnType(type);
    if (!collation.isEmpty()) text += " COLLATE " + collation;
    if (notNull || pk) text += " NOT NULL";
    text += defaultText;
    if (unique && !forAlter) text += " UNIQUE";
    text += checks + refs;
    if (type.MaxWidth() > 0)
        text += " CONSTRAINT " + b_.QuoteName(b_.WidthCheckName(name)) + " CHECK (" +
                b_.WidthCheck(b_.QuoteName(name), type.MaxWidth()) + ")";
    return true;
}

bool Translator::CreateTable(Tokens& t, const TranslateOptions& o, Compiled& out) {
    size_t i = 1;
    while (i < t.size() && !t[i].Is("TABLE")) ++i;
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
    for (auto [a, b] : SplitCommas(t, open + 1, close)) {
        Tokens d(t.begin() + static_cast<long>(a), t.begin() + static_cast<long>(b));
        if (d.empty()) continue;
        size_t k = 0;
        if (d[0].Is("CONSTRAINT")) k = 2;
        if (k < d.size() && (d[k].Is("PRIMARY") || d[k].Is("UNIQUE") || d[k].Is("FOREIGN") || d[k].Is("CHECK"))) {
            bool isPk = d[k].Is("PRIMARY");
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
            for (auto [ca, cb] : SplitCommas(d, p + 1, pc)) if (cb > ca) cols << d[ca].text;
            QStringList quoted;
            for (const auto& c : cols) quoted << b_.QuoteName(c);
            if (isPk) { pkColumns = cols; continue; }
            if (d[k].Is("UNIQUE")) { constraints << "UNIQUE (" + quoted.join(", ") + ")"; continue; }
            // FOREIGN KEY (cols) REFERENCES t (cols) [ON …]
            Tokens r(d.begin() + static_cast<long>(pc) + 1, d.end());
            for (auto& x : r) if (x.kind == Tok::Name) x = RawTok(b_.QuoteName(x.text), x.space);
            constraints << "FOREIGN KEY (" + quoted.join(", ") + ") " + Render(r).trimmed();
            continue;
        }
        QString text, name;
        bool identity = false, pk = false, unique = false;
        long long s = 1;
        if (!ColumnDefinition(d, o, out, text, name, identity, s, pk, unique, false)) return false;
        if (identity) { identityColumn = name; seed = s; }
        if (pk) pkInline << name;
        columns << text;
        names << name;
    }
    if (pkColumns.isEmpty()) pkColumns = pkInline;
    if (!pkColumns.isEmpty()) {
        bool isIdentityKey = pkColumns.size() == 1 && pkColumns[0].compare(identityColumn, Qt::CaseInsensitive) == 0;
        if (!isIdentityKey) {
            QStringList quoted;
            for (const auto& c : pkColumns) quoted << b_.QuoteName(c);
            // With an identity column the engine's row key is the identity; the declared key stays unique.
            constraints.prepend((identityColumn.isEmpty() ? "PRIMARY KEY (" : "UNIQUE (") + quoted.join(", ") + ")");
        }
        // Key columns never take NULL.
        for (auto& col : columns) {
            for (const auto& c : pkColumns) {
                QString q = b_.QuoteName(c) + " ";
                if (col.startsWith(q) && !col.contains(" NOT NULL") && !col.contains(b_.IdentityColumn())) {
                    int pos = col.indexOf(" DEFAULT");
                    if (pos < 0) pos = col.indexOf(" CONSTRAINT");
                    if (pos < 0) pos = col.indexOf(" CHECK");
                    if (pos < 0) col += " NOT NULL"; else col.insert(pos, " NOT NULL");
                }
            }
        }
    }
    out.sql << "CREATE TABLE " + b_.QuoteName(table) + " (" + (columns + constraints).join(", ") + ")";
    if (!identityColumn.isEmpty() && seed != 1) out.sql << b_.IdentitySeed(table, seed);
    out.sql << b_.DeclaredNames(table, names, true);
    return true;
}

// CREATE FULLTEXT INDEX ON table (column [LANGUAGE …], …) [KEY INDEX name] […]: a trigram index on
// each text column, which serves LIKE with a run of plain characters (Backend::TrigramIndex).
bool Translator::CreateFulltextIndex(Tokens& t, size_t on, Compiled& out) {
    if (on + 2 >= t.size() || !t[on].Is("ON") || !t[on + 1].IsNameLike() || !t[on + 2].IsOp("(")) {
        Fail(out, 102, "Incorrect syntax near 'INDEX'.");
        return false;
    }
    const QString table = t[on + 1].text;
    TableInfoPtr info = cat_.Find(table);
    if (!info || info->isView) { Fail(out, 208, QString("Invalid object name '%1'.").arg(table)); return false; }
    out.table = info->name;
    const size_t close = Close(t, on + 2);
    for (auto [a, b] : SplitCommas(t, on + 3, close)) {
        if (b <= a) continue;
        const TableColumn* c = info->Find(t[a].text);
        if (!c) { Fail(out, 207, QString("Invalid column name '%1'.").arg(t[a].text)); return false; }
        if (!c->type.IsText()) {
            Fail(out, 7670, QString("Column '%1' cannot be used for full-text search because it is not a character-based "
                                    "column.").arg(c->name));
            return false;
        }
        out.sql << b_.TrigramIndex(info->name, c->name);
    }
    return true;
}

QString Translator::IndexExpression(const QString& table, const QString& expression) {
    QString error;
    const QString probe = TranslateText("SELECT * FROM " + table + " WHERE " + expression + " = 'x'", &error);
    const int where = probe.indexOf(" WHERE ");
    const int equals = probe.lastIndexOf('=');
    if (!error.isEmpty() || where < 0 || equals <= where) return QString();
    return probe.mid(where + 7, equals - where - 7).trimmed();
}

QString Translator::IndexFilter(const QString& table, const QString& condition) {
    QString error;
    const QString probe = TranslateText("SELECT * FROM " + table + " WHERE " + condition, &error);
    const int where = probe.indexOf(" WHERE ");
    if (!error.isEmpty() || where < 0) return QString();
    return probe.mid(where + 7).trimmed();
}

QString Translator::LikeValueForm(const QString& table, const QString& expression) {
    // A pattern with no fixed start and no run: the LIKE is translated alone, "<form> op <pattern>".
    QString error;
    const QString probe = TranslateText("SELECT * FROM " + table + " WHERE " + expression + " LIKE '%'", &error);
    const QString op = " " + b_.LikeRewrite().op + " ";
    const int where = probe.indexOf(" WHERE ");
    const int at = probe.indexOf(op, where < 0 ? 0 : where);
    if (!error.isEmpty() || where < 0 || at <= where) return QString();
    return probe.mid(where + 7, at - where - 7).trimmed();
}

bool Translator::CreateIndex(Tokens& t, Compiled& out) {
    bool unique = false;
    size_t i = 1;
    for (; i < t.size() && !t[i].Is("INDEX"); ++i) {
        if (t[i].Is("UNIQUE")) unique = true;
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
    QStringList cols, keys;
    QString trimmedKey;   // the first key when it is a text column with its blanks trimmed
    for (auto [a, b] : SplitCommas(t, open + 1, close)) {
        if (b <= a) continue;
        if (b > a + 1 && t[a + 1].IsOp("(")) {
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
            keys << QString();
            cols << "((" + expr + "))";
            continue;
        }
        keys << t[a].text;
        QString c = b_.QuoteName(t[a].text);
        const bool desc = a + 1 < b && t[a + 1].Is("DESC");
        if (desc) c += " DESC";
        // NULL placed as the translated ORDER BY places it, so that the index serves that order.
        if (!b_.NullsOrder(desc).isEmpty()) c += " " + b_.NullsOrder(desc);
        cols << c;
    }
    // A filtered index (WHERE after the keys, up to its WITH or ON options) keeps its filter.
    QString filter;
    if (close + 1 < t.size() && t[close + 1].Is("WHERE")) {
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
    out.sql << QString("CREATE %1INDEX %2 ON %3 (%4)%5").arg(unique ? "UNIQUE " : "", b_.QuoteName(b_.IndexName(table, index)),
                                                             b_.QuoteName(table), cols.join(", "), filter);
    // Where LIKE is rewritten, an index led by a text column also gets one on the form LIKE
    // reads, so that a pattern with a fixed start is still an index lookup.
    const Backend::LikeForm like = b_.LikeRewrite();
    TableInfoPtr info = cat_.Find(table);
    const TableColumn* first = info && !keys.empty() ? info->Find(keys.front()) : nullptr;
    if (!like.op.isEmpty() && first && first->type.IsText())
        out.sql << QString("CREATE INDEX %1 ON %2 ((%3%4%5))")
                       .arg(b_.QuoteName(b_.IndexName(table, index + kLikeIndexSuffix)), b_.QuoteName(table), like.valueBefore,
                            b_.QuoteName(first->name), like.valueAfter);
    // The same for a trimmed column, on the form its LIKE is translated to.
    if (!like.op.isEmpty() && !trimmedKey.isEmpty()) {
        const QString form = LikeValueForm(table, trimmedKey);
        if (form.isEmpty()) { Fail(out, 102, QString("Incorrect syntax near '%1'.").arg(trimmedKey)); return false; }
        out.sql << QString("CREATE INDEX %1 ON %2 ((%3))")
                       .arg(b_.QuoteName(b_.IndexName(table, index + kLikeIndexSuffix)), b_.QuoteName(table), form);
    }
    return true;
}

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
        Tokens cols(t.begin() + static_cast<long>(as), t.begin() + static_cast<long>(c) + 1);
        for (auto& x : cols) if (x.kind == Tok::Name) x = RawTok(b_.QuoteName(x.text), x.space);
        columns = " " + Render(cols);
        as = c + 1;
    }
    if (as + 1 < t.size() && t[as].Is("WITH")) as += 2;   // WITH SCHEMABINDING and the like
    if (as >= t.size() || !t[as].Is("AS")) { Fail(out, 102, QString("Incorrect syntax near '%1'.").arg(view)); return false; }
    Tokens body(t.begin() + static_cast<long>(as) + 1, t.end());
    TranslateOptions inl = o;
    inl.inlineLiterals = true;
    Compiled c;
    if (!Dml(body, StmtKind::Select, inl, c)) { out.errorNative = c.errorNative; out.errorText = c.errorText; return false; }
    out.table = view;
    out.sql << "CREATE VIEW " + b_.QuoteName(view) + columns + " AS " + c.sql.value(0);
    return true;
}

bool Translator::AlterTable(Tokens& t, const TranslateOptions& o, Compiled& out) {
    if (t.size() < 4 || !t[1].Is("TABLE") || !t[2].IsNameLike()) { Fail(out, 102, "Incorrect syntax near 'ALTER'."); return false; }
    QString table = t[2].text;
    out.table = table;
    QString head = "ALTER TABLE " + b_.QuoteName(table);
    const Token& verb = t[3];
    if (verb.Is("ADD")) {
        for (auto [a, b] : SplitCommas(t, 4, t.size())) {
            Tokens d(t.begin() + static_cast<long>(a), t.begin() + static_cast<long>(b));
            if (d.empty()) continue;
            size_t k = d[0].Is("CONSTRAINT") ? 2 : 0;
            if (k < d.size() && (d[k].Is("PRIMARY") || d[k].Is("UNIQUE"))) {
                QString name = k == 2 ? d[1].text : table + "_key";
                size_t p = k;
                while (p < d.size() && !d[p].IsOp("(")) ++p;
                if (p >= d.size()) { Fail(out, 102, QString("Incorrect syntax near '%1'.").arg(d[k].text)); return false; }
                size_t pc = Close(d, p);
                QStringList cols;
                for (auto [ca, cb] : SplitCommas(d, p + 1, pc)) if (cb > ca) cols << b_.QuoteName(d[ca].text);
                out.sql << QString("CREATE UNIQUE INDEX %1 ON %2 (%3)")
                               .arg(b_.QuoteName(b_.IndexName(table, name)), b_.QuoteName(table), cols.join(", "));
                continue;
            }
            if (k < d.size() && (d[k].Is("FOREIGN") || d[k].Is("CHECK") || d[k].Is("DEFAULT"))) {
                Fail(out, 102, QString("Incorrect syntax near '%1'.").arg(d[k].text));
                return false;
            }
            if (d[0].Is("COLUMN")) d.erase(d.begin());
            QString text, name;
            bool identity = false, pk = false, unique = false;
            long long seed = 1;
            if (!ColumnDefinition(d, o, out, text, name, identity, seed, pk, unique, true)) return false;
            if (identity || pk || unique) { Fail(out, 102, QString("Incorrect syntax near '%1'.").arg(name)); return false; }
            out.sql << head + " ADD COLUMN " + text;
            out.sql << b_.DeclaredNames(table, {name}, false);
        }
        return true;
    }
    if (verb.Is("DROP") && t.size() > 5 && t[4].Is("CONSTRAINT")) {
        out.sql << "DROP INDEX IF EXISTS " + b_.QuoteName(b_.IndexName(table, t[5].text));
        return true;
    }
    if (verb.Is("DROP") && t.size() > 5 && t[4].Is("COLUMN")) {
        TableInfoPtr info = cat_.Find(table);
        const TableColumn* c = info ? info->Find(t[5].text) : nullptr;
        if (c && !c->trigram.isEmpty()) out.sql << b_.DropTrigramIndex(info->name, c->name);
        out.sql << head + " DROP COLUMN " + b_.QuoteName(t[5].text);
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
    if (i + 1 < t.size() && t[i].Is("IF") && t[i + 1].Is("EXISTS")) { ifExists = true; i += 2; }
    QString exists = ifExists ? "IF EXISTS " : "";
    if (what == "TABLE" || what == "VIEW") {
        for (auto [a, b] : SplitCommas(t, i, t.size())) {
            if (b <= a) continue;
            out.table = t[a].text;
            // A table's trigram indexes may be objects of their own.
            TableInfoPtr info = what == "TABLE" ? cat_.Find(t[a].text) : nullptr;
            if (info && !info->isView)
                for (const auto& c : info->columns)
                    if (!c.trigram.isEmpty()) out.sql << b_.DropTrigramIndex(info->name, c.name);
            out.sql << QString("DROP %1 %2%3").arg(what, exists, b_.QuoteName(t[a].text));
        }
        return !out.sql.isEmpty();
    }
    if (what == "FULLTEXT" && i + 2 < t.size() && t[i].Is("INDEX") && t[i + 1].Is("ON") && t[i + 2].IsNameLike()) {
        TableInfoPtr info = cat_.Find(t[i + 2].text);
        if (!info || info->isView) { Fail(out, 208, QString("Invalid object name '%1'.").arg(t[i + 2].text)); return false; }
        out.table = info->name;
        for (const auto& c : info->columns)
            if (c.type.IsText()) out.sql << b_.DropTrigramIndex(info->name, c.name);
        return true;
    }
    if (what == "INDEX" && i < t.size()) {
        QString table, index;
        if (i + 2 < t.size() && t[i + 1].IsOp(".")) { table = t[i].text; index = t[i + 2].text; }
        else if (i + 2 < t.size() && t[i + 1].Is("ON")) { index = t[i].text; table = t[i + 2].text; }
        else { Fail(out, 102, "Incorrect syntax near 'INDEX'."); return false; }
        out.sql << "DROP INDEX " + exists + b_.QuoteName(b_.IndexName(table, index));
        if (!b_.LikeRewrite().op.isEmpty())
            out.sql << "DROP INDEX IF EXISTS " + b_.QuoteName(b_.IndexName(table, index + kLikeIndexSuffix));
        return true;
    }
    Fail(out, 102, QString("Incorrect syntax near '%1'.").arg(t[1].text));
    return false;
}

bool Translator::Truncate(Tokens& t, Compiled& out) {
    if (t.size() < 3 || !t[1].Is("TABLE") || !t[2].IsNameLike()) { Fail(out, 102, "Incorrect syntax near 'TRUNCATE'."); return false; }
    out.table = t[2].text;
    out.sql = b_.TruncateTable(t[2].text);
    return true;
}

}  // namespace ado::sql
