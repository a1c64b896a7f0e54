// The running total, which runs after every line change: ObtieneImporte on a voucher of 200
// lines (180 articles at three VAT rates, 10 tasks, 10 other concepts) with a VAT and a
// gross-income perception, on the demo shop in an embedded database. Run by hand:
// bench_totalizar; the goal is at most 2 ms per call in a Release build.
#include "Entorno.h"
#include "common/ModGlobal_Formatos.h"
#include "platform/ui/GridModel.h"
#include "cpte/ColumnasGrillas.h"
#include "voucherdata/clsTotales.h"
#include <benchmark/benchmark.h>

namespace {

struct Comprobante {
    ui::GridModel tareas, articulos, otros;

    Comprobante() {
        tareas.SetCols(ColTareas::Columnas);
        tareas.SetRows(11);
        for (int f = 1; f <= 10; ++f) {
            tareas.SetTextMatrix(f, ColTareas::IdTarea, "   1");
            tareas.SetTextMatrix(f, ColTareas::Cantidad, QString("%1:30").arg(f % 3));
            tareas.SetTextMatrix(f, ColTareas::ImporteSinIva, "8000");
            tareas.SetTextMatrix(f, ColTareas::TasaIva, "21");
            tareas.SetTextMatrix(f, ColTareas::Exento, "0");
        }
        const char* alicuotas[] = {"21", "10,5", "27"};
        articulos.SetCols(ColArticulos::Columnas);
        articulos.SetRows(181);
        for (int f = 1; f <= 180; ++f) {
            using namespace ColArticulos;
            const double precio = 100 + f * 1.37;
            articulos.SetTextMatrix(f, IdArticulo, QString::number(1000 + f));
            articulos.SetTextMatrix(f, Cantidad, QString::number(1 + f % 4));
            articulos.SetTextMatrix(f, ImporteSinIva, QString::number(precio, 'f', 2).replace('.', ','));
            articulos.SetTextMatrix(f, Importe, QString::number(precio * 1.21, 'f', 2).replace('.', ','));
            articulos.SetTextMatrix(f, PorcDto, f % 5 == 0 ? "10" : "");
            articulos.SetTextMatrix(f, AlicIva, alicuotas[f % 3]);
            articulos.SetTextMatrix(f, Exento, "0");
            articulos.SetTextMatrix(f, Impuestos, "0");
            articulos.SetTextMatrix(f, ITC, "0");
            articulos.SetTextMatrix(f, RedondeoLinea, "0");
        }
        otros.SetCols(ColOtrosConceptos::Columnas);
        otros.SetRows(11);
        for (int f = 1; f <= 10; ++f) {
            otros.SetTextMatrix(f, ColOtrosConceptos::Detalle, QString("Concepto %1").arg(f));
            otros.SetTextMatrix(f, ColOtrosConceptos::ImporteSinIva, QString("%1,50").arg(50 * f));
            otros.SetTextMatrix(f, ColOtrosConceptos::Cuenta, f == 10 ? "43101" : "4.1.01");
        }
    }
};

void BM_ObtieneImporte200Lineas(benchmark::State& state) {
    static BaseDemo base;
    ModGlobal::gCantidadDecimales = "2";
    Comprobante c;
    clsTotales t;
    vb::Currency total;
    for (auto _ : state)
        total = t.ObtieneImporte(&c.tareas, &c.articulos, &c.otros, "   1", "A", "   2", "   1", false, false, false);
    benchmark::DoNotOptimize(total);
    state.counters["total"] = total.ToDouble();
}
BENCHMARK(BM_ObtieneImporte200Lineas)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return CorreBenchmarks(argc, argv); }
