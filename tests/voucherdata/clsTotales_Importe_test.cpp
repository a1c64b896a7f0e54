// The running total and its display, the perception share per line, the card-surcharge row,
// and the real charges of an account.
#include "common/BarraEstado.h"
#include "payment/FrmCtrlCargosReales.h"
#include "platform/ui/Controls.h"
#include "voucherdata/ClsCmnCptes.h"
#include "voucherdata/TotalesFixture.h"

using namespace totalestest;

TEST_F(TotalesTest, ObtieneImporteNoMuestraLaVentana) {
    Percepcion("  10", "3", "0");
    Agrega(Articulo{"1", "100", "100", "", "21"});
    testenv::GtestOperator op;   // any window shown fails the test
    clsTotales t;
    // The perception is asked for as "10" and stored as "  10". The total is 100 + 21 of VAT + 3
    // of perception = 124.
    EXPECT_EQ(t.ObtieneImporte(&tareas, &articulos, &otros, "1", "A", "", "10", false, false, false), M("124"));
    EXPECT_EQ(t.mPercepcionIVA, Currency());   // the gathered perception is in the total only
    EXPECT_EQ(t.mAlicIVA, "21,00");
    EXPECT_EQ(t.mTotalBL, M("1"));
}

TEST_F(TotalesTest, MuestraImporte) {
    clsTotales t;
    t.mTotalM3 = M("1.5");
    t.mTotalBL = M("3");
    t.mTotalKG = M("12.25");
    {
        BarraEstado barra;
        // The mixed case of the keys is deliberate: "m3" and "Bl" must still be recognised, and a
        // key with no meaning, "1", leaves its panel blank.
        for (const char* clave : {"1", "m3", "Bl", "KG", "TOTAL"}) barra.AgregaPanel(clave);
        t.MuestraImporte("1234,567", &barra, nullptr);
        EXPECT_EQ(barra.Panel(1)->Text(), "");
        EXPECT_EQ(barra.Panel(2)->Text(), "M3: 1,50");
        EXPECT_EQ(barra.Panel(3)->Text(), "BL: 3,00");
        EXPECT_EQ(barra.Panel(4)->Text(), "KG: 12,25");
        // The status bar shows no thousands separator; the label at the end of this test does,
        // with the same two decimals.
        EXPECT_EQ(barra.Panel(5)->Text(), "1234,57");
    }
    {
        BarraEstado barra;
        barra.AgregaPanel("KG");
        t.MuestraImporte("10", &barra, nullptr);
        // The only panel is also the last one, so the total wins over the kilos that its key would
        // otherwise show.
        EXPECT_EQ(barra.Panel(1)->Text(), "10,00");
    }
    ui::Label etiqueta;
    etiqueta.SetCaption("antes");
    t.MuestraImporte("1234,567", nullptr, &etiqueta);
    EXPECT_EQ(etiqueta.Caption(), "1.234,57");
}

TEST_F(TotalesTest, PercepcionProporcionalPorLinea) {
    using namespace ColArticulos;
    Tarea("1", "100", "");
    tareas.SetTextMatrix(1, ColTareas::Total, "100");
    Agrega(Articulo{"1", "1", "1"});
    articulos.SetTextMatrix(1, Total, "50");
    Agrega(Articulo{"1", "1", "1"});
    // A negative line does not count, nor does the row with amount 0 below. That leaves three
    // lines to share the perceptions: the task, the first article and the freight.
    articulos.SetTextMatrix(2, Total, "-5");
    Otro("Flete", "10");
    otros.SetTextMatrix(1, ColOtrosConceptos::Importe, "12,1");
    Otro("Nada", "0");
    clsTotales t;
    EXPECT_EQ(t.ImporteProporcionalPercep(&tareas, &articulos, &otros), Currency());
    t.mPercepcionIVA = M("20");
    t.mPercepcionGanancias = M("4");
    t.mRetencionGanancias = M("6");
    // (20 + 4 + 6) / 3 lines = 10. Without the 20, the next check divides 10 by 3 and keeps four
    // decimals.
    EXPECT_EQ(t.ImporteProporcionalPercep(&tareas, &articulos, &otros), M("10"));
    t.mPercepcionIVA = Currency();
    EXPECT_EQ(t.ImporteProporcionalPercep(&tareas, &articulos, &otros), M("3.3333"));
    // With no grids there are no lines to divide by, and the result must be zero, not an error.
    EXPECT_EQ(t.ImporteProporcionalPercep(nullptr, nullptr, nullptr), Currency());
}

TEST_F(TotalesTest, EliminaRecargoTjt) {
    for (const char* ajuste : {"", "4.3.9"}) {
        SCOPED_TRACE(ajuste);
        Sql("DELETE FROM TA_CONFIGURACION WHERE Clave = 'CTARECARGO'");
        if (*ajuste) Config("CtaRecargo", ajuste);
        // Without a CtaRecargo setting the account falls back to 43101.
        const QString cuenta = *ajuste ? ajuste : "43101";
        Grillas();
        Otro("Recargo", "5", qPrintable(cuenta));
        Otro("Recargo con blancos", "5", qPrintable(" " + cuenta + " "));
        // Begins with the default account but is longer, so a comparison by prefix would wrongly
        // clear it.
        Otro("Otra cuenta", "5", "431010");
        clsTotales t;
        t.EliminaRecargoTjt(&otros);
        // The surcharge rows are blanked and not removed: header plus three lines remain, and the
        // positions of the others do not move.
        EXPECT_EQ(otros.Rows(), 4);
        for (int f : {1, 2})
            for (int col = 0; col < otros.Cols(); ++col) EXPECT_EQ(otros.TextMatrix(f, col), "") << f << "," << col;
        EXPECT_EQ(otros.TextMatrix(3, ColOtrosConceptos::Detalle), "Otra cuenta");
    }
}

TEST_F(TotalesTest, ImporteCargosReales) {
    ClsCmnCptes c;
    EXPECT_EQ(c.ImporteCargosReales("2"), M("45000"));   // the demo's open charge; the settled one adds 0
    EXPECT_EQ(c.ImporteCargosReales("  2 "), M("45000"));
    EXPECT_EQ(c.ImporteCargosReales("3"), Currency());
    // The whole text has to be taken as one account code, which matches nothing; if it became part
    // of the condition, charges of other accounts would be added.
    EXPECT_EQ(c.ImporteCargosReales("2' OR '1'='1"), Currency());
}

TEST_F(TotalesTest, ControlDeCargosRealesMuestraElDialogo) {
    testenv::GtestOperator op;
    ClsCmnCptes c;
    FrmCtrlCargosReales dialogo;
    // The function runs in place of the operator while the dialog is up, so the customer and plate
    // must be set before it is shown. The 1 is the dialog's result.
    op.ExpectShowModalWith("FrmCtrlCargosReales", [](QWidget* w) {
        auto* d = static_cast<FrmCtrlCargosReales*>(w);
        EXPECT_EQ(d->Cliente, "2");
        EXPECT_EQ(d->Matricula, "AB123CD");
        return 1;
    });
    c.ControlDeCargosReales(&dialogo, "2", "AB123CD");
}
