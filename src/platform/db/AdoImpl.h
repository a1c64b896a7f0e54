// Inside of the ADO-like objects: the connection's session (engine, catalogue, translator,
// transaction count, identity, cached batch plans) and the recordset's rows and edit state.
#pragma once
#include "Ado.h"
#include "Catalog.h"
#include "Dialect.h"
#include "SqlBatch.h"
#include "Translator.h"
#include <QHash>
#include <memory>
#include <optional>
#include <unordered_map>

namespace ado {

struct Connection::Impl {
    Connection* self = nullptr;
    secrets::Credential password;   // first, so the backend that borrows it goes before it
    std::unique_ptr<sql::Backend> backend;
    std::unique_ptr<sql::Catalog> catalog;
    std::unique_ptr<sql::Translator> translator;
    ado::Errors errors;
    sql::SessionInfo session;
    QHash<QString, bool> identityInsert;   // upper table name -> ON
    int optionsGeneration = 0;
    bool open = false;
    bool lost = false;                     // closed because the server was found gone
    long long opens = 0;                   // see Connection::Opens
    const Dialect* dialect = nullptr;      // the engine the connection was opened on
    Connection::BatchWatcher watcher;      // told each top-level batch (WatchBatches)
    int depth = 0;                         // nesting of Execute (procedures run batches too)
    bool commitWithBatch = false;          // Connection::CommitWithNextBatch, until the next batch
    Connection::BatchCommit batchCommit = Connection::BatchCommit::NotSent;   // of the last batch
    // The answers kept while a ReadsOnce lives, by the SELECT's text: when read, and whether
    // inside a transaction (and which).
    struct Remembered {
        sql::RowSet rows;
        long long changes = 0;
        long long transaction = 0;
        QString table;   // the one table it read (upper case), empty when it read several or a view of several
    };
    int readsOnce = 0;
    QHash<QString, Remembered> remembered;
    long long transactions = 0;   // transactions begun on this connection
    // The transaction an answer read now belongs to (0 outside one).
    long long TransactionNow() const { return session.tranCount > 0 ? transactions : 0; }
    // A text whose answer may be kept: no values, no function whose answer changes on its own.
    bool MayRemember(const QString& text) const;
    RecordsetPtr Recalled(const QString& text);
    // The reads a named scope asked between its writes (each stretch in which the connection's
    // changes and transaction stay the same), kept from its last scope by the task's name: those
    // of short answers, which cost little when the next scope does not ask them.
    // A stretch is known by the shape of its first read (its text without literals) and how many
    // stretches of the scope began with that shape before it.
    QString task;
    QHash<QString, QStringList> asked;                     // by stretch
    QHash<QString, QHash<QString, QStringList>> learned;   // by task, then stretch
    QHash<QString, QHash<QString, QStringList>> lastAsked; // by task, then stretch: all it asked
    QHash<QString, int> stretchStarts;
    QString stretch;
    long long stretchChanges = -1, stretchTransaction = -1;
    bool stretchReadAhead = false;
    // Notes a read of the named scope asked now, and first in its stretch sends those its task
    // asked there the last time together with it.
    void Learn(const QString& text);
    // What a stretch asked now that is worth reading ahead next time: all of it but the reads
    // whose literals moved since the scope before (a text new now, of the shape of one asked
    // then and not now, such as a check of the next voucher number), which would be stale.
    static QStringList Settled(const QStringList& now, const QStringList& before);
    // Runs single SELECTs in one exchange and keeps their answers (nothing where the engine runs
    // one statement at a time; a read that fails is left for its own run to report).
    void ReadAhead(const QStringList& selects);
    long long schemaVersion = -1;          // the engine's schema version the catalogue was read at
    bool staleSchema = false;              // the statement just given was not run: the schema changed
    long long changeCount = 0;             // see Connection::ChangeCount
    // The count after the last change whose tables are not known (a rollback, a procedure...),
    // and after the last one known to reach each table (by its upper-case name).
    long long changeUnscoped = 0;
    QHash<QString, long long> tableChanges;
    // The table a table or view name reaches, upper case: a view that shows one table whole
    // reaches that table (through views of views as the translator follows them); empty for any
    // other view (a name the catalogue does not know is taken as a table's).
    QString BaseTable(const QString& name) const;
    // A change on the connection: reaching the tables named (a view's write its table's), or any
    // table when none is named.
    void Changed(const QStringList& tables = {});
#ifdef KR_FAULT_INJECTION
    std::optional<testing::FaultPlan> fault;
    int faultSeen = 0;                     // statements run inside a transaction since arming
    // Fires the armed plan at this top-level statement when it is the one: true then, with
    // *goOn telling whether the batch goes on.
    bool FaultAt(const sql::Statement& s, bool* goOn);
#endif

