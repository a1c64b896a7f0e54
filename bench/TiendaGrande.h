// The demo shop grown to a million articles that bench_counter and bench_consulta_articulos ask
// their questions on: codes from 100001 on, nine in ten with a barcode, descriptions made of
// product, brand, variant and size, each article with its deposit row and its list-1 price. Built
// once per engine by the bulk path and kept (<data folder>/bench/counter-N.db and the server
// database kr_bench_counter_N); a kept shop of another schema version or shop version is built
// again.
#pragma once
#include "Directo.h"
#include "Entorno.h"
#include "Fill.h"
#include "data/ModGlobal_SQL.h"
#include "data/VersionEsquema.h"
#include "platform/db/Ado.h"
#include "platform/db/Secrets.h"
#include "platform/vb/Currency.h"
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <cstdio>
#include <memory>

namespace tienda {

using namespace directo;

// Bumped whenever the grown shop changes, so that a kept database of an older build is rebuilt
// (as it is when the schema's version changes).
inline constexpr int kVersion = 7 * 1000 + esquema::kVersionPrograma;
inline constexpr const char* kUser = "bench";
inline constexpr const char* kPassword = "bench";

inline QString P25(const QString& code) { return code.rightJustified(25, ' '); }

// --- the grown shop ---------------------------------------------------------------------------

inline uint64_t Mix(uint64_t x) {   // splitmix64: the same shop on every build
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

struct Product { const char* name; const char* unit; int sizes; };
inline const Product kProducts[] = {
    {"Yerba mate", "UN  ", 0}, {"Azúcar", "UN  ", 0}, {"Harina", "UN  ", 0}, {"Fideos", "UN  ", 0},
    {"Arroz", "UN  ", 0}, {"Aceite de girasol", "UN  ", 1}, {"Leche", "UN  ", 1}, {"Galletitas", "UN  ", 0},
    {"Dulce de leche", "UN  ", 0}, {"Café", "UN  ", 0}, {"Té en saquitos", "UN  ", 2}, {"Cacao", "UN  ", 0},
    {"Mermelada", "UN  ", 0}, {"Atún", "UN  ", 0}, {"Arvejas", "UN  ", 0}, {"Lentejas", "UN  ", 0},
    {"Porotos", "UN  ", 0}, {"Tomate triturado", "UN  ", 0}, {"Puré de tomate", "UN  ", 0}, {"Sal fina", "UN  ", 0},
    {"Pimienta", "UN  ", 0}, {"Orégano", "UN  ", 0}, {"Vinagre", "UN  ", 1}, {"Mayonesa", "UN  ", 0},
    {"Mostaza", "UN  ", 0}, {"Polenta", "UN  ", 0}, {"Avena", "UN  ", 0}, {"Cereales", "UN  ", 0},
    {"Chocolate", "UN  ", 0}, {"Alfajor", "UN  ", 2}, {"Caramelos", "UN  ", 0}, {"Papas fritas", "UN  ", 0},
    {"Maní", "UN  ", 0}, {"Agua mineral", "UN  ", 1}, {"Gaseosa cola", "UN  ", 1}, {"Gaseosa lima", "UN  ", 1},
    {"Jugo", "UN  ", 1}, {"Cerveza", "UN  ", 1}, {"Vino tinto", "UN  ", 1}, {"Vino blanco", "UN  ", 1},
    {"Sidra", "UN  ", 1}, {"Soda", "UN  ", 1}, {"Queso cremoso", "KG  ", 3}, {"Queso rallado", "UN  ", 0},
    {"Jamón cocido", "KG  ", 3}, {"Salame", "KG  ", 3}, {"Mortadela", "KG  ", 3}, {"Manteca", "UN  ", 0},
    {"Yogur", "UN  ", 0}, {"Crema de leche", "UN  ", 1}, {"Huevos", "UN  ", 2}, {"Pan lactal", "UN  ", 0},
    {"Lavandina", "UN  ", 1}, {"Detergente", "UN  ", 1}, {"Jabón en polvo", "UN  ", 0}, {"Suavizante", "UN  ", 1},
    {"Limpiador", "UN  ", 1}, {"Esponja", "UN  ", 2}, {"Papel higiénico", "UN  ", 2}, {"Servilletas", "UN  ", 2},
    {"Rollo de cocina", "UN  ", 2}, {"Shampoo", "UN  ", 1}, {"Acondicionador", "UN  ", 1}, {"Jabón de tocador", "UN  ", 0},
    {"Pasta dental", "UN  ", 0}, {"Cepillo de dientes", "UN  ", 2}, {"Desodorante", "UN  ", 1}, {"Pañales", "UN  ", 2},
    {"Tornillo", "UN  ", 4}, {"Tuerca", "UN  ", 4}, {"Arandela", "UN  ", 4}, {"Clavo", "UN  ", 4},
    {"Taco", "UN  ", 4}, {"Mecha", "UN  ", 4}, {"Lija", "UN  ", 2}, {"Pintura látex", "UN  ", 1},
    {"Cable", "UN  ", 4}, {"Caño", "UN  ", 4}, {"Codo", "UN  ", 4}, {"Llave", "UN  ", 4},
    {"Pinza", "UN  ", 2}, {"Martillo", "UN  ", 2}, {"Destornillador", "UN  ", 4}, {"Cinta aisladora", "UN  ", 2},
    {"Lámpara", "UN  ", 2}, {"Pila", "UN  ", 2}, {"Alimento para perros", "UN  ", 0}, {"Alimento para gatos", "UN  ", 0},
    {"Carbón", "UN  ", 0}, {"Leña", "UN  ", 0}, {"Hielo", "UN  ", 0}, {"Fósforos", "UN  ", 2},
    {"Vela", "UN  ", 2}, {"Bolsa de residuos", "UN  ", 2}, {"Guantes", "UN  ", 2}, {"Trapo de piso", "UN  ", 2},
};
inline const char* kBrands[] = {
    "Don Julio", "Santa Ana", "El Ceibo", "Los Andes", "Del Valle", "La Pampa", "Sol de Mayo", "Río Negro",
    "Tres Arroyos", "San Telmo", "La Quinta", "El Abuelo", "Doña Rosa", "Patagonia", "El Gaucho", "Ñandubay",
    "Cañuelas", "Don Pedro", "La Cumbre", "Las Sierras", "Villa Rica", "El Hornero", "Monte Grande", "Los Álamos",
    "La Esperanza", "El Trébol", "Nuevo Sol", "Punta Alta", "La Colonia", "Cerro Azul", "El Molino", "Buen Día",
    "La Estancia", "Don Ramón", "El Quebracho", "La Herradura", "San Jorge", "Tierra Fértil", "La Lechera Sur", "Altos del Plata",
    "El Pehuén", "Campo Alegre", "La Tranquera", "Santa Rosa", "El Zorzal", "Los Tilos", "Río Dulce", "La Calandria",
};
inline const char* kVariants[] = {"clásico", "suave", "intenso", "light", "sin TACC", "premium", "económico", "familiar",
                           "natural", "orgánico", "galvanizado", "reducido", "original", "tradicional", "selección", "especial"};
inline const char* kSizes[][6] = {
    {"250 g", "500 g", "1 kg", "2 kg", "5 kg", "100 g"},
    {"350 ml", "500 ml", "1 l", "1,5 l", "2,25 l", "750 ml"},
    {"x 6", "x 12", "x 20", "x 25", "x 50", "x 100"},
    {"x kg", "x 100 g", "x 250 g", "x 500 g", "feteado", "en barra"},
    {"3 mm", "6 mm", "8 mm", "10 mm", "1/2 pulgada", "3/4 pulgada"},
};

// Article i of the grown shop: codes from 100001 on, so that the demo's own stay.
inline QString Code(int i) { return QString::number(100000 + i); }
inline QString Ean(int i) {
    const QString digits = "779" + QString::number(Mix(static_cast<uint64_t>(i)) % 1000000000ULL).rightJustified(9, '0');
    int sum = 0;
    for (int k = 0; k < 12; ++k) sum += (digits[k].unicode() - '0') * (k % 2 ? 3 : 1);
    return digits + QString::number((10 - sum % 10) % 10);
}
// Nine articles in ten have a barcode; some a second label; a few a box code.
inline bool HasBarcode(int i) { return i % 10 != 7; }
inline bool HasSecondLabel(int i) { return i % 20 == 3; }
inline bool HasBox(int i) { return i % 33 == 5; }
inline QString Description(int i) {
    const uint64_t h = Mix(static_cast<uint64_t>(i) * 7919 + 13);
    const Product& p = kProducts[h % std::size(kProducts)];
    return QString("%1 %2 %3 %4").arg(QString::fromUtf8(p.name), QString::fromUtf8(kBrands[(h >> 8) % std::size(kBrands)]),
                                      QString::fromUtf8(kVariants[(h >> 16) % std::size(kVariants)]),
                                      QString::fromUtf8(kSizes[p.sizes][(h >> 24) % 6]));
}
inline const char* Unit(int i) { return kProducts[Mix(static_cast<uint64_t>(i) * 7919 + 13) % std::size(kProducts)].unit; }

inline void Run(ado::Connection& cn, const QString& sql) {
    try {
        cn.Execute(sql);
    } catch (const vb::VbError& e) {
        std::fprintf(stderr, "bench_counter: %s\n", qPrintable(e.Description));
        std::exit(1);
    }
}

// The demo shop made as kr-db init makes it (every schema step), grown to `articles` articles
// by the engine's bulk path: the articles, their deposit rows and their list prices.
// `demo` says the connection's database already is the demo shop (a copy of a smoke run's).
inline void BuildShop(ado::Connection& cn, int articles, bool demo = false) {
    QElapsedTimer t;
    t.start();
    if (!demo) {
        const QString schema = LoteBaseDemo();
        if (schema.isEmpty()) std::exit(1);
        Run(cn, schema);
    }
    Run(cn, QString("INSERT INTO TA_USUARIOS (NOMBRE, GRUPO, ESGRUPO, SISTEMA, Password, ADMINISTRADOR, UNEGOCIO, IDCAJA, "
                    "IDDEPOSITO, IDVENDEDOR) VALUES ('%1', 'G', 0, 'ZM000PR', %2, 1, '   1', '   1', '   1', '   1')")
                .arg(kUser, ModGlobal::LiteralSQL(secrets::HashPassword(kPassword))));
    QString error;
    if (!esquema::GrabaVersion(cn, {esquema::kVersionPrograma, true}, &error)) {
        std::fprintf(stderr, "bench_counter: %s\n", qPrintable(error));
        std::exit(1);
    }
    std::fprintf(stderr, "  schema (%.0f s)\n", t.elapsed() / 1000.0);
    const int grown = articles - 20;   // the demo has twenty
    const QVariant none = vb::Null();
    const QDateTime added(QDate(2024, 3, 1), QTime(0, 0));
    auto cost = [](int i) { return 100 + static_cast<double>(Mix(static_cast<uint64_t>(i) + 77) % 900000) / 100.0; };
    auto money = [](double v) { return QVariant::fromValue(vb::Currency::FromDouble(v)); };
    Run(cn, "BEGIN TRANSACTION");
    BulkLoad(cn, "V_MA_ARTICULOS",
             {"IDARTICULO", "CODIGOBARRA", "CODIGOBARRA1", "CODIGOBARRADUN", "DESCRIPCION", "IDUNIDAD", "IDRUBRO", "IDTIPO",
              "IDFAMILIA", "COSTO", "PRECIO1", "TASAIVA", "SUSPENDIDO", "CUENTAPROVEEDOR", "FHALTA", "PUNTOPEDIDO"},
             grown, [&](int i, std::vector<vb::Variant>& v) {
                 const uint64_t h = Mix(static_cast<uint64_t>(i) + 77);
                 v = {P25(Code(i)), HasBarcode(i) ? QVariant(P25(Ean(i))) : none,
                      HasSecondLabel(i) ? QVariant(P25(Ean(i + 3000000))) : none, HasBox(i) ? QVariant(P25("1" + Ean(i))) : none,
                      Description(i), QString(Unit(i)), QString("   %1").arg(h % 4 + 1), QString("   1"), QString("01"),
                      money(cost(i)), money(cost(i) * 1.6), h % 7 == 0 ? 10.5 : 21.0, i % 50 == 0 ? 1 : 0, QString("5"), added,
                      10.0};
             });
    std::fprintf(stderr, "  articles (%.0f s)\n", t.elapsed() / 1000.0);
    BulkLoad(cn, "STK_SALDOS_DEPOSITO", {"IDARTICULO", "DEPOSITO", "PUNTOPEDIDO"}, grown,
             [&](int i, std::vector<vb::Variant>& v) { v = {P25(Code(i)), QString("   1"), 10.0}; });
    BulkLoad(cn, "V_MA_PRECIOS", {"IDLISTA", "TIPOLISTA", "IDARTICULO", "CONIVA", "PRECIO1", "IDUNIDAD"}, grown,
             [&](int i, std::vector<vb::Variant>& v) {
                 v = {QString("   1"), QString("V"), P25(Code(i)), 1, money(cost(i) * 1.6), QString(Unit(i))};
             });
    Run(cn, "COMMIT TRANSACTION");
    // The engine's statistics of the grown tables, as a shop's upgrade gathers them.
    Run(cn, "EXEC sp_updatestats");
    Run(cn, QString("CREATE TABLE BENCH_GENERADO (ARTICULOS int NOT NULL, VERSION int NOT NULL)\n"
                    "INSERT INTO BENCH_GENERADO (ARTICULOS, VERSION) VALUES (%1, %2)").arg(articles).arg(kVersion));
    std::fprintf(stderr, "  built in %.0f s\n", t.elapsed() / 1000.0);
}

inline bool IsBuilt(ado::Connection& cn, int articles) {
    if (smoke::On()) return false;   // a smoke run builds its shop on the schema of this build
    try {
        ado::RecordsetPtr rs = cn.Execute("SELECT ARTICULOS, VERSION FROM BENCH_GENERADO");
        return !rs->EOF_() && rs->Fields(0).Value.toInt() == articles && rs->Fields(1).Value.toInt() == kVersion;
    } catch (const vb::VbError&) {
        return false;
    }
}

// --- engines ----------------------------------------------------------------------------------

struct Engine {
    QString name;
    QString connection;   // for the layer
    QString pgDatabase;   // the server's database, empty for SQLite
    QString path;         // the SQLite file
};


// Opens the engine's kept shop, building it first when there is none of this size and version.
inline void Prepare(const Engine& e, int articles) {
    auto cn = std::make_unique<ado::Connection>();
    try {
        cn->Open(e.connection);
        if (IsBuilt(*cn, articles)) {
            std::printf("%s: the %d-article shop kept from an earlier run\n", qPrintable(e.name), articles);
            return;
        }
    } catch (const vb::VbError&) {
    }
    QElapsedTimer built;
    built.start();
    cn.reset();
    std::fprintf(stderr, "bench_counter: building the %s shop of %d articles (%s)\n", qPrintable(e.name), articles,
                 smoke::On() ? "smoke mode: built anew" : "once; kept for later runs");
    if (e.pgDatabase.isEmpty()) {
        QFile::remove(e.path);
        QFile::remove(e.path + "-wal");
        QFile::remove(e.path + "-shm");
    } else {
        PGconn* admin = PgConnect("postgres");
        PQclear(PQexec(admin, ("DROP DATABASE IF EXISTS " + e.pgDatabase + " WITH (FORCE)").toUtf8().constData()));
        PQfinish(admin);
    }
    const bool demo = e.pgDatabase.isEmpty() ? CopiaDemo(e.path) : CopiaDemoPg(e.pgDatabase);
    cn = std::make_unique<ado::Connection>();
    cn->CreateDatabase = true;
    cn->CheckLogin = false;
    cn->CommandTimeout = 0;
    cn->Open(e.connection);
    BuildShop(*cn, articles, demo);
    if (!e.pgDatabase.isEmpty()) {
        // The server's statistics and visibility map of the new rows, as a shop's server has them
        // after its routine maintenance (otherwise the first runs pay for them).
        PGconn* c = PgConnect(e.pgDatabase);
        PQclear(PQexec(c, "VACUUM ANALYZE"));
        PQfinish(c);
    }
    // scripts/bench.sh reads this line.
    std::printf("%s: the %d-article shop built in %.1f s\n", qPrintable(e.name), articles, built.elapsed() / 1000.0);
    std::fflush(stdout);
}


// Every field of every row, as a window reading the result would.
inline long ReadAll(ado::RecordsetPtr rs) {
    long rows = 0;
    for (; rs && rs->State() == ado::adStateOpen && !rs->EOF_(); rs->MoveNext(), ++rows)
        for (int i = 0; i < rs->FieldCount(); ++i) benchmark::DoNotOptimize(rs->Fields(i).Value);
    return rows;
}

// The engine's form of a statement; with KR_BENCH_PLANES the engine's plan of each one, once.
class Planes {
public:
    Planes(EngineTexts& texts, const Engine& e) : texts_(texts), sqlite_(e.pgDatabase.isEmpty()) {}
    ado::sql::Translator::EngineStatement operator()(const QString& sql) {
        ado::sql::Translator::EngineStatement s = texts_.Statement(sql);
        if (plans_ && !planned_.contains(s.sql)) {
            planned_.insert(s.sql);
            ado::sql::RunResult r = texts_.backend().Run((sqlite_ ? "EXPLAIN QUERY PLAN " : "EXPLAIN ") + s.sql, s.values, true);
            std::fprintf(stderr, "%s\n", qPrintable(s.sql));
            for (const auto& row : r.rows.rows) std::fprintf(stderr, "    %s\n", qPrintable(row[sqlite_ ? 3 : 0].toString()));
        }
        return s;
    }

private:
    EngineTexts& texts_;
    bool sqlite_;
    bool plans_ = !Env("KR_BENCH_PLANES").isEmpty();
    QSet<QString> planned_;
};

// The shop's size (KR_BENCH_ARTICULOS) and its engines: SQLite in `folder`, and PostgreSQL when
// the KR_PG_* variables are set.
inline int Articulos() { return qMax(1000, Env("KR_BENCH_ARTICULOS", smoke::On() ? "1000" : "1000000").toInt()); }
inline std::vector<Engine> Engines(const QString& folder, int articles) {
    std::vector<Engine> engines;
    const QString path = QString("%1/counter-%2.db").arg(folder).arg(articles);
    engines.push_back({"SQLite", QString("Server=(local);Database=%1;UId=%2;Pwd=%3;").arg(path, kUser, kPassword), QString(), path});
    if (!Env("KR_PG_HOST").isEmpty()) {
        const QString database = QString("kr_bench_counter_%1").arg(articles);
        engines.push_back({"PostgreSQL", PgConnectionText(database), database, QString()});
    }
    return engines;
}

}  // namespace tienda
