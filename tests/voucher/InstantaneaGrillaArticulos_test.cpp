// The snapshot an import takes of the article grid and the header boxes it may change: whatever
// the import did (rows added, cells and an earlier line rewritten, a refused line in bold, the
// boxes changed), the restore leaves exactly what was there.
#include "voucher/menus/InstantaneaGrillaArticulos.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include <gtest/gtest.h>

namespace {

TEST(InstantaneaGrillaArticulos, RestoreUndoesEveryChange) {
    ui::GridModel g;
    g.SetCols(4);
    g.SetRows(3);
    g.SetFixedRows(1);
    g.SetTextMatrix(1, 0, "1001");
    g.SetTextMatrix(1, 3, "2");
    g.SetCellForeColorAt(1, 2, 0xFFFFFF);
    g.SetCurrentCell(2, 0);
    ui::TextBox deposito, lista;
    deposito.SetText("1");
    lista.SetText("2");
    const voucher::InstantaneaGrillaArticulos antes(g, {&deposito, &lista});
    EXPECT_EQ(antes.Filas(), 3);

    g.SetTextMatrix(1, 3, "5");
    g.SetCellForeColorAt(1, 2, 0);
    g.SetTextMatrix(2, 0, "1002");
    g.SetCellFontBoldAt(2, 1, true);
    g.SetRows(6);
    g.SetTextMatrix(5, 0, "1003");
    g.SetCurrentCell(5, 3);
    deposito.SetText("9");
    lista.SetText("");

    antes.Restaura();
    ASSERT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.TextMatrix(1, 0), "1001");
    EXPECT_EQ(g.TextMatrix(1, 3), "2");
    EXPECT_EQ(g.CellForeColorAt(1, 2), 0xFFFFFF);
    EXPECT_EQ(g.TextMatrix(2, 0), "");
    EXPECT_FALSE(g.CellFontBoldAt(2, 1));
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.Col(), 0);
    EXPECT_EQ(deposito.Text(), "1");
    EXPECT_EQ(lista.Text(), "2");
}

}  // namespace
