// GridView: the grid model on screen. Scrolling is done by hiding the scrollable rows and
// columns before TopRow/LeftCol, so the fixed ones stay in place; the view's own scroll bars
// are replaced by two that move TopRow and LeftCol.
#include "GridView.h"
#include "GridModel.h"
#include "GridTableModel.h"
#include "Keys.h"
#include "Twips.h"
#include "VbColor.h"
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

namespace ui {

namespace {

// Draws the fixed rows' texts in a font small enough for their column.
class CellDelegate : public QStyledItemDelegate {
public:
    CellDelegate(GridModel* grid, QObject* parent) : QStyledItemDelegate(parent), grid_(grid) {}
    // Opens the protected initStyleOption to GridView::CellFont, so that the font reported and the
    // font drawn come from the same code.
    void Option(QStyleOptionViewItem* option, const QModelIndex& index) const { initStyleOption(option, index); }

protected:
    // The base call comes first because it fills in the text and font that the shrinking starts
    // from. Cells below the fixed rows, and empty ones, keep that font.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.row() >= grid_->FixedRows() || option->text.isEmpty()) return;
        const QWidget* w = option->widget;
        const QStyle* style = w ? w->style() : nullptr;
        // The room lost is the style's focus margin plus one pixel, on both sides: a margin of 2
        // gives 2 * (2 + 1) = 6 pixels.
        const int margin = style ? 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1) : 4;
        const int room = option->rect.width() - margin;
        QFont f = option->font;
        // A font sized in pixels (as the grids' own fonts may be) shrinks by pixels, down to 8.
        if (f.pointSizeF() <= 0) {
            while (QFontMetrics(f).horizontalAdvance(option->text) > room && f.pixelSize() > 8)
                f.setPixelSize(f.pixelSize() - 1);
        } else {
            // Half-point steps, with the floor applied to each: 8.25 goes through 7.75, 7.25, 6.75
            // and 6.25, and then to 6.0 rather than 5.75. A font already at 6 points or less is
            // left alone.
            while (QFontMetrics(f).horizontalAdvance(option->text) > room && f.pointSizeF() > 6.0)
                f.setPointSizeF(std::max(6.0, f.pointSizeF() - 0.5));
        }
        option->font = f;
        // The metrics must follow the font, or the text would be measured and cut as if it were
        // still at the old size.
        option->fontMetrics = QFontMetrics(f);
    }

private:
    GridModel* grid_;
};

}  // namespace

