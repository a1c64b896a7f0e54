// Timed notice box: a modal message that closes itself after the given number of seconds, or
// waits for Aceptar when none are given. MsgBoxTemporal fills and shows it; a caller may also set
// its public variables and show it itself.
#pragma once
#include <QDialog>
#include <QString>

class QPushButton;
class QTimer;
namespace ui {
class Label;
}

class FrmMsgBox : public QDialog {
    Q_OBJECT
public:
    explicit FrmMsgBox(QWidget* parent = nullptr);
    ~FrmMsgBox() override;

    QString Titulo;   // the window caption
    QString Mensaje;  // the text
    int Espera = 0;   // seconds until the box closes itself; 0 or less: it waits for the operator

    ui::Label* LblMensaje = nullptr;
    QPushButton* CmdAceptar = nullptr;

    // Shows the box modally through the operator; returns when the display ends.
    void ShowModal();
    // Caption and text from Titulo and Mensaje, for a caller that changes them while on display.
    void ActualizarLeyenda();
    // True while the time limit is running.
    bool EsperaEnCurso() const;

    void Form_Load();
    void Form_Activate();
    void CmdAceptar_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTimer* cierre_ = nullptr;
    bool cargado_ = false;
};
