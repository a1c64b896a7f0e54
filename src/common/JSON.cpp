// Lenient JSON reader. Positions count from 1 and are passed along by reference; a procedure
// that reads a value leaves the position on the first character after it.
#include "JSON.h"
#include "cStringBuilder.h"
#include "platform/vb/Decimal.h"
#include "platform/vb/VbError.h"
#include <optional>

namespace JSON {

namespace {

QString g_errors;

const QString kLineEnd = QStringLiteral("\r\n");

bool IsHexDigit(QChar c) {
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
}

bool IsNumberChar(QChar c) {
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || u == '+' || u == '-' || u == '.' || u == 'e' || u == 'E';
}

// True when the text has the form [sign]digits[.digits][(e|E)[sign]digits] (digits on at least
// one side of the point): such a text that does not convert is beyond the decimal's range.
bool HasNumberForm(const QString& s) {
    qsizetype i = 0;
    const qsizetype n = s.size();
    const auto digitsFrom = [&] {
        const qsizetype from = i;
        while (i < n && s[i] >= '0' && s[i] <= '9') ++i;
        return i - from;
    };
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    qsizetype mantissa = digitsFrom();
    if (i < n && s[i] == '.') {
        ++i;
        mantissa += digitsFrom();
    }
    if (mantissa == 0) return false;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
        if (digitsFrom() == 0) return false;
    }
    return i == n;
}

// Converts gathered number text ("." as decimal point whatever the locale) as a decimal does:
// at most 28 decimals, magnitude below 2^96. Whole values that fit 64 bits are carried as exact
// integers, the rest as doubles, which every conversion of the runtime reads. Throws VbError 13
// when the text is no number and 6 when it is beyond the range.
vb::Variant ToNumber(const QString& s) {
    const std::optional<vb::Decimal> d = vb::Decimal::Parse(s, QLatin1Char('.'));
    if (!d) {
        if (HasNumberForm(s)) throw vb::VbError(6, QStringLiteral("Desbordamiento"), QStringLiteral("JSON"));
        throw vb::VbError(13, QStringLiteral("Valor no válido"), QStringLiteral("JSON"));
    }
    if (d->Round(0) == *d) {
        if (const std::optional<int64_t> whole = d->ToInt64()) return vb::Variant(qlonglong(*whole));
    }
    return vb::Variant(d->ToDouble());
}

class Reader {
public:
    explicit Reader(const QString& text) : text_(text), len_(static_cast<int>(text.size())) {}

    vb::Variant Top(int& pos) {
        SkipBlanks(pos);
        if (pos <= len_ && At(pos) == '{') return ReadObject(pos);
        if (pos <= len_ && At(pos) == '[') return ReadArray(pos);
        g_errors = QStringLiteral("Invalid JSON");
        return vb::Variant();
    }

private:
    QChar At(int pos) const { return text_[pos - 1]; }
    QString Rest(int pos) const { return pos <= len_ ? text_.mid(pos - 1) : QString(); }
    QString Next20(int pos) const { return pos <= len_ ? text_.mid(pos - 1, 20) : QString(); }

    void AddError(const QString& line) {
        if (stopped_) return;
        g_errors += line;
        if (++errorLines_ >= kMaxErrorLines || g_errors.size() >= kMaxErrorChars) {
            g_errors += QStringLiteral("Demasiados errores: se deja de leer el texto") + kLineEnd;
            stopped_ = true;
        }
    }

    // Blanks, "(" and ")" and comments ("//" to the end of the line, "/*" to the next "*/").
    // A lone "/" or "*" outside a comment is passed over like a blank.
    void SkipBlanks(int& pos) {
        bool slash = false, comment = false, block = false;
        for (; pos <= len_; ++pos) {
            const QChar c = At(pos);
            if (block) {
                if (c == '*') slash = true;
                else if (c == '/' && slash) slash = comment = block = false;
                else slash = false;
            } else if (comment) {
                if (c == '\r' || c == '\n') slash = comment = false;
            } else if (c == '\r' || c == '\n') {
                slash = false;
            } else if (c == '\t' || c == ' ' || c == '(' || c == ')') {
            } else if (c == '/') {
                if (slash) {
                    slash = false;
                    comment = true;
                } else {
                    slash = true;
                }
            } else if (c == '*') {
                if (slash) {
                    slash = false;
                    comment = block = true;
                } else {
                    slash = true;
                }
            } else {
                return;
            }
        }
    }

