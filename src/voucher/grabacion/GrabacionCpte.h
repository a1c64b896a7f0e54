// The save of one voucher as a class of its own: the values of one save and the builders of its
// statements, which see the window only through VentanaGrabacion and the screen only through the
// snapshot CpteAGrabar; and the classification of the voucher by type (which rows and entries it
// gets), as plain rule code that tables test without a window.
#pragma once
#include "voucher/grabacion/CpteAGrabar.h"
#include "voucher/grabacion/VentanaGrabacion.h"
#include "einvoice/ServicioCAE.h"
#include "platform/vb/Currency.h"
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace ast::numeracion {
class TalonariosCpte;
}
namespace grillas {
class FilaGrilla;
}

namespace voucher {

struct CpteAGrabar;
struct EntradaClasificacion;

// One sales account of the entry: the account, the kind of amount ("Repuestos", "Servicios",
// "Otros") and its net amount without VAT.
struct CuentaVenta {
    QString Cuenta;
    QString Tipo;
    vb::Currency Importe;
};

// What the save command's phases keep across the attempts of one click of the toolbar: the key
// it read before the checks, the payment question, the renumbering count, the follow-ups.
struct ComandoGrabacion {
    QString SucNroLetra;
    QString AP_SucNroLetra;
    bool PideMediosDePago = false;
    int16_t DiasCondicion = 0;
    int ReintentosNumeracion = 0;
    QString NumeroAsignado;
    QString TCAplicado;
    float DiferenciaCobro = 0;
    bool DespuesDeGrabar = false;
    bool CpteAsociadoConfirmado = false;
    int ImprimeCpteGuardado = 0;
    int LineasSeparacion = 0;
    bool ControlesBloqueados = false;   // the save step locked the header, the tabs and the toolbar
    QString TipoInicial;   // the type entry the operator saved, while a paired voucher holds the window
};

// The classification of a voucher by type: which rows and entries it gets, and the applied type.
struct ClasificacionCpte {
    QString AP_TC;
    bool FacturacionRemitos = false;
    bool FacturacionPedidos = false;
    bool FacturacionOTS = false;
    bool DescargaStock = true;
    bool AfectaLibroDeIVA = true;
    bool GeneraAsientoVentas = false;
    bool EsDebito = false;
};

// One save of the voucher on the window v: the command's values, the values of its current
// attempt at the transaction (made fresh by each attempt), its classification, and the builders
// of its statements.
class GrabacionCpte : public ClasificacionCpte {
public:
    explicit GrabacionCpte(VentanaGrabacion& v) : mVentana(&v) {}

