// The translator's view of the tables a statement names (shared by its steps in
// Translator*.cpp).
#pragma once
#include "Translator.h"
#include "TranslatorSteps.h"
#include <QHash>
#include <vector>

namespace ado::sql {

// Tables a statement names, with their aliases.
struct Translator::Scope {
    QHash<QString, TableInfoPtr> byAlias;   // upper alias or table name -> table
    std::vector<TableInfoPtr> tables;
    struct Item { QString written; TableInfoPtr info; };   // as the statement names it (alias or table)
    std::vector<Item> items;

    // The table item a column reference belongs to (null when unknown or ambiguous).
    const Item* Owner(const QString& qualifier, const QString& column) const {
        const Item* found = nullptr;
        for (const auto& it : items) {
            if (!it.info) continue;
            if (!qualifier.isEmpty() ? it.written.compare(qualifier, Qt::CaseInsensitive) != 0 : !it.info->Find(column))
                continue;
            if (found) return nullptr;
            found = &it;
        }
        return found && found->info->Find(column) ? found : nullptr;
    }

    const TableColumn* Resolve(const QString& qualifier, const QString& column) const {
        if (!qualifier.isEmpty()) {
            auto it = byAlias.find(qualifier.toUpper());
            return it == byAlias.end() || !*it ? nullptr : (*it)->Find(column);
        }
        for (const auto& t : tables)
            if (t) if (const TableColumn* c = t->Find(column)) return c;
        return nullptr;
    }
    // Column reference ending at e (qualifier.column or column).
    const TableColumn* Before(const Tokens& t, long e) const {
        if (e < 0 || !steps::IsColumnToken(t[e])) return nullptr;
        if (e >= 2 && t[e - 1].IsOp(".") && t[e - 2].IsNameLike()) return Resolve(t[e - 2].text, t[e].text);
        return Resolve(QString(), t[e].text);
    }
    // Column reference starting at s.
    const TableColumn* After(const Tokens& t, size_t s) const {
        if (s >= t.size() || !steps::IsColumnToken(t[s])) return nullptr;
        if (s + 2 < t.size() && t[s + 1].IsOp(".") && steps::IsColumnToken(t[s + 2])) {
            if (s + 3 < t.size() && t[s + 3].IsOp("(")) return nullptr;
            return Resolve(t[s].text, t[s + 2].text);
        }
        if (s + 1 < t.size() && (t[s + 1].IsOp("(") || t[s + 1].IsOp("."))) return nullptr;
        return Resolve(QString(), t[s].text);
    }
};

}  // namespace ado::sql
