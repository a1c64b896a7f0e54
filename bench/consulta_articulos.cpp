// The article query window's searches on the grown shop of bench_counter (a million articles),
// end to end through its search procedure (statement, 1000 rows, stock column, list filled), beside
// the same statement through the data layer alone and on the engine alone, so that a miss shows
// where it lies; the detail panel of a selected article, a click on an article with similar
// articles, the window's opening with both category trees; the catalog mode, reported only.
// SQLite always, PostgreSQL too when the KR_PG_* variables are set. Exits with 2 on a missed goal.
#include "Directo.h"
#include "Entorno.h"
#include "TiendaGrande.h"
#include "articles/ConsultaArticulos.h"
#include "articles/FrmConsArticulos.h"
#include "common/ModGlobal_Objetos.h"
#include "lookup/ArticulosSimilares.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Configuracion.h"
#include "platform/db/Ado.h"
#include "platform/db/Backend.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Translator.h"
#include "platform/ui/Controls.h"
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QRadioButton>
#include <QSet>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace directo;
using namespace tienda;

// One search as the window asks it: the filter or quick-search boxes, or a tree node.
struct Pregunta {
    QString nombre;
    double meta;              // ms, end to end
    bool contiene;
    QString busqueda;         // the quick search's text
    QString codigo;           // the filter panel's code box
    QString rubro;            // a rubro node
};

