// Reading and writing a database's schema version, and the operator's text when it is not the
// program's.
#include "data/VersionEsquema.h"
#include "platform/db/Ado.h"
#include "platform/vb/VbError.h"
#include <QRegularExpression>

namespace esquema {

namespace {

// The server's native error for a name that does not exist. LeeVersion tests for it to tell a
// database without the table from one whose table is there but cannot be read.
constexpr long kObjetoInexistente = 208;

// A value as it can be pasted into a shell command.
QString ParaConsola(const QString& valor) {
    // The + needs at least one character, so an empty value does not match and goes out as a pair
    // of quotes instead of vanishing from the command.
    static const QRegularExpression simple(QStringLiteral("^[A-Za-z0-9_./,:@-]+$"));
    if (simple.match(valor).hasMatch()) return valor;
    QString entre = valor;
    // A shell takes no escape inside single quotes, so each quote in the value closes the text,
    // adds an escaped quote and opens it again: D'Oro comes out as 'D'\''Oro'.
    entre.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + entre + QLatin1Char('\'');
}

bool EsLocal(const QString& servidor) {
    const QString s = servidor.trimmed();
    return s.isEmpty() || s.compare(QStringLiteral("(local)"), Qt::CaseInsensitive) == 0;
}

}  // namespace

std::optional<Registro> LeeVersion(ado::Connection& connection, QString* error) {
    // Emptied first so that the first error read in the catch belongs to this query and not to an
    // earlier statement.
    connection.ErrorsList().Clear();
    QList<Registro> filas;
    bool nula = false;
    try {
        ado::RecordsetPtr rs = connection.Execute(QStringLiteral("SELECT VERSION, DEMO FROM TA_VERSION_ESQUEMA"));
        // Goes through all the rows, not just the first, because a second one makes the record
        // invalid. Without an open recordset the list stays empty and is refused below.
        for (; rs && rs->State() == ado::adStateOpen && !rs->EOF_(); rs->MoveNext()) {
            const vb::Variant version = rs->Fields(0).Value;
            // A NULL is noted apart, so the refusal does not depend on the number the conversion
            // makes of it.
            if (vb::IsNull(version) || !version.isValid()) nula = true;
            filas << Registro{version.toInt(), rs->Fields(1).Value.toBool()};
        }
    } catch (const vb::VbError& e) {
        const ado::Errors& errores = connection.ErrorsList();
        const bool sinTabla = errores.Count() > 0 && errores.Item(0).NativeError == kObjetoInexistente;
        *error = sinTabla ? QStringLiteral("no registra su versión de esquema (no tiene la tabla TA_VERSION_ESQUEMA)")
                          : QStringLiteral("no deja leer su versión de esquema: ") + e.Description;
        // The failure is already told in *error; left on the list, it would look like the error of
        // a later statement.
        connection.ErrorsList().Clear();
        return std::nullopt;
    }
    if (filas.isEmpty()) {
        *error = QStringLiteral("no registra su versión de esquema (la tabla TA_VERSION_ESQUEMA está vacía)");
        return std::nullopt;
    }
    // first() is valid here because the empty list has already returned. A single row with 95
    // passes; rows 94 and 95, a lone 0 or a NULL are refused.
    if (filas.size() > 1 || nula || filas.first().version < 1) {
        *error = QStringLiteral("registra una versión de esquema desconocida (TA_VERSION_ESQUEMA debe tener una sola "
                                "fila, con una versión de 1 en adelante)");
        return std::nullopt;
    }
    return filas.first();
}

bool GrabaVersion(ado::Connection& connection, const Registro& registro, QString* error) {
    connection.ErrorsList().Clear();
    try {
        // Both statements go in one text and no transaction is opened here: if the INSERT fails,
        // it is the caller's rollback that brings the deleted row back.
        connection.Execute(QStringLiteral("DELETE FROM TA_VERSION_ESQUEMA\n"
                                          "INSERT INTO TA_VERSION_ESQUEMA (VERSION, DEMO) VALUES (%1, %2)")
                               .arg(QString::number(registro.version), registro.demo ? QStringLiteral("1") : QStringLiteral("0")));
        return true;
    } catch (const vb::VbError& e) {
        *error = QStringLiteral("No se pudo registrar la versión de esquema %1: %2").arg(QString::number(registro.version), e.Description);
        return false;
    }
}

QString AvisoVersion(ado::Connection& connection, const QString& servidor, const QString& base, int programa) {
    QString motivo;
    // The reasons LeeVersion gives start with a verb because they complete the sentence "La base
    // de datos <base> ..." below.
    const std::optional<Registro> registro = LeeVersion(connection, &motivo);
    if (!registro)
        return QStringLiteral("La base de datos %1 %2: este programa no puede trabajar con ella. Fue creada sin "
                              "kr-db init o antes de que las bases registraran su versión.")
            .arg(base, motivo);
    if (registro->version > programa)
        return QStringLiteral("La base de datos %1 está en la versión de esquema %2, más nueva que la de este "
                              "programa (%3): use la versión del programa que corresponde a esa base.")
            .arg(base, QString::number(registro->version), QString::number(programa));
    if (registro->version < programa) {
        // A local server gets no --server option. Server SRV1 with base Mi Base gives --server
        // SRV1 --dbname 'Mi Base'.
        const QString conexion = (EsLocal(servidor) ? QString() : QStringLiteral("--server ") + ParaConsola(servidor.trimmed()) + QLatin1Char(' ')) +
                                 QStringLiteral("--dbname ") + ParaConsola(base.trimmed());
        // The four values go in one arg call, which replaces them in a single pass, so a %2 inside
        // a database name is not taken for a marker.
        return QStringLiteral("La base de datos %1 está en la versión de esquema %2 y este programa necesita la %3. "
                              "Actualícela con un usuario administrador antes de abrirla:\n"
                              "    kr-db upgrade %4 --user USUARIO")
            .arg(base, QString::number(registro->version), QString::number(programa), conexion);
    }
    return QString();
}

}  // namespace esquema
