// The ADO-like surface of the data layer: a connection that runs SQL Server text on SQLite or
// PostgreSQL, forward-only recordsets, the error list, and the updatable-recordset emulation.
// The translation of the SQL text and the engine differences live behind it (Translator, backends).
#pragma once
#include "platform/db/Secrets.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

namespace ado {

// ADO type numbers.
enum DataTypeEnum {
    adEmpty = 0, adSmallInt = 2, adInteger = 3, adSingle = 4, adDouble = 5, adCurrency = 6, adDate = 7,
    adBSTR = 8, adBoolean = 11, adVariant = 12, adDecimal = 14, adTinyInt = 16, adUnsignedTinyInt = 17,
    adBigInt = 20, adGUID = 72,
    adBinary = 128, adChar = 129, adWChar = 130, adNumeric = 131, adDBTimeStamp = 135,
    adVarChar = 200, adLongVarChar = 201, adVarWChar = 202, adLongVarWChar = 203,
    adVarBinary = 204, adLongVarBinary = 205,
};
enum ObjectStateEnum { adStateClosed = 0, adStateOpen = 1 };
enum CursorLocationEnum { adUseServer = 2, adUseClient = 3 };
enum CursorTypeEnum { adOpenForwardOnly = 0, adOpenKeyset = 1, adOpenDynamic = 2, adOpenStatic = 3 };
enum LockTypeEnum { adLockReadOnly = 1, adLockPessimistic = 2, adLockOptimistic = 3, adLockBatchOptimistic = 4 };
enum IsolationLevelEnum { adXactReadUncommitted = 256, adXactReadCommitted = 4096, adXactRepeatableRead = 65536,
                          adXactSerializable = 1048576 };

// HRESULTs ADO raises as Err.Number (as signed 32-bit values).
constexpr long E_FAIL = static_cast<long>(static_cast<int32_t>(0x80004005u));
constexpr long DB_E_INTEGRITYVIOLATION = static_cast<long>(static_cast<int32_t>(0x80040E2Fu));
constexpr long DB_E_NOTABLE = static_cast<long>(static_cast<int32_t>(0x80040E37u));
constexpr long DB_E_ERRORSINCOMMAND = static_cast<long>(static_cast<int32_t>(0x80040E14u));
constexpr long DB_E_TIMEOUT = static_cast<long>(static_cast<int32_t>(0x80040E31u));
constexpr long DB_E_DATAOVERFLOW = static_cast<long>(static_cast<int32_t>(0x80040E57u));
constexpr long DB_E_CANTCONVERTVALUE = static_cast<long>(static_cast<int32_t>(0x80040E07u));
constexpr long DB_E_NOCOMMAND = static_cast<long>(static_cast<int32_t>(0x80040E0Cu));
constexpr long DB_E_PARAMNOTOPTIONAL = static_cast<long>(static_cast<int32_t>(0x80040E10u));
constexpr long XACT_E_NOTRANSACTION = static_cast<long>(static_cast<int32_t>(0x8004D00Eu));
constexpr long adErrItemNotFound = 3265;
constexpr long adErrObjectOpen = 3705;
constexpr long adErrObjectClosed = 3704;
constexpr long adErrNoCurrentRecord = 3021;
constexpr long adErrIllegalOperation = 3219;
constexpr long adErrConnectionLost = 3709;

// One entry of the connection's error list.
struct Error {
    long Number = 0;         // the HRESULT ADO reports (E_FAIL, DB_E_…)
    QString Description;
    QString SQLState;
    long NativeError = 0;    // SQL Server's number: 2627, 547, 515, 8152, 208, 207, 102, 3709…
    QString Source;
};

class Errors {
public:
    int Count() const { return static_cast<int>(list_.size()); }
    const Error& Item(int index) const { return list_.at(index); }
    void Clear() { list_.clear(); }
    void Add(Error e) { list_.push_back(std::move(e)); }
    auto begin() const { return list_.begin(); }
    auto end() const { return list_.end(); }

private:
    QVector<Error> list_;
};

class Recordset;
class Connection;
class Dialect;
using RecordsetPtr = std::shared_ptr<Recordset>;

struct Field {
    QString Name;
    int Type = adVariant;
    long DefinedSize = 0;
    vb::Variant Value;       // Null for a database NULL
};

class Recordset {
public:
    Recordset();
    ~Recordset();
    // Opens on a text over a connection. Errors go to the connection's list and are thrown as VbError.
    void Open(const QString& source, Connection& connection, int cursorType = adOpenForwardOnly,
              int lockType = adLockReadOnly, long options = -1);
    void Close();
    int State() const;
    bool EOF_() const;       // EOF is a macro in C; these are the recordset's EOF and BOF
    bool BOF() const;
    void MoveNext();
    void MoveFirst();
    void MovePrevious();
    void MoveLast();
    long RecordCount() const;      // -1 for forward-only as ADO reports
    int FieldCount() const;
    Field& Fields(int index);
    Field& Fields(const QString& name);   // first of duplicate names; error 3265 when absent
    bool HasField(const QString& name) const;
    vb::Variant operator[](const QString& name);   // error 3021 at BOF/EOF, as a field value there

