// Validator sections of the price list of the header and of the list, deposit and unit cells of
// an article line: the list must exist for the voucher's side, a changed list may reprice the
// lines, a line's deposit shows its stock, a unit must exist for an article with a base unit.
#include "voucher/validation/FrmMvVentas_Validacion.h"
#include "voucher/FrmMvVentas.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_SQL.h"
#include "lookup/ModGlobal_BusquedaRegistros.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "stock/Stock.h"
#include "cpte/ColumnasGrillas.h"

namespace {

namespace A = ColArticulos;

const QString kListaInexistente = QStringLiteral("La Lista de precios informada no existe!!!");

}  // namespace

// True when a list with this code, padded to 4, exists under the voucher's own mTipoLista; the
// same code under another type does not count. Rs may be null when the caller needs only the
// answer.
bool FrmMvVentas::ExisteLista(const QString& Lista, ado::Recordset* Rs) {
    QString tabla = QStringLiteral("V_MA_PRECIOSCAB");
    QString valor = Lista;
    QString campo = QStringLiteral("IDLISTA");
    const QString condicion = QStringLiteral("IDLISTA = ") + ModGlobal::LiteralSQL(UtilTexto().Rellena(Lista, 4)) +
                              QStringLiteral(" AND TIPOLISTA = ") + ModGlobal::LiteralSQL(mTipoLista);
    return ModGlobal::BuscaRegistro(tabla, valor, campo, Rs, ado::adBSTR, condicion);
}

// Checks the list first and touches prices after, so a refused list never reprices. mUltimaLista,
// the list last accepted, is shared with ValidaListaArticulo and is updated only in the last step,
// when the others have passed.
void FrmMvVentas::ValidaLista(ValidacionContexto& c) {
    const auto pregunta = [] {
        return ui::MsgBox(QStringLiteral("Desea que el sistema recalcule los precios en base a la lista seleccionada?"),
                          ui::vbYesNo | ui::vbQuestion, QStringLiteral("Atencion!")) == ui::vbYes;
    };
    // May be null when the window has no such box, hence the tests before each SetText.
    ui::TextBox* caja = Campo(c.Campo);
    PasosValidacion(c, {
        [&] {
            // An empty list skips the lookup; whether it may stay empty is decided in the next
            // step.
            if (c.Valor.isEmpty()) return;
            c.RsTabla = std::make_shared<ado::Recordset>();
            if (!ExisteLista(c.Valor, c.RsTabla.get())) FallaCampo(c, kListaInexistente);
            // This overload receives c.Mensaje to report through, so the exit is taken with
            // IrASalir: FallaCampo would overwrite the text. If it is left blank, Salir shows no
            // box.
            if (!ValidaLista(c.Mensaje, *c.RsTabla)) {
                mCampoConError = true;
                IrASalir();
            }
        },
        [&] {
            if (c.Valor.isEmpty() && mListaObligatorio && !mCuentaNoCliente)
                FallaCampo(c, QStringLiteral("El campo lista de precios es obligatorio!"));
        },
        // Repricing: an invoice of a delivery note asks before taking another list, and keeps the
        // previous one on No; an invoice of an order asks outside whole-voucher checks.
        [&] {
            const QString aplicado = lblTC->Caption().trimmed();
            const QString tc = FNTC().trimmed();
            if (MismoTexto(aplicado, "RM") && (MismoTexto(tc, "FC") || MismoTexto(tc, "FP") || MismoTexto(tc, "TKFC"))) {
                // The question needs a real change and a previous list. The first list given, or
                // the same one again, goes to the branch without a question.
                if (c.Valor != mUltimaLista && !mUltimaLista.trimmed().isEmpty()) {
                    if (pregunta()) {
                        TotalizarDetalleArticulos(!mRevalidando, c.ClasePR, c.Valor);
                    } else {
                        // c.Valor has to go back as well as the box, because the last step saves
                        // it as the list in use.
                        c.Valor = mUltimaLista;
                        if (caja) caja->SetText(c.Valor);
                    }
                } else {
                    // Val and CStr drop the padding here: "0004" is passed as "4", while the
                    // branch that asks passes c.Valor as it stands.
                    TotalizarDetalleArticulos(false, c.ClasePR, vb::CStr(vb::Variant(vb::Val(c.Valor))));
                }
            } else if (MismoTexto(aplicado, "NP") && !mRevalidando && !mAnalizandoPresentacion) {
                // On No nothing is recalculated, yet the new list stays. In a whole-voucher pass,
                // an invoice of an order falls to the last branch instead.
                if (pregunta()) TotalizarDetalleArticulos(!mRevalidando, c.ClasePR, c.Valor);
            } else {
                if (caja) caja->SetText(c.Valor);
                ValidoSiRecalculaArticulos(true);
            }
        },
        [&] { mUltimaLista = c.Valor; },
    });
}

