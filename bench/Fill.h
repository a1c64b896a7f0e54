// Fills a table through the data layer for a benchmark: rows 1..count in one transaction, 500
// INSERTs a batch.
#pragma once
#include "platform/db/Ado.h"
#include <QString>

template <typename InsertText>
void FillInBatches(ado::Connection& cn, int count, InsertText insertText) {
    cn.Execute("BEGIN TRANSACTION");
    QString batch;
    for (int i = 1; i <= count; ++i) {
        batch += insertText(i);
        if (i % 500 == 0 || i == count) { cn.Execute(batch); batch.clear(); }
    }
    cn.Execute("COMMIT TRANSACTION");
}
