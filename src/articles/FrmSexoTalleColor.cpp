// The size-and-colour dialog: until its variant list is built it closes without accepting.
#include "articles/FrmSexoTalleColor.h"
#include "platform/ui/Operator.h"

FrmSexoTalleColor::FrmSexoTalleColor(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmSexoTalleColor"));
    setWindowTitle(QStringLiteral("Talles y colores"));
    MSFlexGrid1.SetCols(ColCantidad + 1);
    MSFlexGrid1.SetRows(1);
    MSFlexGrid1.SetFixedRows(1);
}

void FrmSexoTalleColor::Mostrar() {
    ui::Op().ShowModal(QStringLiteral("FrmSexoTalleColor"), this, [] { return static_cast<int>(QDialog::Rejected); });
}
