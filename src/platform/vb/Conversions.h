// VB's conversions and tests: Val (invariant, lenient), the locale-aware CDbl/CCur/CLng/CInt/CDate,
// IsNumeric/IsDate, CStr, CBool and half-to-even Round. Failures throw VbError 13 (type mismatch)
// or 6 (overflow) as VB does.
#pragma once
#include "Currency.h"
#include "Variant.h"
#include <QDateTime>
#include <QString>

namespace vb {

double Val(const QString& text);           // "." only; blanks skipped; stops at the first other character; &H/&O forms
double CDbl(const Variant& v);
Currency CCur(const Variant& v);
int32_t CLng(const Variant& v);            // half-to-even
int16_t CInt(const Variant& v);            // half-to-even
bool CBool(const Variant& v);
QString CStr(const Variant& v);            // numbers in regional form, dates in short date (+ time when not midnight)
QString CStr(Currency c);                  // regional decimal separator, trailing zero decimals dropped
QDateTime CDate(const Variant& v);         // regional short date; two-digit years 00-29 -> 20xx, 30-99 -> 19xx
bool IsNumeric(const Variant& v);
bool IsDate(const Variant& v);
double Round(double value, int digits = 0);  // half-to-even, as VB's Round
double Fix(double value);
double Int(double value);
double Divide(double x, double d);           // x / d; error 11 when d is 0, as VB's "/" raises it

}  // namespace vb
