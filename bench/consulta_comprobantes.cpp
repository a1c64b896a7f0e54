// The voucher query window on a grown shop: 1 000 000 stored vouchers (FC 45 %, TK 15 %, RM 15 %,
// NP 10 %, PR 5 %, NC 5 %, ND 3 %, OT 2 %) of 20 000 customers at four points of sale over five
// years, 5 % annulled, the newest 2 % of delivery notes, orders and quotations pending. Each case
// is timed from the call of ConsultaCptes (or of the next page) in the offscreen window to its
// page in the list; median and 90th percentile of 30 runs. SQLite always, PostgreSQL when
// KR_PG_HOST and the rest are set (eval "$(scripts/pg-cluster.sh start)"). Goal in a Release
// build: a median of at most 200 ms for every case on each engine; exit status 2 when one misses.
// KR_BENCH_COMPROBANTES sets a smaller shop, KR_BENCH_PLANES prints the engine's plan of each
// case's statement, KR_BENCH_SOLO=text measures only the cases whose name holds it. The shop is built once and kept (SQLite in KR_BENCH_DIR, PostgreSQL as the
// database kr_bench_consulta_cptes).
#include "Directo.h"
#include "Entorno.h"
#include "Fill.h"
#include "data/ModGlobal_Cfg.h"
#include "documents/FrmConsComprobantes.h"
#include "platform/vb/Currency.h"
#include <QElapsedTimer>
#include <QLineEdit>
#include <algorithm>

using directo::EngineTexts;
using directo::Env;