    vb::Variant ReadValue(int& pos) {
        SkipBlanks(pos);
        const QChar c = pos <= len_ ? At(pos) : QChar();
        if (pos <= len_) {
            if (c == '{') return ReadObject(pos);
            if (c == '[') return ReadArray(pos);
            if (c == '"' || c == '\'') return ReadString(pos);
            if (c == 't' || c == 'f') return ReadBoolean(pos);
            if (c == 'n') return ReadNull(pos);
        }
        return ReadNumber(pos);
    }

    // Guards the nesting depth of one container; false when it is too deep (reading stops).
    bool Enter(int pos) {
        if (++depth_ <= kMaxNesting) return true;
        AddError(QStringLiteral("Anidamiento de más de %1 niveles en la posición %2").arg(kMaxNesting).arg(pos) +
                 kLineEnd);
        stopped_ = true;
        return false;
    }

    // The frame an object and an array share: the opening mark (Invalid with the position
    // otherwise), the nesting guard, the commas, the closing mark (Missing at the text's end);
    // ReadItem reads one member and answers false when reading stops.
    template <class Invalid, class Item>
    void ReadItems(int& pos, char open, char close, Invalid invalid, Item ReadItem) {
        SkipBlanks(pos);
        if (pos > len_ || At(pos) != QLatin1Char(open)) {
            AddError(invalid(pos) + kLineEnd);
            return;
        }
        struct Leave { int& d; ~Leave() { --d; } } leave{depth_};
        if (!Enter(pos)) return;
        ++pos;
        while (!stopped_) {
            SkipBlanks(pos);
            if (pos <= len_ && At(pos) == QLatin1Char(close)) {
                ++pos;
                return;
            }
            if (pos <= len_ && At(pos) == ',') {
                ++pos;
                SkipBlanks(pos);
            } else if (pos > len_) {
                AddError(QStringLiteral("Missing '") + QLatin1Char(close) + QStringLiteral("': ") + text_.right(20) +
                         kLineEnd);
                return;
            }
            if (!ReadItem(pos)) return;
        }
    }

    vb::Variant ReadObject(int& pos) {
        auto dict = vb::Dictionary::New();
        const vb::Variant result = vb::ToVariant(dict);
        ReadItems(
            pos, '{', '}',
            [this](int p) { return QStringLiteral("Invalid Object at position %1 : ").arg(p) + Rest(p); },
            [this, &dict](int& p) {
                const QString key = ReadKey(p);
                try {
                    dict->Add(key, ReadValue(p));
                } catch (const vb::VbError& e) {
                    AddError(e.Description + QStringLiteral(": ") + key + kLineEnd);
                    return false;
                }
                return true;
            });
        return result;
    }

    vb::Variant ReadArray(int& pos) {
        auto list = vb::Collection::New();
        const vb::Variant result = vb::ToVariant(list);
        ReadItems(
            pos, '[', ']',
            [this](int p) { return QStringLiteral("Invalid Array at position %1 : ").arg(p) + Next20(p); },
            [this, &list](int& p) {
                const int before = p;
                try {
                    const vb::Variant value = ReadValue(p);
                    if (stopped_) {
                        list->Add(value);
                        return false;
                    }
                    // An invalid true/false/null leaves the position where it was: reading it
                    // again would never end, so the array ends there (its fault is already noted).
                    if (p == before && p <= len_) return false;
                    list->Add(value);
                } catch (const vb::VbError& e) {
                    AddError(e.Description + QStringLiteral(": ") + Next20(p) + kLineEnd);
                    return false;
                }
                return true;
            });
        return result;
    }

