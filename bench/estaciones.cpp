// Stations saving at once on one PostgreSQL server: 1, 2, 4 and 8 stations, each its own process
// of the kill trial's saving program, save invoices of 50 lines paid in cash (header, lines,
// stock movements, sales and stock-cost entries, receipt and collection entry) on one point of
// sale, a number found taken renumbered and tried again. Each case runs on a fresh copy of the
// demo shop; its time is the stations' span of saving (process start-up left out), and the figure
// is stored invoices per second (beside it the saves tried, stored or refused for a number another
// station took). Goal: 4 stations at least 2.5 times one station's throughput.
// Run by hand with the server's variables set (eval "$(scripts/pg-cluster.sh start)"):
// bench_estaciones (KR_BENCH_POR_ESTACION sets the invoices of each station, 20 by default).
#include "Directo.h"
#include "Entorno.h"
#include "platform/db/ConnectionString.h"
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>
#include <unistd.h>

namespace {

using namespace directo;

constexpr int kLineas = 50;


// A statement of the server's own, its notices (a database that is not there to drop) left unprinted.
void Sql(PGconn* c, const QString& sql) {
    PQsetNoticeProcessor(c, [](void*, const char*) {}, nullptr);
    PQclear(PQexec(c, sql.toUtf8().constData()));
}

// The demo shop made once on the server; each case copies it.
const QString& Plantilla() {
    static const QString base = QString("kr_bench_estaciones_%1").arg(getpid());
    return base;
}

struct Medida {
    double porSegundo = 0, intentosPorSegundo = 0;   // stored invoices, and saves tried (stored or not)
    int guardadas = 0, renumeradas = 0, rechazadas = 0;
};
QMap<int, Medida> gMedidas;   // stations -> figures

void BM_Estaciones(benchmark::State& state) {
    const int estaciones = static_cast<int>(state.range(0));
    const int cada = qMax(1, Env("KR_BENCH_POR_ESTACION", smoke::On() ? "2" : "20").toInt());
    Medida m;
    for (auto _ : state) {
        const QString base = Plantilla() + "_" + QString::number(estaciones);
        PGconn* admin = PgConnect("postgres");
        Sql(admin, "DROP DATABASE IF EXISTS " + base + " WITH (FORCE)");
        Sql(admin, "CREATE DATABASE " + base + " TEMPLATE " + Plantilla());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("KR_TRIAL_CONNECTION", PgConnectionText(base));
        env.insert("KR_TRIAL_VENTA", "1");
        env.insert("KR_TRIAL_LINEAS", QString::number(kLineas));
        std::vector<std::unique_ptr<QProcess>> procesos;
        for (int e = 0; e < estaciones; ++e) {
            procesos.push_back(std::make_unique<QProcess>());
            procesos.back()->setProcessEnvironment(env);
            procesos.back()->start(KR_KILL_TRIAL, {QString::number(cada), "est" + QString::number(e), "FC"});
        }
        qint64 desde = 0, hasta = 0;
        for (auto& p : procesos) {
            p->waitForFinished(-1);
            if (p->exitCode() != 0) std::fprintf(stderr, "station: %s\n", p->readAllStandardError().constData());
            for (const QString& linea : QString::fromUtf8(p->readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
                const QString clase = linea.section(' ', 0, 0);
                const qint64 ms = linea.section(' ', 1, 1).toLongLong();
                if (clase == "START") desde = desde == 0 ? ms : qMin(desde, ms);
                else if (clase == "END") hasta = qMax(hasta, ms);
                else if (clase == "STORED") ++m.guardadas;
                else if (clase == "RENUMBERED") ++m.renumeradas;
                else if (clase == "REFUSED") ++m.rechazadas;
            }
        }
        Sql(admin, "DROP DATABASE IF EXISTS " + base + " WITH (FORCE)");
        PQfinish(admin);
        const double segundos = qMax<qint64>(1, hasta - desde) / 1000.0;
        state.SetIterationTime(segundos);
        m.porSegundo = m.guardadas / segundos;
        m.intentosPorSegundo = (m.guardadas + m.renumeradas + m.rechazadas) / segundos;
    }
    state.counters["saves_per_s"] = m.porSegundo;
    state.counters["tries_per_s"] = m.intentosPorSegundo;
    state.counters["stored"] = m.guardadas;
    state.counters["renumbered"] = m.renumeradas;
    state.counters["refused"] = m.rechazadas;
    gMedidas.insert(estaciones, m);
}
// 1, 2, 4 and 8 stations; one and two in smoke mode.
BENCHMARK(BM_Estaciones)
    ->Apply([](benchmark::internal::Benchmark* b) {
        for (int n : {1, 2, 4, 8})
            if (!smoke::On() || n <= 2) b->Arg(n);
    })
    ->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    if (Env("KR_PG_HOST").isEmpty()) {
        std::fprintf(stderr, "bench_estaciones: set KR_PG_HOST and the rest (eval \"$(scripts/pg-cluster.sh start)\")\n");
        return 0;
    }
    // The stations' private folders, inherited by their processes.
    QTemporaryDir carpeta;
    qputenv("KR_HOME", carpeta.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (carpeta.path() + "/config").toUtf8());
    CorreBenchmarks(argc, argv, [] {
        PGconn* admin = PgConnect("postgres");
        Sql(admin, "DROP DATABASE IF EXISTS " + Plantilla() + " WITH (FORCE)");
        PQfinish(admin);
        if (CopiaDemoPg(Plantilla())) return;
        ado::Connection cn;
        cn.CreateDatabase = true;
        cn.CheckLogin = false;
        cn.CommandTimeout = 0;
        cn.Open(PgConnectionText(Plantilla()));
        cn.Execute(LoteBaseDemo());
        cn.Close();
    });
    {
        PGconn* admin = PgConnect("postgres");
        Sql(admin, "DROP DATABASE IF EXISTS " + Plantilla() + " WITH (FORCE)");
        PQfinish(admin);
    }
    std::printf("\n| stations | stored | renumbered | refused | saves tried/s | invoices stored/s | × one station |\n"
                "|---:|---:|---:|---:|---:|---:|---:|\n");
    const double uno = gMedidas.value(1).porSegundo;
    for (auto it = gMedidas.begin(); it != gMedidas.end(); ++it)
        std::printf("| %d | %d | %d | %d | %.2f | %.2f | %.2f |\n", it.key(), it.value().guardadas, it.value().renumeradas,
                    it.value().rechazadas, it.value().intentosPorSegundo, it.value().porSegundo,
                    uno > 0 ? it.value().porSegundo / uno : 0.0);
    if (!gMedidas.contains(1) || !gMedidas.contains(4)) return 0;   // a filter left a case out
    const bool cumple = gMedidas.value(4).porSegundo >= 2.5 * uno;
    std::printf("\ngoal: 4 stations at least 2.5 times one station: %s\n", cumple ? "met" : "not met");
    return cumple || smoke::On() ? 0 : 2;
}
