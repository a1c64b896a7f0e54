// The electronic-voucher service check that an electronic station waits for at every start: the
// demo shop in an embedded database (point of sale 0005, FC, ND and NC in letters A and B: six
// numbering questions), the tax-agency simulator on 127.0.0.1 over HTTP, the login ticket already
// cached. Reports the median of the checks (and the slowest). Run by hand:
// bench_consulta_estado_fe; the goal is a median under 150 ms in a Release build.
#include "Entorno.h"
#include "common/UtilIni.h"
#include "data/ModGlobal_Inicio.h"
#include "einvoice/ModFacturacionElectronica.h"
#include "einvoice/ServicioCAE.h"
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

// kr-afip-sim serving a folder of its own certificates on a free port, ended with the benchmark.
struct Simulador {
    QTemporaryDir carpeta;
    QProcess servir;
    QByteArray clave;
    int puerto = 0;

    bool Inicia() {
        QProcess certificados;
        certificados.start(KR_AFIP_SIM, {"certificados", "--carpeta", carpeta.path(), "--cuit", "30712345671"});
        if (!certificados.waitForFinished(30000) || certificados.exitCode() != 0) return false;
        clave = certificados.readAllStandardOutput();
        servir.start(KR_AFIP_SIM, {"servir", "--carpeta", carpeta.path(), "--puerto", "0"});
        QByteArray salida;
        while (!salida.contains('\n') && servir.waitForReadyRead(30000)) salida += servir.readAllStandardOutput();
        if (!salida.startsWith("PUERTO ")) return false;
        puerto = salida.mid(7, salida.indexOf('\n') - 7).trimmed().toInt();
        return puerto > 0;
    }
    ~Simulador() {
        servir.terminate();
        if (!servir.waitForFinished(5000)) servir.kill();
        servir.waitForFinished(5000);
    }
    // The station's [FacturaElectronica] pointed at it and the shop's key stored.
    void ApuntaEstacion() const {
        const UtilIni ini;
        const QString url = QString("http://127.0.0.1:%1").arg(puerto);
        ini.Escribe(ModGlobal::ArchivoIni(), "FacturaElectronica", "URL_WSAA", url + "/ws/services/LoginCms");
        ini.Escribe(ModGlobal::ArchivoIni(), "FacturaElectronica", "URL_WSFE", url + "/wsfev1/service.asmx");
        ini.Escribe(ModGlobal::ArchivoIni(), "FacturaElectronica", "CERTIFICADO", carpeta.path() + "/cliente.pem");
        ini.Escribe(ModGlobal::ArchivoIni(), "FacturaElectronica", "CUIT", "30712345671");
        secrets::SetSecret("FE_CLAVE_PRIVADA", QString::fromLatin1(clave));
    }
};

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
