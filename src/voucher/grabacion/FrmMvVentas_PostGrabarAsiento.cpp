// The sales entry built again after the fiscal printer's amount adjustment, and the rounding row
// of the difference on the receipt's entry, through the entry builders of the save.
#include "voucher/FrmMvVentas.h"
#include "voucher/grabacion/FrmMvVentas_ActualizarDatos.h"
#include "accounting/ast.h"
#include "common/UtilTexto.h"

bool FrmMvVentas::ReconstruyeAsientoVenta(const voucher::CpteAGrabar& cpte, voucher::GrabacionCpte& g) {
    // No line of the rebuilt entry carries bank or card data.
    g.BancoLinea.clear();
    g.ConTarjeta = false;
    g.Mensaje.clear();
    return ArmaAsientoVenta(cpte, g);
}

void FrmMvVentas::AgregaRedondeoRecibo(const voucher::CpteAGrabar& cpte, voucher::GrabacionCpte& g, const QString& Cuenta,
                                       const vb::Currency& Diferencia) {
    g.CuentaLinea = Cuenta;
    g.DebeHaberLinea = Diferencia > vb::Currency() ? QStringLiteral("D") : QStringLiteral("H");
    g.ImporteLinea = Diferencia < vb::Currency() ? -Diferencia : Diferencia;
    g.SecuenciaAsiento = g.SecuenciaRecibo;
    g.NumeroAsiento = g.AsientoRecibo;
    g.TCContable = ast::ObtieneTCEquivalente(g.TCRecibo.trimmed());
    g.SucursalCpte = g.IdComprobanteRecibo.mid(0, 4);
    g.NumeroCpte = g.IdComprobanteRecibo.mid(4, 8);
    g.LetraCpte = g.IdComprobanteRecibo.mid(12, 1);
    g.TipoRegAsiento = ast::ObtieneTipoRegCont(g.TCRecibo.trimmed());
    // The receipt's entry has its summary row already.
    g.CabeceraGrabada = true;
    AgregaLineaAsiento(cpte, g);
}
