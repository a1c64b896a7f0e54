// The connection: opening (connection text, login check on the embedded engine), running
// batches statement by statement with SQL Server's error and transaction rules, the session's
// SET options, EXEC through the procedure registry, and the catalogue.
#include "AdoImpl.h"
#include <QScopeGuard>
#include "ConnectionString.h"
#include "Dialect.h"
#include "Procedures.h"
#include "Secrets.h"
#include "SqlDates.h"
#include "SqlErrors.h"
#include "SqlNumber.h"
#include "platform/vb/Currency.h"
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <utility>

namespace ado {

using namespace ado::sql;

namespace {
const char* kClosedText = "La operación no está permitida si el objeto está cerrado.";
const char* kLostText = "La conexión con el servidor de la base de datos se perdió.";

// A value given for a "?" marker as the literal it stands for, and the value bound for it (kept
// for numbers and dates, which then need no reading back from text); false for a value of a
// type the engines are not given.
bool MarkerOf(const vb::Variant& v, MarkerValue& m, vb::Variant& bound) {
    m = MarkerValue{};
    bound = vb::Variant();
    if (!v.isValid() || vb::IsNull(v)) return true;
    switch (v.typeId()) {
    case QMetaType::Bool:
        m = {MarkerValue::Int, v.toBool() ? QStringLiteral("1") : QStringLiteral("0")};
        bound = QVariant(v.toBool() ? 1LL : 0LL);
        return true;
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::Short:
    case QMetaType::UShort: case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar: case QMetaType::Long:
    case QMetaType::ULong:
    {
        const qlonglong n = v.toLongLong();
        m = {n >= INT32_MIN && n <= INT32_MAX ? MarkerValue::Int : MarkerValue::BigInt, QString::number(n)};
        bound = QVariant(n);
        return true;
    }
    case QMetaType::Double: case QMetaType::Float: {
        const double d = v.toDouble();
        if (!std::isfinite(d)) return false;
        m = {MarkerValue::Float, QString::number(d, 'g', 17)};
        bound = QVariant(d);
        break;
    }
    case QMetaType::QString: m = {MarkerValue::Text, v.toString()}; return true;
    case QMetaType::QDate: case QMetaType::QDateTime: {
        const QDateTime at = v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
        if (!at.isValid()) return false;
        m = {MarkerValue::Date, CanonicalDate(at)};
        bound = QVariant(at);
        return true;
    }
    default:
        if (v.userType() != qMetaTypeId<vb::Currency>()) return false;
        m = {MarkerValue::Money, v.value<vb::Currency>().ToString()};
        bound = v;
        break;
    }
    // Read as a decimal number: with its point.
    if (!m.text.contains('.') && !m.text.contains('e')) m.text += QStringLiteral(".0");
    return true;
}

// The rows of an answer a scope of reads keeps when it was not read ahead (Connection::ReadsOnce).
constexpr size_t kFewRows = 16;

struct DepthGuard {
    int& d;
    explicit DepthGuard(int& x) : d(x) { ++d; }
    ~DepthGuard() { --d; }
};

// The one table a plain INSERT, UPDATE or DELETE writes, as named; empty when it may write
// elsewhere too (a joined UPDATE or DELETE, TOP, OUTPUT, an EXEC'd insert, another database).
QString TableWritten(const Statement& s) {
    const Tokens& t = s.tokens;
    size_t i = 1;
    if (i < t.size() && ((s.kind == StmtKind::Insert && t[i].Is("INTO")) || (s.kind == StmtKind::Delete && t[i].Is("FROM"))))
        ++i;
    if (i >= t.size() || !t[i].IsNameLike() || t[i].Is("TOP")) return {};
    QString name = t[i].text;
    if (i + 2 < t.size() && t[i + 1].IsOp(".") && t[i + 2].IsNameLike()) {
        name = t[i + 2].text;
        i += 2;
        if (i + 1 < t.size() && t[i + 1].IsOp(".")) return {};
    }
    for (size_t k = i + 1; k < t.size(); ++k) {
        if (t[k].Is("OUTPUT") || t[k].Is("EXEC") || t[k].Is("EXECUTE")) return {};
        if (s.kind != StmtKind::Insert && t[k].Is("FROM")) return {};
    }
    return name;
}

// The tables a batch's writes name; empty when one of them may write anywhere.
QStringList TablesWritten(const std::vector<Statement>& list) {
    QStringList out;
    for (const Statement& s : list) {
        if (s.kind == StmtKind::Select || s.kind == StmtKind::Set || s.kind == StmtKind::Begin || s.kind == StmtKind::Commit)
            continue;
        const QString name = s.kind == StmtKind::Insert || s.kind == StmtKind::Update || s.kind == StmtKind::Delete
                                 ? TableWritten(s) : QString();
        if (name.isEmpty()) return {};
        if (!out.contains(name, Qt::CaseInsensitive)) out << name;
    }
    return out;
}
}  // namespace

QString Connection::Impl::BaseTable(const QString& name) const {
    QString reached = name;
    TableInfoPtr info = catalog ? catalog->Find(name) : nullptr;
    for (int level = 0; info && info->isView && level < 32; ++level) {
        reached = info->writesTo;
        info = reached.isEmpty() ? nullptr : catalog->Find(reached);
    }
    if (reached.isEmpty() || (info && info->isView)) return QString();
    return reached.toUpper();
}

void Connection::Impl::Changed(const QStringList& tables) {
    ++changeCount;
    bool scoped = !tables.isEmpty();
    for (const QString& name : tables) {
        // A write through a view that shows one table whole writes that table; any other view, anything.
        const QString reached = BaseTable(name);
        if (reached.isEmpty()) { scoped = false; break; }
        tableChanges.insert(reached, changeCount);
    }
    if (!scoped) changeUnscoped = changeCount;
}

Connection::Connection() : d(std::make_unique<Impl>()) {
    d->self = this;
    d->backend = MakeSqliteBackend();
    d->backend->SetSession(&d->session);
    d->catalog = std::make_unique<Catalog>(*d->backend);
    d->translator = std::make_unique<Translator>(d->backend->Dialecto(), *d->catalog);
}

Connection::~Connection() {
    try { Close(); } catch (...) {}
}

Errors& Connection::ErrorsList() { return d->errors; }
int Connection::State() const { return d->open ? adStateOpen : adStateClosed; }
bool Connection::Lost() const { return d->lost; }
long long Connection::Opens() const { return d->opens; }
QString Connection::Server() const { return ParseConnectionString(ConnectionString).server.trimmed(); }
const Dialect& Connection::Dialecto() const { return d->backend->Dialecto(); }
long long Connection::ChangeCount() const { return d->changeCount; }
long long Connection::ChangeCount(const QString& table) const {
    return qMax(d->changeUnscoped, d->tableChanges.value(table.trimmed().toUpper()));
}
long long Connection::RoundTrips() const { return d->backend ? d->backend->RoundTrips() : 0; }
void Connection::WatchBatches(BatchWatcher watcher) { d->watcher = std::move(watcher); }

void Connection::Impl::AddError(long number, long native, const QString& description, const QString& state) {
    Error e;
    e.Number = number;
    e.NativeError = native;
    e.Description = description;
    e.SQLState = state;
    e.Source = "kr_db";
    errors.Add(std::move(e));
}

bool Connection::Impl::AddError(const EngineError& e) {
    AddError(e.number ? e.number : HResultFor(e.native), e.native, e.description, e.sqlState);
    // A server that is gone does not come back on this engine connection: later statements
    // report the loss at once, and the transaction count is the server's (none).
    if (e.native == adErrConnectionLost && e.sqlState.startsWith(QLatin1String("08"))) {
        Lose();
        return false;
    }
    // A deadlock victim's transaction is undone whole, as SQL Server undoes it.
    if (e.native == kDeadlockVictim && session.tranCount > 0) {
        EngineError r;
        backend->Rollback(r);
        session.tranCount = 0;
    }
    return !e.stopsBatch;
}

void Connection::Impl::ThrowFirst(int from) {
    const Error& e = errors.Item(from);
    throw vb::VbError(e.Number, e.Description, e.Source);
}

void Connection::Impl::CheckOpen() const {
    if (!open) throw vb::VbError(adErrConnectionLost, lost ? kLostText : kClosedText, "kr_db");
}

void Connection::Impl::Lose() {
    if (!open) return;
    backend->Close();
    session.tranCount = 0;
    commitWithBatch = false;
    open = false;
    lost = true;
    Changed();
}

void Connection::Open(const QString& connectionString, const QString& user, const QString& password) {
    d->errors.Clear();
    if (d->open) throw vb::VbError(adErrObjectOpen, "La operación no está permitida si el objeto está abierto.", "kr_db");
    QString text = connectionString.isEmpty() ? ConnectionString : connectionString;
    ConnectionParams p = ParseConnectionString(text);
    if (!user.isEmpty()) p.user = user;
    if (p.passwordFrom >= 0) {
        text.remove(p.passwordFrom, p.passwordLength);   // the caller's text is left as it was
        d->password.Set(p.password);
    }
    if (!password.isEmpty()) d->password.Set(secrets::SecretBuffer::Utf8(password));
    p.credential = &d->password;
    auto fail = [&](long native, const QString& description, const char* state) {
        d->AddError(E_FAIL, native, description, state);
        d->ThrowFirst(0);
    };
    if (p.server.trimmed().isEmpty()) fail(0, "No se indicó el servidor de la base de datos.", "08001");
    if (p.database.trimmed().isEmpty()) fail(4060, "No se indicó la base de datos.", "08004");
    // The engine follows the server: "(local)" is the embedded one, any other a PostgreSQL host.
    d->dialect = &Dialect::ForServer(p.server);
    d->backend = d->dialect->MakeBackend(p);
    d->backend->SetSession(&d->session);
    d->catalog = std::make_unique<Catalog>(*d->backend);
    d->translator = std::make_unique<Translator>(*d->dialect, *d->catalog);
    const QString path = d->dialect->File(p);
    if (!CreateDatabase && d->dialect->MissingBeforeOpen(path))
        fail(4060, QString("No existe la base de datos \"%1\" (%2).").arg(p.database.trimmed(), path), "08004");
    EngineError err;
    d->backend->SetTimeout(CommandTimeout);
    if (!d->backend->Open(path, CreateDatabase, err)) {
        d->AddError(err);
        d->ThrowFirst(0);
    }
    d->translator = std::make_unique<Translator>(*d->dialect, *d->catalog, d->backend->DatabaseName());
    d->catalog->Invalidate();
    d->plans.clear();
    d->quick.clear();
    d->marked.clear();
    d->ForgetCompiled();
    d->schemaVersion = d->backend->SchemaVersion();
    if (CheckLogin && !d->dialect->LoginAccepted(*d->backend, *d->catalog, p.user, d->password)) {
        d->backend->Close();
        fail(18456, QString("Error de inicio de sesión del usuario '%1'.").arg(p.user.trimmed()), "28000");
    }
    ConnectionString = text;
    DefaultDatabase = p.database.trimmed();
    d->session = SessionInfo{};
    d->identityInsert.clear();
    d->commitWithBatch = false;
    d->batchCommit = BatchCommit::NotSent;
    d->open = true;
    d->lost = false;
    ++d->opens;
    d->Changed();
}

secrets::Credential& Connection::Password() { return d->password; }
const secrets::Credential& Connection::Password() const { return d->password; }

void Connection::Close() {
    if (!d->open) return;
    if (d->session.tranCount > 0 || d->backend->InTransaction()) {
        EngineError e;
        d->backend->Rollback(e);
    }
    d->session.tranCount = 0;
    d->backend->Close();
    d->plans.clear();
    d->quick.clear();
    d->marked.clear();
    d->ForgetCompiled();
    d->remembered.clear();
    d->learned.clear();   // what a task read here may not be on the next database opened
    d->commitWithBatch = false;
    d->open = false;
    d->Changed();
}

bool Connection::GrantLogin(const QString& login, const QString& password, bool setPassword, bool* created) {
    d->CheckOpen();
    EngineError e;
    if (d->backend->GrantLogin(login, password, setPassword, created, e)) return true;
    d->AddError(e);
    return false;
}

bool Connection::PasswordMatches(const QString& user, const QString& password) {
    d->CheckOpen();
    return d->dialect->PasswordMatches(*d->backend, user, password);
}

bool Connection::DropCreatedDatabase() {
    Close();
    EngineError e;
    if (d->backend && d->backend->DropCreatedDatabase(e)) return true;
    if (e.native) d->AddError(e);
    return false;
}

RecordsetPtr Connection::Execute(const QString& batch, long* recordsAffected, long) {
    d->CheckOpen();
    d->backend->SetTimeout(CommandTimeout);
    return d->Run(batch, recordsAffected);
}

RecordsetPtr Connection::Execute(const QString& batch, const std::vector<vb::Variant>& values, long* recordsAffected) {
    d->CheckOpen();
    d->backend->SetTimeout(CommandTimeout);
    return d->Run(batch, recordsAffected, &values);
}

bool Connection::Prepare(const QString& batch) {
    d->CheckOpen();
    return d->PrepareBatch(batch);
}

bool Connection::ExecuteAll(const QString& batch, BatchOutput& out) {
    return ExecuteAll(batch, std::vector<vb::Variant>{}, out);
}

bool Connection::ExecuteAll(const QString& batch, const std::vector<vb::Variant>& values, BatchOutput& out) {
    d->CheckOpen();
    d->backend->SetTimeout(CommandTimeout);
    d->errors.Clear();
    DepthGuard guard(d->depth);
    Impl::RunContext ctx;
    ctx.commitAfter = std::exchange(d->commitWithBatch, false);
    if (out.progress) ctx.progress = &out.progress;
    d->RunBatch(batch, ctx, values.empty() ? nullptr : &values);
    out.recordsets = std::move(ctx.results);
    out.errorsBefore = std::move(ctx.errorsBefore);
    out.affected = ctx.affected;
    return d->errors.Count() == 0;
}

long Connection::BeginTrans() {
    d->CheckOpen();
    d->errors.Clear();
    if (!d->Begin()) d->ThrowFirst(0);
    return d->session.tranCount;
}

void Connection::CommitTrans() {
    d->CheckOpen();
    d->errors.Clear();
    d->SyncTransaction();
    if (d->session.tranCount == 0) throw vb::VbError(XACT_E_NOTRANSACTION, "No hay ninguna transacción activa.", "kr_db");
    if (!d->Commit()) d->ThrowFirst(0);
}

void Connection::RollbackTrans() {
    d->CheckOpen();
    d->errors.Clear();
    d->SyncTransaction();
    if (d->session.tranCount == 0) throw vb::VbError(XACT_E_NOTRANSACTION, "No hay ninguna transacción activa.", "kr_db");
    if (!d->Rollback()) d->ThrowFirst(0);
}

void Connection::CommitWithNextBatch() { d->commitWithBatch = d->open; }
Connection::BatchCommit Connection::LastBatchCommit() const { return d->batchCommit; }

QStringList Connection::Tables() {
    d->CheckOpen();
    return d->backend->TableNames();
}

QVector<Connection::ColumnInfo> Connection::Columns(const QString& table) {
    d->CheckOpen();
    QVector<ColumnInfo> out;
    TableInfoPtr info = d->catalog->Find(table);
    if (!info) return out;
    for (const auto& c : info->columns)
        out.push_back({c.name, c.type.AdoType(), c.type.DefinedSize(), !c.notNull, c.type.identity});
    return out;
}

// ---------------------------------------------------------------------------------------------

void Connection::Impl::SyncTransaction() {
    if (session.tranCount > 0 && !backend->InTransaction()) session.tranCount = 0;
}

bool Connection::Impl::Begin() {
    SyncTransaction();
    if (session.tranCount == 0) {
        EngineError e;
        if (!backend->Begin(e)) return AddError(e), false;
        ++transactions;
    }
    ++session.tranCount;
    return true;
}

bool Connection::Impl::Commit() {
    SyncTransaction();
    if (session.tranCount == 0) {
        AddError(DB_E_ERRORSINCOMMAND, 3902, "The COMMIT TRANSACTION request has no corresponding BEGIN TRANSACTION.", "25000");
        return false;
    }
    if (session.tranCount == 1) {
        EngineError e;
        if (!backend->Commit(e)) return AddError(e), false;
    }
    --session.tranCount;
    return true;
}

bool Connection::Impl::Rollback() {
    SyncTransaction();
    if (session.tranCount == 0) {
        AddError(DB_E_ERRORSINCOMMAND, 3903, "The ROLLBACK TRANSACTION request has no corresponding BEGIN TRANSACTION.", "25000");
        return false;
    }
    session.tranCount = 0;
    Changed();
    EngineError e;
    if (!backend->Rollback(e)) return AddError(e), false;
    return true;
}

std::shared_ptr<Connection::Impl::Plan> Connection::Impl::PlanOf(const TokenizeResult& tr) {
    std::shared_ptr<Plan> plan = plans.value(tr.shape);
    if (plan) return plan;
    plan = std::make_shared<Plan>();
    plan->statements = SplitBatch(tr.tokens);
    plan->mayWrite = std::any_of(plan->statements.begin(), plan->statements.end(), [](const Statement& s) {
        return s.kind != StmtKind::Select && s.kind != StmtKind::Set && s.kind != StmtKind::Begin &&
               s.kind != StmtKind::Commit;
    });
    if (plan->mayWrite) plan->writes = TablesWritten(plan->statements);
    if (plans.size() > 500) plans.clear();
    plans.insert(tr.shape, plan);
    return plan;
}

bool Connection::Impl::ReadMarked(const QString& text, const std::vector<vb::Variant>& values,
                                  std::shared_ptr<Plan>& plan, std::vector<QString>& literals,
                                  std::vector<vb::Variant>& bound) {
    std::vector<MarkerValue> marks(values.size());
    std::vector<vb::Variant> given(values.size());
    QString key;
    key.reserve(static_cast<qsizetype>(values.size()) + 1 + text.size());
    for (size_t k = 0; k < values.size(); ++k) {
        if (!MarkerOf(values[k], marks[k], given[k])) {
            AddError(DB_E_CANTCONVERTVALUE, 0,
                     QString("El valor %1 dado para la instrucción es de un tipo que la base de datos no recibe (%2).")
                         .arg(k + 1).arg(QString::fromLatin1(values[k].typeName())), "22018");
            return false;
        }
        key += QChar(marks[k].kind);
    }
    key += QChar(0);
    key += text;
    auto it = marked.constFind(key);
    if (it == marked.constEnd()) {
        TokenizeResult tr = Tokenize(text, &marks);
        if (tr.errorNative) {
            AddError(HResultFor(tr.errorNative), tr.errorNative, tr.errorText, "42000");
            return false;
        }
        if (tr.markers.size() != values.size()) {
            AddError(DB_E_PARAMNOTOPTIONAL, 0,
                     QString("La instrucción tiene %1 marcadores ? y se dieron %2 valores.").arg(tr.markers.size()).arg(values.size()),
                     "07002");
            return false;
        }
        if (marked.size() > 500) marked.clear();
        it = marked.insert(key, MarkedEntry{PlanOf(tr), std::move(tr.literals), std::move(tr.markers)});
    }
    plan = it->plan;
    literals = it->literals;
    bound.assign(literals.size(), vb::Variant());
    for (size_t k = 0; k < values.size(); ++k) {
        const int at = it->markers[k];
        if (at < 0) continue;
        literals[static_cast<size_t>(at)] = std::move(marks[k].text);
        bound[static_cast<size_t>(at)] = std::move(given[k]);
    }
    return true;
}

bool Connection::Impl::RunBatch(const QString& text, RunContext& ctx, const std::vector<vb::Variant>* values) {
    // Every way in (Execute, ExecuteAll, a recordset's Open) checked the connection first.
    Q_ASSERT(open && backend);
    ctx.firstError = errors.Count();
    if (depth == 1 && !ctx.readsOnly) batchCommit = Connection::BatchCommit::NotSent;
    if (QStringView(text).trimmed().isEmpty()) {   // a view: no copy of the text
        AddError(DB_E_NOCOMMAND, 0, "No se ha establecido el texto del comando para el objeto de comando.", "42000");
        return false;
    }
    if (watcher && depth <= 1) watcher(text, values);
    std::vector<QString> literals;
    std::vector<vb::Variant> bound;
    std::shared_ptr<Plan> plan;
    if (!ReadBatch(text, values, plan, literals, bound)) return false;
    // Another connection may have changed tables: translations made before are stale then. An
    // engine that tells so when it runs a statement needs no question before the batch.
    if (depth == 1 && !backend->RunChecksSchema()) RefreshCatalog();
    const std::vector<Statement>& list = plan->statements;
    ctx.oneSelect = list.size() == 1 && list[0].kind == StmtKind::Select && !plan->mayWrite;
    if (ctx.readsOnly &&
        (plan->mayWrite || !std::all_of(list.begin(), list.end(), [](const Statement& s) { return s.kind == StmtKind::Select; })))
        return false;
    if (plan->mayWrite) Changed(plan->writes);
    ctx.literals = &literals;
    ctx.bound = bound.empty() ? nullptr : &bound;
    ctx.plan = plan.get();
#ifdef KR_FAULT_INJECTION
    // A batch that meets an armed plan runs one statement at a time, so that each is counted, to
    // its end (a loss the plan makes at a statement is then one before the batch's COMMIT went out).
    const bool planned = fault && depth == 1;
#endif
    size_t i = 0;
    for (; i < list.size();) {
        if (i > 0 && ctx.progress) (*ctx.progress)(i, list.size());
#ifdef KR_FAULT_INJECTION
        if (planned) {
            bool goOn = true;
            if (fault && FaultAt(list[i], &goOn)) {
                if (!goOn) break;
                ++i;
                continue;
            }
            if (!RunStatement(list[i], ctx)) break;
            ++i;
            continue;
        }
#endif
        // Where the engine takes several statements in one exchange, those that may go together do.
        if (ctx.readsOnly ? backend->ReadsManyAtOnce() : backend->RunsManyAtOnce()) {
            bool goOn = true;
            if (size_t ran = RunTogether(list, i, ctx, &goOn)) {
                if (!goOn) break;
                i += ran;
                continue;
            }
        }
        if (!RunStatement(list[i], ctx)) break;
        ++i;
    }
    if (i == list.size() && ctx.progress) (*ctx.progress)(i, list.size());
    if (ctx.commitAfter && i == list.size() && batchCommit == Connection::BatchCommit::NotSent && open &&
        errors.Count() == ctx.firstError)
        CommitBatch();
    ctx.literals = nullptr;
    ctx.bound = nullptr;
    return true;
}

bool Connection::Impl::ReadBatch(const QString& text, const std::vector<vb::Variant>* values, std::shared_ptr<Plan>& plan,
                                 std::vector<QString>& literals, std::vector<vb::Variant>& bound) {
    // A batch whose text differs from one seen before only in its literals is not tokenized
    // again: its literals are taken as the plan of the first one lays them out.
    if (values && !ReadMarked(text, *values, plan, literals, bound)) return false;
    LiteralScan scan = plan ? LiteralScan{} : ScanLiterals(text);
    if (!plan && scan.ok) {
        auto it = quick.find(scan.key);
        if (it != quick.end() && it->Fits(scan, literals)) plan = it->plan;
    }
    if (plan) return true;
    TokenizeResult tr = Tokenize(text);
    if (tr.errorNative) {
        AddError(HResultFor(tr.errorNative), tr.errorNative, tr.errorText, "42000");
        return false;
    }
    plan = PlanOf(tr);
    QuickEntry entry{plan, {}, {}};
    if (scan.ok && entry.Learn(tr.tokens, scan)) {
        if (quick.size() > 500) quick.clear();
        quick.insert(scan.key, std::move(entry));
    }
    literals = std::move(tr.literals);
    return true;
}

bool Connection::Impl::PrepareBatch(const QString& text) {
    // Inside another batch or a transaction nothing is made ahead: the statements there run now.
    SyncTransaction();
    if (depth > 0 || session.tranCount > 0 || backend->InTransaction()) return false;
    DepthGuard guard(depth);
    // What went wrong here is for the run to report: the list stays the caller's.
    const ado::Errors kept = errors;
    const auto restore = qScopeGuard([&] { errors = kept; });
    std::vector<QString> literals;
    std::vector<vb::Variant> bound;
    std::shared_ptr<Plan> plan;
    if (!ReadBatch(text, nullptr, plan, literals, bound)) return false;
    if (!backend->RunChecksSchema()) RefreshCatalog();
    RunContext ctx;
    ctx.literals = &literals;
    ctx.plan = plan.get();
    bool ok = true;
    for (const Statement& s : plan->statements) ok = PrepareStatement(s, ctx) && ok;
    return ok;
}

bool Connection::Impl::PrepareStatement(const Statement& s, RunContext& ctx) {
    const auto ahead = [&](const Compiled& c) {
        if (c.errorNative) {
            AddError(HResultFor(c.errorNative), c.errorNative, c.errorText, "42000");
            return false;
        }
        // A table change, or a statement reaching another database, is made as it runs.
        if (c.ddl || !c.databases.empty()) return true;
        EngineError e;
        return backend->PrepareAhead(c.sql.value(0), e, &c.slot) || (AddError(e), false);
    };
    switch (s.kind) {
    case StmtKind::Select:
    case StmtKind::Insert:
    case StmtKind::Update:
    case StmtKind::Delete:
        // A statement of more values than an engine binds gets a text of its own each time.
        return s.literalCount > kMaxBoundLiterals || ahead(TranslationNow(s, ctx, false));
    case StmtKind::If: {
        bool ok = ahead(TranslationNow(s, ctx, true));
        for (const Statement& c : s.children) ok = PrepareStatement(c, ctx) && ok;
        return ok;
    }
    case StmtKind::Block: {
        bool ok = true;
        for (const Statement& c : s.children) ok = PrepareStatement(c, ctx) && ok;
        return ok;
    }
    default: return true;
    }
}

RecordsetPtr Connection::Impl::Run(const QString& text, long* affected, const std::vector<vb::Variant>* values) {
    if (depth == 0) errors.Clear();
    const bool commitAfter = depth == 0 && std::exchange(commitWithBatch, false);
    const bool remember = readsOnce > 0 && depth == 0 && !values && MayRemember(text);
    if (remember) {
        Learn(text);
        if (RecordsetPtr rs = Recalled(text)) {
            if (affected) *affected = 0;
            return rs;
        }
    }
    DepthGuard guard(depth);
    RunContext ctx;
    ctx.commitAfter = commitAfter;
    std::vector<RowSet> kept;
    std::vector<QString> keptTables;
    if (remember) {
        ctx.kept = &kept;
        ctx.keptTables = &keptTables;
    }
    RunBatch(text, ctx, values);
    if (remember && ctx.oneSelect && errors.Count() == ctx.firstError) {
        if (kept.size() == 1)
            remembered.emplace(text, Remembered{std::move(kept.front()), changeCount, TransactionNow(), keptTables.front()});
        // A task reads ahead only short answers: a long one it may not ask again costs more than its exchange.
        else if (!task.isEmpty()) asked[stretch].removeOne(text);
    }
    if (affected) *affected = ctx.affected;
    if (errors.Count() > ctx.firstError) ThrowFirst(ctx.firstError);
    if (ctx.results.empty()) return std::make_shared<Recordset>();
    // Each result set holds the next, as the batch gave them.
    for (size_t i = ctx.results.size() - 1; i > 0; --i) ctx.results[i - 1]->impl()->next = ctx.results[i];
    return ctx.results.front();
}

namespace {
// Whether the text holds any of the words (written in lower case) in any case of its letters:
// one pass over the text, however many the words (a save asks it of each of its reads, again
// and again).
bool HoldsAnyWord(QStringView text, std::initializer_list<QLatin1String> words) {
    const qsizetype n = text.size();
    const QChar* p = text.data();
    auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
    uint64_t first[2] = {0, 0};   // the words' first characters (ASCII), to pass the others by at once
    for (const QLatin1String& w : words) first[(w[0].unicode() >> 6) & 1] |= uint64_t(1) << (w[0].unicode() & 63);
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = lower(p[i].unicode());
        if (c >= 128 || !((first[c >> 6] >> (c & 63)) & 1)) continue;
        for (const QLatin1String& w : words) {
            if (static_cast<char16_t>(w[0].unicode()) != c || n - i < w.size()) continue;
            qsizetype k = 1;
            while (k < w.size() && lower(p[i + k].unicode()) == static_cast<char16_t>(w[k].unicode())) ++k;
            if (k == w.size()) return true;
        }
    }
    return false;
}
}  // namespace

