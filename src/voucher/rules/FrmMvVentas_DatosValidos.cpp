// The whole voucher checked before it is saved: the electronic-voucher settings, every header box
// through the field validator, an empty detail, an article line without its quantity, the VAT rates, each article line again (unit,
// quantity, batch origin, mark-up, discount), the other-concept amounts, the line limit, the point
// of sale and number in their fixed widths, a letter, a total that is not negative.
#include "voucher/FrmMvVentas.h"
#include "accounting/ast.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Grillas.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_SQL.h"
#include "einvoice/ModFacturacionElectronica.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Format.h"
#include "platform/vb/Str.h"
#include "platform/vb/VbError.h"
#include "cpte/ColumnasGrillas.h"

namespace {

namespace A = ColArticulos;
namespace O = ColOtrosConceptos;

// Decides whether a voucher may be saved, running from configuration through header, detail and
// number to the total. The steps share mCampoConError: it is cleared once, raised by whichever
// check refuses, and read to skip the costlier checks that follow and to form the result. Header
// boxes and article lines go through the same CampoValida used while typing, with mRevalidando
// raised so that it can tell the two apart. The pass also changes the voucher: it fills in the
// province, gross amounts and lot origins, and pads the number boxes.
constexpr long kRojo = 255;

}  // namespace

