#include "FrmCtrlCargosReales.h"
#include <QVBoxLayout>

FrmCtrlCargosReales::FrmCtrlCargosReales(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmCtrlCargosReales"));
    setWindowTitle(QStringLiteral("Cargos reales"));
    auto* capa = new QVBoxLayout(this);
    LstCargos = new QListWidget(this);
    capa->addWidget(LstCargos);
    // TODO: list the account's applied charges and take the amount to apply to each.
}
