// The work-order data dialog of a task line: until its entry boxes exist it closes as cancelled.
#include "documents/FrmDatosAdicTareas.h"
#include "platform/ui/Operator.h"

FrmDatosAdicTareas::FrmDatosAdicTareas(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmDatosAdicTareas"));
    setWindowTitle(QStringLiteral("Datos adicionales de la tarea"));
}

void FrmDatosAdicTareas::Mostrar() {
    ui::Op().ShowModal(QStringLiteral("FrmDatosAdicTareas"), this,
                       [] { return static_cast<int>(QDialog::Rejected); });
}
