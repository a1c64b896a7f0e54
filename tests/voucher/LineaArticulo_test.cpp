// Recalculation of an article line on a one-row grid of a constructed window: base-unit pricing
// by letter and final prices, the closing step, the switch to the equivalent unit, the other-unit
// and back-to-base conversions by the equivalence table, and timber pricing.
#include "VoucherFixture.h"
#include "support/VbHelpers.h"
#include "common/ModGlobal_Formatos.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Configuracion.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "voucher/FrmMvVentas.h"
#include "cpte/ColumnasGrillas.h"
#include <functional>
#include <map>

namespace {

namespace A = ColArticulos;
using Celdas = std::map<int, QString>;

// Calculated cells start as "s" and the total label as "sin total", so a test can tell a value the
// recalculation wrote from one it never touched. The line under test is always row 1 of the
// article grid.
class LineaArticuloTest : public vouchertest::VoucherDbTest {
protected:
    void SetUp() override {
        VoucherDbTest::SetUp();
        // Article 1004 of the demo: one box is 12 units. 9401: base unit "UN" to "MIL" by 1000; 9402: to "PQ" by 0.
        Sql("INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE) VALUES ('                     9401', 'UN  ', 'MIL ', 1000)\n"
            "INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE) VALUES ('                     9402', 'UN  ', 'PQ  ', 0)");
        // Entered prices without VAT for the totals object too.
        Config("PreciosFinales", "NO");
        // These settings are globals that outlive a test. TearDown returns this one to "2" and
        // gMaderera to false, so a test that changes either needs no clean-up of its own.
        ModGlobal::gCantidadDecimales = "4";
        ModGlobal::gMaderera = false;
        // The timber cases put these same texts in the IdUnidad and UdPr cells, so a code changed
        // here must be changed there too.
        ModGlobal::gMadTiras = "TIR";
        ModGlobal::gMadP2 = "P2";
        ModGlobal::gMadML = "ML";
        ModGlobal::gMadM2 = "M2";
        ModGlobal::gMadHojas = "HOJ";
        // Kept as text with a decimal comma. The strip and sheet amounts expected in Madera
        // include this factor, for example 120 x 0,2734 = 32,808.
        ModGlobal::gMadMLP2 = "0,2734";
        // At 1, this factor and the next leave an amount unchanged whether it is multiplied or
        // divided by them.
        ModGlobal::gMadM2P2 = "1";
        ModGlobal::gMadMLM2 = "1";
    }
    void TearDown() override {
        ModGlobal::gMaderera = false;
        ModGlobal::gCantidadDecimales = "2";
        VoucherDbTest::TearDown();
    }

