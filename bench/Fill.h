// Fills tables through the data layer for a benchmark: statements in batches, or many rows by
// the engine's bulk path.
#pragma once
#include "platform/db/Ado.h"
#include "platform/db/AdoImpl.h"
#include "platform/db/Backend.h"
#include <QString>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <vector>

// Rows 1..count in one transaction, 500 INSERTs a batch.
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

// Rows 1..count of a table's columns by the engine's bulk path (the server's COPY, else one
// prepared INSERT) on the connection's own engine: `row(i, values)` appends row i's values in
// the columns' order as a statement binds them (dates as QDateTime, amounts as numbers, char
// columns padded). Stops the program when the engine refuses them.
template <typename Row>
void BulkLoad(ado::Connection& cn, const QString& table, const QStringList& columns, int count, Row row) {
    int i = 0;
    ado::sql::EngineError error;
    const bool ok = cn.impl()->backend->Load(table, columns,
                                             [&](std::vector<vb::Variant>& values) {
                                                 if (i == count) return false;
                                                 row(++i, values);
                                                 return true;
                                             },
                                             error);
    if (!ok) {
        std::fprintf(stderr, "bench: loading %s: %s\n", qPrintable(table), qPrintable(error.description));
        std::exit(1);
    }
}
