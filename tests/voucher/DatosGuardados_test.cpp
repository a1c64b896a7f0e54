// What the save stores, read back from each engine and checked against figures worked out by hand
// from the prices: the stock a credit note returns, the balance a credit note refunded in cash
// leaves, the booklet and the stock-only vouchers' rows.
#include "support/DemoEngineFixture.h"
#include "GrabacionFixture.h"
#include "common/ModGlobal_Globales.h"
#include "lookup/ModGlobal_SaldoCuenta.h"
#include "platform/vb/Conversions.h"
#include "support/GtestOperator.h"
#include "voucher/grabacion/GrabacionCpte.h"
#include "accounting/ast.h"
#include "support/ServiciosDePrueba.h"
#include "payment/FrmMvVentasTotales.h"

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
    // The demo's Kiosco El Puente has 36 110 open, 2950 of it the dollar invoice 0099-00000132A
    // at 1000 pesos: it owes 36 110 - 2950 + 2950 x 1000 = 2 983 160 pesos.
    ASSERT_EQ(ModGlobal::ObtieneSaldoCuenta("21", QString()), vb::Currency::FromInt(2983160));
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
    // 2 983 160 - 1210 (the note) + 1210 (the cash refunded) = 2 983 160.
    EXPECT_EQ(ModGlobal::ObtieneSaldoCuenta("21", QString()), vb::Currency::FromInt(2983160));
    EXPECT_EQ(abiertos(), antes);
    EXPECT_EQ(sumaAbiertos(), 36110);
}

