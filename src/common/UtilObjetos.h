// Objects of the utility library: the controls helper with the confirm-key test, the focus
// move that drive field-to-field entry in every window, the box of a data field and the key
// filter; the D6 helper (which the program only creates and releases; it holds nothing), the
// query viewer and the row of a dialog's buttons.
#pragma once
#include <QDialogButtonBox>
#include <QString>
#include <initializer_list>
#include <vector>

class QPushButton;
class QWidget;

namespace ui {
class TextBox;
}
namespace ado {
class Recordset;
}

class UtilControles {
public:
    // Yes for the key that accepts a field: Enter (13).
    static bool EsTeclaAceptar(int KeyCode);
    // Yes for the keys that end a grid cell's edit: Enter, Escape, Up and Down.
    static bool EsTeclaFinEdicion(int KeyCode);
    // Yes for the keys that end an entry in a grid's cell editor and move on: Enter, Up, Down.
    static bool EsTeclaNavegacion(int KeyCode);
    // Moves the focus to the next field in tab order, as the Tab key does, from `Desde` (the
    // focused widget when none is given); only enabled controls shown in their window take it.
    // The key is consumed: KeyCode becomes 0. Nothing happens when no field follows.
    static void SiguienteCampo(int& KeyCode, QWidget* Desde = nullptr);
    // Index of the first box whose data field is `DataField` (letter case and surrounding blanks
    // ignored); -1 when none is.
    static int IndiceCampo(const QString& DataField, const std::vector<ui::TextBox*>& Cajas);
    // The per-box key filter: every typed character passes unchanged.
    static void FiltraTecla(ui::TextBox* Caja, int& KeyAscii);
    // Made when a box gets the focus; it prepares nothing (no caller relies on an effect).
    static void PreparaCampo(ui::TextBox* Caja, bool Seleccionar);
    // Every box whose data field names a column of the recordset's current row (letter case and
    // surrounding blanks ignored) takes that column's text, blank for a null; a box whose data
    // field is no column keeps its text. Nothing changes at BOF or EOF.
    static void LlenaCampos(const std::vector<ui::TextBox*>& Cajas, const ado::Recordset& Rs);
    // Empties the entry boxes of the form, or only those whose object name begins with
    // `NombreArray` (letter case ignored) when one is given.
    static void LimpiaFormulario(QWidget* Formulario, const QString& NombreArray = {});
    // Empties the text of every box of a window's TxtFields.
    static void LimpiaCampos(const std::vector<ui::TextBox*>& Cajas);
    // Selects the whole text of the box.
    static void SeleccionaTexto(ui::TextBox* Caja);
};

class UtilD6 {};

class DB_Dll;

// The query viewer: the rows of a statement in a read-only grid under a title, shown modally.
class VisorConsulta {
public:
    // Runs the statement on the connection and shows its rows; a statement that fails shows an
    // empty grid (the connection reports the error as it reports any).
    void Muestra(DB_Dll& Conexion, const QString& Sentencia, const QString& Titulo, QWidget* Padre = nullptr);
};

// One button of a dialog's row: where it goes, its caption (with the & of its accelerator), its
// object name (none when empty), and whether it is the button Enter presses in the dialog.
struct BotonDialogo {
    QPushButton** Boton;
    QString Texto;
    QString Nombre;
    bool Defecto = false;
};

// The row of a dialog's buttons on a QDialogButtonBox, left to right and in the focus order as
// given, at the right end of the row or Centrados. Every button has the action role, so the box
// neither reorders them nor makes one the default by itself; without AutoDefecto a button that
// has the focus does not take Enter.
QDialogButtonBox* FilaBotones(QWidget* Padre, std::initializer_list<BotonDialogo> Botones, bool AutoDefecto,
                              bool Centrados = false);
