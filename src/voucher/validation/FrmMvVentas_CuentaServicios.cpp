// Procedures of the voucher window that the customer-account, sale-condition and coded-field
// sections of the validator call. Of most of them a check accepts, a display or a loader does
// nothing and a computation leaves things as they are.
#include "voucher/FrmMvVentas.h"
#include "platform/ui/Controls.h"

void FrmMvVentas::ChkCambiarExentos(int Valor) {
    for (ui::CheckBox* chk : {ChkServiciosExentos, ChkInsumosExentos, ChkOtrosExentos}) chk->SetValue(Valor);
}


void FrmMvVentas::MnuClienteAfip_Click() {}  // TODO: the customer filled in from the tax agency's registry.
void FrmMvVentas::TomaPedidos(const QString&) {}  // TODO: lines of an order-taking sheet.
void FrmMvVentas::VerAutoFacturaAdicionales() {}  // TODO: the customer's pending additional items.
void FrmMvVentas::CargaArticulosCuentaYOrden() {}  // TODO: the supplier's articles sold, as lines.
void FrmMvVentas::ObtieneAlicuotaIIBB() {}  // TODO: provincial perception rate on line; none obtained.

bool FrmMvVentas::EsPorCuentaYOrden() const {
    return CmbTC->Text().contains(QStringLiteral("Factura por Cuenta y Orden"), Qt::CaseInsensitive);
}
