// The electronic-voucher service check that an electronic station waits for at every start: the
// demo shop in an embedded database (point of sale 0005, FC, ND and NC in letters A and B: six
// numbering questions), the tax-agency simulator on 127.0.0.1 over HTTP, the login ticket already
// cached. Reports the median of the checks (and the slowest). Run by hand:
// bench_consulta_estado_fe; the goal is a median under 150 ms in a Release build.
#include "Entorno.h"
#include "Simulador.h"
#include "einvoice/ModFacturacionElectronica.h"
#include "einvoice/ServicioCAE.h"
#include <QElapsedTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

// One check, in ms; false when it warned (the benchmark then measures nothing worth a figure).
bool Verifica(double& ms) {
    QElapsedTimer t;
    t.start();
    ModFacturacionElectronica::ConsultaEstadoFE();
    ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
    const QStringList lineas = einvoice::UltimosMensajes();
    if (!lineas.isEmpty() && lineas.last() == QStringLiteral("Verificación terminada sin advertencias") &&
        lineas.filter(QStringLiteral(" 0005: último autorizado ")).size() == 6)
        return true;
    std::fprintf(stderr, "the check warned:\n%s\n", qPrintable(lineas.join('\n')));
    return false;
}

void BM_ConsultaEstadoFEConTicketGuardado(benchmark::State& state) {
    // The demo's electronic point of sale, with its booklets of FC, ND and NC in A and B.
    static BaseDemo base([](ado::Connection& c) {
        c.Execute("UPDATE TA_CONFIGURACION SET Valor = '0005' WHERE Clave = 'PV_eFactura'");
    });
    static Simulador sim;
    if (sim.puerto == 0 && !sim.Inicia()) {
        state.SkipWithError("kr-afip-sim did not start");
        return;
    }
    sim.ApuntaEstacion();
    double ms = 0;
    if (!Verifica(ms)) {   // the login, outside the figures: the ticket is cached from here on
        state.SkipWithError("the first check warned");
        return;
    }
    const int muestras = smoke::Size(40, 1);
    for (auto _ : state) {
        std::vector<double> tiempos;
        for (int i = 0; i < muestras; ++i) {
            if (!Verifica(ms)) {
                state.SkipWithError("a check warned");
                return;
            }
            tiempos.push_back(ms);
        }
        std::sort(tiempos.begin(), tiempos.end());
        state.counters["mediana_ms"] = tiempos[tiempos.size() / 2];
        state.counters["maximo_ms"] = tiempos.back();
        std::fprintf(stderr, "service check with a cached ticket: median %.1f ms (goal < 150 ms), slowest %.1f ms\n",
                     tiempos[tiempos.size() / 2], tiempos.back());
    }
}
BENCHMARK(BM_ConsultaEstadoFEConTicketGuardado)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return CorreBenchmarks(argc, argv); }
