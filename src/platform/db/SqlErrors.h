// SQL Server's native error numbers as the layer reports them: which HRESULT each one comes with
// and which of them stop a batch (syntax and name errors) rather than only their statement.
#pragma once
#include <QString>

namespace ado::sql {

// The transaction chosen as a deadlock victim: the engine undid it, and it may simply run again.
constexpr long kDeadlockVictim = 1205;

// A three-part name of a database the server does not have; another one of the server that the
// engine cannot read in the same statement.
constexpr long kNoSuchDatabase = 911;
constexpr long kOtherDatabase = 40515;
QString NoSuchDatabaseText(const QString& name);
QString OtherDatabaseText(const QString& name);

long HResultFor(long native);
bool StopsBatch(long native);

}  // namespace ado::sql
