// Article lines entered as the cashier enters them, saved and read back from each engine: a
// weighed article sold by a fraction of a kilo keeps its price by the kilo, and a refused code or
// quantity leaves neither a line of its own nor its refusal text in the stored voucher.
#include "support/DemoEngineFixture.h"
#include "GrabacionFixture.h"
#include "articles/FrmArtAlta.h"
#include "common/UtilTexto.h"
#include "platform/ui/Keys.h"
#include "support/GtestOperator.h"

using namespace grabaciontest;

namespace {

namespace A = ColArticulos;

class LineasGuardadasTest : public DemoEngineTest {
protected:
    // An invoice B of the final consumer on list 1, price class 1, its grid empty.
    static void Factura(FrmMvVentas& w) {
        Cpte(w, "FC");
        w.mPIVA = 21;
        w.mPreciosFinales = ModGlobal::CfgEsSI(QStringLiteral("PreciosFinales"));
        w.MSFlexGrid2->SetCurrentCell(1, A::IdArticulo);
    }
    // The article lines stored for the invoice: code, description, quantity, net unit price and
    // line total (with VAT), in their order.
    static QStringList Lineas() {
        return Filas("SELECT LTRIM(IdArticulo), Descripcion, Cantidad, ROUND(Importe_S_IVA, 2), ROUND(Total, 2) FROM "
                     "V_MV_CPTEINSUMOS WHERE TC = 'FC' AND IdComprobante = '000100000077B' ORDER BY Secuencia");
    }
    // The stock movements stored for the invoice: article and quantity (negative: out of stock).
    static QStringList Movimientos() {
        return Filas("SELECT LTRIM(IdArticulo), CantidadUD FROM V_MV_STOCK WHERE TC = 'FC' AND "
                     "IdComprobante = '000100000077B' ORDER BY Secuencia");
    }
    // The editor of the article grid's current cell opened by a key and given the text, then Enter.
    static void EditaCelda(FrmMvVentas& w, int columna, const QString& texto) {
        ui::GridModel& g = *w.MSFlexGrid2;
        g.SetCol(columna);
        int tecla = texto.isEmpty() ? ui::vbKeyReturn : texto.at(0).unicode();
        w.MSFlexGrid2_KeyPress(tecla);
        ASSERT_TRUE(w.txtEdit2->Visible());
        // What is typed replaces the selection, or goes after the cursor, as keys do.
        if (texto.size() > 1) w.txtEdit2->insert(texto.mid(1));
        int enter = ui::vbKeyReturn;
        w.txtEdit2_KeyDown(enter, 0);
    }
};

}  // namespace

// The demo's cheese (3001, 7900 a kilo with VAT) has pack offers of 12 kg for 87 600 and 24 kg for
// 168 000: a fraction of a kilo is no pack, so it is sold by the kilo; a whole pack of 12 by its
// offer, 7300 a kilo.
TEST_P(LineasGuardadasTest, AWeighedArticleSoldByAFractionOfAKiloKeepsItsKiloPrice) {
    testenv::GtestOperator op;
    NombrePrograma n("KR_V_MV_VENTAS");
    FrmMvVentas w;
    Factura(w);
    ASSERT_TRUE(w.EntraLineaArticulo("3001", "0,35"));
    ASSERT_TRUE(w.EntraLineaArticulo("3001", "0,5"));
    ASSERT_TRUE(w.EntraLineaArticulo("3001", "12"));
    // 7900 / 1,21 = 6528,9256 net a kilo.
    // 0,350 x 7900 = 2765 with VAT, 0,350 x 6528,9256 = 2285,12 net;
    // 0,5 x 7900 = 3950 with VAT, 0,5 x 6528,9256 = 3264,46 net.
    // The pack of 12: 87 600 / 1,21 = 72 396,6942 net, / 12 = 6033,0579 net a kilo (7300 with VAT);
    // 12 x 7300 = 87 600 with VAT, 12 x 6033,0579 = 72 396,69 net.
    // Voucher: 2765 + 3950 + 87 600 = 94 315; net 2285,12 + 3264,46 + 72 396,69 = 77 946,27;
    // VAT 94 315 - 77 946,27 = 16 368,73.
    PoneImportes(w, {"94315", "77946.27", "0", {{"21", "77946.27", "16368.73"}}});
    PagoContado(w);
    w.ActualizarDatos();
    ASSERT_FALSE(w.mCampoConError);
    EXPECT_EQ(Lineas(), QStringList({"3001|Queso cremoso|0.35|6528.93|2765", "3001|Queso cremoso|0.5|6528.93|3950",
                                     "3001|Queso cremoso|12|6033.06|87600"}));
    // A sale takes the weighed quantities out of stock.
    EXPECT_EQ(Movimientos(), QStringList({"3001|-0.35", "3001|-0.5", "3001|-12"}));
}

