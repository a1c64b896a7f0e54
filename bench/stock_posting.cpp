// The statements of a sale's stock posting and its cost-of-goods entry (kind 99), built for a
// 100-line and a 200-line sale (a tenth of the lines with two lots each, five articles made of
// inputs) on the demo shop grown to 500 000 movements over 5 000 articles. Run by hand:
// bench_stock_posting; the goal is the text of the 100-line sale in at most 50 ms in a Release
// build, and the 200-line sale in at most 2.5 times that. The grown database is built once into
// KR_BENCH_DIR (default: the system's temporary folder) and reused by later runs.
#include "Entorno.h"
#include "Fill.h"
#include "common/UtilTexto.h"
#include "platform/ui/GridModel.h"
#include "voucherdata/ClsCmnCptes.h"
#include "cpte/ColumnasGrillas.h"
#include <benchmark/benchmark.h>

namespace {

namespace A = ColArticulos;

const int kArticulos = smoke::Size(5000, 500);
const int kMovimientos = smoke::Size(500000, 2000);

QString Codigo(int i) { return QString("P%1").arg(i, 6, 10, QChar('0')); }

void Crece(ado::Connection& c) {
    const UtilTexto util;
    FillInBatches(c, kArticulos, [&](int i) {
        return QString("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, COSTO, CUENTACONTABLEC) VALUES "
                       "('%1', 'Articulo %2', 'UN  ', %3, '1.3.01')\n")
            .arg(util.Rellena(Codigo(i), 25))
            .arg(i)
            .arg(1 + i % 97);
    });
    // Articles 1 to 5 are made of two inputs each, articles 6 to 10.
    FillInBatches(c, 10, [&](int i) {
        return QString("INSERT INTO V_MA_INSUMOS (IDARTICULO, IDARTICULOINSUMO, IDUNIDADINSUMO, CANTIDAD) VALUES "
                       "('%1', '%2', 'UN  ', 0.5)\n")
            .arg(util.Rellena(Codigo(1 + i / 2), 25), util.Rellena(Codigo(6 + i % 5 + (i % 2) * 5), 25));
    });
    FillInBatches(c, kMovimientos, [&](int i) {
        const int articulo = 1 + i % kArticulos;
        const QString lote = articulo <= 200 ? QString("'L%1'").arg(i % 3) : QString("NULL");
        return QString("INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, IdDeposito, IdArticulo, "
                       "NroLote, IdUnidad, Cantidad, CantidadUD, IdUnidadBase, ANULADO) VALUES ('SI  ', '%1', 0, 1, "
                       "'   1', '%2', %3, 'UN  ', 5, 5, 'UN  ', 0)\n")
            .arg(QString("0001%1X").arg(i, 8, 10, QChar('0')), util.Rellena(Codigo(articulo), 25), lote);
    });
}

BaseGuardada& Base() {
    static BaseGuardada base("kr-bench-stock-posting-v24.db", Crece);
    return base;
}

void Venta(ui::GridModel& g, int lineas) {
    g.setObjectName("MSFlexGrid2");
    g.SetCols(A::Columnas);
    g.SetRows(lineas + 1);
    for (int r = 1; r <= lineas; ++r) {
        const int articulo = r <= 5 ? r : (r % 10 == 0 ? 100 + r : 1000 + r);
        const auto pon = [&](int c, const QString& v) { g.SetTextMatrix(r, c, v); };
        pon(A::IdArticulo, Codigo(articulo));
        pon(A::Descripcion, QString("Articulo %1").arg(articulo));
        pon(A::IdUnidad, "UN");
        pon(A::IdDeposito, "1");
        pon(A::Cantidad, "2");
        pon(A::Coeficiente, "1");
        pon(A::Importe, "100");
        pon(A::Costo, "0");
        pon(A::IdUnidadBase, "UN");
        pon(A::CantidadBase, "2");
        for (int c : {A::PideSerie, A::PideLote, A::Perecedero, A::PideTalle}) pon(c, "0");
        if (r % 10 == 0) {
            pon(A::NroLote, "|L0\u00ff|L1\u00ff|");
            pon(A::NroSerie, "|1|1|");
        }
    }
}

void BM_PosteoYAsiento(benchmark::State& state) {
    Base();
    ModGlobal::gUNegocio = "   1";
    ModGlobal::gCaja = "1";
    ClsCmnCptes cmn;
    for (auto _ : state) {
        state.PauseTiming();
        ui::GridModel g;
        Venta(g, static_cast<int>(state.range(0)));
        state.ResumeTiming();
        CmnCptesStock::DatosActualizaStock d;
        d.TC = "FC";
        d.SucNroLetra = "000100000001A";
        d.fecha = "17/12/2026";
        d.IdDeposito = "1";
        d.IdMotivoStock = "1";
        d.Cuenta = "1";
        d.IdVendedor = "   1";
        d.ArtMoneda = "   1";
        d.ArtCotizacion = vb::Currency::FromInt(1);
        CmnCptesStock::ActualizaStock(cmn.EstadoStock(), cmn.mAsientoStock, g, d);
        CmnCptesStock::DatosAsientoStock asiento;
        asiento.eMotivoStock = "   1";
        asiento.TC = "FC";
        asiento.Suc = "0001";
        asiento.Nro = "00000001";
        asiento.Letra = "A";
        asiento.fecha = "17/12/2026";
        asiento.TipoMov = 99;
        QString sql = d.SqlTemp + CmnCptesStock::GeneraAsientoStock(cmn.EstadoStock(), cmn.mAsientoStock, g, asiento);
        benchmark::DoNotOptimize(sql);
    }
    state.SetLabel(state.range(0) == 100 ? "objetivo: a lo sumo 50 ms" : "objetivo: a lo sumo 2,5 veces 100 lineas");
}
BENCHMARK(BM_PosteoYAsiento)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return CorreBenchmarks(argc, argv, [] { Base(); }); }
