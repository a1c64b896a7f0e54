// The voucher window, start-up form of the program: header boxes by data field, voucher-type
// list, the three detail grids on tabs with the totals always in view, the main toolbar, the
// loading and print toolbars, status bars; its start-up and the state the other parts read.
#pragma once
#include "FrmMvVentas_Modos.h"
#include "platform/db/Ado.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Variant.h"
#include <QMainWindow>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class BarraEstado;
class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolBar;
class frmModoTrabajo;

namespace ui {
class CheckBox;
class ComboBox;
class GridModel;
class GridView;
class Label;
class TextBox;
class UtilVqToolbar;
}  // namespace ui

namespace ModGlobal {
// Globals of the shared module that the voucher window's start-up writes.
extern bool gModoPrueba;          // fiscal test mode
extern QString gFechaOperativa;   // operating date of a point-of-sale station ("DD/MM/YYYY")
extern int16_t gLenDescripcion;   // width of line descriptions
extern bool gNDAuto;              // the automatic supplier-debit run is under way
}  // namespace ModGlobal

// Settings of the new-voucher reset that the reset itself applies (not held in window state).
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

// Small class of the voucher window's shared services; its members land with their subsystem.
class ClsCmnCptes {
public:
    void InicializaGrids(ui::GridModel* g1, ui::GridModel* g2, ui::GridModel* g3, ui::TextBox* e1,
                         ui::TextBox* e2, ui::TextBox* e3, QWidget* ventana, const QString& TC,
                         ui::GridModel* g4);
};

class FrmMvVentas : public QMainWindow {
    Q_OBJECT
public:
    explicit FrmMvVentas(QWidget* parent = nullptr);
    ~FrmMvVentas() override;

    // ---- start-up ----
    void Form_Load();
    // True when a start-up step ended the program (no connection, outdated database refused).
    bool mFinPrograma = false;

    // ---- controls ----
    std::vector<ui::TextBox*> TxtFields;          // header boxes 0..32
    ui::TextBox* Campo(const QString& DataField) const;  // by data field, letter case ignored; nullptr
    int IndiceCampo(const QString& DataField) const;     // -1 when none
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
    ui::TextBox* txtReparto = nullptr;
    QTabWidget* SSTab1 = nullptr;
    ui::UtilVqToolbar* UtilVq1 = nullptr;
    QToolBar* TbrCargaCpte = nullptr;
    std::vector<QAction*> BotonesCarga;     // buttons 1..8 at 0..7
    QToolBar* TbarImp = nullptr;
    std::vector<QAction*> BotonesImp;       // buttons 1..5 at 0..4
    QToolBar* TBarTipoConsulta = nullptr;   // its Tag: the kind of article lookup
    QString TagTipoConsulta;
    BarraEstado* StatB = nullptr;
    BarraEstado* sbStatusBar = nullptr;
    QGroupBox* FrmEnc = nullptr;
    QFrame* FrmDetalle = nullptr;
    QGroupBox* FrmObserv = nullptr;
    QGroupBox* FrmMarca = nullptr;
    ui::Label* lblTC = nullptr;
    ui::Label* lblMoneda = nullptr;
    ui::Label* LblTotal = nullptr;
    ui::Label* Label2 = nullptr;
    ui::Label* LBLDetalle = nullptr;
    ui::Label* LblMsj = nullptr;
    ui::Label* lblquelan = nullptr;
    ui::Label* LblUneg = nullptr;
    ui::Label* lblDevoluciones = nullptr;
    ui::Label* lblOC = nullptr;
    ui::Label* lblClasePrecio = nullptr;
    ui::Label* lblLista = nullptr;
    ui::Label* lblReparto = nullptr;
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
    QWidget* PctPercepciones = nullptr;       // perceptions strip
    QAction* mnuFacturasTr = nullptr;        // "Entregas"
    QAction* MnuComprobante6 = nullptr;      // "Abrir Cajon "
    QAction* Mnu_CambiarUsuarios = nullptr;
    QAction* MnuModoTrabajo = nullptr;       // "Configurar modo de trabajo"

