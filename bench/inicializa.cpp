// The voucher window's new-voucher reset, which runs after every sale: one reset of a window on
// the demo shop in an embedded database (its settings read again, the header prepared, the
// grids, totals and currency reset). Run by hand: bench_inicializa; the goal is under 20 ms per
// reset in a Release build.
#include "Entorno.h"
#include "voucher/FrmMvVentas.h"
#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

void BM_InicializaEnLaBaseDemo(benchmark::State& state) {
    static BaseDemo base;
    FrmMvVentas w;
    w.LlenaTiposCpte();
    w.SeleccionaTC(0);
    w.inicializa();
    for (auto _ : state) w.inicializa();
    benchmark::DoNotOptimize(w.windowTitle());
}
BENCHMARK(BM_InicializaEnLaBaseDemo)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return CorreBenchmarks(argc, argv); }
