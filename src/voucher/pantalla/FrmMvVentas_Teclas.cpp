// The window's keys and the header boxes' confirm key: Form_KeyDown passes the keys the menus do
// not own to the toolbar; Enter in a header box validates it and moves on to the next box.
#include "voucher/FrmMvVentas.h"
#include "voucher/pantalla/FrmMvVentas_Teclas.h"
#include "common/UtilObjetos.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Keys.h"
#include "platform/ui/UtilVqToolbar.h"
#include "platform/vb/VbError.h"
#include <QTabWidget>

namespace voucher {

bool TeclaParaLaBarra(int KeyCode, int Shift) {
    switch (KeyCode) {
    case ui::vbKeyF2:
    case ui::vbKeyF6:
    case ui::vbKeyF7:
    case ui::vbKeyF8:
    case ui::vbKeyF9:
    case ui::vbKeyF12:
        return false;
    case ui::vbKeyF11:
        return Shift != 0 && Shift != ui::vbShiftMask;
    default:
        return true;
    }
}

void EnfocaGrilla(QTabWidget& Solapas, int Solapa, QWidget& Grilla) {
    if (Solapas.isTabVisible(Solapa)) Solapas.setCurrentIndex(Solapa);
    Grilla.setFocus(Qt::OtherFocusReason);
}

}  // namespace voucher

void FrmMvVentas::Form_KeyDown(int& KeyCode, int Shift) {
    vb::RunIgnoringErrors({[&] {
        if (UtilControles::EsTeclaAceptar(KeyCode) && Shift == ui::vbShiftMask) {
            // Shift with the confirm key: the next visible detail tab, and its grid at the first line.
            KeyCode = 0;
            const int solapas = SSTab1->count();
            int solapa = SSTab1->currentIndex();
            for (int i = 0; i < solapas; ++i) {
                solapa = (solapa + 1) % solapas;
                if (!SSTab1->isTabVisible(solapa)) continue;
                SSTab1->setCurrentIndex(solapa);
                ui::GridModel* grillas[] = {MSFlexGrid1, MSFlexGrid2, MSFlexGrid3};
                if (solapa < 3) {
                    ui::GridModel* g = grillas[solapa];
                    g->SetCol(0);
                    if (g->Rows() > 1) g->SetRow(1);
                    VistaDe(g)->setFocus(Qt::TabFocusReason);
                }
                return;
            }
            return;
        }
        if (voucher::TeclaParaLaBarra(KeyCode, Shift)) UtilVq1->TeclaPulsada(KeyCode);
    }});
}

void FrmMvVentas::TxtFields_KeyDown(int Index, int& KeyCode, int /*Shift*/) {
    if (!UtilControles::EsTeclaAceptar(KeyCode)) return;
    ui::TextBox* caja = TxtFields.at(static_cast<size_t>(Index));
    CampoValida(caja);
    caja->SetCausesValidation(false);
    if (mCampoConError) return;
    const QString campo = caja->DataField().trimmed();
    if (campo.compare(QLatin1String("DOCUMENTONUMERO"), Qt::CaseInsensitive) == 0) return;
    if (campo.compare(QLatin1String("CUENTA"), Qt::CaseInsensitive) == 0 && caja->Text().isEmpty()) return;
    UtilControles::SiguienteCampo(KeyCode, caja);
}
