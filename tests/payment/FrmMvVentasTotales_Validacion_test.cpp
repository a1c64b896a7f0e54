// The totals boxes' validation (refusals, what is stored, when the totals are recomputed), the
// default payment and the change label, and the repeated-cheque check.
#include "payment/TotalesVentanaFixture.h"
#include "platform/ui/VbColor.h"

using namespace totalesventana;

namespace {

// Types values into the boxes of a loaded window, runs CampoValida on them, and checks the dialog,
// the stored variable and the recomputed boxes. Valida wraps that sequence for ordinary refusals
// and acceptances; runtime errors are driven by hand because they need another answer than OK. The
// outcome is read from mCampoInvalido, while mAceptando and pEsProveedores change what a valid
// entry sets off. The last tests leave the boxes aside and work on the payment grid, comparing
// what is owed with what is paid. Expected dialogs must be queued before the call that raises
// them.
constexpr const char* kTitulo = "Aviso al operador!!";

// Validates the box `campo` holding `texto`; a non-empty `mensaje` is the refusal expected.
bool Valida(testenv::GtestOperator& op, FrmMvVentasTotales& w, const char* campo, const QString& texto,
            const char* mensaje = "") {
    ui::TextBox* c = w.Campo(QString::fromLatin1(campo));
    c->SetText(texto);
    // Counting the dialogs beforehand lets the checks below demand exactly one new one for a
    // refusal and none for an acceptance.
    const size_t vistos = op.Seen().size();
    if (*mensaje) op.ExpectMsgBox(ui::vbOK, QString::fromUtf8(mensaje));
    w.CampoValida(c);
    if (*mensaje) {
        EXPECT_EQ(op.Seen().size(), vistos + 1);
        // The check above does not stop the function, so this guard avoids reading a last dialog
        // that never came or belongs to an earlier call.
        if (op.Seen().size() > vistos) {
            EXPECT_EQ(op.LastSeen().prompt, QString::fromUtf8(mensaje));
            EXPECT_EQ(op.LastSeen().title, kTitulo);
            // The style also carries the button bits, so only the critical icon's bits are
            // compared.
            EXPECT_EQ(op.LastSeen().style & ui::vbCritical, ui::vbCritical);
        }
        EXPECT_TRUE(w.mCampoInvalido) << campo << " " << texto.toStdString();
        // Only emptiness is compared, because a refusal may rewrite the box: a refused 5 in
        // PorcentDescuento2 turns into 0,00.
        EXPECT_EQ(c->Text().trimmed().isEmpty(), texto.trimmed().isEmpty()) << "a refused value stays";
    } else {
        // On this path the flag is not checked, only returned, so the caller has to test the
        // result.
        EXPECT_EQ(op.Seen().size(), vistos) << campo << " " << texto.toStdString();
    }
    return !w.mCampoInvalido;
}

}  // namespace

TEST_F(VentanaTest, AlicuotasDeIva) {
    testenv::GtestOperator op;
    auto w = Venta();
    w->AseguraCarga();
    // Letter case and blanks of the data field do not matter.
    w->Campo("AlicIva")->SetDataField(" alicIVA ");
    EXPECT_TRUE(Valida(op, *w, "AlicIva", "0"));
    // The rate is stored as the formatted text of the box, two decimals included.
    EXPECT_EQ(w->pAlicIVA, "0,00");
    EXPECT_EQ(Caja(*w, "ImporteIVA"), "0,00");
    // The upper limit is included: 100 % of the 1000 net gives a tax of 1000. The values in the
    // loop below fall outside the range.
    EXPECT_TRUE(Valida(op, *w, "AlicIva", "100"));
    EXPECT_EQ(w->pImporteIVA, M("1000"));
    for (const char* mal : {"100.5", "-1"})
        EXPECT_FALSE(Valida(op, *w, "AlicIva", mal, "La Alicuota de Iva debe ser mayor a cero y menor o igual a 100"));
    EXPECT_TRUE(Valida(op, *w, "AlicIva", "21"));
    EXPECT_EQ(Caja(*w, "Total"), "1210,00");
    // The same rate again: nothing is recomputed (a changed box stays as it is).
    w->Campo("Total")->SetText("5,00");
    EXPECT_TRUE(Valida(op, *w, "AlicIva", "21,00"));
    EXPECT_EQ(Caja(*w, "Total"), "5,00");
    EXPECT_FALSE(Valida(op, *w, "alicivarec", "x", "Ingrese un número, por ejemplo 1234,56"));
    // A box without a case leaves everything as it was.
    EXPECT_TRUE(Valida(op, *w, "SubTOTAL", "abc"));
    EXPECT_TRUE(Valida(op, *w, "ITC", ""));
}

