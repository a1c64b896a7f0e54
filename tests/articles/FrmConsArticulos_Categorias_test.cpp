// The article query window's similar articles and category trees on the demo shop, on both
// engines: the equivalence pairs read both ways with the search's price or the header list's,
// one row per stock row; the rubro and family trees keyed by their codes, and a node click that
// lists that category's articles.
#include "articles/FrmConsArticulos.h"
#include "lookup/ArticulosSimilares.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "support/DemoEngineFixture.h"
#include "support/GtestOperator.h"
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Exercises the similar-articles grid and the two category trees of the query window against rows
// the tests insert themselves. The rows go in before AbreCategorias opens the window, because the
// trees are read straight after it returns. The tests then call the loader or a node click and
// compare what the grid, list or tree holds, with Similares and Codigos turning the controls into
// plain strings. Stored article codes are padded on the left to 25 characters, while the window is
// asked for and shows them without the padding.
QString Codigo25(const QString& c) { return c.rightJustified(25, ' '); }

// Opens the window with the header's list and with class 1, which is what makes the price column
// Precio1. Both fields are set before Validar, so the header is validated with them. The caller
// must delete the window: QPointer only turns null when the object goes and never frees it.
QPointer<FrmConsArticulos> AbreCategorias(const QString& lista = QString()) {
    auto* f = new FrmConsArticulos;
    f->DesdeForm = true;
    f->EsVentas = true;
    f->Form_Load();
    f->txtFields[7]->SetText(lista);
    f->txtFields[3]->SetText("1");
    f->Validar();
    return f;
}

// The grid's filled rows as "code|price|stock", in order.
QStringList Similares(const FrmConsArticulos& f) {
    QStringList r;
    // Row 0 holds the titles and the last row is kept empty, so neither is read: a grid of 4 rows
    // yields rows 1 and 2.
    for (int i = 1; i < f.MSFlexGrid1->Rows() - 1; ++i)
        r << f.MSFlexGrid1->TextMatrix(i, 1) + "|" + f.MSFlexGrid1->TextMatrix(i, 3).trimmed() + "|" +
                 f.MSFlexGrid1->TextMatrix(i, 4);
    return r;
}

// The list's codes, sorted.
QStringList Codigos(const FrmConsArticulos& f) {
    QStringList r;
    for (int i = 1; i <= f.ListView1->Count(); ++i) r << f.ListView1->Cell(i, 1);
    // Sorting makes the comparisons independent of the order in which the search returns the
    // articles.
    r.sort();
    return r;
}

class CategoriasTest : public DemoEngineTest {};

