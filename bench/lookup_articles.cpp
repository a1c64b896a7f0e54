// The article lookup window on a large table, beside the very statements it sends run on the
// engine alone (prepared once, every column of every row read), the two sides taking turns:
// opening the list (the mask query, its first rows on screen) and narrowing it with F5 by a typed
// prefix, on 200 000 articles. SQLite always, and PostgreSQL when KR_PG_HOST and the rest are set
// (eval "$(scripts/pg-cluster.sh start)"). The shop is built anew each run through the program's
// schema and the engine's bulk path. Run by hand: bench_lookup_articles; KR_BENCH_INDEX=1 adds an
// index on the description to compare. The goal: the window's F5 within 1.5 times its statement.
#include "Entorno.h"
#include "Directo.h"
#include "Fill.h"
#include "common/ModGlobal_Objetos.h"
#include "data/DB_Dll.h"
#include "data/VersionEsquema.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/Lib_FrmCons3.h"
#include "lookup/ModGlobal_Mascaras.h"
#include "platform/db/Ado.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Secrets.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Operator.h"
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace {

using namespace directo;

const int kArticulos = smoke::Size(200000, 1000);
constexpr const char* kUsuario = "bench";
constexpr const char* kClave = "bench";

const char* kPalabras[] = {"TORNILLO", "TUERCA", "ARANDELA", "BULON", "CLAVO", "TACO", "MECHA", "LIJA",
                           "PINTURA", "CABLE", "CAÑO", "CODO", "LLAVE", "PINZA", "MARTILLO", "SERRUCHO"};

struct Motor {
    QString nombre;
    QString conexion;   // for the layer
    QString baseServidor;   // the server's database, empty for SQLite
    QString archivo;        // the SQLite file
};

void Corre(ado::Connection& c, const QString& sql) {
    try {
        c.Execute(sql);
    } catch (const vb::VbError& e) {
        std::fprintf(stderr, "bench_lookup_articles: %s\n", qPrintable(e.Description));
        std::exit(1);
    }
}

// The demo shop's schema, the benchmark's user and the articles by the engine's bulk path.
void Construye(const Motor& m) {
    if (!m.baseServidor.isEmpty()) {
        PGconn* admin = PgConnect("postgres");
        PQclear(PQexec(admin, ("DROP DATABASE IF EXISTS " + m.baseServidor + " WITH (FORCE)").toUtf8().constData()));
        PQfinish(admin);
    }
    const bool copiada = m.baseServidor.isEmpty() ? CopiaDemo(m.archivo) : CopiaDemoPg(m.baseServidor);
    ado::Connection c;
    c.CreateDatabase = true;
    c.CheckLogin = false;
    c.CommandTimeout = 0;
    c.Open(m.conexion);
    if (!copiada) {
        const QString esquemaDemo = LoteBaseDemo();
        if (esquemaDemo.isEmpty()) std::exit(1);
        Corre(c, esquemaDemo);
    }
    Corre(c, QString("INSERT INTO TA_USUARIOS (NOMBRE, GRUPO, ESGRUPO, SISTEMA, Password, ADMINISTRADOR) VALUES "
                     "('%1', 'G', 0, 'ZM000PR', '%2', 1)")
                 .arg(kUsuario, secrets::HashPassword(kClave)));
    QString error;
    if (!esquema::GrabaVersion(c, {esquema::kVersionPrograma, true}, &error)) {
        std::fprintf(stderr, "bench_lookup_articles: %s\n", qPrintable(error));
        std::exit(1);
    }
    Corre(c, "BEGIN TRANSACTION");
    BulkLoad(c, "V_MA_ARTICULOS", {"IDARTICULO", "DESCRIPCION", "IDUNIDAD", "SUSPENDIDO"}, kArticulos,
             [](int i, std::vector<vb::Variant>& v) {
                 v = {QString::number(100000 + i).rightJustified(25, ' '),
                      QString("%1 %2 MM %3").arg(QString::fromUtf8(kPalabras[i % 16])).arg(i % 97).arg(i), QString("UN  "),
                      i % 50 == 0 ? 1 : 0};
             });
    Corre(c, "COMMIT TRANSACTION");
    if (qEnvironmentVariableIntValue("KR_BENCH_INDEX") == 1)
        Corre(c, "CREATE INDEX IX_V_MA_ARTICULOS_DESCRIPCION ON V_MA_ARTICULOS (DESCRIPCION)");
    Corre(c, "EXEC sp_updatestats");
    c.Close();
    if (!m.baseServidor.isEmpty()) {
        PGconn* s = PgConnect(m.baseServidor);
        PQclear(PQexec(s, "VACUUM ANALYZE"));
        PQfinish(s);
    }
}

// The window's list opening and its F5 on one engine, each beside the statement it sent.
void Preguntas(const Motor& m, const QString& mascaras) {
    std::fprintf(stderr, "%s:\n", qPrintable(m.nombre));
    DB_Dll& db = ModGlobal::gDB.Get();
    if (db.gCnn.State() != ado::adStateClosed) db.gCnn.Close();
    db.OpenServerADODB(false, ado::adUseClient, m.conexion, false, true);
    std::unique_ptr<Direct> directo = m.baseServidor.isEmpty() ? std::unique_ptr<Direct>(new SqliteDirect(m.archivo))
                                                               : std::unique_ptr<Direct>(new PgDirect(m.baseServidor));
    EngineTexts solo(m.baseServidor, m.archivo);

    Lib_ClsCons3 clase;
    clase.gUsarMascarasConsultas = true;
    clase.gRutaMascaraConsultas = mascaras;
    QString campo, where, consulta;
    clase.ArmaConsulta("V_MA_ARTICULOS", campo, where, "", "", nullptr, consulta);

    Lib_FrmCons3 d;
    d.sql = consulta;
    d.Form_Load();
    // The text the window hands the connection (its load adds a blank).
    const auto inicial = solo.Statement(d.SqlInicial());
    Measure(m.nombre, QString("list opening (%1 rows)").arg(d.ListView1().Count()), 3, 200,
            [&](int) {
                d.sql = d.SqlInicial();
                d.Form_Load();
            },
            [&](int) { directo->Query(inicial); }, [](double, double) { return true; }, "");

    // The prefix typed in the description's box, then F5 (only the key is timed).
    const QString tecleado = "TUERCA 5";
    auto f5 = [&] {
        int tecla = ui::vbKeyF5;
        d.CmbSearch_KeyDown(0, tecla, 0);
    };
    d.CmbSearch(0)->SetText(tecleado);
    f5();
    const int filas = d.ListView1().Count();
    if (filas == 0) {
        std::fprintf(stderr, "bench_lookup_articles: F5 by '%s' found no article\n", qPrintable(tecleado));
        std::exit(1);
    }
    const auto enviada = solo.Statement(d.sql);
    std::fprintf(stderr, "  F5 sent: %s\n  the engine ran: %s\n", qPrintable(d.sql.trimmed()), qPrintable(enviada.sql));
    Measure(m.nombre, QString("F5 by prefix '%1' (%2 rows)").arg(tecleado).arg(filas), 3, 400, [&](int) { f5(); },
            [&](int) { directo->Query(enviada); }, Ratio(1.5), "<= 1.5 x its statement", 1, [&](int) {
                d.sql = d.SqlInicial();   // back to the first query, its reload not timed
                d.Form_Load();
                d.CmbSearch(0)->SetText(tecleado);
            });
    db.gCnn.Close();
    db.gOpenFlag = false;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SilentOperator op;
    ui::SetOperator(&op);
    QTemporaryDir carpeta;
    qputenv("KR_HOME", carpeta.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (carpeta.path() + "/config").toUtf8());
    const QString mascaras = carpeta.path() + "/consultas.vqd";
    ModGlobal::CargaMascarasDefault(mascaras);

    std::vector<Motor> motores;
    const QString archivo = carpeta.path() + "/lookup.db";
    motores.push_back({"SQLite", QString("Server=(local);Database=%1;UId=%2;Pwd=%3;").arg(archivo, kUsuario, kClave), QString(),
                       archivo});
    if (!Env("KR_PG_HOST").isEmpty()) {
        const QString base = QString("kr_bench_lookup_%1").arg(kArticulos);
        motores.push_back({"PostgreSQL", PgConnectionText(base), base, QString()});
    }
    for (const Motor& m : motores) {
        std::fprintf(stderr, "bench_lookup_articles: building the %s shop of %d articles\n", qPrintable(m.nombre), kArticulos);
        Construye(m);
    }
    for (const Motor& m : motores) Preguntas(m, mascaras);

    std::printf("\n%d articles; median times of the lookup window and of the statement it sent, prepared on the engine "
                "alone\n\n", kArticulos);
    const bool cumple = PrintResults();
    for (const Motor& m : motores)
        if (!m.baseServidor.isEmpty()) {
            PGconn* admin = PgConnect("postgres");
            PQclear(PQexec(admin, ("DROP DATABASE IF EXISTS " + m.baseServidor + " WITH (FORCE)").toUtf8().constData()));
            PQfinish(admin);
        }
    ui::SetOperator(nullptr);
    if (SilentOperator::errors) return 1;
    return cumple || smoke::On() ? 0 : 2;
}
