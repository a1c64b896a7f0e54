// Card instalments (the plans of TA_MONEDAS_BILLETE, the amount to charge from the change label
// or the line, the window's figures rounded, the credit request, a cancel, a swiped number) and
// the quick-entry bar (a code onto the last line or a new one, an unknown or too long code, the
// amount, the payment buttons, leaving the code box for a validating control).
#include "cash/FrmCuotas.h"
#include "payment/TotalesVentanaFixture.h"
#include "platform/ui/Controls.h"
#include "platform/ui/VbColor.h"
#include "support/Shots.h"
#include <QApplication>
#include <QPushButton>
#include <QTest>

using namespace totalesventana;
namespace C = ColMediosPago;

namespace {

class CuotasTest : public VentanaTest {
protected:
    void SetUp() override {
        VentanaTest::SetUp();
        Sql("UPDATE MA_CUENTAS SET MEDIODEPAGO = 'EF' WHERE CODIGO = '1.1.1.01'\n"
            "UPDATE MA_CUENTAS SET MEDIODEPAGO = 'TJ', TIPOVISTA = '', NOPIDEDATOSTARJETA = 1 WHERE CODIGO = '1.1.1.02'\n");
        w = Venta();
        w->AseguraCarga();
    }
    void Planes(std::initializer_list<std::pair<int, const char*>> planes) {
        for (const auto& [n, r] : planes)
            Sql(QString("INSERT INTO TA_MONEDAS_BILLETE (CUENTA, DENOMINACION, RECARGO) VALUES ('1.1.1.02', %1, %2)")
                    .arg(n)
                    .arg(r));
    }
    std::unique_ptr<FrmMvVentasTotales> w;
};

struct Salidas {
    int16_t cuotas = 9;
    Currency importe = M("9");
    Currency recargo = M("9");
    QString socio = "s", cupon = "c", autorizo = "a";
};

}  // namespace

TEST_F(CuotasTest, VerCuotas) {
    Planes({{1, "0"}, {3, "10"}, {6, "20"}});
    const struct {
        const char* caso;
        const char* vuelto;
        const char* saldo;
        const char* cuotas;      // typed in the window; nullptr: cancelled
        bool solicitud;
        const char* aCobrar;     // the window's amount to charge
        const char* saldoFinal;
        int16_t cuotasFinal;
        const char* importeFinal;
        const char* recargoFinal;
        const char* rechazo = nullptr;   // the accept refused with this: the cashier then cancels
    } casos[] = {
        {"faltante", "Faltante: 350,00", "0", "3", false, "350", "0", 3, "385", "35"},
        {"saldo sobre el total", "Faltante: 10,00", "500", "6", false, "400", "400", 6, "480", "80"},
        // Nothing to charge: an amount of 0 is refused on acceptance.
        {"su vuelto", "Su vuelto: 20,00", "0", "1", false, "0", "0", 9, "9", "9", "Debe ingresar un valor mayor a cero!!!"},
        {"sin etiqueta", "", "0", "1", false, "0", "0", 9, "9", "9", "Debe ingresar un valor mayor a cero!!!"},
        {"sin dos puntos", "Faltante 350", "0", "1", false, "0", "0", 9, "9", "9", "Debe ingresar un valor mayor a cero!!!"},
        {"redondeo", "Faltante: 333,33", "0", "4", false, "333.33", "0", 4, "400", "66.67"},
        // Letters read as 0 and refused by the rule of the instalments.
        {"cuotas como texto", "Faltante: 100,00", "0", "tres", false, "100", "0", 9, "9", "9",
         "Debe ingresar un valor mayor a cero!!!"},
        {"solicitud de crédito", "Faltante: 350,00", "0", "3", true, "350", "0", 3, "385", "35"},
        {"cancelado", "Faltante: 350,00", "0", nullptr, false, "350", "0", 9, "9", "9"},
    };
    for (const auto& c : casos) {
        testenv::GtestOperator op;
        w->pTotal = M("400");
        w->lblVuelto->SetCaption(c.vuelto);
        w->esSolicitudCredito = c.solicitud;
        w->scCuotas = 0;
        w->scImporte = Currency();
        Salidas s;
        Currency saldo = M(c.saldo);
        op.ExpectShowModalWith("FrmCuotas", [&c, &op](QWidget* f) {
            auto* q = qobject_cast<FrmCuotas*>(f);
            EXPECT_EQ(q->pCuenta, "1.1.1.02");
            EXPECT_EQ(q->pTotalTjt, M(c.aCobrar)) << c.caso;
            EXPECT_EQ(q->TxtFields[4]->Text(), "s");
            if (!c.cuotas) {
                q->CmdCancelar_Click();
                return 0;
            }
            q->TxtFields[0]->SetText(c.cuotas);
            q->TxtFields[4]->SetText("4509 1234 5678 1234");
            if (c.rechazo) op.ExpectMsgBox(ui::vbOK, c.rechazo);
            q->CmdAceptar_Click();
            if (c.rechazo) {
                EXPECT_FALSE(q->pAceptar) << c.caso;
                q->CmdCancelar_Click();
            }
            return 1;
        });
        w->VerCuotas("1.1.1.02", s.cuotas, s.importe, s.recargo, saldo, s.socio, s.cupon, s.autorizo);
        EXPECT_EQ(saldo, M(c.saldoFinal)) << c.caso;
        EXPECT_EQ(s.cuotas, c.cuotasFinal) << c.caso;
        EXPECT_EQ(s.importe, M(c.importeFinal)) << c.caso;
        EXPECT_EQ(s.recargo, M(c.recargoFinal)) << c.caso;
        EXPECT_EQ(s.socio, c.cuotas && !c.rechazo ? "450912******1234" : "s") << c.caso;
        EXPECT_EQ(w->scCuotas, c.solicitud ? c.cuotasFinal : 0) << c.caso;
        EXPECT_EQ(w->scImporte, c.solicitud ? M(c.importeFinal) : Currency()) << c.caso;
    }
}

