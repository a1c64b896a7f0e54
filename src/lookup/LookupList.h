// The report-style list of the lookup window: columns with headers and widths, items with a text,
// sub-items, a check mark, bold and a text colour, one selected item and a sort by any column.
// It keeps the items itself and shows them on a grid model: row 0 holds the headers, column 0 the
// check marks (hidden without check boxes), list column k is grid column k.
#pragma once
#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace ui {
class GridModel;
}

class LookupList {
public:
    struct Item {
        QString Text;
        QStringList SubItems;   // sub-item k is SubItems[k - 1]
        bool Checked = false;
        bool Bold = false;
        long ForeColor = -1;    // -1: the list's own colour
        QString Icon;           // key of its picture in the window's image list
    };

    // Width of the check-mark column when check boxes show, in twips.
    static constexpr int kAnchoMarca = 330;

    explicit LookupList(ui::GridModel* grid);
    ui::GridModel* Grid() const { return grid_; }

    // ---- columns, numbered from 1 ----
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    void ClearColumns();
    void AddColumn(const QString& header, double widthTwips);
    QString Header(int col) const;
    double ColumnWidth(int col) const;
    void SetColumnWidth(int col, double twips);
    // Left edge of a column from the list's first column, in twips.
    double ColumnLeft(int col) const;

    // ---- items, numbered from 1 in the list's current order ----
    int Count() const { return static_cast<int>(items_.size()); }
    void Clear();
    // Adds at the end (in order, when the list is sorted); returns the new item's number.
    int Add(Item item);
    // Adds many items with one repaint.
    void AddMany(std::vector<Item> items);
    const Item& At(int i) const;
    // The item's cell of a list column: the text for column 1, sub-item col-1 otherwise; empty
    // outside the item's sub-items.
    QString Cell(int i, int col) const;
    void SetCell(int i, int col, const QString& text);
    bool Checked(int i) const;
    void SetChecked(int i, bool on);

    // The selected item (0 when none).
    int Selected() const;
    void SetSelected(int i);

    bool CheckBoxes() const { return checkBoxes_; }
    void SetCheckBoxes(bool on);

    // Sorting as text, letter case ignored, by column SortKey (0 = item text).
    bool Sorted() const { return sorted_; }
    void SetSorted(bool on);
    int SortKey() const { return sortKey_; }
    void SetSortKey(int key);
    bool SortDescending() const { return descending_; }
    void SetSortDescending(bool on);

    // The window's image list: an item's Icon key gives the picture shown before its text.
    void SetImageList(std::function<QImage(const QString&)> imagen);

    // Bold of the list's font (the grid's cells).
    void SetBold(bool on);

    // While a Batch lives the list keeps its changes and paints the grid once, when the last
    // batch ends: a reload that clears the list, sets its columns again and adds the rows then
    // changes only the cells, not the grid's shape back and forth.
    class Batch {
    public:
        explicit Batch(LookupList& list) : list_(list) { ++list_.batches_; }
        ~Batch() {
            if (--list_.batches_ == 0 && list_.pending_) list_.Render();
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        LookupList& list_;
    };

private:
    struct Column {
        QString header;
        double width = 0;
    };
    void Render();               // whole grid from columns and items (later, in a batch)
    void Paint();                // whole grid now
    void RenderItem(int i);      // one row
    void SortItems();
    void CheckItem(int i) const;

    ui::GridModel* grid_;
    std::function<QImage(const QString&)> imagen_;
    std::vector<Column> columns_;
    std::vector<Item> items_;
    bool checkBoxes_ = false;
    bool sorted_ = false;
    int sortKey_ = 0;
    bool descending_ = false;
    bool bold_ = false;
    int batches_ = 0;        // Batch objects alive
    bool pending_ = false;   // a change waits for the last batch's end
};
