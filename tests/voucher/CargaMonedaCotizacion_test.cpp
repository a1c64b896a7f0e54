// The voucher's currency on the demo shop (pesos and dollars, today's dollar at 1000): the
// choice on an empty voucher, under lines with Yes and No, the same currency again, the fiscal
// printer's warning and an empty list.
#include "VoucherFixture.h"
#include "common/ModGlobal_Servidor.h"
#include "platform/ui/Controls.h"
#include "support/CpteDePrueba.h"
#include "voucher/FrmMvVentas.h"
#include "voucher/encabezado/FrmMvVentas_TiposCpte.h"

using testenv::CpteDePrueba;

namespace {

// The window with its re-pricing watched.
class VentanaMoneda : public FrmMvVentas {
public:
    VentanaMoneda() {
        CmbMoneda->AddItem("PESOS");
        CmbMoneda->AddItem(QString::fromUtf8("DÓLARES"));
        CmbMoneda->SetListIndex(0);
        Campo("Fecha")->SetText(ModGlobal::FechaHoraServidor().toString("dd/MM/yyyy"));
    }
    void TotalizarDetalleArticulos(bool Calcular, int16_t& ClasePrecio, const QString& IdLista) override {
        totalizados.push_back({Calcular, ClasePrecio, IdLista});
    }
    struct Totalizado {
        bool calcular;
        int clase;
        QString lista;
    };
    std::vector<Totalizado> totalizados;
};

const char* kTooltip = "Imprime equivalencia en la moneda seleccionada, Cotización: ";

}  // namespace

class CargaMonedaCotizacionTest : public vouchertest::VoucherDbTest {};

TEST_F(CargaMonedaCotizacionTest, ComprobanteVacioYMismaMoneda) {
    testenv::GtestOperator op;
    VentanaMoneda w;
    w.mMonedaAnterior = "1";
    w.SeleccionaMoneda(1);
    EXPECT_EQ(w.mMonedaCpte, "2");
    EXPECT_EQ(w.mMonedaAnterior, "2");
    EXPECT_EQ(w.CmbMoneda->toolTip(), QString::fromUtf8(kTooltip) + "1000");
    EXPECT_TRUE(w.totalizados.empty());
    // The same currency again under lines: no question, no re-pricing.
    CpteDePrueba().Linea(GrillaCpte::Articulos, {{0, "1001"}}).Aplica(w);
    w.CmbMoneda_Click();
    w.CmbMoneda_Validate(*std::make_unique<bool>(false));
    EXPECT_TRUE(w.totalizados.empty());
    EXPECT_EQ(w.mMonedaCpte, "2");
}

TEST_F(CargaMonedaCotizacionTest, ConLineasSiPreciaDeNuevoYNoVuelveAtras) {
    testenv::GtestOperator op;
    VentanaMoneda w;
    w.CargaMonedaCotizacion();
    EXPECT_EQ(w.mMonedaAnterior, "1");
    CpteDePrueba()
        .Encabezado("CLASEPR", "2")
        .Encabezado("IDLISTA", "1")
        .Linea(GrillaCpte::Articulos, {{0, "1001"}})
        .Aplica(w);
    op.ExpectMsgBox(ui::vbNo, "Al cambiar la moneda el sistema debe recalcular todos los precios");
    w.SeleccionaMoneda(1);
    EXPECT_EQ(w.mMonedaCpte, "1");
    EXPECT_EQ(w.CmbMoneda->ListIndex(), 0);  // the list agrees with the prices again
    EXPECT_TRUE(w.totalizados.empty());
    EXPECT_EQ(op.LastSeen().title, "Atencion!");
    EXPECT_EQ(op.LastSeen().style, ui::vbQuestion | ui::vbYesNo);

    op.ExpectMsgBox(ui::vbYes, "recalcular");
    w.mRevalidando = true;
    w.SeleccionaMoneda(1);
    EXPECT_EQ(w.mMonedaCpte, "2");
    EXPECT_EQ(w.mMonedaAnterior, "2");
    ASSERT_EQ(w.totalizados.size(), 1u);
    EXPECT_FALSE(w.totalizados[0].calcular);  // while validating: totals without new prices
    EXPECT_EQ(w.totalizados[0].clase, 2);
    EXPECT_EQ(w.totalizados[0].lista, "   1");
    EXPECT_EQ(w.CmbMoneda->toolTip(), QString::fromUtf8(kTooltip) + "1000");
    // A price class beyond the 16-bit range is no class (and no error).
    w.Campo("CLASEPR")->SetText("99999");
    op.ExpectMsgBox(ui::vbYes, "recalcular");
    w.SeleccionaMoneda(0);
    ASSERT_EQ(w.totalizados.size(), 2u);
    EXPECT_EQ(w.totalizados[1].clase, 0);
}

TEST_F(CargaMonedaCotizacionTest, AvisoFiscalDespuesDeLaPregunta) {
    testenv::GtestOperator op;
    VentanaMoneda w;
    w.CargaMonedaCotizacion();
    w.LblDestinoDefault->SetCaption("Destino: Controlador Fiscal: EPSON");
    CpteDePrueba().Linea(GrillaCpte::Articulos, {{0, "1001"}}).Aplica(w);
    op.ExpectMsgBox(ui::vbYes, "recalcular");
    op.ExpectMsgBox(ui::vbOK, "Los comprobantes fiscales no se pueden realizar en moneda extranjera");
    w.SeleccionaMoneda(1);
    EXPECT_EQ(w.mMonedaCpte, "2");  // the currency stays foreign
    EXPECT_EQ(op.LastSeen().title, "Aviso al operador");
    EXPECT_EQ(w.totalizados.size(), 1u);
    EXPECT_TRUE(w.totalizados[0].calcular);
}

TEST_F(CargaMonedaCotizacionTest, ListaVacia) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    w.CargaMonedaCotizacion();
    EXPECT_EQ(w.mMonedaCpte, "0");
    EXPECT_EQ(w.CmbMoneda->toolTip(), QString::fromUtf8(kTooltip) + "1");
}
