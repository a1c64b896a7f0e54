// The counter's questions on the demo shop grown to a million articles, each through the data
// layer beside the same engine statements prepared on the engine alone: a barcode scan found and
// not found (the article search), a code lookup, the F5 search by the start and by a part of a
// description and the lookup's first page (the rows the article list opens with), and a save of
// 50 lines (header, lines, stock movements, entry, last number), and the size dialog opened on a
// family of 50 members (their listing and each one's stock). SQLite always, and
// PostgreSQL when KR_PG_HOST and the rest are set (eval "$(scripts/pg-cluster.sh start)"); there
// the engine alone runs in the layer's own server session (the server process a session gets
// weighs more on a busy machine than the layer does).
// The grown shop is built once and kept: <data folder>/bench/counter-N.db and, on the server,
// the database kr_bench_counter_N. KR_BENCH_ARTICULOS sets N (1000000 by default).
#include "Entorno.h"
#include "Directo.h"
#include "Fill.h"
#include "TiendaGrande.h"
#include "app/KrDbPasos.h"
#include "articles/FrmSexoTalleColor.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_SQL.h"
#include "data/VersionEsquema.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/ModGlobal_BuscaArticulo.h"
#include "lookup/ModGlobal_GlobalesBusqueda.h"
#include "lookup/ModGlobal_Mascaras.h"
#include "platform/db/Ado.h"
#include "platform/db/Backend.h"
#include "platform/db/Catalog.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Secrets.h"
#include "platform/db/Translator.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Currency.h"
#include "stock/Stock.h"
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

