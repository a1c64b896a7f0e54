// The "Resumen Z" window: the operating date, the station's box, the counted cash and initial
// change, and the X and Z summary buttons (the Z asks to be confirmed).
// The opener sets FhOperativa and IdCaja (and, on a station with a fiscal printer, Fiscal) before
// showing it; the window stays open after each summary.
#pragma once
#include <QDialog>
#include <vector>

class InformesFiscales;
namespace CierreAperturaCaja {
struct ArqueoCaja;
}
class QPushButton;
namespace ui {
class CheckBox;
class ComboBox;
class Label;
class TextBox;
}  // namespace ui

class frmCierreZVentas : public QDialog {
    Q_OBJECT
public:
    explicit frmCierreZVentas(QWidget* parent = nullptr);

    QString FhOperativa;
    QString IdCaja;
    // The station's fiscal printer; none: the fiscal check box is not shown.
    InformesFiscales* Fiscal = nullptr;

    ui::Label* Label3 = nullptr;
    // The operating date (not editable), the cash counted in the drawer and the change the box
    // started with (both written into the cash record by the Z), in this order.
    std::vector<ui::TextBox*> TxtFields;
    ui::CheckBox* chkPorPantalla = nullptr;
    ui::CheckBox* chkFiscal = nullptr;
    ui::ComboBox* cmbCajas = nullptr;
    QPushButton* cmdCierreX = nullptr;
    QPushButton* CmdImprimir = nullptr;
    QPushButton* cmdSalir = nullptr;

    void Form_Load();
    void cmdCierreX_Click();
    void CmdImprimir_Click();
    void cmdSalir_Click();
    // Loads the window with the opener's values and shows it modally.
    void Mostrar();

    // The counted cash and the initial change of the boxes; false, with the message shown and the
    // focus on the box, when one is no amount.
    bool LeeArqueo(CierreAperturaCaja::ArqueoCaja& Arqueo);

private:
    void Resumen(bool EsCierreZ);
};
