// The final check of the totals window that F2 runs before it closes: every totals box and every
// payment line validated again (account with its lookups and rights, number, amount, due date)
// on a sale of the demo shop paid with 20 lines of cash and card coupons. Run by hand:
// bench_aceptar_totales; the goal, in a Release build on SQLite, is at most 50 ms, so F2 never
// lags.
#include "Entorno.h"
#include "common/ModGlobal_Formatos.h"
#include "data/ModGlobal_Configuracion.h"
#include "payment/FrmMvVentasTotales.h"
#include "payment/ModMediosDePago.h"
#include "platform/ui/GridModel.h"
#include <benchmark/benchmark.h>

namespace {

using vb::Currency;
namespace C = ColMediosPago;

void BM_DatosValidosTotales(benchmark::State& state) {
    static BaseDemo base;
    ModGlobal::gCantidadDecimales = "2";
    ModGlobal::gCondIvaEmpresa = 1;
    FrmMvVentasTotales w;
    w.pParcial = Currency::FromInt(12500);
    w.pNetoGravado = Currency::FromInt(12500);
    w.pNetoGravado1 = Currency::FromInt(12500);
    w.pAlicIVA = "21";
    w.pCondicionIVA = "   1";
    w.pCotizacion = Currency::FromInt(1);
    w.AseguraCarga();
    const int lineas = static_cast<int>(state.range(0));
    ui::GridModel& g = *w.MSFlexGrid2;
    g.SetRows(lineas + 1);
    for (int r = 1; r <= lineas; ++r) {
        g.SetTextMatrix(r, C::Cpte, r % 2 ? QStringLiteral("1") : QStringLiteral("2"));
        g.SetTextMatrix(r, C::Importe, QStringLiteral("756,25"));
        g.SetTextMatrix(r, C::SocioNro, QStringLiteral("1"));
    }
    w.mAceptando = true;
    bool ok = false;
    for (auto _ : state) ok = w.DatosValidos();
    state.counters["lineas"] = lineas;
    state.SetLabel(ok ? "valido" : "rechazado");
}
BENCHMARK(BM_DatosValidosTotales)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return CorreBenchmarks(argc, argv); }
