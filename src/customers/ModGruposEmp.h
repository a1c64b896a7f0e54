// The company group: a master-data row saved here is carried at once to the databases of the
// company's other points of sale (the active network sites of V_TA_TPV, by table family) and to the
// company-group database (GRP_ settings). Each target takes the change whole or not at all; the
// targets that missed it are named in one box and recorded in AUX_ERR. The targets are databases
// of this program on the same engine.
#pragma once
#include "common/ModGlobal_Objetos.h"
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class DB_Dll;

namespace ModGruposEmp {

// The one connection every write to a target goes through, reopened for each target in turn.
extern ModGlobal::AutoNew<DB_Dll> gDBGrupo;

// Carries the row of `Tabla` named by the key values (SQL literals; empty texts for the key
// columns not given) and the condition: operations 1 and 2 make each target's row equal to the
// local one (inserted when missing), 3 deletes it, any other writes nothing. The two trailing
// arguments carry nothing. Called after the local change is stored.
void ReplicaCambioEnGrupo(QString& Tabla, long& Operacion, QString& Clave1, QString& Clave2, QString& Clave3,
                          QString& Clave4, QString& Clave5, QString& Clave6, QString& Condicion,
                          const QString& Libre, bool Forzar);

// Whether a change of the table goes to the company-group database (GRP_Deshabilitado "0" and the
// table in the auxiliary value of GRP_Tablas, or one of the tables that always go).
bool EsTablaReplicable(const QString& Tabla);

// Opens gDBGrupo on the database; an argument that is exactly empty is filled (for the caller
// too) from GRP_Server, GRP_Base, GRP_User and the password (the secret GrupoPassword, else
// GRP_Password). A port after ":" is kept. The outcome is the connection's state.
void ConexionGrupo(QString& Servidor, QString& Base, QString& Usuario, QString& Clave);

// The key columns a replicated row of the table is found by, in the order of its key values;
// the positions the table does not use are empty.
std::array<QString, 8> ClaveTablaGrupo(const QString& Tabla);

// A server as this program connects to it: the part after a "/" prefix, "host:port" written as
// "host,port".
QString ServidorDestino(const QString& Servidor);

// One request as ReplicaCambioEnGrupo received it.
struct PedidoReplica {
    QString Tabla;
    long Operacion = 0;
    QStringList Claves;   // the six key values
    QString Condicion;
    bool Forzar = false;
};
// Every request goes to `registro` as well, until it is given an empty function (tests watch them).
void FijaRegistro(std::function<void(const PedidoReplica&)> registro);

// Where the box of targets that missed a change goes: shown to the operator when empty (the
// default), else handed its lines (the maintenance tool prints them). The call's result: whether
// every target took the change.
void FijaSalidaAvisos(std::function<void(const QStringList& lineas)> salida);
bool UltimaReplicaCompleta();

}  // namespace ModGruposEmp
