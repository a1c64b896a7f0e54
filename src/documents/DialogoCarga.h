// The data-entry pattern of the small dialogs of a voucher line and of a delivery: boxes in
// TxtFields found by data field, Enter validating the box (CampoValida) and moving on unless it
// was refused, F5 and the lookup button running Consultar on the box the operator came from, F2
// accepting, the box white with black text on leaving. Each dialog states only where it differs.
#pragma once
#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

class QFormLayout;
class QKeyEvent;
class QLabel;
class QPushButton;
class QVBoxLayout;
namespace ado {
class Recordset;
}
namespace ui {
class TextBox;
}

class DialogoCarga : public QDialog {
    Q_OBJECT
public:
    std::vector<ui::TextBox*> TxtFields;
    // Set by CampoValida when the box just validated was refused.
    bool lHayError = false;
    QPushButton* CmdAceptar = nullptr;
    QPushButton* CmdConsultar = nullptr;
    QPushButton* CmdCancelar = nullptr;

    // The box of a data field (letter case and blanks ignored), or nullptr.
    ui::TextBox* Caja(const QString& DataField) const;
    // Validates one box; a refusal goes through Rechaza.
    virtual void CampoValida(ui::TextBox* Texto) = 0;
    // The lookup of the current box by its Tag: "FECHA" the date picker, any other Tag the table
    // lookup of that name; the result written (trimmed but for a date) and the box's Enter run.
    virtual void Consultar();
    virtual void CmdAceptar_Click() = 0;
    virtual void CmdCancelar_Click();
    // The box the operator came from becomes the current one, then Consultar.
    void CmdConsultar_Click();
    // A box's KeyDown: Enter validates it and moves on unless it was refused.
    void TxtFields_KeyDown(ui::TextBox* Caja, int& KeyCode, int Shift);
    // Enter on a box, as after a lookup.
    void PulsaEnter(ui::TextBox* Caja);
    ui::TextBox* CajaActual() const { return mActual; }
    ui::TextBox* UltimaCaja() const { return mUltima; }

protected:
    DialogoCarga(QWidget* parent, const QString& Nombre, const QString& Titulo);
    // A box in the form with its label (the label comes back in `Rotulo` when asked).
    ui::TextBox* AgregaCaja(QFormLayout* form, const char* campo, const char* tag, int largo, const char* rotulo,
                            QLabel** Rotulo = nullptr, QWidget* junto = nullptr);
    // The accept, lookup and cancel row under the boxes.
    void AgregaBotones(QVBoxLayout* v, const QString& aceptar, const QString& consultar, const QString& cancelar);
    // The refusal: lHayError set, the message with the stop icon titled "Aviso al operador...".
    void Rechaza(const QString& Mensaje);
    // A code box checked against a table: empty, `Rotulo` shows "..." and it passes; a code the
    // table does not hold is refused with `Mensaje`; true when found, its row in `rs`.
    bool BuscaCodigo(const QString& Codigo, const QString& Tabla, const QString& Columna, QLabel* Rotulo,
                     const QString& Mensaje, ado::Recordset& rs);
    // The trap of a dialog's procedures: retry repeats the step, ignore goes on, any other answer
    // leaves; an error numbered `Callado` (unless 0) is ignored without a word. The error routine
    // is told `Rutina` unless it is empty.
    static void Atrapa(std::initializer_list<std::function<void()>> pasos, const QString& Rutina, long Callado = 0);
    // The validation's steps inside the trap of routine "CAMPO_VALIDA", which passes over a
    // missing element.
    void Valida(std::initializer_list<std::function<void()>> pasos);
    void keyPressEvent(QKeyEvent* e) override;

    bool mCajaActualPropia = true;   // a box's KeyDown makes it the current box
    bool mF2Primero = false;         // the form's keys: F2 tested before F5
    bool mEscapeCancela = true;      // Escape acts as Cancel
    ui::TextBox* mUltima = nullptr;
    ui::TextBox* mActual = nullptr;
};
