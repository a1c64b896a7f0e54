// The cell editors' end of an edit: colours back, and the article-grid editor validated when the
// focus moves away (a refusal does not keep the focus); the last-sales list under the price.
#include "voucher/FrmMvVentas.h"
#include "platform/db/Ado.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Keys.h"
#include "platform/ui/VbColor.h"
#include "platform/vb/Conversions.h"
#include "cpte/ColumnasGrillas.h"
#include <QFrame>
#include <QGroupBox>
#include <QListWidget>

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
    // Its key already validated this value and is moving on.
    if (mEditorValidadoPorTecla) return;
    // Nothing typed over what the cell holds (or holds again after a refusal): nothing to validate,
    // and the line is not recomputed by leaving it.
    if (txtEdit2->Text() == MSFlexGrid2->Text()) return;
    CampoValida(txtEdit2);
}

// The last sales of the line's article to the customer, listed under the editor while a unit
// price is typed; the list is rebuilt at every change and not filtered by the text.
void FrmMvVentas::txtEdit2_Change() {
    if (ChkUltimosDiez->Value() == 0) return;
    if (MSFlexGrid2->Col() != ColArticulos::Importe || txtEdit2->Text().isEmpty()) {
        List3->clear();
        List3->hide();
        return;
    }
    List3->hide();
    if (mRsUltimasVentas.State() == ado::adStateClosed || mRsUltimasVentas.RecordCount() < 1) {
        List3->clear();
        return;
    }
    const auto blancos = [](int n) { return QString(n, QLatin1Char(' ')); };
    const auto campo = [this](int i) { return vb::CStr(mRsUltimasVentas.Fields(i).Value); };
    List3->clear();
    List3->addItem(QStringLiteral("Fecha") + blancos(15) + QStringLiteral("TC IdComprobante") + blancos(15) +
                   QStringLiteral("Cantidad") + QLatin1Char('\t') + QStringLiteral("Importe S/IVA"));
    mRsUltimasVentas.MoveFirst();
    while (!mRsUltimasVentas.EOF_()) {
        List3->show();
        List3->raise();
        const int arriba = FrmCB->height() + FrmEnc->height() + txtEdit2->y() + txtEdit2->height();
        List3->move(List3->x(), arriba);
        List3->addItem(campo(2) + blancos(6) + campo(0) + blancos(1) + campo(1) + blancos(18) + campo(6) +
                       blancos(19) + campo(7) + blancos(500) + campo(7));
        mRsUltimasVentas.MoveNext();
    }
}

// Enter on a sale of the list: its price without VAT (the copy past the visible width) into the
// editor, which is then validated.
void FrmMvVentas::List3_KeyDown(int& KeyCode, int /*Shift*/) {
    if (KeyCode != ui::vbKeyReturn) return;
    const QListWidgetItem* item = List3->currentItem();
    txtEdit2->SetText(item ? item->text().mid(399).trimmed() : QString());
    txtEdit2->SetBackColor(ui::vbWhite);
    List3->hide();
    txtEdit2->setFocus(Qt::OtherFocusReason);
    CampoValida(txtEdit2);
}
