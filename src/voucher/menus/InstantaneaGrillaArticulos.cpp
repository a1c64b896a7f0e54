// The snapshot of the article grid and header boxes around a bulk import (see the header).
#include "voucher/menus/InstantaneaGrillaArticulos.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"

namespace voucher {

// Copies the grid's size, current cell and cells below the fixed rows, and the boxes' texts, so
// that Restaura can write them back. It must be built before the first change, and the grid and
// boxes must outlive it, since only a reference and pointers are held. Null boxes are left out
// here, which lets Restaura use the pointers unchecked.
InstantaneaGrillaArticulos::InstantaneaGrillaArticulos(ui::GridModel& grilla, std::vector<ui::TextBox*> cajas)
    : grilla_(grilla), filas_(grilla.Rows()), fila_(grilla.Row()), columna_(grilla.Col()) {
    for (int r = grilla.FixedRows(); r < filas_; ++r) {
        std::vector<Celda> fila;
        fila.reserve(static_cast<size_t>(grilla.Cols()));
        for (int c = 0; c < grilla.Cols(); ++c)
            fila.push_back({grilla.TextMatrix(r, c), grilla.CellForeColorAt(r, c), grilla.CellFontBoldAt(r, c)});
        celdas_.push_back(std::move(fila));
    }
    for (ui::TextBox* caja : cajas)
        if (caja) cajas_.emplace_back(caja, caja->Text());
}

void InstantaneaGrillaArticulos::Restaura() const {
    ui::GridModel& g = grilla_;
    // The row count comes first, so that the saved rows exist again before their cells are
    // written.
    g.SetRows(filas_);
    for (size_t i = 0; i < celdas_.size(); ++i) {
        // Saved rows count from 0 below the fixed ones: with one fixed row, entry 0 goes to row 1.
        const int r = g.FixedRows() + static_cast<int>(i);
        const std::vector<Celda>& fila = celdas_[i];
        for (int c = 0; c < g.Cols() && c < static_cast<int>(fila.size()); ++c) {
            const Celda& celda = fila[static_cast<size_t>(c)];
            // Only cells that differ are written.
            if (g.TextMatrix(r, c) != celda.texto) g.SetTextMatrix(r, c, celda.texto);
            if (g.CellForeColorAt(r, c) != celda.color) g.SetCellForeColorAt(r, c, celda.color);
            if (g.CellFontBoldAt(r, c) != celda.negrita) g.SetCellFontBoldAt(r, c, celda.negrita);
        }
    }
    if (fila_ < g.Rows() && columna_ < g.Cols()) g.SetCurrentCell(fila_, columna_);
    for (const auto& [caja, texto] : cajas_) caja->SetText(texto);
}

}  // namespace voucher
