// Procedures of the voucher window that the customer-account, sale-condition and coded-field
// sections of the validator call. Of most of them a check accepts, a display or a loader does
// nothing and a computation leaves things as they are.
#include "voucher/FrmMvVentas.h"
#include "common/ModGlobal_Cuit.h"
#include "data/ModGlobal_Cfg.h"
#include "einvoice/ModFacturacionElectronica.h"
#include "einvoice/ModIIBBRetPercOnLine.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Format.h"
#include "platform/ui/Controls.h"
#include "voucher/ServiciosVentana.h"

void FrmMvVentas::ChkCambiarExentos(int Valor) {
    for (ui::CheckBox* chk : {ChkServiciosExentos, ChkInsumosExentos, ChkOtrosExentos}) chk->SetValue(Valor);
}


// The customer's provincial perception rate, asked once per customer and point of sale: only on
// the setting's point of sale and for a customer with a valid CUIT; otherwise the table's rate.
void FrmMvVentas::ObtieneAlicuotaIIBB() {
    QString& alicuota = ModIIBBRetPercOnLine::AlicuotaPercepcionOnLine;
    if (!alicuota.isEmpty()) return;
    // A station with neither the service nor the lists asks nothing, not even the database.
    const ModIIBBRetPercOnLine::ConfiguracionIIBB cfg = ModIIBBRetPercOnLine::ConfiguracionIIBB::Lee();
    if (!cfg.HayFuente()) return;
    const QString rentas = ModGlobal::Cfg(QStringLiteral("PuntoVentaRentas")).trimmed();
    if (rentas.isEmpty()) return;
    const QString cuatro = QStringLiteral("0000");
    if (vb::Format(vb::Variant(rentas), cuatro) !=
        vb::Format(vb::Variant(TextoEncabezado(QStringLiteral("SUCURSAL")).trimmed()), cuatro))
        return;
    const QString cuit = ModGlobal::DigitosDe(TextoEncabezado(QStringLiteral("DOCUMENTONUMERO")));
    if (cuit.size() != 11 || !ModGlobal::CuitCheckPasses(cuit)) return;
    if (ModFacturacionElectronica::ObtieneTipoDocAFIP(TextoEncabezado(QStringLiteral("DOCUMENTOTIPO"))) != 80) return;
    const vb::Variant fecha(TextoEncabezado(QStringLiteral("Fecha")).trimmed());
    const QDate dia = vb::IsDate(fecha) ? vb::CDate(fecha).date() : QDate::currentDate();
    alicuota = ModIIBBRetPercOnLine::ObtieneAlicuota(cfg, cuit, dia);
}

bool FrmMvVentas::EsPorCuentaYOrden() const {
    return CmbTC->Text().contains(QStringLiteral("Factura por Cuenta y Orden"), Qt::CaseInsensitive);
}
