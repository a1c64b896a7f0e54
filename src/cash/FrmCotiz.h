// The currency and rate dialog of a payment in foreign money: the currency list from TA_MONEDAS
// by CODIGO (position + 1 = currency number), the rate, the quantity of foreign money and the
// amount in the voucher's money (quantity x rate), with the on-screen keypad for touch entry.
// The opener presets and reads back the boxes; the dialog writes nothing.
#pragma once
#include <QDateTime>
#include <QDialog>

class QPushButton;
class UCTecladoNum;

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
    ui::TextBox* TxtImporte = nullptr;
    QPushButton* CmdOK = nullptr;
    QPushButton* CmdCancelar = nullptr;
    UCTecladoNum* UCTecladoNum1 = nullptr;

    QDateTime FechaAsiento;   // kept for the opener, not used here

    void Form_Load();
    void CargarMonedas();
    void CargarCotizacionMoneda(int Indice);
    void ObtieneTxtImporte();
    void CmdOK_Click();
    void CmdCancelar_Click();
    // The box the keypad writes to: none until one of the three boxes first gets the focus.
    ui::TextBox* DestinoTeclado() const { return mDestino; }
    void UCTecladoNum1_Tecla(const QString& Texto);
    void UCTecladoNum1_OK();

    // The window closes only through its two buttons.
    void reject() override {}

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TomaFoco(ui::TextBox* caja, bool resalta);
    void MuestraEnTeclado(const QString& Texto);
    ui::TextBox* mDestino = nullptr;
    bool mMostrando = false;
};
