// The currency and rate window: the currency list, the rate, the quantity of foreign currency
// and the amount in local currency. A plain stand-in of the cash-box window of that name with
// its contract: the list from TA_MONEDAS by CODIGO (position + 1 = currency number), the three
// boxes, FechaAsiento, the accept rules and messages, and the cancel flag.
#pragma once
#include <QDateTime>
#include <QDialog>

class QPushButton;

namespace ui {
class ComboBox;
class TextBox;
}  // namespace ui

class FrmCotiz : public QDialog {
    Q_OBJECT
public:
    explicit FrmCotiz(QWidget* parent = nullptr);

    ui::ComboBox* CmbMoneda = nullptr;
    ui::TextBox* TxtCotiz = nullptr;
    ui::TextBox* TxtCantidad = nullptr;
    ui::TextBox* txtImporte = nullptr;
    QPushButton* CmdAceptar = nullptr;
    QPushButton* CmdCancelar = nullptr;

    QDateTime FechaAsiento;
    // Recorded by Aceptar.
    int Moneda = 0;
    QString Cotizacion;
    bool Cancelo = false;

    void Form_Load();
    void CmdAceptar_Click();
    void CmdCancelar_Click();
    // Shows the window modally until it hides.
    void Mostrar();

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