    // Updatable emulation: field assignment on the current row, AddNew, Update, Delete by key.
    void AddNew();
    void SetValue(const QString& name, const vb::Variant& value);
    void Update();
    void CancelUpdate();
    void Delete();

    // The batch's following result set (as Execute gave the first); null after the last.
    RecordsetPtr NextRecordset(long* recordsAffected = nullptr);

    // A result set made in memory (procedures of the registry return these).
    static RecordsetPtr FromRows(const QStringList& names, const QVector<int>& adoTypes,
                                 const QVector<QVector<vb::Variant>>& rows);

    struct Impl;
    Impl* impl() { return d.get(); }
private:
    std::unique_ptr<Impl> d;
    friend class Connection;
};

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // "PROVIDER=SQLOLEDB;Server=…;Database =…;UId=…;Pwd=…;" (keys without regard to case; values
    // may be in double quotes). Throws VbError on failure (errors also in Errors()). A "Pwd" in
    // the text, or the password given, becomes the one Password() holds, and ConnectionString
    // keeps the text without it; a text without one logs in with the password held.
    void Open(const QString& connectionString = QString(), const QString& user = QString(),
              const QString& password = QString());
    // The login's password, held masked for the connects of this connection (reopening it, a
    // reconnect); the one way to it. Kept across Close, wiped when the connection goes.
    secrets::Credential& Password();
    const secrets::Credential& Password() const;
    void Close();
    int State() const;
    // True from the moment a statement found the server gone (the connection is then closed,
    // and what its transaction held is undone by the server) until the next Open.
    bool Lost() const;
    // How many times this connection has been opened: a transaction begun under one count was
    // lost when the count moved.
    long long Opens() const;
    // The server named by the connection text last opened (empty before any).
    QString Server() const;
    // Runs a batch. Returns its first result set (the others follow with NextRecordset), or a
    // closed recordset when no statement returned rows. On error throws VbError with the first
    // error's Number after running what SQL Server would still run.
    RecordsetPtr Execute(const QString& batch, long* recordsAffected = nullptr, long options = -1);
    // The same with values for the batch's "?" markers (outside literals and names), in order, as
    // ADO's Command with Parameters: each goes to the engine bound, never written into the text.
    // Null for NULL, texts, whole and decimal numbers, Currency, Booleans (as 1 or 0) and dates.
    // A text differing from one run before only in its values is read once.
    RecordsetPtr Execute(const QString& batch, const std::vector<vb::Variant>& values, long* recordsAffected = nullptr);
    // Makes ready what the batch's first run needs, running none of it: its reading, each
    // statement's translation (with the descriptions of the tables it names) and the engine's
    // preparation of it, kept as a run keeps them; a later run of the same text, or of one that
    // differs only in its literals, finds them. Inside a transaction or another batch it does
    // nothing. False when a statement could not be made ready (its run reports why); the error
    // list stays as it was.
    bool Prepare(const QString& batch);
    // Every result set of a batch in order, each with how many errors of the list came before it.
    struct BatchOutput {
        std::vector<RecordsetPtr> recordsets;
        std::vector<int> errorsBefore;
        long affected = 0;
        // When set, told how many of the batch's statements have run, after each one (or each
        // group sent to the engine together), for a tool that shows a long batch's progress.
        std::function<void(size_t done, size_t total)> progress;
    };
    // Runs a batch as Execute does but keeps its result sets when it reports errors (those are in
    // Errors()); false when there were errors. For tools that show a whole batch.
    bool ExecuteAll(const QString& batch, BatchOutput& out);
    bool ExecuteAll(const QString& batch, const std::vector<vb::Variant>& values, BatchOutput& out);
    long BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    // The next batch given to this connection ends the transaction it leaves open at the
    // outermost level, when every statement of it ran without error: its COMMIT goes with the
    // batch's last statements (with a server, in their exchange). Only that batch: any batch
    // after it runs as always.
    void CommitWithNextBatch();
    // What the last batch given did with that COMMIT: not sent (none asked, an error in the
    // batch, or no transaction left to end), done, failed (its error in Errors(), the
    // transaction as the engine left it), or in doubt (the connection was lost with the COMMIT
    // sent: the server may have carried it out).
    enum class BatchCommit { NotSent, Done, Failed, InDoubt };
    BatchCommit LastBatchCommit() const;
    // Grows with every batch run here that may change data (any statement but SELECT, SET,
    // BEGIN and COMMIT), every row written through a recordset, every rollback, open and close.
    // What was read on this connection is still what it would read while the count stays the
    // same and no other connection wrote.
    long long ChangeCount() const;
    // The count as it was after the last change that may have reached this table: a plain
    // INSERT, UPDATE or DELETE of another table (or of a view showing another table whole)
    // leaves it as it was; a change of any other kind counts for every table.
    long long ChangeCount(const QString& table) const;