    // A window whose article grid holds one line: a base-unit line of 1001 at 100, letter A, 21 %,
    // with the cells given on top.
    static void Prepara(FrmMvVentas& w, const Celdas& celdas) {
        // The other two grids get their columns but only row 0, so the article line is the only
        // one that can add to the total.
        w.MSFlexGrid1->SetCols(ColTareas::Columnas);
        w.MSFlexGrid1->SetRows(1);
        w.MSFlexGrid3->SetCols(ColOtrosConceptos::Columnas);
        w.MSFlexGrid3->SetRows(1);
        ui::GridModel& g = *w.MSFlexGrid2;
        g.SetCols(A::Columnas);
        g.SetRows(2);
        // RecalculaLineaArticulo is given no row number, so the line must be made the current one
        // first.
        g.SetRow(1);
        // The unit, base unit and previous unit are all "UN", so by default there is nothing to
        // convert. The four cells holding "s" are results: one still "s" afterwards was not
        // written.
        Celdas base = {{A::IdArticulo, "1001"}, {A::IdUnidad, "UN"}, {A::IdUnidadBase, "UN"}, {A::IdUnidadAnt, "UN"},
                       {A::Cantidad, "1"}, {A::Importe, "100"}, {A::Exento, "0"}, {A::ListaConIva, "0"},
                       {A::AlicIva, "21"}, {A::Impuestos, "0"}, {A::ITC, "0"}, {A::ImporteSinIva, "s"},
                       {A::PrecioConIva, "s"}, {A::Coeficiente, "s"}, {A::TipoCoeficiente, "s"}};
        // The case's cells replace the defaults before anything reaches the grid, so a case lists
        // only what differs.
        for (const auto& [c, t] : celdas) base[c] = t;
        for (const auto& [c, t] : base) g.SetTextMatrix(1, c, t);
        w.mCondIvaEmpresa = "1";
        w.mPIVA = 21;
        w.Campo("CONDICIONIVA")->SetText("1");
        // A mark rather than an amount: any total shown later replaces it.
        w.LblTotal->SetCaption("sin total");
    }
    // The type goes at the end of the item's text, padded to four characters: "FP" becomes "FP"
    // and two blanks, while "NCFP" fills the width.
    static void PoneTipo(FrmMvVentas& w, const QString& tc) {
        w.CmbTC->Clear();
        w.CmbTC->AddItem("Comprobante de prueba " + tc.leftJustified(4));
        w.CmbTC->SetListIndex(0, false);
    }
    // The defaults stand for a recalculation with no length change and no edit box being
    // validated.
    static void Recalcula(FrmMvVentas& w, bool largo = false, ui::TextBox* caja = nullptr, QString campo = QString()) {
        w.RecalculaLineaArticulo(largo, caja, campo);
    }
};

// The same text, or the same amount when both are numbers (the closing step formats amounts).
::testing::AssertionResult Celda(const QString& texto, const QString& esperado) {
    const UtilTexto util;
    // Equal text is accepted first, which covers units, "*" and the "s" mark. Otherwise both sides
    // must be numeric and equal as Currency, so "121" matches "121,00".
    if (texto == esperado ||
        (util.EsNumerico(texto) && util.EsNumerico(esperado) && util.TextoACurrency(texto) == util.TextoACurrency(esperado)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << texto.toStdString() << "\" instead of \"" << esperado.toStdString() << "\"";
}

struct CasoLinea {
    const char* nombre;
    Celdas celdas;
    // Optional. It runs after Prepara, so it can override the VAT condition, the general rate or
    // the voucher type set there.
    std::function<void(FrmMvVentas&)> ventana;
    // Only the cells listed here are compared; a change in another cell goes unnoticed unless the
    // case names it.
    Celdas esperado;
    // Read only by PrecioEnUnidadBase.
    bool total = true;   // the running total reached the label
};

}  // namespace

TEST_F(LineaArticuloTest, PrecioEnUnidadBase) {
    // The first two cases end with no net price and no total: a blank unit, and a unit other than
    // the base that equals the previous one. Final prices lose the taxes before the VAT: (127 - 3
    // - 3) / 1,21 = 100, but under condition 7 the 127 stays whole. In condition 5 the net is 100
    // / 1,21 = 82,6446. The last two cases ask for an equivalence and still keep the base unit
    // with coefficient 1.
    const std::vector<CasoLinea> casos = {
        {"sin unidad", {{A::IdUnidad, " "}}, {}, {{A::ImporteSinIva, "s"}, {A::Coeficiente, "s"}}, false},
        {"otra unidad sin cambio", {{A::IdUnidad, "CAJ"}, {A::IdUnidadAnt, "CAJ"}}, {}, {{A::ImporteSinIva, "s"}}, false},
        {"letra A al 21", {}, {},
         {{A::ImporteSinIva, "100"}, {A::PrecioConIva, "121"}, {A::Coeficiente, "1"}, {A::TipoCoeficiente, "*"}}},
        {"tasa vacia: la general", {{A::AlicIva, " "}}, [](FrmMvVentas& w) { w.mPIVA = 10.5; },
         {{A::AlicIva, "10,5"}, {A::PrecioConIva, "110,5"}}},
        {"empresa en condicion 5", {{A::AlicIva, ""}}, [](FrmMvVentas& w) { w.mCondIvaEmpresa = "5"; w.mPIVA = 0; },
         // Letter C: the price carries VAT; with no general rate the price with VAT is the net one.
         {{A::AlicIva, "0"}, {A::ImporteSinIva, "82,6446"}, {A::PrecioConIva, "82,6446"}}},
        {"precios finales con impuestos", {{A::Importe, "127"}, {A::Impuestos, "3"}, {A::ITC, "3"}},
         [](FrmMvVentas& w) { w.mPreciosFinales = true; w.Campo("CONDICIONIVA")->SetText("3"); },
         {{A::ImporteSinIva, "100"}}},
        {"precios finales, condicion 7", {{A::Importe, "127"}},
         [](FrmMvVentas& w) { w.mPreciosFinales = true; w.Campo("CONDICIONIVA")->SetText("7"); },
         {{A::ImporteSinIva, "127"}}},
        {"proforma sin RobaIvaProforma", {{A::Importe, "121"}},
         [](FrmMvVentas& w) { w.mPreciosFinales = true; w.Campo("CONDICIONIVA")->SetText("3"); PoneTipo(w, "FP"); },
         {{A::ImporteSinIva, "121"}}},
        {"proforma con RobaIvaProforma", {{A::Importe, "121"}},
         [](FrmMvVentas& w) { w.mPreciosFinales = true; w.mRobaIvaProforma = true; w.Campo("CONDICIONIVA")->SetText("3");
                              // With mRobaIvaProforma on, VAT is taken out of the final price: 121
                              // / 1,21 = 100. The case above, with it off, keeps 121 as the net.
                              PoneTipo(w, "NCFP"); },
         {{A::ImporteSinIva, "100"}}},
        {"pide equivalencia sin cantidad equivalente", {{A::PideEquivalencia, "-1"}, {A::CantidadEquiv, "0"}}, {},
         {{A::Coeficiente, "1"}, {A::ImporteSinIva, "100"}}},
        {"pedido con pedidos preparados",
         {{A::PideEquivalencia, "-1"}, {A::CantidadEquiv, "2"}, {A::Cantidad, "10"}, {A::IdUnidadEquiv, "CAJ"}},
         [](FrmMvVentas& w) { w.lblTC->SetCaption(" NP "); w.mSoloPedidosPreparados = true; },
         {{A::Coeficiente, "1"}, {A::Cantidad, "10"}, {A::IdUnidad, "UN"}}},
    };
    for (const auto& c : casos) {
        // Declared before the window, so it is destroyed after it. Each case gets a new pair and
        // inherits nothing from the one before.
        testenv::GtestOperator op;
        FrmMvVentas w;
        Prepara(w, c.celdas);
        if (c.ventana) c.ventana(w);
        Recalcula(w);
        for (const auto& [col, texto] : c.esperado)
            EXPECT_TRUE(Celda(w.MSFlexGrid2->TextMatrix(1, col), texto)) << c.nombre << ", columna " << col;
        EXPECT_EQ(w.LblTotal->Caption() != "sin total", c.total) << c.nombre;
    }
}

// Checks the exact text of the label, with two decimals even though gCantidadDecimales is 4; the
// table tests only look at whether the mark was replaced.
TEST_F(LineaArticuloTest, ElTotalLlegaALaEtiqueta) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Prepara(w, {{A::Cantidad, "2"}});
    Recalcula(w);
    // Two units at 100 net and 21 % VAT.
    EXPECT_EQ(w.LblTotal->Caption(), "242,00");
}

TEST_F(LineaArticuloTest, CierreDeLaLinea) {
    // The closing step is called directly, without the pricing before it. For letter B the entered
    // 121 is already the price with VAT, exempt or not. For letter A it is 100 x 1,21 = 121,
    // except on a list with VAT, where the cell becomes 0.
    const struct { const char* nombre; const char* cond; Celdas celdas; const char* conIva; } casos[] = {
        {"letra B", "3", {{A::Importe, "121"}}, "121"},
        {"letra B exenta", "3", {{A::Importe, "121"}, {A::Exento, "-1"}}, "121"},
        {"letra A, lista con iva", "1", {{A::ListaConIva, "-1"}}, "0"},
        {"letra A", "1", {}, "121"},
    };
    for (const auto& c : casos) {
        testenv::GtestOperator op;
        FrmMvVentas w;
        Prepara(w, c.celdas);
        // The box and the argument get the same condition, so the step sees one value wherever it
        // reads it.
        w.Campo("CONDICIONIVA")->SetText(c.cond);
        w.CierraLineaArticulo(c.cond);
        EXPECT_TRUE(Celda(w.MSFlexGrid2->TextMatrix(1, A::PrecioConIva), c.conIva)) << c.nombre;
    }
}

TEST_F(LineaArticuloTest, Equivalencias) {
    // The switch divides the quantities, 10 / 2 = 5, and multiplies price, cost and list price by
    // 5; the line is still worth 30, as 10 x 3 or 2 x 15, and the two units trade places. The
    // other cases convert because the unit differs from the previous one: 5000 / 1000 = 5, 5 x 12
    // = 60, and back to base 60 / 12 = 5. A coefficient of 0 leaves the price at 5.
    const std::vector<CasoLinea> casos = {
        {"pasa a la unidad equivalente",
         {{A::PideEquivalencia, "-1"}, {A::Cantidad, "10"}, {A::CantidadEquiv, "2"}, {A::IdUnidadEquiv, "CAJ"},
          {A::Importe, "3"}, {A::Costo, "1"}, {A::PrecioLista, "2"}},
         {},
         {{A::Coeficiente, "5"}, {A::TipoCoeficiente, "*"}, {A::CantidadBase, "10"}, {A::Cantidad, "2"},
          {A::IdUnidad, "CAJ"}, {A::IdUnidadEquiv, "UN"}, {A::Importe, "15"}, {A::Costo, "5"}, {A::PrecioLista, "10"},
          {A::CantidadEquiv, "2"}, {A::ImporteSinIva, "15"}}},
        {"otra unidad dividida", {{A::IdArticulo, "9401"}, {A::IdUnidad, "MIL"}, {A::Importe, "5000"}, {A::Costo, "1000"}},
         {}, {{A::TipoCoeficiente, "/"}, {A::Coeficiente, "1000"}, {A::Importe, "5"}, {A::Costo, "1"}}},
        {"otra unidad multiplicada", {{A::IdArticulo, "1004"}, {A::IdUnidad, "CAJ"}, {A::Importe, "5"}},
         {}, {{A::TipoCoeficiente, "*"}, {A::Coeficiente, "12"}, {A::Importe, "60"}}},
        {"coeficiente 0", {{A::IdArticulo, "9402"}, {A::IdUnidad, "PQ"}, {A::Importe, "5"}},
         {}, {{A::Coeficiente, "0"}, {A::Importe, "5"}}},
        {"vuelta a la unidad base", {{A::IdArticulo, "1004"}, {A::IdUnidadAnt, "CAJ"}, {A::Importe, "60"}},
         {}, {{A::TipoCoeficiente, "/"}, {A::Coeficiente, "12"}, {A::Importe, "5"}, {A::ImporteSinIva, "5"}}},
    };
    for (const auto& c : casos) {
        testenv::GtestOperator op;
        FrmMvVentas w;
        Prepara(w, c.celdas);
        Recalcula(w);
        for (const auto& [col, texto] : c.esperado)
            EXPECT_TRUE(Celda(w.MSFlexGrid2->TextMatrix(1, col), texto)) << c.nombre << ", columna " << col;
        // Holds for the coefficient 0 too: an equivalence that exists with 0 is not an error,
        // unlike the missing one below.
        EXPECT_FALSE(w.mCampoConError) << c.nombre;
    }
    {
        // The validated quantity box shows the new quantity.
        testenv::GtestOperator op;
        FrmMvVentas w;
        Prepara(w, {{A::PideEquivalencia, "-1"}, {A::Cantidad, "10"}, {A::CantidadEquiv, "2"}, {A::IdUnidadEquiv, "CAJ"}});
        w.txtEdit2->SetText("10");
        Recalcula(w, false, w.txtEdit2, "CANTIDAD");
        EXPECT_EQ(w.txtEdit2->Text(), "2");
        // The first recalculation left the line in "CAJ" with quantity 2, so it is set up again to
        // start the second from the same state.
        Prepara(w, {{A::PideEquivalencia, "-1"}, {A::Cantidad, "10"}, {A::CantidadEquiv, "2"}, {A::IdUnidadEquiv, "CAJ"}});
        w.txtEdit2->SetText("10");
        Recalcula(w, false, w.txtEdit2, "Importe");
        // The same switch takes place, but the box being validated belongs to another field and
        // must keep what was typed.
        EXPECT_EQ(w.txtEdit2->Text(), "10");
    }
    testenv::GtestOperator op;
    // Scripted before the call, because the message appears during the recalculation.
    op.ExpectMsgBox(ui::vbOK, "La Unidad Informada no Tiene Equivalencias con la unidad Base");
    FrmMvVentas w;
    Prepara(w, {{A::IdUnidad, "KG"}, {A::Importe, "7"}, {A::Costo, "3"}});
    Recalcula(w);
    EXPECT_TRUE(w.mCampoConError);
    // With no equivalence the coefficient falls back to 1 and "*", and price and cost stay as
    // entered. The net price is still "s": the line is not priced any further.
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, A::Coeficiente), "1");
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, A::TipoCoeficiente), "*");
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, A::Importe), "7");
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, A::Costo), "3");
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, A::ImporteSinIva), "s");
    EXPECT_EQ(op.LastSeen().style, ui::vbOKOnly);
    EXPECT_EQ(op.LastSeen().title, "");
}

