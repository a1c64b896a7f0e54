// The Qt face of a GridModel: a table view that shows fixed rows and columns frozen, scrolls by
// whole rows and columns as TopRow/LeftCol say, keeps the current cell in step with the model
// both ways, and raises the events forms hook. Cells are not edited in place.
#pragma once
#include <QTableView>

class QScrollBar;

namespace ui {

class GridModel;
class GridTableModel;

class GridView : public QTableView {
    Q_OBJECT
public:
    explicit GridView(GridModel* grid, QWidget* parent = nullptr);

    GridModel* Grid() const { return grid_; }
    // The current cell's rectangle in this widget's coordinates (for an editor placed over it).
    QRect CurrentCellRect() const;

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    // The font a cell is drawn with: a header (a fixed row) whose text is wider than its column
    // is drawn smaller, down to 6 points (8 pixels), so that it is read instead of cut to "…".
    QFont CellFont(int row, int col) const;

signals:
    void Click();
    void DblClick();
    // Handlers may set KeyCode (or KeyAscii) to 0 to swallow the key.
    void KeyDown(int& KeyCode, int Shift);
    void KeyUp(int& KeyCode, int Shift);
    void KeyPress(int& KeyAscii);
    // The grid model's events, passed on.
    void EnterCell();
    void LeaveCell();
    void RowColChange();
    void SelChange();
    // Focus taken or left (switching windows and opening menus aside).
    void GotFocus();
    void LostFocus();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void updateGeometries() override;

private:
    void ShapeChanged(bool current);   // after a change of shape, or later when redraw is off
    void ApplyLayout();        // widths, heights, hidden rows and columns
    void ApplyScroll();        // rows/columns before TopRow/LeftCol hidden, bars updated
    void ApplyCurrent();       // view's current index = model's current cell
    void ApplyAppearance();    // grid line colour
    void UpdateBars();
    void PlaceBars();
    void KeepSizeInModel();
    bool Navigate(int keyCode, int shift);
    int VisibleScrollRows() const;
    int NextVisibleCol(int from, int step) const;

    GridModel* grid_;
    GridTableModel* table_;
    QScrollBar* vbar_;
    QScrollBar* hbar_;
    bool syncing_ = false;
    bool pressed_ = false;
    bool inGeometry_ = false;
    bool pendingLayout_ = false, pendingCurrent_ = false;   // shape changes while redraw was off
};

}  // namespace ui
