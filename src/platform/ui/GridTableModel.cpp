// The grid model as a Qt table model. Only the grid model holds data; this class translates.
#include "GridTableModel.h"
#include "GridModel.h"
#include "VbColor.h"
#include <QBrush>
#include <QFont>
#include <QIcon>
#include <QPixmap>

namespace ui {

namespace {

// Whether a text reads as a number for flexAlignGeneral: sign, digits, separators, blanks.
bool LooksNumeric(const QString& text) {
    // The sign test uses the index in the trimmed text, so " -1,250.50" reads as a number while
    // "12-3" does not.
    const QString t = text.trimmed();
    bool digit = false;
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c.isDigit()) digit = true;
        else if ((c == '-' || c == '+') && i == 0) continue;
        else if (c == '.' || c == ',' || c == '$' || c == ' ' || c == '%') continue;
        else return false;
    }
    // At least one digit is required: an empty text, "-" or "$" passes the loop but still counts
    // as text.
    return digit;
}

}  // namespace

// Relies on the MSFlexGrid numbering, which runs top, center, bottom within left, then center,
// then right, from 0 to 8. The range gives the horizontal part and the remainder by 3 the
// vertical: flexAlignCenterBottom is 5, so it falls in the center range, and 5 % 3 = 2 gives
// bottom.
Qt::Alignment QtAlignment(int a, const QString& text) {
    // General has to be resolved first, because it has no place in the ranges below and would come
    // out as right aligned.
    if (a == flexAlignGeneral) a = LooksNumeric(text) ? flexAlignRightCenter : flexAlignLeftCenter;
    Qt::Alignment h = a <= flexAlignLeftBottom ? Qt::AlignLeft : a <= flexAlignCenterBottom ? Qt::AlignHCenter : Qt::AlignRight;
    Qt::Alignment v = a % 3 == 0 ? Qt::AlignTop : a % 3 == 1 ? Qt::AlignVCenter : Qt::AlignBottom;
    return h | v;
}

GridTableModel::GridTableModel(GridModel* grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid) {
    // The flag is raised before Qt hears of the change and lowered after the end call, because
    // selection models may move their current index at either moment and GridView::currentChanged
    // must ignore both.
    connect(grid, &GridModel::RowsAboutToBeInserted, this, [this](int first, int last) {
        changing_ = true;
        beginInsertRows(QModelIndex(), first, last);
    });
    connect(grid, &GridModel::RowsInserted, this, [this] {
        endInsertRows();
        changing_ = false;
    });
    connect(grid, &GridModel::RowsAboutToBeRemoved, this, [this](int first, int last) {
        changing_ = true;
        beginRemoveRows(QModelIndex(), first, last);
    });
    connect(grid, &GridModel::RowsRemoved, this, [this] {
        endRemoveRows();
        changing_ = false;
    });
    connect(grid, &GridModel::LayoutAboutToBeReset, this, [this] {
        changing_ = true;
        beginResetModel();
    });
    connect(grid, &GridModel::LayoutReset, this, [this] {
        endResetModel();
        changing_ = false;
    });
    connect(grid, &GridModel::CellsChanged, this, [this](int top, int left, int bottom, int right) {
        // With a display rule, a change in one cell may alter how its whole row looks, so the
        // changed range is widened to all columns; the rows stay as reported.
        if (grid_->HasDisplayRule()) {
            left = 0;
            right = grid_->Cols() - 1;
        }
        emit dataChanged(index(top, left), index(bottom, right));
    });
    connect(grid, &GridModel::AppearanceChanged, this, [this] {
        // An empty grid has no valid corner indexes to report.
        if (grid_->Rows() > 0 && grid_->Cols() > 0)
            emit dataChanged(index(0, 0), index(grid_->Rows() - 1, grid_->Cols() - 1));
    });
}

// A table is flat: a valid parent is a cell, and cells have no children.
int GridTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid_->Rows(); }

int GridTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid_->Cols(); }

Qt::ItemFlags GridTableModel::flags(const QModelIndex& index) const {
    // Cells are neither selectable nor editable for Qt; the highlight comes from the grid through
    // the colour roles in data().
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

QVariant GridTableModel::data(const QModelIndex& index, int role) const {
    const int r = index.row(), c = index.column();
    if (!index.isValid() || r >= grid_->Rows() || c >= grid_->Cols()) return {};
    switch (role) {
    case Qt::DisplayRole: return grid_->DisplayTextAt(r, c);
    case Qt::BackgroundRole:
        return QBrush(ToQColor(grid_->IsHighlighted(r, c) ? grid_->BackColorSel() : grid_->CellBackColorAt(r, c)));
    case Qt::ForegroundRole:
        return QBrush(ToQColor(grid_->IsHighlighted(r, c) ? grid_->ForeColorSel() : grid_->CellForeColorAt(r, c)));
    case Qt::FontRole:
        // Only bold is set on the font, so the delegate takes family and size from the view's own
        // font.
        if (grid_->CellFontBoldAt(r, c)) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    case Qt::DecorationRole:
        // As an icon, so that the view draws it at its icon size, shrunk with its proportions kept:
        // a pixmap would be drawn at its own size and a thumbnail would cover its cell's text and
        // be cut off by the row.
        if (auto picture = grid_->CellPictureAt(r, c)) return QIcon(*picture);
        return {};
    case Qt::TextAlignmentRole:
        // General alignment is judged on TextMatrix, not on the DisplayTextAt text that is drawn.
        return QVariant::fromValue(QtAlignment(grid_->CellAlignmentAt(r, c), grid_->TextMatrix(r, c)));
    case Qt::ToolTipRole: {
        const QString texto = grid_->CellToolTipAt(r, c);
        return texto.isEmpty() ? QVariant() : QVariant(texto);
    }
    default: return {};
    }
}

}  // namespace ui
