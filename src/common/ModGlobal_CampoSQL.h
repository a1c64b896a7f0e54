// The (column, value) pair of the statement builders; the shared lists of the main module
// (the builders' field list, the item-count totals) are vectors of it.
#pragma once
#include <QString>

namespace ModGlobal {

struct CampoSQL {
    QString Campo;   // column name (for the totals: the group key)
    QString Valor;   // value as SQL text (for the totals: the running total)
};

}  // namespace ModGlobal
