// The replenishment arithmetic (see Reposicion.h).
#include "voucher/menus/Reposicion.h"
#include <QRegularExpression>
#include <optional>

namespace voucher {

// Works out reorder quantities and seasonal minimums from plain values, with no shared state;
// MinimoVigente picks a minimum and CantidadAReponer takes one as given. With 5 sold, a minimum of
// 10, a stock of -3 and 4 on order, the result is 5 + 10 - 0 - 4 = 11. It can be zero or negative,
// which the caller must handle.
vb::Currency CantidadAReponer(vb::Currency vendido, vb::Currency minimo, vb::Currency stock, vb::Currency pendiente) {
    const vb::Currency cero;
    const vb::Currency enStock = stock < cero ? cero : stock;
    return vendido + minimo - enStock - pendiente;
}

namespace {

// A day-and-month bound in the given year; nothing when blank or no such day.
std::optional<QDate> DiaDelAnio(const QString& ddmm, int anio) {
    static const QRegularExpression forma(QStringLiteral("^(\\d{1,2})/(\\d{1,2})$"));
    const QRegularExpressionMatch m = forma.match(ddmm.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    // "29/02" is no valid day outside leap years, so the plain minimum then applies all year.
    const QDate d(anio, m.captured(2).toInt(), m.captured(1).toInt());
    if (!d.isValid()) return std::nullopt;
    return d;
}

}  // namespace

vb::Currency MinimoVigente(const QDate& fecha, const QString& desde, const QString& hasta, vb::Currency minimo,
                           vb::Currency minimoTemporada) {
    if (!fecha.isValid()) return minimo;
    const std::optional<QDate> inicio = DiaDelAnio(desde, fecha.year());
    const std::optional<QDate> fin = DiaDelAnio(hasta, fecha.year());
    if (!inicio || !fin) return minimo;
    // Both bounds are inclusive. From "01/12" to "28/02" the start is later than the end, so
    // either test is enough: 15 January passes the second, 15 December the first, 15 June neither.
    const bool enTemporada = *inicio <= *fin ? (fecha >= *inicio && fecha <= *fin) : (fecha >= *inicio || fecha <= *fin);
    return enTemporada ? minimoTemporada : minimo;
}

}  // namespace voucher
