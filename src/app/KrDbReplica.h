// `kr-db replica`: carries one master-data change of a database to the company's other databases
// as the program does after a save, for the shop's technician.
#pragma once
#include "app/KrDbTool.h"
#include <QStringList>

namespace krdb {

struct PedidoReplica {
    QString tabla;
    long operacion = 0;
    QStringList claves;   // up to six SQL literals
    QString condicion;
};

// Runs the replication on the database with the program's data-access object; the targets that
// missed the change are written to `avisos`, a line each. 0 when every target took it, 1 when
// one missed it.
int CorreReplica(const ConnectionArgs& conexion, const PedidoReplica& pedido, QTextStream& avisos);

}  // namespace krdb
