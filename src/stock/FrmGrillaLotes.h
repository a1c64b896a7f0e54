// What the two lot dialogs share: a toolbar, the article label, a grid with its cell editor laid
// over the current cell, Aceptar and Cancelar. Keys: a key typed on the grid opens the editor,
// F2 accepts, Escape cancels (with the editor open it only closes the editor), the title bar's
// close box cancels. The caller learns from Acepto() whether the dialog was accepted.
#pragma once
#include <QDialog>
#include <QString>
#include <QStringList>

class QPushButton;
class QToolBar;

namespace ui {
class GridModel;
class GridView;
class Label;
class TextBox;
}  // namespace ui

class FrmGrillaLotes : public QDialog {
    Q_OBJECT
public:
    // `botones` are the toolbar buttons' descriptions, numbered from 1 for Toolbar1_ButtonClick.
    FrmGrillaLotes(const QString& nombre, const QString& titulo, const QStringList& botones,
                   const QString& textoAceptar, QWidget* parent = nullptr);

    QToolBar* Toolbar1 = nullptr;
    ui::Label* lblArticulo = nullptr;
    ui::GridModel* MSFlexGrid1 = nullptr;
    ui::GridView* VistaGrid1 = nullptr;
    ui::TextBox* TxtEdit = nullptr;
    QPushButton* CmdAceptar = nullptr;
    QPushButton* CmdCancelar = nullptr;

    // Whether the last hide came from an accept (a cancel or the close box leaves it false).
    bool Acepto() const { return mAcepto; }

    virtual void CmdAceptar_Click() = 0;
    // Hides the dialog; an open edit is dropped and no variable changes.
    virtual void CmdCancelar_Click();
    virtual void Toolbar1_ButtonClick(int Index) = 0;
    virtual void MsflexGridEdt(ui::GridModel* MsFlexGrid, ui::TextBox* Edt, int KeyAscii) = 0;
    // Checks the editor's text; a refusal shows its message and sets the validation flag.
    virtual void CampoValida(ui::TextBox* Texto) = 0;
    // Moves in the grid after a key that ended an edit (Enter, Escape, Up, Down).
    virtual void EditKeyCode(ui::GridModel* MsFlexGrid, ui::TextBox* Edt, int KeyCode, int Shift) = 0;
    // Shows the dialog modally through the operator interface, until it hides.
    void Mostrar();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    // The editor's KeyDown: after a key that ends an edit, the check (not for Escape, which drops
    // the text) and, unless it refused, the move.
    void TxtEdit_KeyDown(int& KeyCode, int Shift);
    // Ends an open edit as Enter would; false when its check refused the text.
    bool TerminaEdicion();
    // The accept's answer to a total that differs from the quantity asked: above it, or below it
    // with the dialog shown, the operator may adjust `cantidad` to the total (true) or is told to
    // adjust the rows (false); below it unseen, `menorSinVer` is shown and the accept stops.
    bool AjustaTotal(double total, double& cantidad, bool mostrado, const QString& menorSinVer);

    // Cell texts as the regional conversion reads them (empty, "-" and letters give 0), and
    // numbers written in the general format with the regional decimal mark.
    static double Numero(const QString& texto);
    // The sum of a column over the data rows, leaving out row `menosCual`.
    double SumaColumna(int col, int menosCual = -1) const;
    // Spreads `cantidad` over the rows in grid order: each row's `colTomado` grows up to its
    // `colDisponible`; it stops at the row that takes the rest.
    void Reparte(double cantidad, int colTomado, int colDisponible);
    static QString Texto(double valor);
    // Each word with a capital first letter, the rest in small letters.
    static QString Capitaliza(const QString& texto);
    // A message: critical icon, OK, titled "Aviso al Operador".
    static void Aviso(const QString& mensaje);
    // A refused cell text: the validation flag set, the message shown, and the editor (still open
    // with its text) given back the keyboard.
    void Rechaza(const QString& mensaje);

    bool mValidacion = false;   // the last check refused the editor's text
    // The editor's key filter: Enter and Escape never reach the dialog; a quantity editor (data
    // field "Cantidad") takes digits, "-" and the decimal mark ("," or "." becomes the regional one).
    void TxtEdit_KeyPress(int& KeyAscii);
    // Opens the editor over the current cell: a key up to 32 starts from the cell's text, any
    // other starts the text with that character (when the filter lets it through).
    void AbreEditor(ui::TextBox* Edt, int KeyAscii);
    // The editor's text into the current cell, the editor hidden (nothing when it is hidden).
    void DevuelveEditor();
    // Each column with any text as wide as its longest text in capital X's.
    void AutoAjustaColumnas();
    // The hidden dialog is done: accepted or not.
    void Termina(bool acepto);

private:
    QString mNombre;
    bool mAcepto = false;
};
