// The article grid and the header boxes a bulk import may change, kept before it starts and put
// back when it fails: the grid cut back to its rows, every cell's text, colour and weight as they
// were, the current cell, and the boxes' texts. An import is all or nothing through it.
#pragma once
#include <QString>
#include <vector>

namespace ui {
class GridModel;
class TextBox;
}  // namespace ui

namespace voucher {

class InstantaneaGrillaArticulos {
public:
    InstantaneaGrillaArticulos(ui::GridModel& grilla, std::vector<ui::TextBox*> cajas);
    // The grid and the boxes as they were when the snapshot was taken.
    void Restaura() const;
    int Filas() const { return filas_; }

private:
    struct Celda {
        QString texto;
        long color = 0;
        bool negrita = false;
    };
    ui::GridModel& grilla_;
    int filas_ = 0;
    int fila_ = 0;
    int columna_ = 0;
    std::vector<std::vector<Celda>> celdas_;   // the rows below the fixed ones
    std::vector<std::pair<ui::TextBox*, QString>> cajas_;
};

}  // namespace voucher
