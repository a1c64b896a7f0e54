// What the window benchmarks share: an operator that answers every prompt without a person (and
// says on the terminal that one came), the source folder, the statements of a db/ folder, a copy
// of the demo shop with the main connection open (in a smoke run, a copy of the run's own demo
// shop), and the main that runs the benchmarks offscreen with that operator.
#pragma once
#include "Directo.h"
#include "app/KrDbPasos.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "data/DB_Dll.h"
#include "data/VersionEsquema.h"
#include "platform/db/Ado.h"
#include "platform/db/Secrets.h"
#include "platform/ui/Operator.h"
#include "platform/vb/VbError.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <benchmark/benchmark.h>
#include "Smoke.h"
#include <cstdio>
#include <functional>
#include <optional>

class SilentOperator : public ui::Operator {
public:
    int MsgBox(const QString& prompt, int, const QString&) override {
        std::fprintf(stderr, "prompt: %s\n", qPrintable(prompt));
        return ui::vbOK;
    }
    QString InputBox(const QString&, const QString&, const QString&) override { return QString(); }
    // An error the program shows means the benchmark did not measure what it says: the run fails.
    int ErrorDialog(const vb::VbError& e, int, const QString&, const QString&) override {
        std::fprintf(stderr, "error: %s\n", e.what());
        ++errors;
        return ui::vbAbort;
    }
    static inline int errors = 0;
    int ShowModal(const QString&, QWidget*, const std::function<int()>&) override { return 0; }
};

// The source tree the benchmark was built from (db/ is read from it).
inline QString SourceDir() { return QStringLiteral(KR_SOURCE_DIR); }

// The statements of the files of db/<carpeta>, in file-name order, as one batch.
inline QString LoteDeCarpeta(const QString& carpeta) {
    QDir dir(SourceDir() + "/db/" + carpeta);
    QString sql;
    for (const QString& name : dir.entryList({"*.sql"}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::ReadOnly)) sql += QString::fromUtf8(f.readAll()) + "\n";
    }
    return sql;
}

// The statements of a new demo database, in kr-db init's order (version 1, then each upgrade
// step), as one batch; empty when db/ does not describe its steps. The station is left without
// electronic vouchers (the demo's has them), so the saves measured are those the program makes.
inline QString LoteBaseDemo() {
    const QString db = SourceDir() + "/db";
    QString error;
    const std::optional<krdb::Pasos> pasos = krdb::LeePasos(db, &error);
    if (!pasos) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return QString();
    }
    QString sql;
    for (const QString& archivo : krdb::ArchivosBaseNueva(db, *pasos, true))
        if (const std::optional<QString> texto = krdb::LeeArchivo(archivo, &error)) sql += *texto + "\n";
    return sql + "UPDATE TA_CONFIGURACION SET Valor = 'NO' WHERE Clave = 'USAFCELECTRONICA'\n"
                 "UPDATE TA_CONFIGURACION SET Valor = '' WHERE Clave IN ('PV_eFactura', 'PV_eFacturaCredito')\n";
}

// A smoke run under CTest builds the demo shop of LoteBaseDemo() once, before its benchmarks
// (kr-bench-plantilla, a fixture of the smoke tests), in the folder KR_BENCH_PLANTILLA names: a
// SQLite file, and on the server a database that each benchmark copies, so that every benchmark
// still measures on a shop of this build's schema without each building it. A benchmark run by
// hand, or one whose run has no such shop, builds its own.
namespace plantilla {

inline QString Carpeta() { return smoke::On() ? qEnvironmentVariable("KR_BENCH_PLANTILLA") : QString(); }
inline QString Archivo(const QString& carpeta) { return carpeta + "/demo.db"; }
// The server database of the run's shop, and the server the mark it leaves when complete names.
inline QString BasePg() { return "kr_bench_plantilla_" + directo::Env("KR_PG_PORT", "5432"); }
inline QString Marca(const QString& carpeta) { return carpeta + "/servidor"; }
inline QString Servidor() { return directo::Env("KR_PG_HOST") + "," + directo::Env("KR_PG_PORT", "5432"); }

}  // namespace plantilla

// Makes `archivo` a new demo shop as a copy of the run's; false, with nothing done, when the run
// has none.
inline bool CopiaDemo(const QString& archivo) {
    const QString carpeta = plantilla::Carpeta();
    if (carpeta.isEmpty() || !QFile::exists(plantilla::Archivo(carpeta))) return false;
    for (const char* resto : {"", "-wal", "-shm"}) QFile::remove(archivo + resto);
    return QFile::copy(plantilla::Archivo(carpeta), archivo);
}

