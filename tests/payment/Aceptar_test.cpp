// Accepting the totals window: the VAT-rate refusal, the payments-tab rule and its count, the
// outputs and the receipt setting, a quick-entry payment not yet confirmed, the card surcharge
// billed once into the voucher (also after a stopped acceptance), the final check skipping an
// empty line, a cancel or the frame's close after a stopped acceptance.
#include "data/ModGlobal_Cfg.h"
#include "payment/TotalesVentanaFixture.h"
#include "platform/ui/Controls.h"
#include "cpte/ColumnasGrillas.h"
#include "cpte/VentanaCpte.h"
#include "support/Globales.h"
#include <QApplication>
#include <functional>

using namespace totalesventana;
namespace C = ColMediosPago;

namespace {

// The voucher window as the totals window sees it: the surcharge line is kept in its other-concept
// grid (one line, reused) and the voucher's re-total hands the window its untaxed net with it.
class VentanaFalsa : public VentanaCpte {
public:
    FrmMvVentasTotales* w = nullptr;
    std::vector<Currency> recargos;
    int lineasRecargo = 0;
    Currency netoNoGravado;

    QString FNTC() override { return "FC"; }
    ui::TextBox* Campo(const QString&) const override { return nullptr; }
    ui::GridModel* Grilla(GrillaCpte) const override { return nullptr; }
    ClaveCpteEnPantalla ClaveEnPantalla() override { return {}; }
    void CampoValida(ui::TextBox*) override {}
    bool CampoConError() const override { return false; }
    void AgregoRegargo(Currency& ImporteTJT) override {
        recargos.push_back(ImporteTJT);
        lineasRecargo = 1;
        w->pNetoNoGravado = netoNoGravado + ImporteTJT;
    }
};

class AceptarTest : public VentanaTest {
public:
    void SetUp() override {
        VentanaTest::SetUp();
        Sql("UPDATE MA_CUENTAS SET MEDIODEPAGO = 'EF' WHERE CODIGO = '1.1.1.01'\n"
            "UPDATE MA_CUENTAS SET MEDIODEPAGO = 'TJ', TIPOVISTA = '', NOPIDEDATOSTARJETA = 1 WHERE CODIGO = '1.1.1.02'\n");
    }
    void TearDown() override {
        w.reset();
        VentanaTest::TearDown();
    }
    using VentanaTest::Config;
    // A sale of 1210 shown with its payments tab; the quick-entry boxes emptied.
    void Abre(const std::function<void(FrmMvVentasTotales&)>& antes = nullptr) {
        w = Venta();
        falsa.w = w.get();
        w->Ventana = &falsa;
        if (antes) antes(*w);
        w->show();
        QApplication::processEvents();
        w->TxtAux1->SetText("");
        w->TxtAux2->SetText("");
    }
    void Linea(int r, const char* codigo, const char* importe, const char* obs = "") {
        ui::GridModel& g = *w->MSFlexGrid2;
        if (g.Rows() <= r) g.SetRows(r + 1);
        g.SetTextMatrix(r, C::Cpte, codigo);
        g.SetTextMatrix(r, C::Importe, importe);
        g.SetTextMatrix(r, C::Observaciones, obs);
    }
    void F2() {
        int k = 113;
        w->Form_KeyDown(k, 0);
    }
    std::unique_ptr<FrmMvVentasTotales> w;
    VentanaFalsa falsa;
};

}  // namespace

