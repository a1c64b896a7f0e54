// The save command of the voucher window (toolbar GRABAR, F2): the voucher completed, the
// validator, the totals and payment window and its checks, the retry point, the line check, the
// save step and the renumbering loop. Each phase answers where the command goes next; the save
// step, the follow-ups and the closing steps are in FrmMvVentas_GrabarPaso.cpp and
// FrmMvVentas_GrabarCierre.cpp.
#include "voucher/FrmMvVentas.h"
#include "voucher/ServiciosVentana.h"
#include "voucher/grabacion/GrabacionCpte.h"
#include "voucher/grabacion/CpteAGrabar.h"
#include "voucher/pantalla/FrmMvVentas_GrabarPasos.h"
#include "accounting/ast.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Globales.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_SQL.h"
#include "documents/FrmDatosReparto.h"
#include "einvoice/FrmSistemaDeTransmisionFacturaDeCredito.h"
#include "einvoice/ModFacturacionElectronica.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Operator.h"
#include "platform/ui/UtilVqToolbar.h"
#include "platform/vb/Conversions.h"
#include <QApplication>
#include <QCursor>
#include <cmath>
#include <memory>

using Paso = FrmMvVentas::PasoGrabacion;
using voucher::EsTipo;
using ModFacturacionElectronica::gEsCreditoElectronico;
using ModFacturacionElectronica::gEsElectronica;

namespace {

// A yes/no value read as text: a non-zero number or a true word.
bool EsVerdadero(const QString& v) {
    // A numeric text is judged by value, so "-1" and "0.5" are true and "0" is false. Only text
    // that is no number is compared with the two words, ignoring case, so empty text or an unknown
    // word is false.
    const QString t = v.trimmed();
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (ok) return d != 0;
    return t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
           t.compare(QLatin1String("Verdadero"), Qt::CaseInsensitive) == 0;
}

const QString kAviso = QStringLiteral("Aviso al Operador");

}  // namespace

// CompletaCpte and ChequeosCpte run once, and only PuntoReintento and GrabaCpte are repeated. A
// renumbered voucher is therefore saved again without asking the operator for delivery data,
// totals or payments a second time.
Paso FrmMvVentas::ComandoGrabar(voucher::GrabacionCpte& g) {
    Paso p = CompletaCpte(g);
    if (p == Paso::Sigue) p = ChequeosCpte(g);
    bool grabado = false;
    while (p == Paso::Sigue) {
        p = PuntoReintento(g);
        if (p != Paso::Sigue) break;
        p = GrabaCpte(g);
        // The paired voucher's answer replaces the first one, so it goes through the same tests
        // below: it can ask for another round, count as saved, or leave the loop.
        if (p == Paso::CpteAsociado) p = GrabaCpteAsociado(g);
        // Reintento has to become Sigue again, because the loop condition only lets Sigue through.
        // Any other outcome reaches the break at the bottom.
        if (p == Paso::Reintento) {
            p = Paso::Sigue;
            continue;
        }
        if (p == Paso::Sigue) {
            // Set before the follow-ups run, so whatever SeguimientoGrabacion answers, a voucher
            // already stored is not marked as failed below.
            grabado = true;
            p = SeguimientoGrabacion(g);
        }
        break;
    }
    // The command's outcome: a way out before the follow-ups stored nothing, whatever the step
    // that left it had put into the refusal flag (a refused totals window leaves it clear).
    if (!grabado) mCampoConError = true;
    // Only these three outcomes go through the closing steps. Para and SalidaDirecta return as
    // they are, so a step that answers with either must first undo the saving state it finds, as
    // the fiscal maximum and the line check do.
    if (p == Paso::Cierre || p == Paso::FinComun || p == Paso::CierreTrasFalla) p = PasosCierre(g, p);
    return p;
}

// ---- the voucher completed before the checks ----

// The MiPyME invoice's transmission system the operator picks: " SCA" or " ADC", empty when the
// dialog is cancelled (the save goes on without it, and the agency says what it misses).
QString FrmMvVentas::FrmSistemaDeTransmisionFacturaDeCredito() {
    ::FrmSistemaDeTransmisionFacturaDeCredito dialogo(this);
    // The dialog class and this method share a name, so the declaration above needs the leading
    // "::"; inside the class the bare name means the method.
    dialogo.Mostrar();
    return dialogo.pAcepto ? dialogo.pSistemaDeTransmisionMiPymeFCE : QString();
}

