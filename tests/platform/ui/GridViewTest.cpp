// The grid view offscreen: keys move the model's current cell, the model moves the view, and
// scrolling keeps the fixed row in place.
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbColor.h"
#include <QHeaderView>
#include <QIcon>
#include <QPixmap>
#include <QTest>
#include <gtest/gtest.h>

using namespace ui;

namespace {

struct GridViewFixture : ::testing::Test {
    GridModel g;
    std::unique_ptr<GridView> view;
    void SetUp() override {
        g.SetCols(5);
        g.SetRows(30);
        for (int r = 0; r < 30; ++r)
            for (int c = 0; c < 5; ++c) g.SetTextMatrix(r, c, QString("%1.%2").arg(r).arg(c));
        view = std::make_unique<GridView>(&g);
        view->resize(400, 200);
        view->show();
        view->setFocus();
        QCoreApplication::processEvents();
    }
    QModelIndex Current() const { return view->currentIndex(); }
};

}  // namespace

TEST_F(GridViewFixture, KeysMoveTheModelAndTheModelMovesTheView) {
    ASSERT_EQ(g.Row(), 1);
    ASSERT_EQ(g.Col(), 1);
    int enters = 0;
    QObject::connect(view.get(), &GridView::EnterCell, [&] { ++enters; });
    QTest::keyClick(view.get(), Qt::Key_Down);
    QTest::keyClick(view.get(), Qt::Key_Right);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.Col(), 2);
    EXPECT_EQ(enters, 2);
    EXPECT_EQ(Current().row(), 2);
    EXPECT_EQ(Current().column(), 2);
    // Up stops at the first line: the fixed row is not a place to go.
    QTest::keyClick(view.get(), Qt::Key_Up);
    QTest::keyClick(view.get(), Qt::Key_Up);
    EXPECT_EQ(g.Row(), 1);
    // Code moves the view.
    g.SetCurrentCell(4, 3);
    EXPECT_EQ(Current().row(), 4);
    EXPECT_EQ(Current().column(), 3);
}

TEST_F(GridViewFixture, GoingDownPastTheBottomScrollsKeepingTheCaptionRow) {
    for (int i = 0; i < 25; ++i) QTest::keyClick(view.get(), Qt::Key_Down);
    EXPECT_EQ(g.Row(), 26);
    EXPECT_GT(g.TopRow(), 1);
    EXPECT_TRUE(g.RowIsVisible(26));
    EXPECT_FALSE(view->isRowHidden(0));                 // the caption row stays
    EXPECT_TRUE(view->isRowHidden(g.TopRow() - 1));     // lines above TopRow are out of view
    EXPECT_FALSE(view->isRowHidden(g.TopRow()));
    EXPECT_TRUE(view->viewport()->rect().intersects(view->visualRect(Current())));
    g.SetTopRow(1);
    EXPECT_FALSE(view->isRowHidden(1));
}

TEST_F(GridViewFixture, KeyDownCanSwallowAKeyAndWidthsComeFromTwips) {
    QObject::connect(view.get(), &GridView::KeyDown, [](int& key, int shift) {
        if (key == vbKeyDown && shift == 0) key = 0;
    });
    QTest::keyClick(view.get(), Qt::Key_Down);
    EXPECT_EQ(g.Row(), 1);
    g.SetColWidth(2, 1440);
    EXPECT_EQ(view->columnWidth(2), TwipsToPixelsX(1440, view.get()));
    g.SetColWidth(3, 0);  // hidden, and skipped by the arrows
    EXPECT_TRUE(view->isColumnHidden(3));
    g.SetCol(2);
    QTest::keyClick(view.get(), Qt::Key_Right);
    EXPECT_EQ(g.Col(), 4);
}

