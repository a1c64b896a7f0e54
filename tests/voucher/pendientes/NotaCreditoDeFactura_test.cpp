// A credit note made by loading the lines of the invoice it applies to, on each engine of the demo
// shop (final prices): the note's total is the one its lines make as soon as they are loaded, and
// the save stores and sends the agency that total, with the lines, the entry, the customer's
// account and the returned goods to match. Invoices loaded from a quotation, an order or a delivery
// note through the same copy store the total of their lines too.
#include "support/DemoEngineFixture.h"
#include "../GrabacionFixture.h"
#include "../VentanaFixture.h"
#include "support/GtestOperator.h"
#include "support/ServiciosDePrueba.h"
#include "support/SimuladorAfip.h"
#include "data/ModGlobal_Cfg.h"
#include "documents/FrmConsComprobantes.h"
#include "einvoice/ConfiguracionFE.h"
#include "einvoice/FrmDisplayFacturacionElectronica.h"
#include "einvoice/ModFacturacionElectronica.h"
#include "einvoice/ModFacturacionElectronica_Pendientes.h"
#include "einvoice/ServicioCAE.h"
#include "einvoice/Wsaa.h"
#include "platform/ui/Controls.h"
#include "voucher/FrmMvVentas.h"
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

namespace {

namespace FE = ModFacturacionElectronica;
using grabaciontest::Filas;

// The invoice A 0005-00000003 of the demo's registered customer 2, authorised by the agency: two
// lines of one flour each, 735.54 without VAT and 890 at the final price (its list holds prices
// with VAT). The shop sells at final prices and the customer bears the gross-income perception of
// 2.5%, both inside the price: total 2 x 890 = 1780; net 1780 / (1 + 21% + 2.5%) = 1441.2955,
// 1441.30; VAT 1441.30 x 21% = 302.673, 302.67; perception 1441.30 x 2.5% = 36.0325, 36.03; and
// 1441.30 + 302.67 + 36.03 = 1780.00.
const char* const kFactura =
    "INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Fecha, Cuenta, Nombre, CondicionIva, IDCOND_CPRA_VTA, "
    "idmotivocpravta, ClasePrecio, IdLista, IdDeposito, Importe, Importe_S_IVA, ImporteInsumos, AlicIva, ImporteIVA, "
    "NetoGravado, RETIBR_Importe, Moneda, Cotizacion, USUARIO, UNEGOCIO, SUCURSAL, NUMERO, LETRA, ANULADA) VALUES ('FC  ', "
    "'000500000003A', 0, '20240314', '2', 'Distribuidora del Centro S.A.', '   1', '   2', '   1', 1, '   1', "
    "'   1', 1780, 1441.3, 1441.3, 21, 302.67, 1441.3, 36.03, '   1', 1, 'admin', '   1', '0005', '00000003', 'A', 0)\n";
QString LineaFactura(int secuencia) {
    return QString("INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Descripcion, IdUnidad, "
                   "IdUnidadBase, Cantidad, CantidadUD, EQUIV_UDBASE, Costo, Importe, Importe_S_IVA, Total, TotalFinal, "
                   "Exento, IdLista, AlicIVA, Secuencia, IdDeposito) VALUES ('FC  ', '000500000003A', 0, "
                   "'                     1003', 'Harina 000 1 kg', 'UN  ', 'UN  ', 1, 1, 1, 520, 720.6478, 720.6478, "
                   "720.6478, 890, 0, '   1', 21, %1, '   1')\n")
        .arg(secuencia);
}

class NotaCreditoDeFacturaTest : public DemoEngineTest {
protected:
    void SetUp() override {
        DemoEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The demo's electronic point of sale.
        Config("PV_eFactura", "0005");
        Sql(kFactura + LineaFactura(1) + LineaFactura(2));
        sim = std::make_unique<testenv::SimuladorAfip>();
        QString error;
        ASSERT_TRUE(sim->Inicia(&error)) << error.toStdString();
        sim->ApuntaEstacion();
        ASSERT_TRUE(sim->Control(QJsonObject{
            {"hoy", "20240315"},
            {"caes", QJsonArray{QJsonObject{{"ptoVta", 5}, {"cbteTipo", 1}, {"cbteNro", 3}, {"cae", "75104123456789"},
                                            {"cbteFch", "20240314"}}}}}));
        QFile::remove(einvoice::RutaCacheTickets(einvoice::ConfiguracionFE::Lee()));
        Journal();
    }
    void TearDown() override {
        FrmDisplayFacturacionElectronica::Cerrar();
        FE::gEsElectronica = FE::gEsCreditoElectronico = false;
        FE::gCpteAsociadoFE.clear();
        FE::gTCAsociadoFE.clear();
        sim.reset();
        Journal();
        DemoEngineTest::TearDown();
    }
    static void Journal() {
        QDir(FE::CarpetaPendientes()).removeRecursively();
        FE::OlvidaSesion();
    }
    static QString Saldo() { return Filas("SELECT Saldo FROM Ve_SaldosCta WHERE Cuenta = '2'").value(0); }

