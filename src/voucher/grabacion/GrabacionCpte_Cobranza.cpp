// The save's statements that settle accounts: the receipt of a voucher paid at the counter (its
// number, its collection entry by means of payment, its application to the voucher and its own
// header row), a debit note that reconciles a pending supplier credit note, and the running
// balances of a customer account kept on the point-of-sale server. Each reads the screen from the
// save's snapshot, only reads the database and appends to the save's statement list; the batch
// runs them in the voucher's transaction.
#include "voucher/grabacion/GrabacionCpte.h"
#include "platform/vb/Strings.h"
#include "voucher/grabacion/CpteAGrabar.h"
#include "voucher/pantalla/FrmMvVentas_Estado.h"
#include "accounting/ast.h"
#include "einvoice/ModFacturacionElectronica.h"
#include "payment/ModMediosDePago.h"
#include "lookup/ModGlobal_BusquedaRegistros.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_SQL.h"
#include "lookup/ModGlobal_GlobalesBusqueda.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "stock/CmnCptesStock.h"
#include "voucherdata/ClsCmnCptes.h"
#include "voucherdata/clsTotales.h"

namespace {
using ModGlobal::Apostrofos;
}  // namespace

// ---- the receipt of a voucher paid at the counter ----

namespace {

// The next receipt number of the type, point of sale and letter after the highest stored one
// ("00000001" when none can be read).
QString NumeroReciboSiguiente(const QString& tipo, const QString& sucursal, const QString& letra) {
    // IDCOMPROBANTE holds the point of sale in characters 1 to 4, the number in 5 to 12 and the
    // letter in 13. MAX compares text, which gives the highest number because the digits are
    // zero-filled. With "000100000041A" stored, mid(4, 8), which counts from 0, takes "00000041"
    // and the result is "00000042".
    QString sql = QStringLiteral("SELECT MAX(IDCOMPROBANTE) AS ULTIMO From V_MV_CPTE WHERE TC = '") + Apostrofos(tipo) +
                  QStringLiteral("' AND SUBSTRING(IDCOMPROBANTE, 1, 4)= '") + Apostrofos(sucursal) +
                  QStringLiteral("' AND SUBSTRING(IDCOMPROBANTE, 13, 1) = '") + Apostrofos(letra) + QStringLiteral("'");
    ado::Recordset rs;
    DB_Dll& db = ModGlobal::gDB.Get();
    QString numero = QStringLiteral("00000001");
    try {
        db.AbrirRecordset(sql, rs);
        if (rs.State() == ado::adStateOpen && !rs.EOF_()) {
            // MAX over no matching rows still returns one row, holding NULL, so the end-of-data
            // test is not enough and the value is tested as well. In that case numero keeps
            // "00000001".
            const vb::Variant ultimo = rs.Fields(QStringLiteral("Ultimo")).Value;
            if (!vb::IsNull(ultimo) && ultimo.isValid())
                numero = QString::number(vb::Val(ultimo.toString().mid(4, 8)) + 1, 'f', 0)
                             .rightJustified(8, QLatin1Char('0'));
        }
    } catch (...) {
        // The recordset is closed on the failing path too, and the error goes on to the caller.
        db.CierraRecordset(rs);
        throw;
    }
    db.CierraRecordset(rs);
    return numero;
}

// Plain text of an amount (regional decimal separator, no trailing zeros).
QString TextoImporte(const vb::Currency& c) { return vb::CStr(c); }

}  // namespace