// A sale to the demo's customer 2 (credit limit 500 000) partly paid at the counter: its receipt settles the invoice for what was collected, the
// rest stays open on the invoice, and the customer's balance grows by that rest only.
TEST_P(DatosGuardadosTest, APartlyPaidSaleLeavesTheRestOpen) {
    testenv::GtestOperator op;
    NombrePrograma n("KR_V_MV_VENTAS");
    const vb::Currency antes = ModGlobal::ObtieneSaldoCuenta("2", QString());
    FrmMvVentas w;
    Cpte(w, "FC");
    for (auto [campo, texto] : {std::pair{"CUENTA", "2"}, std::pair{"CONDICIONIVA", "1"}, std::pair{"LETRA", "A"}})
        w.Campo(campo)->SetText(texto);
    // Two yerba: 2 x (1000 net + 210 VAT) = 2420, of which 1500 paid in cash.
    LineasDeVenta(w, 2);
    Pagos(w, {{"1", "1500"}}, vb::Currency::FromInt(1500));
    op.ExpectMsgBox(ui::vbYes, "La suma de Debitos Supera el Total Cobrado");
    w.ActualizarDatos();
    ASSERT_FALSE(w.mCampoConError);
    EXPECT_EQ(Filas("SELECT TC, Importe FROM V_MV_CPTE WHERE Cuenta = '2' AND TC IN ('FC', 'CBCT') AND "
                    "Fecha = '20240315' ORDER BY TC"),
              QStringList({"CBCT|1500", "FC  |2420"}));
    // The receipt's one application: its own voucher the receipt, origin the invoice, 1500.
    EXPECT_EQ(Filas("SELECT RTRIM(TC), RTRIM(TCO_ORIGEN), SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IMPORTE FROM "
                    "MV_APLICACION WHERE CUENTA = '2' AND NUMERO_ORIGEN = '00000077'"),
              QStringList({"CBCT|FC|0001|00000077|A|1500"}));
    // 2420 - 1500 = 920 open on the invoice, and the balance 2420 - 1500 = 920 higher.
    EXPECT_EQ(Filas("SELECT IMPORTE, PAGO, SALDO FROM VE_CPTES_IMPAGOS WHERE Cuenta = '2' AND TC = 'FC' AND "
                    "NUMERO = '00000077'"),
              QStringList({"2420|1500|920"}));
    EXPECT_EQ(ModGlobal::ObtieneSaldoCuenta("2", QString()) - antes, vb::Currency::FromInt(920));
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
    int32_t clase = 1;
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

// An invoice of the demo's customer 3 (letter A, gross-income perception 2,5 %) with two services
// of 12 500 and 8000 net and a stamp duty of 150 without VAT, at the demo's final prices: the
// stamp duty stays outside the net taken out of the final total and is booked in the sales entry.
TEST_P(DatosGuardadosTest, AStampDutyWithoutVatIsBookedInTheSalesEntry) {
    namespace O = ColOtrosConceptos;
    testenv::GtestOperator op;
    NombrePrograma n("KR_V_MV_VENTAS");
    FrmMvVentas w;
    Cpte(w, "FC");
    for (auto [campo, texto] : {std::pair{"CUENTA", "3"}, std::pair{"CONDICIONIVA", "5"}, std::pair{"LETRA", "A"}})
        w.Campo(campo)->SetText(texto);
    ui::GridModel& o = *w.MSFlexGrid3;
    o.SetRows(4);
    const QStringList lineas[] = {{"Plan heladera exhibidora Cuota 3 de 12", "12500", ""},
                                  {"Abono 3/2026", "8000", ""},
                                  {"ESTAMPCABA", "150", "-1"}};
    for (int f = 1; f <= 3; ++f) {
        o.SetTextMatrix(f, O::Detalle, lineas[f - 1][0]);
        o.SetTextMatrix(f, O::ImporteSinIva, lineas[f - 1][1]);
        if (!lineas[f - 1][2].isEmpty()) {
            o.SetTextMatrix(f, O::Importe, lineas[f - 1][1]);
            o.SetTextMatrix(f, O::Iva, lineas[f - 1][2]);
        }
    }
    w.MSFlexGrid2->SetRows(1);
    op.ExpectShowModalWith("FrmMvVentasTotales", [](QWidget* f) {
        auto& t = *qobject_cast<FrmMvVentasTotales*>(f);
        int f2 = 113;
        t.Form_KeyDown(f2, 0);
        return t.pAcepto ? 1 : 0;
    });
    bool manual = false;
    w.mTotales->Totalizar(w.MSFlexGrid1, w.MSFlexGrid2, w.MSFlexGrid3, "   5", "A", false, false, false, true, "NOENVIADO", "",
                          false, "2", "", manual, "FC", "", false);
    w.mTotales->mTienePagos = false;
    w.ActualizarDatos();
    ASSERT_FALSE(w.mCampoConError);
    // With VAT: (12 500 + 8000) x 1,21 = 24 805; the net inside it, perception included:
    // 24 805 / (1 + 0,21 + 0,025) = 20 085,02; VAT 20 085,02 x 0,21 = 4217,85; perception
    // 20 085,02 x 0,025 = 502,13; total 20 085,02 + 4217,85 + 502,13 + 150 = 24 955.
    EXPECT_EQ(Filas("SELECT Importe FROM V_MV_CPTE WHERE TC = 'FC' AND IdComprobante = '000100000077A'"),
              QStringList{"24955"});
    // Sales: 20 085,02 of the two services and the 150 of stamp duty, 20 235,02.
    EXPECT_EQ(Filas("SELECT Cuenta, [Debe-Haber], Importe FROM MV_ASIENTOS WHERE TC = 'FC' AND Numero = '00000077' "
                    "ORDER BY [Debe-Haber], Cuenta"),
              QStringList({"3|D|24955", "2.1.05|H|4217.85", "2.1.08|H|502.13", "4.1.01|H|20235.02"}));
}

// The demo's customer 2 invoiced for two of its mutual-aid vouchers, of 12 100 and 6050 with VAT,
// at the demo's final prices with its gross-income perception of 2,5 %: the vouchers keep the net
// the mutual set, and the perception goes on top of them.
TEST_P(DatosGuardadosTest, AMutualAidInvoiceKeepsTheVouchersNet) {
    namespace O = ColOtrosConceptos;
    testenv::GtestOperator op;
    NombrePrograma n("KR_V_MV_VENTAS");
    const QStringList ids = Filas("SELECT ID FROM V_MV_MUTUALES WHERE CUENTA = '2' AND FACTURA IS NULL AND Importe IN "
                                  "(12100, 6050) ORDER BY Importe DESC");
    ASSERT_EQ(ids.size(), 2);
    FrmMvVentas w;
    Cpte(w, "FC");
    for (auto [campo, texto] : {std::pair{"CUENTA", "2"}, std::pair{"CONDICIONIVA", "1"}, std::pair{"LETRA", "A"}})
        w.Campo(campo)->SetText(texto);
    ui::GridModel& o = *w.MSFlexGrid3;
    o.SetRows(3);
    // As the loader of the ticked vouchers leaves them: 12 100 / 1,21 = 10 000 and 6050 / 1,21 = 5000.
    const QStringList lineas[] = {{"(4.1.04) OS01 Orden 1501 Obra Social Docente", "10000", "12100,00", ids[0]},
                                  {"(4.1.04) OS01 Orden 1502 Obra Social Docente", "5000", "6050,00", ids[1]}};
    for (int f = 1; f <= 2; ++f) {
        const QStringList& l = lineas[f - 1];
        for (auto [c, t] : {std::pair{O::Detalle, l[0]}, std::pair{O::ImporteSinIva, l[1]}, std::pair{O::Importe, l[2]},
                            std::pair{O::Cuenta, QString("4.1.04")}, std::pair{O::TipoBono, QString("Mutual")},
                            std::pair{O::IdBono, l[3]}})
            o.SetTextMatrix(f, c, t);
    }
    w.MSFlexGrid2->SetRows(1);
    op.ExpectShowModalWith("FrmMvVentasTotales", [](QWidget* f) {
        auto& t = *qobject_cast<FrmMvVentasTotales*>(f);
        int f2 = 113;
        t.Form_KeyDown(f2, 0);
        return t.pAcepto ? 1 : 0;
    });
    bool manual = false;
    w.mTotales->Totalizar(w.MSFlexGrid1, w.MSFlexGrid2, w.MSFlexGrid3, "   1", "A", false, false, false, true, "NOENVIADO", "",
                          false, "2", "", manual, "FC", "", false);
    w.mTotales->mTienePagos = false;
    // Net 10 000 + 5000 = 15 000; VAT 15 000 x 0,21 = 3150; perception 15 000 x 0,025 = 375;
    // total 15 000 + 3150 + 375 = 18 525.
    EXPECT_EQ(w.mTotales->mNetoGravado, vb::Currency::FromInt(15000));
    w.ActualizarDatos();
    ASSERT_FALSE(w.mCampoConError);
    EXPECT_EQ(Filas("SELECT Importe, NetoGravado FROM V_MV_CPTE WHERE TC = 'FC' AND IdComprobante = '000100000077A'"),
              QStringList{"18525|15000"});
    EXPECT_EQ(Filas("SELECT Cuenta, [Debe-Haber], SUM(Importe) FROM MV_ASIENTOS WHERE TC = 'FC' AND Numero = '00000077' "
                    "GROUP BY Cuenta, [Debe-Haber] ORDER BY [Debe-Haber], Cuenta"),
              QStringList({"2|D|18525", "2.1.05|H|3150", "2.1.08|H|375", "4.1.04|H|15000"}));
}

// What the cashier typed for a task line (its estimated and real dates and its technician) is
// stored with it; a line without them stores none.
TEST_P(DatosGuardadosTest, ATaskLineKeepsItsDatesAndTechnician) {
    namespace T = ColTareas;
    testenv::GtestOperator op;
    NombrePrograma n("KR_V_MV_VENTAS");
    FrmMvVentas w;
    Cpte(w, "RM");
    DetalleDePrueba(w);
    ui::GridModel& t = *w.MSFlexGrid1;
    t.SetRows(3);
    for (int c = 0; c < T::Columnas; ++c) t.SetTextMatrix(2, c, t.TextMatrix(1, c));
    for (auto [c, v] : {std::pair{T::FechaInicio, "18/03/2024"}, std::pair{T::FechaFin, "20/03/2024"},
                        std::pair{T::FechaRealInicio, "19/03/2024"}, std::pair{T::FechaRealFin, "21/03/2024"},
                        std::pair{T::IdTecnico, "7"}})
        t.SetTextMatrix(1, c, v);
    w.ActualizarDatos();
    ASSERT_FALSE(w.mCampoConError);
    EXPECT_EQ(Filas("SELECT Secuencia, CONVERT(varchar(10), FechaEstInicio, 103), CONVERT(varchar(10), FechaEstFin, 103), "
                    "CONVERT(varchar(10), FechaREALInicio, 103), CONVERT(varchar(10), FechaREALFin, 103), IdTecnico "
                    "FROM V_MV_CPTETAREAS WHERE TC = 'RM' AND IdComprobante = '000100000077R' ORDER BY Secuencia"),
              QStringList({"1|18/03/2024|20/03/2024|19/03/2024|21/03/2024|   7", "2|||||"}));
}

// The invoice's booklet records the number the next invoice takes inside the invoice's own
// transaction: another station that reads it as soon as the batch is committed finds it moved on.
TEST_P(DatosGuardadosTest, TheBookletMovesOnInsideTheVoucherTransaction) {
    testenv::GtestOperator op;
    NombrePrograma n("KR_V_MV_VENTAS");
    const QString talonario = "SELECT B_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'FC' AND TALONARIO = 1";
    ASSERT_LT(Filas(talonario).value(0).toInt(), 78);
    ado::Connection otra;
    otra.CommandTimeout = 5;
    otra.CheckLogin = false;
    otra.Open(ConnText());
    QStringList leido;
    testenv::ServiciosDePrueba servicios;
    servicios.ejecutaLote = [&](voucher::GrabacionCpte& g) {
        g.EjecutaLote();
        leido = Filas(otra, talonario);
    };
    FrmMvVentas w;
    w.FijaServicios(servicios);
    VentaContado(w);   // invoice 0001-00000077-B, paid in cash: the next one is 78
    w.ActualizarDatos();
    ASSERT_FALSE(w.mCampoConError);
    EXPECT_EQ(leido, QStringList{"78"});
    EXPECT_EQ(Filas(talonario), QStringList{"78"});
}

// A booklet kept in the fallback table moves only forward too: a statement built from a stale read
// never moves it back below a number another station has used.
TEST_P(DatosGuardadosTest, AFallbackBookletMovesOnlyForward) {
    testenv::GtestOperator op;
    Sql("INSERT INTO TA_COMPROBANTES (CODIGO, TALONARIO, LETRAS, SISTEMA, X_SUC_DEFAULT, X_NRO_DESDE, X_NRO_HASTA, "
        "X_ULTIMO_NRO) VALUES ('ZP  ', 3, 'X', 'STOCK', 1, 1, 99999999, 50)");
    const QString talonario = "SELECT X_ULTIMO_NRO FROM TA_COMPROBANTES WHERE CODIGO = 'ZP'";
    for (auto [siguiente, guardado] : {std::pair{"10", "50"}, std::pair{"51", "51"}}) {
        ast::gTalonario = 3;
        QString tc = "ZP", letra = "X", sentencia;
        ast::ActualizaUltimoNroCpte(tc, "STOCK", "0001", siguiente, letra, true, sentencia, false, false);
        Sql(sentencia);
        EXPECT_EQ(Filas(talonario), QStringList{guardado}) << siguiente;
    }
}

// A delivery note saved again keeps its trip as it stood: a trip annulled meanwhile stays annulled.
TEST_P(DatosGuardadosTest, ADeliveryNoteSavedAgainLeavesItsAnnulledTripAnnulled) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Cpte(w, "RM");
    w.mChofer = "1";
    w.mFechaEntrega = "20/03/2024";
    const auto guarda = [&] {
        QStringList lista{QString()};
        w.ActualizaViaje(w.LeeCpteAGrabar(), lista, "RM  ", "000100000077R");
        Sql(lista.join("\r\n"));
    };
    guarda();
    const QString viaje = Filas("SELECT IDCOMPROBANTE_ORIGEN FROM MV_APLICACION WHERE TC = 'VJ' AND IDCOMPROBANTE = "
                                "'000100000077R'").value(0);
    ASSERT_FALSE(viaje.isEmpty());
    Sql("UPDATE MV_VIAJES SET ANULADO = 1 WHERE TC = 'VJ' AND IDCOMPROBANTE = '" + viaje + "'");
    guarda();
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM MV_VIAJES WHERE TC = 'VJ' AND IDCOMPROBANTE = '" + viaje + "'"), QStringList{"1"});
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM MV_VIAJES WHERE TC = 'VJ' AND IDCOMPROBANTE = '" + viaje + "' AND ANULADO = 1"),
              QStringList{"1"});
}

INSTANTIATE_TEST_SUITE_P(Engines, DatosGuardadosTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
