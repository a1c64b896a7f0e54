// A reader of SQL Server expressions over the statement's tokens: it types every operand (number
// literals, declared columns, function results, CASE, sub-queries) and writes each numeric
// operation in the engine's form. What it does not read (conditions, lists, names) is copied as it
// stands, its inner expressions read in turn; the output is the statement's tokens with the
// rewritten operations, in one pass.
#include "NumberStep.h"
#include "SqlNumber.h"
#include "TranslatorSteps.h"

namespace ado::sql {

using namespace steps;

namespace {
// Writes a form into `out`, each hole by its writer.
template <typename First, typename Second>
void WriteForm(const QString& form, Tokens& out, bool space, First first, Second second) {
    // The position of the form's first token is kept because its blank is set at the very end from
    // `space`, whether that token came from the form's text or from a hole.
    const size_t start = out.size();
    QString raw;
    bool gap = space;   // a blank before the next token
    // Text gathered so far becomes one raw token. The form "f(%1, 2)" filled with x thus gives the
    // tokens f, (, x, the comma, 2 and ).
    auto flush = [&] {
        if (raw.isEmpty()) return;
        out.push_back(RawTok(raw, gap));
        raw.clear();
        gap = false;
    };
    for (qsizetype i = 0; i < form.size(); ++i) {
        const QChar c = form[i];
        // A "%" counts as a hole when 1 or 2 follows it; any other "%" falls through to the raw
        // text, so a form can use it as an operator.
        if (c == '%' && i + 1 < form.size() && (form[i + 1] == '1' || form[i + 1] == '2')) {
            flush();
            const size_t at = out.size();
            if (form[i + 1] == '1') first(out); else second(out);
            // The blank before a hole is the form's, not the operand's: the first token written
            // there loses the spacing it had in the statement. A writer that adds nothing has no
            // token to change.
            if (out.size() > at) out[at].space = gap;
            gap = false;
            ++i;
        } else if (c == ' ') {
            flush();
            gap = true;
        } else if (c == '(' || c == ')' || c == ',') {
            flush();
            // Parentheses and commas become operator tokens of their own, because Typed looks for
            // "(" as the second token and helpers that match parentheses or split at commas work
            // on tokens, not on text.
            out.push_back(OpTok(c == '(' ? "(" : c == ')' ? ")" : ",", gap));
            gap = false;
        } else {
            raw += c;
        }
    }
    flush();
    if (out.size() > start) out[start].space = space;
}
}  // namespace

// The operands are copied, so the caller's tokens stay as they were, and a form that names a hole
// twice gets two copies. A form without %2 leaves `second` unused, which is why callers with one
// operand pass an empty list.
Tokens FillForm(const QString& form, const Tokens& first, const Tokens& second, bool space) {
    Tokens out;
    out.reserve(first.size() + second.size() + 16);
    auto put = [](const Tokens& from) { return [&from](Tokens& to) { to.insert(to.end(), from.begin(), from.end()); }; };
    WriteForm(form, out, space, put(first), put(second));
    return out;
}

namespace {

// An expression read: its output tokens and SQL Server type.
struct Expr {
    // False when nothing could be read. The reader that returns it leaves its index where it was,
    // so the caller can copy the token as it stands and go on.
    bool ok = false;
    Tokens out;
    // A default type means not known; the expression is still usable, and the forms are then
    // chosen for an unknown operand.
    SqlType type;
    bool null = false;   // the NULL literal
};

void Append(Tokens& to, const Tokens& from) { to.insert(to.end(), from.begin(), from.end()); }

// A form's call says the type it gives, for the later steps that type expressions by the calls
// they meet.
void Typed(Tokens& out, const SqlType& type) {
    // The mark goes on the first token, and only if the output begins with a raw name directly
    // followed by "(". An output of another shape, or a type that is not known, is left unmarked.
    if (out.size() >= 2 && out[0].kind == Tok::Raw && out[1].IsOp("(") && KindOf(type) != NumKind::Unknown)
        out[0].fn = "CONVERT " + type.Text();
}

// 8000 is the longest varchar(n) SQL Server declares, so it serves as the length of a text whose
// real length is not worked out.
SqlType VarcharType(int length = 8000) { return ParseSqlType(QString("varchar(%1)").arg(length)); }
// Unknown is not a number here, so an operand that cannot be typed does not bring about a
// conversion that needs a known type.
bool IsNumber(const SqlType& t) { NumKind k = KindOf(t); return k != NumKind::Unknown && k != NumKind::Text; }

// Functions by the type of their result.
enum class Result { Other, Int, BigInt, Text, Date, First, Common };
// First means the type of the first argument, Common the type shared by the arguments that are not
// NULL, Other that the type stays unknown. CallOf turns these into types; CAST, CONVERT, SUM, AVG
// and a ROUND of two or more arguments are taken before it asks here.
Result FunctionResult(const QString& upper) {
    static const QHash<QString, Result> r = {
        {"LEN", Result::Int}, {"CHARINDEX", Result::Int}, {"DATALENGTH", Result::Int}, {"DATEDIFF", Result::Int},
        {"DATEPART", Result::Int}, {"YEAR", Result::Int}, {"MONTH", Result::Int}, {"DAY", Result::Int},
        {"ASCII", Result::Int}, {"UNICODE", Result::Int}, {"ISNUMERIC", Result::Int}, {"ISDATE", Result::Int},
        {"PATINDEX", Result::Int}, {"COUNT", Result::Int}, {"COUNT_BIG", Result::BigInt},
        {"UPPER", Result::Text}, {"LOWER", Result::Text}, {"LTRIM", Result::Text}, {"RTRIM", Result::Text},
        {"SUBSTRING", Result::Text}, {"LEFT", Result::Text}, {"RIGHT", Result::Text}, {"REPLACE", Result::Text},
        {"SPACE", Result::Text}, {"REPLICATE", Result::Text}, {"REVERSE", Result::Text}, {"STR", Result::Text},
        {"CHAR", Result::Text}, {"NCHAR", Result::Text}, {"STUFF", Result::Text},
        {"GETDATE", Result::Date}, {"DATEADD", Result::Date},
        {"ABS", Result::First}, {"SIGN", Result::First}, {"CEILING", Result::First}, {"FLOOR", Result::First},
        {"MIN", Result::First}, {"MAX", Result::First}, {"NULLIF", Result::First}, {"ISNULL", Result::First},
        {"COALESCE", Result::Common}};
    return r.value(upper, Result::Other);
}

// Chains longer than this are written as balanced trees.
constexpr size_t kLongChain = 8;

// Words of a condition, which cannot follow a column of a SELECT.
bool IsConditionWord(const Token& t) {
    static const char* words[] = {"AND", "OR", "NOT", "IS", "IN", "LIKE", "BETWEEN", "THEN", "ELSE", "WHEN", "END", "ON",
                                  "JOIN", "SET", "VALUES"};
    // A token of another kind with the same text does not count, so a name token spelled like one
    // of these words can still be an alias.
    if (t.kind != Tok::Word) return false;
    for (const char* w : words) if (t.Is(w)) return true;
    return false;
}

// Words that end a SELECT's column list.
bool EndsSelectList(const Token& t) {
    static const char* words[] = {"FROM", "INTO", "WHERE", "GROUP", "HAVING", "ORDER", "UNION", "EXCEPT", "INTERSECT",
                                  "FOR", "OPTION"};
    if (t.IsOp(";")) return true;
    if (t.kind != Tok::Word) return false;
    for (const char* w : words) if (t.Is(w)) return true;
    return false;
}

// Reads the tokens by recursive descent and returns new ones; the input is not changed. The
// methods that take `i` by reference move it past what they read, and `to` bounds how far they may
// look. Region copies and looks for expressions, Expression and the methods below it read one, and
// Full joins the two. The dialect, the lookup and the tokens are held by reference and must
// outlive the reader.
class Reader {
public:
    Reader(const Dialect& dialect, const NumberStep::ColumnLookup& column, const Tokens& t) : d_(dialect), column_(column), t_(t) {}

