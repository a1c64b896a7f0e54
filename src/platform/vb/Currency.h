// VB's Currency: a signed 64-bit count of ten-thousandths. Doubles become money half-to-even,
// arithmetic is exact and overflow is VB error 6.
#pragma once
#include <QString>
#include <QMetaType>
#include <compare>
#include <cstdint>

namespace vb {

class Currency {
public:
    static constexpr int64_t Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency FromRaw(int64_t tenThousandths) { Currency c; c.raw_ = tenThousandths; return c; }
    static Currency FromDouble(double value);          // half-to-even at the fourth decimal; error 6 out of range
    static Currency FromInt(int64_t units);
    static Currency Min();
    static Currency Max();

    constexpr int64_t Raw() const { return raw_; }
    double ToDouble() const;

    // Invariant text: "." decimal point, no grouping, trailing zero decimals dropped ("12.5", "-3", "0.0001").
    QString ToString() const;
    // Parses the invariant text above (also "1e3" forms are not accepted); throws VbError 13 on bad text.
    static Currency Parse(const QString& invariantText);

    Currency operator-() const;
    Currency operator+(Currency o) const;
    Currency operator-(Currency o) const;
    Currency operator*(Currency o) const;               // exact product rounded half-to-even
    Currency operator/(Currency o) const;               // error 11 on division by zero
    Currency operator*(double d) const;
    Currency operator/(double d) const;
    Currency& operator+=(Currency o) { return *this = *this + o; }
    Currency& operator-=(Currency o) { return *this = *this - o; }
    constexpr auto operator<=>(const Currency&) const = default;

private:
    int64_t raw_ = 0;
};

}  // namespace vb

Q_DECLARE_METATYPE(vb::Currency)
