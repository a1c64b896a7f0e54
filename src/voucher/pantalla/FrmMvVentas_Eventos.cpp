// The voucher window's event wiring: every control signal goes to its public handler, named as
// the procedures name it, so the operator reaches through Qt what tests call directly. The
// window previews every key for Form_KeyDown. Nothing else happens here.
#include "voucher/FrmMvVentas.h"
#include "voucher/facturacion/CuentaYOrden.h"
#include "common/BarraEstado.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Keys.h"
#include "platform/ui/UtilVqToolbar.h"
#include <QAction>
#include <algorithm>
#include <iterator>
#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <functional>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <QToolButton>

namespace {

// The handlers of one text box.
struct ManejadoresCaja {
    // ConectaCaja calls these six pointers without a null check, so a table must fill them all.
    // The tables are brace-initialised by position: KeyDown, KeyPress, Validate, Change, GotFocus,
    // LostFocus. The last three share one signature, so swapping two of them still compiles and
    // sends the signal to the wrong handler.
    void (FrmMvVentas::*KeyDown)(int&, int);
    void (FrmMvVentas::*KeyPress)(int&);
    void (FrmMvVentas::*Validate)(bool&);
    void (FrmMvVentas::*Change)();
    void (FrmMvVentas::*GotFocus)();
    void (FrmMvVentas::*LostFocus)();
};

// Stores the window and a copy of the handler table in six lambdas. The copy matters because
// callers pass a temporary table that is gone once this returns. The window is also the context
// object, so Qt drops the connections when either it or the box is destroyed.
void ConectaCaja(FrmMvVentas* w, ui::TextBox* caja, const ManejadoresCaja& h) {
    // The key code travels by reference through the lambda. Box and window live in the same
    // thread, so the call is direct and a change made by the handler is visible to the code that
    // raised the signal.
    QObject::connect(caja, &ui::TextBox::KeyDown, w, [w, h](int& k, int s) { (w->*h.KeyDown)(k, s); });
    QObject::connect(caja, &ui::TextBox::KeyPress, w, [w, h](int& a) { (w->*h.KeyPress)(a); });
    // The flag is a reference for the same reason: what the handler writes in it is there when the
    // signal returns to the box.
    QObject::connect(caja, &ui::TextBox::Validate, w, [w, h](bool& c) { (w->*h.Validate)(c); });
    QObject::connect(caja, &ui::TextBox::Change, w, [w, h] { (w->*h.Change)(); });
    QObject::connect(caja, &ui::TextBox::GotFocus, w, [w, h] { (w->*h.GotFocus)(); });
    QObject::connect(caja, &ui::TextBox::LostFocus, w, [w, h] { (w->*h.LostFocus)(); });
}

// The handlers of one detail grid.
struct ManejadoresGrilla {
    // Filled by position as well. Click, DblClick, EnterCell and LeaveCell have the same type, so
    // the compiler does not notice if two of them change places.
    void (FrmMvVentas::*Click)();
    void (FrmMvVentas::*DblClick)();
    void (FrmMvVentas::*KeyDown)(int&, int);
    void (FrmMvVentas::*KeyPress)(int&);
    void (FrmMvVentas::*EnterCell)();
    void (FrmMvVentas::*LeaveCell)();
};

// Takes the view and the model separately because the signals come from both: mouse and keys from
// the view, cell changes from the model. The two must belong to the same grid, or a handler would
// answer the keys of one grid and the cell moves of another.
void ConectaGrilla(FrmMvVentas* w, ui::GridView* vista, ui::GridModel* modelo, const ManejadoresGrilla& h) {
    QObject::connect(vista, &ui::GridView::Click, w, [w, h] { (w->*h.Click)(); });
    QObject::connect(vista, &ui::GridView::DblClick, w, [w, h] { (w->*h.DblClick)(); });
    QObject::connect(vista, &ui::GridView::KeyDown, w, [w, h](int& k, int s) { (w->*h.KeyDown)(k, s); });
    QObject::connect(vista, &ui::GridView::KeyPress, w, [w, h](int& a) { (w->*h.KeyPress)(a); });
    // The model raises the cell events for moves made in code too.
    QObject::connect(modelo, &ui::GridModel::EnterCell, w, [w, h] { (w->*h.EnterCell)(); });
    QObject::connect(modelo, &ui::GridModel::LeaveCell, w, [w, h] { (w->*h.LeaveCell)(); });
}

// Works for a control whose class has a Click signal, looked up on the static type of the pointer.
// The lambda takes no parameters, so arguments the signal may carry are dropped, and the handler
// is called with none.
template <class Control>
void ConectaClick(FrmMvVentas* w, Control* c, void (FrmMvVentas::*handler)()) {
    QObject::connect(c, &Control::Click, w, [w, handler] { (w->*handler)(); });
}

// QPushButton::clicked carries a checked flag; the lambda leaves it out because the handlers take
// no arguments.
void ConectaBoton(FrmMvVentas* w, QPushButton* b, void (FrmMvVentas::*handler)()) {
    QObject::connect(b, &QPushButton::clicked, w, [w, handler] { (w->*handler)(); });
}

// The same arrangement for menu items: the checked flag of QAction::triggered is dropped. It fires
// for a click on the item and for its shortcut alike.
void ConectaMenu(FrmMvVentas* w, QAction* a, void (FrmMvVentas::*handler)()) {
    QObject::connect(a, &QAction::triggered, w, [w, handler] { (w->*handler)(); });
}

// Key presses of a plain Qt widget handed to a window handler as VB key code and shift; a key
// the handler zeroes is consumed.
class TeclasDe : public QObject {
public:
    // The parent owns the filter and deletes it with itself, so the caller keeps no pointer. The
    // callback must not outlive what it captures.
    TeclasDe(QObject* parent, std::function<void(int&, int)> handler) : QObject(parent), handler_(std::move(handler)) {}
    bool eventFilter(QObject* obj, QEvent* ev) override {
        if (ev->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(ev);
            // A local copy that the handler receives by reference; zeroing it is how the handler
            // reports that it used the key.
            int KeyCode = ui::VbKeyCode(k);
            handler_(KeyCode, ui::VbShift(k));
            // Returning true stops the event before the widget sees it. Otherwise the base class
            // returns false and the widget goes on with its own handling, such as moving the
            // selection in a list.
            if (KeyCode == 0) return true;
        }
        return QObject::eventFilter(obj, ev);
    }

private:
    std::function<void(int&, int)> handler_;
};

// The focus coming into a widget handed to a window handler.
class FocoDe : public QObject {
public:
    FocoDe(QObject* parent, std::function<void()> handler) : QObject(parent), handler_(std::move(handler)) {}
    bool eventFilter(QObject* obj, QEvent* ev) override {
        // The callback runs before the widget has processed its own focus event. The event is
        // passed on whatever the callback does, since swallowing it would leave the widget without
        // its normal focus handling.
        if (ev->type() == QEvent::FocusIn) handler_();
        return QObject::eventFilter(obj, ev);
    }

private:
    std::function<void()> handler_;
};

}  // namespace