    ComandoGrabacion Comando;
    // A new attempt: every value of the last one dropped, the command's kept.
    void NuevoIntento() {
        GrabacionCpte fresco(*mVentana);
        fresco.Comando = std::move(Comando);
        *this = std::move(fresco);
    }
    QString TC;                // voucher type filled to four characters; the numbering type after the numbering step
    QString TCBase;            // the decoder's type as it came (for the steps after the commit)
    QString TCNumeracion;      // the numbering type as the numbering step made it (the "KR" exception tests it)
    QString SucNroLetra;
    QString AP_SucNroLetra;
    // The invoice an electronic note cancels as the applied-invoice dialog gave it (empty when
    // the applied boxes named it).
    FacturaAnulada FacturaDelDialogo;
    QString IdComplemento = QStringLiteral("0");
    QString CondIVA;
    QString IdMotivoVta;
    QString DescripcionMotivo;
    QString CuentaCliente;
    QString CondVta;
    QString Fecha;
    QString MonedaCpte;        // the currency code filled to four characters (the payment rows change it)
    vb::Currency Cotiza;
    bool ArtExentoaNoGrav = false;
    // Entries.
    vb::Currency TotalDebe;
    vb::Currency TotalHaber;
    QString TrazaAsiento;
    // The entry being written (set by the entry that is built, read by AgregaLineaAsiento).
    int16_t SecuenciaAsiento = 0;     // rows written of the entry; the row step counts them
    bool CabeceraGrabada = false;     // the VAT-book summary is written (or not wanted)
    double NumeroAsiento = 0;
    QString TCContable;               // the accounting type of the voucher type
    QString TipoRegAsiento;
    QString PeriodoAsiento;
    QString SucursalCpte;
    QString NumeroCpte;
    QString LetraCpte;
    vb::Currency CotizacionCpte = vb::Currency::FromInt(1);   // the rate the rows carry
    bool ReconstruyeAsiento = false;  // the entry is built again after the fiscal amount adjustment
    // While it is: how far the printer's amounts moved from the stored ones (the sum of each
    // amount's difference), which the rounding line of the rebuilt entry may take besides the tolerance.
    vb::Currency MargenAjusteFiscal;
    // The line to write.
    QString CuentaLinea;
    vb::Currency ImporteLinea;
    QString DebeHaberLinea;
    QString SucursalCuentaLinea;
    // The payment means of the line (the collection entry sets them; they stay until it changes them).
    QString BancoLinea;
    QString ComprobanteBancario;
    int16_t ClearingCheque = 0;
    bool ChequePropio = false;
    QDateTime VencimientoCheque;
    bool ConTarjeta = false;
    QString TarjetaNroSocio;
    QString TarjetaNroCupon;
    QString TarjetaCuotas;
    QString TarjetaAutorizo;
    QString TarjetaObservaciones;
    // The sales accounts of the entry (entry 0 is the empty one of a fresh table) and the search
    // of an account among them.
    std::vector<CuentaVenta> CuentasVenta{CuentaVenta{}};
    int CantidadCuentasVenta = 0;
    bool ModoAnticipo = false;
    QString CuentaBuscada;
    bool CuentaEncontrada = false;
    int IndiceCuentaEncontrada = -1;
    // The receipt of a voucher paid at the counter (the collection step sets them): its type and
    // key, the last row and the number of its entry (for the after-commit adjustment), and the
    // payment by kind with the card description (for the fiscal printer).
    QString TCRecibo;
    QString SucursalRecibo;
    QString NumeroRecibo;
    QString LetraRecibo;
    QString IdComprobanteRecibo;
    int16_t SecuenciaRecibo = 0;
    int32_t AsientoRecibo = 0;
    vb::Currency TotalEfectivo;
    vb::Currency TotalCheques;
    vb::Currency TotalTarjetas;
    QString DescripcionTarjeta;
    QString Mensaje;
    QString NumeracionNCPE;    // the supplier credit note's numbering text
    QString ScriptCCosto;
    QString SqlCreditoExcedido;
    // The entry and automatic lot numbers this attempt uses, each read as "the highest plus one":
    // the batch takes them first, one MV_NUMEROS_TOMADOS row each, so a second station that read
    // the same number is refused with the duplicate key (2627) and numbers again.
    std::vector<std::pair<QString, int32_t>> NumerosTomados;
    void TomaNumero(const QString& Serie, int32_t Numero);
    // The number the stock-cost entry took last (the stock builder keeps it).
    void TomaAsientoStock();
    // Another station took a number of this save: renumber and save again, or (the "KR" rule)
    // leave it to the window to show the next number.
    void NumeroTomado();
    // The "KR" rule: a program whose name begins with "KR" does not renumber its invoices, notes
    // and tickets unseen.
    bool NoSeRenumera() const;
    QString SentenciasNumerosTomados() const;
    // The save's numbering lock: taken before the builders read the voucher's number and the
    // others (entry, receipt, lot, stock-cost voucher), held to the commit or the rollback, so
    // no station stores a number another one is about to use. A voucher number found stored
    // meanwhile is refused under the "KR" rule (the window offers the next one); otherwise, or
    // when the operator saves again the number offered after such a refusal, the next free
    // number replaces it here. False when the save ends (its flags tell why).
    bool BloqueaNumeracion(voucher::CpteAGrabar& cpte);
    // Gives the lock back (the transaction it opened undone), when it is held.
    void SueltaNumeracion();
    bool NumeracionBloqueada = false;
    long long SesionBloqueo = -1;   // the main connection's Opens() when the lock's transaction began
    // The distinct mutual-aid vouchers this save stamps: after the batch each must bear its stamp.
    std::vector<qlonglong> MutualesMarcadas;
    // The batch.
    QStringList ListaDeSentencias{QString()};
    QString Batch;
    bool TransaccionAbierta = false;
    QString SqleFC;
    // Error values of the last failure.
    QString SqlFallido;
    int32_t ErrorNativo = 0;
    QString DescripcionError;
    // After the commit.
    bool Confirmado = false;   // the batch was committed: the voucher is stored
    // The header row as only this save writes it (its key, user and time of saving): the
    // condition that finds it after a COMMIT whose answer was lost.
    QString HuellaCabecera;
    mutable std::optional<QDateTime> mFechaHoraGrabacion;   // FechaHoraGrabacion, once read
    // The booklets of the numbering type, read under the numbering lock before the batch, which
    // the step after the commit moves on.
    std::shared_ptr<const ast::numeracion::TalonariosCpte> TalonariosLeidos;
    // After a COMMIT without answer, once the server answers again: whether the voucher is
    // stored (nullopt when the operator gave up waiting for the server).
    std::optional<bool> CpteGrabadoTrasPerdida();

