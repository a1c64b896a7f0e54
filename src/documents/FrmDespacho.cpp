// The customs-dispatch dialog: until its entry boxes exist it closes as cancelled.
#include "documents/FrmDespacho.h"
#include "platform/ui/Operator.h"

FrmDespacho::FrmDespacho(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmDespacho"));
    setWindowTitle(QStringLiteral("Datos del despacho"));
}

void FrmDespacho::Mostrar() {
    ui::Op().ShowModal(QStringLiteral("FrmDespacho"), this, [] { return static_cast<int>(QDialog::Rejected); });
}
