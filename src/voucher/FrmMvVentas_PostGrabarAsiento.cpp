// The sales entry built again after the fiscal printer's amount adjustment, and the rounding row
// of the receipt's entry. Stand-ins until the entry builder lands: nothing is appended.
#include "voucher/FrmMvVentas.h"
#include "voucher/FrmMvVentas_ActualizarDatos.h"

// TODO: the sales entry (ArmaAsientoVenta) with the bank and card inputs cleared.
bool FrmMvVentas::ReconstruyeAsientoVenta(voucher::GrabacionCpte&) { return true; }

// TODO: one entry line (AgregaLineaAsiento) on the receipt's entry.
void FrmMvVentas::AgregaRedondeoRecibo(voucher::GrabacionCpte&, const QString&, const vb::Currency&) {}
