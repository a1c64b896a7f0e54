// The save of a 50-line sale of the demo shop by ActualizarDatos on a window that is never shown:
// header, 50 article lines, their stock movements and the sales entry; a second case paid in
// cash, with its receipt and collection entry. Each save beside the same statements it sent, as
// the engine runs them (prepared once, bound, the layer's pragmas): its batch in one transaction,
// and for the whole save also every other batch it gave the connection (its reads, the writes
// after the commit) in one transaction before it, in one exchange each on the server.
// Goals, in a Release build on SQLite: the median save under 20 ms, and the layer's run of the
// batch (from its sending to its commit) within 1.2 times the engine alone. On PostgreSQL
// (KR_PG_HOST and the rest set, eval "$(scripts/pg-cluster.sh start)") the same figures are
// printed without a goal, and after them the round trips of one save of each case at 10, 50
// and 200 lines.
// Run by hand: bench_grabar_cpte (KR_BENCH_GRABACIONES sets the runs of each case, 60 by default;
// KR_BENCH_SENTENCIAS set prints every batch the last save of each case gave the connection;
// KR_BENCH_COSTOS set prints the engine alone's time by statement; KR_BENCH_MOTOR=SQLite or
// PostgreSQL times that engine alone; KR_BENCH_LARGOS=n gives the tickets n lengths in turn).
#include "Entorno.h"
#include "Directo.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "data/DB_Dll.h"
#include "einvoice/ModFacturacionElectronica.h"
#include "payment/FrmMvVentasTotales.h"
#include "payment/ModMediosDePago.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/SqlBatch.h"
#include "platform/db/SqlTokenizer.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/vb/Conversions.h"
#include "platform/db/Catalog.h"
#include "voucher/FrmMvVentas.h"
#include "voucher/ServiciosVentana.h"
#include "voucher/grabacion/GrabacionCpte.h"
#include "voucher/inicio/FrmMvVentas_Opciones.h"
#include "cpte/ColumnasGrillas.h"
#include "voucherdata/clsTotales.h"
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <ctime>

