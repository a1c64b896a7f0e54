// A voucher in another currency than the price list's, priced, totalled and saved through the
// program's own passes on each engine, and checked against figures worked out by hand from the
// list price and the day's rate: the header, lines and VAT in the voucher's currency with its
// rate, the entry in local currency, the perception inside the final price as the totals work it
// back; the customer's balance in pesos, on the main database and on the point-of-sale server.
#include "VentaTecleadaFixture.h"
#include "GrabacionFixture.h"
#include "accounting/RevisionLibros.h"
#include "common/ModGlobal_Globales.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "lookup/ModGlobal_GlobalesBusqueda.h"
#include "lookup/ModGlobal_SaldoCuenta.h"
#include "payment/FrmMvVentasTotales.h"
#include "support/GtestOperator.h"
#include "voucher/grabacion/GrabacionCpte.h"

// Inside the fixtures' namespace: a using-directive here would reach the files compiled after
// this one in the same batch.
namespace grabaciontest {
namespace {

class FacturaMonedaExtranjeraTest : public VentaTecleadaTest {
protected:
    static void Sql(const QString& batch) { VentaTecleadaTest::Sql(batch); }

    // The demo's customer 2 (letter A, gross-income perception 2,5 %) invoiced for ten yerba of
    // the demo's list 1, which holds pesos with VAT (3500 a unit), at point of sale 0005 (not the
    // one the province knows), sold on account: in dollars (currency 2, at 1000 pesos on the
    // day) or in pesos, under the number given, by the salesman given (none when empty).
    void Graba(bool dolares, const QString& numero, const char* vendedor = "") {
        namespace A = ColArticulos;
        testenv::GtestOperator op;
        ModGlobal::gUsaMultiplesMonedas = true;
        FrmMvVentas w;
        Cpte(w, "FC", numero);
        for (auto [campo, texto] : {std::pair{"CUENTA", "2"}, std::pair{"CONDICIONIVA", "1"}, std::pair{"LETRA", "A"},
                                    std::pair{"CLASEPR", "1"}, std::pair{"NOMBRE", "Distribuidora del Centro S.A."},
                                    std::pair{"SUCURSAL", "0005"}})
            w.Campo(campo)->SetText(texto);
        if (*vendedor) w.Campo("IdVendedor")->SetText(vendedor);
        // The demo sells at final prices, as the window reads them when it starts.
        w.mPreciosFinales = ModGlobal::CfgEsSI("PreciosFinales");
        w.mPIVA = 21;
        ASSERT_TRUE(w.mPreciosFinales);
        ModGlobal::CargaComboMonedas(*w.CmbMoneda);
        ASSERT_EQ(w.CmbMoneda->ListCount(), 2);
        w.CmbMoneda->SetListIndex(dolares ? 1 : 0, false);
        w.CargaMonedaCotizacion();
        ASSERT_EQ(w.mMonedaCpte, dolares ? "2" : "1");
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
        // In dollars 3500 pesos / 1000 = 3,50 a unit with VAT; 3,50 / 1,21 = 2,8926 → 2,89 net
        // (the cell holds it with four decimals or two, as the pass that wrote it rounds).
        const auto precios = [&] {
            QStringList p;
            for (int c : {int(A::Importe), int(A::PrecioConIva), int(A::ImporteSinIva)})
                p << QString::number(UtilTexto().TextoADouble(g.TextMatrix(1, c)), 'f', 2);
            return p;
        };
        const QStringList esperados = dolares ? QStringList({"3.50", "3.50", "2.89"})
                                              : QStringList({"3500.00", "3500.00", "2892.56"});
        EXPECT_EQ(precios(), esperados);
        int32_t clase = 1;
        w.TotalizarDetalleArticulos(true, clase, "   1");
        EXPECT_EQ(precios(), esperados);
        op.ExpectShowModalWith("FrmMvVentasTotales", [](QWidget* f) {
            auto& t = *qobject_cast<FrmMvVentasTotales*>(f);
            int f2 = 113;
            t.Form_KeyDown(f2, 0);
            return t.pAcepto ? 1 : 0;
        });
        bool manual = false;
        w.mTotales->Totalizar(w.MSFlexGrid1, w.MSFlexGrid2, w.MSFlexGrid3, "   1", "A", false, false, false, true, "NOENVIADO",
                              "", false, "2", "", manual, "FC", "0005", false);
        // On account: nothing collected.
        w.mTotales->mTienePagos = false;
        w.mTotales->mTotalCobrado = vb::Currency();
        // Saved through the save step, as F2 saves it (its final-price pass included).
        voucher::GrabacionCpte d(w);
        w.EjecutaGrabacion(d);
        ASSERT_FALSE(w.mCampoConError);
    }
    static void Cotizacion() {
        Sql("INSERT INTO TA_COTIZACION (FECHA_HORA, MONEDA1, MONEDA2, MONEDA3, MONEDA4, MONEDA5) VALUES "
            "('2024-03-15 00:00:00', 1, 1000, 0, 0, 0)");
    }
};

TEST_P(FacturaMonedaExtranjeraTest, ADollarInvoiceStoresWhatTheListAndTheRateMake) {
    NombrePrograma n("KR_V_MV_VENTAS");
    Cotizacion();
    Graba(true, "00000077");
    if (HasFatalFailure()) return;
    // In dollars: 10 x 3,50 = 35,00, the final price holding VAT and the perception; net
    // 35,00 / (1 + 0,21 + 0,025) = 28,3401 → 28,34; VAT 28,34 x 1,21 = 34,2914 → 34,29, less
    // the net, 5,95; perception 28,34 x 0,025 = 0,7085 → 0,71; total 28,34 + 5,95 + 0,71 =
    // 35,00. Currency 2 at 1000.
    EXPECT_EQ(Filas("SELECT ROUND(Importe, 2), ROUND(NetoGravado, 2), ROUND(ImporteIVA, 2), AlicIva, "
                    "ROUND(RETIBR_Importe, 2), Moneda, ROUND(Cotizacion, 2) FROM V_MV_CPTE WHERE TC = 'FC' AND "
                    "IdComprobante = '000500000077A'"),
              QStringList{"35|28.34|5.95|21|0.71|   2|1000"});
    // The line in dollars: a unit's net worked back as the header's, 3,50 / 1,235 = 2,834 →
    // 2,83 (its net and its unit amount), 28,34 for the ten, and its final total the 35,00 shown.
    EXPECT_EQ(Filas("SELECT ROUND(Importe_S_IVA, 2), ROUND(Importe, 2), Cantidad, ROUND(Total, 2), ROUND(TotalFinal, 2) "
                    "FROM V_MV_CPTEINSUMOS WHERE TC = 'FC' AND IdComprobante = '000500000077A'"),
              QStringList{"2.83|2.83|10|28.34|35"});
    // The entry in pesos, x 1000: the customer 35 000 on the debit side; VAT 5950, perception
    // 710 and sales 28 340 on the credit side (5950 + 710 + 28 340 = 35 000), each row with the
    // currency and its rate.
    EXPECT_EQ(Filas("SELECT Cuenta, [Debe-Haber], ROUND(Importe, 2), Moneda, ROUND(Cotizacion, 2) FROM MV_ASIENTOS WHERE "
                    "TC = 'FC' AND Numero = '00000077' ORDER BY [Debe-Haber], Cuenta"),
              QStringList({"2|D|35000|   2|1000", "2.1.05|H|5950|   2|1000", "2.1.08|H|710|   2|1000",
                           "4.1.01|H|28340|   2|1000"}));
    // The sales VAT book in pesos: total 35 000, VAT 5950.
    EXPECT_EQ(Filas("SELECT ROUND(LIVA_TOTAL, 2), ROUND(LIVA_IMPIVA, 2) FROM LibroIvaVentas WHERE TC = 'FC' AND "
                    "NUMERO = '00000077'"),
              QStringList{"35000|5950"});
    // The customer's current account holds the invoice open in its own currency, 35,00 dollars.
    EXPECT_EQ(Filas("SELECT MONEDA, ROUND(IMPORTE, 2), ROUND(SALDO, 2) FROM VE_CPTES_IMPAGOS WHERE Cuenta = '2' AND "
                    "TC = 'FC' AND NUMERO = '00000077'"),
              QStringList{"   2|35|35"});
}

// A dollar invoice and a peso invoice of the same customer: the account's balance is in pesos,
// each voucher at its own rate, and the books' check of the balances holds.
TEST_P(FacturaMonedaExtranjeraTest, TheBalanceOfDollarAndPesoInvoicesIsInPesos) {
    NombrePrograma n("KR_V_MV_VENTAS");
    Cotizacion();
    const auto saldo = [] {
        return vb::Currency::Parse(Filas("SELECT ROUND(Saldo, 2) FROM Ve_SaldosCta WHERE Cuenta = '2'").value(0));
    };
    const vb::Currency antes = saldo();
    Graba(true, "00000077");
    if (HasFatalFailure()) return;
    Graba(false, "00000078");
    if (HasFatalFailure()) return;
    // Both hold ten yerba at 3500 pesos: the dollar one 35,00 dollars at 1000, 35 000 pesos; the
    // peso one 10 x 3500 = 35 000 pesos.
    EXPECT_EQ(Filas("SELECT NUMERO, ROUND(Importe, 2), Moneda, ROUND(Cotizacion, 2) FROM V_MV_CPTE WHERE TC = 'FC' AND "
                    "SUCURSAL = '0005' AND NUMERO IN ('00000077', '00000078') ORDER BY NUMERO"),
              QStringList({"00000077|35|   2|1000", "00000078|35000|   1|1"}));
    // 35,00 x 1000 + 35 000 = 70 000 more than before.
    EXPECT_EQ(saldo() - antes, vb::Currency::FromInt(70000));
    EXPECT_EQ(ModGlobal::ObtieneSaldoCuenta("2", "") - antes, vb::Currency::FromInt(70000));
    for (const libros::Revision& r : libros::RevisaLibros(ModGlobal::gDB->gCnn))
        if (r.nombre.startsWith("Saldo de cada cliente")) EXPECT_TRUE(r.Cumple()) << r.fallas.join('\n').toStdString();
}

// The same two invoices sold by one salesman: his balance on the account is in pesos as well,
// each open amount at its voucher's rate, and another salesman's balance does not move.
TEST_P(FacturaMonedaExtranjeraTest, TheSalesmansBalanceOfDollarAndPesoInvoicesIsInPesos) {
    NombrePrograma n("KR_V_MV_VENTAS");
    Cotizacion();
    const vb::Currency antes = ModGlobal::ObtieneSaldoCuenta("2", "1");
    const vb::Currency otro = ModGlobal::ObtieneSaldoCuenta("2", "2");
    Graba(true, "00000077", "1");
    if (HasFatalFailure()) return;
    Graba(false, "00000078", "1");
    if (HasFatalFailure()) return;
    EXPECT_EQ(Filas("SELECT NUMERO, IdVendedor, ROUND(Importe, 2), Moneda, ROUND(Cotizacion, 2) FROM V_MV_CPTE WHERE "
                    "TC = 'FC' AND SUCURSAL = '0005' AND NUMERO IN ('00000077', '00000078') ORDER BY NUMERO"),
              QStringList({"00000077|   1|35|   2|1000", "00000078|   1|35000|   1|1"}));
    // Open in their own currencies: 35,00 dollars and 35 000 pesos.
    EXPECT_EQ(Filas("SELECT NUMERO, IdVendedor, ROUND(SALDO, 2) FROM VE_CPTES_IMPAGOS WHERE Cuenta = '2' AND TC = 'FC' AND "
                    "SUCURSAL = '0005' AND NUMERO IN ('00000077', '00000078') ORDER BY NUMERO"),
              QStringList({"00000077|   1|35", "00000078|   1|35000"}));
    // 35,00 x 1000 + 35 000 = 70 000 more than before, not 35,00 + 35 000 = 35 035.
    EXPECT_EQ(ModGlobal::ObtieneSaldoCuenta("2", "1") - antes, vb::Currency::FromInt(70000));
    EXPECT_EQ(ModGlobal::ObtieneSaldoCuenta("2", "2"), otro);
}

// On the point-of-sale server the save keeps the account's running balance in pesos as well: the
// same two invoices add 35,00 x 1000 + 35 000 = 70 000 to the account's row, and the balance the
// station reads there (its own server's connection is not open) is that.
TEST_P(FacturaMonedaExtranjeraTest, ThePointOfSaleServerKeepsTheBalanceInPesos) {
    NombrePrograma n("KR_V_MV_VENTAS");
    Cotizacion();
    ModGlobal::gEsServidorTpv = true;
    Graba(true, "00000077");
    if (HasFatalFailure()) return;
    Graba(false, "00000078");
    if (HasFatalFailure()) return;
    EXPECT_EQ(Filas("SELECT RTRIM(cuenta), RTRIM(idvendedor), ROUND(SALDO, 2) FROM MA_CUENTAS_SALDOS WHERE cuenta = '2' ORDER BY "
                    "idvendedor"),
              QStringList({"2||70000"}));
    EXPECT_EQ(ModGlobal::ObtieneSaldoCuenta("2", ""), vb::Currency::FromInt(70000));
}

INSTANTIATE_TEST_SUITE_P(Engines, FacturaMonedaExtranjeraTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
}  // namespace grabaciontest
