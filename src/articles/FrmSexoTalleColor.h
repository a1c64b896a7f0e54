// The size-and-colour dialog of an article family: the quantity of a line spread over the
// family's variants. It has only the members the voucher window sets and reads; shown, it
// closes at once without accepting.
#pragma once
#include "platform/ui/GridModel.h"
#include <QDialog>
#include <QString>

class FrmSexoTalleColor : public QDialog {
    Q_OBJECT
public:
    explicit FrmSexoTalleColor(QWidget* parent = nullptr);

    // In: the line's quantity, the family's code, the deposit whose stock is shown.
    double pCantOriginal = 0;
    QString pArticulo;
    QString DepositoBuscado;
    // Out: accepted; accepted with no quantity at all.
    bool pAceptar = false;
    bool pCantCero = false;
    // One variant a row from row 1: its article code in column 1, its quantity in column 6.
    static constexpr int ColArticulo = 1;
    static constexpr int ColCantidad = 6;
    ui::GridModel MSFlexGrid1;

    // Shows the dialog modally through the operator interface.
    void Mostrar();
};
