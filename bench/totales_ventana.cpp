// The totals window a saved voucher opens: its load for a sale of the demo shop (controls built,
// load sequence, quick buttons from the accounts, default payment) and one recomputation of every
// total, as the operator waits for them after the save and after each box. Run by hand:
// bench_totales_ventana; goals in a Release build: load under 50 ms, recomputation under 2 ms.
#include "Entorno.h"
#include "common/ModGlobal_Formatos.h"
#include "data/ModGlobal_Configuracion.h"
#include "payment/FrmMvVentasTotales.h"
#include <benchmark/benchmark.h>

namespace {

using vb::Currency;

void Venta(FrmMvVentasTotales& w) {
    w.pParcial = Currency::FromInt(12500);
    w.pNetoGravado = Currency::FromInt(12500);
    w.pNetoGravado1 = Currency::FromInt(10000);
    w.pNetoGravado2 = Currency::FromInt(2500);
    w.pAlicIVA = "21";
    w.pAlicIVA2 = "10,5";
    w.pImporteIVA2 = Currency::FromDouble(262.5);
    w.pCondicionIVA = "   1";
    w.pCotizacion = Currency::FromInt(1);
    w.pEsFacturaContado = true;
}

void BM_CargaVentanaTotales(benchmark::State& state) {
    static BaseDemo base;
    ModGlobal::gCantidadDecimales = "2";
    ModGlobal::gCondIvaEmpresa = 1;
    for (auto _ : state) {
        FrmMvVentasTotales w;
        Venta(w);
        w.AseguraCarga();
        benchmark::DoNotOptimize(w.pTotal);
    }
}
BENCHMARK(BM_CargaVentanaTotales)->Unit(benchmark::kMillisecond);

void BM_CalcularTotales(benchmark::State& state) {
    static BaseDemo base;
    ModGlobal::gCantidadDecimales = "2";
    FrmMvVentasTotales w;
    Venta(w);
    w.AseguraCarga();
    w.pDescuento = 10;
    for (auto _ : state) {
        w.mRecalcIVA = w.mRecalcIVA2 = true;
        w.CalcularTotales(true, true);
    }
    benchmark::DoNotOptimize(w.pTotal);
    state.counters["total"] = w.pTotal.ToDouble();
}
BENCHMARK(BM_CalcularTotales)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return CorreBenchmarks(argc, argv); }
