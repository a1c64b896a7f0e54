// Old names of the main data-access object and of the settings reader, kept only while some
// lookup sources still spell them this way; new code uses ModGlobal::gDB and ModGlobal::Cfg.
#pragma once
#include "common/ModGlobal_Objetos.h"
#include "data/ModGlobal_Cfg.h"

namespace lookupdb {

inline DB_Dll& Db() { return ModGlobal::gDB.Get(); }
inline QString Cfg(const QString& clave, QString& valorAux) { return ModGlobal::Cfg(clave, valorAux); }
inline QString Cfg(const QString& clave) { return ModGlobal::Cfg(clave); }

}  // namespace lookupdb
