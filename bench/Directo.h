// The engine alone beside the data layer, for the benchmarks that compare them: the engine's
// statements prepared once by their text, values bound, every column of every row read; a group
// of statements in one transaction (on the server in one exchange, as the layer sends it); the
// server's connection from the KR_PG_* variables; and medians over interleaved runs of the two
// sides with their goals.
#pragma once
#include "platform/db/AdoImpl.h"
#include "platform/db/Backend.h"
#include "platform/db/Catalog.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/SqlDates.h"
#include "platform/db/Translator.h"
#include "platform/vb/Variant.h"
#include "Smoke.h"
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QString>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

namespace directo {

inline QString Env(const char* name, const char* fallback = "") { return qEnvironmentVariable(name, fallback); }

inline QString PgPassword() {
    QFile f(Env("KR_PG_PASSWORD_FILE"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : Env("KR_PG_PASSWORD");
}

// The server's password as a backend borrows it (it outlives every backend).
inline const secrets::Credential& PgCredential() {
    static secrets::Credential held;
    if (held.IsEmpty()) held.Set(PgPassword());
    return held;
}

// The data layer's connection text for a database of the server of the KR_PG_* variables.
inline QString PgConnectionText(const QString& database) {
    return QString("Server=%1,%2;Database=%3;UId=%4;Pwd=%5;")
        .arg(Env("KR_PG_HOST"), Env("KR_PG_PORT", "5432"), database, ado::QuoteConnectionValue(Env("KR_PG_USER")),
             ado::QuoteConnectionValue(PgPassword()));
}

inline PGconn* PgConnect(const QString& database) {
    QByteArray host = Env("KR_PG_HOST").toUtf8(), port = Env("KR_PG_PORT", "5432").toUtf8(), db = database.toUtf8(),
               user = Env("KR_PG_USER").toUtf8(), pwd = PgPassword().toUtf8();
    const char* keys[] = {"host", "port", "dbname", "user", "password", "client_encoding", nullptr};
    const char* values[] = {host.constData(), port.constData(), db.constData(), user.constData(), pwd.constData(), "UTF8", nullptr};
    PGconn* c = PQconnectdbParams(keys, values, 0);
    if (PQstatus(c) != CONNECTION_OK) {
        std::fprintf(stderr, "bench: %s\n", PQerrorMessage(c));
        std::exit(1);
    }
    return c;
}

// A value as an application reads it from a row: a date column's text as a date.
inline QVariant SqliteValue(sqlite3_stmt* st, int i, bool date) {
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_NULL: return QVariant();
    case SQLITE_INTEGER: return QVariant(static_cast<qlonglong>(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(st, i));
    default: {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
        const int bytes = sqlite3_column_bytes(st, i);
        if (date)
            if (auto d = ado::sql::ParseCanonicalUtf8(text, bytes)) return QVariant(*d);
        return QString::fromUtf8(text, bytes);
    }
    }
}

// The engine alone: statements prepared once by their text, values bound, every column of every
// row read into a value and the rows kept, as a program reading a result does; a group of
// statements in one transaction (on the server in one exchange), the rows of any read among them
// read as Query reads them.
class Direct {
public:
    virtual ~Direct() = default;
    virtual long Query(const ado::sql::Translator::EngineStatement& s) = 0;
    virtual void Transaction(const std::vector<ado::sql::Translator::EngineStatement>& statements) = 0;
};

// Gives a connection of its own to the database at `path` the settings the layer's connection
// has there, read from a connection the layer opens (how a commit reaches the disk, the journal,
// the foreign keys, the page cache), and the layer's collations and functions.
inline void LayerSettings(sqlite3* db, const QString& path) {
    std::unique_ptr<ado::sql::Backend> layer = ado::sql::MakeSqliteBackend();
    ado::sql::EngineError error;
    if (!layer->Open(path, false, error)) {
        std::fprintf(stderr, "bench: %s\n", qPrintable(error.description));
        std::exit(1);
    }
    for (const char* setting : {"journal_mode", "synchronous", "foreign_keys", "cache_size"}) {
        const ado::sql::RunResult r = layer->Run(QString("PRAGMA %1").arg(setting), {}, true);
        if (!r.ok || r.rows.rows.empty()) {
            std::fprintf(stderr, "bench: PRAGMA %s unread\n", setting);
            std::exit(1);
        }
        const QByteArray pragma = QString("PRAGMA %1=%2").arg(setting, r.rows.rows[0][0].toString()).toUtf8();
        sqlite3_exec(db, pragma.constData(), nullptr, nullptr, nullptr);
    }
    sqlite3_busy_timeout(db, 30000);
    ado::sql::PrepareLayerConnection(db);
}

class SqliteDirect final : public Direct {
public:
    explicit SqliteDirect(const QString& path) {
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READWRITE, nullptr);
        LayerSettings(db_, path);
    }
    ~SqliteDirect() override {
        PrintCosts();
        for (sqlite3_stmt* st : statements_) sqlite3_finalize(st);
        sqlite3_close(db_);
    }
    long Query(const ado::sql::Translator::EngineStatement& s) override {
        Cost cost(this, s.sql);
        sqlite3_stmt* st = Statement(s.sql);
        Bind(st, s.values);
        std::vector<std::vector<QVariant>> rows;
        const int n = sqlite3_column_count(st);
        const std::vector<bool>& dates = dates_[st];
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::vector<QVariant> row;
            row.reserve(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i) row.push_back(SqliteValue(st, i, dates[static_cast<size_t>(i)]));
            rows.push_back(std::move(row));
        }
        sqlite3_reset(st);
        benchmark::DoNotOptimize(rows.data());
        return static_cast<long>(rows.size());
    }
    void Transaction(const std::vector<ado::sql::Translator::EngineStatement>& statements) override {
        sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (const auto& s : statements) {
            sqlite3_stmt* st = Statement(s.sql);
            if (sqlite3_column_count(st) > 0) {   // a read among them: its rows read as Query reads them
                Query(s);
                continue;
            }
            Cost cost(this, s.sql);
            Bind(st, s.values);
            if (sqlite3_step(st) != SQLITE_DONE) std::fprintf(stderr, "direct: %s\n", sqlite3_errmsg(db_));
            sqlite3_reset(st);
        }
        Cost cost(this, "COMMIT");
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    }

private:
    // With KR_BENCH_COSTOS set, the engine's time of each statement text is summed and the
    // costliest are printed when the replay ends: where the engine itself spends a save.
    struct Cost {
        SqliteDirect* owner;
        QString sql;
        QElapsedTimer t;
        Cost(SqliteDirect* o, const QString& text) : owner(o), sql(Env("KR_BENCH_COSTOS").isEmpty() ? QString() : text) {
            if (!sql.isEmpty()) t.start();
        }
        ~Cost() {
            if (sql.isEmpty()) return;
            auto& [ns, n] = owner->costs_[sql];
            ns += t.nsecsElapsed();
            ++n;
        }
    };
    QHash<QString, std::pair<qint64, int>> costs_;
    void PrintCosts() const {
        if (costs_.isEmpty()) return;
        std::vector<std::pair<qint64, QString>> by;
        qint64 all = 0;
        for (auto it = costs_.begin(); it != costs_.end(); ++it) {
            by.emplace_back(it->first, QString("%1x %2").arg(it->second).arg(it.key().simplified().left(160)));
            all += it->first;
        }
        std::sort(by.begin(), by.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        std::fprintf(stderr, "engine time by statement (all %.1f ms):\n", all / 1e6);
        for (size_t i = 0; i < by.size() && i < 40; ++i)
            std::fprintf(stderr, "  %5.1f%% %s\n", 100.0 * by[i].first / all, qPrintable(by[i].second));
    }
    sqlite3* db_ = nullptr;
    QHash<QString, sqlite3_stmt*> byText_;
    std::vector<sqlite3_stmt*> statements_;
    QHash<sqlite3_stmt*, std::vector<bool>> dates_;   // the columns declared as dates, by statement
    sqlite3_stmt* Statement(const QString& sql) {
        auto it = byText_.find(sql);
        if (it != byText_.end()) return *it;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v3(db_, sql.toUtf8().constData(), -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "direct: %s\n%s\n", sqlite3_errmsg(db_), qPrintable(sql));
            std::exit(1);
        }
        statements_.push_back(st);
        byText_.insert(sql, st);
        std::vector<bool>& dates = dates_[st];
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
            const char* declared = sqlite3_column_decltype(st, i);
            dates.push_back(declared && QByteArray(declared).toLower().startsWith("date"));
        }
        return st;
    }
    static void Bind(sqlite3_stmt* st, const std::vector<vb::Variant>& values) {
        for (size_t i = 0; i < values.size(); ++i) {
            const QVariant& v = values[i];
            const int at = static_cast<int>(i) + 1;
            if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) sqlite3_bind_int64(st, at, v.toLongLong());
            else if (v.typeId() == QMetaType::Double) sqlite3_bind_double(st, at, v.toDouble());
            else {
                const QByteArray u = v.toString().toUtf8();
                sqlite3_bind_text(st, at, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
            }
        }
    }
};

