// The article-line rows of a voucher being saved, on vouchers of 200 and 400 lines with lots: one
// INSERT per line through the row helper and its statement list. The builder feeds one batch and
// must stay small beside it. Run by hand: bench_filas_cpte; the goal, in a Release build on
// SQLite, is at most 5 ms per call for 200 lines and 400 lines at most 2.2 times 200 lines.
#include "Entorno.h"
#include "data/ModGlobal_Cfg.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "voucher/FrmMvVentas.h"
#include "voucher/grabacion/GrabacionCpte.h"
#include "voucher/grabacion/CpteAGrabar.h"
#include "voucher/inicio/FrmMvVentas_Opciones.h"
#include "cpte/ColumnasGrillas.h"
#include <benchmark/benchmark.h>

namespace {

namespace A = ColArticulos;

BaseDemo& Base() {
    static BaseDemo base([](ado::Connection&) {});
    return base;
}

// An invoice with `lineas` lines, each with two lots.
struct Ventana {
    FrmMvVentas w;
    explicit Ventana(int lineas) {
        voucher::LeeOpcionesVentana(w);
        w.mPIVA = 21;
        w.CmbTC->AddItem("Factura FC  ");
        w.CmbTC->SetListIndex(0, false);
        w.MSFlexGrid1->SetCols(ColTareas::Columnas);
        w.MSFlexGrid1->SetRows(1);
        w.MSFlexGrid3->SetCols(ColOtrosConceptos::Columnas);
        w.MSFlexGrid3->SetRows(1);
        ui::GridModel& g = *w.MSFlexGrid2;
        g.SetCols(A::Columnas);
        g.SetRows(lineas + 1);
        g.SetFixedRows(1);
        w.Campo("IDLISTA")->SetText("1");
        const QChar fin(0xFF);
        for (int r = 1; r <= lineas; ++r) {
            const std::pair<int, QString> celdas[] = {
                {A::IdArticulo, QString::number(1001 + r % 5)}, {A::Descripcion, "Articulo " + QString::number(r)},
                {A::IdUnidad, "UN"}, {A::IdDeposito, "1"}, {A::Cantidad, "2,5"}, {A::Coeficiente, "1"},
                {A::Importe, "100"}, {A::ImporteSinIva, "100"}, {A::Total, "250"}, {A::Exento, "0"},
                {A::AlicIva, "21"}, {A::PideLote, "1"},
                {A::NroLote, "|L" + QString::number(r) + fin + "|M" + QString::number(r) + fin + "|"},
                {A::NroSerie, "|1|1,5|"}};
            for (const auto& [c, t] : celdas) g.SetTextMatrix(r, c, t);
        }
    }
};

void BM_ActualizaInsumosComprobante(benchmark::State& state) {
    Base();
    Ventana v(static_cast<int>(state.range(0)));
    qsizetype sentencias = 0;
    voucher::GrabacionCpte g(v.w);
    g.TC = "FC";
    g.SucNroLetra = "000100000001B";
    g.CondIVA = "5";
    g.CondVta = "1";
    for (auto _ : state) {
        QStringList lista{QString()};
        vb::Currency proporcional, iva;
        // The save reads the grids into its snapshot once, then builds the rows from it.
        voucher::CpteAGrabar cpte = v.w.LeeCpteAGrabar();
        v.w.LeeGrillasCpte(cpte);
        v.w.ActualizaInsumosComprobante(cpte, g, lista, proporcional, iva);
        sentencias = lista.size();
        benchmark::DoNotOptimize(lista);
    }
    state.counters["sentencias"] = static_cast<double>(sentencias);
}
BENCHMARK(BM_ActualizaInsumosComprobante)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return CorreBenchmarks(argc, argv); }