// The steps run in the order listed and write into the window's fields and g.Comando, which the
// later phases read. A step that refuses sets siguiente to Para, and the command then ends without
// the closing steps.
Paso FrmMvVentas::CompletaCpte(voucher::GrabacionCpte& g) {
    const UtilTexto util;
    Paso siguiente = Paso::Sigue;
    std::unique_ptr<FrmDatosReparto> reparto;
    auto campo = [this](const char* c) { return TextoEncabezado(QLatin1String(c)); };
    // Destroys the delivery window. The caja reference in the Reparto step points into that
    // window, so the boxes must be read before this is called and not touched after it.
    auto cierraReparto = [&reparto] { reparto.reset(); };
    Paso r = voucher::CorrePasos(
        {
            {QStringLiteral("Anchos"), [this] { GuardaAnchoColumnasGrilla(); }},
            {QStringLiteral("Entrega"),
             [this, &util] {
                 mMotivoAutorizacion.clear();
                 mLugarEntrega = util.AjustaTexto(mLugarEntrega, 200);
             }},
            {QStringLiteral("MiPyME"),
             [this] {
                 if (!gEsCreditoElectronico) return;
                 mSistemaTransmisionFCE.clear();
                 mSistemaTransmisionFCE = FrmSistemaDeTransmisionFacturaDeCredito();
             }},
            {QStringLiteral("RecomendadoPor"),
             [this, &siguiente] {
                 // Applies to type NP only, and only when the setting asks for it. A box that
                 // already holds text is left alone and nothing is asked.
                 if (!ModGlobal::CfgEsSI(QStringLiteral("valida_recomendadopor_NP")) || !EsTipo(FNTC(), {"NP"})) return;
                 ui::TextBox* caja = Campo(QStringLiteral("recomendado_por"));
                 if (caja == nullptr || !caja->Text().trimmed().isEmpty()) return;
                 // There are two ways out: a non-empty answer is stored and the save goes on, or
                 // the operator declines to try again and the save stops with the box emptied. An
                 // empty answer followed by Yes asks again.
                 for (;;) {
                     const QString dato = ui::Op().InputBox(QStringLiteral("Ingrese el dato Recomendado por : "),
                                                            QStringLiteral("Recomendado Por"), caja->Text());
                     if (!dato.isEmpty()) {
                         caja->SetText(dato);
                         return;
                     }
                     if (ui::Op().MsgBox(
                             QStringLiteral("Debe ingresar el campo recomendado por para continuar. ¿Ingresar?"),
                             ui::vbYesNo | ui::vbInformation, kAviso) != ui::vbYes)
                         break;
                 }
                 caja->SetText(QString());
                 ui::Op().MsgBox(QStringLiteral("No podra continuar con la Nota de Pedido hasta informar el campo"),
                                 ui::vbInformation, QStringLiteral("Aviso"));
                 siguiente = Paso::Para;
             }},
            {QStringLiteral("Reparto"),
             [&] {
                 FNTC();   // the decoder sets the delivery-note variant of the chosen entry
                 // Any state other than unchecked counts as ticked, but a hidden box never does,
                 // nor does a voucher with mEnReparto set.
                 const bool tildado = ChkReparto->Visible() && ChkReparto->Value() != ui::vbUnchecked && !mEnReparto;
                 // Delivery data is asked when there are articles and either the box is ticked or
                 // mPideLugarEntrega is set. With mEsRemitoTransporte it is asked even when there
                 // are no articles.
                 if (!((HayArticulos() && (tildado || mPideLugarEntrega)) || mEsRemitoTransporte)) return;
                 reparto = std::make_unique<FrmDatosReparto>(this);
                 // The boxes are used by position: 0 is the delivery date, 1 and 2 the two halves
                 // of the delivery place, 3 the driver and 4 the zone. Reordering them in the
                 // window would silently mix these values here.
                 std::vector<ui::TextBox*>& caja = reparto->TxtFields;
                 auto zona = [&] {
                     return ModGlobal::gDB->DatosTabla(QStringLiteral("MA_CUENTASADIC"), campo("CUENTA"),
                                                       QStringLiteral("ZONA"), QStringLiteral("Codigo"));
                 };
                 bool transporte = false;
                 // When mCuentaPrincipal is a code found in VT_PROVEEDORES, the delivery place
                 // comes from that record. Otherwise transporte stays false and the voucher's own
                 // values are used further down.
                 if (!mCuentaPrincipal.trimmed().isEmpty()) {
                     ado::Recordset rs;
                     transporte = ModGlobal::gDB->ExisteEnTabla(QStringLiteral("VT_PROVEEDORES"), mCuentaPrincipal,
                                                                QStringLiteral("CODIGO"), &rs, ado::adBSTR, QString(), true);
                     if (transporte) {
                         if (caja[0]->Text().isEmpty()) caja[0]->SetText(campo("Fecha"));
                         // In this branch the place and the zone replace whatever the window held,
                         // while the date above only fills an empty box. The driver is not filled
                         // from the record.
                         caja[1]->SetText(util.TextoCampo(rs.Fields(QStringLiteral("razon_social")).Value));
                         const QString domicilio = util.TextoCampo(rs.Fields(QStringLiteral("Calle")).Value).trimmed() +
                                                   QStringLiteral(" ") +
                                                   util.TextoCampo(rs.Fields(QStringLiteral("Numero")).Value).trimmed() +
                                                   QStringLiteral("  ") +
                                                   util.TextoCampo(rs.Fields(QStringLiteral("Localidad")).Value).trimmed();
                         // Cut to 100 characters because the place is kept as two halves of 100,
                         // and this box is the second half.
                         caja[2]->SetText(domicilio.left(100));
                         caja[4]->SetText(zona());
                     }
                     ModGlobal::gDB->CierraRecordset(rs);
                 }
                 if (!transporte) {
                     // What the delivery data window accepted stands before the voucher's own.
                     const QString zonaAceptada = util.TextoCampo(mZonaCliente).trimmed();
                     // Each box is filled only if empty, so a value the window already shows wins.
                     // The zone falls back to the account's entry in MA_CUENTASADIC only when
                     // mZonaCliente is blank.
                     if (caja[3]->Text().isEmpty()) caja[3]->SetText(mChofer.trimmed());
                     if (caja[0]->Text().isEmpty())
                         caja[0]->SetText(mFechaEntrega.trimmed().isEmpty() ? campo("Fecha") : mFechaEntrega);
                     // Characters 0 to 99 go to the first box and 100 to 199 to the second, the
                     // reverse of how the two boxes are joined at the end of this step.
                     if (caja[1]->Text().isEmpty()) caja[1]->SetText(mLugarEntrega.mid(0, 100));
                     if (caja[2]->Text().isEmpty()) caja[2]->SetText(mLugarEntrega.mid(100, 100));
                     if (caja[4]->Text().isEmpty()) caja[4]->SetText(zonaAceptada.isEmpty() ? zona() : zonaAceptada);
                 }
                 for (ui::TextBox* t : caja) t->SetText(t->Text().trimmed());
                 // Tested after the trim above, so a driver made only of blanks also gets the
                 // stored default. The default is used only with mRemitosReparto.
                 if (caja[3]->Text().isEmpty() && mRemitosReparto)
                     caja[3]->SetText(ModGlobal::Cfg(QStringLiteral("ChoferRepartoDefault")));
                 // With this setting on, the window is never shown and the prefilled boxes are
                 // taken as if the operator had accepted them. Otherwise closing it without
                 // accepting stops the save.
                 if (!ModGlobal::CfgEsSI(QStringLiteral("IncluirEnRepartoNoPideChofer"))) {
                     reparto->Mostrar();
                     if (!reparto->Aceptar) {
                         cierraReparto();
                         siguiente = Paso::Para;
                         return;
                     }
                 }
                 mChofer = caja[3]->Text();
                 if (mRemitosReparto) {
                     // Checked after the window, so it also covers the case where the window was
                     // skipped and no default driver was stored.
                     if (mChofer.trimmed().isEmpty()) {
                         cierraReparto();
                         ui::Op().MsgBox(QStringLiteral("DEBE INFORMAR EL CODIGO DE CHOFER"), ui::vbInformation,
                                         QStringLiteral("Aviso al operador"));
                         siguiente = Paso::Para;
                         return;
                     }
                     // The driver used now becomes the default that the next voucher with
                     // mRemitosReparto is prefilled with.
                     ModGlobal::GrabaCfg(QStringLiteral("ChoferRepartoDefault"), vb::Variant(mChofer.trimmed()),
                                         QString(), false, QStringLiteral("DATOS"));
                 }
                 mFechaEntrega = caja[0]->Text();
                 // Each half is fitted to 100 characters before joining. If the first half were
                 // shorter, the second would start before position 100 and be split wrongly when
                 // the boxes are filled again.
                 mLugarEntrega = util.AjustaTexto(caja[1]->Text(), 100) + util.AjustaTexto(caja[2]->Text(), 100);
                 mZonaCliente = vb::Variant(caja[4]->Text().trimmed());
                 cierraReparto();
             }},
            {QStringLiteral("Claves"),
             [&] {
                 // The parts are joined without separators and only the outer blanks are trimmed.
                 // With "0001", "00000123" and "A" the key is "000100000123A". The AP_ key is the
                 // one later used to look up the source order by IDCOMPROBANTE.
                 g.Comando.SucNroLetra = (campo("SUCURSAL") + campo("NUMERO") + campo("LETRA")).trimmed();
                 g.Comando.AP_SucNroLetra = (campo("AP_SUCURSAL") + campo("AP_NUMERO") + campo("AP_LETRA")).trimmed();
             }},
            {QStringLiteral("MediosDePago"),
             [this, &g] {
                 // The condition's days give the starting answer, and every later rule can only
                 // turn it off. With 0 days an FC keeps asking for payments, with 30 days it does
                 // not, and an NP does not even with 0 days.
                 g.Comando.PideMediosDePago = g.Comando.DiasCondicion < 1;
                 if (EsTipo(FNTC(), {"NP", "PR", "REC"})) g.Comando.PideMediosDePago = false;
                 if (EsTipo(FNTC(), {"FP"}) && mProformaSinRegistracion) g.Comando.PideMediosDePago = false;
                 if (mDebitosProveedores) g.Comando.PideMediosDePago = false;
                 // The type is read from the last four characters of the chosen entry, so an entry
                 // ending in "  RM" matches. UsaRemitoContado keeps the payment question for it.
                 if (CmbTC->Text().right(4).trimmed().compare(QLatin1String("RM"), Qt::CaseInsensitive) == 0 &&
                     !ModGlobal::CfgEsSI(QStringLiteral("UsaRemitoContado")))
                     g.Comando.PideMediosDePago = false;
             }},
            {QStringLiteral("Moneda"),
             [this] {
                 // Nothing selected (-1) and the first entry (0) both skip this step; only a later
                 // entry loads a quotation and warns the operator.
                 if (!CmbMoneda->Visible() || CmbMoneda->ListIndex() <= 0) return;
                 CargaMonedaCotizacion();
                 // The quotation is loaded before this message because the text shown ends with
                 // the combo's tooltip.
                 if (EsTipo(FNTC(), {"FC", "NC", "NCFP", "ND"}))
                     ui::Op().MsgBox(
                         QStringLiteral("Los Totales estan expresados en la moneda ") + CmbMoneda->Text() +
                             QStringLiteral(", recuerde que para su registracion al Libro de IVA, y control en Cuenta "
                                            "Corriente, se realizará la conversión a la moneda local, segun cotización "
                                            "actual: ") +
                             CmbMoneda->toolTip(),
                         ui::vbInformation, QStringLiteral("Aviso al operador"));
             }},
            {QStringLiteral("MediosDePagoPorModo"),
             [this, &g] {
                 // mSoloRemitos is dropped first when the type is not RM, so a leftover flag
                 // cannot suppress the payments of another kind of voucher in the next line.
                 if (mSoloRemitos && !EsTipo(FNTC(), {"RM"})) mSoloRemitos = false;
                 if (mSoloRemitos) g.Comando.PideMediosDePago = false;
                 if (mSoloNotasPedido) g.Comando.PideMediosDePago = false;
                 if (lblTC->Caption().trimmed().compare(QLatin1String("RM"), Qt::CaseInsensitive) == 0 &&
                     g.Comando.PideMediosDePago && TextoEncabezado(QStringLiteral("AP_SUCURSAL")).trimmed() == QLatin1String("9999"))
                     g.Comando.PideMediosDePago = false;
             }},
            {QStringLiteral("Revalidacion"),
             [this] {
                 // Kept as the last step so that a refusal in an earlier one, which ends the
                 // command without the closing steps, leaves neither flag raised.
                 mRevalidando = true;
                 mGrabando = true;
             }},
        },
        siguiente);
    return r;
}