// The window as the operator uses it: the instalments typed, Enter from box to box (a refused
// number keeps the focus), Enter on the authorisation goes to "[F2] Aceptar", F2 anywhere accepts.
TEST_F(CuotasTest, SeAceptaConEnterEnLaUltimaCajaOConF2) {
    Planes({{1, "0"}, {3, "10"}, {6, "20"}});
    for (bool conF2 : {false, true}) {
        SCOPED_TRACE(conF2 ? "F2" : "Enter");
        testenv::GtestOperator op;
        w->pTotal = M("400");
        w->lblVuelto->SetCaption("Faltante: 400,00");
        Salidas s;
        s.socio.clear();
        s.cupon.clear();
        s.autorizo.clear();
        Currency saldo;
        op.ExpectShowModalWith("FrmCuotas", [&op, conF2](QWidget* f) {
            auto* q = qobject_cast<FrmCuotas*>(f);
            EXPECT_EQ(q->CmdAceptar->text(), "[F2] Aceptar");
            q->show();
            QApplication::setActiveWindow(q);
            EXPECT_TRUE(QTest::qWaitForWindowActive(q));
            EXPECT_EQ(QApplication::focusWidget(), q->TxtFields[0]);
            const auto teclea = [](const char* texto) {
                QTest::keyClicks(static_cast<QWidget*>(nullptr), texto);
                QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Return);
            };
            // No instalments, or more than the largest plan: refused, the focus stays.
            op.ExpectMsgBox(ui::vbOK, "Debe ingresar un valor mayor a cero!!!");
            teclea("0");
            EXPECT_EQ(QApplication::focusWidget(), q->TxtFields[0]);
            q->TxtFields[0]->clear();
            op.ExpectMsgBox(ui::vbOK, "Cantidad de Cuotas incorrecto");
            teclea("12");
            EXPECT_EQ(QApplication::focusWidget(), q->TxtFields[0]);
            q->TxtFields[0]->clear();
            // The figures are passed over: instalments, amount, card, coupon, authorisation.
            teclea("3");
            EXPECT_EQ(QApplication::focusWidget(), q->TxtFields[1]);
            EXPECT_EQ(q->TxtFields[1]->Text(), "440");
            EXPECT_EQ(q->TxtBilletes[1]->BackColor(), 0x00FFFF) << "the plan of 3 is chosen";
            teclea("");
            EXPECT_EQ(QApplication::focusWidget(), q->TxtFields[4]);
            teclea("4509");
            EXPECT_EQ(QApplication::focusWidget(), q->TxtFields[5]);
            teclea("777");
            EXPECT_EQ(QApplication::focusWidget(), q->TxtFields[6]);
            EXPECT_FALSE(q->pAceptar);
            if (conF2) {
                QTest::keyClicks(static_cast<QWidget*>(nullptr), "A1");
                QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_F2);
            } else {
                teclea("A1");
                EXPECT_EQ(QApplication::focusWidget(), q->CmdAceptar);
                EXPECT_FALSE(q->pAceptar);
                QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Space);
            }
            EXPECT_TRUE(q->pAceptar);
            EXPECT_FALSE(q->isVisible());
            return q->pAceptar ? 1 : 0;
        });
        w->VerCuotas("1.1.1.02", s.cuotas, s.importe, s.recargo, saldo, s.socio, s.cupon, s.autorizo);
        EXPECT_EQ(s.cuotas, 3);
        EXPECT_EQ(s.importe, M("440"));
        EXPECT_EQ(s.recargo, M("40"));
        EXPECT_EQ(s.socio, "4509");
        EXPECT_EQ(s.cupon, "777");
        EXPECT_EQ(s.autorizo, "A1");
    }
}

