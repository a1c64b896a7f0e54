// The main connection as the lookup reaches it, and the settings reader over it. One place to
// point at the program's main data-access object.
#pragma once
#include <QString>

class DB_Dll;

namespace lookupdb {

DB_Dll& Db();
// A setting's value as the settings reader returns it; the empty text without an open connection.
QString Cfg(const QString& clave, QString& valorAux);
QString Cfg(const QString& clave);

}  // namespace lookupdb
