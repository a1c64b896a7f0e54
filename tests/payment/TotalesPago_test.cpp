// The payment totals over the payment grid: payments, card surcharge, advance, retentions, the
// refusal of a negative line equal to the voucher total (but not of the change the window
// proposed itself), a line taken out, and the small public lookups.
#include "payment/TotalesVentanaFixture.h"

using namespace totalesventana;

namespace {

// One payment line to load in the grid. Only the amount is required; the observation and the type
// default to empty text.
struct LineaPago {
    const char* importe;
    const char* obs = "";
    const char* tipo = "";
};

// Replaces the payment lines in the grid. Row 0 is the heading, so line i goes to row i + 1, and
// an empty list still leaves one blank data row.
void Carga(FrmMvVentasTotales& w, const std::vector<LineaPago>& lineas) {
    ui::GridModel& g = *w.MSFlexGrid2;
    g.SetRows(lineas.empty() ? 2 : static_cast<int>(lineas.size()) + 1);
    // Row 1 is cleared across all columns because it exists even without lines and may hold
    // earlier data. In the rows after it only the four columns written below are replaced.
    for (int c = 0; c < g.Cols(); ++c) g.SetTextMatrix(1, c, "");
    for (size_t i = 0; i < lineas.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        g.SetTextMatrix(r, ColMediosPago::Cpte, "1");
        g.SetTextMatrix(r, ColMediosPago::Importe, lineas[i].importe);
        g.SetTextMatrix(r, ColMediosPago::Observaciones, lineas[i].obs);
        g.SetTextMatrix(r, ColMediosPago::AuxMedioDePago, lineas[i].tipo);
    }
}

}  // namespace

TEST_F(VentanaTest, ObtieneTotales) {
    const struct {
        const char* caso;
        std::vector<LineaPago> lineas;
        const char* descuentos;
        // Discounts plus all the payment lines, negative ones included: 700 + 500,5 gives 1200,50.
        const char* cobrado;
        // Taken from observations of the form "@100"; ordinary text such as "nota" adds nothing.
        const char* recargo;
        // What was collected beyond the total with its surcharge: 1150 - (1000 + 100) = 50. It
        // stays at 0,00 when the payments fall short.
        const char* anticipo;
        const char* total;
        // Set when a negative line is exactly the voucher total with its sign changed: -1000
        // against 1000 is refused, -999,99 is accepted.
        bool error;
    } casos[] = {
        {"grilla vacía", {}, "50", "50,00", "0,00", "0,00", "Total :   1000,00", false},
        {"descuentos mayores", {}, "1200", "1200,00", "0,00", "200,00", "Total :   1000,00", false},
        {"de más", {{"700"}, {"500,5"}}, "0", "1200,50", "0,00", "200,50", "Total :   1000,00", false},
        {"de menos", {{"300"}}, "0", "300,00", "0,00", "0,00", "Total :   1000,00", false},
        {"recargo de tarjeta", {{"1100", "@100"}, {"50", "nota"}}, "0", "1150,00", "100,00", "50,00",
         "Total :   1100,00", false},
        {"negativo igual al total", {{"2000"}, {"-1000"}}, "0", "1000,00", "0,00", "0,00", "Total :   1000,00", true},
        {"negativo distinto", {{"2000"}, {"-999,99"}}, "0", "1000,01", "0,00", "0,01", "Total :   1000,00", false},
        {"letras", {{"abc"}, {"1000"}}, "0", "1000,00", "0,00", "0,00", "Total :   1000,00", false},
    };
    for (const auto& c : casos) {
        testenv::GtestOperator op;
        auto w = Venta();
        w->AseguraCarga();
        w->TxtTot_Debitos->SetText("1000,00");
        w->Campo("TOTAL")->SetText("1000,00");
        w->TxtTot_Descuentos->SetText(c.descuentos);
        Carga(*w, c.lineas);
        // Announced before the call because the message appears while ObtieneTotales is running.
        if (c.error) op.ExpectMsgBox(ui::vbOK, "Medios de pago incorrectos, verifique duplicados.");
        bool error = false;
        w->ObtieneTotales(error);
        // The amounts are checked in the refused case as well: the error does not keep the totals
        // from being filled in.
        EXPECT_EQ(error, c.error) << c.caso;
        EXPECT_EQ(w->TxtTot_Cobrado->Text(), c.cobrado) << c.caso;
        EXPECT_EQ(w->TxtTot_Creditos->Text(), "0,00") << c.caso;
        EXPECT_EQ(w->TxtImporteRecargo->Text(), c.recargo) << c.caso;
        EXPECT_EQ(w->TxtAnticipo->Text(), c.anticipo) << c.caso;
        EXPECT_EQ(w->LBLTOTAL->Caption(), c.total) << c.caso;
        if (c.error) {
            EXPECT_EQ(op.LastSeen().title, "Aviso");
            EXPECT_EQ(op.LastSeen().style, ui::vbCritical);
        }
        if (!c.lineas.empty()) {
            // No first line of the table is loaded with a comma, so finding one shows that the
            // amount was rewritten in the grid with decimals, even for "abc".
            EXPECT_TRUE(w->MSFlexGrid2->TextMatrix(1, ColMediosPago::Importe).contains(',')) << c.caso;
        }
    }
}