// "?" to $1, $2… outside quotes, as the server takes parameters.
inline QByteArray Numbered(const QString& sql) {
    QString out;
    int n = 0;
    QChar quote;
    for (QChar c : sql) {
        if (!quote.isNull()) { if (c == quote) quote = QChar(); }
        else if (c == '\'' || c == '"') quote = c;
        else if (c == '?') { out += '$' + QString::number(++n); continue; }
        out += c;
    }
    return out.toUtf8();
}

class PgDirect final : public Direct {
public:
    explicit PgDirect(const QString& database) : conn_(PgConnect(database)), own_(true) {
        PQclear(PQexec(conn_, "SET DateStyle = 'ISO, DMY'"));
    }
    // On the server session of the layer's connection: both sides meet the same server process
    // (which core the server gives a session weighs more on a busy machine than the layer does).
    explicit PgDirect(ado::Connection& layer)
        : conn_(static_cast<PGconn*>(layer.impl()->backend->EngineHandle())), own_(false) {}
    ~PgDirect() override { if (own_) PQfinish(conn_); }
    // A text with a LIKE pattern is planned for its values each time (unnamed), as the layer has
    // the server do: a generic plan of a bound pattern walks far more rows.
    long Query(const ado::sql::Translator::EngineStatement& s) override {
        Values v(s.values);
        PGresult* r = s.sql.contains("kr_likere(")
                          ? PQexecParams(conn_, Numbered(s.sql).constData(), v.count(), nullptr, v.pointers.data(), nullptr,
                                         nullptr, 0)
                          : PQexecPrepared(conn_, Statement(s.sql).constData(), v.count(), v.pointers.data(), nullptr, nullptr, 0);
        if (PQresultStatus(r) == PGRES_FATAL_ERROR && QByteArray(PQresultErrorField(r, PG_DIAG_SQLSTATE)) == "26000") {
            PQclear(r);   // on the layer's session, which let the server forget its statements (DEALLOCATE ALL)
            names_.clear();
            return Query(s);
        }
        const long rows = Read(r);
        PQclear(r);
        return rows;
    }
    // In one exchange: the statements, their transaction and one sync.
    void Transaction(const std::vector<ado::sql::Translator::EngineStatement>& statements) override {
        std::vector<Values> values;
        values.reserve(statements.size());
        for (const auto& s : statements) { Statement(s.sql); values.emplace_back(s.values); }
        PQenterPipelineMode(conn_);
        PQsendQueryParams(conn_, "BEGIN", 0, nullptr, nullptr, nullptr, nullptr, 0);
        for (size_t i = 0; i < statements.size(); ++i)
            PQsendQueryPrepared(conn_, names_.value(statements[i].sql).constData(), values[i].count(), values[i].pointers.data(),
                                nullptr, nullptr, 0);
        PQsendQueryParams(conn_, "COMMIT", 0, nullptr, nullptr, nullptr, nullptr, 0);
        PQpipelineSync(conn_);
        for (;;) {
            PGresult* r = PQgetResult(conn_);
            if (!r) continue;
            const ExecStatusType st = PQresultStatus(r);
            if (st == PGRES_FATAL_ERROR) std::fprintf(stderr, "direct: %s", PQresultErrorMessage(r));
            if (st == PGRES_TUPLES_OK) Read(r);
            PQclear(r);
            if (st == PGRES_PIPELINE_SYNC) break;
        }
        PQexitPipelineMode(conn_);
    }

private:
    struct Values {
        std::vector<QByteArray> texts;
        std::vector<const char*> pointers;
        explicit Values(const std::vector<vb::Variant>& values) {
            texts.reserve(values.size());
            for (const auto& v : values) texts.push_back(v.toString().toUtf8());
            for (const auto& t : texts) pointers.push_back(t.constData());
        }
        int count() const { return static_cast<int>(pointers.size()); }
    };
    PGconn* conn_;
    bool own_;
    QHash<QString, QByteArray> names_;
    const QByteArray& Statement(const QString& sql) {
        auto it = names_.find(sql);
        if (it != names_.end()) return *it;
        const QByteArray name = "s" + QByteArray::number(names_.size());
        PGresult* r = PQprepare(conn_, name.constData(), Numbered(sql).constData(), 0, nullptr);
        if (PQresultStatus(r) != PGRES_COMMAND_OK) {
            std::fprintf(stderr, "direct: %s\n%s\n", PQresultErrorMessage(r), qPrintable(sql));
            std::exit(1);
        }
        PQclear(r);
        return *names_.insert(sql, name);
    }
    // A value in the server's text as an application reads it: numbers and dates by their type.
    static QVariant Value(PGresult* r, int i, int j) {
        const char* text = PQgetvalue(r, i, j);
        const int bytes = PQgetlength(r, i, j);
        switch (PQftype(r, j)) {
        case 16: return QVariant(text[0] == 't');                          // bool
        case 20: case 21: case 23: return QVariant(std::strtoll(text, nullptr, 10));   // int8, int2, int4
        case 700: case 701: case 1700: return QVariant(std::strtod(text, nullptr));    // float4, float8, numeric
        case 1114:                                                          // timestamp
            if (auto d = ado::sql::ParseCanonicalUtf8(text, bytes)) return QVariant(*d);
            break;
        default: break;
        }
        return QVariant(QString::fromUtf8(text, bytes));
    }
    static long Read(PGresult* r) {
        if (PQresultStatus(r) == PGRES_FATAL_ERROR) std::fprintf(stderr, "direct: %s", PQresultErrorMessage(r));
        const int count = PQntuples(r), cols = PQnfields(r);
        std::vector<std::vector<QVariant>> rows;
        for (int i = 0; i < count; ++i) {
            std::vector<QVariant> row;
            row.reserve(static_cast<size_t>(cols));
            for (int j = 0; j < cols; ++j) row.push_back(PQgetisnull(r, i, j) ? QVariant() : Value(r, i, j));
            rows.push_back(std::move(row));
        }
        benchmark::DoNotOptimize(rows.data());
        return count;
    }
};