TEST_F(GridViewFixture, ClickingACellMakesItCurrent) {
    int clicks = 0;
    QObject::connect(view.get(), &GridView::Click, [&] { ++clicks; });
    const QRect r = view->visualRect(view->model()->index(3, 2));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.Col(), 2);
    EXPECT_EQ(clicks, 1);
    // Rows added and removed in the model show in the view.
    g.AddItem("nuevo", 2);
    EXPECT_EQ(view->model()->rowCount(), 31);
    EXPECT_EQ(view->model()->index(2, 0).data().toString(), "nuevo");
    g.SetRows(3);
    EXPECT_EQ(view->model()->rowCount(), 3);
    EXPECT_EQ(Current().row(), 2);
}

TEST_F(GridViewFixture, RemovingTheCurrentRowKeepsTheModelsRowAsTheGridDoes) {
    // The row that follows takes the place of the removed one; the view does not move the model
    // to the row above, nor onto the fixed row.
    for (int fila : {5, 1}) {
        SCOPED_TRACE(fila);
        g.SetCurrentCell(fila, 2);
        g.RemoveItem(fila);
        EXPECT_EQ(g.Row(), fila);
        EXPECT_EQ(g.Col(), 2);
        EXPECT_EQ(Current().row(), fila);
    }
    // The last row removed: the current row becomes the new last one.
    g.SetCurrentCell(g.Rows() - 1, 0);
    g.RemoveItem(g.Rows() - 1);
    EXPECT_EQ(g.Row(), g.Rows() - 1);
    // An added row leaves the current row number as it was, in the model and on screen.
    const int antes = g.Row();
    g.AddItem("nueva", 1);
    EXPECT_EQ(g.Row(), antes);
    EXPECT_EQ(Current().row(), antes);
}

// The grid line colour is applied once per change of colour: switching redraw back on repaints
// without applying the style sheet again, and a colour set while redraw was off appears then.
TEST_F(GridViewFixture, StyleSheetOnlyWhenTheGridColourChanges) {
    struct StyleChanges : QObject {
        int n = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::StyleChange) ++n;
            return false;
        }
    } changes;
    view->installEventFilter(&changes);
    for (int i = 0; i < 3; ++i) {
        g.SetRedraw(false);
        g.SetRedraw(true);
    }
    EXPECT_EQ(changes.n, 0);
    const long rojo = 0x0000FF;   // VB's red
    g.SetRedraw(false);
    g.SetGridColor(rojo);
    EXPECT_FALSE(view->styleSheet().contains(ToQColor(rojo).name()));
    g.SetRedraw(true);
    EXPECT_TRUE(view->styleSheet().contains(ToQColor(rojo).name())) << view->styleSheet().toStdString();
    EXPECT_GT(changes.n, 0);
    const int tras = changes.n;
    g.SetGridColor(rojo);
    g.SetRedraw(false);
    g.SetRedraw(true);
    EXPECT_EQ(changes.n, tras);
}

// With redraw off the view waits: the rows, widths and current cell the grid took meanwhile are
// on screen once redraw is back on.
TEST_F(GridViewFixture, ShapeChangedWithRedrawOffShowsWhenRedrawReturns) {
    g.SetRedraw(false);
    g.SetRows(3);
    g.SetRows(60);
    g.SetCols(4);
    g.SetColWidth(2, 0);
    g.SetColWidth(3, 1440);
    g.SetRowHeight(40, 0);
    g.SetCurrentCell(50, 3);
    g.SetRedraw(true);
    EXPECT_EQ(view->model()->rowCount(), 60);
    EXPECT_EQ(view->model()->columnCount(), 4);
    EXPECT_TRUE(view->isColumnHidden(2));
    EXPECT_EQ(view->columnWidth(3), TwipsToPixelsX(1440, view.get()));
    EXPECT_TRUE(view->isRowHidden(40));
    EXPECT_EQ(Current().row(), 50);
    EXPECT_EQ(Current().column(), 3);
}

