// The grid's and the editor box's events passed on to the host, with what the control does
// first: the current cell's highlight, paging with the keyboard (Page Up and Down, a second Up
// on the first row or Down on the last), narrow columns skipped by the arrows, and the editor
// box's focus colours. The control never writes a cell's edit anywhere: the host does.
#include "controls/VqDbGrid.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbColor.h"
#include <QMouseEvent>

namespace {

// The low byte is red in these colour values, so 0xFFFF00 is full blue and green.
constexpr long kCian = 0xFFFF00;     // RGB(0, 255, 255)
constexpr long kBlanco = 0xFFFFFF;
constexpr int kAnchoOculto = 20;     // twips: a column this narrow is passed over by the arrows

// The values are bits that add up: left and right held together give 3.
int BotonMouse(Qt::MouseButtons b) {
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

// Also a sum of bits: Ctrl with Alt gives 6.
int Mayusculas(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

}  // namespace

// Call it once per control, since a second call would connect every lambda again and the host
// would get each of those events twice. Key codes travel by reference through the lambdas, so a
// change made by the host reaches the code that raised the event.
void VqDbGrid::ConectaEventos() {
    ui::GridView* v = MSFlexGrid1;
    connect(v, &ui::GridView::Click, this, [this] { MSFlexGrid1_Click(); });
    connect(v, &ui::GridView::DblClick, this, [this] { MSFlexGrid1_DblClick(); });
    connect(v, &ui::GridView::EnterCell, this, [this] { MSFlexGrid1_EnterCell(); });
    connect(v, &ui::GridView::LeaveCell, this, [this] { MSFlexGrid1_LeaveCell(); });
    connect(v, &ui::GridView::GotFocus, this, [this] { MSFlexGrid1_GotFocus(); });
    connect(v, &ui::GridView::LostFocus, this, [this] { MSFlexGrid1_LostFocus(); });
    connect(v, &ui::GridView::RowColChange, this, [this] { MSFlexGrid1_RowColChange(); });
    connect(v, &ui::GridView::KeyDown, this, [this](int& k, int s) { MSFlexGrid1_KeyDown(k, s); });
    connect(v, &ui::GridView::KeyUp, this, [this](int& k, int s) { MSFlexGrid1_KeyUp(k, s); });
    connect(v, &ui::GridView::KeyPress, this, [this](int& a) { MSFlexGrid1_KeyPress(a); });
    // Mouse presses on the cells arrive at the viewport, not at the view itself, so the filter has
    // to sit there.
    v->viewport()->installEventFilter(this);
    connect(txtEdit, &ui::TextBox::Change, this, [this] { txtEdit1_Change(); });
    connect(txtEdit, &ui::TextBox::GotFocus, this, [this] { txtEdit1_GotFocus(); });
    connect(txtEdit, &ui::TextBox::LostFocus, this, [this] { txtEdit1_LostFocus(); });
    connect(txtEdit, &ui::TextBox::KeyDown, this, [this](int& k, int s) { txtEdit1_KeyDown(k, s); });
    connect(txtEdit, &ui::TextBox::KeyPress, this, [this](int& a) { txtEdit1_KeyPress(a); });
    // Without tracking, Qt reports moves only while a button is held.
    txtEdit->setMouseTracking(true);
    txtEdit->installEventFilter(this);
}

// Turns Qt mouse events into the handlers' form, with positions in twips. It only observes: the
// result is the base class's, so the widgets still get their events. For the editor box a release
// counts as the click, and as Qt also sends a release after a double click, the host sees Click,
// DblClick, Click.
bool VqDbGrid::eventFilter(QObject* objeto, QEvent* evento) {
    const auto t = evento->type();
    if (t == QEvent::MouseButtonPress || t == QEvent::MouseMove || t == QEvent::MouseButtonRelease ||
        t == QEvent::MouseButtonDblClick) {
        // The cast is valid because the test above admits mouse event types only.
        auto* m = static_cast<QMouseEvent*>(evento);
        const float x = static_cast<float>(ui::PixelsToTwipsX(static_cast<int>(m->position().x()), this));
        const float y = static_cast<float>(ui::PixelsToTwipsY(static_cast<int>(m->position().y()), this));
        if (objeto == MSFlexGrid1->viewport() && t == QEvent::MouseButtonPress)
            MSFlexGrid1_MouseDown(BotonMouse(m->buttons()), Mayusculas(m->modifiers()), x, y);
        if (objeto == txtEdit) {
            if (t == QEvent::MouseMove) txtEdit1_MouseMove(BotonMouse(m->buttons()), Mayusculas(m->modifiers()), x, y);
            else if (t == QEvent::MouseButtonRelease) txtEdit1_Click();
            else if (t == QEvent::MouseButtonDblClick) txtEdit1_DblClick();
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

// Paints whatever cell is current at the time of the call, so it must be turned off while the cell
// being left is still the current one. Turning it off sets white and normal weight; it doesn't
// bring back a colour the cell had before. With pPintaFilaSel off the cell's look is left alone.
void VqDbGrid::Resalta(bool encendido) {
    if (!pPintaFilaSel) return;
    MsFlexGrid->SetCellBackColor(encendido ? kCian : kBlanco);
    MsFlexGrid->SetCellFontBold(encendido);
}

void VqDbGrid::MSFlexGrid1_Click() {
    Resalta(true);
    // A grid without a host is allowed, so mEventos is tested before every event passed on.
    if (mEventos) mEventos->MsFlexGridClick();
}

void VqDbGrid::MSFlexGrid1_DblClick() {
    if (mEventos) mEventos->MsFlexGridDblClick();
}

void VqDbGrid::MSFlexGrid1_EnterCell() {
    Resalta(true);
    if (mEventos) mEventos->MsFlexGridEnterCell();
}

void VqDbGrid::MSFlexGrid1_GotFocus() {
    if (mEventos) mEventos->MsFlexGridGotFocus();
}

// The highlight goes before the host is told, so a colour the host sets in its handler isn't wiped
// by this call.
void VqDbGrid::MSFlexGrid1_LeaveCell() {
    Resalta(false);
    if (mEventos) mEventos->MSFlexGridLeaveCell();
}

void VqDbGrid::MSFlexGrid1_KeyPress(int& KeyAscii) {
    if (mEventos) mEventos->MSFlexGridKeyPress(KeyAscii);
}

void VqDbGrid::MSFlexGrid1_MouseDown(int Button, int Shift, float X, float Y) {
    if (mEventos) mEventos->MSFlexGridMouseDown(Button, Shift, X, Y);
}

void VqDbGrid::MSFlexGrid1_KeyUp(int& KeyCode, int Shift) {
    // The host gets a local copy of the shift state, so a change to it ends here, while KeyCode is
    // the caller's own variable.
    int shift = Shift;
    if (mEventos) mEventos->MSFlexGridKeyUp(KeyCode, shift);
}

void VqDbGrid::MSFlexGrid1_LostFocus() {
    if (mEventos) mEventos->MsFlexGridLostFocus();
}

void VqDbGrid::MSFlexGrid1_RowColChange() {
    if (mEventos) mEventos->MSFlexGridRowColChange();
}

// Paging by arrows takes two presses at the edge. With the last row current, the first Down sets
// ContAbajo to 1 and the second calls cmdSiguiente_Click and returns it to 0. Up does the same
// with ContArriba on the first row.
void VqDbGrid::MSFlexGrid1_KeyDown(int& KeyCode, int Shift) {
    int shift = Shift;
    // The host sees the key first; a KeyCode it sets to 0 turns the handling below off.
    if (mEventos) mEventos->MSFlexGridKeyDown(KeyCode, shift);
    ui::GridModel& g = *MsFlexGrid;
    switch (KeyCode) {
    case ui::vbKeyPageDown: cmdSiguiente_Click(); break;
    case ui::vbKeyPageUp: cmdAnterior_Click(); break;
    case ui::vbKeyDown:
        // An arrow the other way cancels a press already counted at the opposite edge.
        ContArriba = 0;
        if (g.Row() == g.Rows() - 1) {
            if (ContAbajo == 1) {
                cmdSiguiente_Click();
                ContAbajo = 0;
            } else {
                ++ContAbajo;
            }
        }
        break;
    case ui::vbKeyUp:
        ContAbajo = 0;
        // Row 0 is the header, so 1 is the first row of data.
        if (g.Row() == 1) {
            if (ContArriba == 1) {
                cmdAnterior_Click();
                ContArriba = 0;
            } else {
                ++ContArriba;
            }
        }
        break;
    default: break;
    }
    if (KeyCode == ui::vbKeyRight || KeyCode == ui::vbKeyLeft) {
        const int paso = KeyCode == ui::vbKeyRight ? 1 : -1;
        int destino = g.Col();
        // The search begins at the current column, so a column wide enough stays where it is. With
        // column 3 current at width 0 and column 4 at 1200, Right goes to 4. If no wide column
        // lies that way, destino keeps the current one.
        for (int c = g.Col(); c >= 0 && c < g.Cols(); c += paso)
            if (g.ColWidth(c) > kAnchoOculto) {
                destino = c;
                break;
            }
        if (destino != g.Col()) g.SetCol(destino);
        // Called even when the column hasn't changed, so the highlight is painted again and the
        // host gets an EnterCell for each left or right key.
        MSFlexGrid1_EnterCell();
    }
}

void VqDbGrid::txtEdit1_Change() {
    if (mEventos) mEventos->txtEditChange();
}

void VqDbGrid::txtEdit1_Click() {
    if (mEventos) mEventos->txtEditClick();
}

void VqDbGrid::txtEdit1_DblClick() {
    if (mEventos) mEventos->txtEditDblClick();
}

// The highlight passes from the cell to the box, so that one of them is lit at a time. The cell is
// cleared directly instead of through Resalta, and therefore also when pPintaFilaSel is off.
void VqDbGrid::txtEdit1_GotFocus() {
    MsFlexGrid->SetCellFontBold(false);
    MsFlexGrid->SetCellBackColor(kBlanco);
    txtEdit->SetBackColor(kCian);
    QFont f = txtEdit->font();
    f.setBold(true);
    txtEdit->setFont(f);
    if (mEventos) mEventos->txtEditGotFocus();
}

// Undoes the box's colours alone; the cell below isn't lit again here.
void VqDbGrid::txtEdit1_LostFocus() {
    txtEdit->SetBackColor(kBlanco);
    QFont f = txtEdit->font();
    f.setBold(false);
    txtEdit->setFont(f);
    if (mEventos) mEventos->txtEditLostFocus();
}

void VqDbGrid::txtEdit1_KeyDown(int& KeyCode, int Shift) {
    int shift = Shift;
    if (mEventos) mEventos->txtEditKeyDown(KeyCode, shift);
}

void VqDbGrid::txtEdit1_KeyPress(int& KeyAscii) {
    if (mEventos) mEventos->txtEditKeyPress(KeyAscii);
}

// The box's mouse moves raise the event a host knows by this name.
void VqDbGrid::txtEdit1_MouseMove(int Button, int Shift, float X, float Y) {
    if (mEventos) mEventos->txtEditMouseDown(Button, Shift, X, Y);
}