    // Zero while all is well. Once set, the loops stop and Enter refuses further levels, so the
    // output may be cut short; Run then drops it.
    long error = 0;
    QString errorNear;                              // the word a syntax error is near
    // Types of the statement's columns in order. Group borrows it for a while to learn the type of
    // a sub-query and then puts the outer content back.
    std::vector<SqlType> resultTypes;
    bool collect = false;                           // the next top-level SELECT gives the result types
    const std::vector<SqlType>* storeTargets = nullptr;   // top-level SELECTs store into these

    // Copies [from, to), rewriting every expression in it.
    Tokens Region(size_t from, size_t to) {
        Tokens out;
        // Region, Full, Group and Case call one another, so a region counts as a level of nesting
        // just as an expression does.
        if (!Enter()) return out;
        for (size_t i = from; i < to && !error;) {
            // SELECT is tested first because it begins a column list, which has rules of its own.
            // SelectList leaves `i` at the end of that list, and the loop goes on with FROM and
            // what follows.
            if (t_[i].Is("SELECT")) { Append(out, SelectList(i, to)); continue; }
            if (StartsOperand(i, to)) {
                size_t j = i;
                Expr e = Expression(j, to);
                // In "a.id = b.n * 2" the first expression ends at "=", which is copied below, and
                // the product is read as the next one. The test j > i makes sure that the loop
                // moves forward.
                if (e.ok && j > i) { Append(out, e.out); i = j; continue; }
            }
            out.push_back(t_[i++]);
        }
        Leave();
        return out;
    }

    // The UPDATE's assignments: each value stored into a numeric column goes through its form.
    Tokens Update() {
        const size_t n = t_.size();
        // The value n stands for no SET found; the statement is then read as one plain region.
        size_t set = n;
        int depth = 0;
        for (size_t k = 1; k < n; ++k) {
            if (t_[k].IsOp("(")) ++depth;
            else if (t_[k].IsOp(")")) --depth;
            else if (depth == 0 && t_[k].Is("SET")) { set = k; break; }
        }
        if (set == n) return Region(0, n);
        Tokens out = Region(0, set);
        out.push_back(t_[set]);
        size_t end = set + 1;
        for (depth = 0; end < n; ++end) {
            if (t_[end].IsOp("(")) ++depth;
            else if (t_[end].IsOp(")")) --depth;
            else if (depth == 0 && (t_[end].Is("FROM") || t_[end].Is("WHERE") || t_[end].Is("OPTION"))) break;
        }
        auto items = SplitCommas(t_, set + 1, end);
        for (size_t a = 0; a < items.size(); ++a) {
            auto [from, to] = items[a];
            // The ranges of SplitCommas leave out the commas, so the one before this item is
            // copied from the place just ahead of it.
            if (a > 0) out.push_back(t_[from - 1]);
            size_t eq = from;
            while (eq < to && !t_[eq].IsOp("=")) ++eq;
            const TableColumn* target = nullptr;
            if (eq < to && eq > from) {
                const Token& name = t_[eq - 1];
                // With "t.price = 5" the "=" is three tokens after the start: price lies at eq -
                // 1, the dot at eq - 2 and the qualifier t at eq - 3. A shorter left side has no
                // qualifier.
                QString qualifier = eq - from >= 3 && t_[eq - 2].IsOp(".") ? t_[eq - 3].text : QString();
                if (name.IsNameLike()) target = column_(qualifier, name.text);
            }
            // An item without "=" is no assignment this method knows, so it is copied with its
            // inner expressions read.
            if (eq >= to) { Append(out, Region(from, to)); continue; }
            for (size_t k = from; k <= eq; ++k) out.push_back(t_[k]);
            // When the column is not found the target type is unknown, and Stored gives the value
            // back without a form.
            Append(out, Stored(Full(eq + 1, to), target ? target->type : SqlType{}));
        }
        Append(out, Region(end, n));
        return out;
    }

