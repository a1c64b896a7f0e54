// The typed price of an article line against the maximum discount of the voucher, and the stock
// mark of a line for the approval request at save. The approval request itself belongs to the
// checks before saving.
#include "voucher/FrmMvVentas.h"
#include "accounting/ast.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Globales.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/vb/Conversions.h"
#include "cpte/ColumnasGrillas.h"
#include <cmath>

// With this setting on, a discount refused at revalidation can still be approved through
// ClaveAutorizacion. With it off, the refusal stands.
bool FrmMvVentas::DescuentosConAutorizacion() {
    return MismoTexto(ModGlobal::Cfg(QStringLiteral("PideClave_Descuentos")), QStringLiteral("SI"));
}

// Examines the current row of the article grid. An empty Mensaje on return means the price is
// accepted or not subject to the check; otherwise it holds the text of the refusal. Besides the
// message it can change the global maximums, mMotivoAutorizacion and mDescuentoAutorizado.
void FrmMvVentas::AnalizaPrecioForzado(QString& Mensaje) {
    using ModGlobal::gMaxDto;
    using ModGlobal::gMaxDtoProforma;
    namespace A = ColArticulos;
    const UtilTexto util;
    Mensaje.clear();
    // Once a discount has been approved, later calls accept every line until the flag is reset
    // elsewhere.
    if (mDescuentoAutorizado) return;

    const QString cpte = TextoEncabezado(QStringLiteral("SUCURSAL")) + TextoEncabezado(QStringLiteral("NUMERO")) +
                         TextoEncabezado(QStringLiteral("LETRA"));
    const QString tc = FNTC().trimmed();
    if (!UnoDe(tc, {"FC", "FP", "TK", "TKFC", "RM", "NP"})) return;
    // Orders and transfers to another business unit are not examined.
    if (UnoDe(tc, {"NP", "RM"}) && !gUnegocioDestino.isEmpty() && !MismoTexto(gUnegocioDestino, ModGlobal::gUNegocio))
        return;

    // The customer's and the seller's own maximums replace the voucher's; the smaller one wins.
    const vb::Currency cero;
    // A seller's 5 against a condition's 10 gives 5, and 15 against 10 gives 10. When neither
    // branch applies, the globals keep the value they had.
    if (ModGlobal::gDtoMaximoVendedor > cero && ModGlobal::gDtoMaximoVendedor < ModGlobal::gDtoMaximoCondicion) {
        gMaxDto = gMaxDtoProforma = ModGlobal::gDtoMaximoVendedor;
    } else if (ModGlobal::gDtoMaximoCondicion > cero) {
        gMaxDto = gMaxDtoProforma = ModGlobal::gDtoMaximoCondicion;
    }
    vb::Currency M;
    if (!MismoTexto(tc, QStringLiteral("FP"))) {
        // The setting can only lower the limit: 15 against a maximum of 20 gives 15, while 25 or a
        // zero changes nothing. The result is stored in the global, so it outlives this call.
        const vb::Currency cfg = util.TextoACurrency(ModGlobal::Cfg(QStringLiteral("MaxDto")).trimmed());
        if (cfg > cero && cfg < gMaxDto) gMaxDto = cfg;
        M = gMaxDto;
    } else {
        const vb::Currency cfg = util.TextoACurrency(ModGlobal::Cfg(QStringLiteral("MaxDtoProforma")).trimmed());
        // For FP the setting lowers an existing maximum as above, but it also serves as the
        // maximum when there is none.
        if (gMaxDtoProforma > cero) {
            if (cfg > cero && cfg < gMaxDtoProforma) gMaxDtoProforma = cfg;
        } else {
            gMaxDtoProforma = cfg;
        }
        M = gMaxDtoProforma;
    }
    // A limit of exactly 100 allows any discount, so the line need not be examined.
    if (M == vb::Currency::FromInt(100)) return;

    const ui::GridModel& g = *MSFlexGrid2;
    const int32_t fila = g.Row();
    const auto celda = [&](int col) { return g.TextMatrix(fila, col); };
    const double Q = util.TextoACurrency(celda(A::Cantidad)).ToDouble();
    vb::Currency L = util.TextoACurrency(celda(A::PrecioOld));
    vb::Currency P = util.TextoACurrency(
        ModGlobal::FmtMoneda(celda(A::ImporteSinIva), vb::Variant(ModGlobal::kDecimalesConfigurados), false));
    const vb::Currency dtoLinea = util.TextoACurrency(celda(A::PorcDto));
    // The line's own discount counts as part of the typed price: 100 with 10 % is compared as 90.
    if (dtoLinea > cero) P = P - vb::Currency::FromDouble((P * dtoLinea).ToDouble() / 100);
    // Prices of another unit than the article's base unit are compared in the base unit.
    const double coeficiente = util.TextoACurrency(celda(A::Coeficiente)).ToDouble();
    if (!MismoTexto(celda(A::IdUnidadBase), celda(A::IdUnidad).trimmed()) && coeficiente > 0) {
        // Both prices are converted alike, so the percentage between them does not change, only
        // the amounts compared and shown. With "*" and a coefficient of 12, a price of 120 becomes
        // 10; any other mark multiplies.
        if (celda(A::TipoCoeficiente).trimmed() == QLatin1String("*")) {
            P = vb::Currency::FromDouble(P.ToDouble() / coeficiente);
            L = vb::Currency::FromDouble(L.ToDouble() / coeficiente);
        } else {
            P = vb::Currency::FromDouble(P.ToDouble() * coeficiente);
            L = vb::Currency::FromDouble(L.ToDouble() * coeficiente);
        }
    }
    if (EsPorCuentaYOrden()) return;

    // A gap of up to 0.1 over the whole line passes as rounding: 10.00 against 9.99 passes for 5
    // units (0.05) but is examined further for 20 (0.20). A quantity of zero also ends here.
    if (std::fabs(L.ToDouble() * Q - P.ToDouble() * Q) <= 0.1) return;
    const double descuentosCpte = mTotales->mDescuento + mTotales->MPorcMDescuento1 + mTotales->MPorcMDescuento2 +
                                  mTotales->MPorcMDescuento3 + mTotales->MPorcMDescuento4 + mTotales->MPorcMDescuento5;
    // Lowest price allowed: a list price of 200 with a maximum of 15 gives 170. Being at or above
    // it settles the matter only if the voucher has no discounts of its own, since those may push
    // the total over the limit.
    const vb::Currency N = L - vb::Currency::FromDouble((L * M).ToDouble() / 100);
    if (descuentosCpte == 0 && vb::Round(N.ToDouble(), 1) <= vb::Round(P.ToDouble(), 1)) return;
    // Keeps the division below from meeting a zero list price.
    if (L <= cero) return;

    // Discount implied by the typed price: 200 against 160 gives 20.
    vb::Currency D = vb::Currency::FromDouble(((L - P) * vb::Currency::FromInt(100)).ToDouble() / L.ToDouble());
    if (mRevalidando) {
        // At revalidation the voucher's discounts are added as plain points, not compounded: 20 on
        // the line and 5 on the voucher count as 25.
        for (double d : {mTotales->mDescuento, mTotales->MPorcMDescuento1, mTotales->MPorcMDescuento2,
                         mTotales->MPorcMDescuento3, mTotales->MPorcMDescuento4, mTotales->MPorcMDescuento5})
            D += vb::Currency::FromDouble(d);
    }
    // Compared to two decimals, and reaching the maximum exactly is allowed.
    if (vb::Round(D.ToDouble(), 2) <= vb::Round(M.ToDouble(), 2)) return;

    // Refused; only a request that was shown to a supervisor can approve it.
    mMotivoAutorizacion = QStringLiteral("03");
    QString cola = QStringLiteral("%, El precio no puede ser menor a: ");
    if (mRevalidando) {
        cola = QStringLiteral("% El precio no puede ser menor a: ");
        // Types not asked for a key keep their message, but their reason is cleared just as after
        // a rejected key. The reason "03" therefore survives only while typing or with the setting
        // off.
        if (DescuentosConAutorizacion()) {
            const bool pideClave = UnoDe(tc, {"FC", "ND", "RM", "FP"});
            if (pideClave && ClaveAutorizacion(tc, cpte)) {
                mMotivoAutorizacion.clear();
                mDescuentoAutorizado = true;
                cola.clear();
            } else {
                mMotivoAutorizacion.clear();
            }
        }
    }
    // An empty tail is the sign that the key was accepted, so no message is built.
    if (!cola.isEmpty()) {
        Mensaje = QStringLiteral("Articulo: ") + celda(A::IdArticulo).trimmed() +
                  QStringLiteral(" No se puede ingresar un descuento mayor al ") + vb::CStr(M) +
                  QStringLiteral(" %\r\nPrecio de Lista: ") + vb::CStr(L) + QStringLiteral(" precio ingresado: ") +
                  vb::CStr(P) + QStringLiteral(" dto calculado: ") + vb::CStr(D) + cola + vb::CStr(N);
    }
    // The typed price was read from the column without VAT, so for a letter B customer the text
    // says that VAT comes on top.
    if (ast::ObtieneLetraCpte(mCondIvaEmpresa.trimmed(),
                              TextoEncabezado(QStringLiteral("CONDICIONIVA")).trimmed()) == QLatin1String("B") &&
        !Mensaje.isEmpty())
        Mensaje += QStringLiteral(" mas iva");
}

// Marks the current row only when the quantity is greater than the stock: 5 against 3 is marked, 3
// against 3 is not. It never removes a mark, and quantities of zero or less are ignored.
void FrmMvVentas::MarcaStockBajoMinimo(const QString& Cantidad, double Stock) {
    const double cantidad = UtilTexto().TextoADouble(Cantidad);
    if (cantidad > 0 && ModGlobal::gPideClaveStockNeg && cantidad > Stock)
        MSFlexGrid2->SetTextMatrix(MSFlexGrid2->Row(), ColArticulos::CodError, QStringLiteral("00"));
}