TEST_F(CuotasTest, SinRecargoNoSeMuestra) {
    for (bool conPlanCero : {false, true}) {
        if (conPlanCero) Planes({{1, "0"}});
        testenv::GtestOperator op;
        w->lblVuelto->SetCaption("Faltante: 350,00");
        Salidas s;
        Currency saldo = M("100");
        w->VerCuotas("1.1.1.02", s.cuotas, s.importe, s.recargo, saldo, s.socio, s.cupon, s.autorizo);
        EXPECT_EQ(s.cuotas, 9);
        EXPECT_EQ(s.importe, M("9"));
        EXPECT_EQ(s.recargo, M("9"));
        EXPECT_EQ(saldo, M("100"));
    }
}

TEST_F(CuotasTest, RecargoSinPercepciones) {
    Planes({{3, "10"}});
    Config("NoIncluirPercepcionEnCoefTJT", "si");
    testenv::GtestOperator op;
    w->lblVuelto->SetCaption("Faltante: 1100,00");
    w->Campo("PercepIVA")->SetText("60");
    w->Campo("PercepIb")->SetText("40");
    Salidas s;
    Currency saldo;
    op.ExpectShowModalWith("FrmCuotas", [](QWidget* f) {
        auto* q = qobject_cast<FrmCuotas*>(f);
        EXPECT_EQ(q->pTotalPer, M("100"));
        q->TxtFields[0]->SetText("2");
        q->CampoValida(q->TxtFields[0]);
        EXPECT_EQ(q->TxtFields[FrmCuotas::kRecargo]->Text(), "100,00");
        EXPECT_EQ(q->TxtFields[FrmCuotas::kImporte]->Text(), "1200");
        EXPECT_TRUE(testenv::Foto(*q, "FrmCuotas"));
        q->CmdAceptar_Click();
        return 1;
    });
    w->VerCuotas("1.1.1.02", s.cuotas, s.importe, s.recargo, saldo, s.socio, s.cupon, s.autorizo);
    EXPECT_EQ(s.recargo, M("100"));
}

