#include "NumberText.h"
#include <charconv>
#include <cmath>
#include <cstring>

namespace vb::detail {

void DecNum::Normalize() {
    size_t lead = digits.find_first_not_of('0');
    if (lead == std::string::npos) {
        digits.clear();
        exp = 0;
        return;
    }
    digits.erase(0, lead);
    size_t last = digits.find_last_not_of('0');
    int trailing = static_cast<int>(digits.size() - 1 - last);
    if (trailing > 0) {
        digits.erase(last + 1);
        exp += trailing;
    }
}

DecNum FromDouble(double value, int maxSignificant) {
    DecNum n;
    if (!std::isfinite(value) || value == 0) return n;
    char buf[64];
    std::to_chars_result r;
    if (maxSignificant >= 17)
        r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    else
        r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific,
                          maxSignificant < 1 ? 0 : maxSignificant - 1);
    *r.ptr = '\0';
    const char* p = buf;
    if (*p == '-') {
        n.neg = true;
        ++p;
    }
    int mantDigits = 0;
    for (; *p && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') {
            n.digits.push_back(*p);
            ++mantDigits;
        }
    }
    int e = 0;
    if (*p == 'e') e = std::atoi(p + 1);
    n.exp = e - (mantDigits - 1);
    n.Normalize();
    if (n.IsZero()) n.neg = false;
    return n;
}

DecNum FromRaw(int64_t raw, int scale) {
    DecNum n;
    n.neg = raw < 0;
    uint64_t mag = raw < 0 ? uint64_t(0) - uint64_t(raw) : uint64_t(raw);
    n.digits = std::to_string(mag);
    n.exp = -scale;
    n.Normalize();
    if (n.IsZero()) n.neg = false;
    return n;
}

static void IncrementDigits(std::string& s) {
    int i = static_cast<int>(s.size()) - 1;
    for (; i >= 0; --i) {
        if (s[i] == '9') {
            s[i] = '0';
        } else {
            ++s[i];
            return;
        }
    }
    s.insert(s.begin(), '1');
}

void RoundTo(DecNum& n, int decimals, RoundMode mode) {
    if (n.IsZero() || n.exp >= -decimals) return;
    long k = long(-decimals) - n.exp;   // digits to drop from the right
    long size = static_cast<long>(n.digits.size());
    std::string kept;
    bool up = false;
    if (k > size) {
        up = false;   // first dropped digit is an implicit zero: below half
    } else {
        kept = n.digits.substr(0, size - k);
        char first = n.digits[size - k];
        bool restNonZero = n.digits.find_first_not_of('0', size - k + 1) != std::string::npos;
        if (first > '5') up = true;
        else if (first < '5') up = false;
        else if (restNonZero) up = true;
        else if (mode == RoundMode::HalfAway) up = true;
        else up = !kept.empty() && ((kept.back() - '0') % 2 == 1);
    }
    if (up) {
        if (kept.empty()) kept = "1";
        else IncrementDigits(kept);
    }
    n.digits = kept;
    n.exp = -decimals;
    n.Normalize();
    if (n.IsZero()) n.neg = false;
}

void RoundSignificant(DecNum& n, int significant, RoundMode mode) {
    if (n.IsZero()) return;
    int size = static_cast<int>(n.digits.size());
    if (size <= significant) return;
    // Keep `significant` digits: the decimals to keep = significant - integer digit count.
    RoundTo(n, significant - n.IntDigitCount(), mode);
}

double ToDouble(const DecNum& n) {
    if (n.IsZero()) return 0.0;
    std::string s = n.digits + "e" + std::to_string(n.exp);
    double v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec == std::errc::result_out_of_range) {
        // Too large gives infinity, too small zero.
        v = n.exp > 0 ? HUGE_VAL : 0.0;
    }
    return n.neg ? -v : v;
}

bool ToScaled(const DecNum& src, int scale, int64_t& out) {
    DecNum n = src;
    RoundTo(n, scale, RoundMode::HalfEven);
    if (n.IsZero()) {
        out = 0;
        return true;
    }
    int zeros = n.exp + scale;   // >= 0 after rounding
    if (static_cast<int>(n.digits.size()) + zeros > 19) return false;
    unsigned __int128 mag = 0;
    for (char c : n.digits) mag = mag * 10 + unsigned(c - '0');
    for (int i = 0; i < zeros; ++i) mag *= 10;
    unsigned __int128 limit = n.neg ? (unsigned __int128)INT64_MAX + 1 : (unsigned __int128)INT64_MAX;
    if (mag > limit) return false;
    if (n.neg) out = mag == (unsigned __int128)INT64_MAX + 1 ? INT64_MIN : -static_cast<int64_t>(mag);
    else out = static_cast<int64_t>(mag);
    return true;
}

std::string IntegerDigits(const DecNum& n) {
    int count = n.IntDigitCount();
    if (n.IsZero() || count <= 0) return std::string();
    int size = static_cast<int>(n.digits.size());
    if (count <= size) return n.digits.substr(0, count);
    return n.digits + std::string(count - size, '0');
}

