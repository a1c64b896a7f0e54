// The grid services that need no database: the object's settings, cell-editor properties, item
// counts and status-bar detail, row painting, duplicate checks and the fractional-number test.
#include "common/BarraEstado.h"
#include "common/ModGlobal_Globales.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "support/VbHelpers.h"
#include "voucher/VoucherFixture.h"
#include "voucherdata/ClsCmnCptes.h"
#include "cpte/ColumnasGrillas.h"
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <vector>

namespace {

namespace A = ColArticulos;

// A grid of `cols` columns with one caption row and the given rows' column 0 .. n texts.
void Llena(ui::GridModel& g, int cols, std::initializer_list<std::vector<QString>> filas) {
    g.SetCols(cols);
    // Row 0 is the caption row, so three given rows make a grid of 4 and their texts go to rows 1
    // to 3.
    g.SetRows(1 + static_cast<int>(filas.size()));
    g.SetTextMatrix(0, 0, "Código");
    int fila = 1;
    for (const auto& celdas : filas) {
        // A row may list fewer texts than the grid has columns; its remaining cells are not
        // written.
        for (size_t col = 0; col < celdas.size(); ++col) g.SetTextMatrix(fila, static_cast<int>(col), celdas[col]);
        ++fila;
    }
}

}  // namespace

// Only the settings test needs the database. The other suites below use plain TEST and build
// ClsCmnCptes without it.
class ClsCmnCptesTest : public vouchertest::VoucherDbTest {};

// Each case stores one value and builds a new object to see what it makes of it. Text that is no
// number, 0, a negative and 99999 all end as 100. Fractions round with halves going to the even
// number, so 12.5 gives 12 while 12.6 gives 13, and blanks around a number are ignored.
TEST_F(ClsCmnCptesTest, LargoDeDescripcionYEstadoInicial) {
    struct Caso {
        const char* valor;   // nullptr: no row
        int16_t largo;
    } casos[] = {{nullptr, 100}, {"0", 100},   {"abc", 100},   {"80", 80},   {"12.6", 13},
                 {"12.5", 12},   {"99999", 100}, {"-5", 100}, {" 7 ", 7}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor ? c.valor : "sin fila");
        // Removes the previous case's row first; without this the case with no row would read an
        // old value.
        Sql("DELETE FROM TA_CONFIGURACION WHERE Clave = 'LENDESCRIPCION'");
        if (c.valor) Config("LenDescripcion", c.valor);
        // Built after the row is written, because gLenDesc is checked with no other call in
        // between: the constructor has to be what reads the setting.
        ClsCmnCptes cmn;
        EXPECT_EQ(cmn.gLenDesc, c.largo);
        EXPECT_FALSE(cmn.DebitoProveedor);
        EXPECT_FALSE(cmn.esElectronica);
        EXPECT_TRUE(cmn.NPP_Cliente.isEmpty());
        EXPECT_TRUE(cmn.NPP_IDCpte.isEmpty());
    }
}

// The box's name and the grid column together choose the field, tag and length. Names match
// without regard to case or outer blanks, as "TXTEDIT2" and " txtEdit3 " show. A pair with no
// entry, such as txtEdit3 on Cuenta or a box with no name, ends with empty texts and length 0.
TEST(TextPropiedades, PropiedadesPorCajaYColumna) {
    struct Caso {
        const char* caja;
        int columna;
        const char* campo;
        const char* tag;
        int largo;
    } casos[] = {
        {"txtEdit", ColTareas::IdTarea, "IdTarea", "v_ta_tareas", 4},
        {"txtEdit", ColTareas::Cantidad, "HorasEstimadas", "", 0},
        {"txtEdit", ColTareas::Exento, "", "", 0},
        {"txtEdit2", A::IdArticulo, "IdArticulo", "v_ma_articulos", 35},
        {"TXTEDIT2", A::PorcDto, "PorcDtoArticulo", "", 0},
        {"txtEdit2", A::Exento, "", "", 0},
        {"TxtAux2", A::PorcentajeCantidad, "porcentaje_cantidad", "", 0},
        {"TxtAux1", A::IdDeposito, "IdDepositoArt", "V_TA_DEPOSITO", 4},
        {"TxtAux3", A::Descripcion, "Descripcion", "", 50},
        {" txtEdit3 ", ColOtrosConceptos::Detalle, "OCDescripcion", "MA_CUENTAS/SOLOIMPUTABLES", 200},
        {"txtEdit3", ColOtrosConceptos::Cuenta, "", "", 0},
        {"TxtFields_0", A::IdArticulo, "", "", 0},
        {"", A::IdArticulo, "", "", 0},
    };
    ClsCmnCptes cmn;   // built without a connection: its settings read empty
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.caja) + " " + std::to_string(c.columna));
        ui::TextBox caja;
        caja.setObjectName(QString::fromLatin1(c.caja));
        // What a previous column left in the box is reset first.
        caja.SetDataField("Anterior");
        caja.SetTag("V_ANTERIOR");
        // 9 is no length that the cases expect, so a limit that was not reset shows up even where
        // 0 is expected.
        caja.SetMaxLength(9);
        cmn.TextPropiedades(caja, c.columna);
        EXPECT_EQ(caja.DataField(), QString::fromLatin1(c.campo));
        EXPECT_EQ(caja.Tag(), QString::fromLatin1(c.tag));
        EXPECT_EQ(caja.MaxLength(), c.largo);
    }
    // A line's description is stored cut to the configured width: its editor takes no more.
    ModGlobal::gLenDescripcion = 30;
    ui::TextBox caja;
    caja.setObjectName("txtEdit2");
    // The global was changed after cmn was built, yet the new 30 must apply: the width has to be
    // read at each call and not kept from construction.
    cmn.TextPropiedades(caja, A::Descripcion);
    EXPECT_EQ(caja.MaxLength(), 30);
}

