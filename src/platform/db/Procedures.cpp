// Registry of the C++ stored procedures, by name without regard to case.
#include "Procedures.h"
#include <QHash>
#include <mutex>

namespace ado {

namespace {
// Keeps the procedures in one map under upper-cased names, with every access behind one mutex.
// Function-local statics build both on first use, so registrations can run during static
// initialization.
std::mutex& Lock() { static std::mutex m; return m; }
QHash<QString, Procedure>& Registry() { static QHash<QString, Procedure> r; return r; }
}  // namespace

void RegisterProcedure(const QString& name, Procedure procedure) {
    std::lock_guard<std::mutex> g(Lock());
    Registry().insert(name.toUpper(), std::move(procedure));
}
void UnregisterProcedure(const QString& name) {
    std::lock_guard<std::mutex> g(Lock());
    Registry().remove(name.toUpper());
}
bool HasProcedure(const QString& name) {
    std::lock_guard<std::mutex> g(Lock());
    return Registry().contains(name.toUpper());
}
Procedure FindProcedure(const QString& name) {
    std::lock_guard<std::mutex> g(Lock());
    // The returned copy outlives the lock; an unknown name yields an empty function.
    return Registry().value(name.toUpper());
}

}  // namespace ado