    // While a ReadsOnce of this connection lives, a batch that is one SELECT given as text alone
    // answers, when the same text is run again, what it read the first time (an answer of a few
    // rows, or one read ahead), as long as this connection wrote nothing to the table it read
    // (ChangeCount(table); a read of several tables, or of a view of several, by any write) and
    // no transaction began or ended since. For a task that asks the same thing in several of its
    // steps (a save): each thing is read once, and what other stations change meanwhile is seen
    // by the next task.
    // A scope that names its task learns which of those short reads it asked between each two of
    // its writes; where the engine takes several statements in one exchange, the next scope of
    // that task sends them together when it asks the first read there (their answers as if the
    // task had asked them all at once: none of its own writes lies between).
    class ReadsOnce {
    public:
        explicit ReadsOnce(Connection& connection, const QString& task = QString());
        ~ReadsOnce();
        ReadsOnce(const ReadsOnce&) = delete;
        ReadsOnce& operator=(const ReadsOnce&) = delete;
    private:
        Connection& connection_;
    };
    // Inside a ReadsOnce: runs these single SELECTs ahead, in one exchange where the engine takes
    // several at once, so that when each is run it finds its answer read (nothing elsewhere; a
    // read that fails is left for its own run to report).
    void ReadAhead(const QStringList& selects);

    Errors& ErrorsList();
    Errors& Errors_() { return ErrorsList(); }

    QString ConnectionString;
    int CursorLocation = adUseServer;
    long CommandTimeout = 30;
    long ConnectionTimeout = 15;
    int IsolationLevel = adXactReadCommitted;
    QString DefaultDatabase;
    QString Provider = "SQLOLEDB";
    // For the tool that creates databases: a missing SQLite file is created, and the login is
    // not checked (a new database has no users yet).
    bool CreateDatabase = false;
    bool CheckLogin = true;
    // For the same tool when filling a new server database failed: closes the connection and
    // drops the database, only when this connection's Open created it. False otherwise.
    bool DropCreatedDatabase();
    // For the same tool: lets a server login read and write this database, creating the login
    // with the password when the server has none of that name (*created says so), or giving an
    // existing one the password when setPassword (a login giving itself a new password only
    // changes it: it cannot grant). The password reaches the server only as a salted hash. Nothing to do on the embedded engine, where the users' table is the login.
    // False with the error in Errors() when the server refuses.
    bool GrantLogin(const QString& login, const QString& password, bool setPassword, bool* created);
    // Whether `password` is the user's of the database's users table (a dialog's own check of a
    // typed password; on a server a login may not read the hashes, and the owner's function answers).
    bool PasswordMatches(const QString& user, const QString& password);

    // Catalogue.
    QStringList Tables();
    struct ColumnInfo { QString Name; int Type; long DefinedSize; bool Nullable; bool Identity; };
    QVector<ColumnInfo> Columns(const QString& table);
    // The dialect of the engine the connection was opened on.
    const Dialect& Dialecto() const;
    // How many times the connection has waited on its engine since it was opened (each exchange
    // with a server, each statement on an embedded engine); 0 when closed.
    long long RoundTrips() const;
    // For a tool that measures what a program asks of its engine: told the text (and the bound
    // values, if any) of each batch given to this connection, before it runs; an empty function
    // stops telling. Batches a stored procedure runs are not told apart from its call.
    using BatchWatcher = std::function<void(const QString& batch, const std::vector<vb::Variant>* values)>;
    void WatchBatches(BatchWatcher watcher);

    struct Impl;
    Impl* impl() { return d.get(); }
private:
    std::unique_ptr<Impl> d;
    friend class Recordset;
};

#ifdef KR_FAULT_INJECTION
// For tests only, compiled in with KR_FAULT_INJECTION: one statement of a connection fails as
// the engine would report it. A constraint class (2627, 547, 515, 8152) undoes that statement and
// the batch goes on; any other number stops the batch there; 3709 loses the connection there
// (what was not committed is gone, the connection is closed). The plan disarms itself after firing.
namespace testing {
struct FaultPlan {
    // The k-th statement (from 1) that runs inside an open transaction after arming, counting
    // the top-level statements of the batches sent; 0 means the next COMMIT that would end the
    // transaction (a failed COMMIT other than 3709 leaves the transaction open).
    int statement = 0;
    long native = 2627;
    // With 3709: run where the plan fires instead of losing the connection there, so that a test
    // stops a real server at that moment (the statement then runs against it as it is).
    std::function<void()> atFault = nullptr;
    // With 3709 at the COMMIT: the COMMIT is carried out, then atFault runs and the connection is
    // lost before its answer is read (the transaction is stored, the caller is not told so).
    bool answerLost = false;
    // Once it fired: fires once more, with the same error, at that statement counted afresh from
    // the one that failed (0: fires only once).
    int thenAt = 0;
};
void Arm(Connection& connection, const FaultPlan& plan);
void Disarm(Connection& connection);
bool Armed(Connection& connection);
}  // namespace testing
#endif

}  // namespace ado
