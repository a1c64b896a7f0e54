// The voucher window's state as plain structs, one per concern, which the window inherits so the
// names stay flat (`w.mSoloRemitos`, `w.mCampoConError`). Rule code takes only the struct it
// needs; no controls and no database here.
#pragma once
#include "common/ModGlobal_Objetos.h"
#include "platform/db/Ado.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Variant.h"
#include "articles/frmDatosImagen.h"
#include <QPointer>
#include "voucherdata/ClsCmnCptes.h"
#include "voucherdata/clsTotales.h"
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <cstdint>

class ClsCCosto;

namespace ui {
class TextBox;
}

namespace voucher {

// Work-mode flags and side that the launch words set at start-up.
struct ModoTrabajo {
    bool mSoloRemitos = false;
    bool mRemitosReparto = false;
    bool mRemitoTR = false;
    bool mSoloNotasPedido = false;
    bool mModificacionRemitos = false;
    bool mModificacionPedidos = false;
    bool mModificacionRecepcion = false;
    bool mModificacionFacturas = false;
    bool mSoloNotasPedidoCD = false;
    bool mRemitoTransferencia = false;
    bool mDevolucionProveedores = false;
    bool mDebitosProveedores = false;
    bool mEDebitosProveedores = false;
    QString mTipoLista = QStringLiteral("V");
    QString mTablaMotivos = QStringLiteral("V_TA_MotivoVta");
    QString mVistaCuentas = QStringLiteral("VT_ClientesVs");
    // Menu entry "Entregas" and loading button 8 shown.
    bool MuestraEntregas = false;
    // Tooltip for loading button 5 (empty: leave it).
    QString TooltipBoton5;
};

// Voucher keys of the command line.
struct ClavesCpte {
    QString TC;             // "@TC" without its "*" / "#" prefixes
    QString TCForzado;      // "", "FP" or "TKFC"
    QString Sucursal;
    QString Numero;
    QString Letra;
    QString Cliente;
    bool EsDescuentoFinanciero = false;
    vb::Currency ImporteAplicarNCDF;
};

// The launch: command line, the voucher it names, and the public variables its callers set.
struct Lanzamiento {
    ClavesCpte Claves;                  // voucher keys of the command line
    bool mCpteLineaComando = false;     // a whole voucher is named on the command line
    QString gLineaDeComando;            // public: the process command line
    QString gUnegocioDestino;           // public
    bool PEsModificacionCpte = false;   // public: modification or query of a stored voucher
    bool gAutorizacionNP = false;       // public: the window was started to authorise an order
    // Public: the answer to a caller that opened the window for one voucher or an order
    // authorisation (accepted / cancelled), and the caller's wish to close after the save.
    bool pAceptar = false;
    bool pCancelar = false;
    bool pCerrar = false;
    // Records of the supplier-debit batch still to be entered (the batch launch is gNDAuto).
    QString mListaNDAuto;
    // Type and key (13 characters) of the batch record being entered: the entry button 5 loads.
    QString mTCOrigenND;
    QString mIdCpteOrigenND;
    // Public: when set after a record of the supplier-debit run, the run stops.
    bool CancelNDAuto = false;
    // Records of the run whose note was not stored (their rows show "ERROR").
    int mNDAutoFallidos = 0;
    // The code the process ends with, once the window has ended its job: 0 when the voucher was
    // stored (or after the shutdown), 2 after a close or a cancel. Unset while the window works.
    std::optional<int> mCodigoSalida;
    // Public: the order form the window was opened for (a number as text), and whether entering
    // an account adds the customer's pending additional items.
    QString gIdForm;
    bool AutoFacturaAdicionales = false;
    // Work orders are being invoiced (their bonds and tasks are marked by that billing).
    bool AutoFacturaAgregaOT = false;
    // Set by the opener of the work-order billing: the days of the work orders' estimated start
    // ("dd/mm/yyyy") and, when not blank, the description of every work-order line.
    QString OtFhIDesde;
    QString OtFhIHasta;
    QString ConceptoFijo;
    // The credit note of received bonus vouchers: its lines are built from the reception days,
    // no cell opens, and each save marks the days it credits.
    bool mNCDeBonos = false;
    // Key of the trip voucher given on the command line ("@VIAJE").
    QString mViaje;
    // The window issues electronic vouchers (launch word "FacturaElectronica").
    bool mFacturaElectronica = false;
};

// Start-up progress and the settings the window reads once, when it loads.
struct ConfiguracionInicio {
    // True when a start-up step ended the program (no connection, outdated database refused).
    bool mFinPrograma = false;
    bool mPrimeraActivacion = false;
    // The window lost the focus to a message or input box: getting it back is no activation.
    bool mDesactivadaPorMensaje = false;
    bool mHabilitaGridTPV = true;
    QString mUNegocio;
    int16_t mVigenciaPresupuestos = 15;
    bool mMostrarStockEnConsultas = false;
    bool mFacturacionPedidosQuelan = false;
    bool mNPSinAprobar = false;
    vb::Variant mNPPreparadas;
    bool mDescargaStockxReparto = false;
    bool mMaestroArticuloCostoConIVA = false;
    bool mRevalorizaRemitos = false;
    vb::Variant mStkNivel1, mStkNivel2, mStkNivel3, mStkNivel4;
    bool mTransporteCombustibles = false;
    bool mNoFacturaVencidos = false;
    QString mMotivoStockDefault;
    bool mAsignacionAutomaticaLoteING = false;
    double mPIVA = 0;
    double mPIVAREC = 0;
    QString mTablaActiva;
    bool mFacturaNPPreparadas = false;
    bool mLimiteCreditoSoloAviso = false;
    bool mPideLugarEntrega = false;
    bool mVendedorObligatorio = false;
    bool mListaObligatorio = false;
    bool mPFValidaNumeroAlGrabar = false;
    bool mSoloPedidosPreparados = false;
    // The load toolbar offers the consolidated choice: always for work orders and delivery notes,
    // or as a question for them and for quotations.
    bool mFacRMConsDefault = false;
    bool mFacRMConsOpcional = false;
    bool mFacPRConsOpcional = false;
    bool mRecargoTJTSinIVA = false;
    bool mConsultaPorCodigo = false;
    // Start-up completion.
    bool mNoFacturaSinStock = false;
    bool mOTSinDescargaStock = false;
    bool mImpresoraFiscal = false;
    bool mModificaDescArt = false;
    bool mPreciosFinales = false;
    bool mPreciosFinalesPerc = false;
    bool mPreciosFinalesNeto = false;
    QString mRutaImagenes;
    bool mMarkUpBase = false;
    int16_t mLimiteMemFac = 0;
    bool mModoComodato = false;
    bool mDevolucionComodato = false;
    // The help line under the header box in use; no control turns it on.
    bool mMostrarAyuda = false;
    // Header tab order: the stored positions of the Sec_ settings, in the order they are applied
    // (CmbTC, the header boxes, txtReparto, then the services, articles and other-concept grids).
    std::array<int16_t, 24> mPosicionesTab{};
};

// Settings of the new-voucher reset that the reset itself applies to the controls.
struct OpcionesReset {
    bool UsaItemDevoluciones = false;
    bool UsaObservacionesVentas = false;
    bool UsaListasDePreciosProveedores = false;
    bool UsaListasDePrecios = false;
    bool AsignacionAutomaticaDeLote = false;
    bool PideSerie = false;
    bool NoHabilitaPREnVentas = false;
    bool NoHabilitaOTEnVentas = false;
    bool NoHabilitaNPEnVentas = false;
    QString NombreClases;
    QString SolapaServicios;
    QString SolapaArticulos;
    QString SolapaOConceptos;
    bool ConsultaArticulosSelectiva = false;
    bool UsaSucursalCliente = false;
};

// Feature settings read afresh for every new voucher.
struct OpcionesVentana {
    bool mUsaServicios = true;
    bool mUsaArticulos = true;
    bool mUsaOtrosConceptos = true;
    bool mRobaIvaProforma = false;
    bool mPideOrdenDeCompraFC = false;
    bool mAcotaLargoOCenFC = false;
    bool mUsaTipoArtEnDescripcion = false;
    bool mUsaPresentacionEnDescripcion = true;
    QString mClaveCancelarTPV;
    bool mPedirClaveNC = false;
    bool mProformaSinRegistracion = false;
    QString mCondIvaEmpresa = QStringLiteral(" ");
    bool mConsultaNoSelectiva = false;
    bool mLimiteSinCheques = false;
    bool mUsaCertificadoAvance = false;
    bool mDescuentoPorArticulos = false;
    bool mVentasModificaDescuento = false;
    bool mDescuentoRecAuto = false;
    bool mVentasModificaPrecio = false;
    bool mPideDepositoEnCptes = false;
    bool mListaPreciosPorItem = false;
    bool mNPReposicionFiltro = false;
    QString mCuentaCtroDist;
    bool mPideNroReparto = false;
    bool mConfirmaUDEquiv = false;
    OpcionesReset mOpcionesReset;
};

// The logged user's seller and rights.
struct DerechosUsuario {
    QString mVendedorUsuario;
    bool mPermiteModificarPrecio = false;
    bool mPermiteCantidadNegativa = false;
    bool mPermiteDescuentos = false;
    bool mPermiteRecargos = false;
    bool mModificaListaPrecios = false;
};

// The voucher on screen: the variant of the chosen type, its currency and point of sale, and the
// state of one voucher that the new-voucher reset clears.
struct CpteEnPantalla {
    // Variant of the chosen type, set afresh by every decoding of it.
    bool mEsContadoNoFiscal = false;       // cash delivery note or pro-forma: point of sale "9999"
    bool mEsRemitoTransporte = false;
    bool mEsFacturaContado = false;
    bool mEsFacturaYRemito = false;
    bool mEsFacturaAnticipo = false;
    // The toolbar action in hand; the save sets mGrabando while it runs.
    bool mEsAlta = false;
    bool mBaja = false;
    bool mModificacion = false;
    bool mGrabando = false;
    // A toolbar action runs (the busy guard keeps a second one out); the paired voucher of an
    // invoice and delivery note is being saved; the applied order is finalised by the save.
    bool mEjecutandoToolbar = false;
    bool mGrabandoCpteAsociado = false;
    bool mFinalizarPedido = false;
    // Transmission system chosen for a MiPyME credit voucher (as the dialog gives it).
    QString mSistemaTransmisionFCE;
    // The delivery of the voucher was arranged by the pending document it was loaded from.
    bool mEnReparto = false;
    QString mClaveNCIngresada;             // key typed for the applied-voucher step
    bool mPidiendoClave = false;           // the supervisor key's dialog is open
    // Where the lines came from.
    bool mCargadoDesdeSeleccion = false;
    bool mCargadoDesdePendientes = false;
    bool mDetalleCargado = false;
    bool mCargadoDesdeRemitos = false;
    bool mCargadoDesdePedido = false;      // loaded or preloaded from an order
    bool mEncabezadoBloqueado = false;     // header locked: the voucher came from a pending document
    bool mCuentaEsProveedor = false;
    bool mEsCuentaCtroDist = false;        // the account reserved for orders and transfers to a centre
    bool mValidoNotaPedido = false;
    bool mPedidoBloqueado = false;
    // Credit of the customer.
    bool mCreditoExcedido = false;         // the credit-exceeded notice was shown
    bool mEsSolicitudCredito = false;
    int16_t mScCuotas = 0;
    QString mSaldoObtenido = QStringLiteral("No Obtenido");
    vb::Currency mSaldoCuenta;
    vb::Currency mLimiteCredito;
    QString mMotivoAutorizacion;
    bool mDescuentoAutorizado = false;     // a supervisor let the discount above the maximum pass
    double mPorcDescuento1 = 0;
    double mPorcDescuento2 = 0;
    double mPorcDescuento3 = 0;
    double mPorcDescuento4 = 0;
    double mAlicIVANCPE = 0;
    // Currency: the voucher's, the one the lines are priced in, and its rate.
    QString mMonedaCpte = QStringLiteral("1");
    QString mMonedaAnterior;
    QString mMonedaCpteCargado;            // currency of the stored voucher just loaded
    vb::Currency mCotizacionCpte;
    // The complement of the applied voucher the load from pending documents left (a transport
    // delivery's stock is marked reviewed with it); emptied when the save ends.
    QString mIdComplementoOrigen;
    // Delivery.
    QString mLugarEntrega;
    QString mFechaEntrega;
    QString mChofer;
    // The progress certificate a delivery note was loaded through: its type (2), key (13) and
    // complement (filled to four); empty when none. The save marks the movement controlled.
    QString mCertificadoAvance;
    QString mCuentaPrincipal;
    vb::Currency mDescuentoCliente;        // the customer's discount
    QString mUNegocioDeposito;             // business unit of the header's deposit
    bool mVentaContado = false;            // point of sale: cash chosen as sale condition
    // The sale condition's answer of this voucher and the account it was given for: validating
    // the same account again (each activation, the reset's own validations) keeps it unasked.
    QString mCondicionVentaCuenta;
    QString mCondicionVentaRespuesta;
    QString mFechaAnterior;                // date before the reset (fixed date)
    QString mCuentaAnterior;               // account of the last saved voucher (fixed customer)
    int16_t mLineasAnteriores = 0;         // kept by the line-count check between its calls
    // Point of sale in use, of electronic vouchers, and chosen by the operator.
    QString mPuntoVenta;
    QString mPuntoVentaEFC;
    QString mPuntoVentaElegido;
    // The type entry chosen last that the station can save; a refused choice goes back to it.
    int mIndiceTCValido = -1;
    // The date and the letter the validator accepted last, and the delivery route of the voucher
    // with the distribution a stored voucher is loaded with.
    QString mUltimaFecha;
    QString mUltimaLetra;
    int16_t mIdReparto = 0;
    int16_t mIdRepartoRM = 0;
    // The pending supplier credit note a return to a supplier prepared for the save: the
    // statements of its entry (empty when none) and its key and entry number.
    QString mSqlNCPE;
    QString mSucNCPE;
    QString mNroNCPE;
    QString mLetraNCPE;
    QString mAsientoNCPE;
    // Amount of the credit request the card surcharge's totals marked.
    vb::Currency mScImporte;
    // The customer's zone, kept for the voucher header's IDPALM.
    vb::Variant mZonaCliente;
    // Left by the checks before a save for the save itself: the order is stored blocked until a
    // supervisor approves its mark-up; some line's quantity differs from what its source still
    // had to apply. A save that found its number taken renumbers and tries again; one the
    // program's rule does not renumber (mNumeroTomado) gets the next number on screen for the
    // operator to save again.
    bool mCpteBloqueado = false;
    bool mCantidadesParciales = false;
    bool mRenumerar = false;
    bool mNumeroTomado = false;
    // The key the window offered after such a refusal ("SUCURSAL" + "NUMERO" + "LETRA"): saved
    // again with it, a number taken meanwhile gives way to the next free one.
    QString mNumeroOfrecido;
    // The advance invoice picked for the invoice in progress (13-character key) and its net amount.
    QString mFacturaAnticipo;
    QString mImporteAnticipo;
    // The voucher invoices mutual-aid vouchers (set by their marks, cleared by each save).
    bool mMutualesFacturadas = false;
    // The mutual-aid voucher the same save generates (type, point of sale, number, letter), the
    // origin of the entry rows of a voucher that invoices mutual-aid vouchers.
    QString mTCMutual;
    QString mSucursalMutual;
    QString mNumeroMutual;
    QString mLetraMutual;
};

// Flags of the field validation and of the window's actions.
struct EstadoValidacion {
    bool mCampoConError = false;     // the last validation refused the field
    bool mRevalidando = false;       // the whole voucher is validated again line by line
    // During the article pass of DatosValidos each line is totalled but the voucher's total is
    // computed once after the pass (mTotalPendiente: a line changed since, with its VAT condition).
    bool mTotalDiferido = false;
    bool mTotalPendiente = false;
    QString mCondIvaTotalPendiente;
    bool mCargaAutomatica = false;   // the program, not the operator, loads lines
    bool mActualizandoGrilla = false;   // code walks the article grid; its cell handlers stand back
    // The save's final-price pass has put into the article grid the prices the save stores.
    bool mPricesConvertedForSave = false;
    bool mEditorValidadoPorTecla = false;   // the price/quantity editor's value was just validated by its key
    QString mCodigoRechazado;   // the article code the grid's editor holds refused (empty: none)
    bool mCancelado = false;         // the close action was cancelled (supervisor key wrong or not given)
    bool mCargaCancelada = false;    // a bulk insertion of articles stops (set by a refused family mix)
    int16_t mUltimaFamiliaRepuesta = 0;   // position of the family replenished last, for the window's life
    bool mCpteFiscal = false;        // the voucher in hand is numbered by and issued on the fiscal printer
    // Written by every validation: the voucher on screen for the action log, and the window's own
    // Tag (the lookup table of the field; the code lookup overwrites it).
    QString mTC;
    QString mSucNroLetra;
    QString mTag;
    // Line entry at the counter: the price settings (the entry box in use, the packages panel and
    // the last sales are the grid editors' state).
    bool mConfirmaPrecio = false;                   // every quick-entry line stops in the price box
    QString mCodPidePrecio = QStringLiteral("A");   // the article whose price is always typed
    // The header deposit last accepted; kept from one voucher to the next.
    QString mDepositoAnterior;
    // The price list accepted last, by the header or by a line; a changed line list drops the
    // line's typed price.
    QString mUltimaLista;
    // The voucher's account is not treated as a customer (no required list, no customer defaults).
    bool mCuentaNoCliente = false;
    // Customs data of the lot of an incoming line, carried from one line to the next.
    QString mLoteDespacho;
    QString mLoteOrigen;
    QString mLoteAduana;
};

// Objects the window holds for its whole life.
struct ObjetosVentana {
    // Created on first use (it reads settings), released with the window.
    ModGlobal::AutoNew<ClsCmnCptes> mCmnCptes;
    ModGlobal::AutoNew<clsTotales> mTotales;
    ModGlobal::AutoNew<ClsCCosto> mCCosto;   // the cost-centre shares of a saved voucher's entry
    // The article data sheet beside the window, made on its first use (DatosImagen); it is gone
    // again once the cashier closes it.
    QPointer<frmDatosImagen> mFrmDatosImagen;
    ado::Recordset mRsTabla;         // the window's own record set on mTablaActiva
    ado::Recordset mRsComprobante;   // the stored voucher the typed key found
    // Article lines: the last ten sales of the article to the customer (for the price editor),
    // the coefficient of the line's unit to the stock unit found last, and the split-invoicing
    // analysis by presentation running (the VAT cells are then left alone).
    ado::Recordset mRsUltimasVentas;
    vb::Currency mCoeficienteUnidad;
    bool mAnalizandoPresentacion = false;
};

// The window's whole state, one struct per concern, as the window inherits it and the save
// reaches it through the window interface.
struct EstadoVentana : ModoTrabajo,
                       Lanzamiento,
                       ConfiguracionInicio,
                       OpcionesVentana,
                       DerechosUsuario,
                       CpteEnPantalla,
                       EstadoValidacion,
                       ObjetosVentana {};

}  // namespace voucher
