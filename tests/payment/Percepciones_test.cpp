// The perceptions of a sale computed again after a global discount (rates and minimums of
// V_Ta_Percepcion, the rate obtained on line, blank codes, purchases, the total re-summed) and
// the provinces dialog of a purchase's gross-income perception (one line per province, removal,
// the sum at Aceptar, the lines kept between showings, Enter and F2).
#include "einvoice/ModIIBBRetPercOnLine.h"
#include "payment/FrmCargaPercepciones.h"
#include "payment/TotalesVentanaFixture.h"
#include "common/UtilTexto.h"
#include "platform/ui/Controls.h"
#include "support/Shots.h"
#include <QTest>
#include <QTreeWidget>

using namespace totalesventana;

namespace {

// Runs perception recalculation and the province dialog against a small set of rates added to the
// base fixture's data. The recalculation tests fill a sale window's boxes and fields by hand, call
// RecalculaPercepcion and compare the boxes with the amounts held in the window. The dialog test
// fills the shared dialog instance directly, then lets the purchase window show that same instance
// and take its sum. Two pieces of state outlive a window, the on-line rate and the dialog
// instance, so TearDown resets both before the base fixture closes down.
class PercepcionesTest : public VentanaTest {
protected:
    void SetUp() override {
        VentanaTest::SetUp();
        // PIVA carries a minimum of 100 for the threshold cases, and CERO a zero rate. The code 7
        // is stored padded to four characters while the cases pass a bare "7", so the lookup has
        // to match across the padding.
        Sql("INSERT INTO V_TA_PERCEPCION (IDPERCEPCION, DESCRIPCION, PERCEPCION, MINIMONOIMPONIBLE) "
            "VALUES ('PIVA', 'IVA 3', 3, 100)\n"
            "INSERT INTO V_TA_PERCEPCION (IDPERCEPCION, DESCRIPCION, PERCEPCION, MINIMONOIMPONIBLE) "
            "VALUES ('   7', 'IIBB 2', 2, 0)\n"
            "INSERT INTO V_TA_PERCEPCION (IDPERCEPCION, DESCRIPCION, PERCEPCION, MINIMONOIMPONIBLE) "
            "VALUES ('CERO', 'Sin tasa', 0, 0)\n");
    }
    void TearDown() override {
        // The rate is global: left set, it would replace the table rate in a later test, as the 5
        // does for the 2 in the on-line case.
        ModIIBBRetPercOnLine::AlicuotaPercepcionOnLine.clear();
        // The dialog keeps its lines between showings, so without this release a later test would
        // start with this one's provinces.
        FrmCargaPercepciones::ReleaseInstance();
        VentanaTest::TearDown();
    }
};

}  // namespace