bool Connection::Impl::MayRemember(const QString& text) const {
    qsizetype at = 0;
    while (at < text.size() && text[at].isSpace()) ++at;
    if (QStringView(text).mid(at, 6).compare(QLatin1String("select"), Qt::CaseInsensitive) != 0) return false;
    // Answers that change with no write: the session's counters, the clock, random values.
    return !HoldsAnyWord(text, {QLatin1String("@@"), QLatin1String("getdate"), QLatin1String("sysdatetime"),
                                QLatin1String("current_timestamp"), QLatin1String("newid"), QLatin1String("rand("),
                                QLatin1String("identity")});
}

RecordsetPtr Connection::Impl::Recalled(const QString& text) {
    auto it = remembered.find(text);
    if (it == remembered.end()) return nullptr;
    SyncTransaction();
    // Still what it read while this connection wrote nothing to the one table it read.
    const bool unchanged = it->changes == changeCount ||
                           (!it->table.isEmpty() && changeUnscoped <= it->changes && tableChanges.value(it->table) <= it->changes);
    if (!unchanged || it->transaction != TransactionNow()) {
        remembered.erase(it);
        return nullptr;
    }
    session.rowCount = static_cast<long>(it->rows.rows.size());
    return MakeRecordset(RowSet(it->rows), self, self->CursorLocation == adUseClient);
}

