// VB's Format for the numeric and date patterns the program uses ("0.00", "#,##0.00", "000000",
// "dd/mm/yyyy", "yyyymmdd", "hh:nn:ss", named formats "Standard", "Fixed", "Short Date"...),
// written with the regional separators as VB writes them.
#pragma once
#include "Currency.h"
#include "Variant.h"
#include <QDateTime>
#include <QString>

namespace vb {

QString Format(const Variant& value, const QString& pattern = QString());
QString Format(double value, const QString& pattern);
QString Format(const QDateTime& value, const QString& pattern);
QString Format(Currency value, const QString& pattern);   // exact: formats the ten-thousandths, not a double

}  // namespace vb
