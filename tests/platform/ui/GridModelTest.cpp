// The headless grid model: shape, texts, current cell and its events, colours, rows added and
// removed, errors, scrolling and cell geometry.
#include "platform/ui/GridModel.h"
#include "platform/ui/VbColor.h"
#include "platform/vb/VbError.h"
#include "support/VbHelpers.h"
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>

using namespace ui;
using testenv::ErrorOf;

namespace {

// A grid like the article grids: a caption row, three lines, four columns, no fixed column.
struct GridFixture : ::testing::Test {
    GridModel g;
    void SetUp() override {
        g.SetCols(4);
        g.SetFixedCols(0);
        g.SetRows(4);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) g.SetTextMatrix(r, c, QString("%1.%2").arg(r).arg(c));
    }
};

}  // namespace

TEST_F(GridFixture, DefaultsAreThoseOfANewGrid) {
    GridModel fresh;
    EXPECT_EQ(fresh.Rows(), 2);
    EXPECT_EQ(fresh.Cols(), 2);
    EXPECT_EQ(fresh.FixedRows(), 1);
    EXPECT_EQ(fresh.FixedCols(), 1);
    EXPECT_EQ(fresh.Row(), 1);
    EXPECT_EQ(fresh.Col(), 1);
    EXPECT_EQ(fresh.ColWidth(0), GridModel::kDefaultColWidth);
    EXPECT_EQ(fresh.TextMatrix(1, 1), "");
}

TEST_F(GridFixture, RowsShrinkDropsAndGrowAddsEmptyRows) {
    g.SetRow(3);
    g.SetRows(2);
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.Row(), 1);  // the current row followed
    EXPECT_EQ(g.TextMatrix(1, 2), "1.2");
    g.SetRows(5);
    EXPECT_EQ(g.TextMatrix(1, 2), "1.2");
    EXPECT_EQ(g.TextMatrix(4, 3), "");
    EXPECT_EQ(g.TextMatrix(2, 0), "");  // a dropped row comes back empty
    g.SetCols(2);
    EXPECT_EQ(ErrorOf([&] { g.TextMatrix(1, 2); }), 381);
    g.SetRows(1);  // only the caption row: FixedRows stays 1
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(g.TextMatrix(0, 1), "0.1");
}

TEST_F(GridFixture, OutOfRangeIsSubscriptError) {
    const std::vector<std::function<void()>> bad = {
        [&] { g.TextMatrix(4, 0); },      [&] { g.TextMatrix(0, 4); },   [&] { g.TextMatrix(-1, 0); },
        [&] { g.SetTextMatrix(9, 0, "x"); }, [&] { g.SetRow(4); },        [&] { g.SetCol(-1); },
        [&] { g.ColWidth(4); },           [&] { g.SetCellForeColorAt(0, 7, vbRed); },
        [&] { g.AddItem("x", 6); },       [&] { g.RemoveItem(4); },      [&] { g.RemoveItem(0); },
        [&] { g.TextArray(16); },         [&] { g.SetRows(-1); },
    };
    for (size_t i = 0; i < bad.size(); ++i) EXPECT_EQ(ErrorOf(bad[i]), 381) << "case " << i;
    try {
        g.TextMatrix(7, 0);
    } catch (const vb::VbError& e) {
        EXPECT_FALSE(e.Description.isEmpty());
    }
    EXPECT_EQ(g.Row(), 1);  // a failed move leaves the current cell alone
}

TEST_F(GridFixture, TextFollowsCurrentCellAndTextArrayCountsByRow) {
    g.SetRow(2);
    g.SetCol(3);
    EXPECT_EQ(g.Text(), "2.3");
    g.SetText("nuevo");
    EXPECT_EQ(g.TextMatrix(2, 3), "nuevo");
    EXPECT_EQ(g.TextArray(1 * 4 + 2), "1.2");
    g.SetTextArray(2, "Precio");
    EXPECT_EQ(g.TextMatrix(0, 2), "Precio");
}

TEST_F(GridFixture, MovingRaisesLeaveBeforeEnterWithTheOldCellStillCurrent) {
    std::vector<QString> log;
    QObject::connect(&g, &GridModel::LeaveCell, [&] { log.push_back(QString("leave %1,%2").arg(g.Row()).arg(g.Col())); });
    QObject::connect(&g, &GridModel::EnterCell, [&] { log.push_back(QString("enter %1,%2").arg(g.Row()).arg(g.Col())); });
    QObject::connect(&g, &GridModel::RowColChange, [&] { log.push_back("rowcol"); });
    g.SetRow(2);       // one move
    g.SetRow(2);       // same cell: nothing
    g.SetCurrentCell(3, 1);  // one move for both
    const std::vector<QString> expected = {"leave 1,1", "enter 2,1", "rowcol", "leave 2,1", "enter 3,1", "rowcol"};
    EXPECT_EQ(log, expected);
}

