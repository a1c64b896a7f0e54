// Two stations on one database, on each engine: both sell a manufactured article at the same
// moment and draw the same "PE" number for its inputs; the first batch commits, the second is
// refused with the duplicate key on its first "PE" row and leaves nothing behind.
#include "PosteoFixture.h"
#include "support/DemoEngineFixture.h"

namespace {

using namespace posteotest;

class DosEstacionesStockTest : public TwoStationTest {
protected:
    void SetUp() override {
        TwoStationTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ModGlobal::gCaja = "1";
    }

    // The statements of a sale of two "Picada para dos".
    static QString Venta(const QString& numero) {
        ui::GridModel g;
        Grilla(g, {Linea("3101", "Picada para dos", 2, 2085)});
        ClsCmnCptes cmn;
        CmnCptesStock::DatosActualizaStock d = posteotest::Datos("FC", numero);
        CmnCptesStock::ActualizaStock(cmn.EstadoStock(), cmn.mAsientoStock, g, d);
        EXPECT_FALSE(d.HayError);
        return d.SqlTemp;
    }
};

TEST_P(DosEstacionesStockTest, ElMismoNumeroPEChocaEnSuPrimeraFila) {
    testenv::GtestOperator op;
    const QString primera = Venta("000100000001A"), otra = Venta("000100000002A");
    ASSERT_TRUE(primera.contains("'000100000001X'")) << primera.toStdString();
    ASSERT_TRUE(otra.contains("'000100000001X'"));
    EXPECT_EQ(Natives(*cn, "BEGIN TRANSACTION\r\n" + primera + "\r\nCOMMIT TRANSACTION"), QList<long>{});
    // The save sees the error and rolls its transaction back.
    const QList<long> errores = Natives(*segunda, "BEGIN TRANSACTION\r\n" + otra);
    ASSERT_FALSE(errores.isEmpty());
    EXPECT_EQ(errores.first(), 2627);
    segunda->Execute("ROLLBACK TRANSACTION");
    EXPECT_EQ(segunda->Execute("SELECT COUNT(*) FROM V_MV_STOCK WHERE IdComprobante = '000100000002A'")->Fields(0).Value.toInt(), 0);
    EXPECT_EQ(segunda->Execute("SELECT COUNT(*) FROM V_MV_STOCK WHERE TC = 'PE'")->Fields(0).Value.toInt(), 2);
    // Drawn again, the next number is free.
    EXPECT_TRUE(Venta("000100000002A").contains("'000100000002X'"));
}

INSTANTIATE_TEST_SUITE_P(Engines, DosEstacionesStockTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