TEST_F(AceptarTest, ReglasDeAceptacion) {
    const struct {
        const char* caso;
        std::function<void(AceptarTest&)> prepara;   // before the load
        std::function<void(AceptarTest&)> despues;   // after the load
        const char* mensaje;                         // the refusal expected at each F2
        int teclas;
        std::vector<bool> abierta;                   // after each F2
        bool acepto;
        int solapa;
    } casos[] = {
        {"neto gravado sin alícuotas",
         [](AceptarTest& t) {
             t.Config("PIVA", "0");
             t.w->pAlicIVA = "0";
         },
         [](AceptarTest& t) { t.Linea(1, "   1", "1000"); }, "Datos no válidos, no puede haber neto gravado sin alícuotas de iva",
         1, {true}, false, 1},
        {"condición 5 de la empresa",
         [](AceptarTest&) { ModGlobal::gCondIvaEmpresa = 5; },
         [](AceptarTest& t) { t.Linea(1, "   1", "1000"); }, nullptr, 1, {false}, true, 1},
        {"condición 7 de la empresa",
         [](AceptarTest&) { ModGlobal::gCondIvaEmpresa = 7; },
         [](AceptarTest& t) { t.Linea(1, "   1", "1000"); }, nullptr, 1, {false}, true, 1},
        {"neto 0 sin alícuotas",
         [](AceptarTest& t) {
             t.Config("PIVA", "0");
             t.w->pAlicIVA = "0";
             t.w->pParcial = t.w->pNetoGravado = t.w->pNetoGravado1 = Currency();
             t.w->pNetoNoGravado = M("100");
         },
         [](AceptarTest& t) { t.Linea(1, "   1", "100"); }, nullptr, 1, {false}, true, 1},
        {"una línea, desde la solapa de totales", nullptr,
         [](AceptarTest& t) {
             t.Linea(1, "   1", "1210");
             t.w->SSTab1->setCurrentIndex(0);
         },
         nullptr, 2, {true, false}, true, 1},
        {"sin líneas: la tercera cierra", nullptr, nullptr, nullptr, 3, {true, true, false}, true, 1},
        {"solapa de pagos oculta",
         [](AceptarTest&) {},
         [](AceptarTest& t) {
             t.w->SSTab1->setTabVisible(1, false);
             t.w->SSTab1->setCurrentIndex(0);
         },
         nullptr, 1, {false}, true, 0},
        {"línea sin cuenta omitida",
         nullptr,
         [](AceptarTest& t) {
             t.Linea(1, "   1", "1210");
             t.Linea(2, "", "abc");
             t.w->MSFlexGrid2->SetTextMatrix(2, C::Vencimiento, "no es fecha");
         },
         nullptr, 1, {false}, true, 1},
    };
    for (const auto& c : casos) {
        testenv::GtestOperator op;
        testenv::GlobalesGuardados guarda;   // what a case sets goes back before the next
        w = Venta();
        falsa.w = w.get();
        w->Ventana = &falsa;
        if (c.prepara) c.prepara(*this);
        w->show();
        QApplication::processEvents();
        w->TxtAux1->SetText("");
        w->TxtAux2->SetText("");
        if (c.despues) c.despues(*this);
        for (int i = 0; i < c.teclas; ++i) {
            if (c.mensaje) op.ExpectMsgBox(ui::vbOK, c.mensaje);
            F2();
            EXPECT_EQ(w->isVisible(), c.abierta[static_cast<size_t>(i)]) << c.caso << " F2 " << i + 1;
            if (c.abierta[static_cast<size_t>(i)]) {
                EXPECT_EQ(w->SSTab1->currentIndex(), c.solapa) << c.caso;
            }
        }
        if (c.mensaje) {
            EXPECT_EQ(op.LastSeen().style, ui::vbInformation);
            EXPECT_EQ(op.LastSeen().title, "Aviso al Usuario");
        }
        EXPECT_EQ(w->pAcepto, c.acepto) << c.caso;
        w.reset();
        Config("PIVA", "21");
    }
}

TEST_F(AceptarTest, SalidasYRecibo) {
    testenv::GtestOperator op;
    // With a payment line on the payments tab: closes at once, the outputs copied.
    Abre();
    Linea(1, "   1", "1210");
    w->ChkImprimeCobranza->SetValue(1);
    F2();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(w->pAcepto);
    EXPECT_TRUE(w->pCargoMediosDePago);
    EXPECT_TRUE(w->pImprimirRecibo);
    EXPECT_EQ(w->pTotal, M("1210"));
    EXPECT_EQ(w->pNetoGravado, M("1000"));
    EXPECT_EQ(w->pImporteIVA, M("210"));
    EXPECT_EQ(w->pAlicIVA, Caja(*w, "AlicIva"));
    EXPECT_EQ(ModGlobal::Cfg("ImprimeRecibo_KR_V_MV_VENTAS").trimmed(), "1");

    // Without payments: no receipt, the retentions cleared, the setting still written.
    Abre();
    w->ChkImprimeCobranza->SetValue(1);
    w->mTotalRetIB = M("5");
    w->mTotalRetGan = M("5");
    w->mTotalRetIVA = M("5");
    w->mTotalDescuentos = M("5");
    Config("ImprimeRecibo_KR_V_MV_VENTAS", "0");
    F2();
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->pAcepto);
    EXPECT_FALSE(w->pImprimirRecibo);
    for (Currency c : {w->mTotalRetIB, w->mTotalRetGan, w->mTotalRetIVA, w->mTotalDescuentos}) EXPECT_EQ(c, Currency());
    EXPECT_EQ(ModGlobal::Cfg("ImprimeRecibo_KR_V_MV_VENTAS").trimmed(), "1");

    // A cancel after the stopped acceptance hands pAcepto false.
    int k = 27;
    w->Form_KeyDown(k, 0);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->pAcepto);

    // So does the frame's close.
    Abre();
    F2();
    ASSERT_TRUE(w->pAcepto);
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->pAcepto);
}

