// The translator's typing step: the types of expressions, and the conversions SQL Server makes between them.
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

// The type the server gives an expression, as far as the rewrites need it. Outside the anonymous
// namespace: the typer's spans hold one.
struct ExprType {
    enum Cls { Unknown, Null, Text, Number, Date };
    Cls cls = Unknown;
    int number = -1;      // Number: the conversion kind of NumberKindOf
    int width = -1;       // Text: the declared width, -1 when none is known
    bool fixed = false;   // Text: char(n), padded with blanks to its width
};

namespace {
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
    const Dialect& b;
    std::vector<size_t> match;   // the ")" of each "(", t.size() when unbalanced
    std::vector<Insert> inserts;
    std::vector<std::pair<size_t, Token>> replaced;

    Typer(Tokens& tokens, const Scope& s, const Dialect& dialect) : t(tokens), scope(s), b(dialect) {
        match.assign(t.size(), t.size());
        std::vector<size_t> open;
        for (size_t i = 0; i < t.size(); ++i) {
            if (t[i].IsOp("(")) open.push_back(i);
            else if (t[i].IsOp(")") && !open.empty()) { match[open.back()] = i; open.pop_back(); }
        }
    }

    void Run() {
        PadInsertedColumns();
        Scan(0, t.size(), 0);
        Apply();
    }

    // A char(n) column's value written into another column keeps its blanks, as on the server
    // (into a varchar column too): the items of INSERT … SELECT that are plain columns are padded
    // on an engine that keeps char(n) unpadded.
    void PadInsertedColumns() {
        if (b.StoresCharPadded() || t.empty() || !t[0].Is("INSERT")) return;
        size_t select = t.size();
        for (size_t i = 1; i < t.size(); ++i) {
            if (t[i].IsOp("(") && match[i] < t.size()) { i = match[i]; continue; }
            if (t[i].Is("SELECT")) { select = i; break; }
        }
        if (select == t.size()) return;
        size_t from = select + 1;
        while (from < t.size() && (t[from].Is("DISTINCT") || t[from].Is("ALL"))) ++from;
        size_t to = from;
        for (; to < t.size(); ++to) {
            if (t[to].IsOp("(") && match[to] < t.size()) { to = match[to]; continue; }
            if (t[to].Is("FROM")) break;
        }
        for (auto [a, z] : SplitCommas(t, from, to)) {
            const bool plain = z == a + 1 || (z == a + 3 && t[a + 1].IsOp("."));
            if (!plain) continue;
            Span e = Primary(a, z, 0);
            if (e.to == z) PadColumn(e);
        }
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
                    // A char(n) column assigned to another keeps its blanks, as on the server.
                    if (assigned) PadColumn(r);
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
    // The first item of a SELECT list gives the type of a sub-query; `plainFixed` tells whether
    // that item is a char(n) column alone (the sub-query's value is then that column's).
    ExprType Select(size_t from, size_t to, int depth, bool* plainFixed = nullptr) {
        size_t i = from + 1;
        while (i < to && (t[i].Is("DISTINCT") || t[i].Is("ALL"))) ++i;
        Span first = Expr(i, to, depth);
        if (plainFixed)
            *plainFixed = first.column && first.type.fixed &&
                          (first.to == to || t[first.to].Is("FROM") || t[first.to].IsOp(","));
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
                bool plainFixed = false;
                s.type = Select(i + 1, c, depth + 1, &plainFixed);
                s.column = plainFixed;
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

void Translator::TextExpressions(Tokens& t, const Scope& scope) { Typer(t, scope, d_).Run(); }

}  // namespace ado::sql
