// Validator section of the article line's quantity: the typed text must be one number, negative
// only with the right, towards 0 only when returning goods on loan; the merge into an earlier
// order, the stock movement with its lots and series, the applicable maximum and the stock limit,
// then the units, the line total, the quantity offers, the line recompute and the action log.
#include "voucher/validation/FrmMvVentas_Validacion.h"
#include "voucher/FrmMvVentas.h"
#include "accounting/ast.h"
#include "common/ModGlobal_Acciones.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Grillas.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Format.h"
#include "stock/Stock.h"
#include "cpte/ColumnasGrillas.h"

namespace {

namespace A = ColArticulos;

// Both colours have the high bit set, which marks an OLE colour as an index into the system
// palette, so the shades follow the user's Windows settings.
constexpr long kColorResalteStock = static_cast<long>(0x80000018);   // tooltip background
constexpr long kColorNormal = static_cast<long>(0x80000005);         // window background

// Flags in the grid are text: "-1" is true, while "0", "1" and an empty cell are all false.
bool EsMenos1(const QString& celda) { return celda.trimmed() == QLatin1String("-1"); }

}  // namespace

// Works as an ordered list of steps that share `c` and `cantidad` by reference. The steps rely on
// FallaCampo not returning: what follows a failed check assumes that the check passed.
void FrmMvVentas::ValidaCantidad(ValidacionContexto& c) {
    ui::GridModel& g = *MSFlexGrid2;
    const UtilTexto util;
    // Taken once, so `celda` and `pon` stay on the line being checked even if a later step moves
    // the grid's current row. `totalizaLinea` reads g.Row() afresh instead.
    const int fila = g.Row();
    const auto celda = [&](int col) { return g.TextMatrix(fila, col); };
    const auto pon = [&](int col, const QString& texto) { g.SetTextMatrix(fila, col, texto); };
    const auto letra = [&] { return ast::ObtieneLetraCpte(mCondIvaEmpresa, c.CondIvaCliente); };
    const auto totalizaLinea = [&] {
        QString l = letra();
        mTotales->TotalizaLineaArticulos(g, g.Row(), l, celda(A::IdArticulo), false, false,
                                         ChkInsumosExentos->Value() == 1, true);
    };
    double cantidad = 0;   // the one number the text holds
    // Puts the quantity still stored in the cell back into the editor before failing, so the
    // rejected text does not stay on screen. This works only while the cell has not yet been
    // overwritten.
    const auto fallaVolviendo = [&](const char* mensaje) {
        c.Texto->SetText(celda(A::Cantidad));
        FallaCampo(c, QString::fromUtf8(mensaje));
    };
    PasosValidacion(c, {
        [&] {
            // Counts characters of the raw text, sign and separators included: "12345678,9" has 10
            // and passes, "-1234567,89" has 11 and is refused.
            if (c.Valor.size() <= 10) return;
            if (TxtAux2->Visible()) {
                TxtAux2->SetText(QString());
                TxtAux2_GotFocus();
            }
            FallaCampo(c, QStringLiteral("Cantidad Incorrecta!"));
        },
        // Only a number in the regional form; every later reading takes it, written plainly
        // (the digits as typed, so a quantity the formula box formatted keeps its decimals).
        [&] {
            const std::optional<QString> numero = util.NumeroIngresado(c.Valor);
            if (!numero) FallaCampo(c, UtilTexto::MensajeNumeroIngresado());
            // Valor, cantidad and the editor are set together, so the text and the number used by
            // later steps describe the same quantity.
            c.Valor = *numero;
            cantidad = util.TextoADouble(c.Valor);
            c.Texto->SetText(c.Valor);
        },
        [&] {
            // A negative quantity is let through while mRevalidando is set, whatever the right
            // says. Otherwise both the editor and the cell are emptied, so the earlier quantity is
            // not restored here.
            if (cantidad < 0 && !mRevalidando && !mPermiteCantidadNegativa) {
                c.Texto->SetText(QString());
                pon(A::Cantidad, QString());
                FallaCampo(c, QStringLiteral("No esta habilitado para ingresar cantidades en negativo"));
            }
        },
        // Goods lent on loan come back: the quantity is 0 or negative and only moves towards 0.
        [&] {
            if (!mDevolucionComodato) return;
            const vb::Currency nueva = vb::Currency::FromDouble(cantidad);
            // With -5 in the cell, -6 is refused here, 1 is refused by the next check, and -5, -3
            // and 0 pass. Comparing as Currency limits the test to four decimals.
            if (nueva < util.TextoACurrency(celda(A::Cantidad)))
                fallaVolviendo("La cantidad ingresada no puede ser menor a la cantidad original.");
            if (nueva > vb::Currency()) fallaVolviendo("La cantidad ingresada no puede ser mayor a cero");
        },
    });
    if (!celda(A::IdArticulo).trimmed().isEmpty()) {
        bool mueveStock = true;
        // The order matters. The merge comes first because it may take the row away; the stock
        // step sets the flags that the limits read and may change `cantidad`, so the limits must
        // test the quantity it leaves.
        PasosValidacion(c, {
            [&] { FusionaPedidoAnterior(c, cantidad); },
            [&] {
                if (!c.EsFacturaDeOT) mueveStock = MovimientoStockCantidad(c, cantidad);
            },
            [&] {
                if (!c.EsFacturaDeOT) LimitesCantidad(c, cantidad, mueveStock);
            },
            [&] {
                if (!verificaTalle(celda(A::IdArticulo))) {
                    // An ordinary line gets its new quantity here, once the limits have passed.
                    // Until then the cell normally holds the old one, which the stock step needs
                    // for its comparison.
                    pon(A::Cantidad, c.Valor);
                    return;
                }
                // The family's line became one line per member, each validated as its article and
                // given its quantity afterwards: their totals follow those quantities. The current
                // row is the one after them, so nothing else of this check is left to do.
                for (int r = fila; r < g.Row(); ++r) {
                    QString l = letra();
                    mTotales->TotalizaLineaArticulos(g, r, l, g.TextMatrix(r, A::IdArticulo), false, false,
                                                     ChkInsumosExentos->Value() == 1, true);
                }
                throw FinValidacion{FinValidacion::Inmediato};
            },
            [&] {
                if (mRevalidando) return;
                Stock::RecalculaCantidadesUnidadesFila(g);
                // Only lines flagged for equivalence go on to recompute the equivalent quantity,
                // the line and its amounts; the others stop after the unit recalculation.
                if (!EsMenos1(celda(A::PideEquivalencia))) return;
                CalculaCantidadEquivalente();
                bool largoModificado = false;
                RecalculaLineaArticulo(largoModificado, c.Texto, c.Campo);
                CalculaImportesLineaArticulo(false);
                pon(A::IdUnidadAnt, celda(A::IdUnidad));
            },
            [&] { totalizaLinea(); },
        });
    }
    // These steps also run for a line without an article, which skipped the whole block above.
    PasosValidacion(c, {
        [&] { CalculaImportesLineaArticulo(false); },
        // Quantity offers: the line's price for the quantity now on it.
        [&] {
            if (mRevalidando) return;
            // Both offer quantities at 0 or empty means the article has no quantity offer, so the
            // price already on the line stays.
            if (util.TextoADouble(celda(A::CantidadOf2)) + util.TextoADouble(celda(A::CantidadOf3)) <= 0) return;
            bool listaConIva = false;
            vb::Currency precioConIva, importeSinIva, precioCal;
            double cantidadEsp = 0;
            QString articulo = celda(A::IdArticulo);
            // VerPrecioEsp answers through its reference arguments. The thickness goes through
            // Val, so an empty cell is passed as "0" rather than as empty text.
            VerPrecioEsp(vb::Currency(), c.IdLista, articulo, listaConIva, precioConIva, importeSinIva, precioCal,
                         cantidadEsp, c.ClasePR, vb::CStr(vb::Variant(vb::Val(celda(A::Espesor)))),
                         vb::CStr(util.TextoACurrency(celda(A::Ancho))), celda(A::ColorDefault),
                         celda(A::SexoDefault));
            const vb::Variant configurados(ModGlobal::kDecimalesConfigurados);
            // Each price is formatted and read back, so the cells and the totals work with the
            // amount as formatted, not with extra decimals from the price lookup.
            importeSinIva = util.TextoACurrency(ModGlobal::FmtMoneda(vb::CStr(importeSinIva), configurados, false));
            precioConIva = util.TextoACurrency(ModGlobal::FmtMoneda(vb::CStr(precioConIva), configurados, false));
            pon(A::ImporteSinIva, vb::CStr(importeSinIva));
            pon(A::PrecioOld, vb::CStr(importeSinIva));
            pon(A::PrecioConIva, vb::CStr(precioConIva));
            pon(A::ListaConIva, listaConIva ? QStringLiteral("-1") : QStringLiteral("0"));
            // The line was totalled before with the former price, so it has to be totalled again
            // once the offer price is in the cells.
            totalizaLinea();
        },
    });
    RecomputeLine(c);
    // Comes after the recompute because the logged text is the voucher total, which must already
    // include this line's new quantity and price.
    PasosValidacion(c, {[&] {
        QString texto = vb::CStr(mTotales->mTotal);
        ModGlobal::RegistraAccionComprobante(mTC, mSucNroLetra, texto, false, false);
    }});
}

