// The totals window's load (once per use, and what each input and setting makes of it), the
// payment grid's layout, and the totals computation worked by hand.
#include "payment/TotalesVentanaFixture.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbColor.h"
#include "cpte/ColumnasGrillas.h"
#include <functional>

using namespace totalesventana;

// Builds a totals window through the fixture, makes it load, and compares its variables and boxes
// with figures worked by hand. The window's variables can be filled while it is still unloaded;
// touching a control, calling InicializaGrids or calling AseguraCarga then triggers the load,
// which reads those variables together with the global company condition and the stored settings.
// Whatever the load must see has to be set before that point, and a later change needs an explicit
// CalcularTotales. Settings and globals outlive the window, so what one case changes there can
// reach the next.
TEST_F(VentanaTest, LaVentanaCargaUnaVezPorUso) {
    auto w = Venta();
    w->pAlicIVA = "0";
    EXPECT_FALSE(w->Cargado()) << "setting a variable does not load the window";
    w->SSTab1->setTabVisible(0, false);
    EXPECT_TRUE(w->Cargado());
    EXPECT_EQ(w->pAlicIVA, "21");
    EXPECT_EQ(Caja(*w, "TOTAL"), "1210,00");
    w->Unload();
    EXPECT_FALSE(w->Cargado());
    w->pParcial = w->pNetoGravado = w->pNetoGravado1 = M("100");
    w->InicializaGrids();
    EXPECT_TRUE(w->Cargado());
    EXPECT_EQ(Caja(*w, "TOTAL"), "121,00");
}

