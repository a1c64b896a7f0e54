// The picked pending document: whether it may be loaded into the voucher on screen (annulled, not
// approved, not prepared, wrong sign), the locks and header values it brings, and its copy into
// the grids in one of five ways (an order in the legal currency, converted or not, a work order
// billed task by task, any other document). A refusal leaves the window as before the pick.
#include "voucher/pendientes/FrmMvVentas_CargaPendientes.h"
#include "voucher/FrmMvVentas.h"
#include "voucher/grabacion/GrabacionCpte.h"
#include "common/Dll_Display.h"
#include "common/UtilTexto.h"
#include "common/ModGlobal_Objetos.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "voucherdata/ClsCmnCptes.h"
#include <array>

namespace {

using ModGlobal::LiteralSQL;
using voucher::CargaPendiente;
using voucher::EsTipo;
using voucher::MismoTipo;
using voucher::TextoDe;
using voucher::VerdaderoDe;
using S = vb::TrappedStep;

// The order is relied on: the voucher's own boxes sit at 0 to 2 and the AP_ ones at 3 to 5, and
// numeroEnCajas starts from index 0 or 3. The saved texts in ChequeaCpteElegido use the same
// positions.
const std::array<const char*, 6> kCajasNumero = {"SUCURSAL", "NUMERO", "LETRA", "AP_SUCURSAL", "AP_NUMERO", "AP_LETRA"};

// A setting whose trimmed value is the word, letter case ignored.
bool CfgEs(const char* clave, const char* valor) {
    return ModGlobal::Cfg(QString::fromLatin1(clave)).trimmed().compare(QLatin1String(valor), Qt::CaseInsensitive) == 0;
}


}  // namespace

