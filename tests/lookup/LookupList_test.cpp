// The lookup list's batch: a reload that clears the list, sets its columns and adds its rows
// reaches the grid once, whole, and a row selected inside the batch is selected on the grid.
#include "lookup/LookupList.h"
#include "platform/ui/GridModel.h"
#include <gtest/gtest.h>

namespace {

LookupList::Item ItemLista(const QString& texto, const QString& sub) {
    LookupList::Item item;
    item.Text = texto;
    item.SubItems << sub;
    return item;
}

TEST(LookupListTest, UnLotePintaLaGrillaUnaVezYSeleccionaDentroDelLote) {
    ui::GridModel grilla;
    LookupList lista(&grilla);
    lista.AddColumn("VIEJA", 1000);
    lista.AddMany({ItemLista("a", "1"), ItemLista("b", "2")});
    int cambiosDeForma = 0;
    QObject::connect(&grilla, &ui::GridModel::LayoutReset, [&] { ++cambiosDeForma; });
    QObject::connect(&grilla, &ui::GridModel::RowsRemoved, [&] { ++cambiosDeForma; });
    {
        LookupList::Batch lote(lista);
        lista.Clear();
        lista.ClearColumns();
        lista.AddColumn("DESCRIPCION", 1500);
        lista.AddColumn("IDARTICULO", 800);
        lista.AddMany({ItemLista("x", "10"), ItemLista("y", "20"), ItemLista("z", "30")});
        EXPECT_EQ(grilla.Rows(), 3);   // still the old rows
        lista.SetSelected(3);          // paints first: row 3 is on the grid
        EXPECT_EQ(grilla.Row(), 3);
        lista.SetCell(1, 2, "11");
    }
    EXPECT_EQ(grilla.Rows(), 4);
    EXPECT_EQ(grilla.Cols(), 3);
    EXPECT_EQ(grilla.TextMatrix(0, 1), "DESCRIPCION");
    EXPECT_EQ(grilla.TextMatrix(0, 2), "IDARTICULO");
    EXPECT_EQ(grilla.TextMatrix(1, 2), "11");
    EXPECT_EQ(grilla.TextMatrix(3, 1), "z");
    EXPECT_EQ(grilla.Row(), 3);
    EXPECT_EQ(cambiosDeForma, 1);   // the one added column
}

}  // namespace
