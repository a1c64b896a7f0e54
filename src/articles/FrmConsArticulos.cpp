// The article query window's controls: header boxes, search panels, trees, the result list with
// its quantity and catalog frames, the cart tab, the similar-articles grid and the detail panel.
#include "articles/FrmConsArticulos.h"
#include "articles/BorradorEnCurso.h"
#include "articles/ConsultaArticulos.h"
#include "common/BarraEstado.h"
#include "common/UtilObjetos.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Operator.h"
#include "platform/ui/PictureBox.h"
#include "platform/vb/VbError.h"
#include "voucherdata/ClsCmnCptes.h"
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Builds the article query window entirely in code and wires its signals to the handlers that do
// the work. The constructor lays out the header, filters, result tabs and detail panel, each
// through its own Construye method, and then calls Conecta. The panels share txtFields, where each
// box sits under a fixed index whatever its place on screen, and Caja finds a box there by its
// data field. Lists come as a GridModel with a GridView over it, and frames that serve only some
// moments start hidden.
ui::TextBox* NuevaCaja(QWidget* parent, const char* campo, const QString& texto, const QString& ayuda = QString()) {
    auto* t = new ui::TextBox(parent);
    t->SetDataField(QLatin1String(campo));
    t->SetText(texto);
    if (!ayuda.isEmpty()) t->setToolTip(ayuda);
    return t;
}

// Auto-default is switched off so that the button does not act as a dialog's default when Enter is
// pressed; an empty help text leaves the tooltip unset.
QPushButton* NuevoBoton(QWidget* parent, const QString& texto, const QString& ayuda = QString()) {
    auto* b = new QPushButton(texto, parent);
    b->setAutoDefault(false);
    if (!ayuda.isEmpty()) b->setToolTip(ayuda);
    return b;
}

// The small pictures of the result list: a cart for "in the cart", a dot for the others.
std::shared_ptr<const QPixmap> Icono(bool enCarrito) {
    QPixmap p(16, 16);
    // A new QPixmap has undefined contents; the transparent fill clears it and lets the row's
    // colour show around the drawing.
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    if (enCarrito) {
        g.setPen(QPen(QColor(0, 0, 128), 2));
        // The five strokes join end to end, from the handle at (2,4) round the basket to (6,6);
        // the two small circles below are the wheels.
        g.drawLine(2, 4, 5, 4);
        g.drawLine(5, 4, 7, 11);
        g.drawLine(7, 11, 13, 11);
        g.drawLine(13, 11, 14, 6);
        g.drawLine(14, 6, 6, 6);
        g.setBrush(QColor(0, 0, 128));
        g.drawEllipse(QPointF(8, 13.5), 1.2, 1.2);
        g.drawEllipse(QPointF(12, 13.5), 1.2, 1.2);
    } else {
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(150, 150, 150));
        g.drawEllipse(QPointF(8, 8), 2.5, 2.5);
    }
    return std::make_shared<const QPixmap>(p);
}

}  // namespace

