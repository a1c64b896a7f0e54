// The lookup list kept as items and painted on its grid model in one pass per change of shape.
#include "lookup/LookupList.h"
#include "platform/ui/GridModel.h"
#include "platform/vb/VbError.h"
#include <algorithm>
#include <cmath>

namespace {
// Keeps columns and items in vectors and mirrors them on the grid, where row i shows item i.
// Changes of shape go through Render, which repaints the whole grid, and a change inside one item
// goes through RenderItem, which rewrites one row; while a batch is open both just set pending_
// for a later paint. The selection is not stored here but read back from the grid's current row,
// so it is a position and does not follow an item when the order changes.
const QString kMarcado = QStringLiteral("\u2714");
constexpr long kFondoEncabezado = 0x00E0E0E0;   // headers stand apart from the rows
}

LookupList::LookupList(ui::GridModel* grid) : grid_(grid) {
    grid_->SetSelectionMode(ui::flexSelectionByRow);
    grid_->SetHighLight(ui::flexHighlightAlways);
    Render();
}

void LookupList::ClearColumns() {
    columns_.clear();
    Render();
}

void LookupList::AddColumn(const QString& header, double widthTwips) {
    columns_.push_back({header, widthTwips});
    Render();
}

QString LookupList::Header(int col) const {
    if (col < 1 || col > ColumnCount()) throw vb::VbError(35600, QStringLiteral("Índice fuera de los límites"));
    return columns_[static_cast<size_t>(col - 1)].header;
}

double LookupList::ColumnWidth(int col) const {
    if (col < 1 || col > ColumnCount()) throw vb::VbError(35600, QStringLiteral("Índice fuera de los límites"));
    return columns_[static_cast<size_t>(col - 1)].width;
}

void LookupList::SetColumnWidth(int col, double twips) {
    if (col < 1 || col > ColumnCount()) throw vb::VbError(35600, QStringLiteral("Índice fuera de los límites"));
    columns_[static_cast<size_t>(col - 1)].width = std::max(0.0, twips);
    grid_->SetColWidth(col, static_cast<int>(std::lround(std::max(0.0, twips))));
}

// Sums the widths before the column and raises no error outside the range: with widths 1000, 2000
// and 500, column 3 starts at 3000, column 1 at 0, and a column past the last gives the full 3500.
double LookupList::ColumnLeft(int col) const {
    double left = 0;
    for (int c = 1; c < col && c <= ColumnCount(); ++c) left += columns_[static_cast<size_t>(c - 1)].width;
    return left;
}

void LookupList::Clear() {
    items_.clear();
    Render();
}

int LookupList::Add(Item item) {
    items_.push_back(std::move(item));
    if (sorted_) {
        SortItems();
        Render();
    } else {
        Render();
    }
    return Count();
}

// Sorts and paints once after the whole group is in, where Add in a loop would do both for each
// item.
void LookupList::AddMany(std::vector<Item> items) {
    items_.reserve(items_.size() + items.size());
    for (Item& item : items) items_.push_back(std::move(item));
    if (sorted_) SortItems();
    Render();
}

void LookupList::CheckItem(int i) const {
    if (i < 1 || i > Count()) throw vb::VbError(35600, QStringLiteral("Índice fuera de los límites"));
}

const LookupList::Item& LookupList::At(int i) const {
    CheckItem(i);
    return items_[static_cast<size_t>(i - 1)];
}

QString LookupList::Cell(int i, int col) const {
    const Item& item = At(i);
    if (col <= 1) return item.Text;
    return col - 2 < item.SubItems.size() ? item.SubItems.at(col - 2) : QString();
}

// Missing sub-items are filled with empty texts first: column 4 of an item without sub-items
// appends three and writes the one at index 2. The item keeps its place even in a sorted list, as
// nothing is sorted again here.
void LookupList::SetCell(int i, int col, const QString& text) {
    CheckItem(i);
    Item& item = items_[static_cast<size_t>(i - 1)];
    if (col <= 1) {
        item.Text = text;
    } else {
        while (item.SubItems.size() < col - 1) item.SubItems.append(QString());
        item.SubItems[col - 2] = text;
    }
    RenderItem(i);
}

bool LookupList::Checked(int i) const { return At(i).Checked; }

void LookupList::SetChecked(int i, bool on) {
    CheckItem(i);
    items_[static_cast<size_t>(i - 1)].Checked = on;
    RenderItem(i);
}

int LookupList::Selected() const {
    if (Count() == 0) return 0;
    const int row = grid_->Row();
    return row >= 1 && row <= Count() ? row : 0;
}

