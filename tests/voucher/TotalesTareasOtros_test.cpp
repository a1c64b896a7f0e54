// The task lines validated again and the other-concept lines priced again by the letter, each
// with the voucher total; the card surcharge taken out; the article-line pieces the field
// validator writes when an article is chosen and at the end of its article step.
#include "VoucherFixture.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/vb/VbError.h"
#include "voucher/FrmMvVentas.h"
#include "cpte/ColumnasGrillas.h"
#include <vector>

namespace {

namespace A = ColArticulos;
namespace O = ColOtrosConceptos;
namespace T = ColTareas;

class TotalesTareasOtrosTest : public vouchertest::VoucherDbTest {};

// A window whose field validator only records what it is given (and fails on code 99).
class VentanaQueAnota : public FrmMvVentas {
public:
    // Copies of the state at the moment of the call: the edit box is emptied and the flag lowered
    // before the test can look at them.
    struct Llamada {
        int fila;
        QString campo, texto;
        bool revalidando;
    };
    std::vector<Llamada> llamadas;
    void CampoValida(ui::TextBox* Texto) override {
        // The row is the grid's current one, so the pass has to move there before it validates.
        // Recording comes before the error below, so the failing call is kept as well.
        llamadas.push_back({MSFlexGrid1->Row(), Texto->DataField(), Texto->Text(), mRevalidando});
        if (Texto->Text() == "99") vb::Raise(vb::ErrTypeMismatch);
    }
};

// Row 0 holds the headings, hence one row more than the lines asked for; the article grid gets
// only that row and so adds nothing to the total.
void GrillasTareasOtros(FrmMvVentas& w, int tareas, int otros) {
    w.MSFlexGrid1->SetCols(T::Columnas);
    w.MSFlexGrid1->SetRows(tareas + 1);
    w.MSFlexGrid2->SetCols(A::Columnas);
    w.MSFlexGrid2->SetRows(1);
    w.MSFlexGrid3->SetCols(O::Columnas);
    w.MSFlexGrid3->SetRows(otros + 1);
    w.Campo("CONDICIONIVA")->SetText("1");
    w.Campo("LETRA")->SetText("A");
    w.LblTotal->SetCaption("sin total");
}

}  // namespace

// Letter A shows the net amount; letter B adds 21 % to the line whose Iva is "0" (100 becomes 121)
// and leaves the "-1" line at 50. With other concepts exempt, the amounts are not rewritten at
// all.
TEST_F(TotalesTareasOtrosTest, OtrosConceptosSegunLaLetra) {
    const struct {
        const char* nombre;
        const char* cliente;
        bool exento;
        const char* conIva;      // column 2 of the taxed line
        const char* sinMarca;    // column 2 of the "-1" line
    } casos[] = {
        {"letra A", "1", false, "100", "50"},
        {"letra B al 21", "3", false, "121", "50"},
        {"exento de otros conceptos", "3", true, "sin tocar", "sin tocar"},
    };
    for (const auto& c : casos) {
        testenv::GtestOperator op;
        FrmMvVentas w;
        GrillasTareasOtros(w, 0, 3);
        ui::GridModel& g = *w.MSFlexGrid3;
        g.SetTextMatrix(1, O::ImporteSinIva, "100");
        g.SetTextMatrix(1, O::Iva, "0");
        g.SetTextMatrix(2, O::ImporteSinIva, "50");
        g.SetTextMatrix(2, O::Iva, "-1");
        // Row 3 is left blank on purpose, for the check on a row without an amount.
        for (int r = 1; r <= 2; ++r) {
            g.SetTextMatrix(r, O::Detalle, "Flete");
            // Not a number, so a skipped cell can be told from one rewritten with the same amount.
            g.SetTextMatrix(r, O::Importe, "sin tocar");
        }
        w.ChkOtrosExentos->SetValue(c.exento ? ui::vbChecked : ui::vbUnchecked, false);
        // The letter follows from these two conditions, company and customer: the header still
        // says customer 1 and letter A in the case that expects 121.
        w.TotalizarDetalleOtrosConceptos("1", c.cliente);
        EXPECT_EQ(g.TextMatrix(1, O::Importe), c.conIva) << c.nombre;
        EXPECT_EQ(g.TextMatrix(2, O::Importe), c.sinMarca) << c.nombre;
        // A row with no amount gets 0.
        if (!c.exento) {
            EXPECT_EQ(g.TextMatrix(3, O::Importe), "0") << c.nombre;
        }
        EXPECT_NE(w.LblTotal->Caption(), "sin total") << c.nombre;
    }
}

