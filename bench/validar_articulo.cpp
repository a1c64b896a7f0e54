// Validation of the article-code cell up to the priced line, on the demo shop grown to 1 000 000
// articles (filled barcodes, list prices, stock rows) and 500 000 voucher actions: a barcode with
// "Cod.Barra" unticked and ticked, a weight label, a plain code and an unknown code (answered by
// the silent operator), each on a voucher holding 0 and 100 lines. Run by hand:
// bench_validar_articulo; the goal is under 5 ms per line in a Release build for all but the
// unknown code. The grown database is built once into KR_BENCH_DIR (default: the system's temporary
// folder) and reused by later runs; delete it to build it again.
#include "Entorno.h"
#include "Fill.h"
#include "Smoke.h"
#include "platform/vb/Currency.h"
#include <QDateTime>
#include "common/ModGlobal_Grillas.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Cfg.h"
#include "lookup/ModGlobal_GlobalesBusqueda.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "voucher/FrmMvVentas.h"
#include "voucher/inicio/FrmMvVentas_Opciones.h"
#include "cpte/ColumnasGrillas.h"
#include <benchmark/benchmark.h>

namespace {

namespace A = ColArticulos;

const int kArticulos = smoke::Size(1000000, 4000);
const int kAcciones = smoke::Size(500000, 100);

QString Codigo(int i) { return QString("A%1").arg(i, 7, 10, QChar('0')); }
QString Barra(int i) { return QString("779%1").arg(i, 10, 10, QChar('0')); }

// The articles with their list price, their deposit row and their stock as one opening voucher
// (a movement per article), and the voucher actions, by the engine's bulk path.
void Crece(ado::Connection& c) {
    const UtilTexto util;
    const QString opening = "000100000001X", uno = "   1", unidad = "UN  ";   // list, deposit, currency 1
    auto codigo = [&](int i) { return util.Rellena(Codigo(i), 25); };
    auto precio = [](int i) { return QVariant::fromValue(vb::Currency::FromInt(100 + i % 900)); };
    c.Execute("BEGIN TRANSACTION");
    BulkLoad(c, "V_MA_ARTICULOS", {"IDARTICULO", "CODIGOBARRA", "DESCRIPCION", "IDUNIDAD", "UD_STOCK", "PRECIO1", "TASAIVA", "COSTO"},
             kArticulos, [&](int i, std::vector<vb::Variant>& v) {
                 v = {codigo(i), util.Rellena(Barra(i), 25), QString("Articulo %1").arg(i), unidad, unidad, precio(i), 21.0,
                      QVariant::fromValue(vb::Currency::FromInt(50))};
             });
    BulkLoad(c, "V_MA_PRECIOS", {"IDLISTA", "TIPOLISTA", "IDARTICULO", "CONIVA", "PRECIO1", "IDMONEDA"}, kArticulos,
             [&](int i, std::vector<vb::Variant>& v) { v = {uno, QString("V"), codigo(i), 1, precio(i), uno}; });
    BulkLoad(c, "STK_SALDOS_DEPOSITO", {"IDARTICULO", "DEPOSITO", "PUNTOPEDIDO"}, kArticulos,
             [&](int i, std::vector<vb::Variant>& v) { v = {codigo(i), uno, 0.0}; });
    BulkLoad(c, "V_MV_STOCK",
             {"TC", "IdComprobante", "IdComplemento", "Secuencia", "IdDeposito", "IdArticulo", "IdUnidad", "Cantidad", "CantidadUD",
              "IdUnidadBase"},
             kArticulos, [&](int i, std::vector<vb::Variant>& v) {
                 v = {QString("SI"), opening, 0, i, uno, codigo(i), unidad, double(i % 50), double(i % 50), unidad};
             });
    const QDateTime hora(QDate(2025, 3, 1), QTime(10, 0));
    BulkLoad(c, "V_MV_CPTEACCIONES", {"TC", "IdComprobante", "IdComplemento", "Tipo_accion", "FECHAHORA", "Usuario"}, kAcciones,
             [&](int i, std::vector<vb::Variant>& v) {
                 v = {QString("FC  "), QString("0001%1B").arg(i, 8, 10, QChar('0')), 0, QString("MO"), hora, QString("cajero")};
             });
    c.Execute("COMMIT TRANSACTION");
}

// The grown shop, built once into the benchmark folder and copied from there for each run.
BaseGuardada& Base() {
    static BaseGuardada base("kr-bench-validar-articulo-2.db", Crece);
    return base;
}

// A headless voucher window with the demo's settings and `lineas` priced lines already in the grid;
// the line validated is the one after them.
struct Ventana {
    FrmMvVentas w;
    explicit Ventana(int lineas) {
        voucher::LeeOpcionesVentana(w);
        w.mPIVA = 21;
        w.mPreciosFinales = ModGlobal::CfgEsSI("PreciosFinales");
        w.MSFlexGrid1->SetCols(ColTareas::Columnas);
        w.MSFlexGrid1->SetRows(2);
        w.MSFlexGrid3->SetCols(ColOtrosConceptos::Columnas);
        w.MSFlexGrid3->SetRows(2);
        ui::GridModel& g = *w.MSFlexGrid2;
        g.SetCols(A::Columnas);
        g.SetRows(lineas + 2);
        g.SetFixedRows(1);
        w.Campo("IDLISTA")->SetText("1");
        w.Campo("CLASEPR")->SetText("1");
        w.Campo("CONDICIONIVA")->SetText("5");
        w.Campo("LETRA")->SetText("B");
        for (int r = 1; r <= lineas; ++r) {
            g.SetRow(r);
            Valida(Codigo(r * 37));
        }
        g.SetRow(lineas + 1);
    }
    void Valida(const QString& codigo) {
        ui::GridModel& g = *w.MSFlexGrid2;
        g.SetCol(A::IdArticulo);
        g.SetTextMatrix(g.Row(), A::IdArticulo, codigo);
        w.mCmnCptes->TextPropiedades(*w.txtEdit2, A::IdArticulo);
        w.txtEdit2->SetText(codigo);
        w.CampoValida(w.txtEdit2);
    }
};

enum Caso { BarraSinMarca, BarraMarcada, EtiquetaPeso, CodigoSimple, Inexistente };

void BM_ValidarArticulo(benchmark::State& state) {
    Base();
    const Caso caso = static_cast<Caso>(state.range(0));
    Ventana v(static_cast<int>(state.range(1)));
    v.w.ChkCodigoBarra->SetValue(caso == BarraMarcada ? ui::vbChecked : ui::vbUnchecked);
    ModGlobal::gTipoEAN = caso == EtiquetaPeso ? "00CCCCPPPPP" : "";
    int i = 0;
    for (auto _ : state) {
        const int n = 1 + (i++ * 7919) % kArticulos;
        const QString codigo = caso == BarraSinMarca || caso == BarraMarcada ? Barra(n)
                               : caso == EtiquetaPeso                       ? QString("2003001012509")
                               : caso == CodigoSimple                       ? Codigo(n)
                                                                            : QString("ZZ%1").arg(n);
        v.Valida(codigo);
        // Each run starts again on an empty line.
        state.PauseTiming();
        ModGlobal::LimpiaFilaGrilla(*v.w.MSFlexGrid2, v.w.MSFlexGrid2->Row(), 0);
        state.ResumeTiming();
    }
    // The time per iteration is the time per line.
    if (caso != Inexistente) state.SetLabel("objetivo: menos de 5 ms por linea");
    ModGlobal::gTipoEAN.clear();
}
BENCHMARK(BM_ValidarArticulo)
    ->ArgNames({"caso", "lineas"})
    ->ArgsProduct({{BarraSinMarca, BarraMarcada, EtiquetaPeso, CodigoSimple, Inexistente}, {0, 100}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return CorreBenchmarks(argc, argv, [] { Base(); }); }