// Offers to put the typed quantity on an earlier order's line instead of adding a new one. The
// quantity replaces the stored one: an order for 5 with 3 typed becomes 3, not 8. Answering no
// leaves the current line to go through the remaining steps.
void FrmMvVentas::FusionaPedidoAnterior(ValidacionContexto& c, double Cantidad) {
    if (!MismoTexto(FNTC(), "NP") || !mSoloNotasPedidoCD || mRevalidando) return;
    ui::GridModel& g = *MSFlexGrid2;
    QString sql = SentenciaSQL1();
    // No statement: no earlier order can hold the article.
    if (sql.trimmed().isEmpty()) return;
    ado::Recordset rs;
    ModGlobal::gDB->AbrirRecordset(sql, rs);
    if (rs.State() != ado::adStateOpen || rs.EOF_()) return;
    const UtilTexto util;
    const QString pregunta = QStringLiteral("El articulo ") + g.TextMatrix(g.Row(), A::IdArticulo).trimmed() +
                             QStringLiteral(" ha sido solicitado en el\r\nPedido Nro: ") +
                             util.TextoCampo(rs.Fields(QStringLiteral("IdComprobante")).Value) +
                             QStringLiteral("\r\nCantidad pedida: ") +
                             util.TextoCampo(rs.Fields(QStringLiteral("Cantidad")).Value) +
                             QStringLiteral("\r\n¿Desea modificar la cantidad original del pedido?");
    if (ui::MsgBox(pregunta, ui::vbYesNo | ui::vbQuestion) != ui::vbYes) return;
    // Tells the other users of the context that this line is leaving the grid.
    c.LineaRetirada = true;
    // Both values as number literals: the typed text never enters the statement.
    QString update = QStringLiteral("UPDATE V_MV_CPTEINSUMOS SET CANTIDAD = ") +
                     ModGlobal::gDB->SQLValue(vb::Variant(Cantidad), QStringLiteral("@")) + QStringLiteral(" WHERE ID = ") +
                     ModGlobal::gDB->SQLValue(vb::Variant(vb::CDbl(rs.Fields(QStringLiteral("id")).Value)),
                                              QStringLiteral("@"));
    ModGlobal::gDB->EjecutaConsultaSQL(update);
    // A FlexGrid cannot remove its last non-fixed row, so with only the heading and one line left
    // the row is blanked instead.
    if (g.Rows() == 2)
        ModGlobal::LimpiaFilaGrilla(g, g.Row(), 0);
    else
        g.RemoveItem(g.Row());
    txtEdit2->SetText(QString());
    txtEdit2->SetVisible(false);
    // The change has succeeded, but it ends as a failure on purpose: the row is gone, and the
    // remaining steps would otherwise work on whatever line took its place.
    FallaCampo(c, QStringLiteral("Se han Modificado las cantidades del pedido anterior"));
}

