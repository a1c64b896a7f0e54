// Validator section of the article line's quantity: stock movement, lots and series, the
// applicable maximum and the stock limit.
#include "FrmMvVentas_Validacion.h"
#include "voucher/FrmMvVentas.h"

void FrmMvVentas::ValidaCantidad(ValidacionContexto&) {}  // TODO: stock movement, lots, series, stock limit.
