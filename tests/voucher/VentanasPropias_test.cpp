// The voucher window's own windows on the demo shop, on each engine: the agency's messages shown
// while the window starts and the print preview of a saved voucher are windows of the voucher
// window, which the window system keeps above it, also when it is shown maximised after them.
#include "support/DemoEngineFixture.h"
#include "einvoice/FrmDisplayFacturacionElectronica.h"
#include "einvoice/ServicioCAE.h"
#include "printing/DestinosImpresionPrograma.h"
#include "printing/FrmVistaPrevia.h"
#include "support/GtestOperator.h"
#include "voucher/FrmMvVentas.h"
#include <QApplication>
#include <QTest>
#include <QWindow>

namespace {

class VentanasPropiasTest : public DemoEngineTest {
protected:
    void TearDown() override {
        FrmDisplayFacturacionElectronica::Cerrar();
        DemoEngineTest::TearDown();
    }
    // Whether the window system is told that `ventana` belongs to `w`.
    static bool DeLaVentana(QWidget* ventana, FrmMvVentas& w) {
        // On X11 a window names the one it belongs to only when it is of the dialog type.
        return ventana && ventana->parentWidget() == &w && ventana->windowType() == Qt::Dialog && !ventana->isModal() &&
               ventana->windowHandle() && ventana->windowHandle()->transientParent() == w.windowHandle();
    }
};

}  // namespace

TEST_P(VentanasPropiasTest, ElAvisoDeAfipYLaVistaPreviaQuedanSobreLaVentana) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    // The start-up's service check shows its lines before the window is on screen.
    FrmDisplayFacturacionElectronica::Comienza();
    FrmDisplayFacturacionElectronica::Agrega(QStringLiteral("Verificación terminada sin advertencias"));
    QWidget* aviso = FrmDisplayFacturacionElectronica::Ventana();
    ASSERT_NE(aviso, nullptr);
    EXPECT_EQ(aviso->parentWidget(), &w);
    // The point-of-sale station shows the voucher window maximised afterwards.
    w.showMaximized();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QApplication::processEvents();
    EXPECT_TRUE(aviso->isVisible());
    EXPECT_TRUE(DeLaVentana(aviso, w));

    // A voucher shown on screen after its save.
    printing::DestinosImpresionPrograma destinos;
    printing::Documento d;
    d.titulo = QStringLiteral("FC-B.rpt — ORIGINAL");
    printing::Pagina p;
    p.tamanoMm = QSizeF(210, 297);
    d.paginas.push_back(p);
    destinos.Entrega(0, d, QString(), QString());
    printing::FrmVistaPrevia* vista = destinos.VentanaDeTanda();
    ASSERT_NE(vista, nullptr);
    EXPECT_TRUE(vista->isVisible());
    EXPECT_TRUE(DeLaVentana(vista, w));
}

INSTANTIATE_TEST_SUITE_P(Engines, VentanasPropiasTest, ::testing::Bool(), testdb::NombreMotor);
