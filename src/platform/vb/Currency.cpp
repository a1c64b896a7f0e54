/*
 * Money arithmetic on a signed 64-bit count of ten-thousandths. Operations between two amounts
 * widen the raw counts to 128 bits, round half-to-even where they divide, and narrow the result
 * through one range check that raises error 6. Doubles and text become raw counts through a
 * decimal digit form, with a shorter integer route for common values. Operators taking a double go
 * through that same conversion.
 */
#include "Currency.h"
#include "NumberText.h"
#include "VbError.h"
#include <cmath>
#include <charconv>
#include <limits>

namespace vb {

using detail::DecNum;

// QVariant::toDouble() and toString() of a Variant holding money give its value (invariant text).
static const bool kConvertersRegistered = [] {
    QMetaType::registerConverter<Currency, double>([](const Currency& c) { return c.ToDouble(); });
    QMetaType::registerConverter<Currency, QString>([](const Currency& c) { return c.ToString(); });
    return true;
}();

// Half-to-even division of a 128-bit numerator by a non-zero denominator.
static __int128 DivideHalfEven(__int128 num, __int128 den) {
    // A positive divisor lets the remainder test below compare magnitudes only.
    if (den < 0) {
        num = -num;
        den = -den;
    }
    // Division truncates toward zero, so the remainder carries the sign of num. For 25000 / 10000,
    // q is 2 and r 5000: an exact half with q even stays 2, while 35000 goes from 3 to 4.
    __int128 q = num / den;
    __int128 r = num % den;
    if (r != 0) {
        __int128 twice = (r < 0 ? -r : r) * 2;
        bool away = twice > den || (twice == den && (q % 2 != 0));
        // The step takes its sign from num because q may be 0: -7 / 10 gives q = 0 and must become
        // -1.
        if (away) q += num < 0 ? -1 : 1;
    }
    return q;
}

// Narrows a 128-bit result to the stored 64 bits; the test has to come before the cast, which
// would drop the high bits.
static Currency Checked(__int128 raw) {
    if (raw > std::numeric_limits<int64_t>::max() || raw < std::numeric_limits<int64_t>::min())
        Raise(ErrOverflow);
    return Currency::FromRaw(static_cast<int64_t>(raw));
}

Currency Currency::FromDouble(double value) {
    if (!std::isfinite(value)) Raise(ErrOverflow);
    // A coarse bound only; values between the largest amount and 1e15 are refused when ToScaled
    // fails.
    if (std::fabs(value) > 1e15) Raise(ErrOverflow);
    // Within a hundredth of a whole number of ten-thousandths (the product exact to a thousandth
    // below 1e9): that number, as rounding the value's decimal digits gives it, without them.
    if (std::fabs(value) < 1e9) {
        const double scaled = value * Scale;
        const double whole = std::round(scaled);
        // std::round takes halves away from zero, so a tie must not be settled here: 0.00005
        // scales to 0.5, lies 0.5 from a whole number and goes on to the digit route.
        if (std::fabs(scaled - whole) < 0.01) return FromRaw(static_cast<int64_t>(whole));
    }
    DecNum n = detail::FromDouble(value);
    int64_t raw = 0;
    if (!detail::ToScaled(n, 4, raw)) Raise(ErrOverflow);
    return FromRaw(raw);
}

Currency Currency::FromInt(int64_t units) { return Checked(static_cast<__int128>(units) * Scale); }

Currency Currency::Min() { return FromRaw(std::numeric_limits<int64_t>::min()); }
Currency Currency::Max() { return FromRaw(std::numeric_limits<int64_t>::max()); }

double Currency::ToDouble() const {
    // Both operands exact in a double: the division rounds the quotient once, as reading its
    // decimal digits does.
    constexpr int64_t kExact = int64_t(1) << 53;
    if (raw_ > -kExact && raw_ < kExact) return static_cast<double>(raw_) / Scale;
    return detail::ToDouble(detail::FromRaw(raw_, 4));
}

QString Currency::ToString() const {
    // The minimum is kept out because its negation does not fit int64_t.
    if (raw_ != std::numeric_limits<int64_t>::min()) {
        // Units, then the ten-thousandths without their trailing zeros.
        const uint64_t mag = static_cast<uint64_t>(raw_ < 0 ? -raw_ : raw_);
        char buf[32];
        char* end = buf;
        if (raw_ < 0) *end++ = '-';
        end = std::to_chars(end, buf + sizeof buf, mag / Scale).ptr;
        if (uint64_t frac = mag % Scale) {
            *end++ = '.';
            // Stops once nothing is left, which drops trailing zeros: 5000 writes "5", while 1
            // writes "0001".
            for (uint64_t unit = Scale / 10; frac; unit /= 10) {
                *end++ = static_cast<char>('0' + frac / unit);
                frac %= unit;
            }
        }
        return QString::fromLatin1(buf, end - buf);
    }
    DecNum n = detail::FromRaw(raw_, 4);
    if (n.IsZero()) return QStringLiteral("0");
    std::string ip = detail::IntegerDigits(n);
    int decimals = n.exp < 0 ? -n.exp : 0;
    std::string fp = detail::FractionDigits(n, decimals);
    std::string s = (n.neg ? "-" : "") + (ip.empty() ? std::string("0") : ip);
    if (!fp.empty()) s += "." + fp;
    return QString::fromLatin1(s.c_str());
}

Currency Currency::Parse(const QString& invariantText) {
    QString t = invariantText.trimmed();
    int i = 0;
    bool neg = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) {
        neg = t[i] == '-';
        ++i;
    }
    DecNum n;
    bool point = false, any = false;
    int frac = 0;
    for (; i < t.size(); ++i) {
        QChar c = t[i];
        if (c >= '0' && c <= '9') {
            // Digits are gathered without the point and the exponent puts it back: "12.50" gives
            // digits 1250 and exponent -2.
            n.digits.push_back(char(c.unicode()));
            any = true;
            if (point) ++frac;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            Raise(ErrTypeMismatch);
        }
    }
    // One digit on either side of the point is enough, so "5." and ".5" pass but "-" and "." raise
    // error 13.
    if (!any) Raise(ErrTypeMismatch);
    n.neg = neg;
    n.exp = -frac;
    n.Normalize();
    if (n.IsZero()) n.neg = false;
    int64_t raw = 0;
    if (!detail::ToScaled(n, 4, raw)) Raise(ErrOverflow);
    return FromRaw(raw);
}

