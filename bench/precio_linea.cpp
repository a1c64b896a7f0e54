// Pricing of one article line on the demo shop grown to 100 000 articles with their list-1 rows:
// the list lookup of a line's price, and the recalculation of one line of a 50-line voucher (its
// amounts and the running total of the whole voucher). Run by hand: bench_precio_linea; the goal
// is at most 2 ms per priced line in a Release build.
#include "Entorno.h"
#include "Fill.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "voucher/FrmMvVentas.h"
#include "cpte/ColumnasGrillas.h"
#include "voucherdata/clsTotales.h"
#include <benchmark/benchmark.h>

namespace {

const int kArticulos = smoke::Size(100000, 500);

QString Codigo(int i) { return QString("B%1").arg(i, 6, 10, QChar('0')).rightJustified(25, ' '); }

void Crece(ado::Connection& c) {
    FillInBatches(c, kArticulos, [](int i) {
        const QString precio = QString::number(100 + i % 900);
        return QString("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, PRECIO1, TASAIVA) VALUES "
                       "('%1', 'Articulo %2', 'UN  ', %3, 21)\n"
                       "INSERT INTO V_MA_PRECIOS (IDLISTA, TIPOLISTA, IDARTICULO, CONIVA, PRECIO1, IDMONEDA) VALUES "
                       "('   1', 'V', '%1', 1, %3, '   1')\n")
            .arg(Codigo(i)).arg(i).arg(precio);
    });
}

BaseDemo& Base() {
    static BaseDemo base(Crece);
    return base;
}

void BM_ImporteListaDeLista(benchmark::State& state) {
    Base();
    clsTotales totales;
    int i = 0;
    for (auto _ : state) {
        int32_t clase = 1;
        QString codigo = Codigo(1 + (i++ * 7919) % kArticulos).trimmed();
        bool tieneIva = false;
        vb::Currency conIva, precioLista;
        QString fecha = "15/06/2025", codArtPro;
        benchmark::DoNotOptimize(totales.ImporteLista("1", clase, codigo, tieneIva, conIva, "V", 21, fecha, 0, "1",
                                                      codArtPro, precioLista, false, nullptr, false, 1));
    }
}
BENCHMARK(BM_ImporteListaDeLista)->Unit(benchmark::kMillisecond);

void BM_RecalculaLineaDe50(benchmark::State& state) {
    Base();
    namespace A = ColArticulos;
    FrmMvVentas w;
    w.MSFlexGrid1->SetCols(ColTareas::Columnas);
    w.MSFlexGrid1->SetRows(1);
    w.MSFlexGrid3->SetCols(ColOtrosConceptos::Columnas);
    w.MSFlexGrid3->SetRows(1);
    ui::GridModel& g = *w.MSFlexGrid2;
    g.SetCols(A::Columnas);
    g.SetRows(51);
    for (int r = 1; r <= 50; ++r) {
        const std::pair<int, QString> celdas[] = {
            {A::IdArticulo, Codigo(r).trimmed()}, {A::IdUnidad, "UN"}, {A::IdUnidadBase, "UN"}, {A::IdUnidadAnt, "UN"},
            {A::Cantidad, "2"}, {A::Importe, "121"}, {A::Exento, "0"}, {A::ListaConIva, "-1"}, {A::AlicIva, "21"},
            {A::Impuestos, "0"}, {A::ITC, "0"}};
        for (const auto& [c, t] : celdas) g.SetTextMatrix(r, c, t);
    }
    w.mCondIvaEmpresa = "1";
    w.mPIVA = 21;
    w.Campo("CONDICIONIVA")->SetText("5");
    g.SetRow(25);
    for (auto _ : state) {
        bool largo = false;
        QString campo;
        w.RecalculaLineaArticulo(largo, nullptr, campo);
    }
    benchmark::DoNotOptimize(w.LblTotal->Caption());
}
BENCHMARK(BM_RecalculaLineaDe50)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return CorreBenchmarks(argc, argv); }
