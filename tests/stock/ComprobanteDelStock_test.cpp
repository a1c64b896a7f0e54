// The demo shop's stock movements on each engine: every one belongs to a stored voucher, the
// opening stock included (its header "SI" 0001-00000001 X, of complement 0, over movements of
// several complements).
#include "support/DemoEngineFixture.h"

namespace {

class ComprobanteDelStockTest : public DemoEngineTest {};

TEST_P(ComprobanteDelStockTest, CadaMovimientoDeLaDemoTieneSuComprobante) {
    DB_Dll& db = ModGlobal::gDB.Get();
    EXPECT_EQ(testdb::Filas(db, "SELECT s.TC, s.IdComprobante, s.IdComplemento, s.Secuencia FROM V_MV_STOCK s "
                                "WHERE NOT EXISTS (SELECT 1 FROM V_MV_CPTE c WHERE c.TC = s.TC "
                                "AND c.IdComprobante = s.IdComprobante)"),
              QStringList{});
    EXPECT_EQ(testdb::Filas(db, "SELECT TC, IdComprobante, IdComplemento, SUCURSAL, NUMERO, LETRA, Nombre, Importe "
                                "FROM V_MV_CPTE WHERE TC = 'SI'"),
              QStringList{"SI  \t000100000001X\t0\t0001\t00000001\tX\tStock inicial\t0"});
    EXPECT_GT(testdb::Filas(db, "SELECT COUNT(*) FROM V_MV_STOCK WHERE TC = 'SI'").value(0).toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, ComprobanteDelStockTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
