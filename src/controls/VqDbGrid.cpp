// The data grid control's surface: its child controls, properties and their store, the layout
// of its bars on every resize, and its lifecycle. Columns, pages, navigation and the alias
// table live in the VqDbGrid_*.cpp files beside it.
#include "controls/VqDbGrid.h"
#include "common/ModGlobal_Objetos.h"
#include "controls/VqDbGrid_ListaPaginas.h"
#include "data/DB_Dll.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VbError.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>

namespace {

// Builds the grid control out of child widgets, keeps its properties and places its bars.
// Construye creates the children once and routes their signals to the handler methods. Setters
// store a value and announce it through CambioPropiedad, LeePropiedades and GrabaPropiedades move
// values from and to a map, and MarcaMenu shows the find and order choices in the menus. On a
// resize, Distribuye works out positions in twips into mLugares and AplicaLugares turns them into
// pixel rectangles, so the two must run in that order.
QToolButton* Boton(QWidget* padre, QStyle::StandardPixmap icono, const QString& ayuda) {
    auto* b = new QToolButton(padre);
    b->setIcon(padre->style()->standardIcon(icono));
    b->setToolTip(ayuda);
    b->setAutoRaise(true);
    return b;
}

QToolButton* BotonTexto(QWidget* padre, const QString& texto, const QString& ayuda) {
    auto* b = new QToolButton(padre);
    b->setText(texto);
    b->setToolTip(ayuda);
    b->setAutoRaise(true);
    return b;
}

}  // namespace

VqDbGrid::VqDbGrid(QWidget* parent) : QWidget(parent) {
    Construye();
    // Creation: page 1, no selection, the page-size box empty, the control disabled until a load.
    mPaginaActual = 1;
    mCamposSel.clear();
    CboRegistros->setEditText(QString());
    setEnabled(false);
}

// The program's main connection stays as it is: other windows go on using it.
VqDbGrid::~VqDbGrid() = default;