// The engine text and values of a statement as the layer has the engine run it, from a backend
// of its own on the same database (the server's when `pgDatabase` is given, else the file at
// `path`). Stops the program on a statement the layer cannot translate.
class EngineTexts {
public:
    EngineTexts(const QString& pgDatabase, const QString& path)
        : backend_(pgDatabase.isEmpty() ? ado::sql::MakeSqliteBackend()
                                        : ado::sql::MakePostgresBackend(Env("KR_PG_HOST"), Env("KR_PG_PORT", "5432").toInt(),
                                                                        pgDatabase, Env("KR_PG_USER"), PgCredential())) {
        ado::sql::EngineError error;
        backend_->Open(path, false, error);
        catalog_ = std::make_unique<ado::sql::Catalog>(*backend_);
        translator_ = std::make_unique<ado::sql::Translator>(backend_->Dialecto(), *catalog_, backend_->DatabaseName());
    }
    ado::sql::Translator::EngineStatement Statement(const QString& sql) {
        ado::sql::Translator::EngineStatement s = translator_->ForEngine(sql, backend_.get());
        if (!s.error.isEmpty()) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(sql), qPrintable(s.error));
            std::exit(1);
        }
        return s;
    }
    ado::sql::Backend& backend() { return *backend_; }

private:
    std::unique_ptr<ado::sql::Backend> backend_;
    std::unique_ptr<ado::sql::Catalog> catalog_;
    std::unique_ptr<ado::sql::Translator> translator_;
};

