// The demo shop of a smoke run of the benchmarks, made once before them and removed after them
// (the setup and cleanup of a CTest fixture): LoteBaseDemo() through the data layer into
// KR_BENCH_PLANTILLA/demo.db, and, when KR_PG_HOST names a server, into a database there that
// each benchmark copies. Each is made under another name and put in place only once complete, so
// that a benchmark never copies half a shop. "--borra" removes them.
#include "../Entorno.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

bool Sql(PGconn* admin, const QString& sql) {
    PGresult* r = PQexec(admin, sql.toUtf8().constData());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    if (!ok) std::fprintf(stderr, "kr-bench-plantilla: %s: %s", qPrintable(sql), PQresultErrorMessage(r));
    PQclear(r);
    return ok;
}

int Borra(const QString& carpeta) {
    QFile marca(plantilla::Marca(carpeta));
    if (!directo::Env("KR_PG_HOST").isEmpty() && marca.open(QIODevice::ReadOnly) &&
        QString::fromUtf8(marca.readAll()) == plantilla::Servidor()) {
        PGconn* admin = directo::PgConnect("postgres");
        Sql(admin, "DROP DATABASE IF EXISTS " + plantilla::BasePg() + " WITH (FORCE)");
        PQfinish(admin);
    }
    QDir(carpeta).removeRecursively();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString carpeta = qEnvironmentVariable("KR_BENCH_PLANTILLA");
    if (carpeta.isEmpty()) {
        std::fprintf(stderr, "kr-bench-plantilla: KR_BENCH_PLANTILLA names no folder\n");
        return 1;
    }
    if (app.arguments().contains("--borra")) return Borra(carpeta);
    Borra(carpeta);
    QDir().mkpath(carpeta);
    const QString lote = LoteBaseDemo();
    if (lote.isEmpty()) return 1;
    try {
        const QString aparte = carpeta + "/demo-a-medias.db";
        sqlite3* raw = nullptr;
        sqlite3_open_v2(QFile::encodeName(aparte).constData(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_close(raw);
        {
            ado::Connection c;
            c.Open("PROVIDER=SQLOLEDB;Server=(local);Database =" + aparte + ";");
            c.Execute(lote);
            c.Close();
        }
        if (!QFile::rename(aparte, plantilla::Archivo(carpeta))) {
            std::fprintf(stderr, "kr-bench-plantilla: cannot put %s in place\n", qPrintable(aparte));
            return 1;
        }
        if (!directo::Env("KR_PG_HOST").isEmpty()) {
            const QString base = plantilla::BasePg(), aMedias = base + "_a_medias";
            PGconn* admin = directo::PgConnect("postgres");
            Sql(admin, "DROP DATABASE IF EXISTS " + aMedias + " WITH (FORCE)");
            Sql(admin, "DROP DATABASE IF EXISTS " + base + " WITH (FORCE)");
            {
                ado::Connection c;
                c.CreateDatabase = true;
                c.CheckLogin = false;
                c.CommandTimeout = 0;
                c.Open(directo::PgConnectionText(aMedias));
                c.Execute(lote);
                c.Close();
            }
            const bool puesta = Sql(admin, "ALTER DATABASE " + aMedias + " RENAME TO " + base);
            PQfinish(admin);
            if (!puesta) return 1;
            QFile marca(plantilla::Marca(carpeta));
            if (!marca.open(QIODevice::WriteOnly) || marca.write(plantilla::Servidor().toUtf8()) < 0) return 1;
        }
    } catch (const vb::VbError& e) {
        std::fprintf(stderr, "kr-bench-plantilla: %s\n", e.what());
        return 1;
    }
    std::printf("kr-bench-plantilla: the demo shop of this run is in %s%s\n", qPrintable(carpeta),
                directo::Env("KR_PG_HOST").isEmpty() ? "" : qPrintable(" and " + plantilla::BasePg()));
    return 0;
}