TEST_F(VentanaTest, DescuentoGeneral) {
    testenv::GtestOperator op;
    auto w = Venta();
    w->AseguraCarga();
    // An empty percentage is refused here, whereas an empty discount amount is taken as zero in
    // the next test.
    EXPECT_FALSE(Valida(op, *w, "PorcentDescuento", "", "Ingrese un número, por ejemplo 1234,56"));
    EXPECT_FALSE(Valida(op, *w, "PorcentDescuento", "150", "El Porcentaje debe ser >= 0 y <= 100"));
    ModGlobal::gMaxDto = M("10");
    // A refusal does not roll the value back: pDescuento already holds 12. Code that follows must
    // look at mCampoInvalido and not at the variable.
    EXPECT_FALSE(Valida(op, *w, "PorcentDescuento", "12", "* No se puede ingresar un descuento mayor al  10 %"));
    EXPECT_EQ(w->pDescuento, 12) << "stored before the maximum is tested";
    EXPECT_EQ(w->mAntPorcentDescuento, "12");
    EXPECT_TRUE(Valida(op, *w, "PorcentDescuento", "100"));
    EXPECT_EQ(Caja(*w, "Total"), "0,00");
    EXPECT_TRUE(Valida(op, *w, "PorcentDescuento", "10"));
    // 10 equals the maximum and passes: 1000 - 100 = 900, plus 189 of tax.
    EXPECT_EQ(Caja(*w, "Total"), "1089,00");
    w->pEsProveedores = true;
    // The same 12 % that was refused on the sale passes on a purchase.
    EXPECT_TRUE(Valida(op, *w, "PorcentDescuento", "12"));
}

TEST_F(VentanaTest, ImporteDeDescuento) {
    testenv::GtestOperator op;
    auto w = Venta();
    w->pParcial = w->pNetoGravado = w->pNetoGravado1 = M("100");
    w->AseguraCarga();
    EXPECT_EQ(Caja(*w, "TOTAL"), "121,00");
    EXPECT_TRUE(Valida(op, *w, "ImpDescuento", ""));
    EXPECT_EQ(w->pDescuento, 0);
    EXPECT_FALSE(Valida(op, *w, "ImpDescuento", "x", "Ingrese un número, por ejemplo 1234,56"));
    // The amount is turned into a percentage of the total with tax, 12,10 / 121 = 10 %. That
    // percentage is then applied to the partial amount of 100, so the box ends with 10,00 and not
    // with what was typed.
    EXPECT_TRUE(Valida(op, *w, "ImpDescuento", "12,10"));
    EXPECT_EQ(Caja(*w, "PorcentDescuento"), "10,00");
    EXPECT_EQ(w->pDescuento, 10);
    EXPECT_EQ(Caja(*w, "ImpDescuento"), "10,00") << "the discount on the partial amount";
    // A zero total: the division goes to the error dialog; ignored, the percentage is 0.
    w->Campo("TOTAL")->SetText("0,00");
    // Answering Ignore lets the validation go on after the failed division. Valida is not used
    // because this dialog carries the routine's name in its title, not the refusal title.
    op.ExpectMsgBox(ui::vbIgnore, "División por cero");
    w->Campo("ImpDescuento")->SetText("5");
    w->CampoValida(w->Campo("ImpDescuento"));
    EXPECT_TRUE(op.LastSeen().title.contains("CampoValida"));
    EXPECT_EQ(Caja(*w, "PorcentDescuento"), "0,00");
    EXPECT_EQ(w->pDescuento, 0);
}

