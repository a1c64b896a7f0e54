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
    int Generation() const { return generation_; }

private:
    Backend* backend_ = nullptr;
    QHash<QString, TableInfoPtr> cache_;
    int generation_ = 0;
};

}  // namespace ado::sql