// Each case starts with 9 in both perceptions and 0 in the total, so a changed figure can only
// come from the call. A sale is recomputed when it has a discount or the call is forced; a
// purchase stays as it was even when both hold.
TEST_F(PercepcionesTest, RecalculaPercepcion) {
    // With a net of 900, 3 % gives 27, and adding the untouched 9 makes 936,00. The minimum must
    // be exceeded, not just reached: 100 gives 0, while 100,01 gives 3,0003. An on-line rate of 5
    // wins over the table's 2, so 900 gives 45 instead of 18. An empty id leaves that perception
    // at 9. The total column is compared only for cases that recompute.
    const struct {
        const char* caso;
        const char* idIVA;
        const char* idIB;
        const char* descuento;
        const char* neto;
        bool forzar;
        bool compra;
        const char* enLinea;
        const char* percIVA;   // box after the call
        const char* percIB;
        const char* total;
    } casos[] = {
        {"sin descuento ni forzar", "PIVA", "7", "0", "900", false, false, "", "9", "9", "918,00"},
        {"10 % deja 900 al 3 %", "PIVA", "", "10", "900", false, false, "", "27", "9", "936,00"},
        {"forzado sin descuento", "PIVA", "", "0", "900", true, false, "", "27", "9", "936,00"},
        {"neto igual al mínimo", "PIVA", "", "10", "100", false, false, "", "0", "9", "109,00"},
        {"un centavo más", "PIVA", "", "10", "100,01", false, false, "", "3,0003", "9", "112,01"},
        {"tasa sin fila", "ZZZ", "", "10", "900", false, false, "", "0", "9", "909,00"},
        {"tasa 0", "CERO", "", "10", "900", false, false, "", "0", "9", "909,00"},
        {"ingresos brutos de la tabla", "", "7", "10", "900", false, false, "", "9", "18", "927,00"},
        {"tasa en línea", "", "7", "10", "900", false, false, "5", "9", "45", "954,00"},
        {"compra", "PIVA", "7", "10", "900", true, true, "", "9", "9", "918,00"},
    };
    for (const auto& c : casos) {
        testenv::GtestOperator op;
        auto w = Venta();
        w->pEsProveedores = c.compra;
        w->AseguraCarga();
        w->pIdPercepIVA = c.idIVA;
        w->pIdPercepIB = c.idIB;
        w->pPercepcionIVA = M("9");
        w->pPercepcionIBrutos = M("9");
        // Assigned for every case, the empty text included, because the value would otherwise
        // carry over from the case before.
        ModIIBBRetPercOnLine::AlicuotaPercepcionOnLine = c.enLinea;
        // These amounts also enter the total; at zero, the total is just the net plus the two
        // perceptions.
        for (const char* campo : {"NetoNoGravado", "ImporteIVA", "ImpIVARec", "ImpIVA2", "ImpIVA3", "ImpuestoInt", "ITC"})
            w->Campo(campo)->SetText("0");
        w->Campo("PorcentDescuento")->SetText(c.descuento);
        w->Campo("NetoGravado")->SetText(c.neto);
        w->Campo("PercepIVA")->SetText("9");
        w->Campo("PercepIB")->SetText("9");
        w->Campo("TOTAL")->SetText("0");
        w->RecalculaPercepcion(c.forzar);
        EXPECT_EQ(Caja(*w, "PercepIVA"), c.percIVA) << c.caso;
        EXPECT_EQ(Caja(*w, "PercepIB"), c.percIB) << c.caso;
        if (!c.compra && (c.forzar || QString(c.descuento) != "0")) {
            EXPECT_EQ(Caja(*w, "TOTAL"), c.total) << c.caso;
            const UtilTexto t;
            // The box shows two decimals but pTotal keeps the full sum: for a net of 100,01 it is
            // 100,01 + 3,0003 + 9 = 112,0103, shown as 112,01.
            EXPECT_EQ(w->pTotal, t.TextoACurrency(c.neto) + t.TextoACurrency(c.percIVA) + t.TextoACurrency(c.percIB))
                << c.caso;
            EXPECT_EQ(w->pPercepcionIVA, UtilTexto().TextoACurrency(c.percIVA)) << c.caso;
            EXPECT_EQ(w->pPercepcionIBrutos, UtilTexto().TextoACurrency(c.percIB)) << c.caso;
        } else {
            // The starting 0 still in the box proves that the total was not summed again.
            EXPECT_EQ(Caja(*w, "TOTAL"), "0") << c.caso;
        }
    }
}

// Unlike the cases above, no perception amounts are set on the window. A rate id, a discount and a
// forced call together are then not enough to have the total summed again, so the box keeps its 1.
TEST_F(PercepcionesTest, SinPercepcionesNadaCambia) {
    testenv::GtestOperator op;
    auto w = Venta();
    w->AseguraCarga();
    w->pIdPercepIVA = "PIVA";
    w->Campo("PorcentDescuento")->SetText("10");
    w->Campo("TOTAL")->SetText("1");
    w->RecalculaPercepcion(true);
    EXPECT_EQ(Caja(*w, "TOTAL"), "1");
}

