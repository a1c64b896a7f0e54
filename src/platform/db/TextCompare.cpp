// Collation keys per character (primary: letter without case or accent, Ñ its own letter after N;
// secondary: the accent) and the comparison and LIKE built on them.
#include "TextCompare.h"
#include <algorithm>
#include <array>
#include <vector>

namespace ado::sql {

namespace {
struct Key { uint32_t primary; uint16_t accent; uint16_t caseBit; };

constexpr uint32_t kTable = 0x250;
constexpr uint32_t kLetterBase = 0x100;
constexpr uint32_t kEnye = kLetterBase + ('N' - 'A') * 2 + 1;

Key ComputeKey(uint32_t cp) {
    if (cp >= 0x10000) return {cp + 0x400, 0, 0};
    QChar c(static_cast<char16_t>(cp));
    uint16_t caseBit = c.isUpper() ? 1 : 0;
    if (cp == 0xD1 || cp == 0xF1) return {kEnye, 0, caseBit};   // Ñ ñ
    char16_t base = c.unicode();
    uint16_t accent = 0;
    if (c.decompositionTag() == QChar::Canonical) {
        QString dec = c.decomposition();
        if (!dec.isEmpty()) { base = dec[0].unicode(); if (dec.size() > 1) accent = dec[1].unicode(); }
    }
    switch (base) {   // letters without a decomposition that belong with a Latin letter
    case 0xC6: case 0xE6: base = 'A'; accent = 1; break;
    case 0xD8: case 0xF8: base = 'O'; accent = 1; break;
    case 0xDF: base = 'S'; accent = 1; break;
    default: break;
    }
    QChar b(base);
    QChar up = b.toUpper();
    if (up >= 'A' && up <= 'Z') return {kLetterBase + (up.unicode() - 'A') * 2, accent, caseBit};
    if (cp < 0x100) return {cp, 0, 0};
    return {cp + 0x400, accent, caseBit};
}

const std::array<Key, kTable>& Table() {
    static const std::array<Key, kTable> t = [] {
        std::array<Key, kTable> k{};
        for (uint32_t i = 0; i < kTable; ++i) k[i] = ComputeKey(i);
        return k;
    }();
    return t;
}

inline Key KeyOf(uint32_t cp) { return cp < kTable ? Table()[cp] : ComputeKey(cp); }

// Next code point of a UTF-8 text.
inline uint32_t Next(const unsigned char*& p, const unsigned char* end) {
    uint32_t c = *p++;
    if (c < 0x80) return c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
    c &= (0x3F >> extra);
    while (extra-- > 0 && p < end) c = (c << 6) | (*p++ & 0x3F);
    return c;
}

int TrimmedLength(const char* s, int n) {
    while (n > 0 && s[n - 1] == ' ') --n;
    return n;
}
}  // namespace

int CompareUtf8(const char* a, int na, const char* b, int nb, TextCompare how) {
    na = TrimmedLength(a, na);
    nb = TrimmedLength(b, nb);
    const auto* pa = reinterpret_cast<const unsigned char*>(a);
    const auto* pb = reinterpret_cast<const unsigned char*>(b);
    const auto* ea = pa + na;
    const auto* eb = pb + nb;
    // The same ASCII characters at the start are the same letters: passed without decoding them
    // (codes and their padding, which an index compares most).
    for (const auto* stop = pa + std::min(na, nb); pa < stop && *pa == *pb && *pa < 0x80; ++pa, ++pb) {}
    int secondary = 0;
    while (pa < ea && pb < eb) {
        uint32_t ca = Next(pa, ea), cb = Next(pb, eb);
        if (ca == cb) continue;
        Key ka = KeyOf(ca), kb = KeyOf(cb);
        if (how == TextCompare::CaseAccentInsensitive) {   // without accents Ñ is an N
            if (ka.primary == kEnye) { ka.primary = kEnye - 1; ka.accent = 1; }
            if (kb.primary == kEnye) { kb.primary = kEnye - 1; kb.accent = 1; }
        }
        if (ka.primary != kb.primary) return ka.primary < kb.primary ? -1 : 1;
        if (secondary == 0) {
            if (how != TextCompare::CaseAccentInsensitive && ka.accent != kb.accent)
                secondary = ka.accent < kb.accent ? -1 : 1;
            else if (how == TextCompare::CaseSensitive && ka.caseBit != kb.caseBit)
                secondary = ka.caseBit > kb.caseBit ? -1 : 1;   // lower case first
        }
    }
    if (pa < ea) return 1;
    if (pb < eb) return -1;
    return secondary;
}

int CompareText(const QString& a, const QString& b, TextCompare how) {
    QByteArray ua = a.toUtf8(), ub = b.toUtf8();
    return CompareUtf8(ua.constData(), static_cast<int>(ua.size()), ub.constData(), static_cast<int>(ub.size()), how);
}

namespace {
inline bool SameLetter(uint32_t a, uint32_t b) {
    if (a == b) return true;
    Key ka = KeyOf(a), kb = KeyOf(b);
    return ka.primary == kb.primary && ka.accent == kb.accent;
}

// A letter's key as LIKE compares it: its base letter and accent, without its case.
inline uint64_t LetterKeyOf(uint32_t cp) {
    Key k = KeyOf(cp);
    return (static_cast<uint64_t>(k.primary) << 16) | k.accent;
}

// Letter keys of a text, in a buffer that needs the heap only for long texts.
class KeyBuffer {
public:
    const uint64_t* data() const { return heap_.empty() ? local_ : heap_.data(); }
    size_t size() const { return n_; }
    void Push(uint32_t cp) {
        const uint64_t k = LetterKeyOf(cp);
        if (n_ < kLocal && heap_.empty()) { local_[n_++] = k; return; }
        if (heap_.empty()) heap_.assign(local_, local_ + n_);
        heap_.push_back(k);
        ++n_;
    }
private:
    static constexpr size_t kLocal = 192;
    uint64_t local_[kLocal];
    std::vector<uint64_t> heap_;
    size_t n_ = 0;
};
}  // namespace

uint64_t LetterKey(uint32_t cp) { return LetterKeyOf(cp); }

LikePattern::LikePattern(const QString& pattern, QChar escape) {
    const std::u32string p = pattern.toStdU32String();
    const char32_t esc = escape.isNull() ? 0 : char32_t(escape.unicode());
    QString run;
    bool leading = true;   // still in the fixed start
    auto endRun = [&] {
        if (!run.isEmpty()) runs_ << run;
        run.clear();
        leading = false;
    };
    auto literal = [&](char32_t c) {
        elements_.push_back({Element::Char, LetterKeyOf(c), 0, 0, false});
        const QString text = QString::fromUcs4(&c, 1);
        run += text;
        if (leading) start_ += text;
    };
    // The end (one past the "]") of a [..] class at i, or 0 when it is not closed.
    auto classEnd = [&](size_t i) -> size_t {
        size_t j = i + 1;
        if (j < p.size() && p[j] == '^') ++j;
        if (j < p.size() && p[j] == ']') ++j;
        while (j < p.size() && p[j] != ']') ++j;
        return j < p.size() ? j + 1 : 0;
    };
    for (size_t i = 0; i < p.size();) {
        const char32_t c = p[i];
        if (esc && c == esc && i + 1 < p.size()) {
            literal(p[i + 1]);
            i += 2;
            continue;
        }
        if (c == '%') {
            endRun();
            if (elements_.empty() || elements_.back().kind != Element::Any) elements_.push_back({Element::Any, 0, 0, 0, false});
            ++i;
            continue;
        }
        if (c == '_') {
            endRun();
            elements_.push_back({Element::One, 0, 0, 0, false});
            ++i;
            continue;
        }
        const size_t end = c == '[' ? classEnd(i) : 0;
        if (!end) {   // an unclosed "[" is a character too
            literal(c);
            ++i;
            continue;
        }
        endRun();
        Element e{Element::Class, 0, static_cast<uint32_t>(items_.size()), 0, false};
        size_t j = i + 1;
        if (p[j] == '^') { e.negate = true; ++j; }
        const size_t stop = end - 1;
        while (j < stop) {
            const uint64_t lo = LetterKeyOf(p[j]);
            if (j + 2 < stop && p[j + 1] == '-') {
                const uint64_t hi = LetterKeyOf(p[j + 2]);
                // lo <= c <= hi in the collation's order: a reversed range holds nothing.
                if (lo <= hi) items_.push_back({lo, hi});
                j += 3;
            } else {
                items_.push_back({lo, lo});
                ++j;
            }
        }
        e.to = static_cast<uint32_t>(items_.size());
        elements_.push_back(e);
        i = end;
    }
    endRun();
}

bool LikePattern::InClass(const Element& e, uint64_t key) const {
    bool found = false;
    for (uint32_t k = e.from; k < e.to && !found; ++k) found = items_[k].lo <= key && key <= items_[k].hi;
    return found != e.negate;
}

// Every element but "%" takes exactly one letter, so the match needs to go back only to the
// last "%" seen.
bool LikePattern::Matches(const uint64_t* v, size_t n) const {
    const size_t m = elements_.size();
    // Trailing blanks of the value are ignored (never those of the pattern): the pattern may end
    // where only they are left.
    static const uint64_t blank = LetterKeyOf(' ');
    size_t tail = n;
    while (tail > 0 && v[tail - 1] == blank) --tail;
    size_t vi = 0, pi = 0, starP = SIZE_MAX, starV = 0;
    auto one = [&](const Element& e, uint64_t key) {
        switch (e.kind) {
        case Element::Char: return e.key == key;
        case Element::One: return true;
        case Element::Class: return InClass(e, key);
        default: return false;
        }
    };
    while (vi < n) {
        if (pi == m && vi >= tail) return true;
        if (pi < m && elements_[pi].kind == Element::Any) {
            starP = ++pi;
            starV = vi;
        } else if (pi < m && one(elements_[pi], v[vi])) {
            ++vi;
            ++pi;
        } else if (starP != SIZE_MAX) {
            pi = starP;
            vi = ++starV;
        } else {
            return false;
        }
    }
    while (pi < m && elements_[pi].kind == Element::Any) ++pi;
    return pi == m;
}

bool LikePattern::Match(const QString& value) const {
    KeyBuffer keys;
    const QChar* s = value.constData();
    const qsizetype n = value.size();
    for (qsizetype i = 0; i < n; ++i) {
        uint32_t cp = s[i].unicode();
        if (s[i].isHighSurrogate() && i + 1 < n && s[i + 1].isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(s[i], s[i + 1]);
            ++i;
        }
        keys.Push(cp);
    }
    return Matches(keys.data(), keys.size());
}

bool LikePattern::MatchUtf8(const char* utf8, int bytes) const {
    KeyBuffer keys;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8);
    const auto* end = p + bytes;
    while (p < end) keys.Push(Next(p, end));
    return Matches(keys.data(), keys.size());
}

