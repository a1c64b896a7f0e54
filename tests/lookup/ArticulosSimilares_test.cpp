// The similar-articles panel: its queries and place, the grid filled from equivalence pairs on a
// small database, and the panel inside the article lookup offscreen (shown, hidden, chosen);
// and the tree window reached through the lookup class.
#include "ConsultasFixture.h"
#include "lookup/ArticulosSimilares.h"
#include "lookup/Lib_FrmCons3.h"
#include "lookup/Lib_FrmCons3Tree.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Twips.h"
#include "support/GtestOperator.h"
#include <QSet>

namespace {

namespace AS = ArticulosSimilares;

// Covers the text and geometry helpers alone, so no database, fixture or window is needed.
TEST(ArticulosSimilares, ConsultasYUbicacion) {
    // The code is O'1, and its apostrophe has to be doubled or it would end the SQL literal early.
    // Both columns are searched because a pair may hold the article on either side.
    EXPECT_EQ(AS::ConsultaEquivalencias("O'1"),
              "select idarticulo1 from b_articulos_equivalencias where idarticulo1 = 'O''1' OR  idArticulo2 = 'O''1'");
    const QString lista = AS::ConsultaSimilares("1001");
    // The code is compared in its stored form, filled with blanks on the left to 25 characters: 21
    // blanks plus 1001. This last condition keeps the article out of its own list of similar ones.
    EXPECT_TRUE(lista.endsWith(" ) AS A WHERE IDARTICULO <> '                     1001'")) << lista.toStdString();
    EXPECT_TRUE(lista.contains("SELECT TOP 50 m.IDARTICULO"));

    // Below the row in the upper half of the list, above it in the lower half.
    const QRect l(10, 40, 600, 400);
    const int alto = 200;
    // The row at 20 lies in the upper half of a list 400 high, so the top is 20 + 3 * 18 = 74. The
    // left edge is counted from the list's own left, 10, and the width is taken from the list's
    // 600.
    const QRect abajo = AS::Ubicacion(l, 20, 18, alto, nullptr);
    EXPECT_EQ(abajo.left(), 10 + ui::TwipsToPixelsX(600));
    EXPECT_EQ(abajo.width(), 600 - ui::TwipsToPixelsX(1800));
    EXPECT_EQ(abajo.top(), 20 + 3 * 18);
    EXPECT_EQ(abajo.height(), alto);
    // The row at 300 is in the lower half. The same three row heights are added first, then the
    // panel's height and a further 400 twips come off: 300 + 54 - 200 = 154, less the twips in
    // pixels.
    const QRect arriba = AS::Ubicacion(l, 300, 18, alto, nullptr);
    EXPECT_EQ(arriba.top(), 300 + 3 * 18 - alto - ui::TwipsToPixelsY(400));
}

class SimilaresTest : public consultastest::ConsultasDbTest {
protected:
    // Turns the article rows into comparable text, six trimmed cells joined by a bar. Row 0 is the
    // header and the last row is the instruction, so both are left out; a grid of 4 rows gives
    // rows 1 and 2. A set is used so the order of the articles does not matter, but equal rows
    // would merge, which is why the test checks the row count separately.
    static QSet<QString> Filas(const ui::GridModel& g) {
        QSet<QString> r;
        for (int f = 1; f < g.Rows() - 1; ++f) {
            QStringList celdas;
            for (int c = 1; c <= 6; ++c) celdas << g.TextMatrix(f, c).trimmed();
            r.insert(celdas.join('|'));
        }
        return r;
    }
};

TEST_F(SimilaresTest, GrillaDeSimilaresPorParesEnAmbasColumnas) {
    testenv::GtestOperator op;
    ui::GridModel g;
    AS::CargaArticulosSimilares(g, "1001");
    ASSERT_EQ(g.Cols(), 7);
    EXPECT_EQ(g.TextMatrix(0, 2), "Descripción ARTICULOS SIMILARES");
    EXPECT_EQ(g.ColWidth(2), 5000);
    // Header, two similar articles and the instruction row.
    ASSERT_EQ(g.Rows(), 4);
    // Pairs (1001, 1002) and (1003, 1001): both others, never 1001 itself; no stock row shows 0.
    EXPECT_EQ(Filas(g), (QSet<QString>{"1002|TORNILLO 1/2|2,5|TORN 1/2|ACME|P-1002", "1003|TUERCA 3/8|0|||"}))
        << QStringList(Filas(g).values()).join(" / ").toStdString();
    EXPECT_EQ(g.TextMatrix(3, 2), "* DOBLE CLIC PARA ELEGIR *");
    EXPECT_EQ(g.CellForeColorAt(3, 2), AS::kColorRojo);
    // The load leaves the current row on the instruction, so a choice made without moving first
    // gives the empty code.
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(AS::Eleccion(g), "");

    // Paired only with itself: header and one empty row, no instruction.
    AS::CargaArticulosSimilares(g, "1004");
    // The grid is the one filled above with 4 rows, so this also shows that a new load drops the
    // earlier rows.
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.TextMatrix(1, 2), "");
    // An empty code keeps what the grid showed.
    AS::CargaArticulosSimilares(g, "");
    EXPECT_EQ(g.Rows(), 2);
}