// Needs the controls, the menu actions and the control arrays to exist already: it dereferences
// several of them and loops over the arrays at their present size. It is meant to run once per
// window, because a second call would connect the lambdas again and run the handlers twice for one
// signal.
void FrmMvVentas::ConectaEventos() {
    using F = FrmMvVentas;
    // One set of handlers serves the whole array, told apart by the position of the box. The index
    // is zero-based and captured by value, so the third box calls TxtFields_KeyDown with Index 2,
    // whatever i has become since.
    for (size_t i = 0; i < TxtFields.size(); ++i) {
        ui::TextBox* caja = TxtFields[i];
        const int Index = static_cast<int>(i);
        connect(caja, &ui::TextBox::KeyDown, this, [this, Index](int& k, int s) { TxtFields_KeyDown(Index, k, s); });
        connect(caja, &ui::TextBox::KeyPress, this, [this, Index](int& a) { TxtFields_KeyPress(Index, a); });
        connect(caja, &ui::TextBox::Validate, this, [this, Index](bool& c) { TxtFields_Validate(Index, c); });
        connect(caja, &ui::TextBox::Change, this, [this, Index] { TxtFields_Change(Index); });
        connect(caja, &ui::TextBox::GotFocus, this, [this, Index] { TxtFields_GotFocus(Index); });
        connect(caja, &ui::TextBox::LostFocus, this, [this, Index] { TxtFields_LostFocus(Index); });
    }
    // These single boxes have handlers without an index, so they go through ConectaCaja. The order
    // inside the braces must follow ManejadoresCaja.
    ConectaCaja(this, txtEdit, {&F::txtEdit_KeyDown, &F::txtEdit_KeyPress, &F::txtEdit_Validate, &F::txtEdit_Change,
                                &F::txtEdit_GotFocus, &F::txtEdit_LostFocus});
    ConectaCaja(this, txtEdit2, {&F::txtEdit2_KeyDown, &F::txtEdit2_KeyPress, &F::txtEdit2_Validate,
                                 &F::txtEdit2_Change, &F::txtEdit2_GotFocus, &F::txtEdit2_LostFocus});
    ConectaCaja(this, txtEdit3, {&F::txtEdit3_KeyDown, &F::txtEdit3_KeyPress, &F::txtEdit3_Validate,
                                 &F::txtEdit3_Change, &F::txtEdit3_GotFocus, &F::txtEdit3_LostFocus});
    ConectaCaja(this, TxtAux1, {&F::TxtAux1_KeyDown, &F::TxtAux1_KeyPress, &F::TxtAux1_Validate, &F::TxtAux1_Change,
                                &F::TxtAux1_GotFocus, &F::TxtAux1_LostFocus});
    ConectaCaja(this, TxtAux2, {&F::TxtAux2_KeyDown, &F::TxtAux2_KeyPress, &F::TxtAux2_Validate, &F::TxtAux2_Change,
                                &F::TxtAux2_GotFocus, &F::TxtAux2_LostFocus});
    ConectaCaja(this, TxtAux3, {&F::TxtAux3_KeyDown, &F::TxtAux3_KeyPress, &F::TxtAux3_Validate, &F::TxtAux3_Change,
                                &F::TxtAux3_GotFocus, &F::TxtAux3_LostFocus});
    ConectaCaja(this, txtReparto, {&F::txtReparto_KeyDown, &F::txtReparto_KeyPress, &F::txtReparto_Validate,
                                   &F::txtReparto_Change, &F::txtReparto_GotFocus, &F::txtReparto_LostFocus});

    // View and model carry the same number in each of these three calls, and the handlers in the
    // braces follow the order of ManejadoresGrilla.
    ConectaGrilla(this, VistaGrid1, MSFlexGrid1, {&F::MSFlexGrid1_Click, &F::MSFlexGrid1_DblClick,
                                                  &F::MSFlexGrid1_KeyDown, &F::MSFlexGrid1_KeyPress,
                                                  &F::MSFlexGrid1_EnterCell, &F::MSFlexGrid1_LeaveCell});
    ConectaGrilla(this, VistaGrid2, MSFlexGrid2, {&F::MSFlexGrid2_Click, &F::MSFlexGrid2_DblClick,
                                                  &F::MSFlexGrid2_KeyDown, &F::MSFlexGrid2_KeyPress,
                                                  &F::MSFlexGrid2_EnterCell, &F::MSFlexGrid2_LeaveCell});
    ConectaGrilla(this, VistaGrid3, MSFlexGrid3, {&F::MSFlexGrid3_Click, &F::MSFlexGrid3_DblClick,
                                                  &F::MSFlexGrid3_KeyDown, &F::MSFlexGrid3_KeyPress,
                                                  &F::MSFlexGrid3_EnterCell, &F::MSFlexGrid3_LeaveCell});
    // The grids' focus: a visible editor is written back into the cell.
    connect(VistaGrid1, &ui::GridView::GotFocus, this, [this] { MSFlexGrid1_GotFocus(); });
    connect(VistaGrid2, &ui::GridView::GotFocus, this, [this] { MSFlexGrid2_GotFocus(); });
    connect(VistaGrid3, &ui::GridView::GotFocus, this, [this] { MSFlexGrid3_GotFocus(); });
    // The tab control's Click carries the tab that was current before.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this, anterior = SSTab1->currentIndex()](int actual) mutable {
        // Qt reports only the new tab, so the lambda keeps the last one in its own captured
        // variable, which starts at the tab current during wiring. Going from tab 0 to tab 2,
        // previo becomes 0, anterior becomes 2 and SSTab1_Click receives 0.
        const int previo = anterior;
        // Updated before the handler is called: if SSTab1_Click itself changes the tab, the nested
        // signal already finds the right previous tab.
        anterior = actual;
        SSTab1_Click(previo);
    });

    connect(CmbTC, &ui::ComboBox::Click, this, [this] { CmbTC_Click(); });
    connect(CmbTC, &ui::ComboBox::KeyDown, this, [this](int& k, int s) { CmbTC_KeyDown(k, s); });
    connect(CmbTC, &ui::ComboBox::KeyPress, this, [this](int& a) { CmbTC_KeyPress(a); });
    connect(CmbTC, &ui::ComboBox::GotFocus, this, [this] { CmbTC_GotFocus(); });
    connect(CmbTC, &ui::ComboBox::LostFocus, this, [this] { CmbTC_LostFocus(); });
    ConectaClick(this, CmbMoneda, &F::CmbMoneda_Click);
    connect(CmbMoneda, &ui::ComboBox::Validate, this, [this](bool& c) { CmbMoneda_Validate(c); });
    connect(CmbMoneda, &ui::ComboBox::KeyPress, this, [this](int& a) { CmbMoneda_KeyPress(a); });
    connect(CmbMoneda, &ui::ComboBox::KeyDown, this, [this](int& k, int s) { CmbMoneda_KeyDown(k, s); });
    ConectaClick(this, CboPDV, &F::CboPDV_Click);

    // One handler receives the toolbar's buttons as text. MnuGrabar_Click and MnuSalir_Click call
    // the same handler with "GRABAR" and "CERRAR".
    connect(UtilVq1, &ui::UtilVqToolbar::click, this, [this](const QString& b) { UtilVq1_click(b); });
    // These buttons are numbered from 1, unlike the text box arrays: the action at position 0
    // calls TbrCargaCpte_ButtonClick with Index 1. Reordering the array changes the number a
    // button sends.
    for (size_t i = 0; i < BotonesCarga.size(); ++i)
        connect(BotonesCarga[i], &QAction::triggered, this,
                [this, Index = static_cast<int>(i) + 1] { TbrCargaCpte_ButtonClick(Index); });
    // Numbered from 1 too, so the last action sends the size of the array.
    for (size_t i = 0; i < BotonesImp.size(); ++i)
        connect(BotonesImp[i], &QAction::triggered, this,
                [this, Index = static_cast<int>(i) + 1] { TbarImp_ButtonClick(Index); });

    ConectaClick(this, ChkServiciosExentos, &F::ChkServiciosExentos_Click);
    ConectaClick(this, ChkInsumosExentos, &F::ChkInsumosExentos_Click);
    ConectaClick(this, ChkOtrosExentos, &F::ChkOtrosExentos_Click);
    ConectaClick(this, ChkReparto, &F::ChkReparto_Click);
    ConectaClick(this, ChkCodigoBarra, &F::ChkCodigoBarra_Click);
    // Zero-based like TxtFields, but only focus and KeyPress are wired for these boxes.
    for (size_t i = 0; i < txtBlKG.size(); ++i) {
        const int Index = static_cast<int>(i);
        connect(txtBlKG[i], &ui::TextBox::GotFocus, this, [this, Index] { txtBlKG_GotFocus(Index); });
        connect(txtBlKG[i], &ui::TextBox::KeyPress, this, [this, Index](int& a) { txtBlKG_KeyPress(Index, a); });
        connect(txtBlKG[i], &ui::TextBox::LostFocus, this, [this, Index] { txtBlKG_LostFocus(Index); });
    }
    ConectaBoton(this, CMDOK, &F::cmdOK_Click);
    // The list is watched through an event filter, which turns its key presses into the code and
    // shift that List3_KeyDown takes. The list is the filter's parent and so frees it.
    List3->installEventFilter(new TeclasDe(List3, [this](int& k, int s) { List3_KeyDown(k, s); }));
    // Connected directly because QToolButton does not derive from QPushButton, the type
    // ConectaBoton takes.
    connect(CmdCerrarAux, &QToolButton::clicked, this, [this] { CmdCerrarAux_Click(); });
    // The menu entries are numbered from 1, as the toolbar buttons are.
    for (size_t i = 0; i < MenuTipoConsulta.size(); ++i)
        connect(MenuTipoConsulta[i], &QAction::triggered, this,
                [this, Index = static_cast<int>(i) + 1] { TBarTipoConsulta_ButtonMenuClick(Index); });
    connect(TxtCliente, &ui::TextBox::KeyPress, this, [this](int& a) { TxtCliente_KeyPress(a); });
    ConectaClick(this, ChkMarca, &F::ChkMarca_Click);
    connect(TxtMarca_Nombre, &ui::TextBox::KeyDown, this, [this](int& k, int s) { TxtMarca_Nombre_KeyDown(k, s); });
    connect(TxtMarca_Nombre, &ui::TextBox::GotFocus, this, [this] { TxtMarca_Nombre_GotFocus(); });
    connect(TxtMarca_CodArtProv, &ui::TextBox::KeyDown, this,
            [this](int& k, int s) { TxtMarca_CodArtProv_KeyDown(k, s); });
    connect(TxtMarca_CodArtProv, &ui::TextBox::GotFocus, this, [this] { TxtMarca_CodArtProv_GotFocus(); });
    connect(TxtMarca_CodArtProv, &ui::TextBox::Validate, this, [this](bool& c) { TxtMarca_CodArtProv_Validate(c); });
    connect(TxtMarca_Cantidad, &ui::TextBox::KeyDown, this, [this](int& k, int s) { TxtMarca_Cantidad_KeyDown(k, s); });
    connect(TxtMarca_Cantidad, &ui::TextBox::Validate, this, [this](bool& c) { TxtMarca_Cantidad_Validate(c); });
    connect(TxtMarca_Cantidad, &ui::TextBox::GotFocus, this, [this] { TxtMarca_Cantidad_GotFocus(); });
    // The three boxes share one LostFocus handler, which gets the box that lost the focus as its
    // argument instead of an index.
    for (ui::TextBox* caja : {TxtMarca_Nombre, TxtMarca_CodArtProv, TxtMarca_Cantidad})
        connect(caja, &ui::TextBox::LostFocus, this, [this, caja] { TxtMarca_LostFocus(caja); });
    connect(ListBuscaTextual, &ui::ListBox::KeyDown, this, [this](int& k, int s) { ListBuscaTextual_KeyDown(k, s); });
    ConectaBoton(this, CmdAceptarMarca, &F::CmdAceptarMarca_Click);
    ConectaClick(this, ChkLote, &F::ChkLote_Click);
    ConectaClick(this, ChkStockDeposito, &F::ChkStockDeposito_Click);
    ConectaClick(this, ChkUltimosDiez, &F::ChkUltimosDiez_Click);
    ConectaClick(this, ChkCambiar, &F::ChkCambiar_Click);
    ConectaClick(this, ChkMiPymeRechazado, &F::ChkMiPymeRechazado_Click);
    ConectaClick(this, chkDatosImg, &F::chkDatosImg_Click);
    ConectaBoton(this, CmdPesar, &F::CmdPesar_Click);
    ConectaBoton(this, CmdConsultar, &F::CmdConsultar_Click);
    ConectaBoton(this, CmdSaldo, &F::CmdSaldo_Click);
    ConectaBoton(this, CmdFicha, &F::CmdFicha_Click);
    ConectaBoton(this, CmdLista, &F::CmdLista_Click);
    ConectaBoton(this, cmdAbrirInfoRep, &F::cmdAbrirInfoRep_Click);
    ConectaBoton(this, cmdRecalComision, &F::cmdRecalComision_Click);
    connect(cmdCerrarInfo, &QToolButton::clicked, this, [this] { cmdCerrarInfo_Click(); });

    // The tab control's focus, on the control or its tab bar.
    auto* foco = new FocoDe(SSTab1, [this] { SSTab1_GotFocus(); });
    // One filter object serves both widgets, so focus landing on either one calls SSTab1_GotFocus.
    // Focus going to a control inside a page is not reported here.
    SSTab1->installEventFilter(foco);
    SSTab1->tabBar()->installEventFilter(foco);
    connect(StatB, &BarraEstado::PanelDblClick, this, [this](int Panel) { StatB_PanelDblClick(Panel); });

    ConectaMenu(this, MnuGrabar, &F::MnuGrabar_Click);
    // This menu array counts from 0, not from 1: the first item calls MnuComprobante1_Click with
    // Index 0.
    for (size_t i = 0; i < MnuComprobante1.size(); ++i)
        connect(MnuComprobante1[i], &QAction::triggered, this,
                [this, Index = static_cast<int>(i)] { MnuComprobante1_Click(Index); });
    ConectaMenu(this, mnu_CbzaCtaCte, &F::mnu_CbzaCtaCte_Click);
    ConectaMenu(this, MnuTransParciales, &F::MnuTransParciales_Click);
    ConectaMenu(this, MnuComprobante6, &F::MnuComprobante6_Click);
    ConectaMenu(this, MnuInsertar, &F::MnuInsertar_Click);
    ConectaMenu(this, MnuImportar, &F::MnuImportar_Click);
    // Back to numbering from 1, because these are toolbar buttons.
    for (size_t i = 0; i < BotonesPedidos.size(); ++i)
        connect(BotonesPedidos[i], &QAction::triggered, this,
                [this, Index = static_cast<int>(i) + 1] { TBPedidos_ButtonClick(Index); });
    ConectaMenu(this, MnuInsertarBorrador, &F::MnuInsertarBorrador_Click);
    ConectaMenu(this, Mnu_LeerBalanza, &F::Mnu_LeerBalanza_Click);
    ConectaMenu(this, Mnu_ConfigBalanza, &F::Mnu_ConfigBalanza_Click);
    ConectaMenu(this, MnuRelacionadosVenta, &F::MnuRelacionadosVenta_Click);
    ConectaMenu(this, MnuDatosZona, &F::MnuDatosZona_Click);
    ConectaMenu(this, Mnu_CambiarUnidadNegocio, &F::Mnu_CambiarUnidadNegocio_Click);
    ConectaMenu(this, MnuSalir, &F::MnuSalir_Click);
    ConectaMenu(this, MnuEgresosCaja, &F::MnuEgresosCaja_Click);
    ConectaMenu(this, mnuFhOperativa, &F::mnuFhOperativa_Click);
    ConectaMenu(this, mnuCierreZ, &F::mnuCierreZ_Click);
    ConectaMenu(this, Mnu_CambiarUsuarios, &F::Mnu_CambiarUsuarios_Click);
    ConectaMenu(this, MnuModoTrabajo, &F::MnuModoTrabajo_Click);
    ConectaMenu(this, MnuOrdenesdeTrabajo, &F::MnuOrdenesdeTrabajo_Click);
    ConectaMenu(this, MnuOperRemitosPendientes, &F::MnuOperRemitosPendientes_Click);
    ConectaMenu(this, MnuOperRemitosPendientesContado, &F::MnuOperRemitosPendientesContado_Click);
    ConectaMenu(this, MnuNotasdePedido, &F::MnuNotasdePedido_Click);
    ConectaMenu(this, MnuPresupuestos, &F::MnuPresupuestos_Click);
    ConectaMenu(this, MnuBonos, &F::MnuBonos_Click);
    ConectaMenu(this, MnuMutuales, &F::MnuMutuales_Click);
    ConectaMenu(this, MnuProforma, &F::MnuProforma_Click);
    ConectaMenu(this, mnuFacturasTr, &F::mnuFacturasTr_Click);
    // The filter goes on the application because Qt delivers a key to the focused control, and a
    // filter on the window alone would miss it. Application filters run before those of the widget
    // itself, so Form_KeyDown comes ahead of the List3 filter. It also means eventFilter sees the
    // events of other windows and has to sort them out.
    qApp->installEventFilter(this);
}

