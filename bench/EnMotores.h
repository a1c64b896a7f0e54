// The main of a benchmark that measures one window on a grown demo shop of each engine: the shop
// on SQLite (kept between runs, see BaseGuardada), and when KR_PG_HOST names a server, the same
// shop made anew there as database `basePg` and dropped afterwards. `informa` measures on the open
// main connection, prints its line and answers whether the goal was met.
#pragma once
#include "Directo.h"
#include "Entorno.h"
#include "common/ModGlobal_Globales.h"
#include <QCoreApplication>
#include <functional>

using InformeMotor = std::function<bool(const char* motor, int corridas)>;

namespace en_motores {

inline void BorraBase(const QString& nombre) {
    PGconn* admin = directo::PgConnect("postgres");
    PQclear(PQexec(admin, ("DROP DATABASE IF EXISTS " + nombre + " WITH (FORCE)").toUtf8().constData()));
    PQfinish(admin);
}

inline void Cierra() {
    DB_Dll& db = ModGlobal::gDB.Get();
    db.gCnn.Close();
    db.gOpenFlag = false;
}

}  // namespace en_motores

// Exit status: 1 when the program showed an error, 2 when a goal was missed, else 0.
inline int CorreEnMotores(int argc, char** argv, const QString& archivo, const QString& basePg,
                          const std::function<void(ado::Connection&)>& crece, const InformeMotor& informa) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName("KR_V_MV_VENTAS");
    SilentOperator op;
    ui::SetOperator(&op);
    const int corridas = smoke::On() ? 1 : qMax(5, directo::Env("KR_BENCH_GRABACIONES", "60").toInt());
    bool todo = true;
    {
        BaseGuardada base(archivo, crece);
        todo = informa("SQLite", corridas) && todo;
        en_motores::Cierra();
    }
    if (!directo::Env("KR_PG_HOST").isEmpty()) {
        en_motores::BorraBase(basePg);
        const bool copiada = CopiaDemoPg(basePg);
        DB_Dll& db = ModGlobal::gDB.Get();
        db.gCnn.CreateDatabase = true;
        db.gCnn.CheckLogin = false;
        db.gCnn.CommandTimeout = 0;
        db.gCnn.CursorLocation = ado::adUseClient;
        db.gCnn.Open(directo::PgConnectionText(basePg));
        db.gOpenFlag = true;
        db.gEsAdmin = true;
        if (!copiada) db.gCnn.Execute(LoteBaseDemo());
        crece(db.gCnn);
        db.gCnn.Execute("EXEC sp_updatestats");
        ModGlobal::gUsuarioLogeado = "cajero";
        todo = informa("PostgreSQL", corridas) && todo;
        en_motores::Cierra();
        en_motores::BorraBase(basePg);
    }
    ui::SetOperator(nullptr);
    if (SilentOperator::errors) return 1;
    return todo ? 0 : 2;
}
