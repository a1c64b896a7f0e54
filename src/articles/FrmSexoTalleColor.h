// The size, colour and sex quantities dialog: the members of an article family, one a row with
// their letter, size, colour and stock in the voucher's deposit, and the quantity the operator
// types for each; the total is checked against the line's quantity. The voucher window sets the
// p… members, shows it and reads the result and the grid after it hides.
#pragma once
#include "platform/ui/GridModel.h"
#include <QDialog>
#include <QString>

class QPushButton;

namespace ui {
class GridView;
class Label;
class TextBox;
}  // namespace ui

class FrmSexoTalleColor : public QDialog {
    Q_OBJECT
public:
    explicit FrmSexoTalleColor(QWidget* parent = nullptr);
    ~FrmSexoTalleColor() override;

    // In: the line's quantity, the family's code, the deposit whose stock is shown.
    double pCantOriginal = 0;
    QString pArticulo;
    QString DepositoBuscado;
    // Out, written only by the two buttons: accepted; accepted with a total of 0.
    bool pAceptar = false;
    bool pCantCero = false;

    // The grid's columns: one member a row from row 1, an empty row last.
    static constexpr int ColArticulo = 1;
    static constexpr int ColDescripcion = 2;
    static constexpr int ColLetra = 3;
    static constexpr int ColTalle = 4;
    static constexpr int ColColor = 5;
    static constexpr int ColCantidad = 6;
    static constexpr int ColStock = 7;
    static constexpr int Columnas = 8;
    static constexpr long kRojo = 255;   // a suspended member's row

    ui::GridModel MSFlexGrid1;
    ui::GridView* VistaGrilla = nullptr;   // MSFlexGrid1 on the screen
    ui::TextBox* txtEdit = nullptr;        // the editor laid over a quantity cell
    ui::Label* lbldetalle = nullptr;       // the description of the current row
    QPushButton* cmdAceptar = nullptr;
    QPushButton* cmdCancelar = nullptr;

    // Builds the window from the p… members and shows it modally through the operator interface.
    void Mostrar();

    // The letter of a member's code: the last of "|D|", "|I|", "|H|", "|M|", "|U|" it holds
    // (letter case ignored), upper case; empty when it holds none.
    static QString LetraMiembro(const QString& codigo);
    // The listing of the members of a family: every column, in the order of their codes.
    static QString SentenciaMiembros(const QString& familia);

    // ---- the window's operations ----
    void generar();
    void InicializaGrid();
    void cargarArticulos();
    // The member's stock in DepositoBuscado (every deposit when blank), as the voucher line reads it.
    double obtnerStock(const QString& IdArticulo, const QString& IdUnidad);
    // Opens the editor over the current cell (quantity column only) for the typed character.
    void MsflexGridEdt(ui::GridModel* MsFlexGrid, ui::TextBox* Edt, int KeyAscii);
    // Enter, Escape, Up or Down typed in the editor.
    void EditKeyCode(ui::GridModel* MsFlexGrid, ui::TextBox* Edt, int KeyCode, int Shift);

    // ---- events ----
    void Form_Load();
    void Form_Activate();
    void Form_KeyDown(int& KeyCode, int Shift);
    void cmdAceptar_Click();
    void cmdCancelar_Click();
    void MSFlexGrid1_KeyPress(int& KeyAscii);
    void MSFlexGrid1_DblClick();
    void MSFlexGrid1_GotFocus();
    void MSFlexGrid1_LeaveCell();
    void MSFlexGrid1_EnterCell();
    void txtEdit_KeyDown(int& KeyCode, int Shift);
    void txtEdit_KeyPress(int& KeyAscii);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The editor's text into the cell it lies over, and the editor closed (nothing when closed).
    void DevuelveEditor();
    // Scrolls one row down when the current cell's bottom lies below the grid's height.
    void VerificaScroll();
};
