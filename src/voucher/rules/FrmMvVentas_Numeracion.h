// Numbering rules of the voucher window that need no window.
#pragma once
#include <QString>

namespace voucher {

// The next free number of a voucher type at a point of sale ("0001"): the greatest stored key of
// that type and point of sale, whatever its letter, plus one, in eight digits; "00000001" when
// none is stored.
QString ProximoNumeroLibre(const QString& TC, const QString& Sucursal);
// The point of sale a stored voucher moves to so an electronic invoice can take its number:
// "0003" becomes "1003", "1003" becomes "1004".
QString SucursalRenumerada(const QString& Sucursal);

}  // namespace voucher
