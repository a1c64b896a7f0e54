// The article query window: filter panel, quick search and category trees find articles in the
// article views; the result list shows each with its price for the header's list and class and its
// stock; the detail panel describes the one selected; Enter and a quantity put it into the cart,
// which F2 hands to the window that opened it (DestinoBorrador). Opened from the voucher window or
// as a program of its own. The cart is kept on disk after every change (BorradorEnCurso).
#pragma once
#include "articles/StuffBorrador.h"
#include "lookup/LookupList.h"
#include "lookup/LookupTree.h"
#include "platform/vb/Currency.h"
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class BarraEstado;
class BorradorEnCurso;
class ClsCmnCptes;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace ui {
class GridModel;
class GridView;
class PictureBox;
class TextBox;
}  // namespace ui

namespace ConsultaArticulos {
struct Parametros;
}
namespace DescargaImagenes {
struct Cuentas;
struct Progreso;
}
namespace ado {
class Recordset;
}

class FrmConsArticulos : public QWidget {
    Q_OBJECT
public:
    explicit FrmConsArticulos(QWidget* parent = nullptr);
    ~FrmConsArticulos() override;

    // ---- what the opener sets ----
    bool pListasCompras = false;   // purchase-list mode (nothing in this program sets it)
    QString pIdArticulo;
    QString pDescripcion;
    QString jDeposito;
    bool DesdeForm = false;        // opened from a voucher: F2 hands the cart to Destino
    bool EsCompras = false;
    bool EsVentas = false;
    bool EsStock = false;
    QString jPrecio;               // price column of the last search that found rows
    bool TieneSimilares = false;
    DestinoBorrador* Destino = nullptr;   // the opener, when DesdeForm
    // Set by the destination when it refused the cart handed back: the window stays open.
    bool BorradorRechazado = false;

    // ---- controls ----
    // By data field: 0 "DescripcionArticulo", 1 "DescripcionRubro", 2 "DescripcionTipo",
    // 3 "CLASE", 4 "NombreProveedor", 5 "Codigo", 6 "DescripcionFamilia", 7 "LISTA", 8 "CVENTA",
    // 9 "NOMBRE", 10 "DETALLE", 11 "CodigoArtProveedor".
    std::vector<ui::TextBox*> txtFields;
    QLabel* LblDescLPrecios = nullptr;
    QLabel* LblDescClasePrecio = nullptr;
    QLabel* LblDescCondicionVenta = nullptr;
    QPushButton* CmdCancelar = nullptr;
    QPushButton* CmdExpExcel = nullptr;
    QPushButton* CmdConsultar = nullptr;
    QPushButton* CmdAceptaCierra = nullptr;
    QPushButton* cmdDescargar = nullptr;
    QPushButton* cmdAsignarImagenes = nullptr;
    QCheckBox* chkImagenes = nullptr;
    QGroupBox* FrmBuscar = nullptr;
    ui::TextBox* TxtBusqueda = nullptr;
    QPushButton* CmdAceptarBusqueda = nullptr;
    QPushButton* CmdCerrarBusqueda = nullptr;
    QTabWidget* SSTab1 = nullptr;
    QTreeWidget* TreeView1 = nullptr;
    QTreeWidget* TreeView2 = nullptr;
    QGroupBox* FrmFiltros = nullptr;
    QRadioButton* OptSearch[2] = {nullptr, nullptr};
    QPushButton* CmdBuscar = nullptr;
    QTabWidget* SSTab2 = nullptr;
    ui::GridModel* ListView1Grid = nullptr;
    ui::GridView* ListView1View = nullptr;
    std::unique_ptr<LookupList> ListView1;
    QFrame* FrmCantidad = nullptr;
    QLabel* LblDescripcion = nullptr;
    ui::TextBox* TxtUnidad = nullptr;
    ui::TextBox* TxtCantidad = nullptr;
    ui::TextBox* TxtSimilarTmp = nullptr;
    QPushButton* CmdAceptarCantidad = nullptr;
    QPushButton* CmdCerrarCantidad = nullptr;
    QGroupBox* frmImgCatalogo = nullptr;
    ui::PictureBox* PctImagenCat = nullptr;
    QPushButton* cmdCatAgregar = nullptr;
    QPushButton* cmdCatQuitar = nullptr;
    QPushButton* cmdCatAdd = nullptr;
    ui::TextBox* txtCatcantidad = nullptr;
    ui::GridModel* MSFlexGrid2 = nullptr;   // the cart
    ui::GridView* VistaBorrador = nullptr;
    ui::TextBox* txtEdit2 = nullptr;        // the cart's cell editor (hidden)
    QPushButton* CmdGuardaBorrador = nullptr;
    QPushButton* CmdVaciar = nullptr;
    QPushButton* CmdSolicitudCpra = nullptr;
    QLabel* LblSimilares = nullptr;
    ui::GridModel* MSFlexGrid1 = nullptr;   // similar articles
    ui::GridView* VistaSimilares = nullptr;
    QGroupBox* FrmDetalle = nullptr;
    ui::PictureBox* PctImagen = nullptr;
    QPlainTextEdit* TxtNotas = nullptr;
    QLabel* lblDatos = nullptr;
    QLabel* lblMasDatos = nullptr;
    QLabel* lblMasdatos2 = nullptr;
    ui::GridModel* MSFlexGrid3 = nullptr;   // stock per deposit
    ui::GridView* VistaDepositos = nullptr;
    ui::TextBox* TxtOculto = nullptr;
    QPushButton* CmdFichaStock = nullptr;
    QPushButton* CmdMaestroart = nullptr;
    BarraEstado* sbStatusBar = nullptr;