// Returns whether this voucher moves stock, sets the two applied-voucher flags in `c`, and asks
// for lots, series or sizes where needed. `Cantidad` is a reference because the outgoing selection
// may change it.
bool FrmMvVentas::MovimientoStockCantidad(ValidacionContexto& c, double& Cantidad) {
    ui::GridModel& g = *MSFlexGrid2;
    const UtilTexto util;
    const int fila = g.Row();
    const auto celda = [&](int col) { return g.TextMatrix(fila, col); };
    const auto pon = [&](int col, const QString& texto) { g.SetTextMatrix(fila, col, texto); };
    // With 3 available, 5 is highlighted and 3 is not; a quantity of 0 always gets the normal
    // colour.
    if (ModGlobal::CfgEsSI(QStringLiteral("UsaResalteStockFacturacion")))
        g.SetCellBackColor(Cantidad != 0 && Cantidad > util.TextoADouble(celda(A::StockDisponible)) ? kColorResalteStock
                                                                                                      : kColorNormal);
    const QString pideLote = celda(A::PideLote).trimmed();
    // A "0" still counts as lot-controlled when automatic assignment is on, but an empty cell does
    // not.
    const bool lote = pideLote == QLatin1String("-1") || (pideLote == QLatin1String("0") && mAsignacionAutomaticaLoteING);
    const bool serie = EsMenos1(celda(A::PideSerie));
    const bool perecedero = EsMenos1(celda(A::Perecedero));
    const bool talle = EsMenos1(celda(A::PideTalle));
    const QString aplicado = lblTC->Caption().trimmed();
    const QString tc = FNTC().trimmed();
    const bool hayAplicado = !c.ApSucNroLetra.trimmed().isEmpty();
    c.EsFacturaDeRemito = MismoTexto(aplicado, "RM") && UnoDe(tc, {"FC", "TKFC", "TK", "FP"}) && hayAplicado;
    // TK is in the delivery note list but not in this one, so an order applied to a TK does not
    // set the flag.
    c.EsFacturaDePedido = MismoTexto(aplicado, "NP") && UnoDe(tc, {"FC", "TKFC", "FP"}) && hayAplicado;
    const QString tcAplicado = aplicado.isEmpty() ? QStringLiteral("FC") : aplicado;

    // Types not named below, credit notes among them, keep this value and so count as moving
    // stock.
    bool mueveStock = true;
    const bool descargaRemitos = ModGlobal::CfgEsSI(QStringLiteral("DescargaStockRemitos"));
    const QString tipo = mTC.trimmed();
    if (MismoTexto(tipo, "RM")) {
        mueveStock = descargaRemitos;
    } else if (UnoDe(tipo, {"FC", "TK", "TKFC"})) {
        if (c.EsFacturaDeRemito) {
            // Mirrors the RM case so the goods leave stock once: if delivery notes discharge it,
            // their invoice does not, and the other way round. RepartoPorRemito rules out the
            // invoice in either case.
            mueveStock = !descargaRemitos;
            if (RepartoPorRemito()) mueveStock = false;
        }
        if (c.EsFacturaDePedido) mueveStock = true;
    } else if (MismoTexto(tipo, "NP")) {
        mueveStock = false;
    }

    // Perishable alone does not open the selection; it only adds the lot request when series, lot
    // or size already calls for it.
    if (!((lote || serie || talle) && mueveStock)) return mueveStock;
    double q = Cantidad;
    // Lots chosen for another quantity no longer fit, so they are dropped. This must run before
    // the cell is overwritten; differences beyond four decimals, such as 2 against 2.00004, do not
    // count.
    if (vb::Currency::FromDouble(Cantidad) != util.TextoACurrency(celda(A::Cantidad))) pon(A::NroLote, QString());
    // Lots that survived the comparison above are kept without asking again. If the quantity
    // changed, the cell is now empty and the selection opens even while revalidating.
    if (mRevalidando && !celda(A::NroLote).trimmed().isEmpty()) return mueveStock;
    if (UnoDe(FNTC().trimmed(), {"NC", "NCFP"})) {
        if (serie) {
            QString s = celda(A::NroSerie);
            if (!mRevalidando) {
                QString loteNvo;
                CmnCptesStock::PideSerieLote(celda(A::IdArticulo), Cantidad, celda(A::NroSerie), celda(A::NroLote),
                                             s, loteNvo, serie, lote || perecedero, talle);
                pon(A::NroSerie, s);
            } else if (s.trimmed().isEmpty()) {
                FallaCampo(c, QStringLiteral("Debe informar el nro de serie para el articulo ") + celda(A::IdArticulo));
            }
        } else {
            // The line's own lot takes precedence; with an empty cell, whatever mLoteDespacho
            // already holds goes into the check, and the result is written to the line.
            if (!celda(A::NroLote).trimmed().isEmpty()) mLoteDespacho = celda(A::NroLote).trimmed();
            ValidaLoteIngreso(tcAplicado, mLoteDespacho, mLoteOrigen, mLoteAduana);
            pon(A::NroLote, mLoteDespacho);
        }
        return mueveStock;
    }
    QString seriesLoteNvo, cantidadesNvo, deposito = celda(A::IdDeposito);
    CmnCptesStock::PideSerieLote_Salidas(g, celda(A::IdArticulo), celda(A::Descripcion), q, celda(A::NroLote),
                                         celda(A::NroSerie), seriesLoteNvo, cantidadesNvo, lote || perecedero || talle,
                                         serie, talle, deposito, ChkLote->Value() != 0);
    pon(A::NroLote, seriesLoteNvo);
    pon(A::NroSerie, cantidadesNvo);
    // The selection may settle on another quantity. If 5 was typed and `q` comes back as 3, the
    // editor, the cell, Valor and the caller's variable must all become 3, or the limits and
    // totals would use different figures.
    c.Texto->SetText(vb::CStr(vb::Variant(q)));
    pon(A::Cantidad, c.Texto->Text());
    c.Valor = c.Texto->Text();
    Cantidad = q;
    return mueveStock;
}