    // The INSERT's values, each stored through the form of its column.
    Tokens Insert() {
        const size_t n = t_.size();
        // INSERT INTO name (columns) … (the translator gives every INSERT its column list)
        if (n < 5 || !t_[3].IsOp("(")) return Region(0, n);
        const size_t close = Close(t_, 3);
        if (close >= n) return Region(0, n);
        std::vector<SqlType> targets;
        for (auto [a, b] : SplitCommas(t_, 4, close)) {
            const TableColumn* c = b == a + 1 && t_[a].IsNameLike() ? column_(t_[2].text, t_[a].text) : nullptr;
            // A column that is not found still takes a place in the list, since values are matched
            // to targets by position.
            targets.push_back(c ? c->type : SqlType{});
        }
        Tokens out(t_.begin(), t_.begin() + static_cast<long>(close) + 1);
        size_t i = close + 1;
        if (i < n && t_[i].Is("VALUES")) {
            out.push_back(t_[i++]);
            while (i < n && !error) {
                // What stands between the rows, such as the comma in "(1, 2), (3, 4)", is copied
                // here until the next "(" opens a row.
                if (!t_[i].IsOp("(")) { out.push_back(t_[i++]); continue; }
                size_t end = Close(t_, i);
                // A row without its closing parenthesis ends the loop, and the region after it
                // takes the rest of the tokens.
                if (end >= n) break;
                out.push_back(t_[i]);
                auto items = SplitCommas(t_, i + 1, end);
                for (size_t k = 0; k < items.size(); ++k) {
                    if (k > 0) out.push_back(t_[items[k].first - 1]);
                    // Values beyond the column list have no target and are written as read.
                    Append(out, Stored(Full(items[k].first, items[k].second), k < targets.size() ? targets[k] : SqlType{}));
                }
                out.push_back(t_[end]);
                i = end + 1;
            }
            Append(out, Region(i, n));
            return out;
        }
        // For an INSERT that takes its rows from a SELECT, the column lists met outside
        // parentheses store into these targets, the later arms of a UNION included. The pointer is
        // to a local vector, so it must be cleared before returning.
        storeTargets = &targets;
        Append(out, Region(i, n));
        storeTargets = nullptr;
        return out;
    }

private:
    const Dialect& d_;
    const NumberStep::ColumnLookup& column_;
    const Tokens& t_;
    // Levels of Region, Expression, Unary, Case and Call now open, counted together, so that the
    // limit holds for whatever mix of them a statement nests.
    int depth_ = 0;
    int groups_ = 0;   // parentheses open around the current position

    bool Enter() {
        // After a refusal the caller must not call Leave. The count then stays one too high, which
        // no longer matters because the error ends the run. An error set earlier also makes this
        // return false.
        if (++depth_ > kMaxNesting) error = kNestedTooDeeply;
        return !error;
    }
    void Leave() { --depth_; }

    // Decides from the first tokens alone whether an expression may begin here. A yes is no
    // promise: the reader can still fail, for instance on a parenthesis that is not closed within
    // the range.
    bool StartsOperand(size_t i, size_t to) const {
        if (i >= to) return false;
        const Token& tk = t_[i];
        switch (tk.kind) {
        case Tok::Number: case Tok::String: case Tok::Name: case Tok::Global: case Tok::Variable: return true;
        case Tok::Op:
            if (tk.IsOp("(")) return true;
            // A sign starts an operand when one follows it, so the "-" of "-x" does and a sign at
            // the end of the range does not.
            return (tk.IsOp("-") || tk.IsOp("+") || tk.IsOp("~")) && StartsOperand(i + 1, to);
        case Tok::Word:
            // NULL and CASE are accepted by name ahead of the keyword test, which turns away other
            // keywords such as FROM.
            if (tk.Is("CASE") || tk.Is("NULL")) return true;
            if (!IsKeyword(tk)) return true;
            // LEFT and RIGHT are join words too; as functions they are followed by "(".
            return (tk.Is("LEFT") || tk.Is("RIGHT")) && i + 1 < to && t_[i + 1].IsOp("(");
        default: return false;
        }
    }

    // An expression filling [from, to) when one does, else the range copied (type unknown).
    Expr Full(size_t from, size_t to) {
        size_t j = from;
        if (StartsOperand(from, to)) {
            Expr e = Expression(j, to);
            // The expression must reach the end of the range. For "a > 1" it stops at ">", so the
            // result is dropped and the whole range is read again as a region of unknown type. An
            // empty range gives an empty result that is still ok, which is why users of `out` test
            // for emptiness before they look at its first token.
            if (e.ok && j == to) return e;
        }
        Expr e;
        e.ok = true;
        e.out = Region(from, to);
        return e;
    }

    // A value stored into a column of type `target`, through the engine's form when it needs one.
    Tokens Stored(const Expr& value, const SqlType& target) {
        // NULL needs no conversion whatever the column is, and the store forms exist for numeric
        // columns alone.
        if (value.null || !IsNumber(target)) return value.out;
        QString form = d_.ConversionForm(value.type, target, true);
        // An empty form means that the engine's own column does the conversion when the value is
        // stored.
        if (form.isEmpty() || value.out.empty()) return value.out;
        Tokens out = FillForm(form, value.out, {}, value.out.front().space);
        Typed(out, target);
        return out;
    }

    Expr Expression(size_t& i, size_t to) {
        if (!Enter()) return Expr{};
        Expr e = Additive(i, to);
        Leave();
        return e;
    }

    Expr Additive(size_t& i, size_t to) { return Chain(i, to, false); }
    Expr Multiplicative(size_t& i, size_t to) { return Chain(i, to, true); }

