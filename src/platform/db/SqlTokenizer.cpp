// The tokenizer. It reads the whole text once, then marks the value numbers and builds the shape key.
#include "SqlTokenizer.h"

#include <array>
#include <string>

namespace ado::sql {

const char* const kNestedTooDeeplyText =
    "Some part of your SQL statement is nested too deeply. Rewrite the query or break it up into smaller queries.";

namespace {
inline bool IsIdentStart(QChar c) { return c.isLetter() || c == '_'; }
inline bool IsIdentPart(QChar c) { return c.isLetterOrNumber() || c == '_' || c == '$' || c == '#' || c == '@'; }
bool IsCompareOp(const Token& t) {
    return t.kind == Tok::Op && (t.text == "=" || t.text == "<>" || t.text == "!=" || t.text == "<" || t.text == ">" ||
                                 t.text == "<=" || t.text == ">=" || t.text == "!<" || t.text == "!>");
}

// Marks (literal = 0) the numbers that are plain values and may become parameters: items of
// VALUES and IN lists and values after a comparison or assignment, outside table definitions.
// TOP counts, ORDER BY positions, sizes, styles and arguments keep their text.
void MarkValueNumbers(Tokens& t) {
    std::vector<bool> lists;   // per open "(": a VALUES or IN list
    bool ddl = false, valueRows = false;   // valueRows: after VALUES (…), more rows may follow
    for (size_t i = 0; i < t.size(); ++i) {
        Token& tk = t[i];
        const Token* prev = i > 0 ? &t[i - 1] : nullptr;
        if (tk.IsOp("(")) {
            bool list = prev && (prev->Is("VALUES") || prev->Is("IN") ||
                                 (prev->IsOp(",") && i >= 2 && t[i - 2].IsOp(")") && lists.empty() && valueRows));
            if (prev && prev->Is("VALUES") && lists.empty()) valueRows = true;
            lists.push_back(list);
            continue;
        }
        if (tk.IsOp(")")) { if (!lists.empty()) lists.pop_back(); continue; }
        if (tk.kind == Tok::Word && lists.empty()) {
            valueRows = false;
            if (tk.Is("CREATE") || tk.Is("ALTER")) ddl = true;
            else if (tk.Is("SELECT")) {
                if (!(prev && (prev->Is("AS") || prev->Is("UNION") || prev->Is("ALL") || prev->Is("EXCEPT") ||
                               prev->Is("INTERSECT"))))
                    ddl = false;
            } else if (tk.Is("INSERT") || tk.Is("IF") || tk.Is("BEGIN") || tk.Is("COMMIT") || tk.Is("ROLLBACK") ||
                       tk.Is("EXEC") || tk.Is("EXECUTE") || tk.Is("TRUNCATE") ||
                       ((tk.Is("UPDATE") || tk.Is("DELETE")) && !(prev && prev->Is("ON"))))
                ddl = false;
            continue;
        }
        if (tk.kind != Tok::Number || ddl || tk.text.startsWith("0x", Qt::CaseInsensitive)) continue;
        size_t p = i;
        if (p >= 1 && (t[p - 1].IsOp("-") || t[p - 1].IsOp("+"))) {
            // A sign counts only when it is unary.
            if (p >= 2 && (IsCompareOp(t[p - 2]) || t[p - 2].IsOp("(") || t[p - 2].IsOp(","))) --p;
        }
        if (p == 0) continue;
        const Token& before = t[p - 1];
        bool value = false;
        if (IsCompareOp(before)) value = !(p >= 2 && t[p - 2].kind == Tok::Variable);
        else if ((before.IsOp("(") || before.IsOp(",")) && !lists.empty() && lists.back())
            value = i + 1 < t.size() && (t[i + 1].IsOp(",") || t[i + 1].IsOp(")"));
        if (value) tk.literal = 0;
    }
}

// Skips the comment that starts at s[i], if one does: "--" to the line's end, or "/* */" with the
// comments nested inside it. False when none starts there; *closed false for an unclosed "/*".
bool SkipComment(const QChar* s, int n, int& i, bool* closed) {
    if (i + 1 >= n) return false;
    if (s[i] == '-' && s[i + 1] == '-') {
        while (i < n && s[i] != '\n') ++i;
        *closed = true;
        return true;
    }
    if (s[i] != '/' || s[i + 1] != '*') return false;
    int depth = 1;
    i += 2;
    while (i < n && depth > 0) {
        if (s[i] == '/' && i + 1 < n && s[i + 1] == '*') { ++depth; i += 2; }
        else if (s[i] == '*' && i + 1 < n && s[i + 1] == '/') { --depth; i += 2; }
        else ++i;
    }
    *closed = depth == 0;
    return true;
}

// Reads the string literal whose opening apostrophe is at `open`, a doubled apostrophe standing for
// one; characters are copied in runs between doubled apostrophes. `end` is left just past the
// closing apostrophe, or at the end of the text when there is none (then `value` holds the rest).
bool ReadQuoted(const QString& text, int open, int& end, QString& value) {
    const QChar* s = text.constData();
    const int n = static_cast<int>(text.size());
    int i = open + 1, runFrom = i;
    while (i < n) {
        if (s[i] == '\'') {
            value.append(QStringView(text).mid(runFrom, i - runFrom));
            if (i + 1 < n && s[i + 1] == '\'') { value += '\''; i += 2; runFrom = i; continue; }
            end = i + 1;
            return true;
        }
        ++i;
    }
    value.append(QStringView(text).mid(runFrom));
    end = n;
    return false;
}

}  // namespace

TokenizeResult Tokenize(const QString& text, const std::vector<MarkerValue>* markers) {
    TokenizeResult r;
    const QChar* s = text.constData();
    const int n = static_cast<int>(text.size());
    r.tokens.reserve(n / 4 + 4);
    r.shape.reserve(n);
    int i = 0, depth = 0;   // depth: parentheses open
    bool space = false;
    struct Span { size_t token; int from, to; };
    std::vector<Span> spans;   // source of every string and decimal-number token
    std::vector<size_t> markerTokens;   // the token of each "?" marker (SIZE_MAX for NULL)
    auto fail = [&](long native, QString msg) { r.errorNative = native; r.errorText = std::move(msg); };
    auto push = [&](Tok k, QString t) {
        Token tok;
        tok.kind = k;
        tok.text = std::move(t);
        tok.space = space;
        space = false;
        r.tokens.push_back(std::move(tok));
    };
    while (i < n) {
        QChar c = s[i];
        if (c.isSpace()) { space = true; ++i; continue; }
        if (c == '?' && markers) {
            // A value given with the batch: the literal it stands for, its source the marker.
            const size_t k = markerTokens.size();
            const MarkerValue* m = k < markers->size() ? &(*markers)[k] : nullptr;
            if (!m || m->kind == MarkerValue::Null) {
                markerTokens.push_back(SIZE_MAX);
                push(Tok::Word, QStringLiteral("NULL"));
            } else {
                markerTokens.push_back(r.tokens.size());
                spans.push_back({r.tokens.size(), i, i + 1});
                const bool number = m->kind != MarkerValue::Text && m->kind != MarkerValue::Date;
                push(number ? Tok::Number : Tok::String, m->text);
                r.tokens.back().marker = m->kind;
                if (number) r.tokens.back().literal = 0;   // always a value
            }
            ++i;
            continue;
        }
        bool ended = true;
        if (SkipComment(s, n, i, &ended)) {
            if (!ended) { fail(113, "Missing end comment mark '*/'."); return r; }
            space = true;
            continue;
        }
        bool national = false;
        if ((c == 'N' || c == 'n') && i + 1 < n && s[i + 1] == '\'') { national = true; ++i; c = s[i]; }
        if (c == '\'') {
            int start = i;
            QString value;
            const bool closed = ReadQuoted(text, i, i, value);
            if (!closed) { fail(105, QString("Unclosed quotation mark after the character string '%1'.").arg(value)); return r; }
            spans.push_back({r.tokens.size(), start, i});
            push(Tok::String, value);
            r.tokens.back().national = national;
            continue;
        }
        if (c == '[' || c == '"') {
            QChar close = c == '[' ? ']' : '"';
            QString value;
            ++i;
            bool closed = false;
            while (i < n) {
                if (s[i] == close) {
                    if (i + 1 < n && s[i + 1] == close) { value += close; i += 2; continue; }
                    closed = true;
                    ++i;
                    break;
                }
                value += s[i++];
            }
            if (!closed) { fail(105, QString("Unclosed quotation mark before the character string '%1'.").arg(value)); return r; }
            push(Tok::Name, value);
            continue;
        }
        if (c.isDigit() || (c == '.' && i + 1 < n && s[i + 1].isDigit())) {
            int start = i;
            if (c == '0' && i + 1 < n && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
                i += 2;
                while (i < n && std::isxdigit(s[i].toLatin1())) ++i;
            } else {
                spans.push_back({r.tokens.size(), start, -1});
                while (i < n && s[i].isDigit()) ++i;
                if (i < n && s[i] == '.') { ++i; while (i < n && s[i].isDigit()) ++i; }
                if (i < n && (s[i] == 'e' || s[i] == 'E')) {
                    int j = i + 1;
                    if (j < n && (s[j] == '+' || s[j] == '-')) ++j;
                    if (j < n && s[j].isDigit()) { i = j; while (i < n && s[i].isDigit()) ++i; }
                }
            }
            if (!spans.empty() && spans.back().token == r.tokens.size()) spans.back().to = i;
            push(Tok::Number, text.mid(start, i - start));
            continue;
        }
        if (c == '@') {
            int start = i;
            bool global = i + 1 < n && s[i + 1] == '@';
            i += global ? 2 : 1;
            while (i < n && IsIdentPart(s[i])) ++i;
            push(global ? Tok::Global : Tok::Variable, text.mid(start, i - start));
            continue;
        }
        if (IsIdentStart(c)) {
            int start = i;
            while (i < n && IsIdentPart(s[i])) ++i;
            push(Tok::Word, text.mid(start, i - start));
            continue;
        }
        static const char* two[] = {"<>", "!=", "<=", ">=", "!<", "!>"};
        bool done = false;
        if (i + 1 < n) {
            for (const char* op : two) {
                if (c == QChar(op[0]) && s[i + 1] == QChar(op[1])) {
                    push(Tok::Op, QString::fromLatin1(op, 2));
                    i += 2;
                    done = true;
                    break;
                }
            }
        }
        if (done) continue;
        if (QStringLiteral("(),.;=<>+-*/%&|^~").contains(c)) {
            if (c == '(' && ++depth > kMaxNesting) { fail(kNestedTooDeeply, kNestedTooDeeplyText); return r; }
            if (c == ')' && depth > 0) --depth;
            push(Tok::Op, QString(c));
            ++i;
            continue;
        }
        int end = i + 1;
        while (end < n && !s[end].isSpace()) ++end;
        fail(102, QString("Incorrect syntax near '%1'.").arg(text.mid(i, qMin(end - i, 30))));
        return r;
    }
    MarkValueNumbers(r.tokens);
    int from = 0;
    for (const Span& sp : spans) {
        Token& t = r.tokens[sp.token];
        if (t.kind == Tok::Number && t.literal < 0) continue;
        r.shape.append(QStringView(text).mid(from, sp.from - from));
        // Integers and decimals stay apart in the key: a comparison converts text to one or the other.
        // A marker's value is typed by its kind, apart from any literal.
        if (t.marker) r.shape.append(QChar(4)).append(QChar(t.marker));
        else r.shape.append(QChar(t.kind == Tok::String ? 1 : t.text.contains('.') || t.text.contains('e', Qt::CaseInsensitive) ? 3 : 2));
        from = sp.to;
        t.literal = static_cast<int>(r.literals.size());
        r.literals.push_back(t.text);
    }
    r.shape.append(QStringView(text).mid(from));
    r.markers.reserve(markerTokens.size());
    for (size_t k : markerTokens) r.markers.push_back(k == SIZE_MAX ? -1 : r.tokens[k].literal);
    return r;
}

LiteralScan ScanLiterals(const QString& text) {
    // The same reading of literals, names, comments and numbers as Tokenize, without tokens.
    LiteralScan r;
    const QChar* s = text.constData();
    const int n = static_cast<int>(text.size());
    r.key.reserve(n);
    int copied = 0;   // text before this is in the key
    auto cut = [&](int from, int to, QChar mark, QString value, bool string) {
        r.key.append(QStringView(text).mid(copied, from - copied));
        r.key.append(mark);
        copied = to;
        r.values.push_back(std::move(value));
        r.isString.push_back(string);
    };
    r.values.reserve(static_cast<size_t>(n / 16));
    r.isString.reserve(static_cast<size_t>(n / 16));
    // For ASCII: 1 for a character that starts nothing (blanks, most operators), 2 for one that
    // goes on a name.
    static const auto kClass = [] {
        std::array<unsigned char, 128> t{};
        for (int u = 0; u < 128; ++u) {
            const QChar q(u);
            if (IsIdentPart(q)) t[u] = 2;
            else if (!QStringLiteral("-/'[\".@").contains(q)) t[u] = 1;
        }
        return t;
    }();
    const auto namePart = [](QChar q) { return q.unicode() < 128 ? kClass[q.unicode()] == 2 : IsIdentPart(q); };
    int i = 0;
    while (i < n) {
        const QChar c = s[i];
        if (c.unicode() < 128 && kClass[c.unicode()] == 1) { ++i; continue; }
        bool ended = true;
        if (SkipComment(s, n, i, &ended)) {
            if (!ended) r.ok = false;
            continue;
        }
        int q = i;
        if ((c == 'N' || c == 'n') && i + 1 < n && s[i + 1] == '\'') q = i + 1;
        if (s[q] == '\'') {
            // Up to the next apostrophe; without a doubled one the value is the text's own characters.
            const char16_t* from = reinterpret_cast<const char16_t*>(s + q + 1);
            const char16_t* end = std::char_traits<char16_t>::find(from, static_cast<size_t>(n - q - 1), u'\'');
            if (!end) { r.ok = false; return r; }
            int j = static_cast<int>(end - reinterpret_cast<const char16_t*>(s)) + 1;
            QString value;
            if (j < n && s[j] == '\'') {
                j = q;
                if (!ReadQuoted(text, q, j, value)) { r.ok = false; return r; }
            } else {
                value = QString::fromRawData(s + q + 1, j - q - 2);
            }
            cut(q, j, QChar(1), std::move(value), true);
            i = j;
            continue;
        }
        if (c == '[' || c == '"') {
            const QChar close = c == '[' ? ']' : '"';
            ++i;
            while (i < n) {
                if (s[i] == close) {
                    if (i + 1 < n && s[i + 1] == close) { i += 2; continue; }
                    break;
                }
                ++i;
            }
            if (i >= n) { r.ok = false; return r; }
            ++i;
            continue;
        }
        if (c.isDigit() || (c == '.' && i + 1 < n && s[i + 1].isDigit())) {
            const int start = i;
            if (c == '0' && i + 1 < n && (s[i + 1] == 'x' || s[i + 1] == 'X')) {   // binary: kept as written
                i += 2;
                while (i < n && std::isxdigit(s[i].toLatin1())) ++i;
                continue;
            }
            bool decimal = false;
            while (i < n && s[i].isDigit()) ++i;
            if (i < n && s[i] == '.') { decimal = true; ++i; while (i < n && s[i].isDigit()) ++i; }
            if (i < n && (s[i] == 'e' || s[i] == 'E')) {
                int j = i + 1;
                if (j < n && (s[j] == '+' || s[j] == '-')) ++j;
                if (j < n && s[j].isDigit()) { decimal = true; i = j; while (i < n && s[i].isDigit()) ++i; }
            }
            cut(start, i, QChar(decimal ? 3 : 2), QString::fromRawData(s + start, i - start), false);
            continue;
        }
        if (c == '@' || IsIdentStart(c)) {
            ++i;
            if (c == '@' && i < n && s[i] == '@') ++i;
            const QChar* p = s + i;   // names are most of a text: a loop of their own
            while (p < s + n && namePart(*p)) ++p;
            i = static_cast<int>(p - s);
            continue;
        }
        ++i;
    }
    r.key.append(QStringView(text).mid(copied));
    return r;
}

QVariant NumberValue(const QString& text) {
    // Digits alone, or with a point and at most 15 digits in all (the common cases), without the
    // general reading: those digits and the power of ten are exact doubles, so their quotient is
    // the double nearest the number, as the general reading gives.
    const qsizetype n = text.size();
    if (n > 0 && n <= 18) {
        static constexpr double kTens[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        qlonglong v = 0;
        qsizetype k = 0, point = -1;
        for (; k < n; ++k) {
            const char16_t c = text[k].unicode();
            if (c >= '0' && c <= '9') v = v * 10 + (c - '0');
            else if (c == '.' && point < 0) point = k;
            else break;
        }
        if (k == n && point < 0) return QVariant(v);
        if (k == n && n > 1 && n <= 16) return QVariant(static_cast<double>(v) / kTens[n - 1 - point]);
    }
    bool ok = false;
    if (!text.contains('.') && !text.contains('e', Qt::CaseInsensitive)) {
        qlonglong v = text.toLongLong(&ok);
        if (ok) return QVariant(v);
    }
    return QVariant(text.toDouble());
}

QString QuoteLiteral(const QString& value) {
    QString out;
    out.reserve(value.size() + 2);
    out += '\'';
    for (QChar c : value) {
        if (c == '\'') out += '\'';
        out += c;
    }
    out += '\'';
    return out;
}

namespace {
// Operators that would make one of two written side by side (= / as =/).
bool IsOperatorChar(QChar c) { return QStringLiteral("=<>+-*/%&|^~!").contains(c); }
// Characters that would make one engine token of two written side by side ('x'AND, 1AND, ?AND).
bool Glues(QChar c) {
    return c.isLetterOrNumber() || c == '_' || c == '@' || c == '#' || c == '$' || c == '\'' || c == '"' || c == '?';
}
}  // namespace

QString RenderRange(const Tokens& tokens, size_t from, size_t to, QChar open, QChar close) {
    QString out;
    for (size_t i = from; i < to && i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (i > from && !out.isEmpty()) {
            const QChar first = t.kind == Tok::Name ? open : t.kind == Tok::String ? QChar('\'') : t.text.isEmpty() ? QChar() : t.text[0];
            const bool ops = t.kind == Tok::Op && tokens[i - 1].kind == Tok::Op && IsOperatorChar(first) && IsOperatorChar(out.back());
            if (t.space || (Glues(out.back()) && Glues(first)) || ops) out += ' ';
        }
        switch (t.kind) {
        case Tok::Name: {
            QString n = t.text;
            if (close == '"') n.replace("\"", "\"\"");
            out += open;
            out += n;
            out += close;
            break;
        }
        case Tok::String:
            out += QuoteLiteral(t.text);
            break;
        default:
            out += t.text;
        }
    }
    return out;
}

QString Render(const Tokens& tokens, QChar open, QChar close) { return RenderRange(tokens, 0, tokens.size(), open, close); }

}  // namespace ado::sql
