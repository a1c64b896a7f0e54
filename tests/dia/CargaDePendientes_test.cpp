// A quotation, an order and a delivery note of a registered customer who bears the gross-income
// perception, each typed and stored by the voucher window's own save, then loaded into an invoice
// A from the load toolbar (F12, the orders' button, F8) and stored: the invoice keeps the figures
// the customer was given. On the fresh demo of each engine, read back from the stored rows.
#include "voucher/VentaTecleadaFixture.h"
#include "voucher/GrabacionFixture.h"
#include "voucher/VentanaFixture.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "documents/FrmConsComprobantes.h"
#include "support/GtestOperator.h"
#include "support/ServiciosDePrueba.h"

namespace {

namespace A = ColArticulos;
using grabaciontest::Filas;

class CargaDePendientesTest : public VentaTecleadaTest {
protected:
    void SetUp() override {
        VentaTecleadaTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        SinTopesDeDescuento();
    }
    // The voucher window of customer 2 (Distribuidora del Centro, registered, gross-income
    // perception 2,5 %) as its account's validation fills it, at the demo's final prices.
    static void Cabecera(FrmMvVentas& w, const QString& tipo, const QString& numero, const QString& letra,
                         const QString& cuenta = "2") {
        grabaciontest::Cpte(w, tipo, numero);
        // The settings as the window's start reads them.
        w.mPreciosFinales = ModGlobal::CfgEsSI("PreciosFinales");
        w.mRevalorizaRemitos = ModGlobal::CfgEsSI("RevalorizaRemitos");
        w.mPIVA = 21;
        w.mTotales->mTotal = w.mTotales->mNetoGravado = w.mTotales->mImporteIVA = w.mTotales->mRepuestosSinIVA =
            vb::Currency();
        // The totals know the voucher type as the choice of the type sets it.
        w.mTotales->mTc = w.FNTC();
        w.Campo("CUENTA")->SetText(cuenta);
        w.CampoValida(w.Campo("CUENTA"));
        w.Campo("LETRA")->SetText(letra);
    }
    // The document typed line by line and stored by GRABAR, its totals accepted.
    void GrabaOrigen(const QString& tipo, const QString& numero, const QString& letra,
                     const std::vector<std::pair<QString, QString>>& lineas) {
        testenv::GtestOperator op;
        testenv::ServiciosDePrueba servicios;
        FrmMvVentas w;
        w.FijaServicios(servicios);
        // An order asks which of the customer's two addresses it goes to: the original one.
        if (tipo == "NP") op.ExpectMsgBox(ui::vbNo, "más de un domicilio");
        Cabecera(w, tipo, numero, letra);
        ASSERT_FALSE(w.mCampoConError);
        ui::GridModel& g = *w.MSFlexGrid2;
        for (size_t f = 1; f <= lineas.size(); ++f) {
            g.SetRows(static_cast<int>(f) + 1);
            g.SetRow(static_cast<int>(f));
            ASSERT_TRUE(Celda(w, A::IdArticulo, lineas[f - 1].first) && Celda(w, A::Cantidad, lineas[f - 1].second));
        }
        vouchertest::AceptaTotales(op, false);
        w.UtilVq1_click(QStringLiteral("GRABAR"));
        ASSERT_FALSE(w.mCampoConError);
    }
    // An invoice A of customer 2 loaded from the stored document through the load toolbar's
    // button and stored; `respuesta` answers the price-difference question when it is asked.
    void FacturaDe(int boton, const QString& clave, const QString& numero, int respuesta = 0,
                   const QString& cuenta = "2", const char* aviso = nullptr) {
        testenv::GtestOperator op;
        testenv::ServiciosDePrueba servicios;
        FrmMvVentas w;
        w.FijaServicios(servicios);
        Cabecera(w, "FC", numero, "A", cuenta);
        ASSERT_FALSE(w.mCampoConError);
        op.ExpectShowModalWith("FrmConsComprobantes", [clave](QWidget* f) {
            auto* d = qobject_cast<FrmConsComprobantes*>(f);
            d->NroComprobante = clave;
            d->IdComplemento = "0";
            return 1;
        });
        if (respuesta != 0) op.ExpectMsgBox(respuesta, "Se detectaron diferencias de precios");
        w.TbrCargaCpte_ButtonClick(boton);
        ASSERT_FALSE(w.MSFlexGrid2->TextMatrix(1, A::IdArticulo).trimmed().isEmpty());
        if (aviso) op.ExpectMsgBox(ui::vbYes, aviso);
        vouchertest::AceptaTotales(op, false);
        w.UtilVq1_click(QStringLiteral("GRABAR"));
        ASSERT_FALSE(w.mCampoConError);
    }
    static QString Donde(const QString& tc, const QString& clave) {
        return "TC = '" + tc + "' AND IdComprobante = '" + clave + "'";
    }
    // The invoice made from the document, under the number its booklet gave it.
    static QString Factura(const QString& tc, const QString& clave) {
        return "TC = 'FC' AND IdComprobante = (SELECT IdComprobante FROM V_MV_CPTE WHERE TC = 'FC' AND "
               "TCOrigen = '" + tc + "' AND ComprobanteOrigen = '" + clave + "')";
    }
    static QStringList Totales(const QString& donde) {
        return Filas("SELECT Importe, NetoGravado, ImporteIVA, RETIBR_Importe FROM V_MV_CPTE WHERE " + donde);
    }
    // The lines' net, total and final total added up, each line's net the ten-thousandths it stores.
    static QStringList SumaLineas(const QString& donde) {
        return Filas("SELECT ROUND(SUM(Importe_S_IVA * Cantidad), 2), ROUND(SUM(Total), 2), SUM(TotalFinal) FROM "
                     "V_MV_CPTEINSUMOS WHERE " + donde);
    }
    // Customer 21 buying on account within its limit (it owes 2 983 160 pesos, most of it the demo's
    // invoice of 2 950 dollars at 1 000), and the demo's order of it on the same terms.
    void KioscoEnCuentaCorriente() {
        Sql("UPDATE MA_CUENTASADIC SET LIMITE_CREDITO = 5000000, IDCOND_CPRA_VTA = '   2' WHERE LTRIM(CODIGO) = '21'");
        Sql("UPDATE V_MV_CPTE SET IDCOND_CPRA_VTA = '   2' WHERE TC = 'NP' AND IdComprobante = '000100000900X'");
    }
};

// 2 yerba at 3500 and 4 sugar at 1150, both 21 %, final prices with the perception inside:
// 7000 + 4600 = 11 600; net 11 600 / (1 + 0,21 + 0,025) = 9392,71; VAT 9392,71 x 1,21 = 11 365,18
// less the net, 1972,47; perception 9392,71 x 0,025 = 234,82; 9392,71 + 1972,47 + 234,82 = 11 600.
// The lines' nets 7000 / 1,235 = 5668,02 and 4600 / 1,235 = 3724,70 add up to the header's.
TEST_P(CargaDePendientesTest, LaFacturaDeUnPendienteGuardaLoQueSeLeCotizoAlCliente) {
    grabaciontest::NombrePrograma n("KR_V_MV_VENTAS");
    Config("RevalorizaRemitos", "NO");
    const std::vector<std::pair<QString, QString>> lineas{{"1001", "2"}, {"1002", "4"}};
    struct Caso {
        const char* tc;
        const char* letra;
        const char* numero;
        int boton;
        const char* factura;
    } casos[] = {{"PR", "X", "00000001", 1, "00000001"}, {"NP", "X", "00000001", 4, "00000002"},
                 {"RM", "R", "00000001", 3, "00000003"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tc);
        const QString clave = QString("0001") + c.numero + c.letra;
        GrabaOrigen(c.tc, c.numero, c.letra, lineas);
        if (HasFatalFailure()) return;
        EXPECT_EQ(Totales(Donde(c.tc, clave)), QStringList{"11600|9392.71|1972.47|234.82"});
        EXPECT_EQ(SumaLineas(Donde(c.tc, clave)), QStringList{"9392.71|9392.71|11600"});
        // An order's line total is its quantity times its unit price.
        EXPECT_EQ(Filas("SELECT COUNT(*) FROM V_MV_CPTEINSUMOS WHERE " + Donde(c.tc, clave) +
                        " AND ABS(Total - ROUND(Importe_S_IVA * Cantidad, 2)) > 0.01"),
                  QStringList{"0"});
        FacturaDe(c.boton, clave, c.factura);
        if (HasFatalFailure()) return;
        EXPECT_EQ(Filas("SELECT RTRIM(TCOrigen), LETRA FROM V_MV_CPTE WHERE " + Factura(c.tc, clave)),
                  QStringList{QString(c.tc) + "|A"});
        EXPECT_EQ(Totales(Factura(c.tc, clave)), QStringList{"11600|9392.71|1972.47|234.82"});
        EXPECT_EQ(SumaLineas(Factura(c.tc, clave)), QStringList{"9392.71|9392.71|11600"});
    }
    EXPECT_TRUE(grabaciontest::AsientosDesbalanceados(ModGlobal::gDB->gCnn).isEmpty());
}

// With "RevalorizaRemitos", a delivery note loaded at the prices of the day it was entered is
// not questioned (its lines' nets have the perception worked out, the list's have not: the final
// prices are compared); once the sugar's list price fell to 1100 the cashier is offered today's
// prices: No keeps the delivery note's 11 600, Yes takes 7000 + 4 x 1100 = 11 400 (net 11 400 /
// 1,235 = 9230,77; VAT 9230,77 x 1,21 = 11 169,23 less the net, 1938,46; perception 9230,77 x
// 0,025 = 230,77).
TEST_P(CargaDePendientesTest, ElRemitoSeRevalorizaSoloSiCambioElPrecio) {
    grabaciontest::NombrePrograma n("KR_V_MV_VENTAS");
    Config("RevalorizaRemitos", "SI");
    const std::vector<std::pair<QString, QString>> lineas{{"1001", "2"}, {"1002", "4"}};
    for (const char* numero : {"00000001", "00000002", "00000003"}) {
        GrabaOrigen("RM", numero, "R", lineas);
        if (HasFatalFailure()) return;
    }
    FacturaDe(3, "000100000001R", "00000001");
    if (HasFatalFailure()) return;
    EXPECT_EQ(Totales(Factura("RM", "000100000001R")), QStringList{"11600|9392.71|1972.47|234.82"});
    Sql("UPDATE V_MA_PRECIOS SET PRECIO1 = 1100 WHERE IDARTICULO = '                     1002' AND IDLISTA = '   1'");
    FacturaDe(3, "000100000002R", "00000002", ui::vbNo);
    if (HasFatalFailure()) return;
    EXPECT_EQ(Totales(Factura("RM", "000100000002R")), QStringList{"11600|9392.71|1972.47|234.82"});
    FacturaDe(3, "000100000003R", "00000003", ui::vbYes);
    if (HasFatalFailure()) return;
    EXPECT_EQ(Totales(Factura("RM", "000100000003R")), QStringList{"11400|9230.77|1938.46|230.77"});
}

// The demo's order 0001-00000900-X of customer 21 (Kiosco El Puente), invoiced at its own prices:
// 5 sugar at 1150, 10 spaghetti at 990, 6 water at 690 and 2 pieces of cheese of 0,75 kg each at
// 5925 a piece, 5750 + 9900 + 4140 + 11 850 = 31 640, with an hour and a half of labour at 12 000
// and 1000 of freight, both plus 21 %: 14 520 + 1210 = 15 730; 31 640 + 15 730 = 47 370. The cheese
// comes in its 1,5 kg at 5925 x 2 / 1,5 = 7900 a kilogram (at the piece price the invoice came
// 1,5 x 5925 = 8887,50, 2962,50 short).
TEST_P(CargaDePendientesTest, ElPedidoEnPiezasSeFacturaEnKilosAlPrecioDelKilo) {
    grabaciontest::NombrePrograma n("KR_V_MV_VENTAS");
    Config("RevalorizaRemitos", "NO");
    KioscoEnCuentaCorriente();
    ModGlobal::gUnidadKG = "KG  ";
    // The order's 2 pieces against the invoice's 1,5 kg: the order is closed.
    FacturaDe(4, "000100000900X", "00000001", 0, "21", "quedará con artículos pendientes");
    ModGlobal::gUnidadKG.clear();
    if (HasFatalFailure()) return;
    const QString factura = Factura("NP", "000100000900X");
    EXPECT_EQ(Filas("SELECT Importe FROM V_MV_CPTE WHERE " + factura), QStringList{"47370"});
    EXPECT_EQ(Filas("SELECT LTRIM(IdArticulo), Cantidad, RTRIM(IdUnidad), TotalFinal FROM V_MV_CPTEINSUMOS WHERE " +
                    factura + " ORDER BY IdArticulo"),
              (QStringList{"1002|5|UN|5750", "1004|10|UN|9900", "2001|6|UN|4140", "3001|1.5|KG|11850"}));
    EXPECT_TRUE(grabaciontest::AsientosDesbalanceados(ModGlobal::gDB->gCnn).isEmpty());
}

// An order stored without the customer's address, postal code, province or price class (blank
// or Null) leaves the invoice the ones the account's validation gave it: San Jerónimo 1020, 5000,
// province 4, class 1, and the invoice its 31 640 + 15 730 = 47 370 (the cheese as above).
TEST_P(CargaDePendientesTest, ElPedidoSinDomicilioDejaElDelCliente) {
    grabaciontest::NombrePrograma n("KR_V_MV_VENTAS");
    Config("RevalorizaRemitos", "NO");
    KioscoEnCuentaCorriente();
    Sql("UPDATE V_MV_CPTE SET DOMICILIO = '', CodigoPostal = NULL, IDPROVINCIA = '', ClasePrecio = NULL "
        "WHERE TC = 'NP' AND IdComprobante = '000100000900X'");
    ModGlobal::gUnidadKG = "KG  ";
    FacturaDe(4, "000100000900X", "00000001", 0, "21", "quedará con artículos pendientes");
    ModGlobal::gUnidadKG.clear();
    if (HasFatalFailure()) return;
    const QString factura = Factura("NP", "000100000900X");
    EXPECT_EQ(Filas("SELECT DOMICILIO, CodigoPostal, LTRIM(IDPROVINCIA), ClasePrecio, Importe FROM V_MV_CPTE WHERE " +
                    factura),
              QStringList{QString::fromUtf8("San Jerónimo 1020|5000|4|1|47370")});
}

// A shop without a distribution centre's account: once an order is stored the window is ready
// for the next voucher with neither the date nor the customer fixed (the emptied customer box
// matched the empty account, and both toggles came on, the next invoices keeping the order's
// customer and date).
TEST_P(CargaDePendientesTest, TrasGuardarUnPedidoNoQuedanFijosLaFechaNiElCliente) {
    grabaciontest::NombrePrograma n("KR_V_MV_VENTAS");
    Config("RevalorizaRemitos", "NO");
    ASSERT_TRUE(ModGlobal::Cfg("CuentaCtroDist").trimmed().isEmpty());
    testenv::GtestOperator op;
    testenv::ServiciosDePrueba servicios;
    FrmMvVentas w;
    w.FijaServicios(servicios);
    op.ExpectMsgBox(ui::vbNo, "más de un domicilio");
    Cabecera(w, "NP", "00000001", "X");
    ASSERT_FALSE(w.mCampoConError);
    ASSERT_TRUE(Celda(w, A::IdArticulo, "1001") && Celda(w, A::Cantidad, "2"));
    vouchertest::AceptaTotales(op, false);
    w.UtilVq1_click(QStringLiteral("GRABAR"));
    ASSERT_FALSE(w.mCampoConError);
    EXPECT_EQ(Filas("SELECT LTRIM(Cuenta), Importe FROM V_MV_CPTE WHERE " + Donde("NP", "000100000001X")),
              QStringList{"2|7000"});
    EXPECT_FALSE(w.BotonesImp[1]->isChecked()) << "Fecha";
    EXPECT_FALSE(w.BotonesImp[2]->isChecked()) << "Fijar cliente";
    EXPECT_EQ(w.Campo("CUENTA")->Text().trimmed(), "");
}

INSTANTIATE_TEST_SUITE_P(Engines, CargaDePendientesTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