// The children are owned by their Qt parents, so nothing here is deleted by hand. A frame is
// created before its buttons, and the signals are connected once the widgets they come from exist.
void VqDbGrid::Construye() {
    MsFlexGrid = new ui::GridModel(this);
    MsFlexGrid->SetFixedRows(1);
    MsFlexGrid->SetFixedCols(1);
    MSFlexGrid1 = new ui::GridView(MsFlexGrid, this);

    // A child of the grid view, not of the control, so its position is measured from the view and
    // it moves with it.
    txtEdit = new ui::TextBox(MSFlexGrid1);
    txtEdit->setFrame(false);
    txtEdit->hide();

    FrmFiltros = new QFrame(this);
    auto* filtros = new QHBoxLayout(FrmFiltros);
    filtros->setContentsMargins(4, 2, 4, 2);
    auto* Label1 = new QLabel(QStringLiteral("Registros:"), FrmFiltros);
    QFont negrita = Label1->font();
    negrita.setBold(true);
    Label1->setFont(negrita);
    CboRegistros = new ui::ComboBox(FrmFiltros);
    for (const char* n : {"5", "10", "15", "20", "25", "30", "35", "40", "45", "50", "100", "500", "1000", "2000"})
        CboRegistros->AddItem(QString::fromLatin1(n));
    CboRegistros->setMinimumContentsLength(5);
    auto* lblBuscar = new QLabel(QStringLiteral("Buscar por:"), FrmFiltros);
    CboFiltroCampo = new ui::ComboBox(FrmFiltros);
    CboFiltroCampo->SetStyle(ui::vbComboDropdownList);
    CboFiltroCampo->setMinimumContentsLength(14);
    Toolbar1Buscar = BotonTexto(FrmFiltros, QStringLiteral("Buscar"), QStringLiteral("Buscar"));
    MenuBuscar = new QMenu(Toolbar1Buscar);
    MenuBuscar->addAction(QStringLiteral("  Buscar en Página Actual"));
    MenuBuscar->addAction(QStringLiteral("  Buscar en todas las Páginas"));
    Toolbar1Buscar->setMenu(MenuBuscar);
    // This mode splits the button: the main part sends clicked, which asks for BUSCAR, and the
    // arrow opens the menu.
    Toolbar1Buscar->setPopupMode(QToolButton::MenuButtonPopup);
    auto* actualizar = BotonTexto(FrmFiltros, QStringLiteral("Actualizar"), QStringLiteral("Actualizar"));
    auto* ajustar = BotonTexto(FrmFiltros, QStringLiteral("Ajustar Columnas"), QStringLiteral("Ajustar Columnas"));
    auto* excel = BotonTexto(FrmFiltros, QStringLiteral("Exportar a Excel"), QStringLiteral("Exportar a Excel"));
    // These object names are the keys Toolbar1_ButtonClick receives when the buttons are clicked,
    // so renaming one changes the command sent.
    actualizar->setObjectName(QStringLiteral("ACTUALIZAR"));
    ajustar->setObjectName(QStringLiteral("AJUSTACOL"));
    excel->setObjectName(QStringLiteral("Excel"));
    txtBuscar = new ui::TextBox(FrmFiltros);
    filtros->addWidget(Label1);
    filtros->addWidget(CboRegistros);
    filtros->addSpacing(8);
    filtros->addWidget(lblBuscar);
    filtros->addWidget(CboFiltroCampo);
    filtros->addWidget(txtBuscar, 1);
    filtros->addWidget(Toolbar1Buscar);
    filtros->addWidget(actualizar);
    filtros->addWidget(ajustar);
    filtros->addWidget(excel);

    FrmComandos = new QFrame(this);
    auto* comandos = new QHBoxLayout(FrmComandos);
    comandos->setContentsMargins(4, 2, 4, 2);
    cmdPrimero = Boton(FrmComandos, QStyle::SP_MediaSkipBackward, QStringLiteral("Primer Página"));
    cmdAnterior = Boton(FrmComandos, QStyle::SP_MediaSeekBackward, QStringLiteral("Página Anterior"));
    lblPaginas = new ui::Label(FrmComandos);
    lblPaginas->setFont(negrita);
    lblPaginas->setAlignment(Qt::AlignCenter);
    lblPaginas->setFrameShape(QFrame::Box);
    lblPaginas->setAutoFillBackground(true);
    lblPaginas->SetBackColor(0xFFFFFF);
    lblPaginas->setMinimumWidth(220);
    lblPaginas->SetCaption(QStringLiteral("        Página        1 de 2"));
    cmdSiguiente = Boton(FrmComandos, QStyle::SP_MediaSeekForward, QStringLiteral("Página Siguiente"));
    cmdUltimo = Boton(FrmComandos, QStyle::SP_MediaSkipForward, QStringLiteral("Última Página"));
    auto* lblPagSelect = new QLabel(QStringLiteral("Página:"), FrmComandos);
    cboPagSelect = new ui::ComboBox(FrmComandos);
    cboPagSelect->SetStyle(ui::vbComboDropdownList);
    mListaPaginas = new ListaPaginas(cboPagSelect);
    auto* vista = new QListView(cboPagSelect);
    // The page list can be long: 100,000 rows at 5 a page make 20,000 entries. Uniform item sizes
    // let the view lay them out without measuring each one.
    vista->setUniformItemSizes(true);
    cboPagSelect->setView(vista);
    cboPagSelect->setModel(mListaPaginas);
    cboPagSelect->setMinimumContentsLength(7);
    Toolbar2Orden = BotonTexto(FrmComandos, QStringLiteral("Orden"), QStringLiteral("Opciones de Ordenamiento"));
    MenuOrden = new QMenu(Toolbar2Orden);
    MenuOrden->addAction(QStringLiteral("  Ordemaniento Individual"));
    MenuOrden->addAction(QStringLiteral("  Ordenamiento Múltiple"));
    Toolbar2Orden->setMenu(MenuOrden);
    Toolbar2Orden->setPopupMode(QToolButton::InstantPopup);
    ImgOrdenAsc = Boton(FrmComandos, QStyle::SP_ArrowUp, QStringLiteral("Orden Ascendente"));
    ImgOrdenDesc = Boton(FrmComandos, QStyle::SP_ArrowDown, QStringLiteral("Orden Descendente"));
    ImgOrdenN = Boton(FrmComandos, QStyle::SP_BrowserReload, QStringLiteral("Orden Natural"));
    cmdColumnas = new QPushButton(QStringLiteral("Columnas"), FrmComandos);
    cmdColumnas->hide();
    comandos->addWidget(cmdPrimero);
    comandos->addWidget(cmdAnterior);
    comandos->addWidget(lblPaginas);
    comandos->addWidget(cmdSiguiente);
    comandos->addWidget(cmdUltimo);
    comandos->addSpacing(8);
    comandos->addWidget(lblPagSelect);
    comandos->addWidget(cboPagSelect);
    comandos->addSpacing(8);
    comandos->addWidget(Toolbar2Orden);
    comandos->addWidget(ImgOrdenAsc);
    comandos->addWidget(ImgOrdenDesc);
    comandos->addWidget(ImgOrdenN);
    comandos->addStretch(1);
    comandos->addWidget(cmdColumnas);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);
    PanelEstado = new QLabel(StatusBar1);
    StatusBar1->addWidget(PanelEstado, 1);
    // Parented to the control rather than to StatusBar1, so AplicaLugares places it by hand over
    // the status bar and has to keep it in front.
    Pbar = new QProgressBar(this);
    Pbar->setRange(0, 100);
    Pbar->setValue(0);
    Pbar->setTextVisible(false);
    CmdCancel = new QPushButton(QStringLiteral("Cancelar carga..."), this);
    CmdCancel->hide();

    connect(Toolbar1Buscar, &QToolButton::clicked, this, [this] { Toolbar1_ButtonClick(QStringLiteral("BUSCAR")); });
    for (QToolButton* b : {actualizar, ajustar, excel})
        connect(b, &QToolButton::clicked, this, [this, b] { Toolbar1_ButtonClick(b->objectName()); });
    // Menu entries are reported from 1, the numbering MarcaMenu also uses; i is captured by value
    // so that each connection keeps its own.
    for (int i = 0; i < 2; ++i) {
        connect(MenuBuscar->actions()[i], &QAction::triggered, this, [this, i] { Toolbar1_ButtonMenuClick(i + 1); });
        connect(MenuOrden->actions()[i], &QAction::triggered, this, [this, i] { Toolbar2_ButtonMenuClick(i + 1); });
    }
    connect(ImgOrdenAsc, &QToolButton::clicked, this, [this] { ImgOrdenAsc_Click(); });
    connect(ImgOrdenDesc, &QToolButton::clicked, this, [this] { ImgOrdenDesc_Click(); });
    connect(ImgOrdenN, &QToolButton::clicked, this, [this] { ImgOrdenN_Click(); });
    connect(txtBuscar, &ui::TextBox::KeyDown, this, [this](int& k, int s) { txtBuscar_KeyDown(k, s); });
    connect(cmdPrimero, &QToolButton::clicked, this, [this] { cmdPrimero_Click(); });
    connect(cmdAnterior, &QToolButton::clicked, this, [this] { cmdAnterior_Click(); });
    connect(cmdSiguiente, &QToolButton::clicked, this, [this] { cmdSiguiente_Click(); });
    connect(cmdUltimo, &QToolButton::clicked, this, [this] { cmdUltimo_Click(); });
    connect(cboPagSelect, &ui::ComboBox::Click, this, [this] { cboPagSelect_Click(); });
    connect(CboRegistros, &ui::ComboBox::Click, this, [this] { CboRegistros_Click(); });
    connect(CboRegistros, &ui::ComboBox::KeyDown, this, [this](int& k, int s) { CboRegistros_KeyDown(k, s); });
    connect(CboRegistros, &ui::ComboBox::KeyPress, this, [this](int& a) { CboRegistros_KeyPress(a); });
    connect(cmdColumnas, &QPushButton::clicked, this, [this] { cmdColumnas_Click(); });
    connect(CmdCancel, &QPushButton::clicked, this, [this] { CmdCancel_Click(); });
    ConectaEventos();

    // At 96 dots an inch a pixel is 15 twips, so the control starts at 602 x 358 pixels.
    resize(ui::TwipsToPixelsX(9030, this), ui::TwipsToPixelsY(5370, this));
}

