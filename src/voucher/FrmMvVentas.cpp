// Layout of the voucher window: main toolbar at the left, loading/print/lookup toolbars on top,
// the header in a frame (voucher, customer, conditions), the detail tabs with their grids, the
// totals strip that stays in view, and the two status bars. Built with layouts so it resizes.
#include "voucher/FrmMvVentas.h"
#include "documents/FrmArtRelacionadosVenta.h"
#include "accounting/ClsCCosto.h"
#include "common/BarraEstado.h"
#include "common/cFormulas.h"
#include "common/ModGlobal_Formatos.h"
#include "common/UtilObjetos.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Twips.h"
#include "platform/ui/UtilVqToolbar.h"
#include "platform/ui/VbColor.h"
#include "voucher/ServiciosVentana.h"
#include "voucherdata/clsTotales.h"
#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolBar>
#include <QStyledItemDelegate>
#include <QStylePainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Header boxes by index: data field, the field's name the operator reads (the box's accessible
// name, which messages about the box use), width in characters (0: stretch).
struct DefCampo {
    const char* campo;
    const char* titulo;
    int ancho;
};
// The position in this table is the box's index in TxtFields, in its Index property and in
// kDisenoCampos. A new field therefore goes at the end, and the size here must match the loop in
// ConstruyeVentana. Titles are read as UTF-8 but field names as Latin-1, so field names should
// stay plain ASCII.
const DefCampo kCampos[33] = {
    {"CUENTA", "Cliente", 12},          {"DOMICILIO", "Domicilio", 0},       {"LOCALIDAD", "Localidad", 0},
    {"CODIGOPOSTAL", "Código Postal", 7}, {"IDPROVINCIA", "Provincia", 4},   {"DOCUMENTOTIPO", "Tipo de Documento", 4},
    {"DOCUMENTONUMERO", "Número de Documento", 13}, {"SUCURSAL", "Punto de Venta", 5}, {"NUMERO", "Número", 9},
    {"LETRA", "Letra", 2},              {"Fecha", "Fecha", 19},              {"AP_SUCURSAL", "Punto de Venta aplicado", 5},
    {"AP_NUMERO", "Número aplicado", 9}, {"AP_LETRA", "Letra aplicada", 2},  {"IDCOND_CPRA_VTA", "Condición de Venta", 5},
    {"CLASEPR", "Clase de Precio", 4},  {"CONDICIONIVA", "Condición de IVA", 4}, {"TELEFONO", "Teléfono", 14},
    {"Nombre", "Nombre", 0},            {"IdMotivoVta", "Motivo", 5},        {"IdVendedor", "Vendedor", 5},
    {"IDLISTA", "Lista", 5},            {"Devoluciones", "Devoluciones", 8}, {"CONCEPTO", "Observación", 0},
    {"PorcRecargo", "Recargo %", 7},    {"IDDEPOSITO", "Depósito", 5},       {"NroComprobanteAsociado", "O. Compra", 13},
    {"CodigoImputacion", "Imputación", 8}, {"RETIVA_IdRetencion", "Percepción IVA", 5},
    {"RETIBR_IdRetencion", "Percepción IIBB", 5}, {"SucursalCuenta", "Sucursal del Cliente", 5},
    {"ADICIONALDMD", "Adicional", 10},  {"recomendado_por", "Recomendado por", 0},
};

// Lookup table (Tag) and maximum length of the header boxes that have them, by index.
struct DisenoCampo {
    // Position in kCampos, used without a bounds check, so it must stay between 0 and 32.
    int indice;
    const char* tabla;
    int largo;
};
// Boxes not listed here, such as 17 (TELEFONO) or 23 (CONCEPTO), keep the tag and length a new box
// starts with. An empty table name still sets an empty tag.
const DisenoCampo kDisenoCampos[] = {
    {0, "VT_CLIENTES", 15},       {1, "", 100},           {2, "", 100},           {3, "", 10},
    {4, "TA_ESTADOS", 4},         {5, "TA_TIPODOCUMENTO", 15}, {6, "", 15},       {7, "", 4},
    {8, "", 8},                   {9, "", 1},             {10, "fecha", 10},      {11, "AP_COMPROBANTES", 4},
    {12, "AP_COMPROBANTES", 8},   {13, "AP_COMPROBANTES", 1}, {14, "V_TA_Cpra_Vta", 4}, {15, "CLASEPR", 0},
    {16, "TA_CONDIVA", 4},        {19, "V_TA_MotivoVta", 4}, {20, "V_TA_VENDEDORES", 4}, {21, "V_MA_PRECIOSCAB", 4},
    {25, "V_TA_DEPOSITO", 10},    {27, "IMPUTACION", 15}, {28, "v_ta_percepcion", 0},
    {29, "v_ta_percepcion", 0},   {30, "MA_CUENTASSUC", 1}, {31, "V_MV_OTS", 0},
};

int AnchoTexto(const QWidget* w, int caracteres) {
    // Measured with the widget's own font, so widths follow the operator's font: with digits 7
    // pixels wide, 12 characters give 7 * 12 + 14 = 98 pixels. It is computed once, so a font set
    // later does not change a width already given.
    return w->fontMetrics().horizontalAdvance(QLatin1Char('0')) * caracteres + 14;
}

// A label whose text may be long (a description, a message): it takes the room the layout gives
// it and never widens the window.
void TextoLibre(QLabel* l) { l->setSizePolicy(QSizePolicy::Ignored, l->sizePolicy().verticalPolicy()); }

// A description beside a header box: it takes the room of its whole text, and gives way only
// when the row has no room left (it never widens the window).
void TextoDescripcion(QLabel* l) {
    l->setSizePolicy(QSizePolicy::Preferred, l->sizePolicy().verticalPolicy());
    // A minimum of 0 would count as not set, and the layout would fall back on the label's own
    // minimum hint, which follows its text. One pixel is a real minimum and lets the label shrink.
    l->setMinimumWidth(1);
}

// The visible part of a voucher-type entry: the code after the 30 blanks stays out of sight.
QString DescripcionTC(const QString& entrada) {
    // Cuts at the first run of 30 blanks: "FACTURA A", 30 blanks and a code show as "FACTURA A".
    // An entry without such a run is shown whole.
    const int i = entrada.indexOf(QString(30, QLatin1Char(' ')));
    return i < 0 ? entrada : entrada.left(i);
}

// Covers the open list of CmbTC. Only the displayed text changes; the item keeps its full entry,
// so code that reads the combo's text still finds the code in it.
class DelegadoTC : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& value, const QLocale&) const override { return DescripcionTC(value.toString()); }
};

// Paints the closed voucher-type list with the description only.
class PintaTC : public QObject {
public:
    using QObject::QObject;
    // Installed only on a combo box, which is what makes the cast valid. Returning true for a
    // paint event stops the combo from painting itself, since that would draw the full entry with
    // its blanks and code; other events go on untouched.
    bool eventFilter(QObject* obj, QEvent* ev) override {
        if (ev->type() != QEvent::Paint) return false;
        auto* combo = static_cast<QComboBox*>(obj);
        QStylePainter p(combo);
        // The style option is filled by hand because QComboBox keeps its own initialiser
        // protected. initFrom supplies the rectangle, state, palette and font; the fields set
        // after it are those particular to a combo box.
        QStyleOptionComboBox opt;
        opt.initFrom(combo);
        opt.editable = false;
        opt.frame = true;
        opt.subControls = QStyle::SC_All;
        // The shortened text goes only into this option, so the combo's value stays as it was.
        opt.currentText = DescripcionTC(combo->currentText());
        p.drawComplexControl(QStyle::CC_ComboBox, opt);
        p.drawControl(QStyle::CE_ComboBoxLabel, opt);
        return true;
    }
};