Connection::ReadsOnce::ReadsOnce(Connection& connection, const QString& task) : connection_(connection) {
    Impl& d = *connection_.d;
    if (d.readsOnce++ > 0) return;
    d.task = task;
    d.asked.clear();
    d.stretchStarts.clear();
    d.stretch.clear();
    d.stretchChanges = d.stretchTransaction = -1;
}

Connection::ReadsOnce::~ReadsOnce() {
    Impl& d = *connection_.d;
    if (--d.readsOnce > 0) return;
    d.remembered.clear();
    if (!d.task.isEmpty()) {
        QHash<QString, QStringList> settled;
        const QHash<QString, QStringList> before = d.lastAsked.value(d.task);
        for (auto it = d.asked.constBegin(); it != d.asked.constEnd(); ++it)
            settled.insert(it.key(), Impl::Settled(it.value(), before.value(it.key())));
        d.learned.insert(d.task, std::move(settled));
        d.lastAsked.insert(d.task, std::move(d.asked));
    }
    d.task.clear();
    d.asked.clear();
}

QStringList Connection::Impl::Settled(const QStringList& now, const QStringList& before) {
    const auto shape = [](const QString& text) {
        const LiteralScan scan = ScanLiterals(text);
        return scan.ok ? scan.key : text;
    };
    // Whether the read at `i` of one list is in the other: a scope that repeats mostly asks the
    // same reads in the same order, so the same place is looked at before the whole list.
    const auto alsoIn = [](const QStringList& other, qsizetype i, const QString& t) {
        return (i < other.size() && other[i] == t) || other.contains(t);
    };
    // Only the shapes of reads asked before and not now can make a read of now a moved one.
    QSet<QString> gone;
    for (qsizetype i = 0; i < before.size(); ++i)
        if (!alsoIn(now, i, before[i])) gone.insert(shape(before[i]));
    if (gone.isEmpty()) return now;
    QStringList out;
    for (qsizetype i = 0; i < now.size(); ++i)
        if (alsoIn(before, i, now[i]) || !gone.contains(shape(now[i]))) out << now[i];
    return out;
}

