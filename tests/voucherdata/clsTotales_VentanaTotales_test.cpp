// The totals object with the real totals window on display: the window loads with the voucher's
// figures, and cancelling it with Esc leaves the totals not accepted.
#include "voucherdata/TotalesFixture.h"
#include <QTest>
#include <QTimer>

using namespace totalestest;

TEST_F(TotalesTest, LaVentanaMuestraLasCifrasYEscNoAcepta) {
    Agrega(Articulo{"2", "500", "500", "", "21"});
    testenv::GtestOperator op;
    op.ExpectShowModalRun("FrmMvVentasTotales");
    clsTotales t;
    bool visto = false;
    // The window's load lets pending events run: act once it is on display and loaded.
    QTimer espera;
    espera.setInterval(10);
    QObject::connect(&espera, &QTimer::timeout, [&] {
        FrmMvVentasTotales* w = t.FrmMvVTotales.get();
        if (!w || !w->isVisible() || !w->windowTitle().contains("Medios de Pago")) return;
        espera.stop();
        visto = true;
        EXPECT_EQ(w->Campo("NetoGravado")->Text(), "1000,00");
        EXPECT_EQ(w->Campo("ImporteIVA")->Text(), "210,00");
        EXPECT_EQ(w->Campo("TOTAL")->Text(), "1210,00");
        EXPECT_EQ(w->pTotal, M("1210"));
        QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_Escape);
    });
    espera.start();
    // Guard: never hang the run. Bound to `espera`, so it never fires after the test.
    QTimer::singleShot(10000, &espera, [&] {
        if (t.FrmMvVTotales) t.FrmMvVTotales->hide();
    });
    bool manual = false;
    t.Totalizar(&tareas, &articulos, &otros, "1", "A", false, false, false, true, "NOENVIADO", "", false, "", "",
                manual, "FC", "", false);
    EXPECT_TRUE(visto);
    EXPECT_FALSE(t.Aceptar);
    EXPECT_EQ(t.FrmMvVTotales, nullptr) << "no payment taken: the window is released";
}