// A code no article has (the new-article window closed with Esc), then the yerba (1001, 3500 with
// VAT) through the quick-entry bar; a quantity typed wrong on its line with the scanner mark on.
// Stored: the yerba's line alone, with its own code, description and stock movement.
TEST_P(LineasGuardadasTest, ARefusedCodeOrQuantityLeavesNothingOfItInTheStoredVoucher) {
    Config("ArticulosPermitealtaAutomatica", "SI");
    testenv::GtestOperator op;
    NombrePrograma n("KR_V_MV_VENTAS");
    FrmMvVentas w;
    Factura(w);
    w.ChkCodigoBarra->SetValue(ui::vbChecked);
    ui::GridModel& g = *w.MSFlexGrid2;
    op.ExpectShowModal(0, "FrmArtAlta");
    op.ExpectMsgBox(ui::vbOK, "No existe el codigo de Articulo (99999) ");
    EditaCelda(w, A::IdArticulo, "99999");
    EXPECT_TRUE(w.mCampoConError);
    EXPECT_EQ(g.TextMatrix(1, A::IdArticulo), "");
    EXPECT_EQ(g.TextMatrix(1, A::Descripcion), "");
    // The editor shows the refused code selected: the next code typed there replaces it.
    EXPECT_EQ(w.txtEdit2->selectedText(), "99999");

    w.TxtAux1->SetText("1001");
    int enter = ui::vbKeyReturn;
    w.TxtAux1_KeyPress(enter);
    EXPECT_FALSE(w.mCampoConError);
    EXPECT_EQ(g.TextMatrix(1, A::IdArticulo).trimmed(), "1001");

    g.SetRow(1);
    op.ExpectMsgBox(ui::vbOK, UtilTexto::MensajeNumeroIngresado());
    EditaCelda(w, A::Cantidad, "3,600.50");
    EXPECT_TRUE(w.mCampoConError);
    EXPECT_EQ(g.TextMatrix(1, A::Descripcion), "Yerba mate 1 kg");
    EXPECT_EQ(UtilTexto().TextoADouble(g.TextMatrix(1, A::Cantidad)), 1);

    // 3500 / 1,21 = 2892,5620 net; VAT 3500 - 2892,56 = 607,44.
    PoneImportes(w, {"3500", "2892.56", "0", {{"21", "2892.56", "607.44"}}});
    PagoContado(w);
    w.ActualizarDatos();
    ASSERT_FALSE(w.mCampoConError);
    EXPECT_EQ(Lineas(), QStringList({"1001|Yerba mate 1 kg|1|2892.56|3500"}));
    EXPECT_EQ(Movimientos(), QStringList({"1001|-1"}));
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM V_MV_CPTEINSUMOS WHERE IdArticulo LIKE '%99999%' OR Descripcion LIKE "
                    "'%No existe%'"),
              QStringList({"0"}));
}

INSTANTIATE_TEST_SUITE_P(Engines, LineasGuardadasTest, ::testing::Bool(), testdb::NombreMotor);
