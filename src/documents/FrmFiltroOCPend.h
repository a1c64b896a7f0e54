// The pending-order filter "Filtro de OCs Pendientes" in its order-search form: the operator types
// a point of sale, a number and a letter, and Whr gets the conditions on IDCOMPROBANTE the order
// list appends as they are (empty on cancel). Only digits and one letter are taken, so typed text
// never enters the statement. The applied-voucher form of the same dialog is another matter.
#pragma once
#include <QDialog>
#include <QString>
#include <array>

class QPushButton;
namespace ui {
class TextBox;
}

class FrmFiltroOCPend : public QDialog {
    Q_OBJECT
public:
    explicit FrmFiltroOCPend(QWidget* parent = nullptr);

    bool DesdeVentas = false;   // input: the order loader shows it
    QString Whr;                // output

    // The boxes, by data field: SUCURSAL, NUMERO, LETRA.
    std::array<ui::TextBox*, 3> TxtFields{};
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void Form_Load();   // Whr emptied; the order-search caption
    void TxtFields_KeyDown(int Index, int& KeyCode);
    void cmdOK_Click();
    void cmdCancel_Click();
};