    // ---- opening, keys, closing ----
    // The window's load: the opener calls it after setting the flags, before the header boxes.
    void Form_Load();
    void inicializa();
    void InicializaGrids();
    // The header boxes checked, their labels filled.
    void Validar();
    // The box's check (a stand-in until the validation is built: every box accepted).
    bool CampoValida(ui::TextBox* Caja);
    void CmdAceptaCierra_Click();
    void CmdCancelar_Click();
    void CmdVaciar_Click();
    // Cart rows kept from a run that did not end offered back (at the opening).
    void OfreceBorradorGuardado();
    // The cart written to disk now (after every change of it).
    void GuardaBorradorEnCurso();
    BorradorEnCurso* Borrador() const { return mBorrador.get(); }

    // ---- search ----
    void cargarArticulos(QString Rubro, QString Tipo, QString Familia, QString Proveedor, QString Where,
                         bool Busqueda, bool RepetirUltimaConsulta);
    void CmdBuscar_Click();
    void CmdAceptarBusqueda_Click();
    void CmdCerrarBusqueda_Click();
    void CmdConsultar_Click();
    bool Buscando() const { return mBuscando; }

    // ---- result list ----
    void Encolumnar(int Tipo);
    bool ExisteEnBorrador(const QString& idArt) const;
    bool existeEnImage(const QString& key) const;
    void AjustaAnchoColumnas();
    void ReparteAnchoColumnas();   // the list's column widths only
    // The selected item's code (empty when none).
    QString CodigoSeleccionado() const;
    void ListView1_ItemClick();
    void ListView1_DblClick();
    void ListView1_ColumnClick(int Columna);

    // ---- cart ----
    void MuestraCantidad(bool Similares);
    void CmdAceptarCantidad_Click();
    void CmdCerrarCantidad_Click();
    void Insertar(const QString& Codigo, bool esCatalogo);
    void cmdCatAgregar_Click();
    void cmdCatQuitar_Click();
    void cmdCatAdd_Click();
    // The cart's rows with a code, as (code, quantity).
    std::vector<std::pair<QString, QString>> FilasBorrador() const;