void Questions(const Engine& e, int articles) {
    std::fprintf(stderr, "%s:\n", qPrintable(e.name));
    ado::Connection cn;
    cn.Open(e.connection);
    DB_Dll& db = ModGlobal::gDB.Get();
    if (db.gCnn.State() != ado::adStateClosed) db.gCnn.Close();
    db.OpenServerADODB(false, ado::adUseClient, e.connection, false, true);
    ModGlobal::gTopDefault = QStringLiteral("1000");
    std::unique_ptr<Direct> direct = e.pgDatabase.isEmpty() ? std::unique_ptr<Direct>(new SqliteDirect(e.path))
                                                            : std::unique_ptr<Direct>(new PgDirect(cn));
    EngineTexts texts(e.pgDatabase, e.path);
    Planes engine(texts, e);

    auto* f = new FrmConsArticulos;
    f->DesdeForm = true;
    f->EsVentas = true;
    f->Form_Load();
    f->txtFields[7]->SetText(QStringLiteral("1"));
    f->txtFields[3]->SetText(QStringLiteral("1"));
    f->resize(1400, 900);

    const Pregunta preguntas[] = {
        {"begins with 'Tornillo'", 50, false, "Tornillo", {}, {}},
        {"code begins with '1234'", 50, false, {}, "1234", {}},
        {"rubro node '2'", 50, false, {}, {}, "2"},
        {"contains 'suave'", 200, true, "suave", {}, {}},
        {"contains 'su ve'", 200, true, "su ve", {}, {}},
        {"contains 'tornillo 8 mm'", 200, true, "tornillo 8 mm", {}, {}},
        {"code contains '2345'", 200, true, {}, "2345", {}},
    };
    for (const Pregunta& p : preguntas) {
        // The statement the window builds for it.
        ConsultaArticulos::Parametros par;
        par.EsVentas = true;
        par.Lista = QStringLiteral("1");
        if (!p.rubro.isEmpty()) {
            par.Rubro = p.rubro;
        } else {
            par.Busqueda = true;
            par.Where = p.busqueda.isEmpty()
                            ? ConsultaArticulos::CondicionFiltros({{QStringLiteral("Codigo"), p.codigo}}, p.contiene, false)
                            : ConsultaArticulos::CondicionBusqueda(p.busqueda, p.contiene);
        }
        const QString sql = ConsultaArticulos::Arma(par).Sql;
        const ado::sql::Translator::EngineStatement s = engine(sql);
        const auto busca = [&] {
            f->OptSearch[p.contiene ? 1 : 0]->setChecked(true);
            if (!p.rubro.isEmpty()) {
                f->cargarArticulos(p.rubro, {}, {}, {}, {}, false, false);
            } else if (!p.busqueda.isEmpty()) {
                f->TxtBusqueda->SetText(p.busqueda);
                f->CmdAceptarBusqueda_Click();
            } else {
                f->txtFields[5]->SetText(p.codigo);
                f->CmdBuscar_Click();
                f->txtFields[5]->SetText(QString());
            }
        };
        busca();
        const int filas = f->ListView1->Count();
        Measure(e.name, QString("%1 (%2 rows)").arg(p.nombre).arg(filas), 3, 30, [&](int) { busca(); },
                [&](int) { benchmark::DoNotOptimize(direct->Query(s)); }, Within(p.meta), QString("<= %1 ms").arg(p.meta));
        Measure(e.name, QString("  statement alone: %1").arg(p.nombre), 3, 30, [&](int) { ReadAll(cn.Execute(sql)); },
                [&](int) { benchmark::DoNotOptimize(direct->Query(s)); }, [](double, double) { return true; },
                "reported");
    }

    // The detail panel of a listed article, with its stock in every deposit.
    f->OptSearch[1]->setChecked(true);
    f->TxtBusqueda->SetText(QStringLiteral("suave"));
    f->CmdAceptarBusqueda_Click();
    const int listados = f->ListView1->Count();
    if (listados > 0) {
        const QString sql = QStringLiteral("SELECT * FROM V_MA_ARTICULOS WHERE idarticulo = '") +
                            P25(f->ListView1->Cell(1, 1)) + QStringLiteral("'");
        const ado::sql::Translator::EngineStatement s = engine(sql);
        Measure(e.name, "selecting an item (detail panel)", 5, 200,
                [&](int i) { f->MuestraDatosArticulo(f->ListView1->Cell(1 + i % listados, 1)); },
                [&](int) { benchmark::DoNotOptimize(direct->Query(s)); }, Within(20), "<= 20 ms");
    }

    // A click on an article with similar articles: two partners, one in each column of the pairs
    // (articles of the middle of the shop, which the smoke run's small shop has too).
    const int medio = articles / 2;
    const QString a = P25(Code(medio)), b = P25(Code(medio + 1)), c = P25(Code(medio + 2));
    cn.Execute("INSERT INTO B_ARTICULOS_EQUIVALENCIAS (IDARTICULO1, IDARTICULO2) VALUES ('" + a + "', '" + b + "')\n"
               "INSERT INTO B_ARTICULOS_EQUIVALENCIAS (IDARTICULO1, IDARTICULO2) VALUES ('" + c + "', '" + a + "')");
    const ado::sql::Translator::EngineStatement similares = engine(ArticulosSimilares::ConsultaSimilares(Code(medio)));
    Measure(e.name, "click on an article with similar articles", 5, 100,
            [&](int) {
                f->CargaArticulosSimilares(Code(medio));
                if (!f->TieneSimilares) {
                    std::fprintf(stderr, "error: the click listed no similar articles\n");
                    ++SilentOperator::errors;
                }
            },
            [&](int) { benchmark::DoNotOptimize(direct->Query(similares)); }, Within(20), "<= 20 ms");
    cn.Execute("DELETE FROM B_ARTICULOS_EQUIVALENCIAS WHERE IDARTICULO1 IN ('" + a + "', '" + c + "')");

    // The window's opening, with the rubro and family trees read.
    const ado::sql::Translator::EngineStatement rubros = engine("SELECT * FROM VT_RubroTipoDescripciones  ORDER BY IDRubro,IdTipo");
    Measure(e.name, "opening the window with both trees", 2, 20,
            [&](int) {
                auto* g = new FrmConsArticulos;
                g->DesdeForm = true;
                g->EsVentas = true;
                g->Form_Load();
                if (g->NodosTreeView1.Count() == 0) {
                    std::fprintf(stderr, "error: the opening read no rubro tree\n");
                    ++SilentOperator::errors;
                }
                delete g;
            },
            [&](int) { benchmark::DoNotOptimize(direct->Query(rubros)); }, Within(150), "<= 150 ms");

    // Catalog mode: the same search with the thumbnail pass (no thumbnails on disk here).
    f->chkImagenes->setChecked(true);
    const ado::sql::Translator::EngineStatement s =
        engine(ConsultaArticulos::Arma({{}, {}, {}, {}, ConsultaArticulos::CondicionBusqueda("suave", true), true, false,
                                        true, false, QStringLiteral("1"), 1000})
                   .Sql);
    Measure(e.name, "catalog mode, contains 'suave'", 2, 10,
            [&](int) {
                f->TxtBusqueda->SetText(QStringLiteral("suave"));
                f->CmdAceptarBusqueda_Click();
            },
            [&](int) { benchmark::DoNotOptimize(direct->Query(s)); }, [](double, double) { return true; }, "reported");
    f->chkImagenes->setChecked(false);
    delete f;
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
    const int articles = Articulos();
    QTemporaryDir work;
    const QString folder = smoke::On() ? work.path() : ado::DataFolder() + "/bench";
    QDir().mkpath(folder);

    const std::vector<Engine> engines = Engines(folder, articles);
    for (const Engine& e : engines) Prepare(e, articles);
    for (const Engine& e : engines) Questions(e, articles);

    std::printf("\n%d articles; median times of a search through the window and of its statement on the engine "
                "alone\n\n", articles);
    const bool allMet = PrintResults();
    ui::SetOperator(nullptr);
    if (SilentOperator::errors) return 1;
    return allMet || smoke::On() ? 0 : 2;
}