TEST_F(TotalesTareasOtrosTest, TareasValidadasFilaPorFila) {
    {
        // No task line: nothing validated, the total still shown.
        testenv::GtestOperator op;
        VentanaQueAnota w;
        GrillasTareasOtros(w, 0, 0);
        w.TotalizarDetalleTareas();
        EXPECT_TRUE(w.llamadas.empty());
        EXPECT_EQ(w.LblTotal->Caption(), "0,00");
        // isHidden rather than isVisible: the window is never shown here, so isVisible would be
        // false for a box nobody had hidden.
        EXPECT_TRUE(w.txtEdit->isHidden());
    }
    {
        testenv::GtestOperator op;
        VentanaQueAnota w;
        GrillasTareasOtros(w, 2, 0);
        ui::GridModel& g = *w.MSFlexGrid1;
        // The blanks around the code must be gone when the validator gets it: "1" is expected
        // below.
        g.SetTextMatrix(1, T::IdTarea, " 1 ");
        g.SetTextMatrix(2, T::IdTarea, "2");
        // The recording validator fills in no prices, so the amounts are set here; without them
        // the total would be 0,00 as in the block above.
        for (int r = 1; r <= 2; ++r) {
            g.SetTextMatrix(r, T::Cantidad, "1");
            g.SetTextMatrix(r, T::Importe, "100");
            g.SetTextMatrix(r, T::Total, "100");
            g.SetTextMatrix(r, T::ImporteSinIva, "100");
        }
        w.TotalizarDetalleTareas();
        ASSERT_EQ(w.llamadas.size(), 2u);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(w.llamadas[i].fila, i + 1);
            EXPECT_EQ(w.llamadas[i].campo.compare("IdTarea", Qt::CaseInsensitive), 0);
            EXPECT_TRUE(w.llamadas[i].revalidando);
        }
        EXPECT_EQ(w.llamadas[0].texto, "1");
        EXPECT_FALSE(w.mRevalidando);
        EXPECT_TRUE(w.txtEdit->Text().isEmpty());
        EXPECT_TRUE(w.txtEdit->isHidden());
        const QString total = w.LblTotal->Caption();
        EXPECT_NE(total, "sin total");
        EXPECT_NE(total, "0,00");
        // Totals the same grids again through MuestraTotalCpte: the pass must leave the very
        // figure that a later refresh shows.
        w.LblTotal->SetCaption("otra vez");
        w.MuestraTotalCpte();
        EXPECT_EQ(w.LblTotal->Caption(), total);
    }
    {
        // A run-time error that reaches the pass leaves the whole-voucher flag down.
        testenv::GtestOperator op;
        VentanaQueAnota w;
        GrillasTareasOtros(w, 2, 0);
        w.MSFlexGrid1->SetTextMatrix(1, T::IdTarea, "99");
        // The error comes on the first line and must reach the caller as it is, not be swallowed
        // by the pass.
        EXPECT_THROW(w.TotalizarDetalleTareas(), vb::VbError);
        EXPECT_FALSE(w.mRevalidando);
    }
}

// The whole description has to match, in upper or lower case: rows 1 and 3 are cleared, while
// "Recargo tarjeta" in row 4 stays.
TEST_F(TotalesTareasOtrosTest, EliminaRecargo) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    GrillasTareasOtros(w, 0, 4);
    ui::GridModel& g = *w.MSFlexGrid3;
    const char* detalles[] = {"Recargo", "Flete", "RECARGO", "Recargo tarjeta"};
    for (int r = 1; r <= 4; ++r) {
        g.SetTextMatrix(r, O::Detalle, detalles[r - 1]);
        g.SetTextMatrix(r, O::ImporteSinIva, "10");
        g.SetTextMatrix(r, O::Importe, "12,1");
        g.SetTextMatrix(r, O::Cuenta, "4.1.05");
    }
    // Starts away from both ends, so that the current row found afterwards, the last one, shows
    // where the walk ended.
    g.SetRow(2);
    w.EliminaRecargo();
    // The surcharge lines are blanked, not removed, so the other lines keep their row numbers.
    EXPECT_EQ(g.Rows(), 5);
    EXPECT_EQ(g.Row(), 4);
    for (int r : {1, 3}) {
        EXPECT_TRUE(g.TextMatrix(r, O::Detalle).isEmpty()) << r;
        EXPECT_TRUE(g.TextMatrix(r, O::ImporteSinIva).isEmpty()) << r;
        EXPECT_TRUE(g.TextMatrix(r, O::Importe).isEmpty()) << r;
        // Only the description and the two amounts are cleared; the account stays on the blanked
        // line.
        EXPECT_EQ(g.TextMatrix(r, O::Cuenta), "4.1.05") << r;
    }
    for (int r : {2, 4}) EXPECT_EQ(g.TextMatrix(r, O::Importe), "12,1") << r;
}