    // Translations by statement shape (the statement's text without its literals), so that a
    // statement repeated within a batch or across batches is translated and prepared once.
    // A statement with LIKE pattern literals has an entry for each combination of their classes
    // (its key, then the classes); the entry by its key alone lists where the patterns are.
    struct Cached {
        int generation = -1;
        sql::Compiled compiled;
        bool sitesRead = false;
        std::vector<sql::Translator::LikeSite> likeSites;   // literals counted from the statement's first
    };
    std::unordered_map<QString, Cached> compiled;   // entries stay where they are while others come
    int compiledEpoch = 0;                          // counts the times `compiled` was emptied
    long long translations = 0;                     // statements translated so far
    // A batch's statements, and the translation entry (by key alone) each has.
    struct Plan {
        std::vector<sql::Statement> statements;
        bool mayWrite = true;   // a statement other than SELECT, SET, BEGIN or COMMIT
        // The tables its writes name, when each is a plain INSERT, UPDATE or DELETE of one
        // table; empty when some other statement may write anywhere.
        QStringList writes;
        QHash<const sql::Statement*, Cached*> entries[2];   // [condition]
        int epoch = -1;
    };
    QHash<QString, std::shared_ptr<Plan>> plans;
    // Plans by the text without its literals as ScanLiterals reads it, with where each literal
    // goes: a batch's literal, or a number the text keeps (which must then be the same).
    struct QuickEntry {
        enum : uint8_t { kString, kValue, kFixed };
        std::shared_ptr<Plan> plan;
        std::vector<uint8_t> layout;
        std::vector<QString> fixed;
        bool Learn(const sql::Tokens& tokens, const sql::LiteralScan& scan);
        bool Fits(const sql::LiteralScan& scan, std::vector<QString>& literals) const;
    };
    QHash<QString, QuickEntry> quick;
    // Plans of batches run with values for their "?" markers, by the markers' kinds and the text:
    // the batch's literals as its first run read them, and the literal each marker became.
    struct MarkedEntry {
        std::shared_ptr<Plan> plan;
        std::vector<QString> literals;
        std::vector<int> markers;
    };
    QHash<QString, MarkedEntry> marked;

    struct RunContext {
        // Reading ahead: the batch's SELECTs go to the engine together, and a copy of each
        // answer is kept here.
        std::vector<sql::RowSet>* kept = nullptr;
        std::vector<QString>* keptTables = nullptr;   // beside kept: the one table each read (BaseTable)
        bool oneSelect = false;   // the batch was a single SELECT
        bool readsOnly = false;   // reading ahead: a batch of anything but SELECTs is not run
        bool commitAfter = false; // the batch ends its transaction when it runs clean (CommitWithNextBatch)
        const std::vector<QString>* literals = nullptr;
        const std::vector<vb::Variant>* bound = nullptr;   // beside literals: the values given for markers
        Plan* plan = nullptr;
        std::vector<RecordsetPtr> results;
        std::vector<int> errorsBefore;
        int firstError = 0;
        long affected = 0;
        sql::Compiled inlined;   // a statement with too many literals to bind, with their values in its text
        const std::function<void(size_t, size_t)>* progress = nullptr;   // ExecuteAll's, when given
        void AddResult(RecordsetPtr rs, int errorsNow) {
            results.push_back(std::move(rs));
            errorsBefore.push_back(errorsNow - firstError);
        }
    };

