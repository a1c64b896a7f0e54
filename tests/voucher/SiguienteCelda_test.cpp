// The route of the cursor through the detail grids after an accepted value: one table over the
// settings, rights, timber mode, barcode mode and the line's own cells.
#include "platform/ui/GridModel.h"
#include "platform/ui/Keys.h"
#include "voucher/lineas/FrmMvVentas_SiguienteCelda.h"
#include "cpte/ColumnasGrillas.h"
#include <gtest/gtest.h>
#include <map>

using voucher::GrillaDetalle;
using voucher::PasoRuta;
using voucher::ReglasRuta;
namespace A = ColArticulos;

namespace {

// The outcomes that are not a column are negative, so they can share one int with real column
// numbers, which start at 0. A new outcome needs its own negative value.
constexpr int kSigue = -1;     // next row
constexpr int kFilaAnterior = -2;  // previous row
constexpr int kQueda = -3;     // the cell stays

// Flattens a step to a single int so a table row needs just one expected value. Col is read for
// the Columna kind alone; what it holds for the other kinds is not checked.
int Destino(const PasoRuta& p) {
    switch (p.tipo) {
    case PasoRuta::Columna: return p.Col;
    case PasoRuta::SiguienteFila: return kSigue;
    case PasoRuta::FilaAnterior: return kFilaAnterior;
    case PasoRuta::Queda: return kQueda;
    }
    // Reached only if tipo holds a value outside the four cases above; such a step would then
    // compare equal to kQueda.
    return kQueda;
}

// Settings of a case, one letter each: d deposit, l list, e equivalence, p price visited,
// o discount visited, r price right, m several articles at once, b barcode, w timber, t the line
// discount shown to a user who may give it.
ReglasRuta Reglas(const char* s) {
    ReglasRuta r;
    const std::string t = s;
    // Only the presence of a letter counts, so "tr" and "rt" give the same rules, an unknown
    // letter is ignored and "" leaves all ten flags off.
    const auto tiene = [&](char c) { return t.find(c) != std::string::npos; };
    r.PideDepositoEnCptes = tiene('d');
    r.ListaPreciosPorItem = tiene('l');
    r.ConfirmaUDEquiv = tiene('e');
    r.VentasModificaPrecio = tiene('p');
    r.VentasModificaDescuento = tiene('o');
    r.PermiteModificarPrecio = tiene('r');
    r.CargaMultiple = tiene('m');
    r.CodigoBarra = tiene('b');
    r.Maderera = tiene('w');
    r.DescuentoEnLinea = tiene('t');
    // Both unit codes are set for every case, timber or not. Their form differs on purpose from
    // the cells: "tir" has to match "TIR" and "HOJ" has to match "HOJ ", so the route must ignore
    // letter case and trailing blanks to reach Largo.
    r.MadTiras = "TIR";
    r.MadHojas = "HOJ ";
    // Code "1" alone has the right to a changed amount. In the tasks test that sends "1" from
    // column 0 to column 2, while "2" and a blank go to the next row. This parameter t hides the
    // settings string of the same name.
    r.PuedeModificarImporte = [](const QString& t) { return t == "1"; };
    return r;
}

}  // namespace

