// The quantity of a timber line in its price unit (column 10), from every example of the rule,
// and a new line taking over another line of the same article.
#include "VoucherFixture.h"
#include "data/ModGlobal_Configuracion.h"
#include "platform/ui/GridModel.h"
#include "platform/vb/VbError.h"
#include "voucher/FrmMvVentas.h"
#include "cpte/ColumnasGrillas.h"
#include <map>
#include <optional>

namespace {

namespace A = ColArticulos;
using Celdas = std::map<int, QString>;

// Both tests build a real voucher window and write straight into its article grid. The timber
// settings are globals shared with the window code, so SetUp puts them in place before a window
// exists.
class CantidadMaderaTest : public vouchertest::VoucherDbTest {
protected:
    void SetUp() override {
        VoucherDbTest::SetUp();
        using namespace ModGlobal;
        // The switch turns the conversion on: the case that runs with it off expects column 10 to
        // stay as it was, although its units differ.
        gMaderera = true;
        gMadTiras = "TIR";
        gMadHojas = "HOJ";
        gMadP2 = "P2";
        gMadML = "ML";
        gMadM2 = "M2";
        // The factors are text with a decimal comma, like the cell values. With 0,25, 10 metres of
        // thickness 2 and width 6 give 10 x 2 x 6 x 0,25 = 30.
        gMadMLP2 = "0,25";
        gMadM2P2 = "10,7639";
        gMadMLM2 = "0,0254";
    }
    void TearDown() override {
        // The switch is global and would outlive the test, so it goes off here, also after a case
        // that changed it.
        ModGlobal::gMaderera = false;
        VoucherDbTest::TearDown();
    }
    // The grid is sized before any cell is written, and row 1 is made current because
    // CalculaImportesLineaArticulo receives no row number.
    static void Prepara(FrmMvVentas& w, const Celdas& celdas) {
        ui::GridModel& g = *w.MSFlexGrid2;
        g.SetCols(A::Columnas);
        g.SetRows(2);
        g.SetRow(1);
        for (const auto& [c, t] : celdas) g.SetTextMatrix(1, c, t);
    }
};

}  // namespace

TEST_F(CantidadMaderaTest, CantidadEnLaUnidadDePrecio) {
    // The last two members have defaults, so an ordinary case stops at the expected text. A case
    // that sets maderera must first give an empty error, written {}.
    struct Caso {
        const char* nombre;
        Celdas celdas;
        bool largoModificado;
        QString esperado;              // column 10 afterwards ("sin tocar" when untouched)
        std::optional<long> error = std::nullopt;   // the run-time error that reaches the caller
        bool maderera = true;
    };
    const QString previo = "sin tocar";
    // Lengths multiply or divide: 3 strips of 3,05 make 9,15 metres, and 6 strips changed from
    // length 4 to 2 make 6 x 2 / 4 = 3. From square metres, 1,524 / (6 x 0,0254) = 10. The
    // rounding case expects 1,9999 where exact arithmetic, 4 x 1,5 / 3, gives 2, so computing it
    // in one step would break it.
    const std::vector<Caso> casos = {
        {"modo madera apagado", {{A::IdUnidad, "ML"}, {A::UdPr, "P2"}, {A::Cantidad, "10"}}, false, previo, {}, false},
        {"unidad que no es de madera", {{A::IdUnidad, "UN"}, {A::UdPr, "P2"}, {A::Cantidad, "10"}}, false, previo},
        {"la misma unidad", {{A::IdUnidad, "M2"}, {A::UdPr, "M2"}, {A::Cantidad, "7,5"}}, false, "7,5"},
        {"metros lineales a pies", {{A::IdUnidad, "ML"}, {A::UdPr, "P2"}, {A::Cantidad, "10"}, {A::Espesor, "2"},
                                    {A::Ancho, "6"}}, false, "30"},
        {"tiras a metros", {{A::IdUnidad, "TIR"}, {A::UdPr, "ML"}, {A::Cantidad, "3"}, {A::Largo, "3,05"}}, false, "9,15"},
        {"metros a tiras", {{A::IdUnidad, "ML"}, {A::UdPr, "TIR"}, {A::Cantidad, "9,15"}, {A::Largo, "3,05"}}, false, "3"},
        {"tiras a tiras, largo cambiado", {{A::IdUnidad, "TIR"}, {A::UdPr, "TIR"}, {A::Cantidad, "6"}, {A::Largo, "2"},
                                          {A::LargoAnt, "4"}}, true, "3"},
        {"tiras a tiras, sin cambio de largo", {{A::IdUnidad, "TIR"}, {A::UdPr, "TIR"}, {A::Cantidad, "6"}, {A::Largo, "2"},
                                               {A::LargoAnt, "4"}}, false, "6"},
        {"redondeo entre pasos", {{A::IdUnidad, "TIR"}, {A::UdPr, "HOJ"}, {A::Cantidad, "4"}, {A::Largo, "1,5"},
                                 {A::LargoAnt, "3"}}, true, "1,9999"},
        {"largo 0 cuenta como 1", {{A::IdUnidad, "TIR"}, {A::UdPr, "ML"}, {A::Cantidad, "3"}, {A::Largo, "0"}}, false, "3"},
        {"largo vacio cuenta como 1", {{A::IdUnidad, "ML"}, {A::UdPr, "TIR"}, {A::Cantidad, "3"}}, false, "3"},
        {"cuadrados a metros lineales", {{A::IdUnidad, "M2"}, {A::UdPr, "ML"}, {A::Cantidad, "1,524"}, {A::Ancho, "6"}},
         false, "10"},
        {"ancho 0: division por cero", {{A::IdUnidad, "M2"}, {A::UdPr, "ML"}, {A::Cantidad, "5"}, {A::Ancho, "0"}},
         false, previo, vb::ErrDivisionByZero},
        {"espesor 0: division por cero", {{A::IdUnidad, "P2"}, {A::UdPr, "M2"}, {A::Cantidad, "5"}, {A::Espesor, ""}},
         false, previo, vb::ErrDivisionByZero},
        // The piece tests read the cell untrimmed: the strip code with blanks converts as metres only.
        {"codigo de tiras con blancos", {{A::IdUnidad, "TIR "}, {A::UdPr, "ML"}, {A::Cantidad, "3"}, {A::Largo, "3,05"}},
         false, "3"},
    };
    for (const auto& c : casos) {
        testenv::GtestOperator op;
        FrmMvVentas w;
        Prepara(w, c.celdas);
        // Written after Prepara and before the call, this marker tells a cell left alone from one
        // rewritten, also when a division by zero ends the call early.
        w.MSFlexGrid2->SetTextMatrix(1, A::CantidadEquiv, previo);
        ModGlobal::gMaderera = c.maderera;
        std::optional<long> error;
        try {
            w.CalculaImportesLineaArticulo(c.largoModificado);
        } catch (const vb::VbError& e) {
            error = e.Number;
        }
        // An empty optional equals only another empty one, so an unexpected error fails the case
        // just as a missing one does.
        EXPECT_EQ(error, c.error) << c.nombre;
        EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, A::CantidadEquiv), c.esperado) << c.nombre;
    }
}