struct Result { QString engine, question, goal; double layer = 0, direct = 0; bool met = false; };
inline std::vector<Result> gResults;

// Medians over interleaved runs of the two sides (the same conditions for both on a busy machine).
// Runs 0 to `warm` only warm caches and plans; each run's index is its data. The sides take
// turns in blocks of `block` runs: a side that writes leaves the other's page cache to be read
// again, which the first run of a block pays.
// `untimed`, when given, runs before each run of the layer's side, outside its time (to bring a
// window back to where the measured step starts).
inline void Measure(const QString& engine, const QString& question, int warm, int runs, const std::function<void(int)>& layer,
             const std::function<void(int)>& direct, const std::function<bool(double, double)>& goal, const QString& goalText,
             int block = 1, const std::function<void(int)>& untimed = nullptr) {
    if (!question.contains(Env("KR_BENCH_SOLO"), Qt::CaseInsensitive)) return;   // only the questions asked for
    if (smoke::On()) {   // one warming run and one timed run of each side
        warm = std::min(warm, 1);
        runs = std::min(runs, warm + 1);
        block = 1;
    }
    std::vector<double> a, b, ca, cb;
    for (int i = 0; i < warm; ++i) {
        if (untimed) untimed(i);
        layer(i);
        direct(i);
    }
    auto timed = [&](const std::function<void(int)>& side, int run, std::vector<double>& into) {
        if (untimed && &side == &layer) untimed(run);
        timespec c0, c1;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &c0);
        QElapsedTimer t;
        t.start();
        side(run);
        into.push_back(t.nsecsElapsed() / 1e6);
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &c1);
        (&into == &a ? ca : cb).push_back((c1.tv_sec - c0.tv_sec) * 1e3 + (c1.tv_nsec - c0.tv_nsec) / 1e6);
    };
    QElapsedTimer total;
    total.start();
    // Each side first every other turn: the second finds the pages the first brought in.
    for (int i = warm, turn = 0; i < runs && (i < warm + 30 || total.elapsed() < 20000); i += block, ++turn) {
        const int end = std::min(runs, i + block);
        for (int side = 0; side < 2; ++side) {
            const bool layerNow = (side == 0) == (turn % 2 == 1);
            for (int k = i; k < end; ++k) timed(layerNow ? layer : direct, k, layerNow ? a : b);
        }
    }
    auto median = [](std::vector<double>& v) {
        std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    if (!Env("KR_BENCH_SPREAD").isEmpty()) {
        auto q = [](std::vector<double> v, double f) { std::sort(v.begin(), v.end()); return v[static_cast<size_t>(f * (v.size() - 1))]; };
        std::fprintf(stderr, "    layer %.3f %.3f %.3f  engine %.3f %.3f %.3f (n=%zu)\n", q(a, .1), q(a, .5), q(a, .9), q(b, .1),
                     q(b, .5), q(b, .9), a.size());
        std::fprintf(stderr, "    cpu: layer %.4f  engine %.4f\n", q(ca, .5), q(cb, .5));
    }
    Result r{engine, question, goalText, median(a), median(b)};
    r.met = goal(r.layer, r.direct);
    std::fprintf(stderr, "  %-40s layer %9.3f ms   engine %9.3f ms   x%.2f  %s\n", qPrintable(question), r.layer, r.direct,
                 r.layer / r.direct, r.met ? "" : "(goal not met)");
    gResults.push_back(r);
}

inline auto Within(double ms) { return [ms](double layer, double) { return layer <= ms; }; }
inline auto Ratio(double x) { return [x](double layer, double direct) { return layer <= x * direct; }; }

// The table of the results (the one scripts/bench.sh reads); true when every goal was met. A
// figure without a goal shows "-" and does not count.
inline bool PrintResults() {
    std::printf("| engine | question | layer (ms) | engine (ms) | ratio | goal | met |\n|---|---|---:|---:|---:|---|---|\n");
    bool allMet = true;
    for (const Result& r : gResults) {
        std::printf("| %s | %s | %.3f | %.3f | %.2f | %s | %s |\n", qPrintable(r.engine), qPrintable(r.question), r.layer,
                    r.direct, r.layer / r.direct, qPrintable(r.goal.isEmpty() ? "-" : r.goal),
                    r.goal.isEmpty() ? "-" : r.met ? "yes" : "no");
        allMet = allMet && (r.goal.isEmpty() || r.met);
    }
    return allMet;
}

}  // namespace directo
