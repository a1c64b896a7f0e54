// The point of sale of electronic vouchers: the business unit's own one when the unit issues
// them, else the user's when it is enabled, else the default (or the credit one for electronic
// credit invoices); written into the header and the voucher marked electronic.
#include "voucher/FrmMvVentas.h"
#include "common/UtilTexto.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "data/ModGlobal_Cfg.h"
#include "einvoice/ModFacturacionElectronica.h"
#include "platform/ui/Controls.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Format.h"

namespace {

using ModGlobal::Cfg;

}  // namespace

QString FrmMvVentas::PuntoVentaElectronicoReservado() {
    if (!CodigoEnLista(FNTC(), {"FC", "NC", "ND"}) || ModFacturacionElectronica::gEsElectronica) return QString();
    const QString sucursal = TextoEncabezado(QStringLiteral("SUCURSAL"));
    for (const char* clave : {"PV_EFACTURA", "PV_EFACTURA1", "PV_EFACTURA2", "PV_EFACTURA3", "PV_EFACTURA4"}) {
        const QString pv = Cfg(QLatin1String(clave)).trimmed();
        if (!pv.isEmpty() && pv == sucursal) return sucursal;
    }
    return QString();
}

void FrmMvVentas::SucursalEFC() {
    auto elegido = [this] { return mPuntoVentaElegido.isEmpty() ? mPuntoVentaEFC : mPuntoVentaElegido; };
    ui::TextBox* sucursal = Campo(QStringLiteral("Sucursal"));

    // The window's business unit with a point of sale of its own.
    const QString unidad = LblUneg->Caption().trimmed();
    const QString usaEfc = ModGlobal::gDB->DatosTabla(QStringLiteral("V_TA_UNIDADNEGOCIO"), unidad,
                                                     QStringLiteral("Usaefc"), QStringLiteral("Codigo"));
    if (ModGlobal::ValorBooleano(usaEfc, vb::Variant(false))) {
        mPuntoVentaEFC = ModGlobal::gDB->DatosTabla(QStringLiteral("V_TA_UNIDADNEGOCIO"), unidad, QStringLiteral("PDV"),
                                                    QStringLiteral("Codigo"))
                             .trimmed();
        if (!mPuntoVentaEFC.isEmpty()) {
            mPuntoVenta = elegido();
            sucursal->SetText(mPuntoVenta);
            mCmnCptes->esElectronica = true;
            return;
        }
    }
    // The user's point of sale when it is one of those enabled for electronic vouchers.
    const QString sucOT = ModGlobal::gDB->DatoUsuario(ModGlobal::gUsuarioLogeado, QStringLiteral("SucOT"), true);
    if (vb::Val(sucOT) > 0) {
        for (const char* clave : {"PV_EFACTURA", "PV_EFACTURA1", "PV_EFACTURA2", "PV_EFACTURA3", "PV_EFACTURA4"}) {
            const QString habilitado = Cfg(QLatin1String(clave)).trimmed();
            if (!habilitado.isEmpty() && MismoTexto(habilitado, sucOT.trimmed())) {
                mPuntoVentaEFC = sucOT;
                break;
            }
        }
    }
    const QString porDefecto = Cfg(QStringLiteral("PV_eFactura")).trimmed();
    if (mPuntoVentaEFC.trimmed().isEmpty()) mPuntoVentaEFC = porDefecto;
    // Credit invoices have their own; it is taken back when an ordinary type follows.
    const QString credito = Cfg(QStringLiteral("PV_eFacturaCredito")).trimmed();
    if (ModFacturacionElectronica::gEsCreditoElectronico) {
        if (!credito.isEmpty()) mPuntoVentaEFC = credito;
    } else if (MismoTexto(mPuntoVentaEFC, credito)) {
        mPuntoVentaEFC = porDefecto;
    }
    if (mPuntoVentaEFC.trimmed().isEmpty()) return;
    mPuntoVentaEFC = vb::Format(vb::Variant(mPuntoVentaEFC), QStringLiteral("0000"));
    mPuntoVenta = elegido();
    if (!mModificacionFacturas) sucursal->SetText(mPuntoVenta);
    mCmnCptes->esElectronica = true;
}