TEST_F(LineaArticuloTest, Madera) {
    ModGlobal::gMaderera = true;
    // Every expected price is worked out from ImporteUd, not from the default 100. A changed
    // length rescales a strip price, 30 / 3 x 4 = 40; without the flag it stays 30. By the foot: 2
    // x 4 x 3 x 0,2734 x 5 = 32,808. The sheet's measures are divided by 2,54: 100 x 200 x 0,2734
    // = 5468. By the square metre, 2,5 x 10 = 25: a width and length of 0 do not bring the price
    // to 0.
    const struct { const char* nombre; Celdas celdas; bool largoModificado; const char* importe; } casos[] = {
        {"tiras por tira, largo cambiado", {{A::IdUnidad, "TIR"}, {A::UdPr, "TIR"}, {A::ImporteUd, "30"}, {A::LargoAnt, "3"},
                                           {A::Largo, "4"}}, true, "40"},
        {"tiras por tira", {{A::IdUnidad, "TIR"}, {A::UdPr, "TIR"}, {A::ImporteUd, "30"}, {A::LargoAnt, "3"}, {A::Largo, "4"}},
         false, "30"},
        {"tiras por pie", {{A::IdUnidad, "TIR"}, {A::UdPr, "P2"}, {A::Espesor, "2"}, {A::Ancho, "4"}, {A::ImporteUd, "5"},
                           {A::Largo, "3"}}, false, "32,808"},
        {"hojas en pulgadas", {{A::IdUnidad, "HOJ"}, {A::UdPr, "P2"}, {A::Espesor, "254"}, {A::Ancho, "508"},
                               {A::ImporteUd, "1"}, {A::Largo, "1"}}, false, "5468"},
        {"hoja por metro cuadrado", {{A::IdUnidad, "HOJ"}, {A::UdPr, "M2"}, {A::Espesor, "2,5"}, {A::Ancho, "0"},
                                     {A::Largo, "0"}, {A::ImporteUd, "10"}}, false, "25"},
        {"metros a metros", {{A::IdUnidad, "ML"}, {A::UdPr, "ML"}, {A::ImporteUd, "7,25"}}, false, "7,25"},
    };
    for (const auto& c : casos) {
        testenv::GtestOperator op;
        FrmMvVentas w;
        Prepara(w, c.celdas);
        Recalcula(w, c.largoModificado);
        EXPECT_TRUE(Celda(w.MSFlexGrid2->TextMatrix(1, A::Importe), c.importe)) << c.nombre;
        EXPECT_NE(w.LblTotal->Caption(), "sin total") << c.nombre;
    }
    testenv::GtestOperator op;
    FrmMvVentas w;
    // A thickness of 0 here raises the division error out of the recalculation. The price must
    // still be 100 and the net price "s", so nothing half-calculated is left in either cell.
    Prepara(w, {{A::IdUnidad, "P2"}, {A::UdPr, "M2"}, {A::Espesor, "0"}, {A::ImporteUd, "10"}});
    EXPECT_EQ(testenv::ErrorOf([&] { Recalcula(w); }), vb::ErrDivisionByZero);
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, A::Importe), "100");
    EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, A::ImporteSinIva), "s");
}