// ---- checks, totals and payment ----

Paso FrmMvVentas::ChequeosCpte(voucher::GrabacionCpte& g) {
    const UtilTexto util;
    // By now mGrabando and mRevalidando are raised, so refusals in this phase answer FinComun and
    // not Para: that outcome is the one ComandoGrabar sends through PasosCierre.
    Paso siguiente = Paso::Sigue;
    auto refusal = [](const QString& m) { ui::Op().MsgBox(m, ui::vbOKOnly | ui::vbInformation, kAviso); };
    // These two helpers only tell the operator; the step that calls them must still set siguiente,
    // or the save would go on. Type TK gets a second message about the sale condition.
    auto cobroCorto = [this, refusal] {
        refusal(QStringLiteral("Total Cobrado incorrecto -Vuelva a intentarlo"));
        if (EsTipo(FNTC(), {"TK"}))
            refusal(QStringLiteral("Los comprobantes TK deben ser cancelados de Contado, cambie la condicion de venta a "
                                   "Contado y vuelva a grabar el comprobante, si no ingresa los medios de pago no puede "
                                   "grabarlo..."));
    };
    auto cobroExcede = [refusal] { refusal(QStringLiteral("Total Cobrado supera el Total Facturado - Vuelva a intentarlo")); };
    return voucher::CorrePasos(
        {
            {QStringLiteral("DatosValidos"),
             [this, &siguiente] {
                 // The validator may fill boxes from the customer: their widths are checked after it.
                 if (!DatosValidos() || !LargosValidos()) siguiente = Paso::FinComun;
             }},
            {QStringLiteral("Pedido"),
             [this, &g] {
                 g.Comando.TCAplicado = lblTC->Caption().trimmed();
                 // Decides whether the source order is closed although quantities were left over.
                 // It matters only for a voucher applied to an NP with partial quantities, and not
                 // while orders themselves are being modified.
                 if (mModificacionPedidos || !EsTipo(g.Comando.TCAplicado, {"NP"}) || !mCantidadesParciales) return;
                 if (ModGlobal::CfgEsSI(QStringLiteral("FINALIZARSIEMPREPEDIDOS"))) {
                     mFinalizarPedido = true;
                     return;
                 }
                 const QString v = ModGlobal::gDB->DatosTabla(
                     QStringLiteral("V_MV_CPTE"), g.Comando.TCAplicado, QStringLiteral("CERRADA"), QStringLiteral("TC"),
                     ado::adBSTR, QStringLiteral("IDCOMPROBANTE = '") + ModGlobal::Apostrofos(g.Comando.AP_SucNroLetra) +
                                      QStringLiteral("'"));
                 const QString t = v.trimmed();
                 // CERRADA arrives as text, so an order counts as still open when the value is
                 // empty, "Falso", "False" or "0". Only then is the operator asked, and with
                 // mAnalizandoPresentacion the answer is No without asking.
                 if (t.isEmpty() || t.compare(QLatin1String("Falso"), Qt::CaseInsensitive) == 0 ||
                     t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 || t == QLatin1String("0")) {
                     if (mAnalizandoPresentacion) {
                         mFinalizarPedido = false;
                         return;
                     }
                     mFinalizarPedido =
                         ui::Op().MsgBox(QStringLiteral("La nota de pedido ") + g.Comando.AP_SucNroLetra +
                                             QStringLiteral(" quedará con artículos pendientes.") + QStringLiteral("\r\n") +
                                             QStringLiteral("¿Desea Finalizar la Nota de Pedido?"),
                                         ui::vbYesNo | ui::vbQuestion, QStringLiteral("ATENCIÓN")) == ui::vbYes;
                     return;
                 }
                 // Reached only when the value is none of the open forms, so an order already
                 // marked closed stays closed without a question.
                 mFinalizarPedido = EsVerdadero(v);
             }},
            {QStringLiteral("Titulo"), [this] { ActualizaTituloVentana(); }},
            {QStringLiteral("Autorizacion"),
             [this, &siguiente] {
                 if (gAutorizacionNP && pCerrar) siguiente = Paso::FinComun;
             }},
            {QStringLiteral("Contexto"),
             [&] {
                 clsTotales& t = mTotales.Get();
                 // A save that ended releases the totals object: the one made again must still
                 // hand this window to its totals window, or the card surcharge is never billed.
                 t.Ventana = this;
                 FNTC();   // the cash-ticket flag as the decoder leaves it
                 t.mNoMostrarMediosDePago = !g.Comando.PideMediosDePago;
                 t.mEsFacturaContado = mEsFacturaContado;
                 t.mTotalCobrarComanda = vb::Currency();
                 // A voucher on 0 days with no payments yet is treated as a cash sale inside the
                 // totals object only. The window's own mEsFacturaContado stays false, and that is
                 // the one the balance step reads.
                 if (!mEsFacturaContado && !t.mTienePagos && g.Comando.DiasCondicion == 0 &&
                     EsTipo(FNTC(), {"TK", "TKFC", "FC", "FP"}))
                     t.mEsFacturaContado = true;
                 t.mImporteFCAnticipo = util.TextoACurrency(mImporteAnticipo);
                 // The names are shifted by one: the window's first discount goes to mDescuento,
                 // the second to mDescuento1, and so on. Matching them by number would apply each
                 // discount in the wrong place.
                 t.mDescuento = mPorcDescuento1;
                 t.mDescuento1 = mPorcDescuento2;
                 t.mDescuento2 = mPorcDescuento3;
                 t.mDescuento3 = mPorcDescuento4;
                 t.mFechaCpte = TextoEncabezado(QStringLiteral("Fecha"));
                 t.MPorcRecargo = util.TextoACurrency(TextoEncabezado(QStringLiteral("PorcRecargo"))).ToDouble();
                 if (mAlicIVANCPE > 0 && mDebitosProveedores) t.gAlicIVA = mAlicIVANCPE;
                 if (CmbTC->Text().contains(QLatin1String("Factura por Cuenta y Orden"), Qt::CaseInsensitive))
                     RecalculaComisionConsignacion();
                 // For a currency above 1 the quotation is looked up by the combo's position plus
                 // one, so index 1 asks for currency "2". Otherwise the quotation is 1, which
                 // leaves amounts unchanged.
                 if (util.TextoADouble(mMonedaCpte) > 1) {
                     QString moneda = QString::number(CmbMoneda->ListIndex() + 1);
                     QString fecha = TextoEncabezado(QStringLiteral("fecha"));
                     t.mCotizacion = ModGlobal::ObtieneCotizacion(moneda, fecha);
                 } else {
                     t.mCotizacion = vb::Currency::FromInt(1);
                 }
             }},
            {QStringLiteral("Totalizar"),
             [this] {
                 // The letter depends on both the company's and the customer's VAT condition, so
                 // it is worked out from the header as it stands now, after the validator may have
                 // filled it.
                 const QString condIva = TextoEncabezado(QStringLiteral("CONDICIONIVA")).trimmed();
                 const QString letra = ast::ObtieneLetraCpte(mCondIvaEmpresa, condIva);
                 bool Totalmanual = false;
                 mTotales->Totalizar(MSFlexGrid1, MSFlexGrid2, MSFlexGrid3, condIva, letra,
                                     ChkServiciosExentos->Value() == ui::vbChecked,
                                     ChkInsumosExentos->Value() == ui::vbChecked,
                                     ChkOtrosExentos->Value() == ui::vbChecked, true, QStringLiteral("NOENVIADO"),
                                     QString(), false, TextoEncabezado(QStringLiteral("RETIBR_IDRetencion")),
                                     TextoEncabezado(QStringLiteral("RETIVA_IDRetencion")), Totalmanual, QString(),
                                     QString(), false);
             }},
            {QStringLiteral("Aceptado"),
             [&] {
                 clsTotales& t = mTotales.Get();
                 // When payments are not asked for, amounts left in the totals object are cleared,
                 // so the later check on collected money sees zero and lets the voucher through.
                 if (!g.Comando.PideMediosDePago) {
                     t.mTotalCobrado = vb::Currency();
                     t.mTienePagos = false;
                 }
                 if (!t.Aceptar) {
                     siguiente = Paso::FinComun;
                     return;
                 }
                 // Type TK, TKFC, FC or FP on exactly 0 days may not be saved without payments,
                 // even though the totals window was accepted.
                 if (!t.mTienePagos && g.Comando.DiasCondicion == 0 && EsTipo(FNTC(), {"TK", "TKFC", "FC", "FP"})) {
                     mCampoConError = true;
                     ui::Op().MsgBox(QStringLiteral("Debe ingresar los Medios de Pago por que el Cliente tiene "
                                                    "indicada la Condicion de Venta contado en el Maestro de Clientes."),
                                     ui::vbOKOnly | ui::vbCritical, kAviso);
                     siguiente = Paso::FinComun;
                 }
             }},
            {QStringLiteral("Balance"),
             [&] {
                 clsTotales& t = mTotales.Get();
                 if (!g.Comando.PideMediosDePago) return;
                 // This strict check covers point-of-sale mode, cash invoices and credit notes;
                 // here a mismatch is refused outright. For other vouchers the next step only asks
                 // the operator to confirm.
                 if (!(EsModoTrabajoTPV() || mEsFacturaContado || EsTipo(FNTC(), {"NC", "NCFP"}))) return;
                 const vb::Currency pagado = t.mTotalCobrado + t.mTotalCreditos;
                 if (util.TextoADouble(mMonedaCpte) > 1) {
                     // The debits are converted to local money before comparing, and the match
                     // must be exact: 100.00 at a quotation of 950 needs 95000.00 in payments plus
                     // credits.
                     const vb::Currency debe = t.mTotalDebitos * t.mCotizacion;
                     if (pagado == debe) return;
                     if (debe > pagado) cobroCorto();
                     else cobroExcede();
                     siguiente = Paso::FinComun;
                     return;
                 }
                 const vb::Currency debe = t.mTotalDebitos;
                 g.Comando.DiferenciaCobro = static_cast<float>((pagado - debe).ToDouble());
                 // In local currency up to about 0.10 is accepted either way. Against debits of
                 // 1000.00, payments of 999.95 pass with a difference of -0.05, while 999.80 gives
                 // -0.20 and is refused as short.
                 if (std::fabs(g.Comando.DiferenciaCobro) <= 0.1f) return;
                 if (debe > pagado) cobroCorto();
                 else cobroExcede();
                 EliminaRecargo();
                 siguiente = Paso::FinComun;
             }},
            {QStringLiteral("Cobrado"),
             [&] {
                 clsTotales& t = mTotales.Get();
                 // Without collected money there is nothing to compare. In local currency, a
                 // voucher that passed the strict check gives the same difference here and is not
                 // asked about again.
                 if (!(t.mTotalCobrado > vb::Currency())) return;
                 const vb::Currency debe = t.mTotalDebitos;
                 const vb::Currency pagado = t.mTotalCobrado + t.mTotalCreditos;
                 g.Comando.DiferenciaCobro = static_cast<float>((pagado - debe).ToDouble());
                 if (std::fabs(g.Comando.DiferenciaCobro) <= 0.1f) return;
                 const QString pregunta =
                     debe > pagado ? QStringLiteral("El Total Cobrado es inferior al facturado\r\n-Es correcto?")
                                   : QStringLiteral("El Total Cobrado supera el Total Facturado \r\nEs correcto?");
                 // The second button, No, is the default, so pressing Enter by reflex does not
                 // accept a mismatch. No removes the surcharge and ends the save.
                 if (ui::Op().MsgBox(pregunta, ui::vbYesNo | ui::vbDefaultButton2 | ui::vbQuestion, kAviso) == ui::vbNo) {
                     EliminaRecargo();
                     siguiente = Paso::FinComun;
                 }
             }},
            {QStringLiteral("Devolucion"),
             [&] {
                 if (!mDevolucionProveedores) return;
                 // The return's credit note reads the voucher as it stands at this step.
                 voucher::CpteAGrabar cpte = LeeCpteAGrabar();
                 // The header is read first and the grids are then added to the same object. Being
                 // in this phase, the step runs once and is not repeated when the voucher is
                 // renumbered.
                 LeeGrillasCpte(cpte);
                 g.DatosDevolucionProveedores(cpte);
             }},
        },
        siguiente);
}

