// The data grid over a table of 1 000 000 rows (BENCH_GRILLA: an identity key, a name with ties
// indexed with the key, a code, a date and an amount), through VqDbGrid offscreen in pages of 50,
// in the key's order and in the name's. Each figure is the median (and 90th percentile) of the
// runs of one move: next, previous, first, last (goal 50 ms), a jump through the page list to the
// middle, near each end and to 20 pages at random (goal 50 ms on SQLite, 100 ms on PostgreSQL),
// and the load: probe, count and first page (goal 150 ms); in the key's order also a search over
// all pages for two letters of the name (goal 1 s) and a sort by the name from a page in the middle
// (the jump's goal). A jump in the amount's order (no
// index: the engine sorts every row) is recorded without a goal. SQLite always, PostgreSQL when
// KR_PG_HOST and the rest are set (eval "$(scripts/pg-cluster.sh start)"), on a database of its
// own dropped at the end. A missed figure prints the plan of its last statement. Exit status 2
// when one misses. KR_BENCH_GRILLA sets another number of rows.
#include "Directo.h"
#include "Entorno.h"
#include "Fill.h"
#include "controls/VqDbGrid.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/vb/Currency.h"
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <algorithm>

using directo::EngineTexts;
using directo::Env;

namespace {

const int kFilas = smoke::Size(Env("KR_BENCH_GRILLA", "1000000").toInt(), 3000);
const int kCorridas = smoke::On() ? 1 : 15;
constexpr long kPagina = 50;
const char* const kApellidos[] = {"Acosta", "Benítez", "Cabrera", "Díaz", "Espósito", "Fernández", "Giménez", "Herrera",
                                  "Ibáñez", "Juárez", "Ledesma", "Medina", "Núñez", "Ojeda", "Peralta", "Quiroga",
                                  "Romero", "Sosa", "Torres", "Vázquez"};
const char* const kNombres[] = {"Ana", "Bruno", "Carla", "Darío", "Elena", "Fabián", "Gisela", "Hugo", "Inés", "Julián"};

uint32_t Mezcla(int i, uint32_t k) { return static_cast<uint32_t>(static_cast<uint64_t>(i) * k % 4294967291u); }

void Crea(ado::Connection& c) {
    QElapsedTimer t;
    t.start();
    c.Execute("CREATE TABLE BENCH_GRILLA (ID int IDENTITY(1,1) NOT NULL PRIMARY KEY, NOMBRE varchar(60) NOT NULL, "
              "CODIGO char(25) NOT NULL, FECHA datetime NULL, IMPORTE money NULL)");
    c.Execute("BEGIN TRANSACTION");
    const QDateTime base(QDate(2020, 1, 1), QTime(9, 0));
    BulkLoad(c, "BENCH_GRILLA", {"NOMBRE", "CODIGO", "FECHA", "IMPORTE"}, kFilas, [&](int i, std::vector<vb::Variant>& v) {
        const uint32_t h = Mezcla(i, 2654435761u);
        // About 2 000 distinct names over the rows: every name ties with many others.
        v.push_back(QString("%1 %2 %3").arg(kApellidos[h % 20], kNombres[(h / 20) % 10]).arg((h / 200) % 10));
        v.push_back(QString("%1").arg(QString::number(Mezcla(i, 40503u) % 100000000), 25));
        v.push_back(base.addSecs(static_cast<qint64>(h % 157680000)));
        v.push_back(QVariant::fromValue(vb::Currency::FromDouble((h % 10000000) / 100.0)));
    });
    c.Execute("COMMIT TRANSACTION");
    c.Execute("CREATE INDEX IX_BENCH_GRILLA_NOMBRE ON BENCH_GRILLA (NOMBRE, ID)");
    c.Execute("EXEC sp_updatestats");
    std::fprintf(stderr, "  %d rows in %.1f s\n", kFilas, t.elapsed() / 1000.0);
}

struct Tiempos {
    std::vector<double> ms;
    double Mediana() const {
        std::vector<double> v = ms;
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v[v.size() / 2];
    }
    double P90() const {
        std::vector<double> v = ms;
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v[std::min(v.size() - 1, v.size() * 9 / 10)];
    }
};

template <typename F>
double Cronometra(F f) {
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

class Informe {
public:
    Informe(const char* motor, std::unique_ptr<EngineTexts> textos) : motor_(motor), textos_(std::move(textos)) {}
    // Prints the figure; a missed goal (0: none) prints the plan of the grid's last statement.
    void Linea(const QString& orden, const QString& medida, const Tiempos& t, double meta, const VqDbGrid& g) {
        const bool cumple = meta <= 0 || t.Mediana() <= meta;
        std::printf("%-10s %-8s %-24s median %8.1f ms  p90 %8.1f ms  %s\n", motor_, qPrintable(orden), qPrintable(medida),
                    t.Mediana(), t.P90(),
                    meta <= 0 ? "(no goal)" : qPrintable(QString("goal %1 ms %2").arg(meta).arg(cumple ? "met" : "MISSED")));
        if (!cumple && textos_) {
            const auto s = textos_->Statement(g.UltimaConsulta());
            const bool sqlite = QString(motor_) == "SQLite";
            const ado::sql::RunResult plan = textos_->backend().Run((sqlite ? "EXPLAIN QUERY PLAN " : "EXPLAIN ") + s.sql, s.values, true);
            std::printf("    %s\n", qPrintable(g.UltimaConsulta()));
            for (const auto& row : plan.rows.rows) std::printf("      %s\n", qPrintable(row[sqlite ? 3 : 0].toString()));
        }
        todo_ = (cumple || smoke::On()) && todo_;
    }
    bool Todo() const { return todo_; }

private:
    const char* motor_;
    std::unique_ptr<EngineTexts> textos_;
    bool todo_ = true;
};

void MideOrden(Informe& inf, const QString& orden, const QString& fuente, double metaSalto, bool soloSalto) {
    VqDbGrid g;
    g.Setsql(fuente);
    g.SetPrimaryKey("ID");
    g.SetPageSize(kPagina);
    Tiempos carga;
    for (int i = 0; i < (soloSalto ? 1 : kCorridas); ++i) carga.ms.push_back(Cronometra([&] { g.LoadVqDBGrid(); }));
    const int32_t ultima = g.UltimaPagina();
    const int32_t medio = ultima / 2;
    if (soloSalto) {
        Tiempos salto;
        for (int i = 0; i < std::min(kCorridas, 5); ++i) {
            g.cmdPrimero_Click();
            salto.ms.push_back(Cronometra([&] { g.CargarPagina(medio + i); }));
        }
        inf.Linea(orden, "jump to the middle", salto, 0, g);
        return;
    }
    inf.Linea(orden, "load", carga, 150, g);
    Tiempos siguiente, anterior, primera, ultimaT, saltoMedio, saltoInicio, saltoFin, saltoAzar;
    for (int i = 0; i < kCorridas; ++i) siguiente.ms.push_back(Cronometra([&] { g.cmdSiguiente_Click(); }));
    inf.Linea(orden, "next", siguiente, 50, g);
    for (int i = 0; i < kCorridas; ++i) anterior.ms.push_back(Cronometra([&] { g.cmdAnterior_Click(); }));
    inf.Linea(orden, "previous", anterior, 50, g);
    for (int i = 0; i < kCorridas; ++i) {
        g.CargarPagina(medio);
        primera.ms.push_back(Cronometra([&] { g.cmdPrimero_Click(); }));
    }
    inf.Linea(orden, "first", primera, 50, g);
    for (int i = 0; i < kCorridas; ++i) {
        g.CargarPagina(medio);
        ultimaT.ms.push_back(Cronometra([&] { g.cmdUltimo_Click(); }));
    }
    inf.Linea(orden, "last", ultimaT, 50, g);
    auto salto = [&](Tiempos& t, int32_t pagina) {
        g.cmdPrimero_Click();
        t.ms.push_back(Cronometra([&] { g.CargarPagina(pagina); }));
    };
    for (int i = 0; i < kCorridas; ++i) salto(saltoMedio, medio + (i % 3));
    inf.Linea(orden, "jump to the middle", saltoMedio, metaSalto, g);
    for (int i = 0; i < kCorridas; ++i) salto(saltoInicio, std::min<int32_t>(10 + i, ultima));
    inf.Linea(orden, "jump near the start", saltoInicio, metaSalto, g);
    for (int i = 0; i < kCorridas; ++i) salto(saltoFin, std::max<int32_t>(ultima - 10 - i, 1));
    inf.Linea(orden, "jump near the end", saltoFin, metaSalto, g);
    QRandomGenerator azar(20261221);
    for (int i = 0; i < (smoke::On() ? 2 : 20); ++i) salto(saltoAzar, 3 + static_cast<int32_t>(azar.bounded(std::max(ultima - 6, 1))));
    inf.Linea(orden, "jump to 20 at random", saltoAzar, metaSalto, g);
    if (orden != "key") return;
    // A search over all pages for two letters: the count and the first page of what it finds.
    Tiempos busca, ordena;
    int enter = 13;
    for (int i = 0; i < std::min(kCorridas, 5); ++i) {
        g.Toolbar1_ButtonClick("ACTUALIZAR");
        g.CboFiltroCampo->SetListIndex(2);   // NOMBRE
        g.txtBuscar->SetText("ez");
        busca.ms.push_back(Cronometra([&] { g.txtBuscar_KeyDown(enter, 0); }));
    }
    inf.Linea(orden, "search 'ez' all pages", busca, 1000, g);
    g.Toolbar1_ButtonClick("ACTUALIZAR");
    // A sort by the name from a page in the middle: that page read again in the new order.
    for (int i = 0; i < kCorridas; ++i) {
        g.ImgOrdenN_Click();
        g.CargarPagina(medio + (i % 3));
        g.MsFlexGrid->SetCol(2);
        ordena.ms.push_back(Cronometra([&] { g.ImgOrdenAsc_Click(); }));
    }
    inf.Linea(orden, "sort by NOMBRE", ordena, metaSalto, g);
}

bool Mide(const char* motor, std::unique_ptr<EngineTexts> textos, double metaSalto) {
    Informe inf(motor, std::move(textos));
    MideOrden(inf, "key", "SELECT * FROM BENCH_GRILLA", metaSalto, false);
    MideOrden(inf, "NOMBRE", "SELECT * FROM BENCH_GRILLA ORDER BY NOMBRE", metaSalto, false);
    MideOrden(inf, "IMPORTE", "SELECT * FROM BENCH_GRILLA ORDER BY IMPORTE", 0, true);
    return inf.Todo();
}

void Abre(DB_Dll& db, const QString& texto) {
    db.gCnn.CreateDatabase = true;
    db.gCnn.CheckLogin = false;
    db.gCnn.CommandTimeout = 0;
    db.gCnn.CursorLocation = ado::adUseClient;
    db.gCnn.Open(texto);
    db.gOpenFlag = true;
    db.gEsAdmin = true;
}

void Cierra(DB_Dll& db) {
    db.gCnn.Close();
    db.gOpenFlag = false;
}

void BorraPg(const QString& nombre) {
    PGconn* admin = directo::PgConnect("postgres");
    PQclear(PQexec(admin, ("DROP DATABASE IF EXISTS " + nombre + " WITH (FORCE)").toUtf8().constData()));
    PQfinish(admin);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName("KR-GRILLA");
    SilentOperator op;
    ui::SetOperator(&op);
    bool todo = true;
    DB_Dll& db = ModGlobal::gDB.Get();
    {
        QTemporaryDir carpeta;
        const QString ruta = carpeta.path() + "/grilla.db";
        std::fprintf(stderr, "building the SQLite table...\n");
        Abre(db, QString("PROVIDER=SQLOLEDB;Server=(local);Database =%1;UId=sa;Pwd=x;").arg(ruta));
        Crea(db.gCnn);
        todo = Mide("SQLite", Env("KR_BENCH_PLANES", "1").isEmpty() ? nullptr : std::make_unique<EngineTexts>(QString(), ruta), 50) && todo;
        Cierra(db);
    }
    if (!Env("KR_PG_HOST").isEmpty()) {
        const QString nombre = smoke::On() ? "kr_bench_grilla_smoke" : "kr_bench_grilla";
        BorraPg(nombre);
        std::fprintf(stderr, "building the PostgreSQL table...\n");
        Abre(db, directo::PgConnectionText(nombre));
        Crea(db.gCnn);
        todo = Mide("PostgreSQL", std::make_unique<EngineTexts>(nombre, QString()), 100) && todo;
        Cierra(db);
        BorraPg(nombre);
    }
    ui::SetOperator(nullptr);
    if (SilentOperator::errors) return 1;
    return todo ? 0 : 2;
}