    // Runs a batch into ctx; false when it could not be read at all (error listed). `values`:
    // those of the batch's "?" markers, in order.
    bool RunBatch(const QString& text, RunContext& ctx, const std::vector<vb::Variant>* values = nullptr);
    // The plan, literals and bound values of a batch's text, read once by its shape; false (error
    // listed) when it cannot be read.
    bool ReadBatch(const QString& text, const std::vector<vb::Variant>* values, std::shared_ptr<Plan>& plan,
                   std::vector<QString>& literals, std::vector<vb::Variant>& bound);
    // Connection::Prepare: each statement's translation and the engine's preparation of it.
    bool PrepareBatch(const QString& text);
    bool PrepareStatement(const sql::Statement& s, RunContext& ctx);
    RecordsetPtr Run(const QString& text, long* affected, const std::vector<vb::Variant>* values = nullptr);
    // The plan of a text read by Tokenize (made and kept by its shape when new).
    std::shared_ptr<Plan> PlanOf(const sql::TokenizeResult& tr);
    // The plan, literals and bound values of a batch with markers; false (error listed) when its
    // text cannot be read or the values do not match its markers.
    bool ReadMarked(const QString& text, const std::vector<vb::Variant>& values, std::shared_ptr<Plan>& plan,
                    std::vector<QString>& literals, std::vector<vb::Variant>& bound);
    bool RunStatement(const sql::Statement& s, RunContext& ctx);
    bool RunCompiled(const sql::Compiled& c, const sql::Statement& s, RunContext& ctx);
    // The values a compiled statement runs with; false (the error listed) when a literal is no date.
    bool ParamsOf(const sql::Compiled& c, const sql::Statement& s, RunContext& ctx, std::vector<vb::Variant>& params);
    // Takes a statement's answer: its rows, count and identity, or its error; false when the
    // batch stops there.
    bool Finish(const sql::Compiled& c, const sql::Statement& s, RunContext& ctx, sql::RunResult& r);
    // Runs the statements of a batch from `from` on that can go to the engine together (table
    // changes inside a transaction) in one exchange; how many it ran, 0 when fewer than two can.
    size_t RunTogether(const std::vector<sql::Statement>& list, size_t from, RunContext& ctx, bool* goOn);
    // The translation of a statement as it runs now (its LIKE classes, a trigram index or a scan).
    const sql::Compiled& TranslationNow(const sql::Statement& s, RunContext& ctx, bool condition);
    bool RunSet(const sql::Statement& s);
    bool RunExec(const sql::Statement& s, RunContext& ctx);
    bool UpdateStatistics();
    bool Begin();
    bool Commit();
    bool Rollback();
    // The COMMIT a clean batch asked to end with, when it did not go with its last statements.
    void CommitBatch();
    // The entry of a statement by its key alone (which holds its translation when it has no LIKE
    // pattern literals).
    Cached& EntryOf(const sql::Statement& s, bool condition, RunContext& ctx);
    void ForgetCompiled() { compiled.clear(); ++compiledEpoch; }
    // The translation of a statement for these classes of its LIKE patterns (LikeClasses).
    const sql::Compiled& CompiledFor(const sql::Statement& s, RunContext& ctx, bool condition, const QString& classes);
    // The same translation with parameters for every value, made once by the statement's key.
    const sql::Compiled& BoundTranslation(const sql::Statement& s, RunContext& ctx, bool condition, const QString& classes);
    const std::vector<sql::Translator::LikeSite>& LikeSitesOf(const sql::Statement& s, bool condition, RunContext& ctx);
    QString LikeClasses(const sql::Statement& s, RunContext& ctx, bool condition);
    int Generation() const { return catalog->Generation() * 1000 + optionsGeneration; }
    void SyncTransaction();
    // Forgets the catalogue and the translations when the schema changed since they were made.
    void RefreshCatalog();
    // Runs a compiled statement again, translated anew, while the schema changes under it.
    bool RunTranslated(const sql::Statement& s, RunContext& ctx, bool condition, RunContext* into = nullptr);
    // Adds an error to the list; true when the batch may go on.
    bool AddError(const sql::EngineError& e);
    void AddError(long number, long native, const QString& description, const QString& state = QString());
    [[noreturn]] void ThrowFirst(int from);
    void CheckOpen() const;
    // The server is gone: the engine's connection is dropped and this one closed and lost.
    void Lose();
};

struct Recordset::Impl {
    bool open = false;
    sql::ColumnsPtr columns;
    std::vector<sql::Row> rows;
    long pos = 0;
    // The fields are made when first asked for (a result only tested for rows needs none).
    std::vector<Field> fields;
    bool fieldsMade = false;
    Connection* connection = nullptr;
    int cursorType = adOpenForwardOnly;
    int lockType = adLockReadOnly;
    bool clientCursor = false;
    bool adding = false;     // AddNew pending
    bool editing = false;    // field changes pending on the current row
    RecordsetPtr next;       // the batch's following result set
    // A read-only recordset lends its current row's values to the fields instead of copying
    // them (nothing can change them there): the row they came from, -1 when none is lent.
    long lent = -1;

    // The column of each name a caller asked for, as written, for these columns (a search reads
    // the same few names on every row: no upper-casing each time).
    QHash<QString, int> named;
    sql::ColumnsPtr namedFor;

    ~Impl();                 // leaves its fields for the next recordset of the same columns
    void Load();             // fields from the current row
    void GiveBack();         // the lent values back into their row
    std::vector<Field>& FieldList() {
        if (!fieldsMade) MakeFields();
        return fields;
    }
    void MakeFields();
    const vb::Variant& Value(size_t row, size_t column) const {
        return static_cast<long>(row) == lent ? fields[column].Value : rows[row][column];
    }
    bool AtRow() const { return pos >= 0 && pos < static_cast<long>(rows.size()); }
    int ColumnNamed(const QString& name);   // -1 when none
    void CheckOpen() const;
    QString SourceTable() const;
};

RecordsetPtr MakeRecordset(sql::RowSet&& rows, Connection* connection, bool clientCursor);

}  // namespace ado
