// Tokens of SQL Server text: words, [bracketed] and "quoted" names, '…' and N'…' literals with ''
// doubling, numbers, @variables, @@globals and operators; comments count as blanks.
// It also gives the batch its cache key: the text with every string literal taken out, and the
// number literals that are plain values (VALUES and IN items, compared or assigned values).
#pragma once
#include <QString>
#include <QVariant>
#include <cstdint>
#include <vector>

namespace ado::sql {

enum class Tok { Word, Name, String, Number, Variable, Global, Op, Raw };

// How deeply the layer reads text nested (parentheses, CASE, BEGIN … END, IF): deeper is SQL
// Server's error 191, never a stack the reader runs out of.
constexpr int kMaxNesting = 128;
constexpr long kNestedTooDeeply = 191;
extern const char* const kNestedTooDeeplyText;

struct Token {
    Tok kind = Tok::Raw;
    QString text;          // words and names as written (names without their quotes), literal values unescaped
    bool space = false;    // blank (or comment) before it
    bool national = false; // N'…'
    int literal = -1;      // index of a string literal, or of a number taken as a value, within its batch
    bool date = false;     // (translator) literal read as a date
    bool negated = false;  // (translator) value number that takes in the unary minus before it
    QString fn;            // (translator) the server's function a rewritten call stands for ("LEFT", "CONVERT char(4)")
    uint8_t derive = 0;    // (translator) a value made from this LIKE pattern literal (Translator::LikeValue)
    int escape = -1;       // (translator) with derive: the literal of the pattern's ESCAPE character
    char marker = 0;       // a "?" marker's literal: its value's kind (MarkerValue::Kind), typed by it

    bool Is(const char* word) const {
        return kind == Tok::Word && text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool IsOp(const char* op) const { return kind == Tok::Op && text == QLatin1String(op); }
    bool IsNameLike() const { return kind == Tok::Word || kind == Tok::Name; }
};
using Tokens = std::vector<Token>;

// A value given with a batch for one of its "?" markers, as the tokenizer reads it: the literal it
// stands for (a text, a whole or a decimal number, a date in the canonical form) or NULL.
struct MarkerValue {
    enum Kind : char { Null = 'n', Int = 'i', BigInt = 'l', Float = 'f', Money = 'm', Text = 's', Date = 't' };
    Kind kind = Null;
    QString text;   // the literal's value; a Float or Money always has its point
};

struct TokenizeResult {
    Tokens tokens;
    std::vector<QString> literals;   // values of the string literals and value numbers, in order
    std::vector<int> markers;        // per "?" marker, the literal it became (-1 for NULL)
    QString shape;                   // text with those literals taken out (cache key)
    long errorNative = 0;            // 102, 105, 113 when the text cannot be read, 191 nested too deeply
    QString errorText;
};

// With `markers`, each "?" outside literals and names is the next value's literal (a NULL
// value the word NULL); without them a "?" is a syntax error.
TokenizeResult Tokenize(const QString& text, const std::vector<MarkerValue>* markers = nullptr);

// A quick reading of a text for a batch already tokenized once: the text with its string
// literals and numbers taken out (key), their values in order (numbers as written) and, for
// each, whether it was a string. Two texts with the same key tokenize alike but for those values.
// ok is false for a text the quick reading cannot take (an unclosed literal or comment). Values
// may share the text's characters: they are good while the text is.
struct LiteralScan {
    QString key;
    std::vector<QString> values;
    std::vector<bool> isString;
    bool ok = true;
};
LiteralScan ScanLiterals(const QString& text);

// A number token that stands for a value given with the batch (a parameter, not text).
inline bool IsValueNumber(const Token& t) { return t.kind == Tok::Number && t.literal >= 0; }
// A number's text as the value the engine binds (integer when it is one, else double).
QVariant NumberValue(const QString& text);

// Writes tokens back as text (names quoted with the given quote pair).
QString Render(const Tokens& tokens, QChar open = '"', QChar close = '"');
QString RenderRange(const Tokens& tokens, size_t from, size_t to, QChar open = '"', QChar close = '"');
// A literal as SQL text.
QString QuoteLiteral(const QString& value);

}  // namespace ado::sql