TEST_F(VentanaTest, DescuentosPorTipoTotalYNetos) {
    testenv::GtestOperator op;
    auto w = Venta();
    // With no parts and 1000 of services, each of the two percentages has a different base to work
    // on.
    w->pRepuestosSinIVA = Currency();
    w->pServiciosSinIVA = M("1000");
    w->AseguraCarga();
    // A percentage on a zero base is refused and the box goes back to 0,00. Zero itself passes,
    // since it asks for no discount.
    EXPECT_FALSE(Valida(op, *w, "PorcentDescuento2", "5", "No puede descontar Articulos porque el Importe es 0.00"));
    EXPECT_EQ(Caja(*w, "PorcentDescuento2"), "0,00");
    EXPECT_TRUE(Valida(op, *w, "PorcentDescuento2", "0"));
    EXPECT_TRUE(Valida(op, *w, "PorcentDescuento1", "10"));
    // 10 % of the 1000 in services is 100, and the partial amount drops to 900.
    EXPECT_EQ(w->pImporteDescuento1, M("100"));
    EXPECT_EQ(Caja(*w, "Parcial"), "900,00");
    // While accepting: stored and flagged, not recomputed.
    w->mAceptando = true;
    EXPECT_TRUE(Valida(op, *w, "PorcentDescuento1", "20"));
    EXPECT_EQ(w->pDescuento1, 20);
    // The raised flag leaves the tax pending for the next computation. Parcial still reads 900,00,
    // where a recomputation at 20 % would have given 800,00.
    EXPECT_TRUE(w->mRecalcIVA);
    EXPECT_EQ(Caja(*w, "Parcial"), "900,00");
    w->mAceptando = false;

    EXPECT_FALSE(Valida(op, *w, "TOTAL", "x", "Ingrese un número, por ejemplo 1234,56"));
    EXPECT_TRUE(Valida(op, *w, "TOTAL", "-1"));
    EXPECT_EQ(Caja(*w, "TOTAL"), "-1,00") << "locked: reformatted";
    // The sign is only tested on an unlocked box, so the same -1 that was just reformatted is now
    // refused.
    w->Campo("TOTAL")->SetLocked(false);
    EXPECT_FALSE(Valida(op, *w, "TOTAL", "-1", "Debe ingresar un positivo."));

    // An amount beyond the money range goes to the error dialog, never to a figure.
    w->pEsProveedores = true;
    // Abort ends the validation at the failing statement, unlike Ignore, which continues. The call
    // is made by hand because Valida would queue an OK.
    op.ExpectMsgBox(ui::vbAbort, "Desbordamiento");
    w->Campo("PercepIVA")->SetText("99999999999999999999");
    w->CampoValida(w->Campo("PercepIVA"));
    EXPECT_TRUE(w->mCampoInvalido) << "an abandoned check is not an accepted one";
    // The conversion failed before anything was assigned, so the perception keeps its zero.
    EXPECT_EQ(w->pPercepcionIVA, Currency());
}

TEST_F(VentanaTest, NetosDeCompras) {
    testenv::GtestOperator op;
    auto w = Venta();
    w->pEsProveedores = true;
    w->AseguraCarga();
    EXPECT_EQ(Caja(*w, "ImporteIVA"), "210,00");
    // In step with the subtotal: the same value changes nothing.
    EXPECT_TRUE(Valida(op, *w, "NetoGravado", "1000,00"));
    EXPECT_EQ(w->mBaseNetoGravado, M("1000"));
    // Out of step: stored and recomputed, also while accepting.
    w->Campo("SubTOTAL")->SetText("1,00");
    // This flag holds back the recomputation for the discount percentages, but not for a net that
    // is out of step.
    w->mAceptando = true;
    EXPECT_TRUE(Valida(op, *w, "NetoGravado", "500"));
    EXPECT_EQ(w->pNetoGravado, M("500"));
    EXPECT_EQ(w->mBaseNetoGravado, M("500"));
    EXPECT_EQ(Caja(*w, "NetoGravado"), "500,00");
    w->mAceptando = false;
    // The typed tax is kept as it stands; 21 % of the 500 net would have been 105.
    EXPECT_TRUE(Valida(op, *w, "ImporteIVA", "100"));
    EXPECT_EQ(w->pImporteIVA, M("100"));
    EXPECT_FALSE(Valida(op, *w, "PercepIB", "x", "Ingrese un número, por ejemplo 1234,56"));
    EXPECT_TRUE(Valida(op, *w, "PercepIB", "30"));
    EXPECT_EQ(w->mTotalRetIB, M("30"));
    // On a purchase the services subtotal is stored. The next test shows that a sale accepts the
    // same box without storing it.
    EXPECT_TRUE(Valida(op, *w, "SubServicios", "250"));
    EXPECT_EQ(w->pServiciosSinIVA, M("250"));
}