    // Operands joined by operators of one precedence, read left to right as the server does. A
    // long chain of numbers joined by + and - alone (or by * alone) is written as a balanced tree,
    // every step at the chain's type, so that the engine's text nests by its logarithm.
    Expr Chain(size_t& i, size_t to, bool multiplicative) {
        auto isOp = [&](const Token& x) {
            if (x.kind != Tok::Op) return false;
            if (multiplicative) return x.text == "*" || x.text == "/" || x.text == "%";
            // The bit operators stand beside + and - because SQL Server gives them the same
            // precedence; "a + b & c" is therefore read as (a + b) & c.
            return x.text == "+" || x.text == "-" || x.text == "&" || x.text == "|" || x.text == "^";
        };
        std::vector<Expr> terms;
        std::vector<size_t> ops;
        terms.push_back(multiplicative ? Unary(i, to) : Multiplicative(i, to));
        if (!terms[0].ok) return Expr{};
        while (i < to && isOp(t_[i]) && !error) {
            size_t save = i++;
            Expr r = multiplicative ? Unary(i, to) : Multiplicative(i, to);
            // An operator without a readable operand after it is given back: `i` returns to the
            // operator, and the terms read so far make up the expression.
            if (!r.ok) { i = save; break; }
            ops.push_back(save);
            terms.push_back(std::move(r));
        }
        const QString same = multiplicative ? "*" : "+-";
        // More than eight terms are needed, so a sum of nine numbers is the shortest that
        // qualifies. One "/", "%" or bit operator, a NULL literal or a term that is not a known
        // number sends the chain through the ordinary path.
        bool balanced = terms.size() > kLongChain;
        for (size_t k = 0; balanced && k < ops.size(); ++k) balanced = same.contains(t_[ops[k]].text);
        for (const Expr& x : terms) balanced = balanced && !x.null && IsNumber(x.type);
        if (balanced) {
            SqlType type = terms[0].type;
            // The type is worked out from left to right, in the order the server would evaluate,
            // so the regrouping into a tree does not change the type of the result.
            for (size_t k = 0; k < ops.size(); ++k) type = ArithmeticType(t_[ops[k]].text[0], type, terms[k + 1].type);
            Expr e;
            e.ok = true;
            e.type = type;
            Balanced(terms, ops, 0, terms.size(), false, type, e.out);
            Typed(e.out, type);
            return e;
        }
        Expr l = std::move(terms[0]);
        // Each step takes the result so far as its left operand, so "a - b - c" becomes (a - b) -
        // c, and every intermediate result has its own type, which decides the next form.
        for (size_t k = 0; k < ops.size(); ++k) l = Combine(t_[ops[k]], std::move(l), std::move(terms[k + 1]));
        return l;
    }

    // Terms [lo, hi) of a chain as a balanced tree, written into `out`; `flip` turns + into - and
    // back (the right half of a difference).
    void Balanced(std::vector<Expr>& terms, const std::vector<size_t>& ops, size_t lo, size_t hi, bool flip,
                  const SqlType& type, Tokens& out) {
        if (hi - lo == 1) { Append(out, terms[lo].out); return; }
        const size_t mid = lo + (hi - lo) / 2;
        // The operator at index k stands between terms k and k + 1, so the one that joins the two
        // halves is at mid - 1.
        const Token& join = t_[ops[mid - 1]];
        // Taking four terms for short, "a - b - c - d" splits after b. The join is a minus, so the
        // right half is read flipped and its own minus becomes a plus: (a - b) - (c + d). In a
        // product `flip` stays false, since no "-" occurs there.
        const bool minus = (join.text == "-") != flip;
        const QChar op = join.text == "*" ? QChar('*') : minus ? QChar('-') : QChar('+');
        // A half of one term keeps that term's own type; a longer half is the result of a form and
        // already has the type of the chain.
        const SqlType left = mid - lo == 1 ? terms[lo].type : type, right = hi - mid == 1 ? terms[mid].type : type;
        // The halves are written straight into `out` through the holes, so no level of the tree
        // builds and copies a token list of its own.
        WriteForm(d_.ArithmeticForm(op, left, right, type), out, terms[lo].out.empty() ? join.space : terms[lo].out.front().space,
                  [&](Tokens& into) { Balanced(terms, ops, lo, mid, flip, type, into); },
                  [&](Tokens& into) { Balanced(terms, ops, mid, hi, minus ? !flip : flip, type, into); });
    }

    Expr Unary(size_t& i, size_t to) {
        if (i < to && (t_[i].IsOp("-") || t_[i].IsOp("+") || t_[i].IsOp("~"))) {
            // Each sign is a recursive call, so a run of signs counts against the nesting limit.
            if (!Enter()) return Expr{};
            size_t save = i++;
            Expr e = Unary(i, to);
            Leave();
            if (!e.ok) { i = save; return Expr{}; }
            e.out.insert(e.out.begin(), t_[save]);
            // A sign before a text gives a value whose type is not worked out, while a signed
            // number keeps the type of its operand.
            if (KindOf(e.type) == NumKind::Text) e.type = SqlType{};
            return e;
        }
        return Primary(i, to);
    }

    Expr Primary(size_t& i, size_t to) {
        Expr e;
        if (!StartsOperand(i, to)) return e;
        const Token& tk = t_[i];
        switch (tk.kind) {
        case Tok::Number:
            // A value given for a marker has its own type, as a parameter has on the server.
            if (tk.marker == MarkerValue::Int) e.type = NumericType(NumKind::Int);
            else if (tk.marker == MarkerValue::BigInt) e.type = NumericType(NumKind::BigInt);
            else if (tk.marker == MarkerValue::Float) e.type = NumericType(NumKind::Float);
            else if (tk.marker == MarkerValue::Money) e.type = NumericType(NumKind::Money);
            else e.type = LiteralNumberType(tk.text);
            break;
        case Tok::String:
            if (tk.marker) {   // as long as any value given for it
                e.type = VarcharType();
                break;
            }
            // The length is at least 1, because varchar(0) is not a type of SQL Server.
            e.type = ParseSqlType(QString("%1(%2)").arg(tk.national ? "nvarchar" : "varchar").arg(qMax(1, static_cast<int>(tk.text.size()))));
            break;
        case Tok::Global: {
            QString g = tk.text.toUpper();
            if (g == "@@ROWCOUNT" || g == "@@TRANCOUNT" || g == "@@ERROR") e.type = NumericType(NumKind::Int);
            break;
        }
        // The type of a variable is not known here; it is still read as an operand, so the
        // operations around it can be.
        case Tok::Variable:
            break;
        case Tok::Op:
            if (tk.IsOp("(")) return Group(i, to);
            return e;
        case Tok::Word:
            // The word is copied like a literal, but the flag lets CASE, COALESCE and the
            // operators take their type from the other operands.
            if (tk.Is("NULL")) { e.null = true; break; }
            if (tk.Is("CASE")) return Case(i, to);
            [[fallthrough]];
        case Tok::Name:
            return Reference(i, to);
        default:
            return e;
        }
        e.ok = true;
        e.out.push_back(tk);
        ++i;
        return e;
    }

