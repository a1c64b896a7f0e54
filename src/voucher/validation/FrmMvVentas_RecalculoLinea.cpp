// The validator's line recompute: after the code, quantity, unit price or taxes of an article
// line changed, its VAT rate, its prices without and with VAT by the voucher letter, its total,
// the voucher total on screen and the price check. A refused price fails the whole call.
#include "voucher/validation/FrmMvVentas_Validacion.h"
#include "voucher/FrmMvVentas.h"
#include "accounting/ast.h"
#include "common/ModGlobal_Formatos.h"
#include "common/UtilTexto.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/vb/Conversions.h"
#include "cpte/ColumnasGrillas.h"

namespace {

namespace A = ColArticulos;

}  // namespace

void FrmMvVentas::RecomputeLine(ValidacionContexto& c) {
    const UtilTexto util;
    ui::GridModel& g = *MSFlexGrid2;
    const int fila = g.Row();
    const auto celda = [&](int col) { return g.TextMatrix(fila, col); };
    const auto importe = [&](int col) { return util.TextoACurrency(g.TextMatrix(fila, col)); };
    const auto pon = [&](int col, const QString& texto) { g.SetTextMatrix(fila, col, texto); };
    const auto letra = [&] { return ast::ObtieneLetraCpte(mCondIvaEmpresa, c.CondIvaCliente); };
    const vb::Variant configurados(ModGlobal::kDecimalesConfigurados);
    const vb::Currency cero;
    // Final prices that include internal taxes: the line's own recalculation, nothing else.
    if (importe(A::Impuestos) > cero && mPreciosFinales) {
        PasosValidacion(c, {[&] {
            if (mRevalidando) return;
            bool largoModificado = false;
            QString sinCampo;
            RecalculaLineaArticulo(largoModificado, nullptr, sinCampo);
        }});
        return;
    }
    PasosValidacion(c, {
        // Strict read: a mark that is no number is a run-time error.
        [&] {
            if (!c.EsProformaPreciosFinales) c.EsProformaPreciosFinales = vb::CBool(vb::Variant(celda(A::Exento)));
        },
        [&] {
            if (vb::Val(celda(A::AlicIva).trimmed()) != 0 || c.EsProformaPreciosFinales) return;
            pon(A::AlicIva, FNTC() == QLatin1String("FP") && mRobaIvaProforma ? QStringLiteral("0")
                                                                              : vb::CStr(vb::Variant(mPIVA)));
        },
        [&] { pon(A::Importe, ModGlobal::FmtMoneda(celda(A::Importe), configurados, false)); },
        // The price without VAT; with final prices only for a typed price or a label's price, and
        // then without internal taxes and fuel tax.
        [&] {
            const bool clienteExento = ChkInsumosExentos->Value() == 1;
            QString l = letra();
            if (mPreciosFinales) {
                if (c.Campo.compare(QLatin1String("ArtImporte"), Qt::CaseInsensitive) != 0 && !(c.PrecioEspecial > cero))
                    return;
                const vb::Currency neto = importe(A::Importe) - (importe(A::Impuestos) + importe(A::ITC));
                pon(A::ImporteSinIva, vb::CStr(mTotales->ImporteSinIvaSegunLetra(neto, l, c.EsProformaPreciosFinales,
                                                                                  clienteExento,
                                                                                  util.TextoADouble(celda(A::AlicIva)))));
                pon(A::PrecioConIva, vb::CStr(neto));
                pon(A::Importe, vb::CStr(neto));
            } else {
                pon(A::ImporteSinIva,
                    vb::CStr(mTotales->ImporteSinIvaSegunLetra(importe(A::Importe), l, c.EsProformaPreciosFinales,
                                                               clienteExento, util.TextoADouble(celda(A::AlicIva)))));
            }
        },
        // The price with VAT: letter B shows the typed price; a list price with VAT keeps its own.
        [&] {
            if (vb::CLng(vb::Variant(celda(A::Exento))) == -1) {
                pon(A::PrecioConIva, ModGlobal::FmtMoneda(celda(A::ImporteSinIva), configurados, false));
            } else if (letra() == QLatin1String("B")) {
                pon(A::PrecioConIva, celda(A::Importe));
            } else if (celda(A::ListaConIva) != QLatin1String("-1")) {
                pon(A::PrecioConIva,
                    ModGlobal::FmtMoneda(vb::CStr(mTotales->ImporteConIva(importe(A::ImporteSinIva),
                                                                          util.TextoADouble(celda(A::AlicIva)))),
                                         configurados, false));
            }
        },
        // The line total, the voucher total on screen.
        [&] { ActualizaTotalesLinea(c.CondIvaCliente); },
        [&] {
            AnalizaPrecioForzado(c.Mensaje);
            if (c.Mensaje.trimmed().isEmpty()) return;
            c.DescuentoAAutorizar = mMotivoAutorizacion == QLatin1String("03") && DescuentosConAutorizacion();
            FallaCampo(c, c.Mensaje);
        },
    });
}
