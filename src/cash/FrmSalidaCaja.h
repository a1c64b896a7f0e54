// The cash movement window: a withdrawal from the till or an income into it, entered as a small
// accounting voucher (type, number, date, amount, cash account, counter-account, concept, business
// unit) and stored as its two-line entry. The field rules, defaults, numbering, keys, keypad and
// lookups live here; the save, in FrmSalidaCaja_Grabar.cpp.
#pragma once
#include <QDialog>
#include <array>
#include <vector>

class QGroupBox;
class QPushButton;
class UCTecladoNum;
namespace ui {
class CheckBox;
class ComboBox;
class Label;
class OptionButton;
class TextBox;
}  // namespace ui

class FrmSalidaCaja : public QDialog {
    Q_OBJECT
public:
    // The boxes by their index in TxtFields.
    enum Indice { kTC, kSucursal, kNumero, kLetra, kCuentaContra, kFecha, kImporte, kCuenta, kObservaciones, kCajas };

    explicit FrmSalidaCaja(QWidget* parent = nullptr);

    // Set by the opener before the window loads.
    QString TC_DEFAULT;
    QString CUENTA_DEFAULT;
    QString Recepcion;

    // The window's state.
    bool mHayError = false;
    bool mNumeroDuplicado = false;
    QString mNumeroAsignado;
    bool mValidandoTodos = false;
    ui::TextBox* mCampoActual = nullptr;
    int mIndiceActual = -1;

    std::vector<ui::TextBox*> TxtFields;
    ui::Label* lblTC = nullptr;
    ui::Label* lblcuenta = nullptr;
    ui::Label* lblCuentaContra = nullptr;
    ui::ComboBox* CmbTipo = nullptr;
    ui::ComboBox* cboUNegocio = nullptr;
    std::array<ui::OptionButton*, 2> Optdonde{};   // 0 "Pantalla", 1 "Impresora"
    ui::CheckBox* ChkImprimir = nullptr;
    ui::CheckBox* ChkImprimirComandera = nullptr;
    QPushButton* cmdConsultar = nullptr;
    QPushButton* cmdGuardar = nullptr;
    QPushButton* cmdSalir = nullptr;
    UCTecladoNum* UCTecladoNum1 = nullptr;

    // The box of a data field (letter case ignored).
    ui::TextBox* Campo(const QString& DataField) const;

    void Form_Load();
    void Form_Unload();
    void inicializa(bool MantenerPrimerosCampos);
    void CargaUnidadesNegocio();
    void ObtieneNumeracion();
    void CampoValida(ui::TextBox* Texto);
    bool ValidaTodosLosCampos();
    void ConsultaCampo();
    void EjecutaAccion(const QString& Accion);
    void GrabaMovimiento();

    void TxtFields_GotFocus(int Index);
    void TxtFields_LostFocus(int Index);
    void TxtFields_KeyDown(int Index, int& KeyCode, int Shift);
    void TxtFields_KeyPress(int Index, int& KeyAscii);
    void cboUNegocio_Click();
    void ChkImprimir_LostFocus();
    void UCTecladoNum1_ImporteCambiado(const QString& Texto);
    void UCTecladoNum1_ImporteAceptado();

    // Loads the window and shows it modally until SALIR hides it.
    void Mostrar();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Rechaza(ui::TextBox* caja, const QString& mensaje);
    bool cargado_ = false;
};
