// The headless grid: storage, MSFlexGrid's rules for the current cell, selection and scrolling,
// and the signals that keep a view in step.
#include "GridModel.h"
#include "VbColor.h"
#include "platform/vb/VbError.h"
#include <QStringList>
#include <algorithm>
#include <atomic>

namespace ui {

namespace {
const QString kSource = QStringLiteral("MSFlexGrid");
}

GridModel::GridModel(QObject* parent)
    : QObject(parent),
      backColor_(vbWindowBackground),
      foreColor_(vbWindowText),
      backColorFixed_(vbButtonFace),
      foreColorFixed_(vbButtonText),
      backColorSel_(vbHighlight),
      foreColorSel_(vbHighlightText),
      gridColor_(0xC0C0C0),
      gridColorFixed_(vbBlack) {
    // cols_ is set before EmptyRow() is called, because EmptyRow() sizes a row from it; the other
    // order would give rows with no cells. In widths and heights -1 means "use the default", which
    // the getters turn into a number.
    cols_ = 2;
    colWidths_.assign(2, -1);
    colAlignments_.assign(2, flexAlignGeneral);
    fixedAlignments_.assign(2, flexAlignLeftCenter);
    cells_.assign(2, EmptyRow());
    rowHeights_.assign(2, -1);
    // Comes after cells_ is filled, since NewRevisions takes its row count from there.
    NewRevisions(0);
}

void GridModel::RaiseSubscript() const {
    throw vb::VbError(kErrSubscript, QStringLiteral("Subíndice fuera del intervalo"), kSource);
}

void GridModel::CheckRow(int row) const {
    if (row < 0 || row >= Rows()) RaiseSubscript();
}

void GridModel::CheckCol(int col) const {
    if (col < 0 || col >= cols_) RaiseSubscript();
}

// Every CellsChanged goes through here, so a single test covers Redraw being off. The size tests
// stop an empty grid from sending a range that ends at -1, as callers pass Rows() - 1 and cols_ -
// 1.
void GridModel::NotifyCells(int top, int left, int bottom, int right) {
    if (redraw_ && Rows() > 0 && cols_ > 0) emit CellsChanged(top, left, bottom, right);
}

void GridModel::SetGridColour(long& field, long value) {
    field = value;
    if (redraw_) emit AppearanceChanged();
}

// ---- shape ----

quint64 GridModel::NewRevision() {
    // The counter is shared by all grids, which is what keeps a number from turning up twice;
    // being atomic, it also hands out distinct numbers to grids on different threads.
    static std::atomic<quint64> last{0};   // 0 is never handed out: no row matches an empty reading
    return ++last;
}

// Rows before `first` keep their numbers, so readings taken of them still hold. SetRows passes the
// old count to number just the added rows; 0 renumbers the whole grid.
void GridModel::NewRevisions(size_t first) {
    textRevisions_.resize(cells_.size());
    for (size_t r = first; r < textRevisions_.size(); ++r) textRevisions_[r] = NewRevision();
}

// Brings the indices back inside the grid after its shape changed: with row_ at 7, shrinking from
// 10 rows to 5 leaves it at 4. In a grid without rows or columns they rest at 0, which CheckRow
// and CheckCol still refuse.
void GridModel::ClampAfterShapeChange() {
    const int lastRow = std::max(0, Rows() - 1);
    const int lastCol = std::max(0, cols_ - 1);
    const int oldRow = row_, oldCol = col_;
    row_ = std::min(row_, lastRow);
    col_ = std::min(col_, lastCol);
    rowSel_ = std::min(rowSel_, lastRow);
    colSel_ = std::min(colSel_, lastCol);
    // The upper bound is raised to at least the lower one because std::clamp is undefined when
    // they cross. MaxTopRow depends on the row count, the fixed rows and the heights, so those
    // must be up to date by now.
    topRow_ = std::clamp(topRow_, std::min(fixedRows_, lastRow), std::max(std::min(fixedRows_, lastRow), MaxTopRow()));
    leftCol_ = std::clamp(leftCol_, std::min(fixedCols_, lastCol), lastCol);
    // The cell that was left no longer exists, so no LeaveCell: the view just follows.
    if (row_ != oldRow || col_ != oldCol) emit CurrentCellMoved();
}

void GridModel::SetRows(int rows) {
    if (rows < 0) RaiseSubscript();
    const int old = Rows();
    if (rows == old) return;
    if (rows > old) {
        emit RowsAboutToBeInserted(old, rows - 1);
        // cells_, rowHeights_ and textRevisions_ run in parallel, one entry per row, and must
        // change together between the two signals.
        cells_.resize(static_cast<size_t>(rows), EmptyRow());
        rowHeights_.resize(static_cast<size_t>(rows), -1);
        NewRevisions(static_cast<size_t>(old));
        emit RowsInserted();
    } else {
        emit RowsAboutToBeRemoved(rows, old - 1);
        cells_.resize(static_cast<size_t>(rows));
        rowHeights_.resize(static_cast<size_t>(rows));
        textRevisions_.resize(static_cast<size_t>(rows));
        // Keeps fixedRows_ from exceeding the row count, and does so before RowsRemoved, so a
        // listener reads a matching pair.
        if (fixedRows_ > rows) fixedRows_ = rows;
        emit RowsRemoved();
    }
    ClampAfterShapeChange();
}

void GridModel::SetCols(int cols) {
    if (cols < 0) RaiseSubscript();
    if (cols == cols_) return;
    emit LayoutAboutToBeReset();
    cols_ = cols;
    // Each row is cut or extended on the right: the cells that remain keep text and format, and
    // new ones start empty. Every row changes, so the views get a full reset and all revisions are
    // renewed.
    for (RowCells& r : cells_) r.resize(static_cast<size_t>(cols));
    NewRevisions(0);
    colWidths_.resize(static_cast<size_t>(cols), -1);
    colAlignments_.resize(static_cast<size_t>(cols), flexAlignGeneral);
    fixedAlignments_.resize(static_cast<size_t>(cols), flexAlignLeftCenter);
    if (fixedCols_ > cols) fixedCols_ = cols;
    emit LayoutReset();
    ClampAfterShapeChange();
}

void GridModel::SetFixedRows(int n) {
    if (n < 0 || n > Rows()) RaiseSubscript();
    // The same number again changes no layout: the table is not reset for it.
    if (n != fixedRows_) {
        emit LayoutAboutToBeReset();
        // A grid not scrolled stays showing its first scrollable row.
        if (topRow_ <= fixedRows_) topRow_ = n;
        // Assigned after the scroll test above, which needs the old count. Going from 1 fixed row
        // to 3, a topRow_ of 1 becomes 3, while a topRow_ of 5 stays.
        fixedRows_ = n;
        emit LayoutReset();
    }
    // The current cell leaves the fixed area when there is a scrollable row to go to.
    if (row_ < n && n < Rows()) {
        // Views are told of this move through CurrentCellMoved alone; LeaveCell, EnterCell and
        // RowColChange are not raised.
        row_ = rowSel_ = n;
        emit CurrentCellMoved();
    }
    // When every row is fixed, n equals Rows() and is no valid index, so the last row is taken
    // instead.
    if (topRow_ < n) topRow_ = std::min(n, std::max(0, Rows() - 1));
    ClampAfterShapeChange();
}

void GridModel::SetFixedCols(int n) {
    if (n < 0 || n > cols_) RaiseSubscript();
    if (n != fixedCols_) {
        emit LayoutAboutToBeReset();
        if (leftCol_ <= fixedCols_) leftCol_ = n;
        fixedCols_ = n;
        emit LayoutReset();
    }
    if (col_ < n && n < cols_) {
        col_ = colSel_ = n;
        emit CurrentCellMoved();
    }
    if (leftCol_ < n) leftCol_ = std::min(n, std::max(0, cols_ - 1));
    ClampAfterShapeChange();
}

// ---- current cell and selection ----

void GridModel::SelectionChanged(int oldRowSel, int oldColSel) {
    // Repaint the rows the old and the new selection cover.
    int top = std::min({row_, rowSel_, oldRowSel});
    int bottom = std::max({row_, rowSel_, oldRowSel});
    NotifyCells(top, 0, bottom, cols_ - 1);
}

// Common path of SetRow, SetCol and SetCurrentCell; callers check the indices first. Moving to the
// cell that is already current only collapses the selection onto it, and raises SelChange just
// when that altered something.
void GridModel::MoveTo(int row, int col, bool events) {
    const int oldRow = row_, oldRowSel = rowSel_, oldColSel = colSel_;
    if (row == row_ && col == col_) {
        rowSel_ = row;
        colSel_ = col;
        if (oldRowSel != rowSel_ || oldColSel != colSel_) {
            SelectionChanged(oldRowSel, oldColSel);
            emit SelChange();
        }
        return;
    }
    // Must precede the assignments below, so that handlers still read the old cell through Row()
    // and Col().
    if (events) emit LeaveCell();
    row_ = rowSel_ = row;
    col_ = colSel_ = col;
    // First the rows of the old selection, then the new row. They go out as two ranges, so a jump
    // from row 2 to row 900 does not repaint what lies between.
    NotifyCells(std::min(oldRow, oldRowSel), 0, std::max(oldRow, oldRowSel), cols_ - 1);
    NotifyCells(row_, 0, row_, cols_ - 1);
    emit CurrentCellMoved();
    if (events) {
        emit EnterCell();
        emit RowColChange();
        emit SelChange();
    }
}

void GridModel::SetRow(int row) {
    CheckRow(row);
    MoveTo(row, col_, true);
}

void GridModel::SetCol(int col) {
    CheckCol(col);
    MoveTo(row_, col, true);
}

void GridModel::SetCurrentCell(int row, int col) {
    // Both indices are checked before anything moves, so a bad column does not leave the row half
    // changed.
    CheckCell(row, col);
    MoveTo(row, col, true);
}

void GridModel::SetRowSel(int row) {
    CheckRow(row);
    const int old = rowSel_;
    if (old == row) return;
    // row_ stays put as the other end of the selection; `row` may lie above or below it.
    rowSel_ = row;
    SelectionChanged(old, colSel_);
    emit SelChange();
}

void GridModel::SetColSel(int col) {
    CheckCol(col);
    if (colSel_ == col) return;
    colSel_ = col;
    SelectionChanged(rowSel_, col);
    emit SelChange();
}

void GridModel::SetSelectionMode(int mode) {
    selectionMode_ = mode;
    NotifyCells(0, 0, Rows() - 1, cols_ - 1);
}

void GridModel::SetHighLight(int mode) {
    highLight_ = mode;
    NotifyCells(0, 0, Rows() - 1, cols_ - 1);
}

bool GridModel::IsHighlighted(int row, int col) const {
    // Fixed cells are never highlighted. flexHighlightWithFocus counts as highlighted here, since
    // the model knows nothing of focus.
    if (highLight_ == flexHighlightNever || row < fixedRows_ || col < fixedCols_) return false;
    // The selection may run either way, hence min and max: row_ 4 with rowSel_ 2 covers rows 2 to
    // 4.
    const bool rowIn = row >= std::min(row_, rowSel_) && row <= std::max(row_, rowSel_);
    const bool colIn = col >= std::min(col_, colSel_) && col <= std::max(col_, colSel_);
    switch (selectionMode_) {
    case flexSelectionByRow: return rowIn;
    case flexSelectionByColumn: return colIn;
    default: return rowIn && colIn && (row_ != rowSel_ || col_ != colSel_);
    }
}

// ---- texts ----

const QString& GridModel::TextMatrix(int row, int col) const {
    CheckCell(row, col);
    return At(row, col).text;
}

void GridModel::SetTextMatrix(int row, int col, const QString& text) {
    CheckCell(row, col);
    Cell& c = At(row, col);
    // Writing the same text keeps the revision, so readings taken of the row stay valid and
    // nothing is repainted.
    if (c.text == text) return;
    c.text = text;
    // Renewed before the notification, so a listener that reads the row again finds the new
    // number. It is renewed with Redraw off as well.
    textRevisions_[static_cast<size_t>(row)] = NewRevision();
    NotifyCell(row, col);
}

quint64 GridModel::TextRevision(int row) const {
    CheckRow(row);
    return textRevisions_[static_cast<size_t>(row)];
}

QString GridModel::TextArray(int index) const {
    if (cols_ == 0 || index < 0 || index >= Rows() * cols_) RaiseSubscript();
    // With 4 columns, index 9 is row 9 / 4 = 2, column 9 % 4 = 1.
    return At(index / cols_, index % cols_).text;
}

void GridModel::SetTextArray(int index, const QString& text) {
    if (cols_ == 0 || index < 0 || index >= Rows() * cols_) RaiseSubscript();
    SetTextMatrix(index / cols_, index % cols_, text);
}

// ---- sizes and alignment ----

int GridModel::ColWidth(int col) const {
    CheckCol(col);
    const int w = colWidths_[static_cast<size_t>(col)];
    return w < 0 ? kDefaultColWidth : w;
}

void GridModel::SetColWidth(int col, int twips) {
    CheckCol(col);
    // Any negative width is stored as -1, so -5 reads back as 960. 0 is kept as it is and hides
    // the column.
    colWidths_[static_cast<size_t>(col)] = twips < 0 ? -1 : twips;
    emit ColWidthChanged(col);
}

int GridModel::RowHeight(int row) const {
    CheckRow(row);
    const int h = rowHeights_[static_cast<size_t>(row)];
    return h < 0 ? kDefaultRowHeight : h;
}

void GridModel::SetRowHeight(int row, int twips) {
    CheckRow(row);
    rowHeights_[static_cast<size_t>(row)] = twips < 0 ? -1 : twips;
    emit RowHeightChanged(row);
}

int GridModel::ColAlignment(int col) const {
    CheckCol(col);
    return colAlignments_[static_cast<size_t>(col)];
}

void GridModel::SetColAlignment(int col, int alignment) {
    CheckCol(col);
    colAlignments_[static_cast<size_t>(col)] = alignment;
    NotifyCells(0, col, Rows() - 1, col);
}

int GridModel::FixedAlignment(int col) const {
    CheckCol(col);
    return fixedAlignments_[static_cast<size_t>(col)];
}

void GridModel::SetFixedAlignment(int col, int alignment) {
    CheckCol(col);
    fixedAlignments_[static_cast<size_t>(col)] = alignment;
    NotifyCells(0, col, Rows() - 1, col);
}

// ---- cell format ----

long GridModel::CellBackColorAt(int row, int col) const {
    CheckCell(row, col);
    const long c = At(row, col).back;
    // System colours have their high bit set and are negative in a 32-bit long, so they need a
    // test of their own. The -1 of a cell without a colour falls through to the grid's colour,
    // chosen by whether the cell is fixed.
    if (c >= 0 || IsSystemColor(c)) return c;
    return row < fixedRows_ || col < fixedCols_ ? backColorFixed_ : backColor_;
}

void GridModel::SetCellBackColorAt(int row, int col, long color) {
    CheckCell(row, col);
    At(row, col).back = color;
    NotifyCell(row, col);
}

long GridModel::CellForeColorAt(int row, int col) const {
    CheckCell(row, col);
    const long c = At(row, col).fore;
    if (c >= 0 || IsSystemColor(c)) return c;
    return row < fixedRows_ || col < fixedCols_ ? foreColorFixed_ : foreColor_;
}

void GridModel::SetCellForeColorAt(int row, int col, long color) {
    CheckCell(row, col);
    At(row, col).fore = color;
    NotifyCell(row, col);
}

bool GridModel::CellFontBoldAt(int row, int col) const {
    CheckCell(row, col);
    return At(row, col).bold;
}

void GridModel::SetCellFontBoldAt(int row, int col, bool bold) {
    CheckCell(row, col);
    At(row, col).bold = bold;
    NotifyCell(row, col);
}

std::shared_ptr<const QPixmap> GridModel::CellPictureAt(int row, int col) const {
    CheckCell(row, col);
    return At(row, col).picture;
}

void GridModel::SetCellPictureAt(int row, int col, std::shared_ptr<const QPixmap> picture) {
    CheckCell(row, col);
    // Compares the pointers, not the pixels: an equal picture in another object is stored and
    // repainted.
    if (At(row, col).picture == picture) return;
    At(row, col).picture = std::move(picture);
    NotifyCell(row, col);
}

void GridModel::SetDisplayRule(DisplayRule rule) {
    displayRule_ = std::move(rule);
    emit AppearanceChanged();
}

QString GridModel::DisplayTextAt(int row, int col) const {
    // A rule should read texts through TextMatrix; calling DisplayTextAt unconditionally for the
    // same cell would recurse without end.
    return displayRule_ ? displayRule_(*this, row, col) : TextMatrix(row, col);
}

QString GridModel::CellToolTipAt(int row, int col) const {
    CheckCell(row, col);
    return At(row, col).toolTip;
}

void GridModel::SetCellToolTipAt(int row, int col, const QString& text) {
    CheckCell(row, col);
    // No signal is sent, as the tip is not part of the painted cell; the next CellToolTipAt
    // returns it.
    At(row, col).toolTip = text;
}

int GridModel::CellAlignmentAt(int row, int col) const {
    CheckCell(row, col);
    const int a = At(row, col).alignment;
    // An alignment of 0 or more is the cell's own. Otherwise cell (0, 3) under a fixed row takes
    // fixedAlignments_[3], and a scrollable cell takes its column's. flexAlignGeneral is returned
    // as such, for the caller to resolve.
    if (a >= 0) return a;
    return row < fixedRows_ || col < fixedCols_ ? fixedAlignments_[static_cast<size_t>(col)]
                                                 : colAlignments_[static_cast<size_t>(col)];
}

void GridModel::SetCellAlignmentAt(int row, int col, int alignment) {
    CheckCell(row, col);
    At(row, col).alignment = alignment;
    NotifyCell(row, col);
}

// ---- rows ----

void GridModel::AddItem(const QString& item, int index) {
    if (index == -1) index = Rows();
    if (index < 0 || index > Rows()) RaiseSubscript();
    RowCells row = EmptyRow();
    const QStringList parts = item.split(QLatin1Char('\t'));
    // Surplus texts are dropped and missing ones leave cells empty: "A", "B", "C" in a grid of 2
    // columns stores A and B.
    for (int c = 0; c < cols_ && c < parts.size(); ++c) row[static_cast<size_t>(c)].text = parts[c];
    emit RowsAboutToBeInserted(index, index);
    // An index equal to Rows() appends. The current cell and TopRow keep their numbers, and since
    // the grid only grew they need no clamping.
    cells_.insert(cells_.begin() + index, std::move(row));
    rowHeights_.insert(rowHeights_.begin() + index, -1);
    textRevisions_.insert(textRevisions_.begin() + index, NewRevision());
    emit RowsInserted();
}

void GridModel::RemoveItem(int index) {
    // Fixed rows cannot be removed this way. The next test keeps one scrollable row: with 1 fixed
    // row, a grid of 2 rows refuses and one of 3 goes down to 2.
    if (index < fixedRows_ || index >= Rows()) RaiseSubscript();
    if (Rows() - fixedRows_ <= 1)
        throw vb::VbError(kErrRemoveLastRow, QStringLiteral("No se puede quitar la última fila no fija"), kSource);
    emit RowsAboutToBeRemoved(index, index);
    cells_.erase(cells_.begin() + index);
    rowHeights_.erase(rowHeights_.begin() + index);
    textRevisions_.erase(textRevisions_.begin() + index);
    emit RowsRemoved();
    ClampAfterShapeChange();
}

void GridModel::Clear() {
    for (RowCells& r : cells_)
        for (Cell& c : r) c = Cell();
    NewRevisions(0);
    NotifyCells(0, 0, Rows() - 1, cols_ - 1);
}

void GridModel::SetRedraw(bool on) {
    if (redraw_ == on) return;
    // Set before the refresh below, because NotifyCells stays silent while redraw_ is false. This
    // is a plain switch, not a counter: one SetRedraw(true) ends any number of SetRedraw(false)
    // calls.
    redraw_ = on;
    emit RedrawChanged(on);
    if (on) {
        NotifyCells(0, 0, Rows() - 1, cols_ - 1);
        emit AppearanceChanged();
    }
}

// ---- scrolling and geometry ----

int GridModel::MaxTopRow() const {
    const int rows = Rows();
    if (rows <= fixedRows_) return std::max(0, std::min(fixedRows_, rows - 1));
    if (height_ <= 0) return rows - 1;
    int available = height_;
    for (int r = 0; r < fixedRows_; ++r) available -= RowHeight(r);
    // Starts at the last row, which counts even if it is taller than the space, and climbs while
    // whole rows fit. With 10 rows of 285, one of them fixed, and a height of 1425, 1140 remains
    // for rows 9, 8, 7 and 6, so the result is 6.
    int top = rows - 1;
    int used = RowHeight(top);
    while (top - 1 >= fixedRows_ && used + RowHeight(top - 1) <= available) {
        --top;
        used += RowHeight(top);
    }
    return top;
}

void GridModel::SetTopRow(int row) {
    CheckRow(row);
    const int lowest = std::min(fixedRows_, Rows() - 1);
    // A row inside the grid but out of scrolling range is adjusted, not refused: with 1 fixed row
    // and a MaxTopRow of 6, 0 gives 1 and 9 gives 6.
    const int top = std::clamp(row, lowest, std::max(lowest, MaxTopRow()));
    if (top == topRow_) return;
    topRow_ = top;
    emit Scroll();
}

void GridModel::SetLeftCol(int col) {
    CheckCol(col);
    // Unlike rows, columns have no limit based on the visible size: even the last one may become
    // the leftmost.
    const int left = std::clamp(col, std::min(fixedCols_, cols_ - 1), cols_ - 1);
    if (left == leftCol_) return;
    leftCol_ = left;
    emit Scroll();
}

int GridModel::CellTop() const {
    int y = 0;
    if (row_ < fixedRows_) {
        for (int r = 0; r < row_; ++r) y += RowHeight(r);
        return y;
    }
    for (int r = 0; r < fixedRows_; ++r) y += RowHeight(r);
    // A row scrolled off above gets a place less than the fixed rows' height, possibly negative:
    // one fixed row of 285, row_ 2 and topRow_ 4 give 285 - 570 = -285.
    if (row_ >= topRow_)
        for (int r = topRow_; r < row_; ++r) y += RowHeight(r);
    else
        for (int r = row_; r < topRow_; ++r) y -= RowHeight(r);
    return y;
}

int GridModel::CellLeft() const {
    int x = 0;
    if (col_ < fixedCols_) {
        for (int c = 0; c < col_; ++c) x += ColWidth(c);
        return x;
    }
    for (int c = 0; c < fixedCols_; ++c) x += ColWidth(c);
    // Same reckoning as CellTop: a fixed column of 960, leftCol_ 1 and col_ 3 give 960 + 2 * 960 =
    // 2880.
    if (col_ >= leftCol_)
        for (int c = leftCol_; c < col_; ++c) x += ColWidth(c);
    else
        for (int c = col_; c < leftCol_; ++c) x -= ColWidth(c);
    return x;
}

bool GridModel::RowIsVisible(int row) const {
    CheckRow(row);
    if (RowHeight(row) == 0) return false;
    if (row >= fixedRows_ && row < topRow_) return false;
    // With the size unknown, a row counts as visible unless it is hidden or scrolled off above.
    if (height_ <= 0) return true;
    int y = 0;
    for (int r = 0; r < fixedRows_ && r < row; ++r) y += RowHeight(r);
    if (row >= fixedRows_)
        for (int r = topRow_; r < row; ++r) y += RowHeight(r);
    // y is the row's top edge, so a row cut off at the bottom still counts. At height 1425 with
    // rows of 285 and no scrolling, row 4 starts at 1140 and is visible; row 5 starts at 1425 and
    // is not.
    return y < height_;
}

bool GridModel::ColIsVisible(int col) const {
    CheckCol(col);
    if (ColWidth(col) == 0) return false;
    if (col >= fixedCols_ && col < leftCol_) return false;
    if (width_ <= 0) return true;
    int x = 0;
    for (int c = 0; c < fixedCols_ && c < col; ++c) x += ColWidth(c);
    if (col >= fixedCols_)
        for (int c = leftCol_; c < col; ++c) x += ColWidth(c);
    return x < width_;
}

void GridModel::ShowCell(int row, int col) {
    CheckCell(row, col);
    // Worked out on copies, so listeners get a single Scroll after both values are in place.
    int top = topRow_, left = leftCol_;
    if (row >= fixedRows_) {
        if (row < top) top = row;
        if (height_ > 0) {
            int fixed = 0;
            for (int r = 0; r < fixedRows_; ++r) fixed += RowHeight(r);
            // Bottom edge of `row` if t were the top row. For row 7 with rows of 285, one fixed,
            // and height 1425, top 1 gives 2280 and top 4 gives 1425, so the loop stops at 4. A
            // row taller than the space ends up as the top row itself.
            auto bottomOf = [&](int t) {
                int y = fixed;
                for (int r = t; r <= row; ++r) y += RowHeight(r);
                return y;
            };
            while (top < row && bottomOf(top) > height_) ++top;
        }
    }
    if (col >= fixedCols_) {
        if (col < left) left = col;
        // Without a known width, the grid only scrolls back to a column left of the view.
        if (width_ > 0) {
            int fixed = 0;
            for (int c = 0; c < fixedCols_; ++c) fixed += ColWidth(c);
            auto rightOf = [&](int l) {
                int x = fixed;
                for (int c = l; c <= col; ++c) x += ColWidth(c);
                return x;
            };
            while (left < col && rightOf(left) > width_) ++left;
        }
    }
    if (top == topRow_ && left == leftCol_) return;
    topRow_ = top;
    leftCol_ = left;
    emit Scroll();
}

}  // namespace ui
