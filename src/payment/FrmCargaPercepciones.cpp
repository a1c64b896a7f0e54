#include "FrmCargaPercepciones.h"
#include <QTimer>

FrmCargaPercepciones::FrmCargaPercepciones(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmCargaPercepciones"));
    setWindowTitle(QStringLiteral("Percepciones por provincia"));
}

void FrmCargaPercepciones::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // TODO: the per-province entry; until then the dialog closes as cancelled.
    QTimer::singleShot(0, this, [this] { reject(); });
}
