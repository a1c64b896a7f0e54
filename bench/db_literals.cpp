// Cost of statements full of literals through the data layer on SQLite: a 200-statement batch of
// inserts and lookups with dates, amounts and texts (a large save), and one statement with N
// literals (an IN list of texts, one of dates and a sum of amounts), whose time must
// grow linearly with N: at most 1 µs a literal at 100 000 in a Release build.
#include "Fill.h"
#include "Smoke.h"
#include "platform/db/Ado.h"
#include "platform/vb/Currency.h"
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<ado::Connection> cn;
    Fixture() {
        cn = std::make_unique<ado::Connection>();
        cn->CreateDatabase = true;
        cn->Open("Server=(local);Database=" + dir.path() + "/bench.db;UId=sa;Pwd=;");
        cn->Execute("CREATE TABLE MOV (ID int IDENTITY(1,1) NOT NULL, CODIGO varchar(25) NOT NULL, FECHA datetime NULL, "
                    "CANTIDAD numeric(18,4) NULL, IMPORTE money NULL, DESCRIPCION varchar(60) NULL, "
                    "CONSTRAINT PK_MOV PRIMARY KEY (ID))");
        FillInBatches(*cn, 1000, [](int i) {
            return QString("INSERT INTO MOV (CODIGO, FECHA, CANTIDAD, IMPORTE, DESCRIPCION) VALUES ('%1', '05/03/2024', %2, "
                           "%3.25, 'ARTICULO %1')\r\n").arg(i).arg(i % 7).arg(i % 101);
        });
    }
};

Fixture& F() {
    static Fixture f;
    return f;
}

// 200 statements, each with a dozen literals of every kind, in one batch (rolled back).
void BM_BatchOf200StatementsWithLiterals(benchmark::State& state) {
    Fixture& f = F();
    QString batch;
    for (int i = 0; i < 100; ++i) {
        batch += QString("INSERT INTO MOV (CODIGO, FECHA, CANTIDAD, IMPORTE, DESCRIPCION) VALUES ('B%1', '%2/03/2024 10:30', "
                         "%3.5, %4 / 3.0, 'LINEA ' + '%1')\r\n").arg(i).arg(i % 28 + 1).arg(i).arg(i * 7);
        batch += QString("SELECT COUNT(*) FROM MOV WHERE CODIGO IN ('%1', '%2', '%3', '%4') AND FECHA BETWEEN '01/03/2024' "
                         "AND '31/03/2024' AND IMPORTE * 1.21 > %5.5 AND DESCRIPCION <> 'x%1'\r\n")
                     .arg(i).arg(i + 1).arg(i + 2).arg(i + 3).arg(i % 10);
    }
    for (auto _ : state) {
        f.cn->Execute("BEGIN TRANSACTION");
        f.cn->Execute(batch);
        f.cn->Execute("ROLLBACK TRANSACTION");
    }
}
BENCHMARK(BM_BatchOf200StatementsWithLiterals)->Unit(benchmark::kMillisecond);

// The same 200 statements with their values handed to the layer for "?" markers (as a program
// gives them: numbers, dates, Currency and texts), none written into the text.
void BM_BatchOf200StatementsBound(benchmark::State& state) {
    Fixture& f = F();
    QString batch;
    for (int i = 0; i < 100; ++i)
        batch += "INSERT INTO MOV (CODIGO, FECHA, CANTIDAD, IMPORTE, DESCRIPCION) VALUES (?, ?, ?, ? / 3.0, 'LINEA ' + ?)\r\n"
                 "SELECT COUNT(*) FROM MOV WHERE CODIGO IN (?, ?, ?, ?) AND FECHA BETWEEN ? AND ? AND IMPORTE * 1.21 > ? "
                 "AND DESCRIPCION <> ?\r\n";
    std::vector<vb::Variant> values;
    for (int i = 0; i < 100; ++i) {
        const QString code = QString::number(i);
        values.insert(values.end(), {"B" + code, QDateTime(QDate(2024, 3, i % 28 + 1), QTime(10, 30)), i + 0.5,
                                     QVariant::fromValue(vb::Currency::FromInt(i * 7)), code});
        values.insert(values.end(), {code, QString::number(i + 1), QString::number(i + 2), QString::number(i + 3),
                                     QDate(2024, 3, 1), QDate(2024, 3, 31), i % 10 + 0.5, "x" + code});
    }
    for (auto _ : state) {
        f.cn->Execute("BEGIN TRANSACTION");
        f.cn->Execute(batch, values);
        f.cn->Execute("ROLLBACK TRANSACTION");
    }
}
BENCHMARK(BM_BatchOf200StatementsBound)->Unit(benchmark::kMillisecond);

// One statement with N literals: texts and dates in IN lists, amounts summed.
void BM_StatementWithNLiterals(benchmark::State& state) {
    Fixture& f = F();
    const int n = static_cast<int>(state.range(0));
    QString sql = "SELECT COUNT(*) FROM MOV WHERE CODIGO IN (";
    for (int i = 0; i < n / 2; ++i) sql += QString(i ? ", '%1'" : "'%1'").arg(i);
    sql += ") AND FECHA IN ('05/03/2024'";
    for (int i = 0; i < n / 4; ++i) sql += QString(", '%1/01/20'").arg(i % 28 + 1);
    sql += ") AND IMPORTE < 0";
    for (int i = 0; i < n / 4; ++i) sql += QString(" + %1.5").arg(i % 10);
    // Seen once before the timing: its first sight reads and translates it, the runs after take
    // its values out of the text into that translation.
    f.cn->Execute(sql);
    for (auto _ : state) benchmark::DoNotOptimize(f.cn->Execute(sql));
    state.SetComplexityN(n);
}
BENCHMARK(BM_StatementWithNLiterals)
    ->RangeMultiplier(10)
    ->Range(smoke::Size(1000, 100), smoke::Size(100000, 1000))
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

int main(int argc, char** argv) { return smoke::RunBenchmarks(argc, argv); }
