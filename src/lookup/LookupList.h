// The report-style list of the lookup window: columns with headers and widths, items with a text,
// sub-items, a check mark, bold, a text colour and a tool tip, one selected item and a sort by any column.
// It keeps the items itself and shows them on a grid model: row 0 holds the headers, column 0 the
// check marks (hidden without check boxes), list column k is grid column k.
#pragma once
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <functional>
#include <vector>

class QPixmap;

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
        // The style of sub-item k at SubStyles[k - 1]; a sub-item without one takes the item's.
        struct Style {
            bool Bold = false;
            long ForeColor = -1;
        };
        std::vector<Style> SubStyles;
        QString Key;            // the caller's own key of the item
        QString ToolTip;        // shown over any of its cells (empty: none)
    };
    // Pictures by key, drawn before an item's text when its Icon names one.
    using Icons = std::map<QString, std::shared_ptr<const QPixmap>>;

    // Width of the check-mark column when check boxes show, in twips.
    static constexpr int kAnchoMarca = 330;

    explicit LookupList(ui::GridModel* grid);
    ui::GridModel* Grid() const { return grid_; }

    // ---- columns, numbered from 1 ----
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    void ClearColumns();
    // `alignment`: the MSFlexGrid alignment of the column's cells (1: left, centred vertically).
    void AddColumn(const QString& header, double widthTwips, int alignment = 1);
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

    // Bold of the list's font (the grid's cells).
    void SetBold(bool on);
    // The image list the items' icons are taken from (none: no pictures); the list does not own it.
    void SetIcons(const Icons* icons);
    // An item's style and icon changed in place: its row painted again.
    void SetStyle(int i, bool bold, long foreColor, std::vector<Item::Style> subStyles);
    void SetIcon(int i, const QString& key);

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
        int alignment = 1;
    };
    void Render();               // whole grid from columns and items (later, in a batch)
    void Paint();                // whole grid now
    void RenderItem(int i);      // one row
    void SortItems();
    void CheckItem(int i) const;

    ui::GridModel* grid_;
    std::vector<Column> columns_;
    std::vector<Item> items_;
    bool checkBoxes_ = false;
    bool sorted_ = false;
    int sortKey_ = 0;
    bool descending_ = false;
    bool bold_ = false;
    const Icons* icons_ = nullptr;
    int batches_ = 0;        // Batch objects alive
    bool pending_ = false;   // a change waits for the last batch's end
};