// Prices one line from its own list: fetches the price, converts it to the line's unit, totals the
// row, and only then copies Importe to ImporteUd, which must take the totalled figure.
void FrmMvVentas::ValidaListaArticulo(ValidacionContexto& c) {
    ui::GridModel& g = *MSFlexGrid2;
    const UtilTexto util;
    const int fila = g.Row();
    const auto celda = [&](int col) { return g.TextMatrix(fila, col); };
    const auto pon = [&](int col, const QString& texto) { g.SetTextMatrix(fila, col, texto); };
    if (c.Valor.isEmpty()) {
        // Forgetting the last list makes whatever list comes next count as a change. The cells of
        // the line are left alone.
        mUltimaLista.clear();
        return;
    }
    // Declared outside the steps because the pricing step fills them and the following one reads
    // them.
    bool conIva = false;
    vb::Currency precioConIva, precio;
    PasosValidacion(c, {
        [&] {
            // Only a list other than the last one empties the amount; the same list typed again
            // leaves it for the steps below.
            if (c.Valor != mUltimaLista) pon(A::Importe, QString());
        },
        [&] {
            if (!ExisteLista(c.Valor, nullptr)) FallaCampo(c, kListaInexistente);
        },
        [&] {
            QString articulo = celda(A::IdArticulo);
            QString fecha = TextoEncabezado(QStringLiteral("fecha"));
            QString codArtPro;
            vb::Currency precioLista;
            int32_t clase = c.ClasePR;
            // Decided by the visible text of the combo, so rewording that entry would change how
            // the line is priced.
            const bool porCuenta = CmbTC->Text().contains(QLatin1String("Factura por Cuenta y Orden"), Qt::CaseInsensitive);
            // The price depends on date, surcharge, currency and quantity as well as the list, so
            // those must be in place first. conIva and precioConIva come back through the
            // arguments; codArtPro and precioLista are not read afterwards.
            precio = mTotales->ImporteLista(c.Valor, clase, articulo, conIva, precioConIva, mTipoLista,
                                            util.TextoADouble(celda(A::AlicIva)), fecha,
                                            util.TextoACurrency(TextoEncabezado(QStringLiteral("PorcRecargo"))).ToDouble(),
                                            mMonedaCpte, codArtPro, precioLista, porCuenta, &g, false,
                                            util.TextoADouble(celda(A::Cantidad)));
        },
        [&] {
            // The same coefficient is applied to both prices, so the one with VAT and the one
            // without stay in the same unit.
            const double coeficiente = util.TextoADouble(celda(A::Coeficiente));
            pon(A::ImporteSinIva,
                vb::CStr(Stock::ConviertePrecioUnidad(precio, celda(A::TipoCoeficiente), coeficiente)));
            pon(A::PrecioConIva,
                vb::CStr(Stock::ConviertePrecioUnidad(precioConIva, celda(A::TipoCoeficiente), coeficiente)));
            pon(A::ListaConIva, conIva ? QStringLiteral("-1") : QStringLiteral("0"));
        },
        [&] { TotalizaLineaArticulo(c); },
        [&] { pon(A::ImporteUd, celda(A::Importe)); },
        [&] { mUltimaLista = c.Valor; },
    });
}

