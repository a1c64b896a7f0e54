// Procedures of the voucher window that the customer-account, sale-condition and coded-field
// sections of the validator call. Of most of them a check accepts, a display or a loader does
// nothing and a computation leaves things as they are.
#include "voucher/FrmMvVentas.h"
#include "platform/ui/Controls.h"
#include "voucher/ServiciosVentana.h"

void FrmMvVentas::ChkCambiarExentos(int Valor) {
    for (ui::CheckBox* chk : {ChkServiciosExentos, ChkInsumosExentos, ChkOtrosExentos}) chk->SetValue(Valor);
}


void FrmMvVentas::TomaPedidos(const QString&) {}  // Loads no order-taking lines.
void FrmMvVentas::VerAutoFacturaAdicionales() {}  // Shows no pending additional items.
void FrmMvVentas::CargaArticulosCuentaYOrden() {}  // Loads no supplier articles as lines.
void FrmMvVentas::ObtieneAlicuotaIIBB() {}  // Obtains no provincial perception rate.

void FrmMvVentas::MnuClienteAfip_Click() {
    Servicios().ClienteDelPadron(*this, TextoEncabezado(QStringLiteral("DOCUMENTONUMERO")));
}

bool FrmMvVentas::EsPorCuentaYOrden() const {
    return CmbTC->Text().contains(QStringLiteral("Factura por Cuenta y Orden"), Qt::CaseInsensitive);
}
