// Stock balances read through the movement views, as the validator asks them for every line:
// ControlStock (unit balance of a deposit) and ObtieneStock with a lot, on the demo shop grown to
// 500 000 movements over 5 000 articles and 3 deposits (each article in two lots). Run by hand:
// bench_stock_saldo; the goal is at most 1 ms per call in a Release build. The grown database is
// built once into KR_BENCH_DIR (default: the system's temporary folder) and reused by later runs;
// delete it to build it again.
#include "Entorno.h"
#include "Fill.h"
#include "common/UtilTexto.h"
#include "stock/Stock.h"
#include "voucherdata/ClsCmnCptes.h"
#include <benchmark/benchmark.h>

namespace {

constexpr int kArticulos = 5000;
constexpr int kDepositos = 3;
constexpr int kMovimientos = 500000;

QString Codigo(int i) { return QString("S%1").arg(i, 6, 10, QChar('0')); }

void Crece(ado::Connection& c) {
    const UtilTexto util;
    FillInBatches(c, kArticulos, [&](int i) {
        return QString("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, USALOTE) VALUES ('%1', "
                       "'Articulo %2', 'UN  ', 1)\n")
            .arg(util.Rellena(Codigo(i), 25))
            .arg(i);
    });
    // Movement i: article i % 5000, deposit i % 3, lot L1 or L2; a sale takes 1, an entry adds 3.
    FillInBatches(c, kMovimientos, [&](int i) {
        const int articulo = 1 + i % kArticulos;
        const int deposito = 1 + (i / kArticulos) % kDepositos;
        const QString lote = (i / (kArticulos * kDepositos)) % 2 ? "L2" : "L1";
        const int cantidad = i % 4 == 0 ? 3 : -1;
        return QString("INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, IdDeposito, IdArticulo, "
                       "NroLote, IdUnidad, Cantidad, CantidadUD, IdUnidadBase, ANULADO) VALUES ('FC  ', '%1', 0, 1, "
                       "'%2', '%3', '%4', 'UN  ', %5, %5, 'UN  ', 0)\n")
            .arg(QString("0001%1B").arg(i, 8, 10, QChar('0')), util.Rellena(QString::number(deposito), 4),
                 util.Rellena(Codigo(articulo), 25), lote)
            .arg(cantidad);
    });
}

BaseGuardada& Base() {
    static BaseGuardada base("kr-bench-stock-saldo.db", Crece);
    return base;
}

void BM_ControlStock(benchmark::State& state) {
    Base();
    int i = 0;
    for (auto _ : state) {
        const int n = 1 + (i++ * 7919) % kArticulos;
        benchmark::DoNotOptimize(Stock::ControlStock(QString::number(1 + i % kDepositos), Codigo(n), "UN"));
    }
    state.SetLabel("objetivo: a lo sumo 1 ms por consulta");
}
BENCHMARK(BM_ControlStock)->Unit(benchmark::kMillisecond);

void BM_ObtieneStockConLote(benchmark::State& state) {
    Base();
    ClsCmnCptes cmn;
    int i = 0;
    for (auto _ : state) {
        const int n = 1 + (i++ * 7919) % kArticulos;
        QString deposito = QString::number(1 + i % kDepositos), unidad = "UN";
        benchmark::DoNotOptimize(cmn.ObtieneStock(Codigo(n), deposito, i % 2 ? "L1" : "L2", "", "", unidad));
    }
    state.SetLabel("objetivo: a lo sumo 1 ms por consulta");
}
BENCHMARK(BM_ObtieneStockConLote)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return CorreBenchmarks(argc, argv, [] { Base(); }); }
