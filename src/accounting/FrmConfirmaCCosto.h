// The cost-centre confirmation window of one entry line: a split (RepartoCCosto) shown in a grid
// with its cell editor and checks, and the statements of the rows the grid holds; the proposal
// and the decision whether the operator must see it are the split's own, which the window asks. Keyboard first: F2 accepts, F5 looks up a cost centre, Escape (and the close
// box) cancels; the caller reads gCancelar and asks for the statements.
#pragma once
#include "accounting/RepartoCCosto.h"
#include "platform/vb/Currency.h"
#include <QDialog>
#include <QString>
#include <functional>
#include <initializer_list>

class QPushButton;

namespace ado {
class Recordset;
}
namespace ui {
class ComboBox;
class GridModel;
class GridView;
class Label;
class TextBox;
}  // namespace ui

class FrmConfirmaCCosto : public QDialog {
    Q_OBJECT
public:
    // Grid columns.
    enum Columna { ColLinea = 0, ColCCosto = 1, ColDescripcion = 2, ColPorcentaje = 3, ColImporte = 4 };

    explicit FrmConfirmaCCosto(QWidget* parent = nullptr);

    ui::Label* LblTitulo = nullptr;
    ui::Label* lblCuenta = nullptr;
    ui::Label* lblImporte = nullptr;
    ui::ComboBox* cboTablasDist = nullptr;
    ui::GridModel* FgCCosto = nullptr;
    ui::GridView* VistaCCosto = nullptr;
    ui::TextBox* txtEdit2 = nullptr;
    QPushButton* CmdAceptar = nullptr;
    QPushButton* cmdConsultar = nullptr;
    QPushButton* CmdCancelar = nullptr;

    bool gCancelar = false;
    bool gHayCCostos = false;
    QString CuentaCC;
    bool mHayError = false;

    // ---- what the caller asks ----
    // Loads the split proposed for the line; true when rows were loaded, earlier statements were
    // used, or the account takes cost centres without rows.
    bool CargarCcostos(const QString& Cuenta, vb::Currency Importe, QString& Dist, const QString& CCostoActual);
    // True when the operator must see the loaded split.
    bool Pideconfirmacion();
    // The statements of the grid's rows with a percentage and a cost centre, last row first, each
    // followed by CR LF.
    QString SCriptCCosto(const QString& Periodo, const QString& NumeroAsiento, const QString& DH,
                         const QString& TipoReg, const QString& Moneda, const QString& fecha,
                         const QString& Secuencia);
    // The grid from stored split rows (CCOSTO, PORCENTAJE); the recordset stays open.
    void CargarCcostosEdit(ado::Recordset& rs);
    // The grid and labels from a split.
    void Carga(const RepartoCCosto& reparto);
    // The split the grid holds.
    const RepartoCCosto& Reparto();
    // Shows the window modally through the operator interface, focused on row 1, column 1.
    void Mostrar();

    // ---- the window's own operations ----
    void CampoValida(ui::TextBox* Texto);
    bool Validato(vb::Currency& Porc, vb::Currency& Importe);
    void TextPropiedades(ui::TextBox* Texto, int Columna);
    void MSFLEX_InicializaCC();
    void inicializa();
    void MsflexKey(ui::GridModel* MsFlexGrid, int& KeyCode);
    void MsflexGridEdt(ui::GridModel* MsFlexGrid, ui::TextBox* Edt, int KeyAscii);
    void EditKeyCode(ui::GridModel* MsFlexGrid, ui::TextBox* Edt, int KeyCode, int Shift);
    void CmdAceptar_Click();
    void CmdConsultar_Click();
    void CmdCancelar_Click();
    void cboTablasDist_Click();
    bool ValidaFilas();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void CargaTablasDist();
    void PoneEtiquetas(const QString& Cuenta, const QString& Importe);
    void AgregaFila(const QString& ccosto, const QString& porcentaje, const QString& importe);
    // The line amount: lblImporte's text as an amount.
    vb::Currency ImporteLinea() const;
    QString Formato(vb::Currency valor) const;
    QString DescripcionCCosto(const QString& codigo) const;
    void Rechaza(const QString& mensaje);
    // Runs the steps of a procedure under the data object's error routine (routine name given).
    bool Trampa(const QString& rutina, std::initializer_list<std::function<void()>> pasos, bool pasaError5 = false);
    // Editor helpers.
    void TxtEdit2_KeyDown(int& KeyCode, int Shift);
    void TxtEdit2_KeyPress(int& KeyAscii);
    void AbreEditor(int KeyAscii);
    void DevuelveEditor();
    bool TerminaEdicion();

    bool mCeldaEntrada = false;   // a cell was entered since the window was loaded
    RepartoCCosto mReparto;       // the last split loaded, refreshed from the grid when asked
};