TEST_F(CantidadMaderaTest, OtraFilaDelMismoArticulo) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    ui::GridModel& g = *w.MSFlexGrid2;
    g.SetCols(A::Columnas);
    g.SetRows(5);
    const auto fila = [&](int r, const QString& codigo, const QString& largo, const QString& precio) {
        g.SetTextMatrix(r, A::IdArticulo, codigo);
        g.SetTextMatrix(r, A::Largo, largo);
        g.SetTextMatrix(r, A::IdUnidad, "TIR");
        g.SetTextMatrix(r, A::Importe, precio);
        g.SetTextMatrix(r, A::UdPr, "ML");
        // Appending a zero makes the unit price differ from the price, 100 against 1000, so
        // swapped columns would show.
        g.SetTextMatrix(r, A::ImporteUd, precio + "0");
    };
    // The blanks before and after the code check that rows match on the trimmed code. Rows 1 and 2
    // both match 7001 but differ in length and price, which shows which one was taken.
    fila(1, " 7001", "3,05", "100");
    fila(2, "7001 ", "4", "200");
    fila(4, "7002", "1", "1");
    // Row 3 starts with just its code and quantity, so whatever else it holds after the call was
    // copied.
    g.SetTextMatrix(3, A::IdArticulo, "7001");
    g.SetTextMatrix(3, A::Cantidad, "2");
    w.BuscaFilaArticulo("7001", 3);
    // The first other row of the article lends its cells; the rest of the row stays.
    EXPECT_EQ(g.TextMatrix(3, A::Largo), "3,05");
    EXPECT_EQ(g.TextMatrix(3, A::IdUnidad), "TIR");
    EXPECT_EQ(g.TextMatrix(3, A::Importe), "100");
    EXPECT_EQ(g.TextMatrix(3, A::UdPr), "ML");
    EXPECT_EQ(g.TextMatrix(3, A::ImporteUd), "1000");
    EXPECT_EQ(g.TextMatrix(3, A::Cantidad), "2");

    // An article on no other row: nothing changes.
    w.BuscaFilaArticulo("7002", 4);
    EXPECT_EQ(g.TextMatrix(4, A::Largo), "1");
    EXPECT_EQ(g.TextMatrix(4, A::Importe), "1");
}
