// Adaptor that presents a GridModel to Qt's item views: texts, colours (selection included),
// bold, alignment and tool tip per cell, following the grid model's signals.
#pragma once
#include <QAbstractTableModel>

namespace ui {

class GridModel;

class GridTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridTableModel(GridModel* grid, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    GridModel* Grid() const { return grid_; }
    // True while the grid adds, removes or resets rows: the views' selection models then move
    // their current index by Qt's rules, which are not the grid's.
    bool Changing() const { return changing_; }

private:
    GridModel* grid_;
    bool changing_ = false;
};

// Qt alignment flags for an MSFlexGrid alignment; `text` decides flexAlignGeneral.
Qt::Alignment QtAlignment(int flexAlignment, const QString& text);

}  // namespace ui
