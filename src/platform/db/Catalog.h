// The catalogue the translator consults: each table's columns with their declared SQL Server
// types, identity and key, read from the engine once and kept until the schema changes.
#pragma once
#include "Backend.h"
#include <QHash>

namespace ado::sql {

class Catalog {
public:
    explicit Catalog(Backend& backend) : backend_(&backend) {}
    // A catalogue of no database: every table unknown (for translating without an engine).
    Catalog() = default;
    // Null when there is no such table or view.
    TableInfoPtr Find(const QString& table);
    void Invalidate() { cache_.clear(); ++generation_; }
    // After the schema statements `sql` ran: what they may have changed is read again (every view,
    // whose columns come from other tables, every table not found, and each table they name),
    // and every translation is made again. A schema step of a new database otherwise described
    // each table once more after every statement of it.
    void Changed(const QStringList& sql);
    int Generation() const { return generation_; }

private:
    Backend* backend_ = nullptr;
    QHash<QString, TableInfoPtr> cache_;
    int generation_ = 0;
};

}  // namespace ado::sql
