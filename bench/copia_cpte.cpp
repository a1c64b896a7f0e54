// The copy of a stored delivery note into an invoice's article grid (ClsCmnCptes::
// AsignarDatosComprobante), on the demo shop grown to 500 000 stock movements and 50 000 voucher
// lines: a delivery note of 100 lines delivered in part (route -1, so each line asks what is
// still pending of its article), and one of 200 lines. SQLite always, and PostgreSQL when
// KR_PG_HOST and the rest are set (eval "$(scripts/pg-cluster.sh start)"). Goals in a Release
// build: 100 lines at most 0.5 s on SQLite and 1 s on PostgreSQL, and 200 lines at most 2.5 times
// the 100 (the views are read by key, never scanned per line). Run by hand: bench_copia_cpte;
// KR_BENCH_GRABACIONES sets the runs (60 by default, median reported).
#include "Directo.h"
#include "EnMotores.h"
#include "Entorno.h"
#include "Fill.h"
#include "common/UtilTexto.h"
#include "cpte/ColumnasGrillas.h"
#include "data/ModGlobal_Configuracion.h"
#include "platform/ui/GridModel.h"
#include "voucherdata/ClsCmnCptes.h"
#include <QElapsedTimer>
#include <algorithm>

using directo::Env;

namespace {

const int kVales = smoke::Size(5000, 20);          // stored vouchers of 10 lines each
const int kMovimientosPorLinea = smoke::Size(10, 2);
const int kArticulos = smoke::Size(2000, 200);

QString Codigo(int i) { return UtilTexto().Rellena(QString("B%1").arg(i, 5, 10, QChar('0')), 25); }
QString Clave(const char* pv, int n, const char* letra) {
    return QString("%1%2%3").arg(pv).arg(n, 8, 10, QChar('0')).arg(letra);
}

// Half the vouchers are delivery notes, half invoices made from them; every line moved stock.
void Crece(ado::Connection& c) {
    FillInBatches(c, kArticulos, [](int i) {
        return QString("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, IDTIPO, COSTO, TASAIVA, EXENTO) "
                       "VALUES ('%1', 'Articulo %2', 'UN  ', '   1', 10, 21, 0)\n")
            .arg(Codigo(i))
            .arg(i);
    });
    FillInBatches(c, kVales, [](int i) {
        const bool remito = i % 2;
        const QString id = Clave("0002", i, remito ? "R" : "A");
        QString origen = remito ? "NULL, NULL" : QString("'RM  ', '%1'").arg(Clave("0002", i - 1, "R"));
        return QString("INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Cuenta, CondicionIva, IdReparto, "
                       "Cotizacion, ANULADA, TCOrigen, ComprobanteOrigen) VALUES ('%1', '%2', 0, '21', '   1', 0, 1, 0, %3)\n")
            .arg(remito ? "RM  " : "FC  ", id, origen);
    });
    const int lineas = kVales * 10;
    BulkLoad(c, "V_MV_CPTEINSUMOS",
             {"TC", "IdComprobante", "IdComplemento", "IdArticulo", "Secuencia", "Descripcion", "IdUnidad",
              "IdUnidadBase", "Cantidad", "CantidadUD", "Importe", "Importe_S_IVA", "Total", "TotalFinal", "AlicIVA",
              "Exento"},
             lineas, [](int i, std::vector<vb::Variant>& v) {
                 const int vale = 1 + (i - 1) / 10;
                 const bool remito = vale % 2;
                 v = {QString(remito ? "RM  " : "FC  "), Clave("0002", vale, remito ? "R" : "A"), 0,
                      Codigo(1 + (i * 7) % kArticulos), i, QString("Linea"), QString("UN  "), QString("UN  "), 5.0, 1.0,
                      121.0, 100.0, 500.0, 605.0, 21.0, false};
             });
    BulkLoad(c, "V_MV_STOCK",
             {"TC", "IdComprobante", "IdComplemento", "Secuencia", "IdDeposito", "IdArticulo", "IdUnidad", "Cantidad",
              "CantidadUD", "IdUnidadBase", "ANULADO"},
             lineas * kMovimientosPorLinea, [](int i, std::vector<vb::Variant>& v) {
                 const int linea = 1 + (i - 1) / kMovimientosPorLinea;
                 const int vale = 1 + (linea - 1) / 10;
                 const bool remito = vale % 2;
                 v = {QString(remito ? "RM  " : "FC  "), Clave("0002", vale, remito ? "R" : "A"),
                      1 + (i - 1) % kMovimientosPorLinea, linea, QString("   1"), Codigo(1 + (linea * 7) % kArticulos),
                      QString("UN  "), -0.5, -0.5, QString("UN  "), false};
             });
    // The delivery notes copied: 100 and 200 lines of distinct articles, each delivered 3 of 10.
    for (int n : {100, 200}) {
        const QString id = Clave("0003", n, "R");
        c.Execute(QString("INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Cuenta, CondicionIva, IdReparto, "
                          "Cotizacion, ANULADA) VALUES ('RM  ', '%1', 0, '21', '   1', -1, 1, 0)")
                      .arg(id));
        FillInBatches(c, n, [&](int i) {
            return QString("INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Secuencia, "
                           "Descripcion, IdUnidad, IdUnidadBase, Cantidad, CantidadUD, Importe, Importe_S_IVA, Total, "
                           "TotalFinal, AlicIVA, Exento) VALUES ('RM  ', '%1', 0, '%2', %3, 'Linea', 'UN  ', 'UN  ', 10, "
                           "1, 121, 100, 1000, 1210, 21, 0)\n"
                           "INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, IdDeposito, IdArticulo, "
                           "IdUnidad, Cantidad, CantidadUD, IdUnidadBase, ANULADO) VALUES ('RM  ', '%1', 1, %3, '   1', "
                           "'%2', 'UN  ', -3, -3, 'UN  ', 0)\n")
                .arg(id, Codigo(i))
                .arg(i);
        });
    }
}

// The median time of copying the delivery note of n lines, in seconds; checks what it copied.
double Mide(int n, int corridas, bool& bien) {
    ClsCmnCptes cmn;
    std::vector<double> tiempos;
    for (int r = 0; r < corridas; ++r) {
        ui::GridModel g;
        g.SetCols(ColArticulos::Columnas);
        g.SetRows(2);
        g.SetFixedRows(1);
        int16_t reparto = 0;
        QString letra;
        QElapsedTimer t;
        t.start();
        cmn.AsignarDatosComprobante("RM", Clave("0003", n, "R"), "0", nullptr, &g, nullptr, false, nullptr, false,
                                    QString(), reparto, false, QString(), "FC", letra, false, QString());
        tiempos.push_back(t.nsecsElapsed() / 1e9);
        if (g.Rows() != n + 2 || g.TextMatrix(n, ColArticulos::Cantidad) != "7") bien = false;
    }
    std::sort(tiempos.begin(), tiempos.end());
    return tiempos[tiempos.size() / 2];
}

bool Informa(const char* motor, int corridas, double limite) {
    bool bien = true;
    const double cien = Mide(100, corridas, bien), doscientas = Mide(200, corridas, bien);
    const double razon = doscientas / cien;
    const bool cumple = cien <= limite && razon <= 2.5;
    std::printf("%-10s 100 lines %8.1f ms (goal %4.0f ms)  200 lines %8.1f ms  ratio %.2f (goal 2.5)  %s%s\n", motor,
                cien * 1000, limite * 1000, doscientas * 1000, razon, cumple ? "ok" : "MISSED",
                bien ? "" : "  WRONG LINES");
    return (cumple || smoke::On()) && bien;
}

}  // namespace

int main(int argc, char** argv) {
    // The server answers each line over the network: its goal is twice SQLite's.
    return CorreEnMotores(argc, argv, "kr-bench-copia-cpte.db", "kr_bench_copia", Crece,
                          [](const char* motor, int corridas) {
                              return Informa(motor, corridas, qstrcmp(motor, "SQLite") == 0 ? 0.5 : 1.0);
                          });
}
