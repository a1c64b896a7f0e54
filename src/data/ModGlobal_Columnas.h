// The columns a table has in the database behind a connection, as a list for a statement.
#pragma once
#include <QString>
#include <QStringList>

class DB_Dll;
namespace ado {
struct Field;
}

namespace ModGlobal {

// The names of Tabla's columns in Conexion's database, in the table's order, joined by ","
// (each between brackets with Corchetes), leaving out the names of Excluidos (letter case
// ignored); Tipos receives their ADO type numbers in the same order, joined by ",". A table the
// database does not have gives two empty texts. A failure goes to the error dialog.
QString VerificaCampos(const QString& Tabla, DB_Dll& Conexion, const QStringList& Excluidos, bool Corchetes,
                       QString& Tipos);

// A column's value as a statement that copies its row into another database writes it: NULL
// only for a Null value (a text "null" stays that text); numbers with a point as decimal
// separator; Booleans 1 or 0 (an empty text 0, otherwise ValorBooleano with a True default);
// dates as the data layer's date literal; any other value as a text literal, its apostrophes
// doubled.
QString ValorCopia(const ado::Field& Campo);

}  // namespace ModGlobal
