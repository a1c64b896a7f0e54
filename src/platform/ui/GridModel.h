// The headless grid: MSFlexGrid's rows, columns, fixed rows and columns, current cell and
// selection, texts, per-cell colours, bold and alignment, widths and heights in twips, and
// its events. Logic and tests talk to this model; GridView only shows it.
#pragma once
#include <QImage>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QPixmap;

namespace ui {

enum FlexAlignment {
    flexAlignLeftTop = 0, flexAlignLeftCenter = 1, flexAlignLeftBottom = 2,
    flexAlignCenterTop = 3, flexAlignCenterCenter = 4, flexAlignCenterBottom = 5,
    flexAlignRightTop = 6, flexAlignRightCenter = 7, flexAlignRightBottom = 8,
    flexAlignGeneral = 9,  // text on the left, numbers on the right
};
enum FlexSelectionMode { flexSelectionFree = 0, flexSelectionByRow = 1, flexSelectionByColumn = 2 };
enum FlexHighLight { flexHighlightNever = 0, flexHighlightAlways = 1, flexHighlightWithFocus = 2 };

class GridModel : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultColWidth = 960;   // twips
    static constexpr int kDefaultRowHeight = 285;  // twips
    static constexpr long kErrSubscript = 381;
    static constexpr long kErrRemoveLastRow = 30015;

    // A new grid has MSFlexGrid's defaults: 2 rows, 2 columns, one fixed row and one fixed column.
    explicit GridModel(QObject* parent = nullptr);

    int Rows() const { return static_cast<int>(cells_.size()); }
    void SetRows(int rows);  // fewer drops rows at the end, more adds empty ones
    int Cols() const { return cols_; }
    void SetCols(int cols);
    int FixedRows() const { return fixedRows_; }
    void SetFixedRows(int n);
    int FixedCols() const { return fixedCols_; }
    void SetFixedCols(int n);

    // Current cell. Setting it raises LeaveCell (Row/Col still name the old cell), EnterCell and
    // RowColChange when the cell changes, and resets the selection to the cell.
    int Row() const { return row_; }
    void SetRow(int row);
    int Col() const { return col_; }
    void SetCol(int col);
    void SetCurrentCell(int row, int col);  // one move, one set of events
    int RowSel() const { return rowSel_; }
    void SetRowSel(int row);
    int ColSel() const { return colSel_; }
    void SetColSel(int col);

