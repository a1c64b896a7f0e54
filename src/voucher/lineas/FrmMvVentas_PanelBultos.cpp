// The packages-and-kilos box over the quantity of an article line sold by packages of varying
// weight: the packages are stored as typed, then the kilos become the line's quantity through the
// article grid's editor, as if the operator had typed them there and pressed Enter.
#include "voucher/FrmMvVentas.h"
#include "data/ModGlobal_Configuracion.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Keys.h"
#include "platform/ui/VbColor.h"
#include "platform/vb/VbError.h"
#include "voucherdata/ClsCmnCptes.h"
#include "cpte/ColumnasGrillas.h"
#include <QFrame>

namespace A = ColArticulos;

void FrmMvVentas::txtBlKG_GotFocus(int Index) {
    ui::TextBox* caja = txtBlKG.at(static_cast<size_t>(Index));
    caja->SetBackColor(ModGlobal::gColorFondo);
    caja->SetForeColor(ModGlobal::gColorLetra);
    caja->SetSelStart(0);
    caja->SetSelLength(static_cast<int>(caja->Text().trimmed().size()));
    txtBlKG.at(Index == 0 ? 1 : 0)->SetBackColor(ui::vbWhite);
}

void FrmMvVentas::txtBlKG_KeyPress(int Index, int& KeyAscii) {
    if (KeyAscii != ui::vbKeyReturn) return;
    campovalida3(Index);
    KeyAscii = 0;
}

void FrmMvVentas::txtBlKG_LostFocus(int Index) {
    campovalida3(Index);
    if (Index != 0) PctBLKG->hide();
}

void FrmMvVentas::cmdOK_Click() {
    campovalida3(1);
    PctBLKG->hide();
}

void FrmMvVentas::campovalida3(int Index) {
    // Nothing while the lines are being totalled or checked, or once the box was closed (the
    // focus loss that follows an Enter in the kilos box must not store them a second time).
    if (mRevalidando || PctBLKG->isHidden()) return;
    ui::GridModel& g = *MSFlexGrid2;
    if (Index == 0) {
        vb::RunIgnoringErrors({
            [&] { mEditandoBultosKilos = false; },
            [&] { g.SetTextMatrix(g.Row(), A::CantBL, txtBlKG[0]->Text()); },
            [&] { txtBlKG[1]->setFocus(Qt::OtherFocusReason); },
        });
        return;
    }
    const QString kilos = txtBlKG[1]->Text();
    vb::RunIgnoringErrors({
        [&] { mEditandoBultosKilos = true; },
        [&] { txtEdit2->SetVisible(true); },
        [&] {
            g.SetTextMatrix(g.Row(), A::Cantidad, kilos);
            g.SetTextMatrix(g.Row(), A::CantidadEquiv, kilos);
        },
        [&] {
            mCmnCptes->TextPropiedades(*txtEdit2, A::Cantidad);
            txtEdit2->SetText(kilos);
        },
        [&] { CampoValida(txtEdit2); },
        [&] {
            PctBLKG->hide();
            mEditandoBultosKilos = false;
        },
        [&] { VistaGrid2->setFocus(Qt::OtherFocusReason); },
        [&] {
            int enter = ui::vbKeyReturn;
            EditKeyCode(MSFlexGrid2, txtEdit2, enter, 0);
        },
        [&] { mEditandoBultosKilos = false; },
    });
}