    std::unique_ptr<testenv::SimuladorAfip> sim;
};

TEST_P(NotaCreditoDeFacturaTest, LaNotaCargadaDeSuFacturaLlevaElTotalDeSusLineas) {
    grabaciontest::NombrePrograma n("KR_V_MV_VENTAS");
    testenv::GtestOperator op;
    testenv::ServiciosDePrueba servicios;
    const double saldoAntes = Saldo().toDouble();
    FrmMvVentas w;
    w.FijaServicios(servicios);
    // The electronic credit note A at 0005 of customer 2, its header as the customer's validation
    // fills it; final prices as the start-up reads them.
    grabaciontest::Cpte(w, "ENC", "00000001");
    w.mPreciosFinales = ModGlobal::CfgEsSI("PreciosFinales");
    w.mPIVA = 21;
    ASSERT_TRUE(w.mPreciosFinales) << "the demo shop sells at final prices";
    w.mTotales->mTotal = w.mTotales->mNetoGravado = w.mTotales->mImporteIVA = w.mTotales->mRepuestosSinIVA =
        vb::Currency();
    w.Campo("CUENTA")->SetText("2");
    w.CampoValida(w.Campo("CUENTA"));
    ASSERT_FALSE(w.mCampoConError);
    for (auto [campo, texto] : {std::pair{"SUCURSAL", "0005"}, std::pair{"LETRA", "A"}, std::pair{"AP_SUCURSAL", "0005"},
                                std::pair{"AP_NUMERO", "00000003"}, std::pair{"AP_LETRA", "A"}})
        w.Campo(campo)->SetText(texto);
    // The applied invoice typed: its lines come in untouched.
    w.CampoValida(w.Campo("AP_LETRA"));
    ASSERT_FALSE(w.mCampoConError);
    EXPECT_EQ(w.LblTotal->Caption(), "1.780,00") << "2 x 890";

    vouchertest::AceptaTotales(op, false);
    w.UtilVq1_click(QStringLiteral("GRABAR"));
    ASSERT_FALSE(w.mCampoConError);
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM AUX_ERR"), QStringList{"0"});

    const QString nota = "TC = 'NC' AND IdComprobante = '000500000001A'";
    // Header: the invoice's figures worked out above, applied to it.
    EXPECT_EQ(Filas("SELECT Importe, NetoGravado, ImporteInsumos, AlicIva, ImporteIVA, RETIBR_Importe, RTRIM(TCOrigen), "
                    "ComprobanteOrigen FROM V_MV_CPTE WHERE " + nota),
              QStringList{"1780|1441.3|1441.3|21|302.67|36.03|FC|000500000003A"});
    // Lines: each its one flour of 890 at the final price, its net worked back as the header's,
    // 890 / 1.235 = 720.6478, stored to the ten-thousandth.
    EXPECT_EQ(Filas("SELECT RTRIM(LTRIM(IdArticulo)), Cantidad, ROUND(Importe_S_IVA, 2), TotalFinal, AlicIVA FROM V_MV_CPTEINSUMOS "
                    "WHERE " + nota + " ORDER BY Secuencia"),
              (QStringList{"1003|1|720.65|890|21", "1003|1|720.65|890|21"}));
    // The agency got the same amounts: a credit note A (type 3), its one VAT row at 21% (code 5)
    // on the net, the perception as the other taxes.
    QStringList faltas;
    const einvoice::SolicitudCAE enviada = sim->SolicitudRecibida(&faltas);
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join(", ").toStdString();
    EXPECT_EQ(enviada.CbteTipo, 3);
    EXPECT_EQ(enviada.ImpTotal, vb::Currency::Parse("1780"));
    EXPECT_EQ(enviada.ImpNeto, vb::Currency::Parse("1441.30"));
    EXPECT_EQ(enviada.ImpIVA, vb::Currency::Parse("302.67"));
    EXPECT_EQ(enviada.ImpTrib, vb::Currency::Parse("36.03"));
    ASSERT_EQ(enviada.Iva.size(), 1u);
    EXPECT_EQ(enviada.Iva[0].Id, 5);
    EXPECT_EQ(enviada.Iva[0].BaseImp, vb::Currency::Parse("1441.30"));
    EXPECT_EQ(enviada.Iva[0].Importe, vb::Currency::Parse("302.67"));
    EXPECT_EQ(Filas("SELECT IMPORTE FROM V_MV_CPTE_ELECTRONICOS WHERE TC = 'NC' AND IDCOMPROBANTE = '000500000001A' AND "
                    "CAE IS NOT NULL"),
              QStringList{"1780"});
    // The entry balances: the customer credited 1780, sales debited the net, VAT and perception
    // their amounts; the cost of the returned flour, 2 x 520 = 1040, goes back to the goods.
    EXPECT_TRUE(grabaciontest::AsientosDesbalanceados(ModGlobal::gDB->gCnn).isEmpty());
    EXPECT_EQ(Filas("SELECT RTRIM(TC), RTRIM(Cuenta), [Debe-Haber], Importe FROM MV_ASIENTOS WHERE CPTE_ORIGEN = "
                    "'000500000001A' OR (TC = 'NC' AND NUMERO = '00000001') ORDER BY TC, [Debe-Haber], Cuenta"),
              (QStringList{"CMV|1.3.01|D|1040", "CMV|5.1.01|H|1040", "NC|2.1.05|D|302.67", "NC|2.1.08|D|36.03",
                           "NC|4.1.01|D|1441.3", "NC|2|H|1780"}));
    // The customer's account: the note applied whole to the invoice, the balance 1780 lower.
    EXPECT_EQ(Filas("SELECT IMPORTE FROM MV_APLICACION WHERE TC = 'NC' AND IDCOMPROBANTE = '000500000001A'"),
              QStringList{"1780"});
    EXPECT_DOUBLE_EQ(Saldo().toDouble(), saldoAntes - 1780);
    // The two flours come back into deposit 1.
    EXPECT_EQ(Filas("SELECT RTRIM(LTRIM(IdArticulo)), IdDeposito, Cantidad FROM V_MV_STOCK WHERE " + nota +
                    " ORDER BY Secuencia"),
              (QStringList{"1003|   1|1", "1003|   1|1"}));
}

// The other loads that fill the grid through the same copy: a quotation, an order and a delivery
// note of customer 2, each one line of two flours, loaded from the load toolbar into an invoice A
// and saved, store the figures worked out above for 2 x 890.
TEST_P(NotaCreditoDeFacturaTest, LaFacturaCargadaDeUnPendienteLlevaElTotalDeSusLineas) {
    // The loaded prices are not compared with today's list here.
    Config("RevalorizaRemitos", "NO");
    struct Caso {
        const char* tc;
        int boton;
        const char* clave;
    } casos[] = {{"PR", 1, "009900000031X"}, {"NP", 4, "009900000032X"}, {"RM", 3, "009900000033R"}};
    grabaciontest::NombrePrograma n("KR_V_MV_VENTAS");
    int numero = 77;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tc);
        Sql(QString("INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Fecha, Cuenta, Nombre, DOMICILIO, Localidad, "
                    "CodigoPostal, DOCUMENTOTIPO, DOCUMENTONUMERO, CondicionIva, IDCOND_CPRA_VTA, idmotivocpravta, "
                    "ClasePrecio, IdLista, IdDeposito, Importe, Moneda, Cotizacion, APROBADO, ANULADA) VALUES ('%1', "
                    "'%2', 0, '20240314', '2', 'Distribuidora del Centro S.A.', 'Bv. Illia 456', 'Córdoba', '5000', "
                    "'  80', '30685432192', '   1', '   2', '   1', 1, '   1', '   1', 1780, '   1', 1, 1, 0)\n"
                    "INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Descripcion, IdUnidad, "
                    "IdUnidadBase, Cantidad, CantidadUD, EQUIV_UDBASE, Costo, Importe, Importe_S_IVA, Total, TotalFinal, "
                    "Exento, IdLista, AlicIVA, Secuencia, IdDeposito, CANTIDADAFACTURAR) VALUES ('%1', '%2', 0, "
                    "'                     1003', 'Harina 000 1 kg', 'UN  ', 'UN  ', 2, 1, 1, 520, 890, 735.54, 1471.08, "
                    "1780, 0, '   1', 21, 1, '   1', 2)")
                .arg(QString(c.tc).leftJustified(4), c.clave));
        testenv::GtestOperator op;
        testenv::ServiciosDePrueba servicios;
        FrmMvVentas w;
        w.FijaServicios(servicios);
        const QString nro = QString::number(++numero).rightJustified(8, '0');
        grabaciontest::Cpte(w, "FC", nro);
        w.mPreciosFinales = ModGlobal::CfgEsSI("PreciosFinales");
        w.mPIVA = 21;
        w.mTotales->mTotal = w.mTotales->mNetoGravado = w.mTotales->mImporteIVA = w.mTotales->mRepuestosSinIVA =
            vb::Currency();
        w.Campo("CUENTA")->SetText("2");
        w.CampoValida(w.Campo("CUENTA"));
        ASSERT_FALSE(w.mCampoConError);
        w.Campo("LETRA")->SetText("A");
        op.ExpectShowModalWith("FrmConsComprobantes", [&c](QWidget* f) {
            auto* d = qobject_cast<FrmConsComprobantes*>(f);
            d->NroComprobante = c.clave;
            d->IdComplemento = "0";
            return 1;
        });
        w.TbrCargaCpte_ButtonClick(c.boton);
        ASSERT_EQ(w.MSFlexGrid2->TextMatrix(1, ColArticulos::IdArticulo).trimmed(), "1003");
        EXPECT_EQ(w.LblTotal->Caption(), "1.780,00");
        vouchertest::AceptaTotales(op, false);
        w.UtilVq1_click(QStringLiteral("GRABAR"));
        ASSERT_FALSE(w.mCampoConError);
        // The invoice made from the document, under the number its booklet gave it.
        const QString factura = "TC = 'FC' AND IdComprobante = (SELECT IdComprobante FROM V_MV_CPTE WHERE TC = 'FC' "
                                "AND ComprobanteOrigen = '" + QString(c.clave) + "')";
        EXPECT_EQ(Filas("SELECT Importe, NetoGravado, ImporteIVA, RETIBR_Importe, RTRIM(TCOrigen), LETRA FROM V_MV_CPTE "
                        "WHERE " + factura),
                  QStringList{QString("1780|1441.3|302.67|36.03|%1|A").arg(c.tc)});
        EXPECT_EQ(Filas("SELECT Cantidad, ROUND(Importe_S_IVA, 2), TotalFinal FROM V_MV_CPTEINSUMOS WHERE " + factura),
                  QStringList{"2|720.65|1780"});   // 1780 / 1.235 / 2 = 720.65 a flour
    }
    EXPECT_TRUE(grabaciontest::AsientosDesbalanceados(ModGlobal::gDB->gCnn).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, NotaCreditoDeFacturaTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