// Runs the checks in order and returns true when the document may be loaded. The steps change
// locks, boxes and flags as they go, before a later check may refuse, so the earlier values are
// saved first and put back on refusal. A step that changes another member of the window needs that
// member added to Antes.
bool FrmMvVentas::ChequeaCpteElegido(CargaPendiente& c) {
    // What the checks change, put back when the document is refused.
    struct Antes {
        // The initial values below are matched by position, so the fields must stay in the same
        // order. Two swapped bools would still compile and be restored into each other's member.
        bool detalle, encabezado, enReparto, remitoReparto, fijas, npPreparadas, chkEnabled, chkVisible;
        int chkValue;
        int16_t idRepartoRM;
        QString unegocio, lugar;
        std::array<QString, kCajasNumero.size()> cajas;
    } antes{mDetalleBloqueado, mEncabezadoBloqueado, mEnReparto, mRemitoDeReparto, mLineasDeOrigenFijas,
            mFacturaNPPreparadas, ChkReparto->Enabled(), ChkReparto->Visible(), ChkReparto->Value(),
            mIdRepartoRM, gUnegocioDestino, mLugarEntrega, {}};
    for (size_t i = 0; i < kCajasNumero.size(); ++i) antes.cajas[i] = Campo(QLatin1String(kCajasNumero[i]))->Text();

    // Tells a refusal by one of the checks from another early end of the steps; the restore below
    // depends on it.
    bool rechazado = false;
    // Shows the message and marks the load as ended, but does not leave the calling step. A step
    // with more work after a refusal has to return by itself, as Pedido does.
    const auto rechaza = [&](const QString& texto, int icono, const QString& titulo) {
        ui::MsgBox(texto, icono, titulo);
        rechazado = c.Termina = true;
    };
    const auto caja = [this](const char* campo) { return Campo(QLatin1String(campo)); };
    // Splits the number by position: 000100001234A gives 0001, 00001234 and A. With propias the
    // voucher takes that number as its own and the AP_ boxes are emptied; without it the own boxes
    // are not touched.
    const auto numeroEnCajas = [&](bool propias) {
        const QString id = c.IdCpteElegido;
        const char* const* destino = propias ? &kCajasNumero[0] : &kCajasNumero[3];
        caja(destino[0])->SetText(id.mid(0, 4));
        caja(destino[1])->SetText(id.mid(4, 8));
        caja(destino[2])->SetText(id.mid(12, 1));
        if (propias)
            for (size_t i = 3; i < kCajasNumero.size(); ++i) caja(kCajasNumero[i])->SetText(QString());
    };
    ado::Recordset& rs = c.RsCpteElegido;
    // A Null or empty amount gives no value, which the sign checks let pass: neither refusal
    // applies to it.
    const auto importe = [&]() -> std::optional<double> {
        const vb::Variant v = rs.Fields(QStringLiteral("Importe")).Value;
        if (vb::IsNull(v) || vb::IsEmpty(v)) return std::nullopt;
        return vb::CDbl(v);
    };
    const auto esNotaCredito = [this] { return EsTipo(FNTC(), {"NC", "NCFP"}); };
    // Reads the type at each call, so a change of c.TCElegido by one step is seen by the steps
    // after it.
    const auto es = [&c](const char* tipo) { return MismoTipo(c.TCElegido, QLatin1String(tipo)); };

    const std::vector<S> pasos = {
        {"Anulada",
         [&] {
             if (VerdaderoDe(rs, "Anulada"))
                 rechaza(QStringLiteral("El Comprobante seleccionado fue anulado previamente!!!!"), ui::vbCritical,
                         QStringLiteral("Aviso al Operador!!!"));
         }},
        {"UnegocioDestino",
         [&] {
             const QString unegocio = TextoDe(rs, "UNegocio");
             // The destination changes only if the record names a unit and its account is
             // mCuentaCtroDist; otherwise the value from before the pick stays.
             if (!unegocio.isEmpty() && MismoTipo(TextoDe(rs, "Cuenta"), mCuentaCtroDist)) gUnegocioDestino = unegocio;
         }},
        {"Transporte",
         [&] {
             // The save splits the text at 100 into the transport's name and address.
             const QString nombre = TextoDe(rs, "transporte_nombre");
             // Without a transport name the delivery place stays as it was, even if the record has
             // a transport address.
             if (nombre.isEmpty()) return;
             const UtilTexto u;
             mLugarEntrega = u.AjustaTexto(nombre, 100) + u.AjustaTexto(TextoDe(rs, "transporte_domicilio"), 100);
         }},
        {"OrdenTrabajo",
         [&] {
             // For a work order the setting decides both locks each time: NO locks detail and
             // header, another value opens them again. Other types leave them alone in this step.
             if (es("OT")) mDetalleBloqueado = mEncabezadoBloqueado = CfgEs("ModificaFaturaDeOT", "NO");
         }},
        {"Aprobado",
         [&] {
             // An unapproved PR is refused only when the setting says NO; with another value, or
             // none, it goes on.
             if (es("PR") && !VerdaderoDe(rs, "APROBADO") && CfgEs("NPSinAprobar", "NO"))
                 rechaza(QStringLiteral("El Comprobante seleccionado no fue aprobado!!!!"), ui::vbCritical,
                         QStringLiteral("Aviso al Operador!!!"));
         }},
        {"OrdenDelPresupuesto",
         [&] {
             if (!es("PR")) return;
             const UtilTexto u;
             ado::Recordset ot;
             // Looks for a work order, not annulled, whose origin is this PR. The types are
             // brought to width 4 with Rellena before they are compared. If several match, the
             // first row is the one offered.
             QString sql = QStringLiteral("SELECT * FROM V_MV_CPTE WHERE TCORIGEN=") +
                           LiteralSQL(u.Rellena(c.TCElegido.trimmed(), 4)) + QStringLiteral(" AND COMPROBANTEORIGEN=") +
                           LiteralSQL(c.IdCpteElegido.trimmed()) + QStringLiteral(" AND TC = ") +
                           LiteralSQL(u.Rellena(QStringLiteral("OT"), 4)) + QStringLiteral(" AND ANULADA = 0");
             ModGlobal::gDB->AbrirRecordset(sql, ot);
             if (ot.EOF_()) return;
             const QString idOT = TextoDe(ot, "IdComprobante");
             if (ui::MsgBox(QStringLiteral("El Presupuesto Seleccionado ( ") + c.IdCpteElegido.trimmed() +
                                QStringLiteral(" ) está incluido en la Orden de Trabajo ( ") + idOT.trimmed() +
                                QStringLiteral(") ¿Desea Realizar la Factura en base a la Orden de Trabajo ?"),
                            ui::vbYesNo | ui::vbQuestion, QStringLiteral("Aviso al operador")) == ui::vbYes) {
                 // The three keys change together because CargaCpteElegido copies by them;
                 // changing just one would mix two documents. Answering No keeps the PR as the
                 // picked document.
                 c.TCElegido = QStringLiteral("OT");
                 c.IdCpteElegido = idOT;
                 c.IdComplementoElegido = TextoDe(ot, "IdComplemento");
             }
             ModGlobal::gDB->CierraRecordset(ot);
         }},
        {"Remito",
         [&] {
             if (!es("RM")) return;
             const bool haciaRM = MismoTipo(FNTC(), QStringLiteral("RM"));
             // The setting locks a remito loaded into another type of voucher. Loaded into a
             // remito, both locks are opened whatever the setting says.
             mDetalleBloqueado = mEncabezadoBloqueado = CfgEs("ModificaFaturaDeRemito", "NO") && !haciaRM;
             numeroEnCajas(mModificacionRemitos);
             // RepartoPorRemito is called only when the target is not a remito. If it answers
             // true, the detail is locked even where the setting would allow changes, and
             // DetalleAplicacion is not called.
             if (!haciaRM && RepartoPorRemito()) {
                 mEnReparto = mRemitoDeReparto = true;
                 ChkReparto->SetEnabled(false);
                 ChkReparto->SetValue(ui::vbChecked);
                 mDetalleBloqueado = true;
             } else {
                 DetalleAplicacion();
             }
             // Applies after either branch above, and for a remito target too, though
             // mRemitoDeReparto is then left alone. Here the box is also made visible.
             if (mRemitosReparto) {
                 mEnReparto = true;
                 if (!haciaRM) mRemitoDeReparto = true;
                 ChkReparto->SetEnabled(false);
                 ChkReparto->SetValue(ui::vbChecked);
                 ChkReparto->SetVisible(true);
             }
             // The sign has to suit the voucher on screen. A remito of -150 is refused on an
             // invoice and accepted on a credit note; one of 150 is accepted on an invoice and
             // refused on a credit note. Zero or no amount passes in both cases.
             const std::optional<double> total = importe();
             if (!esNotaCredito() && total && *total < 0) {
                 rechaza(QStringLiteral("Para procesar un Remito con total en negativo debe generar una Nota de Credito"),
                         ui::vbInformation, QStringLiteral("Aviso al Operador"));
             } else if (esNotaCredito() && total && *total < 0) {
                 // This value reaches the copy through mIdRepartoRM, unless mDevolucionComodato is
                 // on: CargaCpteElegido then puts -98 in its place.
                 mIdRepartoRM = -99;
                 mDetalleBloqueado = mLineasDeOrigenFijas = true;
             } else if (esNotaCredito() && total && *total > 0) {
                 rechaza(QStringLiteral("Solamente puede hacer Nota de Credito por Remitos generados por Devolucion "
                                        "(Totales en negativo)"),
                         ui::vbInformation, QStringLiteral("Aviso al Operador"));
             }
         }},
        {"Pedido",
         [&] {
             if (!es("NP")) return;
             // Orders use the same setting as remitos for the detail lock, but without the
             // exception for a target of the same type. The header is left open.
             mDetalleBloqueado = CfgEs("ModificaFaturaDeRemito", "NO");
             mEncabezadoBloqueado = false;
             const std::optional<double> total = importe();
             // Only the negative side is checked for orders: a credit note may take an order with
             // a positive total.
             if (!esNotaCredito() && total && *total < 0) {
                 rechaza(QStringLiteral("Para procesar un Pedido con total en negativo debe generar una Nota de Credito"),
                         ui::vbInformation, QStringLiteral("Aviso al Operador"));
                 // Leaves here so that a refused order does not go on to the preparation check,
                 // which could show a second message.
                 return;
             }
             // Read again for each order, and used later by AjustaLineasCargadas to bring in the
             // prepared quantities. An order loaded into another order stops at the next line,
             // before its lines are fixed.
             mFacturaNPPreparadas = ModGlobal::CfgEsSI(QStringLiteral("FacturaNPPreparadas"));
             if (MismoTipo(FNTC(), QStringLiteral("NP")) || !mFacturaNPPreparadas) return;
             mLineasDeOrigenFijas = true;
             DB_Dll& db = ModGlobal::gDB.Get();
             const QString marca = QStringLiteral("'");
             // One row is enough to pass: an article of this order that is in a finished
             // preparation and has cantidadafacturar above 0. An order with a preparation still
             // open, or with nothing left to bill, gives no rows and is refused.
             QString sql =
                 QStringLiteral(" Select v_mv_cpteinsumos.idarticulo, v_mv_cpteinsumos.cantidadafacturar from mv_preparacion_detalles ") +
                 QStringLiteral(" inner join mv_preparacion on mv_preparacion_detalles.idpreparacion = mv_preparacion.idpreparacion and not "
                                "mv_preparacion.fecha_finalizacion is null inner join v_mv_cpteinsumos on ") +
                 QStringLiteral("mv_preparacion_detalles.tc=v_mv_cpteinsumos.tc  and mv_preparacion_detalles.idcomprobante="
                                "v_mv_cpteinsumos.idcomprobante and mv_preparacion_detalles.IdArticulo = "
                                "v_mv_cpteinsumos.IdArticulo   and v_mv_cpteinsumos.cantidadafacturar > 0 ") +
                 QStringLiteral(" WHERE  v_mv_cpteinsumos.TC=") + db.SQLValue(vb::Variant(c.TCElegido), marca) +
                 QStringLiteral(" and  v_mv_cpteinsumos.idcomprobante= ") + db.SQLValue(vb::Variant(c.IdCpteElegido), marca);
             ado::Recordset preparacion;
             db.AbrirRecordset(sql, preparacion);
             const bool preparado = !preparacion.EOF_();
             db.CierraRecordset(preparacion);
             if (!preparado)
                 rechaza(QStringLiteral("No puede Facturar esta nota de Pedido\r\nDebe ser preparada previamente"),
                         ui::vbCritical, QStringLiteral("Imposible Facturar NP"));
         }},
    };
    if (voucher::PasosCarga(c, pasos)) return true;
    // The restore is for refusals alone. It covers the fields of Antes, with the six boxes put
    // back by the same index they were saved under.
    if (rechazado) {
        mDetalleBloqueado = antes.detalle;
        mEncabezadoBloqueado = antes.encabezado;
        mEnReparto = antes.enReparto;
        mRemitoDeReparto = antes.remitoReparto;
        mLineasDeOrigenFijas = antes.fijas;
        mFacturaNPPreparadas = antes.npPreparadas;
        ChkReparto->SetEnabled(antes.chkEnabled);
        ChkReparto->SetVisible(antes.chkVisible);
        ChkReparto->SetValue(antes.chkValue);
        mIdRepartoRM = antes.idRepartoRM;
        gUnegocioDestino = antes.unegocio;
        mLugarEntrega = antes.lugar;
        for (size_t i = 0; i < kCajasNumero.size(); ++i) Campo(QLatin1String(kCajasNumero[i]))->SetText(antes.cajas[i]);
    }
    return false;
}