// The table model is built, and so connected to the grid, before the view makes its own
// connections. Qt calls slots in the order they were connected, so on RowsInserted the table has
// finished its insertion before ShapeChanged asks for rows. Connecting the view first would break
// that order.
GridView::GridView(GridModel* grid, QWidget* parent)
    : QTableView(parent), grid_(grid), table_(new GridTableModel(grid, this)),
      vbar_(new QScrollBar(Qt::Vertical, this)), hbar_(new QScrollBar(Qt::Horizontal, this)) {
    setModel(table_);
    // The view does not take ownership of a delegate, so it is given the view as parent. CellFont
    // casts the delegate back to CellDelegate: any replacement must derive from it.
    setItemDelegate(new CellDelegate(grid, this));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Without a zero minimum, the headers would widen columns and rows that the grid wants
    // narrower than the style's minimum.
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Qt's own selection stays empty; the table model paints the grid's selection through its
    // colours.
    setSelectionMode(NoSelection);
    setEditTriggers(NoEditTriggers);
    setTabKeyNavigation(false);
    setAutoScroll(false);
    setWordWrap(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(ScrollPerItem);
    setHorizontalScrollMode(ScrollPerItem);
    setFocusPolicy(Qt::StrongFocus);
    // Needed for mouseMoveEvent to tell the grid the cell under the pointer when no button is
    // down.
    setMouseTracking(true);
    vbar_->hide();
    hbar_->hide();

    connect(vbar_, &QScrollBar::valueChanged, this, [this](int v) {
        // syncing_ is true while UpdateBars sets the bar from the grid; without the test that
        // change would be sent back to the grid as a scroll by the user.
        if (!syncing_ && v >= 0 && v < grid_->Rows()) grid_->SetTopRow(v);
    });
    connect(hbar_, &QScrollBar::valueChanged, this, [this](int v) {
        if (!syncing_ && v >= 0 && v < grid_->Cols()) grid_->SetLeftCol(v);
    });

    // Inserting, removing and resetting can make Qt lose or move its current index, so these three
    // also restore the current cell; changes of width or height do not need it.
    connect(grid, &GridModel::RowsInserted, this, [this] { ShapeChanged(true); });
    connect(grid, &GridModel::RowsRemoved, this, [this] { ShapeChanged(true); });
    connect(grid, &GridModel::LayoutReset, this, [this] { ShapeChanged(true); });
    connect(grid, &GridModel::ColWidthChanged, this, [this] { ShapeChanged(false); });
    connect(grid, &GridModel::RowHeightChanged, this, [this] { ShapeChanged(false); });
    connect(grid, &GridModel::Scroll, this, [this] { ApplyScroll(); });
    connect(grid, &GridModel::CurrentCellMoved, this, [this] { ApplyCurrent(); });
    connect(grid, &GridModel::AppearanceChanged, this, [this] { ApplyAppearance(); });
    connect(grid, &GridModel::RedrawChanged, this, [this](bool on) {
        viewport()->setUpdatesEnabled(on);
        // The layout goes first, so that the current cell is set on rows and columns already in
        // their final shape. Each flag is lowered before its work is done, so the work runs once
        // for however many changes were held back.
        if (on && pendingLayout_) {
            pendingLayout_ = false;
            ApplyLayout();
        }
        if (on && pendingCurrent_) {
            pendingCurrent_ = false;
            ApplyCurrent();
        }
    });
    connect(grid, &GridModel::EnterCell, this, &GridView::EnterCell);
    connect(grid, &GridModel::LeaveCell, this, &GridView::LeaveCell);
    connect(grid, &GridModel::RowColChange, this, &GridView::RowColChange);
    connect(grid, &GridModel::SelChange, this, &GridView::SelChange);

    // The grid's signals tell only of changes, so the state it already has is taken here.
    ApplyLayout();
    ApplyAppearance();
    ApplyCurrent();
}

QRect GridView::CurrentCellRect() const {
    // visualRect answers in viewport coordinates; the shift by the viewport's position turns them
    // into this widget's.
    const QRect r = visualRect(table_->index(grid_->Row(), grid_->Col()));
    return r.translated(viewport()->pos());
}

void GridView::scrollTo(const QModelIndex&, ScrollHint) {
    // Scrolling is TopRow/LeftCol's business; the view's own offset stays at zero.
}

// ---- model -> view ----

// While the grid's redraw is off (a caller filling it) the view does not follow each change of
// shape, which would walk every row each time: it takes the layout, and the current cell a
// reset of the table lost, once, when redraw comes back on.
void GridView::ShapeChanged(bool current) {
    if (!grid_->Redraw()) {
        pendingLayout_ = true;
        // The request is accumulated: a column width changed after a row was inserted must not
        // cancel the current cell still to be restored.
        pendingCurrent_ = pendingCurrent_ || current;
        return;
    }
    ApplyLayout();
    if (current) ApplyCurrent();
}

void GridView::ApplyLayout() {
    const int rows = grid_->Rows(), cols = grid_->Cols();
    // Rows at the default height follow this size without a call of their own, which keeps the
    // loop over rows cheap for a long grid.
    verticalHeader()->setDefaultSectionSize(TwipsToPixelsY(GridModel::kDefaultRowHeight, this));
    for (int c = 0; c < cols; ++c) {
        const int w = grid_->ColWidth(c);
        // With FixedCols 1 and LeftCol 4, columns 1 to 3 are hidden, while column 0 stays and
        // column 4 is drawn right beside it.
        const bool scrolledAway = c >= grid_->FixedCols() && c < grid_->LeftCol();
        setColumnHidden(c, w == 0 || scrolledAway);
        if (w > 0) setColumnWidth(c, TwipsToPixelsX(w, this));
    }
    for (int r = 0; r < rows; ++r) {
        const int h = grid_->RowHeight(r);
        const bool scrolledAway = r >= grid_->FixedRows() && r < grid_->TopRow();
        // Hiding or showing a row makes the header work again, so it is asked only where the state
        // differs.
        if (isRowHidden(r) != (h == 0 || scrolledAway)) setRowHidden(r, h == 0 || scrolledAway);
        // A height of its own is set each time; a row back at the default is set only if its
        // section still has another size.
        if (h > 0 && h != GridModel::kDefaultRowHeight) setRowHeight(r, TwipsToPixelsY(h, this));
        else if (h == GridModel::kDefaultRowHeight && rowHeight(r) != verticalHeader()->defaultSectionSize())
            setRowHeight(r, verticalHeader()->defaultSectionSize());
    }
    UpdateBars();
}

// The lighter path for a scroll: only visibility changes, and fixed rows and columns are not
// touched. Rows of height 0 and columns of width 0 stay hidden wherever the scroll stands.
void GridView::ApplyScroll() {
    const int rows = grid_->Rows(), cols = grid_->Cols();
    for (int r = grid_->FixedRows(); r < rows; ++r) {
        const bool hide = r < grid_->TopRow() || grid_->RowHeight(r) == 0;
        if (isRowHidden(r) != hide) setRowHidden(r, hide);
    }
    for (int c = grid_->FixedCols(); c < cols; ++c) {
        const bool hide = c < grid_->LeftCol() || grid_->ColWidth(c) == 0;
        if (isColumnHidden(c) != hide) setColumnHidden(c, hide);
    }
    UpdateBars();
}

void GridView::ApplyCurrent() {
    // With no cells there is no index to make current.
    if (grid_->Rows() == 0 || grid_->Cols() == 0) return;
    // setCurrentIndex calls currentChanged, which would hand the cell back to the grid; syncing_
    // stops it there.
    syncing_ = true;
    selectionModel()->setCurrentIndex(table_->index(grid_->Row(), grid_->Col()), QItemSelectionModel::NoUpdate);
    syncing_ = false;
    // The highlight is the grid's and not Qt's selection, so the whole viewport is repainted, not
    // just the two cells Qt knows of.
    viewport()->update();
}

// The grid line colour is a style sheet, which Qt applies by polishing the view again: done only
// when the colour differs from the one on screen (redraw switched back on asks here too).
void GridView::ApplyAppearance() {
    const QString sheet = QStringLiteral("QTableView { gridline-color: %1; }").arg(ToQColor(grid_->GridColor()).name());
    if (sheet != styleSheet()) setStyleSheet(sheet);
    viewport()->update();
}

void GridView::UpdateBars() {
    // Both setRange and setValue may emit valueChanged, so the flag covers all the changes to the
    // two bars.
    syncing_ = true;
    const int maxTop = grid_->MaxTopRow();
    // The first scrollable row, kept within the grid: 1 fixed row in a grid of 1 row gives min(1,
    // 0) = 0, and an empty grid gives 0 too.
    const int minTop = std::min(grid_->FixedRows(), std::max(0, grid_->Rows() - 1));
    vbar_->setRange(minTop, std::max(minTop, maxTop));
    vbar_->setValue(grid_->TopRow());
    vbar_->setPageStep(std::max(1, VisibleScrollRows()));
    const int minLeft = std::min(grid_->FixedCols(), std::max(0, grid_->Cols() - 1));
    int maxLeft = minLeft;
    if (grid_->Width() > 0) {
        int fixed = 0;
        for (int c = 0; c < grid_->FixedCols(); ++c) fixed += grid_->ColWidth(c);
        int used = 0;
        maxLeft = grid_->Cols() - 1;
        // Counts back from the last column while whole columns fit beside the fixed ones. With a
        // width of 5000, a fixed column of 1000 and columns 1 to 4 of 1500, the room is 4000:
        // columns 4 and 3 use 3000, column 2 would make 4500, so the loop stops at 2 and the
        // furthest LeftCol is 3.
        while (maxLeft >= minLeft && used + grid_->ColWidth(maxLeft) <= grid_->Width() - fixed) {
            used += grid_->ColWidth(maxLeft);
            --maxLeft;
        }
        // If not even the last column fits, the loop ends at once and maxLeft + 1 would be past
        // the grid; the inner limit brings it back to the last column.
        maxLeft = std::max(minLeft, std::min(maxLeft + 1, grid_->Cols() - 1));
    }
    hbar_->setRange(minLeft, maxLeft);
    hbar_->setValue(grid_->LeftCol());
    syncing_ = false;
    const bool wantV = vbar_->maximum() > vbar_->minimum() || grid_->TopRow() > minTop;
    const bool wantH = hbar_->maximum() > hbar_->minimum() || grid_->LeftCol() > minLeft;
    // The bars' own state, not whether they are on screen: a view on a hidden page keeps it too.
    if (wantV == vbar_->isHidden() || wantH == hbar_->isHidden()) {
        // Showing or hiding a bar changes the room left to the viewport, so the geometry is worked
        // out again, but only when one of them really changed state.
        vbar_->setVisible(wantV);
        hbar_->setVisible(wantH);
        updateGeometries();
    }
}

void GridView::updateGeometries() {
    // Changing the viewport margins resizes the viewport, which can lead back here; the flag cuts
    // that recursion.
    if (inGeometry_) return;
    inGeometry_ = true;
    QTableView::updateGeometries();
    const int vw = vbar_->isHidden() ? 0 : vbar_->sizeHint().width();
    const int hh = hbar_->isHidden() ? 0 : hbar_->sizeHint().height();
    // Has to follow the base call, which sets margins of its own for the headers and would undo
    // these. A hidden bar reserves nothing.
    setViewportMargins(0, 0, vw, hh);
    PlaceBars();
    inGeometry_ = false;
}

void GridView::PlaceBars() {
    // QRect::right() and bottom() are the last pixels inside, so + 1 starts the bar in the margin:
    // a viewport at 0 that is 300 wide ends at 299 and the bar begins at 300.
    const QRect vp = viewport()->geometry();
    if (!vbar_->isHidden()) vbar_->setGeometry(vp.right() + 1, vp.top(), vbar_->sizeHint().width(), vp.height());
    if (!hbar_->isHidden()) hbar_->setGeometry(vp.left(), vp.bottom() + 1, vp.width(), hbar_->sizeHint().height());
}

// The grid measures in twips; VisibleScrollRows and UpdateBars read this size back, so it must be
// stored before they are used after a resize.
void GridView::KeepSizeInModel() {
    grid_->SetHeight(PixelsToTwipsY(viewport()->height(), this));
    grid_->SetWidth(PixelsToTwipsX(viewport()->width(), this));
}

void GridView::resizeEvent(QResizeEvent* event) {
    // The base call settles the viewport first; its size then goes to the grid, and the bars take
    // their ranges from it.
    QTableView::resizeEvent(event);
    KeepSizeInModel();
    UpdateBars();
    PlaceBars();
}

// ---- view -> model ----

void GridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // While the grid changes shape Qt moves the current index by its own rules (off a removed
    // row, onto the one above); the grid keeps its current cell, and the view takes it again
    // once the change is over.
    if (syncing_ || table_->Changing() || !current.isValid()) return;
    // Only a real difference goes to the grid, so an index that merely repeats its current cell
    // asks nothing of it.
    if (current.row() != grid_->Row() || current.column() != grid_->Col())
        grid_->SetCurrentCell(current.row(), current.column());
}

