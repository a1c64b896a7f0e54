// The article window's [F2] on the counter's grown shop (bench_counter builds and keeps it: a
// million articles): the next free code with a free first candidate, and the whole [F2] of a new
// article with a new rubro and its price row, from the key to the hidden window. SQLite always,
// and PostgreSQL when KR_PG_HOST and the rest are set. KR_BENCH_PLANES=1 prints the engine's plan
// of the highest-code query and of the existence test of a candidate. Exits with 2 when a goal was
// not met; the articles and rubros it creates are removed again.
#include "Entorno.h"
#include "Directo.h"
#include "TiendaGrande.h"
#include "articles/FrmArtAlta.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_SQL.h"
#include "data/VersionEsquema.h"
#include "platform/db/Ado.h"
#include "platform/db/Backend.h"
#include "platform/db/ConnectionString.h"
#include "platform/ui/Controls.h"
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <memory>

namespace {

using namespace directo;

// The grown shop's own version mark, as bench_counter writes it.
constexpr int kVersionTienda = tienda::kVersion;

struct Engine {
    QString name, connection, pgDatabase, path;
};

// The engine's plan of a statement as the layer has the engine run it.
void Plan(const Engine& e, const QString& sql) {
    EngineTexts texts(e.pgDatabase, e.path);
    ado::sql::Translator::EngineStatement s = texts.Statement(sql);
    ado::sql::RunResult r = texts.backend().Run((e.pgDatabase.isEmpty() ? "EXPLAIN QUERY PLAN " : "EXPLAIN ") + s.sql, s.values, true);
    std::fprintf(stderr, "%s\n", qPrintable(s.sql));
    for (const auto& row : r.rows.rows) std::fprintf(stderr, "    %s\n", qPrintable(row[e.pgDatabase.isEmpty() ? 3 : 0].toString()));
}

bool Mide(const Engine& e, int articles) {
    std::fprintf(stderr, "%s:\n", qPrintable(e.name));
    ado::Connection cn;
    cn.Open(e.connection);
    if (!smoke::On()) {
        ado::RecordsetPtr rs = cn.Execute("SELECT ARTICULOS, VERSION FROM BENCH_GENERADO");
        if (rs->EOF_() || rs->Fields(0).Value.toInt() != articles || rs->Fields(1).Value.toInt() != kVersionTienda) {
            std::fprintf(stderr, "bench_alta_articulos: no %d-article shop of this build; run bench_counter first\n", articles);
            return false;
        }
    }
    DB_Dll& db = ModGlobal::gDB.Get();
    if (db.gCnn.State() != ado::adStateClosed) db.gCnn.Close();
    db.OpenServerADODB(false, ado::adUseClient, e.connection, false, true);
    ModGlobal::gPcUsuario = "BENCH|BENCH";
    const QString primero = UtilTexto().TextoCampo(
        cn.Execute("SELECT TOP 1 IDARTICULO FROM V_MA_ARTICULOS WHERE IDARTICULO >= ' ' AND IDARTICULO < '!' ORDER BY "
                   "IDARTICULO DESC")->Fields(0).Value);
    if (!Env("KR_BENCH_PLANES").isEmpty()) {
        Plan(e, "SELECT TOP 1 IDARTICULO AS MAXIMO FROM V_MA_ARTICULOS WHERE IDARTICULO >= ' ' AND IDARTICULO < '!' AND "
                "LTRIM(IDARTICULO) NOT LIKE '%[^0-9]%' ORDER BY IDARTICULO DESC");
        Plan(e, "SELECT  *  FROM V_MA_ARTICULOS with(nolock)  WHERE LTRIM(RTRIM(IdArticulo)) = '1100001'");
    }
    FrmArtAlta w;
    w.Form_Load();
    Measure(e.name, "next free code (free first candidate)", 3, smoke::Size(60, 3), [&](int) {
        if (w.CodigoArticuloLibre().isEmpty()) ++SilentOperator::errors;
    }, [](int) {}, Within(10), "<= 10 ms");
    int n = 0;
    const auto llena = [&](int i) {
        n = i;
        w.Caja("Codigo")->SetText(QString("2%1").arg(i, 12, 10, QLatin1Char('0')));
        w.Caja("Descripcion")->SetText(QString("Artículo de prueba %1").arg(i));
        w.Caja("Costo")->SetText("100");
        w.Caja("Utl_P1")->SetText("30");
        w.Caja("Precio")->SetText("157,3");
        w.TxtDesc[0]->SetText(QString("Rubro de prueba %1").arg(i));
    };
    const double goal = e.pgDatabase.isEmpty() ? 50 : 100;
    Measure(e.name, "F2 of a new article, new rubro, price row", 3, smoke::Size(60, 3), [&](int) {
        w.CmdAlta_Click();
        if (!w.pAceptar) ++SilentOperator::errors;
    }, [](int) {}, Within(goal), QString("<= %1 ms").arg(goal), 1, llena);
    Q_UNUSED(n);
    // The scan of a barcode the shop has: the load, the list price, the descriptions and the
    // picture looked for in an empty folder; then one it has not, with the service unticked.
    QTemporaryDir sinImagenes;
    w.mRutaImagenes = sinImagenes.path() + "/";
    w.ChkBuscarImagen->SetValue(0);
    w.ChkBaseMaestra->SetValue(0);
    w.ChkLimpiar->SetValue(0);
    QStringList barras;
    for (int i = 1; i < articles && barras.size() < 50; i += articles / 60 + 1) {
        ado::RecordsetPtr rs = cn.Execute("SELECT CODIGOBARRA FROM V_MA_ARTICULOS WHERE IDARTICULO = " +
                                          ModGlobal::LiteralSQL(UtilTexto().Rellena(QString::number(100000 + i), 25)) +
                                          " AND CODIGOBARRA IS NOT NULL");
        if (!rs->EOF_()) barras << UtilTexto().TextoCampo(rs->Fields(0).Value).trimmed();
    }
    if (barras.isEmpty()) barras << "7790000000011";   // the demo's yerba
    ui::TextBox* barra = w.Caja("Codigo");
    const auto escanea = [&](const QString& codigo, bool existe) {
        barra->SetText(codigo);
        w.CampoValida(barra);
        if (w.mEsModificacion != existe) ++SilentOperator::errors;
    };
    Measure(e.name, "barcode of an article the shop has", 3, smoke::Size(60, 3),
            [&](int i) { escanea(barras[i % barras.size()], true); }, [](int) {}, Within(10), "<= 10 ms", 1,
            [&](int) { w.inicializa(); });
    Measure(e.name, "barcode the shop has not, service off", 3, smoke::Size(60, 3),
            [&](int i) { escanea(QString("2990000%1").arg(i, 6, 10, QLatin1Char('0')), false); }, [](int) {}, Within(5),
            "<= 5 ms", 1, [&](int) { w.inicializa(); });
    w.Form_Unload();
    // What the runs created goes again, so that the kept shop stays as bench_counter made it.
    const QString creados = "IDARTICULO > " + ModGlobal::LiteralSQL(primero) + " AND IDARTICULO < '!'";
    cn.Execute("DELETE FROM V_MA_PRECIOS WHERE " + creados + "\nDELETE FROM V_MA_ARTICULOS WHERE " + creados +
               "\nDELETE FROM V_TA_RUBROS WHERE DESCRIPCION LIKE 'Rubro de prueba %'");
    db.gCnn.Close();
    db.gOpenFlag = false;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName("KR_V_MV_VENTAS");
    SilentOperator op;
    ui::SetOperator(&op);
    const int articles = qMax(1000, Env("KR_BENCH_ARTICULOS", "1000000").toInt());
    std::vector<Engine> engines;
    std::unique_ptr<BaseDemo> demo;
    if (smoke::On()) {
        // The demo shop alone: what is measured runs, its figures say nothing.
        demo = std::make_unique<BaseDemo>();
        const QString path = demo->carpeta.path() + "/demo.db";
        engines.push_back({"SQLite (demo)", QString("Server=(local);Database=%1;UId=cajero;Pwd=%2;").arg(path, BaseDemo::kClave),
                           QString(), path});
    } else {
        const QString path = QString("%1/bench/counter-%2.db").arg(ado::DataFolder()).arg(articles);
        engines.push_back({"SQLite", QString("Server=(local);Database=%1;UId=bench;Pwd=bench;").arg(path), QString(), path});
        if (!Env("KR_PG_HOST").isEmpty()) {
            const QString database = QString("kr_bench_counter_%1").arg(articles);
            engines.push_back({"PostgreSQL", PgConnectionText(database), database, QString()});
        }
    }
    for (const Engine& e : engines)
        if (!Mide(e, articles)) return 1;
    std::printf("\n%d articles; median times of the article window's steps\n\n", smoke::On() ? 20 : articles);
    const bool allMet = PrintResults();
    ui::SetOperator(nullptr);
    if (SilentOperator::errors) return 1;
    return allMet || smoke::On() ? 0 : 2;
}