// ---- properties ----

void VqDbGrid::CambioPropiedad(const QString& clave) { emit PropiedadCambiada(clave); }

void VqDbGrid::SetConString(const QString& valor) {
    DB_Dll& db = ModGlobal::gDB.Get();
    // The connection is shared with the rest of the program: the text is used only when none is
    // open yet, otherwise the open one is kept. The text is not stored in the control, and
    // GrabaPropiedades does not write it.
    if (!db.gOpenFlag) db.OpenServerADODB(false, 3, valor, true, true);
    CambioPropiedad(QStringLiteral("ConString"));
}

void VqDbGrid::Setsql(const QString& valor) {
    // The added blank keeps a clause appended later from running into the last word.
    // LeePropiedades assigns mSql directly, so saving and loading does not add a second blank.
    mSql = valor + QLatin1Char(' ');
    CambioPropiedad(QStringLiteral("SQL"));
}

void VqDbGrid::SetPrimaryKey(const QString& valor) { mPrimaryKey = valor; CambioPropiedad(QStringLiteral("PrimaryKey")); }

void VqDbGrid::SetFind(int16_t valor) {
    mFind = valor;
    MarcaMenu(MenuBuscar, valor);
    CambioPropiedad(QStringLiteral("Find"));
}

void VqDbGrid::SetOrder(int16_t valor) {
    mOrder = valor;
    MarcaMenu(MenuOrden, valor);
    CambioPropiedad(QStringLiteral("Order"));
}