// Qt::Window makes this a window of its own even when a parent is given; the parent still owns it.
FrmConsArticulos::FrmConsArticulos(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FrmConsArticulos"));
    setWindowTitle(QStringLiteral("Consulta de Articulos"));
    // Closing deletes the object, so it must be created with new, and pointers to it do not
    // outlive the close.
    setAttribute(Qt::WA_DeleteOnClose);
    // Twelve slots, 0 to 11, must exist before the Construye methods run, because those index them
    // without a bounds check. The header fills 3, 7 and 8, the filters 0, 1, 2, 4, 5, 6 and 11,
    // and the cart tab 9 and 10.
    txtFields.resize(12, nullptr);
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 0);

    auto* arriba = new QHBoxLayout;
    auto* cabecera = new QWidget(this);
    ConstruyeCabecera(cabecera);
    arriba->addWidget(cabecera);
    FrmBuscar = new QGroupBox(QStringLiteral("Busqueda Rápida por Descripción"), this);
    {
        auto* h = new QHBoxLayout(FrmBuscar);
        TxtBusqueda = NuevaCaja(FrmBuscar, "", QString(), QStringLiteral("Ingrese el texto a buscar y pulse enter"));
        CmdAceptarBusqueda = NuevoBoton(FrmBuscar, QStringLiteral("OK"));
        CmdCerrarBusqueda = NuevoBoton(FrmBuscar, QStringLiteral("X"));
        h->addWidget(TxtBusqueda, 1);
        h->addWidget(CmdAceptarBusqueda);
        h->addWidget(CmdCerrarBusqueda);
    }
    arriba->addWidget(FrmBuscar, 1);
    auto* botones = new QVBoxLayout;
    auto* filaBotones = new QHBoxLayout;
    cmdAsignarImagenes = NuevoBoton(this, QStringLiteral("Avanzado"));
    // Hidden explicitly, so it stays out of sight when the window is shown. It is still laid out
    // and connected, and needs only a show() to work.
    cmdAsignarImagenes->hide();
    cmdDescargar = NuevoBoton(this, QStringLiteral("Descargar Imagenes"));
    CmdAceptaCierra = NuevoBoton(this, QStringLiteral("F2-Aceptar y Cerrar"), QStringLiteral("Acepta y Cierra"));
    CmdConsultar = NuevoBoton(this, QStringLiteral("F5 C&onsulta"));
    CmdExpExcel = NuevoBoton(this, QStringLiteral("&Exportar Excel"), QStringLiteral("Exportar a Excel"));
    CmdCancelar = NuevoBoton(this, QStringLiteral("&Cerrar"));
    // The order of this list is the order of the buttons from left to right.
    for (QPushButton* b : {cmdAsignarImagenes, cmdDescargar, CmdAceptaCierra, CmdConsultar, CmdExpExcel, CmdCancelar})
        filaBotones->addWidget(b);
    botones->addLayout(filaBotones);
    chkImagenes = new QCheckBox(QStringLiteral("Modo catálogo"), this);
    botones->addWidget(chkImagenes, 0, Qt::AlignRight);
    arriba->addLayout(botones);
    raiz->addLayout(arriba);

    auto* medio = new QSplitter(Qt::Horizontal, this);
    auto* izquierda = new QWidget(medio);
    ConstruyeFiltros(izquierda);
    auto* derecha = new QWidget(medio);
    ConstruyeResultados(derecha);
    medio->addWidget(izquierda);
    medio->addWidget(derecha);
    // Index 1 is the right-hand side: when the window widens, the results gain room rather than
    // the filters.
    medio->setStretchFactor(1, 4);
    raiz->addWidget(medio, 3);

    FrmDetalle = new QGroupBox(this);
    ConstruyeDetalle(FrmDetalle);
    // The stretch factors 3 and 1 share the spare height, so of 400 pixels about 300 go to the
    // lists and 100 to the detail.
    raiz->addWidget(FrmDetalle, 1);
    sbStatusBar = new BarraEstado(this);
    raiz->addWidget(sbStatusBar);

    // The first heading click sorts ascending.
    ListView1->SetSortDescending(true);
    // The keys are texts, not positions: "3" is the cart and "4" the dot, and whoever asks for a
    // picture must use the same texts.
    ImageList1[QStringLiteral("3")] = Icono(true);
    ImageList1[QStringLiteral("4")] = Icono(false);
    // Must stay last: Conecta uses the widgets' pointers and installs the event filter only on
    // children that exist by then.
    Conecta();
}

// A window that goes away in an orderly way drops its cart file, as closing it does.
FrmConsArticulos::~FrmConsArticulos() {
    // A null mBorrador means that there is no draft to drop.
    if (mBorrador) mBorrador->Descarta();
}