// Builds the receipt in order: accounts and types, number, entry number, customer line, one line
// per payment, discounts, application and header row. The members ending in Linea, and the bank
// and card ones, act as arguments of AgregaLineaAsiento: they are filled first, then the line is
// added. A false result leaves its reason in Mensaje and may come after statements were already
// appended, so the list then holds only part of a receipt and must not be run.
bool voucher::GrabacionCpte::AsientoCobranza(const voucher::CpteAGrabar& cpte) {
    namespace MP = ColMediosPago;
    const UtilTexto util;
    clsTotales& t = *Estado().mTotales;
    const auto para = [&](const QString& mensaje) {
        Mensaje = mensaje;
        return false;
    };
    // The receipt's type, letter and the credit-note flag.
    const QString periodo = QString::number(ModGlobal::gPeriodo);
    TotalEfectivo = TotalCheques = TotalTarjetas = vb::Currency();
    DescripcionTarjeta.clear();
    IdComprobanteRecibo.clear();
    SucNroLetra = cpte.SucNroLetra();
    // The choice depends on TC still being the voucher's type. The last step of this method
    // replaces TC with the receipt's type, so a second call would see "CBFP" instead of "FP" and
    // choose CBCT.
    QString tipo = voucher::EsTipo(TC, {"FP", "NCFP"}) ? QStringLiteral("CBFP") : QStringLiteral("CBCT");
    const QString fecha = cpte.Caja(QStringLiteral("FECHA"));
    QString letra = cpte.Caja(QStringLiteral("LETRA")).trimmed();
    TotalDebe = TotalHaber = vb::Currency();
    // A credit note reverses the sides of the entry: the customer is debited and the means of
    // payment are credited.
    const bool notaCredito = voucher::EsTipo(Ventana().FNTC(), {"NC", "NCFP"});
    // The receipt side's accounts.
    QString retIVA, retIB, retGan, descuento;
    ast::CuentaRetenciones(retIVA, retIB, retGan, descuento, true);
    if (retIVA.trimmed().isEmpty())
        return para(QStringLiteral("No se ha informado la Cuenta Retenciones Percepciones"));
    if (retIB.trimmed().isEmpty())
        return para(QStringLiteral("No se ha informado la Cuenta Retención Ingresos Brutos"));
    if (retGan.trimmed().isEmpty()) return para(QStringLiteral("No se ha informado la Cuenta Retención de Ganancias"));
    // The accounting type and register type of the receipt.
    const QString equivalente = ast::ObtieneTCEquivalente(tipo);
    if (equivalente.trimmed().isEmpty())
        return para(QStringLiteral("No se ha informado la equivalencia del Tipo de comprobante al sistema contable"));
    const QString tipoReg = ast::ObtieneTipoRegCont(equivalente);
    // Its number, moved past a stored receipt and past a stored entry.
    QString sucursal, numero;
    bool modifica = false;
    ast::Obtener_Nro_Comprobante(tipo, sucursal, numero, letra, modifica, true, QString(), ModGlobal::gUNegocio,
                                 ModFacturacionElectronica::gEsElectronica);
    // The number proposed may already belong to a stored receipt. The full key is tested, and if
    // it is taken the number restarts after the highest one stored for the same type, point of
    // sale and letter.
    if (ModGlobal::gDB->ExisteEnTabla(QStringLiteral("V_MV_CPTE"), QString(), QStringLiteral("Codigo"), nullptr,
                                      ado::adBSTR,
                                      QStringLiteral(" TC='") + Apostrofos(tipo) + QStringLiteral("' AND IDCOMPROBANTE='") +
                                          Apostrofos(sucursal + numero + letra) + QStringLiteral("'"),
                                      true))
        numero = NumeroReciboSiguiente(tipo, sucursal, letra);
    QString talonario;
    // The counter moves to the number after this receipt's, so 42 leaves 43. The SQL comes back in
    // talonario and is queued with the rest, so the counter advances in the same batch as the
    // receipt.
    ast::ActualizaUltimoNroCpte(tipo, QStringLiteral("Zureri"), sucursal, QString::number(vb::Val(numero) + 1, 'f', 0),
                                letra, true, talonario, false, false);
    ModGlobal::AgregaSentencia(ListaDeSentencias, talonario);
    QString asientoExistente;
    // An accounting entry can exist under a number that has no voucher row, so it is tested apart
    // from V_MV_CPTE.
    if (ast::ExisteAsiento(tipo, sucursal, numero, letra, asientoExistente, QString(), vb::Variant(true)))
        numero = NumeroReciboSiguiente(tipo, sucursal, letra);
    // From here on these fields are the receipt's identity; AplicacionRecibo reads them, so they
    // must be set after the last change of numero and before it is called.
    TCRecibo = tipo;
    SucursalRecibo = sucursal;
    NumeroRecibo = numero;
    LetraRecibo = letra;
    IdComprobanteRecibo = sucursal + numero + letra;
    // The register type the save recorded last (its own entry's; none without one).
    if (TipoRegAsiento.trimmed().isEmpty()) TipoRegAsiento = tipoReg;
    // Vouchers paid beyond what was collected.
    if (t.mTotalDebitos > t.mTotalCobrado + t.mTotalCreditos) {
        // Debits of 1000 against 600 collected and 300 in credits exceed 900, so the operator is
        // asked. "No" stops the receipt; "Yes" goes on, and AplicacionRecibo limits the amount
        // applied to what was collected.
        const int r =
            ui::MsgBox(QStringLiteral("La suma de Debitos Supera el Total Cobrado, El sistema ajustará los Importes a "
                                      "Aplicar, - Confirma???"),
                       ui::vbYesNo | ui::vbInformation, QStringLiteral("Atención!"));
        if (r == ui::vbNo) return para(QStringLiteral("La suma de los Debitos supera el Total Cobrado!"));
    }
    // The entry number (the sales entry of this save took the one returned).
    int32_t asiento = ast::ObtieneNroAsiento(vb::Variant(vb::CDate(vb::Variant(fecha)).date().month()),
                                             vb::Variant(periodo), vb::Variant(tipoReg));
    // The sales entry is only queued, so the database cannot yet count it and returns the same
    // number again. If that entry took 57 in the same register type, the receipt takes 58.
    if (tipoReg == TipoRegAsiento) ++asiento;
    // Past the numbers this save already took in the series (its stock-cost entry, a reversal).
    const QString serie =
        ast::SerieAsiento(periodo, QString::number(vb::CDate(vb::Variant(fecha)).date().month()), tipoReg);
    // Only numbers of the same series count, and one pass is enough: each taken number at or above
    // the candidate pushes it one past, so it ends above them all. With a candidate of 58 and 58
    // and 59 taken, the result is 60.
    for (const auto& [s, n] : NumerosTomados)
        if (s == serie && n >= asiento) asiento = n + 1;
    TomaNumero(serie, asiento);
    // AgregaLineaAsiento receives only the snapshot, so the entry's number, period, type and
    // voucher key reach it through these members. They must be set before the first line and still
    // hold the sales entry's values until here.
    NumeroAsiento = asiento;
    PeriodoAsiento = periodo;
    TipoRegAsiento = tipoReg;
    TCContable = equivalente;
    SucursalCpte = sucursal;
    NumeroCpte = numero;
    LetraCpte = letra;
    SecuenciaAsiento = 0;
    CabeceraGrabada = true;
    // Clears the bank and card data before each line, so that a cash row after a card row does not
    // carry the card's number and coupon.
    const auto sinMedio = [&] {
        BancoLinea.clear();
        ComprobanteBancario.clear();
        ClearingCheque = 0;
        ChequePropio = false;
        ConTarjeta = false;
        TarjetaNroSocio.clear();
        TarjetaNroCupon.clear();
        TarjetaCuotas.clear();
        TarjetaAutorizo.clear();
        TarjetaObservaciones.clear();
    };
    // The customer line.
    sinMedio();
    // One line for everything collected, on the opposite side to the payments. A sale with 1000
    // collected credits the customer 1000 and debits the means of payment; nothing is posted when
    // the total collected is not above zero, though the trace still notes it.
    CuentaLinea = CuentaCliente.trimmed();
    SucursalCuentaLinea = QString::number(vb::Val(cpte.Caja(QStringLiteral("SucursalCuenta"))), 'f', 0);
    DebeHaberLinea = notaCredito ? QStringLiteral("D") : QStringLiteral("H");
    ImporteLinea = t.mTotalCobrado;
    TrazaAsiento += QStringLiteral("\r") + QStringLiteral("Cliente ") + CuentaLinea + QStringLiteral("  ") +
                    DebeHaberLinea + QStringLiteral(" ") + TextoImporte(ImporteLinea);
    if (ImporteLinea > vb::Currency()) AgregaLineaAsiento(cpte);
    // One line per payment row.
    SucursalCuentaLinea = QStringLiteral("0");
    // Counts the card rows: with more than one, no single card's description fits the receipt, and
    // "TARJETAS" replaces it after the loop.
    int tarjetas = 0;
    const grillas::Grilla& pagos = cpte.MediosPago;
    for (int fila = 1; fila < pagos.Rows(); ++fila) {
        const auto celda = [&](int columna) { return pagos[fila][columna].trimmed(); };
        sinMedio();
        MonedaCpte = celda(MP::Moneda);
        CotizacionCpte = util.TextoACurrency(celda(MP::Cotizacion));
        // A row without a currency is taken as pesos: code "   1" at a rate of 1, whatever its
        // rate cell says.
        if (MonedaCpte.isEmpty()) {
            MonedaCpte = QStringLiteral("   1");
            CotizacionCpte = vb::Currency::FromInt(1);
        }
        const QString codigo = celda(MP::Cpte);
        QString cuenta, descripcion, codigoCuenta;
        // The account of the row's optional code, as the kinds other than bank debits take it:
        // the row the kind's test read (asked in the same words, it is not read again).
        const auto cuentaDelCodigo = [&] {
            // Translates the optional code shown in the grid into the account code that the entry
            // needs. cuenta stays empty when no account has that code, and each branch that uses
            // this tests for it.
            ado::Recordset rs;
            if (ModGlobal::gDB->ExisteEnTabla(QStringLiteral("ma_cuentas"), codigo, QStringLiteral("CodigoOpcional"), &rs,
                                              ado::adBSTR, QString(), true))
                cuenta = util.TextoCampo(rs.Fields(QStringLiteral("Codigo")).Value).trimmed();
            ModGlobal::gDB->CierraRecordset(rs);
        };
        // The tests run in order and the first that accepts the code decides the class, so moving
        // one changes how a code accepted by two of them is posted. A code that none accepts stays
        // Ninguna and posts no line.
        enum class Clase { Ninguna, Caja, Cheque, Tarjeta, Debito } clase = Clase::Ninguna;
        if (ast::EsCuentaMedioDC(codigo, codigoCuenta, QString(), descripcion)) {
            cuentaDelCodigo();
            if (cuenta.isEmpty())
                return para(QStringLiteral("No se ha informado la Cuenta Caja para el codigo ") + codigo +
                            QStringLiteral(" , corrija esto desde configuración y vuelva a intentarlo"));
            clase = Clase::Caja;
        } else if (ast::EsCuentaEfectivoORetencion(codigo, descripcion, QString())) {
            cuentaDelCodigo();
            if (cuenta.isEmpty())
                return para(
                    QStringLiteral("No se ha informado la Cuenta Caja Efectivo, corrija esto desde configuración y "
                                   "vuelva a intentarlo"));
            clase = Clase::Caja;
        } else if (ast::EsCuentaCheques(codigo, descripcion, QString())) {
            cuentaDelCodigo();
            if (cuenta.isEmpty())
                return para(QStringLiteral("No se ha informado la Cuenta Caja Cheques de 3ros., corrija esto desde "
                                           "configuración y vuelva a intentarlo"));
            clase = Clase::Cheque;
        } else if (ast::EsCuentaTarjeta(codigo, descripcion, QString())) {
            cuentaDelCodigo();
            if (cuenta.isEmpty())
                return para(
                    QStringLiteral("La Cuenta de Tarjeta de Credito no existe corrija esto y vuelva a intentarlo"));
            clase = Clase::Tarjeta;
        } else if (ast::EsCuentaMedioDB(codigo, codigoCuenta, QString(), descripcion)) {
            cuenta = ModGlobal::gDB->DatosTabla(QStringLiteral("ma_cuentas"), codigo, QStringLiteral("Codigo"),
                                                QStringLiteral("CodigoOpcional"), ado::adBSTR, QString(), true)
                         .trimmed();
            if (cuenta.isEmpty())
                return para(QStringLiteral("No se ha informado la Cuenta Caja Cheques de 3ros., corrija esto desde "
                                           "configuración y vuelva a intentarlo"));
            clase = Clase::Debito;
        }
        const vb::Currency importe = util.TextoACurrency(celda(MP::Importe));
        switch (clase) {
        case Clase::Caja:
            TotalEfectivo += importe;
            break;
        case Clase::Cheque:
        case Clase::Debito:
            // Cheques and bank debits share the bank data and both need a bank code, but only
            // cheques have clearing and a due date of their own and add to TotalCheques. The
            // document is series and number joined by a hyphen, such as "A-123".
            BancoLinea = celda(MP::CodBco);
            ChequePropio = codigo.compare(QStringLiteral("CH"), Qt::CaseInsensitive) == 0;
            ComprobanteBancario = celda(MP::Serie) + QStringLiteral("-") + celda(MP::Numero);
            if (clase == Clase::Cheque) {
                ClearingCheque = static_cast<int16_t>(vb::Val(celda(MP::Clearing)));
                // A due date that is no date goes to the save's error dialog.
                VencimientoCheque = vb::CDate(vb::Variant(celda(MP::Vencimiento)));
            } else {
                // A bank debit has no due date of its own: the voucher's date.
                VencimientoCheque = vb::CDate(vb::Variant(fecha));
            }
            if (BancoLinea.isEmpty())
                return para(QStringLiteral("No se ha informado el Codigo de Banco, corrijalo y vuelva a grabar"));
            if (clase == Clase::Cheque) TotalCheques += importe;
            break;
        case Clase::Tarjeta: {
            ++tarjetas;
            ConTarjeta = true;
            TarjetaNroSocio = celda(MP::SocioNro);
            TarjetaNroCupon = celda(MP::CuponNro);
            TarjetaCuotas = celda(MP::Cuotas);
            TarjetaAutorizo = celda(MP::Autorizacion);
            TarjetaObservaciones = celda(MP::Observaciones);
            // Blank instalments become "1" before the test below, which therefore looks only at
            // the member number, the coupon and the authorisation.
            if (TarjetaCuotas.isEmpty()) TarjetaCuotas = QStringLiteral("1");
            if (TarjetaNroSocio.isEmpty() || TarjetaNroCupon.isEmpty() || TarjetaAutorizo.isEmpty())
                return para(
                    QStringLiteral("Los Campos Nº de Socio, Nº de Cupón, Cantidad de Cuotas y Autorización son "
                                   "Obligatorios, completelos y vuelva a intentarlo"));
            // Has to run after the mandatory test: a "1" typed as a filler satisfies that test and
            // is blanked here. In the reverse order the blanked fields would be refused.
            TarjetaSinMarcas(codigo);
            TotalTarjetas += importe;
            QString tabla = QStringLiteral("ma_cuentas"), valor = cuenta, campo = QStringLiteral("Codigo");
            ado::Recordset rs;
            if (ModGlobal::BuscaRegistro(tabla, valor, campo, &rs))
                DescripcionTarjeta = util.TextoCampo(rs.Fields(QStringLiteral("Descripcion")).Value);
            ModGlobal::gDB->CierraRecordset(rs);
            break;
        }
        case Clase::Ninguna:
            // An empty cuenta is what makes the test after the switch skip the row.
            cuenta.clear();
            break;
        }
        // Codes CB, NC and NCFP and rows with a zero amount post no line. The totals by kind were
        // already updated in the switch, so this affects only the entry.
        if (cuenta.isEmpty() || voucher::EsTipo(codigo, {"CB", "NC", "NCFP"}) || importe == vb::Currency()) continue;
        // The line's amount is always positive and the sign moves to the side. On a sale, 50 goes
        // to D and -50 goes to H as 50; on a credit note 50 goes to H and -50 to D.
        const bool negativo = importe < vb::Currency();
        CuentaLinea = cuenta;
        DebeHaberLinea = (negativo != notaCredito) ? QStringLiteral("H") : QStringLiteral("D");
        ImporteLinea = negativo ? -importe : importe;
        TrazaAsiento += QStringLiteral("\r") + QStringLiteral("MP ") + cuenta + QStringLiteral("  ") + DebeHaberLinea +
                        QStringLiteral(" ") + TextoImporte(ImporteLinea);
        AgregaLineaAsiento(cpte);
    }
    // The card description and the discounts granted.
    if (tarjetas > 1) DescripcionTarjeta = QStringLiteral("TARJETAS");
    // Clears what the last payment row left, so the discount line carries no bank or card data.
    sinMedio();
    CuentaLinea = descuento;
    DebeHaberLinea = QStringLiteral("D");
    ImporteLinea = t.mTotalDescuentos;
    if (ImporteLinea > vb::Currency()) AgregaLineaAsiento(cpte);
    // The receipt settles the voucher.
    AplicacionRecibo(cpte);
    // The receipt's own header row.
    const QString idRecibo = IdComprobanteRecibo;
    // SucNroLetra names the receipt only while its header row is built, then returns to the
    // voucher's key; the methods that follow would otherwise work with the receipt's key.
    SucNroLetra = idRecibo;
    ActualizaDetalleComprobante(cpte, ListaDeSentencias, tipo, idRecibo, CotizacionCpte);
    SucNroLetra = cpte.SucNroLetra();
    // What the after-commit adjustment reads; the save goes on under the receipt's type.
    SecuenciaRecibo = SecuenciaAsiento;
    AsientoRecibo = asiento;
    TC = util.Rellena(tipo, 4);
    return true;
}