// This setter and the one-line setters below only store and announce. The bars are not moved here:
// Distribuye reads the two alignments when it next runs.
void VqDbGrid::SetAlignCommandBar(long valor) { mAlignCommandBar = valor; CambioPropiedad(QStringLiteral("AlignCommandBar")); }
void VqDbGrid::SetAlignFilterBar(long valor) { mAlignFilterBar = valor; CambioPropiedad(QStringLiteral("AlignFilterBar")); }
void VqDbGrid::SetPageSize(long valor) { mPageSize = valor; CambioPropiedad(QStringLiteral("PageSize")); }
void VqDbGrid::SetAnchoColFijo(bool valor) { mAnchoColFijo = valor; CambioPropiedad(QStringLiteral("AnchoColFijo")); }
void VqDbGrid::SetCamposSel(const QString& valor) { mCamposSel = valor; CambioPropiedad(QStringLiteral("CamposSel")); }
void VqDbGrid::SetCampos(const QString& valor) { mCampos = valor; CambioPropiedad(QStringLiteral("Campos")); }
void VqDbGrid::SetOrdinalSel(const QString& valor) { mOrdinalSel = valor; CambioPropiedad(QStringLiteral("OrdinalSel")); }
void VqDbGrid::SetColumnas(bool valor) { mColumnas = valor; CambioPropiedad(QStringLiteral("Columnas")); }
void VqDbGrid::SetOcultarOrdenar(bool valor) { mOcultarOrdenar = valor; CambioPropiedad(QStringLiteral("OcultarOrdenar")); }
void VqDbGrid::SetOrderBy(const QString& valor) { mOrderBy = valor; CambioPropiedad(QStringLiteral("OrderBy")); }
void VqDbGrid::SetOrdenSent(int16_t valor) { mOrdenSent = valor; CambioPropiedad(QStringLiteral("OrdenSent")); }
void VqDbGrid::SetFormatDate(int16_t valor) { mFormatDate = valor; CambioPropiedad(QStringLiteral("FormatDate")); }

void VqDbGrid::MarcaMenu(QMenu* menu, int16_t cual) {
    const QList<QAction*> items = menu->actions();
    // The check must come before the indexing below, which also relies on the two entries
    // Construye gives to each menu. LeePropiedades catches this error for stored values out of
    // range.
    if (cual != 1 && cual != 2)
        throw vb::VbError(35600, QStringLiteral("Índice fuera de los límites"), QStringLiteral("VqDbGrid"));
    // Takes the mark and the outer blanks off a caption, so marking the same entry twice still
    // shows a single mark.
    auto limpio = [](QAction* a) {
        QString t = a->text().trimmed();
        t.remove(QStringLiteral("» "), Qt::CaseInsensitive);
        return t;
    };
    // The captions themselves carry the choice: with cual 2 the entry at index 1 gets the mark and
    // the one at index 0 loses it.
    QAction* elegido = items[cual - 1];
    QAction* otro = items[cual == 1 ? 1 : 0];
    elegido->setText(QStringLiteral("» ") + limpio(elegido));
    otro->setText(limpio(otro));
}

// ---- the property store ----

