// The checks the save runs at fixed points: the approvals, number, deposit, stock motive,
// duplicate electronic voucher and fiscal currency before the rows are built; the means of
// payment a cash sale needs; the lots of a line that carry a quantity; and the pending supplier
// credit note of a return to a supplier.
#include "voucher/grabacion/GrabacionCpte.h"
#include "voucher/grabacion/CpteAGrabar.h"
#include "voucher/pantalla/FrmMvVentas_Estado.h"
#include "cash/CierreAperturaCaja.h"
#include "common/ModGlobal_Globales.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_Periodos.h"
#include "einvoice/ModFacturacionElectronica.h"
#include "lookup/ModGlobal_Archivos.h"
#include "lookup/ModGlobal_BusquedaRegistros.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "stock/Stock.h"
#include "voucherdata/ClsCmnCptes.h"
#include "cpte/ColumnasGrillas.h"
#include "voucherdata/clsTotales.h"

namespace {

// The arguments change order on the way: this helper takes table, column, value, while
// BuscaRegistro takes table, value, column. It is handed local copies, so the caller's texts stay
// as they were.
bool ExisteFila(const QString& tabla, const QString& campo, const QString& valor) {
    QString t = tabla, v = valor, c = campo;
    return ModGlobal::BuscaRegistro(t, v, c);
}

}  // namespace

// Runs the checks one after another without stopping at the first failure. Each failing check
// overwrites Mensaje, so the operator sees the last one that failed, and a check placed lower has
// priority over those above it. The result is true only while Mensaje is still empty at the end.
bool voucher::GrabacionCpte::ValidacionesPrevias(const voucher::CpteAGrabar& cpte, QString& Mensaje) {
    const UtilTexto util;
    DB_Dll& db = ModGlobal::gDB.Get();
    Mensaje.clear();
    // FNTC may write the point of sale (9999 of a cash delivery note): the save called it before
    // it took the snapshot, which holds what it writes.
    const QString TC = Ventana().FNTC().trimmed();
    // The parts are joined without separators, in the layout of IDCOMPROBANTE: point of sale
    // "0001", number "00000123" and letter "A" give "000100000123A". A part that is not at its
    // full width would match no stored voucher.
    const QString SucNroLetra = cpte.Caja(QStringLiteral("SUCURSAL")).trimmed() +
                                cpte.Caja(QStringLiteral("NUMERO")).trimmed() +
                                cpte.Caja(QStringLiteral("LETRA")).trimmed();

    if (!Ventana().ClaveAutorizacion(TC, SucNroLetra))
        Mensaje = QStringLiteral("Debe autorizar todas las Politicas de negocio que requieren autorizacion, para poder "
                                 "grabar el comprobante!!");
    if (util.TextoACurrency(cpte.Caja(QStringLiteral("NUMERO"))) == vb::Currency())
        Mensaje = QStringLiteral("Debe informar el numero");
    const QString deposito = ModGlobal::Cfg(QStringLiteral("DEPOSITODEFAULT"));
    // This fails only when both are blank: a deposit typed on the voucher is enough here, even
    // with no default configured.
    if (cpte.Caja(QStringLiteral("IDDEPOSITO")).trimmed().isEmpty() && deposito.trimmed().isEmpty())
        Mensaje = QStringLiteral("Debe configurar el Deposito por Omision");
    if (Estado().mMotivoStockDefault.trimmed().isEmpty())
        Mensaje = QStringLiteral("Debe configurar el Motivo de Stock por Omision");
    // The stored deposit codes are "   1": the lookup compares the trimmed column with the value.
    if (!ExisteFila(QStringLiteral("@Admin_V_TA_DEPOSITO"), QStringLiteral("IdDeposito"), deposito.trimmed())) {
        // A default deposit that is not in the table is not yet an error: ObtieneDepositoDefault
        // may still find one for the logged-in user. The message is set only when that comes back
        // empty too. motivo and bloquea are just places for its other results and are not read
        // here.
        QString motivo;
        bool bloquea = false;
        if (ModGlobal::ObtieneDepositoDefault(ModGlobal::gUsuarioLogeado, false, motivo, bloquea).isEmpty())
            Mensaje = QStringLiteral("Debe dar de Alta el Deposito ") + deposito + QStringLiteral(" Desde Tablas");
    }
    // The lookup needs the bare code, so apostrophes are removed and the ends trimmed: "'   1'" is
    // searched as "1". The message below shows the motive as it is held in the state.
    QString motivoStock = Estado().mMotivoStockDefault;
    motivoStock.remove(QLatin1Char('\''));
    if (!ExisteFila(QStringLiteral("V_TA_MOTIVOSTOCK"), QStringLiteral("IdMotivoStock"), motivoStock.trimmed()))
        Mensaje = QStringLiteral("Debe dar de Alta el Motivo de Stock ") + Estado().mMotivoStockDefault +
                  QStringLiteral(" Desde Tablas");
    if (ModFacturacionElectronica::gEsElectronica) {
        // The type is filled to four characters because the condition compares it with the stored
        // TC column as text. Only electronic vouchers reach this test, so for others a repeated
        // number is not detected here.
        const QString condicion = QStringLiteral("IDCOMPROBANTE = ") + db.SQLValue(SucNroLetra, QStringLiteral("'")) +
                                  QStringLiteral(" AND TC = ") + db.SQLValue(util.Rellena(TC, 4), QStringLiteral("'"));
        if (db.ExisteEnTabla(QStringLiteral("V_MV_CPTE"), SucNroLetra, QStringLiteral("IDCOMPROBANTE"),
                             &Estado().mRsTabla, ado::adBSTR, condicion, true)) {
            Mensaje = QStringLiteral("El comprobante ") + TC + QStringLiteral(" ") + SucNroLetra +
                      QStringLiteral(" ya fue cargado, vuelva intentarlo cambiando el numero de comprobante");
            // Empties the number on the window only; cpte still carries the repeated number. This
            // happens even if a later check replaces the message.
            Ventana().PoneTextoCaja(QStringLiteral("NUMERO"), QString());
        }
    }
    // Money of a box whose Z of the day is done would reach no Z.
    const QString fecha = CierreAperturaCaja::DiaOperativo(cpte.Caja(QStringLiteral("FECHA")));
    // Separates the two closings for the message: true when the whole day has its Z, false when
    // only this box has done it. The closing is looked up only for the types in the list, since
    // the type test comes first.
    bool diaCerrado = false;
    if (ModGlobal::VectorCargado(TC, {"FC", "NC", "ND", "TK", "TKFC", "FP", "NCFP", "NDFP"}) &&
        CierreAperturaCaja::CajaCerrada(ModGlobal::gCaja, fecha, &diaCerrado))
        Mensaje = (diaCerrado ? QStringLiteral("El día ") + fecha + QStringLiteral(" ya tiene su cierre Z")
                              : QStringLiteral("La caja ") + ModGlobal::gCaja.trimmed() +
                                    QStringLiteral(" ya hizo el cierre Z del día ") + fecha) +
                  QStringLiteral(": el comprobante no se grabó. Elija otra fecha operativa (menú Fecha Operativa).");
    // The 28 characters compared are exactly the length of the prefix, so whatever follows the
    // colon does not matter. Currency code "   1" reads as 1 and passes; "   2" reads as 2 and is
    // refused.
    if (cpte.DestinoDefault.left(28).compare(QLatin1String("Destino: Controlador Fiscal:"), Qt::CaseInsensitive) == 0 &&
        vb::Val(Estado().mMonedaCpte) > 1)
        Mensaje = QStringLiteral(
            "Los comprobantes fiscales no se pueden realizar en moneda extranjera, deberá elegir la "
            "moneda Pesos");
    return Mensaje.isEmpty();
}