// Blanks card fields whose content is just "1", typed to get past the mandatory test. It does so
// when the account does not ask for card data, or when the observations are "1"; otherwise the
// fields stay as typed. Instalments are left out because "1" is a real value there.
void voucher::GrabacionCpte::TarjetaSinMarcas(const QString& CodigoOpcional) {
    const QString uno = QStringLiteral("1");
    const QString pide = ModGlobal::gDB->DatosTabla(QStringLiteral("ma_cuentas"), CodigoOpcional,
                                                    QStringLiteral("NoPideDatosTarjeta"), QStringLiteral("CodigoOpcional"),
                                                    ado::adBSTR, QString(), true);
    const QString p = pide.trimmed().toUpper();
    // The flag is read as text, so a false value may arrive as "0", "False" or "Falso". Any other
    // text, blank included, counts as an account that does not ask for the data.
    const bool sePiden = p == QLatin1String("0") || p == QLatin1String("FALSE") || p == QLatin1String("FALSO");
    if (sePiden && TarjetaObservaciones.trimmed() != uno) return;
    // Each field is judged alone: a member number "4512" stays while a coupon "1" is emptied.
    for (QString* t : {&TarjetaNroSocio, &TarjetaNroCupon, &TarjetaAutorizo, &TarjetaObservaciones})
        if (t->trimmed() == uno) t->clear();
}