int GridView::VisibleScrollRows() const {
    // Before a size is known, paging still moves by one row.
    if (grid_->Height() <= 0) return 1;
    int available = grid_->Height();
    for (int r = 0; r < grid_->FixedRows() && r < grid_->Rows(); ++r) available -= grid_->RowHeight(r);
    int n = 0;
    for (int r = grid_->TopRow(); r < grid_->Rows(); ++r) {
        // Only rows that fit whole are counted: a height of 3000 less a fixed row of 300 leaves
        // 2700, which holds 11 rows of 240, and the twelfth takes the rest below zero.
        available -= grid_->RowHeight(r);
        if (available < 0) break;
        ++n;
    }
    return std::max(1, n);
}

// Looks for a column with some width, starting beside `from`, which is not tested itself. It stops
// at the fixed columns and at the grid's end, and -1 means none was found, so callers keep their
// column.
int GridView::NextVisibleCol(int from, int step) const {
    for (int c = from + step; c >= grid_->FixedCols() && c < grid_->Cols(); c += step)
        if (grid_->ColWidth(c) > 0) return c;
    return -1;
}

bool GridView::Navigate(int keyCode, int shift) {
    const int rows = grid_->Rows(), cols = grid_->Cols();
    // With nothing but fixed cells there is nowhere to move, and the key is left to the form.
    if (rows <= grid_->FixedRows() || cols <= grid_->FixedCols()) return false;
    int row = grid_->Row(), col = grid_->Col();
    const int firstRow = grid_->FixedRows(), lastRow = rows - 1;
    switch (keyCode) {
    case vbKeyUp: row = std::max(firstRow, row - 1); break;
    case vbKeyDown: row = std::min(lastRow, row + 1); break;
    case vbKeyPageUp: row = std::max(firstRow, row - VisibleScrollRows()); break;
    case vbKeyPageDown: row = std::min(lastRow, row + VisibleScrollRows()); break;
    case vbKeyLeft: if (int c = NextVisibleCol(col, -1); c >= 0) col = c; break;
    case vbKeyRight: if (int c = NextVisibleCol(col, +1); c >= 0) col = c; break;
    case vbKeyHome:
        // Starts one before the first scrollable column, so that column is itself a candidate; End
        // does the same from one past the last.
        if (int c = NextVisibleCol(grid_->FixedCols() - 1, +1); c >= 0) col = c;
        if (shift & vbCtrlMask) row = firstRow;
        break;
    case vbKeyEnd:
        if (int c = NextVisibleCol(cols, -1); c >= 0) col = c;
        if (shift & vbCtrlMask) row = lastRow;
        break;
    default: return false;
    }
    // Left, Right, Home and End keep the row, which may be a fixed one if the grid's current cell
    // was put there; the move brings it down to the first scrollable row.
    if (row < firstRow) row = firstRow;
    grid_->SetCurrentCell(row, col);
    // Asks the grid for its cell again instead of using row and col, so that the cell brought into
    // view is the one the grid ended on.
    grid_->ShowCell(grid_->Row(), grid_->Col());
    return true;
}

