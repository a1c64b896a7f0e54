// The start's price settings and the electronic-voucher service check: a station that issues
// electronic vouchers checks the service when the window opens on an invoice or note; any
// station with CAE requests in its journal completes them.
#include "voucher/FrmMvVentas.h"
#include "data/ModGlobal_Cfg.h"
#include "einvoice/FrmDisplayFacturacionElectronica.h"
#include "einvoice/ModFacturacionElectronica.h"
#include "einvoice/ModFacturacionElectronica_Pendientes.h"
#include "einvoice/ServicioCAE.h"
#include <QStringList>

void FrmMvVentas::VerificaServicioElectronico() {
    mConfirmaPrecio = ModGlobal::CfgEsSI(QStringLiteral("ConfirmaPrecio"));
    mCodPidePrecio = ModGlobal::Cfg(QStringLiteral("CodPidePrecio")).trimmed();
    if (mCodPidePrecio.isEmpty()) mCodPidePrecio = QStringLiteral("A");

    static const QStringList kTiposElectronicos{"EFC", "ENC", "END", "EFCE", "ENCE", "FC", "NC", "ND"};
    if (ModGlobal::CfgEsSI(QStringLiteral("USAFCELECTRONICA")) && !mSoloRemitos && !mSoloNotasPedido &&
        !mDebitosProveedores && !mRemitoTransferencia && !mSoloNotasPedidoCD &&
        kTiposElectronicos.contains(FNTC().trimmed(), Qt::CaseInsensitive)) {
        ModFacturacionElectronica::ConsultaEstadoFE();   // completes the journal first
        return;
    }
    if (!ModFacturacionElectronica::HayPendientes()) return;
    einvoice::LimpiaMensajes();
    if (!ModFacturacionElectronica::RecuperaPendientes().isEmpty()) FrmDisplayFacturacionElectronica::Mostrar();
}