// Queues the MV_APLICACION row that links the receipt to the voucher. The voucher's type comes
// from the window and the receipt's identity from the fields AsientoCobranza has just set, so it
// works only after the receipt is numbered.
void voucher::GrabacionCpte::AplicacionRecibo(const voucher::CpteAGrabar& cpte) {
    const UtilTexto util;
    clsTotales& t = *Estado().mTotales;
    QString tipo = Ventana().FNTC().trimmed();
    QString sucursal = cpte.Caja(QStringLiteral("SUCURSAL")).trimmed(),
            numero = cpte.Caja(QStringLiteral("NUMERO")).trimmed(),
            letra = cpte.Caja(QStringLiteral("LETRA")).trimmed();
    const vb::Currency creditos = util.TextoACurrency(vb::CStr(t.mTotalCreditos));
    const vb::Currency cobrado = util.TextoACurrency(vb::CStr(t.mTotalCobrado));
    // The result is the smaller of the voucher's total and the amount collected: a total of 1000
    // with 700 collected applies 700, and with 1200 collected applies 1000.
    vb::Currency importe = t.mTotal;
    if (t.mTotal + creditos > cobrado + creditos) importe = cobrado;
    QString propioTC = TCRecibo, propioSuc = SucursalRecibo, propioNro = NumeroRecibo, propioLetra = LetraRecibo;
    QString origenTC = tipo, origenSuc = sucursal, origenNro = numero, origenLetra = letra;
    // A credit note refunded at the counter is the row's own voucher; its receipt the origin.
    if (voucher::MismoTipo(TCRecibo, QStringLiteral("CBCT")) && voucher::MismoTipo(tipo, QStringLiteral("NC"))) {
        // Only the local copies change places. TCRecibo and IdComprobanteRecibo keep naming the
        // receipt, which is why the print columns below can use them in both directions.
        std::swap(propioTC, origenTC);
        std::swap(propioSuc, origenSuc);
        std::swap(propioNro, origenNro);
        std::swap(propioLetra, origenLetra);
    }
    // The fields gather in the shared gCamposSQL, from which ArmaSQL builds the statement at the
    // end. The first call passes true to mark the first field, and no other code may add fields in
    // between or they would end up in this row.
    const auto campo = [](const char* nombre, QString valor, const char* clase, bool primero = false) {
        ModGlobal::AgregaCampoSQL(QString::fromLatin1(nombre), valor, QString::fromLatin1(clase), primero);
    };
    campo("CUENTA", cpte.Caja(QStringLiteral("CUENTA")).trimmed(), "'", true);
    campo("TC", util.Rellena(propioTC, 4), "'");
    campo("SUCURSAL", propioSuc, "'");
    campo("NUMERO", propioNro, "'");
    campo("LETRA", propioLetra, "'");
    campo("TCO_ORIGEN", util.Rellena(origenTC.trimmed()), "'");
    campo("SUCURSAL_ORIGEN", origenSuc, "'");
    campo("NUMERO_ORIGEN", origenNro, "'");
    campo("LETRA_ORIGEN", origenLetra, "'");
    campo("IMPORTE", vb::CStr(importe), "@");
    // The key columns the readers of applications and the receipt's report look for.
    campo("IDCOMPROBANTE", propioSuc + propioNro + propioLetra, "'");
    campo("IDCOMPROBANTE_ORIGEN", origenSuc + origenNro + origenLetra, "'");
    campo("TC_PRINT", util.Rellena(TCRecibo, 4), "'");
    campo("IDCOMPROBANTE_PRINT", IdComprobanteRecibo, "'");
    QString sinCondicion;
    ModGlobal::ArmaSQL(ModGlobal::gCamposSQL, ListaDeSentencias, QStringLiteral("MV_APLICACION"), false, sinCondicion,
                       false);
    ListaDeSentencias.append(QString());
}

