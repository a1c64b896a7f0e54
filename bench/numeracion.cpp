// The next voucher number and the next entry number, which run at every new voucher and every
// save, on the demo shop grown to 200 000 invoices and 1 000 000 entry lines: the invoice's
// number when its candidate stands, the same when the candidate is already booked (so the
// highest booked number is read), and the entry number of a month. Run by hand:
// bench_numeracion; the goal is at most 2 ms per call in a Release build.
#include "Entorno.h"
#include "Fill.h"
#include "accounting/ast.h"
#include "common/ModGlobal_Globales.h"
#include <benchmark/benchmark.h>

namespace {

const int kComprobantes = smoke::Size(200000, 200);
constexpr int kLineasPorComprobante = 5;

QString Ocho(int n) { return QString::number(n).rightJustified(8, '0'); }

// Invoices 1..200000 of branch 1, letter A, each with five entry lines in months 1 to 12.
void Crece(ado::Connection& c) {
    FillInBatches(c, kComprobantes, [](int i) {
        return QString("INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento) VALUES ('FC  ', '0001%1A', 0)\r\n")
            .arg(Ocho(i));
    });
    FillInBatches(c, kComprobantes * kLineasPorComprobante, [](int i) {
        const int cpte = (i - 1) / kLineasPorComprobante + 1;
        return QString("INSERT INTO MV_ASIENTOS (Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, Periodo, TC, "
                       "Sucursal, Numero, Letra, Tipo_Reg) VALUES (%1, %2, '1.1.01', %3, 2024, 'FC  ', '0001', '%4', "
                       "'A', 'VTAS')\r\n")
            .arg(cpte % 12 + 1).arg(cpte).arg(i).arg(Ocho(cpte));
    });
}

BaseDemo& Base() {
    static BaseDemo base(Crece);
    return base;
}

void Proximo(benchmark::State& state, int contador) {
    Base();
    ModGlobal::gDB->gCnn.Execute(QString("UPDATE V_TA_CPTE SET A_ULTIMO_NRO = %1 WHERE CODIGO = 'FC'").arg(contador));
    QString numero;
    for (auto _ : state) {
        QString tc = "FC", sucursal, letra = "A";
        bool modifica = false;
        ast::Obtener_Nro_Comprobante(tc, sucursal, numero, letra, modifica, true, "", "   1", false);
    }
    state.SetLabel(numero.toStdString());
}

void BM_ProximoNumeroCandidatoLibre(benchmark::State& state) { Proximo(state, kComprobantes + 1); }
BENCHMARK(BM_ProximoNumeroCandidatoLibre)->Unit(benchmark::kMillisecond);

void BM_ProximoNumeroCandidatoAsentado(benchmark::State& state) { Proximo(state, 1000); }
BENCHMARK(BM_ProximoNumeroCandidatoAsentado)->Unit(benchmark::kMillisecond);

void BM_NumeroDeAsiento(benchmark::State& state) {
    Base();
    int32_t nro = 0;
    for (auto _ : state) nro = ast::ObtieneNroAsiento(vb::Variant(3), vb::Variant(2024), vb::Variant(QString("VTAS")));
    state.SetLabel(std::to_string(nro));
}
BENCHMARK(BM_NumeroDeAsiento)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return CorreBenchmarks(argc, argv); }
