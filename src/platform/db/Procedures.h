// The stored procedures the application calls with EXEC, written in C++ over the same
// connection so that every engine runs the same code. Procedures register themselves by name.
#pragma once
#include "Ado.h"
#include <functional>

namespace ado {

struct ProcedureArgs {
    QVector<vb::Variant> values;
    QStringList names;   // "@name" of a named argument, empty for a positional one
};
// Returns the procedure's result set, or null for none. Errors are thrown as VbError.
using Procedure = std::function<RecordsetPtr(Connection&, const ProcedureArgs&)>;

void RegisterProcedure(const QString& name, Procedure procedure);
void UnregisterProcedure(const QString& name);
bool HasProcedure(const QString& name);
Procedure FindProcedure(const QString& name);

}  // namespace ado