    // (expression), (SELECT …) or a parenthesized list.
    Expr Group(size_t& i, size_t to) {
        Expr e;
        size_t close = Close(t_, i);
        // A parenthesis that closes at or after the end of the range is not read as a group; the
        // caller copies it as a plain token.
        if (close >= to) return e;
        ++groups_;
        e.ok = true;
        e.out.push_back(t_[i]);
        if (i + 1 < close && t_[i + 1].Is("SELECT")) {
            size_t j = i + 1;
            std::vector<SqlType> saved;
            // The types gathered for the outer statement are set aside and an empty list takes
            // their place, so SelectList gathers the columns of the sub-query. The first of them
            // types the whole group, and the second swap brings the outer list back.
            std::swap(saved, resultTypes);
            bool collectSaved = collect;
            collect = true;
            Append(e.out, SelectList(j, close));
            if (!resultTypes.empty()) e.type = resultTypes.front();
            std::swap(saved, resultTypes);
            collect = collectSaved;
            // SelectList stops at the end of the column list; the rest of the sub-query, from FROM
            // on, is read as a region.
            Append(e.out, Region(j, close));
        } else {
            Expr inner = Full(i + 1, close);
            e.type = inner.type;
            // NULL in parentheses still counts as the NULL literal. A list such as (1, 2) comes
            // back from Full without a type.
            e.null = inner.null;
            Append(e.out, inner.out);
        }
        e.out.push_back(t_[close]);
        --groups_;
        i = close + 1;
        return e;
    }

    // A column ([qualifier.]name) or a function call.
    Expr Reference(size_t& i, size_t to) {
        Expr e;
        size_t j = i;
        while (j + 2 < to && t_[j + 1].IsOp(".") && t_[j + 2].IsNameLike()) j += 2;
        // After the loop a dot can remain only when no name follows it within the range, so the
        // reference is given up and the tokens are copied one by one.
        if (j + 1 < to && t_[j + 1].IsOp(".")) return e;   // t.* and the like
        // Only a word directly before "(" is a call; a name token there is read as a column.
        if (j + 1 < to && t_[j + 1].IsOp("(") && t_[j].kind == Tok::Word) {
            // For "dbo.f(x)" the index j is at f: the tokens "dbo" and "." are put in front of
            // what Call writes, and `i` moves only once the call has been read.
            if (j > i) {   // an owner's function: copied, its arguments read
                Tokens head(t_.begin() + static_cast<long>(i), t_.begin() + static_cast<long>(j));
                size_t k = j;
                Expr call = Call(k, to);
                if (!call.ok) return e;
                head.insert(head.end(), call.out.begin(), call.out.end());
                call.out = std::move(head);
                i = k;
                return call;
            }
            return Call(i, to);
        }
        // Of a longer name only the part directly before the column is used: for "dbo.t.c" the
        // qualifier is t.
        QString qualifier = j >= i + 2 ? t_[j - 2].text : QString();
        if (const TableColumn* c = column_(qualifier, t_[j].text)) e.type = c->type;
        e.ok = true;
        e.out.assign(t_.begin() + static_cast<long>(i), t_.begin() + static_cast<long>(j) + 1);
        i = j + 1;
        return e;
    }

    Expr Case(size_t& i, size_t to) {
        Expr e;
        // The END of this CASE.
        size_t end = i + 1;
        // A nested CASE raises the count and its END lowers it, so the search stops at the END
        // that belongs to this CASE. What lies in parentheses is skipped, and a ")" without its
        // "(" means that the CASE does not end within this range.
        int parens = 0, cases = 0;
        for (; end < to; ++end) {
            const Token& x = t_[end];
            if (x.IsOp("(")) ++parens;
            else if (x.IsOp(")")) { if (--parens < 0) return e; }
            else if (parens == 0 && x.Is("CASE")) ++cases;
            else if (parens == 0 && x.Is("END")) { if (cases == 0) break; --cases; }
        }
        if (end >= to || !Enter()) return e;
        e.ok = true;
        e.out.push_back(t_[i]);
        // `any` tells that a result other than NULL was seen, `known` that the results seen so far
        // could be typed. The CASE gets a type when both hold at the end.
        bool known = true, any = false;
        SqlType type;
        // Parts between the top-level WHEN, THEN and ELSE words.
        size_t from = i + 1;
        const Token* before = &t_[i];
        parens = 0;
        cases = 0;
        // In "CASE WHEN x = 1 THEN 1 ELSE 2.5 END" the part before WHEN is empty, "x = 1" is read
        // as a region because WHEN precedes it, and 1 and 2.5 are read as results. The type is
        // then the common type of those two.
        auto part = [&](size_t a, size_t b) {
            const bool result = before->Is("THEN") || before->Is("ELSE");
            if (!result) { Append(e.out, Region(a, b)); return; }
            Expr r = Full(a, b);
            Append(e.out, r.out);
            // A NULL branch says nothing about the type, so it neither sets one nor makes it
            // unknown.
            if (r.null) return;
            if (KindOf(r.type) == NumKind::Unknown) known = false;
            type = any ? CommonType(type, r.type) : r.type;
            any = true;
        };
        for (size_t k = i + 1; k < end && !error; ++k) {
            const Token& x = t_[k];
            if (x.IsOp("(")) ++parens;
            else if (x.IsOp(")")) --parens;
            else if (parens == 0 && x.Is("CASE")) ++cases;
            else if (parens == 0 && x.Is("END")) --cases;
            else if (parens == 0 && cases == 0 && (x.Is("WHEN") || x.Is("THEN") || x.Is("ELSE"))) {
                part(from, k);
                e.out.push_back(x);
                before = &x;
                from = k + 1;
            }
        }
        // The last part has no WHEN, THEN or ELSE after it, so the loop does not reach it; it ends
        // at the END found above.
        part(from, end);
        Leave();
        e.out.push_back(t_[end]);
        if (known && any) e.type = type;
        i = end + 1;
        return e;
    }

