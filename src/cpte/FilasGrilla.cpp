// Reads a grid model into its text rows.
#include "cpte/FilasGrilla.h"
#include "platform/ui/GridModel.h"
#include "platform/vb/VbError.h"

namespace grillas {

namespace {
// The error the grid raises for a cell outside it.
[[noreturn]] void FueraDeLaGrilla() {
    throw vb::VbError(ui::GridModel::kErrSubscript, QStringLiteral("Subíndice fuera del intervalo"),
                      QStringLiteral("MSFlexGrid"));
}
}  // namespace

const QString& FilaGrilla::operator[](int col) const {
    // A row read from a 105-column grid accepts 0 to 104, so ColArticulos::PorcentajeCantidad
    // (107) raises the error; a default-built row has no cells and refuses every column.
    if (col < 0 || static_cast<size_t>(col) >= celdas_.size()) FueraDeLaGrilla();
    return celdas_[static_cast<size_t>(col)];
}

const FilaGrilla& Grilla::operator[](int fila) const {
    if (fila < 0 || fila >= Rows()) FueraDeLaGrilla();
    return filas_[static_cast<size_t>(fila)];
}

FilaGrilla LeeFila(const ui::GridModel& g, int fila) {
    std::vector<QString> celdas;
    celdas.reserve(static_cast<size_t>(g.Cols()));
    // Pushing from column 0 upwards makes each vector position equal its column number, which the
    // ColumnasGrillas.h constants rely on.
    for (int col = 0; col < g.Cols(); ++col) celdas.push_back(g.TextMatrix(fila, col));
    return FilaGrilla(std::move(celdas));
}

Grilla LeeGrilla(const ui::GridModel* g) {
    // A null grid gives Rows() == 0, so a loop bounded by it does nothing, while indexing even row
    // 0 raises the subscript error.
    if (!g) return Grilla();
    std::vector<FilaGrilla> filas;
    filas.reserve(static_cast<size_t>(g->Rows()));
    for (int fila = 0; fila < g->Rows(); ++fila) filas.push_back(LeeFila(*g, fila));
    return Grilla(std::move(filas));
}

}  // namespace grillas
