// Upgrade of a big shop: a database made by `kr-db init` from the steps of db/ up to an earlier
// schema version, filled with articles (each with its deposit row, its unit balance and its
// opening-stock movement, as the tables of that version hold them), then brought to the current
// version by `kr-db upgrade`, whose lines give each step's time. Goal: every step together
// within 2 minutes for 1 000 000 articles, on SQLite and on PostgreSQL.
//
//   bench_actualiza_esquema [--desde N] [--articulos K] [--postgres] [--smoke]
//
// --desde: the version the shop starts from (default kVersionAnterior); --postgres: on the
// server of KR_PG_HOST, KR_PG_PORT, KR_PG_USER and KR_PG_PASSWORD_FILE (scripts/pg-cluster.sh
// env) instead of SQLite; --smoke: 1000 articles. KR_DB_DIR names another db folder to take the
// steps from. Exit status 1 when a step fails or the goal is
// missed.
#include "Smoke.h"
#include "platform/db/Ado.h"
#include "platform/db/ConnectionString.h"
#include "platform/vb/VbError.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <unistd.h>

namespace {

// The schema version of the program's previous release: the one databases in use were left at.
constexpr int kVersionAnterior = 37;
constexpr int kArticulos = 1000000;
constexpr double kObjetivoSegundos = 120.0;

QString Env(const char* name, const char* fallback = "") { return qEnvironmentVariable(name, fallback); }

QString PgPassword() {
    QFile f(Env("KR_PG_PASSWORD_FILE"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : Env("KR_PG_PASSWORD");
}

struct Tienda {
    QTemporaryDir carpeta;
    bool postgres = false;
    QString nombre = QString("kr_bench_upgrade_%1").arg(getpid());
    QString admin = QString("jefe_%1").arg(getpid());
    QString clave = "jefe";

    // On the server the shop and its administrator's login go again.
    ~Tienda() {
        if (!postgres) return;
        QProcess psql;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PGPASSWORD", PgPassword());
        psql.setProcessEnvironment(env);
        psql.setProcessChannelMode(QProcess::ForwardedChannels);
        psql.start("psql", {"-h", Env("KR_PG_HOST"), "-p", Env("KR_PG_PORT", "5432"), "-U", Env("KR_PG_USER"), "-d",
                            "postgres", "-q", "-c", QString("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(nombre),
                            "-c", QString("DROP ROLE IF EXISTS \"%1\"").arg(admin)});
        psql.waitForFinished(-1);
    }

    // The connection arguments of kr-db for the shop, as its administrator (on the server, its owner).
    QStringList Conexion() const {
        if (!postgres) return {"--dbname", carpeta.path() + "/data/tienda.db", "--user", admin};
        return {"--server", Env("KR_PG_HOST") + "," + Env("KR_PG_PORT", "5432"), "--dbname", nombre, "--user",
                Env("KR_PG_USER")};
    }
    QString Clave() const { return postgres ? PgPassword() : clave; }

    // Runs kr-db with `args`, `entrada` on its standard input and db/ from `db`; each line it prints
    // goes to `linea` as it comes. Its exit status, -1 when it did not run.
    int Kr(const QStringList& args, const QString& entrada, const QString& db,
           const std::function<void(const QString&)>& linea = nullptr) const {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("KR_HOME", carpeta.path() + "/data");
        env.insert("XDG_CONFIG_HOME", carpeta.path() + "/config");
        env.insert("XDG_DATA_HOME", carpeta.path() + "/share");
        env.insert("KR_DB_DIR", db);
        env.insert("KR_PASSWORD_ITERATIONS", "1000");
        env.insert("KR_DB_PASSWORD", Clave());
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(KR_DB_TOOL, args + Conexion());
        if (!p.waitForStarted(10000)) return -1;
        p.write(entrada.toUtf8());
        p.closeWriteChannel();
        QByteArray pendiente;
        auto lee = [&] {
            pendiente += p.readAllStandardOutput();
            for (qsizetype fin; (fin = pendiente.indexOf('\n')) >= 0; pendiente.remove(0, fin + 1))
                if (linea) linea(QString::fromUtf8(pendiente.left(fin)));
        };
        while (!p.waitForFinished(200)) {
            if (p.state() == QProcess::NotRunning) break;
            lee();
        }
        lee();
        if (linea && !pendiente.isEmpty()) linea(QString::fromUtf8(pendiente));
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    // Runs a batch on the shop through the data layer, with no time limit; false on an error.
    bool Exec(const QString& sql) const {
        try {
            ado::Connection cn;
            cn.CommandTimeout = 0;
            if (postgres)
                cn.Open(QString("Server=%1,%2;Database=%3;UId=%4;Pwd=%5;")
                            .arg(Env("KR_PG_HOST"), Env("KR_PG_PORT", "5432"), nombre,
                                 ado::QuoteConnectionValue(Env("KR_PG_USER")), ado::QuoteConnectionValue(PgPassword())));
            else
                cn.Open("PROVIDER=SQLOLEDB;Server=(local);Database=" + carpeta.path() + "/data/tienda.db;", admin, clave);
            cn.Execute(sql);
            cn.Close();
            return true;
        } catch (const vb::VbError& e) {
            std::fprintf(stderr, "error %ld: %s\n", e.Number, qPrintable(e.Description));
            return false;
        }
    }
    // The db folder of the source tree, or the one KR_DB_DIR names (to time other steps).
    static QString SourceDb() { return Env("KR_DB_DIR", KR_SOURCE_DIR "/db"); }
};

// A db folder that ends at `version`: the files of version 1 and the steps up to it.
bool CarpetaHasta(const QString& destino, int version) {
    static const QRegularExpression paso("^v([0-9]{3})_");
    for (const char* sub : {"schema", "demo"}) {
        const QDir origen(Tienda::SourceDb() + "/" + sub);
        QDir().mkpath(destino + "/" + sub);
        for (const QString& f : origen.entryList({"*.sql"}, QDir::Files, QDir::Name)) {
            const QRegularExpressionMatch m = paso.match(f);
            if (m.hasMatch() && m.captured(1).toInt() > version) continue;
            if (!QFile::copy(origen.filePath(f), destino + "/" + sub + "/" + f)) return false;
        }
    }
    return true;
}

// The articles and their stock rows as a shop at `version` holds them, set-based: the numbers
// 1..n come from a table of digits crossed with itself, once per digit n needs (crossed seven
// times, a shop of a thousand articles would weigh ten million combinations first).
QString Relleno(int version, int articulos) {
    QString sql = "CREATE TABLE BENCH_DIGITOS (D int NOT NULL PRIMARY KEY)\n"
                  "INSERT INTO BENCH_DIGITOS (D) VALUES (0), (1), (2), (3), (4), (5), (6), (7), (8), (9)\n"
                  "CREATE TABLE BENCH_NUMEROS (N int NOT NULL PRIMARY KEY)\n";
    QStringList tablas, cifras;
    long long peso = 1;
    for (int k = 0; k == 0 || peso < articulos; ++k, peso *= 10) {
        tablas << QString("BENCH_DIGITOS d%1").arg(k);
        cifras << QString("%1 * d%2.D").arg(peso).arg(k);
    }
    const QString numero = cifras.join(" + ");
    sql += QString("INSERT INTO BENCH_NUMEROS (N) SELECT 1 + %1 FROM %2 WHERE %1 < %3\n")
               .arg(numero, tablas.join(", "))
               .arg(articulos);
    const QString codigo = "RIGHT(SPACE(25) + 'A' + CAST(N AS varchar(10)), 25)";
    sql += "BEGIN TRANSACTION\n";
    sql += "INSERT INTO V_MA_ARTICULOS (IDARTICULO, CODIGOBARRA, DESCRIPCION, IDUNIDAD, PRECIO1, COSTO, TASAIVA) "
           "SELECT " + codigo + ", '779' + CAST(1000000000 + N AS varchar(10)), 'ARTICULO ' + CAST(N AS varchar(10)), "
           "'UN  ', 100 + N % 900, 50 + N % 450, 21 FROM BENCH_NUMEROS\n";
    const QString stock = "CAST(N % 50 AS numeric(18,4))";
    if (version < 19)
        sql += "INSERT INTO STK_MA_ARTICULOS (IDARTICULO, DEPOSITO, DESCRIPCION, STOCK, PUNTOPEDIDO) SELECT " + codigo +
               ", '   1', 'ARTICULO ' + CAST(N AS varchar(10)), " + stock + ", 0 FROM BENCH_NUMEROS\n";
    else if (version < 38)
        sql += "INSERT INTO STK_SALDOS_DEPOSITO (IDARTICULO, DEPOSITO, STOCK, PUNTOPEDIDO) SELECT " + codigo +
               ", '   1', " + stock + ", 0 FROM BENCH_NUMEROS\n";
    else
        sql += "INSERT INTO STK_SALDOS_DEPOSITO (IDARTICULO, DEPOSITO, PUNTOPEDIDO) SELECT " + codigo +
               ", '   1', 0 FROM BENCH_NUMEROS\n";
    if (version >= 4 && version < 23)
        sql += "INSERT INTO STK_SALDOS_UNIDADES (IDARTICULO, IDDEPOSITO, EQUIVALENCIA, STOCK) SELECT " + codigo +
               ", '   1', 'UN  ', " + stock + " FROM BENCH_NUMEROS\n";
    if (version >= 23)   // the opening voucher the balances step made; numbered 1..n from step 26 on
        sql += QString("INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, IdDeposito, IdArticulo, "
                       "IdUnidad, Cantidad, CantidadUD, IdUnidadBase, ANULADO) SELECT 'SI', '000100000001X', 1, %1, "
                       "'   1', " + codigo + ", 'UN  ', " + stock + ", " + stock + ", 'UN  ', 0 FROM BENCH_NUMEROS\n")
                   .arg(version >= 26 ? "N" : "1");
    sql += "COMMIT TRANSACTION\n"
           "DROP TABLE BENCH_NUMEROS\n"
           "DROP TABLE BENCH_DIGITOS\n";
    return sql;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    Tienda tienda;
    // Smoke mode (KR_BENCH_SMOKE, as CTest runs it): a small shop from before the steps that
    // renumber rows, so those steps run too.
    int desde = smoke::On() ? 22 : kVersionAnterior, articulos = smoke::Size(kArticulos, 1000);
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == "--desde" && i + 1 < args.size()) desde = args[++i].toInt();
        else if (args[i] == "--articulos" && i + 1 < args.size()) articulos = args[++i].toInt();
        else if (args[i] == "--smoke") articulos = 1000;
        else if (args[i] == "--postgres") tienda.postgres = true;
        else {
            std::fprintf(stderr, "uso: bench_actualiza_esquema [--desde N] [--articulos K] [--postgres] [--smoke]\n");
            return 2;
        }
    }
    if (tienda.postgres && Env("KR_PG_HOST").isEmpty()) {
        std::fprintf(stderr, "KR_PG_HOST is not set (scripts/pg-cluster.sh start)\n");
        return 2;
    }
    const QString vieja = tienda.carpeta.path() + "/db";
    if (desde < 4 || !CarpetaHasta(vieja, desde)) {
        std::fprintf(stderr, "cannot make the db folder of version %d (from version 4 on)\n", desde);
        return 2;
    }
    QDir().mkpath(tienda.carpeta.path() + "/data");
    const char* motor = tienda.postgres ? "PostgreSQL" : "SQLite";
    QElapsedTimer reloj;
    reloj.start();
    // init takes the administrator's password from standard input.
    if (tienda.Kr({"init", "--admin", tienda.admin}, tienda.clave + "\n", vieja,
                  [](const QString& l) { std::fprintf(stderr, "%s\n", qPrintable(l)); }) != 0)
        return 1;
    if (!tienda.Exec(Relleno(desde, articulos))) {
        std::fprintf(stderr, "filling the shop failed\n");
        return 1;
    }
    std::printf("%s: shop of %d articles at version %d made in %.1f s\n", motor, articulos, desde,
                reloj.elapsed() / 1000.0);
    std::fflush(stdout);

    static const QRegularExpression lineaPaso("^Versión ([0-9]+): .*\\(([0-9]+,[0-9]) s\\)$");
    double suma = 0;
    reloj.restart();
    const int codigo = tienda.Kr({"upgrade"}, QString(), Tienda::SourceDb(), [&](const QString& l) {
        const QRegularExpressionMatch m = lineaPaso.match(l);
        if (!m.hasMatch()) return;
        const double s = m.captured(2).replace(',', '.').toDouble();
        suma += s;
        std::printf("  step %3s  %8.1f s\n", qPrintable(m.captured(1)), s);
        std::fflush(stdout);
    });
    const double total = reloj.elapsed() / 1000.0;
    bool ok = codigo == 0 && total <= kObjetivoSegundos;
    std::printf("%s: upgrade from version %d of %d articles: %.1f s (steps %.1f s), goal %.0f s %s\n", motor, desde,
                articulos, total, suma, kObjetivoSegundos, ok ? "✓" : "✗");
    return ok ? 0 : 1;
}