namespace {

using namespace directo;
using vb::Currency;
namespace A = ColArticulos;
namespace MP = ColMediosPago;

struct Articulo { QString codigo, descripcion; Currency precio, costo; };

// The demo's plain articles; those made of components first when `insumosPrimero` (so that a
// ticket of any length has one).
std::vector<Articulo> Articulos(bool insumosPrimero = false) {
    std::vector<Articulo> out;
    ado::RecordsetPtr rs = ModGlobal::gDB->gCnn.Execute(
        QString("SELECT IDARTICULO, DESCRIPCION, PRECIO1, COSTO FROM V_MA_ARTICULOS a WHERE USALOTE = 0 AND USASERIE = 0 "
                "AND TASAIVA = 21 ORDER BY ") +
        (insumosPrimero ? "CASE WHEN EXISTS (SELECT * FROM V_MA_INSUMOS i WHERE i.IDARTICULO = a.IDARTICULO) THEN 0 ELSE 1 END, "
                        : "") +
        "IDARTICULO");
    for (; !rs->EOF_(); rs->MoveNext())
        out.push_back({rs->Fields(0).Value.toString(), rs->Fields(1).Value.toString(), vb::CCur(rs->Fields(2).Value),
                       vb::CCur(rs->Fields(3).Value)});
    return out;
}

// A ticket of the final consumer with `lineas` lines of the demo's articles (one each, in turn),
// its totals as the totals window leaves them; paid in cash when `contado`.
void Venta(FrmMvVentas& w, const std::vector<Articulo>& articulos, bool contado, int lineas = 50) {
    voucher::LeeOpcionesVentana(w);
    for (auto [grilla, columnas] : {std::pair{w.MSFlexGrid2, int(A::Columnas)}, std::pair{w.MSFlexGrid1, int(ColTareas::Columnas)},
                                    std::pair{w.MSFlexGrid3, int(ColOtrosConceptos::Columnas)}}) {
        grilla->SetCols(columnas);
        grilla->SetRows(1);
        grilla->SetFixedRows(1);
    }
    w.CmbTC->Clear();
    w.CmbTC->AddItem("Ticket TK  ");
    w.CmbTC->SetListIndex(0, false);
    for (auto [campo, texto] : std::initializer_list<std::pair<const char*, QString>>{
             {"FECHA", "15/03/2024"}, {"SUCURSAL", "0001"}, {"LETRA", "B"}, {"CUENTA", "1"},
             {"NOMBRE", "Consumidor Final"}, {"CONDICIONIVA", "5"}, {"IdMotivoVta", "1"},
             {"CLASEPR", "1"}, {"IdVendedor", "1"}, {"IdLista", "1"}, {"IdDeposito", "1"}}) {
        if (ui::TextBox* t = w.Campo(campo)) t->SetText(texto);
    }
    // Cash, or thirty days.
    w.Campo("IDCOND_CPRA_VTA")->SetText(contado ? "1" : "2");
    ui::GridModel& g = *w.MSFlexGrid2;
    Currency total;
    for (int k = 0; k < lineas; ++k) {
        const Articulo& a = articulos[static_cast<size_t>(k) % articulos.size()];
        const int fila = g.Rows();
        g.SetRows(fila + 1);
        const auto pon = [&](int columna, const QString& texto) { g.SetTextMatrix(fila, columna, texto); };
        pon(A::IdArticulo, a.codigo);
        pon(A::Descripcion, a.descripcion);
        pon(A::IdLista, "1");
        pon(A::IdUnidad, "UN");
        pon(A::IdUnidadBase, "UN");
        pon(A::IdDeposito, "1");
        pon(A::Cantidad, "1");
        pon(A::Coeficiente, "1");
        pon(A::Importe, vb::CStr(a.precio));
        pon(A::Total, vb::CStr(a.precio));
        pon(A::ImporteSinIva, vb::CStr(a.precio * 0.82644628));
        pon(A::AlicIva, "21");
        pon(A::Exento, "0");
        pon(A::Costo, vb::CStr(a.costo));
        total += a.precio;
    }
    w.mMotivoStockDefault = "   1";
    clsTotales& t = *w.mTotales;
    t.mTotal = total;
    t.mNetoGravado = total * 0.82644628;
    t.mImporteIVA = total - t.mNetoGravado;
    // The sales entry's credit: the articles' net (they carry no account of their own).
    t.mRepuestosSinIVA = t.mNetoGravado;
    t.mTienePagos = contado;
    t.mTotalCobrado = contado ? total : Currency();
    if (!contado) return;
    t.FrmMvVTotales = std::make_unique<FrmMvVentasTotales>();
    t.FrmMvVTotales->AseguraCarga();
    ui::GridModel& p = *t.FrmMvVTotales->MSFlexGrid2;
    ModMediosDePago::InicializaGridsMP(p, t.FrmMvVTotales.get());
    p.SetRows(2);
    p.SetTextMatrix(1, MP::Cpte, "1");
    p.SetTextMatrix(1, MP::Descripcion, "Caja");
    p.SetTextMatrix(1, MP::Importe, vb::CStr(total));
}

// The statements of a batch as the engine runs them (the transaction's own statements left out),
// added to `out`. Those the engine alone cannot be given as they are (none in a save's batch;
// among its other batches, statements the layer answers itself, such as a transaction's count)
// are counted in `*omitidas` when given, else stop the benchmark.
void Motor(ado::sql::Translator& traductor, ado::sql::Backend* motor, const QString& lote,
           std::vector<ado::sql::Translator::EngineStatement>& out, int* omitidas = nullptr) {
    ado::sql::TokenizeResult tr = ado::sql::Tokenize(lote);
    for (const ado::sql::Statement& s : ado::sql::SplitBatch(tr.tokens)) {
        if (s.kind == ado::sql::StmtKind::Begin || s.kind == ado::sql::StmtKind::Commit ||
            s.kind == ado::sql::StmtKind::Rollback)
            continue;
        const QString texto = ado::sql::Render(s.tokens, '[', ']');
        // The transaction's count is answered by the layer's own session where it can.
        if (omitidas && texto.contains("@@TRANCOUNT", Qt::CaseInsensitive)) { ++*omitidas; continue; }
        ado::sql::Translator::EngineStatement e = traductor.ForEngine(texto, motor);
        if (!e.error.isEmpty() || e.sql.isEmpty()) {
            if (omitidas) { ++*omitidas; continue; }
            std::fprintf(stderr, "bench_grabar_cpte: %s\n%s\n", qPrintable(e.error), qPrintable(texto));
            std::exit(1);
        }
        out.push_back(std::move(e));
    }
}
std::vector<ado::sql::Translator::EngineStatement> Motor(ado::sql::Translator& traductor, ado::sql::Backend* motor,
                                                         const QString& lote) {
    std::vector<ado::sql::Translator::EngineStatement> out;
    Motor(traductor, motor, lote, out);
    return out;
}

// The program's services, keeping the batch each save sends and how long it took, from its
// sending to its commit (the steps after the commit write in transactions of their own).
class ServiciosConReloj : public voucher::ServiciosPrograma {
public:
    ServiciosConReloj(QString& lote, qint64& duracion) : lote_(lote), duracion_(duracion) {}
    void EjecutaLote(voucher::GrabacionCpte& g) override {
        lote_ = g.Batch;
        QElapsedTimer reloj;
        reloj.start();
        ServiciosPrograma::EjecutaLote(g);
        duracion_ = reloj.nsecsElapsed();
    }

private:
    QString& lote_;
    qint64& duracion_;
};

struct Motores {
    QString nombre;
    QString capa;                  // the layer's connection text
    QString rutaMotor, baseMotor;  // the engine alone: a copy of the database (file or server database)
};

// The round trips of one save of a ticket of `lineas` lines, numbered `numero`, on a window of
// its own, and how many statements it gave the connection besides its batch (those the layer
// answered from what the save had read are not given).
std::pair<long long, long long> ViajesDeUnaGrabacion(const std::vector<Articulo>& articulos, bool contado, int lineas,
                                                     int numero) {
    ado::Connection& cn = ModGlobal::gDB->gCnn;
    QString lote;
    qint64 duracion = 0;
    ServiciosConReloj servicios(lote, duracion);
    FrmMvVentas w;
    w.FijaServicios(servicios);
    Venta(w, articulos, contado, lineas);
    w.Campo("NUMERO")->SetText(QString::number(numero).rightJustified(8, '0'));
    QStringList lotes;
    cn.WatchBatches([&](const QString& texto, const std::vector<vb::Variant>*) { lotes << texto; });
    const long long antes = cn.RoundTrips();
    w.ActualizarDatos();
    const long long viajes = cn.RoundTrips() - antes;
    cn.WatchBatches({});
    if (w.mCampoConError || lote.isEmpty()) {
        std::fprintf(stderr, "bench_grabar_cpte: the save of %d lines was refused\n", lineas);
        std::exit(1);
    }
    long long sentencias = 0;
    for (const QString& texto : lotes) {
        if (lote.endsWith(texto)) continue;   // the batch, maybe without its BEGIN
        for (const ado::sql::Statement& s : ado::sql::SplitBatch(ado::sql::Tokenize(texto).tokens))
            if (s.kind != ado::sql::StmtKind::Begin && s.kind != ado::sql::StmtKind::Commit &&
                s.kind != ado::sql::StmtKind::Rollback)
                ++sentencias;
    }
    return {viajes, sentencias};
}

// What the figures' table says beside itself: the round trips of a save at 10, 50 and 200 lines.
QStringList gViajes;

// The CPU this thread used so far, in milliseconds: a save's time less it is the time it waited
// for the engine.
double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double Mediana(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// Runs `corridas` saves of one case through the window and, in turn, their batches on the engine
// alone (each a voucher number of its own, the same on both sides).
void Caso(const Motores& m, bool contado, int corridas) {
    DB_Dll& db = ModGlobal::gDB.Get();
    if (db.gCnn.State() != ado::adStateClosed) db.gCnn.Close();
    db.OpenServerADODB(false, ado::adUseClient, m.capa, false, true);
    ModGlobal::gUsuarioLogeado = "cajero";
    ModGlobal::gUNegocio = "   1";
    ModFacturacionElectronica::gEsElectronica = false;
    std::unique_ptr<Direct> directo = m.baseMotor.isEmpty() ? std::unique_ptr<Direct>(new SqliteDirect(m.rutaMotor))
                                                           : std::unique_ptr<Direct>(new PgDirect(m.baseMotor));
    auto motor = m.baseMotor.isEmpty()
                     ? ado::sql::MakeSqliteBackend()
                     : ado::sql::MakePostgresBackend(Env("KR_PG_HOST"), Env("KR_PG_PORT", "5432").toInt(), m.baseMotor,
                                                     Env("KR_PG_USER"), PgCredential());
    ado::sql::EngineError error;
    motor->Open(m.rutaMotor, false, error);
    ado::sql::Catalog catalogo(*motor);
    ado::sql::Translator traductor(motor->Dialecto(), catalogo, motor->DatabaseName());

    const std::vector<Articulo> articulos = Articulos();
    QString lote;
    QElapsedTimer reloj;
    qint64 duracionLote = 0;
    ServiciosConReloj servicios(lote, duracionLote);
    FrmMvVentas w;
    w.FijaServicios(servicios);
    Venta(w, articulos, contado);
    // Every other batch the save gives the connection (its reads, the writes after the commit),
    // so that the engine alone runs all the save's statements.
    QStringList otros;
    db.gCnn.WatchBatches([&](const QString& texto, const std::vector<vb::Variant>* valores) {
        if (valores) {
            std::fprintf(stderr, "bench_grabar_cpte: a batch with bound values, which this benchmark does not replay\n");
            std::exit(1);
        }
        otros << texto;
    });
    int omitidas = 0;
    size_t sentenciasOtras = 0;
    std::vector<double> grabacion, loteCapa, loteMotor, todoMotor, cpuCapa;
    const int base = contado ? 5000 : 1000;
    const int kCalienta = smoke::Size(5, 1);
    // KR_BENCH_LARGOS=n: the tickets take n lengths in turn around 50 lines (each text the
    // server sees again only every n saves, as at a counter), instead of 50 lines each.
    const int largos = qMax(0, Env("KR_BENCH_LARGOS", "0").toInt());
    for (int i = 0; i < corridas + kCalienta; ++i) {
        if (largos > 0) Venta(w, articulos, contado, 50 - largos / 2 + i % largos);
        w.Campo("NUMERO")->SetText(QString::number(base + i).rightJustified(8, '0'));
        lote.clear();
        const auto capa = [&] {
            const double cpu = CpuMs();
            reloj.start();
            w.ActualizarDatos();
            const qint64 fin = reloj.nsecsElapsed();
            const double cpuSave = CpuMs() - cpu;
            if (w.mCampoConError || lote.isEmpty()) {
                std::fprintf(stderr, "bench_grabar_cpte: the save of %s was refused\n", qPrintable(w.Campo("NUMERO")->Text()));
                std::exit(1);
            }
            if (i >= kCalienta) {
                grabacion.push_back(fin / 1e6);
                cpuCapa.push_back(cpuSave);
                loteCapa.push_back(duracionLote / 1e6);
            }
        };
        // The layer saves; then the engine alone runs the batch the layer sent, on its own copy
        // of the database (which every earlier run left as the layer's).
        otros.clear();
        capa();
        const std::vector<ado::sql::Translator::EngineStatement> sentencias = Motor(traductor, motor.get(), lote);
        std::vector<ado::sql::Translator::EngineStatement> resto;
        omitidas = 0;
        for (const QString& texto : otros)
            if (!lote.endsWith(texto)) Motor(traductor, motor.get(), texto, resto, &omitidas);   // the batch, maybe without its BEGIN
        sentenciasOtras = resto.size();
        // The other statements in one transaction (one exchange on the server), then the batch.
        QElapsedTimer t;
        t.start();
        directo->Transaction(resto);
        const qint64 otras = t.nsecsElapsed();
        t.start();
        directo->Transaction(sentencias);
        const qint64 delLote = t.nsecsElapsed();
        if (i >= kCalienta) {
            loteMotor.push_back(delLote / 1e6);
            todoMotor.push_back((otras + delLote) / 1e6);
        }
    }
    db.gCnn.WatchBatches({});
    if (!qEnvironmentVariableIsEmpty("KR_BENCH_SENTENCIAS")) {
        std::fprintf(stderr, "  the batches of one save, %s %s:\n", qPrintable(m.nombre), contado ? "in cash" : "on account");
        for (const QString& texto : otros) std::fprintf(stderr, "    %s\n", qPrintable(QString(texto).replace('\n', ' ').replace('\r', ' ')));
    }
    const double g = Mediana(grabacion), l = Mediana(loteCapa), d = Mediana(loteMotor), todo = Mediana(todoMotor);
    const double cpu = Mediana(cpuCapa);
    const bool sqlite = m.baseMotor.isEmpty();
    const QString caso = contado ? "50 lines, paid in cash" : "50 lines, on account";
    gResults.push_back({m.nombre, caso + ": save by ActualizarDatos", sqlite ? "< 20 ms" : "", g, todo, !sqlite || g < 20});
    gResults.push_back({m.nombre, caso + ": its batch through the layer", sqlite ? "<= 1.2 x engine" : "", l, d,
                        !sqlite || l <= 1.2 * d});
    std::fprintf(stderr,
                 "  %s %s: save %.3f ms (of them %.3f ms the program's own CPU), batch %.3f ms, engine %.3f ms (%zu "
                 "statements); all the save's statements on the engine %.3f ms (%zu more, %d the engine alone was not given)\n",
                 qPrintable(m.nombre), qPrintable(caso), g, cpu, l, d, Motor(traductor, motor.get(), lote).size(), todo,
                 sentenciasOtras, omitidas);
    if (!sqlite) {
        // Each after the timed saves (which warmed the catalogue and the statements), every
        // ticket with an article made of components.
        QStringList viajes, sentencias;
        int numero = base + corridas + kCalienta;
        const std::vector<Articulo> mezcla = Articulos(true);
        // A smoke run counts them on tickets of a tenth of the lines.
        const std::vector<int> largos = smoke::On() ? std::vector<int>{1, 5, 20} : std::vector<int>{10, 50, 200};
        QStringList nombres;
        for (int lineas : largos) {
            const auto [v, n] = ViajesDeUnaGrabacion(mezcla, contado, lineas, numero++);
            viajes << QString::number(v);
            sentencias << QString::number(n);
            nombres << QString::number(lineas);
        }
        gViajes << QString("%1 round trips of a save, %2, at %3 lines: %4")
                       .arg(m.nombre, contado ? "paid in cash" : "on account", nombres.join(", "), viajes.join(' '));
        gViajes << QString("%1 statements of a save besides its batch, %2, at %3 lines: %4")
                       .arg(m.nombre, contado ? "paid in cash" : "on account", nombres.join(", "), sentencias.join(' '));
    }
    db.gCnn.Close();
    db.gOpenFlag = false;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName("KR_V_MV_VENTAS");
    SilentOperator op;
    ui::SetOperator(&op);
    const int corridas = smoke::On() ? 1 : qMax(5, Env("KR_BENCH_GRABACIONES", "60").toInt());
    std::vector<Motores> motores;
    // SQLite: the demo shop, and a copy of it for the engine alone.
    BaseDemo demo;
    {
        DB_Dll& db = ModGlobal::gDB.Get();
        db.gCnn.Close();
        db.gOpenFlag = false;
    }
    const QString ruta = demo.carpeta.path() + "/demo.db", rutaMotor = demo.carpeta.path() + "/motor.db";
    QFile::copy(ruta, rutaMotor);
    motores.push_back({"SQLite", "Server=(local);Database=" + ruta + ";UId=cajero;Pwd=" + BaseDemo::kClave + ";", rutaMotor,
                       QString()});
    if (!Env("KR_PG_HOST").isEmpty()) {
        // The server: the demo shop made anew, and a copy of it for the engine alone.
        const QString capa = "kr_bench_grabar", motor = "kr_bench_grabar_motor";
        PGconn* admin = PgConnect("postgres");
        for (const QString& base : {capa, motor})
            PQclear(PQexec(admin, ("DROP DATABASE IF EXISTS " + base + " WITH (FORCE)").toUtf8().constData()));
        const QString conexion = PgConnectionText(capa);
        if (!CopiaDemoPg(capa)) {
            ado::Connection cn;
            cn.CreateDatabase = true;
            cn.CheckLogin = false;
            cn.CommandTimeout = 0;
            cn.Open(conexion);
            cn.Execute(LoteBaseDemo());
        }
        PQclear(PQexec(admin, ("CREATE DATABASE " + motor + " TEMPLATE " + capa).toUtf8().constData()));
        PQfinish(admin);
        motores.push_back({"PostgreSQL", conexion, QString(), motor});
    }
    // KR_BENCH_MOTOR names the one engine to time (to profile one side alone).
    const QString solo = Env("KR_BENCH_MOTOR");
    for (const Motores& m : motores)
        if (solo.isEmpty() || m.nombre.compare(solo, Qt::CaseInsensitive) == 0)
            for (bool contado : {false, true}) Caso(m, contado, corridas);

    std::printf("\nmedian of %d saves of each case; the batch through the layer and the same statements on the engine "
                "alone\n\n", corridas);
    const bool cumple = PrintResults();
    if (!gViajes.isEmpty()) std::printf("\n%s\n", qPrintable(gViajes.join('\n')));
    ui::SetOperator(nullptr);
    if (SilentOperator::errors) return 1;
    return cumple || smoke::On() ? 0 : 2;
}
