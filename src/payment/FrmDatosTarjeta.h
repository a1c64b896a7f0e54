// The card data dialog of a card payment: card (member) number, coupon, instalments,
// authorisation and remarks. The caller sets the public texts, shows it and reads them back. The
// card number box also takes a magnetic reader's text ("%b" number "&" holder "&") and splits it;
// a card number never leaves the dialog whole (it is masked on the way out).
#pragma once
#include <QDialog>
#include <QString>
#include <vector>

class QPushButton;

namespace ui {
class Label;
class TextBox;
}  // namespace ui

class FrmDatosTarjeta : public QDialog {
    Q_OBJECT
public:
    explicit FrmDatosTarjeta(QWidget* parent = nullptr);

    QString pCodigoCta;
    QString pDescripcionCta;
    QString SocioNro;
    QString CuponNro;
    QString Cuotas;
    QString Autorizacion;
    QString Observaciones;

    // Index 0 "CUPONNRO", 1 "SOCIO", 2 "AUTORIZACION", 3 "OBSERVACIONES", 4 "CUOTAS"; found by
    // data field.
    std::vector<ui::TextBox*> TxtFields;
    ui::Label* lblTarjeta = nullptr;
    QPushButton* CmdAceptar = nullptr;
    QPushButton* CmdCancelar = nullptr;

    // The box bound to the data field (letter case ignored), or nullptr.
    ui::TextBox* Campo(const QString& DataField) const;

    void Form_Load();
    void AsignarDatos();
    void TomarDatos();
    void InicializaDatos();
    void CampoValida(ui::TextBox* Texto);
    void CmdAceptar_Click();
    void CmdCancelar_Click();
    void TxtFields_KeyDown(int Index, int& KeyCode, int Shift);

    // Loads the dialog from the public texts and shows it modally until it hides.
    void Mostrar();

    void reject() override;   // Escape and the frame's close: Cancelar

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool LectorTarjeta(ui::TextBox* Socio, int& KeyCode);
};
