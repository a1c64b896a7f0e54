// Internal helper of the runtime: what kind of VB value a QVariant holds, and the shared
// readers the conversions and Format use.
#pragma once
#include "NumberText.h"
#include "Variant.h"
#include <QDateTime>

namespace vb::detail {

enum class ValueKind { Empty, Null, Bool, Integer, Double, Single, Currency, Date, String, Other };

ValueKind KindOf(const Variant& v);
QDateTime DateOf(const Variant& v);               // naive date of a QDateTime/QDate/QTime variant
QString StringOf(const Variant& v);
bool ParseLocaleNumber(const QString& text, DecNum& out);
DecNum NumberOf(const Variant& v, ValueKind kind);   // numeric kinds, bool, date, empty
DecNum DecimalOf(const Variant& v);                  // any kind as CDbl reads it; throws 13/94
// VB's general number text: `significant` digits, E notation below 1E-4 and from 1E+significant.
QString GeneralNumberText(const DecNum& n, int significant, QChar decimalPoint);
bool ParseDateText(const QString& text, QDateTime& out);
QString DateText(const QDateTime& date);          // CStr of a date

}  // namespace vb::detail
