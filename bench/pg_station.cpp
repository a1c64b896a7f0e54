// The counter's work on a PostgreSQL server through the data layer: an article by its key, the
// lookup list narrowed by the start of a description (LIKE served by its index), and a save-sized
// batch of 200 INSERTs in one transaction. The server comes from KR_PG_HOST, KR_PG_PORT,
// KR_PG_USER and KR_PG_PASSWORD_FILE (scripts/pg-cluster.sh env); the program makes a database
// of its own there and drops it at the end.
#include "Smoke.h"
#include "Fill.h"
#include "platform/db/Ado.h"
#include "platform/db/ConnectionString.h"
#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <unistd.h>

namespace {

const int kArticles = smoke::Size(20000, 500);

// Left-pads the number with blanks to 25 characters, so 7 becomes 24 blanks and "7". The insert
// and the key search must both go through here, or the key would not match.
QString Code(int i) { return QString::number(i).rightJustified(25, ' '); }

// The figures follow from the number: article 100 costs 3.5 (100 % 97 + 0.5), sells at 12.25 and
// has stock 0. The closing line break lets calls be joined into one batch.
QString InsertText(int i) {
    return QString("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, COSTO, PRECIO1, STOCK, ACTIVO, FECHAALTA) "
                   "VALUES ('%1', 'ARTICULO NUMERO %2', %3, %4, %5, 1, '01/02/2021')\r\n")
        .arg(Code(i)).arg(i).arg(i % 97 + 0.5).arg(i % 89 + 1.25).arg(i % 50);
}

QString Env(const char* name, const char* fallback = "") { return qEnvironmentVariable(name, fallback); }

// The file wins whenever it opens, trimmed so that a final newline does not become part of the
// password; otherwise KR_PG_PASSWORD is used.
QString Password() {
    QFile f(Env("KR_PG_PASSWORD_FILE"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : Env("KR_PG_PASSWORD");
}

QString ConnectionText(const QString& database) {
    return QString("Server=%1,%2;Database=%3;UId=%4;Pwd=%5;")
        .arg(Env("KR_PG_HOST"), Env("KR_PG_PORT", "5432"), database, ado::QuoteConnectionValue(Env("KR_PG_USER")),
             ado::QuoteConnectionValue(Password()));
}

struct Fixture {
    // The process id keeps two simultaneous runs on one machine from sharing a database.
    QString database = QString("kr_bench_%1").arg(getpid());
    std::unique_ptr<ado::Connection> cn;
    // First number after the filled articles. It is kept here because the library may call a
    // benchmark function several times, and a repeated number would break the primary key.
    int next = kArticles + 1;

    Fixture() {
        cn = std::make_unique<ado::Connection>();
        cn->CreateDatabase = true;
        cn->Open(ConnectionText(database));
        cn->Execute("CREATE TABLE V_MA_ARTICULOS (id int IDENTITY(1,1) NOT NULL, IDARTICULO varchar(25) NOT NULL, "
                    "DESCRIPCION varchar(60) NULL, COSTO money NULL, PRECIO1 money NULL, STOCK numeric(18,4) NULL, "
                    "ACTIVO bit NULL, FECHAALTA datetime NULL, CONSTRAINT PK_V_MA_ARTICULOS PRIMARY KEY (IDARTICULO))\r\n"
                    "CREATE INDEX IX_DESCRIPCION ON V_MA_ARTICULOS (DESCRIPCION)");
        FillInBatches(*cn, kArticles, InsertText);
    }
    ~Fixture() { cn->DropCreatedDatabase(); }   // this connection made the database
};

// Benchmark functions take only their state, so they reach main's fixture through this pointer,
// set only while they run.
Fixture* gFixture = nullptr;

void BM_ArticleByKey(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        i = i % kArticles + 7;
        ado::RecordsetPtr rs = gFixture->cn->Execute(
            "SELECT TOP 1 * FROM V_MA_ARTICULOS with(nolock) WHERE IDARTICULO = '" + Code(i) + "'");
        benchmark::DoNotOptimize(rs->Fields("PRECIO1").Value);
    }
}
BENCHMARK(BM_ArticleByKey)->Unit(benchmark::kMicrosecond);

void BM_DescriptionPrefix(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        // Steps through 101, 202, 303 and so on, staying within 101 to 1000. With 20000 articles,
        // prefix 101 fits 101, 1010 to 1019 and 10100 to 10199, 111 rows that TOP 50 cuts. The
        // pattern is lower case and the stored text upper case, so matching depends on a
        // comparison that ignores case.
        i = i % 900 + 101;
        ado::RecordsetPtr rs = gFixture->cn->Execute(
            "SELECT TOP 50 DESCRIPCION, IDARTICULO FROM V_MA_ARTICULOS with(nolock) WHERE DESCRIPCION LIKE 'articulo numero " +
            QString::number(i) + "%' ORDER BY DESCRIPCION");
        benchmark::DoNotOptimize(rs->EOF_());
    }
}
BENCHMARK(BM_DescriptionPrefix)->Unit(benchmark::kMicrosecond);

void BM_SaveBatch200(benchmark::State& state) {
    for (auto _ : state) {
        QString batch = "BEGIN TRANSACTION\r\n";
        // Building the text is timed too, and each pass leaves the table 200 rows larger.
        for (int k = 0; k < 200; ++k) batch += InsertText(gFixture->next++);
        batch += "COMMIT TRANSACTION";
        gFixture->cn->Execute(batch);
    }
}
BENCHMARK(BM_SaveBatch200)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (Env("KR_PG_HOST").isEmpty()) {
        std::fprintf(stderr, "bench_pg_station: set KR_PG_HOST and the rest (eval \"$(scripts/pg-cluster.sh start)\")\n");
        return 0;
    }
    smoke::Arguments args(argc, argv);
    benchmark::Initialize(&args.argc(), args.argv());
    // Lives until main returns, when its destructor drops the database.
    Fixture fixture;
    gFixture = &fixture;
    benchmark::RunSpecifiedBenchmarks();
    gFixture = nullptr;
    return 0;
}