// An empty or blank base unit is replaced by the record's own, "UN  ", and the previous unit stays
// "antes"; a given one, CAJ, goes into both cells. A type with no row in its table leaves the
// description empty.
TEST_F(TotalesTareasOtrosTest, PiezasDeLaLineaDeArticulo) {
    const struct {
        const char* nombre;
        const char* tipo;
        const char* base;
        // Expected texts of IdUnidadBase, IdUnidadAnt and DescTipoArticulo, in that order.
        const char* col41, *col67, *col59;
    } casos[] = {
        {"sin unidad base", "   1", "", "UN  ", "antes", "Mercadería de reventa"},
        {"con otra unidad base", "   1", "CAJ", "CAJ", "CAJ", "Mercadería de reventa"},
        {"tipo sin fila", "  99", " ", "UN  ", "antes", ""},
    };
    for (const auto& c : casos) {
        testenv::GtestOperator op;
        FrmMvVentas w;
        ui::GridModel& g = *w.MSFlexGrid2;
        g.SetCols(A::Columnas);
        g.SetRows(2);
        // AchicoCampoValida1 is given no row: it writes on the grid's current one.
        g.SetRow(1);
        g.SetTextMatrix(1, A::IdUnidadAnt, "antes");
        // A record made of literals, so the padding is known: unit and presentation must arrive
        // trimmed in their cells, while the base unit taken from the same field keeps its blanks.
        QString sql = QString("SELECT 'UN  ' AS IdUnidad, ' Caja x 12 ' AS Presentacion, '%1' AS idTipo").arg(c.tipo);
        ado::Recordset rs;
        ModGlobal::gDB->AbrirRecordset(sql, rs);
        w.AchicoCampoValida1(rs, c.base);
        EXPECT_EQ(g.TextMatrix(1, A::IdUnidad), "UN") << c.nombre;
        EXPECT_EQ(g.TextMatrix(1, A::Presentacion), "Caja x 12") << c.nombre;
        EXPECT_EQ(g.TextMatrix(1, A::DescTipoArticulo), QString::fromUtf8(c.col59)) << c.nombre;
        EXPECT_EQ(g.TextMatrix(1, A::IdUnidadBase), c.col41) << c.nombre;
        EXPECT_EQ(g.TextMatrix(1, A::IdUnidadAnt), c.col67) << c.nombre;
    }

    // The end of the article step: the reference values copied as they stand.
    testenv::GtestOperator op;
    FrmMvVentas w;
    ui::GridModel& g = *w.MSFlexGrid2;
    g.SetCols(A::Columnas);
    g.SetRows(2);
    g.SetRow(1);
    // The padding and the comma decimals show that nothing is trimmed or reformatted on the way:
    // the unit goes to both IdUnidadAnt and UdPr, the length to LargoAnt and the amount to
    // ImporteUd.
    g.SetTextMatrix(1, A::IdUnidad, "TIR ");
    g.SetTextMatrix(1, A::Largo, "3,050");
    g.SetTextMatrix(1, A::Importe, " 12,50 ");
    w.AchicoCampoValida();
    EXPECT_EQ(g.TextMatrix(1, A::IdUnidadAnt), "TIR ");
    EXPECT_EQ(g.TextMatrix(1, A::LargoAnt), "3,050");
    EXPECT_EQ(g.TextMatrix(1, A::UdPr), "TIR ");
    EXPECT_EQ(g.TextMatrix(1, A::ImporteUd), " 12,50 ");
}
