// The picture folder read again, the electronic-voucher service check and the price-entry code: a station that issues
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
    LeeRutaImagenes();

    static const QStringList kTiposElectronicos{"EFC", "ENC", "END", "EFCE", "ENCE", "FC", "NC", "ND"};
    if (ModGlobal::CfgEsSI(QStringLiteral("USAFCELECTRONICA")) && !mSoloRemitos && !mSoloNotasPedido &&
        !mDebitosProveedores && !mRemitoTransferencia && !mSoloNotasPedidoCD &&
        kTiposElectronicos.contains(FNTC().trimmed(), Qt::CaseInsensitive)) {
        ModFacturacionElectronica::ConsultaEstadoFE();   // completes the journal first
    } else if (ModFacturacionElectronica::HayPendientes()) {
        einvoice::LimpiaMensajes();
        if (!ModFacturacionElectronica::RecuperaPendientes().isEmpty()) FrmDisplayFacturacionElectronica::Mostrar();
    }
    mCodPidePrecio = ModGlobal::Cfg(QStringLiteral("CodPidePrecio")).trimmed();
    if (mCodPidePrecio.isEmpty()) mCodPidePrecio = QStringLiteral("A");
}

void FrmMvVentas::LeeRutaImagenes() {
    mRutaImagenes = ModGlobal::Cfg(QStringLiteral("RutaImagenes")).trimmed();
    if (mRutaImagenes.isEmpty()) mRutaImagenes = QStringLiteral("Imagenes\\ImagenesWeb\\");
}
