// The checks before a save on vouchers of 20 and 200 article lines of the demo shop: every line's
// unit and quantity validated again with their stock and price reads, the mark-up, the other
// concepts, the line limit. The header boxes are accepted as they are (their checks do not grow
// with the lines). The operator waits for it at every GRABAR. Run by hand: bench_datos_validos;
// the goal, in a Release build on SQLite, is 200 lines under 1 s and at most 12 times the 20-line
// time. Beside it, the supervisor's manual key checked against the stored constant at the
// program's iteration count, in its worst case (a PIN with equal halves and a wrong key: all 16
// candidate constants verified).
#include "Entorno.h"
#include "common/ModGlobal_ClaveAutorizacion.h"
#include "data/ModGlobal_Cfg.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "voucher/FrmMvVentas.h"
#include "voucher/inicio/FrmMvVentas_Opciones.h"
#include "cpte/ColumnasGrillas.h"
#include <benchmark/benchmark.h>

namespace {

namespace A = ColArticulos;

// The demo shop prints 30 lines on an invoice; here the limit is raised above the largest voucher
// so every line stays in the grid and the limit is still counted.
BaseDemo& Base() {
    static BaseDemo base([](ado::Connection& c) {
        c.Execute("UPDATE TA_CONFIG_IMP_CPTE SET CANTLINEAS = 1000 WHERE TC = 'FC  '");
    });
    return base;
}

// The voucher window with only its article lines checked by the validator.
class VentanaLineas : public FrmMvVentas {
public:
    void CampoValida(ui::TextBox* Texto) override {
        if (Texto == txtEdit2) FrmMvVentas::CampoValida(Texto);
        else mCampoConError = false;
    }
};

// An invoice to the final consumer with `lineas` priced lines of the demo's articles.
struct Ventana {
    VentanaLineas w;
    explicit Ventana(int lineas) {
        voucher::LeeOpcionesVentana(w);
        w.mPIVA = 21;
        w.mPreciosFinales = ModGlobal::CfgEsSI("PreciosFinales");
        w.CmbTC->AddItem("Factura FC  ");
        w.CmbTC->SetListIndex(0, false);
        w.MSFlexGrid1->SetCols(ColTareas::Columnas);
        w.MSFlexGrid1->SetRows(2);
        w.MSFlexGrid3->SetCols(ColOtrosConceptos::Columnas);
        w.MSFlexGrid3->SetRows(2);
        ui::GridModel& g = *w.MSFlexGrid2;
        g.SetCols(A::Columnas);
        g.SetRows(lineas + 2);
        g.SetFixedRows(1);
        for (auto [campo, texto] : {std::pair{"IDLISTA", "1"}, std::pair{"CLASEPR", "1"}, std::pair{"CONDICIONIVA", "5"},
                                    std::pair{"SUCURSAL", "0001"}, std::pair{"NUMERO", "00000001"},
                                    std::pair{"LETRA", "B"}})
            w.Campo(campo)->SetText(texto);
        for (int r = 1; r <= lineas; ++r) {
            g.SetRow(r);
            Celda(A::IdArticulo, QString::number(1001 + r % 5));
            Celda(A::Cantidad, "1");
        }
    }
    void Celda(int columna, const QString& texto) {
        ui::GridModel& g = *w.MSFlexGrid2;
        g.SetCol(columna);
        g.SetTextMatrix(g.Row(), columna, texto);
        w.mCmnCptes->TextPropiedades(*w.txtEdit2, columna);
        w.txtEdit2->SetText(texto);
        w.CampoValida(w.txtEdit2);
    }
};

void BM_DatosValidos(benchmark::State& state) {
    Base();
    Ventana v(static_cast<int>(state.range(0)));
    bool ok = false;
    int lineas = 0;
    for (int r = 1; r < v.w.MSFlexGrid2->Rows(); ++r)
        if (!v.w.MSFlexGrid2->TextMatrix(r, A::IdArticulo).trimmed().isEmpty()) ++lineas;
    for (auto _ : state) ok = v.w.DatosValidos();
    state.counters["lineas"] = lineas;
    state.SetLabel(ok ? "valido" : "rechazado");
}
BENCHMARK(BM_DatosValidos)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_ClaveManual(benchmark::State& state) {
    const QString guardada = secrets::HashPassword("1234");
    bool ok = true;
    for (auto _ : state) ok = ModGlobal::ClaveManualValida("5555", "5555", "1111", "1111", guardada);
    state.counters["candidatas"] = ModGlobal::ConstantesPosibles("5555", "5555", "1111", "1111").size();
    state.SetLabel(ok ? "aceptada" : "rechazada");
}
BENCHMARK(BM_ClaveManual)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return CorreBenchmarks(argc, argv); }
