// Cost of the data layer over plain SQLite: an indexed single-article lookup as the application
// writes it (SELECT TOP 1 * … with(nolock) WHERE IDARTICULO = '…') against the same query
// prepared directly, reading every column into the same kind of values; and a save-sized batch
// of 200 INSERTs in one transaction.
#include "Directo.h"
#include "Fill.h"
#include "Smoke.h"
#include "platform/db/Ado.h"
#include "platform/db/SqlDates.h"
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>
#include <sqlite3.h>

namespace {

// Times one-row reads and 200-row saves in pairs, the layer's connection against a bare SQLite
// handle, both open on the same temporary database file. The two sides share one fixture, built on
// first use and kept until the program exits, so the rows a save benchmark adds stay there for
// whatever runs after it. Lookups draw only on codes up to kArticles, while saves take new numbers
// from a common counter that starts above them.
const int kArticles = smoke::Size(100000, 500);

// Pads on the left to the 25 characters of IDARTICULO: 7 becomes 24 spaces and a 7. Inserts and
// lookups must both build codes here, since the comparison is on the exact text.
QString Code(int i) { return QString::number(i).rightJustified(25, ' '); }

// The primary key on IDARTICULO, not on the identity column, gives the lookups their index and
// makes a repeated code fail.
const char* kCreate =
    "CREATE TABLE V_MA_ARTICULOS (id int IDENTITY(1,1) NOT NULL, IDARTICULO varchar(25) NOT NULL, "
    "DESCRIPCION varchar(60) NULL, IDUNIDAD varchar(4) NULL, IDRUBRO varchar(4) NULL, IDFAMILIA varchar(4) NULL, "
    "CODIGOBARRA varchar(25) NULL, COSTO money NULL, PRECIO1 money NULL, PRECIO2 money NULL, ALICIVA numeric(18,4) NULL, "
    "STOCK numeric(18,4) NULL, STOCKOFERTA numeric(18,4) NOT NULL DEFAULT (0), ACTIVO bit NULL, "
    "FECHAALTA datetime NULL, FECHAMODIF datetime NULL, OBSERVACIONES varchar(200) NULL, PESO float NULL, "
    "IDPROVEEDOR varchar(25) NULL, CONSTRAINT PK_V_MA_ARTICULOS PRIMARY KEY (IDARTICULO))";

// The remainders vary the amounts by row: for i = 100, COSTO is 3.5, PRECIO1 12.25, PRECIO2 19 and
// STOCK 0. The line end closing each statement lets callers join many into one batch.
QString InsertText(int i) {
    return QString("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, IDRUBRO, IDFAMILIA, CODIGOBARRA, "
                   "COSTO, PRECIO1, PRECIO2, ALICIVA, STOCK, ACTIVO, FECHAALTA, FECHAMODIF, OBSERVACIONES, PESO, "
                   "IDPROVEEDOR) VALUES ('%1', 'ARTICULO NUMERO %2', 'UN  ', '  12', '   3', '779%2', %3, %4, %5, 21, "
                   "%6, 1, '01/02/2021', '15/03/2021 10:30', 'sin observaciones', 1.25, '   100')\r\n")
        .arg(Code(i)).arg(i).arg(i % 97 + 0.5).arg(i % 89 + 1.25).arg(i % 83 + 2).arg(i % 50);
}

// Members are destroyed in reverse order, so cn goes before dir and the layer's connection is gone
// when the folder is removed.
struct Fixture {
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<ado::Connection> cn;
    sqlite3* db = nullptr;
    sqlite3_stmt* lookup = nullptr;
    std::vector<QString> keys;
    // Next unused article number, shared by both save benchmarks and never wound back, because a
    // reused number would break the primary key.
    int next = kArticles + 1;

