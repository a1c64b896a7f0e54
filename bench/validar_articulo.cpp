// Validation of the article-code cell up to the priced line, on the demo shop grown to 1 000 000
// articles (filled barcodes, list prices, stock rows) and 500 000 voucher actions: a barcode with
// "Cod.Barra" unticked and ticked, a weight label, a plain code and an unknown code (answered by
// the silent operator), each on a voucher holding 0 and 100 lines. Run by hand:
// bench_validar_articulo; the goal is under 5 ms per line in a Release build for all but the
// unknown code. The grown database is built once into KR_BENCH_DIR (default: the system's temporary
// folder) and reused by later runs; delete it to build it again.
#include "Entorno.h"
#include "Fill.h"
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

constexpr int kArticulos = 1000000;
constexpr int kAcciones = 500000;

QString Codigo(int i) { return QString("A%1").arg(i, 7, 10, QChar('0')); }
QString Barra(int i) { return QString("779%1").arg(i, 10, 10, QChar('0')); }

void Crece(ado::Connection& c) {
    const UtilTexto util;
    FillInBatches(c, kArticulos, [&](int i) {
        const QString codigo = util.Rellena(Codigo(i), 25);
        const QString precio = QString::number(100 + i % 900);
        return QString("INSERT INTO V_MA_ARTICULOS (IDARTICULO, CODIGOBARRA, DESCRIPCION, IDUNIDAD, UD_STOCK, PRECIO1, "
                       "TASAIVA, COSTO) VALUES ('%1', '%2', 'Articulo %3', 'UN  ', 'UN  ', %4, 21, 50)\n"
                       "INSERT INTO V_MA_PRECIOS (IDLISTA, TIPOLISTA, IDARTICULO, CONIVA, PRECIO1, IDMONEDA) VALUES "
                       "('   1', 'V', '%1', 1, %4, '   1')\n"
                       "INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, IdDeposito, IdArticulo, "
                       "IdUnidad, Cantidad, CantidadUD, IdUnidadBase) VALUES ('SI', '000100000001X', 0, 1, '   1', '%1', "
                       "'UN  ', %5, %5, 'UN  ')\n")
            .arg(codigo, util.Rellena(Barra(i), 25))
            .arg(i)
            .arg(precio)
            .arg(i % 50);
    });
    FillInBatches(c, kAcciones, [](int i) {
        return QString("INSERT INTO V_MV_CPTEACCIONES (TC, IdComprobante, IdComplemento, Tipo_accion, FECHAHORA, "
                       "Usuario) VALUES ('FC  ', '%1', 0, 'MO', '2025-03-01 10:00:00', 'cajero')\n")
            .arg(QString("0001%1B").arg(i, 8, 10, QChar('0')));
    });
}

// The grown shop, built once into the benchmark folder and copied from there for each run.
BaseGuardada& Base() {
    static BaseGuardada base("kr-bench-validar-articulo.db", Crece);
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