    // The cell's own text, valid until the grid's rows or columns change.
    const QString& TextMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, const QString& text);
    // Cells numbered row by row: index = row * Cols + col.
    QString TextArray(int index) const;
    void SetTextArray(int index, const QString& text);
    QString Text() const { return TextMatrix(row_, col_); }  // the current cell
    void SetText(const QString& text) { SetTextMatrix(row_, col_, text); }
    // A number the row gets anew whenever one of its texts changes (and when it is added or the
    // columns change), never held by another row of any grid: a reading of the row taken under
    // one number is still the row's reading while the row keeps it (GridRowReadings).
    quint64 TextRevision(int row) const;

    // Widths and heights in twips; -1 restores the default; 0 hides.
    int ColWidth(int col) const;
    void SetColWidth(int col, int twips);
    int RowHeight(int row) const;
    void SetRowHeight(int row, int twips);
    int ColAlignment(int col) const;
    void SetColAlignment(int col, int alignment);
    int FixedAlignment(int col) const;
    void SetFixedAlignment(int col, int alignment);

    // First scrollable row and column on view.
    int TopRow() const { return topRow_; }
    void SetTopRow(int row);
    int LeftCol() const { return leftCol_; }
    void SetLeftCol(int col);

    // Format of the current cell, as MSFlexGrid sets it through Row and Col.
    long CellBackColor() const { return CellBackColorAt(row_, col_); }
    void SetCellBackColor(long color) { SetCellBackColorAt(row_, col_, color); }
    long CellForeColor() const { return CellForeColorAt(row_, col_); }
    void SetCellForeColor(long color) { SetCellForeColorAt(row_, col_, color); }
    bool CellFontBold() const { return CellFontBoldAt(row_, col_); }
    void SetCellFontBold(bool bold) { SetCellFontBoldAt(row_, col_, bold); }
    int CellAlignment() const { return CellAlignmentAt(row_, col_); }
    void SetCellAlignment(int alignment) { SetCellAlignmentAt(row_, col_, alignment); }

    // The same, on any cell. Colours read back as painted (the grid's colour when the cell has none).
    long CellBackColorAt(int row, int col) const;
    void SetCellBackColorAt(int row, int col, long color);
    long CellForeColorAt(int row, int col) const;
    void SetCellForeColorAt(int row, int col, long color);
    bool CellFontBoldAt(int row, int col) const;
    void SetCellFontBoldAt(int row, int col, bool bold);
    int CellAlignmentAt(int row, int col) const;  // the column's alignment when the cell has none
    void SetCellAlignmentAt(int row, int col, int alignment);
    // A small picture drawn before the cell's text (none: null).
    std::shared_ptr<const QPixmap> CellPictureAt(int row, int col) const;
    void SetCellPictureAt(int row, int col, std::shared_ptr<const QPixmap> picture);
    // The text a view shows while the mouse rests on the cell (empty: none).
    QString CellToolTipAt(int row, int col) const;
    void SetCellToolTipAt(int row, int col, const QString& text);
    // What views show of a cell, when the grid's owner shows some cells otherwise than their text
    // (which stays what the program reads); unset, the text. The rule may read the cell's row, so
    // while one is set a change of a cell repaints its whole row.
    using DisplayRule = std::function<QString(const GridModel&, int row, int col)>;
    void SetDisplayRule(DisplayRule rule);
    bool HasDisplayRule() const { return static_cast<bool>(displayRule_); }
    QString DisplayTextAt(int row, int col) const;

    // Grid-wide colours (VB long values, system colours allowed).
    long BackColor() const { return backColor_; }
    void SetBackColor(long c) { SetGridColour(backColor_, c); }
    long ForeColor() const { return foreColor_; }
    void SetForeColor(long c) { SetGridColour(foreColor_, c); }
    long BackColorFixed() const { return backColorFixed_; }
    void SetBackColorFixed(long c) { SetGridColour(backColorFixed_, c); }
    long ForeColorFixed() const { return foreColorFixed_; }
    void SetForeColorFixed(long c) { SetGridColour(foreColorFixed_, c); }
    long BackColorSel() const { return backColorSel_; }
    void SetBackColorSel(long c) { SetGridColour(backColorSel_, c); }
    long ForeColorSel() const { return foreColorSel_; }
    void SetForeColorSel(long c) { SetGridColour(foreColorSel_, c); }
    long GridColor() const { return gridColor_; }
    void SetGridColor(long c) { SetGridColour(gridColor_, c); }
    long GridColorFixed() const { return gridColorFixed_; }
    void SetGridColorFixed(long c) { SetGridColour(gridColorFixed_, c); }

    int SelectionMode() const { return selectionMode_; }
    void SetSelectionMode(int mode);
    int HighLight() const { return highLight_; }
    void SetHighLight(int mode);
    // Whether the cell lies in the selection as painted (a lone current cell in free mode is not).
    bool IsHighlighted(int row, int col) const;

    // While off, views are not told of cell changes; turning it on refreshes them once.
    bool Redraw() const { return redraw_; }
    void SetRedraw(bool on);

    // Adds a row at `index` (the end when -1) with the tab-separated texts from column 0.
    void AddItem(const QString& item, int index = -1);
    // Removes a row; the last non-fixed row cannot be removed.
    void RemoveItem(int index);
    // Empties every cell's text and format; Rows and Cols stay.
    void Clear();

    // The area the grid shows, in twips (the view keeps it; headless code may set it).
    int Height() const { return height_; }
    void SetHeight(int twips) { height_ = twips; }
    int Width() const { return width_; }
    void SetWidth(int twips) { width_ = twips; }

    // Place of the current cell inside the grid, in twips.
    int CellLeft() const;
    int CellTop() const;
    int CellWidth() const { return ColWidth(col_); }
    int CellHeight() const { return RowHeight(row_); }
    bool RowIsVisible(int row) const;  // at least partly on view
    bool ColIsVisible(int col) const;
    // Moves TopRow/LeftCol the least so the cell is wholly on view (when the size is known).
    void ShowCell(int row, int col);
    // Highest TopRow: the one that shows the last row at the bottom (the last row when the size is unknown).
    int MaxTopRow() const;

    // Cell under the mouse, kept by the view.
    int MouseRow() const { return mouseRow_; }
    int MouseCol() const { return mouseCol_; }
    void SetMouseCell(int row, int col) { mouseRow_ = row; mouseCol_ = col; }