    Expr Call(size_t& i, size_t to) {
        Expr e;
        const size_t open = i + 1, close = Close(t_, open);
        // The parenthesis must close within the range; otherwise `i` is left on the name and the
        // call is not read.
        if (close >= to) return e;
        if (!Enter()) return e;
        const QString name = t_[i].text.toUpper();
        e = CallOf(name, i, open, close);
        Leave();
        i = close + 1;
        return e;
    }

    Expr CallOf(const QString& name, size_t at, size_t open, size_t close) {
        Expr e;
        e.ok = true;
        auto args = SplitCommas(t_, open + 1, close);
        if (name == "CAST" || name == "CONVERT") return Conversion(name == "CAST", at, open, close, args);
        if (name == "SUM" || name == "AVG") return Aggregate(name == "AVG", at, open, close);
        if (name == "ROUND" && args.size() >= 2) return RoundCall(at, open, close, args);
        // Any other call: its arguments read, its type by the function.
        e.out.push_back(t_[at]);
        e.out.push_back(t_[open]);
        std::vector<Expr> read;
        size_t from = open + 1;
        // DISTINCT or ALL is copied ahead of the first argument, which then begins one token
        // later; left in the range, the word would keep the argument from being read as one
        // expression.
        if (from < close && (t_[from].Is("DISTINCT") || t_[from].Is("ALL"))) e.out.push_back(t_[from++]);
        for (size_t a = 0; a < args.size(); ++a) {
            if (a > 0) e.out.push_back(t_[args[a].first - 1]);
            read.push_back(Full(a == 0 ? from : args[a].first, args[a].second));
            Append(e.out, read.back().out);
        }
        e.out.push_back(t_[close]);
        switch (FunctionResult(name)) {
        case Result::Int: e.type = NumericType(NumKind::Int); break;
        case Result::BigInt: e.type = NumericType(NumKind::BigInt); break;
        case Result::Text: e.type = VarcharType(); break;
        case Result::Date: e.type = ParseSqlType("datetime"); break;
        case Result::First:
            // ISNULL(NULL, x) takes the type of x, since the literal has none.
            if (!read.empty()) e.type = read[0].null && read.size() > 1 ? read[1].type : read[0].type;
            if (name == "ISNULL" && read.size() > 1 && KindOf(e.type) == NumKind::Unknown && read[0].null) e.type = read[1].type;
            break;
        case Result::Common: {
            bool any = false;
            for (const Expr& r : read) {
                if (r.null) continue;
                e.type = any ? CommonType(e.type, r.type) : r.type;
                any = true;
            }
            break;
        }
        default: break;
        }
        return e;
    }

    // CAST(x AS type) and CONVERT(type, x[, style]).
    Expr Conversion(bool cast, size_t at, size_t open, size_t close, const std::vector<std::pair<size_t, size_t>>& args) {
        size_t exprFrom, exprTo, typeFrom, typeTo;
        if (cast) {
            // The AS that counts lies outside inner parentheses, so the one of a nested CAST is
            // passed over. The position of the closing parenthesis stands for none found.
            size_t as = close;
            int depth = 0;
            for (size_t k = open + 1; k < close; ++k) {
                if (t_[k].IsOp("(")) ++depth;
                else if (t_[k].IsOp(")")) --depth;
                else if (depth == 0 && t_[k].Is("AS")) as = k;
            }
            if (as == close) return Copied(at, close);
            exprFrom = open + 1; exprTo = as; typeFrom = as + 1; typeTo = close;
        } else {
            if (args.size() < 2) return Copied(at, close);
            typeFrom = args[0].first; typeTo = args[0].second;
            exprFrom = args[1].first; exprTo = args[1].second;
        }
        QString typeText;
        // The tokens are joined without blanks, so the type "decimal (10, 2)" is parsed as
        // "decimal(10,2)".
        for (size_t k = typeFrom; k < typeTo; ++k) typeText += t_[k].text;
        const SqlType target = ParseSqlType(typeText);
        int style = 0;
        if (!cast && args.size() > 2) {
            // The style picks the form while the statement is translated, so it has to be a single
            // number token; a variable or an expression leaves the call as written, with its
            // arguments read.
            if (args[2].second != args[2].first + 1 || t_[args[2].first].kind != Tok::Number) return Copied(at, close);
            style = t_[args[2].first].text.toInt();
        }
        Expr value = Full(exprFrom, exprTo);
        Expr e;
        e.ok = true;
        e.type = target;
        const bool space = t_[at].space;
        if (IsNumber(target)) {
            // NULL is handed over as a value of unknown type. When the dialect gives no form, the
            // call is written out again at the end of this method.
            QString form = d_.ConversionForm(value.null ? SqlType{} : value.type, target, false);
            if (!form.isEmpty()) { e.out = FillForm(form, value.out, {}, space); Typed(e.out, target); return e; }
        } else if (target.IsText() && IsNumber(value.type)) {
            // Without a length SQL Server converts to 30 characters in CAST and CONVERT, so
            // "varchar" acts as varchar(30). A declared length below zero becomes 0, which stands
            // for no limit.
            const int length = typeText.contains('(') ? qMax(0, target.length) : 30;
            e.out = FillForm(d_.NumberTextForm(value.type, style, length, target.PadsWithBlanks()), value.out, {}, space);
            Typed(e.out, length > 0 ? ParseSqlType(QString("%1(%2)").arg(target.base).arg(length)) : target);
            if (!e.out.empty()) e.out.front().date = true;   // a text result
            return e;
        }
        // Left for the translator's own conversion step: the tokens with the value read.
        for (size_t k = at; k < exprFrom; ++k) e.out.push_back(t_[k]);
        // The converted value takes the place of its tokens, while the function name, the type and
        // a style around it stay as they were.
        Append(e.out, value.out);
        for (size_t k = exprTo; k <= close; ++k) e.out.push_back(t_[k]);
        return e;
    }