// The window's content, which scrolls only when the window is made smaller than the content
// needs; it asks for the content's own size, so the window's size hint is its natural size.
class AreaVentana : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override {
        // Before setWidget there is no content to measure, so the base hint answers.
        if (!widget()) return QScrollArea::sizeHint();
        const int marco = 2 * frameWidth();
        // The base class limits its hint to a multiple of the font height, which would open a
        // large form too small. The frame is added on both sides, hence twice its width.
        return widget()->sizeHint() + QSize(marco, marco);
    }
};

// Creates a grid's model and its view together, both owned by the parent. The model comes back
// through the reference, so the caller's member is set, and the view is returned for the layout.
// Both carry the same object name, so a search by name must also give the type.
ui::GridView* NuevaGrilla(ui::GridModel*& modelo, QWidget* parent, const char* nombre) {
    modelo = new ui::GridModel(parent);
    modelo->setObjectName(QLatin1String(nombre));
    // Column 0 holds the code the operator types: no fixed column.
    modelo->SetFixedCols(0);
    auto* vista = new ui::GridView(modelo, parent);
    vista->setObjectName(QLatin1String(nombre));
    return vista;
}

}  // namespace

FrmMvVentas::FrmMvVentas(QWidget* parent)
    : QMainWindow(parent), mServicios(&voucher::ServiciosPrograma::Comunes()) {
    setObjectName(QStringLiteral("FrmMvVentas"));
    setWindowTitle(QStringLiteral("Carga de Comprobantes de Ventas"));
    // The operator's own font: the layouts size every box from it.
    ConstruyeVentana();
}

// The totals window is kept by clsTotales and not by this one, so it has to be discarded
// explicitly; the controls here go with their Qt parents.
FrmMvVentas::~FrmMvVentas() { clsTotales::DescartaVentanaTotales(); }

// Finds a header box by its data field and gives null for an unknown name. The builders below use
// the result without testing it, so a field renamed in kCampos must be renamed in those calls too.
// It searches TxtFields only, so txtReparto is not found although it has a data field.
ui::TextBox* FrmMvVentas::Campo(const QString& DataField) const {
    const int i = IndiceCampo(DataField);
    return i < 0 ? nullptr : TxtFields[static_cast<size_t>(i)];
}

int FrmMvVentas::IndiceCampo(const QString& DataField) const { return UtilControles::IndiceCampo(DataField, TxtFields); }

// Searches the few captions that the header builder registers in LblTitulo, without regard to
// case. Most captions are plain labels and give null here.
ui::Label* FrmMvVentas::Titulo(const QString& DataField) const {
    for (ui::Label* l : LblTitulo)
        if (l->DataField().compare(DataField.trimmed(), Qt::CaseInsensitive) == 0) return l;
    return nullptr;
}

// Searches by the button's internal name, "Reposicion" or "TomaPedido", and not by its visible
// text; null when there is none.
QAction* FrmMvVentas::BotonPedidos(const QString& Clave) const {
    for (QAction* a : BotonesPedidos)
        if (a->objectName().compare(Clave, Qt::CaseInsensitive) == 0) return a;
    return nullptr;
}