// Fills three rows of code box and bold description label. The codes all start at "1" and the
// labels at "...", a placeholder until a description is set.
void FrmConsArticulos::ConstruyeCabecera(QWidget* padre) {
    auto* g = new QGridLayout(padre);
    g->setContentsMargins(0, 0, 0, 0);
    txtFields[7] = NuevaCaja(padre, "LISTA", QStringLiteral("1"),
                             QStringLiteral("Si no informa la lista, se toma el Maestro de Articulos"));
    txtFields[3] = NuevaCaja(padre, "CLASE", QStringLiteral("1"));
    txtFields[8] = NuevaCaja(padre, "CVENTA", QStringLiteral("1"));
    // The tag names the table for the box's lookup, as in the advanced filters. The price class
    // box gets none.
    txtFields[7]->SetTag(QStringLiteral("V_MA_PRECIOSCAB"));
    txtFields[7]->SetMaxLength(4);
    txtFields[8]->SetTag(QStringLiteral("V_TA_Cpra_Vta"));
    LblDescLPrecios = new QLabel(QStringLiteral("..."), padre);
    LblDescClasePrecio = new QLabel(QStringLiteral("..."), padre);
    LblDescCondicionVenta = new QLabel(QStringLiteral("..."), padre);
    for (QLabel* l : {LblDescLPrecios, LblDescClasePrecio, LblDescCondicionVenta}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    // Pairs each title with its box and label. The array copies the pointers, so it has to come
    // after their creation; its order gives the rows.
    const std::pair<const char*, std::pair<ui::TextBox*, QLabel*>> filas[] = {
        {"Lista de Precios", {txtFields[7], LblDescLPrecios}},
        {"Clase de Precio", {txtFields[3], LblDescClasePrecio}},
        {"Condicion de Venta:", {txtFields[8], LblDescCondicionVenta}},
    };
    int fila = 0;
    for (const auto& [titulo, par] : filas) {
        g->addWidget(new QLabel(QString::fromUtf8(titulo), padre), fila, 0);
        par.first->setMaximumWidth(60);
        g->addWidget(par.first, fila, 1);
        // Wide enough for a condition with its surcharge: "Tarjeta 3 cuotas (Recargo: 10)".
        par.second->setMinimumWidth(260);
        g->addWidget(par.second, fila, 2);
        ++fila;
    }
}

// Puts the rubro and family trees above the advanced filters. The filter boxes come from a table,
// so a new one takes a new entry there plus a free slot in txtFields.
void FrmConsArticulos::ConstruyeFiltros(QWidget* padre) {
    auto* v = new QVBoxLayout(padre);
    v->setContentsMargins(0, 0, 0, 0);
    SSTab1 = new QTabWidget(padre);
    TreeView1 = new QTreeWidget(SSTab1);
    TreeView2 = new QTreeWidget(SSTab1);
    TreeView1->setHeaderHidden(true);
    TreeView2->setHeaderHidden(true);
    SSTab1->addTab(TreeView1, QStringLiteral("&Rubros"));
    SSTab1->addTab(TreeView2, QStringLiteral("&Familias"));
    v->addWidget(SSTab1, 1);
    FrmFiltros = new QGroupBox(QStringLiteral("Filtros Avanzados"), padre);
    auto* g = new QGridLayout(FrmFiltros);
    struct Filtro {
        // Slot in txtFields, which is unrelated to the place on screen: the first row shown is
        // slot 5.
        int indice;
        const char* campo;
        const char* titulo;
        const char* ayuda;
        const char* tabla;   // the box's lookup (none: F5 runs no list there)
    };
    const Filtro filtros[] = {
        {5, "Codigo", "Codigo &Articulo", "Ingrese el Código o Parte del Código buscado [Shift A]", "V_MA_ARTICULOS"},
        {0, "DescripcionArticulo", "&Descripción", "Ingrese la Descripción o Parte de la Descripción buscada [Shift D]", "V_MA_ARTICULOS2"},
        {1, "DescripcionRubro", "Descrip. &Rubro", "Ingrese el Rubro o Parte del Rubro buscado [Shift R]", "V_TA_RUBROS"},
        {2, "DescripcionTipo", "Descrip. &Marca", "Ingrese la Marca o Parte de la Marca buscada [Shift M]", "V_ta_tipoarticulo"},
        {6, "DescripcionFamilia", "Descrip. &Familia", "Ingrese la Familia o Parte de la Familia buscada [Shift F]", "V_TA_FAMILIAS"},
        {11, "CodigoArtProveedor", "Artic.&Proveedor", "Ingrese el Código del Proveedor o Parte del mismo [Shift P]", ""},
        {4, "NombreProveedor", "&Nombre Proveed.", "Ingrese el Proveedor o Parte del Proveedor buscado [Shift N]", "VT_PROVEEDORES"},
    };
    int fila = 0;
    for (const Filtro& f : filtros) {
        auto* caja = NuevaCaja(FrmFiltros, f.campo, QString(), QString::fromUtf8(f.ayuda));
        // The limit of 25 matches the width to which the article windows pad their codes; the
        // other filters take text of any usual length.
        if (f.indice == 5) caja->setMaxLength(25);
        caja->SetTag(QLatin1String(f.tabla));
        txtFields[static_cast<size_t>(f.indice)] = caja;
        auto* etiqueta = new QLabel(QString::fromUtf8(f.titulo), FrmFiltros);
        // The buddy link is what makes the "&" in the caption work: Alt+D on "&Descripción" moves
        // the focus into its box.
        etiqueta->setBuddy(caja);
        g->addWidget(etiqueta, fila, 0);
        g->addWidget(caja, fila, 1);
        ++fila;
    }
    // Both radio buttons have the same parent, so Qt lets only one be checked at a time;
    // "Contiene" is the starting choice.
    OptSearch[0] = new QRadioButton(QStringLiteral("Comien&za Con"), FrmFiltros);
    OptSearch[1] = new QRadioButton(QStringLiteral("C&ontiene"), FrmFiltros);
    OptSearch[1]->setChecked(true);
    g->addWidget(OptSearch[0], fila, 0);
    // The seven filters take rows 0 to 6, so the options land in row 7 and, through the increment
    // here, the button in row 8.
    g->addWidget(OptSearch[1], fila++, 1);
    CmdBuscar = NuevoBoton(FrmFiltros, QStringLiteral("[F5] &Buscar >>>"));
    g->addWidget(CmdBuscar, fila, 0, 1, 2);
    v->addWidget(FrmFiltros);
}

// Builds two tabs, articles and cart, with the similar-articles grid beneath them. The article tab
// stacks the list, the quantity frame and the catalog frame.
void FrmConsArticulos::ConstruyeResultados(QWidget* padre) {
    auto* v = new QVBoxLayout(padre);
    v->setContentsMargins(0, 0, 0, 0);
    SSTab2 = new QTabWidget(padre);
    auto* articulos = new QWidget(SSTab2);
    auto* va = new QVBoxLayout(articulos);
    ListView1Grid = new ui::GridModel(articulos);
    ListView1View = new ui::GridView(ListView1Grid, articulos);
    // LookupList works on the same model that the view displays, so the two stay in step. The
    // model belongs to the tab's widget, while the list is a member and is therefore destroyed
    // before the window deletes its children.
    ListView1 = std::make_unique<LookupList>(ListView1Grid);
    va->addWidget(ListView1View, 1);

    FrmCantidad = new QFrame(articulos);
    FrmCantidad->setAutoFillBackground(true);
    // The selector matches the object name set in the next line and keeps the yellow to the frame
    // itself; a bare background rule would spread to the labels and boxes inside. Renaming the
    // object loses the colour.
    FrmCantidad->setStyleSheet(QStringLiteral("QFrame#FrmCantidad { background: rgb(255,255,128); }"));
    FrmCantidad->setObjectName(QStringLiteral("FrmCantidad"));
    {
        auto* g = new QGridLayout(FrmCantidad);
        g->addWidget(new QLabel(QStringLiteral("Descripcion"), FrmCantidad), 0, 0);
        g->addWidget(new QLabel(QStringLiteral("Unidad Medida"), FrmCantidad), 0, 1);
        g->addWidget(new QLabel(QStringLiteral("Cantidad"), FrmCantidad), 0, 2);
        LblDescripcion = new QLabel(FrmCantidad);
        LblDescripcion->setWordWrap(true);
        LblDescripcion->setStyleSheet(QStringLiteral("background: rgb(255,255,192); font-weight: bold;"));
        TxtUnidad = NuevaCaja(FrmCantidad, "", QString(), QStringLiteral("Ingrese la cantidad y pulse enter"));
        TxtCantidad = NuevaCaja(FrmCantidad, "Cantidad", QStringLiteral("1"),
                                QStringLiteral("Ingrese la cantidad y pulse enter"));
        TxtSimilarTmp = NuevaCaja(FrmCantidad, "", QString());
        TxtSimilarTmp->hide();
        CmdAceptarCantidad = NuevoBoton(FrmCantidad, QStringLiteral("&Aceptar"));
        CmdCerrarCantidad = NuevoBoton(FrmCantidad, QStringLiteral("&Cancelar"));
        g->addWidget(LblDescripcion, 1, 0);
        g->addWidget(TxtUnidad, 1, 1);
        g->addWidget(TxtCantidad, 1, 2);
        g->addWidget(CmdAceptarCantidad, 1, 3);
        g->addWidget(CmdCerrarCantidad, 1, 4);
    }
    // A hidden widget takes no room in a layout, so the list fills the tab until this frame is
    // shown.
    FrmCantidad->hide();
    va->addWidget(FrmCantidad);

    frmImgCatalogo = new QGroupBox(QStringLiteral("Vista catálogo"), articulos);
    {
        auto* h = new QHBoxLayout(frmImgCatalogo);
        PctImagenCat = new ui::PictureBox(frmImgCatalogo);
        PctImagenCat->setMinimumSize(120, 120);
        cmdCatAgregar = NuevoBoton(frmImgCatalogo, QStringLiteral("+"));
        cmdCatQuitar = NuevoBoton(frmImgCatalogo, QStringLiteral("-"));
        txtCatcantidad = NuevaCaja(frmImgCatalogo, "", QStringLiteral("1"));
        cmdCatAdd = NuevoBoton(frmImgCatalogo, QStringLiteral("Agregar"));
        h->addWidget(PctImagenCat, 1);
        // The list type is spelled out because the elements are pointers to different classes,
        // buttons and a text box, from which a bare braced list cannot deduce one type. The order
        // puts the quantity between "-" and "+".
        for (QWidget* w : std::initializer_list<QWidget*>{cmdCatQuitar, txtCatcantidad, cmdCatAgregar, cmdCatAdd})
            h->addWidget(w);
    }
    frmImgCatalogo->hide();
    va->addWidget(frmImgCatalogo);
    SSTab2->addTab(articulos, QStringLiteral("Artículos"));

    auto* borrador = new QWidget(SSTab2);
    auto* vb = new QVBoxLayout(borrador);
    MSFlexGrid2 = new ui::GridModel(borrador);
    VistaBorrador = new ui::GridView(MSFlexGrid2, borrador);
    vb->addWidget(VistaBorrador, 1);
    // This editor is added to no layout, so it has no place of its own: whoever shows it must also
    // set its position and size.
    txtEdit2 = new ui::TextBox(borrador);
    txtEdit2->setObjectName(QStringLiteral("txtEdit2"));
    txtEdit2->setFrame(false);
    // The colour is in Visual Basic's order of blue, green, red: 0xD0FFFF is red 255, green 255
    // and blue 208.
    txtEdit2->SetBackColor(0xD0FFFF);   // pale yellow
    txtEdit2->SetDataField(QStringLiteral("V_MA_ARTICULOS2"));
    txtEdit2->hide();
    auto* pie = new QHBoxLayout;
    txtFields[9] = NuevaCaja(borrador, "NOMBRE", QString(),
                             QStringLiteral("Para guardar un borrador debe asignarle un nombre"));
    txtFields[9]->SetTag(QStringLiteral("V_CPTES_MODELO_CAB"));
    txtFields[9]->SetMaxLength(50);
    txtFields[10] = NuevaCaja(borrador, "DETALLE", QString());
    txtFields[10]->SetMaxLength(50);
    pie->addWidget(new QLabel(QStringLiteral("Nombre borrador"), borrador));
    pie->addWidget(txtFields[9]);
    pie->addWidget(new QLabel(QStringLiteral("Observaciones"), borrador));
    pie->addWidget(txtFields[10], 1);
    CmdGuardaBorrador = NuevoBoton(borrador, QStringLiteral("Guardar"));
    CmdVaciar = NuevoBoton(borrador, QStringLiteral("Vaciar"), QStringLiteral("Borra todos los Items ingresados"));
    CmdSolicitudCpra = NuevoBoton(borrador, QStringLiteral("Generar Solicitud de Compra"));
    CmdSolicitudCpra->setToolTip(QStringLiteral("Genera una Solicitud de Compra "));
    for (QPushButton* b : {CmdGuardaBorrador, CmdVaciar, CmdSolicitudCpra}) pie->addWidget(b);
    vb->addLayout(pie);
    SSTab2->addTab(borrador, QStringLiteral("Borrador "));
    v->addWidget(SSTab2, 1);

    // These go into the outer layout below the tabs, so once shown they stay visible whichever tab
    // is open.
    LblSimilares = new QLabel(QStringLiteral("Articulos Similares"), padre);
    MSFlexGrid1 = new ui::GridModel(padre);
    VistaSimilares = new ui::GridView(MSFlexGrid1, padre);
    LblSimilares->hide();
    VistaSimilares->hide();
    v->addWidget(LblSimilares);
    v->addWidget(VistaSimilares);
}

// Arranges the detail panel from left to right: picture, notes with three labels below them, the
// third grid, and the buttons. The notes column and the grid share the spare width 3 to 2.
void FrmConsArticulos::ConstruyeDetalle(QWidget* padre) {
    auto* h = new QHBoxLayout(padre);
    PctImagen = new ui::PictureBox(padre);
    PctImagen->setMinimumSize(120, 120);
    h->addWidget(PctImagen);
    auto* centro = new QVBoxLayout;
    TxtNotas = new QPlainTextEdit(padre);
    // The notes are for reading here; text set from code still gets through.
    TxtNotas->setReadOnly(true);
    centro->addWidget(TxtNotas, 1);
    auto* etiquetas = new QHBoxLayout;
    lblDatos = new QLabel(padre);
    lblMasDatos = new QLabel(padre);
    lblMasdatos2 = new QLabel(padre);
    for (QLabel* l : {lblDatos, lblMasDatos, lblMasdatos2}) etiquetas->addWidget(l, 1);
    centro->addLayout(etiquetas);
    h->addLayout(centro, 3);
    MSFlexGrid3 = new ui::GridModel(padre);
    VistaDepositos = new ui::GridView(MSFlexGrid3, padre);
    h->addWidget(VistaDepositos, 2);
    auto* lado = new QVBoxLayout;
    // Kept out of the layout and hidden; its parent still frees it along with the panel.
    TxtOculto = new ui::TextBox(padre);
    TxtOculto->hide();
    CmdFichaStock = NuevoBoton(padre, QStringLiteral("&Ficha Stock"));
    CmdMaestroart = NuevoBoton(padre, QStringLiteral("&Maestro"));
    lado->addWidget(CmdFichaStock);
    lado->addWidget(CmdMaestroart);
    // The stretch takes up the free height and holds both buttons at the top.
    lado->addStretch(1);
    h->addLayout(lado);
}

void FrmConsArticulos::Conecta() {
    // Shortens the connections below. Passing this as the context object makes Qt drop them when
    // the window is destroyed, so no lambda runs on a dead window.
    const auto click = [this](QPushButton* b, auto f) { connect(b, &QPushButton::clicked, this, f); };
    click(CmdAceptaCierra, [this] {
        // A click lets the focused box run its check first; F2 does not.
        if (auto* caja = qobject_cast<ui::TextBox*>(focusWidget()); caja && caja != txtEdit2) CampoValida(caja);
        CmdAceptaCierra_Click();
    });
    click(CmdCancelar, [this] { CmdCancelar_Click(); });
    click(CmdVaciar, [this] { CmdVaciar_Click(); });
    click(CmdConsultar, [this] { CmdConsultar_Click(); });
    click(CmdBuscar, [this] { CmdBuscar_Click(); });
    click(CmdAceptarBusqueda, [this] { CmdAceptarBusqueda_Click(); });
    click(CmdCerrarBusqueda, [this] { CmdCerrarBusqueda_Click(); });
    click(CmdAceptarCantidad, [this] { CmdAceptarCantidad_Click(); });
    click(CmdCerrarCantidad, [this] { CmdCerrarCantidad_Click(); });
    click(cmdCatAgregar, [this] { cmdCatAgregar_Click(); });
    click(cmdCatQuitar, [this] { cmdCatQuitar_Click(); });
    click(cmdCatAdd, [this] { cmdCatAdd_Click(); });
    click(CmdExpExcel, [this] { CmdExpExcel_Click(); });
    click(CmdFichaStock, [this] { CmdFichaStock_Click(); });
    click(CmdMaestroart, [this] { CmdMaestroart_Click(); });
    click(CmdSolicitudCpra, [this] { CmdSolicitudCpra_Click(); });
    click(cmdDescargar, [this] { cmdDescargar_Click(); });
    click(cmdAsignarImagenes, [this] { cmdAsignarImagenes_Click(); });
    // Saving the draft goes straight to ActualizarDatos, without a Click handler in between.
    click(CmdGuardaBorrador, [this] { ActualizarDatos(); });
    // clicked fires for the operator's own choice and not for setChecked, so selecting an option
    // in code does not pull the focus to the list.
    for (QRadioButton* o : OptSearch)
        connect(o, &QRadioButton::clicked, this, [this] { ListView1View->setFocus(); });
    // toggled, unlike clicked, also fires when code changes the box, so the columns follow the
    // catalog mode either way.
    connect(chkImagenes, &QCheckBox::toggled, this, [this] { AjustaAnchoColumnas(); });
    ConectaSimilares();
    ConectaArboles();
    ConectaEdicion();
    connect(ListView1View, &ui::GridView::RowColChange, this, [this] {
        // While mBuscando is set, a change of current row is ignored, and the item handler does
        // not run for it.
        if (!mBuscando) ListView1_ItemClick();
    });
    connect(ListView1View, &ui::GridView::Click, this, [this] {
        // Row 0 is the heading, so a click there goes to the column handler. A click on an article
        // shows its data again even if the row was already current, which RowColChange would not
        // report; errors while doing so are ignored.
        if (ListView1Grid->MouseRow() == 0) ListView1_ColumnClick(ListView1Grid->MouseCol());
        else if (!mBuscando) vb::RunIgnoringErrors({[&] { MuestraDatosArticulo(CodigoSeleccionado()); }});
    });
    connect(ListView1View, &ui::GridView::DblClick, this, [this] { ListView1_DblClick(); });
    connect(ListView1View, &ui::GridView::KeyDown, this, [this](int& KeyCode, int Shift) {
        // KeyCode comes by reference: setting it to zero tells the view that the key has been
        // dealt with.
        if (TeclaLista(KeyCode, Shift)) KeyCode = 0;
    });
    connect(ListView1View, &ui::GridView::KeyPress, this, [this](int& KeyAscii) {
        // 13 is Enter. It is cleared before the quantity is asked for, so the view does not act on
        // it as well.
        if (KeyAscii == 13) {
            KeyAscii = 0;
            MuestraCantidad(false);
        }
    });
    // Reaches the children at every depth, but only those that exist now; a widget created later
    // needs its own installEventFilter call.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

// Gives null when no box in txtFields carries that data field, so the result needs a test before
// use. Boxes kept outside that list, such as TxtCantidad with its field "Cantidad", are not found
// here.
ui::TextBox* FrmConsArticulos::Caja(const QString& DataField) const {
    const int i = UtilControles::IndiceCampo(DataField, txtFields);
    return i >= 0 ? txtFields[static_cast<size_t>(i)] : nullptr;
}