void Connection::Impl::Learn(const QString& text) {
    if (task.isEmpty()) return;
    SyncTransaction();
    if (changeCount != stretchChanges || TransactionNow() != stretchTransaction) {
        stretchChanges = changeCount;
        stretchTransaction = TransactionNow();
        const LiteralScan scan = ScanLiterals(text);
        const QString shape = scan.ok ? scan.key : text;
        stretch = shape + QLatin1Char('#') + QString::number(stretchStarts[shape]++);
        stretchReadAhead = false;
    }
    // Reads that lock rows are asked only where the task asks them.
    if (HoldsAnyWord(text, {QLatin1String("updlock"), QLatin1String("holdlock"), QLatin1String("xlock"), QLatin1String("tablock")}))
        return;
    constexpr qsizetype kMostText = 32 * 1024;   // what one exchange sends ahead, at most
    constexpr qsizetype kMostReads = 64;
    QStringList& here = asked[stretch];
    qsizetype size = 0;
    for (const QString& t : here) size += t.size();
    if (!here.contains(text) && here.size() < kMostReads && size + text.size() <= kMostText) here << text;
    if (stretchReadAhead) return;
    stretchReadAhead = true;
    const auto it = learned.constFind(task);
    if (it == learned.constEnd() || !it->contains(stretch)) return;
    QStringList ahead{text};
    for (const QString& t : it->value(stretch))
        if (t != text) ahead << t;
    ReadAhead(ahead);
}

