// The pass over every article line: on request each line is priced again from the header's list,
// price class and currency and recalculated; every line's code goes through the field validator
// again (the walk stops at the first refusal); the voucher total is shown once at the end.
#include "voucher/FrmMvVentas.h"
#include <algorithm>
#include "accounting/ast.h"
#include "common/ModGlobal_Formatos.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/vb/Conversions.h"
#include "cpte/ColumnasGrillas.h"

namespace {

namespace A = ColArticulos;

// The grid's own handlers stand back while the pass rewrites the cells, however it ends.
struct GrillaEnActualizacion {
    explicit GrillaEnActualizacion(bool& f) : flag(f) { flag = true; }
    ~GrillaEnActualizacion() { flag = false; }
    bool& flag;
};

vb::Currency Redondeado(vb::Currency importe) {
    const UtilTexto util;
    return util.TextoACurrency(
        ModGlobal::FmtMoneda(vb::CStr(importe), vb::Variant(ModGlobal::kDecimalesConfigurados), false));
}

}  // namespace

int32_t FrmMvVentas::ClasePrecioEntera(double Valor) {
    return static_cast<int32_t>(std::clamp(vb::Round(Valor), -2147483648.0, 2147483647.0));
}

void FrmMvVentas::TotalizarDetalleArticulos(bool Calcular, int32_t& ClasePrecio, const QString& /*IdLista*/) {
    const UtilTexto util;
    ui::GridModel& g = *MSFlexGrid2;
    GrillaEnActualizacion actualizando(mActualizandoGrilla);
    const QString cc = TextoEncabezado(QStringLiteral("CONDICIONIVA")).trimmed();
    const bool porCuentaYOrden =
        CmbTC->Text().trimmed().startsWith(QLatin1String("Factura por Cuenta y Orden"), Qt::CaseInsensitive);
    const int filas = g.Rows();
    for (int r = 1; r < filas; ++r) {
        double a = util.TextoADouble(g.TextMatrix(r, A::AlicIva));
        if (a == 0) a = mPIVA;
        g.SetRow(r);
        g.SetCol(A::IdArticulo);
        txtEdit2->SetText(g.TextMatrix(r, A::IdArticulo).trimmed());
        mCmnCptes->TextPropiedades(*txtEdit2, A::IdArticulo);

        if (Calcular && !txtEdit2->Text().trimmed().isEmpty()) {
            ClasePrecio = ClasePrecioEntera(util.TextoADouble(TextoEncabezado(QStringLiteral("ClasePr"))));
            QString lista = util.Rellena(TextoEncabezado(QStringLiteral("IdLista")), 4);
            if (lista.trimmed().isEmpty()) lista = util.Rellena(g.TextMatrix(r, A::IdLista), 4);
            if (ModGlobal::CfgEsSI(QStringLiteral("V_LISTAPRECIOSPORITEMARTICULOS")) &&
                !g.TextMatrix(r, A::IdLista).trimmed().isEmpty())
                lista = util.Rellena(g.TextMatrix(r, A::IdLista).trimmed(), 4);

            if (!ModGlobal::gMaderera) {
                bool conIva = false;
                vb::Currency pv;
                vb::Currency p;
                if (!porCuentaYOrden) {
                    QString articulo = g.TextMatrix(r, A::IdArticulo);
                    QString fecha = TextoEncabezado(QStringLiteral("Fecha"));
                    QString codProveedor;
                    vb::Currency precioLista;
                    p = mTotales->ImporteLista(
                        lista, ClasePrecio, articulo, conIva, pv, mTipoLista, util.TextoADouble(g.TextMatrix(r, A::AlicIva)),
                        fecha, util.TextoACurrency(TextoEncabezado(QStringLiteral("PorcRecargo"))).ToDouble(),
                        mMonedaCpte, codProveedor, precioLista, false, nullptr, false, 0);
                }
                // The list lookup gives the price in the voucher's currency, converted already.
                p = Redondeado(p);
                pv = Redondeado(pv);
                g.SetTextMatrix(r, A::ListaConIva, conIva ? QStringLiteral("-1") : QStringLiteral("0"));
                g.SetTextMatrix(r, A::ImporteSinIva, vb::CStr(p));
                g.SetTextMatrix(r, A::PrecioOld, vb::CStr(p));
                g.SetTextMatrix(r, A::PrecioConIva, vb::CStr(pv));
                g.SetTextMatrix(r, A::Coeficiente, QStringLiteral("1"));
                g.SetTextMatrix(r, A::TipoCoeficiente, QStringLiteral("*"));
                g.SetTextMatrix(r, A::IdUnidadAnt, g.TextMatrix(r, A::IdUnidadBase));

                vb::Currency u = p;
                const QString letra = ast::ObtieneLetraCpte(mCondIvaEmpresa, cc);
                // The letter as the line's recalculation below reads it: the totals count final
                // prices as letter B and take the VAT off the price shown. The price shown goes with
                // VAT whenever they do, so that the VAT is never taken off a net price a second time.
                QString letraTotales = letra;
                mTotales->ImporteSinIvaSegunLetra(p, letraTotales, false, false, a);
                if (mPreciosFinalesNeto) {
                    u = p;
                } else if (mPreciosFinales || letraTotales == QLatin1String("B") || letraTotales == QLatin1String("C")) {
                    if (util.TextoADouble(g.TextMatrix(r, A::Exento)) != 0 || ChkInsumosExentos->Value() == 1)
                        u = p;
                    else if (g.TextMatrix(r, A::ListaConIva) != QLatin1String("-1"))
                        u = mTotales->ImporteConIva(p, a);
                    else
                        u = pv;
                }
                g.SetTextMatrix(r, A::Importe, vb::CStr(u));
            }

            bool largoModificado = false;
            QString campo;
            RecalculaLineaArticulo(largoModificado, nullptr, campo);
            CalculaImportesLineaArticulo(false);
            QString letra = ast::ObtieneLetraCpte(mCondIvaEmpresa, cc);
            mTotales->TotalizaLineaArticulos(g, r, letra, txtEdit2->Text().trimmed(), false, false,
                                            ChkInsumosExentos->Value() == 1, true);
        }

        mRevalidando = true;
        CampoValida(txtEdit2);
        if (mCampoConError) break;
        mRevalidando = false;
        txtEdit2->SetText(QString());
    }
    txtEdit2->hide();
    MuestraTotalCpte();
}