void GridView::keyPressEvent(QKeyEvent* event) {
    // Not const, because handlers get it by reference: a KeyDown handler that sets it to 0 stops
    // Navigate below.
    int keyCode = VbKeyCode(event);
    const int shift = VbShift(event);
    if (keyCode != 0) emit KeyDown(keyCode, shift);
    // As in VB, zeroing KeyCode does not stop KeyPress for a key that types a character.
    int ascii = VbKeyAscii(event);
    if (ascii != 0) emit KeyPress(ascii);
    if (keyCode != 0 && Navigate(keyCode, shift)) {
        event->accept();
        return;
    }
    event->ignore();  // let the form see keys the grid does not use
}

void GridView::keyReleaseEvent(QKeyEvent* event) {
    int keyCode = VbKeyCode(event);
    if (keyCode != 0) emit KeyUp(keyCode, VbShift(event));
    event->accept();
}

void GridView::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) emit GotFocus();
}

void GridView::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) emit LostFocus();
}

void GridView::mouseMoveEvent(QMouseEvent* event) {
    // The base class is not called, so Qt starts no drag or selection. Over an empty area the grid
    // keeps the last cell it was told.
    const QModelIndex idx = indexAt(event->position().toPoint());
    if (idx.isValid()) grid_->SetMouseCell(idx.row(), idx.column());
}