std::string FractionDigits(const DecNum& n, int decimals) {
    std::string out;
    out.reserve(decimals > 0 ? decimals : 0);
    int count = n.IntDigitCount();
    int size = static_cast<int>(n.digits.size());
    for (int i = 0; i < decimals; ++i) {
        int j = count + i;
        out.push_back(!n.IsZero() && j >= 0 && j < size ? n.digits[j] : '0');
    }
    return out;
}

static bool IsBlank(QChar c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == QChar(0xA0);
}

bool ParseRadix(const QString& text, double& out, bool whole) {
    int i = 0, len = text.size();
    while (i < len && IsBlank(text[i])) ++i;
    if (i >= len || text[i] != '&') return false;
    ++i;
    int radix = 8;
    if (i < len && (text[i] == 'H' || text[i] == 'h')) {
        radix = 16;
        ++i;
    } else if (i < len && (text[i] == 'O' || text[i] == 'o')) {
        ++i;
    }
    uint64_t value = 0;
    int digits = 0;
    for (; i < len; ++i) {
        int d = -1;
        QChar c = text[i];
        if (c >= '0' && c <= '9') d = c.unicode() - '0';
        else if (radix == 16 && c >= 'a' && c <= 'f') d = c.unicode() - 'a' + 10;
        else if (radix == 16 && c >= 'A' && c <= 'F') d = c.unicode() - 'A' + 10;
        if (d < 0 || d >= radix) break;
        value = value * radix + d;
        ++digits;
        if (value > 0xFFFFFFFFull) return false;
    }
    if (whole) {
        while (i < len && IsBlank(text[i])) ++i;
        if (i != len) return false;
    }
    if (digits == 0) {
        if (whole) return false;
        out = 0;
        return true;
    }
    if (value <= 0xFFFF) out = static_cast<int16_t>(static_cast<uint16_t>(value));
    else out = static_cast<int32_t>(static_cast<uint32_t>(value));
    return true;
}

bool ParseNumber(const QString& text, QChar dp, QChar group, const QString& currency, DecNum& out) {
    out = DecNum();
    int i = 0, len = text.size();
    auto skipBlanks = [&] { while (i < len && IsBlank(text[i])) ++i; };
    auto takeCurrency = [&]() -> bool {
        if (!currency.isEmpty() && text.mid(i, currency.size()) == currency) {
            i += currency.size();
            return true;
        }
        return false;
    };
    skipBlanks();
    if (i < len && text[i] == '&') {
        double v = 0;
        if (!ParseRadix(text, v, true)) return false;
        out = FromDouble(v);
        return true;
    }
    bool neg = false, sign = false, paren = false, cur = false;
    // Leading part: currency symbol, sign, parenthesis in any order, once each.
    for (;;) {
        skipBlanks();
        if (i >= len) return false;
        QChar c = text[i];
        if (!sign && (c == '-' || c == '+')) {
            sign = true;
            neg = c == '-';
            ++i;
        } else if (!paren && !sign && c == '(') {
            paren = true;
            ++i;
        } else if (!cur && takeCurrency()) {
            cur = true;
        } else {
            break;
        }
    }
    std::string digits;
    int fracCount = 0;
    bool anyDigit = false, point = false;
    for (; i < len; ++i) {
        QChar c = text[i];
        if (c >= '0' && c <= '9') {
            digits.push_back(char(c.unicode()));
            anyDigit = true;
            if (point) ++fracCount;
        } else if (!point && c == dp) {
            point = true;
        } else if (!point && c == group && group != dp && anyDigit) {
            continue;
        } else {
            break;
        }
    }
    if (!anyDigit) return false;
    long exp10 = 0;
    if (i < len && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        int j = i + 1;
        bool eneg = false;
        if (j < len && (text[j] == '+' || text[j] == '-')) {
            eneg = text[j] == '-';
            ++j;
        }
        int start = j;
        long e = 0;
        while (j < len && text[j] >= '0' && text[j] <= '9') {
            if (e < 100000) e = e * 10 + (text[j].unicode() - '0');
            ++j;
        }
        if (j == start) return false;
        exp10 = eneg ? -e : e;
        i = j;
    }
    // Trailing part: blanks, currency symbol, sign, closing parenthesis.
    for (;;) {
        skipBlanks();
        if (i >= len) break;
        QChar c = text[i];
        if (!sign && !paren && (c == '-' || c == '+')) {
            sign = true;
            neg = c == '-';
            ++i;
        } else if (paren && c == ')') {
            paren = false;
            neg = true;
            ++i;
        } else if (!cur && takeCurrency()) {
            cur = true;
        } else {
            return false;
        }
    }
    if (paren) return false;
    out.neg = neg;
    out.digits = digits;
    out.exp = static_cast<int>(exp10 - fracCount);
    out.Normalize();
    if (out.IsZero()) out.neg = false;
    return true;
}

}  // namespace vb::detail