    // ---- the delivery trip ----
    // A delivery note's trip: the trip row, its application and the series' last number, as one
    // composed text between two empty elements; any other type appends nothing.
    void ActualizaViaje(const CpteAGrabar& cpte, QStringList& ListaDeSentencias, const QString& TC,
                        const QString& SucNroLetra);

    // ---- the article rows ----
    // The quantity that controls the line in the bundle unit; none when nothing controls it.
    std::optional<double> CantidadControlada(const grillas::FilaGrilla& Fila) const;
    // One V_MV_CPTEINSUMOS INSERT per article line of the snapshot cpte, for the save g (its
    // type, key, VAT condition and applied voucher), and the pending-quantity statements of the
    // origin order or quotation, appended to the list.
    void ActualizaInsumosComprobante(const CpteAGrabar& cpte, QStringList& ListaDeSentencias,
                                     vb::Currency& ProporcionalPercep, vb::Currency& PorIVA) const;

    // ---- the sales entry rebuilt after the fiscal adjustment ----
    // The sales entry built again from the adjusted totals into the save's list (false: refused,
    // its message in Mensaje); the rounding row of the difference on the receipt's entry
    // (none for a blank account or a zero difference).
    bool ReconstruyeAsientoVenta(const CpteAGrabar& cpte);
    void AgregaRedondeoRecibo(const CpteAGrabar& cpte, const QString& Cuenta, const vb::Currency& Diferencia);

    // ---- the classification, the transaction and its batch ----
    // The v_ta_cpte row of the type (filled to four characters): false when there is none.
    bool DatosCpte(const QString& TC, bool& GeneraAsientoVentas, bool& DescargaStock, bool& AfectaLibroDeIVA,
                   bool& EsDebito);
    // What the classification reads of the window (as the save read it) and its settings.
    voucher::EntradaClasificacion EntradaClasificacion();
    voucher::EntradaClasificacion EntradaClasificacion(const voucher::CpteAGrabar& cpte);
    // The CAE request of the voucher being saved (type, key, totals and the screen's snapshot
    // cpte) into s; false, with the message naming the field, when the agency would refuse it
    // for want of a document, a code or amounts that add up.
    bool ArmaSolicitudCAE(const voucher::CpteAGrabar& cpte, einvoice::SolicitudCAE& s, QString& Mensaje);
    // The request the save built before its batch.
    einvoice::SolicitudCAE SolicitudFE;
    // The CAE of that request, asked of the window's services: its statements, or an empty
    // SqleFC and the reason.
    void PreparaFCElectronica(QString& SqleFC, QString& Mensaje);
    // The save transaction, its values of an earlier attempt dropped: stores the voucher on screen
    // whole or not at all. Outcome: mCampoConError false and mRenumerar false: stored;
    // mRenumerar: the number was taken (renumber and call again); mCampoConError: not stored.
    void ActualizarDatos();
    // The invoice an electronic credit or debit note cancels, asked when the applied boxes do not
    // name it; `fin` when the save must end.
    void NotaElectronicaAplicada(const voucher::CpteAGrabar& cpte, bool& fin);
    // Sends the gathered batch, asks the CAE while it is open, commits or rolls back (the
    // database server of the window's services calls it).
    void EjecutaLote();

