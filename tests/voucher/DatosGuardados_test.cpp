// What the save stores, read back from each engine and checked against figures worked out by hand
// from the prices: the stock a credit note returns, the balance a credit note refunded in cash
// leaves, the booklet and the stock-only vouchers' rows.
#include "support/DemoEngineFixture.h"
#include "GrabacionFixture.h"
#include "common/ModGlobal_Globales.h"
#include "lookup/ModGlobal_SaldoCuenta.h"
#include "platform/vb/Conversions.h"
#include "support/GtestOperator.h"

using namespace grabaciontest;

namespace {

class DatosGuardadosTest : public DemoEngineTest {
protected:
    static void Sql(const QString& batch) { DemoEngineTest::Sql(batch); }
    // The stock of an article (code as typed) in the demo's deposit 1, from its movements.
    static double Stock(const QString& articulo) {
        return Filas("SELECT Stock FROM STK_MA_ARTICULOS WHERE IDARTICULO = '" + articulo.rightJustified(25) +
                     "' AND Deposito = '   1'")
            .value(0)
            .toDouble();
    }
};

// A credit note's article lines come back into stock: one movement per line, with the sign of a
// return, and the article's stock raised by what was returned.
TEST_P(DatosGuardadosTest, ACreditNoteReturnsItsGoodsToStock) {
    testenv::GtestOperator op;
    NombrePrograma n("KR_V_MV_VENTAS");
    // The demo holds 120 yerba (1001) in deposit 1.
    const double antes = Stock("1001");
    ASSERT_EQ(antes, 120);
    FrmMvVentas w;
    Cpte(w, "NC");
    // Two lines of one yerba each returned: 2 x 1000 net + 21 % = 2420.
    LineasDeVenta(w, 2);
    w.ActualizarDatos();
    ASSERT_FALSE(w.mCampoConError);
    EXPECT_EQ(Filas("SELECT Secuencia, IdArticulo, IdDeposito, CantidadUD FROM V_MV_STOCK WHERE TC = 'NC' AND "
                    "IdComprobante = '000100000077B' ORDER BY Secuencia"),
              QStringList({"1|                     1001|   1|1", "2|                     1001|   1|1"}));
    // 120 + 1 + 1.
    EXPECT_EQ(Stock("1001"), 122);
}

// A credit note refunded in cash at the counter leaves the customer's balance as it was: the note
// lowers it, the cash paid out raises it again, and neither the note nor its refund receipt stays
// a pending credit. The balance agrees with the customer's open items.
TEST_P(DatosGuardadosTest, ACreditNoteRefundedInCashLeavesTheBalance) {
    testenv::GtestOperator op;
    NombrePrograma n("KR_V_MV_VENTAS");
    const auto abiertos = [] {
        return Filas("SELECT TC, SALDO FROM VE_CPTES_IMPAGOS WHERE Cuenta = '21' UNION ALL "
                     "SELECT TC, -SALDO FROM VE_CPTES_CREDITOS_PENDIENTES WHERE Cuenta = '21'");
    };
    const auto sumaAbiertos = [&] {
        double s = 0;
        for (const QString& f : abiertos()) s += f.section('|', 1).toDouble();
        return s;
    };
    // The demo's Kiosco El Puente owes 36 110.
    ASSERT_EQ(ModGlobal::ObtieneSaldoCuenta("21", QString()), vb::Currency::FromInt(36110));
    const QStringList antes = abiertos();
    ASSERT_EQ(sumaAbiertos(), 36110);
    FrmMvVentas w;
    Cpte(w, "NC");
    for (auto [campo, texto] : {std::pair{"CUENTA", "21"}, std::pair{"CONDICIONIVA", "1"}, std::pair{"LETRA", "A"}})
        w.Campo(campo)->SetText(texto);
    // One yerba returned: 1000 net + 210 VAT = 1210, paid back in cash.
    LineasDeVenta(w, 1);
    PagoContado(w);
    w.ActualizarDatos();
    ASSERT_FALSE(w.mCampoConError);
    EXPECT_EQ(Filas("SELECT TC, Importe FROM V_MV_CPTE WHERE Cuenta = '21' AND TC IN ('NC', 'CBCT') AND "
                    "Fecha = '20240315' ORDER BY TC"),
              QStringList({"CBCT|1210", "NC  |1210"}));
    // 36 110 - 1210 (the note) + 1210 (the cash refunded) = 36 110.
    EXPECT_EQ(ModGlobal::ObtieneSaldoCuenta("21", QString()), vb::Currency::FromInt(36110));
    EXPECT_EQ(abiertos(), antes);
    EXPECT_EQ(sumaAbiertos(), 36110);
}

// A letter-A invoice line priced again from the demo's list 1, whose prices include VAT (yerba at
// 3500), is stored at its net price once: the VAT is taken off the price with VAT, never again off
// the net. The demo sells at final prices; the window here reads its options as a new voucher does.
TEST_P(DatosGuardadosTest, ALineFromAListWithVatIsStoredAtItsNetOnce) {
    namespace A = ColArticulos;
    testenv::GtestOperator op;
    NombrePrograma n("KR_V_MV_VENTAS");
    FrmMvVentas w;
    Cpte(w, "FC");
    for (auto [campo, texto] : {std::pair{"CUENTA", "2"}, std::pair{"CONDICIONIVA", "1"}, std::pair{"LETRA", "A"},
                                std::pair{"CLASEPR", "1"}, std::pair{"FECHA", "20/01/2025"}})
        w.Campo(campo)->SetText(texto);
    ui::GridModel& g = *w.MSFlexGrid2;
    for (const auto& [c, t] : std::initializer_list<std::pair<int, QString>>{
             {A::IdArticulo, "1001"}, {A::Descripcion, "Yerba mate 1 kg"}, {A::Cantidad, "2"}, {A::IdUnidad, "UN"},
             {A::IdUnidadBase, "UN"}, {A::IdDeposito, "1"}, {A::AlicIva, "21"}, {A::Exento, "0"}, {A::PideSerie, "0"},
             {A::Pesable, "0"}, {A::Costo, "2100"}})
        g.SetTextMatrix(1, c, t);
    int16_t clase = 1;
    w.TotalizarDetalleArticulos(true, clase, "   1");
    // 3500 / 1,21 = 2892,5620 → 2892,56 net a unit; two of them: 5785,12 net, 1214,88 VAT, 7000.
    EXPECT_EQ(g.TextMatrix(1, A::ImporteSinIva).left(7), "2892,56");
    PoneImportes(w, {"7000", "5785.12", "0", {{"21", "5785.12", "1214.88"}}});
    PagoContado(w);
    w.ActualizarDatos();
    ASSERT_FALSE(w.mCampoConError);
    EXPECT_EQ(Filas("SELECT ROUND(Importe_S_IVA, 2), Cantidad, ROUND(Total, 2) FROM V_MV_CPTEINSUMOS WHERE TC = 'FC' AND "
                    "IdComprobante = '000100000077A'"),
              QStringList{"2892.56|2|7000"});
}

INSTANTIATE_TEST_SUITE_P(Engines, DatosGuardadosTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