void GridView::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    // Set before the cell is looked up, so a press on the empty area below the rows also ends in a
    // Click.
    pressed_ = true;
    const QModelIndex idx = indexAt(event->position().toPoint());
    if (!idx.isValid()) return;
    grid_->SetMouseCell(idx.row(), idx.column());
    // A click on a fixed cell does not move the current cell.
    if (idx.row() >= grid_->FixedRows() && idx.column() >= grid_->FixedCols())
        grid_->SetCurrentCell(idx.row(), idx.column());
}

void GridView::mouseReleaseEvent(QMouseEvent* event) {
    // Only a release that follows a plain press raises Click. A double click clears the flag, so
    // its second release raises none and the sequence is Click, DblClick.
    if (!pressed_) return;
    pressed_ = false;
    if (rect().contains(event->position().toPoint())) emit Click();
}

void GridView::mouseDoubleClickEvent(QMouseEvent* event) {
    pressed_ = false;
    emit DblClick();
}

void GridView::wheelEvent(QWheelEvent* event) {
    // A wheel notch is 120 and moves three rows: from TopRow 10, one notch up gives 10 - 3 = 7.
    // The target is kept inside the grid.
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0 && grid_->Rows() > 0) {
        const int target = std::clamp(grid_->TopRow() - steps * 3, 0, grid_->Rows() - 1);
        grid_->SetTopRow(target);
    }
    // Accepted even when nothing moved, so that the wheel does not go on to scroll a parent.
    event->accept();
}

QFont GridView::CellFont(int row, int col) const {
    const QModelIndex index = table_->index(row, col);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // The delegate measures the text against this rectangle, so it must be set before Option is
    // called.
    option.rect = visualRect(index);
    static_cast<const CellDelegate*>(itemDelegate())->Option(&option, index);
    return option.font;
}

}  // namespace ui
