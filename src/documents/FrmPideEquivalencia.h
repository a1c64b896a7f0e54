// The small modal dialog in which the operator confirms the quantity of an article line in a
// second unit: the unit checked against V_TA_Unidad, the quantity checked to be a number.
#pragma once
#include <QDialog>

class QPushButton;

namespace ui {
class Label;
class TextBox;
}  // namespace ui

class FrmPideEquivalencia : public QDialog {
    Q_OBJECT
public:
    explicit FrmPideEquivalencia(QWidget* parent = nullptr);

    // The unit and quantity accepted, empty after "Cancelar".
    QString UD;
    QString Equiv;

    ui::Label* lblArticulo = nullptr;
    ui::TextBox* txtUD = nullptr;
    ui::TextBox* txtEquiv = nullptr;
    QPushButton* cmdAceptar = nullptr;
    QPushButton* cmdCancelar = nullptr;
    QPushButton* cmdConsultar = nullptr;

    void cmdAceptar_Click();
    void cmdCancelar_Click();
    void cmdConsultar_Click();
    // Shows the dialog modally through the operator interface, until it hides.
    void Mostrar();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
