/*
 * Runs one replication through the program's global data-access object, which is first opened and
 * filled in from the command's connection data. While it runs, a console operator and a notice
 * callback send messages to the caller's stream. The normal path and a VbError both reach the same
 * cleanup.
 */
#include "app/KrDbReplica.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "customers/ModGruposEmp.h"
#include "data/DB_Dll.h"
#include "platform/db/Ado.h"
#include "app/KrDbOperador.h"
#include "platform/ui/Operator.h"
#include "platform/vb/VbError.h"
#include <QTextStream>

namespace krdb {

int CorreReplica(const ConnectionArgs& conexion, const PedidoReplica& pedido, QTextStream& avisos) {
    OperadorConsola operador(avisos);
    ui::SetOperator(&operador);
    DB_Dll& db = ModGlobal::gDB.Get();
    // Stays 1 if a VbError cuts the run short.
    int resultado = 1;
    try {
        db.gCnn.Open(ConnectionText(conexion), conexion.user, conexion.password);
        db.gOpenFlag = true;
        db.gEsAdmin = true;
        db.gServidor = conexion.server.isEmpty() ? QStringLiteral("(local)") : conexion.server;
        db.gDbName = conexion.dbname;
        db.gUsuario = conexion.user;
        ModGlobal::gUsuarioLogeado = conexion.user;
        ModGruposEmp::FijaSalidaAvisos([&](const QStringList& lineas) {
            for (const QString& l : lineas) avisos << l << "\n";
            avisos.flush();
        });
        QString tabla = pedido.tabla, condicion = pedido.condicion;
        long operacion = pedido.operacion;
        // Padded with null strings so that claves[0] to claves[5] exist; entries past the sixth
        // are ignored.
        QStringList claves = pedido.claves;
        while (claves.size() < 6) claves << QString();
        ModGruposEmp::ReplicaCambioEnGrupo(tabla, operacion, claves[0], claves[1], claves[2], claves[3], claves[4],
                                           claves[5], condicion, QString(), false);
        resultado = ModGruposEmp::UltimaReplicaCompleta() ? 0 : 1;
    } catch (const vb::VbError& e) {
        avisos << "kr-db: " << e.Description << "\n";
        avisos.flush();
    }
    // The callback refers to this call's avisos, so it mustn't outlive it.
    ModGruposEmp::FijaSalidaAvisos(nullptr);
    // Either connection may never have been opened, hence the state check.
    for (DB_Dll* d : {&db, &ModGruposEmp::gDBGrupo.Get()})
        if (d->gCnn.State() != ado::adStateClosed) d->gCnn.Close();
    // operador is a local about to be destroyed.
    ui::SetOperator(nullptr);
    return resultado;
}

}  // namespace krdb