    // Quotes (double or single) are dropped and blanks are dropped even inside them; no escapes.
    QString ReadKey(int& pos) {
        SkipBlanks(pos);
        QString key;
        bool dq = false, sq = false;
        while (pos <= len_) {
            const QChar c = At(pos);
            if (c == '"' || c == '\'') {
                bool& flag = c == '"' ? dq : sq;
                flag = !flag;
                ++pos;
                if (!flag) {
                    SkipBlanks(pos);
                    if (pos <= len_ && At(pos) != ':') {
                        AddError(QStringLiteral("Invalid Key at position %1 : ").arg(pos) + key + kLineEnd);
                        return key;
                    }
                }
                continue;
            }
            if (c == ':' && !dq && !sq) {
                ++pos;
                return key;
            }
            if (c != '\r' && c != '\n' && c != '\t' && c != ' ') key += c;
            ++pos;
        }
        return key;
    }

    vb::Variant ReadString(int& pos) {
        SkipBlanks(pos);
        const QChar closing = At(pos);
        ++pos;
        cStringBuilder sb;
        while (pos <= len_) {
            QChar c = At(pos);
            if (c == closing) {
                ++pos;
                break;
            }
            if (c == '\\') {
                if (pos + 1 > len_) {   // a backslash that ends the text
                    ++pos;
                    break;
                }
                const QChar e = At(pos + 1);
                const char16_t u = e.unicode();
                QChar out;
                bool plain = false;
                switch (u) {
                case '"': case '\\': case '/': case '\'': out = e; break;
                case 'b': out = QChar(8); break;
                case 'f': out = QChar(12); break;
                case 'n': out = QChar(10); break;
                case 'r': out = QChar(13); break;
                case 't': out = QChar(9); break;
                case 'u': {
                    const QString hex = text_.mid(pos + 1, 4);
                    bool ok = hex.size() == 4;
                    for (QChar h : hex) ok = ok && IsHexDigit(h);
                    if (ok) {
                        sb.Append(QString(QChar(static_cast<char16_t>(hex.toUInt(nullptr, 16)))));
                        pos += 6;
                        continue;
                    }
                    // Kept as written ("u" and what follows), and noted.
                    AddError(QStringLiteral("Secuencia \\u no válida en la posición %1 : ").arg(pos) +
                             text_.mid(pos - 1, 6) + kLineEnd);
                    plain = true;
                    break;
                }
                default: plain = true; break;
                }
                if (plain) {
                    ++pos;   // the backslash is dropped; the next character is read as usual
                    continue;
                }
                sb.Append(QString(out));
                pos += 2;
                continue;
            }
            // A run of ordinary characters goes in as one piece.
            int end = pos;
            while (end <= len_ && At(end) != closing && At(end) != '\\') ++end;
            sb.Append(text_.mid(pos - 1, end - pos));
            pos = end;
        }
        return vb::Variant(sb.toString());
    }

    vb::Variant ReadNumber(int& pos) {
        SkipBlanks(pos);
        const int start = pos;
        while (pos <= len_ && IsNumberChar(At(pos))) ++pos;
        if (pos > len_) return vb::Variant();
        return ToNumber(text_.mid(start - 1, pos - start));
    }

    vb::Variant ReadBoolean(int& pos) {
        if (text_.mid(pos - 1, 4) == QLatin1String("true")) {
            pos += 4;
            return vb::Variant(true);
        }
        if (text_.mid(pos - 1, 5) == QLatin1String("false")) {
            pos += 5;
            return vb::Variant(false);
        }
        AddError(QStringLiteral("Invalid Boolean at position %1 : ").arg(pos) + Rest(pos) + kLineEnd);
        return vb::Variant(false);
    }

    vb::Variant ReadNull(int& pos) {
        if (text_.mid(pos - 1, 4) == QLatin1String("null")) {
            pos += 4;
            return vb::Null();
        }
        AddError(QStringLiteral("Invalid null value at position %1 : ").arg(pos) + Rest(pos) + kLineEnd);
        return vb::Variant();
    }

    const QString& text_;
    const int len_;
    int depth_ = 0;
    int errorLines_ = 0;
    bool stopped_ = false;
};

}  // namespace

vb::Variant ParseText(const QString& text) {
    g_errors.clear();
    if (text.size() >= 0x7FFFFFFF) {
        g_errors = QStringLiteral("Invalid JSON");
        return vb::Variant();
    }
    int pos = 1;
    Reader reader(text);
    return reader.Top(pos);
}

QString ParseErrors() { return g_errors; }

}  // namespace JSON
