// A voucher for the tests of the voucher window and of the libraries below it: header texts by
// data field and the lines of the detail grids, written into any window through VentanaCpte.
//   CpteDePrueba().Encabezado("CUENTA", "1").Linea(GrillaCpte::Articulos, {{0, "1001"}, {2, "3"}})
//       .Aplica(ventana);
#pragma once
#include "cpte/VentanaCpte.h"
#include <QString>
#include <initializer_list>
#include <map>
#include <utility>
#include <vector>

namespace testenv {

class CpteDePrueba {
public:
    using Celdas = std::vector<std::pair<int, QString>>;   // column number, text

    // The text of the header box with that data field.
    CpteDePrueba& Encabezado(const QString& DataField, const QString& Texto);
    // One more line of a grid: texts by column (the columns not named stay empty).
    CpteDePrueba& Linea(GrillaCpte grilla, std::initializer_list<std::pair<int, QString>> celdas);

    // Writes the header texts into the window's boxes (a data field with no box fails the test)
    // and gives each grid named here exactly these lines below its fixed rows, adding columns
    // where a line needs them.
    void Aplica(VentanaCpte& ventana) const;

private:
    std::vector<std::pair<QString, QString>> encabezado_;
    std::map<GrillaCpte, std::vector<Celdas>> lineas_;
};

}  // namespace testenv