TEST(CuentaItems, CuentaFilasUsadasYUnidades) {
    ClsCmnCptes cmn;
    // The outputs start at 9 so that the zeros below prove the call wrote them, even with no grid
    // to count.
    int32_t tareas = 9, articulos = 9, otros = 9;
    double unidades = 9;
    EXPECT_EQ(cmn.CuentaItems(nullptr, nullptr, nullptr, tareas, articulos, otros, unidades), 0);
    EXPECT_EQ(tareas + articulos + otros, 0);
    EXPECT_EQ(unidades, 0);

    ui::GridModel t, a, o;
    Llena(t, ColTareas::Columnas, {{"   1"}, {"  "}, {"   2"}});
    a.SetCols(A::Columnas);
    a.SetRows(6);
    // A row counts when its code is not blank, whatever its quantity. 1002 counts as an item with
    // 0 units, while the 4 and the 7 beside blank codes are left out. The units are 1,5 + 0 +
    // 2,2501 = 3,7501, read with a decimal comma and outer blanks ignored.
    const char* filas[][2] = {{"1001", "1,5"}, {"1002", ""}, {"", "4"}, {"   ", "7"}, {"1003", " 2,2501 "}};
    for (int i = 0; i < 5; ++i) {
        a.SetTextMatrix(i + 1, A::IdArticulo, filas[i][0]);
        a.SetTextMatrix(i + 1, A::Cantidad, filas[i][1]);
    }
    Llena(o, ColOtrosConceptos::Columnas, {{"Flete"}});
    // The result is the sum of the three counts: 2 tasks (the blank row is skipped), 3 articles
    // and 1 other concept.
    EXPECT_EQ(cmn.CuentaItems(&t, &a, &o, tareas, articulos, otros, unidades), 6);
    EXPECT_EQ(tareas, 2);
    EXPECT_EQ(articulos, 3);
    EXPECT_EQ(otros, 1);
    EXPECT_DOUBLE_EQ(unidades, 3.7501);
    // Only the grids given count.
    EXPECT_EQ(cmn.CuentaItems(nullptr, &a, nullptr, tareas, articulos, otros, unidades), 3);
    // The earlier call left 2 here; a grid that is not given must set its count back to 0.
    EXPECT_EQ(tareas, 0);
}

