// The pending-order filter "Filtro de OCs Pendientes". Three modes by caption: the order search
// of the pending-document loader (DesdeVentas at load), the applied voucher of an electronic note
// (the caller sets kTituloAplicado; the type box shows, preset to "FC") and the plain filter. Whr
// gets the conditions on IDCOMPROBANTE the caller appends as they are (empty on cancel). Only
// digits and one letter are taken in any mode, so typed text never enters a statement.
#pragma once
#include <QDialog>
#include <QString>
#include <array>

class QLabel;
class QPushButton;
namespace ui {
class TextBox;
}

class FrmFiltroOCPend : public QDialog {
    Q_OBJECT
public:
    explicit FrmFiltroOCPend(QWidget* parent = nullptr);

    static const QString kTituloAplicado;   // "INGRESE EL NUMERO DE COMPROBANTE APLICADO"

    bool DesdeVentas = false;   // input: the order loader shows it
    QString Whr;                // output

    // The boxes by index: 0 SUCURSAL, 1 NUMERO, 2 LETRA, 3 TC.
    std::array<ui::TextBox*, 4> TxtFields{};
    // 0 and 1: the type box's label and hint; 4: the number's label.
    std::array<QLabel*, 5> lblTitulo{};
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void Form_Load();       // Whr emptied; the order-search caption
    void Form_Activate();   // the type box shown (preset "FC") only in the applied-voucher mode
    void TxtFields_KeyDown(int Index, int& KeyCode);
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;   // the title bar's close acts as "X"
    void keyPressEvent(QKeyEvent* e) override;  // Enter in a box only moves on
};