// Each case sets one row, leaves one cell and checks the whole returned step. For example, "r"
// with Importe "0", leaving Cantidad by Enter, must give column Importe with Coeficiente true;
// without the "r" and with Importe empty, the cursor goes to the next row instead.
TEST(SiguienteCeldaTest, RutaDeLaGrillaDeArticulos) {
    struct Caso {
        const char* nombre;
        const char* reglas;
        // Texts by column for the current row. Columns not listed stay as the new grid has them,
        // so a case names only the cells its route depends on.
        std::map<int, const char*> celdas;
        int columna;
        // Key code: 13 is Enter, 38 Up and 40 Down.
        int tecla;
        // Either a column index or one of the negative constants above, as Destino returns them.
        int destino;
        // Expected Coeficiente, which does not follow from the destination: leaving Cantidad by
        // Enter, both a price of "10" and one of "0" can end in kSigue, yet the first expects
        // false and the second true.
        bool coeficiente;
    } casos[] = {
        {"código a la cantidad", "", {{A::IdArticulo, "1001"}}, A::IdArticulo, 13, A::Cantidad, false},
        {"manual a la descripción", "", {{A::IdArticulo, " * "}}, A::IdArticulo, 13, A::Descripcion, false},
        {"descripción a la cantidad", "", {{A::IdArticulo, "*"}}, A::Descripcion, 13, A::Cantidad, false},
        {"descripción al depósito", "d", {{A::IdArticulo, "*"}}, A::Descripcion, 13, A::IdDeposito, false},
        {"código al depósito", "dl", {{A::IdArticulo, "1001"}}, A::IdArticulo, 13, A::IdDeposito, false},
        {"depósito a la lista", "dl", {}, A::IdDeposito, 13, A::IdLista, false},
        {"depósito a la cantidad", "d", {}, A::IdDeposito, 13, A::Cantidad, false},
        {"código a la lista", "l", {{A::IdArticulo, "1001"}}, A::IdArticulo, 13, A::IdLista, false},
        {"lista a la cantidad", "l", {}, A::IdLista, 13, A::Cantidad, false},
        {"lista sin el ajuste queda", "", {}, A::IdLista, 13, kQueda, false},
        {"cantidad sin precio al precio", "r", {{A::Importe, "0"}}, A::Cantidad, 13, A::Importe, true},
        {"sin el derecho a la fila", "", {{A::Importe, ""}}, A::Cantidad, 13, kSigue, true},
        {"con precio a la fila", "r", {{A::Importe, "10"}}, A::Cantidad, 13, kSigue, false},
        {"con precio al descuento", "or", {{A::Importe, "10"}}, A::Cantidad, 13, A::PorcDto, true},
        {"con precio, ver precio", "pr", {{A::Importe, "10"}}, A::Cantidad, 13, A::Importe, true},
        {"descuento en línea sin el derecho al precio", "t", {{A::Importe, "10"}}, A::Cantidad, 13, A::PorcDto, true},
        {"descuento en línea, sin precio al precio", "tr", {{A::Importe, "0"}}, A::Cantidad, 13, A::Importe, true},
        {"descuento en línea, varios artículos", "tm", {{A::Importe, "10"}}, A::Cantidad, 13, kSigue, false},
        {"descuento en línea sin el derecho a la fila", "tp", {{A::Importe, "10"}}, A::PorcDto, 13, kSigue, false},
        {"descuento en línea con el derecho al precio", "tpr", {{A::Importe, "10"}}, A::PorcDto, 13, A::Importe, false},
        {"varios artículos a la fila", "rm", {{A::Importe, "0"}}, A::Cantidad, 13, kSigue, true},
        {"a la cantidad equivalente", "er", {{A::IdUnidad, "UN"}, {A::IdUnidadEquiv, "CAJ"}}, A::Cantidad, 13,
         A::CantidadEquiv, true},
        {"misma unidad equivalente al precio", "er", {{A::IdUnidad, "UN"}, {A::IdUnidadEquiv, "un "}}, A::Cantidad, 13,
         A::Importe, true},
        {"unidad equivalente a su cantidad", "e", {}, A::IdUnidadEquiv, 13, A::CantidadEquiv, true},
        {"cantidad equivalente al precio", "e", {}, A::CantidadEquiv, 13, A::Importe, false},
        {"descuento a la fila", "r", {{A::Importe, "10"}}, A::PorcDto, 13, kSigue, false},
        {"descuento sin precio al precio", "", {{A::Importe, "0"}}, A::PorcDto, 13, A::Importe, false},
        {"precio a la fila", "r", {}, A::Importe, 13, kSigue, false},
        {"total a la fila", "", {}, A::Total, 13, kSigue, false},
        {"impuestos quedan", "", {}, A::Impuestos, 13, kQueda, false},
        {"otra columna a la derecha", "", {}, A::Exento, 13, A::Exento + 1, false},
        {"lector a la fila", "b", {{A::IdArticulo, "1001"}}, A::IdArticulo, 13, kSigue, false},
        {"lector con series a la cantidad", "b", {{A::IdArticulo, "1001"}, {A::PideSerie, "-1"}}, A::IdArticulo, 13,
         A::Cantidad, false},
        {"abajo a la fila", "", {}, A::Cantidad, 40, kSigue, false},
        {"arriba a la anterior", "", {}, A::Cantidad, 38, kFilaAnterior, false},
        // Timber.
        {"madera al espesor", "w", {{A::IdArticulo, "M1"}, {A::PideMedidas, "1"}, {A::Espesor, "0"}}, A::IdArticulo,
         13, A::Espesor, false},
        {"madera al ancho", "w", {{A::IdArticulo, "M1"}, {A::PideMedidas, "1"}, {A::Espesor, "2"}}, A::IdArticulo, 13,
         A::Ancho, false},
        {"madera medida a la unidad", "w", {{A::PideMedidas, "1"}, {A::Espesor, "2"}, {A::Ancho, "3"}}, A::IdArticulo,
         13, A::IdUnidad, false},
        {"madera sin medidas a la unidad", "w", {{A::IdArticulo, "M1"}}, A::IdArticulo, 13, A::IdUnidad, false},
        {"espesor al ancho", "w", {}, A::Espesor, 13, A::Ancho, false},
        {"ancho a la unidad", "w", {}, A::Ancho, 13, A::IdUnidad, false},
        {"unidad a la cantidad", "w", {}, A::IdUnidad, 13, A::Cantidad, true},
        {"tiras al largo", "wr", {{A::IdUnidad, "tir"}, {A::Importe, "0"}}, A::Cantidad, 13, A::Largo, true},
        {"tiras sin derecho al largo", "w", {{A::IdUnidad, "HOJ"}, {A::Importe, "0"}}, A::Cantidad, 13, A::Largo,
         true},
        {"otra unidad a la unidad de precio", "wr", {{A::IdUnidad, "M3"}, {A::Importe, "0"}}, A::Cantidad, 13, A::UdPr,
         true},
        {"largo a la unidad de precio", "wr", {}, A::Largo, 13, A::UdPr, false},
        {"largo sin derecho a la fila", "w", {}, A::Largo, 13, kSigue, false},
        {"largo fuera de madera al precio", "r", {}, A::Largo, 13, A::Importe, false},
        {"unidad de precio a su importe", "w", {}, A::UdPr, 13, A::ImporteUd, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A new grid for each case, so that no cell text carries over from the one before.
        ui::GridModel g;
        g.SetCols(A::Columnas);
        // Three rows with the current one in the middle, so there is a row on either side for the
        // Up and Down cases.
        g.SetRows(3);
        // SiguienteCelda receives no row number and can learn it only from the grid, so this must
        // be the same row 1 that the cells are written to.
        g.SetRow(1);
        for (const auto& [col, texto] : c.celdas) g.SetTextMatrix(1, col, texto);
        const PasoRuta p = voucher::SiguienteCelda(GrillaDetalle::Articulos, g, c.columna, c.tecla, Reglas(c.reglas));
        EXPECT_EQ(Destino(p), c.destino);
        EXPECT_EQ(p.Coeficiente, c.coeficiente);
        // In the articles grid Enter leaves Termina false, while the arrow cases, 38 and 40, must
        // set it.
        EXPECT_EQ(p.Termina, c.tecla != 13);
        // Derived from the inputs instead of listed in the table: PintaLargo is expected only on
        // leaving IdUnidad in timber mode, which the case "unidad a la cantidad" alone does. In
        // the others this checks that it stays false.
        EXPECT_EQ(p.PintaLargo, c.columna == A::IdUnidad && std::string(c.reglas).find('w') != std::string::npos);
    }
}

// These two grids are tested with all settings off and with bare column numbers. Unlike in the
// articles grid, an arrow key does not choose the row here: Up from column 2 of a task goes to
// column 3.
TEST(SiguienteCeldaTest, RutaDeTareasYOtrosConceptos) {
    struct Caso {
        GrillaDetalle grilla;
        // Written to column 0 of the row; for tasks it is the code that PuedeModificarImporte is
        // asked about.
        const char* codigo;
        int columna;
        int tecla;
        int destino;
    } casos[] = {
        {GrillaDetalle::Tareas, "1", 0, 13, 2},        // the amount may change: to the hours
        {GrillaDetalle::Tareas, "2", 0, 13, kSigue},   // a fixed amount: next row
        {GrillaDetalle::Tareas, " ", 0, 13, kSigue},
        {GrillaDetalle::Tareas, "1", 2, 38, 3},        // Up follows the same table
        {GrillaDetalle::Tareas, "1", 3, 13, kSigue},
        {GrillaDetalle::Tareas, "1", 4, 40, kSigue},
        {GrillaDetalle::OtrosConceptos, "", 0, 13, 1},
        {GrillaDetalle::OtrosConceptos, "", 1, 13, kSigue},
        {GrillaDetalle::OtrosConceptos, "", 2, 13, kSigue},
    };
    for (const Caso& c : casos) {
        ui::GridModel g;
        g.SetCols(24);
        // Row 1 is the last one here, and kSigue is still expected: the step names the next row
        // whether or not it exists, so adding one is left to the caller.
        g.SetRows(2);
        g.SetRow(1);
        g.SetTextMatrix(1, 0, c.codigo);
        const PasoRuta p = voucher::SiguienteCelda(c.grilla, g, c.columna, c.tecla, Reglas(""));
        // The code and column are printed because these cases have no name to trace.
        EXPECT_EQ(Destino(p), c.destino) << c.codigo << " " << c.columna;
        // Holds for the arrow cases too, where the articles grid expects true.
        EXPECT_FALSE(p.Termina);
    }
}