void LookupList::SetSelected(int i) {
    CheckItem(i);
    // Inside a batch this gives the grid its rows, but RenderItem still defers the cells and sets
    // pending_ again, so the end of the last batch repaints.
    if (pending_) Paint();   // the row must be on the grid to be selected there
    grid_->SetCurrentCell(i, std::min(1, grid_->Cols() - 1));
    grid_->SetColSel(grid_->Cols() - 1);
    grid_->ShowCell(i, grid_->Col());
}

void LookupList::SetCheckBoxes(bool on) {
    checkBoxes_ = on;
    // RenderItem writes the marks whether or not they show, so changing the width of column 0 is
    // enough and no repaint is needed.
    grid_->SetColWidth(0, on ? kAnchoMarca : 0);
}

// Turning the sort off leaves the items in their present order; the order they were added in is
// not kept.
void LookupList::SetSorted(bool on) {
    sorted_ = on;
    if (on) {
        SortItems();
        Render();
    }
}

void LookupList::SetSortKey(int key) {
    sortKey_ = key;
    if (sorted_) SetSorted(true);
}

void LookupList::SetSortDescending(bool on) {
    descending_ = on;
    if (sorted_) SetSorted(true);
}

void LookupList::SetImageList(std::function<QImage(const QString&)> imagen) {
    imagen_ = std::move(imagen);
    Render();
}

void LookupList::SetBold(bool on) {
    bold_ = on;
    Render();
}

void LookupList::SortItems() {
    // Converts the 0-based sort key to a list column: key 0 gives column 1, the item text, and key
    // 2 gives column 3, which is SubItems[1]. An item without that sub-item sorts as an empty
    // text.
    const int key = sortKey_ + 1;
    const bool descending = descending_;
    std::stable_sort(items_.begin(), items_.end(), [key, descending](const Item& a, const Item& b) {
        const QString& ta = key <= 1 ? a.Text : (key - 2 < a.SubItems.size() ? a.SubItems.at(key - 2) : QString());
        const QString& tb = key <= 1 ? b.Text : (key - 2 < b.SubItems.size() ? b.SubItems.at(key - 2) : QString());
        const int c = ta.compare(tb, Qt::CaseInsensitive);
        // The comparison stays strict in both directions, as std::stable_sort requires, so equal
        // texts keep their relative order.
        return descending ? c > 0 : c < 0;
    });
}

void LookupList::RenderItem(int i) {
    if (batches_ > 0) {
        pending_ = true;
        return;
    }
    const Item& item = items_[static_cast<size_t>(i - 1)];
    const bool redraw = grid_->Redraw();
    grid_->SetTextMatrix(i, 0, item.Checked ? kMarcado : QString());
    for (int c = 1; c < grid_->Cols(); ++c) {
        grid_->SetTextMatrix(i, c, Cell(i, c));
        grid_->SetCellFontBoldAt(i, c, bold_ || item.Bold);
        grid_->SetCellForeColorAt(i, c, item.ForeColor >= 0 ? item.ForeColor : grid_->ForeColor());
    }
    if (imagen_ && grid_->Cols() > 1) grid_->SetCellPictureAt(i, 1, item.Icon.isEmpty() ? QImage() : imagen_(item.Icon));
    (void)redraw;
}

// Redraw is put back as it was: a caller that holds it off for a whole load gets one repaint.
void LookupList::Render() {
    if (batches_ > 0) pending_ = true;
    else Paint();
}

void LookupList::Paint() {
    pending_ = false;
    // Read before the grid changes shape, because the current row is the sole record of the
    // selection.
    const int selected = Selected();
    const bool redraw = grid_->Redraw();
    grid_->SetRedraw(false);
    grid_->SetCols(ColumnCount() + 1);
    grid_->SetRows(Count() + 1);
    grid_->SetFixedRows(1);
    grid_->SetFixedCols(1);
    grid_->SetColWidth(0, checkBoxes_ ? kAnchoMarca : 0);
    for (int c = 1; c <= ColumnCount(); ++c) {
        grid_->SetTextMatrix(0, c, columns_[static_cast<size_t>(c - 1)].header);
        grid_->SetColWidth(c, static_cast<int>(std::lround(columns_[static_cast<size_t>(c - 1)].width)));
        grid_->SetColAlignment(c, ui::flexAlignLeftCenter);
        grid_->SetCellFontBoldAt(0, c, bold_);
        grid_->SetCellBackColorAt(0, c, kFondoEncabezado);
    }
    grid_->SetCellBackColorAt(0, 0, kFondoEncabezado);
    for (int i = 1; i <= Count(); ++i) RenderItem(i);
    if (Count() > 0 && grid_->Cols() > 1) {
        // A position beyond the new count falls back to the first item: with row 5 selected and 3
        // items left, row 1 is selected.
        const int row = selected >= 1 && selected <= Count() ? selected : 1;
        grid_->SetCurrentCell(row, 1);
        grid_->SetColSel(grid_->Cols() - 1);
    }
    grid_->SetRedraw(redraw);
}
