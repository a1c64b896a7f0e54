// The arithmetic of the replenishment of an article below its minimum stock: the minimum in
// effect on the voucher date (a season may replace it, also across the year end) and the
// quantity to reorder. Plain functions; the window reads the rows and writes the grids.
#pragma once
#include "platform/vb/Currency.h"
#include <QDate>
#include <QString>

namespace voucher {

// What to reorder: the day's sales and the minimum, less the stock (a negative stock counts as
// none) and what is already on order. Used exactly as computed; only above 0 is an article proposed.
vb::Currency CantidadAReponer(vb::Currency vendido, vb::Currency minimo, vb::Currency stock, vb::Currency pendiente);

// The minimum in effect on `fecha`: the season's minimum when the day-and-month bounds ("01/12",
// "28/02"), read in the year of `fecha`, hold it (a start after the end runs across the year
// end); otherwise, and when a bound is blank or no valid day and month, the plain minimum.
vb::Currency MinimoVigente(const QDate& fecha, const QString& desde, const QString& hasta, vb::Currency minimo,
                           vb::Currency minimoTemporada);

}  // namespace voucher
