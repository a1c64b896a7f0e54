// The lookup window's controls and their wiring: title strip, search boxes over the list, the
// list itself, the hidden similar-articles grid and the bottom buttons.
#include "lookup/Lib_FrmCons3.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Twips.h"
#include "platform/vb/Strings.h"
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>

namespace {

// The low byte is red: FF red, C0 green and 80 blue. Written in the usual web order, the same
// colour would be FFC080.
constexpr long kColorTitulo = 0x0080C0FF;   // BGR: light orange
constexpr int kAltoBoton = 375;             // twips
constexpr int kAltoBotonInferior = 495;
constexpr int kAnchoBoton = 1695;

}  // namespace

// The controls are built before the window gets its size, so every control pointer is set by the
// time a resize event reaches Form_Resize.
Lib_FrmCons3::Lib_FrmCons3(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Consulta..."));
    // CustomizeWindowHint switches off the default title-bar set, so the window gets a title and a
    // close button but no minimise or maximise button.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setSizeGripEnabled(true);
    CreaControles();
    resize(ui::TwipsToPixelsX(7260, this), ui::TwipsToPixelsY(6255, this));
}

// The views are Qt children, which the base class would delete only after the unique_ptr members
// had already freed their models. Deleting them here also takes them off the parent's list, so
// they are not deleted twice. mLista needs no such step: it is declared after mGrilla and so is
// destroyed before it.
Lib_FrmCons3::~Lib_FrmCons3() {
    // The view goes with the window; the models it shows must outlive it.
    delete mVista;
    mVista = nullptr;
    delete mVistaSimilares;
    mVistaSimilares = nullptr;
}

