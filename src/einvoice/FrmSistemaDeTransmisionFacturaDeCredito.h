// The modal dialog of a MiPyME credit invoice's transmission system: the open circulation system
// ("SCA") or a collective deposit agent ("ADC").
#pragma once
#include <QDialog>

class QPushButton;

namespace ui {
class ListBox;
}  // namespace ui

class FrmSistemaDeTransmisionFacturaDeCredito : public QDialog {
    Q_OBJECT
public:
    explicit FrmSistemaDeTransmisionFacturaDeCredito(QWidget* parent = nullptr);

    // True once accepted; the chosen item's code as its last four characters (" SCA", " ADC"),
    // left as it was when cancelled (empty on a new dialog).
    bool pAcepto = false;
    QString pSistemaDeTransmisionMiPymeFCE;

    ui::ListBox* lstSistemas = nullptr;
    QPushButton* cmdAceptar = nullptr;
    QPushButton* cmdCancelar = nullptr;

    void cmdAceptar_Click();
    void cmdCancelar_Click();
    // Shows the dialog modally through the operator interface (the item of the property, else
    // the first, selected), until it hides.
    void Mostrar();

protected:
    // Escape and the window's close are "Cancelar".
    void reject() override;
};
