// The totals window shown offscreen and driven with keys: a cash invoice opens on the payment
// tab with the cash payment proposed, Shift+Enter changes tab, Enter validates and moves on
// (also from a typed total), a refused value keeps the focus, F5 changes nothing, Esc cancels.
#include "lookup/Lib_FrmCons3.h"
#include "payment/TotalesVentanaFixture.h"
#include "support/Shots.h"
#include "platform/ui/GridView.h"
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace totalesventana;

TEST_F(VentanaTest, VentanaConTeclas) {
    testenv::GtestOperator op;
    auto w = Venta();
    w->pEsFacturaContado = true;
    op.ExpectShowModalRun("FrmMvVentasTotales");
    bool corrio = false;
    FrmMvVentasTotales& v = *w;
    // Loaded first, as the totals object's first touch of a control does: the load lets pending
    // events run (the window's set-up does), and the keys below must come after it.
    v.AseguraCarga();
    QTimer::singleShot(0, &v, [&] {
        corrio = true;
        EXPECT_EQ(v.windowTitle(), "Totales - Carga de Medios de Pago");
        EXPECT_EQ(v.SSTab1->currentIndex(), 1);
        EXPECT_EQ(v.focusWidget(), v.TxtAux1);
        EXPECT_EQ(v.TxtAux1->Text(), "1");
        EXPECT_EQ(v.TxtAux2->Text(), "1210");
        EXPECT_EQ(v.lblVuelto->Caption(), "Faltante: 1210,00");
        EXPECT_TRUE(testenv::Foto(v, "totales_medios_de_pago", false));
        // The payments grid shows each payment's amount: its column ends inside the grid.
        const int finImporte = v.VistaMSFlexGrid2->columnViewportPosition(ColMediosPago::Importe) +
                               v.VistaMSFlexGrid2->columnWidth(ColMediosPago::Importe);
        EXPECT_GT(v.VistaMSFlexGrid2->columnWidth(ColMediosPago::Importe), 0);
        EXPECT_GE(v.VistaMSFlexGrid2->columnViewportPosition(ColMediosPago::Importe), 0);
        EXPECT_LE(finImporte, v.VistaMSFlexGrid2->viewport()->width());

        // Shift+Enter: the next tab, tab 0 after the last.
        QTest::keyClick(v.TxtAux1, Qt::Key_Return, Qt::ShiftModifier);
        EXPECT_EQ(v.SSTab1->currentIndex(), 0);
        ui::TextBox* dto = v.Campo("PorcentDescuento");
        EXPECT_EQ(v.focusWidget(), dto);

        // A refused value keeps the focus and stays in the box.
        dto->selectAll();
        QTest::keyClicks(dto, "abc");
        op.ExpectMsgBox(ui::vbOK, "Ingrese un número, por ejemplo 1234,56");
        QTest::keyClick(dto, Qt::Key_Return);
        EXPECT_EQ(v.focusWidget(), dto);
        EXPECT_EQ(dto->Text(), "abc");

        // Enter validates, recomputes and moves on.
        dto->selectAll();
        QTest::keyClicks(dto, "10");
        QTest::keyClick(dto, Qt::Key_Return);
        EXPECT_EQ(Caja(v, "TOTAL"), "1089,00");
        EXPECT_NE(v.focusWidget(), dto);
        EXPECT_TRUE(testenv::Foto(v, "totales_totales", false));
        // Each line kind's subtotal box has its caption, also without the tab settings.
        for (ui::Label* l : {v.lbldescServicios, v.lbldescArticulos, v.LblOtrosConceptos}) EXPECT_FALSE(l->Caption().isEmpty());
        EXPECT_EQ(v.lbldescArticulos->Caption(), QString::fromUtf8("Artículos"));

        // Enter on an editable PercepIb jumps to TOTAL, on TOTAL to the accept button.
        ui::TextBox* percep = v.Campo("PercepIb");
        ui::TextBox* total = v.Campo("TOTAL");
        percep->SetLocked(false);
        total->SetLocked(false);
        percep->setFocus();
        QTest::keyClick(percep, Qt::Key_Return);
        EXPECT_EQ(v.focusWidget(), total);
        // A manual total gives the taxed net.
        for (const char* c : {"NetoNoGravado", "ImpIVARec", "ImpIVA2", "ImpIVA3", "ImpuestoInt", "PercepIVA"})
            v.Campo(c)->SetText("0,00");
        v.Campo("ImporteIVA")->SetText("21,00");
        total->SetText("121");
        QTest::keyClick(total, Qt::Key_Return);
        EXPECT_EQ(Caja(v, "TOTAL"), "121,00");
        EXPECT_EQ(Caja(v, "NetoGravado"), "100,00");
        EXPECT_EQ(v.focusWidget(), v.CmdAceptar);

        // F5 opens the lookup of the last payment box (the quick account code); closed without a
        // choice, the totals stay. Esc cancels.
        op.ExpectShowModalWith("Lib_FrmCons3", [](QWidget* f) {
            auto* d = qobject_cast<Lib_FrmCons3*>(f);
            d->CmdCancelar_Click();
            return d->result();
        });
        QTest::keyClick(v.CmdAceptar, Qt::Key_F5);
        EXPECT_EQ(Caja(v, "TOTAL"), "121,00");
        EXPECT_TRUE(v.isVisible());
        v.pAcepto = true;
        QTest::keyClick(v.CmdAceptar, Qt::Key_Escape);
    });
    QTimer::singleShot(10000, &v, [&v] { v.hide(); });  // guard: never hang the run
    ui::Op().ShowModal("FrmMvVentasTotales", &v, [&v] { return v.exec(); });
    EXPECT_TRUE(corrio);
    EXPECT_FALSE(v.isVisible());
    EXPECT_FALSE(v.pAcepto);
}

TEST_F(VentanaTest, CerrarPorElMarcoCancela) {
    testenv::GtestOperator op;
    auto w = Venta();
    op.ExpectShowModalRun("FrmMvVentasTotales");
    FrmMvVentasTotales& v = *w;
    v.AseguraCarga();
    QTimer::singleShot(0, &v, [&v] {
        v.pAcepto = true;
        v.close();
    });
    QTimer::singleShot(10000, &v, [&v] { v.hide(); });
    ui::Op().ShowModal("FrmMvVentasTotales", &v, [&v] { return v.exec(); });
    EXPECT_FALSE(v.pAcepto);
    for (QPushButton* b : {v.CmdAceptar, v.CmdConsulta, v.CmdCancelar}) EXPECT_FALSE(b->autoDefault());
}
