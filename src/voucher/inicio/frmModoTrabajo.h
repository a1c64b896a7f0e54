// Dialog of this station's work mode: point of sale, full or the general setting; the usual
// voucher type; and the print format of electronic vouchers. Its effect is the settings it stores.
#pragma once
#include <QDialog>
#include <array>

namespace ui {
class OptionButton;
class TextBox;
class Label;
}  // namespace ui
class QPushButton;

class frmModoTrabajo : public QDialog {
    Q_OBJECT
public:
    explicit frmModoTrabajo(QWidget* parent = nullptr);

    // Load steps; run once, the first time the dialog is shown in a run.
    void Form_Load();
    void OptTC2_Click(int Index);
    void CmdAceptar_Click();
    void CmdCancelar_Click();
    bool Cargado() const { return cargado_; }

    ui::Label* lblcfggral = nullptr;
    std::array<ui::OptionButton*, 3> optmodo{};
    std::array<QPushButton*, 4> OptTC2{};
    ui::TextBox* txtCpteDef = nullptr;
    ui::OptionButton* OptA4 = nullptr;
    ui::OptionButton* Opt58 = nullptr;
    ui::OptionButton* Opt80 = nullptr;
    ui::OptionButton* OptPersonalizado = nullptr;
    QPushButton* cmdAceptar = nullptr;
    QPushButton* cmdCancelar = nullptr;

    // Shows it modally through the operator (loading it first when needed).
    static void Mostrar(frmModoTrabajo& dialogo);

private:
    bool cargado_ = false;
};