// A cell's picture is drawn at the view's icon size with its proportions kept: a thumbnail of a
// catalog (200 x 240) neither grows its row nor covers the cell's text.
TEST_F(GridViewFixture, ACellsPictureFitsTheIconSize) {
    QPixmap miniatura(200, 240);
    miniatura.fill(Qt::green);
    g.SetCellPictureAt(3, 1, std::make_shared<const QPixmap>(miniatura));
    const QVariant v = view->model()->data(view->model()->index(3, 1), Qt::DecorationRole);
    ASSERT_EQ(v.typeId(), QMetaType::QIcon);
    EXPECT_EQ(v.value<QIcon>().actualSize(QSize(16, 16)), QSize(13, 16));
    const QAbstractItemView& vista = *view;
    EXPECT_LE(vista.sizeHintForRow(3), view->rowHeight(3));
}

// A display rule shows a cell otherwise than its text, which the program keeps reading; a change
// of another cell of its row repaints the whole row, since the rule may read it.
TEST_F(GridViewFixture, ADisplayRuleShowsACellOtherwiseAndRepaintsItsRow) {
    g.SetDisplayRule([](const GridModel& m, int r, int c) {
        return c == 3 && m.TextMatrix(r, 1) == "x" ? QStringLiteral("-") : m.TextMatrix(r, c);
    });
    QAbstractItemModel& m = *view->model();
    const auto mostrado = [&](int r, int c) { return m.data(m.index(r, c), Qt::DisplayRole).toString(); };
    EXPECT_EQ(mostrado(4, 3), "4.3");
    int primera = -1, ultima = -1;
    QObject::connect(&m, &QAbstractItemModel::dataChanged, [&](const QModelIndex& a, const QModelIndex& b) {
        primera = a.column();
        ultima = b.column();
    });
    g.SetTextMatrix(4, 1, "x");
    EXPECT_EQ(mostrado(4, 3), "-");
    EXPECT_EQ(g.TextMatrix(4, 3), "4.3");
    EXPECT_EQ(g.DisplayTextAt(4, 3), "-");
    EXPECT_EQ(primera, 0);
    EXPECT_EQ(ultima, 4);
    g.SetDisplayRule(nullptr);
    EXPECT_EQ(mostrado(4, 3), "4.3");
}

// A caption wider than its column is drawn in a smaller size of the grid's font, so that it reads
// whole instead of as "…"; the lines below keep the grid's size, and a caption that fits too.
TEST_F(GridViewFixture, CaptionsNarrowerThanTheirTextAreDrawnSmallerNotCut) {
    QFont grande = view->font();
    grande.setPointSize(16);
    view->setFont(grande);
    g.SetTextMatrix(0, 1, "Cantidad");
    g.SetTextMatrix(0, 2, "ab");
    g.SetColWidth(1, 600);
    g.SetColWidth(2, 1500);
    QCoreApplication::processEvents();
    const int ancho = view->columnWidth(1);
    ASSERT_GT(QFontMetrics(grande).horizontalAdvance("Cantidad"), ancho);
    const QFont cabecera = view->CellFont(0, 1);
    EXPECT_LT(cabecera.pointSizeF(), 16.0);
    EXPECT_LE(QFontMetrics(cabecera).horizontalAdvance("Cantidad"), ancho);
    EXPECT_EQ(view->CellFont(0, 2).pointSizeF(), 16.0);
    g.SetTextMatrix(1, 1, "Cantidad");
    EXPECT_EQ(view->CellFont(1, 1).pointSizeF(), 16.0);
    // A grid font sized in pixels shrinks by pixels.
    QFont pixeles = view->font();
    pixeles.setPixelSize(22);
    view->setFont(pixeles);
    QCoreApplication::processEvents();
    ASSERT_GT(QFontMetrics(pixeles).horizontalAdvance("Cantidad"), view->columnWidth(1));
    const QFont chica = view->CellFont(0, 1);
    EXPECT_LT(chica.pixelSize(), 22);
    EXPECT_LE(QFontMetrics(chica).horizontalAdvance("Cantidad"), view->columnWidth(1));
}
