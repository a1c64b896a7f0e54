// The SQL Server to engine translation, step by step over tokens.
#include "Translator.h"
#include "NumberStep.h"
#include "SqlDates.h"
#include "TranslatorScope.h"
#include "TranslatorSteps.h"
#include "platform/vb/Currency.h"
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
Token WordTok(const QString& text, bool space) { return TokenOf(Tok::Word, text, space); }
Token OpTok(const char* op, bool space) {
    Token t;
    t.kind = Tok::Op;
    t.text = QString::fromLatin1(op);
    t.space = space;
    return t;
}

// Index of the ")" that closes the "(" at open, or size when unbalanced.
size_t Close(const Tokens& t, size_t open) {
    Q_ASSERT(open < t.size() && t[open].IsOp("("));
    int depth = 0;
    for (size_t i = open; i < t.size(); ++i) {
        if (t[i].IsOp("(")) ++depth;
        else if (t[i].IsOp(")") && --depth == 0) return i;
    }
    return t.size();
}

// Index of the "(" that the ")" at close closes, or -1 when unbalanced.
long Opening(const Tokens& t, size_t close) {
    Q_ASSERT(close < t.size() && t[close].IsOp(")"));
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
    case StmtKind::CreateTrigger: out.ddl = true; RemoveOwners(t); CreateTrigger(t, o, out); break;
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

bool Translator::Values(const Compiled& c, const std::vector<QString>& literals, int literalBase, const Dialect& dialect,
                        std::vector<vb::Variant>& out, const std::vector<vb::Variant>* bound) {
    out.clear();
    out.reserve(c.params.size());
    for (const Param& p : c.params) {
        const size_t at = static_cast<size_t>(literalBase + p.literal);
        const QString& value = literals.at(at);
        const vb::Variant* given = bound && at < bound->size() && (*bound)[at].isValid() ? &(*bound)[at] : nullptr;
        if (p.derive) {
            const QString escape = p.escape >= 0 ? literals.at(static_cast<size_t>(literalBase + p.escape)) : QString();
            out.emplace_back(LikeValue(p.derive, value, escape, dialect));
        } else if (p.number) {
            QVariant n = given ? *given : NumberValue(value);
            if (p.negative) {
                if (n.userType() == qMetaTypeId<vb::Currency>()) n = QVariant::fromValue(vb::Currency::FromRaw(-n.value<vb::Currency>().Raw()));
                else n = n.typeId() == QMetaType::Double ? QVariant(-n.toDouble()) : QVariant(-n.toLongLong());
            }
            out.emplace_back(n);
        } else if (p.date && given && given->typeId() == QMetaType::QDateTime) {
            out.emplace_back(CanonicalDate(given->toDateTime()));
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

bool Translator::InlineValues(const Compiled& c, const std::vector<QString>& literals, int literalBase,
                              const Dialect& dialect, QString& sql, const std::vector<vb::Variant>* bound) {
    std::vector<vb::Variant> values;
    if (!Values(c, literals, literalBase, dialect, values, bound)) return false;
    const QString& text = c.sql.value(0);
    sql.clear();
    sql.reserve(text.size() + values.size() * 8);
    // The parameter markers stand outside quotes, one for each parameter in order.
    size_t next = 0;
    QChar quote;
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (!quote.isNull()) {
            if (ch == quote) quote = QChar();
            continue;
        }
        if (ch == '\'' || ch == '"') { quote = ch; continue; }
        if (ch != '?' || next >= c.params.size()) continue;
        sql.append(QStringView(text).mid(from, i - from));
        const Param& p = c.params[next];
        if (p.number) {   // as written, with its sign (a value given negative in parentheses)
            if (p.negative) sql += '-';
            const QString& number = literals.at(static_cast<size_t>(literalBase + p.literal));
            if (number.startsWith('-')) sql += '(' + number + ')';
            else sql += number;
        } else {
            sql += QuoteLiteral(values[next].toString());
        }
        ++next;
        from = i + 1;
    }
    sql.append(QStringView(text).mid(from));
    return true;
}

QString Translator::ChooseScans(const Compiled& c, const std::vector<LikeSite>& sites, const std::vector<QString>& literals,
                                int literalBase, QString classes, Backend& backend) {
    for (const auto& alternative : c.orderedAlternatives) {
        const LikeSite& site = sites.at(static_cast<size_t>(alternative.site));
        const auto literal = [&](int i) { return literals.at(static_cast<size_t>(literalBase + i)); };
        Backend::TrigramProbe probe;
        probe.index = alternative.index;
        probe.table = alternative.table;
        probe.column = alternative.column;
        probe.folded = alternative.folded;
        probe.descending = alternative.descending;
        probe.pattern = literal(site.pattern);
        if (site.escape >= 0) probe.escape = literal(site.escape);
        probe.query = LikeValue(kLikeTrigrams, probe.pattern, probe.escape, backend.Dialecto());
        if (backend.TrigramFindsMany(probe)) classes[alternative.site] = 'c';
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
    if (!Values(c, tr.literals, 0, d_, out.values)) out.error = "date";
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
    ReadWholeTableViews(t);
    // Whether the select list reads whole rows ("*" or "name.*"), which no index holds.
    bool wholeRows = false;
    int depth = 0;
    for (size_t k = 1; k + 1 < t.size(); ++k) {
        if (t[k].IsOp("(")) ++depth;
        else if (t[k].IsOp(")")) --depth;
        else if (depth == 0 && t[k].Is("FROM")) break;
        else if (depth == 0 && t[k].IsOp("*") && (t[k + 1].Is("FROM") || t[k + 1].IsOp(","))) wholeRows = true;
    }
    ExpandStars(t);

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

    const TableInfo* walked = nullptr;
    if (!RewriteLike(t, scope, o, out, &walked)) return false;
    if (!RewriteCollate(t, out)) return false;
    NumberStep numbers(d_, [&scope](const QString& qualifier, const QString& column) { return scope.Resolve(qualifier, column); });
    if (!numbers.Run(t, kind)) { Fail(out, numbers.errorNative, numbers.errorText); return false; }
    if (kind == StmtKind::Select) out.columns = numbers.ResultTypes();
    if (!RewriteConvertAndCast(t, out, &scope)) return false;
    if (!RewriteFunctions(t, out)) return false;
    TopToLimit(t);
    OffsetFetchToLimit(t);
    if (!RewriteGlobals(t, out)) return false;
    DateLiterals(t, scope, kind);
    TextExpressions(t, scope);
    TextComparisons(t);
    NullOrdering(t, scope);
    if (walked && wholeRows && kind == StmtKind::Select && d_.WalksByKeysFirst()) KeysFirst(t, *walked);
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
        t[i + 1] = RawTok(d_.Collation(how));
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

// The end of a clause that starts at `from`: the first of the given words at its own depth, or
// the ")" that closes the query around it, or the end.
size_t ClauseEnd(const Tokens& t, size_t from, std::initializer_list<const char*> words) {
    int depth = 0;
    for (size_t k = from; k < t.size(); ++k) {
        if (t[k].IsOp("(")) ++depth;
        else if (t[k].IsOp(")") && --depth < 0) return k;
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

void Translator::ReadWholeTableViews(Tokens& t) {
    auto hidden = [](const TableInfoPtr& info) {
        return info && std::any_of(info->columns.begin(), info->columns.end(), [](const TableColumn& c) { return !c.folded.isEmpty(); });
    };
    for (size_t i = t.size(); i-- > 0;) {
        if (!(t[i].Is("FROM") || t[i].Is("JOIN") || (t[i].IsOp(",") && i > 0))) continue;
        const size_t j = i + 1;
        if (j >= t.size() || !t[j].IsNameLike() || IsKeyword(t[j]) || (j + 1 < t.size() && t[j + 1].IsOp("("))) continue;
        if (i == 1 && t[0].Is("DELETE")) continue;   // the target of a write (WriteThroughView)
        TableInfoPtr view = cat_.Find(t[j].text);
        if (!view || !view->isView || view->writesTo.isEmpty() || !hidden(cat_.Find(view->writesTo))) continue;
        if (t[i].IsOp(",")) {   // only a comma of a FROM list
            const long from = [&] {
                int depth = 0;
                for (long k = static_cast<long>(i) - 1; k >= 0; --k) {
                    if (t[static_cast<size_t>(k)].IsOp(")")) ++depth;
                    else if (t[static_cast<size_t>(k)].IsOp("(") && --depth < 0) return -1L;
                    else if (depth == 0 && (t[static_cast<size_t>(k)].Is("SELECT") || t[static_cast<size_t>(k)].Is("WHERE"))) return -1L;
                    else if (depth == 0 && t[static_cast<size_t>(k)].Is("FROM")) return k;
                }
                return -1L;
            }();
            if (from < 0) continue;
        }
        size_t k = j + 1;
        if (k < t.size() && t[k].Is("AS")) ++k;
        const bool alias = k < t.size() && IsColumnToken(t[k]) && !(k + 1 < t.size() && t[k + 1].IsOp("."));
        const QString name = t[j].text;
        t[j].text = view->writesTo;
        if (!alias) t.insert(t.begin() + static_cast<long>(j) + 1, TokenOf(Tok::Name, name, true));
    }
}

// A stored folded copy of a column (TableColumn::folded) is no column of the table to the
// statements: a "*" over such a table names the table's columns, so that no result, INSERT …
// SELECT or view sees it. A "*" over a row source the catalogue does not know stays.
void Translator::ExpandStars(Tokens& t) {
    for (size_t s = t.size(); s-- > 0;) {   // from the right: earlier positions stay valid
        if (!t[s].Is("SELECT")) continue;
        size_t from = s + 1;
        while (from < t.size() && (t[from].Is("DISTINCT") || t[from].Is("ALL"))) ++from;
        if (from + 1 < t.size() && t[from].Is("TOP")) {
            from += t[from + 1].IsOp("(") ? Close(t, from + 1) - from + 1 : 2;
            if (from < t.size() && t[from].Is("PERCENT")) ++from;
        }
        const size_t list = ClauseEnd(t, from, {"FROM"});
        if (list >= t.size() || !t[list].Is("FROM")) continue;
        const size_t end = ClauseEnd(t, list + 1, {"WHERE", "GROUP", "ORDER", "HAVING", "UNION", "EXCEPT", "INTERSECT", "OPTION"});
        struct Source { QString written; TableInfoPtr info; };
        std::vector<Source> sources;
        bool known = true, hidden = false;
        for (const FromItem& item : FromItems(t, list + 1, end)) {
            const Token& table = t[item.table];
            TableInfoPtr info = table.IsOp("(") ? nullptr : cat_.Find(table.text);
            known = known && info;
            if (info)
                hidden = hidden || std::any_of(info->columns.begin(), info->columns.end(),
                                               [](const TableColumn& c) { return !c.folded.isEmpty(); });
            sources.push_back({item.alias >= 0 ? t[static_cast<size_t>(item.alias)].text : table.text, info});
        }
        if (!hidden) continue;
        const auto items = SplitCommas(t, from, list);
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            const auto [x, y] = *it;
            std::vector<const Source*> named;
            if (y == x + 1 && t[x].IsOp("*") && known) {
                for (const Source& src : sources) named.push_back(&src);
            } else if (y == x + 3 && t[x + 1].IsOp(".") && t[x + 2].IsOp("*")) {
                for (const Source& src : sources)
                    if (src.info && src.written.compare(t[x].text, Qt::CaseInsensitive) == 0) named.push_back(&src);
                if (named.size() != 1) continue;
            }
            if (named.empty()) continue;
            Tokens columns;
            for (const Source* src : named)
                for (const TableColumn& c : src->info->columns) {
                    if (!columns.empty()) columns.push_back(OpTok(","));
                    columns.push_back(TokenOf(Tok::Name, src->written, !columns.empty()));
                    columns.push_back(OpTok("."));
                    columns.push_back(TokenOf(Tok::Name, c.name, false));
                }
            columns.front().space = t[x].space;
            t.erase(t.begin() + static_cast<long>(x), t.begin() + static_cast<long>(y));
            t.insert(t.begin() + static_cast<long>(x), columns.begin(), columns.end());
        }
    }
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
        const QString key = d_.RowKey();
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
    const QString key = d_.RowKey();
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

bool Translator::RewriteConvertAndCast(Tokens& t, Compiled& out, const Scope* scope) {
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
            // A varchar column converted to a plain text type is its own text, cut to the width:
            // read so, a comparison or LIKE over it is worked out by the engine itself.
            const TableColumn* columna = nullptr;
            if (scope && type.cls == TypeClass::Text && !type.PadsWithBlanks() && style == "0") {
                if (exprTo == exprFrom + 1 && t[exprFrom].IsNameLike()) columna = scope->Resolve(QString(), t[exprFrom].text);
                else if (exprTo == exprFrom + 3 && t[exprFrom].IsNameLike() && t[exprFrom + 1].IsOp(".") && t[exprFrom + 2].IsNameLike())
                    columna = scope->Resolve(t[exprFrom].text, t[exprFrom + 2].text);
                if (columna && !(columna->type.cls == TypeClass::Text && !columna->type.PadsWithBlanks() && columna->type.length > 0))
                    columna = nullptr;
            }
            if (columna && columna->type.length <= width) {
                if (!value.empty()) value.front().space = space;
                into.insert(into.end(), value.begin(), value.end());
                continue;
            }
            if (columna) {
                repl.push_back(RawTok(d_.Function("$CUT"), space));
                repl.back().date = true;   // marks a text-returning call
                repl.back().fn = "LEFT";
                repl.push_back(OpTok("("));
                if (!value.empty()) value.front().space = false;
                repl.insert(repl.end(), value.begin(), value.end());
                repl.insert(repl.end(), {OpTok(","), RawTok(QString::number(width)), OpTok(")")});
                into.insert(into.end(), repl.begin(), repl.end());
                continue;
            }
            if (type.IsNumeric()) {
                // A value of no known type (the statement's own numbers were rewritten before).
                repl = FillForm(d_.ConversionForm(SqlType{}, type, false), value, {}, space);
            } else {
                if (type.cls != TypeClass::Text && type.cls != TypeClass::Date) {
                    Fail(out, 243, QString("Type %1 is not a defined system type.").arg(typeText));
                    return false;
                }
                repl.push_back(RawTok(d_.Function(type.cls == TypeClass::Text ? "$TOTEXT" : "$TODATE"), space));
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
                    Token pad = RawTok(d_.Function("$PAD"), repl.front().space);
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
        t[i].text = d_.Function(name);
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
            t[i].text = d_.Function("DATEPART");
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
            limit.push_back(RawTok(d_.Limit(QString("(SELECT %1(COUNT(*), %2) FROM (").arg(d_.Function("$PERCENTROWS"), count))));
            limit.insert(limit.end(), copy.begin(), copy.end());
            limit.push_back(RawTok(") AS kr_percent)", false));   // a derived table needs a name on some engines
        } else {
            limit.push_back(RawTok(d_.Limit(count)));
        }
        t.insert(t.begin() + static_cast<long>(end), limit.begin(), limit.end());
        end += limit.size() - 1;
        if (compound) {
            t.insert(t.begin() + static_cast<long>(end) + 1, {OpTok(")", false), RawTok("AS kr_compound")});
            t.insert(t.begin() + i, {RawTok("SELECT * FROM", t[i].space), OpTok("(", true)});
        }
    }
}

void Translator::OffsetFetchToLimit(Tokens& t) {
    auto count = [](const Token& x) {
        bool ok = false;
        x.text.toLongLong(&ok);
        return x.kind == Tok::Number && ok;
    };
    auto rows = [](const Token& x) { return x.Is("ROWS") || x.Is("ROW"); };
    for (size_t i = 0; i + 7 < t.size(); ++i) {
        if (!t[i].Is("OFFSET")) continue;
        if (!(count(t[i + 1]) && rows(t[i + 2]) && t[i + 3].Is("FETCH") && (t[i + 4].Is("NEXT") || t[i + 4].Is("FIRST")) &&
              count(t[i + 5]) && rows(t[i + 6]) && t[i + 7].Is("ONLY")))
            continue;
        const QString limit = d_.Limit(t[i + 5].text) + " OFFSET " + t[i + 1].text;
        const bool space = t[i].space;
        t.erase(t.begin() + static_cast<long>(i), t.begin() + static_cast<long>(i) + 8);
        t.insert(t.begin() + static_cast<long>(i), RawTok(limit, space));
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
        if (g == "@@IDENTITY") tk = RawTok(d_.Function("$IDENTITY") + "()", tk.space);
        else if (g == "@@TRANCOUNT") tk = RawTok(d_.Function("$TRANCOUNT") + "()", tk.space);
        else if (g == "@@ROWCOUNT") tk = RawTok(d_.Function("$ROWCOUNT") + "()", tk.space);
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
    const QString isnull = d_.Function("ISNULL");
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
    if (v < t.size() && t[v].Is("SELECT")) {
        // INSERT INTO t (columns) SELECT …: the select list's literals by position, as VALUES.
        size_t from = v + 1, end = from;
        if (from < t.size() && t[from].Is("DISTINCT")) ++from;
        if (from + 1 < t.size() && t[from].Is("TOP")) from += 2;
        for (int depth = 0; end < t.size(); ++end) {
            if (t[end].IsOp("(")) ++depth;
            else if (t[end].IsOp(")")) --depth;
            else if (depth == 0 && (t[end].Is("FROM") || t[end].Is("UNION") || t[end].Is("WHERE"))) break;
        }
        auto items = SplitCommas(t, from, end);
        for (size_t n = 0; n < items.size() && n < cols.size(); ++n)
            if (items[n].second == items[n].first + 1 && t[items[n].first].kind == Tok::String && isDate(cols[n]))
                t[items[n].first].date = true;
        return;
    }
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

void Translator::TextComparisons(Tokens& t) {
    const QString collate = "COLLATE " + d_.Collation(TextCompare::CaseInsensitive);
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
    if (d_.NullsOrder(false).isEmpty()) return;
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
    for (const auto& [pos, desc] : at) t.insert(t.begin() + static_cast<long>(pos), RawTok(d_.NullsOrder(desc)));
}

void Translator::RewriteOperators(Tokens& t) {
    for (auto& tk : t) {
        if (tk.IsOp("!<")) tk.text = ">=";
        else if (tk.IsOp("!>")) tk.text = "<=";
        else if (tk.kind == Tok::Number && tk.text.startsWith("0x", Qt::CaseInsensitive))
            // An odd number of digits has its leading zero left out, as the server reads it (0x1 is 0x01).
            tk = RawTok(d_.BinaryLiteral((tk.text.size() % 2 ? "0" : "") + tk.text.mid(2)), tk.space);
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
            tk = RawTok(d_.QuoteName(tk.text), tk.space);
            continue;
        }
        if (IsValueNumber(tk)) {
            if (o.inlineLiterals)
                tk = RawTok((tk.negated ? "-" : "") + (o.literals ? o.literals->at(static_cast<size_t>(tk.literal)) : tk.text), tk.space);
            else {
                out.params.push_back({tk.literal, false, true, tk.negated});
                tk = RawTok(d_.Parameter(), tk.space);
            }
            continue;
        }
        if (tk.kind != Tok::String) continue;
        if (o.inlineLiterals) {
            QString value = o.literals && tk.literal >= 0 ? o.literals->at(static_cast<size_t>(tk.literal)) : tk.text;
            if (tk.derive) {
                const QString escape = tk.escape >= 0 && o.literals ? o.literals->at(static_cast<size_t>(tk.escape)) : QString();
                value = LikeValue(tk.derive, value, escape, d_);
            }
            if (tk.date) {
                auto d = ParseSqlDate(value);
                if (!d) { Fail(out, 241, "Conversion failed when converting date and/or time from character string."); return false; }
                value = CanonicalDate(*d);
            }
            tk = RawTok(QuoteLiteral(value), tk.space);
        } else {
            out.params.push_back({tk.literal, tk.date, false, false, tk.derive, tk.escape});
            tk = RawTok(d_.Parameter(), tk.space);
        }
    }
    out.sql = QStringList{Render(t)};
    return true;
}

}  // namespace ado::sql