// The order matters: the header boxes are made first because the later builders fetch them through
// Campo, the keyboard sequence comes after the header and the detail because it lists controls of
// both, and the events are connected at the very end.
void FrmMvVentas::ConstruyeVentana() {
    for (int i = 0; i < 33; ++i) {
        // The window is only a provisional parent: a box moves to the group that shows it when
        // that group's layout takes it in.
        auto* box = new ui::TextBox(this);
        box->SetDataField(QString::fromLatin1(kCampos[i].campo));
        box->setAccessibleName(QString::fromUtf8(kCampos[i].titulo));
        box->setObjectName(QStringLiteral("TxtFields_%1").arg(i));
        box->setProperty("Index", i);
        // A width of 0 leaves the box's maximum width open, and that is the sign by which the
        // header rows later decide to stretch it.
        if (kCampos[i].ancho > 0) box->setFixedWidth(AnchoTexto(box, kCampos[i].ancho));
        TxtFields.push_back(box);
    }
    for (const DisenoCampo& d : kDisenoCampos) {
        TxtFields[static_cast<size_t>(d.indice)]->SetTag(QLatin1String(d.tabla));
        TxtFields[static_cast<size_t>(d.indice)]->SetMaxLength(d.largo);
    }
    txtEdit = new ui::TextBox(this);
    txtEdit2 = new ui::TextBox(this);
    txtEdit3 = new ui::TextBox(this);
    for (ui::TextBox* e : {txtEdit, txtEdit2, txtEdit3}) e->hide();  // placed over a cell when editing
    txtEdit->setObjectName(QStringLiteral("txtEdit"));
    txtEdit2->setObjectName(QStringLiteral("txtEdit2"));
    txtEdit3->setObjectName(QStringLiteral("txtEdit3"));

    ConstruyeMenu();
    ConstruyeBarras();

    // The content scrolls only when the window is made smaller than the content needs.
    auto* desplazable = new AreaVentana(this);
    desplazable->setObjectName(QStringLiteral("AreaVentana"));
    desplazable->setFrameShape(QFrame::NoFrame);
    // Lets the content grow with the window. Without it the content would keep its own size and
    // leave empty space around it in a large window.
    desplazable->setWidgetResizable(true);
    auto* central = new QWidget(desplazable);
    auto* v = new QVBoxLayout(central);
    v->setContentsMargins(6, 4, 6, 2);
    v->setSpacing(4);
    v->addWidget(ConstruyeEncabezado());
    // Help of the header box in hand, shown by its focus handler.
    PicHelp = new QFrame(central);
    PicHelp->setObjectName(QStringLiteral("PicHelp"));
    PicHelp->setFrameShape(QFrame::Box);
    LblHelp = new ui::Label(PicHelp);
    LblHelp->setObjectName(QStringLiteral("LblHelp"));
    (new QVBoxLayout(PicHelp))->addWidget(LblHelp);
    // A hidden widget takes no room in a layout, so the help, observations and brand panels leave
    // no gap until they are shown.
    PicHelp->hide();
    v->addWidget(PicHelp);

    FrmObserv = new QGroupBox(QStringLiteral("Observaciones"), central);
    FrmObserv->setObjectName(QStringLiteral("FrmObserv"));
    auto* obs = new QGridLayout(FrmObserv);
    obs->addWidget(new QLabel(QStringLiteral("Observación"), FrmObserv), 0, 0);
    // The layout makes FrmObserv the parent of both boxes, so showing or hiding the group carries
    // them along.
    obs->addWidget(Campo(QStringLiteral("CONCEPTO")), 0, 1);
    lblTituloRecomendadoPor = new ui::Label(FrmObserv);
    lblTituloRecomendadoPor->setObjectName(QStringLiteral("lblTituloRecomendadoPor"));
    lblTituloRecomendadoPor->SetCaption(QStringLiteral("Recomendado por"));
    obs->addWidget(lblTituloRecomendadoPor, 0, 2);
    obs->addWidget(Campo(QStringLiteral("recomendado_por")), 0, 3);
    FrmObserv->hide();
    v->addWidget(FrmObserv);

    FrmMarca = new QGroupBox(QStringLiteral("Marca"), central);
    FrmMarca->setObjectName(QStringLiteral("FrmMarca"));
    FrmMarca->hide();
    ConstruyeMarca(central);
    v->addWidget(FrmMarca);

    // Floats over the window at the place its button gives it.
    frmInfoRep = new QGroupBox(QStringLiteral("Información de reposición"), central);
    // Not added to the column layout, unlike the panels before it; that is what lets it float over
    // the others.
    frmInfoRep->setObjectName(QStringLiteral("frmInfoRep"));
    cmdCerrarInfo = new QToolButton(frmInfoRep);
    cmdCerrarInfo->setObjectName(QStringLiteral("cmdCerrarInfo"));
    cmdCerrarInfo->setText(QStringLiteral("x"));
    // Without focus, a click on the button does not take the cursor out of the box or cell being
    // edited.
    cmdCerrarInfo->setFocusPolicy(Qt::NoFocus);
    cmdCerrarInfo->move(2, 2);
    VistaGrid5 = NuevaGrilla(MSFlexGrid5, frmInfoRep, "MSFlexGrid5");
    auto* infoRep = new QVBoxLayout(frmInfoRep);
    // The wide top margin keeps the grid below the close button, which is placed by hand at (2, 2)
    // and which the layout knows nothing about.
    infoRep->setContentsMargins(4, 24, 4, 4);
    infoRep->addWidget(VistaGrid5);
    frmInfoRep->hide();

    lblquelan = new ui::Label(central);
    lblquelan->setObjectName(QStringLiteral("lblquelan"));
    lblquelan->setFrameShape(QFrame::Box);
    lblquelan->setAlignment(Qt::AlignCenter);
    // Lets a long message be cut off instead of forcing the window wider.
    TextoLibre(lblquelan);
    lblquelan->hide();
    v->addWidget(lblquelan);

    // The stretch of 1 gives the detail the extra height when the window grows; the other parts of
    // the column keep their own height.
    v->addWidget(ConstruyeDetalle(), 1);
    ConstruyeEditoresCelda();

    StatB = new BarraEstado(central);
    StatB->setObjectName(QStringLiteral("StatB"));
    // This bar sits inside the content, so a size grip here would not be at the window's corner.
    // The outer bar, sbStatusBar, is the window's own.
    StatB->setSizeGripEnabled(false);
    StatB->AgregaPanel(QStringLiteral("1"));
    StatB->AgregaPanel(QStringLiteral("ITEMS"));
    StatB->AgregaPanel(QStringLiteral("UNIDADES"));
    // The description of a line can be long; its label ignores the text's width so that it cannot
    // widen the window.
    TextoLibre(StatB->AgregaPanel(QStringLiteral("DETALLE"), 1));
    StatB->AgregaPanel(QStringLiteral("Stock"));
    // The running total writes the volume, package and weight totals and, last, the amount.
    for (const char* panel : {"M3", "BL", "KG", "TOTAL"}) StatB->AgregaPanel(QLatin1String(panel));
    v->addWidget(StatB);

    // Set once its layout is filled: QScrollArea needs the content's layout in place before it
    // takes the widget.
    desplazable->setWidget(central);
    setCentralWidget(desplazable);
    sbStatusBar = new BarraEstado(this);
    sbStatusBar->setObjectName(QStringLiteral("sbStatusBar"));
    for (const char* panel : {"SERVER", "USUARIO", "BASEDEDATOS", "CAJA"}) TextoLibre(sbStatusBar->AgregaPanel(QLatin1String(panel), 1));
    TextoLibre(sbStatusBar->AgregaPanel(QStringLiteral("MENSAJE"), 3));
    setStatusBar(sbStatusBar);

    ConstruyeSecuencia();
    // The window's minimum, converted at the widget boundary; the first size fits the screen with
    // room left for the window's frame and title.
    setMinimumSize(ui::TwipsToPixelsX(9450, this), ui::TwipsToPixelsY(8055, this));
    QSize tamano(1280, 800);
    // Cut to the free screen area less a margin: with 1024 x 768 available, 1280 x 800 becomes
    // 1008 x 720. The subtraction comes before the comparison, so a large screen still gives the
    // full 1280 x 800.
    if (const QScreen* pantalla = screen()) tamano = tamano.boundedTo(pantalla->availableGeometry().size() - QSize(16, 48));
    // The minimum has the last word, even where that makes the window larger than the screen area
    // computed above.
    resize(tamano.expandedTo(minimumSize()));
    // Connected last, so the captions, texts and tags set while building do not set off the
    // handlers it connects.
    ConectaEventos();
}

void FrmMvVentas::ConstruyeSecuencia() {
    // Keyboard order: voucher, customer with the rest of its rows, conditions, then the list row
    // and the applied-voucher row as they stand on screen, observations, and last the customer's
    // document (at the end of the customer's last row, where the window fits at 1024 x 768) and
    // the currency, which send the operator on to the lines: Enter from the customer passes every
    // header box before them and never goes back up to the list row.
    mSecuencia.Agrega(CmbTC);
    // These names go through Campo, so each must be a data field of kCampos. The order of this
    // list is the order of the keyboard, whatever the positions on screen or in the table.
    for (const char* c : {"SUCURSAL", "NUMERO", "LETRA", "Fecha", "CUENTA", "Nombre", "DOMICILIO", "LOCALIDAD",
                          "CODIGOPOSTAL", "IDPROVINCIA", "CONDICIONIVA", "TELEFONO", "SucursalCuenta", "ADICIONALDMD",
                          "IDCOND_CPRA_VTA", "IdVendedor", "PorcRecargo", "CodigoImputacion", "IDLISTA", "CLASEPR",
                          "IdMotivoVta", "IDDEPOSITO", "AP_SUCURSAL", "AP_NUMERO", "AP_LETRA", "NroComprobanteAsociado",
                          "Devoluciones"})
        mSecuencia.Agrega(Campo(QLatin1String(c)));
    // The element type is written out because the list mixes boxes, combos and grid views, from
    // which no common type would be deduced. txtReparto is given by pointer since Campo does not
    // know it. Controls that start hidden, such as CmbMoneda and CboPDV, still have their place
    // for when they are shown.
    for (QWidget* w : std::initializer_list<QWidget*>{
             txtReparto, Campo(QStringLiteral("CONCEPTO")), Campo(QStringLiteral("recomendado_por")),
             Campo(QStringLiteral("DOCUMENTOTIPO")), Campo(QStringLiteral("DOCUMENTONUMERO")), CmbMoneda, CboPDV,
             VistaGrid1, TxtAux1, TxtAux2, TxtAux3, VistaGrid2, VistaGrid3, Campo(QStringLiteral("RETIVA_IdRetencion")),
             Campo(QStringLiteral("RETIBR_IdRetencion"))})
        mSecuencia.Agrega(w);
    // Applied once, after the last control has been added.
    mSecuencia.AplicaOrden();
}