void VqDbGrid::LeePropiedades(const QVariantMap& almacen) {
    auto valor = [&](const char* clave, const QVariant& falta) {
        const QString k = QString::fromLatin1(clave);
        return almacen.contains(k) ? almacen.value(k) : falta;
    };
    // A value that cannot be read is skipped.
    auto paso = [](const auto& f) {
        // Each property is read in its own attempt, so a wrong one does not stop those after it.
        // Only VbError is caught, which MarcaMenu throws; a text that is no number does not throw,
        // since toInt gives 0.
        try {
            f();
        } catch (const vb::VbError&) {
        }
    };
    // Fields are assigned directly so that loading them sends no PropiedadCambiada. Find and Order
    // go through their setters because the menus must be marked, and those two do send it.
    paso([&] { mSql = valor("SQL", QString()).toString(); });
    paso([&] { mPrimaryKey = valor("PrimaryKey", QStringLiteral("ID")).toString(); });
    paso([&] { SetFind(static_cast<int16_t>(valor("Find", 2).toInt())); });
    paso([&] { SetOrder(static_cast<int16_t>(valor("Order", 1).toInt())); });
    paso([&] { mAlignCommandBar = valor("AlignCommandBar", 2).toInt(); });
    paso([&] { mAlignFilterBar = valor("AlignFilterBar", 1).toInt(); });
    paso([&] { mPageSize = valor("PageSize", 5).toInt(); });
    paso([&] { mAnchoColFijo = valor("AnchoColFijo", true).toBool(); });
    paso([&] { mCamposSel = valor("CamposSel", QString()).toString(); });
    paso([&] { mCampos = valor("Campos", QString()).toString(); });
    paso([&] { mOrdinalSel = valor("OrdinalSel", QString()).toString(); });
    paso([&] { mColumnas = valor("Columnas", false).toBool(); });
    paso([&] { mOcultarOrdenar = valor("OcultarOrdenar", false).toBool(); });
    paso([&] { mOrderBy = valor("OrderBy", QString()).toString(); });
    paso([&] { mOrdenSent = static_cast<int16_t>(valor("OrdenSent", 0).toInt()); });
    paso([&] { mFormatDate = static_cast<int16_t>(valor("FormatDate", 103).toInt()); });
}

QVariantMap VqDbGrid::GrabaPropiedades() const {
    QVariantMap m;
    m.insert(QStringLiteral("SQL"), mSql);
    m.insert(QStringLiteral("PrimaryKey"), mPrimaryKey);
    // These four are left out when they equal the default that LeePropiedades supplies, so the
    // numbers in both methods must change together: a Find of 2 is not written, and its absence
    // reads back as 2.
    if (mFind != 2) m.insert(QStringLiteral("Find"), mFind);
    if (mOrder != 1) m.insert(QStringLiteral("Order"), mOrder);
    // The casts settle the type: QVariant has no constructor for long, and the value is read back
    // with toInt.
    if (mAlignCommandBar != 2) m.insert(QStringLiteral("AlignCommandBar"), static_cast<int>(mAlignCommandBar));
    if (mAlignFilterBar != 1) m.insert(QStringLiteral("AlignFilterBar"), static_cast<int>(mAlignFilterBar));
    m.insert(QStringLiteral("PageSize"), static_cast<int>(mPageSize));
    m.insert(QStringLiteral("AnchoColFijo"), mAnchoColFijo);
    m.insert(QStringLiteral("CamposSel"), mCamposSel);
    m.insert(QStringLiteral("Campos"), mCampos);
    m.insert(QStringLiteral("OrdinalSel"), mOrdinalSel);
    m.insert(QStringLiteral("Columnas"), mColumnas);
    m.insert(QStringLiteral("OcultarOrdenar"), mOcultarOrdenar);
    m.insert(QStringLiteral("OrderBy"), mOrderBy);
    m.insert(QStringLiteral("OrdenSent"), mOrdenSent);
    m.insert(QStringLiteral("FormatDate"), mFormatDate);
    return m;
}

// ---- layout ----

