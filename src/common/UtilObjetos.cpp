// The controls helper: the confirm key, the move to the next field in tab order, the box of a
// data field and the key filter. The move walks Qt's focus chain itself, so it also works on a
// window that is not shown (tests).
#include "common/UtilObjetos.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Keys.h"
#include <QApplication>
#include <QWidget>

bool UtilControles::EsTeclaAceptar(int KeyCode) { return KeyCode == ui::vbKeyReturn; }

bool UtilControles::EsTeclaFinEdicion(int KeyCode) {
    return KeyCode == ui::vbKeyReturn || KeyCode == ui::vbKeyEscape || KeyCode == ui::vbKeyUp ||
           KeyCode == ui::vbKeyDown;
}

bool UtilControles::EsTeclaNavegacion(int KeyCode) {
    return KeyCode == ui::vbKeyReturn || KeyCode == ui::vbKeyUp || KeyCode == ui::vbKeyDown;
}

void UtilControles::SiguienteCampo(int& KeyCode, QWidget* Desde) {
    QWidget* desde = Desde ? Desde : QApplication::focusWidget();
    KeyCode = 0;
    if (!desde) return;
    QWidget* ventana = desde->window();
    for (QWidget* w = desde->nextInFocusChain(); w && w != desde; w = w->nextInFocusChain()) {
        if (w->window() != ventana || w->focusProxy()) continue;
        if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus) continue;
        if (!w->isEnabled() || !w->isVisibleTo(ventana)) continue;
        w->setFocus(Qt::TabFocusReason);
        return;
    }
}

int UtilControles::IndiceCampo(const QString& DataField, const std::vector<ui::TextBox*>& Cajas) {
    const QString buscado = DataField.trimmed();
    for (size_t i = 0; i < Cajas.size(); ++i)
        if (Cajas[i] && Cajas[i]->DataField().trimmed().compare(buscado, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

void UtilControles::FiltraTecla(ui::TextBox*, int&) {}
