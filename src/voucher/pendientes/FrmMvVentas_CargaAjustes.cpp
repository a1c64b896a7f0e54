// After the copy of a picked pending document: the order lines that stand for a substitute are
// entered again, the unit and stock of each line filled, a progress certificate's quantities put
// in; the header completed from the document with a reference to it; and the end every load
// shares (the save button offered, the insert menus closed for fixed lines, the split rules).
#include "voucher/pendientes/FrmMvVentas_CargaPendientes.h"
#include "voucher/FrmMvVentas.h"
#include "voucher/grabacion/GrabacionCpte.h"
#include "common/UtilTexto.h"
#include "cpte/ColumnasGrillas.h"
#include "common/ModGlobal_Objetos.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Keys.h"
#include "platform/ui/UtilVqToolbar.h"
#include "platform/vb/Conversions.h"
#include "stock/Stock.h"
#include "voucher/pantalla/FrmMvVentas_GrabarPasos.h"
#include <QAction>
#include <QCoreApplication>

namespace {

using ModGlobal::LiteralSQL;
using voucher::CargaPendiente;
using voucher::EsTipo;
using voucher::MismoTipo;
using voucher::TextoDe;
using voucher::VerdaderoDe;
using S = vb::TrappedStep;
namespace A = ColArticulos;

// The exemption box from a truth-valued field; Null clears it.
int Exento(ado::Recordset& rs, const char* campo) {
    return VerdaderoDe(rs, campo) ? ui::vbChecked : ui::vbUnchecked;
}

}  // namespace