void Connection::ReadAhead(const QStringList& selects) {
    if (d->readsOnce > 0) d->ReadAhead(selects);
}

void Connection::Impl::ReadAhead(const QStringList& selects) {
    if (!open || depth > 0 || !backend->ReadsManyAtOnce()) return;
    QStringList wanted;
    for (const QString& text : selects)
        if (MayRemember(text) && !wanted.contains(text) && !Recalled(text)) wanted << text;
    if (wanted.size() < 2) return;   // one read alone goes as quickly when it is asked
    // A read that failed here is asked again, and reports, when it is run: the list stays the caller's.
    const ado::Errors before = errors;
    const auto restore = qScopeGuard([&] { errors = before; });
    DepthGuard guard(depth);
    RunContext ctx;
    std::vector<RowSet> kept;
    std::vector<QString> keptTables;
    ctx.kept = &kept;
    ctx.keptTables = &keptTables;
    ctx.readsOnly = true;
    RunBatch(wanted.join(QStringLiteral("\r\n")), ctx);
    if (errors.Count() == before.Count() && kept.size() == static_cast<size_t>(wanted.size()))
        for (qsizetype k = 0; k < wanted.size(); ++k) {
            const auto at = static_cast<size_t>(k);
            remembered.emplace(wanted[k], Remembered{std::move(kept[at]), changeCount, TransactionNow(), keptTables[at]});
        }
}

bool Connection::Impl::QuickEntry::Learn(const Tokens& tokens, const LiteralScan& scan) {
    size_t k = 0;
    for (const Token& t : tokens) {
        if (t.kind != Tok::String && (t.kind != Tok::Number || t.text.startsWith("0x", Qt::CaseInsensitive))) continue;
        if (k >= scan.values.size() || scan.isString[k] != (t.kind == Tok::String)) return false;
        if (t.kind == Tok::Number && t.literal < 0) fixed.push_back(QString(scan.values[k].constData(), scan.values[k].size()));
        layout.push_back(t.kind == Tok::String ? kString : t.literal >= 0 ? kValue : kFixed);
        ++k;
    }
    return k == scan.values.size();
}

bool Connection::Impl::QuickEntry::Fits(const LiteralScan& scan, std::vector<QString>& literals) const {
    if (scan.values.size() != layout.size()) return false;
    literals.clear();
    literals.reserve(layout.size());
    size_t f = 0;
    for (size_t k = 0; k < layout.size(); ++k) {
        if (layout[k] == kFixed) {
            if (scan.values[k] != fixed[f++]) return false;   // a number written into the text, not a value
        } else {
            literals.push_back(scan.values[k]);
        }
    }
    return true;
}

void Connection::Impl::RefreshCatalog() {
    const long long v = backend->SchemaVersion();
    if (v == schemaVersion) return;
    if (schemaVersion != -1) catalog->Invalidate();
    schemaVersion = v;
}

const Compiled& Connection::Impl::TranslationNow(const Statement& s, RunContext& ctx, bool condition) {
    const QString classes = LikeClasses(s, ctx, condition);
    const Compiled* c = &CompiledFor(s, ctx, condition, classes);
    if (!c->orderedAlternatives.empty()) {
        // A trigram index that finds many rows: scanning the ordered index gives the first ones sooner.
        const QString chosen = Translator::ChooseScans(*c, LikeSitesOf(s, condition, ctx), *ctx.literals, s.literalBase,
                                                       classes, *backend);
        if (chosen != classes) c = &CompiledFor(s, ctx, condition, chosen);
    }
    return *c;
}

size_t Connection::Impl::RunTogether(const std::vector<Statement>& list, size_t from, RunContext& ctx, bool* goOn) {
    constexpr size_t kMost = 1000;
    std::vector<const Compiled*> compiledList;
    std::vector<std::vector<vb::Variant>> params;
    params.reserve(qMin(list.size() - from, kMost));
    for (size_t k = from; k < list.size() && compiledList.size() < kMost; ++k) {
        const Statement& s = list[k];
        // Table changes only: their answers are short, so the exchange cannot block on them;
        // reads too when read ahead (a few short texts, whose answers are read after all were
        // sent). (A statement of more values than an engine binds is translated afresh each time.)
        if (s.kind != StmtKind::Insert && s.kind != StmtKind::Update && s.kind != StmtKind::Delete &&
            !(ctx.readsOnly && s.kind == StmtKind::Select))
            break;
        if (s.literalCount > kMaxBoundLiterals) break;
        const Compiled& c = TranslationNow(s, ctx, false);
        if (c.errorNative || c.ddl || c.session || !c.databases.empty() || (c.kind == StmtKind::Select && c.sql.size() != 1))
            break;
        std::vector<vb::Variant> values;
        if (!Translator::Values(c, *ctx.literals, s.literalBase, backend->Dialecto(), values, ctx.bound)) break;
        compiledList.push_back(&c);
        params.push_back(std::move(values));
    }
    const size_t count = compiledList.size();
    // The transaction's end, when it follows, goes in the same exchange; so does the end a clean
    // batch asked for after its last statements (folded: no statement of the batch).
    const bool folded = from + count == list.size() && ctx.commitAfter && errors.Count() == ctx.firstError;
    const bool commit = session.tranCount == 1 &&
                        (folded || (from + count < list.size() && list[from + count].kind == StmtKind::Commit));
    if (count < 2 && !commit) return 0;
    if (count == 0) return 0;
    std::vector<Backend::Job> jobs;
    jobs.reserve(count);
    for (size_t k = 0; k < count; ++k)
        jobs.push_back({&compiledList[k]->sql[0], &params[k], compiledList[k]->kind == StmtKind::Select, &compiledList[k]->slot});
    std::vector<RunResult> results = backend->RunMany(jobs, commit);
    // A folded COMMIT whose exchange lost its answer may have been carried out.
    const auto lostWith = [&] {
        if (commit && folded && lost) batchCommit = Connection::BatchCommit::InDoubt;
    };
    *goOn = true;
    for (size_t k = 0; k < results.size() && k < count; ++k)
        if (!Finish(*compiledList[k], list[from + k], ctx, results[k])) {
            *goOn = false;
            lostWith();
            return k + 1;
        }
    if (results.size() <= count) {
        lostWith();
        return results.size();
    }
    // Committed with them (or the commit failed, as Commit reports it).
    const bool ok = results.back().ok;
    if (!ok) AddError(results.back().error);
    else --session.tranCount;
    if (!folded) return count + 1;
    batchCommit = ok ? Connection::BatchCommit::Done : lost ? Connection::BatchCommit::InDoubt : Connection::BatchCommit::Failed;
    return count;
}

void Connection::Impl::CommitBatch() {
    SyncTransaction();
    if (session.tranCount != 1) return;
    const int before = errors.Count();
    bool done = false;
#ifdef KR_FAULT_INJECTION
    // An armed plan meets this COMMIT as it meets one written in a batch.
    Statement commit;
    commit.kind = StmtKind::Commit;
    bool goOn = true;
    if (fault && FaultAt(commit, &goOn)) done = errors.Count() == before;
    else
#endif
        done = Commit();
    batchCommit = done && errors.Count() == before ? Connection::BatchCommit::Done
                  : lost                           ? Connection::BatchCommit::InDoubt
                                                   : Connection::BatchCommit::Failed;
}

bool Connection::Impl::RunTranslated(const Statement& s, RunContext& ctx, bool condition, RunContext* into) {
    for (int attempt = 0;; ++attempt) {
        staleSchema = false;
        const bool goOn = RunCompiled(TranslationNow(s, ctx, condition), s, into ? *into : ctx);
        if (!staleSchema) return goOn;
        RefreshCatalog();
        if (attempt == 3) {
            AddError(E_FAIL, 0, "La estructura de la base de datos cambió mientras se ejecutaba la instrucción.", "HY000");
            return false;
        }
    }
}

Connection::Impl::Cached& Connection::Impl::EntryOf(const Statement& s, bool condition, RunContext& ctx) {
    Plan* plan = ctx.plan;
    if (plan && plan->epoch != compiledEpoch) {
        plan->entries[0].clear();
        plan->entries[1].clear();
        plan->epoch = compiledEpoch;
    }
    if (plan) {
        auto it = plan->entries[condition].constFind(&s);
        if (it != plan->entries[condition].constEnd()) return **it;
    }
    Cached& entry = compiled[condition ? s.key + QChar(1) : s.key];
    if (plan) plan->entries[condition].insert(&s, &entry);
    return entry;
}