// ---- supplier credit-note reconciliation ----

bool voucher::EsFilaIvaNCPE(const QString& NroCai) {
    // The mark travels in the NROCAI column; spaces around it and letter case do not matter, so "
    // esiva " counts too.
    return NroCai.trimmed().compare(QLatin1String("ESIVA"), Qt::CaseInsensitive) == 0;
}

// For callers without a snapshot: reads the window once and passes that single reading on, so
// every value used comes from the same moment.
void voucher::GrabacionCpte::ConciliaNCPE(QStringList& ListaDeSentencias) {
    ConciliaNCPE(Ventana().LeeCpteAGrabar(), ListaDeSentencias);
}

// Compares the pending note with the debit note, then queues the deletion of the note's
// application, its reversing entry and its mark as reconciled. If the operator rejects a
// difference, nothing is queued and mCampoConError is set; as there is no return value, the caller
// has to look at that flag.
void voucher::GrabacionCpte::ConciliaNCPE(const voucher::CpteAGrabar& cpte, QStringList& ListaDeSentencias) {
    const QString& tipo = cpte.TipoAplicado;
    const QString sucursal = cpte.Caja(QStringLiteral("AP_Sucursal"));
    const QString numero = cpte.Caja(QStringLiteral("AP_Numero"));
    const QString letra = cpte.Caja(QStringLiteral("AP_Letra"));
    const QString cuentaDiferencia = ModGlobal::Cfg(QStringLiteral("CuentaDifMercaderiaIVA"));
    // Begins with the apostrophe that closes the type's literal, so the text placed before it must
    // end in an open one, as in TC = 'NCPE. The two statements below share it with their own type
    // in front.
    const QString clave = QStringLiteral("' AND SUCURSAL = '") + Apostrofos(sucursal) + QStringLiteral("' AND NUMERO = '") +
                          Apostrofos(numero) + QStringLiteral("' AND LETRA = '") + Apostrofos(letra) + QStringLiteral("'");
    vb::Currency creditos, diferencia;
    {
        const UtilTexto util;
        ado::Recordset rs;
        DB_Dll& db = ModGlobal::gDB.Get();
        try {
            QString sql =
                QStringLiteral("SELECT CUENTA,IMPORTE,NROCAI FROM @ADMIN_MV_ASIENTOS WHERE  TC = 'NCPE' AND SUCURSAL = '") +
                Apostrofos(sucursal) + QStringLiteral("' AND NUMERO = '") + Apostrofos(numero) + QStringLiteral("' AND LETRA = '") +
                Apostrofos(letra) + QStringLiteral("' AND ([DEBE-HABER] = 'H') ORDER BY SECUENCIA");
            db.AbrirRecordset(sql, rs);
            for (; rs.State() == ado::adStateOpen && !rs.EOF_(); rs.MoveNext()) {
                const vb::Currency importe = vb::CCur(rs.Fields(QStringLiteral("IMPORTE")).Value);
                // creditos takes every credit row and diferencia only the VAT ones. The two tests
                // are joined by "or", so a row that meets both is still counted once.
                creditos += importe;
                // The note's VAT row is the debit note's VAT, not its net, whatever its account.
                if (util.TextoCampo(rs.Fields(QStringLiteral("CUENTA")).Value)
                            .compare(cuentaDiferencia, Qt::CaseInsensitive) == 0 ||
                    voucher::EsFilaIvaNCPE(util.TextoCampo(rs.Fields(QStringLiteral("NROCAI")).Value)))
                    diferencia += importe;
            }
        } catch (...) {
            db.CierraRecordset(rs);
            throw;
        }
        db.CierraRecordset(rs);
    }
    // Credit rows of 1000 net and 210 VAT give creditos 1210 and diferencia 210, so 1000 is
    // compared with the debit note's net. With gNDAuto on, a mismatch goes ahead without a
    // question.
    const vb::Currency conciliado = creditos - diferencia;
    if (!ModGlobal::gNDAuto && conciliado != Estado().mTotales->mOtrosSinIVA) {
        const int r = ui::MsgBox(QStringLiteral("Los Importes de la Conciliación no coinciden!!!") + vb::vbCrLf +
                                     QStringLiteral("Nota de Debito = ") + vb::CStr(Estado().mTotales->mOtrosSinIVA) +
                                     vb::vbCrLf + QStringLiteral("Nota de Credito = ") + vb::CStr(conciliado) + vb::vbCrLf +
                                     vb::vbCrLf + QStringLiteral("¿Desea continuar?"),
                                 ui::vbQuestion | ui::vbYesNo, QStringLiteral("ATENCIÓN"));
        if (r == ui::vbNo) {
            Estado().mCampoConError = true;
            return;
        }
    }
    ModGlobal::AgregaSentencia(ListaDeSentencias, QStringLiteral("DELETE MV_APLICACION WHERE TC = 'NCPE") + clave);
    const QString propio = cpte.Caja(QStringLiteral("Sucursal")) + cpte.Caja(QStringLiteral("Numero")) +
                           cpte.Caja(QStringLiteral("Letra"));
    std::pair<QString, int32_t> reversion;
    const QString contraAsiento = ast::GeneraContraAsiento(tipo, sucursal, numero, letra, tipo, true,
                                                           vb::Variant(Ventana().FNTC()), vb::Variant(propio),
                                                           &reversion);
    // GeneraContraAsiento also returns the series and number of the reversal. They are noted
    // because the reversal is only queued: AsientoCobranza, numbering later in the same save, must
    // pass over that number.
    TomaNumero(reversion.first, reversion.second);
    // The reversal and the mark go in as one text, so the entry is not marked as reconciled apart
    // from its reversal.
    ModGlobal::AgregaSentencia(ListaDeSentencias,
                               contraAsiento + vb::vbCrLf +
                                   QStringLiteral("UPDATE MV_ASIENTOS SET CONCILIADO = 1 WHERE TC = '") + Apostrofos(tipo) +
                                   clave);
}

