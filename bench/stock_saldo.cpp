// Stock balances read through the movement views, as the validator asks them for every line:
// ControlStock (unit balance of a deposit) and ObtieneStock with a lot, on the demo shop grown to
// 500 000 movements over 5 000 articles and 3 deposits (each article in two lots, with a deposit
// row in each); and the article lookup with its stock column (STK_MA_ARTICULOS), its first page
// and a search by part of the description in one deposit. Run by hand: bench_stock_saldo; the
// goal is at most 1 ms per balance and 20 ms per lookup in a Release build. The grown database is
// built once into KR_BENCH_DIR (default: the system's temporary folder) and reused by later runs;
// delete it to build it again.
#include "Entorno.h"
#include "Fill.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "lookup/ModGlobal_ConsultaLike.h"
#include "lookup/ModGlobal_Mascaras.h"
#include "stock/Stock.h"
#include "voucherdata/ClsCmnCptes.h"
#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

namespace {

const int kArticulos = smoke::Size(5000, 100);
constexpr int kDepositos = 3;
const int kMovimientos = smoke::Size(500000, 3000);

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
    FillInBatches(c, kArticulos * kDepositos, [&](int i) {
        return QString("INSERT INTO STK_SALDOS_DEPOSITO (IDARTICULO, DEPOSITO, PUNTOPEDIDO) VALUES ('%1', '%2', 10)\n")
            .arg(util.Rellena(Codigo(1 + (i - 1) % kArticulos), 25),
                 util.Rellena(QString::number(1 + (i - 1) / kArticulos), 4));
    });
}

BaseGuardada& Base() {
    static BaseGuardada base("kr-bench-stock-saldo-2.db", Crece);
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

// The lookup's statement over the articles with their stock, as the article search composes it
// from the default masks; every field of every row read.
void ConsultaConStock(benchmark::State& state, const QString& texto, const QString& condicion) {
    Base();
    static const QString mascaras = [] {
        const QString ruta = QDir::tempPath() + "/kr-bench-stock-saldo-consultas.vqd";
        QFile::remove(ruta);
        ModGlobal::CargaMascarasDefault(ruta);
        return ruta;
    }();
    ModGlobal::PedidoLike p;
    p.Tabla = "STK_MA_ARTICULOS";
    p.Texto = texto;
    p.Condicion = condicion;
    p.Limite = "100";
    p.UsaConsultaLike = true;
    p.MostrarStock = true;
    p.RutaMascaras = mascaras;
    QString sql = ModGlobal::ArmaConsultaLike(p).Sql;
    for (auto _ : state) {
        ado::Recordset rs;
        ModGlobal::gDB->AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
        long filas = 0;
        for (; rs.State() == ado::adStateOpen && !rs.EOF_(); rs.MoveNext(), ++filas)
            for (int k = 0; k < rs.FieldCount(); ++k) benchmark::DoNotOptimize(rs.Fields(k).Value);
        ModGlobal::gDB->CierraRecordset(rs);
        state.counters["filas"] = static_cast<double>(filas);
    }
    state.SetLabel("objetivo: a lo sumo 20 ms por consulta");
}
void BM_ConsultaConStockPrimeraPagina(benchmark::State& state) { ConsultaConStock(state, QString(), QString()); }
BENCHMARK(BM_ConsultaConStockPrimeraPagina)->Unit(benchmark::kMillisecond);
void BM_ConsultaConStockPorParte(benchmark::State& state) {
    ConsultaConStock(state, "Articulo 12", "(Deposito = '   2' OR Deposito = '' OR Deposito IS NULL)");
}
BENCHMARK(BM_ConsultaConStockPorParte)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return CorreBenchmarks(argc, argv, [] { Base(); }); }
