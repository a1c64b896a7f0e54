// The sales entry built again after the fiscal printer's amount adjustment, and the rounding row
// of the difference on the receipt's entry, through the entry builders of the save.
#include "voucher/FrmMvVentas.h"
#include "voucher/FrmMvVentas_ActualizarDatos.h"
#include "accounting/ast.h"
#include "common/UtilTexto.h"

namespace {
// The entry builders read the save in progress; a call outside a save lends them this one.
struct Presta {
    FrmMvVentas* w;
    voucher::GrabacionCpte* antes;
    Presta(FrmMvVentas* ventana, voucher::GrabacionCpte& g) : w(ventana), antes(ventana->mGrabacion) {
        w->mGrabacion = &g;
    }
    ~Presta() { w->mGrabacion = antes; }
    Presta(const Presta&) = delete;
    Presta& operator=(const Presta&) = delete;
};
}  // namespace

bool FrmMvVentas::ReconstruyeAsientoVenta(voucher::GrabacionCpte& g) {
    Presta presta(this, g);
    // No line of the rebuilt entry carries bank or card data.
    g.BancoLinea.clear();
    g.ConTarjeta = false;
    g.Mensaje.clear();
    return ArmaAsientoVenta();
}

void FrmMvVentas::AgregaRedondeoRecibo(voucher::GrabacionCpte& g, const QString& Cuenta, const vb::Currency& Diferencia) {
    Presta presta(this, g);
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
    AgregaLineaAsiento();
}
