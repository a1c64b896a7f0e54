// Catalogue cache over the engine's description of tables.
#include "Catalog.h"
#include <algorithm>

namespace ado::sql {

void ColumnsMeta::Index() {
    byName.clear();
    for (int i = 0; i < static_cast<int>(cols.size()); ++i) {
        QString key = cols[i].name.toUpper();
        // With columns Id, Name, ID the key ID stays at 0, because a later duplicate is passed
        // over.
        if (!byName.contains(key)) byName.insert(key, i);
    }
}

// The result points into this object's columns, so it holds only while the TableInfo lives.
const TableColumn* TableInfo::Find(const QString& column) const {
    for (const auto& c : columns)
        if (c.name.compare(column, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

TableInfoPtr Catalog::Find(const QString& table) {
    QString key = table.toUpper();
    auto it = cache_.find(key);
    if (it != cache_.end()) return *it;
    if (!backend_) return nullptr;
    TableInfoPtr info = backend_->Describe(table);
    // A null answer is kept too, so an unknown table is not described again until Changed or
    // Invalidate drops it.
    cache_.insert(key, info);
    return info;
}

void Catalog::Changed(const QStringList& sql) {
    for (auto it = cache_.begin(); it != cache_.end();) {
        const TableInfoPtr& info = *it;
        // A plain substring match: a statement on ORDERLINES also drops ORDER, which costs just
        // another Describe at the next Find.
        const bool named = info && std::any_of(sql.begin(), sql.end(), [&](const QString& s) {
            return s.contains(info->name, Qt::CaseInsensitive) || s.contains(it.key(), Qt::CaseInsensitive);
        });
        if (!info || info->isView || named) it = cache_.erase(it);
        else ++it;
    }
    ++generation_;
}

}  // namespace ado::sql
