// The replenishment arithmetic: what to reorder from the day's sales, the minimum, the stock and
// what orders bring, and the minimum in effect on the voucher date with seasons read in that
// date's year, also across the year end.
#include "voucher/menus/Reposicion.h"
#include <gtest/gtest.h>

namespace {

vb::Currency C(const char* t) { return vb::Currency::Parse(t); }

TEST(Reposicion, QuantityToReorder) {
    struct Caso {
        const char *vendido, *minimo, *stock, *pendiente, *esperado;
    };
    const Caso casos[] = {
        {"4", "10", "5", "2", "7"},        // sold 4, minimum 10, stock 5, 2 on order
        {"0", "10", "-3", "0", "10"},      // a negative stock counts as none
        {"1", "10", "12", "0", "-1"},      // above the minimum: not proposed
        {"0.5", "2.25", "1.125", "0", "1.625"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(voucher::CantidadAReponer(C(c.vendido), C(c.minimo), C(c.stock), C(c.pendiente)), C(c.esperado))
            << c.vendido << " " << c.minimo << " " << c.stock << " " << c.pendiente;
}

TEST(Reposicion, MinimumInEffectOnTheVoucherDate) {
    struct Caso {
        QDate fecha;
        const char *desde, *hasta;
        int esperado;   // 10 the plain minimum, 30 the season's
    };
    const Caso casos[] = {
        {QDate(2026, 1, 15), "01/12", "28/02", 30},   // across the year end: January
        {QDate(2026, 12, 20), "01/12", "28/02", 30},  // and December
        {QDate(2026, 3, 15), "01/12", "28/02", 10},   // outside it
        {QDate(2026, 2, 28), "01/12", "28/02", 30},   // the bounds count
        {QDate(2026, 11, 15), "1/11", "31/12", 30},   // within one year
        {QDate(2026, 10, 31), "1/11", "31/12", 10},
        {QDate(2031, 11, 15), "1/11", "31/12", 30},   // the voucher's year, not the clock's
        {QDate(2026, 11, 15), "", "31/12", 10},       // a blank bound
        {QDate(2026, 11, 15), "1/11", "  ", 10},
        {QDate(2026, 11, 15), "32/11", "31/12", 10},  // no such day
        {QDate(2026, 11, 15), "1-11", "31/12", 10},
        {QDate(), "1/11", "31/12", 10},               // no voucher date
    };
    for (const Caso& c : casos)
        EXPECT_EQ(voucher::MinimoVigente(c.fecha, c.desde, c.hasta, vb::Currency::FromInt(10), vb::Currency::FromInt(30)),
                  vb::Currency::FromInt(c.esperado))
            << c.fecha.toString("dd/MM/yyyy").toStdString() << " " << c.desde << "-" << c.hasta;
}

}  // namespace
