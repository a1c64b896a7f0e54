// Line entry at the counter on the demo shop grown to 100 000 articles with barcodes and list-1
// rows: a scanned code through the quick-entry bar's Enter to a completed line on a 50-line
// voucher, and the repricing pass over 200 article lines. Run by hand: bench_carga_rapida; the
// goals are under 5 ms per scanned line and under 2 ms per repriced line, in a Release build.
#include "Entorno.h"
#include "Fill.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Keys.h"
#include "voucher/FrmMvVentas.h"
#include "voucher/inicio/FrmMvVentas_Opciones.h"
#include "cpte/ColumnasGrillas.h"
#include <benchmark/benchmark.h>

namespace {

namespace A = ColArticulos;

const int kArticulos = smoke::Size(100000, 1500);

QString Codigo(int i) { return QString("B%1").arg(i, 6, 10, QChar('0')); }
QString Barra(int i) { return QString("779%1").arg(i, 10, 10, QChar('0')); }

void Crece(ado::Connection& c) {
    FillInBatches(c, kArticulos, [](int i) {
        const QString precio = QString::number(100 + i % 900);
        return QString("INSERT INTO V_MA_ARTICULOS (IDARTICULO, CODIGOBARRA, DESCRIPCION, IDUNIDAD, PRECIO1, TASAIVA, "
                       "PESABLE) VALUES ('%1', '%4', 'Articulo %2', 'UN  ', %3, 21, 0)\n"
                       "INSERT INTO V_MA_PRECIOS (IDLISTA, TIPOLISTA, IDARTICULO, CONIVA, PRECIO1, IDMONEDA) VALUES "
                       "('   1', 'V', '%1', 1, %3, '   1')\n")
            .arg(Codigo(i).rightJustified(25, ' '))
            .arg(i)
            .arg(precio)
            .arg(Barra(i));
    });
}

BaseDemo& Base() {
    static BaseDemo base(Crece);
    return base;
}

// The window's settings read, its grids with `lineas` article lines of list 1.
void Prepara(FrmMvVentas& w, int lineas) {
    voucher::LeeOpcionesVentana(w);
    w.MSFlexGrid1->SetCols(ColTareas::Columnas);
    w.MSFlexGrid1->SetRows(1);
    w.MSFlexGrid3->SetCols(ColOtrosConceptos::Columnas);
    w.MSFlexGrid3->SetRows(1);
    ui::GridModel& g = *w.MSFlexGrid2;
    g.SetCols(A::Columnas);
    g.SetFixedRows(1);
    g.SetRows(lineas + 1);
    for (int r = 1; r <= lineas; ++r) {
        const std::pair<int, QString> celdas[] = {
            {A::IdArticulo, Codigo(r)}, {A::IdUnidad, "UN"}, {A::IdUnidadBase, "UN"}, {A::Cantidad, "1"},
            {A::Importe, "121"},        {A::Exento, "0"},    {A::ListaConIva, "-1"},  {A::AlicIva, "21"}};
        for (const auto& [c, t] : celdas) g.SetTextMatrix(r, c, t);
    }
    w.Campo("IDLISTA")->SetText("1");
    w.Campo("CLASEPR")->SetText("1");
    w.Campo("CONDICIONIVA")->SetText("1");
    w.mPIVA = 21;
}

void BM_CodigoEscaneadoDe50(benchmark::State& state) {
    Base();
    FrmMvVentas w;
    Prepara(w, 50);
    w.ChkCodigoBarra->SetValue(ui::vbChecked, true);
    int i = 0;
    for (auto _ : state) {
        w.TxtAux1->SetText(Barra(1000 + (i++ * 7919) % (kArticulos - 1000)));
        w.TxtAux2->SetText(QString());
        int tecla = ui::vbKeyReturn;
        w.TxtAux1_KeyPress(tecla);
        state.PauseTiming();
        w.MSFlexGrid2->SetRows(51);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CodigoEscaneadoDe50)->Unit(benchmark::kMillisecond);

void BM_TotalizarDetalleArticulos200(benchmark::State& state) {
    Base();
    FrmMvVentas w;
    Prepara(w, 200);
    for (auto _ : state) {
        int32_t clase = 1;
        w.TotalizarDetalleArticulos(true, clase, QString());
        w.mRevalidando = false;
    }
}
BENCHMARK(BM_TotalizarDetalleArticulos200)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return CorreBenchmarks(argc, argv); }