// A few refusals return at once, but most just raise mCampoConError and let the closing checks
// run, so one attempt can show several messages.
bool FrmMvVentas::DatosValidos() {
    const UtilTexto util;
    try {
        const QString tc = FNTC().trimmed();

        if (ModFacturacionElectronica::gEsCreditoElectronico && ModGlobal::Cfg(QStringLiteral("CBU")).trimmed().isEmpty()) {
            ui::MsgBox(QStringLiteral("Los comprobantes de Credito Electronico debe informar el CBU, desde configuracion "
                                      "del sistema, solapa Factura Electronica"),
                       ui::vbInformation, QStringLiteral("Atencion"));
            return false;
        }
        // Empty text means there is no clash between this voucher and the point of sale; anything
        // else is the point of sale to name.
        const QString reservado = PuntoVentaElectronicoReservado();
        if (!reservado.isEmpty()) {
            ui::MsgBox(QStringLiteral("El punto de venta ") + reservado +
                           QStringLiteral(" esta configurado para comprobantes Electronicos, cambie el comprobante o "
                                          "punto de veta"),
                       ui::vbCritical, QStringLiteral("Aviso al Operador!!!"));
            return false;
        }

        const QString condIvaCliente = TextoEncabezado(QStringLiteral("CONDICIONIVA")).trimmed();
        // A voucher tied to a trip cannot also be marked for delivery, so the box is cleared and
        // locked.
        if (!mViaje.trimmed().isEmpty()) {
            ChkReparto->SetValue(0);
            ChkReparto->SetEnabled(false);
        }
        // Both flags must be lowered before the first check, because the checks below raise them
        // and do not lower them; a refusal from an earlier attempt would otherwise stand.
        mCampoConError = false;
        mCpteBloqueado = false;
        const bool origenLote = ModGlobal::CfgEsSI(QStringLiteral("IMPRIMEORIGENLOTE"));

        DatosValidosEncabezado();
        // The question is asked only once the header has passed, and answering Yes lets a voucher
        // without detail continue.
        if (!mCampoConError && !ModGlobal::HayDatosEnGrillas(MSFlexGrid1, MSFlexGrid2, MSFlexGrid3) &&
            ui::MsgBox(QStringLiteral("Atención!!!, no se han informado datos en el detalle del Comprobante, ¿Es esto "
                                      "Correcto?"),
                       ui::vbQuestion | ui::vbYesNo, QStringLiteral("Aviso al Operador!!!")) == ui::vbNo)
            mCampoConError = true;

        if (!mCampoConError && !CantidadesCompletas()) mCampoConError = true;

        // Also false when an error already stands, which is why the line-limit test below looks at
        // both flags.
        const bool tpv = !mCampoConError && EsModoTrabajoTPV();
        if (!mCampoConError) {
            // This only colours the lines; it does not refuse the voucher.
            if (mNoFacturaSinStock) MarcaLineasSinStock(tc);
            QString mensaje;
            if (!ModGlobal::ControlaCantidadAlicuotas(*MSFlexGrid2, mensaje)) {
                ui::MsgBox(mensaje, ui::vbInformation, QStringLiteral("Aviso"));
                mCampoConError = true;
                return false;
            }
            // The header pass left this flag down, so it is raised again for the lines;
            // CampoValida6 relies on it to tolerate a blocked article with quantity zero.
            mRevalidando = true;
            // Starts down and is raised by DatosValidosArticulos, so in TPV mode, where that pass
            // is skipped, it stays down.
            mCantidadesParciales = false;
            if (!tpv) {
                DatosValidosArticulos(tc, origenLote);
                DatosValidosOtrosConceptos(condIvaCliente);
            }
        }

        // The limit is not applied in TPV mode or to vouchers for which EsPorCuentaYOrden holds.
        if (!mCampoConError && !tpv && !EsPorCuentaYOrden()) {
            int16_t permitidas = 0;
            int16_t usadas = 0;
            if (!mCmnCptes->ValidaCantidadLineasCpte(tc, TextoEncabezado(QStringLiteral("LETRA")).trimmed(), MSFlexGrid1,
                                                     MSFlexGrid2, MSFlexGrid3, permitidas, usadas, 0,
                                                     mLineasAnteriores != 0)) {
                ui::MsgBox(QStringLiteral("La Cantidad de Lineas del Comprobante (") + vb::Str(vb::Variant(usadas)) +
                               QStringLiteral(") Supera a las autorizadas desde la Asignación de Comprobantes(") +
                               vb::Str(vb::Variant(permitidas)) + QStringLiteral(")"),
                           ui::vbCritical, QStringLiteral("Aviso al Operador"));
                mCampoConError = true;
            }
        }

        // Fixed widths for the stored key: branch 3 becomes "0003" and number 125 becomes
        // "00000125".
        const QString sucursal =
            vb::Format(vb::Variant(util.ValorEntero(TextoEncabezado(QStringLiteral("SUCURSAL")))), QStringLiteral("0000"));
        const QString numero =
            vb::Format(vb::Variant(util.ValorEntero(TextoEncabezado(QStringLiteral("NUMERO")))), QStringLiteral("00000000"));
        // An empty number box formats as "00000000" and lands here as 0. From this point the
        // checks run even if an earlier one failed.
        if (util.ValorEntero(numero) == 0) {
            ui::MsgBox(QStringLiteral("Debe informar el numero del Comprobante!"), ui::vbInformation,
                       QStringLiteral("Atención"));
            mCampoConError = true;
        }
        if (TextoEncabezado(QStringLiteral("LETRA")).trimmed().isEmpty()) {
            ui::MsgBox(QStringLiteral("Debe informar la Letra del Comprobante!"), ui::vbInformation,
                       QStringLiteral("Atención"));
            mCampoConError = true;
        }
        // The padded texts go into the boxes even when the voucher is refused; a header without
        // one of the boxes simply skips it.
        if (ui::TextBox* caja = Campo(QStringLiteral("SUCURSAL"))) caja->SetText(sucursal);
        if (ui::TextBox* caja = Campo(QStringLiteral("NUMERO"))) caja->SetText(numero);

        // Types RM and NP may have a negative total; for the others zero still passes. The article
        // pass has already refreshed the total when a line asked for it.
        if (!UnoDe(tc, {"RM", "NP"}) && mTotales->mTotal < vb::Currency()) {
            ui::MsgBox(QStringLiteral("El total del comprobante no puede ser inferior a 0"), ui::vbInformation,
                       QStringLiteral("Aviso al Operador!"));
            mCampoConError = true;
        }
        mRevalidando = false;
        return !mCampoConError;
    } catch (const vb::VbError&) {
        ui::MsgBox(QStringLiteral("Error en DatosValidos"), ui::vbOKOnly);
        return false;
    }
}