TEST_F(AceptarTest, PagoDeLaEntradaRapidaSinConfirmar) {
    testenv::GtestOperator op;
    Abre();
    w->TxtAux1->SetText("1");
    w->TxtAux2->SetText("1210");
    F2();
    ui::GridModel& g = *w->MSFlexGrid2;
    EXPECT_EQ(g.TextMatrix(1, C::Cpte), "   1");
    EXPECT_EQ(g.TextMatrix(1, C::Importe), "1210");
    EXPECT_FALSE(w->isVisible()) << "a payment line on the payments tab closes the window";
    EXPECT_TRUE(w->pCargoMediosDePago);

    // The code committed by leaving its box (the operator went to the totals tab), the amount
    // not: F2 completes that line instead of adding a second one.
    Abre();
    w->TxtAux1->SetText("1");
    w->TxtAux2->SetText("1210");
    bool cancel = false;
    w->TxtAux1_Validate(cancel);
    ui::GridModel& h = *w->MSFlexGrid2;
    ASSERT_EQ(h.TextMatrix(1, C::Cpte), "   1");
    w->SSTab1->setCurrentIndex(0);
    w->TxtAux1->SetText("1");
    w->TxtAux2->SetText("1210");
    F2();
    EXPECT_EQ(h.TextMatrix(1, C::Importe).left(4), "1210");
    EXPECT_TRUE(h.TextMatrix(2, C::Cpte).isEmpty());
    EXPECT_TRUE(w->isVisible()) << "accepted on the totals tab: the payments tab";
    EXPECT_EQ(w->SSTab1->currentIndex(), 1);
    F2();
    EXPECT_FALSE(w->isVisible());

    // An unknown code typed and not confirmed: refused, the window stays open, nothing accepted.
    Abre();
    w->TxtAux1->SetText("99");
    w->TxtAux2->SetText("1210");
    op.ExpectMsgBox(ui::vbOK, "Tipo de Movimiento Incorrecto!!!");
    F2();
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->pAcepto);
    EXPECT_EQ(w->TxtAux2->Text(), "1210");
    EXPECT_TRUE(w->MSFlexGrid2->TextMatrix(1, C::Importe).isEmpty());
}

TEST_F(AceptarTest, RecargoDeTarjetaUnaVez) {
    testenv::GtestOperator op;
    Abre();
    Linea(1, "   2", "1222,5", "@12,5");
    w->MSFlexGrid2->SetTextMatrix(1, C::SocioNro, "450912******1234");
    w->SSTab1->setCurrentIndex(0);
    F2();
    ASSERT_TRUE(w->isVisible()) << "the first acceptance goes to the payments tab";
    ASSERT_EQ(falsa.recargos.size(), 1u);
    EXPECT_EQ(falsa.recargos[0], M("12.5"));
    EXPECT_EQ(w->TxtTot_Debitos->Text(), "1222,50");
    EXPECT_EQ(w->TxtImporteRecargo->Text(), "12,50") << "the payments tab sums the lines again";
    // Accepted again: the surcharge found again in the payments is billed on the same line and
    // the vouchers' amount is raised once.
    F2();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(falsa.lineasRecargo, 1);
    EXPECT_EQ(w->TxtTot_Debitos->Text(), "1222,50");
    EXPECT_EQ(w->TxtImporteRecargo->Text(), "");
    EXPECT_EQ(w->pNetoGravado, M("1000"));
}
