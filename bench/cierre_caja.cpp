// The cash day's two waits at the counter, on a year of a busy counter (300 days of 400 vouchers,
// each a ticket with its entry and its receipt, on two boxes: about a million MV_ASIENTOS rows):
// the Z of one box on the last day (the balances, the close of the record and the day, the print
// rows; the report engine prints nothing) and the operating date's proposal (UltimaFecha).
// SQLite always, and PostgreSQL when KR_PG_HOST and the rest are set (eval "$(scripts/pg-cluster.sh
// start)"). Goals in a Release build: the Z at most 1 s, the proposal at most 100 ms.
// KR_BENCH_GRABACIONES sets the runs (60 by default, median reported).
#include "Directo.h"
#include "EnMotores.h"
#include "Entorno.h"
#include "Fill.h"
#include "cash/CierreAperturaCaja.h"
#include "cash/FrmFhOperativa.h"
#include "common/ModGlobal_Globales.h"
#include "common/MotorReportes.h"
#include <QDate>
#include <QElapsedTimer>
#include <algorithm>

using directo::Env;

namespace {

const int kDias = smoke::Size(300, 3);
const int kPorDia = smoke::Size(400, 10);
const QDate kPrimerDia(2025, 3, 1);

// An engine that prints nothing: the Z is measured without drawing.
class MotorMudo : public MotorReportesNoDisponible {
public:
    void Imprimir(const QString&, const QStringList&, const QString&, const QString&, const QStringList&,
                  const QStringList&) override {
        ++impresiones;
    }
    int impresiones = 0;
};

// Voucher n: its day, box and key.
QDate DiaDe(int n) { return kPrimerDia.addDays((n - 1) / kPorDia); }
QString CajaDe(int n) { return n % 2 ? QStringLiteral("   1") : QStringLiteral("   2"); }
QString NumeroDe(int n) { return QString("%1").arg(n, 8, 10, QChar('0')); }

void Crece(ado::Connection& c) {
    const int vouchers = kDias * kPorDia;
    BulkLoad(c, "V_MV_CPTE", {"TC", "IdComprobante", "IdComplemento", "Cuenta", "CondicionIva", "IdReparto", "Cotizacion",
                              "ANULADA", "FECHA"},
             vouchers, [](int n, std::vector<vb::Variant>& v) {
                 v = {QString("TK  "), "0007" + NumeroDe(n) + "B", 0, QString("1"), QString("   3"), 0, 1.0, false,
                      QDateTime(DiaDe(n), QTime(10, 0))};
             });
    // Eight rows a voucher: the ticket's summary, sales and VAT lines, its receipt in cash or by card.
    BulkLoad(c, "MV_ASIENTOS",
             {"Fecha", "Mes_Operativo", "NUMERO ASIENTO", "Cuenta", "Secuencia", "Debe-Haber", "Importe", "TC",
              "Sucursal", "Numero", "Letra", "IdCajas", "LIVA_TIPO", "LIVA_TOTAL", "LIVA_IMPIVA"},
             vouchers * 8, [](int i, std::vector<vb::Variant>& v) {
                 const int n = 1 + (i - 1) / 8, k = (i - 1) % 8;
                 const bool recibo = k >= 4;
                 const bool tarjeta = n % 5 == 0;
                 static const char* cuentas[] = {"1", "4.1.01", "4.1.02", "2.1.01", "1.1.01", "1", "1.1.02", "1"};
                 QString cuenta = cuentas[k];
                 if (k == 4 && tarjeta) cuenta = "1.1.02";
                 if (k == 6 && !tarjeta) cuenta = "1.1.01";
                 const bool debe = k == 0 || k == 4 || k == 6;
                 const QDate d = DiaDe(n);
                 v = {QDateTime(d, QTime(0, 0)), d.month(), n, cuenta, k + 1, QString(debe ? "D" : "H"),
                      k == 0 ? 1210.0 : 302.5, QString(recibo ? "CBCT" : "TK  "), QString("0007"), NumeroDe(n),
                      QString("B"), CajaDe(n), k == 0 ? vb::Variant(QString("VENTAS")) : vb::Variant(),
                      k == 0 ? 1210.0 : 0.0, k == 0 ? 210.0 : 0.0};
             });
}

double Mediana(std::vector<double>& t) {
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

bool Informa(const char* motor, int corridas) {
    MotorMudo mudo;
    SetMotorReportes(&mudo);
    ModGlobal::gCaja = "1";
    const QString dia = DiaDe(kDias * kPorDia).toString("dd/MM/yyyy");
    std::vector<double> z, propuesta;
    for (int r = 0; r < corridas; ++r) {
        QElapsedTimer t;
        t.start();
        QString caja;
        CierreAperturaCaja::ImprimeCierreZ(true, caja, dia, false);
        z.push_back(t.nsecsElapsed() / 1e9);
        FrmFhOperativa ventana;
        t.restart();
        ventana.UltimaFecha();
        propuesta.push_back(t.nsecsElapsed() / 1e9);
    }
    SetMotorReportes(nullptr);
    const bool bien = mudo.impresiones == corridas;
    const double tz = Mediana(z), tp = Mediana(propuesta);
    const bool cumple = tz <= 1.0 && tp <= 0.1;
    std::printf("%-10s Z of one box %8.1f ms (goal 1000 ms)  proposal %6.1f ms (goal 100 ms)  %s%s\n", motor,
                tz * 1000, tp * 1000, cumple ? "ok" : "MISSED", bien ? "" : "  NOT PRINTED");
    return (cumple || smoke::On()) && bien;
}

}  // namespace

int main(int argc, char** argv) {
    return CorreEnMotores(argc, argv, "kr-bench-cierre-caja.db", "kr_bench_cierre", Crece, Informa);
}
