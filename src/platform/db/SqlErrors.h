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

// A disk that refuses the embedded engine's writes. Each kind has its SQL Server number (a
// read-only database, a full file group, an operating system I/O error) and a Spanish text that
// says what to do, naming the file or folder.
constexpr long kReadOnlyDatabase = 3906;
constexpr long kDiskFull = 1105;
constexpr long kDiskIo = 823;
// OpenedReadOnly: every file may be written now, but the engine keeps the file read-only in
// this process (its working files opened so while another connection of the program holds them).
enum class DiskFault { ReadOnlyFile, ReadOnlyFolder, ReadOnlyDisk, OpenedReadOnly, Full, Io };
long DiskFaultNative(DiskFault fault);
// `path` is the file or folder to name; `osError` the system's error
// number, shown for an I/O error when known.
QString DiskFaultText(DiskFault fault, const QString& path, int osError = 0);
bool IsDiskFault(long native);

long HResultFor(long native);
bool StopsBatch(long native);

}  // namespace ado::sql
