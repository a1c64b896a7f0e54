// A voucher in another currency than the price list's, priced, totalled and saved through the
// program's own passes on each engine, and checked against figures worked out by hand from the
// list price and the day's rate: the header, lines and VAT in the voucher's currency with its
// rate, the entry in local currency, the perception on top of net and VAT.
#include "VentaTecleadaFixture.h"
#include "GrabacionFixture.h"
#include "common/ModGlobal_Globales.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "payment/FrmMvVentasTotales.h"
#include "support/GtestOperator.h"

// Inside the fixtures' namespace: a using-directive here would reach the files compiled after
// this one in the same batch.
namespace grabaciontest {
namespace {

class FacturaMonedaExtranjeraTest : public VentaTecleadaTest {
protected:
    static void Sql(const QString& batch) { VentaTecleadaTest::Sql(batch); }
};

// The demo's customer 2 (letter A, gross-income perception 2,5 %) invoiced in dollars for ten
// yerba of the demo's list 1, which holds pesos with VAT (3500 a unit), on a day whose dollar is
// at 1000 pesos, at point of sale 0005 (not the one the province knows). Sold on account.
TEST_P(FacturaMonedaExtranjeraTest, ADollarInvoiceStoresWhatTheListAndTheRateMake) {
    namespace A = ColArticulos;
    testenv::GtestOperator op;
    NombrePrograma n("KR_V_MV_VENTAS");
    Sql("INSERT INTO TA_COTIZACION (FECHA_HORA, MONEDA1, MONEDA2, MONEDA3, MONEDA4, MONEDA5) VALUES "
        "('2024-03-15 00:00:00', 1, 1000, 0, 0, 0)");
    ModGlobal::gUsaMultiplesMonedas = true;
    FrmMvVentas w;
    Cpte(w, "FC");
    for (auto [campo, texto] : {std::pair{"CUENTA", "2"}, std::pair{"CONDICIONIVA", "1"}, std::pair{"LETRA", "A"},
                                std::pair{"CLASEPR", "1"}, std::pair{"NOMBRE", "Distribuidora del Centro S.A."},
                                std::pair{"SUCURSAL", "0005"}})
        w.Campo(campo)->SetText(texto);
    // The demo sells at final prices, as the window reads them when it starts.
    w.mPreciosFinales = ModGlobal::CfgEsSI("PreciosFinales");
    ASSERT_TRUE(w.mPreciosFinales);
    ModGlobal::CargaComboMonedas(*w.CmbMoneda);
    ASSERT_EQ(w.CmbMoneda->ListCount(), 2);
    w.CmbMoneda->SetListIndex(1, false);
    w.CargaMonedaCotizacion();
    ASSERT_EQ(w.mMonedaCpte, "2");
    // The line typed as the operator types it: its price comes from the list when its code is
    // accepted; then the lines are priced again, as a change of list or currency does.
    ui::GridModel& g = *w.MSFlexGrid2;
    g.SetRow(1);
    for (auto [columna, texto] : {std::pair{int(A::IdArticulo), "1001"}, std::pair{int(A::Cantidad), "10"}}) {
        g.SetCol(columna);
        if (columna != A::IdArticulo) g.SetTextMatrix(1, columna, texto);
        w.mCmnCptes->TextPropiedades(*w.txtEdit2, columna);
        w.txtEdit2->SetText(texto);
        w.CampoValida(w.txtEdit2);
        ASSERT_FALSE(w.mCampoConError) << columna;
    }
    // 3500 pesos / 1000 = 3,50 dollars a unit with VAT; 3,50 / 1,21 = 2,8926 → 2,89 net (the
    // cell holds it with four decimals or two, as the pass that wrote it rounds).
    const auto precios = [&] {
        QStringList p;
        for (int c : {int(A::Importe), int(A::PrecioConIva), int(A::ImporteSinIva)})
            p << QString::number(UtilTexto().TextoADouble(g.TextMatrix(1, c)), 'f', 2);
        return p;
    };
    EXPECT_EQ(precios(), QStringList({"3.50", "3.50", "2.89"}));
    int32_t clase = 1;
    w.TotalizarDetalleArticulos(true, clase, "   1");
    EXPECT_EQ(precios(), QStringList({"3.50", "3.50", "2.89"}));
    op.ExpectShowModalWith("FrmMvVentasTotales", [](QWidget* f) {
        auto& t = *qobject_cast<FrmMvVentasTotales*>(f);
        int f2 = 113;
        t.Form_KeyDown(f2, 0);
        return t.pAcepto ? 1 : 0;
    });
    bool manual = false;
    w.mTotales->Totalizar(w.MSFlexGrid1, w.MSFlexGrid2, w.MSFlexGrid3, "   1", "A", false, false, false, true, "NOENVIADO", "",
                          false, "2", "", manual, "FC", "0005", false);
    w.mTotales->mTienePagos = false;
    w.ActualizarDatos();
    ASSERT_FALSE(w.mCampoConError);
    // In dollars: 10 x 3,50 = 35,00 with VAT; net 35,00 / 1,21 = 28,9256 → 28,93; VAT
    // 35,00 - 28,93 = 6,07; perception on top of them, 28,93 x 0,025 = 0,72325 → 0,72;
    // total 28,93 + 6,07 + 0,72 = 35,72. Currency 2 at 1000.
    EXPECT_EQ(Filas("SELECT ROUND(Importe, 2), ROUND(NetoGravado, 2), ROUND(ImporteIVA, 2), AlicIva, "
                    "ROUND(RETIBR_Importe, 2), Moneda, ROUND(Cotizacion, 2) FROM V_MV_CPTE WHERE TC = 'FC' AND "
                    "IdComprobante = '000500000077A'"),
              QStringList{"35.72|28.93|6.07|21|0.72|   2|1000"});
    // The line in dollars: 2,89 net and 3,50 with VAT a unit, 35,00 for the ten, and with its
    // share of the perception (the whole 0,72 on the only line) 35,72.
    EXPECT_EQ(Filas("SELECT ROUND(Importe_S_IVA, 2), ROUND(Importe, 2), Cantidad, ROUND(Total, 2), ROUND(TotalFinal, 2) "
                    "FROM V_MV_CPTEINSUMOS WHERE TC = 'FC' AND IdComprobante = '000500000077A'"),
              QStringList{"2.89|3.5|10|35|35.72"});
    // The entry in pesos, x 1000: the customer 35 720 on the debit side; VAT 6070, perception
    // 720 and sales 28 930 on the credit side (6070 + 720 + 28 930 = 35 720), each row with the
    // currency and its rate.
    EXPECT_EQ(Filas("SELECT Cuenta, [Debe-Haber], ROUND(Importe, 2), Moneda, ROUND(Cotizacion, 2) FROM MV_ASIENTOS WHERE "
                    "TC = 'FC' AND Numero = '00000077' ORDER BY [Debe-Haber], Cuenta"),
              QStringList({"2|D|35720|   2|1000", "2.1.05|H|6070|   2|1000", "2.1.08|H|720|   2|1000",
                           "4.1.01|H|28930|   2|1000"}));
    // The sales VAT book in pesos: total 35 720, VAT 6070.
    EXPECT_EQ(Filas("SELECT ROUND(LIVA_TOTAL, 2), ROUND(LIVA_IMPIVA, 2) FROM LibroIvaVentas WHERE TC = 'FC' AND "
                    "NUMERO = '00000077'"),
              QStringList{"35720|6070"});
    // The customer's current account holds the invoice open in its own currency, 35,72 dollars.
    EXPECT_EQ(Filas("SELECT MONEDA, ROUND(IMPORTE, 2), ROUND(SALDO, 2) FROM VE_CPTES_IMPAGOS WHERE Cuenta = '2' AND "
                    "TC = 'FC' AND NUMERO = '00000077'"),
              QStringList{"   2|35.72|35.72"});
}

INSTANTIATE_TEST_SUITE_P(Engines, FacturaMonedaExtranjeraTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
}  // namespace grabaciontest
