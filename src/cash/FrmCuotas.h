// The card instalments window: the card account's instalment plans, the amount to charge, the
// instalments typed and the surcharge of the first plan that covers them, and the card number,
// coupon and authorisation. A plain stand-in of the cash-box window of that name with its
// contract: the public variables, the boxes by index and the surcharge computation.
#pragma once
#include "platform/vb/Currency.h"
#include <QDialog>
#include <QString>
#include <utility>
#include <vector>

class QPushButton;

namespace ui {
class Label;
class TextBox;
}  // namespace ui

class FrmCuotas : public QDialog {
    Q_OBJECT
public:
    explicit FrmCuotas(QWidget* parent = nullptr);

    QString pCuenta;
    vb::Currency pTotalTjt;
    vb::Currency pTotalPer;
    bool pAceptar = false;
    vb::Currency pRecargoTjt;

    // 0 "CUOTAS", 1 "IMPORTE", 2 "TOTAL", 3 "PERCEPCIONES", 4 "SOCIO", 5 "CUPONNRO",
    // 6 "AUTORIZACION", 7 "RECARGO".
    std::vector<ui::TextBox*> TxtFields;
    ui::Label* LblTarjeta = nullptr;
    QPushButton* CmdAceptar = nullptr;
    QPushButton* CmdCancelar = nullptr;

    // The account's plans read and the amounts shown; run when the window is shown.
    void Form_Load();
    // The surcharge and the amount with it for the instalments typed.
    void Calcula();
    // The instalments typed: above zero and within a plan; a refusal is shown and keeps the focus.
    bool CampoValida(ui::TextBox* Texto);
    // Enter checks the box and moves on; on the authorisation it accepts.
    void TxtFields_KeyDown(int Index, int& KeyCode, int Shift);
    void CmdAceptar_Click();
    void CmdCancelar_Click();

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // (instalments, surcharge percentage) in DENOMINACION order.
    std::vector<std::pair<double, double>> mPlanes;
    QString mCuentaCargada;
    bool mCargada = false;
};
