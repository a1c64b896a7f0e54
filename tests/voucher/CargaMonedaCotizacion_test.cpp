// The voucher's currency on the demo shop (pesos and dollars, today's dollar at 1000): the
// choice on an empty voucher, under lines with Yes and No, the same currency again, the fiscal
// printer's warning and an empty list.
#include "MarcasVentana.h"
#include "VoucherFixture.h"
#include "common/ModGlobal_Servidor.h"
#include "platform/ui/Controls.h"
#include "support/CpteDePrueba.h"
#include "voucher/FrmMvVentas.h"
#include "voucher/inicio/FrmMvVentas_Opciones.h"
#include "cpte/ColumnasGrillas.h"
#include "platform/ui/GridModel.h"
#include "voucher/encabezado/FrmMvVentas_TiposCpte.h"

using testenv::CpteDePrueba;
using vouchertest::MarcaTotal;
using vouchertest::Repreciado;
using vouchertest::Totalizado;

namespace {

// The window with its settings read, its two currencies and today's date.
class VentanaMoneda : public FrmMvVentas {
public:
    VentanaMoneda() {
        voucher::LeeOpcionesVentana(*this);
        CmbMoneda->AddItem("PESOS");
        CmbMoneda->AddItem(QString::fromUtf8("DÓLARES"));
        CmbMoneda->SetListIndex(0);
        Campo("Fecha")->SetText(ModGlobal::FechaHoraServidor().toString("dd/MM/yyyy"));
        // The grids with their columns and no line, as the layout leaves them (the pass over the
        // lines and the total read them).
        for (auto [grilla, columnas] : {std::pair{MSFlexGrid1, ColTareas::Columnas}, std::pair{MSFlexGrid2, ColArticulos::Columnas},
                                        std::pair{MSFlexGrid3, ColOtrosConceptos::Columnas}}) {
            grilla->SetCols(columnas);
            grilla->SetRows(1);
            grilla->SetFixedRows(1);
        }
    }
};

const char* kTooltip = "Imprime equivalencia en la moneda seleccionada, Cotización: ";

}  // namespace

class CargaMonedaCotizacionTest : public vouchertest::VoucherDbTest {};

TEST_F(CargaMonedaCotizacionTest, ComprobanteVacioYMismaMoneda) {
    testenv::GtestOperator op;
    VentanaMoneda w;
    w.mMonedaAnterior = "1";
    MarcaTotal(w);
    w.SeleccionaMoneda(1);
    EXPECT_EQ(w.mMonedaCpte, "2");
    EXPECT_EQ(w.mMonedaAnterior, "2");
    EXPECT_EQ(w.CmbMoneda->toolTip(), QString::fromUtf8(kTooltip) + "1000");
    EXPECT_FALSE(Totalizado(w));
    // The same currency again under lines: no question, no re-pricing.
    CpteDePrueba().Linea(GrillaCpte::Articulos, {{0, "1001"}}).Aplica(w);
    MarcaTotal(w);
    w.CmbMoneda_Click();
    w.CmbMoneda_Validate(*std::make_unique<bool>(false));
    EXPECT_FALSE(Totalizado(w));
    EXPECT_FALSE(Repreciado(w));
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
    MarcaTotal(w);
    op.ExpectMsgBox(ui::vbNo, "Al cambiar la moneda el sistema debe recalcular todos los precios");
    w.SeleccionaMoneda(1);
    EXPECT_EQ(w.mMonedaCpte, "1");
    EXPECT_EQ(w.CmbMoneda->ListIndex(), 0);  // the list agrees with the prices again
    EXPECT_FALSE(Totalizado(w));
    EXPECT_EQ(op.LastSeen().title, "Atencion!");
    EXPECT_EQ(op.LastSeen().style, ui::vbQuestion | ui::vbYesNo);

    op.ExpectMsgBox(ui::vbYes, "recalcular");
    w.mRevalidando = true;
    w.SeleccionaMoneda(1);
    EXPECT_EQ(w.mMonedaCpte, "2");
    EXPECT_EQ(w.mMonedaAnterior, "2");
    // While validating: totals without new prices.
    EXPECT_TRUE(Totalizado(w));
    EXPECT_FALSE(Repreciado(w));
    EXPECT_EQ(w.CmbMoneda->toolTip(), QString::fromUtf8(kTooltip) + "1000");
    // A price class far out of range is a whole number like any other: the pass over the lines
    // refuses it with the class message, and nothing overflows.
    w.Campo("CLASEPR")->SetText("99999");
    MarcaTotal(w);
    op.ExpectMsgBox(ui::vbYes, "recalcular");
    op.ExpectMsgBox(ui::vbOK, QString::fromUtf8("La Clase de Precio informada no es válida!!!"));
    w.SeleccionaMoneda(0);
    EXPECT_EQ(w.mMonedaCpte, "1");
    EXPECT_TRUE(Totalizado(w));
}

TEST_F(CargaMonedaCotizacionTest, AvisoFiscalDespuesDeLaPregunta) {
    testenv::GtestOperator op;
    VentanaMoneda w;
    w.CargaMonedaCotizacion();
    w.LblDestinoDefault->SetCaption("Destino: Controlador Fiscal: EPSON");
    CpteDePrueba()
        .Encabezado("CLASEPR", "1")
        .Encabezado("IDLISTA", "1")
        .Linea(GrillaCpte::Articulos, {{0, "1001"}})
        .Aplica(w);
    MarcaTotal(w);
    op.ExpectMsgBox(ui::vbYes, "recalcular");
    op.ExpectMsgBox(ui::vbOK, "Los comprobantes fiscales no se pueden realizar en moneda extranjera");
    w.SeleccionaMoneda(1);
    EXPECT_EQ(w.mMonedaCpte, "2");  // the currency stays foreign
    EXPECT_EQ(op.LastSeen().title, "Aviso al operador");
    // The line priced anew in dollars.
    EXPECT_TRUE(Totalizado(w));
    EXPECT_TRUE(Repreciado(w));
}

TEST_F(CargaMonedaCotizacionTest, ListaVacia) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    w.CargaMonedaCotizacion();
    EXPECT_EQ(w.mMonedaCpte, "0");
    EXPECT_EQ(w.CmbMoneda->toolTip(), QString::fromUtf8(kTooltip) + "1");
}
