// The article window's price arithmetic: the sale price from the cost and the utility, and the
// utility from the sale price and the cost, with or without VAT in the price. Each step passes
// its errors over, as the window's recalculation does, so a zero cost leaves the utility at 0.
#pragma once
#include "platform/vb/Currency.h"
#include <QString>
#include <optional>

namespace PreciosArticulo {

// What one recalculation reads: cost, price, VAT rate (the default rate already put in for 0),
// utility, and whether the price includes VAT (not exempt, and the list's prices include it).
struct Entrada {
    vb::Currency Costo;
    vb::Currency Precio;
    vb::Currency Tasa;
    vb::Currency Utilidad;
    bool ConIva = false;
};

// The price from cost and utility, as computed (before formatting); none when the utility is 0
// or less.
std::optional<vb::Currency> PrecioDesdeUtilidad(const Entrada& e);
// The price box's text for a computed price: the configured decimals, no grouping.
QString TextoPrecio(vb::Currency precio);
// The utility box's text from price and cost: rounded to the configured decimals, "0" when the
// price without VAT is not above the cost.
QString UtilidadDesdePrecio(const Entrada& e);

}  // namespace PreciosArticulo
