// Voucher totalling worked by hand: the line passes, the perceptions and the final-price
// recalculation, each case once for the total alone and once through the totals window; then
// the exchange with the window (decimals, cancel, payments kept, card totalling, the VAT book of
// a supplier voucher, the user's discount right) and the error routine.
#include "voucherdata/TotalesFixture.h"
#include "platform/vb/Conversions.h"
#include <QStringList>
#include <functional>

using namespace totalestest;

namespace {

// Totals whole vouchers built in the fixture's grids and checks both what clsTotales keeps and
// what it hands to FrmMvVentasTotales. Totalizar adds up the article, task and other-concept rows,
// spreads the VAT over rate slots, adds the perceptions and fills the window; if the window is
// accepted, or is not to be shown, the results are read back into the object. Where the window is
// shown, a test registers a callback before the call, because the figures sent can only be
// inspected while it is open. Grids, settings and tables have to be ready before Totalizar runs.
FrmMvVentasTotales* Ventana(QWidget* w) { return static_cast<FrmMvVentasTotales*>(w); }

}  // namespace

// Shortens the call to Totalizar over the three fixture grids by fixing the arguments that these
// tests seldom vary. Asking for the total alone overrides muestra, so that mode never asks for the
// window.
class TotalizarTest : public TotalesTest {
protected:
    // Totalizar as the save calls it, or for the total alone.
    void Totaliza(clsTotales& t, bool solo, const QString& letra = "A", const QString& cliente = "1",
                  const QString& percIB = "", const QString& percIVA = "", const QString& sucursal = "",
                  bool muestra = true, bool tarjeta = false) {
        // Totalizar sets this by reference when it takes the figures from the VAT book of a
        // supplier voucher. The helper drops it; the test of that book passes its own variable and
        // checks it.
        bool manual = false;
        t.Totalizar(&tareas, &articulos, &otros, cliente, letra, false, false, false, muestra && !solo, "NOENVIADO",
                    "", solo, percIB, percIVA, manual, "FC", sucursal, tarjeta);
    }
};

