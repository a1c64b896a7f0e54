// Error classes of the native numbers.
#include "SqlErrors.h"
#include "Ado.h"

namespace ado::sql {

QString NoSuchDatabaseText(const QString& name) {
    return QString("Database '%1' does not exist. Make sure that the name is entered correctly.").arg(name);
}

QString OtherDatabaseText(const QString& name) {
    return QString("La base de datos '%1' está en el mismo servidor, pero este motor no lee otra base de datos "
                   "en la misma instrucción: léala con una conexión a '%1'.").arg(name);
}

long HResultFor(long native) {
    switch (native) {
    case 2627: case 2601: case 547: case 515: return DB_E_INTEGRITYVIOLATION;
    case 8152: case 8115: case 220: case 232: case 234: return DB_E_DATAOVERFLOW;
    case 208: case 911: return DB_E_NOTABLE;
    case 241: case 245: case 235: case 8114: return DB_E_CANTCONVERTVALUE;
    case 0: return E_FAIL;
    default: return DB_E_ERRORSINCOMMAND;
    }
}

bool StopsBatch(long native) {
    switch (native) {
    // Constraint, truncation and arithmetic errors end their statement alone.
    case 2627: case 2601: case 547: case 515: case 8152: case 3902: case 3903:
    case 8134: case 8115: case 220: case 232: case 234: return false;
    default: return true;
    }
}

}  // namespace ado::sql
