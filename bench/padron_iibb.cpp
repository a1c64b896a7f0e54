// The search of the provincial rate lists that the operator waits for when leaving the account
// box: a generated list of 3 000 000 lines (about 180 MB) in the layout the province publishes,
// already in the page cache, and a CUIT near its end. Reports the median of the searches (and
// the slowest). Run by hand: bench_padron_iibb; the goal is a median under 250 ms in a Release
// build. Smoke mode: 3 000 lines.
#include "Smoke.h"
#include "einvoice/ModIIBBRetPercOnLine.h"
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const QDate kFecha(2026, 12, 20);
const QString kBuscada = QStringLiteral("30999999994");

// The list: one line per taxpayer with its own CUIT (11 digits), the sought one 100 lines
// before the end.
QString Genera(const QTemporaryDir& carpeta, int lineas) {
    const QString ruta = carpeta.filePath(QStringLiteral("padron.txt"));
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(ruta));
        std::exit(1);
    }
    QByteArray bloque;
    char linea[96];
    for (int i = 0; i < lineas; ++i) {
        const bool buscada = i == lineas - 100;
        const int n = buscada ? std::snprintf(linea, sizeof linea, "P;25112026;01122026;31122026;%s;D;S;N;3,25;4\r\n",
                                              qPrintable(kBuscada))
                              : std::snprintf(linea, sizeof linea, "P;25112026;01122026;31122026;20%09d;D;N;S;%d,%02d;%d\r\n",
                                              i, i % 5, i % 100, i % 20);
        bloque.append(linea, n);
        if (bloque.size() > (1 << 20)) {
            f.write(bloque);
            bloque.clear();
        }
    }
    f.write(bloque);
    return ruta;
}

void BM_BuscaCuitCercaDelFinal(benchmark::State& state) {
    static QTemporaryDir carpeta;
    static const QString ruta = Genera(carpeta, smoke::Size(3000000, 3000));
    // Into the page cache before any figure.
    {
        QFile f(ruta);
        if (f.open(QIODevice::ReadOnly))
            while (!f.read(1 << 22).isEmpty()) {
            }
        state.counters["MB"] = double(f.size()) / 1e6;
    }
    const int muestras = smoke::Size(15, 1);
    for (auto _ : state) {
        std::vector<double> tiempos;
        for (int i = 0; i < muestras; ++i) {
            QElapsedTimer t;
            t.start();
            const auto r = ModIIBBRetPercOnLine::BuscaEnPadrones(carpeta.path(), kBuscada, kFecha);
            tiempos.push_back(double(t.nsecsElapsed()) / 1e6);
            if (r.tasa != 3.25 || !r.errores.isEmpty()) {
                std::fprintf(stderr, "the search did not find the rate 3,25: %s\n", qPrintable(r.errores.join('\n')));
                std::exit(1);
            }
        }
        std::sort(tiempos.begin(), tiempos.end());
        state.counters["mediana_ms"] = tiempos[tiempos.size() / 2];
        state.counters["maximo_ms"] = tiempos.back();
        std::fprintf(stderr, "rate list search near the end: median %.1f ms (goal < 250 ms), slowest %.1f ms\n",
                     tiempos[tiempos.size() / 2], tiempos.back());
    }
}
BENCHMARK(BM_BuscaCuitCercaDelFinal)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return smoke::RunBenchmarks(argc, argv); }
