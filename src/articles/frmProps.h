// The scale settings window "Propiedades de CommPort": the serial port and its line, whether the
// scale is in use, automatic reading and its interval, labels, the basket weight and the weight
// tolerances (general and for six families). Any user saves the port, the line and the three
// switches; the rest is saved for administrators only. It reads and writes through
// AjustesBalanza and the settings table.
#pragma once
#include <QDialog>
#include <QString>
#include <array>

class QKeyEvent;
class QPushButton;
namespace ui {
class CheckBox;
class ComboBox;
class Label;
class OptionButton;
class TextBox;
}  // namespace ui

class frmProps : public QDialog {
    Q_OBJECT
public:
    explicit frmProps(QWidget* parent = nullptr);
    ~frmProps() override;

    // Loads the window and shows it modally through the operator ("frmProps").
    static void Muestra(QWidget* parent = nullptr);

    // The chosen flow-control index and echo, set by the option buttons.
    int iFlow = 0;
    bool iTempEcho = false;

    void Form_Load();
    void LoadPropertySettings();
    void GrabaBalanza();
    // Checks a field box: a family code against V_TA_FAMILIAs, a tolerance as a number.
    void CampoValida(ui::TextBox* Texto, int xNumero = 0);
    void cmdOK_Click();
    void cmdCancel_Click();
    void CmdConsultar_Click();
    void lblusuario_Click();
    // Enter (or another confirming key) on a field box: checked, then the focus moves on.
    void txtfields_KeyDown(ui::TextBox* Caja, int& KeyCode);

    ui::CheckBox* ChkBalanza = nullptr;
    ui::CheckBox* Chkautomatica = nullptr;
    ui::CheckBox* ChkImprimir = nullptr;
    ui::CheckBox* ChkPideCanasto = nullptr;
    ui::TextBox* TxtSegundos = nullptr;
    ui::TextBox* TxtCanasto = nullptr;
    ui::ComboBox* cboPort = nullptr;
    ui::ComboBox* cboSpeed = nullptr;
    ui::ComboBox* cboDataBits = nullptr;
    ui::ComboBox* cboParity = nullptr;
    ui::ComboBox* cboStopBits = nullptr;
    std::array<ui::OptionButton*, 2> optEcho{};
    std::array<ui::OptionButton*, 4> optFlow{};
    ui::TextBox* TxtTol_DifKG = nullptr;
    // 0 to 5 the family codes ("Fam1".."Fam6"), 6 to 11 their tolerances ("Tol_DifKG1"..).
    std::array<ui::TextBox*, 12> txtfields{};
    std::array<ui::Label*, 6> lblDesc{};
    ui::Label* lblusuario = nullptr;
    QPushButton* CmdConsultar = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // The field box last focused or clicked; the last field check failed.
    ui::TextBox* mCampoActual = nullptr;
    bool mHayError = false;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void done(int r) override;

private:
    void Rechaza(ui::TextBox* Caja, const QString& Mensaje);
    bool mCerrado = false;
};