void FrmMvVentas::ConstruyeBarras() {
    UtilVq1 = new ui::UtilVqToolbar(this);
    addToolBar(Qt::LeftToolBarArea, UtilVq1);
    // The window never shows these three buttons.
    UtilVq1->SetNuevoVisible(false);
    UtilVq1->SetBorrarVisible(false);
    UtilVq1->SetReporteVisible(false);

    TbrCargaCpte = new QToolBar(QStringLiteral("Cargar desde"), this);
    TbrCargaCpte->setObjectName(QStringLiteral("TbrCargaCpte"));
    TbrCargaCpte->setMovable(false);
    TbrCargaCpte->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Caption first, tooltip second. A button is known afterwards by its position here, because
    // the actions go into BotonesCarga in this same order and get no name.
    const char* carga[8][2] = {
        {"F12 Presupuestos", "(F12) - Cargar desde Presupuestos"},
        {"F7 Orden Trab.", "(F7) - Cargar desde Orden de Trabajo"},
        {"F8 Remitos", "(F8) - Cargar desde Remitos"},
        {"F9 N. Pedido", "(F9) - Cargar desde Notas de Pedido"},
        {"Bonos", "Bonos pendientes de facturar"},
        {"Mutuales", "Mutuales pendientes de facturar"},
        {"Sh+F11 Proforma", "(Shift F11) - Cargar desde Proforma"},
        {"Factura", "Cargar desde Factura"},
    };
    for (auto& c : carga) {
        QAction* a = TbrCargaCpte->addAction(QString::fromUtf8(c[0]));
        a->setToolTip(QString::fromUtf8(c[1]));
        BotonesCarga.push_back(a);
    }
    // Hides "Factura", the last entry. It stays in the vector, so the other indexes do not move
    // and the button can be shown later.
    BotonesCarga[7]->setVisible(false);
    addToolBar(Qt::TopToolBarArea, TbrCargaCpte);

    TbarImp = new QToolBar(QStringLiteral("Impresión"), this);
    TbarImp->setObjectName(QStringLiteral("TbarImp"));
    TbarImp->setMovable(false);
    TbarImp->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Positions matter here as well: 0 Imprimir, 1 Fecha, 2 Fijar cliente, 3 Usuario, 4 Mensaje.
    // The loop that makes toggles picks them by number, so a new entry belongs at the end.
    const char* imp[5][2] = {
        {"Imprimir", "Imprimir Comprobante"},
        {"Fecha", "Fijar Fecha de Facturación"},
        {"Fijar cliente", "Fijar Cliente"},
        {"Usuario", "Cambiar usuario"},
        {"Mensaje", "Mensaje"},
    };
    for (auto& c : imp) {
        QAction* a = TbarImp->addAction(QString::fromUtf8(c[0]));
        a->setToolTip(QString::fromUtf8(c[1]));
        BotonesImp.push_back(a);
    }
    // Print, fixed date, fixed customer and message are toggles (value 1: pressed).
    for (int i : {0, 1, 2, 4}) BotonesImp[static_cast<size_t>(i)]->setCheckable(true);
    addToolBar(Qt::TopToolBarArea, TbarImp);

    TBarTipoConsulta = new QToolBar(QStringLiteral("Consulta"), this);
    TBarTipoConsulta->setObjectName(QStringLiteral("TBarTipoConsulta"));
    TBarTipoConsulta->setMovable(false);
    QAction* tipo = TBarTipoConsulta->addAction(QStringLiteral("Tipo de consulta"));
    auto* menu = new QMenu(TBarTipoConsulta);
    // The entries are kept in MenuTipoConsulta in this order, without names of their own, so they
    // can be told apart only by position or pointer.
    for (const char* entrada : {"Consulta de Artículos Standard", "Selección Multiple de Artículos",
                                "Búsqueda con Agrupación (Listas de Precios de Proveedores)",
                                "Búsqueda con Agrupación (Según Articulos)", "Búsqueda c/Visualización de marcas"})
        MenuTipoConsulta.push_back(menu->addAction(QString::fromUtf8(entrada)));
    tipo->setMenu(menu);
    // The toolbar creates its own button for the action, which can be asked for only after the
    // action has been added. InstantPopup opens the menu on a plain click; the default would wait
    // for the button to be held down.
    if (auto* b = qobject_cast<QToolButton*>(TBarTipoConsulta->widgetForAction(tipo)))
        b->setPopupMode(QToolButton::InstantPopup);
    addToolBar(Qt::TopToolBarArea, TBarTipoConsulta);

    TBPedidos = new QToolBar(QStringLiteral("Pedidos"), this);
    TBPedidos->setObjectName(QStringLiteral("TBPedidos"));
    TBPedidos->setMovable(false);
    TBPedidos->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Here the internal name comes first and the caption second, the reverse of the loading table
    // above. BotonPedidos searches by that first text.
    const char* pedidos[2][2] = {{"Reposicion", "Reposición"}, {"TomaPedido", "Toma de pedido"}};
    for (auto& p : pedidos) {
        QAction* a = TBPedidos->addAction(QString::fromUtf8(p[1]));
        a->setObjectName(QLatin1String(p[0]));
        BotonesPedidos.push_back(a);
    }
    addToolBar(Qt::TopToolBarArea, TBPedidos);
}

