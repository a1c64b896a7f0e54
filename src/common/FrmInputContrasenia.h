// Password prompt: a small modal dialog where the operator types an authorisation key that is
// never shown. It only collects the text and the choice; the caller checks the key.
#pragma once
#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
namespace ui {
class Label;
class TextBox;
}

class FrmInputContrasenia : public QDialog {
    Q_OBJECT
public:
    explicit FrmInputContrasenia(QWidget* parent = nullptr);
    ~FrmInputContrasenia() override;

    // True after Aceptar; false after Cancelar, after closing the window and when created.
    bool iAcepto = false;

    ui::TextBox* TxtFields = nullptr;
    QPushButton* CmdAceptar = nullptr;
    QPushButton* CmdCancelar = nullptr;
    QFrame* FrmEncabezado = nullptr;
    QLabel* ImgCandado = nullptr;    // hidden until the caller shows it
    QLabel* ImgPrincipal = nullptr;  // empty picture in the same place
    ui::Label* lblDescripcion = nullptr;
    ui::Label* Label1 = nullptr;

    // Shows the dialog modally through the operator. The dialog only hides itself, so the typed
    // text is still in TxtFields afterwards.
    void ShowModal();

    void Form_Load();
    void CmdAceptar_Click();
    void CmdCancelar_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    bool cargado_ = false;
};