// Decides whether the sale may go on without means of payment. Each early return is one reason to
// accept; when none applies the operator is told, lHayError is set and the result is false.
// lHayError is never set back to false here, so the caller must initialise it.
bool voucher::GrabacionCpte::ValidaCondCpraFinal(const voucher::CpteAGrabar& cpte, const QString& TC,
                                                 const QString& CondVta, bool& lHayError) {
    const UtilTexto util;
    if (Estado().mAnalizandoPresentacion) return true;
    const QString dias = ModGlobal::gDB->DatosTabla(QStringLiteral("V_TA_Cpra_Vta"), CondVta.trimmed(),
                                                    QStringLiteral("CantidadDias"), QStringLiteral("IdCond_Cpra_Vta"),
                                                    ado::adBSTR, QString(), true, false);
    // A condition with days of credit, such as 30, needs no payment now; only one with 0 days goes
    // on to the tests below.
    if (util.TextoADouble(dias) != 0) return true;
    if (Estado().mTotales->mTienePagos) return true;
    if (util.EstaEnLista(TC.trimmed(), {"RM", "NP", "PR", "NC", "NCFP", "REC"})) return true;
    // 9999 is the point of sale of a cash delivery note, so a voucher applied to such an RM is not
    // asked for payments.
    if (cpte.Caja(QStringLiteral("AP_SUCURSAL")).trimmed() == QLatin1String("9999") &&
        cpte.TipoAplicado.trimmed().compare(QLatin1String("RM"), Qt::CaseInsensitive) == 0)
        return true;
    if (Estado().mGrabandoCpteAsociado && ModGlobal::gMaderera) return true;
    ui::MsgBox(QStringLiteral("Segun condición de venta informada, deberá Ingresar los Medios de Pago"),
               ui::vbInformation, QStringLiteral("Atención"));
    lHayError = true;
    return false;
}