Paso FrmMvVentas::PuntoReintento(voucher::GrabacionCpte& g) {
    Paso siguiente = Paso::Sigue;
    return voucher::CorrePasos(
        {
            {QStringLiteral("Reintentos"),
             [&] {
                 // The counter grows by one at each renumbering in GrabaCpte. Values up to 5 let
                 // the save run again, and the sixth renumbering ends the loop, so stations
                 // competing for numbers cannot keep it going forever.
                 if (g.Comando.ReintentosNumeracion <= 5) return;
                 ui::Op().MsgBox(QStringLiteral("Se ha detectado la numeracion duplicada!\r\nCambie la misma y vuelva a "
                                                "intentarlo!"),
                                 ui::vbOKOnly | ui::vbInformation, QStringLiteral("Atención"));
                 siguiente = Paso::FinComun;
             }},
            {QStringLiteral("MaximoFiscal"),
             [&] {
                 const QString tipo = FNTC().trimmed();
                 // The limit applies only to types TK, TKFC and NC that are not electronic.
                 if (!EsTipo(tipo, {"TK", "TKFC", "NC"}) || gEsElectronica) return;
                 const vb::Currency maximo = Servicios().ImporteMaximoCpteFiscal(tipo);
                 // A maximum of zero means no limit, and a total equal to the maximum is still
                 // accepted.
                 if (!(maximo > vb::Currency()) || !(mTotales->mTotal > maximo)) return;
                 // Qt keeps override cursors on a stack. Removing the top one, if there is one,
                 // lets the operator answer the message without the busy pointer.
                 if (QApplication::overrideCursor() != nullptr) QApplication::restoreOverrideCursor();
                 ui::Op().MsgBox(QStringLiteral("El total del comprobante ") + tipo +
                                     QStringLiteral(" supera el maximo permitido \r\nTotal comprobante = ") +
                                     vb::CStr(mTotales->mTotal) + QStringLiteral(" Maximo permitido ") + vb::CStr(maximo),
                                 ui::vbOKOnly | ui::vbCritical, QStringLiteral("Atencion"));
                 // SalidaDirecta skips the closing steps, so the error flag, both saving flags and
                 // the totals object are settled here.
                 mCampoConError = true;
                 mGrabando = false;
                 mRevalidando = false;
                 mTotales.Release();
                 siguiente = Paso::SalidaDirecta;
             }},
        },
        siguiente);
}

