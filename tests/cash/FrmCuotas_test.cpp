// The card instalments dialog on each engine's demo database: the plan chosen for the
// instalments typed, the surcharge with and without the perceptions, the amount the operator may
// lower but never raise above the total and surcharge (however the dialog is accepted, the
// refused box taking the keyboard back), and the cancel by Escape.
#include "support/DemoEngineFixture.h"
#include "support/GtestOperator.h"
#include "cash/FrmCuotas.h"
#include "platform/ui/Controls.h"
#include <QPushButton>

namespace {

using C = FrmCuotas;

class FrmCuotasTest : public DemoEngineTest {
protected:
    void SetUp() override {
        DemoEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Sql("INSERT INTO TA_MONEDAS_BILLETE (CUENTA, DENOMINACION, RECARGO) VALUES ('9.9', 1, 0)\n"
            "INSERT INTO TA_MONEDAS_BILLETE (CUENTA, DENOMINACION, RECARGO) VALUES ('9.9', 3, 10)\n"
            "INSERT INTO TA_MONEDAS_BILLETE (CUENTA, DENOMINACION, RECARGO) VALUES ('9.9', 6, 20)");
    }
};

TEST_P(FrmCuotasTest, PlanRecargoEImporte) {
    struct Paso {
        int caja;
        const char* texto;
        const char* rechazo;   // nullptr: accepted
    };
    struct Caso {
        const char* nombre;
        bool sinPercepciones;
        std::vector<Paso> pasos;
        const char *recargo, *importe;
    } casos[] = {
        {"above the largest plan", false, {{C::kCuotas, "12", "Cantidad de Cuotas incorrecto"}}, "", ""},
        {"zero instalments", false, {{C::kCuotas, "0", "Debe ingresar un valor mayor a cero!!!"}}, "", ""},
        {"between plans", false, {{C::kCuotas, "4", nullptr}}, "200,00", "1200"},
        {"equal to a plan", false, {{C::kCuotas, "3", nullptr}}, "100,00", "1100"},
        {"perceptions left out", true, {{C::kCuotas, "2", nullptr}}, "97,00", "1097"},
        {"the total and surcharge", false, {{C::kCuotas, "3", nullptr}, {C::kImporte, "1100", nullptr}}, "100,00", "1100"},
        {"one cent more", false,
         {{C::kCuotas, "3", nullptr},
          {C::kImporte, "1100,01", "Importe Incorrecto, no puede superar el total mas recargos"}},
         "100,00", "1100,01"},
        {"a lower amount", false, {{C::kCuotas, "3", nullptr}, {C::kImporte, "500", nullptr}}, "50", "500"},
        {"an amount before any plan", false, {{C::kImporte, "500", nullptr}}, "0", "500"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Config("NoIncluirPercepcionEnCoefTJT", c.sinPercepciones ? "SI" : "NO");
        testenv::GtestOperator op;
        FrmCuotas f;
        f.pCuenta = "9.9";
        f.pTotalTjt = vb::Currency::FromInt(1000);
        f.pTotalPer = vb::Currency::FromInt(30);
        f.Form_Load();
        EXPECT_EQ(f.LBLTARJETA->Caption(), "TARJETA DE CREDITO 9.9");
        EXPECT_EQ(f.TxtBilletes[2]->Text(), "6");
        for (const Paso& p : c.pasos) {
            if (p.rechazo) op.ExpectMsgBox(ui::vbOK, p.rechazo);
            f.TxtFields[static_cast<size_t>(p.caja)]->SetText(p.texto);
            f.CampoValida(f.TxtFields[static_cast<size_t>(p.caja)]);
            EXPECT_EQ(f.mHayError, p.rechazo != nullptr);
        }
        EXPECT_EQ(f.TxtFields[C::kRecargo]->Text(), c.recargo);
        EXPECT_EQ(f.TxtFields[C::kImporte]->Text(), c.importe);
    }
}

TEST_P(FrmCuotasTest, AceptarCancelarYMasDe24Planes) {
    {
        // Accepted before any instalments: no surcharge, the boxes empty.
        FrmCuotas f;
        f.pCuenta = "9.9";
        f.pTotalTjt = vb::Currency::FromInt(1000);
        f.Form_Load();
        f.CmdAceptar->click();
        EXPECT_TRUE(f.pAceptar);
        EXPECT_EQ(f.pRecargoTjt, vb::Currency());
        EXPECT_EQ(f.TxtFields[C::kCuotas]->Text() + f.TxtFields[C::kImporte]->Text(), "");
    }
    {
        // An amount above the total and surcharge, accepted with the mouse: refused, still open.
        testenv::GtestOperator op;
        FrmCuotas f;
        f.pCuenta = "9.9";
        f.pTotalTjt = vb::Currency::FromInt(1000);
        f.Form_Load();
        f.TxtFields[C::kCuotas]->SetText("3");
        f.CampoValida(f.TxtFields[C::kCuotas]);
        f.TxtFields[C::kImporte]->SetText("1500");
        op.ExpectMsgBox(ui::vbOK, "Importe Incorrecto, no puede superar el total mas recargos");
        f.CmdAceptar->click();
        EXPECT_FALSE(f.pAceptar);
        // The refused amount takes the keyboard back, as typed and selected.
        EXPECT_EQ(f.focusWidget(), f.TxtFields[C::kImporte]);
        EXPECT_EQ(f.TxtFields[C::kImporte]->Text(), "1500");
        EXPECT_EQ(f.TxtFields[C::kImporte]->SelLength(), 4);
        // Refused instalments take it back the same way.
        f.TxtFields[C::kCuotas]->SetText("12");
        op.ExpectMsgBox(ui::vbOK, "Cantidad de Cuotas incorrecto");
        f.CmdAceptar->click();
        EXPECT_FALSE(f.pAceptar);
        EXPECT_EQ(f.focusWidget(), f.TxtFields[C::kCuotas]);
        // Escape presses "[ESC] Cancelar".
        f.reject();
        EXPECT_FALSE(f.pAceptar);
        EXPECT_EQ(f.pRecargoTjt, vb::Currency());
    }
    {
        // Thirty plans: only the first 24 are offered and can win.
        QString lote;
        for (int n = 1; n <= 30; ++n)
            lote += QString("INSERT INTO TA_MONEDAS_BILLETE (CUENTA, DENOMINACION, RECARGO) VALUES ('9.8', %1, %1)\n").arg(n);
        Sql(lote);
        testenv::GtestOperator op;
        FrmCuotas f;
        f.pCuenta = "9.8";
        f.pTotalTjt = vb::Currency::FromInt(100);
        f.Form_Load();
        EXPECT_EQ(f.TxtBilletes[23]->Text(), "24");
        f.TxtFields[C::kCuotas]->SetText("24");
        f.CampoValida(f.TxtFields[C::kCuotas]);
        EXPECT_EQ(f.TxtFields[C::kRecargo]->Text(), "24,00");
        op.ExpectMsgBox(ui::vbOK, "Cantidad de Cuotas incorrecto");
        f.TxtFields[C::kCuotas]->SetText("25");
        f.CampoValida(f.TxtFields[C::kCuotas]);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, FrmCuotasTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