    Expr Copied(size_t at, size_t close) {
        Expr e;
        e.ok = true;
        e.out.push_back(t_[at]);
        // The region starts at the opening parenthesis, so the arguments are still read even
        // though the call itself gets no form and no type.
        Append(e.out, Region(at + 1, close + 1));
        return e;
    }

    // SUM(x) at SQL Server's result type; AVG(x) as that sum divided by the count.
    Expr Aggregate(bool avg, size_t at, size_t open, size_t close) {
        Tokens prefix;
        size_t from = open + 1;
        // DISTINCT or ALL is kept apart from the value so that the value can be typed, and is put
        // back in front of it for the sum and for the count.
        if (from < close && (t_[from].Is("DISTINCT") || t_[from].Is("ALL"))) prefix.push_back(t_[from++]);
        Expr value = Full(from, close);
        Expr e;
        e.ok = true;
        const SqlType sum = SumType(value.type);
        // Without a known numeric type there is no form to choose; the call is written again with
        // its argument read, and its type stays unknown.
        if (!IsNumber(sum)) {
            e.out.push_back(t_[at]);
            e.out.push_back(t_[open]);
            Append(e.out, prefix);
            Append(e.out, value.out);
            e.out.push_back(t_[close]);
            return e;
        }
        Tokens arg = prefix;
        Append(arg, value.out);
        Tokens summed = FillForm(d_.SumForm(value.type), arg);
        // The source type is given as unknown because what the engine's own sum returns need not
        // be the type of the argument. The conversion then brings it to SQL Server's type for the
        // sum.
        QString toSum = d_.ConversionForm(SqlType{}, sum, false);
        if (!toSum.isEmpty()) summed = FillForm(toSum, summed);
        if (!avg) {
            e.type = sum;
            e.out = summed;
        } else {
            e.type = AvgType(value.type);
            Tokens count = FillForm("COUNT(%1)", arg);
            // AVG(DISTINCT x) becomes the sum of DISTINCT x divided by COUNT(DISTINCT x), so both
            // see the same rows. The division is the dialect's form for the type of the sum by
            // int, with AVG's own result type.
            e.out = FillForm(d_.ArithmeticForm('/', sum, NumericType(NumKind::Int), e.type), summed, count);
        }
        if (!e.out.empty()) e.out.front().space = t_[at].space;
        Typed(e.out, e.type);
        return e;
    }

    Expr RoundCall(size_t at, size_t open, size_t close, const std::vector<std::pair<size_t, size_t>>& args) {
        Expr value = Full(args[0].first, args[0].second);
        Expr digits = Full(args[1].first, args[1].second);
        // `known` says whether the choice between rounding and cutting can be made now: yes
        // without a third argument or with a number there, as ROUND(x, 1, 0) rounds and ROUND(x,
        // 1, 1) cuts.
        bool truncate = false, known = args.size() == 2;
        if (args.size() == 3 && args[2].second == args[2].first + 1 && t_[args[2].first].kind == Tok::Number) {
            truncate = t_[args[2].first].text.toDouble() != 0;
            known = true;
        }
        const SqlType type = RoundType(value.type);
        Expr e;
        e.ok = true;
        if (!known || !IsNumber(type) || args.size() > 3) {
            e.out.push_back(t_[at]);
            e.out.push_back(t_[open]);
            Append(e.out, value.out);
            e.out.push_back(t_[args[1].first - 1]);
            Append(e.out, digits.out);
            // A third argument is copied together with its comma, exactly as written.
            for (size_t k = args[1].second; k <= close; ++k) e.out.push_back(t_[k]);
            return e;
        }
        e.type = type;
        e.out = FillForm(d_.RoundForm(type, truncate), value.out, digits.out, t_[at].space);
        Typed(e.out, type);
        return e;
    }

    // l op r with SQL Server's types: numbers in the engine's form, a text beside a number read as
    // that number, text and text (concatenation), dates and unknown kinds left as written.
    Expr Combine(const Token& opToken, Expr l, Expr r) {
        const QChar op = opToken.text[0];
        Expr e;
        e.ok = true;
        // The tokens of the left operand are moved out here, so a branch that uses this must
        // return its result at once and not touch them again.
        auto asWritten = [&](const SqlType& type) {
            e.out = std::move(l.out);
            e.out.push_back(opToken);
            Append(e.out, r.out);
            e.type = type;
            return std::move(e);
        };
        // The result has the type of the left operand when that is an integer; otherwise its type
        // stays unknown.
        if (op == '&' || op == '|' || op == '^') return asWritten(IsIntegerKind(KindOf(l.type)) ? l.type : SqlType{});
        if (l.type.IsDate() || r.type.IsDate())
            return asWritten((op == '+' || op == '-') && l.type.IsDate() != r.type.IsDate() ? ParseSqlType("datetime") : SqlType{});
        // Beside a NULL literal the operation stays as written and takes the type of the other
        // operand.
        if (l.null || r.null) return asWritten(l.null ? r.type : l.type);
        const NumKind kl = KindOf(l.type), kr = KindOf(r.type);
        const bool lNumber = IsNumber(l.type), rNumber = IsNumber(r.type);
        if (op == '+' && !lNumber && !rNumber) {
            // Text and text are joined (and what is not known may be text): as written.
            if (kl != NumKind::Text && kr != NumKind::Text) return asWritten(SqlType{});
            // varchar(3) + varchar(5) gives varchar(8), capped at 8000. If either side is not a
            // text of known length, 8000 is taken.
            const int len = kl == NumKind::Text && kr == NumKind::Text && l.type.length > 0 && r.type.length > 0
                                ? qMin(8000, l.type.length + r.type.length) : 8000;
            return asWritten(VarcharType(len));
        }
        if (kl == NumKind::Text || kr == NumKind::Text) {
            // Two texts under an operator other than +, or a text beside an operand of unknown
            // type, give no number type to convert to.
            if (!(lNumber || rNumber)) return asWritten(SqlType{});
            // A text beside a number is read as that number (the number's type wins).
            Expr& text = kl == NumKind::Text ? l : r;
            const SqlType& number = kl == NumKind::Text ? r.type : l.type;
            // With a decimal(10,2) beside it, the text '1.2345' is read at scale 10, the larger of
            // 2 and 10, so its decimals are not cut to the two of the column. For other kinds the
            // number's own type is used.
            SqlType as = KindOf(number) == NumKind::Decimal ? NumericType(NumKind::Decimal, SqlNumber::MaxDigits, qMax(number.scale, 10)) : number;
            QString form = d_.ConversionForm(text.type, as, false);
            if (!form.isEmpty() && !text.out.empty()) { text.out = FillForm(form, text.out, {}, text.out.front().space); Typed(text.out, as); }
            text.type = as;
        }
        // One operand of unknown type makes the result unknown, yet the dialect is still asked,
        // since it also has a form for operands it cannot type.
        const SqlType result = IsNumber(l.type) && IsNumber(r.type) ? ArithmeticType(op, l.type, r.type) : SqlType{};
        const bool space = l.out.empty() ? opToken.space : l.out.front().space;
        QString form = d_.ArithmeticForm(op, l.type, r.type, result);
        e.out = FillForm(form, l.out, r.out, space);
        e.type = result;
        Typed(e.out, result);
        return e;
    }