TEST_F(VentanaTest, DescuentosEnCascadaYSubtotales) {
    testenv::GtestOperator op;
    Config("UsaMultiplesDescuentosCompras", "SI");
    auto w = Venta();
    w->pEsProveedores = true;
    w->AseguraCarga();
    EXPECT_TRUE(Valida(op, *w, "PorcMDescuento3", "10"));
    EXPECT_EQ(w->PorcMDescuento3, 10);
    // The first two discounts are zero, so the third applies to the full 1000 and the box shows
    // the 900 that remains.
    EXPECT_EQ(Caja(*w, "ImpMDescuento3"), "900,00");
    EXPECT_FALSE(Valida(op, *w, "PorcMDescuento3", "diez", "Ingrese un número, por ejemplo 1234,56"));
    // Text that is not a number is refused before anything is stored, so the earlier 10 survives.
    // This differs from the general discount's maximum, which is tested after storing.
    EXPECT_EQ(w->PorcMDescuento3, 10);
    EXPECT_TRUE(Valida(op, *w, "PorcMDescuento3", "150")) << "no range here";
    EXPECT_EQ(w->PorcMDescuento3, 150);
    w->mAceptando = true;
    // The x is a marker that a recomputation would replace with an amount.
    w->Campo("ImpMDescuento3")->SetText("x");
    EXPECT_TRUE(Valida(op, *w, "PorcMDescuento3", "10"));
    EXPECT_EQ(Caja(*w, "ImpMDescuento3"), "x") << "stored without recomputing while accepting";
    w->mAceptando = false;
    w->pEsProveedores = false;
    EXPECT_TRUE(Valida(op, *w, "SubServicios", "300"));
    // The entry passes without a dialog, but on a sale it never reaches the variable.
    EXPECT_EQ(w->pServiciosSinIVA, Currency());
}

