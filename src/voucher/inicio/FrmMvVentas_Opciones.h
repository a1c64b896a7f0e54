// The feature settings of the voucher window, read afresh for every new voucher.
#pragma once
#include "voucher/pantalla/FrmMvVentas_Estado.h"

namespace voucher {

// Reads the feature settings into the flags and the values the new-voucher reset applies; also
// the maximum discounts of the main module.
void LeeOpcionesVentana(OpcionesVentana& o);

}  // namespace voucher
