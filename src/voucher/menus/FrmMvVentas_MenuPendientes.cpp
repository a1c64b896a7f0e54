// The "Pendientes" menu of the voucher window: each item presses its button of the load toolbar;
// the cash item narrows the delivery notes for the length of the load, the orders item drops a
// pending order continuation first.
#include "voucher/FrmMvVentas.h"
#include "voucherdata/ClsCmnCptes.h"
#include <QScopeGuard>

namespace {

// Presses the button as the toolbar does.
void Pulsa(FrmMvVentas& w, int Boton) {
    w.mUltimoBotonCarga = Boton;
    w.TbrCargaCpte_ButtonClick(Boton);
}

}  // namespace

void FrmMvVentas::MnuPresupuestos_Click() { Pulsa(*this, 1); }
void FrmMvVentas::MnuOrdenesdeTrabajo_Click() { Pulsa(*this, 2); }
void FrmMvVentas::MnuOperRemitosPendientes_Click() { Pulsa(*this, 3); }

void FrmMvVentas::MnuOperRemitosPendientesContado_Click() {
    mRemitosContado = true;
    const auto fin = qScopeGuard([this] { mRemitosContado = false; });
    Pulsa(*this, 3);
}

void FrmMvVentas::MnuNotasdePedido_Click() {
    mCmnCptes->NPP_Cliente.clear();
    mCmnCptes->NPP_IDCpte.clear();
    Pulsa(*this, 4);
}

void FrmMvVentas::MnuBonos_Click() { Pulsa(*this, 5); }
void FrmMvVentas::MnuMutuales_Click() { Pulsa(*this, 6); }
void FrmMvVentas::MnuProforma_Click() { Pulsa(*this, 7); }
void FrmMvVentas::mnuFacturasTr_Click() { Pulsa(*this, 8); }
