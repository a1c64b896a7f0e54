// The card instalments dialog: the card account's plans (instalments and surcharge, up to 24), the
// instalments typed and the plan that covers them, the surcharge and the amount charged to the
// card (which the operator may lower), and the card number, coupon and authorisation. The opener
// fills the public variables and boxes 4 to 6 and reads them back; nothing is written here.
#pragma once
#include "platform/vb/Currency.h"
#include <QDialog>
#include <QString>
#include <array>
#include <vector>

class QPushButton;

namespace ui {
class Label;
class TextBox;
}  // namespace ui

class FrmCuotas : public QDialog {
    Q_OBJECT
public:
    // The boxes of TxtFields by index.
    enum Caja { kCuotas, kImporte, kRecargo, kTotal, kSocio, kCuponNro, kAutorizacion, kPercepciones, kCajas };
    static constexpr int kPlanes = 24;

    explicit FrmCuotas(QWidget* parent = nullptr);

    QString pCuenta;
    vb::Currency pTotalTjt;
    vb::Currency pTotalPer;
    vb::Currency pRecargoTjt;   // the plan's percentage while open; the surcharge once accepted
    bool pAceptar = false;

    std::vector<ui::TextBox*> TxtFields;
    std::array<ui::TextBox*, kPlanes> TxtBilletes{};   // the plans' instalments
    std::array<ui::TextBox*, kPlanes> TxtCantidad{};   // the plans' surcharge percentages
    ui::Label* LBLTARJETA = nullptr;
    QPushButton* CmdAceptar = nullptr;
    QPushButton* CmdCancelar = nullptr;

    bool mHayError = false;

    // Run when the window is shown: the label, the plans, the totals and the perception setting.
    void Form_Load();
    void CargarCuotas();
    bool CuotaValida();
    void CalculaRecargo();
    void CampoValida(ui::TextBox* Texto);
    void TxtFields_KeyDown(int Index, int& KeyCode, int Shift);
    // The focus leaves a box: checked unless the confirm key already did (never the amount).
    void TxtFields_Validate(int Index);
    void CmdAceptar_Click();
    void CmdCancelar_Click();

    void reject() override { CmdCancelar_Click(); }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    ui::TextBox* CajaDe(Caja c) const { return TxtFields[static_cast<size_t>(c)]; }
    void Rechaza(const QString& mensaje);
    bool mCargada = false;
    bool mSinPercepciones = false;   // the surcharge base leaves the perceptions out
    std::array<bool, kCajas> mValida{};   // the box still causes validation when left
};
