// The cost centres of a demo sale on each engine: the proposal read from the tables, the rows
// written in the voucher's batch, joined to their cost centres and read back as the stored
// shares of a line.
#include "CCostoFixture.h"
#include "support/DemoEngineFixture.h"

namespace {

using namespace ccostotest;

class CCostoMotoresTest : public DemoEngineTest {
protected:
    // Set in the constructor because gtest builds the fixture before it calls SetUp, so the flag
    // is already on when the base SetUp runs.
    CCostoMotoresTest() { conexionPropia = true; }
    void SetUp() override {
        DemoEngineTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function; without this test
        // the body below would go on after it.
        if (IsSkipped() || HasFatalFailure()) return;
        ModGlobal::gCantidadDecimales = "2";
        gSecuenciaCCosto = 0;
    }

    testenv::GtestOperator op;
};

TEST_P(CCostoMotoresTest, ADemoSaleStoresItsSplitWithTheEntry) {
    FrmConfirmaCCosto f;
    EXPECT_EQ(f.cboTablasDist->List(1), "   1    - Gastos generales - Reparto 50/50");
    QString dist;
    ASSERT_TRUE(f.CargarCcostos("5.1.01", vb::Currency::FromInt(200), dist, QString()));
    EXPECT_EQ(Columna(f, 4), (QStringList{"100,00", "100,00"}));
    EXPECT_EQ(f.cboTablasDist->ListIndex(), 1);
    EXPECT_FALSE(f.Pideconfirmacion());

    // Two of the three lines are split over two cost centres each, hence the four inserts expected
    // below; account 1 adds none.
    const QStringList lista = Lista({{"1", "1210", "D", 1}, {"4.1.01", "1000", "H", 2}, {"5.1.01", "200", "D", 3}});
    ClsCCosto cc;
    ASSERT_TRUE(cc.HayCuentasCC(lista));
    const QString script = cc.SCriptCCosto(true, QString());
    ASSERT_EQ(script.count("INSERT INTO MV_ASIENTOSCCOSTO"), 4);
    // The transaction opened here stays open after the batch and is committed by the next one, so
    // both must reach the same connection.
    EXPECT_EQ(RunBatch("BEGIN TRANSACTION \r\r" + script + "\r\r" + lista.join("\r\n")), QList<long>{})
        << ErrorText().toStdString();
    EXPECT_EQ(RunBatch("COMMIT TRANSACTION"), QList<long>{});
    // Every stored share joins its cost centre.
    EXPECT_EQ(testdb::Filas(ModGlobal::gDB.Get(),
                            "SELECT r.CUENTA, t.DESCRIPCION, r.PORCENTAJE FROM MV_ASIENTOSCCOSTO r JOIN TA_CCOSTO t "
                            "ON t.CODIGO = r.CCOSTO ORDER BY r.CUENTA, t.CODIGO"),
              (QStringList{"4.1.01\tSalón de ventas\t70", "4.1.01\tDepósito\t30", "5.1.01\tSalón de ventas\t50",
                           "5.1.01\tDepósito\t50"}));

    // The key is the stored line's own: entry 57 of month 12, sequence 2. Its 1000 comes back as
    // 700 and 300.
    const QString copia =
        cc.LeeCCosto("2026", "12", "57", "4.1.01", "2", "VTAS", "FC", "0001", "00001234", "A", "", "", false);
    EXPECT_EQ(copia.count("INSERT INTO"), 2);
    // Three elements for two shares: element 0 is not a share, so the loop starts at 1.
    ASSERT_EQ(cc.Lineas().size(), 3u);
    QStringList partes;
    for (size_t i = 1; i < cc.Lineas().size(); ++i)
        partes << cc.Lineas()[i].CCosto.trimmed() + " " + QString::number(cc.Lineas()[i].Porcentaje) + " " +
                      cc.Lineas()[i].Importe.ToString() + " " + cc.Lineas()[i].DebeHaber;
    // Sorted so that the check does not depend on the order in which the shares are read.
    partes.sort();
    EXPECT_EQ(partes, (QStringList{"1 70 700 H", "2 30 300 H"}));
}

INSTANTIATE_TEST_SUITE_P(Engines, CCostoMotoresTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