    // The server's time of this attempt, read at its first asking: every header row it writes
    // (the voucher's, its receipt's) and the rows it closes carry that one moment.
    QDateTime FechaHoraGrabacion() const;

    // ---- the header row ----
    // The header row's pairs into gCamposSQL, in the row's column order (87 at most); true when
    // the route box names a trip whose applications follow the insert.
    bool CamposCabecera(const voucher::CpteAGrabar& cpte, const QString& TC, const QString& SucNroLetra,
                        const vb::Currency& Cotiza) const;
    // The header row's INSERT appended to the list (the pair list is left empty): the row of the
    // voucher TC SucNroLetra at the rate Cotiza (the voucher's own, or its receipt's), with the
    // screen as the snapshot cpte holds it and the save's VAT and sale conditions, applied
    // voucher, stock flag and currency.
    void ActualizaDetalleComprobante(const voucher::CpteAGrabar& cpte, QStringList& ListaDeSentencias,
                                     const QString& TC, const QString& SucNroLetra, const vb::Currency& Cotiza);
    // The statements the header row brings with it: advance mark, trip, route-box trip
    // applications, automatic-billing counters, closing of the applied order, command-line trip.
    void SeguimientosCabecera(const voucher::CpteAGrabar& cpte, QStringList& ListaDeSentencias, const QString& TC,
                              const QString& SucNroLetra, const QString& AP_SucNroLetra, const QString& TipoAplicado,
                              bool AplicacionesViaje);

    // ---- the receipt and the settling statements ----
    // The receipt of a voucher paid at the counter ("CBCT", "CBFP" for "FP" and "NCFP"): its
    // number and booklet statement, its collection entry (customer line, one line per payment
    // row of the totals window, the discounts granted), its application and its header row into
    // the save's statement list, from the snapshot cpte (its payment rows read). Leaves the
    // receipt's type in TC. False when the save is refused (Mensaje holds the reason).
    bool AsientoCobranza(const voucher::CpteAGrabar& cpte);
    // The receipt's MV_APLICACION row: the receipt settles the voucher for what was collected, at
    // most its total (a credit note refunded with "CBCT" is the row's own voucher instead).
    void AplicacionRecibo(const voucher::CpteAGrabar& cpte);
    // The totals window writes "1" into a card line's member, coupon, authorisation and remarks
    // that nobody gave, so that the line passes its checks; that "1" is no card data and is
    // stored blank: on an account whose card data are never asked, and on a line whose remarks
    // read the window's "1" as well. `CodigoOpcional` is the line's account code.
    void TarjetaSinMarcas(const QString& CodigoOpcional);
    // A debit note against a pending supplier credit note ("NCPE" in lblTC, key in the applied
    // boxes): its credit side less the goods-difference account compared with the debit note's
    // other concepts (asked when they differ; No sets mCampoConError and appends nothing), then
    // the removal of its applications, its reversal and its reconciled mark. The one-argument
    // form reads the screen at the call (its caller holds no snapshot).
    void ConciliaNCPE(const voucher::CpteAGrabar& cpte, QStringList& ListaDeSentencias);
    void ConciliaNCPE(QStringList& ListaDeSentencias);
    // On the point-of-sale server: the statements that add the voucher's total (signed as TC
    // enters the VAT book) to the account's general and salesman balances and take off the amount
    // collected with it.
    void ActualizaAcumulador(const voucher::CpteAGrabar& cpte, QStringList& ListaDeSentencias, const QString& TC);