TEST_F(VentanaTest, RetencionesYLineasQuitadas) {
    testenv::GtestOperator op;
    auto w = Venta();
    w->AseguraCarga();
    // Types match whatever their case and surrounding blanks: "ri" and "RI" give 10 + 5 = 15, " RB
    // " gives 20, and EF counts in none of the three totals.
    Carga(*w, {{"10", "", "ri"}, {"20", "", " RB "}, {"30", "", "RG"}, {"5", "", "RI"}, {"7", "", "EF"}});
    w->Tot_Retenciones();
    EXPECT_EQ(w->mTotalRetIVA, M("15"));
    EXPECT_EQ(w->mTotalRetIB, M("20"));
    EXPECT_EQ(w->mTotalRetGan, M("30"));

    ui::GridModel& g = *w->MSFlexGrid2;
    Carga(*w, {{"100"}, {"200"}});
    // With two lines loaded, the row itself goes, the 200 moves up to row 1 and the collected
    // total is worked out again.
    w->PagoCpteMPVaciaLinea(1);
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.TextMatrix(1, ColMediosPago::Importe), "200,00");
    EXPECT_EQ(w->TxtTot_Cobrado->Text(), "200,00");
    // The last data row is blanked and not removed, so the grid never drops below the heading and
    // one row.
    w->PagoCpteMPVaciaLinea(1);
    EXPECT_EQ(g.Rows(), 2);
    for (int c = 0; c < g.Cols(); ++c) EXPECT_EQ(g.TextMatrix(1, c), "") << c;
    EXPECT_EQ(w->TxtTot_Cobrado->Text(), "0,00");
}

// A 2000 note for a 1000 cash sale: the window proposes the change of -1000 and keeps it; the
// same amount typed by the operator is still refused.
TEST_F(VentanaTest, VueltoPropuestoNoEsDuplicado) {
    testenv::GtestOperator op;
    auto w = Venta();
    // Marked as a cash sale before loading, the condition under which this test expects change to
    // be proposed.
    w->pEsFacturaContado = true;
    w->AseguraCarga();
    w->TxtTot_Debitos->SetText("1000,00");
    w->Campo("TOTAL")->SetText("1000,00");
    ui::GridModel& g = *w->MSFlexGrid2;
    Carga(*w, {{"2000"}});
    // The current cell is put on the 2000 line, the only payment so far, before the defaults are
    // asked for.
    g.SetCurrentCell(1, 0);
    w->MediosPagoDefault();
    // An ASSERT, because the checks that follow read row 2, which exists only if the change line
    // was added.
    ASSERT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.TextMatrix(2, ColMediosPago::Importe), "-1000,00");
    EXPECT_FALSE(w->mCampoInvalido);
    EXPECT_EQ(w->lblVuelto->Caption(), "Su vuelto: 1000,00");
    bool error = false;
    w->ObtieneTotales(error);
    EXPECT_FALSE(error);

    // mFilaVuelto holds the row of the proposed change. Setting it to -1 makes the window forget
    // it, so the same untouched -1000 now counts as typed by hand and is refused.
    w->mFilaVuelto = -1;
    op.ExpectMsgBox(ui::vbOK, "verifique duplicados");
    w->ObtieneTotales(error);
    EXPECT_TRUE(error);
}

TEST_F(VentanaTest, ConsultasPublicas) {
    auto w = Venta();
    EXPECT_EQ(w->FNTC(), "CB");
    // Removes any settings already in the database, so the first answers are the ones given
    // without configuration.
    Sql("DELETE FROM TA_CONFIGURACION WHERE Clave LIKE 'NUM_%' OR Clave LIKE 'EQU_%' OR Clave = 'TIPOREGFACTURACION'");
    EXPECT_EQ(w->NumerarEnBaseA("FC"), "FC");
    Config("NUM_FC", " ");
    // A blank setting counts as none, and the code comes back as its own numbering base.
    EXPECT_EQ(w->NumerarEnBaseA("FC"), "FC");
    Config("NUM_FC", "FP");
    EXPECT_EQ(w->NumerarEnBaseA(" FC "), "FP");
    Config("EQU_NC", " NCC ");
    // The code is found despite its lower case and trailing blank, and the blanks round the stored
    // value are dropped.
    EXPECT_EQ(w->ObtieneEQCpteCont("nc "), "NCC");
    // Without a setting the result is empty, unlike NumerarEnBaseA, which returns the code it was
    // given.
    EXPECT_EQ(w->ObtieneEQCpteCont("FC"), "");
    EXPECT_EQ(w->ObtieneEQCpteCont("TK"), "");
    Config("TIPOREGFACTURACION", "VT");
    EXPECT_EQ(w->ObtieneTipoRegCont().trimmed(), "VT");
    ui::GridModel g;
    g.SetRows(2);
    g.SetCols(4);
    for (int c = 0; c < 4; ++c) g.SetTextMatrix(1, c, "x");
    // The last argument is the first column to clear: columns 2 and 3 are emptied, column 1 keeps
    // its text.
    w->BlanqueaFila(g, 1, 2);
    EXPECT_EQ(g.TextMatrix(1, 1), "x");
    EXPECT_EQ(g.TextMatrix(1, 2), "");
    EXPECT_EQ(g.TextMatrix(1, 3), "");
}