// Makes the server database `base` (dropped first) a new demo shop as a copy of the run's; false,
// with nothing made, when the run has none on this server.
inline bool CopiaDemoPg(const QString& base) {
    const QString carpeta = plantilla::Carpeta();
    QFile marca(plantilla::Marca(carpeta));
    if (carpeta.isEmpty() || !marca.open(QIODevice::ReadOnly) || QString::fromUtf8(marca.readAll()) != plantilla::Servidor())
        return false;
    PGconn* admin = directo::PgConnect("postgres");
    PQclear(PQexec(admin, ("DROP DATABASE IF EXISTS " + base + " WITH (FORCE)").toUtf8().constData()));
    PGresult* r = PQexec(admin, ("CREATE DATABASE " + base + " TEMPLATE " + plantilla::BasePg()).toUtf8().constData());
    const bool hecha = PQresultStatus(r) == PGRES_COMMAND_OK;
    if (!hecha) std::fprintf(stderr, "bench: the run's demo shop was not copied (%s); building it\n", PQresultErrorMessage(r));
    PQclear(r);
    PQfinish(admin);
    return hecha;
}

// The demo shop in an embedded database of a temporary data folder, grown by `crece` when given,
// with the main connection open as the cashier.
struct BaseDemo {
    static constexpr const char* kClave = "bench";
    QTemporaryDir carpeta;

    explicit BaseDemo(const std::function<void(ado::Connection&)>& crece = nullptr) {
        qputenv("KR_HOME", carpeta.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (carpeta.path() + "/config").toUtf8());
        const QString base = carpeta.path() + "/demo.db";
        const bool copiada = CopiaDemo(base);
        if (!copiada) {
            sqlite3* raw = nullptr;
            sqlite3_open_v2(QFile::encodeName(base).constData(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
            sqlite3_close(raw);
        }
        ado::Connection c;
        c.CheckLogin = false;   // a copy of the run's shop already has its users
        c.Open("PROVIDER=SQLOLEDB;Server=(local);Database =" + base + ";");
        if (!copiada) c.Execute(LoteBaseDemo());
        c.Execute(QString("UPDATE TA_USUARIOS SET Password = '%1' WHERE NOMBRE = 'cajero'").arg(secrets::HashPassword(kClave)));
        if (crece) crece(c);
        // The statistics a shop's database has once it holds its rows (kr-db gathers them, a
        // closing connection keeps them), so the engine plans as it does there.
        c.Execute("EXEC sp_updatestats");
        c.Close();

        DB_Dll& db = ModGlobal::gDB.Get();
        db.gServidor = "(local)";
        db.gDbName = base;
        db.gUsuario = "cajero";
        db.gCnn.Password().Set(QString(kClave));
        db.OpenServerADODB(false, ado::adUseClient, QString(), true, true);
        ModGlobal::gUsuarioLogeado = "cajero";
    }
};

// A grown demo shop kept between runs: built once by `crece` into KR_BENCH_DIR (default: the
// system's temporary folder) as `archivo` (named with the schema version, so that a shop of an
// older schema is not reused), then copied into a temporary data folder for each run with the
// main connection open on the copy as the cashier. In smoke mode it is built anew every run.
struct BaseGuardada {
    QTemporaryDir carpeta, nueva;
    BaseGuardada(const QString& archivo, const std::function<void(ado::Connection&)>& crece) {
        const QString dir = smoke::On() ? nueva.path() : qEnvironmentVariable("KR_BENCH_DIR", QDir::tempPath());
        const QString guardada = QString("%1/%2-esquema%3.db").arg(dir, QFileInfo(archivo).completeBaseName()).arg(esquema::kVersionPrograma);
        if (!QFile::exists(guardada)) {
            std::fprintf(stderr, "building %s (once)...\n", qPrintable(guardada));
            BaseDemo nueva(crece);
            DB_Dll& db = ModGlobal::gDB.Get();
            if (db.gCnn.State() != ado::adStateClosed) db.gCnn.Close();
            db.gOpenFlag = false;
            QFile::copy(nueva.carpeta.path() + "/demo.db", guardada);
        }
        qputenv("KR_HOME", carpeta.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (carpeta.path() + "/config").toUtf8());
        const QString base = carpeta.path() + "/demo.db";
        QFile::copy(guardada, base);
        DB_Dll& db = ModGlobal::gDB.Get();
        db.gServidor = "(local)";
        db.gDbName = base;
        db.gUsuario = "cajero";
        db.gCnn.Password().Set(QString(BaseDemo::kClave));
        db.OpenServerADODB(false, ado::adUseClient, QString(), true, true);
        ModGlobal::gUsuarioLogeado = "cajero";
    }
};

// Runs the benchmarks of the command line with the windows offscreen (unless a platform is
// chosen) and the silent operator; `prepara` runs first, outside the timings. Exits with 1 when
// the program showed an error.
inline int CorreBenchmarks(int argc, char** argv, const std::function<void()>& prepara = nullptr) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SilentOperator op;
    ui::SetOperator(&op);
    smoke::Arguments args(argc, argv);
    benchmark::Initialize(&args.argc(), args.argv());
    if (prepara) prepara();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ui::SetOperator(nullptr);
    return SilentOperator::errors ? 1 : 0;
}