// Builds lists of steps first and runs them at the end. lineaPedido and lineaCertificado hold the
// work for one line, and the looping steps run them row by row through fila, which the lambdas
// share by reference. The order matters: mCargaAutomatica is raised before lines are entered again
// and lowered after the line work, and lblTC must hold the type before the prepared-order step
// reads it.
void FrmMvVentas::AjustaLineasCargadas(CargaPendiente& c) {
    ui::GridModel& g = *MSFlexGrid2;
    const UtilTexto u;
    int ultima = 0;
    int fila = 1;
    std::vector<S> pasos = {
        {"CargaAutomatica", [&] {
             mCargaAutomatica = true;
             // Rows() counts row 0, which the loops skip: 4 rows give ultima = 3, and rows 1 to 3
             // are worked. It is taken before lines are entered again, so a row added by that does
             // not lengthen the order loop.
             ultima = g.Rows() - 1;
         }}};
    // The order lines, one by one: each of its steps may be retried or skipped on its own.
    std::vector<S> lineaPedido = {
        {"Sustituto",
         [&] {
             const QString codigo = u.Rellena(g.TextMatrix(fila, A::IdArticulo), 25);
             // Looks in the order's stored lines for this article's SUSTITUTO_DE. An empty answer
             // leaves the line as it was copied. The fixed type NP fits because the Pedido step
             // runs this list for orders alone.
             const QString sustituto = ModGlobal::gDB->DatosTabla(
                 QStringLiteral("V_MV_CPTEINSUMOS"), QStringLiteral("NP"), QStringLiteral("SUSTITUTO_DE"), QStringLiteral("TC"),
                 ado::adBSTR,
                 QStringLiteral("TC='NP' AND IDCOMPROBANTE = ") + LiteralSQL(c.IdCpteElegido) +
                     QStringLiteral(" AND IDARTICULO = ") + LiteralSQL(codigo));
             if (sustituto.trimmed().isEmpty()) return;
             // Entered again as if the operator typed its code.
             g.SetCurrentCell(fila, A::IdArticulo);
             // The sequence follows what typing does: current cell, double click, text in
             // txtEdit2, Return. The cell has to be set first, or the double click would find the
             // cell left current by an earlier row.
             MSFlexGrid2_DblClick();
             txtEdit2->SetText(g.TextMatrix(fila, A::IdArticulo));
             // The flag is off just while Return is handled, and gets its earlier value back
             // rather than true, so a window that had it off keeps it off.
             const bool mostrar = mMostrarStockEnConsultas;
             mMostrarStockEnConsultas = false;
             int tecla = ui::vbKeyReturn;
             txtEdit2_KeyDown(tecla, 0);
             mMostrarStockEnConsultas = mostrar;
         }},
        {"UMCB4",
         [&] {
             const QString codigo = u.Rellena(g.TextMatrix(fila, A::IdArticulo), 25);
             g.SetTextMatrix(fila, A::UMCB4,
                             ModGlobal::gDB->DatosTabla(QStringLiteral("v_ma_articulos"), codigo, QStringLiteral("UMCB4"),
                                                        QStringLiteral("IDARTICULO"), ado::adBSTR, QString(), false, true));
         }},
        {"Stock",
         [&] {
             // Stock is looked up just when mNoFacturaSinStock is on; otherwise StockDisponible
             // keeps what the copy left there.
             if (!mNoFacturaSinStock) return;
             const QString codigo = u.Rellena(g.TextMatrix(fila, A::IdArticulo), 25);
             // The warehouse is the one in the header box at this moment:
             // CompletaEncabezadoCargado, which brings the document's header values, runs later.
             const double stock = Stock::ControlStock(Campo(QStringLiteral("IdDeposito"))->Text(), codigo,
                                                      g.TextMatrix(fila, A::IdUnidadBase).trimmed());
             g.SetTextMatrix(fila, A::StockDisponible, vb::CStr(vb::Variant(stock)));
         }},
    };
    // The progress certificate's quantities, line by line.
    std::vector<S> lineaCertificado = {
        {"Certificado", [&] {
             // A key typed meanwhile must not act on half-adjusted lines.
             QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
             g.SetRow(fila);
             const QString codigo = u.Rellena(g.TextMatrix(fila, A::IdArticulo), 25);
             DB_Dll& db = ModGlobal::gDB.Get();
             const QString marca = QStringLiteral("'");
             // Adds up the document's stock movements for this article in one complement, the last
             // four characters of mCertificadoAvance. They go in unquoted, so they must be digits:
             // 0003 is compared as the number 3. With one article in the filter, the grouping
             // gives one row or none.
             QString sql = QStringLiteral(" Select  idarticulo, sum(Cantidad) as cantidad From v_mv_stock ") +
                           QStringLiteral(" WHERE  TC=") + db.SQLValue(vb::Variant(c.TCElegido), marca) +
                           QStringLiteral(" and  idcomprobante= ") + db.SQLValue(vb::Variant(c.IdCpteElegido), marca) +
                           QStringLiteral(" and  idcomplemento = ") + mCertificadoAvance.right(4) +
                           QStringLiteral("  and idarticulo = ") + LiteralSQL(codigo) +
                           QStringLiteral(" group by idarticulo");
             ado::Recordset rs;
             db.AbrirRecordset(sql, rs);
             // The stored sum changes sign on its way to the grid: -5 becomes 5. An article with
             // no movement gives no row and is set to 0, so the copied quantity does not survive.
             const QString cantidad = rs.EOF_()
                                          ? QStringLiteral("0")
                                          : vb::CStr(vb::Variant(-vb::CDbl(rs.Fields(QStringLiteral("Cantidad")).Value)));
             db.CierraRecordset(rs);
             g.SetTextMatrix(fila, A::Cantidad, cantidad);
             g.SetTextMatrix(fila, A::CantidadBase, cantidad);
         }}};

    pasos.push_back({"Pedido", [&] {
                         if (!MismoTipo(c.TCElegido, QStringLiteral("NP"))) return;
                         for (fila = 1; fila <= ultima && !c.Termina; ++fila) voucher::PasosCarga(c, lineaPedido);
                     }});
    pasos.push_back({"TipoAplicado", [&] { lblTC->SetCaption(c.TCElegido); }});
    pasos.push_back({"PedidoPreparado", [&] {
                         // mFacturaNPPreparadas was read from the settings by ChequeaCpteElegido
                         // when the order was picked, so that check has to come before this
                         // method.
                         if (!MismoTipo(lblTC->Caption(), QStringLiteral("NP")) || !mFacturaNPPreparadas) return;
                         CantidadesAFacturarNPPreparada(c.TCElegido, c.IdCpteElegido);
                         SeriesLotesNPPreparada(c.TCElegido, c.IdCpteElegido);
                     }});
    pasos.push_back({"CertificadoAvance", [&] {
                         if (mCertificadoAvance.isEmpty()) return;
                         // The rows are counted again here instead of using ultima, because
                         // entering order lines again or the prepared-order step may have changed
                         // the grid.
                         const int hasta = g.Rows() - 1;
                         for (fila = 1; fila <= hasta && !c.Termina; ++fila) voucher::PasosCarga(c, lineaCertificado);
                     }});
    // Lowers the flag that CargaCpteElegido and the first step here raise, before the header is
    // completed, so it does not stay on once the lines are done.
    pasos.push_back({"FinCargaAutomatica", [&] { mCargaAutomatica = false; }});
    if (!voucher::PasosCarga(c, pasos)) return;
    CompletaEncabezadoCargado(c);
    if (c.Termina) return;
    // The price check covers fewer types than the header step: PR and FC get their header values
    // but no check here.
    if (EsTipo(c.TCElegido, {"RM", "NP", "OT", "FP"}))
        voucher::PasosCarga(c, {{"Precios", [&] { ControlaDiferenciaPrecios(c.TCElegido); }}});
}