TEST_F(GridFixture, CellColoursThroughRowColOrDirect) {
    // The way the forms paint: Col, then Row, then CellForeColor.
    g.SetCol(3);
    g.SetRow(2);
    g.SetCellForeColor(RGB(255, 255, 255));
    g.SetCellBackColor(0x00C0FFC0);
    g.SetCellFontBold(true);
    EXPECT_EQ(g.CellForeColorAt(2, 3), 0xFFFFFFL);
    EXPECT_EQ(g.CellBackColorAt(2, 3), 0x00C0FFC0L);
    EXPECT_TRUE(g.CellFontBoldAt(2, 3));
    // Untouched cells read as the grid's colours; fixed cells as the fixed colours.
    EXPECT_EQ(g.CellForeColorAt(2, 2), g.ForeColor());
    EXPECT_EQ(g.CellBackColorAt(0, 3), g.BackColorFixed());
    g.SetCellBackColorAt(1, 1, vbRed);
    g.SetRow(1);
    g.SetCol(1);
    EXPECT_EQ(g.CellBackColor(), vbRed);
    // Clear empties texts and formats, keeps the shape.
    g.Clear();
    EXPECT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.TextMatrix(2, 3), "");
    EXPECT_EQ(g.CellForeColorAt(2, 3), g.ForeColor());
    EXPECT_FALSE(g.CellFontBoldAt(2, 3));
}

TEST_F(GridFixture, AddItemSplitsTabsAndRemoveItemKeepsTheLastLine) {
    g.AddItem("a\tb\tc\td\textra");
    EXPECT_EQ(g.Rows(), 5);
    EXPECT_EQ(g.TextMatrix(4, 0), "a");
    EXPECT_EQ(g.TextMatrix(4, 3), "d");
    g.AddItem("", 2);  // an empty line below line 1
    EXPECT_EQ(g.Rows(), 6);
    EXPECT_EQ(g.TextMatrix(2, 0), "");
    EXPECT_EQ(g.TextMatrix(3, 0), "2.0");
    g.SetCellForeColorAt(3, 0, vbBlue);
    g.RemoveItem(2);
    EXPECT_EQ(g.TextMatrix(2, 0), "2.0");
    EXPECT_EQ(g.CellForeColorAt(2, 0), vbBlue);  // formats travel with their row
    g.SetRow(4);
    g.RemoveItem(4);
    EXPECT_EQ(g.Row(), 3);
    g.SetRows(2);
    EXPECT_EQ(ErrorOf([&] { g.RemoveItem(1); }), GridModel::kErrRemoveLastRow);
    EXPECT_EQ(g.Rows(), 2);
}

TEST_F(GridFixture, SignalsTellViewsOfRowChanges) {
    QSignalSpy inserted(&g, &GridModel::RowsAboutToBeInserted);
    QSignalSpy removed(&g, &GridModel::RowsAboutToBeRemoved);
    QSignalSpy cells(&g, &GridModel::CellsChanged);
    g.AddItem("x", 1);
    g.SetRows(2);
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted[0][0].toInt(), 1);
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed[0][0].toInt(), 2);
    EXPECT_EQ(removed[0][1].toInt(), 4);
    g.SetRedraw(false);
    g.SetTextMatrix(1, 1, "quiet");
    EXPECT_EQ(cells.count(), 0);
    g.SetRedraw(true);  // one refresh for everything
    EXPECT_EQ(cells.count(), 1);
}

