// The page list's model: it answers the numbers 1 to N without storing them, so a list of
// 200 000 pages opens at once.
#pragma once
#include <QAbstractListModel>

class ListaPaginas : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : paginas_; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return QVariant();
        return QString::number(index.row() + 1);
    }
    int Paginas() const { return paginas_; }
    void SetPaginas(int paginas) {
        if (paginas == paginas_) return;
        beginResetModel();
        paginas_ = paginas;
        endResetModel();
    }

private:
    int paginas_ = 0;
};
