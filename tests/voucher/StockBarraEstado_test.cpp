// The status bar shows the stock of the article line the cashier types, at the counter (the
// point-of-sale mode) as in the full window, and keeps it on the new empty line the grid moves
// to, on the demo shop of each engine.
#include "VentaTecleadaFixture.h"
#include "GrabacionFixture.h"
#include "common/BarraEstado.h"

namespace {

namespace A = ColArticulos;

class StockBarraEstadoTest : public VentaTecleadaTest {};

TEST_P(StockBarraEstadoTest, LaBarraMuestraElStockDelArticulo) {
    for (const char* modo : {"SI", "NO"}) {
        SCOPED_TRACE(modo);
        Config("ModoTPVConsFinal", modo);
        testenv::GtestOperator op;
        FrmMvVentas w;
        ASSERT_EQ(w.EsModoTrabajoTPV(), QString(modo) == "SI");
        grabaciontest::Cpte(w, "FC", "00000050");
        ui::GridModel& g = *w.MSFlexGrid2;
        g.SetRows(2);
        g.SetRow(1);
        ASSERT_TRUE(Celda(w, A::IdArticulo, "1001"));
        // The demo's yerba: 120 units in the central deposit.
        EXPECT_EQ(w.StatB->Panels("Stock")->Text(), "Stock: 120");
        EXPECT_EQ(g.TextMatrix(1, A::StockDisponible), "120");
        // The grid moves on to the new empty line, as after a line is accepted: the bar keeps the
        // yerba's stock.
        g.SetRows(3);
        g.SetCurrentCell(2, A::IdArticulo);
        w.MSFlexGrid2_EnterCell();
        EXPECT_EQ(w.StatB->Panels("Stock")->Text(), "Stock: 120");
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, StockBarraEstadoTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
