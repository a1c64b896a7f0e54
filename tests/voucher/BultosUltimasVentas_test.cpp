// The packages box over a line sold by packages of varying weight, and the last-sales list under
// the price editor, on the demo shop.
#include "ValidadorFixture.h"
#include "data/DB_Dll.h"
#include "platform/ui/Keys.h"
#include "platform/vb/Conversions.h"
#include "voucher/encabezado/FrmMvVentas_TiposCpte.h"
#include "cpte/ColumnasGrillas.h"
#include <QFrame>
#include <QListWidget>

using vouchertest::ValidadorTest;
namespace A = ColArticulos;

namespace {

class BultosTest : public ValidadorTest {
protected:
    // An invoice with article 1001 on its first line, sold in kilos and packed in boxes, the
    // packages box opened over its quantity.
    static void LineaConBultos(FrmMvVentas& w) {
        w.CmbTC->AddItem(voucher::EntradaTC("Factura", "FC"));
        w.CmbTC->SetListIndex(0);
        PreparaVenta(w);
        ASSERT_TRUE(ValidaCelda(w, A::IdArticulo, "1001"));
        ui::GridModel& g = *w.MSFlexGrid2;
        g.SetTextMatrix(1, A::IdUnidad, "KG");
        g.SetTextMatrix(1, A::UMCB4, "CAJ");
        g.SetCurrentCell(1, A::Cantidad);
        w.PideBLKG();
        ASSERT_FALSE(w.PctBLKG->isHidden());
    }
};

}  // namespace

TEST_F(BultosTest, BultosComoSeEscribenYKilosComoCantidad) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    LineaConBultos(w);
    ui::GridModel& g = *w.MSFlexGrid2;
    // Packages are stored as typed, even when they are no number.
    w.txtBlKG[0]->SetText("dos");
    int enter = ui::vbKeyReturn;
    w.txtBlKG_KeyPress(0, enter);
    EXPECT_EQ(enter, 0);
    EXPECT_EQ(g.TextMatrix(1, A::CantBL), "dos");
    EXPECT_FALSE(w.PctBLKG->isHidden());
    // The kilos become the quantity through the editor: validated, committed, the cursor moved on.
    w.txtBlKG[1]->SetText("12,5");
    enter = ui::vbKeyReturn;
    w.txtBlKG_KeyPress(1, enter);
    EXPECT_TRUE(w.PctBLKG->isHidden());
    EXPECT_FALSE(w.mEditandoBultosKilos);
    EXPECT_FALSE(w.mCampoConError);
    EXPECT_DOUBLE_EQ(vb::CDbl(g.TextMatrix(1, A::Cantidad)), 12.5);
    EXPECT_DOUBLE_EQ(vb::CDbl(g.TextMatrix(1, A::CantidadEquiv)), 12.5);
    EXPECT_NE(g.Col(), A::Cantidad);
    // The focus loss that follows the Enter finds the box closed and stores nothing again.
    w.txtBlKG[1]->SetText("99");
    w.txtBlKG_LostFocus(1);
    EXPECT_DOUBLE_EQ(vb::CDbl(g.TextMatrix(1, A::Cantidad)), 12.5);
}

TEST_F(BultosTest, NadaMientrasSeRevalidaYBotonOk) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    LineaConBultos(w);
    ui::GridModel& g = *w.MSFlexGrid2;
    const QString cantidad = g.TextMatrix(1, A::Cantidad);
    w.mRevalidando = true;
    w.txtBlKG[0]->SetText("3");
    int enter = ui::vbKeyReturn;
    w.txtBlKG_KeyPress(0, enter);
    w.txtBlKG[1]->SetText("7");
    w.cmdOK_Click();
    EXPECT_EQ(g.TextMatrix(1, A::CantBL), "");
    EXPECT_EQ(g.TextMatrix(1, A::Cantidad), cantidad);
    EXPECT_TRUE(w.PctBLKG->isHidden());
    // The button takes the kilos like Enter in their box; both quantity columns get them first.
    w.mRevalidando = false;
    g.SetCurrentCell(1, A::Cantidad);
    w.PideBLKG();
    w.txtBlKG[1]->SetText("7");
    w.cmdOK_Click();
    EXPECT_TRUE(w.PctBLKG->isHidden());
    EXPECT_DOUBLE_EQ(vb::CDbl(g.TextMatrix(1, A::Cantidad)), 7);
}

TEST_F(BultosTest, ListaDeUltimasVentasBajoElPrecio) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    PreparaVenta(w);
    QString sql = QStringLiteral(
        "SELECT 'FC' AS TC, '0001-00000007A' AS IDCOMPROBANTE, '10/12/2026' AS FECHA, '3' AS CUENTA, "
        "'Cliente' AS RAZON_SOCIAL, 'UN' AS IDUNIDAD, 2 AS CANTIDAD, 1234.5 AS IMPORTE_S_IVA, 21 AS AlicIVA "
        "UNION ALL SELECT 'FC', '0001-00000003A', '01/12/2026', '3', 'Cliente', 'UN', 1, 1100, 21");
    ui::GridModel& g = *w.MSFlexGrid2;
    struct Caso {
        const char* nombre;
        bool tildado;
        int columna;
        const char* texto;
        int lineas;  // -1 hidden
    } casos[] = {
        {"casilla sin tildar", false, A::Importe, "12", -1},
        {"en la cantidad", true, A::Cantidad, "12", -1},
        {"precio vacío", true, A::Importe, "", -1},
        {"precio", true, A::Importe, "12", 3},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        w.List3->hide();
        w.ChkUltimosDiez->SetValue(c.tildado ? 1 : 0);
        // Leaving a cell reads the line's sales again: the sales are put in place after the move.
        g.SetCurrentCell(1, c.columna);
        ModGlobal::gDB->AbrirRecordset(sql, w.mRsUltimasVentas);
        w.txtEdit2->SetText(c.texto);
        w.txtEdit2_Change();
        EXPECT_EQ(!w.List3->isHidden(), c.lineas > 0);
        if (c.lineas > 0) {
            EXPECT_EQ(w.List3->count(), c.lineas);
        }
    }
    const QString linea = w.List3->item(1)->text();
    EXPECT_TRUE(linea.startsWith(QStringLiteral("10/12/2026      FC 0001-00000007A")));
    EXPECT_LT(linea.indexOf(QStringLiteral("   ")) , 400);
    // Enter on the second sale: its price without VAT into the editor, the list closed. The
    // price is validated on the line, whose recompute reads the article's exempt mark.
    g.SetTextMatrix(1, A::IdArticulo, "1001");
    g.SetTextMatrix(1, A::Exento, "0");
    w.List3->setCurrentRow(2);
    int enter = ui::vbKeyReturn;
    w.List3_KeyDown(enter, 0);
    EXPECT_TRUE(w.List3->isHidden());
    EXPECT_EQ(w.txtEdit2->Text().trimmed(), "1100");
}