    // SELECT [DISTINCT] [TOP n [PERCENT] [WITH TIES]] columns: each column read, its type kept for
    // the statement's result or its value stored through its target's form.
    Tokens SelectList(size_t& i, size_t to) {
        Tokens out;
        out.push_back(t_[i++]);
        const bool top = groups_ == 0;
        // Outside parentheses the first column list gives the types, and the flag is cleared right
        // after, so the second arm of a UNION does not replace them. Inside a group the list must
        // still be empty.
        const bool gather = collect && (top || resultTypes.empty());
        if (gather) collect = false;
        const std::vector<SqlType>* targets = top ? storeTargets : nullptr;
        if (i < to && (t_[i].Is("DISTINCT") || t_[i].Is("ALL"))) out.push_back(t_[i++]);
        if (i < to && t_[i].Is("TOP")) {
            out.push_back(t_[i++]);
            if (i < to && t_[i].IsOp("(")) {
                size_t c = Close(t_, i);
                if (c >= to) return out;
                // The count in parentheses may be an expression and is read as one; without
                // parentheses it is a single token and is copied.
                Append(out, Region(i, c + 1));
                i = c + 1;
            } else if (i < to) {
                out.push_back(t_[i++]);
            }
            if (i < to && t_[i].Is("PERCENT")) out.push_back(t_[i++]);
            if (i + 1 < to && t_[i].Is("WITH") && t_[i + 1].Is("TIES")) { out.push_back(t_[i++]); out.push_back(t_[i++]); }
        }
        size_t end = i;
        for (int depth = 0; end < to; ++end) {
            if (t_[end].IsOp("(")) ++depth;
            else if (t_[end].IsOp(")")) { if (--depth < 0) break; }
            else if (depth == 0 && EndsSelectList(t_[end])) break;
        }
        if (end == i) {
            // "SELECT FROM t" has no columns, so error 102 is reported near the token before the
            // gap, here SELECT. An error set earlier is kept.
            if (!error) { error = 102; errorNear = t_[i - 1].text; }
            return out;
        }
        bool star = false;
        std::vector<SqlType> types;
        auto items = SplitCommas(t_, i, end);
        for (size_t k = 0; k < items.size() && !error; ++k) {
            auto [a, b] = items[k];
            if (k > 0) out.push_back(t_[a - 1]);
            size_t j = a;
            Expr e;
            if (StartsOperand(a, b)) e = Expression(j, b);
            if (!e.ok) {
                // An item such as "*" stands for an unknown number of columns, so the types of
                // later items could not be matched by position; gathering stops with the items
                // before it.
                star = true;
                Append(out, Region(a, b));
                continue;
            }
            // What follows the expression: an alias, or more that is not read as one expression
            // (a condition's word there is no alias: the server refuses it).
            if (j < b && IsConditionWord(t_[j])) {
                error = 102;
                errorNear = t_[j].text;
                return out;
            }
            // The rest of an item may be nothing, AS with one token, or a bare name or string. For
            // "total = a * b" the expression read is just total, so its type must not be given to
            // the column.
            const bool alias = j == b || (j + 2 == b && t_[j].Is("AS")) || (j + 1 == b && (t_[j].IsNameLike() || t_[j].kind == Tok::String));
            if (!alias) e.type = SqlType{};
            if (!star) types.push_back(e.type);
            // Items are matched to the targets by position; an item beyond the last target is
            // written as read.
            Append(out, targets && k < targets->size() ? Stored(e, (*targets)[k]) : e.out);
            Append(out, Region(j, b));
        }
        if (gather) resultTypes = std::move(types);
        // The caller goes on from the word that ended the list, so FROM and the clauses after it
        // are read by its own region.
        i = end;
        return out;
    }
};

}  // namespace

bool NumberStep::Run(Tokens& t, StmtKind kind) {
    // The reader refers to `t` while it works, so its output is built apart and replaces `t` only
    // after it has succeeded.
    Reader r(d_, column_, t);
    r.collect = kind == StmtKind::Select;
    Tokens out = kind == StmtKind::Update ? r.Update() : kind == StmtKind::Insert ? r.Insert() : r.Region(0, t.size());
    // On an error the statement's tokens and the earlier result types stay as they were, and the
    // error number and text are set for the caller.
    if (r.error) {
        errorNative = r.error;
        errorText = r.error == kNestedTooDeeply ? QString(kNestedTooDeeplyText)
                                                : QString("Incorrect syntax near the keyword '%1'.").arg(r.errorNear.toUpper());
        return false;
    }
    resultTypes_ = std::move(r.resultTypes);
    t = std::move(out);
    return true;
}

}  // namespace ado::sql