    // ---- the sales entry ----
    // Writes the save's line (CuentaLinea, ImporteLinea, DebeHaberLinea and the entry and payment
    // values, with the header boxes of the snapshot cpte) as one MV_ASIENTOS insert appended to
    // its statement list, and adds its amount to TotalDebe or TotalHaber. A line with a blank
    // account or a zero amount writes nothing.
    void AgregaLineaAsiento(const voucher::CpteAGrabar& cpte);
    // Sets CuentaEncontrada (and IndiceCuentaEncontrada): CuentaBuscada, trimmed, is among the
    // sales accounts (letter case ignored).
    void BuscaCuentaAcumulada();
    // The sales accounts of the voucher into the save's table. False when the save is refused.
    bool ArmaCuentasVenta(const voucher::CpteAGrabar& cpte);
    // Whether the difference between the debit and credit totals is below the rounding tolerance;
    // then the account, amount and side of the line that balances the entry.
    bool CuentaAjusteRedondeo(vb::Currency TotalDebe, vb::Currency TotalHaber, QString& Cuenta,
                              vb::Currency& Importe, QString& DebeHaber, bool EsDebito);
    // The sales entry of the voucher on the snapshot cpte into the save's statement list. False
    // when the save is refused (Mensaje holds the reason for the common refusal exit, or the
    // operator was told).
    bool ArmaAsientoVenta(const voucher::CpteAGrabar& cpte);

    // ---- after the commit ----
    // The steps that follow a committed save: the booklet, the order's replay, the credit note's
    // applications, the action log, the fiscal issue, the stock control mark, the central server,
    // coupons, the quote's amounts, then the clean-up. None of them undoes the stored voucher;
    // only a fiscal printer that failed annuls it (mCampoConError true then). They read the
    // screen from the save's snapshot cpte.
    void PasosTrasGrabacion(const voucher::CpteAGrabar& cpte);
    // The order on screen (type "NP", its key and customer) as stored: true when the business
    // policies blocked it, its observations in Texto and, with MostrarMensaje, the operator told.
    bool BloqueaPedidoPoliticas(bool MostrarMensaje, QString& Texto);
    // The end of every save that reached its batch: working data released, open transactions
    // committed, the voucher and its receipt printed when stored.
    void LimpiezaGrabacion(const voucher::CpteAGrabar& cpte);
    // The voucher's discount with VAT, as the fiscal printer is given it.
    vb::Currency fnImpDtoConIVA();
    // The stored voucher issued on the fiscal printer, adjusted to its amounts or annulled.
    void EmiteCpteFiscal(const voucher::CpteAGrabar& cpte);
    void AjustaImportesFiscales(const voucher::CpteAGrabar& cpte, const vb::Currency& TotalAntes);
    // The statements that annul a stored voucher, appended to the list (run as one transaction).
    void AnulaComprobante(const voucher::CpteAGrabar& cpte, const QString& TC, const QString& IdComprobante,
                          QStringList& ListaDeSentencias);
    void AnulaPorErrorFiscal(const voucher::CpteAGrabar& cpte);
    // Prints the stored voucher (unless it goes to the fiscal printer or the print button is up)
    // and, when the totals window asked for it, its receipt of type TCRecibo under its own key.
    void ImprimirCpte(const voucher::CpteAGrabar& cpte, const QString& SucNroLetra, const QString& AstSuc,
                      const QString& AstNro, const QString& AstLetra, const QString& TCRecibo);
    // The receipt of type TCRecibo under its own key, when the totals window asked for it.
    void ImprimeRecibo(const QString& AstSuc, const QString& AstNro, const QString& AstLetra, const QString& TCRecibo);
    // The receipt of the voucher this save stored (an electronic voucher's, printed after it).
    void ImprimeReciboGrabado();
    // Statements of the save: the applied voucher finished; a transport delivery's stock reviewed.
    void finalizaCpte(const QString& SucNroLetra, const QString& TC, QStringList& ListaDeSentencias);
    void actualizaStockTransporte(const QString& SucNroLetra, const QString& TC, const QString& IdComplemento,
                                  QStringList& ListaDeSentencias);
    // An order of the central-order mode sent to the central server, the outcome told.
    void verificarEnvioRemoto(const QString& TC, const QString& IdComprobante);
    void VerificaMail(const voucher::CpteAGrabar& cpte);