// ---- line check, save and renumbering ----

bool FrmMvVentas::DatosValidos2() {
    const UtilTexto util;
    // The flag doubles as the result, so it must start clear: an error left by an earlier attempt
    // would otherwise refuse a good voucher.
    mCampoConError = false;
    mRevalidando = true;
    for (int i = 1; i < MSFlexGrid2->Rows(); ++i) {
        // AnalizaPrecioForzado is given no row number, so the grid's current row has to be moved
        // before it is called.
        MSFlexGrid2->SetRow(i);
        if (MSFlexGrid2->TextMatrix(i, 0).trimmed().isEmpty()) continue;
        voucher::SinTasaSiExenta(*MSFlexGrid2, i);
        // The exempt-line adjustment above is applied before this test, so it also reaches lines
        // whose column 7 is zero; only the forced-price check is skipped for them.
        if (util.TextoACurrency(MSFlexGrid2->TextMatrix(i, 7)) == vb::Currency()) continue;
        QString motivo;
        AnalizaPrecioForzado(motivo);
        if (motivo.isEmpty()) continue;
        // The first refused line ends the loop, so the operator gets one message and the grid
        // stays on the row that needs attention.
        mCampoConError = true;
        ui::Op().MsgBox(QStringLiteral("Articulo: ") + MSFlexGrid2->TextMatrix(i, 0).trimmed() + QStringLiteral(" ") +
                            MSFlexGrid2->TextMatrix(i, 1).trimmed() + QStringLiteral("\r\n") + motivo,
                        ui::vbOKOnly | ui::vbInformation, QStringLiteral("Aviso al Operador!"));
        break;
    }
    mRevalidando = false;
    return !mCampoConError;
}