TEST_F(CuotasTest, EntradaRapida) {
    testenv::GtestOperator op;
    ui::GridModel& g = *w->MSFlexGrid2;
    w->TxtAux1->SetText("");
    w->TxtAux2->SetText("");
    // A code on the empty last line uses it.
    w->TxtAux1->SetText("1");
    int k = 13;
    w->TxtAux1_KeyPress(k);
    ASSERT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.TextMatrix(1, C::Cpte), "   1");
    EXPECT_EQ(g.TextMatrix(1, C::Descripcion), "Efectivo");
    EXPECT_EQ(w->LblDescAux->Caption(), "Efectivo");
    // The amount: written, the rest proposed, a new line, the boxes emptied.
    w->TxtAux2->SetText("1000");
    k = 13;
    w->TxtAux2_KeyPress(k);
    EXPECT_EQ(g.TextMatrix(1, C::Importe), "1000,00");
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(w->TxtAux1->Text(), "");
    EXPECT_EQ(w->TxtAux2->Text(), "");
    // A code on a filled last line adds one.
    g.SetTextMatrix(2, C::Cpte, "   1");
    g.SetTextMatrix(2, C::Importe, "5");
    w->TxtAux1->SetText("1");
    k = 13;
    w->TxtAux1_KeyPress(k);
    EXPECT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.TextMatrix(3, C::Cpte), "   1");
    // The same code confirmed again before its amount: still that line.
    k = 13;
    w->TxtAux1_KeyPress(k);
    EXPECT_EQ(g.Rows(), 4);
    // An unknown code: the line's code emptied, the amount box untouched.
    op.ExpectMsgBox(ui::vbOK, "Tipo de Movimiento Incorrecto!!!");
    g.SetTextMatrix(3, C::Cpte, "");
    w->TxtAux1->SetText("99");
    k = 13;
    w->TxtAux1_KeyPress(k);
    EXPECT_TRUE(w->mCampoInvalido);
    EXPECT_EQ(g.TextMatrix(3, C::Cpte), "");
    // Enter on the amount with 0: the box does not write the cell, the validator accepts the 0
    // and the entry goes on; an empty amount is refused and stops it.
    const int filas = g.Rows();
    w->TxtAux2->SetText("0");
    k = 13;
    w->TxtAux2_KeyPress(k);
    EXPECT_EQ(g.TextMatrix(filas - 1, C::Importe), "0,00");
    EXPECT_EQ(g.Rows(), filas + 1);
    op.ExpectMsgBox(ui::vbOK, "Debe informar el Importe");
    w->TxtAux2->SetText("");
    k = 13;
    const int antes = g.Rows();
    w->TxtAux2_KeyPress(k);
    EXPECT_EQ(g.Rows(), antes) << "a refused amount stops the entry";
    // A code of 11 characters (a reader's text set into the box): hidden, Enter ignored.
    w->TxtAux1->SetMaxLength(0);
    w->TxtAux1->SetText("12345678901");
    int tecla = 0;
    w->TxtAux1_KeyDown(tecla, 0);
    EXPECT_EQ(w->TxtAux1->BackColor(), ui::vbWhite);
    EXPECT_EQ(w->TxtAux1->ForeColor(), ui::vbWhite);
    k = 13;
    w->TxtAux1_KeyPress(k);
    EXPECT_EQ(k, 0);
    EXPECT_EQ(g.Rows(), antes);
    // Other keys pass.
    k = 'a';
    w->TxtAux1_KeyPress(k);
    EXPECT_EQ(k, 'a');
}

TEST_F(CuotasTest, BotonesYSalidaDelCodigo) {
    testenv::GtestOperator op;
    ui::GridModel& g = *w->MSFlexGrid2;
    // A payment button types its code and presses Enter.
    w->ImgMP[0]->SetTag("1");
    w->TxtAux1->SetText("");
    w->ImgMP_Click(0);
    EXPECT_EQ(g.TextMatrix(1, C::Cpte), "   1");
    w->TxtAux2->SetText("300");
    int k = 13;
    w->TxtAux2_KeyPress(k);
    ASSERT_EQ(g.Rows(), 3);
    g.SetRows(2);
    // Leaving the code box for a control that validates commits the code.
    w->TxtAux1->SetText("1");
    bool cancel = false;
    w->TxtAux1->SetCausesValidation(true);
    w->TxtAux1_Validate(cancel);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.TextMatrix(2, C::Cpte), "   1");
    w->TxtAux1->SetText("1");
    w->TxtAux1->SetCausesValidation(false);
    w->TxtAux1_Validate(cancel);
    EXPECT_EQ(g.Rows(), 3);
}

TEST_F(CuotasTest, TarjetaConRecargoPorLaEntradaRapida) {
    Planes({{3, "10"}});
    testenv::GtestOperator op;
    ui::GridModel& g = *w->MSFlexGrid2;
    w->TxtAux1->SetText("");
    w->TxtAux2->SetText("");
    w->MuestraVuelto();
    op.ExpectShowModalWith("FrmCuotas", [](QWidget* f) {
        auto* q = qobject_cast<FrmCuotas*>(f);
        q->TxtFields[0]->SetText("3");
        q->CmdAceptar_Click();
        return 1;
    });
    w->TxtAux1->SetText("2");
    int k = 13;
    w->TxtAux1_KeyPress(k);
    // The card line carries its surcharge: the amount is confirmed at once.
    EXPECT_EQ(g.TextMatrix(1, C::Observaciones), "@121");
    EXPECT_EQ(g.TextMatrix(1, C::Importe), "1331,00");
    EXPECT_EQ(g.TextMatrix(1, C::Cuotas), "3");
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(w->TxtAux1->Text(), "");
}