void VqDbGrid::Distribuye(int H, int W, int S) {
    // All measures here are twips. d refers to the member, so a place not assigned in the chosen
    // case keeps its earlier value, and an alignment outside 0 to 4 leaves its bar where it was.
    Disposicion& d = mLugares;
    d.StatusHeight = S;
    d.StatusTop = H - S;
    switch (mAlignCommandBar) {
    case 1:
        d.GridHeight = H - 1000 - S;
        d.GridWidth = W - 100;
        d.ComandosWidth = d.GridWidth;
        d.ComandosTop = 0;
        d.GridTop = d.ComandosHeight;
        break;
    case 0: case 2: case 3: case 4:
        // With H 5370, W 9030 and S 300 the grid gets 5370 - 1000 - 300 = 4070 of height and 8930
        // of width, and the command bar starts at 4470. The 1000 is height held back from the grid
        // besides the status bar.
        d.GridHeight = H - 1000 - S;
        d.GridWidth = W - 100;
        d.ComandosTop = d.GridHeight + 400;
        d.ComandosWidth = d.GridWidth;
        break;
    default: break;
    }
    switch (mAlignFilterBar) {
    case 2:
        d.GridHeight = H - 1000 - S;
        d.GridWidth = W - 100;
        // The same sizes put a filter bar at the bottom at 4670. Both switches compute the grid's
        // size with the same formula, so their order does not matter.
        d.FiltrosTop = d.GridHeight + 600;
        d.FiltrosWidth = d.GridWidth;
        break;
    case 0: case 1: case 3: case 4:
        d.GridHeight = H - 1000 - S;
        d.GridWidth = W - 100;
        d.FiltrosWidth = d.GridWidth;
        break;
    default: break;
    }
    d.PbarTop = d.StatusTop + 60;
    // Right-aligned with a margin of 100: for W 9030 and a PbarWidth of 2000 the bar starts at
    // 6930. CancelLeft then steps back by the bar's width plus 100, to 4830, and not by the
    // button's own width.
    d.PbarLeft = W - d.PbarWidth - 100;
    d.CancelTop = d.PbarTop;
    d.CancelLeft = d.PbarLeft - (d.PbarWidth + 100);
}

void VqDbGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The hint is used rather than the current height because the status bar is placed only later,
    // by AplicaLugares.
    const int S = ui::PixelsToTwipsY(StatusBar1->sizeHint().height(), this);
    Distribuye(ui::PixelsToTwipsY(height(), this), ui::PixelsToTwipsX(width(), this), S);
    AplicaLugares();
}

void VqDbGrid::AplicaLugares() {
    const Disposicion& d = mLugares;
    auto rect = [this](int left, int top, int w, int h) {
        return QRect(ui::TwipsToPixelsX(left, this), ui::TwipsToPixelsY(top, this), ui::TwipsToPixelsX(w, this),
                     ui::TwipsToPixelsY(h, this));
    };
    MSFlexGrid1->setGeometry(rect(d.GridLeft, d.GridTop, d.GridWidth, d.GridHeight));
    FrmComandos->setGeometry(rect(d.ComandosLeft, d.ComandosTop, d.ComandosWidth, d.ComandosHeight));
    // The filter bar's design top lies above the control: only what is inside shows.
    const int filtrosTop = qMax(0, d.FiltrosTop);
    // What lies above the control is cut off the height: a top of -200 and a height of 600 give
    // top 0 and height 400. A top of 0 or more leaves the height whole.
    FrmFiltros->setGeometry(rect(d.FiltrosLeft, filtrosTop, d.FiltrosWidth, d.FiltrosHeight - (filtrosTop - d.FiltrosTop)));
    // Placed straight in pixels from its own hint, so that rounding in the twips conversion cannot
    // open a gap at the bottom edge.
    StatusBar1->setGeometry(0, height() - StatusBar1->sizeHint().height(), width(), StatusBar1->sizeHint().height());
    Pbar->setGeometry(rect(d.PbarLeft, d.PbarTop, d.PbarWidth, d.PbarHeight));
    CmdCancel->setGeometry(rect(d.CancelLeft, d.CancelTop, d.CancelWidth, d.CancelHeight));
    // Both overlap the status bar as its siblings, and siblings are drawn in stacking order;
    // raising them keeps them in front whatever the order of creation.
    Pbar->raise();
    CmdCancel->raise();
}

// The range is 0 to 100, and QProgressBar ignores a value outside it.
void VqDbGrid::Progreso(int valor) { Pbar->setValue(valor); }
