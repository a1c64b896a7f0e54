// The header boxes' typing, leaving and validation on leave, the delivery-route box, the
// read-only customer box, and whether the article grid holds any line. Enter in a header box is
// in FrmMvVentas_Teclas.cpp.
#include "voucher/FrmMvVentas.h"
#include "common/UtilObjetos.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Keys.h"
#include "platform/ui/VbColor.h"
#include "cpte/ColumnasGrillas.h"
#include <QFrame>

void FrmMvVentas::TxtFields_KeyPress(int Index, int& KeyAscii) {
    ui::TextBox* caja = TxtFields.at(static_cast<size_t>(Index));
    if (caja->DataField().trimmed().left(3).compare(QLatin1String("OBS"), Qt::CaseInsensitive) != 0)
        UtilControles::FiltraTecla(caja, KeyAscii);
    if (KeyAscii == ui::vbKeyReturn) KeyAscii = 0;
}

void FrmMvVentas::TxtFields_LostFocus(int Index) {
    ui::TextBox* caja = TxtFields.at(static_cast<size_t>(Index));
    caja->SetBackColor(ui::vbWhite);
    caja->SetForeColor(ui::vbBlack);
    PicHelp->hide();
}

void FrmMvVentas::TxtFields_Validate(int Index, bool& /*Cancel*/) {
    ui::TextBox* caja = TxtFields.at(static_cast<size_t>(Index));
    // Validated already with the accept key.
    if (!caja->CausesValidation()) return;
    if (TextoEncabezado(QStringLiteral("NUMERO")).trimmed().isEmpty()) return;
    if (caja->Text().trimmed().isEmpty()) return;
    // A refusal does not keep the focus.
    CampoValida(caja);
}

void FrmMvVentas::txtReparto_GotFocus() {
    mCampoActual = txtReparto;
    txtReparto->SetBackColor(ui::vbCyan);
    txtReparto->SetSelStart(0);
    txtReparto->SetSelLength(static_cast<int>(txtReparto->Text().size()));
}

void FrmMvVentas::txtReparto_KeyDown(int& KeyCode, int /*Shift*/) {
    if (!UtilControles::EsTeclaAceptar(KeyCode)) return;
    CampoValida(txtReparto);
    if (!mCampoConError) UtilControles::SiguienteCampo(KeyCode, txtReparto);
}

void FrmMvVentas::txtReparto_LostFocus() { txtReparto->SetBackColor(ui::vbWhite); }

void FrmMvVentas::TxtCliente_KeyPress(int& KeyAscii) { KeyAscii = 0; }

bool FrmMvVentas::HayArticulos() {
    if (!MSFlexGrid2) return false;
    for (int r = 1; r < MSFlexGrid2->Rows(); ++r)
        if (!MSFlexGrid2->TextMatrix(r, ColArticulos::IdArticulo).trimmed().isEmpty()) return true;
    return false;
}
