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
class Connection;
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
    // The three header boxes checked in turn (list, class, condition): labels and surcharge set.
    void Validar();
    // The box's check by its data field: the header boxes, the draft name (loads a stored draft)
    // and the cart editor's article code (fills the row). A refusal sets HayError, tells the
    // operator and leaves the focus in the box; other fields pass.
    void CampoValida(ui::TextBox* Texto);
    // A special quantity (from a prefix or a scale label) into the current cart row's quantity.
    void EspecialPDV(double& CantidadEsp);
    // The draft named in the name box loaded into the cart, in the order it was saved.
    void AsignarDatos2();
    // Set by a refused field or a failed draft save; cleared when either starts.
    bool HayError = false;
    // The box an F5 lookup answers into (none before the operator entered one).
    ui::TextBox* CampoActual() const { return mCampoActual; }
    // The surcharge of the sale condition, in percent, that the listed prices carry.
    vb::Currency PorcRecargo() const { return mPorcRecargo; }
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

    // ---- the cart edited in place ----
    // Opens the cell editor over the grid's current cell, starting with the typed character (a
    // control character or 32 opens on the cell's text). Columns 1, 11, 14, 15 and 40 never
    // open; the quantity only on a row with a code.
    void MsflexGridEdt(ui::GridModel* Grilla, ui::TextBox* Edt, int KeyAscii);
    // The move after a confirmed edit: Enter, Escape, Up and Down.
    void EditKeyCode(ui::GridModel* Grilla, ui::TextBox* Edt, int KeyCode, int Shift);
    // The editor's text written into the current cell, and the editor hidden (when shown).
    void DevuelveEditor();
    // The cart's total amount (column 15) and its lines with a quantity and their sum.
    void ObtieneImporte(vb::Currency& Importe) const;
    void ObtieneTotales(vb::Currency& Items, vb::Currency& TotCantidades) const;
    // Obtiene: the cart's articles set aside (each row with a code: code, quantity, unit). Not
    // Obtiene: put back after the cart's rows, when a draft was loaded since; dropped otherwise.
    void ObtieneArt(ui::GridModel* Grilla, bool Obtiene);
    struct ArticuloApartado {
        QString Codigo, Cantidad, Unidad;
    };
    const std::vector<ArticuloApartado>& ArticulosGuardados() const { return mArticulosGuardados; }
    void txtEdit2_GotFocus();
    void txtEdit2_KeyDown(int KeyCode, int Shift);
    void MSFlexGrid2_LeaveCell();

    // ---- named drafts ----
    // The cart saved under the name box's name, in one transaction (a stored name is replaced
    // under its number); a failure leaves nothing and is reported.
    void ActualizarDatos();
    // A draft line as stored: the code filled to 25, the quantity with a point, the unit to 4.
    struct LineaBorrador {
        QString IdArticulo, Cantidad, IdUnidad;
    };
    // One save of a draft on a connection, in one transaction: the name looked up (its number
    // kept) or a new number read inside it, header and lines replaced. Duplicado: another
    // station took the number or the name (2627) and nothing was stored; Fallido: the error's
    // lines ("<native> : <description>"), the statements sent and the first native number.
    enum class Guardado { Hecho, Duplicado, Fallido };
    static Guardado GrabaBorrador(ado::Connection& Cn, const QString& Nombre, const QString& Detalle,
                                  const std::vector<LineaBorrador>& Lineas, QString& Mensaje, QString& Lote,
                                  long& Nativo);

    // ---- lookups, export, sibling programs ----
    void CmdExpExcel_Click();
    void CmdFichaStock_Click();
    void CmdMaestroart_Click();
    // How a sibling program is started (ModGlobal::MenuExes); tests replace it.
    std::function<void(const QString& Programa, QString& Parametro, qint64& Pid)> LanzaPrograma;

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
    // The refusal of a box: HayError, the message, the focus back.
    void Rechaza(ui::TextBox* Caja, const QString& Mensaje);
    // The article assignment of the cart's current row from the editor's code.
    void AsignaArticulo(ui::TextBox* Texto, const QString& Codigo);
    // The enter key on a box of txtFields: its check, then the next field unless refused.
    void txtFields_KeyDown(ui::TextBox* Caja, int KeyCode, int Shift);
    void txtFields_GotFocus(ui::TextBox* Caja);
    void txtFields_LostFocus(ui::TextBox* Caja);
    void ConectaEdicion();
    bool TeclaEditor(QKeyEvent* k);
    // The lookup of the box that last had the focus.
    QString Busca(const QString& Sql, const QString& Campo, bool Arbol = false);
    void LanzaHermano(const QString& Programa, const QString& Clave);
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
    ui::TextBox* mCampoActual = nullptr;
    ui::TextBox* mCajaResaltada = nullptr;   // the box shown in the highlight colours
    std::vector<ArticuloApartado> mArticulosGuardados;
    bool mBorradorCargado = false;   // a draft was loaded since the articles were set aside
    bool mBuscando = false;
    bool mCerrando = false;
    bool mCargado = false;
    LookupList::Icons ImageList1;       // "3" in the cart, "4" not
    LookupList::Icons ImageArticulos;   // "ART_" + code
};
