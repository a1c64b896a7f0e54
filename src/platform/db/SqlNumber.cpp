// Exact decimals in a 128-bit magnitude (a 256-bit one for products and remainders of long
// division), the SQL Server type rules for numbers, and the value operations the engines' own
// functions run.
#include "SqlNumber.h"
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ado::sql {

namespace {
using u128 = unsigned __int128;
using u64 = uint64_t;

// The table is filled once, on the first call, which also lets kLimit below use it during static
// initialisation. n must lie in 0..MaxDigits, as nothing checks it here; callers guard larger
// shifts themselves. 10^38 still fits in 128 bits, whose top is about 3.4 * 10^38.
u128 Pow10(int n) {
    static const auto table = [] {
        std::array<u128, SqlNumber::MaxDigits + 1> t{};
        t[0] = 1;
        for (int i = 1; i <= SqlNumber::MaxDigits; ++i) t[static_cast<size_t>(i)] = t[static_cast<size_t>(i) - 1] * 10;
        return t;
    }();
    return table[static_cast<size_t>(n)];
}
const u128 kLimit = Pow10(SqlNumber::MaxDigits);   // magnitudes stay below 10^38

// Zero has no digits here, which is why a number below 1 reports no integral digits.
int DigitCount(u128 v) {
    int n = 0;
    while (v > 0) { v /= 10; ++n; }
    return n;
}

// Digits come out lowest first and are then reversed. A 128-bit value has at most 39 of them, so
// the 48 characters suffice.
QString DigitsOf(u128 v) {
    if (v == 0) return QStringLiteral("0");
    char buf[48];
    int n = 0;
    while (v > 0) { buf[n++] = static_cast<char>('0' + static_cast<int>(v % 10)); v /= 10; }
    QString s(n, Qt::Uninitialized);
    for (int i = 0; i < n; ++i) s[i] = QLatin1Char(buf[n - 1 - i]);
    return s;
}

// A 256-bit magnitude: products of two magnitudes and remainders of long division.
struct Wide {
    // The value is hi * 2^128 + lo. It carries no sign; SqlNumber keeps that apart.
    u128 hi = 0, lo = 0;
    // Schoolbook product of 64-bit halves: four partial products, each of which fits in 128 bits.
    // The middle sum adds three values below 2^64, so it can't overflow.
    static Wide Product(u128 a, u128 b) {
        const u128 m = ~u64(0);
        u128 a0 = a & m, a1 = a >> 64, b0 = b & m, b1 = b >> 64;
        u128 p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
        u128 mid = (p00 >> 64) + (p01 & m) + (p10 & m);
        Wide w;
        // The shift drops whatever mid holds above 64 bits; that carry is picked up by the mid >>
        // 64 term of the high half.
        w.lo = (p00 & m) | (mid << 64);
        w.hi = p11 + (p01 >> 64) + (p10 >> 64) + (mid >> 64);
        return w;
    }
    // Divides by d in place; the remainder.
    u64 Divide(u64 d) {
        const u128 m = ~u64(0);
        // Long division, highest limb first. The remainder is always below d, so each partial
        // quotient fits in one 64-bit limb. d must not be zero.
        u64 limbs[4] = {u64(hi >> 64), u64(hi & m), u64(lo >> 64), u64(lo & m)};
        u128 rem = 0;
        for (u64& limb : limbs) {
            u128 cur = (rem << 64) | limb;
            limb = u64(cur / d);
            rem = cur % d;
        }
        hi = (u128(limbs[0]) << 64) | limbs[1];
        lo = (u128(limbs[2]) << 64) | limbs[3];
        return u64(rem);
    }
    // Drops `digits` decimal digits, rounding half away from zero unless truncating.
    void Drop(int digits, bool truncate) {
        // Cuts all but the last unwanted digit first, then lets that digit decide the rounding.
        // Dropping two digits of 1250 gives 125, then 12 with 5 left over, so 13; truncating gives
        // 12.
        if (digits <= 0) return;
        int rest = digits - 1;
        // Works in steps of up to 19 digits because 10^19 is the largest power of ten that fits
        // the 64-bit divisor.
        while (rest > 0) { int k = rest > 19 ? 19 : rest; Divide(u64(Pow10(k))); rest -= k; }
        u64 first = Divide(10);
        // When the low half wraps to zero on the increment, the carry goes to the high half.
        if (!truncate && first >= 5) { if (++lo == 0) ++hi; }
    }
    void Times10PlusDigit(int d) {
        // DividedBy needs the width: a remainder below 10^38 times ten can pass the 128-bit top.
        Wide w = Product(lo, 10);
        w.hi += hi * 10;
        w.lo += u128(d);
        if (w.lo < u128(d)) ++w.hi;
        *this = w;
    }
    // Anything in the high half already exceeds every 128-bit v.
    bool AtLeast(u128 v) const { return hi > 0 || lo >= v; }
    void Subtract(u128 v) {
        // Borrows from the high half before the low half wraps around. The value must be at least
        // v, which DividedBy tests with AtLeast first.
        if (lo < v) --hi;
        lo -= v;
    }
};

// Drops digits of a 128-bit magnitude with rounding (half away from zero) or cutting.
u128 DropDigits(u128 v, int digits, bool truncate) {
    // Only the highest dropped digit decides the rounding. Dropping two digits of 12355 gives
    // 1235, whose last digit 5 turns 123 into 124; 12345 gives 123. The sign isn't seen here, so
    // rounding the magnitude up moves away from zero.
    if (digits <= 0) return v;
    // Keeps digits - 1 inside the Pow10 table; a magnitude below 10^38 has nothing left after such
    // a cut anyway.
    if (digits > SqlNumber::MaxDigits + 1) return 0;
    u128 q = digits - 1 > 0 ? v / Pow10(digits - 1) : v;
    int first = static_cast<int>(q % 10);
    q /= 10;
    if (!truncate && first >= 5) ++q;
    return q;
}

// The magnitudes of two numbers at the larger of their scales; false when one does not fit.
bool Align(u128 a, int sa, u128 b, int sb, u128& outA, u128& outB, int& scale) {
    // Scales up only the number with fewer decimals, so nothing is rounded: 1.5 and 2.25 become
    // 150 and 225 at scale 2.
    scale = sa > sb ? sa : sb;
    auto up = [](u128 v, int by, u128& out) {
        if (by == 0) { out = v; return true; }
        u128 f = Pow10(by);
        // Tests by division before multiplying, since the product itself could wrap in 128 bits
        // and look small.
        if (v > (kLimit - 1) / f) return false;
        out = v * f;
        return true;
    };
    return up(a, scale - sa, outA) && up(b, scale - sb, outB);
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// SqlNumber

SqlNumber SqlNumber::Make(u128 mant, int scale, bool neg) {
    // Doesn't check the magnitude: callers must pass one below kLimit, on which the overflow tests
    // of the other methods rest.
    SqlNumber n;
    n.mant_ = mant;
    n.scale_ = scale;
    // Zero never keeps a minus sign, so results such as 5 - 5 or a negated zero don't print as
    // "-0".
    n.neg_ = neg && mant != 0;
    return n;
}

SqlNumber SqlNumber::FromInt(int64_t value) {
    // Adds one before negating because the lowest int64 has no positive counterpart:
    // -9223372036854775808 becomes 9223372036854775807, then plus one in 128 bits.
    u128 m = value < 0 ? u128(-(value + 1)) + 1 : u128(value);
    return Make(m, 0, value < 0);
}

// Goes through the shortest text that reads back to the same double, so 0.1 becomes 1 at scale 1
// and not its long binary expansion. Infinities, NaN and values too large for 38 digits give no
// value; very small ones round to zero.
std::optional<SqlNumber> SqlNumber::FromDouble(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    if (r.ec != std::errc()) return std::nullopt;
    return Parse(QString::fromLatin1(buf, static_cast<int>(r.ptr - buf)), true);
}

// Collects the digits as one whole number and counts the decimals apart. With an exponent allowed,
// "1.25e1" gives 125 with two decimals and exponent 1, so scale 1: 12.5. Blanks around the text
// are skipped, but a text without any digit gives no value.
std::optional<SqlNumber> SqlNumber::Parse(QStringView text, bool exponent) {
    qsizetype i = 0, n = text.size();
    while (i < n && text[i].isSpace()) ++i;
    while (n > i && text[n - 1].isSpace()) --n;
    bool neg = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) { neg = text[i] == '-'; ++i; }
    u128 mant = 0;
    int digits = 0, frac = 0;
    bool any = false, point = false;
    for (; i < n; ++i) {
        QChar c = text[i];
        if (c == '.' && !point) { point = true; continue; }
        // isDigit also accepts the digits of other scripts, so the comparison with '9' limits the
        // loop to ASCII, where subtracting '0' is valid.
        if (!c.isDigit() || c.unicode() > '9') break;
        any = true;
        // Counted before the zero test below, so leading zeros after the point still set the
        // scale: "0.05" is 5 at scale 2.
        if (point) ++frac;
        if (mant == 0 && c == '0') continue;   // leading zeros take no digit
        // More than 38 significant digits give no value, even when the extra ones are decimals
        // that could be rounded away.
        if (++digits > MaxDigits) return std::nullopt;
        mant = mant * 10 + u128(c.unicode() - '0');
    }
    if (!any) return std::nullopt;
    long exp = 0;
    if (i < n && exponent && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool eneg = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) { eneg = text[i] == '-'; ++i; }
        bool edigit = false;
        for (; i < n && text[i].isDigit() && text[i].unicode() <= '9'; ++i) {
            edigit = true;
            // Stops a very long exponent from overflowing; by then it is far outside the usable
            // range, so the exact figure no longer matters.
            if (exp < 100000) exp = exp * 10 + (text[i].unicode() - '0');
        }
        if (!edigit) return std::nullopt;
        if (eneg) exp = -exp;
    }
    // The whole text must have been read: "12a" and "1.2.3" both stop early and give no value.
    if (i != n) return std::nullopt;
    // The exponent moves the point. "25e3" has no decimals and exponent 3, so scale -3, which the
    // next branch turns into 25000 at scale 0.
    long scale = frac - exp;
    if (scale < 0) {
        // The size test comes first so that Pow10 gets an index inside its table. Zero is exempt,
        // as it stays zero under any exponent.
        if (mant != 0 && (-scale > MaxDigits || mant > (kLimit - 1) / Pow10(static_cast<int>(-scale)))) return std::nullopt;
        if (mant != 0) mant *= Pow10(static_cast<int>(-scale));
        scale = 0;
    } else if (scale > MaxDigits) {
        // Decimals beyond the 38th are rounded off, not refused, unlike a surplus of significant
        // digits.
        mant = DropDigits(mant, static_cast<int>(scale - MaxDigits), false);
        scale = MaxDigits;
    }
    return Make(mant, static_cast<int>(scale), neg);
}

// 123.45 gives 3 and 0.45 gives 0, as the whole part is then zero.
int SqlNumber::IntegralDigits() const { return DigitCount(mant_ / Pow10(scale_)); }

// Changes the number of decimals kept. 1.25 at scale 1 is 1.3, or 1.2 when truncating; at scale 4
// it is stored as 12500. Raising the scale may give no value, since each new decimal takes one of
// the 38 digits. A scale out of range is moved to the nearest limit.
std::optional<SqlNumber> SqlNumber::Rescaled(int scale, bool truncate) const {
    if (scale < 0) scale = 0;
    if (scale > MaxDigits) scale = MaxDigits;
    if (scale == scale_) return *this;
    if (scale > scale_) {
        u128 f = Pow10(scale - scale_);
        if (mant_ > (kLimit - 1) / f) return std::nullopt;
        return Make(mant_ * f, scale, neg_);
    }
    u128 m = DropDigits(mant_, scale_ - scale, truncate);
    if (m >= kLimit) return std::nullopt;
    return Make(m, scale, neg_);
}

// Rounds the value but keeps the scale, unlike Rescaled; negative digits count left of the point.
// 1234.56 at -2 drops four digits of 123456, leaving 12, and multiplies back to 120000 at scale 2:
// 1200.00.
std::optional<SqlNumber> SqlNumber::RoundedAt(int digits, bool truncate) const {
    if (digits >= scale_) return *this;
    int drop = scale_ - digits;
    if (drop > MaxDigits + 1) return Make(0, scale_, false);
    u128 q = DropDigits(mant_, drop, truncate);
    if (q == 0) return Make(0, scale_, false);
    // Rounding up may need a 39th digit: 38 nines with 38 digits dropped round to 1, and 1 * 10^38
    // is over the limit. The test on drop also guards the Pow10 index.
    if (drop > MaxDigits || q > (kLimit - 1) / Pow10(drop)) return std::nullopt;
    return Make(q * Pow10(drop), scale_, neg_);
}

// Precision counts decimals too: 123.45 is held as 12345 and needs 5. From 38 up the answer is
// yes, because magnitudes already stay below 10^38.
bool SqlNumber::FitsPrecision(int precision) const {
    return precision >= MaxDigits || mant_ < Pow10(precision < 0 ? 0 : precision);
}

// Equal signs add the magnitudes; different signs subtract the smaller from the larger and take
// the larger one's sign, so -5 + 3 is -2. The sum of two magnitudes below 10^38 still fits in 128
// bits, so it can be tested after adding.
std::optional<SqlNumber> SqlNumber::Plus(const SqlNumber& o) const {
    u128 a, b;
    int scale;
    if (!Align(mant_, scale_, o.mant_, o.scale_, a, b, scale)) return std::nullopt;
    if (neg_ == o.neg_) {
        u128 s = a + b;
        if (s >= kLimit) return std::nullopt;
        return Make(s, scale, neg_);
    }
    return a >= b ? Make(a - b, scale, neg_) : Make(b - a, scale, o.neg_);
}

std::optional<SqlNumber> SqlNumber::Minus(const SqlNumber& o) const { return Plus(o.Negated()); }

// Multiplies in 256 bits and rounds before testing the limit, so a long product is accepted if it
// fits once its extra decimals are gone. 1.25 * 0.5 is 625 at scale 3; asked for two decimals it
// gives 0.63.
std::optional<SqlNumber> SqlNumber::Times(const SqlNumber& o, int scale) const {
    if (scale < 0) scale = 0;
    Wide w = Wide::Product(mant_, o.mant_);
    int exact = scale_ + o.scale_;
    if (exact > scale) w.Drop(exact - scale, false);
    if (w.hi != 0 || w.lo >= kLimit) return std::nullopt;
    SqlNumber r = Make(w.lo, exact > scale ? scale : exact, neg_ != o.neg_);
    // The product had fewer decimals than asked for, so zeros are added, which may itself run out
    // of digits.
    return exact < scale ? r.Rescaled(scale) : std::optional<SqlNumber>(r);
}

// Long division that cuts the quotient at `scale` decimals without rounding: 2 / 3 at scale 6 is
// 0.666666. A zero divisor gives no value, so callers that need the divide-by-zero error test for
// it first.
std::optional<SqlNumber> SqlNumber::DividedBy(const SqlNumber& o, int scale) const {
    if (o.mant_ == 0) return std::nullopt;
    if (scale < 0) scale = 0;
    const bool neg = neg_ != o.neg_;
    const int e = scale + o.scale_ - scale_;   // quotient = mant * 10^e / o.mant
    u128 q = mant_ / o.mant_;
    if (e < 0) {
        // The dividend has more decimals than the result needs, so the surplus digits are cut:
        // 12.3456 / 1 at scale 2 has e = -2, and 123456 / 100 leaves 1234, that is 12.34.
        q = -e > MaxDigits ? 0 : q / Pow10(-e);
        return Make(q, scale, neg);
    }
    Wide r;
    // The remainder starts below the divisor and stays so after each step, so the inner loop
    // subtracts at most nine times and yields one decimal digit.
    r.lo = mant_ % o.mant_;
    for (int k = 0; k < e; ++k) {
        r.Times10PlusDigit(0);
        int digit = 0;
        while (r.AtLeast(o.mant_)) { r.Subtract(o.mant_); ++digit; }
        // Checked before the step, because q * 10 could otherwise pass the limit or wrap.
        if (q > (kLimit - 1 - u128(digit)) / 10) return std::nullopt;
        q = q * 10 + u128(digit);
    }
    if (q >= kLimit) return std::nullopt;
    return Make(q, scale, neg);
}

// Works on both numbers at the larger scale: 5.5 % 2 is 55 % 20 = 15 at scale 1, so 1.5. The sign
// follows the dividend, so -7 % 3 is -1. No value for a zero divisor or when the two can't share a
// scale within 38 digits.
std::optional<SqlNumber> SqlNumber::Remainder(const SqlNumber& o) const {
    u128 a, b;
    int scale;
    if (o.mant_ == 0 || !Align(mant_, scale_, o.mant_, o.scale_, a, b, scale)) return std::nullopt;
    return Make(a % b, scale, neg_);
}

SqlNumber SqlNumber::Negated() const { return Make(mant_, scale_, !neg_); }

int SqlNumber::Compare(const SqlNumber& o) const {
    // The sign of the exact difference decides, so different scales don't matter: 1.5 and 1.50 are
    // equal.
    if (auto d = Minus(o)) return d->IsZero() ? 0 : d->IsNegative() ? -1 : 1;
    double a = ToDouble(), b = o.ToDouble();
    return a < b ? -1 : a > b ? 1 : 0;
}

double SqlNumber::ToDouble() const {
    double v;
    // A double holds whole numbers up to 2^53 and powers of ten up to 10^22 exactly; the shortcut
    // is correct only within both bounds.
    if (mant_ < (u128(1) << 53) && scale_ <= 22) {
        static const double p10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11,
                                     1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        v = double(u64(mant_)) / p10[scale_];   // both exact: one correctly rounded division
    } else {
        v = std::strtod(ToString().toLatin1().constData(), nullptr);
    }
    return neg_ ? -v : v;
}

// Cuts the decimals, so 2.9 gives 2 and -2.9 gives -2.
std::optional<int64_t> SqlNumber::ToInt64() const {
    u128 whole = mant_ / Pow10(scale_);
    if (neg_) {
        // The negative side reaches one further than the positive one. That lowest value is
        // returned as a constant, since int64_t can't hold its magnitude to negate it.
        if (whole > u128(INT64_MAX) + 1) return std::nullopt;
        return whole == u128(INT64_MAX) + 1 ? INT64_MIN : -int64_t(whole);
    }
    if (whole > u128(INT64_MAX)) return std::nullopt;
    return int64_t(whole);
}

QString SqlNumber::ToString() const {
    QString d = DigitsOf(mant_);
    if (scale_ > 0) {
        // Pads so that one digit stands before the point: 5 at scale 2 becomes "005", then "0.05".
        if (d.size() <= scale_) d = QString(scale_ + 1 - d.size(), '0') + d;
        d.insert(d.size() - scale_, '.');
    }
    return neg_ ? "-" + d : d;
}

// ---------------------------------------------------------------------------------------------
// Types

NumKind KindOf(const SqlType& t) {
    // The class follows from the base name (ParseSqlType): only whole numbers and money need it read.
    const QString& b = t.base;
    switch (t.cls) {
    case TypeClass::Bit: return NumKind::Bit;
    case TypeClass::Integer:
        if (b == u"int" || b == u"integer") return NumKind::Int;
        if (b == u"smallint") return NumKind::SmallInt;
        if (b == u"tinyint") return NumKind::TinyInt;
        if (b == u"bigint") return NumKind::BigInt;
        return NumKind::Unknown;
    case TypeClass::Money: return b == u"smallmoney" ? NumKind::SmallMoney : NumKind::Money;
    case TypeClass::Decimal: return NumKind::Decimal;
    case TypeClass::Float: return NumKind::Float;
    case TypeClass::Text: return NumKind::Text;
    default: return NumKind::Unknown;
    }
}

// Depends on the order in which NumKind declares its kinds. So do IsNumberKind and the plain < and
// > tests in ArithmeticType, CommonType and HoldsEvery, where the later kind wins; a new kind must
// be put in its right place.
bool IsIntegerKind(NumKind k) { return k >= NumKind::Bit && k <= NumKind::BigInt; }
namespace {
bool IsNumberKind(NumKind k) { return k >= NumKind::Bit && k <= NumKind::Float; }
bool IsMoneyKind(NumKind k) { return k == NumKind::Money || k == NumKind::SmallMoney; }
}  // namespace

// These names serve twice: in the error messages and as type names that NumericType gives to
// ParseSqlType. A changed spelling affects both.
const char* KindName(NumKind k) {
    switch (k) {
    case NumKind::Bit: return "bit";
    case NumKind::TinyInt: return "tinyint";
    case NumKind::SmallInt: return "smallint";
    case NumKind::Int: return "int";
    case NumKind::BigInt: return "bigint";
    case NumKind::SmallMoney: return "smallmoney";
    case NumKind::Money: return "money";
    case NumKind::Decimal: return "numeric";
    case NumKind::Float: return "float";
    case NumKind::Text: return "varchar";
    default: return "expression";
    }
}

// Builds the type by parsing its name, so it is the same as one read from SQL. Precision and scale
// count only for Decimal; text and unknown kinds give an empty type.
SqlType NumericType(NumKind kind, int precision, int scale) {
    if (kind == NumKind::Decimal) return ParseSqlType(QString("numeric(%1,%2)").arg(precision).arg(scale));
    if (!IsNumberKind(kind)) return SqlType{};
    return ParseSqlType(KindName(kind));
}

SqlType LiteralNumberType(const QString& text) {
    // Comes before the exponent test, because a hexadecimal literal may contain an 'e' as a digit.
    if (text.startsWith("0x", Qt::CaseInsensitive)) return SqlType{};
    if (text.contains('e', Qt::CaseInsensitive)) return NumericType(NumKind::Float);
    const qsizetype point = text.indexOf('.');
    QString whole = point < 0 ? text : text.left(point);
    while (whole.size() > 1 && whole.startsWith('0')) whole.remove(0, 1);
    // A lone zero before the point takes no precision: 0.5 and .5 are both numeric(1,1).
    if (whole == "0") whole.clear();
    if (point < 0) {
        bool ok = false;
        qlonglong v = text.toLongLong(&ok);
        // 2147483647 is still an int; 2147483648 becomes numeric(10,0), not bigint.
        if (ok && v <= INT32_MAX) return NumericType(NumKind::Int);
        return NumericType(NumKind::Decimal, qBound(1, static_cast<int>(whole.size()), SqlNumber::MaxDigits), 0);
    }
    const int scale = qMin(static_cast<int>(text.size() - point - 1), SqlNumber::MaxDigits);
    // Whole digits plus decimals, so 123.45 is numeric(5,2). The lower bound keeps the precision
    // at 1 or more and not below the scale.
    const int precision = qBound(qMax(scale, 1), static_cast<int>(whole.size()) + scale, SqlNumber::MaxDigits);
    return NumericType(NumKind::Decimal, precision, scale);
}

namespace {
// A type as numeric(p,s), for the precision rules.
void AsDecimal(const SqlType& t, int& p, int& s) {
    // The widths are the digits of each type's largest value, such as 10 for int (2147483647).
    // Callers settle float and text beforehand, so the default is there for bit.
    switch (KindOf(t)) {
    case NumKind::Decimal: p = t.precision; s = t.scale; return;
    case NumKind::Money: p = 19; s = 4; return;
    case NumKind::SmallMoney: p = 10; s = 4; return;
    case NumKind::BigInt: p = 19; s = 0; return;
    case NumKind::Int: p = 10; s = 0; return;
    case NumKind::SmallInt: p = 5; s = 0; return;
    case NumKind::TinyInt: p = 3; s = 0; return;
    default: p = 1; s = 0; return;
    }
}
}  // namespace

// The later kind of the two decides: float first, then money, then whole numbers. An int divided
// by an int therefore stays an int. Only when Decimal is on top are precision and scale worked
// out. An operand that is no number gives an empty type.
SqlType ArithmeticType(QChar op, const SqlType& l, const SqlType& r) {
    NumKind kl = KindOf(l), kr = KindOf(r);
    if (!IsNumberKind(kl) || !IsNumberKind(kr)) return SqlType{};
    NumKind top = kl > kr ? kl : kr;
    if (top == NumKind::Float) return NumericType(NumKind::Float);
    if (IsMoneyKind(top)) return NumericType(kl == NumKind::SmallMoney && kr == NumKind::SmallMoney ? NumKind::SmallMoney : NumKind::Money);
    // Two bits compute as int, so 1 + 1 isn't held to the range of bit.
    if (top != NumKind::Decimal) return NumericType(top == NumKind::Bit ? NumKind::Int : top);
    int p1, s1, p2, s2;
    AsDecimal(l, p1, s1);
    AsDecimal(r, p2, s2);
    int p = 0, s = 0;
    const int max = SqlNumber::MaxDigits;
    // For numeric(5,2) and numeric(4,1): the product is numeric(10,3), the quotient numeric(11,7),
    // the remainder numeric(5,2) and the sum numeric(6,2), whose extra digit is for the carry.
    switch (op.unicode()) {
    case '*': p = p1 + p2 + 1; s = s1 + s2; break;
    case '/': s = qMax(6, s1 + p2 + 1); p = p1 - s1 + s2 + s; break;
    case '%': s = qMax(s1, s2); p = qMin(p1 - s1, p2 - s2) + s; break;
    default: s = qMax(s1, s2); p = qMax(p1 - s1, p2 - s2) + s + 1; break;
    }
    if (p > max) {
        // Past 38 digits the scale gives way, keeping the whole part (and at least six decimals
        // for products and quotients).
        const int whole = p - s;
        // Two numeric(38,10) multiplied ask for (77,20) and end as (38,6). For sums the carry
        // digit isn't reserved: numeric(38,10) + numeric(38,4) asks for (45,10), has 34 whole
        // digits without the carry, and ends as (38,4).
        if (op == '*' || op == '/') s = qMin(s, qMax(max - whole, 6));
        else s = qMin(s, qMax(max - (whole - 1), 0));
        p = max;
    }
    return NumericType(NumKind::Decimal, p, s);
}

// Widens the type so that many rows can add up: numeric takes all 38 digits with its own scale,
// and smallmoney becomes money. Bit and text have no sum and give an empty type.
SqlType SumType(const SqlType& a) {
    switch (KindOf(a)) {
    case NumKind::TinyInt: case NumKind::SmallInt: case NumKind::Int: return NumericType(NumKind::Int);
    case NumKind::BigInt: return NumericType(NumKind::BigInt);
    case NumKind::SmallMoney: case NumKind::Money: return NumericType(NumKind::Money);
    case NumKind::Decimal: return NumericType(NumKind::Decimal, SqlNumber::MaxDigits, a.scale);
    case NumKind::Float: return NumericType(NumKind::Float);
    default: return SqlType{};
    }
}

SqlType AvgType(const SqlType& a) {
    // An average needs more decimals than its values, at least six: numeric(10,2) gives
    // numeric(38,6). The other kinds follow SumType, so the average of ints is an int.
    if (KindOf(a) == NumKind::Decimal) return NumericType(NumKind::Decimal, SqlNumber::MaxDigits, qMax(a.scale, 6));
    return SumType(a);
}

SqlType RoundType(const SqlType& a) { return KindOf(a) == NumKind::Decimal ? a : SumType(a); }

// Judges by type alone, without a value. Whole-number targets accept only whole-number sources, so
// even numeric(5,0) into int is refused.
bool HoldsEvery(const SqlType& to, const SqlType& from) {
    const NumKind kt = KindOf(to), kf = KindOf(from);
    if (!IsNumberKind(kf) || !IsNumberKind(kt)) return false;
    // Any number kind is accepted for float without comparing digits.
    if (kt == NumKind::Float) return true;
    if (kt == NumKind::Bit) return kf == NumKind::Bit;
    if (IsIntegerKind(kt)) return IsIntegerKind(kf) && kf <= kt;
    if (kf == NumKind::Float) return false;
    if (IsMoneyKind(kt) && IsMoneyKind(kf)) return kf <= kt;
    int pt, st, pf, sf;
    AsDecimal(to, pt, st);
    AsDecimal(from, pf, sf);
    // Decimals and whole digits must each fit: numeric(10,4) doesn't hold numeric(10,2), as it has
    // room for 6 whole digits and 8 are needed. By the same rule int needs 10 whole digits.
    return sf <= st && pf - sf <= pt - st;
}

SqlType CommonType(const SqlType& a, const SqlType& b) {
    NumKind ka = KindOf(a), kb = KindOf(b);
    if (ka == NumKind::Unknown || kb == NumKind::Unknown) return SqlType{};
    if (ka == NumKind::Text && kb == NumKind::Text) return a.length >= b.length || a.length == 0 ? a : b;
    // Both texts were handled above, so at most one side is text here, and the number's type wins.
    if (!IsNumberKind(ka)) return b;
    if (!IsNumberKind(kb)) return a;
    NumKind top = ka > kb ? ka : kb;
    if (top != NumKind::Decimal) return ka > kb ? a : b;
    int p1, s1, p2, s2;
    AsDecimal(a, p1, s1);
    AsDecimal(b, p2, s2);
    // Keeps the wider whole part and the wider scale, with no carry digit since nothing is added:
    // numeric(5,2) with int gives numeric(12,2). At the 38-digit cap the scale stays and the whole
    // part gives way.
    const int s = qMax(s1, s2);
    return NumericType(NumKind::Decimal, qMin(qMax(p1 - s1, p2 - s2) + s, SqlNumber::MaxDigits), s);
}

// ---------------------------------------------------------------------------------------------
// Values

namespace {
NumResult Fail(long error, const QString& message) {
    NumResult r;
    r.error = error;
    r.message = message;
    return r;
}
NumResult Ok(NumValue v) {
    NumResult r;
    r.value = std::move(v);
    return r;
}
// Exact working ends here: the value is handed on as a double. When Exact reads it again, it goes
// through the shortest text, so 0.1 comes back as 1 at scale 1.
NumResult OkNumber(const SqlNumber& n) { return Ok(NumValue::Of(n.ToDouble())); }

NumResult Overflow(NumKind from, NumKind to) {
    return Fail(8115, QString("Arithmetic overflow error converting %1 to data type %2.").arg(KindName(from), KindName(to)));
}
NumResult DivideByZero() { return Fail(8134, "Divide by zero error encountered."); }

// Bigint needs no test, as int64_t is its range.
bool IntRange(NumKind k, int64_t v) {
    switch (k) {
    case NumKind::Bit: return v == 0 || v == 1;
    case NumKind::TinyInt: return v >= 0 && v <= 255;
    case NumKind::SmallInt: return v >= INT16_MIN && v <= INT16_MAX;
    case NumKind::Int: return v >= INT32_MIN && v <= INT32_MAX;
    default: return true;
    }
}

bool MoneyRange(NumKind k, const SqlNumber& n) {
    // These limits are the 64-bit and 32-bit integer ranges counted in ten-thousandths, so the
    // negative side reaches one step further. They are parsed once, on the first call.
    static const SqlNumber maxMoney = *SqlNumber::Parse(u"922337203685477.5807"), minMoney = *SqlNumber::Parse(u"-922337203685477.5808");
    static const SqlNumber maxSmall = *SqlNumber::Parse(u"214748.3647"), minSmall = *SqlNumber::Parse(u"-214748.3648");
    if (k == NumKind::SmallMoney) return n.Compare(minSmall) >= 0 && n.Compare(maxSmall) <= 0;
    return n.Compare(minMoney) >= 0 && n.Compare(maxMoney) <= 0;
}

// SQL Server's readings of a text as a number.
std::optional<int64_t> IntegerText(const QString& raw, bool& overflow) {
    // Both failures return no value, so this flag tells a number that is too large from a text
    // that isn't a whole number; IntegerOf reports them with different errors.
    overflow = false;
    QString s = raw.trimmed();
    // A blank text counts as 0, while a lone sign is refused below.
    if (s.isEmpty()) return 0;
    qsizetype i = s[0] == '+' || s[0] == '-' ? 1 : 0;
    if (i == s.size()) return std::nullopt;
    // Only digits may follow the sign, so "12.5" is refused rather than cut. After this loop,
    // toLongLong can fail only on range.
    for (qsizetype k = i; k < s.size(); ++k) if (s[k] < '0' || s[k] > '9') return std::nullopt;
    bool ok = false;
    qlonglong v = s.toLongLong(&ok);
    if (!ok) { overflow = true; return std::nullopt; }
    return v;
}
// Takes a leading dollar sign and drops commas wherever they stand: "$1,234.50" reads as 1234.50.
// A blank text is zero.
std::optional<SqlNumber> MoneyText(const QString& raw) {
    QString s = raw.trimmed();
    if (s.startsWith('$')) s = s.mid(1).trimmed();
    s.remove(',');
    if (s.isEmpty()) return SqlNumber::FromInt(0);
    return SqlNumber::Parse(s);
}

// A value as an exact number, or the error of reading it.
std::optional<SqlNumber> Exact(const NumValue& v, NumKind from, NumResult& error) {
    // A null gives no value and leaves `error` unset, so callers have to deal with nulls first, as
    // Arithmetic, Convert, Round and NumberText do.
    switch (v.type) {
    case NumValue::Integer: return SqlNumber::FromInt(v.i);
    case NumValue::Real:
        if (auto n = SqlNumber::FromDouble(v.d)) return n;
        error = Overflow(from == NumKind::Unknown ? NumKind::Float : from, NumKind::Decimal);
        return std::nullopt;
    case NumValue::Text: {
        // Unlike RealOf and IntegerText, a blank text is an error here, because Parse needs at
        // least one digit.
        if (auto n = SqlNumber::Parse(v.text)) return n;
        error = Fail(8114, "Error converting data type varchar to numeric.");
        return std::nullopt;
    }
    default: return std::nullopt;
    }
}

std::optional<double> RealOf(const NumValue& v, NumResult& error) {
    switch (v.type) {
    case NumValue::Integer: return double(v.i);
    case NumValue::Real: return v.d;
    case NumValue::Text: {
        QString s = v.text.trimmed();
        if (s.isEmpty()) return 0.0;
        bool ok = false;
        double d = s.toDouble(&ok);
        if (ok) return d;
        error = Fail(8114, "Error converting data type varchar to float.");
        return std::nullopt;
    }
    default: return std::nullopt;
    }
}

// Checks only that the value fits in 64 bits. `to` is used just for the error, so the caller still
// has to test the target's range with IntRange.
std::optional<int64_t> IntegerOf(const NumValue& v, NumKind to, NumKind from, NumResult& error) {
    switch (v.type) {
    case NumValue::Integer: return v.i;
    case NumValue::Real: {
        double t = std::trunc(v.d);
        // The upper bound is strict because 2^63 is a double but lies one past the largest int64;
        // -2^63 is itself valid. Decimals are cut: -2.9 gives -2.
        if (std::isfinite(t) && t >= -9223372036854775808.0 && t < 9223372036854775808.0) return int64_t(t);
        error = from == NumKind::Float || from == NumKind::Unknown
                    ? Fail(232, QString("Arithmetic overflow error for type %1, value = %2.").arg(KindName(to)).arg(v.d, 0, 'f', 6))
                    : Overflow(from, to);
        return std::nullopt;
    }
    case NumValue::Text: {
        bool overflow = false;
        if (auto n = IntegerText(v.text, overflow)) return n;
        if (overflow)
            error = Fail(to == NumKind::Int || to == NumKind::BigInt ? 248 : 244,
                         QString("The conversion of the varchar value '%1' overflowed an %2 column. Use a larger integer column.")
                             .arg(v.text, KindName(to)));
        else
            error = Fail(245, QString("Conversion failed when converting the varchar value '%1' to data type %2.").arg(v.text, KindName(to)));
        return std::nullopt;
    }
    default: return std::nullopt;
    }
}

// A whole number in the range of its kind, or the server's overflow error for it.
NumResult IntegerResult(int64_t v, NumKind kind, bool fromInteger) {
    if (IntRange(kind, v)) return Ok(NumValue::Of(v));
    // The small kinds report 220 with the offending value when the source was an integer; other
    // cases get 8115 without the value.
    if (fromInteger && (kind == NumKind::TinyInt || kind == NumKind::SmallInt))
        return Fail(220, QString("Arithmetic overflow error for data type %1, value = %2.").arg(KindName(kind)).arg(v));
    return Overflow(NumKind::Unknown, kind);
}

// An exact result at its scale, checked against its type.
NumResult ExactResult(const std::optional<SqlNumber>& n, NumKind kind, int precision, NumKind from = NumKind::Unknown) {
    // An empty result from the exact steps means it ran out of digits, so it is reported as
    // overflow like a value outside its type.
    if (!n) return Overflow(from, kind);
    // Money is tested against its fixed limits, decimals by their number of digits.
    if (IsMoneyKind(kind) ? !MoneyRange(kind, *n) : !n->FitsPrecision(precision)) return Overflow(from, kind);
    return OkNumber(*n);
}

// Money has four decimals whatever scale was passed; the passed scale counts only for Decimal.
int ScaleOf(NumKind kind, int scale) { return IsMoneyKind(kind) ? 4 : kind == NumKind::Decimal ? scale : -1; }
int PrecisionOf(NumKind kind, int precision) { return kind == NumKind::Money ? 19 : kind == NumKind::SmallMoney ? 10 : precision; }
}  // namespace

// Three ways of computing, chosen by the result kind: 64-bit integers, binary floats, or exact
// decimals. A null operand gives null before anything is read, so even null / 0 isn't an error.
NumResult Arithmetic(QChar op, const NumValue& l, const NumValue& r, NumKind kind, int precision, int scale) {
    if (l.type == NumValue::Null || r.type == NumValue::Null) return Ok(NumValue{});
    NumResult error;
    const char o = static_cast<char>(op.unicode());
    if (IsIntegerKind(kind) || (kind == NumKind::Unknown && l.type == NumValue::Integer && r.type == NumValue::Integer)) {
        const NumKind k = kind == NumKind::Unknown ? NumKind::BigInt : kind;
        // Both operands are read before either is tested; if both fail, the error reported is that
        // of the right one.
        auto a = IntegerOf(l, k, NumKind::Unknown, error), b = IntegerOf(r, k, NumKind::Unknown, error);
        if (!a || !b) return error;
        int64_t v = 0;
        bool over = false;
        switch (o) {
        // The builtins catch overflow of 64 bits; IntegerResult then checks the narrower kind. For
        // tinyint, 200 + 100 passes here and fails there with error 220.
        case '+': over = __builtin_add_overflow(*a, *b, &v); break;
        case '-': over = __builtin_sub_overflow(*a, *b, &v); break;
        case '*': over = __builtin_mul_overflow(*a, *b, &v); break;
        case '/': case '%':
            if (*b == 0) return DivideByZero();
            // The quotient doesn't fit in 64 bits, and the processor may trap even on the
            // remainder, so neither is computed: division reports overflow and the remainder is 0.
            if (*a == INT64_MIN && *b == -1) { over = o == '/'; v = 0; break; }
            // Division cuts toward zero and the remainder takes the dividend's sign: -7 / 2 is -3
            // and -7 % 2 is -1.
            v = o == '/' ? *a / *b : *a % *b;
            break;
        default: return Fail(102, QString("Incorrect syntax near '%1'.").arg(op));
        }
        if (over) return Overflow(NumKind::Unknown, k);
        return IntegerResult(v, k, true);
    }
    if (kind == NumKind::Float) {
        auto a = RealOf(l, error), b = RealOf(r, error);
        if (!a || !b) return error;
        double v = 0;
        switch (o) {
        case '+': v = *a + *b; break;
        case '-': v = *a - *b; break;
        case '*': v = *a * *b; break;
        case '/': if (*b == 0) return DivideByZero(); v = *a / *b; break;
        default: return Fail(8117, "Operand data type float is invalid for modulo operator.");
        }
        // Finite operands can still give an infinite result, which is reported as error 8115
        // instead of being returned.
        if (!std::isfinite(v)) return Overflow(NumKind::Unknown, NumKind::Float);
        return Ok(NumValue::Of(v));
    }
    auto a = Exact(l, NumKind::Unknown, error), b = Exact(r, NumKind::Unknown, error);
    if (!a || !b) return error;
    // Has to come before the exact steps, whose empty result would otherwise be reported as
    // overflow.
    if ((o == '/' || o == '%') && b->IsZero()) return DivideByZero();
    if (kind == NumKind::Unknown) {
        // No type known: exact sums and products, quotients in binary.
        switch (o) {
        case '+': case '-': {
            auto v = o == '+' ? a->Plus(*b) : a->Minus(*b);
            return v ? OkNumber(*v) : Overflow(NumKind::Unknown, NumKind::Decimal);
        }
        case '*': {
            // The scales add up, so the product is exact unless they pass 38 decimals together;
            // then it is rounded.
            auto v = a->Times(*b, qMin(a->Scale() + b->Scale(), SqlNumber::MaxDigits));
            return v ? OkNumber(*v) : Overflow(NumKind::Unknown, NumKind::Decimal);
        }
        case '/': return Ok(NumValue::Of(a->ToDouble() / b->ToDouble()));
        default: {
            auto v = a->Remainder(*b);
            return v ? OkNumber(*v) : Overflow(NumKind::Unknown, NumKind::Decimal);
        }
        }
    }
    const int s = ScaleOf(kind, scale), p = PrecisionOf(kind, precision);
    std::optional<SqlNumber> v;
    switch (o) {
    case '+': v = a->Plus(*b); break;
    case '-': v = a->Minus(*b); break;
    case '*': v = a->Times(*b, s); break;
    case '/': v = a->DividedBy(*b, s); break;
    case '%': v = a->Remainder(*b); break;
    default: return Fail(102, QString("Incorrect syntax near '%1'.").arg(op));
    }
    // Brings the result to the decimals of its type. It matters for sums whose type gave up scale
    // at 38 digits; products and quotients already come at this scale.
    if (v) v = v->Rescaled(s);
    return ExactResult(v, kind, p);
}

// `from` mostly chooses the error: the same value out of range is reported differently for text,
// float, integer and decimal sources.
NumResult Convert(const NumValue& v, NumKind to, int precision, int scale, NumKind from) {
    if (v.type == NumValue::Null) return Ok(NumValue{});
    NumResult error;
    switch (to) {
    case NumKind::Bit: {
        if (v.type == NumValue::Text) {
            const QString s = v.text.trimmed();
            if (s.compare("true", Qt::CaseInsensitive) == 0) return Ok(NumValue::Of(int64_t(1)));
            if (s.compare("false", Qt::CaseInsensitive) == 0) return Ok(NumValue::Of(int64_t(0)));
        }
        // Tested before any cut to a whole number, so 0.5 becomes 1 and not 0.
        if (v.type == NumValue::Real) return Ok(NumValue::Of(int64_t(v.d != 0 ? 1 : 0)));
        auto i = IntegerOf(v, NumKind::Bit, from, error);
        if (!i) return error;
        return Ok(NumValue::Of(int64_t(*i != 0 ? 1 : 0)));
    }
    case NumKind::TinyInt: case NumKind::SmallInt: case NumKind::Int: case NumKind::BigInt: {
        auto i = IntegerOf(v, to, from, error);
        if (!i) return error;
        // Bigint always passes here, since IntegerOf has already refused what doesn't fit in 64
        // bits. For 300 into tinyint, the text gives 244, the float 232, the integer 220, and a
        // decimal or money source 8115.
        if (IntRange(to, *i)) return Ok(NumValue::Of(*i));
        if (v.type == NumValue::Text)
            return Fail(to == NumKind::Int ? 248 : 244, QString("The conversion of the varchar value '%1' overflowed an %2 column. "
                                                               "Use a larger integer column.").arg(v.text, KindName(to)));
        if (v.type == NumValue::Real && (from == NumKind::Float || from == NumKind::Unknown))
            return Fail(232, QString("Arithmetic overflow error for type %1, value = %2.").arg(KindName(to)).arg(v.d, 0, 'f', 6));
        if (v.type == NumValue::Real || !(from == NumKind::Unknown || IsIntegerKind(from))) return Overflow(from, to);
        return IntegerResult(*i, to, true);
    }
    case NumKind::Float: {
        auto d = RealOf(v, error);
        if (!d) return error;
        return Ok(NumValue::Of(*d));
    }
    case NumKind::Money: case NumKind::SmallMoney: case NumKind::Decimal: {
        std::optional<SqlNumber> n;
        if (v.type == NumValue::Text) {
            // Money accepts the dollar sign, commas and a blank text; numeric doesn't.
            n = IsMoneyKind(to) ? MoneyText(v.text) : SqlNumber::Parse(v.text);
            if (!n) {
                if (IsMoneyKind(to)) return Fail(235, "Cannot convert a char value to money. The char value has incorrect syntax.");
                return Fail(8114, "Error converting data type varchar to numeric.");
            }
        } else {
            n = Exact(v, from, error);
            if (!n) return error;
        }
        // Rounds to the target's decimals before the precision test: '12.345' into numeric(5,2)
        // becomes 12.35 and fits, while '1234.5' becomes 123450 in magnitude, six digits, and
        // overflows.
        if (n) n = n->Rescaled(ScaleOf(to, scale));
        return ExactResult(n, to, PrecisionOf(to, precision), v.type == NumValue::Text ? NumKind::Text : from);
    }
    // Text and unknown targets get the value back unchanged.
    default: return Ok(v);
    }
}

NumResult Round(const NumValue& v, int digits, bool truncate, NumKind kind, int precision, int scale) {
    if (v.type == NumValue::Null) return Ok(NumValue{});
    NumResult error;
    if (IsIntegerKind(kind) || (kind == NumKind::Unknown && v.type == NumValue::Integer)) {
        // Tinyint and smallint round as int, as in RoundType, so 250 at -2 may become 300. Bit and
        // unknown kinds use the full 64 bits.
        const NumKind k = kind == NumKind::Unknown || kind == NumKind::Bit ? NumKind::BigInt
                          : kind == NumKind::BigInt ? kind : NumKind::Int;
        auto i = IntegerOf(v, k, NumKind::Unknown, error);
        if (!i) return error;
        if (digits >= 0) return Ok(NumValue::Of(*i));
        // From 19 digits on the power of ten would no longer fit in 64 bits; the result is 0.
        if (digits < -18) return Ok(NumValue::Of(int64_t(0)));
        int64_t m = 1;
        for (int d = 0; d < -digits; ++d) m *= 10;
        // For 1250 at -2, m is 100, r is 1200 and the rest 50, half of m, so the result is 1300.
        // For -1250 the rest is negative and the result is -1300.
        int64_t r = *i / m * m, rest = *i % m;
        const int64_t away = rest < 0 ? -rest : rest;
        // The addition is part of the condition and stores its result in r. When truncating, or
        // below half, the && stops before it and r stays as cut.
        if (!truncate && away >= m - away && __builtin_add_overflow(r, rest > 0 ? m : -m, &r))
            return Overflow(NumKind::Unknown, k);
        // The rounded value may leave the range: the int 2147483647 at -1 becomes 2147483650 and
        // gives error 8115.
        return IntegerResult(r, k, false);
    }
    if (kind == NumKind::Float || (kind == NumKind::Unknown && v.type != NumValue::Text)) {
        auto d = RealOf(v, error);
        if (!d) return error;
        // Rounds in decimal, not binary. The double nearest 2.675 lies slightly below it, but its
        // shortest text is 2.675, so two digits give 2.68.
        auto n = SqlNumber::FromDouble(*d);
        // A float outside 38 digits can't be rounded exactly and is returned as it is.
        if (!n) return Ok(NumValue::Of(*d));
        auto r = n->RoundedAt(digits, truncate);
        return r ? OkNumber(*r) : Overflow(NumKind::Unknown, NumKind::Float);
    }
    auto n = Exact(v, NumKind::Unknown, error);
    if (!n) return error;
    const int s = kind == NumKind::Unknown ? n->Scale() : ScaleOf(kind, scale);
    // Restores the type's decimals first, because the value may arrive as a double that has lost
    // trailing zeros. The result must still fit the type: 9.99 as numeric(3,2) rounded at 0 is
    // 10.00, four digits, and overflows.
    std::optional<SqlNumber> r = n->Rescaled(s);
    if (r) r = r->RoundedAt(digits, truncate);
    if (kind == NumKind::Unknown) return r ? OkNumber(*r) : Overflow(NumKind::Unknown, NumKind::Decimal);
    return ExactResult(r, kind, PrecisionOf(kind, precision));
}

// Writes the text by kind, then applies `length` in one place at the end. A length of 0 or less
// means no limit.
NumResult NumberText(const NumValue& v, NumKind kind, int scale, int style, int length, bool pad) {
    if (v.type == NumValue::Null) return Ok(NumValue{});
    NumResult error;
    QString s;
    bool tooLongIsStar = false;
    long tooLongError = 8115;
    QString tooLongText = QString("Arithmetic overflow error converting %1 to data type varchar.").arg(KindName(kind));
    if (IsIntegerKind(kind) || (kind == NumKind::Unknown && v.type == NumValue::Integer)) {
        auto i = IntegerOf(v, NumKind::BigInt, NumKind::Unknown, error);
        if (!i) return error;
        s = QString::number(*i);
        // A whole number that is too long becomes a star instead of an error.
        tooLongIsStar = true;
    } else if (kind == NumKind::Decimal || IsMoneyKind(kind)) {
        auto n = Exact(v, NumKind::Unknown, error);
        if (!n) return error;
        const bool money = IsMoneyKind(kind);
        // Money shows two decimals, rounded, or all four in styles 2 and 126: 1234.5678 is 1234.57
        // or 1234.5678.
        const int decimals = money ? (style == 2 || style == 126 ? 4 : 2) : scale;
        auto r = n->Rescaled(decimals);
        if (!r) return Overflow(kind, NumKind::Text);
        s = r->ToString();
        if (money && style == 1) {
            qsizetype point = s.indexOf('.');
            qsizetype start = s.startsWith('-') ? 1 : 0;
            // Goes from the point leftwards, so earlier insertions don't shift the later places:
            // 1234567.89 becomes 1234,567.89, then 1,234,567.89. Stopping after the sign keeps
            // -123.45 from getting a comma behind its minus.
            for (qsizetype at = (point < 0 ? s.size() : point) - 3; at > start; at -= 3) s.insert(at, ',');
        }
        if (money) {
            tooLongError = 234;
            tooLongText = "There is insufficient result space to convert a money value to varchar.";
        }
    } else if (kind == NumKind::Float || v.type == NumValue::Real) {
        auto d = RealOf(v, error);
        if (!d) return error;
        if (kind == NumKind::Float) {
            // At most six significant digits, the exponent in three digits: 1.23457e+006.
            char buf[64];
            std::snprintf(buf, sizeof buf, "%.6g", *d);
            s = QString::fromLatin1(buf);
            qsizetype e = s.indexOf('e');
            if (e >= 0) {
                // Skips the 'e' and the sign that %g always writes, leaving the exponent digits:
                // "06" gets one zero and becomes "006".
                QString digits = s.mid(e + 2);
                s = s.left(e + 2) + QString(qMax<qsizetype>(0, 3 - digits.size()), '0') + digits;
            }
        } else {
            char buf[64];
            // With no declared kind, the shortest text that reads back to the same double is used,
            // not the six digits of float.
            auto r = std::to_chars(buf, buf + sizeof buf, *d);
            s = QString::fromLatin1(buf, static_cast<int>(r.ptr - buf));
        }
    } else {
        s = v.text;
        tooLongIsStar = false;
        // Text is cut to the length here, so the length test below doesn't apply to it.
        if (length > 0 && s.size() > length) s.truncate(length);
    }
    // 12345 in three characters gives "*", while a decimal, money or float value gives its error,
    // as cut digits would read as another number.
    if (length > 0 && s.size() > length) {
        if (tooLongIsStar) s = "*";
        else return Fail(tooLongError, tooLongText);
    }
    // Runs last, so a star is padded too: with length 3 it becomes "*" and two blanks.
    if (pad && length > 0 && s.size() < length) s = s.leftJustified(length, ' ');
    return Ok(NumValue::Of(s));
}

}  // namespace ado::sql
