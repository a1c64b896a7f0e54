// The settings reader of a data-access object: one key of TA_CONFIGURACION on the object's own
// connection, a single blank when the key has no row.
#include "DB_Dll.h"
#include "DB_Dll_Comun.h"

QString DB_Dll::Cfg(const QString& Campo, QString& ValorAux) {
    QString resultado;
    QString sql;
    ado::Recordset rs;
    const QString clave = Campo.trimmed();
    const bool completo = vb::RunTrapped(
        {
            [&] {
                sql = QStringLiteral("SELECT VALOR, valoraux FROM TA_CONFIGURACION with(nolock)  WHERE CLAVE = '") +
                      dbdll::Apostrofos(clave) + QStringLiteral("'");
            },
            [&] {
                if (clave.compare(QStringLiteral("[FECHA DESDE]"), Qt::CaseInsensitive) == 0 ||
                    clave.compare(QStringLiteral("[FECHA HASTA]"), Qt::CaseInsensitive) == 0)
                    sql = sql.toUpper();
            },
            [&] { AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true); },
            [&] {
                if (rs.BOF() || rs.EOF_()) {
                    resultado = QStringLiteral(" ");
                    ValorAux.clear();
                } else {
                    resultado = dbdll::TextoNulo(rs.Fields(QStringLiteral("Valor")).Value);
                    ValorAux = dbdll::TextoNulo(rs.Fields(QStringLiteral("ValorAux")).Value);
                }
            },
            [&] { CierraRecordset(rs); },
            [&] {
                if (Campo.compare(QStringLiteral("THEME"), Qt::CaseInsensitive) == 0 && resultado.trimmed().isEmpty())
                    resultado = QStringLiteral("1");
            },
        },
        [](const vb::VbError& e) {
            // Only Ignore goes on; every other answer leaves with the empty text.
            return dbdll::DialogoError(e, QStringLiteral("Cfg")) == vb::TrapIgnore ? vb::TrapIgnore : vb::TrapAbort;
        });
    if (!completo) {
        CierraRecordset(rs);
        return QString();
    }
    return resultado;
}
