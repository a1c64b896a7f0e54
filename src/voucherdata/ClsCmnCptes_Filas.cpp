// Rows of the voucher grids: painting a row or part of a column, whether a code is in a grid,
// the duplicate checks of tasks, articles and other concepts (column 0 of each grid holds the
// code), and the fractional-number test of quantities.
#include "ClsCmnCptes.h"
#include "cpte/ColumnasGrillas.h"
#include "common/UtilTexto.h"
#include "platform/ui/GridModel.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Strings.h"

namespace {

// The column that holds the line's code, the same in the three detail grids.
constexpr int kColCodigo = ColArticulos::IdArticulo;
static_assert(ColTareas::IdTarea == kColCodigo && ColOtrosConceptos::Detalle == kColCodigo);

bool MismoCodigo(const QString& celda, const QString& codigo) {
    return vb::Trim(celda).compare(vb::Trim(codigo), Qt::CaseInsensitive) == 0;
}

// The first line below the captions other than FilaIgnorar whose code equals `codigo`.
bool Repetido(const ui::GridModel& grilla, const QString& codigo, int32_t FilaIgnorar, int32_t& FilaEncontrada) {
    for (int fila = 1; fila < grilla.Rows(); ++fila) {
        if (fila == FilaIgnorar) continue;
        if (MismoCodigo(grilla.TextMatrix(fila, kColCodigo), codigo)) {
            FilaEncontrada = fila;
            return true;
        }
    }
    return false;
}

}  // namespace

void ClsCmnCptes::PintarFila(int32_t Fila, ui::GridModel& MsFlexGrid, int32_t Color) {
    const int columna = MsFlexGrid.Col();
    for (int col = 0; col < MsFlexGrid.Cols(); ++col) {
        MsFlexGrid.SetCol(col);
        MsFlexGrid.SetRow(Fila);
        MsFlexGrid.SetCellBackColor(Color);
    }
    MsFlexGrid.SetCol(columna);
}

void ClsCmnCptes::PintarColuma(int32_t Columna, ui::GridModel& MsFlexGrid, int32_t FilaDesde, int32_t FilaHasta,
                               int32_t Color) {
    // Every statement that fails is passed over.
    const auto pasaDeLargo = [](const vb::VbError&) { return vb::TrapIgnore; };
    int filaActual = 0;
    int desde = 0;
    int hasta = -1;
    vb::RunTrapped(
        {
            [&] { filaActual = MsFlexGrid.Row(); },
            [&] { desde = FilaDesde == -1 ? 0 : FilaDesde; },
            [&] { hasta = FilaHasta == -1 ? MsFlexGrid.Rows() - 1 : FilaHasta; },
        },
        pasaDeLargo);
    for (int fila = desde; fila <= hasta; ++fila)
        vb::RunTrapped({[&] { MsFlexGrid.SetCol(Columna); }, [&] { MsFlexGrid.SetRow(fila); },
                        [&] { MsFlexGrid.SetCellBackColor(Color); }},
                       pasaDeLargo);
    vb::RunTrapped({[&] { MsFlexGrid.SetRow(filaActual); }}, pasaDeLargo);
}

bool ClsCmnCptes::ExisteEnGrid(ui::GridModel& MsFlexGrid, const QString& idArt) {
    // The caption row is looked at too.
    for (int fila = 0; fila < MsFlexGrid.Rows(); ++fila)
        if (MismoCodigo(MsFlexGrid.TextMatrix(fila, kColCodigo), idArt)) return true;
    return false;
}

bool ClsCmnCptes::TareaRepetida(ui::GridModel& MSFlexGrid1, const QString& Tarea, int32_t FilaIgnorar,
                                int32_t& FilaEncontrada) {
    return Repetido(MSFlexGrid1, Tarea, FilaIgnorar, FilaEncontrada);
}

bool ClsCmnCptes::ArticuloRepetido(ui::GridModel& MSFlexGrid2, const QString& Articulo, int32_t FilaIgnorar,
                                   int32_t& FilaEncontrada) {
    return Repetido(MSFlexGrid2, Articulo, FilaIgnorar, FilaEncontrada);
}

bool ClsCmnCptes::OtrosConceptosRepetidos(ui::GridModel& MSFlexGrid3, const QString& OtroConcepto,
                                          int32_t FilaIgnorar, int32_t& FilaEncontrada) {
    return Repetido(MSFlexGrid3, OtroConcepto, FilaIgnorar, FilaEncontrada);
}

bool ClsCmnCptes::NumeroEsFraccion(const vb::Variant& Numero) {
    // Compared with its nearest whole number (a half to the even one) in double precision, so a
    // quantity of any size answers instead of overflowing a 16-bit integer.
    const double numero = UtilTexto().TextoADouble(vb::CStr(Numero));
    return numero != vb::Round(numero);
}