// ---- balances of the customer account on the point-of-sale server ----

void voucher::GrabacionCpte::ActualizaAcumulador(const voucher::CpteAGrabar& cpte, QStringList& ListaDeSentencias,
                                                 const QString& TC) {
    // Balances are kept only on the point-of-sale server; elsewhere nothing is queued. The TC
    // argument hides the member of the same name, which AsientoCobranza changes to the receipt's
    // type, so the caller must pass the type whose sign is wanted.
    if (!ModGlobal::gEsServidorTpv) return;
    const UtilTexto util;
    const QString vendedor = cpte.Caja(QStringLiteral("idvendedor")).trimmed();
    const QString codigo = vendedor.isEmpty() ? QString() : util.Rellena(vendedor, 4);
    // Escaped once here, and the statements below use it as it is; escaping it again there would
    // double its apostrophes.
    const QString cuenta = Apostrofos(cpte.Caja(QStringLiteral("cuenta")));
    // Writes one statement that adds the amount to the row of this account and seller, or creates
    // the row with that amount if there is none. The addition is done by the database, so the
    // balance is never read into the program.
    const auto saldo = [&](const vb::Currency& importe, const QString& idVendedor) {
        const QString monto = ModGlobal::gDB->SQLValue(vb::Variant(vb::CStr(importe)), QStringLiteral("@"));
        const QString id = Apostrofos(idVendedor);
        return QStringLiteral("if exists (select * from ma_cuentas_saldos where cuenta = '") + cuenta +
               QStringLiteral("' and idvendedor = '") + id +
               QStringLiteral("') UPDATE MA_CUENTAS_SALDOS SET SALDO = SALDO + ") + monto +
               QStringLiteral("  WHERE CUENTA = '") + cuenta + QStringLiteral("' AND IDVENDEDOR = '") + id +
               QStringLiteral("' else insert into  MA_CUENTAS_SALDOS (cuenta,SALDO,idvendedor) values ('") + cuenta +
               QStringLiteral("',") + monto + QStringLiteral(" ,'") + id + QStringLiteral("')");
    };
    // Each movement goes to the row with a blank seller and, when the voucher has a seller, also
    // to that seller's row, so the two must always be moved together.
    const auto par = [&](const vb::Currency& importe) {
        ListaDeSentencias.append(QString());
        ModGlobal::AgregaSentencia(ListaDeSentencias, saldo(importe, QString()));
        if (!codigo.isEmpty()) ModGlobal::AgregaSentencia(ListaDeSentencias, saldo(importe, codigo));
    };
    // The balances are in pesos: a voucher in another currency adds its amounts at its rate.
    const bool extranjera = ModGlobal::gUsaMultiplesMonedas && vb::Val(Estado().mMonedaCpte.trimmed()) > 1;
    // The rate applies only when several currencies are in use and the code is above 1: a total of
    // 10 at a rate of 1000 moves 10000. In pesos the factor is 1.
    const vb::Currency tasa = extranjera ? Cotiza : vb::Currency::FromInt(1);
    const int signo = CmnCptesStock::ObtieneSignoComprobante(TC, true, Estado().mCmnCptes->DebitoProveedor);
    // The total and the amount collected are two separate movements: with sign 1, a total of 1000
    // and 400 collected queue +1000 and -400, and the balance rises by 600. With nothing collected
    // the second one is left out.
    par(vb::Currency::FromInt(signo) * Estado().mTotales->mTotal * tasa);
    if (Estado().mTotales->mTotalCobrado == vb::Currency()) return;
    par(-Estado().mTotales->mTotalCobrado * tasa);
}