// Needs c.RsCpteElegido still open on the document's record. The result of the steps is not
// returned; the caller looks at c.Termina to know whether to go on.
void FrmMvVentas::CompletaEncabezadoCargado(CargaPendiente& c) {
    ado::Recordset& rs = c.RsCpteElegido;
    const auto caja = [this](const char* campo) { return Campo(QLatin1String(campo)); };
    const std::vector<S> pasos = {
        {"Reparto",
         [&] {
             if (!mPideNroReparto || mIdRepartoRM == 0) return;
             mIdReparto = mIdRepartoRM;
             txtReparto->SetText(QString::number(mIdRepartoRM));
         }},
        {"Encabezado",
         [&] {
             if (!EsTipo(c.TCElegido, {"RM", "NP", "OT", "FP", "PR", "FC"})) return;
             AsignaDatosEncabezadoCpte(rs);
             // The box is read after AsignaDatosEncabezadoCpte, so the reference goes behind
             // whatever text that call left. With an empty box, remito 000100001234A gives "RM
             // 000100001234A (date)".
             ui::TextBox* concepto = caja("CONCEPTO");
             concepto->SetText(concepto->Text().trimmed() + c.TCElegido + QStringLiteral(" ") + TextoDe(rs, "IdComprobante") +
                               QStringLiteral(" (") + vb::CStr(rs.Fields(QStringLiteral("fecha")).Value) +
                               QStringLiteral(")"));
         }},
        {"Numero",
         [&] {
             const QString id = c.IdCpteElegido;
             const bool propio = mModificacionPedidos || mModificacionRemitos;
             // Cuts the 13-character number by position: 000100001234A becomes 0001, 00001234 and
             // A. A voucher being modified gets it in its own boxes, a new one in the AP_ boxes as
             // the document it applies to.
             caja(propio ? "SUCURSAL" : "AP_SUCURSAL")->SetText(id.mid(0, 4));
             caja(propio ? "NUMERO" : "AP_NUMERO")->SetText(id.mid(4, 8));
             caja(propio ? "LETRA" : "AP_LETRA")->SetText(id.mid(12, 1));
             // A modified voucher keeps its own number, so the AP_ boxes are emptied; otherwise
             // they could still name a document from an earlier pick.
             if (propio)
                 for (const char* campo : {"AP_SUCURSAL", "AP_NUMERO", "AP_LETRA"}) caja(campo)->SetText(QString());
         }},
        {"TipoAplicado", [&] { lblTC->SetCaption(c.TCElegido); }},
        {"Exencion",
         [&] {
             // A proforma turned into an invoice starts with the three exemption boxes clear,
             // whatever the record says. Other combinations take them from the record.
             const bool proformaAFactura = MismoTipo(c.TCElegido, QStringLiteral("FP")) && MismoTipo(FNTC(), QStringLiteral("FC"));
             ChkInsumosExentos->SetValue(proformaAFactura ? ui::vbUnchecked : Exento(rs, "ExentoIvaArticulos"));
             ChkServiciosExentos->SetValue(proformaAFactura ? ui::vbUnchecked : Exento(rs, "ExentoIvaServicios"));
             ChkOtrosExentos->SetValue(proformaAFactura ? ui::vbUnchecked : Exento(rs, "ExentoIvaotros"));
         }},
        {"DetalleOn", [&] { DetalleOn(true); }},
    };
    voucher::PasosCarga(c, pasos);
}

void FrmMvVentas::CompletaCarga(CargaPendiente& c) {
    // Finds the word anywhere in the parameter, so FP also matches inside a longer word.
    const auto contiene = [](const char* palabra) {
        return ModGlobal::gParametroAdicional.contains(QLatin1String(palabra), Qt::CaseInsensitive);
    };
    const std::vector<S> pasos = {
        {"NCPE", [&] {
             if (MismoTipo(c.TCElegido, QStringLiteral("NCPE"))) CargaNCPE(c);
         }},
        {"BotonGrabar", [&] { voucher::BotonesGrabacion(*UtilVq1, true); }},
        {"Menus",
         [&] {
             // This step just disables. Fixed lines count for orders alone, while a locked detail
             // closes the menus for every type.
             if (!((MismoTipo(c.TCElegido, QStringLiteral("NP")) && mLineasDeOrigenFijas) || mDetalleBloqueado)) return;
             for (QAction* a : {MnuImportar, MnuInsertar, MnuInsertarBorrador, Mnu_LeerBalanza, MnuUltimosPrecios})
                 a->setEnabled(false);
         }},
        {"Quelan",
         [&] {
             if (!mFacturacionPedidosQuelan) return;
             const QString tipo = FNTC().trimmed();
             // The tests are independent: a parameter holding both FP and FacturaElectronica runs
             // both analyses on an FC voucher. tipo was read beforehand, so a type changed by one
             // call does not alter the later tests.
             if (contiene("FP")) Quelan_AnalizaComprobante(QStringLiteral("FP"));
             if (contiene("FacturaElectronica") && MismoTipo(tipo, QStringLiteral("FC")))
                 Quelan_AnalizaComprobante(QStringLiteral("FC"));
             if (ModGlobal::gParametroAdicional.trimmed().isEmpty() && EsTipo(tipo, {"FC", "FP"}))
                 Quelan_AnalizaComprobante(QString());
             // Without FP in the parameter the voucher ends as eFC with the type list open, and
             // that includes an empty parameter.
             if (!contiene("FP")) {
                 SeleccionaTC(ObtieneIndexTC(QStringLiteral("eFC")));
                 CmbTC->SetEnabled(true);
             }
         }},
        // The loaded lines came in without the editor, which shows the total as each line is
        // typed: the cashier sees the voucher's total at once.
        {"Total", [&] { MuestraTotalCpte(); }},
    };
    voucher::PasosCarga(c, pasos);
}
