// Replication of a changed row to the company group's other points of sale. This is the least
// form, which the group module completes: it finds whether the shop belongs to a group and, when
// it does, says that the change was not copied and notes it in the error table.
#pragma once
#include <QString>
#include <QStringList>
#include <functional>

namespace ModGruposEmp {

// Asks that the row of `Tabla` named by the key values (SQL literals; empty texts for the key
// columns not given) be copied (operations 1 and 2) or deleted (3) at the group's other points
// of sale. Reports nothing back.
void ReplicaCambioEnGrupo(QString& Tabla, long& Operacion, QString& Clave1, QString& Clave2, QString& Clave3,
                          QString& Clave4, QString& Clave5, QString& Clave6, QString& Condicion,
                          const QString& Libre, bool Forzar);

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

}  // namespace ModGruposEmp