namespace {

using namespace directo;
using namespace tienda;

// --- the counter's questions ------------------------------------------------------------------

// The article search's tries, as it writes them (ModGlobal_BuscaArticulo).
QStringList SearchTries(const QString& code25) {
    const QString c = ModGlobal::LiteralSQL(code25);
    QStringList tries = {"SELECT *,IDUNIDAD AS UDBASE  FROM V_MA_ARTICULOS WHERE codigobarra =  " + c,
                         "SELECT *,IDUNIDAD AS UDBASE , ISNULL(UD_TTE,IDUNIDAD) AS IDUNIDAD FROM V_MA_ARTICULOS WHERE CODIGOBARRADUN = " + c};
    for (int k = 1; k <= 4; ++k)
        tries << QString("SELECT *,IDUNIDAD AS UDBASE , ISNULL(UMCB%1,IDUNIDAD) AS IDUNIDAD FROM V_MA_ARTICULOS WHERE CODIGOBARRA%1 = ")
                         .arg(k) + c;
    tries << "SELECT *,IDUNIDAD AS UDBASE  FROM V_MA_ARTICULOS WHERE IDARTICULO = " + c;
    return tries;
}

// The lookup's F5 on the description box, as the lookup window composes it (Lib_FrmCons3).
QString F5(const QString& first, const QString& typed, bool contains) {
    const int order = first.indexOf("order by", 0, Qt::CaseInsensitive);
    const QString base = order >= 0 ? first.left(order) : first, ordering = order >= 0 ? first.mid(order) : QString();
    const QString joint = first.contains("where", Qt::CaseInsensitive) ? " and " : " where ";
    QString pattern = typed;
    if (contains) return base + joint + "DESCRIPCION like '%" + ModGlobal::Apostrofos(pattern.replace(' ', '%')) + "%' " + ordering;
    return base + joint + "DESCRIPCION like '" + ModGlobal::Apostrofos(pattern) + "%' " + ordering;
}

// A sale of 50 lines in one batch, as a save sends it: header, lines, stock movements, the
// accounting entry and the booklet's last number.
struct Save {
    QStringList statements;
    QString Batch() const { return "BEGIN TRANSACTION\r\n" + statements.join("\r\n") + "\r\nCOMMIT TRANSACTION"; }
};
Save SaleOf50(int number, const std::vector<int>& articles) {
    Save s;
    const QString id = "0001" + QString::number(number).rightJustified(8, '0') + "B";
    const QString cpte = QString("'FC  ', '%1', 0").arg(id);
    double total = 0;
    for (size_t k = 0; k < 50; ++k) {
        const int a = articles[k];
        const QString code = ModGlobal::LiteralSQL(P25(Code(a)));
        const double price = 100 + (a % 1000);
        total += price * 2;
        s.statements << QString("INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Secuencia, "
                                "Descripcion, IdUnidad, IdUnidadBase, Cantidad, CantidadUD, EQUIV_UDBASE, Costo, Importe, "
                                "Importe_S_IVA, Total, AlicIVA, TotalFinal, IdLista, IdDeposito, IdCaja) VALUES "
                                "(%1, %2, %3, %4, 'UN  ', 'UN  ', 2, 2, 1, %5, %6, %7, %8, 21, %8, '   1', '   1', '   1')")
                            .arg(cpte, code).arg(k + 1).arg(ModGlobal::LiteralSQL(Description(a)))
                            .arg(price * 0.6, 0, 'f', 2).arg(price, 0, 'f', 2).arg(price / 1.21, 0, 'f', 2)
                            .arg(price * 2, 0, 'f', 2)
                     << QString("INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, Fecha, IdCaja, IdDeposito, "
                                "IdArticulo, Descripcion, IdUnidad, Cantidad) VALUES (%1, %2, '15/06/2026 10:30', '   1', '   1', "
                                "%3, %4, 'UN  ', -2)")
                            .arg(cpte).arg(k + 1).arg(code, ModGlobal::LiteralSQL(Description(a)));
    }
    s.statements.prepend(QString("INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Fecha, Cuenta, SucursalCuenta, Nombre, "
                                 "CondicionIva, IDCOND_CPRA_VTA, IdVendedor, IdDeposito, IdLista, ImporteInsumos, Importe, "
                                 "Importe_S_IVA, AlicIva, ImporteIVA, NetoGravado) VALUES (%1, '15/06/2026 10:30', '1', 0, "
                                 "'CONSUMIDOR FINAL', '   5', '   1', '   1', '   1', '   1', %2, %2, %3, 21, %4, %3)")
                             .arg(cpte).arg(total, 0, 'f', 2).arg(total / 1.21, 0, 'f', 2).arg(total - total / 1.21, 0, 'f', 2));
    const struct { const char* cuenta; const char* dh; double amount; } entry[] = {
        {"1.1.01", "D", total}, {"4.1.01", "H", total / 1.21}, {"2.1.05", "H", total - total / 1.21}};
    for (int k = 0; k < 3; ++k)
        s.statements << QString("INSERT INTO MV_ASIENTOS (Fecha, Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, [Debe-Haber], "
                                "Importe, Periodo, TC, Sucursal, Numero, Letra, Tipo_Reg, Detalle, IdCajas, Unegocio) VALUES "
                                "('15/06/2026', 6, %1, '%2', %3, '%4', %5, 2026, 'FC  ', '0001', '%6', 'B', 'VTA', "
                                "'Venta mostrador', '   1', '   1')")
                             .arg(number).arg(entry[k].cuenta).arg(k + 1).arg(entry[k].dh).arg(entry[k].amount, 0, 'f', 2)
                             .arg(QString::number(number).rightJustified(8, '0'));
    s.statements << QString("UPDATE V_TA_CPTE SET B_ULTIMO_NRO = %1 WHERE CODIGO = 'FC  ' AND TALONARIO = 1").arg(number);
    return s;
}


// A family of 50 members ("062T|H|T1|C1"…) with a movement each in the central deposit, written
// anew on every run so that a kept shop gets it too.
constexpr int kMiembros = 50;
QString FamiliaDe50() {
    QStringList s = {"DELETE FROM V_MA_ARTICULOS WHERE LTRIM(IDARTICULO) LIKE '062T|%'",
                     "DELETE FROM V_MV_STOCK WHERE TC = 'SI' AND IdComprobante = '000100000062X'"};
    for (int k = 1; k <= kMiembros; ++k) {
        const QString code = ModGlobal::LiteralSQL(P25(QString("062T|%1|T%2|C%2").arg(k % 2 ? "H" : "M").arg(k)));
        s << QString("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, IDRUBRO, PRECIO1, TASAIVA, SUSPENDIDO, "
                     "TALLEDEFAULT, COLORDEFAULT) VALUES (%1, 'Remera talle %2', 'UN  ', '   1', 9000, 21, %3, 'T%2', 'C%2')")
                 .arg(code).arg(k).arg(k % 10 == 0 ? 1 : 0)
          << QString("INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, IdDeposito, IdArticulo, Descripcion, "
                     "IdUnidad, Cantidad, CantidadUD, IdUnidadBase, ANULADO) VALUES ('SI', '000100000062X', 1, %1, '   1', %2, "
                     "'Remera', 'UN  ', %3, %3, 'UN  ', 0)")
                 .arg(k).arg(code).arg(k % 7);
    }
    return s.join("\n");
}

void Questions(const Engine& e, int articles, const QString& masks) {
    std::fprintf(stderr, "%s:\n", qPrintable(e.name));
    ado::Connection cn;
    cn.Open(e.connection);
    DB_Dll& db = ModGlobal::gDB.Get();
    if (db.gCnn.State() != ado::adStateClosed) db.gCnn.Close();
    db.OpenServerADODB(false, ado::adUseClient, e.connection, false, true);
    std::unique_ptr<Direct> direct = e.pgDatabase.isEmpty() ? std::unique_ptr<Direct>(new SqliteDirect(e.path))
                                                            : std::unique_ptr<Direct>(new PgDirect(cn));
    EngineTexts texts(e.pgDatabase, e.path);
    Planes engine(texts, e);
    Run(cn, "DELETE FROM V_MV_CPTEINSUMOS WHERE TC = 'FC  '\nDELETE FROM V_MV_STOCK WHERE TC = 'FC  '\n"
            "DELETE FROM V_MV_CPTE WHERE TC = 'FC  '\nDELETE FROM MV_ASIENTOS WHERE TC = 'FC  '");

    // Articles picked at random, the same for both sides.
    const int kPool = smoke::Size(512, 16);
    std::vector<int> picked;
    for (int k = 0; static_cast<int>(picked.size()) < kPool; ++k) {
        const int a = static_cast<int>(Mix(static_cast<uint64_t>(k) + 99) % static_cast<uint64_t>(articles - 20)) + 1;
        if (HasBarcode(a)) picked.push_back(a);
    }

    // Barcode scan, found: the search's first try finds it.
    std::vector<std::vector<ado::sql::Translator::EngineStatement>> found, missing;
    for (int a : picked) found.push_back({engine(SearchTries(P25(Ean(a)))[0])});
    // Not found: the search's seven tries in turn (the barcode, its first, asked once).
    for (int k = 0; k < kPool; ++k) {
        std::vector<ado::sql::Translator::EngineStatement> all;
        for (const QString& t : SearchTries(P25("779" + QString::number(900000000 + k) + "9"))) all.push_back(engine(t));
        missing.push_back(all);
    }
    auto scan = [&](const QString& typed) {
        QString code = typed, description, unit, lot;
        ado::RecordsetPtr rs;
        bool byBarcode = true;
        double quantity = 1;
        vb::Currency amount;
        int control = 0;
        const bool ok = ModGlobal::BuscaArticulo(code, rs, true, byBarcode, description, QString(), unit, QString(), quantity,
                                                 amount, lot, "FC", control);
        benchmark::DoNotOptimize(ok);
        return ok;
    };
    if (!scan(Ean(picked[0]))) {
        std::fprintf(stderr, "  the article search did not find %s\n", qPrintable(Ean(picked[0])));
        if (smoke::On()) std::exit(1);
    }
    auto all = [&](const std::vector<ado::sql::Translator::EngineStatement>& group) {
        for (const auto& s : group) benchmark::DoNotOptimize(direct->Query(s));
    };
    Measure(e.name, "barcode scan, found", 20, 2000, [&](int i) { scan(Ean(picked[static_cast<size_t>(i % kPool)])); },
            [&](int i) { all(found[static_cast<size_t>(i % kPool)]); }, Within(1), "<= 1 ms");
    Measure(e.name, "barcode scan, not found (7 statements)", 20, 2000,
            [&](int i) { scan("779" + QString::number(900000000 + i % kPool) + "9"); },
            [&](int i) { all(missing[static_cast<size_t>(i % kPool)]); }, Within(1), "<= 1 ms");

    // Code lookup: the search's try by article code, through the connection.
    std::vector<QString> byCode;
    std::vector<ado::sql::Translator::EngineStatement> byCodeEngine;
    for (int a : picked) {
        byCode.push_back(SearchTries(P25(Code(a))).back());
        byCodeEngine.push_back(engine(byCode.back()));
    }
    Measure(e.name, "code lookup", 20, 4000, [&](int i) { ReadAll(cn.Execute(byCode[static_cast<size_t>(i % kPool)])); },
            [&](int i) { direct->Query(byCodeEngine[static_cast<size_t>(i % kPool)]); }, Ratio(1.2), "<= 1.2 x engine");

    // The lookup: the article list's first query (from the default masks), then F5.
    Lib_ClsCons3 lookup;
    lookup.gUsarMascarasConsultas = true;
    lookup.gRutaMascaraConsultas = masks;
    QString field, where, first;
    lookup.ArmaConsulta("V_MA_ARTICULOS", field, where, "", "", nullptr, first);
    auto question = [&](const QString& name, const std::vector<QString>& texts, double goalMs) {
        std::vector<ado::sql::Translator::EngineStatement> engineTexts;
        for (const QString& t : texts) engineTexts.push_back(engine(t));
        long rows = ReadAll(cn.Execute(texts[0]));
        Measure(e.name, QString("%1 (%2 rows)").arg(name).arg(rows), 3, 400,
                [&](int i) { ReadAll(cn.Execute(texts[static_cast<size_t>(i) % texts.size()])); },
                [&](int i) { direct->Query(engineTexts[static_cast<size_t>(i) % texts.size()]); }, Within(goalMs),
                QString("<= %1 ms").arg(goalMs));
    };
    question("lookup, first page", {first}, 20);
    question("F5 by start 'Yerba mate Do'", {F5(first, "Yerba mate Do", false)}, 10);
    question("F5 by start 'Tornillo'", {F5(first, "Tornillo", false)}, 10);
    question("F5 by part 'suave'", {F5(first, "suave", true)}, 50);
    question("F5 by part 'su ve'", {F5(first, "su ve", true)}, 50);
    question("F5 by part 'tornillo 8 mm'", {F5(first, "tornillo 8 mm", true)}, 50);
    question("F5 by part 'caÑuelas light'", {F5(first, "caÑuelas light", true)}, 50);
    question("F5 by part 'galvanizado 5'", {F5(first, "galvanizado 5", true)}, 50);

    // The size dialog on a family of 50 members: the window, its listing and each member's stock.
    Run(cn, FamiliaDe50());
    std::vector<ado::sql::Translator::EngineStatement> family = {engine(FrmSexoTalleColor::SentenciaMiembros("062T"))};
    for (int k = 1; k <= kMiembros; ++k)
        family.push_back(engine(Stock::SentenciaControlStock("1", P25(QString("062T|%1|T%2|C%2").arg(k % 2 ? "H" : "M").arg(k)),
                                                             "UN  ")));
    auto dialog = [&] {
        FrmSexoTalleColor d;
        d.pArticulo = "062T";
        d.DepositoBuscado = "1";
        d.pCantOriginal = 1;
        d.Form_Load();
        return d.MSFlexGrid1.Rows() - 2;
    };
    const int listed = dialog();
    if (listed != kMiembros) {
        std::fprintf(stderr, "  the size dialog listed %d members of %d\n", listed, kMiembros);
        if (smoke::On()) std::exit(1);
    }
    Measure(e.name, QString("size dialog of a family of %1 (%2 statements)").arg(kMiembros).arg(family.size()), 3, 200,
            [&](int) { benchmark::DoNotOptimize(dialog()); }, [&](int) { all(family); }, Within(20), "<= 20 ms");

    // A save of 50 lines; every run a voucher of its own.
    std::vector<Save> layerSaves, engineSaves;
    std::vector<std::vector<ado::sql::Translator::EngineStatement>> engineStatements;
    const int kSaves = smoke::Size(120, 12);
    for (int k = 0; k < kSaves; ++k) {
        std::vector<int> lines;
        for (int l = 0; l < 50; ++l) lines.push_back(picked[static_cast<size_t>((k * 50 + l) % kPool)]);
        layerSaves.push_back(SaleOf50(k + 1, lines));
        Save s = SaleOf50(500001 + k, lines);
        std::vector<ado::sql::Translator::EngineStatement> statements;
        for (const QString& t : s.statements) statements.push_back(engine(t));
        engineStatements.push_back(statements);
    }
    Measure(e.name, QString("save of 50 lines (%1 statements)").arg(layerSaves[0].statements.size()), 10, kSaves,
            [&](int i) { Run(cn, layerSaves[static_cast<size_t>(i)].Batch()); },
            [&](int i) { direct->Transaction(engineStatements[static_cast<size_t>(i)]); }, Ratio(1.2),
            e.pgDatabase.isEmpty() ? "<= 1.2 x engine" : "one exchange (<= 1.2 x engine)", 10);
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
    const QString masks = work.path() + "/consultas.vqd";
    ModGlobal::CargaMascarasDefault(masks);
    ModGlobal::gTipoEAN.clear();
    ModGlobal::gDecimalesEAN.clear();
    ModGlobal::gAsignacionAutomaticaDeLoteING = false;
    ModGlobal::gAsignacionAutomaticaDeLoteINGOP = false;

    const std::vector<Engine> engines = Engines(folder, articles);
    for (const Engine& e : engines) Prepare(e, articles);
    for (const Engine& e : engines) Questions(e, articles, masks);

    std::printf("\n%d articles; median times of a question through the layer and of the same statements prepared on the "
                "engine alone\n\n", articles);
    const bool allMet = PrintResults();
    ui::SetOperator(nullptr);
    if (SilentOperator::errors) return 1;
    return allMet || smoke::On() ? 0 : 2;
}
