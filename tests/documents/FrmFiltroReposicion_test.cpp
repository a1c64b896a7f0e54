// The replenishment family dialog on the demo shop of each engine: codes cut to six characters
// and listed once, the entry after the last choice proposed, and what each way out hands back.
#include "documents/FrmFiltroReposicion.h"
#include "platform/ui/Controls.h"
#include "support/DemoEngineFixture.h"
#include "support/GtestOperator.h"
#include <QListWidget>

namespace {

class FiltroReposicionTest : public DemoEngineTest {
protected:
    void SetUp() override {
        DemoEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Sql("INSERT INTO V_TA_FAMILIAS (IDFAMILIA, DESCRIPCION) VALUES ('ABCD', '  Cuatro  ')\n"
            "INSERT INTO V_TA_FAMILIAS (IDFAMILIA, DESCRIPCION) VALUES ('ABCDEF', 'Seis')\n"
            "INSERT INTO V_TA_FAMILIAS (IDFAMILIA, DESCRIPCION) VALUES ('ABCDEFGH', 'Ocho')\n"
            "INSERT INTO V_TA_FAMILIAS (IDFAMILIA, DESCRIPCION) VALUES ('abcdeX', 'Otra')");
    }
    static QStringList Entradas(const FrmFiltroReposicion& d) {
        QStringList l;
        for (int i = 0; i < d.LstFamilias->count(); ++i) l << d.LstFamilias->item(i)->text();
        return l;
    }
    static constexpr const char* kSql =
        "SELECT IDFAMILIA AS IdFamilia FROM V_TA_FAMILIAS WHERE IDFAMILIA LIKE 'ABC%' ORDER BY IDFAMILIA";
};

TEST_P(FiltroReposicionTest, FamiliesCutToSixOnceAndTheNextOneProposed) {
    FrmFiltroReposicion d;
    d.sql = kSql;
    d.sIndex = 0;
    d.CargarFamilias();
    // ABCDEFGH is its family ABCDEF; abcdeX differs from ABCDEF; ABCD stays.
    EXPECT_EQ(Entradas(d), QStringList({"ABCD - Cuatro", "ABCDEF - Seis", "abcdeX - Otra"}));
    EXPECT_EQ(d.LstFamilias->currentRow(), 1);
    for (auto [indice, propuesta] : {std::pair{1, 2}, std::pair{2, -1}}) {
        d.sIndex = static_cast<int16_t>(indice);
        d.LstFamilias->setCurrentRow(-1);
        d.CargarFamilias();
        EXPECT_EQ(d.LstFamilias->currentRow(), propuesta) << indice;
    }
    // No rows: an empty list, and Aceptar without the tick stays open.
    d.sql = "SELECT IDFAMILIA AS IdFamilia FROM V_TA_FAMILIAS WHERE IDFAMILIA = 'ZZZ'";
    d.CargarFamilias();
    EXPECT_EQ(d.LstFamilias->count(), 0);
    d.show();
    d.cmdAceptar_Click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(d.OK);
}

TEST_P(FiltroReposicionTest, EachWayOutHandsBackItsChoice) {
    FrmFiltroReposicion d;
    d.sql = kSql;
    d.CargarFamilias();
    d.show();
    d.LstFamilias->setCurrentRow(2);
    d.cmdAceptar_Click();
    EXPECT_TRUE(d.OK);
    EXPECT_FALSE(d.ReponerTodas);
    EXPECT_EQ(d.FamiliaSeleccionada, "abcdeX");
    EXPECT_EQ(d.sIndex, 2);
    EXPECT_FALSE(d.isVisible());
    // The tick keeps the family and the index that came in.
    d.show();
    d.chkTodas->SetValue(1);
    d.LstFamilias->setCurrentRow(0);
    d.cmdAceptar_Click();
    EXPECT_TRUE(d.OK);
    EXPECT_TRUE(d.ReponerTodas);
    EXPECT_EQ(d.FamiliaSeleccionada, "abcdeX");
    EXPECT_EQ(d.sIndex, 2);
    // Cancel, and the title bar's close after an accept: OK false.
    d.show();
    d.cmdCancelar_Click();
    EXPECT_FALSE(d.OK);
    d.show();
    d.cmdAceptar_Click();
    ASSERT_TRUE(d.OK);
    d.show();
    d.close();
    EXPECT_FALSE(d.OK);
    EXPECT_FALSE(d.isVisible());
    // The tick stays for the next use.
    EXPECT_EQ(d.chkTodas->Value(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, FiltroReposicionTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
