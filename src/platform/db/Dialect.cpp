// The dialect of a connection, chosen from its server text.
#include "platform/db/Dialect.h"

namespace ado {

const Dialect& Dialect::ForServer(const QString& server) {
    const QString s = server.trimmed();
    return s.isEmpty() || s.compare(QLatin1String("(local)"), Qt::CaseInsensitive) == 0 ? Sqlite() : Postgres();
}

}  // namespace ado