    // ---- work mode and launch ----
    voucher::ModoTrabajo Modo;               // flags of the launch words
    bool& mSoloRemitos = Modo.mSoloRemitos;
    bool& mRemitosReparto = Modo.mRemitosReparto;
    bool& mRemitoTR = Modo.mRemitoTR;
    bool& mSoloNotasPedido = Modo.mSoloNotasPedido;
    bool& mSoloNotasPedidoCD = Modo.mSoloNotasPedidoCD;
    bool& mRemitoTransferencia = Modo.mRemitoTransferencia;
    bool& mModificacionRemitos = Modo.mModificacionRemitos;
    bool& mModificacionPedidos = Modo.mModificacionPedidos;
    bool& mModificacionRecepcion = Modo.mModificacionRecepcion;
    bool& mModificacionFacturas = Modo.mModificacionFacturas;
    bool& mDevolucionProveedores = Modo.mDevolucionProveedores;
    bool& mDebitosProveedores = Modo.mDebitosProveedores;
    bool& mEDebitosProveedores = Modo.mEDebitosProveedores;
    QString& mTipoLista = Modo.mTipoLista;
    QString& mTablaMotivos = Modo.mTablaMotivos;
    QString& mVistaCuentas = Modo.mVistaCuentas;
    voucher::ClavesCpte Claves;              // voucher keys of the command line
    bool mCpteLineaComando = false;
    QString gLineaDeComando;                 // public: the process command line
    QString gUnegocioDestino;                // public
    bool PEsModificacionCpte = false;        // public: modification or query of a stored voucher

    // ---- start-up state ----
    bool mPrimeraActivacion = false;
    bool mNPPrecargada = false;              // an order's prepared quantities were preloaded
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
    bool mModificaListaPrecios = false;
    QString mTablaActiva;
    bool mFacturaNPPreparadas = false;
    bool mLimiteCreditoSoloAviso = false;
    bool mPideLugarEntrega = false;
    bool mVendedorObligatorio = false;
    bool mListaObligatorio = false;
    bool mPFValidaNumeroAlGrabar = false;
    bool mSoloPedidosPreparados = false;
    bool mRecargoTJTSinIVA = false;
    bool mConsultaPorCodigo = false;
    QString mPuntoVenta;
    QString mPuntoVentaEFC;
    QString mPuntoVentaElegido;
    QString mMonedaCpte = QStringLiteral("1");
    ado::Recordset mRecordset;               // the window's own record set on mTablaActiva

    // ---- start-up completion ----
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
    ClsCmnCptes mClsCmnCptes;

    // ---- feature settings read at each reset ----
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
    // Reads the feature settings into the flags above and mOpcionesReset (the reset applies them).
    void LeeOpcionesVentana();

    // ---- user and rights ----
    QString mVendedorUsuario;
    bool mPermiteModificarPrecio = false;
    bool mPermiteCantidadNegativa = false;
    bool mPermiteDescuentos = false;
    bool mPermiteRecargos = false;
    bool mCancelado = false;
    void DatosUsuario();
    bool PermisoModificaListaPrecios(QString& Usuario);
    bool PermisoCondicionVenta(QString& Usuario);
    bool ValidaArticuloEnLista(const QString& IdArticulo, bool Error, QString& Mensaje);

    // ---- voucher types ----
    bool existeCpteTabla(const QString& TC);
    void LlenaTiposCpte();             // mode entries or the full list
    void LlenaTiposCpteTicket();       // ticket and electronic entries
    static QString EntradaTC(const QString& Descripcion, const QString& Codigo);
    static QString CodigoEntrada(const QString& Entrada);  // last four characters, trimmed
    QString FNTC();
    // Selects an entry; the list's click runs when the position changes.
    void SeleccionaTC(int index);
    bool mFacturaAnticipo = false;
    bool mVentaContado = false;
    bool mFacturaYRemito = false;

    // ---- station ----
    bool EsModoTrabajoTPV();
    void MnuModoTrabajo_Click();
    frmModoTrabajo* mFrmModoTrabajo = nullptr;   // hidden, never unloaded, between uses

    // ---- toolbar ----
    void UtilVq1_click(const QString& Boton);

    // ---- later parts of the window (their bodies land with their subsystem) ----
    void ObtieneTabIndex(bool Leer);
    void inicializa();
    void CmbTC_Click();
    void CmbTC_KeyDown(int& KeyCode, int Shift);
    int ObtieneIndexTC(const QString& TC);
    void BuscaCpteDefault();
    void CargaCpteLineaComando();
    void DebitosAutomaticos();
    void CargaCpteAplicado();
    void ProcesaModoInvocacion();
    void AvisosInicio();
    void TiposCpteLineaComando();
    void GuardaViaje();
    void ConfiguraPuntoVentaTPV();
    void ConexionServidorTPV();
    void CargarDescUnegocio();
    void VerificaServicioElectronico();
    void CargaLineaDescuentoFinanciero();
    void MensajeMedio(const QString& Mensaje);
    void AbrirRecordset();
    void FrmFhOperativa_Show();
    bool VerificaCpteReposicion();
    void CargaBonosRecepcionados();
    void InicializaControladorFiscal();
    void LimpioPantalla();
    void CargaAnchoColumnasGrilla();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ConstruyeVentana();
    QWidget* ConstruyeEncabezado();
    QWidget* ConstruyeDetalle();
    void ConstruyeBarras();
    void ConstruyeMenu();
    // Runs one start-up step under the load handler's error trap. False: leave Form_Load.
    bool Paso(const std::function<void()>& paso);
    void PasosIniciales();
};
