// The voucher window, start-up form of the program: header boxes by data field, voucher-type
// list, the three detail grids on tabs with the totals always in view, the main toolbar, the
// loading and print toolbars, status bars. This header lists its controls and its procedures and
// handlers; its state is in pantalla/, its procedures in the folders each section names.
#pragma once
#include "voucher/pantalla/FrmMvVentas_Estado.h"
#include "voucher/pantalla/PasoGrabacion.h"
#include "articles/DestinoPesaje.h"
#include "articles/StuffBorrador.h"
#include "platform/ui/SecuenciaTab.h"
#include "voucher/grabacion/VentanaGrabacion.h"
#include <QMainWindow>
#include <QPointer>
#include <QList>
#include <QStringList>
#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

class BarraEstado;
class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolBar;
class QToolButton;
class cFormulas;
class frmModoTrabajo;
class FrmFhOperativa;
class FrmFiltroReposicion;
class FrmArtRelacionadosVenta;
class FrmDatosReparto;
class FrmConsArticulos;
class FrmCpteXLote;
struct ValidacionContexto;

namespace vb {
class VbError;
}

namespace voucher {
struct CargaPendiente;
struct LineaAEntrar;
struct LineaConError;
struct CorridaCarga;
class InstantaneaGrillaArticulos;
struct CpteAGrabar;
struct EntradaClasificacion;
class GrabacionCpte;
class ServiciosVentana;
}  // namespace voucher

namespace ui {
class CheckBox;
class ComboBox;
class GridModel;
class GridView;
class Label;
class ListBox;
class TextBox;
class UtilVqToolbar;
}  // namespace ui

namespace grillas {
class FilaGrilla;
class Grilla;
}  // namespace grillas

