// On-screen numeric keypad for touch or mouse entry of an amount: digit, point, delete and OK
// keys. It keeps the amount as text, tells its host every change and the OK, and lights the
// on-screen key that matches a key typed on the physical keyboard.
#pragma once
#include <QPushButton>
#include <QString>
#include <QWidget>

namespace ui {
class TextBox;
}

// A keypad key: a button whose back colour shows, raising VB-style mouse and key events.
class KeypadKey : public QPushButton {
    Q_OBJECT
public:
    explicit KeypadKey(const QString& caption, QWidget* parent = nullptr);

    long BackColor() const { return backColor_; }
    void SetBackColor(long color);

signals:
    void MouseDown(int Button, int Shift);
    void MouseUp(int Button, int Shift);
    void KeyDown(int& KeyCode, int Shift);
    void KeyUp(int& KeyCode, int Shift);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    long backColor_ = 0;
};

class UCTecladoNum : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTeclaPunto = 10;  // index of the point key in CmbBoton

    explicit UCTecladoNum(QWidget* parent = nullptr);

    // Write-only amount text (raises ImporteCambiado when the text changes).
    void SetImporte(const QString& texto);
    void TeclaPulsada();
    void TeclaOK();
    void ColorTeclaPresionada(int KeyCode, bool presionada);

    // True between the first key of a new amount and OK.
    bool EntradaIniciada() const { return entradaIniciada_; }
    long ColorPresionado() const { return colorPresionado_; }
    long ColorNormal() const { return colorNormal_; }

    KeypadKey* CmbBoton[11] = {};  // 0..9 the digits, 10 the point
    KeypadKey* CmdBorrar = nullptr;
    KeypadKey* CmdAceptar = nullptr;
    ui::TextBox* TxtImporte = nullptr;

    void CmbBoton_MouseDown(int Index);
    void CmbBoton_MouseUp(int Index);
    void CmdBorrar_Click();
    void CmdAceptar_Click();
    void TxtImporte_Change();

signals:
    // The amount text after a change; the host's changes to `texto` do not reach the control.
    void ImporteCambiado(QString& texto);
    void ImporteAceptado();

private:
    void FocusAmountEnd();

    long colorPresionado_;
    long colorNormal_;
    bool entradaIniciada_ = false;
};
