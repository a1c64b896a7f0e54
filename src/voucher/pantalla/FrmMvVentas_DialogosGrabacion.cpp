// The dialogs the save opens, shown by the window: the save gives their inputs and reads their
// outputs as plain values.
#include "voucher/FrmMvVentas.h"
#include "documents/FrmAsientoNDPRoNCPE.h"

void FrmMvVentas::MuestraDiferenciasNCPE(voucher::DiferenciasNCPE& d) {
    FrmAsientoNDPRoNCPE diferencias;
    diferencias.TasaIVA = d.TasaIVA;
    diferencias.FechaFac = d.FechaFac;
    diferencias.UnegFac = d.UnegFac;
    diferencias.GenerarNDPRoNCPE(false, d.ImporteSinIVA, vb::Currency(), d.Proveedor, d.Concepto);
    diferencias.Tc_O = d.Tc_O;
    diferencias.Cpte_O = d.Cpte_O;
    diferencias.Mostrar();
    d.SqlTemp = diferencias.SqlTemp;
    d.Suc = diferencias.Suc;
    d.Nro = diferencias.Nro;
    d.Letra = diferencias.Letra;
    d.Asiento = diferencias.Asiento;
}
