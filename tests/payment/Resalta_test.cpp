// The totals boxes' focus changes: the captions lit and put out by the table of boxes, the
// resting colours, nothing while accepting, the purchase nets taken on focus in and out, the
// manual total re-totalled from its subtotals; and the fixed-asset lookup of an account.
#include "payment/TotalesVentanaFixture.h"
#include "platform/ui/Controls.h"
#include "platform/ui/VbColor.h"

using namespace totalesventana;

namespace {

// Bold type is the sign of a lit caption that these tests look for, together with the text colour.
bool Negrita(const ui::Label* l) { return l->font().bold(); }

}  // namespace

// One window serves the whole table, so each row has to leave its caption unlit again; the sweep
// over lblTotales after the loop relies on that.
TEST_F(VentanaTest, Resalta) {
    testenv::GtestOperator op;
    auto w = Venta();
    w->AseguraCarga();
    // Index passed to Resalta and to the focus handler, and also the position of the box in
    // TxtFields.
    const struct {
        int indice;
        // Caption expected to light with the box, or null when the box has none; several boxes can
        // share one, as 14 and 29 do.
        ui::Label* etiqueta;
        const char* titulo;
        // Background the box must have once focus has left it.
        long reposo;
    } casos[] = {
        {0, w->lblTotales[0], "Parcial", 0xFFFFFF},
        {4, w->lblTotales[5], "Alicuota IVA %", 0xFFFFFF},
        {6, w->lblTotales[6], "Alicuota IVA Recargo (R.No Insc.)  % ", 0xFFFFFF},
        {7, w->lblTotales[8], "Percepción IVA", 0xFFFFFF},
        {8, w->lblTotales[9], "Percepción Ingresos Brutos", 0xFFFFFF},
        {9, w->lblTotales[7], "Impuestos Internos", 0xFFFFFF},
        {10, w->lblTotales[3], "Neto Gravado", 0xFFFFFF},
        {11, w->lblTotales[4], "Neto No Gravado", 0xFFFFFF},
        {13, w->lblTotales[1], "Descuento %", 0xFFFFFF},
        {14, w->lbldescServicios, nullptr, 0xC0FFFF},
        {15, w->lbldescArticulos, nullptr, 0xC0FFFF},
        {16, w->LblOtrosConceptos, nullptr, 0xC0FFFF},
        {29, w->lbldescServicios, nullptr, 0xFFFFFF},
        {33, w->lbldescArticulos, nullptr, 0xFFFFFF},
        {34, w->LblOtrosConceptos, nullptr, 0xFFFFFF},
        {28, w->lblTotales[21], "Alicuota IVA Adicional%", 0xFFFFFF},
        {36, w->lblTotales[22], "Alicuota IVA Adicional%", 0xFFFFFF},
        {12, nullptr, nullptr, 0xC0FFFF},
        {1, nullptr, nullptr, 0xFFFFFF},
        {22, nullptr, nullptr, 0xFFFFFF},
        {35, nullptr, nullptr, 0xFFFFFF},
    };
    for (const auto& c : casos) {
        // A null title means the text is not checked. The comparison comes before the box is lit,
        // so it sees the caption as loaded.
        if (c.titulo) {
            EXPECT_EQ(c.etiqueta->Caption(), c.titulo) << c.indice;
        }
        w->Resalta(c.indice, true);
        // Rows without a caption skip these checks, which would dereference null, and test only
        // the resting colours of the box.
        if (c.etiqueta) {
            EXPECT_TRUE(Negrita(c.etiqueta)) << c.indice;
            EXPECT_EQ(c.etiqueta->ForeColor(), 0xFF0000) << c.indice;
        }
        // Leaving goes through the event handler instead of Resalta(indice, false), so the path
        // from the lost focus to the unlit caption is covered too.
        w->TxtFields_LostFocus(c.indice);
        if (c.etiqueta) {
            EXPECT_FALSE(Negrita(c.etiqueta)) << c.indice;
            EXPECT_EQ(c.etiqueta->ForeColor(), 0) << c.indice;
        }
        EXPECT_EQ(w->TxtFields[static_cast<size_t>(c.indice)]->BackColor(), c.reposo) << c.indice;
        EXPECT_EQ(w->TxtFields[static_cast<size_t>(c.indice)]->ForeColor(), 0) << c.indice;
    }
    // The boxes without a label light nothing.
    w->Resalta(1, true);
    w->Resalta(22, true);
    // Empty positions of the array are skipped, and label 10 is left out of the check.
    for (ui::Label* l : w->lblTotales)
        if (l && l != w->lblTotales[10]) {
            EXPECT_FALSE(Negrita(l));
        }
    // Nothing while accepting.
    w->mAceptando = true;
    // The table shows that index 10 normally lights lblTotales[3]; its staying plain here proves
    // that mAceptando stops the change.
    w->Resalta(10, true);
    EXPECT_FALSE(Negrita(w->lblTotales[3]));
}