    // ---- what the save gathers after the header row ----
    // What the save gathers after the header row, each from the snapshot cpte into the save's
    // list (or the list given). The other-concept lines as observation rows and the bonds they
    // consume.
    void AgregaOtrosConceptos(const CpteAGrabar& cpte);
    void AgregaObservacion(const CpteAGrabar& cpte, int32_t Linea, bool NotaAnticipo);
    void AsignaBono(const CpteAGrabar& cpte, int32_t Linea);
    // The audit row of the voucher action.
    void AgregaAccionCpte();
    // The stock movements of the article lines; false when the stock builder refused
    // (mCampoConError set: the save ends without sending anything).
    bool AgregaMovimientosStock(const CpteAGrabar& cpte);
    // Reservations: an order's move to the voucher that takes it over, or its release, or the
    // voucher's own lines reserved for a delivery route.
    void GeneraReservas(const CpteAGrabar& cpte, QStringList& ListaDeSentencias) const;
    // One V_MV_CPTETAREAS row per task line, and the applied voucher's task marked invoiced.
    void Actualiza_Tareas(const CpteAGrabar& cpte, QStringList& ListaDeSentencias) const;
    // The application row of the applied voucher, by the case table.
    void AgregaAplicaciones(const CpteAGrabar& cpte);
    void AgregaAplicacion(const CpteAGrabar& cpte);
    void AgregaAplicacionPar(const CpteAGrabar& cpte);
    // One application row per origin voucher the summary rows of the other concepts name, and the
    // finishing mark of those the saved type consumes.
    void AplicaComprobantesOrigen(const CpteAGrabar& cpte, QStringList& ListaDeSentencias, const QString& TC,
                                  const QString& SucNroLetra);
    void FinalizaConFecha(const QString& TC, const QString& SucNroLetra, QStringList& ListaDeSentencias) const;
    // The applied voucher closed by the save (delivery notes, pro-formas, orders of a quotation).
    void CierraAplicado();
    // The deletions of a voucher saved again (its key as the snapshot holds it), put in front of
    // SqlTemp.
    void SqlEliminaCpte(const CpteAGrabar& cpte, QString& SqlTemp);
    // The entry, stock and applications of a pro-forma invoice being invoiced, deleted.
    void GeneraScriptFP(QStringList& ListaDeSentencias, const QString& AP_TC, const QString& AP_SucNroLetra,
                        const QString& TC, const QString& SucNroLetra);
    // The line's repeated lots merged, with the matching quantities; both empty without lots.
    void AgruparLotes(const grillas::FilaGrilla& Fila, QString& LoteSerieNVO, QString& CantidadesNvo) const;

    // ---- the checks before the save ----
    // The checks the save transaction runs before it builds the rows, on the header boxes and
    // print destination of the snapshot cpte: false with the message of the last failed check.
    bool ValidacionesPrevias(const CpteAGrabar& cpte, QString& Mensaje);
    // A cash sale must carry means of payment (the applied voucher as the snapshot cpte holds
    // it); false (lHayError set) after telling the operator.
    bool ValidaCondCpraFinal(const CpteAGrabar& cpte, const QString& TC, const QString& CondVta, bool& lHayError);
    // The line's batches with a quantity, each filled to 25 characters, joined by ";".
    QString LotesReales(const QString& Lotes, const QString& Cantidades) const;
    // The pending supplier credit note of a return, from the header and first article line of
    // the snapshot cpte (the differences window the window shows fills it).
    void DatosDevolucionProveedores(const CpteAGrabar& cpte);

private:
    // The builders of the marks on what the voucher bills read the window and its state.
    friend void MarcaBonosFacturados(const CpteAGrabar&, GrabacionCpte&, QStringList&);
    friend void MarcaMutualesFacturadas(const CpteAGrabar&, GrabacionCpte&, QStringList&);
    friend void GeneraAsientoMutuales(const CpteAGrabar&, GrabacionCpte&, QStringList&);
    friend void MarcaTareasFacturadas(const CpteAGrabar&, GrabacionCpte&, QStringList&);
    friend void AplicaOrdenesTrabajoFacturadas(const CpteAGrabar&, GrabacionCpte&, QStringList&);
    // The window the save belongs to, and its state.
    VentanaGrabacion& Ventana() const { return *mVentana; }
    EstadoVentana& Estado() const { return mVentana->Estado(); }
    // The key and type the stored voucher's receipt is printed under.
    std::pair<QString, QString> ClaveRecibo() const;