TEST_F(PercepcionesTest, ProvinciasDeUnaCompra) {
    Sql("DELETE FROM TA_ESTADOS\n"
        "INSERT INTO TA_ESTADOS (CODIGO, DESCRIPCION) VALUES ('   1', 'Buenos Aires')\n"
        "INSERT INTO TA_ESTADOS (CODIGO, DESCRIPCION) VALUES ('   2', 'Córdoba')\n");
    testenv::GtestOperator op;
    FrmCargaPercepciones& d = FrmCargaPercepciones::Instancia();
    ASSERT_EQ(d.CmbProvincias->ListCount(), 2);
    // The 200 spaces push the code out of sight at the end of the entry text, from where it can
    // still be read; the line added to the list shows it trimmed, as "1".
    EXPECT_EQ(d.CmbProvincias->List(1), QString("Córdoba") + QString(200, ' ') + "   2");
    // Sets both inputs every time, since a successful add clears them; index -1 stands for no
    // province chosen.
    const auto agrega = [&d](int provincia, const char* importe) {
        d.CmbProvincias->SetListIndex(provincia);
        d.txtImporte->SetText(importe);
        d.imgAgregar_Click();
    };
    const auto linea = [&d](int i, int col) { return d.LstPercepciones->topLevelItem(i)->text(col); };

    op.ExpectMsgBox(ui::vbOK, "Debe seleccionar una provincia, verifiquelo y vuelva a intentarlo!!!");
    agrega(-1, "10");
    op.ExpectMsgBox(ui::vbOK, "Debe Informar un importe, verifiquelo y vuelva a intentarlo!!!");
    agrega(0, "abc");
    EXPECT_EQ(op.LastSeen().title, "Aviso al operador!!!");
    op.ExpectMsgBox(ui::vbOK, "El importe excede el máximo permitido.");
    // This text is a valid number, unlike "abc", but too large for a currency amount, so it gets
    // its own message and adds no line.
    agrega(0, "1e300");
    EXPECT_EQ(d.LstPercepciones->topLevelItemCount(), 0);

    agrega(0, "50");
    agrega(1, "1234,56");
    // Buenos Aires already has a line with 50: the new amount replaces it in place rather than
    // adding to it, and the text stays as typed.
    agrega(0, "100.5");
    ASSERT_EQ(d.LstPercepciones->topLevelItemCount(), 2) << "one line per province";
    EXPECT_EQ(linea(0, 0), "1");
    EXPECT_EQ(linea(0, 1), "Buenos Aires");
    EXPECT_EQ(linea(0, 2), "100.5");
    EXPECT_EQ(linea(1, 2), "1234,56");
    EXPECT_EQ(d.CmbProvincias->ListIndex(), -1);
    EXPECT_EQ(d.txtImporte->Text(), "");
    EXPECT_TRUE(testenv::Foto(d, "FrmCargaPercepciones"));

    // The window shows the dialog, takes its sum into the gross-income box and validates it.
    auto w = Venta();
    w->pEsProveedores = true;
    w->AseguraCarga();
    // The callback acts in place of the operator on the same instance filled above. It returns 0
    // here and in the cancelled showing below, so it is pAcepto that tells the two apart.
    op.ExpectShowModalWith("FrmCargaPercepciones", [](QWidget* f) {
        qobject_cast<FrmCargaPercepciones*>(f)->CmdAceptar_Click();
        return 0;
    });
    w->CmdCargaPercepciones_Click();
    EXPECT_TRUE(d.pAcepto);
    // The sum is 100.5 + 1234 = 1334.5, which the window then writes to its box as 1334,50.
    EXPECT_EQ(d.pTotalPercepciones, M("1334.5")) << "1234,56 counts 1234";
    EXPECT_EQ(Caja(*w, "PercepIb"), "1334,50");
    EXPECT_EQ(w->pPercepcionIBrutos, M("1334.5"));

    // The lines are still there at the next showing; a cancel hands nothing.
    op.ExpectShowModalWith("FrmCargaPercepciones", [](QWidget* f) {
        auto* p = qobject_cast<FrmCargaPercepciones*>(f);
        EXPECT_EQ(p->LstPercepciones->topLevelItemCount(), 2);
        p->CmdCancelar_Click();
        return 0;
    });
    w->CmdCargaPercepciones_Click();
    EXPECT_FALSE(d.pAcepto);
    EXPECT_EQ(Caja(*w, "PercepIb"), "1334,50");

    // Removal: nothing selected, then No, then Yes.
    d.LstPercepciones->clearSelection();
    // In Qt the current item is separate from the selection, so both are cleared to reach the
    // state with nothing chosen.
    d.LstPercepciones->setCurrentItem(nullptr);
    op.ExpectMsgBox(ui::vbOK, "Debe seleccionar un item para poder eliminarlo");
    d.imgEliminar_Click();
    // Córdoba stays current after the No, so the second click removes that same line and leaves
    // Buenos Aires with 100.5.
    d.LstPercepciones->setCurrentItem(d.LstPercepciones->topLevelItem(1));
    op.ExpectMsgBox(ui::vbNo, "Realmente desea eliminar el item seleccionado?");
    d.imgEliminar_Click();
    EXPECT_EQ(d.LstPercepciones->topLevelItemCount(), 2);
    op.ExpectMsgBox(ui::vbYes, "Realmente desea eliminar el item seleccionado?");
    d.imgEliminar_Click();
    EXPECT_EQ(op.LastSeen().style, ui::vbQuestion | ui::vbYesNo);
    ASSERT_EQ(d.LstPercepciones->topLevelItemCount(), 1);

    // Enter in the amount adds the line; F2 anywhere accepts.
    d.CmbProvincias->SetListIndex(1);
    d.txtImporte->SetText("7");
    QTest::keyClick(d.txtImporte, Qt::Key_Return);
    EXPECT_EQ(d.LstPercepciones->topLevelItemCount(), 2);
    // Reset so that the true below can only come from F2. The key goes to the list rather than a
    // button, and the sum is 100.5 + 7 = 107.5.
    d.pAcepto = false;
    QTest::keyClick(d.LstPercepciones, Qt::Key_F2);
    EXPECT_TRUE(d.pAcepto);
    EXPECT_EQ(d.pTotalPercepciones, M("107.5"));

    // An empty list sums 0 and is accepted.
    while (d.LstPercepciones->topLevelItemCount() > 0) delete d.LstPercepciones->topLevelItem(0);
    d.pAcepto = false;
    d.CmdAceptar_Click();
    EXPECT_TRUE(d.pAcepto);
    EXPECT_EQ(d.pTotalPercepciones, Currency());
}
