/*
 * Turns cost and utility into a sale price and back, adding VAT last one way and taking it off
 * first the other; a step that fails leaves its value as it was.
 */
#include "PreciosArticulo.h"
#include "common/ModGlobal_Formatos.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"

namespace PreciosArticulo {

namespace {
QString Formatea(vb::Currency c) {
    return ModGlobal::FmtMoneda(vb::CStr(c), vb::Variant(ModGlobal::kDecimalesConfigurados), false);
}
}  // namespace

std::optional<vb::Currency> PrecioDesdeUtilidad(const Entrada& e) {
    if (e.Utilidad <= vb::Currency()) return std::nullopt;
    vb::Currency p = e.Costo;
    // Cost 100, utility 30 and VAT 21 give 130, then 157.3 when the price includes VAT.
    vb::RunIgnoringErrors({
        [&] { p = e.Costo + vb::Currency::FromDouble((e.Costo * e.Utilidad).ToDouble() / 100.0); },
        [&] {
            if (e.ConIva) p = vb::Currency::FromDouble((e.Tasa.ToDouble() / 100.0 + 1.0) * p.ToDouble());
        },
    });
    return p;
}

QString TextoPrecio(vb::Currency precio) {
    QString t;
    vb::RunIgnoringErrors({[&] { t = Formatea(precio); }});
    return t;
}

QString UtilidadDesdePrecio(const Entrada& e) {
    vb::Currency neto = e.Precio;
    vb::Currency u;
    vb::RunIgnoringErrors({
        [&] {
            if (e.ConIva) neto = vb::Currency::FromDouble(e.Precio.ToDouble() / (e.Tasa.ToDouble() / 100.0 + 1.0));
        },
        [&] {
            const double c = e.Costo.ToDouble();
            // A division of doubles by zero throws nothing by itself, so the error is raised here
            // and u stays 0.
            if (c == 0.0) vb::Raise(11);
            // Net price 130 over cost 100 gives 130 * 100 / 100 - 100 = 30.
            u = vb::Currency::FromDouble((neto * vb::Currency::FromInt(100)).ToDouble() / c - 100.0);
        },
        [&] { u = vb::CCur(vb::Variant(Formatea(u))); },
    });
    return e.Costo < neto ? vb::CStr(u) : QStringLiteral("0");
}

}  // namespace PreciosArticulo
