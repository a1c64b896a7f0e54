// The real charges of one account still to apply: the account's rows of V_MV_CARGOSAPLICADOS
// with a balance, each with a check box; the operator ticks the charges to apply and may lower
// the amount of a ticked one through the right mouse button. Aceptar (or Escape: there is no
// cancel) keeps the ticked charges with their amounts in CargosAplicar and closes the window.
#pragma once
#include "platform/vb/Currency.h"
#include <QDialog>
#include <QString>
#include <cstdint>
#include <vector>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace ui {
class GridModel;
class Label;
}  // namespace ui

class FrmCtrlCargosReales : public QDialog {
    Q_OBJECT
public:
    explicit FrmCtrlCargosReales(QWidget* parent = nullptr);

    struct CargoAplicar {
        int16_t Id = 0;
        vb::Currency Importe;
    };
    // The ticked charges of the last Aceptar, in list order, ending with an empty record; it
    // outlives the window.
    static std::vector<CargoAplicar> CargosAplicar;

    QString Cliente;     // the account whose charges are listed
    QString Matricula;   // set by the opener; not used here

    ui::Label* Label1 = nullptr;       // account code and description
    ui::Label* LblMensaje = nullptr;
    QTreeWidget* ListView1 = nullptr;  // Fecha, Matricula, Concepto, Importe Pendiente, Observaciones
    QPushButton* CmdAceptar = nullptr;

    void Form_Load();
    void InicializaGrid();
    void CargarDatos();
    // Asks for a lower amount to apply for the selected charge.
    void CambiaImporte();
    // Paints the back colour of every cell of a grid's row.
    void PintarFila(ui::GridModel& Grilla, int Fila, long Color);
    void CmdAceptar_Click();
    // Button: 1 left, 2 right.
    void ListView1_MouseDown(int Button);

    void reject() override;   // Escape accepts

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool mCargado = false;
};
