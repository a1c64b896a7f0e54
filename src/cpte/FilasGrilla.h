// A grid's rows as text, taken in one read: the save reads the cells of the voucher's grids by the
// column names of ColumnasGrillas.h from this copy instead of from the grid it came from.
#pragma once
#include <QString>
#include <vector>

namespace ui {
class GridModel;
}  // namespace ui

namespace grillas {

// One row's cell texts, by column number.
class FilaGrilla {
public:
    FilaGrilla() = default;
    explicit FilaGrilla(std::vector<QString> celdas) : celdas_(std::move(celdas)) {}
    // The text of a cell; a column the grid did not have raises the grid's own subscript error.
    const QString& operator[](int col) const;

private:
    std::vector<QString> celdas_;
};

// Every row of a grid, its caption row 0 included, so a row keeps the number it had in the grid.
class Grilla {
public:
    Grilla() = default;
    explicit Grilla(std::vector<FilaGrilla> filas) : filas_(std::move(filas)) {}
    int Rows() const { return static_cast<int>(filas_.size()); }
    const FilaGrilla& operator[](int fila) const;

private:
    std::vector<FilaGrilla> filas_;
};

// One row of a grid, and all of it (an absent grid reads as one without rows).
FilaGrilla LeeFila(const ui::GridModel& g, int fila);
Grilla LeeGrilla(const ui::GridModel* g);

}  // namespace grillas