// Builds the header as eight rows in a two-column grid: rows 2 to 4 use the first column and leave
// the second to the company block, the others span both. The controls are created first and placed
// by the calls to fila; the caller adds the returned group to the window.
QWidget* FrmMvVentas::ConstruyeEncabezado() {
    FrmEnc = new QGroupBox(this);
    FrmEnc->setObjectName(QStringLiteral("FrmEnc"));
    auto* g = new QGridLayout(FrmEnc);
    g->setContentsMargins(6, 4, 6, 4);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(3);
    // The free width goes to the rows, so the company block in the second column does not grow
    // with the window.
    g->setColumnStretch(0, 1);

    auto etiqueta = [this](const QString& t) {
        auto* l = new QLabel(t, FrmEnc);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    // One header row: caption/box pairs; boxes without a set width take the free room.
    auto fila = [&](int r, std::initializer_list<std::pair<QString, QWidget*>> items) {
        auto* h = new QHBoxLayout();
        h->setSpacing(6);
        bool estirado = false;
        for (auto& [t, w] : items) {
            // An empty caption adds no label, which is how a control stands right beside the one
            // before it.
            if (!t.isEmpty()) h->addWidget(etiqueta(t));
            // Two kinds of control stretch: line edits whose maximum width was never limited, and
            // widgets that ignore their own width. So DOMICILIO, with width 0 in kCampos, takes
            // free room, while CUENTA, with width 12, does not.
            const bool estira = (qobject_cast<QLineEdit*>(w) && w->maximumWidth() >= QWIDGETSIZE_MAX) ||
                                w->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored;
            estirado = estirado || estira;
            h->addWidget(w, estira ? 1 : 0);
        }
        // With nothing to stretch, an empty stretch at the end keeps the controls together at the
        // left instead of spreading them over the row.
        if (!estirado) h->addStretch(1);
        // The company block sits at the right of the customer rows; the others take the whole width.
        if (r >= 2 && r <= 4)
            g->addLayout(h, r, 0);
        else
            g->addLayout(h, r, 0, 1, 2);
    };
    // The cast gives the elements of a row a single type. The name must exist in kCampos, because
    // fila uses the pointer without testing it.
    auto C = [this](const char* c) { return static_cast<QWidget*>(Campo(QLatin1String(c))); };
    // A header caption of LblTitulo, found by its data field.
    auto titulo = [this](const char* caption, const char* campo) {
        auto* l = new ui::Label(FrmEnc);
        l->SetCaption(QString::fromUtf8(caption));
        l->SetDataField(QLatin1String(campo));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        LblTitulo.push_back(l);
        return l;
    };

    CmbTC = new ui::ComboBox(FrmEnc);
    CmbTC->setObjectName(QStringLiteral("CmbTC"));
    CmbTC->SetStyle(ui::vbComboDropdownList);
    CmbTC->setMinimumContentsLength(18);
    // Sizes the combo by the 18 characters asked for and not by its longest entry, which would
    // count the 30 blanks and the code that are never displayed.
    CmbTC->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Two pieces are needed: the delegate draws the open list and the event filter draws the
    // closed box. Both belong to the combo and go with it.
    CmbTC->setItemDelegate(new DelegadoTC(CmbTC));
    CmbTC->installEventFilter(new PintaTC(CmbTC));
    QFont bold = CmbTC->font();
    bold.setBold(true);
    CmbTC->setFont(bold);
    CmbMoneda = new ui::ComboBox(FrmEnc);
    CmbMoneda->setObjectName(QStringLiteral("CmbMoneda"));
    CmbMoneda->SetStyle(ui::vbComboDropdownList);
    // The currency, its caption and the point-of-sale list start hidden but are placed in the rows
    // all the same, so showing them later needs no change of layout.
    CmbMoneda->hide();
    CboPDV = new ui::ComboBox(FrmEnc);
    CboPDV->setObjectName(QStringLiteral("CboPDV"));
    CboPDV->SetStyle(ui::vbComboDropdownList);
    CboPDV->hide();
    lblMoneda = new ui::Label(FrmEnc);
    lblMoneda->SetCaption(QStringLiteral("Moneda"));
    lblMoneda->hide();
    lblTC = new ui::Label(FrmEnc);
    lblTC->setObjectName(QStringLiteral("lblTC"));
    // A minimum width keeps the neighbours from shifting each time this short text changes.
    lblTC->setMinimumWidth(AnchoTexto(lblTC, 4));
    LblUneg = new ui::Label(FrmEnc);
    LblUneg->setObjectName(QStringLiteral("LblUneg"));
    lblOperativa = new ui::Label(FrmEnc);
    lblOperativa->setObjectName(QStringLiteral("lblOperativa"));
    lblOperativa->hide();
    lblDescVencimiento = new ui::Label(FrmEnc);
    lblDescVencimiento->setObjectName(QStringLiteral("lblDescVencimiento"));
    lblDescVencimiento->setMinimumWidth(AnchoTexto(lblDescVencimiento, 10));
    LblDestinoDefault = new ui::Label(FrmEnc);
    LblDestinoDefault->setObjectName(QStringLiteral("LblDestinoDefault"));
    TextoDescripcion(LblDestinoDefault);
    // Shows a formatted zero until a balance is written, so the button does not start out empty.
    CmdSaldo = new QPushButton(ModGlobal::FmtMoneda(QStringLiteral("0"), vb::Variant(2), false), FrmEnc);
    CmdSaldo->setObjectName(QStringLiteral("CmdSaldo"));
    CmdSaldo->setToolTip(QStringLiteral("Saldo del cliente"));
    CmdFicha = new QPushButton(QStringLiteral("F.Stock"), FrmEnc);
    CmdFicha->setObjectName(QStringLiteral("CmdFicha"));
    CmdFicha->setToolTip(QStringLiteral("Ver Ficha de Stock del producto seleccionado"));
    CmdLista = new QPushButton(QStringLiteral(".."), FrmEnc);
    CmdLista->setObjectName(QStringLiteral("CmdLista"));
    CmdLista->setToolTip(QStringLiteral("Ver un detalle de los Articulos de la Lista Seleccionada"));
    CmdLista->setFixedWidth(AnchoTexto(CmdLista, 2));
    CmdConsultar = new QPushButton(QStringLiteral("[F5] Consultar"), FrmEnc);
    CmdConsultar->setObjectName(QStringLiteral("CmdConsultar"));
    // These buttons never take the focus, so a click leaves the cursor in the box being edited.
    // Their fixed size leaves the free room of a row to its texts.
    for (QPushButton* b : {CmdSaldo, CmdFicha, CmdLista, CmdConsultar}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    CmdSaldo->setMinimumWidth(AnchoTexto(CmdSaldo, 12));

    TxtCliente = new ui::TextBox(FrmEnc);
    TxtCliente->setObjectName(QStringLiteral("TxtCliente"));
    // Locked and without focus: it only displays, and the keyboard passes it by. It has no fixed
    // width, so fila lets it stretch.
    TxtCliente->SetLocked(true);
    TxtCliente->setFocusPolicy(Qt::NoFocus);
    TxtCliente->SetText(QStringLiteral("..."));
    LblClasificacion = new ui::Label(FrmEnc);
    LblClasificacion->setObjectName(QStringLiteral("LblClasificacion"));
    LblClasificacion->setMinimumWidth(AnchoTexto(LblClasificacion, 8));
    LblClasificacion->setFrameShape(QFrame::StyledPanel);

    lblDevoluciones = new ui::Label(FrmEnc);
    lblDevoluciones->SetCaption(QStringLiteral("Devoluciones"));
    lblOC = new ui::Label(FrmEnc);
    lblOC->SetCaption(QStringLiteral("O. Compra"));
    for (ui::Label* l : {lblDevoluciones, lblOC}) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtReparto = new ui::TextBox(FrmEnc);
    txtReparto->setObjectName(QStringLiteral("txtReparto"));
    // This box is not in kCampos, so its data field, lookup table and width are set here by hand
    // instead of coming from the two tables.
    txtReparto->SetDataField(QStringLiteral("IDREPARTO"));
    txtReparto->SetTag(QStringLiteral("V_MV_REPARTO"));
    txtReparto->setFixedWidth(AnchoTexto(txtReparto, 6));
    lblReparto = new ui::Label(FrmEnc);
    lblReparto->SetCaption(QStringLiteral("Reparto"));
    txtReparto->hide();
    lblReparto->hide();
    ChkReparto = new ui::CheckBox(FrmEnc);
    ChkReparto->SetCaption(QStringLiteral("&Incluir en Reparto"));
    ChkReparto->hide();

    // Descriptions beside the coded boxes: data field of the box described, description column.
    const std::pair<const char*, const char*> descripciones[] = {
        {"IDPROVINCIA", "dESCRIPCION"}, {"CONDICIONIVA", "DESCRIPCION"}, {"IdVendedor", "Nombre"},
        {"IDLISTA", "Nombre"},          {"IDCOND_CPRA_VTA", "Descripcion"}, {"IdMotivoVta", "Descripcion"}};
    // The position in lblDesc is used below: 0 province, 1 VAT condition, 2 salesperson, 3 price
    // list, 4 sale condition, 5 reason. The data field says which box is described and the tag
    // says which column holds the text, so a new pair goes at the end.
    for (const auto& [campo, columna] : descripciones) {
        auto* l = new ui::Label(FrmEnc);
        l->setObjectName(QStringLiteral("lblDesc_%1").arg(lblDesc.size()));
        l->SetDataField(QLatin1String(campo));
        l->SetTag(QLatin1String(columna));
        TextoDescripcion(l);
        lblDesc.push_back(l);
    }
    // The province's and VAT condition's stand in a frame that is not shown.
    lblDesc[0]->hide();
    lblDesc[1]->hide();
    lblDescImputacion = new ui::Label(FrmEnc);
    lblDescImputacion->setObjectName(QStringLiteral("lblDescImputacion"));
    TextoDescripcion(lblDescImputacion);
    // The caption of the imputation box, which an accepted account's description replaces, and
    // the name of the price class beside its box.
    LblImputacion = new ui::Label(FrmEnc);
    LblImputacion->setObjectName(QStringLiteral("LblImputacion"));
    LblImputacion->SetCaption(QStringLiteral("Imputación"));
    LblClase = new ui::Label(FrmEnc);
    LblClase->setObjectName(QStringLiteral("LblClase"));
    TextoDescripcion(LblClase);

    // The list and the box for the point of sale share one holder, so either can be shown in the
    // same place of the row without moving the rest.
    auto* pdv = new QWidget(FrmEnc);
    auto* pdvl = new QHBoxLayout(pdv);
    pdvl->setContentsMargins(0, 0, 0, 0);
    pdvl->addWidget(CboPDV);
    pdvl->addWidget(C("SUCURSAL"));
    LblDescPDV = new ui::Label(pdv);
    LblDescPDV->setObjectName(QStringLiteral("LblDescPDV"));
    LblDescPDV->SetCaption(QStringLiteral("..."));
    pdvl->addWidget(LblDescPDV);

    // Putting a header box in a row makes FrmEnc its parent in place of the window. The order of
    // the pairs is the order on screen only; the keyboard follows ConstruyeSecuencia.
    fila(0, {{QStringLiteral("Comprobante"), CmbTC}, {QString(), lblTC}, {QStringLiteral("Nro."), pdv},
             {QString(), C("NUMERO")}, {QStringLiteral("Letra"), C("LETRA")}, {QString(), LblUneg},
             {QString(), lblOperativa}});
    // The descriptions are taken by position: lblDesc[4] is the sale condition's and lblDesc[2]
    // the salesperson's.
    fila(1, {{QStringLiteral("Fecha"), C("Fecha")}, {QString(), lblDescVencimiento}, {QString(), lblMoneda},
             {QString(), CmbMoneda}, {QStringLiteral("Cond. venta"), C("IDCOND_CPRA_VTA")},
             {QString(), lblDesc[4]}, {QStringLiteral("Vendedor"), C("IdVendedor")}, {QString(), lblDesc[2]}});
    fila(2, {{QStringLiteral("Cliente"), C("CUENTA")}, {QString(), C("Nombre")}, {QString(), CmdSaldo},
             {QString(), CmdFicha}, {QString(), CmdConsultar}});
    // The surcharge and the imputation share the customer note's row, the deposit goes with the
    // list and the reason: so every description has room for its whole text at 1024 pixels.
    fila(3, {{QString(), TxtCliente}, {QString(), LblClasificacion}, {QStringLiteral("Recargo %"), C("PorcRecargo")},
             {QString(), LblImputacion}, {QString(), C("CodigoImputacion")}, {QString(), lblDescImputacion}});
    fila(4, {{QStringLiteral("Domicilio"), C("DOMICILIO")}, {QStringLiteral("Localidad"), C("LOCALIDAD")},
             {QStringLiteral("C.P."), C("CODIGOPOSTAL")}, {QStringLiteral("Prov."), C("IDPROVINCIA")}});
    fila(5, {{QStringLiteral("Cond. IVA"), C("CONDICIONIVA")}, {QStringLiteral("Teléfono"), C("TELEFONO")},
             {QStringLiteral("Suc. cliente"), C("SucursalCuenta")}, {QStringLiteral("Adicional"), C("ADICIONALDMD")},
             {QStringLiteral("Documento"), C("DOCUMENTOTIPO")}, {QString(), C("DOCUMENTONUMERO")}});
    // Captions made with titulo are registered so that Titulo can find them later, unlike those
    // given as text, which cannot be reached once built. lblDesc[3] names the list and lblDesc[5]
    // the reason.
    fila(6, {{QString(), titulo("Lista", "IDLista")}, {QString(), C("IDLISTA")}, {QString(), CmdLista},
             {QString(), lblDesc[3]},
             {QString(), titulo("Clase Precio", "NombreClases")}, {QString(), C("CLASEPR")}, {QString(), LblClase},
             {QStringLiteral("Motivo"), C("IdMotivoVta")}, {QString(), lblDesc[5]},
             {QStringLiteral("Depósito"), C("IDDEPOSITO")}});
    // The delivery controls are hidden at first and take no room, so the row closes up around
    // them.
    fila(7, {{QString(), titulo("Aplicacion", "Aplicacion")}, {QString(), C("AP_SUCURSAL")}, {QString(), C("AP_NUMERO")}, {QString(), C("AP_LETRA")},
             {QString(), lblOC}, {QString(), C("NroComprobanteAsociado")}, {QString(), lblDevoluciones},
             {QString(), C("Devoluciones")}, {QString(), lblReparto}, {QString(), txtReparto}, {QString(), ChkReparto},
             {QString(), LblDestinoDefault}});

    // Company block at the right of the customer rows: the labels, and over them the logo or the
    // current article's picture, placed by DatosEmpresaPantalla.
    auto* area = new QWidget(FrmEnc);
    area->setObjectName(QStringLiteral("AreaEmpresa"));
    // A twip is 1/1440 of an inch, so 2400 twips are 160 pixels on a screen of 96 dots per inch.
    area->setMinimumWidth(ui::TwipsToPixelsX(2400, area));
    auto* empresa = new QVBoxLayout(area);
    empresa->setContentsMargins(0, 0, 0, 0);
    empresa->setSpacing(2);
    // The picture labels are children of the area but are not added to its layout, so they can lie
    // over the company texts without pushing them down.
    PicEmpre = new QLabel(area);
    PicEmpre->setObjectName(QStringLiteral("PicEmpre"));
    PicLogo = new QLabel(area);
    PicLogo->setObjectName(QStringLiteral("PicLogo"));
    ImgEmpre = new QLabel(area);
    ImgEmpre->setObjectName(QStringLiteral("ImgEmpre"));
    imglogo = new QLabel(area);
    imglogo->setObjectName(QStringLiteral("imglogo"));
    ImgCandado = new QLabel(FrmEnc);
    ImgCandado->setObjectName(QStringLiteral("ImgCandado"));
    for (QLabel* p : {PicLogo, ImgEmpre, imglogo, ImgCandado}) p->hide();
    // The size comes from the array itself, but the fonts below use positions 0 and 2, so it needs
    // at least three labels.
    for (size_t i = 0; i < LblEmpresa.size(); ++i) {
        LblEmpresa[i] = new ui::Label(area);
        LblEmpresa[i]->setObjectName(QStringLiteral("LblEmpresa_%1").arg(i));
        LblEmpresa[i]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // Long company texts wrap rather than widen the window.
        LblEmpresa[i]->setWordWrap(true);
        empresa->addWidget(LblEmpresa[i]);
    }
    QFont fe = LblEmpresa[0]->font();
    fe.setBold(true);
    // Sizes are relative to the operator's font: one point more for the first line and two less
    // for the third. It relies on a font sized in points, since Qt gives -1 for one sized in
    // pixels.
    fe.setPointSizeF(fe.pointSizeF() + 1);
    LblEmpresa[0]->setFont(fe);
    QFont fs = LblEmpresa[2]->font();
    fs.setPointSizeF(fs.pointSizeF() - 2);
    LblEmpresa[2]->setFont(fs);
    LblEmpresa[2]->setStyleSheet(QStringLiteral("color: gray"));
    empresa->addStretch(1);
    // Row 2, column 1, three rows high: exactly the space that fila leaves free for rows 2 to 4.
    // The two must be changed together.
    g->addWidget(area, 2, 1, 3, 1);
    return FrmEnc;
}

// Builds the tabs with their grids, the strip of options and the totals strip, one under the
// other. Only the tabs have a stretch, so the strips keep their height and the total stays in view
// however large the grids grow.
QWidget* FrmMvVentas::ConstruyeDetalle() {
    FrmDetalle = new QFrame(this);
    FrmDetalle->setObjectName(QStringLiteral("FrmDetalle"));
    auto* v = new QVBoxLayout(FrmDetalle);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(3);

    SSTab1 = new QTabWidget(FrmDetalle);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // Each tab: a heading over its grid (the articles tab also has the quick-entry bar).
    auto pagina = [this](int i) {
        // The number passed in is the slot of the heading in lblEncabezadoTAB and not an order of
        // creation. The page and its layout are returned together so that the caller can add the
        // grid under the heading.
        auto* w = new QWidget(SSTab1);
        auto* l = new QVBoxLayout(w);
        l->setContentsMargins(2, 2, 2, 2);
        l->setSpacing(3);
        lblEncabezadoTAB[static_cast<size_t>(i)] = new ui::Label(w);
        lblEncabezadoTAB[static_cast<size_t>(i)]->setObjectName(QStringLiteral("lblEncabezadoTAB_%1").arg(i));
        QFont f = lblEncabezadoTAB[static_cast<size_t>(i)]->font();
        f.setBold(true);
        lblEncabezadoTAB[static_cast<size_t>(i)]->setFont(f);
        TextoLibre(lblEncabezadoTAB[static_cast<size_t>(i)]);
        l->addWidget(lblEncabezadoTAB[static_cast<size_t>(i)]);
        return std::make_pair(w, l);
    };
    auto [servicios, sv] = pagina(0);
    VistaGrid1 = NuevaGrilla(MSFlexGrid1, servicios, "MSFlexGrid1");
    sv->addWidget(VistaGrid1, 1);
    // Built before the articles page though it comes after it on screen: the order of the tabs is
    // set by the addTab calls, and the 2 only picks the heading.
    auto [otros, ov] = pagina(2);
    VistaGrid3 = NuevaGrilla(MSFlexGrid3, otros, "MSFlexGrid3");
    ov->addWidget(VistaGrid3, 1);

    auto [articulos, av] = pagina(1);
    auto* rapida = new QHBoxLayout();
    // Quick-entry bar: code, quantity and price, and the description of the line being entered.
    FrmCB = new QFrame(articulos);
    FrmCB->setObjectName(QStringLiteral("FrmCB"));
    FrmCB->setFrameShape(QFrame::StyledPanel);
    auto* barra = new QHBoxLayout(FrmCB);
    barra->setContentsMargins(4, 2, 4, 2);
    TxtAux1 = new ui::TextBox(FrmCB);
    TxtAux1->setObjectName(QStringLiteral("TxtAux1"));
    TxtAux1->setPlaceholderText(QStringLiteral("Código de artículo"));
    TxtAux1->setFixedWidth(AnchoTexto(TxtAux1, 20));
    TxtAux2 = new ui::TextBox(FrmCB);
    TxtAux2->setObjectName(QStringLiteral("TxtAux2"));
    TxtAux2->setPlaceholderText(QStringLiteral("Cantidad"));
    TxtAux2->setFixedWidth(AnchoTexto(TxtAux2, 8));
    TxtAux3 = new ui::TextBox(FrmCB);
    TxtAux3->setObjectName(QStringLiteral("TxtAux3"));
    TxtAux3->setPlaceholderText(QStringLiteral("Precio"));
    TxtAux3->setFixedWidth(AnchoTexto(TxtAux3, 10));
    for (ui::TextBox* b : {TxtAux2, TxtAux3}) b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LblDescAux = new ui::Label(FrmCB);
    LblDescAux->setObjectName(QStringLiteral("LblDescAux"));
    TextoLibre(LblDescAux);
    CmdCerrarAux = new QToolButton(FrmCB);
    CmdCerrarAux->setObjectName(QStringLiteral("CmdCerrarAux"));
    CmdCerrarAux->setText(QStringLiteral("x"));
    CmdCerrarAux->setToolTip(QStringLiteral("Información de Reposición"));
    CmdCerrarAux->setFocusPolicy(Qt::NoFocus);
    barra->addWidget(new QLabel(QStringLiteral("Artículo"), FrmCB));
    barra->addWidget(TxtAux1);
    barra->addWidget(TxtAux2);
    barra->addWidget(TxtAux3);
    barra->addWidget(LblDescAux, 1);
    barra->addWidget(CmdCerrarAux);
    FrmCB->hide();
    // With the bar shown, the row is shared 3 parts to the bar and 1 to each of the five labels
    // after it. While it is hidden, the labels have the whole row.
    rapida->addWidget(FrmCB, 3);
    // The current article's barcode, brand, presentation or lots, base unit and unit price.
    const char* ayudasInfo[] = {"Codigo Barra", "Marca", "Presentacion", "Unidad de Medida base", "Precio Unidad"};
    // The array's size drives the loop and also indexes ayudasInfo, so a label added to the array
    // needs a tooltip text there.
    for (size_t i = 0; i < lblStockInfo.size(); ++i) {
        lblStockInfo[i] = new ui::Label(articulos);
        lblStockInfo[i]->setObjectName(QStringLiteral("lblStockInfo_%1").arg(i));
        lblStockInfo[i]->setToolTip(QLatin1String(ayudasInfo[i]));
        lblStockInfo[i]->setFrameShape(QFrame::StyledPanel);
        TextoLibre(lblStockInfo[i]);
        rapida->addWidget(lblStockInfo[i], 1);
    }
    // A grey with three equal components reads the same with red in the low or in the high byte,
    // so the colour order does not matter here.
    lblStockInfo[2]->SetBackColor(0xE0E0E0);
    lblStockInfo[4]->SetCaption(QStringLiteral("0"));
    lblStockInfo[4]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    av->addLayout(rapida);
    VistaGrid2 = NuevaGrilla(MSFlexGrid2, articulos, "MSFlexGrid2");
    av->addWidget(VistaGrid2, 1);

    // The page order matches the headings, 0 services, 1 articles and 2 other items, and the grids
    // MSFlexGrid1 to MSFlexGrid3. The fourth tab, with MSFlexGrid4, has no heading label.
    SSTab1->addTab(servicios, QStringLiteral("Detalle de Servicios"));
    SSTab1->addTab(articulos, QStringLiteral("Detalle de Artículos"));
    SSTab1->addTab(otros, QStringLiteral("Detalle de Otros Conceptos"));
    // The summary of the voucher: lines per grid and quantities per group.
    auto* control = new QWidget(SSTab1);
    auto* cv = new QVBoxLayout(control);
    cv->setContentsMargins(2, 2, 2, 2);
    VistaGrid4 = NuevaGrilla(MSFlexGrid4, control, "MSFlexGrid4");
    cv->addWidget(VistaGrid4, 1);
    SSTab1->addTab(control, QStringLiteral("Control de Totales"));
    v->addWidget(SSTab1, 1);

    // Strip under the tabs: line options, exemptions, perceptions and side buttons.
    auto* opciones = new QHBoxLayout();
    opciones->setSpacing(8);
    // Takes the member pointer by reference and fills it in, but does not place the box: the loops
    // further down do that. Without focus, ticking a box does not take the operator out of the
    // line being typed.
    auto chk = [this](ui::CheckBox*& c, const char* nombre, const char* caption) {
        c = new ui::CheckBox(FrmDetalle);
        c->setObjectName(QLatin1String(nombre));
        c->SetCaption(QString::fromUtf8(caption));
        c->setFocusPolicy(Qt::NoFocus);
    };
    chk(ChkCodigoBarra, "ChkCodigoBarra", "Cod.Barra");
    chk(ChkMarca, "ChkMarca", "Marca");
    chk(ChkLote, "ChkLote", "Lote");
    chk(ChkUltimosDiez, "ChkUltimosDiez", "10");
    chk(chkDatosImg, "chkDatosImg", "Info");
    chk(ChkCambiar, "ChkCambiar", "Cambiar");
    chk(ChkMiPymeRechazado, "ChkMiPymeRechazado", "Rechazada (MiPyME)");
    chk(ChkServiciosExentos, "ChkServiciosExentos", "Servicios ");
    chk(ChkInsumosExentos, "ChkInsumosExentos", "Articulos");
    chk(ChkOtrosExentos, "ChkOtrosExentos", "Otros Conceptos");
    // Neither of these two is added to a layout in this method, so if left visible they would be
    // drawn over the top left corner of the frame.
    ChkCambiar->hide();
    ChkMiPymeRechazado->hide();
    chk(ChkStockDeposito, "ChkStockDeposito", "Consultar Stock del deposito actual");
    // The three exemption boxes are left out on purpose; they go beside the total, after the
    // caption that gives them their meaning.
    for (ui::CheckBox* c : {ChkCodigoBarra, ChkMarca, ChkLote, ChkUltimosDiez, chkDatosImg, ChkStockDeposito})
        opciones->addWidget(c);
    CmdPesar = new QPushButton(QStringLiteral("Pesar"), FrmDetalle);
    CmdPesar->setObjectName(QStringLiteral("CmdPesar"));
    CmdPesar->setToolTip(QStringLiteral("Ver Ficha de Stock del producto seleccionado"));
    cmdAbrirInfoRep = new QPushButton(QStringLiteral("Info"), FrmDetalle);
    cmdAbrirInfoRep->setObjectName(QStringLiteral("cmdAbrirInfoRep"));
    cmdAbrirInfoRep->setToolTip(QStringLiteral("Información de Reposición"));
    cmdAbrirInfoRep->hide();
    cmdRecalComision = new QPushButton(QStringLiteral("Recalcular"), FrmDetalle);
    cmdRecalComision->setObjectName(QStringLiteral("cmdRecalComision"));
    // Hidden for the same reason as the two boxes above: no layout here gives it a place.
    cmdRecalComision->hide();
    cmdRecalComision->setFocusPolicy(Qt::NoFocus);
    for (QPushButton* b : {CmdPesar, cmdAbrirInfoRep}) {
        b->setFocusPolicy(Qt::NoFocus);
        opciones->addWidget(b);
    }
    LblMsj = new ui::Label(FrmDetalle);
    LblMsj->setObjectName(QStringLiteral("LblMsj"));
    LblMsj->SetCaption(QStringLiteral("..."));
    TextoLibre(LblMsj);
    // The message takes the free width, which pushes the perceptions to the right end of the
    // strip. Its own text cannot widen the strip.
    opciones->addWidget(LblMsj, 1);
    // One holder for both perception boxes and their captions, so a single call shows or hides the
    // four together.
    PctPercepciones = new QWidget(FrmDetalle);
    PctPercepciones->setObjectName(QStringLiteral("PctPercepciones"));
    auto* perc = new QHBoxLayout(PctPercepciones);
    perc->setContentsMargins(0, 0, 0, 0);
    perc->addWidget(new QLabel(QStringLiteral("Percep. IVA"), PctPercepciones));
    perc->addWidget(Campo(QStringLiteral("RETIVA_IdRetencion")));
    perc->addWidget(new QLabel(QStringLiteral("IIBB"), PctPercepciones));
    perc->addWidget(Campo(QStringLiteral("RETIBR_IdRetencion")));
    PctPercepciones->hide();
    opciones->addWidget(PctPercepciones);
    v->addLayout(opciones);

    // Totals: always in view under the tabs.
    auto* totales = new QFrame(FrmDetalle);
    totales->setObjectName(QStringLiteral("Totales"));
    totales->setFrameShape(QFrame::StyledPanel);
    auto* t = new QHBoxLayout(totales);
    t->setContentsMargins(8, 2, 8, 2);
    LBLDetalle = new ui::Label(totales);
    LBLDetalle->setObjectName(QStringLiteral("LBLDetalle"));
    TextoLibre(LBLDetalle);
    // The current line's quantity and description, white bold on black.
    LBLDetalle->SetCaption(QStringLiteral("..."));
    LBLDetalle->SetBackColor(ui::vbBlack);
    LBLDetalle->SetForeColor(ui::vbWhite);
    QFont fd = LBLDetalle->font();
    fd.setBold(true);
    LBLDetalle->setFont(fd);
    Label2 = new ui::Label(totales);
    Label2->SetCaption(QStringLiteral("Total"));
    LblTotal = new ui::Label(totales);
    LblTotal->setObjectName(QStringLiteral("LblTotal"));
    LblTotal->SetCaption(QStringLiteral("0,00"));
    LblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LblTotal->setMinimumWidth(AnchoTexto(LblTotal, 16));
    QFont ft = LblTotal->font();
    ft.setBold(true);
    // Relative to the operator's font, so the total stays twice the size of normal text whatever
    // font is in use.
    ft.setPointSizeF(ft.pointSizeF() * 2);
    LblTotal->setFont(ft);
    QFont fl = Label2->font();
    fl.setBold(true);
    fl.setPointSizeF(fl.pointSizeF() * 1.4);
    Label2->setFont(fl);
    t->addWidget(LBLDetalle, 1);
    t->addWidget(new QLabel(QStringLiteral("EXENTO DE IVA EN"), totales));
    // Placed right after the caption because they complete its sentence: exempt from VAT in
    // services, articles or other items. They were created with the other check boxes above.
    for (ui::CheckBox* c : {ChkServiciosExentos, ChkInsumosExentos, ChkOtrosExentos}) t->addWidget(c);
    t->addSpacing(24);
    t->addWidget(Label2);
    t->addWidget(LblTotal);
    v->addWidget(totales);
    return FrmDetalle;
}

// Gives the model and not the view, so the data can be used without touching the display. There is
// no default case, which lets a compiler warn when a new value of GrillaCpte is left out; a value
// outside the four gives null.
ui::GridModel* FrmMvVentas::Grilla(GrillaCpte grilla) const {
    switch (grilla) {
    case GrillaCpte::Servicios: return MSFlexGrid1;
    case GrillaCpte::Articulos: return MSFlexGrid2;
    case GrillaCpte::OtrosConceptos: return MSFlexGrid3;
    case GrillaCpte::Control: return MSFlexGrid4;
    }
    return nullptr;
}

// Reads the voucher's key from the boxes at this moment, trimmed but neither checked nor padded,
// so unsaved typing is included and an empty box gives an empty text. The four values are
// positional: type, point of sale, number, letter.
ClaveCpteEnPantalla FrmMvVentas::ClaveEnPantalla() {
    auto texto = [this](const char* campo) { return Campo(QLatin1String(campo))->Text().trimmed(); };
    return {FNTC(), texto("SUCURSAL"), texto("NUMERO"), texto("LETRA")};
}
