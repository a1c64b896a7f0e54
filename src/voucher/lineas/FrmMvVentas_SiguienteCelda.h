// The route of the cursor through a detail grid after an editor's value was accepted: which cell
// comes next for the key, the column and the line's cells, under the window's settings and the
// user's rights. No widgets and no database: the caller does the moving.
#pragma once
#include <QString>
#include <functional>

namespace ui {
class GridModel;
}

namespace voucher {

enum class GrillaDetalle { Tareas, Articulos, OtrosConceptos };

// What the route reads besides the line: settings, rights and modes.
struct ReglasRuta {
    bool PideDepositoEnCptes = false;
    bool ListaPreciosPorItem = false;
    bool ConfirmaUDEquiv = false;
    bool VentasModificaPrecio = false;
    bool VentasModificaDescuento = false;
    // The line discount column is shown and the user may give discounts: Enter on a priced
    // quantity stops there.
    bool DescuentoEnLinea = false;
    bool PermiteModificarPrecio = false;
    bool CargaMultiple = false;
    bool CodigoBarra = false;       // "Cod.Barra" ticked: codes are scanned
    bool Maderera = false;          // timber mode
    QString MadTiras, MadHojas;     // units of strips and sheets in timber mode
    // Whether a task may change its amount (task grid only).
    std::function<bool(const QString& IdTarea)> PuedeModificarImporte;
};

struct PasoRuta {
    enum Tipo {
        Columna,         // go to Col on the same row
        SiguienteFila,   // next row (a row is added at the end within the line limit)
        FilaAnterior,    // previous row, same column (article grid, Up)
        Queda,           // the cell stays
    };
    Tipo tipo = Queda;
    int Col = 0;
    bool Coeficiente = false;   // the line's unit coefficient is looked up before moving
    bool PintaLargo = false;    // timber mode: column 8 painted for the line's unit
    bool Termina = false;       // no scroll and no total refresh after the move (Up/Down)
};

// The next cell from the grid's current row and column `Col` for KeyCode 13, 38 or 40.
PasoRuta SiguienteCelda(GrillaDetalle Grilla, const ui::GridModel& g, int Col, int KeyCode, const ReglasRuta& r);

}  // namespace voucher