void Lib_FrmCons3::CreaControles() {
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    raiz->setSpacing(4);

    auto* arriba = new QHBoxLayout;
    arriba->setSpacing(4);
    mNuevo = new QPushButton(QStringLiteral("N&uevo"), this);
    // Inside a QDialog a push button is auto-default unless told otherwise, and would answer Enter
    // while it has the focus. Turning that off on the buttons leaves Aceptar as the one Enter
    // presses.
    mNuevo->setAutoDefault(false);
    mNuevo->setFixedHeight(ui::TwipsToPixelsY(kAltoBoton, this));
    mNuevo->setFixedWidth(ui::TwipsToPixelsX(1095, this));
    mTitulo = new ui::Label(this);
    mTitulo->SetCaption(QStringLiteral("CONSULTA"));
    mTitulo->setAlignment(Qt::AlignCenter);
    mTitulo->SetBackColor(kColorTitulo);
    mTitulo->setAutoFillBackground(true);
    mTitulo->setFixedHeight(ui::TwipsToPixelsY(kAltoBoton, this));
    QFont fuenteTitulo = mTitulo->font();
    fuenteTitulo.setBold(true);
    mTitulo->setFont(fuenteTitulo);
    mTodos = new QPushButton(QStringLiteral("&Marcar"), this);
    mTodos->setAutoDefault(false);
    mTodos->setFixedHeight(ui::TwipsToPixelsY(kAltoBoton, this));
    // A hidden widget takes no room in the layout, so until this button is shown the title fills
    // the strip next to mNuevo.
    mTodos->hide();
    arriba->addWidget(mNuevo);
    arriba->addWidget(mTodos);
    arriba->addWidget(mTitulo, 1);
    raiz->addLayout(arriba);

    // picFields: the boxes and the list, moved sideways by the scroll area's bar (HScroll1).
    mDesplazamiento = new QScrollArea(this);
    mDesplazamiento->setFrameShape(QFrame::NoFrame);
    // The content stretches with the viewport, and the horizontal bar appears once the minimum
    // width of mPicFields no longer fits.
    mDesplazamiento->setWidgetResizable(true);
    mDesplazamiento->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mDesplazamiento->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mDesplazamiento->horizontalScrollBar()->setSingleStep(ui::TwipsToPixelsX(480, this));
    mDesplazamiento->horizontalScrollBar()->setPageStep(ui::TwipsToPixelsX(480, this));
    mPicFields = new QWidget;
    auto* campos = new QVBoxLayout(mPicFields);
    campos->setContentsMargins(0, 0, 0, 0);
    campos->setSpacing(2);
    // This strip has no layout: the boxes keep the size CreaCaja gives them and have to be
    // positioned explicitly.
    mFranjaCajas = new QWidget(mPicFields);
    campos->addWidget(mFranjaCajas);

    // The model comes first because both the view and mLista are built on its pointer. They work
    // on the same grid, so a change made through mLista is a change to what mVista shows.
    mGrilla = std::make_unique<ui::GridModel>();
    mVista = new ui::GridView(mGrilla.get(), mPicFields);
    mLista = std::make_unique<LookupList>(mGrilla.get());
    campos->addWidget(mVista, 1);

    mSimilares = std::make_unique<ui::GridModel>();
    mVistaSimilares = new ui::GridView(mSimilares.get(), mPicFields);
    mVistaSimilares->hide();
    campos->addWidget(mVistaSimilares);
    // setWidget takes ownership of mPicFields, which was created without a parent. Qt wants the
    // widget's layout in place before this call, so it comes after the layout is filled.
    mDesplazamiento->setWidget(mPicFields);
    raiz->addWidget(mDesplazamiento, 1);

    mFrame1 = new QFrame(this);
    auto* abajo = new QHBoxLayout(mFrame1);
    abajo->setContentsMargins(0, 2, 0, 2);
    mAceptar = new QPushButton(QStringLiteral("&Aceptar"), mFrame1);
    mCancelar = new QPushButton(QStringLiteral("&Cancelar"), mFrame1);
    mNueva = new QPushButton(QStringLiteral("&Nueva Busqueda"), mFrame1);
    for (QPushButton* b : {mAceptar, mCancelar, mNueva}) {
        b->setFixedHeight(ui::TwipsToPixelsY(kAltoBotonInferior, this));
        // Each button may shrink to half its full width: 1695 / 2 gives 847 twips as the minimum
        // and 1695 as the maximum.
        b->setMinimumWidth(ui::TwipsToPixelsX(kAnchoBoton / 2, this));
        b->setMaximumWidth(ui::TwipsToPixelsX(kAnchoBoton, this));
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        b->setAutoDefault(false);
    }
    mAceptar->setDefault(true);
    abajo->addWidget(mAceptar);
    abajo->addStretch(1);
    abajo->addWidget(mCancelar);
    abajo->addStretch(1);
    abajo->addWidget(mNueva);
    raiz->addWidget(mFrame1);

    // Box 0 exists from construction on, so CmbSearch(0) has a box to return before any column is
    // known. It needs mFranjaCajas, created above.
    CreaCaja(0);

    connect(mAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
    connect(mCancelar, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });
    connect(mNueva, &QPushButton::clicked, this, [this] { CmdNueva_Click(); });
    connect(mNuevo, &QPushButton::clicked, this, [this] { CmdNuevo_Click(); });
    connect(mTodos, &QPushButton::clicked, this, [this] { CmdTodos_Click(); });
    connect(mVista, &ui::GridView::KeyDown, this, [this](int& KeyCode, int Shift) { ListView1_KeyDown(KeyCode, Shift); });
    connect(mVista, &ui::GridView::DblClick, this, [this] {
        if (mGrilla->MouseRow() >= 1) ListView1_DblClick();
    });
    // Row 0 is the header: a click there from column 1 on goes to ListView1_ColumnClick. Rows 1 to
    // Count() are items, and a click in column 0 also flips the mark when check boxes are on,
    // before ListView1_ItemClick runs, so that handler sees the new mark. Clicks elsewhere do
    // nothing.
    connect(mVista, &ui::GridView::Click, this, [this] {
        const int fila = mGrilla->MouseRow();
        const int col = mGrilla->MouseCol();
        if (fila == 0 && col >= 1) {
            ListView1_ColumnClick(col);
        } else if (fila >= 1 && fila <= mLista->Count()) {
            if (col == 0 && mLista->CheckBoxes()) mLista->SetChecked(fila, !mLista->Checked(fila));
            ListView1_ItemClick();
        }
    });
    mVista->installEventFilter(this);
}

// Returns box indice, first creating the ones missing up to it: with one box present, CreaCaja(3)
// adds boxes 1, 2 and 3. Asking again for an existing box creates nothing. indice must be 0 or
// more.
ui::ComboBox* Lib_FrmCons3::CreaCaja(int indice) {
    while (static_cast<int>(mCajas.size()) <= indice) {
        const int i = static_cast<int>(mCajas.size());
        auto* caja = new ui::ComboBox(mFranjaCajas);
        caja->setToolTip(QStringLiteral("F5 realiza nueva busqueda"));
        caja->setProperty("Index", i);
        caja->setFixedHeight(ui::TwipsToPixelsY(315, this));
        caja->resize(ui::TwipsToPixelsX(1815, this), caja->height());
        caja->installEventFilter(this);
        // i is captured by value, so each box keeps reporting its own index after the loop has
        // moved on. Click shares the handler, so picking an entry searches just as typing does.
        connect(caja, &ui::ComboBox::Change, this, [this, i] { CmbSearch_Change(i); });
        connect(caja, &ui::ComboBox::Click, this, [this, i] { CmbSearch_Change(i); });
        connect(caja, &ui::ComboBox::GotFocus, this, [this, i] { CmbSearch_GotFocus(i); });
        connect(caja, &ui::ComboBox::LostFocus, this, [this, i] { CmbSearch_LostFocus(i); });
        connect(caja, &ui::ComboBox::KeyDown, this, [this, i](int& KeyCode, int Shift) { CmbSearch_KeyDown(i, KeyCode, Shift); });
        // Enter was taken by KeyDown (it narrows the list): it must not reach the default button.
        connect(caja, &ui::ComboBox::KeyPress, this, [](int& KeyAscii) {
            if (KeyAscii == ui::vbKeyReturn) KeyAscii = 0;
        });
        // Must run before push_back, while mCajas.back() is still the previous box; the tab order
        // then follows the box index.
        if (i > 0) QWidget::setTabOrder(mCajas.back(), caja);
        mCajas.push_back(caja);
        mFranjaCajas->setFixedHeight(caja->height());
    }
    return mCajas[static_cast<size_t>(indice)];
}

