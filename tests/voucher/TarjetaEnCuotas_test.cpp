// A card paid in instalments on the demo shop, on each engine: the instalments window takes the
// card's number, coupon and authorisation with the plan, and the card-data dialog does not ask
// them again, with or without the plan's surcharge; cancelled, the card-data dialog asks them once.
#include "support/DemoEngineFixture.h"
#include "cash/FrmCuotas.h"
#include "common/UtilTexto.h"
#include "payment/FrmMvVentasTotales.h"
#include "payment/ModMediosDePago.h"
#include "payment/FrmDatosTarjeta.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "support/GtestOperator.h"

namespace {

namespace C = ColMediosPago;
using vb::Currency;

class TarjetaEnCuotasTest : public DemoEngineTest {
protected:
    void SetUp() override {
        DemoEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ModGlobal::gCantidadDecimales = "2";
        ModGlobal::gCondIvaEmpresa = 1;
    }
    // A sale of 1 000 taxed at 21 % to a registered customer: 1 210 to pay.
    static std::unique_ptr<FrmMvVentasTotales> Venta() {
        auto w = std::make_unique<FrmMvVentasTotales>();
        w->pParcial = Currency::FromInt(1000);
        w->pNetoGravado = Currency::FromInt(1000);
        w->pNetoGravado1 = Currency::FromInt(1000);
        w->pAlicIVA = "21";
        w->pCondicionIVA = "1";
        w->pCotizacion = Currency::FromInt(1);
        return w;
    }
};

}  // namespace

TEST_P(TarjetaEnCuotasTest, LosDatosDeLaTarjetaSePidenUnaVez) {
    const struct {
        const char* caso;
        const char* cuotas;    // typed in the instalments window; nullptr: cancelled there
        const char* importe;   // the card line, worked out by hand
        const char* recargo;   // Observaciones: the surcharge mark, or empty
    } casos[] = {
        // The demo's Visa (payment code 7): 1 instalment without surcharge, 1 210.
        {"una cuota sin recargo", "1", "1210", ""},
        // 3 instalments at 10 %: 1 210 + 121 = 1 331.
        {"tres cuotas con recargo", "3", "1331", "@121"},
        // No plan chosen: the card-data dialog asks them.
        {"sin elegir cuotas", nullptr, "1210", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        testenv::GtestOperator op;
        auto w = Venta();
        w->AseguraCarga();
        w->TxtAux1->SetText("");
        w->TxtAux2->SetText("");
        w->MuestraVuelto();
        op.ExpectShowModalWith("FrmCuotas", [&c](QWidget* f) {
            auto* q = qobject_cast<FrmCuotas*>(f);
            if (!c.cuotas) {
                q->CmdCancelar_Click();
                return 0;
            }
            q->TxtFields[FrmCuotas::kCuotas]->SetText(c.cuotas);
            q->TxtFields[FrmCuotas::kSocio]->SetText("4509");
            q->TxtFields[FrmCuotas::kCuponNro]->SetText("1234");
            q->TxtFields[FrmCuotas::kAutorizacion]->SetText("A77");
            q->CmdAceptar_Click();
            return 1;
        });
        if (!c.cuotas)
            op.ExpectShowModalWith("FrmDatosTarjeta", [](QWidget* f) {
                auto* d = qobject_cast<FrmDatosTarjeta*>(f);
                d->Campo("SOCIO")->SetText("4509");
                d->Campo("CUPONNRO")->SetText("1234");
                d->Campo("CUOTAS")->SetText("1");
                d->Campo("AUTORIZACION")->SetText("A77");
                d->CmdAceptar_Click();
                return 1;
            });
        w->TxtAux1->SetText("7");
        int k = 13;
        w->TxtAux1_KeyPress(k);
        // Without a surcharge the amount waits for its Enter, as the cashier gives it.
        if (w->MSFlexGrid2->Rows() == 2) {
            k = 13;
            w->TxtAux2_KeyPress(k);
        }
        const ui::GridModel& g = *w->MSFlexGrid2;
        EXPECT_EQ(g.TextMatrix(1, C::SocioNro), "4509");
        EXPECT_EQ(g.TextMatrix(1, C::CuponNro), "1234");
        EXPECT_EQ(g.TextMatrix(1, C::Cuotas), c.cuotas ? c.cuotas : "1");
        EXPECT_EQ(g.TextMatrix(1, C::Autorizacion), "A77");
        EXPECT_EQ(UtilTexto().TextoACurrency(g.TextMatrix(1, C::Importe)), Currency::FromInt(QString(c.importe).toInt()));
        EXPECT_EQ(g.TextMatrix(1, C::Observaciones), c.recargo);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, TarjetaEnCuotasTest, ::testing::Bool(), testdb::NombreMotor);