TEST_F(SimilaresTest, PanelEnLaConsultaDeArticulos) {
    testenv::GtestOperator op;
    Lib_ClsCons3 consulta;
    consulta.gUsarMascarasConsultas = true;
    consulta.gRutaMascaraConsultas = mascaras;
    consulta.CampoDevuelto = "IDARTICULO";
    // The operator runs this function in place of the modal loop, with the lookup already filled.
    // Its checks are EXPECT because an ASSERT needs a function that returns void, and this one
    // returns the dialog's result.
    op.ExpectShowModalWith("Lib_FrmCons3", [&](QWidget* w) {
        auto& d = *qobject_cast<Lib_FrmCons3*>(w);
        d.resize(800, 500);
        d.show();
        ui::GridView* panel = nullptr;
        // The panel is recognised by the grid model it shows, not by its position among the child
        // views.
        for (ui::GridView* v : d.findChildren<ui::GridView*>())
            if (v->Grid() == d.MSFlexGrid1()) panel = v;
        EXPECT_TRUE(panel && panel->isHidden());
        // Selects the row with the given code and then calls the click handler directly, since the
        // checks that follow depend on what that handler does to the panel. Rows count from 1.
        auto elige = [&](const char* codigo) {
            const int c = d.IndiceColumna("IDARTICULO");
            for (int i = 1; i <= d.ListView1().Count(); ++i)
                if (d.ListView1().Cell(i, c).trimmed() == codigo) d.ListView1().SetSelected(i);
            d.ListView1_ItemClick();
        };
        elige("1001");
        EXPECT_TRUE(panel && !panel->isHidden());
        EXPECT_EQ(d.MSFlexGrid1()->Rows(), 4);
        elige("1005");   // in no pair
        EXPECT_TRUE(panel && panel->isHidden());
        elige("1003");
        EXPECT_TRUE(panel && !panel->isHidden());
        // 1003 stands in the first column of its pair and 1001 in the second, the reverse of the
        // way 1001 finds 1002.
        EXPECT_EQ(d.MSFlexGrid1()->TextMatrix(1, 1), "1001");
        // Enter on the instruction row chooses nothing and the window stays.
        d.MSFlexGrid1()->SetRow(2);
        // 13 is the carriage return, the key code of Enter.
        int enter = 13;
        emit panel->KeyPress(enter);
        EXPECT_EQ(d.ValorDevuelto.toString(), "");
        EXPECT_TRUE(d.isVisible());
        // For 1003 the grid holds the header, the article 1001 in row 1 and the instruction in row
        // 2, so this moves from the instruction to a real choice.
        d.MSFlexGrid1()->SetRow(1);
        emit panel->DblClick();
        return d.result();
    });
    QString campo, where;
    consulta.ConsultaSearch("V_MA_ARTICULOS", consulta.CmpsDevueltos, "", campo, where);
    // The list still has 1003 selected, so getting 1001 shows that the choice in the panel wins
    // over the selected row.
    EXPECT_EQ(consulta.ValorDevuelto.toString(), "1001");
}

TEST_F(SimilaresTest, ArbolDesdeLaClaseConMarcas) {
    testenv::GtestOperator op;
    Lib_ClsCons3 consulta;
    consulta.Checks = true;
    consulta.CampoDevuelto = "IDFAMILIA";
    op.ExpectShowModalWith("Lib_FrmCons3Tree", [&](QWidget* w) {
        auto& d = *qobject_cast<Lib_FrmCons3Tree*>(w);
        EXPECT_TRUE(d.CheckBoxes);
        // Five families plus one node ahead of them, which is why family 1 is node 2 below.
        EXPECT_EQ(d.TreeV().Count(), 6);
        d.MarcaNodo(2, true);   // family 1 and everything under it
        d.CmdAceptar_Click();
        return d.result();
    });
    QString campo, where;
    consulta.ConsultaSearch("select IdFamilia, Descripcion from V_TA_FAMILIAS", consulta.CmpsDevueltos, "", campo,
                            where, QString(), true);
    ASSERT_TRUE(consulta.Valores);
    QStringList valores;
    for (const vb::Variant& v : *consulta.Valores) valores << v.toString();
    // Marking one node returns the whole branch, 1, 12 and 123, while 2 and 21 stay out.
    EXPECT_EQ(valores, QStringList({"1", "12", "123"}));
    // The search clears these two settings when it ends, so a caller that reuses the object has to
    // set them again before each search.
    EXPECT_FALSE(consulta.Checks);
    EXPECT_TRUE(consulta.CampoDevuelto.isEmpty());
}

}  // namespace
