// What every engine does the same way unless it has a quicker way of its own.
#include "Backend.h"
#include "Dialect.h"

namespace ado::sql {

namespace {

// A load's own statement, run again on the schema as it is when the load's index changes (or
// another connection's) moved it on.
RunResult RunFresh(Backend& b, const QString& sql, const std::vector<vb::Variant>& params, bool wantRows,
                   Backend::Slot* slot = nullptr) {
    RunResult r = b.Run(sql, params, wantRows, slot);
    if (r.schemaChanged) {
        b.SchemaVersion();
        r = b.Run(sql, params, wantRows, slot);
    }
    return r;
}

}  // namespace

bool Backend::RunAll(const QStringList& statements, EngineError& error) {
    for (const QString& sql : statements) {
        const RunResult r = RunFresh(*this, sql, {}, false);
        if (!r.ok) {
            error = r.error;
            return false;
        }
    }
    return true;
}

// Building an index once over all the rows is much quicker than keeping it row by row; on a
// table that already holds many rows it is kept (rebuilding it would cost more than the load).
bool Backend::DeferIndexes(const QString& table, QStringList* create, EngineError& error) {
    constexpr int kFew = 1000;
    const RunResult r = RunFresh(*this, QString("SELECT COUNT(*) FROM (SELECT 1 FROM %1 %2) few").arg(Dialecto().QuoteName(table), Dialecto().Limit(QString::number(kFew + 1))),
                            {}, true);
    if (!r.ok) {
        error = r.error;
        return false;
    }
    if (r.rows.rows.empty() || r.rows.rows[0][0].toLongLong() > kFew) return true;
    const Indexes indexes = SecondaryIndexes(table);
    if (!RunAll(indexes.drop, error)) return false;
    *create = indexes.create;
    return true;
}

bool Backend::Load(const QString& table, const QStringList& columns, const NextRow& next, EngineError& error) {
    QStringList names, marks;
    for (const QString& c : columns) {
        names << Dialecto().QuoteName(c);
        marks << Dialecto().Parameter();
    }
    const QString sql = "INSERT INTO " + Dialecto().QuoteName(table) + " (" + names.join(", ") + ") VALUES (" + marks.join(", ") + ")";
    const bool own = !InTransaction();
    if (own && !Begin(error)) return false;
    auto fail = [&] {
        EngineError ignored;
        if (own) Rollback(ignored);
        return false;
    };
    QStringList indexes;
    if (!DeferIndexes(table, &indexes, error)) return fail();
    Slot slot;
    std::vector<vb::Variant> row;
    for (row.clear(); next(row); row.clear()) {
        const RunResult r = RunFresh(*this, sql, row, false, &slot);
        if (!r.ok) {
            error = r.error;
            return fail();
        }
    }
    if (!RunAll(indexes, error)) return fail();
    return !own || Commit(error);
}

}  // namespace ado::sql
