// Whether this station works in point-of-sale mode, and the menu entry that opens the
// station's work-mode dialog.
#include "voucher/FrmMvVentas.h"
#include "voucher/inicio/FrmMvVentas_Modos.h"
#include "voucher/inicio/frmModoTrabajo.h"
#include "common/UtilSistema.h"
#include "data/ModGlobal_Cfg.h"
#include "platform/ui/Controls.h"

bool FrmMvVentas::EsModoTrabajoTPV() {
    return voucher::ModoTPV(ModGlobal::Cfg(voucher::ClaveModoTpv(UtilSistema().NombreEquipo())),
                            ModGlobal::Cfg(QStringLiteral("ModoTPVConsFinal")));
}

void FrmMvVentas::MnuModoTrabajo_Click() {
    if (!mFrmModoTrabajo) mFrmModoTrabajo = new frmModoTrabajo(this);
    frmModoTrabajo::Mostrar(*mFrmModoTrabajo);
    if (EsModoTrabajoTPV()) LimpioPantalla();
    TxtFields[0]->setFocus();
    TxtFields[0]->RunValidate();
}