// Unlike CreaCaja this creates nothing: an index outside the existing boxes gives nullptr, which
// callers have to test.
ui::ComboBox* Lib_FrmCons3::CmbSearch(int indice) const {
    return indice >= 0 && indice < CmbSearchCount() ? mCajas[static_cast<size_t>(indice)] : nullptr;
}

// CmdCancelar_Click must close the window by some way other than reject(), or the two would call
// each other without end.
void Lib_FrmCons3::reject() { CmdCancelar_Click(); }

void Lib_FrmCons3::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The operator starts by typing what they look for; an option list has nothing to narrow.
    ui::ComboBox* caja = CmbSearch(0);
    // Qt shows the children before it sends the window its show event, so isVisible() already
    // gives the real state of the box here.
    if (!vb::Trim(mSqlInicial).isEmpty() && caja && caja->isVisible())
        caja->setFocus(Qt::OtherFocusReason);
    else
        mVista->setFocus(Qt::OtherFocusReason);
}

void Lib_FrmCons3::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Form_Resize();
}

bool Lib_FrmCons3::eventFilter(QObject* watched, QEvent* event) {
    // The window sees every key first (F12 of article lookups).
    if (event->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(event);
        // KeyCode is a local copy that Form_KeyDown may set to 0 to say it took the key. The event
        // then stops here; otherwise F12 goes on to the box or list it was meant for.
        int KeyCode = ui::VbKeyCode(tecla);
        if (KeyCode == ui::vbKeyF12) {
            Form_KeyDown(KeyCode, ui::VbShift(tecla));
            if (KeyCode == 0) return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

int Lib_FrmCons3::AnchoPantallaTwips() const {
    // Uses the screen the window is on, then the primary one, and if there is neither a width of
    // 1024 pixels. The result is in twips, as AnchoVentana expects.
    const QScreen* pantalla = screen() ? screen() : QGuiApplication::primaryScreen();
    const int pixeles = pantalla ? pantalla->availableGeometry().width() : 1024;
    return ui::PixelsToTwipsX(pixeles, this);
}

// If the columns fit, the window is total + 640 wide; otherwise it is the screen less 480. On a
// 15360 twip screen, a total of 5000 makes lista 5360 and the window 5640, while a total of 15000
// makes lista 15360, which does not fit, and gives 14880.
int Lib_FrmCons3::AnchoVentana(double total, int pantalla) {
    const double lista = total + 360;
    return lista + 360 < pantalla ? static_cast<int>(std::lround(lista + 280)) : pantalla - 480;
}

// In "select * from Tabla where x=1", p is 9, desde 13 and the next blank is at 19, so the cut "
// Tabla" is trimmed to "Tabla". Without "from" the result is a null string, and without a later
// blank the name runs to the end.
QString Lib_FrmCons3::TablaDeConsulta(const QString& consulta) {
    const int p = consulta.indexOf(QStringLiteral("from"), 0, Qt::CaseInsensitive);
    if (p < 0) return QString();
    const int desde = p + 4;   // 0-based index of the character after "from"
    // The search starts at p + 5 to step over the blank right after "from"; starting at desde
    // would find that blank and cut an empty name.
    const int q = consulta.indexOf(u' ', p + 5);
    const int hasta = q < 0 ? consulta.size() : q;
    return consulta.mid(desde, std::max(0, hasta - desde)).trimmed();
}

// With a reorder point of 10, a stock of 12 gives 2, 8 gives 3 and exactly 10 gives 4. With a
// reorder point of 0, a stock of 5 gives 1 and a stock of 0 gives 4. Negative reorder points also
// end in 4.
int Lib_FrmCons3::NivelStock(double puntoPedido, double stock) {
    if (puntoPedido == 0 && stock > 0) return 1;
    if (puntoPedido > 0 && stock > puntoPedido) return 2;
    if (puntoPedido > 0 && stock < puntoPedido) return 3;
    return 4;
}