void FrmMvVentas::ValidaDepositoArticulo(ValidacionContexto& c) {
    ui::GridModel& g = *MSFlexGrid2;
    // An unknown deposit still gets its stock shown; the lookup's failure ends the field after.
    PasosValidacion(c, {
        [&] { LookUpCode(c, false); },
        [&] {
            // Stock is asked for with the article's base unit from the row, not with the unit the
            // line is sold in.
            const double stock = Stock::ControlStock(c.Valor, g.TextMatrix(g.Row(), A::IdArticulo),
                                                     g.TextMatrix(g.Row(), A::IdUnidadBase).trimmed());
            g.SetTextMatrix(g.Row(), A::StockDisponible, vb::CStr(vb::Variant(stock)));
        },
        [&] { mCmnCptes->MuestraDetalleArticulos(g, *StatB, 4); },
    });
}

// Returns only if the unit is good, since each refusal throws; callers can write the cell in their
// next step without testing anything. The lookup works on copies, so c.Valor is not altered.
void FrmMvVentas::UnidadValida(ValidacionContexto& c, const QString& Mensaje, bool BaseRequerida) {
    QString tabla = QStringLiteral("V_TA_UNIDAD");
    QString valor = c.Valor;
    QString campo = QStringLiteral("IDUNIDAD");
    if (!ModGlobal::BuscaRegistro(tabla, valor, campo, nullptr, ado::adBSTR)) FallaCampo(c, Mensaje);
    // Looks at the article of the current row, so the grid must be on the line being edited.
    if (BaseRequerida &&
        Stock::UnidadArticulo(MSFlexGrid2->TextMatrix(MSFlexGrid2->Row(), A::IdArticulo)).trimmed().isEmpty())
        FallaCampo(c, QStringLiteral("El Articulo Informado no Tiene Informada una Unidad Base"));
}

void FrmMvVentas::ValidaUnidad(ValidacionContexto& c) {
    ui::GridModel& g = *MSFlexGrid2;
    PasosValidacion(c, {
        [&] {
            UnidadValida(c,
                         QStringLiteral("La Unidad informada (") + c.Valor + QStringLiteral(") no existe!!!\r\n") +
                             QStringLiteral("Para el articulo ") + g.TextMatrix(g.Row(), A::IdArticulo),
                         true);
        },
        [&] { g.SetTextMatrix(g.Row(), A::IdUnidad, c.Valor); },
        [&] {
            // The unit is written even in a whole-voucher pass, but quantities and amounts are
            // then left as they are.
            if (mRevalidando) return;
            // Quantities come first, then the line, then its amounts, each building on the one
            // before. IdUnidadAnt is written last, so the previous unit is still in its cell while
            // they run.
            Stock::RecalculaCantidadesUnidadesFila(g);
            bool largoModificado = false;
            QString sinCampo;
            RecalculaLineaArticulo(largoModificado, nullptr, sinCampo);
            CalculaImportesLineaArticulo(false);
            g.SetTextMatrix(g.Row(), A::IdUnidadAnt, g.TextMatrix(g.Row(), A::IdUnidad));
        },
    });
}

// Changes only the unit the price refers to: quantities are not converted as in ValidaUnidad, but
// the line and its amounts are worked out again, in a whole-voucher pass too.
void FrmMvVentas::ValidaUnidadPrecio(ValidacionContexto& c) {
    ui::GridModel& g = *MSFlexGrid2;
    PasosValidacion(c, {
        [&] { UnidadValida(c, QStringLiteral("La Unidad informada no existe!!!"), true); },
        [&] { g.SetTextMatrix(g.Row(), A::UdPr, c.Valor); },
        [&] {
            bool largoModificado = false;
            QString sinCampo;
            RecalculaLineaArticulo(largoModificado, nullptr, sinCampo);
            CalculaImportesLineaArticulo(false);
        },
    });
}

// Checks existence alone: an article without a base unit is accepted, and this section writes
// nothing to the grid.
void FrmMvVentas::ValidaUnidadEquivalente(ValidacionContexto& c) {
    PasosValidacion(c, {[&] { UnidadValida(c, QStringLiteral("La Unidad informada no existe!!!"), false); }});
}