const std::vector<Translator::LikeSite>& Connection::Impl::LikeSitesOf(const Statement& s, bool condition, RunContext& ctx) {
    Cached& entry = EntryOf(s, condition, ctx);
    if (!entry.sitesRead) {
        entry.likeSites = Translator::LikeSites(s.tokens);
        for (auto& site : entry.likeSites) {
            site.pattern -= s.literalBase;
            if (site.escape >= 0) site.escape -= s.literalBase;
        }
        entry.sitesRead = true;
    }
    return entry.likeSites;
}

QString Connection::Impl::LikeClasses(const Statement& s, RunContext& ctx, bool condition) {
    QString classes;
    for (const auto& site : LikeSitesOf(s, condition, ctx)) {
        const auto literal = [&](int i) { return ctx.literals->at(static_cast<size_t>(s.literalBase + i)); };
        classes += QChar(translator->LikeClass(literal(site.pattern), site.escape >= 0 ? literal(site.escape) : QString()));
    }
    return classes;
}

const Compiled& Connection::Impl::CompiledFor(const Statement& s, RunContext& ctx, bool condition, const QString& classes) {
    const Compiled& bound = BoundTranslation(s, ctx, condition, classes);
    if (s.literalCount <= kMaxBoundLiterals || bound.errorNative || bound.ddl) return bound;
    // More values than an engine binds to one statement: the translation made once goes with its
    // values written into its text, a text of its own each time.
    ctx.inlined = Compiled{};
    ctx.inlined.kind = bound.kind;
    ctx.inlined.table = bound.table;
    ctx.inlined.identityInsert = bound.identityInsert;
    ctx.inlined.columns = bound.columns;
    ctx.inlined.session = bound.session;
    ctx.inlined.databases = bound.databases;
    ctx.inlined.orderedAlternatives = bound.orderedAlternatives;
    QString text;
    if (Translator::InlineValues(bound, *ctx.literals, s.literalBase, backend->Dialecto(), text, ctx.bound)) {
        ctx.inlined.sql = QStringList{text};
    } else {
        ctx.inlined.errorNative = 241;
        ctx.inlined.errorText = "Conversion failed when converting date and/or time from character string.";
    }
    return ctx.inlined;
}

const Compiled& Connection::Impl::BoundTranslation(const Statement& s, RunContext& ctx, bool condition,
                                                   const QString& classes) {
    auto keyed = [&] { return (condition ? s.key + QChar(1) : s.key) + (classes.isEmpty() ? QString() : QChar(2) + classes); };
    Cached* entry = classes.isEmpty() ? &EntryOf(s, condition, ctx) : &compiled[keyed()];
    entry->sitesRead = true;
    // A new translation reads the catalogue: it must be of the schema as it is now.
    if (entry->generation != Generation()) RefreshCatalog();
    Cached& c = *entry;
    if (c.generation != Generation()) {
        TranslateOptions o;
        o.literals = ctx.literals;
        o.identityInsertOn = &identityInsert;
        o.likeClasses = &classes;
        c.compiled = condition ? translator->CompileCondition(s.tokens, o) : translator->Compile(s, o);
        ++translations;
        // Parameters count from the statement's first literal, so that equal statements share this.
        for (Param& p : c.compiled.params) {
            p.literal -= s.literalBase;
            if (p.escape >= 0) p.escape -= s.literalBase;
        }
        c.generation = c.compiled.ddl ? -1 : Generation();   // DDL is translated afresh every time
        if (compiled.size() > 4000) {
            // Keep the memory bounded; the entry just made stays.
            Cached keep = c;
            const QString key = keyed();
            ForgetCompiled();
            Cached& again = compiled[key];
            again = std::move(keep);
            return again.compiled;
        }
    }
    return c.compiled;
}

namespace {
// How tokens [from, to) write a name (the first that names it, whatever its case); the name
// itself when none does.
QString WrittenAs(const Tokens& tokens, size_t from, size_t to, const QString& name) {
    for (size_t k = from; k < to; ++k)
        if (tokens[k].IsNameLike() && tokens[k].text.compare(name, Qt::CaseInsensitive) == 0) return tokens[k].text;
    return name;
}

// The alias an item of a select list gives its column ("x AS a", "x a", "a = x"), or -1.
long AliasOf(const Tokens& tokens, size_t from, size_t to) {
    if (to - from >= 3 && tokens[from].IsNameLike() && tokens[from + 1].IsOp("=")) return static_cast<long>(from);
    if (to - from < 2 || !tokens[to - 1].IsNameLike() || tokens[to - 1].Is("END")) return -1;
    const Token& before = tokens[to - 2];
    if (before.Is("AS")) return static_cast<long>(to) - 1;
    const bool endsValue = before.kind == Tok::String || before.kind == Tok::Number || before.IsOp(")") ||
                           before.kind == Tok::Name || (before.kind == Tok::Word && !before.Is("DISTINCT") &&
                                                        !before.Is("ALL") && !before.Is("SELECT"));
    return endsValue ? static_cast<long>(to) - 1 : -1;
}

// Result columns named as the select list writes them, as the server names them (an engine may
// give a column its declared name, or fold it): an alias as written, else the column as the list
// names it.
ColumnsPtr SpelledAsWritten(const ColumnsPtr& columns, const Tokens& tokens) {
    size_t from = 0;
    while (from < tokens.size() && !tokens[from].Is("SELECT")) ++from;
    size_t to = from;
    QStringList aliases;
    std::vector<bool> isAlias(tokens.size(), false);
    size_t item = from + 1;
    for (int depth = 0; to <= tokens.size(); ++to) {
        const bool end = to == tokens.size() || (depth == 0 && tokens[to].Is("FROM"));
        if (to < tokens.size() && tokens[to].IsOp("(")) ++depth;
        else if (to < tokens.size() && tokens[to].IsOp(")")) --depth;
        if (end || (depth == 0 && tokens[to].IsOp(","))) {
            const long a = item < to ? AliasOf(tokens, item, to) : -1;
            if (a >= 0) { aliases << tokens[static_cast<size_t>(a)].text; isAlias[static_cast<size_t>(a)] = true; }
            item = to + 1;
        }
        if (end) break;
    }
    to = qMin(to, tokens.size());
    // The first alias and the first other name of the list by their upper-case form, found once.
    QHash<QString, QString> byAlias, byName;
    for (const QString& a : aliases) if (!byAlias.contains(a.toUpper())) byAlias.insert(a.toUpper(), a);
    for (size_t k = to; k-- > from;)
        if (!isAlias[k] && tokens[k].IsNameLike()) byName[tokens[k].text.toUpper()] = tokens[k].text;
    std::shared_ptr<ColumnsMeta> out;
    for (size_t i = 0; i < columns->cols.size(); ++i) {
        const QString& name = columns->cols[i].name;
        const QString upper = name.toUpper();
        const QString written = byAlias.value(upper, byName.value(upper, name));
        if (written == name) continue;
        if (!out) out = std::make_shared<ColumnsMeta>(*columns);
        out->cols[i].name = written;
    }
    if (!out) return columns;
    out->Index();
    return out;
}

// A value of an expression's column as the server gives one of its type: money as Currency,
// numeric at its scale, whole numbers as integers, bit as a Boolean.
QVariant ValueAs(const QVariant& v, const SqlType& t) {
    if (vb::IsNull(v) || !v.isValid()) return v;
    const bool real = v.typeId() == QMetaType::Double;
    auto whole = [&] { return real ? static_cast<qlonglong>(std::trunc(v.toDouble())) : v.toLongLong(); };
    switch (KindOf(t)) {
    case NumKind::Bit: return QVariant(v.toDouble() != 0);
    case NumKind::TinyInt: case NumKind::SmallInt: case NumKind::Int: return QVariant(static_cast<int>(whole()));
    case NumKind::BigInt: return QVariant(whole());
    case NumKind::SmallMoney: case NumKind::Money:
        if (v.userType() == qMetaTypeId<vb::Currency>()) return v;
        return QVariant::fromValue(real ? vb::Currency::FromDouble(v.toDouble()) : vb::Currency::Parse(v.toString()));
    case NumKind::Decimal: {
        auto n = real ? SqlNumber::FromDouble(v.toDouble()) : SqlNumber::Parse(v.toString(), true);
        auto at = n ? n->Rescaled(t.scale) : std::nullopt;
        return at ? QVariant(at->ToDouble()) : QVariant(v.toDouble());
    }
    case NumKind::Float: return QVariant(v.toDouble());
    default: return v;
    }
}

// Columns that are expressions take the type the translator gave them (an engine types them by
// their values, or by its own rules); a table's column keeps its declared type. The columns so
// typed, and the indexes of those whose values must be converted.
ColumnsPtr TypedAsTheServer(const ColumnsPtr& columns, const std::vector<SqlType>& types, std::vector<size_t>& retyped) {
    retyped.clear();
    if (types.empty() || !columns) return columns;
    std::shared_ptr<ColumnsMeta> meta;
    const size_t n = std::min(types.size(), columns->cols.size());
    for (size_t i = 0; i < n; ++i) {
        const ColumnMeta& m = columns->cols[i];
        if (m.typed && !m.baseColumn.isEmpty()) continue;   // a table's column: as declared
        const SqlType& t = types[i];
        const NumKind k = KindOf(t);
        if (k == NumKind::Unknown || k == NumKind::Text) continue;
        if (!meta) meta = std::make_shared<ColumnsMeta>(*columns);
        ColumnMeta& c = meta->cols[i];
        c.type = t;
        c.typed = true;
        c.adoType = t.AdoType();
        c.definedSize = t.DefinedSize();
        retyped.push_back(i);
    }
    return meta ? ColumnsPtr(meta) : columns;
}

// The name an error quotes ('…'), spelled as the statement writes it (an engine may fold it).
QString NameAsWritten(const QString& description, const Tokens& tokens) {
    const qsizetype open = description.indexOf('\'');
    const qsizetype close = open < 0 ? -1 : description.indexOf('\'', open + 1);
    if (close <= open + 1) return description;
    const QString quoted = description.mid(open + 1, close - open - 1);
    const qsizetype dot = quoted.lastIndexOf('.');   // an owner stays as it is
    return description.left(open + 1 + dot + 1) + WrittenAs(tokens, 0, tokens.size(), quoted.mid(dot + 1)) +
           description.mid(close);
}
}  // namespace

