// The tokenizer. It reads the whole text once; the shape key is built as it goes.
#include "SqlTokenizer.h"

namespace ado::sql {

namespace {
inline bool IsIdentStart(QChar c) { return c.isLetter() || c == '_'; }
inline bool IsIdentPart(QChar c) { return c.isLetterOrNumber() || c == '_' || c == '$' || c == '#' || c == '@'; }
}  // namespace

TokenizeResult Tokenize(const QString& text) {
    TokenizeResult r;
    const QChar* s = text.constData();
    const int n = static_cast<int>(text.size());
    r.tokens.reserve(n / 4 + 4);
    r.shape.reserve(n);
    int i = 0, shapeFrom = 0;
    bool space = false;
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
        if (c == '-' && i + 1 < n && s[i + 1] == '-') {
            while (i < n && s[i] != '\n') ++i;
            space = true;
            continue;
        }
        if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            int depth = 1;
            i += 2;
            while (i < n && depth > 0) {
                if (s[i] == '/' && i + 1 < n && s[i + 1] == '*') { ++depth; i += 2; }
                else if (s[i] == '*' && i + 1 < n && s[i + 1] == '/') { --depth; i += 2; }
                else ++i;
            }
            if (depth > 0) { fail(113, "Missing end comment mark '*/'."); return r; }
            space = true;
            continue;
        }
        bool national = false;
        if ((c == 'N' || c == 'n') && i + 1 < n && s[i + 1] == '\'') { national = true; ++i; c = s[i]; }
        if (c == '\'') {
            int start = i;
            QString value;
            ++i;
            bool closed = false;
            while (i < n) {
                if (s[i] == '\'') {
                    if (i + 1 < n && s[i + 1] == '\'') { value += '\''; i += 2; continue; }
                    closed = true;
                    ++i;
                    break;
                }
                value += s[i++];
            }
            if (!closed) { fail(105, QString("Unclosed quotation mark after the character string '%1'.").arg(value)); return r; }
            r.shape.append(QStringView(text).mid(shapeFrom, start - shapeFrom));
            r.shape.append(QChar(1));
            shapeFrom = i;
            push(Tok::String, value);
            r.tokens.back().national = national;
            r.tokens.back().literal = static_cast<int>(r.literals.size());
            r.literals.push_back(r.tokens.back().text);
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
                while (i < n && s[i].isDigit()) ++i;
                if (i < n && s[i] == '.') { ++i; while (i < n && s[i].isDigit()) ++i; }
                if (i < n && (s[i] == 'e' || s[i] == 'E')) {
                    int j = i + 1;
                    if (j < n && (s[j] == '+' || s[j] == '-')) ++j;
                    if (j < n && s[j].isDigit()) { i = j; while (i < n && s[i].isDigit()) ++i; }
                }
            }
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
            push(Tok::Op, QString(c));
            ++i;
            continue;
        }
        int end = i + 1;
        while (end < n && !s[end].isSpace()) ++end;
        fail(102, QString("Incorrect syntax near '%1'.").arg(text.mid(i, qMin(end - i, 30))));
        return r;
    }
    r.shape.append(QStringView(text).mid(shapeFrom));
    return r;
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

QString RenderRange(const Tokens& tokens, size_t from, size_t to, QChar open, QChar close) {
    QString out;
    for (size_t i = from; i < to && i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (i > from && t.space) out += ' ';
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
