// The paired delivery note of "Factura y Remito" on the whole window of the demo shop, the save
// transaction replaced: Yes saves the delivery note linked to the invoice, No leaves the invoice,
// a taken number renumbers the delivery note without counting, a failed save leaves it on screen;
// in timber mode the invoice of the delivery note, saved for real with its lines merged.
#include "MarcasVentana.h"
#include "VentanaFixture.h"
#include "support/ServiciosDePrueba.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Conexiones.h"
#include "platform/db/Ado.h"
#include "payment/FrmMvVentasTotales.h"
#include "payment/ModMediosDePago.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "voucher/encabezado/FrmMvVentas_TiposCpte.h"
#include "cpte/ColumnasGrillas.h"
#include "voucherdata/clsTotales.h"
#include <QAction>
#include <QTabWidget>
#include <QTest>

namespace A = ColArticulos;

namespace {

using vouchertest::kSinNumerar;
using vouchertest::MarcaNumero;

// What the save transaction saw at each call.
struct Grabado {
    QString tipo, aplicado, concepto;
    bool asociado, pagos, imprime;
    QString numero;
};

class CpteAsociadoTest : public vouchertest::VentanaAbiertaTest {
protected:
    testenv::ServiciosDePrueba servicios;
    void DatosDePrueba() override { Config("UsaFacturaYRemito", "SI"); }
    // The window on the voucher type to the final consumer, its article grid focused.
    void AbreTipo(FrmMvVentas& w, const QString& tipo) {
        AbreFactura(w);
        w.SeleccionaTC(w.ObtieneIndexTC(tipo));
        ASSERT_EQ(voucher::CodigoEntrada(w.CmbTC->Text()), tipo);
        ui::TextBox* cuenta = w.Campo("CUENTA");
        cuenta->SetText("1");
        w.CampoValida(cuenta);
        ASSERT_FALSE(w.mCampoConError);
        EnfocaArticulos(w);
    }
    // An "FC-R" to the final consumer with one line of the yerba, number 0001-00001234 A.
    void Abre(FrmMvVentas& w) {
        AbreTipo(w, "FC-R");
        if (HasFatalFailure()) return;
        QTest::keyClicks(static_cast<QWidget*>(nullptr), "1001");
        Tecla(Qt::Key_Return);
        QTest::keyClicks(static_cast<QWidget*>(nullptr), "1");
        Tecla(Qt::Key_Return);
        ASSERT_EQ(w.MSFlexGrid2->TextMatrix(1, A::IdArticulo).trimmed(), "1001");
        w.Campo("SUCURSAL")->SetText("0001");
        w.Campo("NUMERO")->SetText("00001234");
        w.Campo("LETRA")->SetText("A");
        if (!w.BotonesImp.empty()) w.BotonesImp[0]->setChecked(true);
    }
    // The totals window accepted, all collected; for a real save (`enCaja`) paid in cash on the
    // payment grid and with the voucher's total, which the receipt and the entry book.
    static void AceptaTotales(testenv::GtestOperator& op, bool enCaja = false) {
        op.ExpectShowModalWith("FrmMvVentasTotales", [enCaja](QWidget* f) {
            auto& t = *qobject_cast<FrmMvVentasTotales*>(f);
            t.TxtTot_Cobrado->SetText(t.TxtTot_Debitos->Text());
            t.TxtTot_Creditos->SetText("0");
            t.pCargoMediosDePago = true;
            if (enCaja) {
                ui::GridModel& g = *t.MSFlexGrid2;
                ModMediosDePago::InicializaGridsMP(g, &t);
                g.SetTextMatrix(1, ColMediosPago::Cpte, "1");
                g.SetTextMatrix(1, ColMediosPago::Importe, t.TxtTot_Cobrado->Text());
                t.pTotal = t.pNetoGravado + t.pNetoNoGravado + t.pImporteIVA + t.pImporteIVARec + t.pImporteIVA2 +
                           t.pImporteIVA3 + t.pImpuestoInterno + t.pPercepcionIBrutos + t.pPercepcionIVA;
            }
            t.pAcepto = true;
            return 1;
        });
    }
    // The save transaction played by the services: the first call stores the invoice; `par`
    // plays the calls after.
    void Graba(FrmMvVentas& w, std::vector<Grabado>& vistos, std::function<void(int)> par) {
        w.FijaServicios(servicios);
        servicios.actualizarDatos = [&w, &vistos, par](voucher::GrabacionCpte&) {
            vistos.push_back({w.FNTC(), w.TextoEncabezado("AP_SUCURSAL") + "/" + w.TextoEncabezado("AP_NUMERO") + "/" +
                                            w.TextoEncabezado("AP_LETRA"),
                              w.TextoEncabezado("CONCEPTO"), w.mGrabandoCpteAsociado, w.mTotales->mTienePagos,
                              !w.BotonesImp.empty() && w.BotonesImp[0]->isChecked(),
                              w.Campo("NUMERO")->Text()});
            w.mRenumerar = false;
            w.mCampoConError = false;
            if (vistos.size() > 1 && par) par(static_cast<int>(vistos.size()));
        };
    }
};

const char* kPregunta = "Se genera el Remito de la Factura 000100001234A";

}  // namespace