TEST_F(VentanaTest, PagoPropuestoYVuelto) {
    // Each row gives a state of the window and grid, then the label, row count and entry boxes
    // expected after MediosPagoDefault.
    struct Caso {
        const char* nombre;
        bool aceptando;
        bool proveedores;
        const char* contado;
        const char* debitos;
        const char* cobrado;
        const char* fila1;   // amount paid in row 1 ("" none)
        int filasExtra;      // filled rows added after row 1
        const char* vuelto;
        long fondo;
        int filas;           // grid rows after the call
        const char* aux1;
        const char* aux2;
    };
    // The pending amount is debitos less cobrado. A positive one reads as Faltante on black, zero
    // or negative as Su vuelto on red. The cash account is proposed only on a sale with an account
    // set and no payment in the grid yet: 1500 goes to the entry boxes. With 1800 owed and 2000
    // paid, the -200 gets a row of its own. With 1000 paid over two rows, 800 is missing and
    // nothing is proposed.
    const Caso casos[] = {
        {"aceptando no cambia nada", true, false, "1", "1500", "0", "", 0, "previo", ui::vbBlue, 2, "", ""},
        {"nada pendiente", false, false, "1", "1000", "1000", "1000", 0, "Su vuelto: 0,00", ui::vbRed, 2, "", ""},
        {"compras: sólo el rótulo", false, true, "1", "1500", "0", "", 0, "Faltante: 1500,00", ui::vbBlack, 2, "", ""},
        {"sin cuenta de contado", false, false, " ", "1500", "0", "", 0, "Faltante: 1500,00", ui::vbBlack, 2, "", ""},
        {"grilla nueva", false, false, "1", "1500", "0", "", 0, "Faltante: 1500,00", ui::vbBlack, 2, "1", "1500"},
        {"vuelto de 200", false, false, "1", "1800", "2000", "2000", 0, "Su vuelto: 200,00", ui::vbRed, 3, "", ""},
        {"faltante con las filas llenas", false, false, "1", "1800", "1000", "500", 1, "Faltante: 800,00", ui::vbBlack,
         3, "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testenv::GtestOperator op;
        auto w = Venta();
        w->AseguraCarga();
        ui::GridModel& g = *w->MSFlexGrid2;
        // These boxes are cleared after the load, so anything found in them later was put there by
        // MediosPagoDefault.
        w->TxtAux1->SetText("");
        w->TxtAux2->SetText("");
        // The old caption and the blue background are markers for the accepting case, which must
        // leave both untouched.
        w->lblVuelto->SetCaption("previo");
        w->lblVuelto->SetBackColor(ui::vbBlue);
        w->mAceptando = c.aceptando;
        w->pEsProveedores = c.proveedores;
        w->mMedioPagoContado = c.contado;
        w->TxtTot_Debitos->SetText(c.debitos);
        w->TxtTot_Cobrado->SetText(c.cobrado);
        if (*c.fila1) {
            g.SetTextMatrix(1, ColMediosPago::Cpte, "2");
            g.SetTextMatrix(1, ColMediosPago::Importe, c.fila1);
        }
        for (int i = 0; i < c.filasExtra; ++i) {
            g.SetRows(g.Rows() + 1);
            g.SetTextMatrix(g.Rows() - 1, ColMediosPago::Cpte, "3");
            g.SetTextMatrix(g.Rows() - 1, ColMediosPago::Importe, "500");
        }
        g.SetRow(1);
        w->MediosPagoDefault();
        EXPECT_EQ(w->lblVuelto->Caption(), c.vuelto);
        EXPECT_EQ(w->lblVuelto->BackColor(), c.fondo);
        EXPECT_EQ(g.Rows(), c.filas);
        EXPECT_EQ(w->TxtAux1->Text(), c.aux1);
        EXPECT_EQ(w->TxtAux2->Text(), c.aux2);
        if (*c.aux1) {
            EXPECT_EQ(w->LblDescAux->Caption(), "Efectivo");
            // The proposal stays in the entry boxes, and row 1 of the grid is not filled by it.
            EXPECT_EQ(g.TextMatrix(1, ColMediosPago::Cpte), "") << "the grid stays empty";
        }
        // The extra checks are tied to the case by its name, so renaming the case in the table
        // would silently skip them.
        if (QString(c.nombre) == "vuelto de 200") {
            EXPECT_EQ(g.TextMatrix(2, ColMediosPago::Cpte), "1");
            EXPECT_EQ(g.TextMatrix(2, ColMediosPago::Descripcion), "Efectivo");
            EXPECT_EQ(g.TextMatrix(2, ColMediosPago::Importe), "-200,00");
            // Negative amounts are painted white on red, while the payment of 2000 in row 1 keeps
            // its white background.
            EXPECT_EQ(g.CellBackColorAt(2, ColMediosPago::Importe), ui::vbRed);
            EXPECT_EQ(g.CellForeColorAt(2, ColMediosPago::Importe), ui::vbWhite);
            EXPECT_EQ(g.CellBackColorAt(1, ColMediosPago::Importe), ui::vbWhite);
        }
        if (QString(c.nombre) == "nada pendiente") {
            w->MuestraVuelto();
            // MuestraVuelto writes the same zero without decimals and on black, unlike the label
            // MediosPagoDefault leaves for the same amounts.
            EXPECT_EQ(w->lblVuelto->Caption(), "Su vuelto: 0");
            EXPECT_EQ(w->lblVuelto->BackColor(), ui::vbBlack);
        }
    }
}

TEST_F(VentanaTest, VueltoEnCuentaDeBanco) {
    // The change line on the demo's bank account (view type BC) takes the bank its chequebook names.
    testenv::GtestOperator op;
    // The payment account is found by its optional code, so the bank account is given one that can
    // be set as the cash account below.
    Sql("UPDATE MA_CUENTAS SET CODIGOOPCIONAL = '9' WHERE CODIGO = '1.1.10.01'");
    auto w = Venta();
    w->AseguraCarga();
    ui::GridModel& g = *w->MSFlexGrid2;
    w->mMedioPagoContado = "9";
    w->TxtTot_Debitos->SetText("1800");
    w->TxtTot_Cobrado->SetText("2000");
    g.SetTextMatrix(1, ColMediosPago::Cpte, "2");
    g.SetTextMatrix(1, ColMediosPago::Importe, "2000");
    g.SetRow(1);
    w->MediosPagoDefault();
    // An ASSERT is used because the checks below read row 2, which exists only if the change line
    // was added.
    ASSERT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.TextMatrix(2, ColMediosPago::Descripcion), "Banco Nación cuenta corriente");
    // The bank code is padded on the left to four characters.
    EXPECT_EQ(g.TextMatrix(2, ColMediosPago::CodBco), "   1");
    EXPECT_EQ(g.TextMatrix(2, ColMediosPago::Importe), "-200,00");
}

