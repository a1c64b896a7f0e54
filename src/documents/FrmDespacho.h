// The customs-dispatch dialog of a lot: dispatch number, origin and customs office. It has only
// the members the voucher window sets and reads; shown, it closes at once as cancelled,
// leaving the values it was given.
#pragma once
#include <QDialog>
#include <QString>

class FrmDespacho : public QDialog {
    Q_OBJECT
public:
    explicit FrmDespacho(QWidget* parent = nullptr);

    QString Despacho;
    QString Origen;
    QString Aduana;

    // Shows the dialog modally through the operator interface.
    void Mostrar();
};