TEST_F(CpteAsociadoTest, SiGrabaElRemitoDeLaFactura) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Abre(w);
    std::vector<Grabado> vistos;
    Graba(w, vistos, nullptr);
    AceptaTotales(op);
    op.ExpectMsgBox(ui::vbYes, kPregunta);
    w.UtilVq1_click("GRABAR");
    ASSERT_EQ(vistos.size(), 2u);
    EXPECT_EQ(vistos[0].tipo, "FC");
    EXPECT_FALSE(vistos[0].asociado);
    EXPECT_EQ(vistos[1].tipo, "RM");
    EXPECT_EQ(vistos[1].aplicado, "0001/00001234/A");
    EXPECT_EQ(vistos[1].concepto, "Fac.000100001234A");
    EXPECT_TRUE(vistos[1].asociado);
    EXPECT_FALSE(vistos[1].pagos);
    EXPECT_EQ(vistos[1].imprime, vistos[0].imprime);
    // No renumbering: a renumbered note would have been saved a third time.
    EXPECT_EQ(w.CptesGrabados, 1);
}

// Stored for real: the delivery note carries the address typed on the invoice (the customer's
// record has none), and the window is back on "Factura y Remito" for the next sale.
TEST_F(CpteAsociadoTest, ElRemitoGrabadoLlevaElDomicilioYLaVentanaVuelveAlTipo) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    w.FijaServicios(servicios);   // the prints of both vouchers are only recorded
    Abre(w);
    w.Campo("DOMICILIO")->SetText("Av. Pellegrini 1250");
    w.Campo("LOCALIDAD")->SetText("Rosario");
    w.Campo("CODIGOPOSTAL")->SetText("2000");
    w.Campo("TELEFONO")->SetText("341 555-0101");
    AceptaTotales(op, true);
    op.ExpectMsgBox(ui::vbYes, kPregunta);
    w.UtilVq1_click("GRABAR");
    const auto fila = [](const QString& tc) {
        ado::RecordsetPtr rs = ModGlobal::gDB->gCnn.Execute(
            "SELECT Domicilio, Localidad, CodigoPostal, Telefono, Nombre FROM V_MV_CPTE WHERE TC = '" + tc +
            "' ORDER BY Id DESC");
        QStringList v;
        if (rs->EOF_()) return v;
        for (int i = 0; i < 5; ++i) v << rs->Fields(i).Value.toString().trimmed();
        return v;
    };
    const QStringList factura = fila("FC  ");
    const QStringList remito = fila("RM  ");
    ASSERT_EQ(factura.size(), 5);
    EXPECT_EQ(factura[0], "Av. Pellegrini 1250");
    EXPECT_EQ(remito, factura);
    EXPECT_EQ(voucher::CodigoEntrada(w.CmbTC->Text()), "FC-R");
    EXPECT_EQ(w.FNTC(), "FC");
    EXPECT_EQ(w.CptesGrabados, 1);
}

TEST_F(CpteAsociadoTest, NoSigueConLaFactura) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Abre(w);
    std::vector<Grabado> vistos;
    Graba(w, vistos, nullptr);
    AceptaTotales(op);
    op.ExpectMsgBox(ui::vbNo, kPregunta);
    w.UtilVq1_click("GRABAR");
    ASSERT_EQ(vistos.size(), 1u);
    EXPECT_EQ(w.CptesGrabados, 1);
}