TEST_F(VentanaTest, PintarImportesYChequeRepetido) {
    testenv::GtestOperator op;
    auto w = Venta();
    w->AseguraCarga();
    ui::GridModel& g = *w->MSFlexGrid2;
    g.SetRows(4);
    const auto fila = [&g](int r, const char* banco, const char* serie, const char* numero, const char* importe) {
        g.SetTextMatrix(r, ColMediosPago::CodBco, banco);
        g.SetTextMatrix(r, ColMediosPago::Serie, serie);
        g.SetTextMatrix(r, ColMediosPago::Numero, numero);
        g.SetTextMatrix(r, ColMediosPago::Importe, importe);
    };
    fila(1, "011", "A", "123", "-5");
    // Same cheque as row 1, but with blanks around the bank and a lower-case series, to show that
    // neither hides a repetition.
    fila(2, " 011 ", "a", "123", "10");
    // Row 3 is the empty row at the end: the pass ends there quietly.
    EXPECT_NO_THROW(w->PintarImportes());
    EXPECT_EQ(g.CellBackColorAt(1, ColMediosPago::Importe), ui::vbRed);
    EXPECT_EQ(g.CellBackColorAt(2, ColMediosPago::Importe), ui::vbWhite);
    // Text in the last row's amount is no longer an empty end row, so the conversion error has to
    // reach the caller.
    g.SetTextMatrix(3, ColMediosPago::Importe, "x");
    EXPECT_THROW(w->PintarImportes(), vb::VbError);

    int enFila = -1;
    // The current row is left out of the search, so with row 2 selected the match is row 1, and
    // the other way round below.
    g.SetRow(2);
    EXPECT_TRUE(w->PagoCpteMPDuplicado("1", "011", "A123", enFila));
    EXPECT_EQ(enFila, 1);
    g.SetRow(1);
    EXPECT_TRUE(w->PagoCpteMPDuplicado("1", "011", "A123", enFila));
    EXPECT_EQ(enFila, 2);
    // The comparison runs on bank, series and number joined together: 01 + 1A + 123 gives the same
    // 011A123 as 011 + A123, so the row counts as repeated.
    fila(2, "01", "1A", "123", "10");
    EXPECT_TRUE(w->PagoCpteMPDuplicado("1", "011", "A123", enFila));
    EXPECT_EQ(enFila, 2);
    enFila = -1;
    EXPECT_FALSE(w->PagoCpteMPDuplicado("1", "011", "B999", enFila));
    // Without a match the output argument is not written, so it means something only when the call
    // returns true.
    EXPECT_EQ(enFila, -1);
}
