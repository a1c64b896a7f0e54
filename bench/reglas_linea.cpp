// The line rules run while a line is entered, on the demo shop grown to 1 000 000 articles (one
// family of size variants among them) and 500 000 voucher lines of 50 000 invoices: the search of
// a family's size variants, and the customer's earlier discount on an article. Run by hand:
// bench_reglas_linea; KR_BENCH_ARTICULOS and KR_BENCH_LINEAS set smaller sizes. The goal is at
// most 2 ms per call in a Release build.
#include "Entorno.h"
#include "Fill.h"
#include "platform/ui/Controls.h"
#include "voucher/FrmMvVentas.h"
#include <benchmark/benchmark.h>

namespace {

int Tamano(const char* variable, int porDefecto) {
    const int n = qEnvironmentVariableIntValue(variable);
    return n > 0 ? n : porDefecto;
}

const int kArticulos = Tamano("KR_BENCH_ARTICULOS", smoke::Size(1000000, 1000));
const int kLineas = Tamano("KR_BENCH_LINEAS", smoke::Size(500000, 1000));
constexpr int kLineasPorCpte = 10;

QString Codigo(int i) { return QString("R%1").arg(i, 7, 10, QChar('0')).rightJustified(25, ' '); }

void Crece(ado::Connection& c) {
    FillInBatches(c, kArticulos, [](int i) {
        return QString("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, PRECIO1, TASAIVA, TALLEDEFAULT) "
                       "VALUES ('%1', 'Articulo %2', 'UN  ', 100, 21, '')\n")
            .arg(Codigo(i)).arg(i);
    });
    for (const char* talle : {"S", "M", "L"})
        c.Execute(QString("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, PRECIO1, TASAIVA, TALLEDEFAULT) "
                          "VALUES ('%1', 'Remera %2', 'UN  ', 100, 21, '%2')")
                      .arg((Codigo(500) .trimmed() + "|" + talle).rightJustified(25), talle));
    FillInBatches(c, kLineas / kLineasPorCpte, [](int i) {
        const QString id = QString("0001%1A").arg(i, 8, 10, QChar('0'));
        QString sql = QString("INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Fecha, Cuenta, Importe, "
                              "SUCURSAL, NUMERO, LETRA, ANULADA) VALUES ('FC  ', '%1', 0, '20250301', '%2', 100, '0001', "
                              "'%3', 'A', 0)\n")
                          .arg(id, QString::number(1 + i % 5), id.mid(4, 8));
        for (int l = 1; l <= kLineasPorCpte; ++l)
            sql += QString("INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Secuencia, "
                           "Cantidad, Importe, PorcDto) VALUES ('FC  ', '%1', 0, '%2', %3, 1, 100, %4)\n")
                       .arg(id, Codigo(1 + (i * 31 + l * 7919) % kArticulos)).arg(l).arg(l % 3 == 0 ? 5 : 0);
        return sql;
    });
}

BaseDemo& Base() {
    static BaseDemo base(Crece);
    return base;
}

void BM_VariantesDeTalle(benchmark::State& state) {
    Base();
    FrmMvVentas w;
    int i = 0;
    for (auto _ : state) {
        // One article of no family a call, then the family (its dialog answers at once).
        const QString codigo = (i++ % 10 == 0) ? Codigo(500).trimmed() : Codigo(1 + (i * 7919) % kArticulos).trimmed();
        benchmark::DoNotOptimize(w.verificaTalle(codigo));
    }
}
BENCHMARK(BM_VariantesDeTalle)->Unit(benchmark::kMillisecond);

void BM_DescuentoAnteriorDelCliente(benchmark::State& state) {
    Base();
    FrmMvVentas w;
    w.Campo("CUENTA")->SetText("2");
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(w.validaDescuentoArticulo(Codigo(1 + (i++ * 7919) % kArticulos).trimmed()));
}
BENCHMARK(BM_DescuentoAnteriorDelCliente)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return CorreBenchmarks(argc, argv); }