TEST_P(CategoriasTest, ArticulosSimilares) {
    // Beside the demo's (1001, 1002) and (1003, 1001): a pair stored both ways, a partner that is
    // no article, a price of 1234.5 and a null one; 2001 has kilo stock in three deposits.
    Sql("INSERT INTO B_ARTICULOS_EQUIVALENCIAS (IDARTICULO1, IDARTICULO2) VALUES ('" + Codigo25("1004") + "', '" + Codigo25("1005") + "')\n"
        "INSERT INTO B_ARTICULOS_EQUIVALENCIAS (IDARTICULO1, IDARTICULO2) VALUES ('" + Codigo25("1005") + "', '" + Codigo25("1004") + "')\n"
        "INSERT INTO B_ARTICULOS_EQUIVALENCIAS (IDARTICULO1, IDARTICULO2) VALUES ('" + Codigo25("1006") + "', '" + Codigo25("074-X") + "')\n"
        "INSERT INTO B_ARTICULOS_EQUIVALENCIAS (IDARTICULO1, IDARTICULO2) VALUES ('" + Codigo25("1006") + "', '" + Codigo25("2001") + "')\n"
        "INSERT INTO B_ARTICULOS_EQUIVALENCIAS (IDARTICULO1, IDARTICULO2) VALUES ('" + Codigo25("1006") + "', '" + Codigo25("2002") + "')\n"
        "UPDATE V_MA_ARTICULOS SET PRECIO1 = 1234.5 WHERE IDARTICULO = '" + Codigo25("2001") + "'\n"
        "UPDATE V_MA_ARTICULOS SET PRECIO1 = NULL WHERE IDARTICULO = '" + Codigo25("2002") + "'\n"
        "DELETE FROM V_MA_PRECIOS WHERE IDARTICULO = '" + Codigo25("1003") + "'\n"
        "UPDATE V_MA_PRECIOS SET PRECIO1 = 1200, CONIVA = 1 WHERE IDARTICULO = '" + Codigo25("1002") + "' AND IDLISTA = '   1'");
    // Gives 2001 three stock rows, with d serving as sequence and quantity: 1 in deposit 1, 2 in
    // deposit 7 and 3 in deposit 8. Only 7 and 8 are created here, as d + 5; deposit 1 is used
    // without being inserted.
    for (int d = 1; d <= 3; ++d) {
        if (d > 1) Sql(QString("INSERT INTO V_TA_DEPOSITO (IDDEPOSITO, DESCRIPCION) VALUES ('   %1', 'Depósito %1')").arg(d + 5));
        Sql(QString("INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, IdDeposito, IdArticulo, IdUnidad, "
                    "Cantidad, CantidadUD, IdUnidadBase, ANULADO) VALUES ('SI', '000100000074X', 9, %1, '   %2', '%3', "
                    "'KG  ', %1, %1, 'KG  ', 0)").arg(d).arg(d == 1 ? 1 : d + 5).arg(Codigo25("2001")));
    }
    // Each expected row is code, price and stock. For 1006, the stock rows of 2001 give three
    // lines ending in 1, 2 and 3, the null price of 2002 shows as 0,00, and 074-X gives no line.
    // With list 1, article 1002 takes the list's 1200 and its VAT mark, while 1003, whose list
    // rows were deleted, keeps its line with a blank price.
    const struct {
        const char* nombre;
        const char* lista;
        const char* codigo;
        QStringList filas;   // sorted
    } casos[] = {
        {"pairs in either column, never the article itself", "", "1001", {"1002|1150,00|", "1003|890,00|"}},
        {"a pair stored both ways lists its partner twice", "", "1004", {"1005|1450,00|", "1005|1450,00|"}},
        {"an unknown partner is left out; a row per stock row; a null price is 0", "", "1006",
         {"2001|1234,50|1", "2001|1234,50|2", "2001|1234,50|3", "2002|0,00|"}},
        {"a list: its price with its VAT mark; no row in it, no price", "1", "1001", {"1002|1200,00 c/iva|", "1003||"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        testenv::GtestOperator op;
        QPointer<FrmConsArticulos> f = AbreCategorias(c.lista);
        f->CargaArticulosSimilares(c.codigo);
        QStringList filas = Similares(*f);
        // Sorting removes the dependence on row order but keeps duplicates, so 1005 must still
        // appear twice for the pair stored both ways. Joining the rows makes a failure print the
        // whole list at once.
        filas.sort();
        EXPECT_EQ(filas.join(" ; ").toStdString(), c.filas.join(" ; ").toStdString());
        EXPECT_TRUE(f->TieneSimilares);
        // The column follows the class, so it is the same with and without a list.
        EXPECT_EQ(f->jPrecio, "Precio1");
        EXPECT_EQ(f->MSFlexGrid1->TextMatrix(f->MSFlexGrid1->Rows() - 1, 1), "");   // the last row stays empty
        delete f;
    }
    testenv::GtestOperator op;
    QPointer<FrmConsArticulos> f = AbreCategorias();
    f->CargaArticulosSimilares("1001");
    // Stops the test here if the columns differ, since the checks below address cells by column
    // number.
    ASSERT_EQ(f->MSFlexGrid1->Cols(), 5);
    EXPECT_EQ(f->MSFlexGrid1->TextMatrix(0, 2), "Descripción");
    {
        SCOPED_TRACE("a double click on a row opens the quantity; accepting puts it into the cart");
        f->resize(1100, 700);
        f->show();
        // Lets the resize and show take effect before the quantity entry is opened over the grid.
        QApplication::processEvents();
        f->CargaArticulosSimilares("1001");
        // The current row decides which article the quantity entry is for.
        f->MSFlexGrid1->SetRow(1);
        // Read from the grid instead of written as a constant, because the order of 1002 and 1003
        // is not fixed by this test.
        const QString codigo = f->MSFlexGrid1->TextMatrix(1, 1);
        // With true the article comes from the similar-articles grid, as the description check
        // below confirms.
        f->MuestraCantidad(true);
        QApplication::processEvents();   // the list shrinks under the quantity entry
        EXPECT_TRUE(f->FrmCantidad->isVisibleTo(f));
        EXPECT_EQ(f->LblDescripcion->text(), f->MSFlexGrid1->TextMatrix(1, 2));
        // Nothing is typed, so the quantity the entry opened with is accepted.
        f->CmdAceptarCantidad_Click();
        ASSERT_EQ(f->FilasBorrador().size(), 1u);
        EXPECT_EQ(f->FilasBorrador()[0].first.trimmed(), codigo);
    }
    {
        SCOPED_TRACE("no similar articles, then an empty code");
        f->CargaArticulosSimilares("4001");
        EXPECT_FALSE(f->TieneSimilares);
        // What remains is the title row and the empty last row.
        EXPECT_EQ(f->MSFlexGrid1->Rows(), 2);
        // Set by hand, because the call before already left it false; only this way does the next
        // check prove that an empty code clears it.
        f->TieneSimilares = true;
        f->CargaArticulosSimilares("");
        EXPECT_FALSE(f->TieneSimilares);
    }
    delete f;
    // The column name becomes part of the statement's text, so anything that is not a known price
    // column must raise an error instead of being pasted in.
    EXPECT_THROW(ArticulosSimilares::ConsultaSimilares("1001", "Precio1 FROM X --"), vb::VbError);
    // The lower-case name is accepted and comes out in the column's own spelling.
    EXPECT_TRUE(ArticulosSimilares::ConsultaSimilares("1001", "costo").contains("m.Costo AS PRECIO"));
}

TEST_P(CategoriasTest, ArbolesDeRubrosYFamilias) {
    Sql("INSERT INTO V_TA_RUBROS (IDRUBRO, DESCRIPCION, PESABLE) VALUES ('01', 'Uno', 0)\n"
        "INSERT INTO V_TA_RUBROS (IDRUBRO, DESCRIPCION, PESABLE) VALUES ('02', 'Dos', 0)\n"
        "INSERT INTO V_TA_TIPOARTICULO (IDTIPO, DESCRIPCION) VALUES ('10', 'Diez')\n"
        "INSERT INTO V_TA_TIPOARTICULO (IDTIPO, DESCRIPCION) VALUES ('11', 'Once')\n"
        "INSERT INTO V_TA_FAMILIAS (IDFAMILIA, DESCRIPCION) VALUES ('1', 'F1')\n"
        "INSERT INTO V_TA_FAMILIAS (IDFAMILIA, DESCRIPCION) VALUES ('10', 'F10')\n"
        "INSERT INTO V_TA_FAMILIAS (IDFAMILIA, DESCRIPCION) VALUES ('100', 'F100')\n"
        "INSERT INTO V_TA_FAMILIAS (IDFAMILIA, DESCRIPCION) VALUES ('2', 'F2')");
    // Rubro and type carry their own SQL quotes so that NULL can be written without them. The four
    // articles give rubro 01 two types, rubro 02 one, and leave 074-D without a rubro.
    const char* filas[][3] = {{"074-A", "'01'", "'10'"}, {"074-B", "'01'", "'11'"}, {"074-C", "'02'", "'10'"}, {"074-D", "NULL", "'10'"}};
    for (const auto& a : filas)
        Sql(QString("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, IDRUBRO, IDTIPO, PRECIO1, SUSPENDIDO, "
                    "SUSPENDIDOV) VALUES ('%1', 'Prueba %2', 'UN  ', %3, %4, 10, 0, 0)").arg(Codigo25(a[0]), a[0], a[1], a[2]));
    testenv::GtestOperator op;
    QPointer<FrmConsArticulos> f = AbreCategorias();
    const LookupTree& r = f->NodosTreeView1;
    // Returns the key of a node's parent, "-" for a node without one and "?" for a key that is not
    // in the tree, so a failed comparison tells the two apart. For "D|01|10|" it gives "D|01|".
    const auto padre = [](const LookupTree& t, const QString& k) {
        const int n = t.Find(k);
        return n && t.At(n).Parent ? t.At(t.At(n).Parent).Key : QString(n ? "-" : "?");
    };
    EXPECT_EQ(r.At(1).Key, "D|");
    EXPECT_EQ(r.At(1).Text, "(Todos)");
    const struct {
        const char* clave;
        const char* texto;
        const char* padre;
    } rubros[] = {
        {"D|01|", "01-Uno", "D|"},         {"D|01|10|", "10-Diez", "D|01|"}, {"D|01|11|", "11-Once", "D|01|"},
        {"D|02|10|", "10-Diez", "D|02|"}, {"D|NULL|", "(Sin Rubro Asociado)", "D|"},
        {"D|NULL|10|", "10-Diez", "D|NULL|"}, {"D|2|2|", "2-Bodegas y cervecerías", "D|2|"},
        {"D|2|1|", "1-Mercadería de reventa", "D|2|"},
    };
    for (const auto& n : rubros) {
        SCOPED_TRACE(n.clave);
        // Find gives 0 for a missing key, so the test must stop before using that as an index.
        ASSERT_NE(r.Find(n.clave), 0);
        EXPECT_EQ(r.At(r.Find(n.clave)).Text, QString::fromUtf8(n.texto));
        EXPECT_EQ(padre(r, n.clave), n.padre);
    }
    EXPECT_EQ(f->TreeView1->topLevelItemCount(), 1);
    const LookupTree& fa = f->NodosTreeView2;
    const struct {
        const char* clave;
        const char* padre;
    } familias[] = {{"A01", "A"}, {"A0101", "A01"}, {"A02", "A"}, {"A062", "A03"}, {"A1", "A"}, {"A10", "A1"}, {"A100", "A10"}, {"A2", "A"}};
    for (const auto& n : familias) EXPECT_EQ(padre(fa, n.clave), n.padre) << n.clave;
    EXPECT_EQ(fa.At(fa.Find("A0101")).Text, "0101 - Secos");

    QString R, T, F, P;
    FrmConsArticulos::ExtraeRubroTipoProveedor("D|01|10|7|", R, T, F, P);
    // The third output, the family, stays empty for a key of the rubro tree, and the fourth part
    // of the key is the supplier.
    EXPECT_EQ(QStringList({R, T, F, P}), QStringList({"01", "10", "", "7"}));
    // The same four variables are reused, so values left over from the previous call would show up
    // here.
    FrmConsArticulos::ExtraeRubroTipoProveedor("D|", R, T, F, P);
    EXPECT_EQ(QStringList({R, T, F, P}), QStringList({"", "", "", ""}));

    // A click lists the node's articles: a brand by rubro and brand, a family with its sub-families.
    f->TreeView1_NodeClick(r.Find("D|2|2|"));
    EXPECT_EQ(Codigos(*f), QStringList({"2003", "2004"}));
    f->TreeView1_NodeClick(r.Find("D|NULL|"));
    EXPECT_EQ(Codigos(*f), QStringList({"074-D"}));
    // The leaf family lists 1007 but not 1001; its parent A01, clicked next, must list both and
    // still leave out 2001.
    f->TreeView2_NodeClick(fa.Find("A0102"));
    EXPECT_TRUE(Codigos(*f).contains("1007") && !Codigos(*f).contains("1001"));
    f->TreeView2_NodeClick(fa.Find("A01"));
    EXPECT_TRUE(Codigos(*f).contains("1007") && Codigos(*f).contains("1001") && !Codigos(*f).contains("2001"));
    // A change of tab empties the list; the root of the rubros cannot be closed.
    f->SSTab1->setCurrentIndex(1);
    EXPECT_EQ(f->ListView1->Count(), 0);
    // Asks the root to collapse; the window has to open it again.
    f->TreeView1->topLevelItem(0)->setExpanded(false);
    EXPECT_TRUE(f->TreeView1->topLevelItem(0)->isExpanded());
    delete f;
}

// The purchase-list mode adds the suppliers under each brand, once each.
TEST_P(CategoriasTest, ProveedoresEnModoListaDeCompras) {
    testenv::GtestOperator op;
    auto* f = new FrmConsArticulos;
    // Set before CargarRubros, which builds the tree according to this mode. Form_Load is not
    // called, so the tree comes from this one call.
    f->pListasCompras = true;
    f->CargarRubros();
    const LookupTree& r = f->NodosTreeView1;
    ASSERT_NE(r.Find("D|1|1|5|"), 0);
    EXPECT_EQ(r.At(r.Find("D|1|1|5|")).Text, "5-Mayorista Norte S.R.L.");
    int cuantos = 0;
    // Find returns a single index and would hide a repeated node, so the whole tree is walked and
    // each match adds 1.
    for (int i = 1; i <= r.Count(); ++i) cuantos += r.At(i).Key == "D|1|1|5|";
    EXPECT_EQ(cuantos, 1);   // listed for two families of the brand
    delete f;
}

// Runs every test of the suite twice, once with false and once with true, one run per engine.
INSTANTIATE_TEST_SUITE_P(Engines, CategoriasTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