// Prepares the grids and then copies the document through one of two steps: Pedido for orders,
// Otros for the rest. esPedido is set before both and each tests it, so just one of them copies.
// An early end is not returned; c.Termina carries it.
void FrmMvVentas::CargaCpteElegido(CargaPendiente& c) {
    bool convierte = false;
    bool esPedido = false;
    ado::Recordset& rs = c.RsCpteElegido;
    // The one call that all the ways of copying share. mIdRepartoRM is read when copia runs, so
    // the checks and the Comodato step must have set it by then. An empty tareas means no filter
    // on tasks.
    const auto copia = [&](bool convertir, const QString& tareas) {
        QString letra = Campo(QStringLiteral("LETRA"))->Text();
        mCmnCptes->AsignarDatosComprobante(c.TCElegido, c.IdCpteElegido, c.IdComplementoElegido, MSFlexGrid1,
                                           MSFlexGrid2, MSFlexGrid3, false, &rs, false, QString(), mIdRepartoRM,
                                           convertir, tareas, FNTC(), letra, false, QString());
    };
    const std::vector<S> pasos = {
        {"Grillas",
         [&] {
             mCmnCptes->InicializaGrids(MSFlexGrid1, MSFlexGrid2, MSFlexGrid3, txtEdit, txtEdit2, txtEdit3, this, FNTC(),
                                        nullptr);
             // Column widths are loaded once the grids have been set up and before rows are copied
             // into them.
             CargaAnchoColumnasGrilla();
         }},
        {"Comodato", [&] {
             // Replaces whatever the checks left in mIdRepartoRM, including the -99 of a negative
             // remito.
             if (mDevolucionComodato) mIdRepartoRM = -98;
             esPedido = MismoTipo(c.TCElegido, QStringLiteral("NP"));
         }},
        {"Pedido",
         [&] {
             if (!esPedido) return;
             const vb::Variant moneda = rs.Fields(QStringLiteral("Moneda")).Value;
             // An order stored without a currency (a shop of one currency stores none) is in the
             // legal one: there is nothing to convert, and no rate to ask about.
             const QString codigoMoneda = UtilTexto().TextoCampo(moneda).trimmed();
             // An empty code or one whose number is 1 is copied without a question; a code such as
             // 2 goes on to ask about conversion.
             if (codigoMoneda.isEmpty() || vb::Val(codigoMoneda) == 1) {
                 ui::TextBox* cuenta = Campo(QStringLiteral("cuenta"));
                 // The account is filled and validated before the lines are copied, so the copy
                 // finds the customer already in place.
                 cuenta->SetText(TextoDe(rs, "Cuenta"));
                 CampoValida(cuenta);
                 copia(false, QString());
                 if (EsTipo(FNTC(), {"FP", "NCFP"})) {
                     ModGlobal::gCartel().CartelInicio(QStringLiteral("Cargando"), false);
                     ModGlobal::gCartel().CartelCerrar();
                 }
                 return;
             }
             convierte = ui::MsgBox(QStringLiteral("El comprobante seleccionado fue cargado en la moneda ") +
                                        UtilTexto().TextoCampo(moneda) + QStringLiteral(" Cotizacion: ") +
                                        UtilTexto().TextoCampo(rs.Fields(QStringLiteral("Cotizacion")).Value) +
                                        QStringLiteral("\r\n¿Desea realizar la conversión a la moneda de curso legal ?"),
                                    ui::vbYesNo | ui::vbQuestion, QStringLiteral("Atención")) == ui::vbYes;
             // Answering No copies the order in its own currency and leaves the currency list, the
             // rate and mMonedaAnterior as they are.
             if (!convierte) {
                 copia(false, QString());
                 return;
             }
             // The first entry is the legal currency (an empty list, one currency only, has none).
             const bool hayMonedas = CmbMoneda->count() > 0;
             // Selects the legal currency before the copy if the list can be seen. It is selected
             // again after the copy, then even with the list hidden, as long as it has entries.
             if (CmbMoneda->Visible() && hayMonedas) SeleccionaMoneda(0);
             copia(true, QString());
             mMonedaAnterior = mMonedaCpte;
             // The copied amounts are now in the legal currency, so the list is closed to the
             // operator and the rate fixed at 1. Another currency chosen here would no longer
             // match the lines.
             CmbMoneda->SetEnabled(false);
             mCotizacionCpte = vb::Currency::FromInt(1);
             if (hayMonedas) SeleccionaMoneda(0);
         }},
        {"Otros",
         [&] {
             if (esPedido) return;
             if (ModGlobal::CfgEsSI(QStringLiteral("OTFacturaTareasParciales")) &&
                 MismoTipo(c.TCElegido, QStringLiteral("OT"))) {
                 c.FiltroTareas = TareasPendientesDeFacturar(c.TCElegido, c.IdCpteElegido);
                 // No pending tasks must not end up as an empty filter, because copia takes that
                 // as no filter and would bring the whole work order. The condition on ID 0 takes
                 // its place.
                 if (c.FiltroTareas.isEmpty()) c.FiltroTareas = QStringLiteral(" and ID = 0 ");
                 copia(false, c.FiltroTareas);
             } else {
                 copia(false, QString());
             }
             Campo(QStringLiteral("RECOMENDADO_POR"))->SetText(TextoDe(rs, "recomendado_por").trimmed());
         }},
        {"CargaAutomatica", [&] {
             // Raised after the copy, for the line adjustments that follow. AjustaLineasCargadas
             // lowers mCargaAutomatica again but leaves mCargadoDesdePendientes on.
             mCargaAutomatica = true;
             mCargadoDesdePendientes = true;
         }},
    };
    voucher::PasosCarga(c, pasos);
}
