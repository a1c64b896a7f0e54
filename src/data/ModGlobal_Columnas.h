// The columns a table has in the database behind a connection, as a list for a statement.
#pragma once
#include <QString>
#include <QStringList>

class DB_Dll;

namespace ModGlobal {

// The names of Tabla's columns in Conexion's database, in the table's order, joined by ","
// (each between brackets with Corchetes), leaving out the names of Excluidos (letter case
// ignored); Tipos receives their ADO type numbers in the same order, joined by ",". A table the
// database does not have gives two empty texts. A failure goes to the error dialog.
QString VerificaCampos(const QString& Tabla, DB_Dll& Conexion, const QStringList& Excluidos, bool Corchetes,
                       QString& Tipos);

}  // namespace ModGlobal
