// The voucher window on the screens of the counters: at 1024 and at 1366 pixels wide every header
// text is whole and every button of the bars is in sight; shown on a screen smaller than its
// natural size it opens maximised, its frame on the screen.
#include "VentanaFixture.h"
#include "platform/ui/Controls.h"
#include "platform/ui/UtilVqToolbar.h"
#include <QGroupBox>
#include <QLabel>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>

namespace {

class VentanaPantallaTest : public vouchertest::VentanaAbiertaTest {
protected:
    // An invoice to a customer whose condition, seller, list and reason have descriptions.
    void AbreConCliente(FrmMvVentas& w) {
        AbreFactura(w);
        ui::TextBox* cuenta = w.Campo("CUENTA");
        cuenta->SetText("2");
        w.CampoValida(cuenta);
        ASSERT_FALSE(w.mCampoConError);
    }
};

}  // namespace

TEST_F(VentanaPantallaTest, TextosYBotonesEnteros) {
    // The window's inside when maximised on each screen (the frame's title and borders aside).
    const QSize tamanos[] = {{1022, 743}, {1364, 743}};
    FrmMvVentas w;
    AbreConCliente(w);
    for (const QSize& tamano : tamanos) {
        SCOPED_TRACE(tamano.width());
        w.resize(tamano);
        QCoreApplication::processEvents();
        EXPECT_EQ(w.size(), tamano);
        int descripciones = 0;
        for (QLabel* l : w.FrmEnc->findChildren<QLabel*>()) {
            const QString texto = l->text().trimmed();
            if (!l->isVisible() || texto.isEmpty() || l->wordWrap()) continue;
            if (texto.contains(QLatin1String("General")) || texto.contains(QLatin1String("Corriente"))) ++descripciones;
            EXPECT_GE(l->contentsRect().width(), l->fontMetrics().horizontalAdvance(l->text()))
                << l->objectName().toStdString() << ": " << texto.toStdString();
        }
        // "Lista General", "Venta General", "Cuenta Corriente 30 Días" were cut at 1024 pixels.
        EXPECT_GE(descripciones, 3);
        for (QToolBar* barra : w.findChildren<QToolBar*>()) {
            if (barra->isHidden()) continue;
            for (QAction* a : barra->actions()) {
                if (!a->isVisible() || a->isSeparator()) continue;
                QWidget* boton = barra->widgetForAction(a);
                ASSERT_NE(boton, nullptr);
                EXPECT_TRUE(boton->isVisible()) << barra->objectName().toStdString() << ": " << a->text().toStdString();
            }
        }
    }
}

TEST_F(VentanaPantallaTest, MaximizadaEnUnaPantallaChica) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    w.Form_Load();
    ASSERT_FALSE(terminado);
    const QRect disponible = w.screen()->availableGeometry();
    // The test screen is smaller than what the window's content asks for.
    ASSERT_LT(disponible.width(), w.sizeHint().width());
    w.MuestraEnPantalla();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_TRUE(w.isMaximized());
    EXPECT_TRUE(disponible.contains(w.frameGeometry()));
    // Every button of the main bar is in sight, so the keys and clicks reach them.
    for (const QString& nombre : ui::UtilVqToolbar::NombresBotones()) {
        if (w.UtilVq1->BotonVisible(nombre)) {
            EXPECT_TRUE(w.UtilVq1->Boton(nombre)->isVisible()) << nombre.toStdString();
        }
    }
}
