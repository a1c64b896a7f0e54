// The lookup's data-access object and settings reader.
#include "lookup/LookupDb.h"
#include "common/ModGlobal_Objetos.h"
#include "data/DB_Dll.h"

namespace lookupdb {

DB_Dll& Db() { return ModGlobal::gDB.Get(); }

QString Cfg(const QString& clave, QString& valorAux) {
    valorAux.clear();
    if (!Db().gOpenFlag) return QString();
    return Db().Cfg(clave, valorAux);
}

QString Cfg(const QString& clave) {
    QString aux;
    return Cfg(clave, aux);
}

}  // namespace lookupdb
