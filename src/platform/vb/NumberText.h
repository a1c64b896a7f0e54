// Internal helper of the runtime: exact decimal numbers as digit strings, used by the
// conversions, Round, Currency and Format so that rounding happens on the decimal value.
#pragma once
#include <QString>
#include <cstdint>
#include <string>

namespace vb::detail {

// value = (neg ? -1 : 1) * digits * 10^exp; digits holds no leading zeros ("" is zero).
struct DecNum {
    bool neg = false;
    std::string digits;
    int exp = 0;

    bool IsZero() const { return digits.empty(); }
    void Normalize();                       // strips leading zeros and trailing zeros (raising exp)
    // Count of integer digits (position of the decimal point counted from the left of digits).
    int IntDigitCount() const { return static_cast<int>(digits.size()) + exp; }
};

enum class RoundMode { HalfEven, HalfAway };

// Shortest round-trip decimal form of a double (maxSignificant 17), or rounded to fewer
// significant digits (15 as VB shows doubles).
DecNum FromDouble(double value, int maxSignificant = 17);
DecNum FromRaw(int64_t raw, int scale);     // raw * 10^-scale
// Rounds to the given number of decimals (may be negative: tens, hundreds...).
void RoundTo(DecNum& n, int decimals, RoundMode mode);
void RoundSignificant(DecNum& n, int significant, RoundMode mode);
double ToDouble(const DecNum& n);
// Scaled integer (n * 10^scale rounded half-to-even); false on overflow of int64.
bool ToScaled(const DecNum& n, int scale, int64_t& out);
// Integer digits ("" for zero) and exactly `decimals` fraction digits, after rounding by the caller.
std::string IntegerDigits(const DecNum& n);
std::string FractionDigits(const DecNum& n, int decimals);
// Parses [sign]digits[.digits][e[sign]digits] with the given decimal point and optional
// group character (skipped in the integer part); blanks around allowed; currency symbol,
// trailing sign and parentheses as VB accepts them. False when the text is no number.
bool ParseNumber(const QString& text, QChar decimalPoint, QChar groupChar, const QString& currencySymbol,
                 DecNum& out);
// Hex "&H..." and octal "&O..." literals as VB reads them (16-bit then 32-bit two's complement).
// With whole=false it stops at the first character that is no digit of the radix (as Val does).
bool ParseRadix(const QString& text, double& out, bool whole = true);

}  // namespace vb::detail