    // ---- detail ----
    void MuestraDatosArticulo(const QString& Codigo);
    void CargarDepositosGrid(const QString& IdArticulo);
    void Escalar_Imagen(const QPixmap& Img1, ui::PictureBox* Destino);
    void CalculaTamanioEscalado(float W, float H, float BW, float BH, float& w, float& h);
    // The similar articles of the code clicked (TieneSimilares); the grid's own layout.
    void CargaArticulosSimilares(const QString& IdArticulo);
    void InicializaGridSimilares();

    // ---- category trees ----
    LookupTree NodosTreeView1;   // the nodes of TreeView1 (rubros, brands, suppliers)
    LookupTree NodosTreeView2;   // the nodes of TreeView2 (families)
    void CargarRubros();
    void CargarFamilias();
    // A rubro-tree key read back into its codes (the family always empty).
    static void ExtraeRubroTipoProveedor(const QString& Key, QString& Rubro, QString& Tipo, QString& Familia,
                                         QString& Proveedor);
    void TreeView1_NodeClick(int Nodo);
    void TreeView2_NodeClick(int Nodo);

    // ---- purchase request ----
    // The request's point of sale, number (eight digits; nine past the last) and letter "X".
    void AsignaNroComprobanteSC(QString& Sucursal, QString& Numero, QString& Letra);
    void CmdSolicitudCpra_Click();

    // ---- pictures by barcode and in bulk ----
    void cmdDescargar_Click();
    void cmdAsignarImagenes_Click();

    // ---- stand-ins until their issues land ----
    // The cart's cell editor and totals: the cart is read-only on screen until they are built.
    void MsflexGridEdt(int KeyAscii);
    void ObtieneArt();
    void ObtieneImporte();
    void ObtieneTotales();
    void ActualizarDatos();
    // "<caption> todavía no está disponible."
    void NoDisponible(const QString& Titulo);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ConstruyeCabecera(QWidget* padre);
    void ConstruyeFiltros(QWidget* padre);
    void ConstruyeResultados(QWidget* padre);
    void ConstruyeDetalle(QWidget* padre);
    void Conecta();
    void ConectaSimilares();
    void ConectaArboles();
    static QTreeWidgetItem* ItemDeNodo(QTreeWidget* Vista, int Nodo);
    void EjecutaImagenes(const QString& Accion,
                         const std::function<DescargaImagenes::Cuentas(const DescargaImagenes::Progreso&)>& Run);
    ui::TextBox* Caja(const QString& DataField) const;
    bool ValidaCaja(ui::TextBox* Caja);
    // The window's key map; true when the key was taken.
    bool TeclaVentana(int KeyCode, int Shift);
    bool TeclaLista(int KeyCode, int Shift);
    // One result row read into an item; the rows' stock filled in blocks.
    LookupList::Item ItemDeFila(ado::Recordset& rs, int Nivel, bool Catalogo) const;
    void LlenaStock(int Desde, int Hasta);
    QString SentenciaStock(int Desde, int Hasta, std::unordered_map<QString, std::vector<int>>* Items) const;
    void MarcaEnBorrador(int Item, const QString& Cantidad);
    void PasadaImagenes(ado::Recordset& rs, const QString& Ruta);
    void CierraVentana();

    std::unique_ptr<ClsCmnCptes> mCmnCptes;
    std::unique_ptr<BorradorEnCurso> mBorrador;
    QString mRutaImagenes;
    QString mConsultaActual;
    // The last search that ran to its end, kept by its parameters (empty Sql: none).
    std::unique_ptr<ConsultaArticulos::Parametros> mUltimaConsulta;
    vb::Currency mPorcRecargo;
    bool mBuscando = false;
    bool mCerrando = false;
    bool mCargado = false;
    LookupList::Icons ImageList1;       // "3" in the cart, "4" not
    LookupList::Icons ImageArticulos;   // "ART_" + code
};
