// The dialect of a connection, chosen from its server text.
#include "platform/db/Dialect.h"

namespace ado {

const Dialect& Dialect::ForServer(const QString& server) {
    const QString s = server.trimmed();
    // Blanks around the text and the case of its letters make no difference, so " (LOCAL) " also
    // gives the embedded engine.
    return s.isEmpty() || s.compare(QLatin1String("(local)"), Qt::CaseInsensitive) == 0 ? Sqlite() : Postgres();
}

QStringList Dialect::ChangeTrigger(const QString& name, const QString& table, const QStringList& events,
                                   const QStringList& body) const {
    QString statements;
    for (const QString& b : body) statements += b + QStringLiteral("; ");
    QStringList out;
    // The event's first three letters end the trigger's name, so INSERT gives "name:ins" and
    // UPDATE "name:upd", which keeps the triggers of one call apart.
    for (const QString& event : events)
        out << QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON %3 BEGIN %4END")
                   .arg(QuoteName(name + QLatin1Char(':') + event.left(3).toLower()), event, QuoteName(table), statements);
    return out;
}

}  // namespace ado
