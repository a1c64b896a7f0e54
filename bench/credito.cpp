// The credit check run on leaving the account of a customer with an overall and a seller limit,
// on the demo shop grown to 2 000 customers and 50 000 stored vouchers (invoices, credit notes
// and their applications, cheques received), the balance read afresh each time. Run by hand:
// bench_credito; the goal is under 20 ms per check on the embedded engine.
#include "Entorno.h"
#include "Fill.h"
#include "data/ModGlobal_Configuracion.h"
#include "platform/ui/Controls.h"
#include "voucher/FrmMvVentas.h"
#include "voucher/inicio/FrmMvVentas_Opciones.h"
#include <benchmark/benchmark.h>

namespace {

const int kClientes = smoke::Size(2000, 50);
const int kComprobantes = smoke::Size(50000, 250);

QString Cliente(int i) { return QString("C%1").arg(i, 5, 10, QChar('0')); }

void Crece(ado::Connection& c) {
    FillInBatches(c, kClientes, [](int i) {
        return QString("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA, DADA_DE_BAJA, BLOQUEO) VALUES ('%1', "
                       "'Cliente %2', 'CL', 0, 0)\n"
                       "INSERT INTO MA_CUENTASADIC (CODIGO, IDVENDEDOR, IDVENDEDOR2, LIMITE_CREDITO, LIMITE_CREDITO2) "
                       "VALUES ('%1', '   1', '   2', 1000000, 500000)\n")
            .arg(Cliente(i))
            .arg(i);
    });
    // Every fifth voucher a credit note applied to the invoice before it; every tenth
    // voucher paid with a cheque.
    FillInBatches(c, kComprobantes, [](int i) {
        // Five vouchers in a row are of one customer.
        const QString cliente = Cliente(1 + (i / 5) % kClientes);
        const QString id = QString("0002%1A").arg(i, 8, 10, QChar('0'));
        const bool nc = i % 5 == 4;
        QString sql = QString("INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Cuenta, IdVendedor, SUCURSAL, "
                              "NUMERO, LETRA, Importe, Fecha) VALUES ('%1', '%2', 0, '%3', '   %4', '0002', '%5', "
                              "'A', %6, '20260301')\n")
                          .arg(nc ? "NC  " : "FC  ", id, cliente)
                          .arg(1 + i % 2)
                          .arg(i, 8, 10, QChar('0'))
                          .arg(100 + i % 50);
        if (nc)
            sql += QString("INSERT INTO MV_APLICACION (CUENTA, TC, IDCOMPROBANTE, TCO_ORIGEN, IDCOMPROBANTE_ORIGEN, "
                           "IMPORTE) VALUES ('%1', 'NC  ', '%2', 'FC  ', '%3', 50)\n")
                       .arg(cliente, id, QString("0002%1A").arg(i - 1, 8, 10, QChar('0')));
        if (i % 10 == 1)
            sql += QString("INSERT INTO MV_ASIENTOS (Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, TC, Sucursal, "
                           "Numero, Letra, [Debe-Haber], Importe, NroComprobanteBancario, ChPropio, Vencimiento, "
                           "CuentaOrigen) VALUES (3, %1, '1.1.01', 1, 'CBCT', '0002', '%2', 'X', 'D', 80, '%1', 0, "
                           "'20260420', '%3')\n")
                       .arg(i)
                       .arg(i, 8, 10, QChar('0'))
                       .arg(cliente);
        return sql;
    });
}

BaseDemo& Base() {
    static BaseDemo base(Crece);
    return base;
}

void BM_CreditoAlDejarLaCuenta(benchmark::State& state) {
    Base();
    FrmMvVentas w;
    voucher::LeeOpcionesVentana(w);
    w.Campo("Fecha")->SetText("15/03/2026");
    w.Campo("IdVendedor")->SetText("2");
    w.mTotales->mTotal = vb::Currency::FromInt(100);
    int i = 0;
    for (auto _ : state) {
        // The operator left the account: nothing cached.
        w.mCreditoExcedido = false;
        w.mSaldoObtenido = QStringLiteral("No Obtenido");
        benchmark::DoNotOptimize(w.CreditoExcedido(Cliente(1 + (i++ * 7) % kClientes)));
    }
    state.SetLabel("objetivo: menos de 20 ms por control");
}
BENCHMARK(BM_CreditoAlDejarLaCuenta)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return CorreBenchmarks(argc, argv, [] { Base(); }); }
