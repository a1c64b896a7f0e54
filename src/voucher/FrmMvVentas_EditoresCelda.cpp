// The cell editors' end of an edit: colours back, and the article-grid editor validated when the
// focus moves away (a refusal does not keep the focus).
#include "FrmMvVentas.h"
#include "platform/ui/Controls.h"
#include "platform/ui/VbColor.h"

void FrmMvVentas::txtEdit_LostFocus() {
    txtEdit->SetBackColor(ui::vbWhite);
    txtEdit->SetForeColor(ui::vbBlack);
}

void FrmMvVentas::txtEdit2_LostFocus() {
    txtEdit2->SetBackColor(ui::vbWhite);
    txtEdit2->SetForeColor(ui::vbBlack);
    PicCalc->hide();
}

void FrmMvVentas::txtEdit2_Validate(bool& /*Cancel*/) {
    // Esc hides the editor before the focus leaves it: a discarded edit is not validated.
    if (txtEdit2->isHidden()) return;
    CampoValida(txtEdit2);
}