bool Connection::Impl::RunStatement(const Statement& s, RunContext& ctx) {
    SyncTransaction();
    switch (s.kind) {
    case StmtKind::Invalid:
        AddError(HResultFor(s.errorNative), s.errorNative, s.errorText, "42000");
        return !StopsBatch(s.errorNative);
    case StmtKind::Begin: return Begin() || true;
    case StmtKind::Commit: return Commit() || true;
    case StmtKind::Rollback: return Rollback() || true;
    case StmtKind::Set: return RunSet(s);
    case StmtKind::Exec: return RunExec(s, ctx);
    case StmtKind::Block:
        for (const auto& c : s.children)
            if (!RunStatement(c, ctx)) return false;
        return true;
    case StmtKind::If: {
        RunContext inner;
        inner.literals = ctx.literals;
        inner.bound = ctx.bound;
        inner.plan = ctx.plan;
        inner.firstError = ctx.firstError;
        if (!RunTranslated(s, ctx, true, &inner)) return false;
        if (inner.results.empty() || inner.results[0]->impl()->rows.empty()) return true;
        bool yes = inner.results[0]->impl()->Value(0, 0).toInt() != 0;
        if (yes) return RunStatement(s.children[0], ctx);
        if (s.children.size() > 1) return RunStatement(s.children[1], ctx);
        return true;
    }
    default:
        return RunTranslated(s, ctx, false);
    }
}

bool Connection::Impl::RunCompiled(const Compiled& c, const Statement& s, RunContext& ctx) {
    if (c.errorNative) {
        AddError(HResultFor(c.errorNative), c.errorNative, c.errorText, "42000");
        return !StopsBatch(c.errorNative);
    }
    if (c.ddl) {
        bool goOn = true;
        for (qsizetype i = 0; i < c.sql.size(); ++i) {
            RunResult r = backend->Run(c.sql[i], {}, false);
            if (r.schemaChanged) { staleSchema = true; return true; }   // translated anew
            if (!r.ok) { goOn = AddError(r.error); break; }
            schemaVersion = backend->SchemaVersion();   // this change is the translation's own
        }
        catalog->Changed(c.sql);
        return goOn;
    }
    for (const QString& database : c.databases) {
        EngineError e;
        if (!backend->ReachDatabase(database, e)) return AddError(e);
    }
    std::vector<vb::Variant> params;
    if (!ParamsOf(c, s, ctx, params)) return false;
    RunResult r = backend->Run(c.sql.value(0), params, c.kind == StmtKind::Select, &c.slot);
    if (r.schemaChanged) { staleSchema = true; return true; }
    return Finish(c, s, ctx, r);
}

bool Connection::Impl::ParamsOf(const Compiled& c, const Statement& s, RunContext& ctx, std::vector<vb::Variant>& params) {
    if (Translator::Values(c, *ctx.literals, s.literalBase, backend->Dialecto(), params, ctx.bound)) return true;
    AddError(DB_E_CANTCONVERTVALUE, 241, "Conversion failed when converting date and/or time from character string.", "22007");
    return false;
}

bool Connection::Impl::Finish(const Compiled& c, const Statement& s, RunContext& ctx, RunResult& r) {
    if (!r.ok) {
        r.error.description = NameAsWritten(r.error.description, s.tokens);
        return AddError(r.error);
    }
    if (r.hasRows) {
        session.rowCount = static_cast<long>(r.rows.rows.size());
        // The spelling and the types are the same for the same columns of the engine: made once
        // per statement.
        if (r.rows.columns != c.engineColumns) {
            c.engineColumns = r.rows.columns;
            c.spelledColumns = TypedAsTheServer(SpelledAsWritten(r.rows.columns, s.tokens), c.columns, c.retyped);
        }
        r.rows.columns = c.spelledColumns;
        for (const size_t i : c.retyped)
            for (Row& row : r.rows.rows) row[i] = ValueAs(row[i], c.columns[i]);
        const auto keptTable = [&] {
            if (ctx.keptTables) ctx.keptTables->push_back(c.kind == StmtKind::Select && !c.table.isEmpty() ? BaseTable(c.table) : QString());
        };
        // Kept when read ahead (nothing else reads the answer then: no copy, no recordset); else
        // a short answer, the kind a task asks again.
        if (ctx.kept && ctx.readsOnly) {
            ctx.kept->push_back(std::move(r.rows));
            keptTable();
            return true;
        }
        if (ctx.kept && r.rows.rows.size() <= kFewRows) {
            ctx.kept->push_back(r.rows);
            keptTable();
        }
        ctx.AddResult(MakeRecordset(std::move(r.rows), self, self->CursorLocation == adUseClient), errors.Count());
    } else {
        session.rowCount = r.changes;
        ctx.affected += r.changes;
        if (c.kind == StmtKind::Insert && c.identityInsert && r.changes > 0) {
            session.identity = r.lastRowId;
            session.identityKnown = true;
        }
    }
    return true;
}

bool Connection::Impl::RunSet(const Statement& s) {
    const Tokens& t = s.tokens;
    auto bad = [&](const Token& at) {
        if (at.kind == Tok::Variable) {
            AddError(DB_E_ERRORSINCOMMAND, 137, QString("Must declare the scalar variable \"%1\".").arg(at.text), "42000");
            return false;
        }
        AddError(DB_E_ERRORSINCOMMAND, 102, QString("Incorrect syntax near '%1'.").arg(at.text), "42000");
        return false;
    };
    if (t.size() < 2) return bad(t[0]);
    const Token& opt = t[1];
    static const char* onOff[] = {"NOCOUNT", "ANSI_NULLS", "ANSI_PADDING", "ANSI_WARNINGS", "QUOTED_IDENTIFIER",
                                  "CONCAT_NULL_YIELDS_NULL", "ARITHABORT", "NUMERIC_ROUNDABORT", "XACT_ABORT",
                                  "CURSOR_CLOSE_ON_COMMIT", "ANSI_NULL_DFLT_ON", "ANSI_DEFAULTS", "IMPLICIT_TRANSACTIONS"};
    for (const char* o : onOff) {
        if (!opt.Is(o)) continue;
        if (t.size() != 3 || !(t[2].Is("ON") || t[2].Is("OFF"))) return bad(t.size() > 2 ? t[2] : opt);
        if (opt.Is("IMPLICIT_TRANSACTIONS") && t[2].Is("ON")) return bad(t[2]);
        return true;
    }
    static const char* valued[] = {"DATEFORMAT", "LANGUAGE", "DATEFIRST", "LOCK_TIMEOUT", "DEADLOCK_PRIORITY", "TEXTSIZE", "ROWCOUNT"};
    for (const char* o : valued) {
        if (!opt.Is(o)) continue;
        if (t.size() < 3) return bad(opt);
        if (opt.Is("DATEFORMAT") && !t[2].Is("dmy")) return bad(t[2]);   // dates are read day/month/year
        if (opt.Is("ROWCOUNT") && t[2].text != "0") return bad(t[2]);
        return true;
    }
    if (opt.Is("TRANSACTION")) return true;   // isolation levels: the engine's own
    if (opt.Is("IDENTITY_INSERT")) {
        if (t.size() != 4 || !t[2].IsNameLike() || !(t[3].Is("ON") || t[3].Is("OFF"))) return bad(t.size() > 2 ? t[2] : opt);
        QString table = t[2].text;
        TableInfoPtr info = catalog->Find(table);
        if (!info) {
            AddError(DB_E_NOTABLE, 208, QString("Invalid object name '%1'.").arg(table), "42S02");
            return false;
        }
        identityInsert.insert(info->name.toUpper(), t[3].Is("ON"));
        ++optionsGeneration;
        return true;
    }
    return bad(opt);
}

