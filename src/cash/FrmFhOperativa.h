// The operating-date window of a point of sale: proposes the day (creating its row of
// V_MV_COMANDACAB), refuses a day not after the sales close or already closed, warns about a day
// left open and an overdue cash close, and hands the accepted date to gFechaOperativa. The
// start-up path ends the program when it is closed without a date; the menu path keeps the
// instance hidden for the next showing.
#pragma once
#include <QDate>
#include <QDialog>
#include <vector>

class QPushButton;
namespace ui {
class TextBox;
}

class FrmFhOperativa : public QDialog {
    Q_OBJECT
public:
    explicit FrmFhOperativa(QWidget* parent = nullptr);

    std::vector<ui::TextBox*> TxtFields;   // 0: "FHOPERATIVA"
    QPushButton* CmdSearch = nullptr;

    // The window's marks: a refused date; a date accepted in this instance.
    bool mHayError = false;
    bool mAceptada = false;

    void Form_Load();
    QDate UltimaFecha();
    void ValidaFhOperativa();
    void CampoValida(ui::TextBox* Texto);
    void CmdSearch_Click();
    void TxtFields_KeyDown(int Index, int& KeyCode, int Shift);
    void TxtFields_KeyPress(int Index, int& KeyAscii);
    void TxtFields_LostFocus(int Index);

    // Shows the window modally (its proposal made at the first showing of the instance).
    void Mostrar();
    // The start-up path: a window of its own, shown once; closed without a date, the program
    // ends through the shutdown path and the answer is false.
    static bool MuestraAlInicio(QWidget* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool cargado_ = false;
};