class FrmMvVentas : public QMainWindow, public voucher::VentanaGrabacion, public voucher::EstadoVentana,
                    public DestinoBorrador, public DestinoPesaje {
    Q_OBJECT
public:
    explicit FrmMvVentas(QWidget* parent = nullptr);
    ~FrmMvVentas() override;

    // ---- controls (the window's own file) ----
    std::vector<ui::TextBox*> TxtFields;          // header boxes 0..32
    ui::ComboBox* CmbTC = nullptr;
    ui::ComboBox* CmbMoneda = nullptr;
    ui::ComboBox* CboPDV = nullptr;
    ui::GridModel* MSFlexGrid1 = nullptr;   // services
    ui::GridModel* MSFlexGrid2 = nullptr;   // articles
    ui::GridModel* MSFlexGrid3 = nullptr;   // other concepts
    ui::GridModel* MSFlexGrid4 = nullptr;   // totals control
    ui::GridView* VistaGrid1 = nullptr;
    ui::GridView* VistaGrid2 = nullptr;
    ui::GridView* VistaGrid3 = nullptr;
    ui::GridView* VistaGrid4 = nullptr;
    ui::TextBox* txtEdit = nullptr;
    ui::TextBox* txtEdit2 = nullptr;
    ui::TextBox* txtEdit3 = nullptr;
    ui::TextBox* TxtAux1 = nullptr;   // quick entry of an article code
    ui::TextBox* TxtAux2 = nullptr;
    ui::TextBox* TxtAux3 = nullptr;
    QFrame* FrmCB = nullptr;                // quick-entry bar: TxtAux1..3 and LblDescAux
    QToolButton* CmdCerrarAux = nullptr;    // hides the bar
    QFrame* PicHelp = nullptr;              // help box under the header boxes, hidden
    ui::TextBox* txtReparto = nullptr;
    QTabWidget* SSTab1 = nullptr;
    ui::UtilVqToolbar* UtilVq1 = nullptr;
    QToolBar* TbrCargaCpte = nullptr;
    std::vector<QAction*> BotonesCarga;     // buttons 1..8 at 0..7
    QToolBar* TbarImp = nullptr;
    std::vector<QAction*> BotonesImp;       // buttons 1..5 at 0..4
    QToolBar* TBarTipoConsulta = nullptr;   // its Tag: the kind of article lookup
    QString TagTipoConsulta;
    std::vector<QAction*> MenuTipoConsulta;  // entries 1..5 of its button's menu at 0..4
    QToolBar* TBPedidos = nullptr;          // orders toolbar: buttons "Reposicion" and "TomaPedido"
    std::vector<QAction*> BotonesPedidos;
    int mBotonPedidos = 0;                  // the button (1, 2) a menu item passes to TBPedidos_ButtonClick
    BarraEstado* StatB = nullptr;
    BarraEstado* sbStatusBar = nullptr;
    QGroupBox* FrmEnc = nullptr;
    QFrame* FrmDetalle = nullptr;
    QGroupBox* FrmObserv = nullptr;
    QGroupBox* FrmMarca = nullptr;         // entry by brand and supplier code, green, hidden
    ui::TextBox* TxtMarca_Nombre = nullptr;       // brand (Tag "Marca")
    ui::TextBox* TxtMarca_CodArtProv = nullptr;   // supplier's article code (Tag "ArticuloMarca")
    ui::TextBox* TxtMarca_Cantidad = nullptr;
    ui::Label* LblDescArticulo = nullptr;         // description of the article found
    QPushButton* CmdAceptarMarca = nullptr;       // "Agregar"; its tool tip holds the article found
    ui::ListBox* ListBuscaTextual = nullptr;      // brand search results over the detail, hidden
    QGroupBox* frmInfoRep = nullptr;        // replenishment information, hidden
    QToolButton* cmdCerrarInfo = nullptr;   // hides it
    ui::GridModel* MSFlexGrid5 = nullptr;   // replenishment figures of the last evaluated run
    ui::GridView* VistaGrid5 = nullptr;     // its view, inside frmInfoRep
    ui::Label* lblTC = nullptr;
    ui::Label* lblMoneda = nullptr;
    ui::Label* LblTotal = nullptr;
    ui::Label* Label2 = nullptr;
    ui::Label* LBLDetalle = nullptr;
    ui::Label* LblMsj = nullptr;
    ui::Label* lblquelan = nullptr;
    ui::Label* LblUneg = nullptr;
    ui::Label* lblOperativa = nullptr;        // "Fh.Operativa: " and the operating date
    ui::Label* LblDescPDV = nullptr;             // business unit of the point of sale, beside its box
    ui::Label* lblDevoluciones = nullptr;
    ui::Label* lblOC = nullptr;
    ui::Label* lblReparto = nullptr;
    ui::Label* LblClasificacion = nullptr;       // coloured strip of the customer row
    ui::Label* lblDescVencimiento = nullptr;     // due date, beside the date
    ui::Label* LblDescAux = nullptr;             // description in the quick-entry bar
    ui::Label* lblTituloRecomendadoPor = nullptr;
    ui::Label* LblDestinoDefault = nullptr;      // where the voucher will be issued
    ui::TextBox* TxtCliente = nullptr;           // read-only customer summary under the account
    std::vector<ui::Label*> LblTitulo;           // header captions, found by data field
    std::vector<ui::Label*> lblDesc;             // description labels of the coded header boxes
    ui::Label* lblDescImputacion = nullptr;      // description of the imputation account
    ui::Label* LblImputacion = nullptr;          // caption of the imputation box; the accepted account's name
    ui::Label* LblClase = nullptr;               // name of the price class, beside its box
    ui::Label* LblHelp = nullptr;                // help line in PicHelp
    std::array<ui::Label*, 3> lblEncabezadoTAB{};   // heading over each tab's grid
    std::array<ui::Label*, 5> lblStockInfo{};
    std::array<ui::Label*, 3> LblEmpresa{};
    ui::CheckBox* ChkServiciosExentos = nullptr;
    ui::CheckBox* ChkInsumosExentos = nullptr;
    ui::CheckBox* ChkOtrosExentos = nullptr;
    ui::CheckBox* ChkReparto = nullptr;
    ui::CheckBox* ChkCodigoBarra = nullptr;
    ui::CheckBox* ChkMarca = nullptr;
    ui::CheckBox* ChkLote = nullptr;
    ui::CheckBox* ChkStockDeposito = nullptr;
    ui::CheckBox* ChkUltimosDiez = nullptr;
    ui::CheckBox* ChkCambiar = nullptr;
    ui::CheckBox* ChkMiPymeRechazado = nullptr;
    ui::CheckBox* chkDatosImg = nullptr;
    QPushButton* CmdPesar = nullptr;
    QPushButton* CmdConsultar = nullptr;
    QPushButton* CmdSaldo = nullptr;
    QPushButton* CmdFicha = nullptr;
    QPushButton* CmdLista = nullptr;
    QPushButton* cmdAbrirInfoRep = nullptr;
    QPushButton* cmdRecalComision = nullptr;
    QLabel* PicEmpre = nullptr;
    QLabel* PicLogo = nullptr;
    QLabel* ImgEmpre = nullptr;
    QLabel* ImgCandado = nullptr;
    QLabel* imglogo = nullptr;                // hidden holder of the article thumbnail as loaded
    QWidget* PctPercepciones = nullptr;       // perceptions strip
    // Menus; the menus keep their function keys (F2, F6 to F9, F11, F12) from the toolbar.
    QAction* MnuGrabar = nullptr;            // "Grabar" F2
    std::vector<QAction*> MnuComprobante1;   // quick switches 0..2: FACTURA Ctrl+A, PROFORMA Ctrl+C, NOTA DE CREDITO Ctrl+N
    QAction* mnu_CbzaCtaCte = nullptr;       // "Cobranza en Cuenta Corriente" Ctrl+U
    QAction* MnuTransParciales = nullptr;    // "Transferencias de dinero" Ctrl+G
    QAction* MnuComprobante6 = nullptr;      // "Abrir Cajon " Ctrl+J
    QAction* MnuInsertar = nullptr;          // "Insertar Articulos utilizando Filtros" F6
    QAction* MnuInsertarBorrador = nullptr;  // "Insertar Articulos utilizando el Borrador de Carga" Ctrl+B
    QAction* MnuImportar = nullptr;          // "Insertar desde un archivo de texto" Ctrl+I
    QAction* Mnu_LeerBalanza = nullptr;      // "Leer Balanza" F11
    QAction* Mnu_ConfigBalanza = nullptr;    // "Configurar &Balanza"
    QAction* MnuRelacionadosVenta = nullptr; // "Articulos Relacionados por Venta"
    QAction* MnuDatosZona = nullptr;         // "Datos de Entrega y Zona" Ctrl+Q
    QAction* Mnu_CambiarUnidadNegocio = nullptr;  // "Cambiar Unidad de Negocio y Punto de Venta"
    QAction* MnuSalir = nullptr;             // "&Salir"
    QMenu* MnuOperaciones = nullptr;         // "&Operaciones"
    QAction* MnuEgresosCaja = nullptr;       // "Egresos de caja" Ctrl+P
    QAction* mnuFhOperativa = nullptr;       // "Fecha Operativa"
    QAction* mnuCierreZ = nullptr;           // "Cierre Z" Ctrl+Z
    QAction* Mnu_CambiarUsuarios = nullptr;
    QAction* MnuModoTrabajo = nullptr;       // "Configurar modo de trabajo"
    QMenu* MnuPendientes = nullptr;
    QAction* MnuOrdenesdeTrabajo = nullptr;              // F7
    QAction* MnuOperRemitosPendientes = nullptr;         // F8
    QAction* MnuOperRemitosPendientesContado = nullptr;  // Ctrl+F8
    QAction* MnuNotasdePedido = nullptr;                 // F9
    QAction* MnuPresupuestos = nullptr;                  // F12
    QAction* MnuBonos = nullptr;                         // Ctrl+S
    QAction* MnuMutuales = nullptr;                      // Ctrl+M
    QAction* MnuProforma = nullptr;                      // Shift+F11
    QAction* mnuFacturasTr = nullptr;                    // "Entregas"
    QMenu* MnuConsultas = nullptr;                       // "&Consultas"
    QAction* MnuBuscarClientes = nullptr;                // "Cambiar / Buscar Clientes" Ctrl+D
    QAction* MnuClienteAfip = nullptr;                   // "Buscar Cliente por CUIT en AFIP" Ctrl+F
    QAction* MnuDetalleDeuda = nullptr;                  // "Detalle Deuda Cliente" Ctrl+L
    QAction* MnuUltimosPrecios = nullptr;                // "Ultimos 10 precios del Articulo" Ctrl+O
    QAction* MnuFichaStock = nullptr;                    // "Consultar Ficha de Movimientos del Articulo" Ctrl+H
    QAction* mnumaestroart = nullptr;                    // "Consultar Articulos en Base Maestra"
    QAction* Mnu_UltimosEmitidos = nullptr;              // "Consulta Ultimos Comprobantes Emitidos" Ctrl+T
    QAction* Mnu_VerificarNumeracioneFC = nullptr;       // "Verificar numeracion eFC"
    QAction* MnuCorreosNoEnviados = nullptr;            // "Correos no enviados…"
    frmModoTrabajo* mFrmModoTrabajo = nullptr;   // hidden, never unloaded, between uses
    QPointer<FrmDatosReparto> mFrmDatosReparto;  // the menu's delivery data, beside the window
    FrmFhOperativa* mFrmFhOperativa = nullptr;   // the menu's operating-date window, kept hidden
    // The tab sequence: CmbTC, the header boxes, then the other focusable controls and the grids.
    ui::SecuenciaTab mSecuencia;

    // Header box by data field, letter case ignored; nullptr / -1 when none.
    ui::TextBox* Campo(const QString& DataField) const override;
    int IndiceCampo(const QString& DataField) const;
    // The data fields of the header boxes, by index.
    QStringList CamposEncabezado() const;
    // Header caption of LblTitulo by data field, letter case ignored; nullptr when none.
    ui::Label* Titulo(const QString& DataField) const;
    // Button of TBPedidos by its key; nullptr when none.
    QAction* BotonPedidos(const QString& Clave) const;

    // ---- the save: its reader and its writes on the screen (grabacion/), and its procedures under
    // their own names, each a call into the save class of grabacion/ (pantalla/) ----
    // The v_ta_cpte row of the type (filled to four characters): false when there is none.
    bool DatosCpte(const QString& TC, bool& GeneraAsientoVentas, bool& DescargaStock, bool& AfectaLibroDeIVA,
                   bool& EsDebito);
    // What the classification reads of the window (as the save read it) and its settings.
    voucher::EntradaClasificacion EntradaClasificacion();
    voucher::EntradaClasificacion EntradaClasificacion(const voucher::CpteAGrabar& cpte);
    // The save's reader: the voucher on screen as the save reads it.
    voucher::CpteAGrabar LeeCpteAGrabar() const override;
    // The save's writes on the screen.
    void PoneTextoCaja(const QString& DataField, const QString& Texto) override;
    void PoneVencimiento(const QString& Texto) override;
    // The dialog the save's return to a supplier opens (pantalla/).
    void MuestraDiferenciasNCPE(voucher::DiferenciasNCPE& d) override;
    // The status captions the fiscal issue and the print after the save write (LblMsj; LBLDetalle).
    void PoneMensajeEstado(const QString& Texto) override;
    void PoneDetalleEstado(const QString& Texto) override;
    // The three grids into the save's snapshot, read once when the save reaches its lines.
    void LeeGrillasCpte(voucher::CpteAGrabar& cpte) const override;
    // One header box into the save's snapshot again, after the save wrote it.
    void LeeCajaCpte(voucher::CpteAGrabar& cpte, const QString& DataField) const override;
    // The header row's pairs into gCamposSQL, in the row's column order (87 at most); true when
    // the route box names a trip whose applications follow the insert.
    bool CamposCabecera(const voucher::CpteAGrabar& cpte, const voucher::GrabacionCpte& g, const QString& TC,
                        const QString& SucNroLetra, const vb::Currency& Cotiza);
    // The statements the header row brings with it: advance mark, trip, route-box trip
    // applications, automatic-billing counters, closing of the applied order, command-line trip.
    void SeguimientosCabecera(const voucher::CpteAGrabar& cpte, QStringList& ListaDeSentencias, const QString& TC,
                              const QString& SucNroLetra, const QString& AP_SucNroLetra, const QString& TipoAplicado,
                              bool AplicacionesViaje);
    // The text of a header box by data field ("" when there is none).
    QString TextoCaja(const QString& DataField) const;
    // The services the window calls outside itself: the program's shared ones until others are
    // given, which must then outlive the window.
    voucher::ServiciosVentana& Servicios() override { return *mServicios; }
    void FijaServicios(voucher::ServiciosVentana& servicios) { mServicios = &servicios; }

    // ---- after the commit: calls into the save class, in a save of their own where they take none (pantalla/) ----
    // The stored voucher issued on the fiscal printer, adjusted to its amounts or annulled.
    void EmiteCpteFiscal(const voucher::CpteAGrabar& cpte, voucher::GrabacionCpte& g);
    // The statements that annul a stored voucher, appended to the list (run as one transaction).
    void AnulaComprobante(const voucher::CpteAGrabar& cpte, const QString& TC, const QString& IdComprobante,
                          QStringList& ListaDeSentencias);
    // Prints the stored voucher (unless it goes to the fiscal printer or the print button is up)
    // and, when the totals window asked for it, its receipt of type TCRecibo under its own key.
    void ImprimirCpte(const voucher::CpteAGrabar& cpte, const QString& SucNroLetra, const QString& AstSuc,
                      const QString& AstNro, const QString& AstLetra, const QString& TCRecibo);

    // ---- the voucher's accounting entry: calls into the save class (pantalla/) ----
    // Writes the line of the save g (CuentaLinea, ImporteLinea, DebeHaberLinea and the entry and
    // payment values, with the header boxes of the snapshot cpte) as one MV_ASIENTOS insert
    // appended to its statement list, and adds its amount to TotalDebe or TotalHaber. A line with
    // a blank account or a zero amount writes nothing.
    void AgregaLineaAsiento(const voucher::CpteAGrabar& cpte, voucher::GrabacionCpte& g);
    // The sales entry of the voucher on the snapshot cpte into the save's statement list. False
    // when the save is refused (Mensaje holds the reason for the common refusal exit, or the
    // operator was told).
    bool ArmaAsientoVenta(const voucher::CpteAGrabar& cpte, voucher::GrabacionCpte& g);
    // The sales accounts of the voucher into the save's table. False when the save is refused.
    bool ArmaCuentasVenta(const voucher::CpteAGrabar& cpte, voucher::GrabacionCpte& g);
    // Whether the difference between the debit and credit totals is below the rounding tolerance;
    // then the account, amount and side of the line that balances the entry.
    bool CuentaAjusteRedondeo(vb::Currency TotalDebe, vb::Currency TotalHaber, QString& Cuenta,
                              vb::Currency& Importe, QString& DebeHaber, bool EsDebito);

    // ---- the header row and the settling statements: calls into the save class (pantalla/) ----
    // The header row's INSERT appended to the list: the row of the voucher TC SucNroLetra at the
    // rate Cotiza, with the screen as the snapshot cpte holds it and the save's values.
    void ActualizaDetalleComprobante(const voucher::CpteAGrabar& cpte, voucher::GrabacionCpte& g,
                                     QStringList& ListaDeSentencias, const QString& TC, const QString& SucNroLetra,
                                     const vb::Currency& Cotiza);
    // The receipt of a voucher paid at the counter, its collection entry, application and header
    // row into the save's list. False when the save is refused.
    bool AsientoCobranza(const voucher::CpteAGrabar& cpte, voucher::GrabacionCpte& g);
    // A debit note against a pending supplier credit note ("NCPE" in lblTC, key in the applied
    // boxes): its credit side less the goods-difference account compared with the debit note's
    // other concepts (asked when they differ; No sets mCampoConError and appends nothing), then
    // the removal of its applications, its reversal and its reconciled mark; the screen read at
    // the call.
    void ConciliaNCPE(QStringList& ListaDeSentencias);
    // On the point-of-sale server: the statements that add the voucher's total (signed as TC
    // enters the VAT book) to the account's general and salesman balances and take off the amount
    // collected with it.
    void ActualizaAcumulador(const voucher::CpteAGrabar& cpte, QStringList& ListaDeSentencias, const QString& TC);

    // ---- the window as the libraries below it see it (encabezado/, lineas/) ----
    voucher::EstadoVentana& Estado() override { return *this; }
    QString FNTC() override;
    ui::GridModel* Grilla(GrillaCpte grilla) const override;
    ClaveCpteEnPantalla ClaveEnPantalla() override;
    bool CampoConError() const override { return mCampoConError; }
    void AgregoRegargo(vb::Currency& ImporteTJT) override;

    // ---- start-up (inicio/) ----
    void Form_Load();
    void DatosUsuario();
    bool PermisoModificaListaPrecios(QString& Usuario);
    bool PermisoCondicionVenta(QString& Usuario);
    bool ValidaArticuloEnLista(const QString& IdArticulo, bool Error, QString& Mensaje);

    // ---- voucher types (encabezado/) ----
    bool existeCpteTabla(const QString& TC);
    void LlenaTiposCpte();             // mode entries or the full list
    void LlenaTiposCpteTicket();       // ticket and electronic entries
    // Selects an entry; the list's click runs when the position changes.
    void SeleccionaTC(int index);
    int ObtieneIndexTC(const QString& TcDefault);
    void BuscaCpteDefault();

    // ---- header per voucher type, tab order, layout, currency, point of sale (encabezado/, pantalla/) ----
    void DetalleOn(bool Off);
    void ObtieneTabIndex(bool Leer);
    void LimpioPantalla();
    // Shows the window on its screen: inside the screen's free area, maximised when the screen is
    // smaller than the window's natural size.
    void MuestraEnPantalla();
    // Puts the top bars on one row or two, as the window's width allows.
    void AcomodaBarras();
    void MensajeMedio(const QString& Mensaje);
    void CargaMonedaCotizacion();
    // Selects a currency entry; the list's click runs when the position changes.
    void SeleccionaMoneda(int index);
    void SucursalEFC();
    // The header's point of sale when it is reserved for electronic vouchers and the voucher is a
    // manual invoice or note, which that point of sale cannot number; empty otherwise.
    QString PuntoVentaElectronicoReservado();
    void ValidaCodigoTabla(QString& DtF, QString& Campo, QString& Tag, vb::Variant& lHayError, QString& Mensaje,
                           ui::TextBox* Texto, ado::Recordset& LRCSTEMP);

    // ---- new voucher (pantalla/) ----
    void inicializa();

    // ---- station (inicio/) ----
    bool EsModoTrabajoTPV();

    // ---- field validation (validation/) ----
    // The validator: preamble, the section of the box's data field, then the common end or the
    // failure exit; the voucher interface's validator.
    void CampoValida(ui::TextBox* Texto) override;
    // Second set of header checks of a header box (electronic point of sale and letter, imputation
    // account, price class, document, VAT condition, seller); then the descriptions beside the
    // coded header boxes written again from their tables ("..." beside an empty box). The common
    // end of the validator runs both.
    void CampoValida2(ui::TextBox* Texto, const QString& CondIvaCliente);
    void VerRelacion();
    using SeccionValidacion = void (FrmMvVentas::*)(ValidacionContexto&);
    // The section of a data field (letter case and blanks ignored); nullptr when it has none.
    static SeccionValidacion SeccionDe(const QString& Campo);
    // The grid whose current line a number section of that data field edits; nullptr for others.
    ui::GridModel* LineaDeSeccion(const QString& Campo) const;
    // After a refused number has been undone in its line: the voucher total shown again, and an
    // open cell editor showing the cell's kept value.
    void DeshaceEdicionRechazada(ui::TextBox* Texto, ui::GridModel* Grilla);
    // Sections by group of fields; the dispatch of CampoValida calls them.
    void ValidaCodigoPostal(ValidacionContexto& c);
    void ValidaReparto(ValidacionContexto& c);
    void ValidaFecha(ValidacionContexto& c);
    void ValidaCuenta(ValidacionContexto& c);
    void ValidaSucursal(ValidacionContexto& c);
    void ValidaNumero(ValidacionContexto& c);
    void ValidaLetra(ValidacionContexto& c);
    void ValidaMotivo(ValidacionContexto& c);
    void ValidaDocumentoTipo(ValidacionContexto& c);
    void ValidaDeposito(ValidacionContexto& c);
    void ValidaLista(ValidacionContexto& c);
    void ValidaCondicionVenta(ValidacionContexto& c);
    void ValidaProvincia(ValidacionContexto& c);
    void ValidaApSucursal(ValidacionContexto& c);
    void ValidaApNumero(ValidacionContexto& c);
    void ValidaApLetra(ValidacionContexto& c);
    void ValidaArticulo(ValidacionContexto& c);
    void ValidaListaArticulo(ValidacionContexto& c);
    void ValidaDepositoArticulo(ValidacionContexto& c);
    void ValidaUnidad(ValidacionContexto& c);
    void ValidaUnidadPrecio(ValidacionContexto& c);
    void ValidaUnidadEquivalente(ValidacionContexto& c);
    void ValidaDescuentoArticulo(ValidacionContexto& c);
    void ValidaImporteArticulo(ValidacionContexto& c);
    void ValidaImporteUnidad(ValidacionContexto& c);
    void ValidaImpuestos(ValidacionContexto& c);
    void ValidaITC(ValidacionContexto& c);
    void ValidaLargo(ValidacionContexto& c);
    void ValidaEspesor(ValidacionContexto& c);
    void ValidaAncho(ValidacionContexto& c);
    void ValidaCantidad(ValidacionContexto& c);
    void ValidaTarea(ValidacionContexto& c);
    void ValidaHorasEstimadas(ValidacionContexto& c);
    void ValidaValorHora(ValidacionContexto& c);
    void ValidaOCDescripcion(ValidacionContexto& c);
    void ValidaOCImporteSinIva(ValidacionContexto& c);
    void ValidaOCImporte(ValidacionContexto& c);

    // ---- customer account and header: what the account, sale-condition and coded-field sections
    // call (encabezado/, validation/; some checks accept every value, some displays and loaders
    // do nothing).
    // The customer's record into the header boxes: name, address (street and number, each
    // followed by one blank), locality, document, VAT condition, sale reason, imputation, price
    // class, sale condition, an observation marked "*", withholdings and currency; its
    // classification in the status message.
    void AsignaDatosclienteTXT(ado::Recordset& RsCuenta);
    void ConfirmaCondicionVenta();
    // The customer's name, address, document and VAT boxes emptied, the summary back to "...".
    void Blanquea_Encabezado();
    void CargarDeposito();
    // An order's customer with an alternative fiscal address is asked which one to use.
    void UsarDomicilioFiscal(ado::Recordset& LRCSTEMP);
    // Blank price class and sale condition take the settings' defaults; a supplier's voucher
    // takes the user's deposit.
    void OtrosDatos();
    // The three VAT-exemption check boxes set to one value.
    void ChkCambiarExentos(int Valor);
    QString ObtieneVencimiento(int16_t Dias, const QString& Condicion);
    bool ValidaCuentasImputacion(const QString& Motivo, QString& Mensaje);
    void MuestraBotonReposicion();
    bool CreditoExcedido(const QString& Cuenta);
    bool CondicionVendedorValido();
    // ---- counter checks of the header and the lines, and the annulment of a stored voucher (rules/, validation/) ----
    // During a whole-voucher pass: the current article line marked "00" when it takes more than
    // the stock given (and the stock approval is on).
    void MarcaStockBajoMinimo(const QString& Cantidad, double Stock);
    // The supervisor's approval of a voucher at save, asked of the services; the authorisation
    // dialog that lists the voucher's reasons is the program's way to ask it.
    bool ClaveAutorizacion(const QString& TC, const QString& SucNroLetra) final;
    void VerificaeMail(const QString& Cuenta, const QString& TC, const QString& IdComprobante, bool PorPantalla,
                       bool ForzarEnvio) final;
    bool PideClaveAutorizacion(const QString& TC, const QString& SucNroLetra);
    void AvisaBonosPendientes();
    // One tab-separated control line appended to CtCptes.xls in the data folder.
    void ControlCptes(QString& Mensaje);
    // The voucher's branch, number and letter boxes from the numbering of its type and letter (a free
    // number when Reasignar and the shown one is taken), their editing from the type, the default depot.
    void AsignarNumeroComprobante(bool Reasignar) override;
    // Whether a point of sale is one the settings (or this window) keep for electronic vouchers.
    bool PuntoVentaElectronico(const QString& Sucursal) const;
    // A change of customer drops the applied voucher and may price the lines again; false (with
    // Mensaje) when the operator refused and the previous customer is back.
    bool CampoValida5(const QString& ClienteAnt, QString& AP_SucNroLetra, QString& Mensaje);
    // The classification strip painted with the account's classification colour (button face
    // when none); Color comes in blank and leaves holding the colour used.
    void Clasifica(const QString& Cuenta, QString& Color);
    void ValidaPedidoCD();
    bool FiltroCptesVencidos();
    // The first step of the save: a customer over the credit limit is asked about, refused or let
    // through with the audit statement the save runs in its own transaction (SqlCreditoExcedido).
    bool FiltroCreditoExcedido(QString& SqlCreditoExcedido) override;
    // The customer of the document typed taken from the tax agency's registry through the
    // occasional-customer form; its data, defaults and a fresh number go into the header.
    void MnuClienteAfip_Click();
    // The lines of the order-taking sheets numbered (the deposit and list boxes from the first
    // row), through the walk and all or nothing; the rows of local suppliers (or without that
    // flag) are skipped and listed to the operator. False when the load failed and was undone.
    bool TomaPedidos(const QList<qint64>& Numeros);
    void VerAutoFacturaAdicionales();
    void CargaArticulosCuentaYOrden();
    void ObtieneAlicuotaIIBB();
    // The voucher type chosen is an invoice on behalf of a supplier.
    bool EsPorCuentaYOrden() const;

    // ---- voucher key, route and applied voucher: what their sections call
    // (validation/, rules/; some checks accept every value, some loaders do nothing): the checks,
    // the loaders and the number they lead to.
    // The route must be an open trip; sets IdReparto from it. False (HayError, Mensaje) when not.
    bool ValidaReparto(QString& Reparto, QString& Mensaje, bool& HayError, int16_t& IdReparto);
    // The invoice a credit note applies: exists, not annulled, of the customer; its lines loaded.
    // A refusal sets mCampoConError and Mensaje.
    void ValidacionesFactura(QString& Mensaje, const QString& AP_Sucursal, const QString& AP_Numero,
                             const QString& AP_Letra, ado::Recordset& LRCSTEMP, bool SoloValida) override;
    // Deletes a stored, annulled voucher and everything hanging from it in one transaction, so the
    // key can be used again.
    void AnulacionCompleta(const QString& TC, const QString& Sucursal, const QString& Numero,
                           const QString& Letra);
    // A stored order opened for change: its business unit taken, its lines loaded and its
    // customer's account validated; when other vouchers apply it, Mensaje lists them, the operator
    // is told and the order can only be viewed (the save button hidden).
    void ValidacionesNotasPedidos(QString& Mensaje);
    // A stored voucher's header row into the header boxes and labels; the account is validated
    // as if the operator left the branch box, then what was stored with the voucher takes the
    // place of its master data.
    void AsignaDatosEncabezadoCpte(ado::Recordset& lrcstemp);
    // Empties the applied-voucher boxes.
    void BlanqueaAP();
    // The point-of-sale, number and letter boxes enabled or not.
    void NumerosEnabled(bool Si);
    // The proposed electronic number already stored: offers to renumber the stored voucher.
    void RenumeraPorElectronica(const QString& TC, const QString& Sucursal, const QString& Numero,
                                const QString& Letra);

    // ---- checks before a save and numbering (rules/) ----
    // The whole voucher checked before it is saved; false: a message said what to fix, nothing is
    // saved and the voucher stays on screen. Leaves mCpteBloqueado, mCantidadesParciales and the
    // approval code "01" of the lines for the save.
    bool DatosValidos();
    // The line's batches with a quantity, each filled to 25 characters, joined by ";".
    QString LotesReales(const QString& Lotes, const QString& Cantidades);

    // ---- rows the save writes and the checks it runs: calls into the save class (pantalla/) ----
    // One V_MV_CPTEINSUMOS INSERT per article line of the snapshot cpte, for the save g (its
    // type, key, VAT condition and applied voucher), and the pending-quantity statements of the
    // origin order or quotation, appended to the list.
    void ActualizaInsumosComprobante(const voucher::CpteAGrabar& cpte, const voucher::GrabacionCpte& g,
                                     QStringList& ListaDeSentencias, vb::Currency& ProporcionalPercep,
                                     vb::Currency& PorIVA);
    // The line's repeated lots merged, with the matching quantities; both empty without lots.
    void AgruparLotes(ui::GridModel& Grilla, QString& LoteSerieNVO, QString& CantidadesNvo, int32_t Fila);
    // ---- what a save gathers after the header: calls into the save class (pantalla/) ----
    // Each reads the voucher from the save's snapshot cpte, never from the window.
    // Reservations: an order's move to the voucher that takes it over, or its release, or the
    // voucher's own lines reserved for a delivery route.
    void GeneraReservas(const voucher::CpteAGrabar& cpte, const voucher::GrabacionCpte& g,
                        QStringList& ListaDeSentencias);
    // One V_MV_CPTETAREAS row per task line, and the applied voucher's task marked invoiced.
    void Actualiza_Tareas(const voucher::CpteAGrabar& cpte, const voucher::GrabacionCpte& g,
                          QStringList& ListaDeSentencias);
    // The other-concept lines as observation rows and the bonds they consume.
    void AgregaOtrosConceptos(const voucher::CpteAGrabar& cpte, voucher::GrabacionCpte& g);
    // The deletions of a voucher saved again (its key as the snapshot holds it), put in front of
    // SqlTemp.
    void SqlEliminaCpte(const voucher::CpteAGrabar& cpte, QString& SqlTemp);
    // The entry, stock and applications of a pro-forma invoice being invoiced, deleted.
    void GeneraScriptFP(QStringList& ListaDeSentencias, const QString& AP_TC, const QString& AP_SucNroLetra,
                        const QString& TC, const QString& SucNroLetra);
    // A delivery note's trip: the trip row, its application and the series' last number, as one
    // composed text between two empty elements; any other type appends nothing.
    void ActualizaViaje(const voucher::CpteAGrabar& cpte, QStringList& ListaDeSentencias, const QString& TC,
                        const QString& SucNroLetra);
    // The checks the save transaction runs before it builds the rows, on the header boxes and
    // print destination of the snapshot cpte: false with the message of the last failed check.
    bool ValidacionesPrevias(const voucher::CpteAGrabar& cpte, QString& Mensaje);
    // What a header box that feeds a stored column may hold: the column's width in the catalogue,
    // or less where the row takes only the first characters; 0 for a box that feeds no text column.
    int LargoGuardado(const QString& DataField);
    // Every such box takes at most that many characters (set when the window opens).
    void LimitaLargoCampos();
    // False, after telling the operator and with the focus on the box, when a header box holds
    // more than its column keeps (a text it held before its limit was set): the save stops
    // before anything is stored rather than cut the text.
    bool LargosValidos();
    // A cash sale must carry means of payment (the applied voucher as the snapshot cpte holds
    // it); false (lHayError set) after telling the operator.
    bool ValidaCondCpraFinal(const voucher::CpteAGrabar& cpte, const QString& TC, const QString& CondVta,
                             bool& lHayError);

    // ---- article line pricing (lineas/) ----
    // The current article line after a change of one of its cells: equivalent unit, timber
    // measures, other unit or base-unit pricing, then its amounts and the running total.
    // Strict reads of cells that are no number raise VbError 13 to the caller.
    void RecalculaLineaArticulo(bool& LargoModificado, ui::TextBox* TxtCampo, QString& Campo);
    // Its steps; C is the customer's VAT condition as the header shows it.
    void PasaAUnidadEquivalente(ui::TextBox* TxtCampo, const QString& Campo, const QString& C);
    void PrecioLineaUnidad(const QString& C, const QString& UB);
    void PrecioLineaMadera(bool LargoModificado, const QString& C, const QString& UL, const QString& UP);
    void CierraLineaArticulo(const QString& C);
    void ActualizaTotalesLinea(const QString& C);
    void ActualizaTotalComprobante(const QString& C);
    // VAT exemption of a freshly filled line: pro-forma marks, exemption by law.
    void AsignaIvaProformaEspecial(int32_t Linea, const QString& DescrAbrev);
    void ExentoPorLey(int32_t Linea, const QString& Leyenda, const QString& CF);
    // ---- article master record into the line (lineas/, validation/) ----
    // The article's taxes, flags, codes, stock points, currency, cost and measures into the
    // current row of the article grid; its own error trap, the caller goes on in every case.
    void AsignaRSArtic(ado::Recordset& lrcstemp, const QString& CondicionIvaEmpresa);
    // The text of the header box with that data field; empty when the window has none.
    QString TextoEncabezado(const QString& DataField) const;

    // ---- line pricing rules (rules/) ----
    // Offers by quantity kept in the article's fields, and the amount a scanned code carries.
    void VerPrecioEsp(vb::Currency PrecioEsp, const QString& ListaPrecio, QString& CodArticulo, bool& ListaConIVA,
                      vb::Currency& PrecioConIVA, vb::Currency& ImporteSinIVA, vb::Currency& PrecioCal,
                      double& CantidadEsp, int32_t ClasePrecio, const QString& Espesor, const QString& Ancho,
                      const QString& ColorDefault, const QString& SexoDefault);
    // The scanned amount becomes the line's quantity and unit price.
    void ValidaPrecioEsp(vb::Currency& PrecioEsp, vb::Currency& PrecioConIVA, double& CantidadEsp,
                         const QString& CondicionIVACliente, vb::Currency& ImporteSinIVA, vb::Currency& PrecioCal);
    void EspecialPDV(double CantidadEsp);
    // The discount the customer had on the article before, into the current line.
    void establecerDescuento(const QString& idArt);
    double validaDescuentoArticulo(const QString& idArt);
    // The hour value of the task the recordset stands on, by the header's price class.
    vb::Currency ValorHoraT(ado::Recordset& rs);

    // ---- cell editing of the detail grids (editor over a cell, next cell, row keys, units; lineas/) ----
    ui::TextBox* mCampoActual = nullptr;      // the entry box in use (grid editor or quick entry)
    bool mEditandoBultosKilos = false;        // the packages box hands its value back to the line
    bool mCargaMultiple = false;              // the article search enters several chosen articles
    bool mDetalleBloqueado = false;           // the detail came from pending vouchers: no change
    bool mCodigosFijos = false;               // codes of lines loaded from pending documents fixed
    bool mCantidadesFijas = false;            // their quantities fixed
    bool mLineasDeOrigenFijas = false;        // article lines of an origin document fixed
    bool mRemitoDeReparto = false;            // a delivery-route note loaded into another type
    double mTotalUnidades = 0;                // units of the article lines, as the count gives them
    vb::Currency mCoeficienteUnidad;          // the last unit coefficient looked up (1 when none)
    ado::Recordset mRsUltimasVentas;          // last ten sales of the line's article to the customer
    QString mSentenciaUltimasVentas;          // the statement it holds, read once per line
    QStringList mLineStatementsPending;       // what PrepareLineStatements has still to make ready
    ModGlobal::AutoNew<cFormulas> mFormulas;  // the evaluator of quantities and prices typed as sums
    QListWidget* List3 = nullptr;             // those sales, normally hidden
    QLabel* PicCalc = nullptr;                // calculator mark beside a quantity or price
    QFrame* PctBLKG = nullptr;                // packages box, hidden
    ui::Label* LBLEQ1 = nullptr;
    ui::Label* LBLEQ2 = nullptr;
    std::array<ui::TextBox*, 2> txtBlKG{};    // packages (AUX_BL) and the line's unit (AUX_KG)
    QPushButton* CMDOK = nullptr;
    // Opens the grid's editor over its current cell when the cell may be edited (KeyAscii: the
    // key typed on the grid, 32 a double click, 13 a program entry).
    void MsflexGridEdt(ui::GridModel* MsFlexGrid, ui::TextBox* Edt, int& KeyAscii);
    // After the validator accepted the editor's value: Esc closes it, Enter/Up/Down commit it
    // and move to the next cell (adding a row at the end within the line limit).
    void EditKeyCode(ui::GridModel* MsFlexGrid, ui::TextBox* Edt, int& KeyCode, int Shift);
    // Row keys of a detail grid: Delete, Insert (within the line limit) and End.
    void MsflexKey(ui::GridModel* MsFlexGrid, int& KeyCode);
    // The packages box over the quantity of the current article line, when its article has one.
    void PideBLKG();
    // The packages box's two boxes (0 packages, 1 kilos), its button, and the value of a box
    // taken into the current line.
    void txtBlKG_GotFocus(int Index);
    void txtBlKG_KeyPress(int Index, int& KeyAscii);
    void txtBlKG_LostFocus(int Index);
    void cmdOK_Click();
    void campovalida3(int Index);
    // Enter on a sale of the last-sales list takes its price into the price editor.
    void List3_KeyDown(int& KeyCode, int Shift);
    // Unit equivalences of the current article line.
    void ObtieneCoeficienteUnidadLinea();
    void CalculaCantidadEquivalente();
    static int32_t redondearEntero(double& Valor);
    // One more line fits into the printed voucher's limit for its type and letter (electronic
    // vouchers have none); Limite gets the limit read.
    bool CabeOtraLinea(int16_t& Limite);
    // The voucher total on the status bar and LblTotal.
    void MuestraTotalCpte();
    // The editor of a grid written into the grid's current cell and hidden, when it is open.
    void DevuelveEditor(ui::GridModel* MsFlexGrid, ui::TextBox* Edt);
    // The last ten sales of an article to the header's customer, for the selected voucher type.
    void UltimasVentas(const QString& IdArticulo);
    // What an article line reads with, made ready while the window waits for its first key
    // (after it opens and after each reset): the statements' translations, the descriptions of
    // their tables and the engine's preparations, one statement a step whenever the event loop
    // is idle, so that a key typed meanwhile waits at most one step. Runs nothing.
    void PrepareLineStatements();
    void PrepareNextLineStatement();
    // Those statements, for the header as it is now (the codes in them never matter).
    QStringList LineStatements() const;
    ui::GridView* VistaDe(const ui::GridModel* MsFlexGrid) const;
    void ConstruyeEditoresCelda();
    void MSFlexGrid1_GotFocus();
    void MSFlexGrid2_GotFocus();
    void MSFlexGrid3_GotFocus();
    // ---- entry by brand and supplier code (lineas/) ----
    // The brand frame shows the brand, supplier code and description of the article.
    void MostrarMarcaCodArtProv(const QString& IdArticulo);
    // The article of the brand and supplier code typed into TxtAux1, then onto the grid.
    void ValidaMarca_CodArtProv();
    void AgregaCodigoMarca();
    // Agregar: the article of the frame and its quantity as a new last line of the article grid.
    void AgregarMarca();
    void TxtMarca_Nombre_KeyDown(int& KeyCode, int Shift);
    void TxtMarca_Nombre_GotFocus();
    void TxtMarca_CodArtProv_KeyDown(int& KeyCode, int Shift);
    void TxtMarca_CodArtProv_GotFocus();
    void TxtMarca_CodArtProv_Validate(bool& Cancel);
    void TxtMarca_Cantidad_KeyDown(int& KeyCode, int Shift);
    void TxtMarca_Cantidad_Validate(bool& Cancel);
    void TxtMarca_Cantidad_GotFocus();
    void TxtMarca_LostFocus(ui::TextBox* Caja);
    void ListBuscaTextual_KeyDown(int& KeyCode, int Shift);
    void CmdAceptarMarca_Click();
    ado::Recordset mRsMarca;                  // the brand frame's queries and the brand lookups

    // ---- article line information, picture and amounts (lineas/, pantalla/) ----
    // The company display, and the current line's article picture in its place.
    void MostrarImagen(const QString& IdArticulo);
    void MostrarEmpresa();
    void Escalar_Imagen(QLabel* Img1, QLabel* Destino);
    QString mUltimoArticuloImagen;            // the article code MostrarImagen handled last
    // The task lines validated again and the other-concept lines priced by the letter again,
    // each followed by the voucher total.
    void TotalizarDetalleTareas();
    void TotalizarDetalleOtrosConceptos(const QString& CondivaEmpresa, const QString& CondivaCliente);
    // The card surcharge line of the other-concept grid emptied (its row and account stay).
    void EliminaRecargo();
    // What an article line stores when the voucher is saved: its final total and unit amount;
    // the price lowered to absorb the customer's gross-income perception (a rate that is no
    // number raises VbError 13).
    vb::Currency ObtieneTotalFinalLinea(int32_t Fila, vb::Currency ProporcionalPercep);
    vb::Currency ObtieneImporteLinea(int32_t Fila, vb::Currency ProporcionalPercep);
    // The same of a line as the save's snapshot holds it.
    vb::Currency ObtieneTotalFinalLinea(const grillas::FilaGrilla& Fila, vb::Currency ProporcionalPercep) override;
    vb::Currency ObtieneImporteLinea(const grillas::FilaGrilla& Fila, vb::Currency ProporcionalPercep) override;
    vb::Currency ObtienePercepcionIIBB(vb::Currency Precio);
    // One line appended to EVENTVSC.LOG in the program folder; never fails.
    void RegistraEventosVsC(const QString& Mensaje);

    // ---- event handlers (pantalla/ connects the controls to them; the handlers live with their flow) ----
    void Form_KeyDown(int& KeyCode, int Shift);
    void TxtFields_KeyDown(int Index, int& KeyCode, int Shift);
    void TxtFields_KeyPress(int Index, int& KeyAscii);
    void TxtFields_Validate(int Index, bool& Cancel);
    void TxtFields_Change(int Index);
    void TxtFields_GotFocus(int Index);
    void TxtFields_LostFocus(int Index);
    void txtEdit_KeyDown(int& KeyCode, int Shift);
    void txtEdit_KeyPress(int& KeyAscii);
    void txtEdit_Validate(bool& Cancel);
    void txtEdit_Change();
    void txtEdit_GotFocus();
    void txtEdit_LostFocus();
    void txtEdit2_KeyDown(int& KeyCode, int Shift);
    void txtEdit2_KeyPress(int& KeyAscii);
    void txtEdit2_Validate(bool& Cancel);
    void txtEdit2_Change();
    void txtEdit2_GotFocus();
    void txtEdit2_LostFocus();
    void txtEdit3_KeyDown(int& KeyCode, int Shift);
    void txtEdit3_KeyPress(int& KeyAscii);
    void txtEdit3_Validate(bool& Cancel);
    void txtEdit3_Change();
    void txtEdit3_GotFocus();
    void txtEdit3_LostFocus();
    void TxtAux1_KeyDown(int& KeyCode, int Shift);
    void TxtAux1_KeyPress(int& KeyAscii);
    void TxtAux1_Validate(bool& Cancel);
    void TxtAux1_Change();
    void TxtAux1_GotFocus();
    void TxtAux1_LostFocus();
    void TxtAux2_KeyDown(int& KeyCode, int Shift);
    void TxtAux2_KeyPress(int& KeyAscii);
    void TxtAux2_Validate(bool& Cancel);
    void TxtAux2_Change();
    void TxtAux2_GotFocus();
    void TxtAux2_LostFocus();
    void TxtAux3_KeyDown(int& KeyCode, int Shift);
    void TxtAux3_KeyPress(int& KeyAscii);
    void TxtAux3_Validate(bool& Cancel);
    void TxtAux3_Change();
    void TxtAux3_GotFocus();
    void TxtAux3_LostFocus();
    void txtReparto_KeyDown(int& KeyCode, int Shift);
    void txtReparto_KeyPress(int& KeyAscii);
    void txtReparto_Validate(bool& Cancel);
    void txtReparto_Change();
    void txtReparto_GotFocus();
    void txtReparto_LostFocus();
    void MSFlexGrid1_Click();
    void MSFlexGrid1_DblClick();
    void MSFlexGrid1_KeyDown(int& KeyCode, int Shift);
    void MSFlexGrid1_KeyPress(int& KeyAscii);
    void MSFlexGrid1_EnterCell();
    void MSFlexGrid1_LeaveCell();
    void MSFlexGrid2_Click();
    void MSFlexGrid2_DblClick();
    void MSFlexGrid2_KeyDown(int& KeyCode, int Shift);
    void MSFlexGrid2_KeyPress(int& KeyAscii);
    void MSFlexGrid2_EnterCell();
    void MSFlexGrid2_LeaveCell();
    void MSFlexGrid3_Click();
    void MSFlexGrid3_DblClick();
    void MSFlexGrid3_KeyDown(int& KeyCode, int Shift);
    void MSFlexGrid3_KeyPress(int& KeyAscii);
    void MSFlexGrid3_EnterCell();
    void MSFlexGrid3_LeaveCell();
    void SSTab1_Click(int PreviousTab);
    void CmbTC_Click();
    void CmbTC_KeyDown(int& KeyCode, int Shift);
    void CmbTC_KeyPress(int& KeyAscii);
    void CmbTC_GotFocus();
    void CmbTC_LostFocus();
    void CmbMoneda_Click();
    void CmbMoneda_Validate(bool& Cancel);
    void CmbMoneda_KeyPress(int& KeyAscii);
    void CmbMoneda_KeyDown(int& KeyCode, int Shift);
    void CboPDV_Click();
    void TbrCargaCpte_ButtonClick(int Index);   // buttons 1..8
    // The split of a loaded order by the customer's classification (facturacion/): the dispatcher
    // ("FP", "FC" or empty: by the classification), the classification's text (empty: no row),
    // and the passes over the lines that store an invoice and a pro-forma, only a pro-forma or
    // only an electronic invoice. Virtual: a test window records which one runs.
    virtual void Quelan_AnalizaComprobante(const QString& CpteForzado);
    QString getClasificacionCliente();
    virtual void Quelan_AnalizarArticulosSegunPresentacion(const QString& clasificacion_cliente);
    virtual void Quelan_AnalizarArticulosSegunPresentacionFP(const QString& clasificacion_cliente);
    virtual void Quelan_AnalizarArticulosSegunPresentacionFC(const QString& clasificacion_cliente);
    // The consolidated choice of several pending documents of one type ("PR", "OT", "RM"), the
    // choice of a work order's tasks not yet invoiced (the condition on their ids, "" for none),
    // and the origin-voucher loader (voucher::CargaCpteOrigen) as the window calls it.
    void SeleccionaPendientesCliente(const QString& Filtro, const QString& TC);
    QString TareasPendientesDeFacturar(const QString& TC, const QString& IdComprobante);
    void AsignarDatosPresupuesto(const QString& TC, const QString& SucNroLetra, const QString& IdComplemento,
                                 ui::GridModel* MSFlexGrid1, ui::GridModel* MSFlexGrid2, ui::GridModel* MSFlexGrid3,
                                 bool CargaMedidas, ado::Recordset* LrcsCpte, bool Compras, const QString& Proveedor,
                                 int16_t& IdRepartoRM, bool ConvertirMoneda);
    void TbarImp_ButtonClick(int Index);        // buttons 1..5
    void ChkServiciosExentos_Click();
    void ChkInsumosExentos_Click();
    void ChkOtrosExentos_Click();
    void ChkReparto_Click();
    void ChkCodigoBarra_Click();
    void ChkMarca_Click();
    void ChkLote_Click();
    void ChkStockDeposito_Click();
    void ChkUltimosDiez_Click();
    void ChkCambiar_Click();
    void ChkMiPymeRechazado_Click();
    void chkDatosImg_Click();
    frmDatosImagen& DatosImagen();
    void CmdPesar_Click();
    void CmdConsultar_Click();
    void CmdSaldo_Click();
    // The customer's balance detail; for now a message with the account's balance.
    void FrmDetalleSaldoAnterior_Show(const QString& pCuenta);
    void CmdFicha_Click();
    void CmdLista_Click();
    void cmdAbrirInfoRep_Click();
    void cmdRecalComision_Click();
    void cmdCerrarInfo_Click();
    void RecalculaComisionConsignacion();
    void MnuGrabar_Click();
    void mnu_CbzaCtaCte_Click();
    void MnuTransParciales_Click();
    void MnuComprobante6_Click();
    void MnuInsertar_Click();
    void MnuImportar_Click();
    // The file's lines read and checked, each article looked up (a barcode or a scale label gives
    // the article and its quantity), without touching the grid: the bad lines, and the good ones
    // ready for the walk.
    std::vector<voucher::LineaConError> PreparaLineasArchivo(const QByteArray& Contenido, const QString& CodigoFormato,
                                                             const QString& Separador,
                                                             std::vector<voucher::LineaAEntrar>& lineas);
    // The orders toolbar: 1 insertion by filters or replenishment, 2 the order-taking sheets.
    void TBPedidos_ButtonClick(int Index);
    // The sheets chosen in the load-filter dialog's special mode, then loaded.
    void EligeTomaPedidos();
    // The replenishment grid laid out with its header row only.
    void FormateaGrillaReposicion();
    // Many article lines in one run: by load filters (with the family proposal) or the
    // replenishment of the articles below their minimum, as the option menu chooses.
    void InsertaArticulosFiltros();
    FrmFiltroReposicion* mFrmFiltroReposicion = nullptr;   // loaded on first use, hidden between uses
    std::unique_ptr<FrmArtRelacionadosVenta> mFrmArtRelacionadosVenta;   // beside the voucher, made on first use
    // Its roads and steps: the values read from the header, the voucher date as a date (false,
    // the operator told, when it is none), the run over the rows with its progress and cancel,
    // one article through the validator, the evaluation of one row, the closing count.
    void CargaPorFiltros();
    void CargaReposicion();
    voucher::CorridaCarga PreparaCorrida();
    bool FechaCorrida(voucher::CorridaCarga& c);
    void RecorreCorrida(voucher::CorridaCarga& c);
    void InsertaArticuloCorrida(const QString& Codigo, const QString& Cantidad);
    void EvaluaReposicion(voucher::CorridaCarga& c, ado::Recordset& Fila);
    void CierraCorrida(int32_t Encontrados);
    void Mnu_LeerBalanza_Click();
    void Mnu_ConfigBalanza_Click();
    // The weighing window's way into the voucher: this window, one more article row, a cell of
    // it committed through the cell editor and Enter.
    VentanaCpte& Ventana() override { return *this; }
    void AgregaFilaArticulos() override;
    void ConfirmaCelda(int Columna, const QString& DataField, const QString& Texto) override;
    void MnuRelacionadosVenta_Click();
    void MnuDatosZona_Click();
    void Mnu_CambiarUnidadNegocio_Click();
    // The collections program's command line (after the program folder); empty, with the
    // operator told, when a value of the connection holds ";" or "=".
    QString LineaCobranzas();
    // The window's menu shortcuts, which its key preview gives to their items before any box.
    QList<QAction*> AtajosVentana() const;
    // The tab control's focus, and a double click on a status-bar panel (numbered from 1).
    void SSTab1_GotFocus();
    void StatB_PanelDblClick(int Panel);
    void MnuSalir_Click();
    void Mnu_CambiarUsuarios_Click();
    void MnuModoTrabajo_Click();
    void MnuOrdenesdeTrabajo_Click();
    void MnuOperRemitosPendientes_Click();
    void MnuOperRemitosPendientesContado_Click();
    void MnuNotasdePedido_Click();
    void MnuPresupuestos_Click();
    void MnuBonos_Click();
    void MnuMutuales_Click();
    void MnuProforma_Click();
    void Mnu_VerificarNumeracioneFC_Click();
    void MnuCorreosNoEnviados_Click();
    void MnuBuscarClientes_Click();
    void MnuDetalleDeuda_Click();
    void MnuUltimosPrecios_Click();
    void MnuFichaStock_Click();
    void mnumaestroart_Click();
    void Mnu_UltimosEmitidos_Click();
    // The article lookup opened in loading-list mode, beside the window.
    void MnuInsertarBorrador_Click();
    // The loading list handed back by the lookup, entered as lines, all of them or none.
    void ObtieneBorrador(const ui::GridModel& Borrador) override;
    QPointer<FrmConsArticulos> mFrmConsArticulos;   // the lookup opened in loading-list mode
    void MnuEgresosCaja_Click();
    void mnuFhOperativa_Click();
    void mnuCierreZ_Click();
    // lblOperativa from gFechaOperativa: its caption, hidden while there is no operating date.
    void MuestraFechaOperativa();
    void mnuFacturasTr_Click();

    // ---- line entry at the counter: quick-entry bar, header keys, widths, closing (lineas/, encabezado/, pantalla/) ----
    void TBarTipoConsulta_ButtonMenuClick(int Index);   // menu items 1..5
    void CmdCerrarAux_Click();
    void TxtCliente_KeyPress(int& KeyAscii);
    // True when a line of the article grid has an article code.
    bool HayArticulos();
    // The user's article-grid widths kept in the settings, and put back with the grids' caps.
    void GuardaAnchoColumnasGrilla();
    // The window unloads: widths, open transactions, layout, totals object, then hide or shut down.
    void Form_Unload(int& Cancel);
    bool mDescargada = false;   // Form_Unload ran for the close in hand
    // The key press Form_KeyDown saw last and the control it was sent to.
    struct TeclaVista {
        const QEvent* evento = nullptr;
        int tecla = 0;
        QPointer<QWidget> receptor;
    } mTeclaVista;

    // ---- toolbar commands and the save command (pantalla/) ----
    // Where the save command goes after one of its phases.
    using PasoGrabacion = voucher::PasoGrabacion;
    // The command dispatcher: every toolbar button, the menu entries, the close request and the
    // automatic modes come here with a button name.
    void UtilVq1_click(const QString& Boton);
    void ActualizaTituloVentana();
    void CierraVentana();
    void ReiniciaTrasCancelar();
    // At a point-of-sale station, the empty voucher left by a save or a cancel brought back to
    // the counter's state: the default type, the final consumer validated, the focus in the
    // quick-entry code box. False when the station is not a point of sale or no account is set.
    bool VuelveACargaRapida();
    // The days of the voucher's sale condition, as the save command reads them.
    int16_t DiasCondicionVenta();
    // The supervisor key of a close or cancel: not needed, typed right, or wrong / not given.
    enum class ClaveCancelar { NoPedida, Correcta, Rechazada };
    ClaveCancelar PideClaveCancelar();
    // The supervisor key prompt: closed without accepting, the right key, or a wrong one (the
    // operator is told before it returns). Tecleada gets what was typed, trimmed.
    enum class RespuestaClave { Cerrada, Correcta, Incorrecta };
    RespuestaClave PideClaveSupervisor(QString& Tecleada);
    // The cancel's question "abandon the data entry?", No the default; true on Yes.
    bool ConfirmaAbandonoCarga();
    // A close would drop lines the operator entered (any grid holds a line, outside the automatic modes).
    bool CierreDescartaLineas();
    // The save command and its phases, in the order they run.
    PasoGrabacion ComandoGrabar(voucher::GrabacionCpte& g);
    PasoGrabacion CompletaCpte(voucher::GrabacionCpte& g);         // the voucher completed before the checks
    PasoGrabacion ChequeosCpte(voucher::GrabacionCpte& g);         // validator, totals and payment checks
    PasoGrabacion PuntoReintento(voucher::GrabacionCpte& g);       // renumbering limit, fiscal maximum
    PasoGrabacion GrabaCpte(voucher::GrabacionCpte& g);            // line check, save, renumbering
    PasoGrabacion GrabaCpteAsociado(voucher::GrabacionCpte& g);    // the paired invoice or delivery note
    PasoGrabacion SeguimientoGrabacion(voucher::GrabacionCpte& g); // follow-ups and reset after a save
    PasoGrabacion PasosCierre(voucher::GrabacionCpte& g, PasoGrabacion Desde);  // the closing steps
    // The save step around the save transaction, and its final-price pass.
    void EjecutaGrabacion(voucher::GrabacionCpte& g);
    void ConviertePreciosFinales(voucher::GrabacionCpte& g);
    // Every article line's price checked once more; false (with a message) at the first refusal.
    bool DatosValidos2();
    // Unloads the totals window the totals object holds; errors are ignored.
    void DescargarFormTotales();
    // The save transaction into the command's save (its values of an earlier attempt dropped),
    // through the services, or into a save of its own.
    void ActualizarDatos(voucher::GrabacionCpte& g);
    void ActualizarDatos();
    // Vouchers that reached the reset since the window was created (periodic restart).
    int CptesGrabados = 0;
    // The loading button used last (the order continuation opens the order loader again).
    int mUltimoBotonCarga = 0;
    // True only while the cash item of the pending-documents menu runs the delivery-note load.
    bool mRemitosContado = false;
    // What the commands call of other windows of the suite (each does nothing here).
    void importar();
    // The fiscal printer's utility window, modal.
    void MuestraUtilidadesFiscales();
    // The pending supplier credit note of a return, from the header and first article line of
    // the snapshot cpte.
    void DatosDevolucionProveedores(const voucher::CpteAGrabar& cpte);
    void VerificaMail(const voucher::CpteAGrabar& cpte);
    // The credit-request form on screen through the report engine.
    void MuestraSolicitudCredito(const QString& TC, const QString& SucNroLetra);
    // The transmission-system dialog of a MiPyME credit voucher: the system chosen, "" when cancelled.
    QString FrmSistemaDeTransmisionFacturaDeCredito();

    // ---- the launch's own work at start-up (inicio/) ----
    // The voucher named on the command line taken over (lines, header, applied-voucher boxes),
    // unless its customer is refused.
    void CargaCpteLineaComando();
    // The supplier-debit run of a "DebitosProveedores" launch text with its list.
    void DebitosAutomaticos();
    // The consolidated-load settings, then the applied voucher of "CPTE_AP:" / "@CPTE_AP:".
    void CargaCpteAplicado();
    // The launch words with arguments: order and reception modification, the delivery note of an
    // order, electronic vouchers only, an automatic voucher.
    void ProcesaModoInvocacion();
    void ModoFacturaElectronica();
    void ModoComprobanteAutomatico();
    // The type list cleared and given the one entry, selected.
    void ReemplazaTiposCpte(const QString& Descripcion, const QString& Codigo);
    // The purchase prices of the trip in txtReparto for the delivery note's article lines.
    void CargaArticulosDeViaje();
    // The invoice-modification warning, the empty status bar, the point-of-sale server flag.
    void AvisosInicio();
    // A launch text naming one voucher type leaves only that type, the list disabled.
    void TiposCpteLineaComando();
    // mViaje from "@VIAJE=".
    void GuardaViaje();
    // The order's quantities still to invoice (a line with nothing left removed), then its
    // prepared lots and series; the line stock of an order when NoFacturaSinStock.
    void CargaPedidoPreparado(const QString& TC, const QString& IdComprobante);
    void CargaStockPedido();
    // The first article line whose code, filled to 25, is IdArticulo (the grid's row moves
    // along the search); -1 when none.
    int BuscaLineaArticulo(const QString& IdArticulo);
    void QuitaLineaArticulo(int Fila);
    // The picture folder setting, with its default.
    void LeeRutaImagenes();
    // The supplier-debit run's progress window, made by the run.
    FrmCpteXLote* mProgresoND = nullptr;
    void ConfiguraPuntoVentaTPV();
    // The start-up step of the point-of-sale server link: the point of sale settled, the link
    // opened when the settings allow it, its state in LblMsj.
    void ConexionServidorTPV();
    // The closing settings of the point of sale: the letter "X" of distribution-centre orders,
    // ConfirmaPrecio, the business unit's label.
    void FinInicioPuntoVenta();
    // An order committed on the main database replayed on the point-of-sale server link.
    void GrabaEnServerRemoto(QString& SqlOrig) override;
    // The business unit of the point of sale for the type and letter in hand into LblDescPDV,
    // then the voucher numbered; always answers the empty text.
    QString CargarDescUnegocio(QString& PuntoVenta);
    void VerificaServicioElectronico();
    void CargaLineaDescuentoFinanciero();
    // The window's table recordset mRsTabla (re)opened on the first row of the table; the header
    // and the grids filled from the row it holds.
    void AbrirRecordset(const QString& lTablaActiva);
    void AsignarDatos();
    void CargaBonosRecepcionados();
    // The texts of the save's marks on what the voucher bills, as the grid stands (the save's
    // builders in grabacion/ write them).
    QString MarcaBonosFacturados(const QString& IdNC);
    QString MarcaMutualesFacturadas(const QString& Factura);
    QString MarcaTareasFacturadas(const QString& NroFactura);
    QString AplicaOrdenesTrabajoFacturadas(const QString& NroFactura);
    // Whether a line of the other concepts already carries the key Cual (column 5).
    bool IdBonoCargado(const QString& Cual);
    // The station's fiscal printer connected on its record's port (empty: COM1, after a warning);
    // "" or the driver's reason. With gModoPrueba nothing is connected.
    QString InicializaControladorFiscal();
    // A voucher left open on the printer cancelled; every error is passed over.
    void CancelaCpteFiscalAbierto();
    // The article grid's column widths from the station's saved widths; its errors are ignored.
    void CargaAnchoColumnasGrilla();
    // Every article line validated again, priced again from the header's list, class and
    // currency when Calcular is on; the voucher total shown once at the end.
    void TotalizarDetalleArticulos(bool Calcular, int32_t& ClasePrecio, const QString& IdLista);
    // The header's price class as a whole number (VB's rounding): a number past the 32-bit range
    // becomes the nearest bound, which the price lookup refuses as any class out of range.
    static int32_t ClasePrecioEntera(double Valor);
    void DatosEmpresaPantalla();
    // The header laid out for the voucher type chosen (caption, consumer account, exempt boxes,
    // delivery route, account side, destination, a credit note's supervisor key, number).
    void DetalleAplicacion();
    // The quick switches of the voucher type: 0 invoice, 1 pro-forma, 2 credit note.
    void MnuComprobante1_Click(int Index);
    // The entry of the type list whose code is Codigo (any case) selected, the header laid out
    // and the customer box prepared for the type.
    void CambiaTipoCpte(const QString& Codigo);
    // The supervisor key typed (trimmed, any case) against the stored salted hash; an empty
    // setting or a key kept in clear never matches. Every check of that key goes through here.
    static bool ClaveSupervisorValida(const QString& Guardada, const QString& Tecleada);

    // ---- header fields and the F5 lookup (encabezado/, lineas/) ----
    // The help line under a header box, shown while mMostrarAyuda is on.
    void MuestraAyuda(int Index);
    // The applied delivery note belongs to a delivery route (route -1 or -2).
    bool RepartoPorRemito() override;
    // The voucher has its electronic-voucher record.
    bool FEExisteCpte(const QString& TC, const QString& SucNroLetra) override;
    // The customer's advance invoices not yet applied, one of them picked for the invoice.
    void ConsultaFCAnticipos(QString& Cuenta);
    // The article search of the box in use, by the search mode; the code chosen, "" for none.
    QString ConsultaArticulos();
    // Every article ticked in the list entered as a line of the article grid.
    void SeleccionMultipleArticulos(QString vista);
    // One article line entered by program into the last row of the article grid (after a row
    // holding an accepted line, over a refused one): the code and then the quantity through the
    // grid's editor and Enter, with mCargaAutomatica set, so the validator prices and checks it as
    // typed. An empty quantity keeps what the code's validation proposed. True when both passed.
    bool EntraLineaArticulo(const QString& codigo, const QString& cantidadTexto);
    // The same with the quantity text asked once the code's validation has filled the line.
    bool EntraLineaArticuloCon(const QString& codigo, const std::function<QString(int fila)>& cantidad);
    // The lines entered through the walk after the lines on the voucher, all or nothing: with a
    // progress window (Titulo, line n of N, Cancel) modal for the run; when a line is refused, the
    // run is cancelled or an error is answered with anything but retry (error dialog "Especial"),
    // the article grid and the boxes go back to the snapshot Antes (taken before the caller
    // changed anything), the total is shown again and a message names the line. True when every
    // line was entered.
    bool EntraLineasTodoONada(const std::vector<voucher::LineaAEntrar>& Lineas, const QString& Titulo,
                              const voucher::InstantaneaGrillaArticulos& Antes);
    // The item and unit counts of the status bar, after lines entered by program (the grid's own
    // cell events leave them alone while mCargaAutomatica is set).
    void MuestraCuentaLineas();
    // F5 in the brand frame's boxes.
    void ConsultaMarca();
    // The shared lookup on a table (its mask) or a full SELECT; the returned field's value, "" for
    // none. ConDescripcion also asks DESCRIPCION back in gConsulta().Valores.
    QString Busca(const QString& Sql, const QString& Campo, const QString& Where = QString(),
                  const QString& Defecto = QString(), bool ConDescripcion = false);
    // The customer row of the F5 dispatch; false when it wrote by itself and nothing follows.
    bool ConsultaCliente(ui::TextBox* caja, QString& resultado);
    // The chosen value into the box in use, then that box's own Enter handling.
    void DevuelveConsulta(ui::TextBox* caja, const QString& Tag, const QString& resultado);
    // Index of a header box in TxtFields; -1 for any other box.
    int IndiceDeCaja(const ui::TextBox* caja) const;
    // The grid a cell editor works on; nullptr for any other box.
    ui::GridModel* GrillaDeEditor(const ui::TextBox* caja) const;
    // ---- voucher composition: the family rules of a line, stock out by type, empty lines (rules/) ----
    void ValidaFamilia();
    bool EsEgresoStock(QString& TC);
    void LimpiarGrid() override;
    // ---- window activation and closing (pantalla/, lineas/) ----
    void Form_Activate();
    void Form_QueryUnload(bool& Cancel, int UnloadMode);
    // Article line services the validator calls (their checks accept, displays show nothing).
    void CalculaImportesLineaArticulo(bool LargoModificado);
    void BuscaFilaArticulo(const QString& IdArticulo, int32_t Fila);
    void MuestraMarca();
    void AsignaMinimoMaximoDeposito(ui::GridModel* Grilla, bool Limpia);
    void AchicoCampoValida();
    void AchicoCampoValida1(ado::Recordset& lrcstemp, const QString& UdBase);
    void AnalizaPrecioForzado(QString& Mensaje);
    // A discount above the maximum goes to a supervisor at the save (setting PideClave_Descuentos).
    static bool DescuentosConAutorizacion();
    bool ValidaArticuloEnPedido(const QString& IdArticulo, const QString& ApSucursal, const QString& ApNumero,
                                const QString& ApLetra, ado::Recordset& LrcsPedido);
    void CampoValida4(ado::Recordset& RsArticulo);
    void CampoValida6(ado::Recordset& lrcstemp, QString& Mensaje, const QString& Campo, int32_t& FilaRepetida);
    bool ValidaArticulosRemito(const QString& Campo, const QString& AP_SucNroLetra, QString& Mensaje,
                               ado::Recordset& LrcsRemitos);
    // The business unit's open orders of today holding the article of the current article row.
    QString SentenciaSQL1();
    // What of the article on the stored delivery note or order is not yet delivered (never below 0).
    double CantRepartoPend(const QString& TC, const QString& SucNroLetra, const QString& IdArticulo);

    // ---- voucher rules the validator runs on lines and header boxes (rules/) ----
    // Line data: the customs data of an incoming lot, the metre totals (timber mode), the
    // size-and-colour variants of a family (true when variants were placed), a task's data and
    // its work-order data; whether an account stands among the other concepts with an amount.
    void ValidaLoteIngreso(const QString& AP_TC, QString& Lote_Despacho, QString& Lote_Origen, QString& Lote_Aduana);
    void MostrarTotalML();
    bool verificaTalle(const QString& IdArticulo);
    void DatosTarea(ado::Recordset& RsTarea);
    void DatosAdic(const QString& IdTarea, ado::Recordset& RsTarea);
    bool ExisteCuentaEnConceptos(const QString& Cuenta);
    bool ExisteCuentaEnConceptos(const grillas::Grilla& Otros, const QString& Cuenta) const override;
    // Price class and list: the class's range (and the re-total of a delivery note being
    // invoiced), whether the user may use the class, whether today lies in the list's validity.
    void ValidaClase(const QString& Campo, QString& Mensaje);
    bool ValidaClasePRe(const QString& Clase);
    bool ValidaLista(QString& Mensaje, ado::Recordset& LRCSTEMP);
    // The voucher's discount maxima from the seller's row, the customer's maximum and the settings.
    void validaDescVendedor(ado::Recordset& rstmp);
    // After a change of list (EsLista) or of customer: the article lines priced again when the
    // operator agrees; a refused customer change puts the previous account back.
    void ValidoSiRecalculaArticulos(bool EsLista);
    // The fiscal printer's date into the date box, which is then disabled.
    void PoneFechaFiscal();

    // The goods of a stored delivery voucher, one article line per stock movement of it, within
    // the lines the printed form of CpteDestino and LetraDestino holds (the cashier is told when
    // some stayed out); its delivery route into IdRepartoRM, its header into LrcsCpte when given.
    // The grids named but not filled, Inicializar, Proveedor, ConvertirMoneda and WhrTareas are
    // taken as every loader of a voucher takes them.
    void AsignarDatosComprobantePendientesENtrega(const QString& TC, const QString& SucNroLetra,
                                                  const QString& IdComplemento, ui::GridModel* MSFlexGrid1,
                                                  ui::GridModel* MSFlexGrid2, ui::GridModel* MSFlexGrid3, bool Inicializar,
                                                  ado::Recordset* LrcsCpte, bool Compras, const QString& Proveedor,
                                                  int16_t& IdRepartoRM, bool ConvertirMoneda, const QString& WhrTareas,
                                                  const QString& CpteDestino, const QString& LetraDestino);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // ---- the validator's frame (validation/) ----
    // Runs steps of the validator under its error trap: a run-time error goes to the error
    // dialog "CAMPO_VALIDA"; retry runs the step again, ignore goes on; anything else ends the
    // call with the field failed.
    void PasosValidacion(ValidacionContexto& c, std::initializer_list<std::function<void()>> pasos);
    // The field fails with the message: the call ends at the failure exit.
    [[noreturn]] void FallaCampo(ValidacionContexto& c, const QString& Mensaje);
    // An amount or percentage section's text must be a number in the regional form (a blank one
    // passes: no amount); it goes on written plainly, in Valor and in the box. Otherwise the field
    // fails telling what is expected.
    void ExigeNumero(ValidacionContexto& c);
    // The call ends at the failure exit with what the section left in mCampoConError and Mensaje.
    [[noreturn]] static void IrASalir();
    // The call ends at once: no failure, neither the common end nor the failure exit.
    [[noreturn]] static void SaleDeInmediato();
    // Shared subroutine: a coded field against the table its box names (RsTabla, mTag, Valor and
    // the box's tooltip). A code that does not exist sets mCampoConError and Mensaje and ends the
    // call at the failure exit; with SalirAlFallar false the caller goes on with both set.
    void LookUpCode(ValidacionContexto& c, bool SalirAlFallar = true);
    // The validator's line recompute, a shared subroutine (protected so tests run it on a row).
    void RecomputeLine(ValidacionContexto& c);       // the prices of the current article row
    // The other-concept line of each batch-origin lot of the list (";"-separated), once each.
    void AgregaOrigenLotes(const QString& Lotes);
    // After a load (protected so tests run them on a grid): today's prices offered when they differ from the loaded ones (nothing changes
    // without the cashier's yes); a prepared order cut to what is still to invoice, then given the
    // lots and series of its finished preparations.
    void ControlaDiferenciaPrecios(const QString& TC);
    void CantidadesAFacturarNPPreparada(const QString& TC, const QString& IdComprobante);
    void SeriesLotesNPPreparada(const QString& TC, const QString& IdComprobante);

private:
    voucher::ServiciosVentana* mServicios = nullptr;   // never null once constructed
    // Steps of DatosValidos: the header boxes, the stock marks, the article lines with the batch
    // origins and the mark-up of one line (false: the check failed), the other-concept amounts.
    void DatosValidosEncabezado();
    // False (the operator told, the cursor on the cell) at the first article line with a code
    // and no quantity that is a number: such a line would be dropped from the stored voucher.
    bool CantidadesCompletas();
    void MarcaLineasSinStock(const QString& TC);
    void DatosValidosArticulos(const QString& TC, bool OrigenLote);
    bool MarkUpLineaValido(const QString& TC, int Fila);
    void DatosValidosOtrosConceptos(const QString& CondIvaCliente);
    // The failure exit: progress notice closed, the message into the article row where it
    // belongs, then (outside automatic loads) the message box.
    void Salir(ValidacionContexto& c);
    // Its first steps; false when an automatic load ends it there.
    bool SalirHastaElMensaje(ValidacionContexto& c);
    // The trap's answer to a run-time error of a step.
    int ErrorValidacion(ValidacionContexto& c, const vb::VbError& e);
    // The validator's shared subroutines, run on the context of the current call.
    void SaleCondition(ValidacionContexto& c);       // the sale condition and what it decides
    void HeaderFromAccount(ValidacionContexto& c);   // the header from the customer's record
    void NumeracionFiscal(ValidacionContexto& c);    // point of sale and number from the printer
    // The existing-voucher check of the letter section on the context's key: the stored voucher
    // found into mRsComprobante, and the stored voucher loaded into the window.
    void ExistingVoucher(ValidacionContexto& c);
    bool FindStoredVoucher(ValidacionContexto& c);
    void LoadStoredVoucher(ValidacionContexto& c);
    void DepositToLines(ValidacionContexto& c);      // the header's deposit into the lines
    // The account section's steps: the refusals of a found account (blocked, reserved for
    // other groups), and what follows an accepted or emptied account or branch box.
    void CuentaHabilitada(ValidacionContexto& c, ado::Recordset& RsCuenta);
    void DespuesDeLaCuenta(ValidacionContexto& c, const QString& CodCuenta, bool esCuenta, bool vacia);
    // The quantity section's steps: the merge into an earlier order, the stock movement with its
    // lots and series (true when the line moves stock; the quantity may become the lots' total),
    // the applicable maximum and the stock limit.
    void FusionaPedidoAnterior(ValidacionContexto& c, double Cantidad);
    bool MovimientoStockCantidad(ValidacionContexto& c, double& Cantidad);
    void LimitesCantidad(ValidacionContexto& c, double Cantidad, bool MueveStock);
    // The task and other-concept sections' closing: the line totalled, the voucher total shown.
    void TotalizaTarea(ValidacionContexto& c, const QString& IdTarea);
    void TotalizaOtroConcepto(ValidacionContexto& c);
    // The list exists for the voucher's side (its row left in Rs when given); a unit exists and,
    // when asked, the line's article has a base unit: otherwise the field fails with Mensaje.
    bool ExisteLista(const QString& Lista, ado::Recordset* Rs);
    void UnidadValida(ValidacionContexto& c, const QString& Mensaje, bool BaseRequerida);
    // The current article line totalled by the voucher letter; a timber measure into its cell.
    void TotalizaLineaArticulo(ValidacionContexto& c);
    void MedidaMadera(ValidacionContexto& c, int Columna, bool Recalcula);
    // The price-class rule of the header's second stage: range, name into LblClase, the user's
    // permission; a refusal sets mCampoConError and Mensaje.
    void PriceClassRule(const QString& Texto, QString& Mensaje);

    // ---- the load from the customer's pending documents (pendientes/) ----
    // The stretches of TbrCargaCpte_ButtonClick, handed the action's state. ChequeaCpteElegido is
    // false on a refusal, the window as it was before the pick.
    bool ChequeaCpteElegido(voucher::CargaPendiente& c);
    void CargaCpteElegido(voucher::CargaPendiente& c);
    void AjustaLineasCargadas(voucher::CargaPendiente& c);
    void CompletaEncabezadoCargado(voucher::CargaPendiente& c);
    void CompletaCarga(voucher::CargaPendiente& c);
    // The mutual-aid vouchers of the customer as other-concept lines.
    void CargaMutualesAFacturar();
    struct PasosDivision;
    // The special loads: bond books, a supplier-difference entry, a transport delivery.
    void CargaBonos(voucher::CargaPendiente& c);
    void CargaNCPE(voucher::CargaPendiente& c);
    void CargaEntregaTransporte(voucher::CargaPendiente& c, const QString& Condicion);

    // Sets a toggle of TbarImp from the station's INI entry (0 up, 1 pressed, else unchanged).
    void ToggleDesdeIni(QAction* Boton, const QString& Seccion, const QString& Clave);
    // The toggle's tip ends with what its state is: " (activado)" or " (desactivado)".
    void RotulaToggle(QAction* Boton);
    void ConstruyeVentana();
    void ConstruyeSecuencia();
    QWidget* ConstruyeEncabezado();
    QWidget* ConstruyeDetalle();
    void ConstruyeBarras();
    void ConstruyeMenu();
    void ConstruyeMenuConsultas(QMenu& Menu);
    void ConstruyeMarca(QWidget* central);
    void ConectaEventos();
    // Quick-entry bar: the line done (a new empty last row, focus back in the code box), and the
    // counter price kept in the header's list.
    void CompletaLineaRapida();
    void GuardaPrecioEspecial();
};
