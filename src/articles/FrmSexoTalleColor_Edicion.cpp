// Typing the quantities of the size, colour and sex dialog: the editor laid over a cell of the
// quantity column, when it opens, what it takes, how its text reaches the cell and how the keys
// move through the grid. The grid itself is never typed into and never adds or removes rows.
#include "articles/FrmSexoTalleColor.h"
#include "common/ModGlobal_SeparadorDecimal.h"
#include "common/UtilObjetos.h"
#include "common/UtilTexto.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Keys.h"
#include "platform/vb/VbError.h"

void FrmSexoTalleColor::MsflexGridEdt(ui::GridModel* MsFlexGrid, ui::TextBox* Edt, int KeyAscii) {
    ui::GridModel& g = *MsFlexGrid;
    if (g.Col() != ColCantidad) return;
    if (KeyAscii == ui::vbKeyReturn && g.Col() == g.Cols() - 2 && g.Row() != g.Rows() - 1)
        g.SetCurrentCell(g.Row() + 1, ColCantidad);
    // A key up to the blank opens on the cell's text; a typed character replaces it.
    Edt->SetText(KeyAscii >= 0 && KeyAscii <= ui::vbKeySpace ? g.Text() : QString(QChar(KeyAscii)));
    Edt->setCursorPosition(static_cast<int>(Edt->Text().size()));
    Edt->setGeometry(VistaGrilla->CurrentCellRect());
    Edt->show();
    Edt->raise();
    VerificaScroll();
    Edt->setFocus();
}

void FrmSexoTalleColor::VerificaScroll() {
    ui::GridModel& g = MSFlexGrid1;
    // Headless (no size known yet) there is nothing to scroll.
    if (g.Height() > 0 && g.CellTop() + g.CellHeight() > g.Height()) g.SetTopRow(g.TopRow() + 1);
}

void FrmSexoTalleColor::DevuelveEditor() {
    if (txtEdit->isHidden()) return;
    MSFlexGrid1.SetText(txtEdit->Text());
    txtEdit->hide();
}

void FrmSexoTalleColor::EditKeyCode(ui::GridModel* MsFlexGrid, ui::TextBox* Edt, int KeyCode, int) {
    ui::GridModel& g = *MsFlexGrid;
    // The commit runs at once, before the move: the grid taking the focus would do the same.
    const auto aLaGrilla = [&] {
        if (Edt == txtEdit) DevuelveEditor();
        VistaGrilla->setFocus();
    };
    const auto pasoTecla = [&] {
        switch (KeyCode) {
        case ui::vbKeyReturn:
            aLaGrilla();
            if (g.Col() == ColCantidad && g.Row() < g.Rows() - 1) g.SetRow(g.Row() + 1);
            break;
        case ui::vbKeyEscape:
            // The typed text is dropped: the cell keeps its value.
            Edt->hide();
            VistaGrilla->setFocus();
            break;
        case ui::vbKeyUp:
            aLaGrilla();
            if (g.Row() > 1) g.SetRow(g.Row() - 1);
            break;
        case ui::vbKeyDown:
            aLaGrilla();
            if (g.Row() < g.Rows() - 1) g.SetCurrentCell(g.Row() + 1, 0);
            break;
        default: break;
        }
    };
    vb::RunTrapped({pasoTecla, [this] { VerificaScroll(); }}, [](const vb::VbError& e) {
        if (e.Number == vb::ErrInvalidCall) return static_cast<int>(vb::TrapIgnore);
        return UtilTexto().DialogoError(e, ui::vbAbortRetryIgnore, QStringLiteral("EditKeyCode"));
    });
}

void FrmSexoTalleColor::MSFlexGrid1_KeyPress(int& KeyAscii) { MsflexGridEdt(&MSFlexGrid1, txtEdit, KeyAscii); }

void FrmSexoTalleColor::MSFlexGrid1_DblClick() {
    ui::GridModel& g = MSFlexGrid1;
    // Neither a suspended member nor the empty last row opens on a double click.
    if (g.CellBackColor() == kRojo || g.TextMatrix(g.Row(), ColArticulo).isEmpty()) return;
    MsflexGridEdt(&g, txtEdit, ui::vbKeySpace);
}

void FrmSexoTalleColor::MSFlexGrid1_GotFocus() {
    vb::RunIgnoringErrors({[this] { DevuelveEditor(); }});
}

void FrmSexoTalleColor::MSFlexGrid1_LeaveCell() { DevuelveEditor(); }

void FrmSexoTalleColor::MSFlexGrid1_EnterCell() {
    vb::RunIgnoringErrors({[this] {
        lbldetalle->SetCaption(QStringLiteral("Articulo: ") + MSFlexGrid1.TextMatrix(MSFlexGrid1.Row(), ColDescripcion));
    }});
}

void FrmSexoTalleColor::txtEdit_KeyDown(int& KeyCode, int Shift) {
    if (!UtilControles::EsTeclaFinEdicion(KeyCode)) return;
    const int tecla = KeyCode;
    KeyCode = 0;
    EditKeyCode(&MSFlexGrid1, txtEdit, tecla, 0);
}

void FrmSexoTalleColor::txtEdit_KeyPress(int& KeyAscii) {
    // Enter and Escape were handled by KeyDown: they must not reach the grid under the editor.
    if (KeyAscii == ui::vbKeyReturn || KeyAscii == ui::vbKeyEscape) {
        KeyAscii = 0;
        return;
    }
    if (MSFlexGrid1.Col() <= 0) return;
    if (KeyAscii != ',' && KeyAscii != '.') return;
    const QChar separador = ModGlobal::SeparadorDecimal().at(0);
    KeyAscii = txtEdit->Text().trimmed().contains(separador) ? 0 : separador.unicode();
}