// Negating Min() gives 2^63, which fits 128 bits but not 64, so it raises error 6.
Currency Currency::operator-() const { return Checked(-static_cast<__int128>(raw_)); }
Currency Currency::operator+(Currency o) const { return Checked(static_cast<__int128>(raw_) + o.raw_); }
Currency Currency::operator-(Currency o) const { return Checked(static_cast<__int128>(raw_) - o.raw_); }

Currency Currency::operator*(Currency o) const {
    // The raw product carries the scale twice: 1.5 * 2.5 is 15000 * 25000 = 375000000, divided by
    // 10000 to 37500, or 3.75.
    return Checked(DivideHalfEven(static_cast<__int128>(raw_) * o.raw_, Scale));
}

Currency Currency::operator/(Currency o) const {
    if (o.raw_ == 0) Raise(ErrDivisionByZero);
    // Scaling the numerator first keeps four decimals: 1 / 3 is 100000000 / 30000, rounded to
    // 3333, or 0.3333.
    return Checked(DivideHalfEven(static_cast<__int128>(raw_) * Scale, o.raw_));
}

// Works at double precision, unlike the exact product of two Currency values.
Currency Currency::operator*(double d) const { return FromDouble(ToDouble() * d); }

Currency Currency::operator/(double d) const {
    if (d == 0) Raise(ErrDivisionByZero);
    return FromDouble(ToDouble() / d);
}

}  // namespace vb