// Walks two parallel lists by the same position, counted from 1, and keeps the lots whose quantity
// is not zero, joined with ";". Lots A, B and C with quantities 2, 0 and 1 leave A and C. The
// first blank lot ends the walk, so later entries are not looked at.
QString voucher::GrabacionCpte::LotesReales(const QString& Lotes, const QString& Cantidades) const {
    const UtilTexto util;
    QString resultado;
    for (int32_t i = 1;; ++i) {
        const QString item = CmnCptesStock::ExtraeSerieLote(Lotes, i);
        if (item.trimmed().isEmpty()) break;
        // An item closes its lot code with the character 255; one without it is all lot.
        const int fin = static_cast<int>(item.indexOf(QChar(0xFF)));
        const QString lote = Stock::FormaLoteSerie((fin < 0 ? item : item.left(fin)).trimmed());
        if (util.TextoADouble(CmnCptesStock::ExtraeSerieLote(Cantidades, i)) == 0) continue;
        if (!resultado.isEmpty()) resultado += QLatin1Char(';');
        resultado += lote;
    }
    return resultado;
}

// Collects the data of the pending NCPE through the differences window and leaves the result in
// the state's NCPE fields. The loop ends when the window returns SQL, when the net amount is not
// above zero, or when the operator agrees to cancel the note. After a cancellation mSqlNCPE is
// blank.
void voucher::GrabacionCpte::DatosDevolucionProveedores(const voucher::CpteAGrabar& cpte) {
    DB_Dll& db = ModGlobal::gDB.Get();
    clsTotales& totales = Estado().mTotales.Get();
    const auto sinIva = [&] { return totales.mRepuestosSinIVA + totales.mServiciosSinIVA + totales.mOtrosSinIVA; };
    // Each pass asks the operator: a dropped entry is offered again only when the operator says so.
    // Every pass reads the one snapshot: neither the differences window nor the question writes
    // the voucher's window.
    for (;;) {
        const QString proveedor = cpte.Caja(QStringLiteral("Cuenta"));
        ui::MsgBox(QStringLiteral("Se genera un comprobante pendiente NCPE, por Devolucion, a la espera de la Nota de "
                                  "Credito correspondiente..."),
                   ui::vbInformation, QStringLiteral("ATENCIÓN"));
        Estado().mSqlNCPE.clear();
        const QString suc = cpte.Caja(QStringLiteral("SUCURSAL")), nro = cpte.Caja(QStringLiteral("NUMERO")),
                      letra = cpte.Caja(QStringLiteral("LETRA"));
        voucher::DiferenciasNCPE diferencias;
        // Grid lines start at row 1, so Rows() must exceed 1 before reading. The rate of the first
        // article line serves for the whole note; without a line, or with a blank rate, the
        // configured PIVA is used.
        const QString tasa = cpte.Articulos.Rows() > 1 ? cpte.Articulos[1][ColArticulos::AlicIva] : QString();
        diferencias.TasaIVA = tasa.trimmed().isEmpty() ? ModGlobal::Cfg(QStringLiteral("PIVA")) : tasa;
        diferencias.FechaFac = cpte.Caja(QStringLiteral("fecha"));
        // The text "Null" is passed unquoted so that it reaches the SQL as NULL; any other
        // business unit goes as a quoted value.
        diferencias.UnegFac = ModGlobal::gUNegocio == QLatin1String("Null")
                                  ? ModGlobal::gUNegocio
                                  : db.SQLValue(ModGlobal::gUNegocio, QStringLiteral("'"));
        diferencias.ImporteSinIVA = sinIva();
        diferencias.Proveedor = proveedor;
        diferencias.Concepto = QStringLiteral("Por Devolucion Remito: ") + suc + QStringLiteral(" ") + nro + letra +
                               QStringLiteral(" ") + cpte.Caja(QStringLiteral("NOMBRE"));
        diferencias.Tc_O = cpte.TextoTipo.right(4).trimmed();
        diferencias.Cpte_O = suc + nro + letra;
        Ventana().MuestraDiferenciasNCPE(diferencias);
        Estado().mSqlNCPE = diferencias.SqlTemp;
        Estado().mSucNCPE = diferencias.Suc;
        Estado().mNroNCPE = diferencias.Nro;
        Estado().mLetraNCPE = diferencias.Letra;
        Estado().mAsientoNCPE = diferencias.Asiento;
        if (!Estado().mSqlNCPE.trimmed().isEmpty() || sinIva() <= vb::Currency()) return;
        if (ui::MsgBox(QStringLiteral("Desea cancelar la emision de Nota de Credito pendiente? "),
                       ui::vbQuestion | ui::vbYesNo, QStringLiteral("Atención")) == ui::vbYes)
            return;
    }
}