TEST_F(VentanaTest, CargaSegunEntradasYAjustes) {
    // One row of the table: prepara runs on an unloaded window, so the load sees what it sets, and
    // verifica reads the result afterwards.
    struct Caso {
        const char* nombre;
        std::function<void(VentanaTest&, FrmMvVentasTotales&)> prepara;
        std::function<void(const FrmMvVentasTotales&)> verifica;
    };
    const Caso casos[] = {
        {"alícuota 0 toma PIVA", [](VentanaTest&, FrmMvVentasTotales& w) { w.pAlicIVA = "0"; },
         [](const FrmMvVentasTotales& w) {
             // The load writes the replacement rate back into the variable, not just into the box,
             // which shows it with two decimals.
             EXPECT_EQ(w.pAlicIVA, "21");
             EXPECT_EQ(Caja(w, "AlicIva"), "21,00");
         }},
        {"alícuota 0,00 toma PIVA", [](VentanaTest&, FrmMvVentasTotales& w) { w.pAlicIVA = "0,00"; },
         [](const FrmMvVentasTotales& w) { EXPECT_EQ(w.pAlicIVA, "21"); }},
        {"empresa en condición 5", [](VentanaTest&, FrmMvVentasTotales& w) {
             ModGlobal::gCondIvaEmpresa = 5;
             // Condition 2 earns a surcharge rate of 10,5 in a later case; here the company's own
             // condition overrides it and both rates end at 0.
             w.pCondicionIVA = "2";
         },
         [](const FrmMvVentasTotales& w) {
             EXPECT_EQ(w.pAlicIVA, "0");
             EXPECT_EQ(w.pAlicIVARec, "0");
             // The global is restored here because it would otherwise zero the rates of every
             // later case. EXPECT failures do not stop the function, so this line is reached even
             // when a check above fails.
             ModGlobal::gCondIvaEmpresa = 1;
         }},
        {"empresa en condición 7", [](VentanaTest&, FrmMvVentasTotales& w) { ModGlobal::gCondIvaEmpresa = 7; },
         [](const FrmMvVentasTotales& w) {
             EXPECT_EQ(w.pAlicIVA, "0");
             EXPECT_EQ(w.pAlicIVARec, "0");
             ModGlobal::gCondIvaEmpresa = 1;
         }},
        {"cliente en condición 5 sin recargo", [](VentanaTest&, FrmMvVentasTotales& w) { w.pCondicionIVA = "5"; },
         [](const FrmMvVentasTotales& w) { EXPECT_EQ(w.pAlicIVARec, "0"); }},
        {"cliente ' 2 ' con recargo", [](VentanaTest&, FrmMvVentasTotales& w) { w.pCondicionIVA = " 2 "; },
         [](const FrmMvVentasTotales& w) {
             // The blanks around the 2 are ignored when the condition is compared. Without that
             // the rate would be 0, as for condition 5.
             EXPECT_EQ(w.pAlicIVARec, "10,5");
             EXPECT_EQ(Caja(w, "AlicIVARec"), "10,5");
         }},
        {"venta sin segunda alícuota", [](VentanaTest&, FrmMvVentasTotales&) {},
         [](const FrmMvVentasTotales& w) {
             EXPECT_TRUE(w.Campo("AlicIVA2")->isHidden());
             EXPECT_TRUE(w.Campo("ImpIVA2")->isHidden());
             EXPECT_TRUE(w.lblTotales[21]->isHidden());
             // On a sale the tax amount is derived and locked. The purchase case below expects the
             // same box open for typing.
             EXPECT_TRUE(w.Campo("ImporteIVA")->Locked());
         }},
        {"compra con la segunda alícuota a la vista", [](VentanaTest&, FrmMvVentasTotales& w) { w.pEsProveedores = true; },
         [](const FrmMvVentasTotales& w) {
             EXPECT_FALSE(w.Campo("AlicIVA2")->isHidden());
             EXPECT_FALSE(w.Campo("ImporteIVA")->Locked());
             EXPECT_TRUE(w.Campo("Parcial")->isEnabled());
             EXPECT_TRUE(w.lblVuelto->isHidden());
         }},
        {"descuentos por solapa", [](VentanaTest& s, FrmMvVentasTotales&) {
             s.Config("UsaDescuentoDiferencialPorSolapa", "si");
         },
         [](const FrmMvVentasTotales& w) {
             // Index 2 of the percentage box and index 1 of its label are both checked, since
             // boxes and labels are shown by separate steps.
             EXPECT_FALSE(w.Campo("PorcentDescuento2")->isHidden());
             EXPECT_FALSE(w.lblPorcDto[1]->isHidden());
         }},
        {"sin descuentos por solapa", [](VentanaTest& s, FrmMvVentasTotales&) {
             // Writing an empty value also undoes the previous case's "si", which is still stored.
             s.Config("UsaDescuentoDiferencialPorSolapa", "");
         },
         [](const FrmMvVentasTotales& w) { EXPECT_TRUE(w.Campo("ImpDescuento1")->isHidden()); }},
        {"medios de pago ocultos, contado con pago propuesto", [](VentanaTest&, FrmMvVentasTotales& w) {
             w.pNoHabilitarMediosDePago = true;
             w.pEsFacturaContado = true;
         },
         [](const FrmMvVentasTotales& w) {
             // With the payment tab hidden the window has to open on tab 0; with payments enabled
             // it opens on tab 1, as the exchange rate case shows.
             EXPECT_FALSE(w.SSTab1->isTabVisible(1));
             EXPECT_EQ(w.SSTab1->currentIndex(), 0);
             // The proposal is written to the entry boxes: account code 1, its description, and
             // the whole total as a plain number without decimals.
             EXPECT_EQ(w.TxtAux1->Text(), "1");
             EXPECT_EQ(w.LblDescAux->Caption(), "Efectivo");
             EXPECT_EQ(w.TxtAux2->Text(), "1210");
         }},
        {"cotización 1", [](VentanaTest&, FrmMvVentasTotales&) {},
         [](const FrmMvVentasTotales& w) {
             EXPECT_EQ(w.Label2->Caption(), "Medios de Pago");
             EXPECT_EQ(w.Label2->BackColor(), ui::vbCyan);
             EXPECT_EQ(w.SSTab1->currentIndex(), 1);
             // At a rate of 1 there is nothing to convert, so this amount stays zero instead of
             // repeating the total.
             EXPECT_EQ(w.pTotalCobrarComanda, Currency());
         }},
        {"cotización 1,5", [](VentanaTest&, FrmMvVentasTotales& w) { w.pCotizacion = M("1.5"); },
         [](const FrmMvVentasTotales& w) {
             EXPECT_EQ(w.Label2->Caption(), "Medios de Pago - Cotizacion Moneda: 1,5");
             EXPECT_EQ(w.Label2->BackColor(), ui::vbRed);
             // 1210 x 1.5 = 1815. The rate is given to M with a point, while the caption shows it
             // with a comma.
             EXPECT_EQ(w.pTotalCobrarComanda, M("1815"));
         }},
        {"botones rápidos de MpMasUtilizados3 solo", [](VentanaTest& s, FrmMvVentasTotales&) {
             // A single configured button is enough to switch off the filling from the accounts,
             // which is why the other slots must stay empty below.
             s.Config("MpMasUtilizados3", "3");
         },
         [](const FrmMvVentasTotales& w) {
             EXPECT_EQ(w.ImgMP[3]->Tag(), "3");
             // The code is padded with blanks to four characters in the label, but the tag keeps
             // it bare.
             EXPECT_EQ(w.LblCod[3]->Caption(), "3   ");
             EXPECT_EQ(w.LblMPDesc[3]->Caption(), " Cheques de terceros");
             for (size_t i : {0u, 1u, 2u, 4u, 9u}) {
                 EXPECT_EQ(w.LblCod[i]->Caption(), "") << i;
                 EXPECT_EQ(w.ImgMP[i]->Tag(), "") << i << ": the accounts are not read";
             }
         }},
        {"botones rápidos de las cuentas", [](VentanaTest&, FrmMvVentasTotales&) {},
         [](const FrmMvVentasTotales& w) {
             // By description: the account without an optional code is skipped.
             EXPECT_EQ(w.ImgMP[0]->Tag(), "3");
             EXPECT_EQ(w.LblMPDesc[0]->Caption(), "  Cheques de terceros");
             EXPECT_EQ(w.ImgMP[1]->Tag(), "1");
             EXPECT_EQ(w.LblCod[1]->Caption(), "1   ");
             EXPECT_EQ(w.ImgMP[2]->Tag(), "2");
             EXPECT_EQ(w.ImgMP[3]->Tag(), "");
             // Slots left over: the code label emptied by the settings pass, the rest as designed.
             EXPECT_EQ(w.LblCod[3]->Caption(), "");
             EXPECT_EQ(w.LblMPDesc[3]->Caption(), "...");
         }},
        {"un código con apóstrofo no cambia la consulta", [](VentanaTest& s, FrmMvVentasTotales&) {
             s.Config("MpMasUtilizados0", "1' OR '1'='1");
         },
         [](const FrmMvVentasTotales& w) {
             // The odd code is kept as the tag and looked up as plain text. No account matches it,
             // so the description is just its leading blank; had the quote changed the condition,
             // an account's name would appear here.
             EXPECT_EQ(w.ImgMP[0]->Tag(), "1' OR '1'='1");
             EXPECT_EQ(w.LblMPDesc[0]->Caption(), " ");
         }},
        {"imprime recibo por ajuste", [](VentanaTest& s, FrmMvVentasTotales&) {
             s.Config("ImprimeRecibo_KR_V_MV_VENTAS", "1");
         },
         [](const FrmMvVentasTotales& w) { EXPECT_EQ(w.ChkImprimeCobranza->Value(), 1); }},
        {"no imprime recibo por ajuste", [](VentanaTest& s, FrmMvVentasTotales&) {
             s.Config("ImprimeRecibo_KR_V_MV_VENTAS", "0");
         },
         [](const FrmMvVentasTotales& w) { EXPECT_EQ(w.ChkImprimeCobranza->Value(), 0); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testenv::GtestOperator op;
        auto w = Venta();
        // This must come after Venta, whose defaults it overrides, and before the load that
        // consumes the values.
        c.prepara(*this, *w);
        w->AseguraCarga();
        c.verifica(*w);
        // Button settings have to go between cases: the one that fills the buttons from the
        // accounts runs right after the one that sets slot 3, and expects that slot empty.
        Sql("DELETE FROM TA_CONFIGURACION WHERE Clave LIKE 'MPMASUTILIZADOS%'");
    }
}

TEST(InicializaGridsMP, AnchosYTitulos) {
    QWidget formulario;
    const int x = ui::TextWidth(&formulario, "X");
    // The layout switches above 8000, so these two widths sit on either side of the limit.
    for (int ancho : {8000, 8001}) {
        SCOPED_TRACE(ancho);
        ui::GridModel g;
        g.SetRows(5);
        g.SetCols(5);
        // Old content and a larger size are planted to show that the grid is rebuilt: it ends with
        // the title row and one blank row.
        g.SetTextMatrix(3, 3, "viejo");
        g.SetWidth(ancho);
        ModMediosDePago::InicializaGridsMP(g, &formulario);
        EXPECT_EQ(g.Rows(), 2);
        EXPECT_EQ(g.Cols(), ColMediosPago::Columnas);
        EXPECT_EQ(g.TextMatrix(0, ColMediosPago::Descripcion), "Descripción");
        EXPECT_EQ(g.TextMatrix(0, ColMediosPago::Autorizacion), "Autorizacion/Bco.Destino");
        EXPECT_EQ(g.TextMatrix(0, ColMediosPago::Cotizacion), "Cotizacion");
        EXPECT_EQ(g.TextMatrix(0, ColMediosPago::SocioNro), "SocioNro");
        EXPECT_EQ(g.TextMatrix(1, 0), "");
        // These columns still hold data that other code can read; a width of zero only hides them.
        for (int oculta : {9, 10, 11, 13, 14, 15, 16, 17}) EXPECT_EQ(g.ColWidth(oculta), 0) << oculta;
        const bool ancha = ancho > 8000;
        // Widths are multiples of the letter X in the form's own font, so they are measured here
        // the same way and not written as fixed numbers.
        EXPECT_EQ(g.ColWidth(ColMediosPago::Descripcion), ui::TextWidth(&formulario, QString(23, 'X')));
        EXPECT_EQ(g.ColWidth(ColMediosPago::Banco), ui::TextWidth(&formulario, QString(ancha ? 16 : 4, 'X')));
        EXPECT_EQ(g.ColWidth(ColMediosPago::Numero), ui::TextWidth(&formulario, QString(ancha ? 8 : 5, 'X')));
        // If the text measured zero, the width comparisons above would hold without proving
        // anything.
        EXPECT_GT(x, 0);
    }
}

TEST_F(VentanaTest, CalcularTotalesEjemplosResueltos) {
    testenv::GtestOperator op;
    {
        SCOPED_TRACE("1: venta, luego 10 % de descuento");
        auto w = Venta();
        w->AseguraCarga();
        EXPECT_EQ(Caja(*w, "NetoGravado"), "1000,00");
        EXPECT_EQ(Caja(*w, "ImporteIVA"), "210,00");
        EXPECT_EQ(Caja(*w, "Total"), "1210,00");
        EXPECT_EQ(w->pTotal, M("1210"));
        w->pDescuento = 10;
        // The tax is only recomputed while its flag is up, and the run lowers it again, as the
        // last check of this block shows. Changing the discount alone would leave the old tax in
        // place.
        w->mRecalcIVA = w->mRecalcIVARec = w->mRecalcIVA2 = true;
        w->CalcularTotales(true, true);
        // 10 % of 1000 is 100, leaving 900; 21 % of that is 189, and 900 + 189 = 1089.
        EXPECT_EQ(Caja(*w, "ImpDescuento"), "100,00");
        EXPECT_EQ(Caja(*w, "SubTOTAL"), "900,00");
        EXPECT_EQ(Caja(*w, "NetoGravado"), "900,00");
        EXPECT_EQ(Caja(*w, "ImporteIVA"), "189,00");
        EXPECT_EQ(Caja(*w, "Total"), "1089,00");
        EXPECT_EQ(w->pImporteIVA, M("189"));
        EXPECT_EQ(w->pNetoGravado1CDto, M("900"));
        EXPECT_FALSE(w->mRecalcIVA);
    }
    // Letter case is ignored in the match, but a trailing blank makes it fail, and then the row
    // counts as an ordinary concept.
    for (const char* detalle : {"Recargo", "RECARGO", "Recargo "}) {
        SCOPED_TRACE(std::string("2: recargo de tarjeta con IVA, detalle '") + detalle + "'");
        ui::GridModel otros;
        otros.SetCols(ColOtrosConceptos::Columnas);
        otros.SetRows(3);
        otros.SetTextMatrix(1, ColOtrosConceptos::Detalle, "Flete");
        otros.SetTextMatrix(1, ColOtrosConceptos::ImporteSinIva, "1000");
        otros.SetTextMatrix(1, ColOtrosConceptos::Importe, "1210");
        otros.SetTextMatrix(2, ColOtrosConceptos::Detalle, detalle);
        otros.SetTextMatrix(2, ColOtrosConceptos::ImporteSinIva, "100");
        otros.SetTextMatrix(2, ColOtrosConceptos::Importe, "121");
        auto w = Venta();
        // The window keeps a pointer to this local grid, so the grid is declared first and
        // destroyed after the window.
        w->MSFlexGrid3 = &otros;
        w->pParcial = w->pNetoGravado = w->pNetoGravado1 = M("1100");
        w->pDescuento = 10;
        w->AseguraCarga();
        EXPECT_EQ(otros.Row(), 2) << "the grid is left on its last row";
        const bool cuenta = QString(detalle).trimmed() == detalle;
        // Only the matching row is added up, with tax included: 121, and nothing from the freight
        // row's 1210.
        EXPECT_EQ(w->mRecargoTarjeta, cuenta ? M("121") : Currency());
        EXPECT_EQ(Caja(*w, "ImpDescuento"), "110,00");
        EXPECT_EQ(Caja(*w, "SubTOTAL"), "990,00");
        // The surcharge is not discounted. Of the 1100, only 1000 takes the 10 %, giving 900, and
        // the 100 is added whole: net 1000, tax 210, total 1210. The discount and subtotal boxes
        // still show 110 and 990. Without a match the net is 990, the tax 207,90 and the total
        // 1197,90.
        EXPECT_EQ(Caja(*w, "NetoGravado"), cuenta ? "1000,00" : "990,00");
        EXPECT_EQ(Caja(*w, "ImporteIVA"), cuenta ? "210,00" : "207,90");
        EXPECT_EQ(Caja(*w, "Total"), cuenta ? "1210,00" : "1197,90");
    }
    {
        SCOPED_TRACE("3: anticipo mayor que el neto gravado");
        auto w = Venta();
        w->pParcial = M("800");
        w->pNetoGravado = M("500");
        w->pNetoGravado1 = Currency();
        w->pNetoNoGravado = M("300");
        w->pImporteFCAnticipo = M("600");
        w->AseguraCarga();
        // The advance of 600 first uses up the 500 of taxed net, and the remaining 100 comes off
        // the 300 untaxed, leaving 200. With no taxed net there is no tax, so the total is 200 as
        // well.
        EXPECT_EQ(Caja(*w, "NetoGravado"), "0,00");
        EXPECT_EQ(Caja(*w, "NetoNoGravado"), "200,00");
        EXPECT_EQ(Caja(*w, "SubTOTAL"), "200,00");
        EXPECT_EQ(Caja(*w, "Total"), "200,00");
        EXPECT_EQ(w->lblTotales[2]->Caption(), "(Incluye Anticipo: 600,00)  SUBTOTAL: ");
        EXPECT_EQ(w->lblTotales[2]->ForeColor(), ui::RGB(255, 255, 0));
    }
    {
        SCOPED_TRACE("4: dos centésimos contra lo que hay que cobrar");
        auto w = Venta();
        // An untaxed amount keeps tax and its rounding out of the comparison.
        w->pParcial = w->pNetoNoGravado = M("1000.01");
        w->pNetoGravado = w->pNetoGravado1 = Currency();
        w->AseguraCarga();
        w->TxtTot_Debitos->SetText("1000,00");
        w->CalcularTotales(false, false);
        // 1000,01 differs from the amount to collect by one cent, so the total adopts 1000,00.
        // Against 999,97 the gap is four cents and the computed figure stands.
        EXPECT_EQ(w->pTotal, M("1000"));
        EXPECT_EQ(Caja(*w, "Total"), "1000,00");
        w->TxtTot_Debitos->SetText("999,97");
        w->CalcularTotales(false, false);
        EXPECT_EQ(w->pTotal, M("1000.01"));
    }
    {
        SCOPED_TRACE("5: compra con descuentos en cascada 10 y 5");
        Config("UsaMultiplesDescuentosCompras", "SI");
        auto w = Venta();
        w->pEsProveedores = true;
        w->PorcMDescuento1 = 10;
        w->PorcMDescuento2 = 5;
        w->AseguraCarga();
        // Each discount applies to what the previous one left: 10 % of 1000 is 100, then 5 % of
        // 900 is 45. The variables hold the amount taken off, while the boxes of the same name
        // show what remains, 900 and 855. The sum is 145, not 150.
        EXPECT_EQ(w->ImpMDescuento1, M("100"));
        EXPECT_EQ(w->ImpMDescuento2, M("45"));
        EXPECT_EQ(Caja(*w, "ImpMDescuento1"), "900,00");
        EXPECT_EQ(Caja(*w, "ImpMDescuento2"), "855,00");
        EXPECT_EQ(Caja(*w, "PorcMDescuento1"), "10");
        EXPECT_EQ(w->lblTotalDescontado->Caption(), "145");
        EXPECT_EQ(Caja(*w, "Parcial"), "1000,00");
        // The taxed net variable is overwritten with the discounted figure, although the Parcial
        // box keeps the original 1000.
        EXPECT_EQ(w->pNetoGravado, M("855"));
        // The setting is stored outside the window and would still be on for the windows created
        // after this block.
        Config("UsaMultiplesDescuentosCompras", "");
    }
    {
        SCOPED_TRACE("6: alícuota de 10,5 y dos pasadas iguales");
        auto w = Venta();
        w->pAlicIVA = "10,5";
        w->AseguraCarga();
        EXPECT_EQ(Caja(*w, "AlicIva"), "10,50");
        EXPECT_EQ(Caja(*w, "ImporteIVA"), "105,00");
        // All the boxes are captured before and after a second run; a discount or tax applied on
        // top of its own result would show up as a difference.
        QStringList antes;
        for (ui::TextBox* t : w->TxtFields) antes << t->Text();
        w->mRecalcIVA = true;
        w->CalcularTotales(true, true);
        QStringList despues;
        for (ui::TextBox* t : w->TxtFields) despues << t->Text();
        EXPECT_EQ(antes, despues);
    }
    {
        SCOPED_TRACE("un importe fuera de rango no da una cifra falsa");
        auto w = Venta();
        w->AseguraCarga();
        // The load runs first with valid amounts, so the exception can only come from the explicit
        // call. Two maximum amounts cannot be added within the range of Currency, and the error
        // must leave CalcularTotales instead of a wrapped number.
        w->pNetoGravado = Currency::Max();
        w->pNetoNoGravado = Currency::Max();
        EXPECT_THROW(w->CalcularTotales(true, true), vb::VbError);
    }
}
