// The dialog of an account's real charges: the customer and registration it lists the applied
// charges of. Its list and the amounts to apply come with the payment subsystem.
#pragma once
#include <QDialog>
#include <QListWidget>
#include <QString>

class FrmCtrlCargosReales : public QDialog {
    Q_OBJECT
public:
    explicit FrmCtrlCargosReales(QWidget* parent = nullptr);

    QString Cliente;
    QString Matricula;

    QListWidget* LstCargos = nullptr;   // the account's applied charges
};
