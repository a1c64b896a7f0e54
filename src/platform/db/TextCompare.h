// How the layer compares text, as the application expects of its server: letter case and
// trailing blanks ignored, leading blanks significant, Spanish letter order (accented letters
// with their base letter, Ñ after N), accents optionally ignored; and LIKE with [] classes.
#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace ado::sql {

enum class TextCompare { CaseInsensitive, CaseAccentInsensitive, CaseSensitive };

// Compares two UTF-8 texts (negative, 0, positive).
int CompareUtf8(const char* a, int na, const char* b, int nb, TextCompare how);
int CompareText(const QString& a, const QString& b, TextCompare how = TextCompare::CaseInsensitive);

// SQL Server LIKE: % _ [abc] [a-c] [^a], an optional escape character, case and the value's
// trailing blanks ignored.
bool LikeMatch(const QString& value, const QString& pattern, QChar escape = QChar());

// A LIKE pattern read once, to be matched against many values.
class LikePattern {
public:
    LikePattern() = default;
    LikePattern(const QString& pattern, QChar escape = QChar());
    bool Match(const QString& value) const;
    bool MatchUtf8(const char* utf8, int bytes) const;
    // The characters every matching value starts with (escapes resolved): empty when the pattern
    // starts with a wildcard or a [..] class.
    const QString& FixedStart() const { return start_; }
    // The runs of plain characters between wildcards and classes, in order.
    const QStringList& Runs() const { return runs_; }

private:
    struct Element {
        enum Kind : uint8_t { Char, One, Any, Class } kind;
        uint64_t key;        // Char: its letter key
        uint32_t from, to;   // Class: its items
        bool negate;
    };
    struct Item { uint64_t lo, hi; };
    std::vector<Element> elements_;
    std::vector<Item> items_;
    QString start_;
    QStringList runs_;
    bool InClass(const Element& e, uint64_t key) const;
    bool Matches(const uint64_t* keys, size_t n) const;
};

// The key LIKE compares a character by: two characters match when their keys are equal (case
// is ignored, accents count), and [a-z] ranges hold the keys between theirs.
uint64_t LetterKey(uint32_t cp);

// The smallest text that compares (case-insensitively) above every text starting with `start`;
// null when there is none. With it, a fixed start becomes a range: start <= value < end.
QString RangeEndAfter(const QString& start);

}  // namespace ado::sql

namespace ado::sql {
// Position (0-based) of needle in text from `from` on, comparing letters as the collation does
// (case ignored); -1 when absent.
int FindText(const QString& text, const QString& needle, int from = 0);
}  // namespace ado::sql