signals:
    void LeaveCell();
    void EnterCell();
    void RowColChange();
    void SelChange();
    void Scroll();

    // For views.
    void CurrentCellMoved();
    void CellsChanged(int top, int left, int bottom, int right);
    void RowsAboutToBeInserted(int first, int last);
    void RowsInserted();
    void RowsAboutToBeRemoved(int first, int last);
    void RowsRemoved();
    void LayoutAboutToBeReset();
    void LayoutReset();
    void ColWidthChanged(int col);
    void RowHeightChanged(int row);
    void AppearanceChanged();
    void RedrawChanged(bool on);

private:
    struct Cell {
        QString text;
        long back = -1;
        long fore = -1;
        bool bold = false;
        int alignment = -1;
        std::shared_ptr<const QPixmap> picture;
        QString toolTip;
    };
    using RowCells = std::vector<Cell>;

    void CheckRow(int row) const;
    void CheckCol(int col) const;
    void CheckCell(int row, int col) const { CheckRow(row); CheckCol(col); }
    [[noreturn]] void RaiseSubscript() const;
    Cell& At(int row, int col) { return cells_[static_cast<size_t>(row)][static_cast<size_t>(col)]; }
    const Cell& At(int row, int col) const { return cells_[static_cast<size_t>(row)][static_cast<size_t>(col)]; }
    RowCells EmptyRow() const { return RowCells(static_cast<size_t>(cols_)); }
    void MoveTo(int row, int col, bool events);
    void SelectionChanged(int oldRowSel, int oldColSel);
    void NotifyCells(int top, int left, int bottom, int right);
    void NotifyCell(int row, int col) { NotifyCells(row, col, row, col); }
    void SetGridColour(long& field, long value);
    void ClampAfterShapeChange();
    static quint64 NewRevision();
    void NewRevisions(size_t first);   // for every row from `first` on

    std::vector<RowCells> cells_;
    DisplayRule displayRule_;
    std::vector<int> rowHeights_;
    std::vector<quint64> textRevisions_;
    std::vector<int> colWidths_;
    std::vector<int> colAlignments_;
    std::vector<int> fixedAlignments_;
    int cols_ = 0;
    int fixedRows_ = 1;
    int fixedCols_ = 1;
    int row_ = 1;
    int col_ = 1;
    int rowSel_ = 1;
    int colSel_ = 1;
    int topRow_ = 1;
    int leftCol_ = 1;
    long backColor_;
    long foreColor_;
    long backColorFixed_;
    long foreColorFixed_;
    long backColorSel_;
    long foreColorSel_;
    long gridColor_;
    long gridColorFixed_;
    int selectionMode_ = flexSelectionFree;
    int highLight_ = flexHighlightAlways;
    bool redraw_ = true;
    int height_ = 0;
    int width_ = 0;
    int mouseRow_ = 0;
    int mouseCol_ = 0;
};

}  // namespace ui