// Key preview: every key pressed in the window reaches Form_KeyDown before the control that has
// the focus; a key it consumes goes no further. A key that a control leaves to its parents comes
// back through here, for each of them, as the same event: it is previewed only once.
bool FrmMvVentas::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type tipo = event->type();
    // While the program loads an invoice on behalf of a supplier, the operator's keys and clicks
    // on the window would edit the grid being filled: they are dropped.
    if (voucher::CargaCuentaYOrdenEnCurso() &&
        (tipo == QEvent::KeyPress || tipo == QEvent::ShortcutOverride || tipo == QEvent::MouseButtonPress ||
         tipo == QEvent::MouseButtonDblClick)) {
        auto* w = qobject_cast<QWidget*>(watched);
        // isAncestorOf is false for a child that is a window of its own, so a dialog opened from
        // here keeps its keys and clicks during the load.
        if (w && (w == this || isAncestorOf(w))) return true;
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    // Lets through what is not a widget of this window. Qt first hands a key to the native window
    // object, which is not a QWidget; that pass ends here, and the preview happens when the event
    // reaches the focused widget.
    if (!w || (w != this && !isAncestorOf(w))) return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // The window's menu shortcuts go to their items whatever box or grid has the focus: a box
        // does not take Ctrl+Z, Ctrl+C or Ctrl+A for its own undo, copy or select-all (its
        // context menu keeps them).
        const QKeySequence tecla(static_cast<QKeyEvent*>(event)->keyCombination());
        // Asked for again on each such event, so a shortcut or an enabled state that has changed
        // since the last key is taken into account.
        const QList<QAction*> atajos = AtajosVentana();
        const bool delMenu = std::any_of(atajos.cbegin(), atajos.cend(), [&tecla](const QAction* a) {
            return a->isEnabled() && a->shortcut() == tecla;
        });
        // With no enabled action on that exact key, the box may claim it. When the Ctrl+Z item is
        // disabled, for example, the box gets its own undo back.
        if (!delMenu) return false;
        // Both steps are needed. An ignored override tells Qt that no control wants the key, so
        // the shortcut fires; returning true keeps the box from seeing the event and accepting it.
        event->ignore();
        return true;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    QWidget* anterior = mTeclaVista.receptor.data();
    // A repeat must match the event, the key and a receiver above the first one. The address alone
    // is not enough, since a later event can reuse it: a new press in the same box has w equal to
    // anterior and is previewed again. If a key goes from a box to its panel and then to the
    // window, both later passes return false here.
    if (event == mTeclaVista.evento && key->key() == mTeclaVista.tecla && anterior && w != anterior &&
        w->isAncestorOf(anterior))
        return false;
    // Remembers the first receiver only. The passes through its parents return before this line,
    // so they are still compared with the control where the key started.
    mTeclaVista = {event, key->key(), w};
    int KeyCode = ui::VbKeyCode(key);
    // Zero means the key has no VB code. It has to leave before Form_KeyDown, because afterwards
    // zero means consumed and the key would be lost.
    if (KeyCode == 0) return false;
    Form_KeyDown(KeyCode, ui::VbShift(key));
    // Only zero counts. If the handler changes the code to another value, the control still
    // receives the original event.
    if (KeyCode != 0) return false;
    // The accepted mark together with true makes Qt stop here and not offer the key to the parent
    // widgets.
    event->accept();
    return true;
}

// Goes through the toolbar's handler, so saving from the menu and from the button follows one
// path. The text must match what UtilVq1_click expects.
void FrmMvVentas::MnuGrabar_Click() { UtilVq1_click(QStringLiteral("GRABAR")); }

// Leaves by the toolbar's close path, like the button.
void FrmMvVentas::MnuSalir_Click() { UtilVq1_click(QStringLiteral("CERRAR")); }
