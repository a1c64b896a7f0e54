// SQL Server's native error numbers as the layer reports them: which HRESULT each one comes with
// and which of them stop a batch (syntax and name errors) rather than only their statement.
#pragma once

namespace ado::sql {

// The transaction chosen as a deadlock victim: the engine undid it, and it may simply run again.
constexpr long kDeadlockVictim = 1205;

long HResultFor(long native);
bool StopsBatch(long native);

}  // namespace ado::sql