bool Connection::Impl::RunExec(const Statement& s, RunContext& ctx) {
    const Tokens& t = s.tokens;
    size_t i = 1;
    if (i + 1 < t.size() && t[i].text.compare("dbo", Qt::CaseInsensitive) == 0 && t[i + 1].IsOp(".")) i += 2;
    if (i >= t.size() || !t[i].IsNameLike()) {
        AddError(DB_E_ERRORSINCOMMAND, 102, "Incorrect syntax near 'EXEC'.", "42000");
        return false;
    }
    QString name = t[i++].text;
    // The server's own procedure that refreshes the statistics of every table the login may.
    if (name.compare("sp_updatestats", Qt::CaseInsensitive) == 0) return UpdateStatistics();
    ProcedureArgs args;
    while (i < t.size()) {
        QString argName;
        if (t[i].kind == Tok::Variable && i + 1 < t.size() && t[i + 1].IsOp("=")) { argName = t[i].text; i += 2; }
        if (i >= t.size()) break;
        const Token& v = t[i];
        bool negative = false;
        size_t k = i;
        if (v.IsOp("-") && k + 1 < t.size()) { negative = true; ++k; }
        const Token& val = t[k];
        vb::Variant value;
        if (val.kind == Tok::String) {
            // A literal read on the quick path shares the batch's characters; the procedure may keep it.
            const QString& text = ctx.literals->at(static_cast<size_t>(val.literal));
            value = QString(text.constData(), text.size());
        } else if (IsValueNumber(val)) {
            value = NumberValue(ctx.literals->at(static_cast<size_t>(val.literal)));
            if (negative) value = value.typeId() == QMetaType::Double ? QVariant(-value.toDouble()) : QVariant(-value.toLongLong());
            if (value.typeId() == QMetaType::LongLong && value.toLongLong() >= INT32_MIN && value.toLongLong() <= INT32_MAX)
                value = value.toInt();
        } else if (val.kind == Tok::Number) {
            bool isInt = !val.text.contains('.') && !val.text.contains('e', Qt::CaseInsensitive);
            if (isInt) value = negative ? -val.text.toLongLong() : val.text.toLongLong();
            else value = negative ? -val.text.toDouble() : val.text.toDouble();
            if (isInt && value.toLongLong() >= INT32_MIN && value.toLongLong() <= INT32_MAX) value = value.toInt();
        } else if (val.Is("NULL")) value = vb::Null();
        else if (val.kind == Tok::Word) value = val.text;
        else {
            AddError(DB_E_ERRORSINCOMMAND, val.kind == Tok::Variable ? 137 : 102,
                     val.kind == Tok::Variable ? QString("Must declare the scalar variable \"%1\".").arg(val.text)
                                               : QString("Incorrect syntax near '%1'.").arg(val.text), "42000");
            return false;
        }
        args.values.push_back(value);
        args.names.push_back(argName);
        i = k + 1;
        if (i < t.size()) {
            if (!t[i].IsOp(",")) {
                AddError(DB_E_ERRORSINCOMMAND, 102, QString("Incorrect syntax near '%1'.").arg(t[i].text), "42000");
                return false;
            }
            ++i;
        }
    }
    Procedure proc = FindProcedure(name);
    if (!proc) {
        AddError(DB_E_ERRORSINCOMMAND, 2812, QString("Could not find stored procedure '%1'.").arg(name), "42000");
        return false;
    }
    int before = errors.Count();
    try {
        RecordsetPtr rs = proc(*self, args);
        for (; rs && rs->State() == adStateOpen; rs = rs->NextRecordset()) ctx.AddResult(rs, errors.Count());
    } catch (const vb::VbError& e) {
        if (errors.Count() == before) AddError(e.Number ? e.Number : E_FAIL, 50000, e.Description, "42000");
        return false;
    }
    return true;
}

// The planner's row counts and value spreads of every table and index (Dialect::UpdateStatistics).
bool Connection::Impl::UpdateStatistics() {
    const QString statement = backend->Dialecto().UpdateStatistics(session.tranCount > 0 || backend->InTransaction());
    RunResult r = backend->Run(statement, {}, false);
    if (r.schemaChanged) {   // another connection changed the schema first: once more on the new one
        RefreshCatalog();
        r = backend->Run(statement, {}, false);
    }
    if (!r.ok) return AddError(r.error);
    schemaVersion = backend->SchemaVersion();   // the statistics' own change, not a new schema
    return true;
}

#ifdef KR_FAULT_INJECTION
bool Connection::Impl::FaultAt(const Statement& s, bool* goOn) {
    SyncTransaction();
    if (s.kind == StmtKind::Begin) return false;
    const bool isCommit = s.kind == StmtKind::Commit && session.tranCount == 1;
    if (fault->statement == 0 ? !isCommit : (session.tranCount == 0 || ++faultSeen != fault->statement)) return false;
    const long native = fault->native;
    const std::function<void()> atFault = std::move(fault->atFault);
    const bool answerLost = fault->answerLost;
    const int thenAt = fault->thenAt;
    fault.reset();
    if (thenAt > 0) {
        fault = testing::FaultPlan{thenAt, native};
        faultSeen = 0;
    }
    if (native == adErrConnectionLost && answerLost && isCommit) {
        EngineError e;
        const bool committed = backend->Commit(e);
        session.tranCount = 0;
        if (atFault) atFault();
        if (!committed) return AddError(e), *goOn = false, true;
        AddError(EngineError{adErrConnectionLost, kLostText, "08S01", true, adErrConnectionLost});
        *goOn = false;
        return true;
    }
    // The test's own harm: the statement then meets the server as it left it.
    if (native == adErrConnectionLost && atFault) {
        atFault();
        return false;
    }
    if (native == adErrConnectionLost) {
        EngineError e;
        backend->Rollback(e);
        session.tranCount = 0;
        AddError(EngineError{adErrConnectionLost, kLostText, "08S01", true, adErrConnectionLost});
        *goOn = false;
        return true;
    }
    QString text;
    switch (native) {
    case 2627: text = "Violation of PRIMARY KEY constraint. Cannot insert duplicate key (fault plan)."; break;
    case 547: text = "The statement conflicted with a FOREIGN KEY constraint (fault plan)."; break;
    case 515: text = "Cannot insert the value NULL into a column that does not allow nulls (fault plan)."; break;
    case 8152: text = "String or binary data would be truncated (fault plan)."; break;
    case 208: text = "Invalid object name (fault plan)."; break;
    case 207: text = "Invalid column name (fault plan)."; break;
    default: text = "Incorrect syntax (fault plan)."; break;
    }
    AddError(HResultFor(native), native, text, "42000");
    // A COMMIT that fails leaves the transaction as it was; another statement is not run.
    *goOn = !StopsBatch(native);
    return true;
}

namespace testing {
void Arm(Connection& connection, const FaultPlan& plan) {
    connection.impl()->fault = plan;
    connection.impl()->faultSeen = 0;
}
void Disarm(Connection& connection) { connection.impl()->fault.reset(); }
bool Armed(Connection& connection) { return connection.impl()->fault.has_value(); }
}  // namespace testing
#endif

}  // namespace ado
