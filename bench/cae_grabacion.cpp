// The CAE step of an electronic invoice's save, which the operator waits for on every electronic
// voucher while the save's transaction is open: the journal entry written and flushed, the
// request written and sent with the cached login ticket to the tax-agency simulator on 127.0.0.1
// over HTTP, the reply read, the entry rewritten as granted and flushed, the statements of the
// record built. Reports the median of the requests (and the slowest). Run by hand:
// bench_cae_grabacion; the goal is a median under 30 ms in a Release build.
#include "Entorno.h"
#include "Simulador.h"
#include "einvoice/ModFacturacionElectronica_Pendientes.h"
#include "einvoice/ServicioCAE.h"
#include <QElapsedTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

// Invoice B number `numero` of point of sale 5 to a final consumer: 1000 at 21 %.
einvoice::SolicitudCAE Factura(int64_t numero) {
    einvoice::SolicitudCAE s;
    s.TC = QStringLiteral("FC");
    s.IdComprobante = QStringLiteral("0005%1B").arg(numero, 8, 10, QLatin1Char('0'));
    s.Letra = QStringLiteral("B");
    s.PtoVta = 5;
    s.CbteTipo = 6;
    s.CbteDesde = s.CbteHasta = numero;
    s.CbteFch = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    s.ImpTotal = vb::Currency::Parse(QStringLiteral("1210"));
    s.ImpNeto = vb::Currency::Parse(QStringLiteral("1000"));
    s.ImpIVA = vb::Currency::Parse(QStringLiteral("210"));
    s.Iva = {{5, s.ImpNeto, s.ImpIVA}};
    s.MonId = QStringLiteral("PES");
    s.CondicionIVAReceptorId = 5;
    return s;
}

void BM_CAEConTicketGuardado(benchmark::State& state) {
    static BaseDemo base;
    static Simulador sim;
    if (sim.puerto == 0 && !sim.Inicia()) {
        state.SkipWithError("kr-afip-sim did not start");
        return;
    }
    sim.ApuntaEstacion();
    // The login before the batch, outside the figures: the ticket is cached from here on.
    if (!einvoice::PreparaCAE().isEmpty()) {
        state.SkipWithError("the login failed");
        return;
    }
    const int muestras = smoke::Size(60, 2);
    int64_t numero = 0;
    for (auto _ : state) {
        std::vector<double> tiempos;
        for (int i = 0; i < muestras; ++i) {
            const einvoice::SolicitudCAE s = Factura(++numero);
            QElapsedTimer t;
            t.start();
            const einvoice::RespuestaCAE r = einvoice::SolicitaCAE(s);
            tiempos.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
            if (!r.otorgado) {
                std::fprintf(stderr, "refused: %s\n", qPrintable(r.motivo));
                state.SkipWithError("a CAE was refused");
                return;
            }
            einvoice::CAERegistrado(s);   // as the save does once the record is stored
        }
        std::sort(tiempos.begin(), tiempos.end());
        state.counters["mediana_ms"] = tiempos[tiempos.size() / 2];
        state.counters["maximo_ms"] = tiempos.back();
        std::fprintf(stderr, "CAE step with a cached ticket: median %.1f ms (goal < 30 ms), slowest %.1f ms\n",
                     tiempos[tiempos.size() / 2], tiempos.back());
    }
}
BENCHMARK(BM_CAEConTicketGuardado)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return CorreBenchmarks(argc, argv); }