    Fixture() {
        path = dir.path() + "/bench.db";
        cn = std::make_unique<ado::Connection>();
        cn->CreateDatabase = true;
        cn->Open("Server=(local);Database=" + path + ";UId=sa;Pwd=;");
        cn->Execute(kCreate);
        FillInBatches(*cn, kArticles, InsertText);
        // Opened once the layer has created and filled the table: the flags don't allow creating
        // the file, and preparing the lookup needs the table to exist.
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        // The layer's settings, so that both sides pay the same writes (a commit reaches the disk).
        directo::LayerSettings(db, path);
        sqlite3_prepare_v2(db, "SELECT * FROM V_MA_ARTICULOS WHERE IDARTICULO = ? LIMIT 1", -1, &lookup, nullptr);
        std::mt19937 rng(42);
        // The fixed seed gives the same sequence of keys on each run; the remainder plus 1 keeps
        // them within 1 to kArticles.
        for (int i = 0; i < smoke::Size(4096, 16); ++i) keys.push_back(Code(static_cast<int>(rng() % kArticles) + 1));
    }
    ~Fixture() {
        sqlite3_finalize(lookup);
        sqlite3_close(db);
    }
};

Fixture& F() {
    // Built on the first call, which each benchmark makes before its timed loop, so filling the
    // table isn't measured.
    static Fixture f;
    return f;
}

void BM_LayerLookup(benchmark::State& state) {
    Fixture& f = F();
    size_t k = 0;
    for (auto _ : state) {
        // The key is part of the text, so the statement changes with the article looked up.
        ado::RecordsetPtr rs = f.cn->Execute("SELECT TOP 1 * FROM V_MA_ARTICULOS with(nolock) WHERE IDARTICULO = '" +
                                             f.keys[k++ % f.keys.size()] + "'");
        for (int i = 0; i < rs->FieldCount(); ++i) benchmark::DoNotOptimize(rs->Fields(i).Value);
    }
}
BENCHMARK(BM_LayerLookup);

void BM_DirectLookup(benchmark::State& state) {
    Fixture& f = F();
    size_t k = 0;
    for (auto _ : state) {
        QByteArray key = f.keys[k++ % f.keys.size()].toUtf8();
        sqlite3_bind_text(f.lookup, 1, key.constData(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        std::vector<QVariant> row;
        while (sqlite3_step(f.lookup) == SQLITE_ROW) {
            int n = sqlite3_column_count(f.lookup);
            row.reserve(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i) {
                switch (sqlite3_column_type(f.lookup, i)) {
                case SQLITE_INTEGER: row.emplace_back(static_cast<int>(sqlite3_column_int64(f.lookup, i))); break;
                case SQLITE_FLOAT: row.emplace_back(sqlite3_column_double(f.lookup, i)); break;
                case SQLITE_NULL: row.emplace_back(); break;
                default: {
                    QString s = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(f.lookup, i)),
                                                  sqlite3_column_bytes(f.lookup, i));
                    // Dates come back from SQLite as text; one becomes a date value only if both
                    // checks accept it, otherwise it stays a string.
                    if (auto d = ado::sql::ParseCanonicalDate(s); d && ado::sql::LooksCanonicalDate(s)) row.emplace_back(*d);
                    else row.emplace_back(s);
                }
                }
            }
        }
        // SQLite refuses to bind to a statement that has been stepped and not reset, so this must
        // come before the next key.
        sqlite3_reset(f.lookup);
        benchmark::DoNotOptimize(row);
    }
}
BENCHMARK(BM_DirectLookup);

void BM_LayerSaveBatch(benchmark::State& state) {
    Fixture& f = F();
    for (auto _ : state) {
        // Building the text is left out of the time; running the batch and its separate commit are
        // both counted.
        state.PauseTiming();
        QString batch = "BEGIN TRANSACTION \r\n\r\n";
        for (int i = 0; i < 200; ++i) batch += InsertText(f.next++);
        state.ResumeTiming();
        f.cn->Execute(batch);
        f.cn->Execute("COMMIT TRANSACTION");
    }
}
BENCHMARK(BM_LayerSaveBatch)->Unit(benchmark::kMillisecond);

void BM_DirectSaveBatch(benchmark::State& state) {
    Fixture& f = F();
    sqlite3_stmt* ins = nullptr;
    // Prepared once, outside the loop. Only the seven values that change by row are parameters;
    // the dates are written year first, so 01/02/2021 in the layer's text is 1 February here.
    sqlite3_prepare_v2(f.db,
                       "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, IDRUBRO, IDFAMILIA, CODIGOBARRA, "
                       "COSTO, PRECIO1, PRECIO2, ALICIVA, STOCK, ACTIVO, FECHAALTA, FECHAMODIF, OBSERVACIONES, PESO, "
                       "IDPROVEEDOR) VALUES (?, ?, 'UN  ', '  12', '   3', ?, ?, ?, ?, 21, ?, 1, "
                       "'2021-02-01 00:00:00.000', '2021-03-15 10:30:00.000', 'sin observaciones', 1.25, '   100')",
                       -1, &ins, nullptr);
    for (auto _ : state) {
        // Takes the write lock at the start, and the single transaction means one commit for the
        // 200 rows.
        sqlite3_exec(f.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (int n = 0; n < 200; ++n) {
            int i = f.next++;
            QByteArray code = Code(i).toUtf8(), desc = QString("ARTICULO NUMERO %1").arg(i).toUtf8(),
                       bar = QString("779%1").arg(i).toUtf8();
            sqlite3_bind_text(ins, 1, code.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 2, desc.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 3, bar.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(ins, 4, i % 97 + 0.5);
            sqlite3_bind_double(ins, 5, i % 89 + 1.25);
            sqlite3_bind_double(ins, 6, i % 83 + 2);
            sqlite3_bind_double(ins, 7, i % 50);
            sqlite3_step(ins);
            sqlite3_reset(ins);
        }
        sqlite3_exec(f.db, "COMMIT", nullptr, nullptr, nullptr);
    }
    // Must be finalized here, as sqlite3_close in the fixture's destructor refuses to close a
    // connection that still has statements.
    sqlite3_finalize(ins);
}
BENCHMARK(BM_DirectSaveBatch)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return smoke::RunBenchmarks(argc, argv); }