TEST_F(TotalizarTest, EjemplosResueltosAMano) {
    struct Caso {
        const char* nombre;
        const char* letra;
        const char* cliente;
        bool preciosFinales;
        // Adds the case's rows, perceptions and settings; the loop calls it after starting the
        // grids afresh and emptying the perception table.
        std::function<void(TotalizarTest&)> lineas;
        const char* percIB;
        const char* percIVA;
        const char* enLinea;
        const char* sucursal;
        const char* total;
        // Runs inside the open window, before anything is read back, so it sees the figures as
        // they were sent.
        std::function<void(const FrmMvVentasTotales&, const clsTotales&)> recibe;
    };
    const Caso casos[] = {
        {"1: letra A con exento y otro concepto", "A", "1", false,
         [](TotalizarTest& s) {
             // 200 less 10 % is 180 and its VAT 37.80. The next row gives 150 with 15.75, and the
             // third is exempt, so its 40 goes to the untaxed net whatever its rate says.
             s.Agrega(Articulo{"2", "100", "100", "10", "21"});
             s.Agrega(Articulo{"3", "50", "50", "", "10,5"});
             s.Agrega(Articulo{"1", "40", "40", "", "21", "-1"});
             // The freight joins the 21 % slot with the first article: net 180 + 200 = 380, VAT
             // 37.80 + 42 = 79.80. The voucher comes to 570 + 79.80 + 15.75 = 665.55.
             s.Otro("Flete", "200");
         },
         "", "", "", "", "665.55",
         [](const FrmMvVentasTotales& w, const clsTotales&) {
             EXPECT_EQ(w.pParcial, M("570"));
             EXPECT_EQ(w.pNetoGravado, M("530"));
             EXPECT_EQ(w.pNetoNoGravado, M("40"));
             EXPECT_EQ(w.pAlicIVA, "21,00");
             EXPECT_EQ(w.pImporteIVA, M("79.80"));
             EXPECT_EQ(w.pNetoGravado1, M("380"));
             EXPECT_EQ(w.pAlicIVA2, "10,50");
             EXPECT_EQ(w.pImporteIVA2, M("15.75"));
             EXPECT_EQ(w.pNetoGravado2, M("150"));
             EXPECT_EQ(w.pRepuestosSinIVA, M("370"));
             EXPECT_EQ(w.pOtrosSinIVA, M("200"));
             EXPECT_EQ(w.pNetoNOGravadoInsumos, M("40"));
             EXPECT_EQ(w.pImporteIvaOtrosC, M("42"));
         }},
        {"2: letra A, IVA de cuatro decimales", "A", "1", false,
         [](TotalizarTest& s) { s.Agrega(Articulo{"3", "82,64", "82,64", "", "21"}); }, "", "", "", "", "299.98",
         [](const FrmMvVentasTotales& w, const clsTotales& t) {
             // 3 x 82.64 is 247.92 and its VAT 52.0632. The slot is sent with two decimals, while
             // the VAT on supplies keeps four both in the window and in the object.
             EXPECT_EQ(w.pImporteIVA, M("52.06"));
             EXPECT_EQ(w.pNetoGravado, M("247.92"));
             EXPECT_EQ(w.pImporteIvaInsumos, M("52.0632"));
             EXPECT_EQ(t.mImporteIVAInsumos, M("52.0632"));
         }},
        {"3: letra B corrige al precio final", "B", "1", false,
         [](TotalizarTest& s) { s.Agrega(Articulo{"3", "100", "82,64", "", "21"}); }, "", "", "", "", "300",
         [](const FrmMvVentasTotales& w, const clsTotales&) {
             // Three units at a final price of 100 have to total 300, but 247.92 plus VAT gives
             // only 299.98. The net is therefore worked back from the final price, 300 / 1.21 =
             // 247.9339, and the VAT is the remaining 52.0661.
             EXPECT_EQ(w.pNetoGravado, M("247.9339"));
             EXPECT_EQ(w.pImporteIVA, M("52.0661"));
             // The subtotals follow the corrected net: the sales are booked with them.
             EXPECT_EQ(w.pParcial, M("247.9339"));
             EXPECT_EQ(w.pRepuestosSinIVA, M("247.93"));
         }},
        {"3: letra B con descuento en la línea: el total de la línea manda", "B", "1", false,
         [](TotalizarTest& s) { s.Agrega(Articulo{"7", "3500", "2892,56", "10", "21"}); }, "", "", "", "", "22050",
         [](const FrmMvVentasTotales& w, const clsTotales&) {
             // 24500 less the discount with its VAT, 2024,792 + 425,2063.
             EXPECT_EQ(w.pNetoGravado, M("18223.1419"));
             // The discounted final amount is 24500 - 2449.9983 = 22050.0017. Divided by 1.21 it
             // gives the net of 18223.1419, and the rest is VAT; the total rounds to 22050.
             EXPECT_EQ(w.pImporteIVA, M("3826.8598"));
         }},
        {"4: cuatro alícuotas, tres lugares", "A", "1", false,
         [](TotalizarTest& s) {
             // Slots are taken in order of appearance, so the fourth rate finds none left. Its 100
             // of net and 2.50 of VAT still count: 400 + 21 + 10.50 + 27 + 2.50 = 461.
             for (const char* a : {"21", "10,5", "27", "2,5"}) s.Agrega(Articulo{"1", "100", "100", "", a});
         },
         "", "", "", "", "461",
         [](const FrmMvVentasTotales& w, const clsTotales&) {
             EXPECT_EQ(w.pAlicIVA, "21,00");
             EXPECT_EQ(w.pAlicIVA2, "10,50");
             EXPECT_EQ(w.pAlicIVA3, "27,00");
             EXPECT_EQ(w.pImporteIVA, M("21"));
             EXPECT_EQ(w.pImporteIVA2, M("10.50"));
             EXPECT_EQ(w.pImporteIVA3, M("27"));
             EXPECT_EQ(w.pNetoGravado1 + w.pNetoGravado2 + w.pNetoGravado3, M("300"));
             EXPECT_EQ(w.pNetoGravado, M("400"));
         }},
        {"5: percepción de IVA sobre el mínimo", "A", "1", false,
         [](TotalizarTest& s) {
             s.Agrega(Articulo{"1", "1000", "1000", "", "21"});
             // The net of 1000 is above the minimum of 500, so 3 % is charged on the whole net and
             // not just on the excess: 30, for a total of 1000 + 210 + 30 = 1240.
             s.Percepcion("  10", "3", "500");
         },
         "", "10", "", "", "1240",
         [](const FrmMvVentasTotales& w, const clsTotales& t) {
             EXPECT_EQ(w.pPercepcionIVA, M("30"));
             EXPECT_EQ(w.pIdPercepIVA, "10");
             EXPECT_EQ(t.mPorcentajeRetIVA, M("3"));
         }},
        {"5: mínimo no superado, la línea RI no cuenta", "A", "1", false,
         [](TotalizarTest& s) {
             s.Agrega(Articulo{"1", "1000", "1000", "", "21"});
             // If this row entered the net, 1010 would pass the minimum and trigger the
             // perception, and the total would also rise above 1210.
             s.Otro("Percepción", "10", "2.1.3", "RI");
             // A net equal to the minimum does not reach the perception; it has to be greater. The
             // rate kept in the object is then zero too.
             s.Percepcion("  10", "3", "1000");
         },
         "", "10", "", "", "1210",
         [](const FrmMvVentasTotales& w, const clsTotales& t) {
             EXPECT_EQ(w.pPercepcionIVA, Currency());
             EXPECT_EQ(t.mPorcentajeRetIVA, Currency());
         }},
        {"6: ingresos brutos a la alícuota en línea", "A", "1", false,
         [](TotalizarTest& s) {
             s.Agrega(Articulo{"1", "1000", "1000", "", "21"});
             // The online rate of 3 given by the case replaces this 2.5, so the perception is 30
             // and not 25.
             s.Percepcion("  11", "2.5", "0");
         },
         "11", "", "3", "", "1240",
         [](const FrmMvVentasTotales& w, const clsTotales& t) {
             EXPECT_EQ(w.pPercepcionIBrutos, M("30"));
             EXPECT_EQ(t.mPorcentajeRetIB, M("3"));
         }},
        {"7: precios finales con ingresos brutos", "B", "1", true,
         [](TotalizarTest& s) {
             // The final price of 1230 has to hold both the 21 % VAT and the 2 % perception, so
             // the net is 1230 / 1.23 = 1000, with 210 and 20 on top. The price without VAT in the
             // row, 1230 / 1.21, is not the net that is sent.
             s.Agrega(Articulo{"1", "1230", "1016,5289", "", "21"});
             s.Percepcion("  11", "2", "0");
             s.Ajuste("PuntoVentaRentas", "1");
         },
         "11", "", "", "0001", "1230",
         [](const FrmMvVentasTotales& w, const clsTotales&) {
             EXPECT_EQ(w.pNetoGravado, M("1000"));
             EXPECT_EQ(w.pImporteIVA, M("210"));
             EXPECT_EQ(w.pNetoGravado1, M("1000"));
             EXPECT_EQ(w.pPercepcionIBrutos, M("20"));
         }},
        {"8: tarea de hora y media", "A", "1", false, [](TotalizarTest& s) { s.Tarea("1:30", "100", "21"); }, "", "",
         "", "", "181.5",
         [](const FrmMvVentasTotales& w, const clsTotales&) {
             // An hour and a half at 100 is a net of 150, and 21 % of it is 31.50. For the
             // customer in condition 2 a surcharge of 10.5 % of the same net adds 15.75, taking
             // 181.50 to 197.25.
             EXPECT_EQ(w.pImporteIVA, M("31.5"));
             EXPECT_EQ(w.pAlicIVA, "21,00");
             EXPECT_EQ(w.pServiciosSinIVA, M("150"));
             EXPECT_EQ(w.pImporteIVARec, Currency());
         }},
        {"8: la misma tarea a un cliente en condición 2", "A", "2", false,
         [](TotalizarTest& s) { s.Tarea("1:30", "100", "21"); }, "", "", "", "", "197.25",
         [](const FrmMvVentasTotales& w, const clsTotales&) { EXPECT_EQ(w.pImporteIVARec, M("15.75")); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Grillas();
        // Cases reuse the perception codes with other rates and minimums, so rows left from an
        // earlier case would change the result.
        Sql("DELETE FROM V_TA_PERCEPCION");
        Config("PreciosFinales", c.preciosFinales ? "SI" : "NO");
        // Set for each case, even when empty, because it is a global and the online rate of one
        // case would otherwise carry over to the next.
        ModIIBBRetPercOnLine::AlicuotaPercepcionOnLine = c.enLinea;
        c.lineas(*this);
        {
            // The first run asks for the total alone. The second uses the same grids with a new
            // object, so nothing the first run writes into the rows may change the total.
            clsTotales t;
            Totaliza(t, true, c.letra, c.cliente, c.percIB, c.percIVA, c.sucursal);
            EXPECT_EQ(t.mTotal, M(c.total));
            EXPECT_EQ(t.mTotalDebitos, t.mTotal);
            EXPECT_TRUE(t.FrmMvVTotales != nullptr);
        }
        {
            testenv::GtestOperator op;
            clsTotales t;
            // Returning without setting pAcepto counts as a cancel, which is why Aceptar is false
            // and the window is gone after the call. The callback refers to t and c, so both have
            // to outlive the call to Totaliza.
            op.ExpectShowModalWith("FrmMvVentasTotales", [&](QWidget* w) {
                c.recibe(*Ventana(w), t);
                return 0;
            });
            Totaliza(t, false, c.letra, c.cliente, c.percIB, c.percIVA, c.sucursal);
            EXPECT_FALSE(t.Aceptar);
            EXPECT_EQ(t.FrmMvVTotales, nullptr);
        }
    }
}

// Collects the odd rows in one voucher so that their effects on the net, the VAT slots and the
// total can be told apart.
TEST_F(TotalizarTest, PasadasDeLineas) {
    // Negative quantity without a rate: in the VAT total, in no slot; with rate 21 in its slot.
    Agrega(Articulo{"-1", "100", "100", "", ""});
    Agrega(Articulo{"-2", "100", "100", "", "21"});
    // A task of no time: VAT on its whole hourly price, no net.
    Tarea("", "100", "");
    // The card-surcharge row counts whatever its concept; a row without concept adds nothing else.
    Otro("", "5", " 43101 ");
    // Only this row has a concept, so 7 enters the net and 7 x 0.21 = 1.47 the VAT; the 5 of the
    // row above reaches neither.
    Otro("Recargo tarjeta", "7", "43101");
    testenv::GtestOperator op;
    clsTotales t;
    op.ExpectShowModalWith("FrmMvVentasTotales", [&](QWidget* w) {
        const FrmMvVentasTotales& v = *Ventana(w);
        EXPECT_EQ(v.pNetoGravado, M("-300") + M("7"));
        // The slot holds the VAT of the row with its own rate, of the task and of the surcharge.
        // The -21 of the row without a rate is missing here and appears only in the total.
        EXPECT_EQ(v.pImporteIVA, M("-42") + M("21") + M("1.47"));
        EXPECT_EQ(v.pNetoGravado1, M("-200") + M("7"));
        EXPECT_EQ(v.pImporteIvaServicios, M("21"));
        EXPECT_EQ(v.pServiciosSinIVA, Currency());
        return 0;
    });
    Totaliza(t, false);
    // VAT total: -21 (no slot) - 42 + 21 (task) + 1.47; net -300 + 7.
    EXPECT_EQ(t.mTotal, M("-21") - M("42") + M("21") + M("1.47") - M("300") + M("7"));
}

// A final price of 121 is compared with the net plus its VAT. 100.0001 gives about 121.0001, close
// enough to be left as it is; 100.01 gives 121.0121, so the net is corrected to 121 / 1.21 = 100.
TEST_F(TotalizarTest, CorreccionAlPrecioFinalConLetraB) {
    struct Caso {
        const char* sinIva;
        const char* neto;
        const char* iva;
    } casos[] = {{"100,0001", "100.0001", "21"}, {"100,01", "100", "21"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sinIva);
        Grillas();
        Agrega(Articulo{"1", "121", c.sinIva, "", "21"});
        testenv::GtestOperator op;
        clsTotales t;
        op.ExpectShowModalWith("FrmMvVentasTotales", [&](QWidget* w) {
            EXPECT_EQ(Ventana(w)->pNetoGravado, M(c.neto));
            EXPECT_EQ(Ventana(w)->pImporteIVA, M(c.iva));
            return 0;
        });
        Totaliza(t, false, "B");
    }
}

// Codes 99 and 98 have no row in the perception table. Both rates stay zero, and the final price
// of 1210 passes through unchanged.
TEST_F(TotalizarTest, CodigoDePercepcionSinFilaNoPercibeNiAvisa) {
    Config("PreciosFinales", "SI");
    Agrega(Articulo{"1", "1210", "1000", "", "21"});
    clsTotales t;
    Totaliza(t, true, "A", "1", "99", "98");
    EXPECT_EQ(t.mTotal, M("1210"));
    EXPECT_EQ(t.mPorcentajeRetIVA, Currency());
    EXPECT_EQ(t.mPorcentajeRetIB, Currency());
}

// With a single rate the perception is taken out of the final price. With two rates it is added on
// top instead: 121 + 110.50 = 231.50, plus 2 % of the net of 200.
TEST_F(TotalizarTest, VariasAlicuotasNoRecalculanPreciosFinales) {
    Config("PreciosFinales", "SI");
    Percepcion("  11", "2", "0");
    Agrega(Articulo{"1", "121", "100", "", "21"});
    Agrega(Articulo{"1", "110,5", "100", "", "10,5"});
    clsTotales t;
    Totaliza(t, true, "B", "1", "11", "", "0001");
    EXPECT_EQ(t.mTotal, M("231.5") + M("4"));
}

TEST_F(TotalizarTest, ModoProveedoresNoPercibeYDejaLasLineasRBSinRedondear) {
    Percepcion("  10", "3", "0");
    Agrega(Articulo{"1", "1000", "1000", "", "21"});
    Otro("Percepción IIBB", "1,2345", "2.1.4", "RB");
    clsTotales t;
    // In supplier mode the perception comes from the voucher's own RB row, so the 3 % row and the
    // code passed below have no effect.
    t.mEsProveedores = true;
    Totaliza(t, true, "A", "1", "", "10");
    EXPECT_EQ(t.mTotal, M("1211.23"));   // the gathered perception summed, the total rounded
    testenv::GtestOperator op;
    op.ExpectShowModalWith("FrmMvVentasTotales", [&](QWidget* w) {
        // The row's amount goes to the window with its four decimals; only the total, 1210 +
        // 1.2345, is rounded to 1211.23.
        EXPECT_EQ(Ventana(w)->pPercepcionIBrutos, M("1.2345"));
        EXPECT_EQ(Ventana(w)->pPercepcionIVA, Currency());
        return 0;
    });
    Totaliza(t, false, "A", "1", "", "10");
}

// The letter decides how many decimals of the nets are sent: four for B in either case, two for A.
// The services net always goes with two and the untaxed services net with four, so the loop checks
// these under every letter.
TEST_F(TotalizarTest, DecimalesDeLoQueSeEnvia) {
    // The last argument marks the task as exempt, which puts its 1000.1234 in the untaxed net
    // while the other row fills the taxed one.
    Tarea("1", "1000,1234", "", "1");
    Otro("Servicio", "1000,1234");
    for (const char* letra : {"B", "b", "A"}) {
        SCOPED_TRACE(letra);
        const bool b = QString(letra).compare("B", Qt::CaseInsensitive) == 0;
        testenv::GtestOperator op;
        clsTotales t;
        op.ExpectShowModalWith("FrmMvVentasTotales", [&](QWidget* w) {
            EXPECT_EQ(Ventana(w)->pNetoGravado, b ? M("1000.1234") : M("1000.12"));
            EXPECT_EQ(Ventana(w)->pServiciosSinIVA, M("1000.12"));
            EXPECT_EQ(Ventana(w)->pNetoNoGravado, b ? M("1000.1234") : M("1000.12"));
            EXPECT_EQ(Ventana(w)->pNetoNOGravadoServicios, M("1000.1234"));
            return 0;
        });
        Totaliza(t, false, letra);
    }
}

TEST_F(TotalizarTest, AceptarLeeLosResultadosYCancelarConservaLosAnteriores) {
    Agrega(Articulo{"1", "100", "100", "", "21"});
    testenv::GtestOperator op;
    clsTotales t;
    // An amount already set here takes the place of the rows' total in the window, which opens
    // with 50 although the article comes to 121.
    t.mTotalCobrarComanda = M("50");
    op.ExpectShowModalWith("FrmMvVentasTotales", [&](QWidget* w) {
        FrmMvVentasTotales& v = *Ventana(w);
        EXPECT_EQ(v.pTotal, M("50"));
        EXPECT_EQ(v.pTotalCobrarComanda, M("50"));
        EXPECT_TRUE(v.YaPaso);
        EXPECT_EQ(v.TcCtrol, "FC");
        // From here the callback plays the user: it types results into the window, and Totalizar
        // reads them only because pAcepto is set.
        v.pAcepto = true;
        v.pDescuento = 10;
        // The amounts have more decimals than are kept, to show the rounding on the way back:
        // 10.004 becomes 10, 108.906 becomes 108.91 and 1.235 becomes 1.24.
        v.pImporteDescuento = M("10.004");
        v.pTotal = M("108.906");
        v.pPercepcionIBrutos = M("1.235");
        v.TxtTot_Cobrado->SetText("108,9");
        // An empty box has to be read as zero and not fail in the conversion.
        v.TxtTot_Descuentos->SetText("");
        v.pImprimirRecibo = true;
        v.MpNombreEfectivo = "Efectivo";
        v.ChkNoPasarACosto->SetValue(ui::vbChecked);
        return 1;
    });
    Totaliza(t, false);
    EXPECT_TRUE(t.Aceptar);
    EXPECT_EQ(t.mDescuento, 10);
    EXPECT_EQ(t.mImporteDescuento, M("10"));
    EXPECT_EQ(t.mTotal, M("108.91"));
    EXPECT_EQ(t.mPercepcionIBrutos, M("1.24"));
    EXPECT_EQ(t.mTotalCobrado, M("108.9"));
    EXPECT_EQ(t.mTotalDescuentos, Currency());
    EXPECT_TRUE(t.mImprimirRecibo);
    EXPECT_TRUE(t.mNoTrasladarDtoACosto);
    EXPECT_EQ(t.MpNombreEfectivo, "Efectivo");
    EXPECT_EQ(t.FrmMvVTotales, nullptr);

    // The second round reuses the same object and cancels. The discount and the amount collected
    // from the accepted round survive, but the total is the new 2 x 121 = 242 and the request to
    // print a receipt is reset.
    Agrega(Articulo{"1", "100", "100", "", "21"});
    op.ExpectShowModalWith("FrmMvVentasTotales", [&](QWidget*) { return 0; });
    Totaliza(t, false);
    EXPECT_FALSE(t.Aceptar);
    EXPECT_EQ(t.mDescuento, 10);
    EXPECT_EQ(t.mTotalCobrado, M("108.9"));
    EXPECT_EQ(t.mTotal, M("242"));   // the lines' total, set before the window
    EXPECT_FALSE(t.mImprimirRecibo);
}

// Payments loaded in the window are needed when the voucher is saved, so the object keeps the
// window, hidden, instead of dropping it. Without payments it is released as usual.
TEST_F(TotalizarTest, VentanaConPagosQuedaOcultaParaLaGrabacion) {
    Agrega(Articulo{"1", "100", "100", "", "21"});
    testenv::GtestOperator op;
    clsTotales t;
    op.ExpectShowModalWith("FrmMvVentasTotales", [&](QWidget* w) {
        Ventana(w)->pAcepto = true;
        Ventana(w)->pCargoMediosDePago = true;
        return 1;
    });
    Totaliza(t, false);
    EXPECT_TRUE(t.mTienePagos);
    // An assertion that ends the test, because the next line dereferences the pointer.
    ASSERT_NE(t.FrmMvVTotales, nullptr);
    EXPECT_FALSE(t.FrmMvVTotales->isVisible());
    // The next totalling to be shown starts without payments.
    op.ExpectShowModalWith("FrmMvVentasTotales", [&](QWidget* w) {
        Ventana(w)->pAcepto = true;
        Ventana(w)->pCargoMediosDePago = false;
        return 1;
    });
    Totaliza(t, false);
    EXPECT_FALSE(t.mTienePagos);
    EXPECT_EQ(t.FrmMvVTotales, nullptr);
}

// The card argument wins over muestra: the window is filled and read back but never opened, and
// the result counts as accepted. The 121 is also left in mTotalCobrarComanda.
TEST_F(TotalizarTest, TotalizacionDeTarjetaLeeSinMostrar) {
    Agrega(Articulo{"1", "100", "100", "", "21"});
    testenv::GtestOperator op;   // no window expected
    clsTotales t;
    Totaliza(t, false, "A", "1", "", "", "", true, true);
    EXPECT_TRUE(t.Aceptar);
    EXPECT_EQ(t.mTotalCobrarComanda, M("121"));
    EXPECT_EQ(t.mTotal, M("121"));   // read back from the window's pTotal
    EXPECT_EQ(t.FrmMvVTotales, nullptr);
}

TEST_F(TotalizarTest, SinMostrarLaVentanaLeeLoQueEnvio) {
    Agrega(Articulo{"2", "100", "100", "", "21"});
    clsTotales t;
    // Neither the total alone nor a shown window: the figures still go through the window object,
    // and what was sent comes back as if accepted.
    Totaliza(t, false, "A", "1", "", "", "", false);
    EXPECT_TRUE(t.Aceptar);
    EXPECT_EQ(t.mNetoGravado, M("200"));
    EXPECT_EQ(t.mImporteIVA, M("42"));
    EXPECT_EQ(t.mAlicIVA, "21,00");
    EXPECT_EQ(t.mRepuestosSinIVA, M("200"));
    EXPECT_EQ(t.FrmMvVTotales, nullptr);
}

TEST_F(TotalizarTest, ComprobanteDeProveedorModificadoTomaElLibroDeIva) {
    Sql("INSERT INTO LIBROIVACOMPRAS (cuenta, tc, sucursal, numero, letra, LIVA_TOTAL, liva_impnetograv, "
        "LIVA_ImpNetoNGrav, Liva_AlicIva, Liva_ImpIva, Liva_Exento, Liva_Ret_IBtos, Liva_Ret_Perc) "
        "VALUES ('5', 'FC  ', '0001', '00000042', 'A', 1250, 1000, 20, 21, 210, 5, 15, 0)");
    // The first number has a row in the book and the second has none, with the rest of the key
    // equal. A match has to set manual and supply every amount; a miss has to leave them at zero.
    for (const char* numero : {"00000042", "00000043"}) {
        SCOPED_TRACE(numero);
        const bool hay = QString(numero) == "00000042";
        clsTotales t;
        t.mEsProveedores = t.mEsModificacion = true;
        t.mProveedor = "5";
        t.mTc = "FC  ";
        t.mSucursal = "0001";
        t.mNumero = numero;
        t.mLetra = "A";
        bool manual = false;
        // There are no grids at all, so the amounts can only come from the book.
        t.Totalizar(nullptr, nullptr, nullptr, "1", "A", false, false, false, false, "5", "", false, "", "", manual,
                    "FC", "0001", false);
        EXPECT_EQ(manual, hay);
        EXPECT_EQ(t.mNetoGravado, hay ? M("1000") : Currency());
        EXPECT_EQ(t.mNetoNoGravado, hay ? M("20") : Currency());
        EXPECT_EQ(t.mImporteIVA, hay ? M("210") : Currency());
        EXPECT_EQ(t.mImpuestoInterno, hay ? M("5") : Currency());
        EXPECT_EQ(t.mPercepcionIBrutos, hay ? M("15") : Currency());
        // Without a book row the rate is 0; reading the payment totals loads the window, whose
        // load puts the general rate in place of a zero rate.
        EXPECT_EQ(t.mAlicIVA, "21");
    }
}

TEST_F(TotalizarTest, DescuentosEnCascadaDelProveedor) {
    Config("UsaMultiplesDescuentosCompras", "SI");
    Sql("INSERT INTO C_PROVEEDORES_CCOMPRA (IDPROVEEDOR, IDCOND_CPRA_VTA, PorDto1, PorDto2, PorDto3, PorDto4, PorDto5) "
        "VALUES ('5', '   2', 10, 5, 2.5, 0, 0)");
    // Condition 2 has a row, stored with padding, and its percentages replace the ones in the
    // object. Condition 3 has none, so the 1 set beforehand stays and the third discount is still
    // zero.
    for (const char* condicion : {"2", "3"}) {
        SCOPED_TRACE(condicion);
        clsTotales t;
        t.mEsProveedores = true;
        t.MPorcMDescuento1 = 1;
        bool manual = false;
        t.Totalizar(nullptr, &articulos, nullptr, "1", "A", false, false, false, false, "5", condicion, false, "", "",
                    manual, "FC", "", false);
        EXPECT_EQ(t.MPorcMDescuento1, QString(condicion) == "2" ? 10 : 1);
        EXPECT_EQ(t.MPorcMDescuento3, QString(condicion) == "2" ? 2.5 : 0);
    }
}

// The user's right governs the discount and rate boxes only; the total box stays enabled for both
// users.
TEST_F(TotalizarTest, ElDerechoDeDescuentosDelUsuarioHabilitaLasCajas) {
    struct Caso {
        const char* usuario;
        bool habilitadas;
    } casos[] = {{"cajero", false}, {"admin", true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.usuario);
        // The user is a global, set before the object and its window exist.
        ModGlobal::gUsuarioLogeado = c.usuario;
        testenv::GtestOperator op;
        clsTotales t;
        op.ExpectShowModalWith("FrmMvVentasTotales", [&](QWidget* w) {
            for (const char* campo : {"PorcentDescuento", "ImpDescuento", "AlicIva", "AlicIvaRec", "AlicIva2"})
                EXPECT_EQ(Ventana(w)->Campo(campo)->Enabled(), c.habilitadas) << campo;
            EXPECT_TRUE(Ventana(w)->Campo("TOTAL")->Enabled());
            return 0;
        });
        Totaliza(t, false);
    }
}

// With mOcultarTotales set, the first tab of the window has to be hidden by the time it opens.
TEST_F(TotalizarTest, TotalesOcultosPreparanLaVentana) {
    Agrega(Articulo{"1", "100", "100", "", "21"});
    testenv::GtestOperator op;
    clsTotales t;
    t.mOcultarTotales = true;
    op.ExpectShowModalWith("FrmMvVentasTotales", [&](QWidget* w) {
        EXPECT_FALSE(Ventana(w)->SSTab1->isTabVisible(0));
        return 0;
    });
    Totaliza(t, false);
}

TEST_F(TotalizarTest, ImporteFueraDeRangoVaALaRutinaDeErrores) {
    // The quantity times the price is 10^15, beyond the roughly 9.22 x 10^14 that a Currency can
    // hold, so this row overflows while the next one is ordinary.
    Agrega(Articulo{"1000000000000", "1000", "1000", "", "21"});
    Agrega(Articulo{"1", "100", "100", "", "21"});
    {
        testenv::GtestOperator op;
        // Ignore carries on with the following row, so the total is the 121 of the second article
        // alone.
        op.ExpectErrorDialog(ui::vbIgnore);
        clsTotales t;
        Totaliza(t, true);
        EXPECT_EQ(op.Seen().front().routine, "Totalizar");
        EXPECT_EQ(t.mTotal, M("121"));   // the line that failed is left out whole
    }
    {
        testenv::GtestOperator op;
        // Abort leaves Totalizar at once, and the 5 set beforehand shows that no total was
        // written.
        op.ExpectErrorDialog(ui::vbAbort);
        clsTotales t;
        t.mTotal = M("5");
        Totaliza(t, true);
        EXPECT_EQ(t.mTotal, M("5"));   // abandoned before any total was set
    }
}

// The object keeps what each article row added from one totalling to the next: after a row, the
// rows or what the rows' parts depend on changed, it answers as a new object does.
TEST_F(TotalizarTest, OtraVezTrasUnCambioComoUnObjetoNuevo) {
    struct Parametros {
        QString letra = "B", cliente = "1";
        bool exentos = false;
    };
    // Totals without opening the window and joins the results into one text, so that a single
    // comparison covers them all and a failure shows every figure.
    const auto resultado = [&](clsTotales& t, const Parametros& p) {
        bool manual = false;
        t.Totalizar(&tareas, &articulos, &otros, p.cliente, p.letra, false, p.exentos, false, false, "NOENVIADO", "",
                    false, "", "", manual, "FC", "", false);
        return QStringList{vb::CStr(t.mTotal), vb::CStr(t.mRepuestosSinIVA), vb::CStr(t.mImporteNetoDelIVA),
                           vb::CStr(t.mImporteNetoDelIVA1), vb::CStr(t.mImporteNetoDelIVA2), vb::CStr(t.mImporteIVA),
                           vb::CStr(t.mImporteIVA2), vb::CStr(t.mImporteIVA3), vb::CStr(t.mImporteIVARec),
                           t.mAlicIVA, t.mAlicIVA2, t.mAlicIVA3, vb::CStr(t.mNetoNOGravadoInsumos),
                           vb::CStr(t.mImporteIVAInsumos), vb::CStr(t.mTotalBL)}
            .join(" | ");
    };
    struct Caso {
        const char* nombre;
        std::function<void(TotalizarTest&, Parametros&)> cambia;
        // Changes to the object itself have to be made on both objects, or the new one would be
        // totalled under other conditions than the kept one. The default does nothing, for cases
        // that change only the grid, the parameters or a global.
        std::function<void(clsTotales&)> ajusta = [](clsTotales&) {};   // on the kept and the new object
    };
    const Caso casos[] = {
        {"a quantity", [](TotalizarTest& s, Parametros&) { s.articulos.SetTextMatrix(2, ColArticulos::Cantidad, "5"); }},
        {"a row removed", [](TotalizarTest& s, Parametros&) { s.articulos.RemoveItem(1); }},
        {"a row put first",
         [](TotalizarTest& s, Parametros&) {
             // Inserting at the top moves every other row down one place, so parts remembered by
             // position would belong to the wrong rows. The new rate of 27 also comes first and
             // shifts the slots.
             s.articulos.AddItem(QString(), 1);
             s.articulos.SetTextMatrix(1, ColArticulos::IdArticulo, "N1");
             for (int col : {ColArticulos::Cantidad, ColArticulos::Importe, ColArticulos::ImporteSinIva})
                 s.articulos.SetTextMatrix(1, col, "7");
             s.articulos.SetTextMatrix(1, ColArticulos::AlicIva, "27");
         }},
        {"the grid filled again with as many rows",
         [](TotalizarTest& s, Parametros&) {
             // Keeps only the heading row. Five articles go back in, the same number as before, so
             // the row count alone cannot reveal the change.
             s.articulos.SetRows(1);
             for (const char* a : {"27", "21", "10,5", "2,5", "21"}) s.Agrega(Articulo{"1", "100", "100", "", a});
         }},
        {"the letter", [](TotalizarTest&, Parametros& p) { p.letra = "A"; }},
        {"the customer's condition", [](TotalizarTest&, Parametros& p) { p.cliente = "2"; }},
        {"articles exempt", [](TotalizarTest&, Parametros& p) { p.exentos = true; }},
        {"packages counted in their own column", [](TotalizarTest&, Parametros&) { ModGlobal::gUnidadBL = "BL"; }},
        {"a voucher type without correction", [](TotalizarTest&, Parametros&) {}, [](clsTotales& t) { t.mTc = "FP"; }},
        {"the general rate", [](TotalizarTest&, Parametros&) {}, [](clsTotales& t) { t.gAlicIVA = 27; }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Grillas();
        // One case sets this global, so it is cleared before each case and again after the loop,
        // for the tests that follow.
        ModGlobal::gUnidadBL.clear();
        Agrega(Articulo{"2", "100", "100", "10", "21"});
        Agrega(Articulo{"3", "50", "50", "", "10,5"});
        Agrega(Articulo{"1", "40", "40", "", "21", "-1"});
        Agrega(Articulo{"3", "100", "82,64", "", "21"});
        // This row has no rate of its own and falls back on the general one, so the case that
        // changes the general rate has something to act on.
        Agrega(Articulo{"1", "10", "10", "", ""});
        Parametros p;
        clsTotales guardado;
        // The first totalling fills what the object remembers; without it the second would have
        // nothing outdated to reuse.
        const QString antes = resultado(guardado, p);
        c.cambia(*this, p);
        c.ajusta(guardado);
        const QString despues = resultado(guardado, p);
        clsTotales nuevo;
        c.ajusta(nuevo);
        EXPECT_EQ(despues, resultado(nuevo, p));
        // A change without any effect would let the comparison above pass even if the object had
        // reused its old parts.
        EXPECT_NE(despues, antes);   // the change shows
    }
    ModGlobal::gUnidadBL.clear();
}
