// What every engine does the same way unless it has a quicker way of its own.
#include "Backend.h"

namespace ado::sql {

bool Backend::Load(const QString& table, const QStringList& columns, const NextRow& next, EngineError& error) {
    QStringList names, marks;
    for (const QString& c : columns) {
        names << QuoteName(c);
        marks << "?";
    }
    const QString sql = "INSERT INTO " + QuoteName(table) + " (" + names.join(", ") + ") VALUES (" + marks.join(", ") + ")";
    const bool own = !InTransaction();
    if (own && !Begin(error)) return false;
    Slot slot;
    std::vector<vb::Variant> row;
    for (row.clear(); next(row); row.clear()) {
        RunResult r = Run(sql, row, false, &slot);
        if (r.schemaChanged) {   // prepared for the schema as it is now
            SchemaVersion();
            r = Run(sql, row, false, &slot);
        }
        if (!r.ok) {
            error = r.error;
            EngineError ignored;
            if (own) Rollback(ignored);
            return false;
        }
    }
    return !own || Commit(error);
}

}  // namespace ado::sql