Paso FrmMvVentas::GrabaCpte(voucher::GrabacionCpte& g) {
    Paso siguiente = Paso::Sigue;
    auto campo = [this](const char* c) { return TextoEncabezado(QLatin1String(c)); };
    return voucher::CorrePasos(
        {
            {QStringLiteral("DatosValidos2"),
             [&] {
                 // Para bypasses the closing steps, so the saving flag and the totals object are
                 // dropped here. DatosValidos2 has already lowered mRevalidando.
                 if (DatosValidos2()) return;
                 mGrabando = false;
                 mTotales.Release();
                 siguiente = Paso::Para;
             }},
            {QStringLiteral("Grabacion"), [&] { EjecutaGrabacion(g); }},
            {QStringLiteral("Renumeracion"),
             [&] {
                 // Looked at right after EjecutaGrabacion. The request is consumed and the error
                 // cleared, so the next round starts clean with the new number already in the
                 // header.
                 if (!mRenumerar) return;
                 AsignarNumeroComprobante(true);
                 mRenumerar = false;
                 mCampoConError = false;
                 // Kept in g.Comando because it must outlive this round: the message with the
                 // number is shown in a later one. It reads like "0001 00000124A".
                 g.Comando.NumeroAsignado = campo("SUCURSAL") + QStringLiteral(" ") + campo("NUMERO") + campo("LETRA");
                 ++g.Comando.ReintentosNumeracion;
                 siguiente = Paso::Reintento;
             }},
            {QStringLiteral("NumeroTomado"),
             [&] {
                 // Nothing of the voucher was stored: it stays on screen with the next free number.
                 if (!mNumeroTomado) return;
                 // Unlike a renumbering, this does not save again by itself: the operator sees the
                 // new number and has to press F2.
                 mNumeroTomado = false;
                 AsignarNumeroComprobante(true);
                 // Read back after the assignment, so the remembered key is that of the number now
                 // on screen.
                 mNumeroOfrecido = LeeCpteAGrabar().SucNroLetra();
                 const QString numero = campo("NUMERO").trimmed();
                 ui::Op().MsgBox(
                     QStringLiteral("Otra estación grabó al mismo tiempo, con un número que este comprobante "
                                    "necesitaba. El comprobante no se grabó.") +
                         (numero.isEmpty() ? QString()
                                           : QStringLiteral("\r\nQueda con el número ") + campo("SUCURSAL") +
                                                 QStringLiteral(" ") + numero + campo("LETRA") + QStringLiteral(".")) +
                         QStringLiteral("\r\nPresione F2 para grabarlo."),
                     ui::vbOKOnly | ui::vbExclamation, kAviso);
             }},
            {QStringLiteral("NumeroAsignado"),
             [&] {
                 // Filled only by a renumbering, so a voucher saved with its original number shows
                 // no message. Clearing it afterwards keeps the message from appearing twice.
                 if (g.Comando.NumeroAsignado.isEmpty()) return;
                 ui::Op().MsgBox(QStringLiteral("El numero asignado es: ") + g.Comando.NumeroAsignado,
                                 ui::vbOKOnly | ui::vbInformation, kAviso);
                 g.Comando.NumeroAsignado.clear();
             }},
            {QStringLiteral("Llamador"),
             [this] {
                 // A caller learns of a save only when it went through, in both launch modes.
                 if (mCampoConError || !(mCpteLineaComando || gAutorizacionNP)) return;
                 // The result flags are set before the window unloads, so they already hold the
                 // outcome when the unload code runs.
                 pAceptar = true;
                 pCancelar = false;
                 int cancel = 0;
                 Form_Unload(cancel);
             }},
            {QStringLiteral("Entrega"),
             [this, &siguiente] {
                 // Called for its side effect: mEsFacturaYRemito, read just below, has to match
                 // the entry now chosen.
                 FNTC();   // the paired-voucher variant of the chosen entry
                 // The error is tested first, so the paired voucher is never started when the
                 // first one was not saved.
                 if (mCampoConError) siguiente = Paso::CierreTrasFalla;
                 else if (mEsFacturaYRemito) siguiente = Paso::CpteAsociado;
             }},
        },
        siguiente);
}