// Relies on the applied-voucher flags that MovimientoStockCantidad has just set in `c`, so it must
// run after it.
void FrmMvVentas::LimitesCantidad(ValidacionContexto& c, double Cantidad, bool MueveStock) {
    ui::GridModel& g = *MSFlexGrid2;
    const UtilTexto util;
    const int fila = g.Row();
    const auto celda = [&](int col) { return g.TextMatrix(fila, col); };
    const double maximo = vb::Val(celda(A::RestoPorAplicar));
    const auto controlaMaximo = [&] {
        // A maximum of 0, which is also what an empty cell gives, means no limit. With 10, a
        // quantity of 10 passes and 10.5 fails.
        if (Cantidad > maximo && maximo > 0)
            FallaCampo(c, QStringLiteral("La cantidad supera el maximo disponible\r") +
                              QStringLiteral("Máximo Disponible a aplicar en este comprobante ") +
                              vb::Format(maximo, QStringLiteral("########0.00")));
    };
    if ((c.EsFacturaDePedido || c.EsFacturaDeRemito) && !mRevalidando && mCargadoDesdePendientes) controlaMaximo();
    // Delivery notes are held to the maximum even while revalidating, whereas orders are checked
    // only outside it.
    if (c.EsFacturaDeRemito && mCargadoDesdePendientes) controlaMaximo();
    // Returns and vouchers that leave stock alone are exempt. A quantity equal to the available
    // stock is accepted, and only the listed voucher types are stopped.
    if (Cantidad > 0 && mNoFacturaSinStock && MueveStock) {
        const vb::Currency stock = util.TextoACurrency(celda(A::StockDisponible));
        if (vb::Currency::FromDouble(Cantidad) > stock && UnoDe(FNTC().trimmed(), {"FP", "FC", "ND", "TK", "TKFC"}))
            FallaCampo(c, QStringLiteral("La cantidad informada supera el Stock Disponible: ") + vb::CStr(stock) +
                              QStringLiteral(" ") + celda(A::IdArticulo));
    }
    // Reached only when no limit has stopped the line, and only while revalidating.
    if (mRevalidando) MarcaStockBajoMinimo(c.Valor, util.TextoADouble(celda(A::StockDisponible)));
}