// The same object counts again after the rows changed: what it read of a row before does not
// outlive the row's texts.
TEST(CuentaItems, CuentaOtraVezTrasCambiosDeLasFilas) {
    ClsCmnCptes cmn;
    ui::GridModel a;
    a.SetCols(A::Columnas);
    a.SetRows(4);
    const char* filas[][2] = {{"1001", "1,5"}, {"1002", "2"}, {"1003", "4"}};
    for (int i = 0; i < 3; ++i) {
        a.SetTextMatrix(i + 1, A::IdArticulo, filas[i][0]);
        a.SetTextMatrix(i + 1, A::Cantidad, filas[i][1]);
    }
    int32_t tareas = 0, articulos = 0, otros = 0;
    double unidades = 0;
    ASSERT_EQ(cmn.CuentaItems(nullptr, &a, nullptr, tareas, articulos, otros, unidades), 3);
    ASSERT_DOUBLE_EQ(unidades, 7.5);
    // The cases are steps on one grid: each starts from the rows the one before left, so they
    // can't be reordered or run alone.
    struct Caso {
        const char* nombre;
        std::function<void()> cambia;
        int32_t articulos;
        double unidades;
    };
    // The units start at 1,5 + 2 + 4. Changing 2 to 3,25 gives 8,75, and blanking the first code
    // drops its 1,5 to leave 7,25. Removing that blank row changes nothing, and the new row's 10
    // makes 17,25.
    const Caso casos[] = {
        {"a quantity", [&] { a.SetTextMatrix(2, A::Cantidad, "3,25"); }, 3, 8.75},
        {"a code blanked", [&] { a.SetTextMatrix(1, A::IdArticulo, " "); }, 2, 7.25},
        {"a row removed", [&] { a.RemoveItem(1); }, 2, 7.25},
        {"a row added first", [&] { a.AddItem("1004", 1); a.SetTextMatrix(1, A::Cantidad, "10"); }, 3, 17.25},
        {"the grid emptied", [&] { a.Clear(); }, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        c.cambia();
        EXPECT_EQ(cmn.CuentaItems(nullptr, &a, nullptr, tareas, articulos, otros, unidades), c.articulos);
        EXPECT_EQ(articulos, c.articulos);
        EXPECT_DOUBLE_EQ(unidades, c.unidades);
    }
}

TEST(MuestraDetalle, PanelesDeLaBarraDeEstado) {
    QWidget ventana;
    BarraEstado barra(&ventana);
    // Panels are numbered from 1 in the order they are added, so the detail is panel 4 and the
    // stock panel 5.
    for (const char* clave : {"1", "ITEMS", "UNIDADES", "DETALLE", "STOCK"}) barra.AgregaPanel(clave);
    ClsCmnCptes cmn;

    ui::GridModel a;
    a.SetCols(A::Columnas);
    a.SetRows(3);
    a.SetTextMatrix(1, A::IdArticulo, " 1001 ");
    a.SetTextMatrix(1, A::Descripcion, " Yerba mate 1 kg ");
    a.SetTextMatrix(1, A::StockDisponible, "12,50");
    a.SetTextMatrix(2, A::IdArticulo, "1002");
    // The article detail is taken from the grid's current row, so the row must be chosen before
    // the call.
    a.SetRow(1);
    cmn.MuestraDetalleArticulos(a, barra, 4);
    EXPECT_EQ(barra.Panel(4)->Text(), "1001 - Yerba mate 1 kg");
    EXPECT_EQ(barra.Panel(5)->Text(), "Stock: 12,5");
    a.SetRow(2);
    cmn.MuestraDetalleArticulos(a, barra, 2);
    // With no description the separator stays, and an empty stock cell shows as 0 instead of
    // leaving the previous row's 12,5.
    EXPECT_EQ(barra.Panel(2)->Text(), "1002 - ");
    EXPECT_EQ(barra.Panel(5)->Text(), "Stock: 0");
    // A panel it does not have is passed over; the stock is still shown.
    a.SetRow(1);
    cmn.MuestraDetalleArticulos(a, barra, 9);
    EXPECT_EQ(barra.Panel(5)->Text(), "Stock: 12,5");

    ui::GridModel t, o;
    Llena(t, ColTareas::Columnas, {{" 7 ", " Service "}});
    Llena(o, ColOtrosConceptos::Columnas, {{" Flete al interior "}});
    t.SetRow(1);
    o.SetRow(1);
    // This call and the one for other concepts take no panel number; both write to panel 4.
    cmn.MuestraDetalleTareas(t, barra);
    EXPECT_EQ(barra.Panel(4)->Text(), "7 - Service");
    cmn.MuestraDetalleOtrosConceptos(o, barra);
    EXPECT_EQ(barra.Panel(4)->Text(), "Flete al interior");
    cmn.MuestraDetalle("Total", barra, 1);
    EXPECT_EQ(barra.Panel(1)->Text(), "Total");
    // Called directly, MuestraDetalle raises error 9 for a number outside 1 to 5, unlike the
    // article call above, which passes over panel 9.
    EXPECT_EQ(testenv::ErrorOf([&] { cmn.MuestraDetalle("x", barra, 6); }), 9);
    EXPECT_EQ(testenv::ErrorOf([&] { cmn.MuestraDetalle("x", barra, 0); }), 9);

    // Without a stock panel only the detail is written.
    BarraEstado sinStock(&ventana);
    for (const char* clave : {"1", "ITEMS", "UNIDADES", "DETALLE"}) sinStock.AgregaPanel(clave);
    cmn.MuestraDetalleArticulos(a, sinStock, 4);
    EXPECT_EQ(sinStock.Panel(4)->Text(), "1001 - Yerba mate 1 kg");
}

TEST(FilasDeGrilla, PinturaPertenenciaRepetidosYFracciones) {
    ClsCmnCptes cmn;
    ui::GridModel g;
    Llena(g, 3, {{" ab1 "}, {"AB2"}, {"x"}, {"ab1"}});   // rows 1..4
    // The current cell is set away from the painted row to show what painting does to it:
    // PintarFila moves the current row to the painted one and keeps the column.
    g.SetCurrentCell(3, 2);

    cmn.PintarFila(2, g, 0xC0FFFF);
    for (int col = 0; col < 3; ++col) EXPECT_EQ(g.CellBackColorAt(2, col), 0xC0FFFF) << col;
    EXPECT_NE(g.CellBackColorAt(1, 0), 0xC0FFFF);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.Col(), 2);

    g.SetCurrentCell(3, 0);
    // With -1 for both limits the whole column is painted, caption included. The current row stays
    // at 3, but the current column moves to the painted one.
    cmn.PintarColuma(1, g, -1, -1, 0xFF0000);
    for (int fila = 0; fila < g.Rows(); ++fila) EXPECT_EQ(g.CellBackColorAt(fila, 1), 0xFF0000) << fila;
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.Col(), 1);
    // Both limits are included: rows 2 to 4 change colour, rows 0 and 1 do not.
    cmn.PintarColuma(0, g, 2, 4, 0x00FF00);
    for (int fila = 0; fila < g.Rows(); ++fila)
        EXPECT_EQ(g.CellBackColorAt(fila, 0) == 0x00FF00, fila >= 2) << fila;
    EXPECT_EQ(g.Row(), 3);
    // Rows past the grid are passed over.
    cmn.PintarColuma(2, g, 3, 9, 0x0000FF);
    EXPECT_EQ(g.CellBackColorAt(4, 2), 0x0000FF);

    // Membership looks at the caption row too; the duplicate checks never do.
    EXPECT_TRUE(cmn.ExisteEnGrid(g, "código"));
    EXPECT_TRUE(cmn.ExisteEnGrid(g, " AB2"));
    // The whole text must match, without regard to case or outer blanks; the start of "ab1" is not
    // enough.
    EXPECT_FALSE(cmn.ExisteEnGrid(g, "ab"));
    // The second value is a row to leave out of the search, -1 for none. "AB1" is found in row 1,
    // but with row 1 left out the match is row 4. "x" is only in row 3, so leaving that out finds
    // nothing. An empty code is never a duplicate.
    struct Caso {
        const char* codigo;
        int32_t ignorar;
        bool repetido;
        int32_t fila;   // -7: left as it came
    } casos[] = {{"AB1", -1, true, 1}, {"ab1", 1, true, 4}, {"x", 3, false, -7},
                 {"Código", -1, false, -7}, {" ab2 ", -1, true, 2}, {"", -1, false, -7}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        // The three checks share one signature and must give the same answers, so they run through
        // the same cases.
        for (auto f : {&ClsCmnCptes::TareaRepetida, &ClsCmnCptes::ArticuloRepetido,
                        &ClsCmnCptes::OtrosConceptosRepetidos}) {
            // Set again before each call, so that a check that finds nothing can be seen to leave
            // the output alone.
            int32_t encontrada = -7;
            EXPECT_EQ((cmn.*f)(g, c.codigo, c.ignorar, encontrada), c.repetido);
            EXPECT_EQ(encontrada, c.fila);
        }
    }

    // The sign does not matter, 40000 lies beyond the 16-bit integer range, and text is read with
    // a decimal comma. Text that is no number is simply not a fraction and raises no error.
    struct Numero {
        vb::Variant valor;
        bool fraccion;
    } numeros[] = {{2.5, true},   {-0.25, true}, {3, false},      {-7, false},       {40000, false},
                   {40000.5, true}, {"2,5", true}, {"abc", false}, {QString(""), false}};
    for (const Numero& n : numeros) EXPECT_EQ(cmn.NumeroEsFraccion(n.valor), n.fraccion) << n.valor.toString().toStdString();
}
