// VB's Decimal arithmetic: exact products and aligned sums in a wide work integer, then one
// rounding (half-to-even) down to 96 bits and at most 28 decimals.
#include "Decimal.h"
#include "VbError.h"
#include <algorithm>
#include <array>
#include <cmath>

namespace vb {

namespace {

using u128 = unsigned __int128;
const u128 kLimit = u128(1) << 96;   // magnitudes stay below this

[[noreturn]] void Overflow() { Raise(ErrOverflow); }

// Unsigned work integer of 384 bits, little-endian 32-bit limbs: wide enough for a 96-bit
// magnitude times 10^57 (the widest value the operations build).
struct Wide {
    static constexpr int N = 12;
    std::array<uint32_t, N> d{};

    static Wide From(u128 v) {
        Wide w;
        for (int i = 0; i < 4; ++i) w.d[i] = uint32_t(v >> (32 * i));
        return w;
    }
    bool IsZero() const {
        for (uint32_t x : d)
            if (x) return false;
        return true;
    }
    // 96 bits fill limbs 0 to 2, so any bit from limb 3 up means the value is too large.
    bool FitsLimit() const {   // below 2^96
        for (int i = 3; i < N; ++i)
            if (d[i]) return false;
        return true;
    }
    // Ignores the limbs above the fourth, so callers bring the value into range first.
    u128 Low() const { return u128(d[0]) | (u128(d[1]) << 32) | (u128(d[2]) << 64) | (u128(d[3]) << 96); }
    // The product plus carry fits 64 bits even with both factors at their largest. A carry out of
    // the top limb raises error 6 instead of wrapping.
    void MulSmall(uint32_t m) {
        uint64_t carry = 0;
        for (auto& x : d) {
            uint64_t v = uint64_t(x) * m + carry;
            x = uint32_t(v);
            carry = v >> 32;
        }
        if (carry) Overflow();
    }
    // Uses 10^9, the largest power of ten in a 32-bit limb, as often as it can: k = 20 multiplies
    // by it twice and then by 100. A k of zero or less leaves the value as it is.
    void MulPow10(int k) {
        for (; k >= 9; k -= 9) MulSmall(1000000000u);
        static const uint32_t p[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
        if (k > 0) MulSmall(p[k]);
    }
    // Divides in place from the top limb down. The running remainder stays below m, so each
    // quotient limb fits 32 bits.
    uint32_t DivSmall(uint32_t m) {   // returns the remainder
        uint64_t rem = 0;
        for (int i = N - 1; i >= 0; --i) {
            uint64_t v = (rem << 32) | d[i];
            d[i] = uint32_t(v / m);
            rem = v % m;
        }
        return uint32_t(rem);
    }
    void AddSmall(uint32_t a) {
        uint64_t carry = a;
        for (int i = 0; i < N && carry; ++i) {
            uint64_t v = uint64_t(d[i]) + carry;
            d[i] = uint32_t(v);
            carry = v >> 32;
        }
        if (carry) Overflow();
    }
    // Products beyond limb 11 are not formed. Two magnitudes below 2^96 need six limbs at most, so
    // nothing is lost for them.
    static Wide Mul(const Wide& a, const Wide& b) {
        Wide r;
        for (int i = 0; i < N; ++i) {
            if (!a.d[i]) continue;
            uint64_t carry = 0;
            for (int j = 0; i + j < N; ++j) {
                uint64_t v = uint64_t(a.d[i]) * b.d[j] + r.d[i + j] + carry;
                r.d[i + j] = uint32_t(v);
                carry = v >> 32;
            }
        }
        return r;
    }
    static int Compare(const Wide& a, const Wide& b) {
        for (int i = N - 1; i >= 0; --i)
            if (a.d[i] != b.d[i]) return a.d[i] < b.d[i] ? -1 : 1;
        return 0;
    }
    static Wide Add(const Wide& a, const Wide& b) {
        Wide r;
        uint64_t carry = 0;
        for (int i = 0; i < N; ++i) {
            uint64_t v = uint64_t(a.d[i]) + b.d[i] + carry;
            r.d[i] = uint32_t(v);
            carry = v >> 32;
        }
        if (carry) Overflow();
        return r;
    }
    // A final borrow is not reported, so callers compare the operands first and pass the larger as
    // a.
    static Wide Sub(const Wide& a, const Wide& b) {   // a >= b
        Wide r;
        int64_t borrow = 0;
        for (int i = 0; i < N; ++i) {
            int64_t v = int64_t(a.d[i]) - b.d[i] - borrow;
            borrow = v < 0;
            r.d[i] = uint32_t(v + (borrow ? (int64_t(1) << 32) : 0));
        }
        return r;
    }
    // Quotient by a divisor below 2^96 (bit by bit); the remainder tells whether it was exact.
    static Wide Div(const Wide& a, u128 divisor, bool& inexact) {
        Wide q;
        u128 rem = 0;
        for (int bit = N * 32 - 1; bit >= 0; --bit) {
            // The remainder is below the divisor before each shift, hence below 2^96, and doubling
            // it cannot overflow 128 bits.
            rem = (rem << 1) | ((a.d[bit / 32] >> (bit % 32)) & 1u);
            if (rem >= divisor) {
                rem -= divisor;
                q.d[bit / 32] |= 1u << (bit % 32);
            }
        }
        inexact = rem != 0;
        return q;
    }
};

}  // namespace

// Shared by the operations: brings an exact magnitude m * 10^-scale (plus a "something was
// dropped below" flag) into range with one half-to-even rounding.
struct DecimalWork {
    // Drops digits until scale and magnitude both fit, then rounds once on the last dropped digit.
    // From scale 29, 25 becomes 2 and 35 becomes 4 at scale 28; 251 at scale 30 becomes 3, since
    // the 1 below the 5 sets sticky.
    static Decimal Reduce(Wide m, int scale, bool neg, bool sticky) {
        bool dropped = false;
        uint32_t roundDigit = 0;
        auto dropDigit = [&] {
            // With no decimals left, a further digit would come off the whole part, so the value
            // is out of range.
            if (scale == 0) Overflow();
            // The earlier digit only feeds sticky. Rounding at every step would round twice: 3.46
            // to 3.5 and then to 4 instead of 3.
            if (dropped) sticky = sticky || roundDigit != 0;
            roundDigit = m.DivSmall(10);
            --scale;
            dropped = true;
        };
        while (scale > Decimal::MaxScale || !m.FitsLimit()) dropDigit();
        if (dropped && (roundDigit > 5 || (roundDigit == 5 && (sticky || (m.d[0] & 1u))))) {
            m.AddSmall(1);
            if (!m.FitsLimit()) {
                // It was 2^96 - 1: one place fewer, rounded again from the unrounded digits.
                m = Wide::Sub(m, Wide::From(1));
                // The previous round digit, 5 or more, now sets sticky. The digit dropped here is
                // the final 5 of 2^96 - 1, so it counts as above half and the shortened number
                // rounds up. At scale 0 this raises error 6.
                dropDigit();
                if (roundDigit > 5 || (roundDigit == 5 && (sticky || (m.d[0] & 1u)))) m.AddSmall(1);
            }
        }
        return Decimal::Make(m.Low(), scale, neg);
    }
    // Rewrites the magnitude for a larger scale: 1.5 at scale 3 goes from 15 to 1500. The scale
    // must not be below that of x, as no digits are removed here.
    static Wide Aligned(const Decimal& x, int scale) {
        Wide w = Wide::From(x.mant_);
        w.MulPow10(scale - x.scale_);
        return w;
    }
};

// Clears the sign of zero, so there is no negative zero. It checks neither magnitude nor scale;
// callers pass values already in range.
Decimal Decimal::Make(u128 mant, int scale, bool neg) {
    Decimal r;
    r.mant_ = mant;
    r.scale_ = scale;
    r.neg_ = neg && mant != 0;
    return r;
}

Decimal Decimal::FromInt(int64_t value) {
    // Adding 1 before negating avoids overflow for the smallest int64_t, which has no positive
    // counterpart.
    u128 m = value < 0 ? u128(-(value + 1)) + 1 : u128(value);
    return Make(m, 0, value < 0);
}

std::optional<Decimal> Decimal::FromDouble(double value, int significant) {
    if (!std::isfinite(value)) return std::nullopt;
    if (significant < 1) significant = 1;
    if (significant > 17) significant = 17;
    // Scientific form shows one digit before the point, hence significant - 1 decimals. The text
    // then takes the same range checks and rounding as any other.
    return Parse(QString::number(value, 'e', significant - 1), '.');
}

std::optional<Decimal> Decimal::Parse(const QString& text, QChar decimalPoint) {
    QString t = text.trimmed();
    int i = 0, n = t.size();
    bool neg = false;
    if (i < n && (t[i] == '-' || t[i] == '+')) neg = t[i++] == '-';
    QString digits;
    int fracLen = 0;
    bool anyDigit = false, point = false;
    for (; i < n; ++i) {
        QChar c = t[i];
        // isDigit() also accepts digits of other scripts; the limit to ASCII keeps the subtraction
        // of '0' below valid.
        if (c.isDigit() && c.unicode() < 128) {
            anyDigit = true;
            if (point) ++fracLen;
            digits += c;
        } else if (c == decimalPoint && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!anyDigit) return std::nullopt;
    long exp = 0;
    if (i < n && (t[i] == 'E' || t[i] == 'e')) {
        ++i;
        bool eneg = false;
        if (i < n && (t[i] == '-' || t[i] == '+')) eneg = t[i++] == '-';
        if (i >= n || !t[i].isDigit()) return std::nullopt;
        // The cap keeps a long exponent from overflowing; a value that size is already settled by
        // the range tests below.
        for (; i < n && t[i].isDigit() && t[i].unicode() < 128; ++i)
            exp = std::min(exp * 10 + (t[i].unicode() - '0'), 100000L);
        if (eneg) exp = -exp;
    }
    if (i != n) return std::nullopt;

    // Value = digits * 10^(exp - fracLen), digits without leading zeros.
    int lead = 0;
    while (lead < digits.size() && digits[lead] == '0') ++lead;
    digits = digits.mid(lead);
    if (digits.isEmpty()) return Make(0, 0, false);
    long scale = long(fracLen) - exp;
    // The difference is the number of whole digits. "1e29" has 1 + 29 = 30 and is refused here;
    // "9e28" has 29, passes, and is refused by Reduce. The test also bounds the power of ten
    // multiplied in later.
    if (long(digits.size()) - scale > 29) return std::nullopt;   // integer part too long
    bool sticky = false;
    const int keep = 60;
    // At most 29 digits are whole, so 60 digits reach at least the 31st decimal. What is cut off
    // matters only as sticky, to tell an exact half from more than half.
    if (digits.size() > keep) {   // far below the last place that can count
        for (int k = keep; k < digits.size(); ++k) sticky = sticky || digits[k] != '0';
        scale -= digits.size() - keep;
        digits.truncate(keep);
    }
    // Such a value is below 10^-30, far less than half of the last place, 10^-28.
    if (scale - long(digits.size()) > Decimal::MaxScale + 1) return Make(0, 0, false);   // rounds to 0
    Wide m;
    for (QChar c : digits) {
        m.MulSmall(10);
        m.AddSmall(c.unicode() - '0');
    }
    // Reduce reports a value out of range by raising; here that becomes an empty result, as for
    // bad text.
    try {
        if (scale < 0) {
            m.MulPow10(int(-scale));
            scale = 0;
        }
        return DecimalWork::Reduce(m, int(scale), neg, sticky);
    } catch (const VbError&) {
        return std::nullopt;
    }
}

QString Decimal::ToString(QChar decimalPoint) const {
    QString digits;
    u128 m = mant_;
    // Runs at least once, so zero still yields a digit.
    do {
        digits.prepend(QChar('0' + int(m % 10)));
        m /= 10;
    } while (m);
    while (digits.size() <= scale_) digits.prepend('0');
    // The padding above leaves at least one whole digit: magnitude 5 at scale 3 becomes "0005",
    // split into "0" and "005".
    QString whole = digits.left(digits.size() - scale_);
    QString frac = digits.mid(digits.size() - scale_);
    while (frac.endsWith('0')) frac.chop(1);
    QString out = IsNegative() ? QStringLiteral("-") : QString();
    out += whole;
    if (!frac.isEmpty()) out += decimalPoint + frac;
    return out;
}

// Reading the exact text rounds once, where dividing by a power of ten could round several times.
double Decimal::ToDouble() const { return ToString('.').toDouble(); }

Decimal Decimal::operator-() const { return Make(mant_, scale_, !neg_); }

Decimal Decimal::operator+(const Decimal& o) const {
    int scale = std::max(scale_, o.scale_);
    Wide a = DecimalWork::Aligned(*this, scale), b = DecimalWork::Aligned(o, scale);
    // Equal signs add magnitudes. Otherwise the smaller is taken from the larger, whose sign wins:
    // 1.5 + -0.25 aligns to 150 and 25 and gives 125 at scale 2.
    if (neg_ == o.neg_) return DecimalWork::Reduce(Wide::Add(a, b), scale, neg_, false);
    int c = Wide::Compare(a, b);
    if (c == 0) return Make(0, scale, false);
    return c > 0 ? DecimalWork::Reduce(Wide::Sub(a, b), scale, neg_, false)
                 : DecimalWork::Reduce(Wide::Sub(b, a), scale, o.neg_, false);
}

Decimal Decimal::operator-(const Decimal& o) const { return *this + (-o); }

Decimal Decimal::operator*(const Decimal& o) const {
    // The scales add up, to 56 at most, and Reduce brings them back: 1.5 * 0.25 is 15 * 25 = 375
    // at scale 3.
    Wide p = Wide::Mul(Wide::From(mant_), Wide::From(o.mant_));
    return DecimalWork::Reduce(p, scale_ + o.scale_, neg_ != o.neg_, false);
}

Decimal Decimal::operator/(const Decimal& o) const {
    if (o.mant_ == 0) Raise(ErrDivisionByZero);
    // One digit beyond the last place, so the rounding sees it; the remainder is the sticky part.
    const int target = MaxScale + 1;
    Wide n = Wide::From(mant_);
    // The exponent runs from 1 to 57, so it is never negative. For 1 / 3 the quotient is 29 threes
    // at scale 29, and Reduce drops the last.
    n.MulPow10(target - scale_ + o.scale_);
    bool inexact = false;
    Wide q = Wide::Div(n, o.mant_, inexact);
    Decimal r = DecimalWork::Reduce(q, target, neg_ != o.neg_, inexact);
    // Takes off the zeros the scaling added: 6 / 2 comes back as 3 * 10^28 at scale 28 and ends as
    // 3 at scale 0.
    while (r.scale_ > 0 && r.mant_ % 10 == 0) {
        r.mant_ /= 10;
        --r.scale_;
    }
    return r;
}

Decimal Decimal::Round(int decimals) const {
    if (decimals < 0) decimals = 0;
    // A value with fewer decimals is returned as it is, without padding.
    if (scale_ <= decimals) return *this;
    Wide m = Wide::From(mant_);
    uint32_t digit = 0;
    bool sticky = false;
    for (int s = scale_; s > decimals; --s) {
        // Remembers the digits below the last one dropped: 2.51 rounds to 3 but 2.5 to 2.
        sticky = sticky || digit != 0;
        digit = m.DivSmall(10);
    }
    if (digit > 5 || (digit == 5 && (sticky || (m.d[0] & 1u)))) m.AddSmall(1);
    return Make(m.Low(), decimals, neg_);
}

std::optional<int64_t> Decimal::ToInt64() const {
    u128 m = mant_;
    for (int s = 0; s < scale_; ++s) m /= 10;
    if (m == 0) return 0;
    // The negative side reaches one further, to -2^63.
    if (neg_ ? m > u128(INT64_MAX) + 1 : m > u128(INT64_MAX)) return std::nullopt;
    // Negating m - 1 and then subtracting 1 reaches -2^63 without forming 2^63 as a signed value.
    return neg_ ? int64_t(-(m - 1)) - 1 : int64_t(m);
}

std::strong_ordering Decimal::operator<=>(const Decimal& o) const {
    bool an = IsNegative(), bn = o.IsNegative();
    if (an != bn) return an ? std::strong_ordering::less : std::strong_ordering::greater;
    int scale = std::max(scale_, o.scale_);
    // Compared at a common scale, so 1.5 and 1.50 are equal although stored differently.
    int c = Wide::Compare(DecimalWork::Aligned(*this, scale), DecimalWork::Aligned(o, scale));
    // Among negatives the larger magnitude is the smaller number.
    if (an) c = -c;
    return c < 0 ? std::strong_ordering::less : c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
}

}  // namespace vb