namespace {

const int kVales = smoke::On() ? 2000 : Env("KR_BENCH_COMPROBANTES", "1000000").toInt();
const int kCorridas = smoke::On() ? 1 : 30;
// Of the shop's rows and of its schema: a change of either rebuilds the kept server shop (the
// SQLite one is kept under a name of its schema version).
constexpr int kVersion = 2 * 1000 + esquema::kVersionPrograma;

// The type of voucher i, by its share of the shop.
const char* Tipo(int i) {
    const int p = static_cast<int>((static_cast<uint64_t>(i) * 2654435761u) % 100);
    return p < 45 ? "FC" : p < 60 ? "TK" : p < 75 ? "RM" : p < 85 ? "NP" : p < 90 ? "PR" : p < 95 ? "NC" : p < 98 ? "ND" : "OT";
}
// Customer 7 has 5 000 invoices, customer 8 fifty (the only "Quiroga"); the rest spread over 20 000.
QString Cuenta(int i) {
    if (i % (kVales / 5000 > 0 ? kVales / 5000 : 1) == 0 && std::string(Tipo(i)) == "FC") return "7";
    if (i % (kVales / 50 > 0 ? kVales / 50 : 1) == 2 && std::string(Tipo(i)) == "FC") return "8";
    return QString::number(100 + (static_cast<uint64_t>(i) * 40503u) % 20000);
}
QString Nombre(const QString& cuenta) { return cuenta == "8" ? "Zapateria Quiroga" : "Cliente " + cuenta; }
QString Numero(int i) { return QString("%1%2A").arg(1 + i % 4, 4, 10, QChar('0')).arg(i, 8, 10, QChar('0')); }
// Five years up to the day the shop is built.
const QDate kHoy = QDate::currentDate();
QDateTime Fecha(int i) { return QDateTime(kHoy.addDays(static_cast<qint64>(i) * 1826 / kVales - 1826), QTime(10, 0)); }
QString Dia(int atras) { return kHoy.addDays(-atras).toString("dd/MM/yyyy"); }
bool Pendiente(int i) {
    const std::string t = Tipo(i);
    return (t == "RM" || t == "NP" || t == "PR") && i > kVales - kVales / 50;
}

void Crece(ado::Connection& c) {
    QElapsedTimer t;
    t.start();
    c.Execute("DELETE FROM V_MV_CPTEINSUMOS\nDELETE FROM V_MV_CPTETAREAS\nDELETE FROM V_MV_CPTE");
    c.Execute("BEGIN TRANSACTION");
    const auto money = [](double v) { return QVariant::fromValue(vb::Currency::FromDouble(v)); };
    BulkLoad(c, "V_MV_CPTE",
             {"TC", "IdComprobante", "IdComplemento", "Fecha", "Cuenta", "Nombre", "Importe", "ANULADA", "FINALIZADA", "BLOQUEADA",
              "Complementario", "APROBADO", "FechaHora_Grabacion", "COMENTARIOS", "FECHAPREPARACION"},
             kVales, [&](int i, std::vector<vb::Variant>& v) {
                 const QString cuenta = Cuenta(i);
                 v = {QString(Tipo(i)).leftJustified(4), Numero(i), 0, Fecha(i), cuenta, Nombre(cuenta), money(100 + i % 9000),
                      i % 20 == 0 ? 1 : 0, Pendiente(i) ? 0 : 1, 0, 0, i % 3 == 0 ? 1 : 0, Fecha(i), QString("Venta"),
                      Pendiente(i) ? QVariant(Fecha(i)) : vb::Null()};
             });
    // The pending delivery notes' lines, which the pending list asks about.
    std::vector<int> remitos;
    for (int i = 1; i <= kVales; ++i)
        if (Pendiente(i) && std::string(Tipo(i)) == "RM") remitos.push_back(i);
    BulkLoad(c, "V_MV_CPTEINSUMOS", {"TC", "IdComprobante", "IdComplemento", "IdArticulo", "Secuencia", "Cantidad"},
             static_cast<int>(remitos.size()), [&](int k, std::vector<vb::Variant>& v) {
                 v = {QString("RM  "), Numero(remitos[static_cast<size_t>(k - 1)]), 0, QString("1001").rightJustified(25), 1, 2.0};
             });
    c.Execute("COMMIT TRANSACTION");
    c.Execute(QString("CREATE TABLE BENCH_GENERADO (COMPROBANTES int NOT NULL, VERSION int NOT NULL)\n"
                      "INSERT INTO BENCH_GENERADO (COMPROBANTES, VERSION) VALUES (%1, %2)").arg(kVales).arg(kVersion));
    std::fprintf(stderr, "  %d vouchers in %.0f s\n", kVales, t.elapsed() / 1000.0);
}

bool Hecha(ado::Connection& c) {
    if (smoke::On()) return false;
    try {
        ado::RecordsetPtr rs = c.Execute("SELECT COMPROBANTES, VERSION FROM BENCH_GENERADO");
        return !rs->EOF_() && rs->Fields(0).Value.toInt() == kVales && rs->Fields(1).Value.toInt() == kVersion;
    } catch (const vb::VbError&) {
        return false;
    }
}

struct Caso {
    QString nombre, tc, filtro, porNombre, porNumero;
    bool segunda = false;   // the second page, read as the operator reaches the end of the first
};

std::vector<Caso> Casos() {
    int fc = kVales / 2;
    while (std::string(Tipo(fc)) != "FC") ++fc;
    const QString un = Numero(fc);
    int rm = kVales;
    while (rm > 1 && !(Pendiente(rm) && std::string(Tipo(rm)) == "RM")) --rm;
    std::vector<Caso> c = {
        {"FC", "FC", "", "", ""},
        {"FC, second page", "FC", "", "", "", true},
        {"FC of a customer with 50", "FC", "CUENTA = '8'", "", ""},
        {"FC of a customer with 5000", "FC", "CUENTA = '7'", "", ""},
        {"FC of one month a year back", "FC", "FECHA >= '" + Dia(395) + "' AND FECHA < '" + Dia(365) + "'", "", ""},
        {"FC of the last year", "FC", "FECHA >= '" + Dia(365) + "'", "", ""},
        {"PR/PENDIENTES, 30 days", "PR/PENDIENTES", "", "", ""},
        {"RM/PENDIENTES of a customer", "RM/PENDIENTES", "CUENTA = '" + Cuenta(rm) + "' and   (ENCOMODATO = 0 OR ENCOMODATO IS NULL)", "", ""},
        {"number box, one voucher", "FC", "", "", un.left(12)},
        {"number box, a few hundred", "FC", "", "", "1234"},
        {"number box, 0001", "FC", "", "", "0001"},
        {"name box, rare", "FC", "", "Quiroga", ""},
        {"name box, common", "FC", "", "Cliente", ""},
    };
    return c;
}

// Median and 90th percentile in ms of a case; the plan of its statement with KR_BENCH_PLANES.
bool Mide(const char* motor, const Caso& c, EngineTexts* textos) {
    std::vector<double> tiempos;
    int filas = 0;
    QString sql;
    for (int r = 0; r < kCorridas; ++r) {
        FrmConsComprobantes d;
        d.TC = c.tc;
        d.filtro = c.filtro;
        if (!c.porNombre.isEmpty()) d.TxtNombre->setText(c.porNombre);
        if (!c.porNumero.isEmpty()) d.TxtNumero->setText(c.porNumero);
        QElapsedTimer t;
        if (c.segunda) {
            d.ConsultaCptes();
            t.start();
            d.Lista().Sigue();
        } else {
            t.start();
            d.ConsultaCptes();
        }
        tiempos.push_back(t.nsecsElapsed() / 1e6);
        filas = d.ListView1().Count();
        sql = d.Sentencia().Texto(FrmConsComprobantes::kFilasPorPagina + 1);
    }
    std::sort(tiempos.begin(), tiempos.end());
    const double mediana = tiempos[tiempos.size() / 2];
    const double p90 = tiempos[std::min(tiempos.size() - 1, tiempos.size() * 9 / 10)];
    const bool cumple = mediana <= 200;
    std::printf("%-10s %-34s median %7.1f ms  p90 %7.1f ms  %4d rows  %s\n", motor, qPrintable(c.nombre), mediana, p90, filas,
                cumple ? "ok" : "MISSED (goal 200 ms)");
    if (textos) {
        const ado::sql::Translator::EngineStatement s = textos->Statement(sql);
        const bool sqlite = QString(motor) == "SQLite";
        const ado::sql::RunResult plan = textos->backend().Run((sqlite ? "EXPLAIN QUERY PLAN " : "EXPLAIN ") + s.sql, s.values, true);
        std::printf("    %s\n", qPrintable(sql));
        for (const auto& row : plan.rows.rows) std::printf("      %s\n", qPrintable(row[sqlite ? 3 : 0].toString()));
    }
    std::fflush(stdout);
    return cumple || smoke::On();
}

bool Informa(const char* motor, const QString& pg, const QString& ruta) {
    ModGlobal::GrabaCfg("VigenciaPresupuestos", QString("30"));
    std::unique_ptr<EngineTexts> textos;
    if (!Env("KR_BENCH_PLANES").isEmpty()) textos = std::make_unique<EngineTexts>(pg, ruta);
    bool todo = true;
    const QString solo = Env("KR_BENCH_SOLO");
    for (const Caso& c : Casos())
        if (solo.isEmpty() || c.nombre.contains(solo)) todo = Mide(motor, c, textos.get()) && todo;
    return todo;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName("KR_V_MV_VENTAS");
    SilentOperator op;
    ui::SetOperator(&op);
    bool todo = true;
    {
        BaseGuardada base(QString("kr-bench-consulta-comprobantes-%1.db").arg(kVales), Crece);
        todo = Informa("SQLite", QString(), ModGlobal::gDB->gDbName) && todo;
        ModGlobal::gDB->gCnn.Close();
        ModGlobal::gDB->gOpenFlag = false;
    }
    if (!Env("KR_PG_HOST").isEmpty()) {
        const QString nombre = smoke::On() ? "kr_bench_consulta_cptes_smoke" : "kr_bench_consulta_cptes";
        DB_Dll& db = ModGlobal::gDB.Get();
        db.gCnn.CreateDatabase = true;
        db.gCnn.CheckLogin = false;
        db.gCnn.CommandTimeout = 0;
        db.gCnn.CursorLocation = ado::adUseClient;
        db.gCnn.Open(directo::PgConnectionText(nombre));
        db.gOpenFlag = true;
        if (!Hecha(db.gCnn)) {
            db.gCnn.Close();
            PGconn* admin = directo::PgConnect("postgres");
            PQclear(PQexec(admin, ("DROP DATABASE IF EXISTS " + nombre + " WITH (FORCE)").toUtf8().constData()));
            PQfinish(admin);
            const bool copiada = CopiaDemoPg(nombre);
            db.gCnn.Open(directo::PgConnectionText(nombre));
            std::fprintf(stderr, "building %s (once)...\n", qPrintable(nombre));
            if (!copiada) db.gCnn.Execute(LoteBaseDemo());
            Crece(db.gCnn);
            db.gCnn.Execute("EXEC sp_updatestats");
        }
        db.gEsAdmin = false;
        todo = Informa("PostgreSQL", nombre, QString()) && todo;
        db.gCnn.Close();
        db.gOpenFlag = false;
        if (smoke::On()) {
            PGconn* admin = directo::PgConnect("postgres");
            PQclear(PQexec(admin, ("DROP DATABASE IF EXISTS " + nombre + " WITH (FORCE)").toUtf8().constData()));
            PQfinish(admin);
        }
    }
    ui::SetOperator(nullptr);
    if (SilentOperator::errors) return 1;
    return todo ? 0 : 2;
}
