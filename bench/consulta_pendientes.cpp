// The voucher query window's list of a customer's pending delivery notes (FrmConsComprobantes with
// "RM/PENDIENTES" and the condition F8 gives it), on the demo shop grown to 50 000 stored vouchers
// of which 2 000 are pending delivery notes, 200 of them of customer 21. SQLite always, and
// PostgreSQL when KR_PG_HOST and the rest are set (eval "$(scripts/pg-cluster.sh start)"). Goal in
// a Release build: the list shown in at most 0.3 s on each engine. Run by hand:
// bench_consulta_pendientes; KR_BENCH_GRABACIONES sets the runs (60 by default, median reported).
#include "Directo.h"
#include "EnMotores.h"
#include "Entorno.h"
#include "Fill.h"
#include "documents/FrmConsComprobantes.h"
#include <QElapsedTimer>
#include <algorithm>

using directo::Env;

namespace {

const int kVales = smoke::Size(50000, 500);
const int kCadaPendiente = 25;    // one voucher in 25 is a pending delivery note
const int kCadaDelCliente = 10;   // one pending note in 10 is customer 21's
const QString kFiltro = " CUENTA = '21' and   (ENCOMODATO = 0 OR ENCOMODATO IS NULL)";

// Pending delivery notes, finished ones and invoices, of many customers.
void Crece(ado::Connection& c) {
    FillInBatches(c, kVales, [](int i) {
        const bool pendiente = i % kCadaPendiente == 0;
        const bool remito = pendiente || i % 2;
        const QString cuenta = pendiente && (i / kCadaPendiente) % kCadaDelCliente == 0 ? "21" : QString::number(100 + i % 500);
        return QString("INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Fecha, Cuenta, Nombre, Importe, "
                       "ANULADA, FINALIZADA, BLOQUEADA, Complementario, EnComodato, FechaHora_Grabacion, COMENTARIOS) "
                       "VALUES ('%1', '0004%2%3', 0, '20250102', '%4', 'Cliente %4', 1000, 0, %5, 0, 0, 0, "
                       "'20250102 10:00', 'Entrega')\n")
            .arg(remito ? "RM  " : "FC  ")
            .arg(i, 8, 10, QChar('0'))
            .arg(remito ? "R" : "A", cuenta, pendiente ? "0" : "1");
    });
}

// The median time of the list's query run, in seconds; checks how many rows it listed.
double Mide(int corridas, bool& bien) {
    const int esperadas = kVales / kCadaPendiente / kCadaDelCliente;
    std::vector<double> tiempos;
    for (int r = 0; r < corridas; ++r) {
        FrmConsComprobantes d;
        d.TC = "RM/PENDIENTES";
        d.filtro = kFiltro;
        QElapsedTimer t;
        t.start();
        d.ConsultaCptes();
        tiempos.push_back(t.nsecsElapsed() / 1e9);
        // The list shows the first page only.
        if (d.ListView1().Count() < std::min(esperadas, FrmConsComprobantes::kFilasPorPagina)) bien = false;
    }
    std::sort(tiempos.begin(), tiempos.end());
    return tiempos[tiempos.size() / 2];
}

bool Informa(const char* motor, int corridas) {
    bool bien = true;
    const double s = Mide(corridas, bien);
    const bool cumple = s <= 0.3;
    std::printf("%-10s %d pending of %d vouchers, customer's list %8.1f ms (goal 300 ms)  %s%s\n", motor,
                kVales / kCadaPendiente, kVales, s * 1000, cumple ? "ok" : "MISSED", bien ? "" : "  WRONG ROWS");
    return (cumple || smoke::On()) && bien;
}

}  // namespace

int main(int argc, char** argv) {
    return CorreEnMotores(argc, argv, "kr-bench-consulta-pendientes.db", "kr_bench_pendientes", Crece, Informa);
}