    VentanaGrabacion* mVentana;
};

// What the classification reads of the window and the settings.
struct EntradaClasificacion {
    QString TC;                 // the decoder's type (FNTC), as it came
    QString TipoAplicado;       // the caption of lblTC
    QString AP_SucNroLetra;
    bool ChkReparto = false;
    QString TextoCmbTC;
    bool RemitosReparto = false;
    bool RemitoTransferencia = false;
    bool DevolucionProveedores = false;
    bool DevolucionComodato = false;
    bool RemitoTR = false;             // voucher-type entry of kind "RM-O"
    bool DescargaStockxReparto = false;
    bool DescargaStockRemitos = false;  // setting "DescargaStockRemitos" is "SI"
    bool ProformaSinRegistracion = false;
    std::function<bool()> RepartoPorRemito;
    // The v_ta_cpte row of the filled type: false when there is none.
    std::function<bool(const QString& TC, bool& GeneraAsientoVentas, bool& DescargaStock, bool& AfectaLibroDeIVA,
                       bool& EsDebito)>
        DatosCpte;
};

// Type codes compared as the save compares them: trimmed, letter case ignored.
bool MismoTipo(const QString& a, const QString& b);
bool EsTipo(const QString& tipo, std::initializer_list<const char*> codigos);
// The VAT-difference row of a pending supplier credit note, as its entry window marks it in
// NroCAI: the debit note that answers the note charges that VAT itself.
bool EsFilaIvaNCPE(const QString& NroCai);

void VerTipoFc(const EntradaClasificacion& e, bool& FacturacionRemitos, bool& FacturacionPedidos, bool& FacturacionOTS);
void VerSiDescargaStock(const EntradaClasificacion& e, bool& DescargaStock, bool FacturacionRemitos,
                        bool FacturacionPedidos, bool FacturacionOTS);
// The classification of the save into g (flags and AP_TC); false when the type is unknown
// (the save then says "Comprobante inexistente").
bool ClasificaCpte(const EntradaClasificacion& e, ClasificacionCpte& g);

// Which application row the save writes for the applied voucher (the first case that holds).
enum class CasoAplicacion {
    Ninguna,
    ConciliaNCPE,        // a debit note reconciles a supplier credit note instead
    Aplicacion,          // the voucher applies the applied one
    AplicacionYCierre,   // the same, and a transfer delivery note closes the order it delivers
    Par,                 // the second voucher of an invoice and delivery note: the first applies it
    VariosOrigenes,      // made from several pending vouchers chosen together ("RMS", "OTS", "PRS")
};
CasoAplicacion EligeAplicacion(const QString& TC, const QString& AP_TC, bool DevolucionComodato,
                               bool GrabandoCpteAsociado);
// What the amount of an application row is computed from.
struct DatosImporteAplicacion {
    bool NotaCreditoAFactura = false;   // a credit note applying an invoice: its open balance caps it
    vb::Currency Saldo;                 // that invoice's open balance
    vb::Currency Total;                 // the voucher's total
    vb::Currency Neto;                  // its net amounts without VAT (tasks, articles, other concepts)
    vb::Currency Cotiza;
    QString MonedaCpte;                 // a currency code above 1 is foreign: amounts at the rate
};
vb::Currency ImporteAplicacion(const DatosImporteAplicacion& d);

}  // namespace voucher
