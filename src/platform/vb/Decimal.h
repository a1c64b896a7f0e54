// VB's Decimal: a sign, an integer magnitude below 2^96 and a power-of-ten scale from 0 to 28
// (28 to 29 significant digits). Results that need more digits are rounded half-to-even;
// a result beyond the range is VbError 6 and a division by zero VbError 11.
#pragma once
#include <QString>
#include <compare>
#include <cstdint>
#include <optional>

namespace vb {

class Decimal {
public:
    static constexpr int MaxScale = 28;

    constexpr Decimal() = default;
    static Decimal FromInt(int64_t value);
    // The double rounded to `significant` digits (as VB writes a double), then made decimal;
    // nothing when the double is not finite or beyond the range.
    static std::optional<Decimal> FromDouble(double value, int significant = 15);
    // [-]digits[<point>digits][E[+-]digits], blanks around allowed; more than 28 decimals are rounded
    // half-to-even. Nothing when the text is no number or the value is beyond the range.
    static std::optional<Decimal> Parse(const QString& text, QChar decimalPoint = '.');

    // Only the digits it needs: "1234.5", "-3", "0.3333333333333333333333333333".
    QString ToString(QChar decimalPoint = '.') const;
    double ToDouble() const;

    bool IsZero() const { return mant_ == 0; }
    bool IsNegative() const { return neg_ && mant_ != 0; }
    int Scale() const { return scale_; }

    Decimal operator-() const;
    Decimal operator+(const Decimal& o) const;
    Decimal operator-(const Decimal& o) const;
    Decimal operator*(const Decimal& o) const;
    Decimal operator/(const Decimal& o) const;   // as many digits as fit, trailing zeros dropped
    // Rounded to `decimals` places (0..28), halves to the even neighbour.
    Decimal Round(int decimals = 0) const;
    // The whole part (towards zero), or nothing when it does not fit 64 bits.
    std::optional<int64_t> ToInt64() const;

    std::strong_ordering operator<=>(const Decimal& o) const;
    bool operator==(const Decimal& o) const { return (*this <=> o) == 0; }

private:
    using u128 = unsigned __int128;
    static Decimal Make(u128 mant, int scale, bool neg);

    u128 mant_ = 0;   // always below 2^96
    int scale_ = 0;
    bool neg_ = false;

    friend struct DecimalWork;
};

}  // namespace vb