TEST_F(CpteAsociadoTest, NumeroTomadoDelRemitoSeRenumeraSinContar) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Abre(w);
    std::vector<Grabado> vistos;
    Graba(w, vistos, [&w](int llamada) {
        w.mRenumerar = llamada == 2;
        w.mCampoConError = w.mRenumerar;
        // The number taken: the box marked, so that only a renumbering fills it again.
        if (w.mRenumerar) MarcaNumero(w);
    });
    AceptaTotales(op);
    op.ExpectMsgBox(ui::vbYes, kPregunta);
    w.UtilVq1_click("GRABAR");
    ASSERT_EQ(vistos.size(), 3u);
    EXPECT_EQ(vistos[2].tipo, "RM");
    EXPECT_TRUE(vistos[2].asociado);
    EXPECT_NE(vistos[2].numero, kSinNumerar);
    EXPECT_EQ(w.CptesGrabados, 1);
}

TEST_F(CpteAsociadoTest, RemitoQueNoSeGrabaQuedaEnPantalla) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Abre(w);
    std::vector<Grabado> vistos;
    Graba(w, vistos, [&w](int) { w.mCampoConError = true; });
    AceptaTotales(op);
    op.ExpectMsgBox(ui::vbYes, kPregunta);
    w.UtilVq1_click("GRABAR");
    ASSERT_EQ(vistos.size(), 2u);
    EXPECT_EQ(voucher::CodigoEntrada(w.CmbTC->Text()), "RM");
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, A::IdArticulo).trimmed(), "1001");
    EXPECT_EQ(w.TextoEncabezado("CONCEPTO"), "Fac.000100001234A");
    EXPECT_EQ(w.CptesGrabados, 0);
}

TEST_F(CpteAsociadoTest, SinElTipoEnLaListaSigueConLaFactura) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Abre(w);
    // The list without its plain delivery note item.
    const int rm = w.ObtieneIndexTC("RM");
    ASSERT_GE(rm, 0);
    w.CmbTC->RemoveItem(rm);
    std::vector<Grabado> vistos;
    Graba(w, vistos, nullptr);
    AceptaTotales(op);
    op.ExpectMsgBox(ui::vbYes, kPregunta);
    op.ExpectMsgBox(ui::vbOK, "No se encuentra el tipo de comprobante para el comprobante asociado.");
    w.UtilVq1_click("GRABAR");
    EXPECT_EQ(vistos.size(), 1u);
    EXPECT_EQ(w.CptesGrabados, 1);
}

// The timber shop's "Factura y Remito": the delivery note of two equal pieces is saved first, and
// the invoice built from it carries one merged line and is saved after its own checks.
class CpteAsociadoMaderaTest : public CpteAsociadoTest {
protected:
    void DatosDePrueba() override {
        CpteAsociadoTest::DatosDePrueba();
        Config("MADERERA", "SI");
    }
    void TearDown() override {
        ModGlobal::gMaderera = false;
        CpteAsociadoTest::TearDown();
    }
};

TEST_F(CpteAsociadoMaderaTest, LaFacturaDelRemitoLlevaSusLineasAgrupadas) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    AbreTipo(w, "RM-F");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(ModGlobal::gMaderera);
    // Two pieces of the yerba, one each: the code alone takes the line in timber mode.
    for (int i = 0; i < 2; ++i) {
        QTest::keyClicks(static_cast<QWidget*>(nullptr), "1001");
        Tecla(Qt::Key_Return);
    }
    ASSERT_EQ(w.MSFlexGrid2->TextMatrix(2, A::IdArticulo).trimmed(), "1001");
    AceptaTotales(op, true);
    op.ExpectMsgBox(ui::vbYes, "Se genera la Factura del Remito");
    w.UtilVq1_click("GRABAR");
    // Both stored: the delivery note with its two pieces, the invoice with one line of both.
    const QString remito = "000100000001R";
    const auto lineas = [](const QString& donde) {
        return testdb::Filas(ModGlobal::gDB.Get(),
                             "SELECT IdArticulo, Cantidad FROM V_MV_CPTEINSUMOS WHERE " + donde + " ORDER BY Secuencia");
    };
    const QString yerba = QString(21, ' ') + "1001";
    EXPECT_EQ(lineas("TC = 'RM  ' AND IdComprobante = '" + remito + "'"), (QStringList{yerba + "\t1", yerba + "\t1"}));
    EXPECT_EQ(lineas("TC = 'FC  ' AND IdComprobante IN (SELECT IdComprobante FROM V_MV_CPTE WHERE TC = 'FC  ' AND "
                     "ComprobanteOrigen = '" + remito + "')"),
              (QStringList{yerba + "\t2"}));
}