TEST_F(VentanaTest, ResaltaNetosDeCompraYTotalManual) {
    testenv::GtestOperator op;
    auto compra = Venta();
    // Set before AseguraCarga so that the load already runs as a purchase.
    compra->pEsProveedores = true;
    compra->AseguraCarga();
    // Entering uses 1500 and 30, leaving uses 1600 and 40. With different amounts, the second pass
    // cannot succeed on values kept from the first.
    for (bool entra : {true, false}) {
        compra->Campo("NetoGravado")->SetText(entra ? "1500" : "1600");
        compra->Campo("NetoNoGravado")->SetText(entra ? "30" : "40");
        compra->Resalta(10, entra);
        compra->Resalta(11, entra);
        EXPECT_EQ(compra->pNetoGravado, M(entra ? "1500" : "1600"));
        // The base amounts must follow the nets, or a later calculation starting from them would
        // use old figures.
        EXPECT_EQ(compra->mBaseNetoGravado, compra->pNetoGravado);
        EXPECT_EQ(compra->pNetoNoGravado, M(entra ? "30" : "40"));
        EXPECT_EQ(compra->mBaseNetoNoGravado, compra->pNetoNoGravado);
    }
    // A sale never takes its nets from the boxes.
    auto venta = Venta();
    venta->AseguraCarga();
    venta->Campo("NetoGravado")->SetText("1500");
    venta->Resalta(10, true);
    // Venta() starts with a net of 1000, so finding it unchanged after 1500 was put in the box
    // shows that the box was ignored.
    EXPECT_EQ(venta->pNetoGravado, M("1000"));

    for (bool manual : {false, true}) {
        auto w = Venta();
        w->pTotalManual = manual;
        w->AseguraCarga();
        // Locked beforehand so that both outcomes can be seen: the manual total unlocks the box,
        // the automatic one leaves it locked.
        w->Campo("TOTAL")->SetLocked(true);
        w->Campo("SubServicios")->SetText("100");
        w->Campo("SubArticulos")->SetText("200");
        w->Campo("SubOtrosConceptos")->SetText("50");
        w->Campo("PorcentDescuento2")->SetText("10");
        w->Resalta(30, true);
        if (!manual) {
            // The subtotals typed above add up to 350, so 1000 means they were not read.
            EXPECT_EQ(w->pParcial, M("1000"));
            EXPECT_TRUE(w->Campo("TOTAL")->Locked());
            continue;
        }
        // The subtotals read back (350), then the window re-totalled with 10 % off the articles.
        EXPECT_EQ(w->mBaseParcial, M("350"));
        EXPECT_EQ(w->mBaseArticulos, M("200"));
        EXPECT_EQ(w->pDescuento2, 10);
        // 100 + 200 + 50 = 350; the 10 % applies to the 200 of articles only, which takes off 20
        // and leaves 330.
        EXPECT_EQ(w->pParcial, M("330"));
        EXPECT_EQ(Caja(*w, "Parcial"), "330,00");
        EXPECT_FALSE(w->Campo("TOTAL")->Locked());
    }
}

TEST_F(VentanaTest, EsBiendeUso) {
    // One account is marked in BIENES and has an accumulated depreciation code; the other exists
    // but is not marked.
    Sql("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, BIENES, CODIGO_DEPREC_ACUMULADA) "
        "VALUES ('1.2.01', 'Rodados', 1, '1.2.91')\n"
        "INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, BIENES) VALUES ('1.2.02', 'Muebles', 0)\n");
    testenv::GtestOperator op;
    auto w = Venta();
    // Filled with text first, so the empty strings below prove that the call clears both outputs
    // even when it finds no account.
    QString acumulada = "x", ejercicio = "y";
    EXPECT_FALSE(w->EsBiendeUso("9.9.99", acumulada, ejercicio));
    EXPECT_EQ(acumulada, "");
    EXPECT_EQ(ejercicio, "");
    // A null character and a blank after the code must not prevent the match.
    EXPECT_TRUE(w->EsBiendeUso(QString("1.2.01") + QChar(0) + " ", acumulada, ejercicio));
    EXPECT_EQ(acumulada, "1.2.91");
    EXPECT_EQ(ejercicio, "");
    // Being in the table is not enough: with BIENES at 0 the answer is false.
    EXPECT_FALSE(w->EsBiendeUso("1.2.02", acumulada, ejercicio));
    // The apostrophes belong to the code being looked up, so no account matches.
    EXPECT_FALSE(w->EsBiendeUso("x' OR '1'='1", acumulada, ejercicio));
}
