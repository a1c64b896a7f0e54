// The sales entry built again after the fiscal printer's amount adjustment, and the rounding row
// of the difference on the receipt's entry, through the entry builders of the save.
#include "voucher/grabacion/GrabacionCpte.h"
#include "accounting/ast.h"
#include "common/UtilTexto.h"

bool voucher::GrabacionCpte::ReconstruyeAsientoVenta(const voucher::CpteAGrabar& cpte) {
    // No line of the rebuilt entry carries bank or card data.
    BancoLinea.clear();
    ConTarjeta = false;
    Mensaje.clear();
    return ArmaAsientoVenta(cpte);
}

void voucher::GrabacionCpte::AgregaRedondeoRecibo(const voucher::CpteAGrabar& cpte, const QString& Cuenta,
                                                  const vb::Currency& Diferencia) {
    CuentaLinea = Cuenta;
    DebeHaberLinea = Diferencia > vb::Currency() ? QStringLiteral("D") : QStringLiteral("H");
    ImporteLinea = Diferencia < vb::Currency() ? -Diferencia : Diferencia;
    SecuenciaAsiento = SecuenciaRecibo;
    NumeroAsiento = AsientoRecibo;
    TCContable = ast::ObtieneTCEquivalente(TCRecibo.trimmed());
    SucursalCpte = IdComprobanteRecibo.mid(0, 4);
    NumeroCpte = IdComprobanteRecibo.mid(4, 8);
    LetraCpte = IdComprobanteRecibo.mid(12, 1);
    TipoRegAsiento = ast::ObtieneTipoRegCont(TCRecibo.trimmed());
    // The receipt's entry has its summary row already.
    CabeceraGrabada = true;
    AgregaLineaAsiento(cpte);
}
