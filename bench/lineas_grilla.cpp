// Article lines entered by the program route (code, Enter; quantity, Enter, as the operator
// types them) on the demo shop grown to 100 000 articles and 50 000 stored voucher lines
// (KR_BENCH_LINEAS sets another history, 500 000 for the goal's second size); each move refreshes
// the voucher total and leaving a cell asks for the last ten sales. Reports the time of lines 1,
// 100 and 200 of a voucher of 200 lines and the median line. Run by hand: bench_lineas_grilla;
// the goal is a median line of at most 5 ms in a Release build, whatever the history's size, and
// line 200 at most twice line 1.
#include "Entorno.h"
#include "Fill.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "voucher/FrmMvVentas.h"
#include "voucher/encabezado/FrmMvVentas_TiposCpte.h"
#include "cpte/ColumnasGrillas.h"
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>

namespace {

const int kArticulos = smoke::Size(100000, 500);
const int kLineasGuardadas = smoke::Size([] {
    const int n = qEnvironmentVariableIntValue("KR_BENCH_LINEAS");
    return n > 0 ? n : 50000;
}(), 500);
constexpr int kLineas = 200;

QString Codigo(int i) { return QString("B%1").arg(i, 6, 10, QChar('0')).rightJustified(25, ' '); }

void Crece(ado::Connection& c) {
    FillInBatches(c, kArticulos, [](int i) {
        return QString("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, PRECIO1, TASAIVA) VALUES "
                       "('%1', 'Articulo %2', 'UN  ', %3, 21)\n"
                       "INSERT INTO V_MA_PRECIOS (IDLISTA, TIPOLISTA, IDARTICULO, CONIVA, PRECIO1, IDMONEDA) VALUES "
                       "('   1', 'V', '%1', 1, %3, '   1')\n")
            .arg(Codigo(i)).arg(i).arg(100 + i % 900);
    });
    // Stored invoices of 10 lines each to the final consumer.
    FillInBatches(c, kLineasGuardadas / 10, [](int v) {
        QString sql = QString("INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, FECHA, CUENTA, NOMBRE) VALUES "
                              "('FC  ', '0001%1B', 0, '2025-03-01', '1', 'CONSUMIDOR FINAL')\n")
                          .arg(v, 8, 10, QChar('0'));
        for (int l = 0; l < 10; ++l)
            sql += QString("INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Secuencia, "
                           "IdUnidad, Cantidad, Importe_S_IVA, AlicIVA) VALUES ('FC  ', '0001%1B', 0, '%2', %3, "
                           "'UN  ', 1, 100, 21)\n")
                       .arg(v, 8, 10, QChar('0'))
                       .arg(Codigo(1 + (v * 10 + l) % kArticulos))
                       .arg(l + 1);
        return sql;
    });
}

BaseDemo& Base() {
    static BaseDemo base(Crece);
    return base;
}

// One value through the editor, as a program caller enters it.
void Entra(FrmMvVentas& w, const char* campo, const QString& texto) {
    w.txtEdit2->SetDataField(campo);
    w.txtEdit2->SetText(texto);
    int tecla = 13;
    w.txtEdit2_KeyDown(tecla, 0);
}

void BM_DoscientasLineas(benchmark::State& state) {
    Base();
    for (auto _ : state) {
        FrmMvVentas w;
        w.CmbTC->AddItem(voucher::EntradaTC("Factura", "FC"));
        w.CmbTC->SetListIndex(0);
        w.mCondIvaEmpresa = "1";
        w.Campo("CUENTA")->SetText("1");
        w.MSFlexGrid1->SetCols(ColTareas::Columnas);
        w.MSFlexGrid1->SetRows(2);
        w.MSFlexGrid3->SetCols(ColOtrosConceptos::Columnas);
        w.MSFlexGrid3->SetRows(2);
        ui::GridModel& g = *w.MSFlexGrid2;
        g.SetCols(ColArticulos::Columnas);
        g.SetRows(2);
        g.SetCurrentCell(1, 0);
        // The window is on screen before the first key: what its building posted (layouts,
        // polish) the event loop has handled by then.
        QCoreApplication::processEvents();
        double ms[kLineas + 1] = {};
        for (int l = 1; l <= kLineas; ++l) {
            const auto t0 = std::chrono::steady_clock::now();
            Entra(w, "IdArticulo", Codigo(1 + (l * 7919) % kArticulos).trimmed());
            Entra(w, "Cantidad", "2");
            ms[l] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        }
        state.counters["linea1_ms"] = ms[1];
        state.counters["linea100_ms"] = ms[100];
        state.counters["linea200_ms"] = ms[200];
        std::sort(ms + 1, ms + kLineas + 1);
        state.counters["mediana_ms"] = ms[kLineas / 2];
        state.counters["lineas"] = g.Rows() - 2;
    }
}
BENCHMARK(BM_DoscientasLineas)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return CorreBenchmarks(argc, argv); }