bool LikeMatch(const QString& value, const QString& pattern, QChar escape) {
    return LikePattern(pattern, escape).Match(value);
}

namespace {
// The characters below kTable by primary key, one for each key (for the next key after one).
const std::vector<std::pair<uint32_t, char16_t>>& ByPrimary() {
    static const std::vector<std::pair<uint32_t, char16_t>> list = [] {
        std::vector<std::pair<uint32_t, char16_t>> l;
        for (uint32_t cp = 0; cp < kTable; ++cp) {
            if (cp == ' ') continue;   // a trailing blank would not count in a comparison
            l.push_back({KeyOf(cp).primary, static_cast<char16_t>(cp)});
        }
        std::stable_sort(l.begin(), l.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        return l;
    }();
    return list;
}

// A character whose primary key is the smallest above `primary` (0 when none).
uint32_t NextPrimary(uint32_t primary) {
    const auto& l = ByPrimary();
    auto it = std::upper_bound(l.begin(), l.end(), primary, [](uint32_t p, const auto& e) { return p < e.first; });
    uint32_t best = it == l.end() ? 0 : it->second;
    uint32_t bestKey = best ? it->first : UINT32_MAX;
    // Above the table a character's own code gives its key, but for the letters it decomposes to.
    for (uint32_t cp = qMax<uint32_t>(kTable, primary >= 0x400 ? primary - 0x400 + 1 : kTable); cp <= 0x10FFFF; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF) continue;
        const uint32_t k = KeyOf(cp).primary;
        if (k >= bestKey) break;
        if (k > primary) { best = cp; bestKey = k; break; }
    }
    return best;
}
}  // namespace

QString RangeEndAfter(const QString& start) {
    std::u32string s = start.toStdU32String();
    while (!s.empty()) {
        const uint32_t next = NextPrimary(KeyOf(s.back()).primary);
        s.pop_back();
        if (next) {
            s.push_back(next);
            return QString::fromStdU32String(s);
        }
    }
    return QString();
}

}  // namespace ado::sql

namespace ado::sql {
int FindText(const QString& text, const QString& needle, int from) {
    if (needle.isEmpty()) return from <= text.size() ? from : -1;
    for (int i = qMax(0, from); i + needle.size() <= text.size(); ++i) {
        bool same = true;
        for (int k = 0; k < needle.size() && same; ++k) same = SameLetter(text[i + k].unicode(), needle[k].unicode());
        if (same) return i;
    }
    return -1;
}
}  // namespace ado::sql