// Reports through mCampoConError and stops at the first box refused, leaving the later boxes
// unvisited.
void FrmMvVentas::DatosValidosEncabezado() {
    for (ui::TextBox* caja : TxtFields) {
        mRevalidando = true;
        if (caja->DataField().compare(QLatin1String("IDPROVINCIA"), Qt::CaseInsensitive) == 0) {
            // The province does not go through the validator; a blank one is taken from the
            // account's additional data and an existing one is kept.
            if (caja->Text().isEmpty())
                caja->SetText(ModGlobal::gDB->DatosTabla(QStringLiteral("MA_CUENTASADIC"),
                                                         TextoEncabezado(QStringLiteral("CUENTA")),
                                                         QStringLiteral("provincia")));
        } else {
            CampoValida(caja);
        }
        // Lowered before the refusal test, so both ways out of the loop leave it down.
        mRevalidando = false;
        if (mCampoConError) {
            // The operator goes on from the box the refusal names.
            if (caja->isEnabled() && caja->isVisibleTo(this)) caja->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

// Finds the first line with an article code but no quantity entered; rows without a code are
// ignored.
bool FrmMvVentas::CantidadesCompletas() {
    const UtilTexto util;
    ui::GridModel& g = *MSFlexGrid2;
    for (int i = g.FixedRows(); i < g.Rows(); ++i) {
        const QString codigo = g.TextMatrix(i, A::IdArticulo).trimmed();
        if (codigo.isEmpty() || util.NumeroIngresado(g.TextMatrix(i, A::Cantidad))) continue;
        // Row and column are set before the message so that the operator returns to the missing
        // cell.
        g.SetRow(i);
        g.SetCol(A::Cantidad);
        ui::MsgBox(QStringLiteral("Falta la cantidad del artículo ") + codigo, ui::vbCritical,
                   QStringLiteral("Aviso al Operador"));
        return false;
    }
    return true;
}

void FrmMvVentas::MarcaLineasSinStock(const QString& TC) {
    if (!UnoDe(TC, {"FP", "FC", "ND", "TK", "TKFC"})) return;
    const UtilTexto util;
    ui::GridModel& g = *MSFlexGrid2;
    for (int i = 0; i < g.Rows(); ++i) {
        // Stock equal to the quantity is enough: 5 against 5 stays plain, 3 against 5 is coloured.
        if (util.TextoADouble(g.TextMatrix(i, A::StockDisponible)) >= util.TextoADouble(g.TextMatrix(i, A::Cantidad)))
            continue;
        // In VB colours red is the low byte, so 255 is pure red.
        for (int c = 0; c < g.Cols(); ++c) g.SetCellBackColorAt(i, c, kRojo);
    }
}

// Replays each line through the shared editor as if it were typed again, which leaves the grid's
// current row on the last line visited.
void FrmMvVentas::DatosValidosArticulos(const QString& TC, bool OrigenLote) {
    const UtilTexto util;
    ui::GridModel& g = *MSFlexGrid2;
    // The editor takes the text, bound to the column, and goes to the validator; true when it passed.
    auto valida = [&](int columna, const QString& texto, bool textoPrimero) {
        // The discount puts its text in before the column is bound, the unit and quantity after;
        // keep each caller's order, since TextPropiedades works on the same editor.
        if (textoPrimero) txtEdit2->SetText(texto);
        mCmnCptes->TextPropiedades(*txtEdit2, columna);
        if (!textoPrimero) txtEdit2->SetText(texto);
        CampoValida(txtEdit2);
        return !mCampoConError;
    };
    // Each line re-validated is totalled by the validator; the voucher's total over every line is
    // computed once after the pass (not once per line, which made the pass grow with the square of
    // the lines). Nothing in a line's checks reads the voucher total but the action log, which the
    // pass writes with the total the voucher had when it began.
    mTotalDiferido = true;
    // Cleared so that only a total requested during this pass triggers the computation at the end.
    mTotalPendiente = false;
    // If a validator throws, the destructor still ends the deferral on the way to the catch in
    // DatosValidos, so later edits are not left without their total.
    struct Restaura {
        bool& diferido;
        ~Restaura() { diferido = false; }
    } restaura{mTotalDiferido};
    // Called on the spot so that each return leaves just the line loop; the pending total below is
    // still computed after a refused line.
    [&] {
        for (int i = 1; i < g.Rows(); ++i) {
            g.SetRow(i);
            g.SetCol(A::Cantidad);
            // Compares the cell texts, not their values, and comes before the skip, so a row
            // without an article takes part as well.
            if (g.TextMatrix(i, A::Cantidad) != g.TextMatrix(i, A::RestoPorAplicar)) mCantidadesParciales = true;
            const vb::Currency cantidad = util.TextoACurrency(g.TextMatrix(i, A::Cantidad));
            if (g.TextMatrix(i, A::IdArticulo).trimmed().isEmpty() || cantidad == vb::Currency()) continue;

            if (!valida(A::IdUnidad, g.TextMatrix(i, A::IdUnidad).trimmed(), false)) return;
            if (!valida(A::Cantidad, vb::CStr(cantidad), false)) return;
            // Only with IMPRIMEORIGENLOTE set; the origins become rows among the other concepts
            // before that grid has its own check.
            if (OrigenLote) AgregaOrigenLotes(LotesReales(g.TextMatrix(i, A::NroLote), g.TextMatrix(i, A::NroSerie)));
            if (!MarkUpLineaValido(TC, i)) return;
            const vb::Currency dto = util.TextoACurrency(g.TextMatrix(i, A::PorcDto));
            if (dto > vb::Currency() && !valida(A::PorcDto, vb::CStr(dto), true)) return;
            if (mCampoConError) return;
        }
    }();
    mTotalDiferido = false;
    // One computation serves the whole pass, with the VAT condition left in
    // mCondIvaTotalPendiente, and none is made when no line asked for it.
    if (mTotalPendiente) {
        mTotalPendiente = false;
        ActualizaTotalComprobante(mCondIvaTotalPendiente);
    }
}

// Takes lots separated by semicolons, so "L1;;L2" looks up two; a lot without a dispatch that has
// an origin adds nothing.
void FrmMvVentas::AgregaOrigenLotes(const QString& Lotes) {
    const UtilTexto util;
    ui::GridModel& otros = *MSFlexGrid3;
    for (const QString& lote : Lotes.split(QLatin1Char(';'))) {
        if (lote.trimmed().isEmpty()) continue;
        QString sql =
            QStringLiteral("SELECT NroLote, fecha, ControladoPor, Descripcion FROM stk_despachos WHERE NroLote = ") +
            ModGlobal::LiteralSQL(lote) + QStringLiteral(" AND IDORIGEN IS NOT NULL");
        ado::Recordset rs;
        ModGlobal::gDB->AbrirRecordset(sql, rs);
        // A query that did not open is passed over and the next lot is tried.
        if (rs.State() == 0) continue;
        if (!rs.EOF_()) {
            const QString texto = util.TextoCampo(rs.Fields(QStringLiteral("NroLote")).Value) + QStringLiteral(" Ent.") +
                                  util.TextoCampo(rs.Fields(QStringLiteral("fecha")).Value) + QStringLiteral(" Ad. ") +
                                  util.TextoCampo(rs.Fields(QStringLiteral("ControladoPor")).Value) +
                                  QStringLiteral(" Orig. ") +
                                  util.TextoCampo(rs.Fields(QStringLiteral("Descripcion")).Value);
            int32_t fila = 0;
            // The text stays in the grid after a refused save, so without this test the next
            // attempt would add the same origin again.
            if (!mCmnCptes->OtrosConceptosRepetidos(otros, texto, -1, fila)) {
                // Relies on the last row being the free one, and appends another to keep it so.
                otros.SetTextMatrix(otros.Rows() - 1, O::Detalle, texto);
                otros.SetRows(otros.Rows() + 1);
            }
        }
        rs.Close();
    }
}

// False only for types FC and RM below the family's base mark-up. For NP the voucher is marked as
// blocked but the line passes; the remaining types get a notice or an error code.
bool FrmMvVentas::MarkUpLineaValido(const QString& TC, int Fila) {
    const UtilTexto util;
    ui::GridModel& g = *MSFlexGrid2;
    // mMarkUpBase applies the rule by itself, whatever the voucher type.
    const bool aplica =
        (UnoDe(TC, {"NP", "FC", "ND", "RM", "FP"}) && ModGlobal::gPideClaveMarkUpBase && !mSoloNotasPedidoCD) ||
        mMarkUpBase;
    const vb::Currency base = util.TextoACurrency(g.TextMatrix(Fila, A::MKBaseFamilia));
    if (!aplica || base <= vb::Currency()) return true;

    const vb::Currency costo = util.TextoACurrency(g.TextMatrix(Fila, A::Costo));
    const vb::Currency precio = util.TextoACurrency(g.TextMatrix(Fila, A::ImporteSinIva));
    // Stands when cost or price is not positive, so such a line passes unless the base is above
    // 100.
    vb::Currency real = vb::Currency::FromDouble(100);
    if (costo > vb::Currency() && precio > vb::Currency()) {
        // Price 130 less discount 10 over cost 100 gives (120 / 100 - 1) x 100 = 20, which passes
        // a base of 20 and falls short of 25.
        const double neto = (precio - util.TextoACurrency(g.TextMatrix(Fila, A::ImporteDto))).ToDouble();
        real = vb::Currency::FromDouble((neto / costo.ToDouble() - 1) * 100);
    }
    if (real >= base) return true;

    bool falla = false;
    if (UnoDe(TC, {"FC", "RM"}))
        falla = true;
    else if (UnoDe(TC, {"NP"}))
        mCpteBloqueado = true;
    const QString m1 = QStringLiteral("Articulo: ") + g.TextMatrix(Fila, A::IdArticulo).trimmed() + QStringLiteral(" ") +
                       g.TextMatrix(Fila, A::Descripcion).trimmed() +
                       QStringLiteral("\r\nEl Mark UP Real informado (") + vb::CStr(real) +
                       QStringLiteral("%) esta por debajo del Mark Up base informado para la familia del producto! (") +
                       g.TextMatrix(Fila, A::MKBaseFamilia) + QStringLiteral("%)");
    // The blocked notice comes first; otherwise, with gPideClaveMarkUpBase on, the line gets code
    // "01" in CodError and no message is shown here.
    if (mCpteBloqueado)
        ui::MsgBox(m1 + QStringLiteral("\r\n\r\nEL COMPROBANTE QUEDARA BLOQUEADO HASTA SU APROBACION!"),
                   ui::vbInformation, QStringLiteral("Aviso al Operador!"));
    else if (ModGlobal::gPideClaveMarkUpBase)
        g.SetTextMatrix(Fila, A::CodError, QStringLiteral("01"));
    else
        ui::MsgBox(m1, ui::vbInformation, QStringLiteral("Aviso al Operador!"));
    if (falla) mCampoConError = true;
    return !falla;
}

// Brings each concept's gross amount into line with its net before saving; the net itself is not
// changed.
void FrmMvVentas::DatosValidosOtrosConceptos(const QString& CondIvaCliente) {
    const UtilTexto util;
    ui::GridModel& g = *MSFlexGrid3;
    for (int i = 1; i < g.Rows(); ++i) {
        const vb::Currency neto = util.TextoACurrency(g.TextMatrix(i, O::ImporteSinIva));
        const vb::Currency importe = util.TextoACurrency(g.TextMatrix(i, O::Importe));
        if (ChkOtrosExentos->Value() != 0) {
            // With the exempt box on, a positive net is copied as the gross, so no tax is added to
            // it; zero and negative nets take the branch by voucher letter.
            if (neto > vb::Currency()) {
                g.SetTextMatrix(i, O::Importe, g.TextMatrix(i, O::ImporteSinIva));
            } else if (neto == importe) {
                const QString letra = ast::ObtieneLetraCpte(mCondIvaEmpresa, CondIvaCliente);
                g.SetTextMatrix(i, O::Importe,
                                vb::CStr(mTotales->ImporteConIvaSegunLetra(neto, letra, false,
                                                                           ChkOtrosExentos->Value() == 1, 0)));
            }
        } else if (neto == importe) {
            // Reached only while gross equals net, the sign that tax has not been added. A row
            // already at 100 against 121 is left alone, so validating twice does not tax twice. An
            // Iva of "-1" keeps the gross equal to the net.
            if (g.TextMatrix(i, O::Iva) == QLatin1String("-1"))
                g.SetTextMatrix(i, O::Importe, g.TextMatrix(i, O::ImporteSinIva));
            else
                g.SetTextMatrix(i, O::Importe,
                                ModGlobal::FmtMoneda(vb::CStr(mTotales->ImporteConIva(neto, mPIVA)),
                                                     vb::Variant(ModGlobal::kDecimalesConfigurados), false));
        }
    }
}