TEST_F(GridFixture, TopRowAndCellGeometryInTwips) {
    g.SetRows(20);
    for (int c = 0; c < 4; ++c) g.SetColWidth(c, 1000 + c * 100);
    g.SetRowHeight(0, 300);
    g.SetHeight(300 + 5 * GridModel::kDefaultRowHeight);  // caption + five lines
    EXPECT_EQ(g.TopRow(), 1);
    g.SetCurrentCell(3, 2);
    EXPECT_EQ(g.CellLeft(), 1000 + 1100);
    EXPECT_EQ(g.CellTop(), 300 + 2 * GridModel::kDefaultRowHeight);
    EXPECT_EQ(g.CellWidth(), 1200);
    EXPECT_EQ(g.CellHeight(), GridModel::kDefaultRowHeight);
    g.SetTopRow(g.TopRow() + 1);
    EXPECT_EQ(g.CellTop(), 300 + GridModel::kDefaultRowHeight);
    EXPECT_FALSE(g.RowIsVisible(1));
    EXPECT_TRUE(g.RowIsVisible(0));
    EXPECT_TRUE(g.RowIsVisible(6));
    EXPECT_FALSE(g.RowIsVisible(7));
    // Going down out of view scrolls just enough; TopRow never passes the last page.
    g.ShowCell(10, 2);
    EXPECT_EQ(g.TopRow(), 6);
    g.SetTopRow(19);
    EXPECT_EQ(g.TopRow(), 15);
    g.SetTopRow(0);
    EXPECT_EQ(g.TopRow(), 1);
}

TEST_F(GridFixture, HighlightFollowsSelectionMode) {
    g.SetCurrentCell(2, 1);
    EXPECT_FALSE(g.IsHighlighted(2, 1));  // a lone current cell only gets the focus frame
    g.SetRowSel(3);
    g.SetColSel(2);
    EXPECT_TRUE(g.IsHighlighted(3, 2));
    EXPECT_FALSE(g.IsHighlighted(3, 3));
    g.SetSelectionMode(flexSelectionByRow);
    g.SetRow(1);  // moving resets the selection to the cell
    EXPECT_EQ(g.RowSel(), 1);
    EXPECT_TRUE(g.IsHighlighted(1, 3));
    EXPECT_FALSE(g.IsHighlighted(2, 3));
    EXPECT_FALSE(g.IsHighlighted(0, 3));
}

// A row's text revision changes with its texts and only with them; a row moved by an insert or
// a removal keeps its own; no two rows of any grids share one.
TEST_F(GridFixture, TextRevisionFollowsTheRowsTexts) {
    const auto revisiones = [&] {
        std::vector<quint64> r;
        for (int i = 0; i < g.Rows(); ++i) r.push_back(g.TextRevision(i));
        return r;
    };
    struct Caso {
        const char* nombre;
        std::function<void()> cambia;
        std::vector<bool> cambian;   // per row, rows 0..3
    };
    const Caso casos[] = {
        {"a text of row 2", [&] { g.SetTextMatrix(2, 1, "x"); }, {false, false, true, false}},
        {"the same text again", [&] { g.SetTextMatrix(2, 1, "2.1"); }, {false, false, false, false}},
        {"a cell by its index", [&] { g.SetTextArray(3 * 4 + 2, "y"); }, {false, false, false, true}},
        {"formats and moves", [&] {
             g.SetCellBackColorAt(1, 1, 0xFF);
             g.SetCellFontBoldAt(2, 2, true);
             g.SetCellAlignmentAt(3, 0, flexAlignCenterCenter);
             g.SetCurrentCell(3, 2);
             g.SetRowSel(1);
         }, {false, false, false, false}},
        {"more rows", [&] { g.SetRows(6); }, {false, false, false, false}},
        {"other columns", [&] { g.SetCols(5); }, {true, true, true, true}},
        {"cleared", [&] { g.Clear(); }, {true, true, true, true}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        SetUp();
        const std::vector<quint64> antes = revisiones();
        c.cambia();
        const std::vector<quint64> despues = revisiones();
        for (size_t i = 0; i < c.cambian.size(); ++i) EXPECT_EQ(antes[i] != despues[i], c.cambian[i]) << "row " << i;
    }

    SetUp();
    const std::vector<quint64> antes = revisiones();
    g.AddItem("nueva", 1);
    EXPECT_EQ(g.TextRevision(2), antes[1]);   // the rows below moved with their revisions
    EXPECT_EQ(g.TextRevision(4), antes[3]);
    g.RemoveItem(2);
    EXPECT_EQ(g.TextRevision(2), antes[2]);
    EXPECT_EQ(ErrorOf([&] { g.TextRevision(4); }), 381);

    GridModel otra;
    otra.SetRows(4);
    std::vector<quint64> todas = revisiones();
    for (int i = 0; i < otra.Rows(); ++i) todas.push_back(otra.TextRevision(i));
    std::sort(todas.begin(), todas.end());
    EXPECT_EQ(std::adjacent_find(todas.begin(), todas.end()), todas.end());
    EXPECT_EQ(std::count(todas.begin(), todas.end(), 0u), 0);
}
