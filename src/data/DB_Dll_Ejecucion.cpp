// The data-access object's writes: statements and batches that change data, with the
// administrator marker removed, drop-and-create scripts redirected to the confidential views,
// and most database errors left in the connection's error list for the caller to judge.
#include "DB_Dll.h"
#include "ModGlobal_Errores.h"
#include "DB_Dll_Comun.h"
#include "platform/ui/Operator.h"

namespace {

// OLE DB's "command text was not set".
constexpr long DB_E_NOCOMMAND = static_cast<long>(static_cast<int32_t>(0x80040E0Cu));

// Error classes whose details the caller reads from the error list; no message of our own.
bool ErrorSilencioso(long number) {
    return number == ado::E_FAIL || number == ado::DB_E_INTEGRITYVIOLATION || number == ado::DB_E_NOTABLE ||
           number == ado::DB_E_ERRORSINCOMMAND;
}

}  // namespace

void DB_Dll::EjecutaConsultaSQL(QString& SentenciaSQL, long* RecordsAffected, ado::RecordsetPtr* LRCS) {
    auto onError = [&](const vb::VbError& e) -> int {
        const bool transaccion = dbdll::Contiene(SentenciaSQL, QStringLiteral("TRANS"));
        // A value too long for its column: the statement did not run. The error stays in the
        // list so the caller sees the failure; no message of our own.
        ado::Errors& errors = gCnn.ErrorsList();
        if (errors.Count() > 0 && !transaccion && errors.Item(0).NativeError == 8152) return vb::TrapAbort;
        // A lost server: the one box of the loss; the statement is not run again on the new connection.
        if (ErrorDeConexionPerdida(e)) {
            if (!transaccion) RespuestaConexionPerdida();
            return vb::TrapAbort;
        }
        if (!ErrorSilencioso(e.Number) && !transaccion)
            ui::MsgBox(errorlog::DescripcionParaOperador(e), ui::vbOKOnly | ui::vbCritical, QStringLiteral("Aviso al operador!!!"));
        return vb::TrapAbort;
    };
    vb::RunTrapped(
        {
            [&] {
                const bool script = dbdll::Contiene(SentenciaSQL, QStringLiteral("DROP")) &&
                                    dbdll::Contiene(SentenciaSQL, QStringLiteral("CREATE")) &&
                                    !dbdll::Contiene(SentenciaSQL, QStringLiteral("DELETE")) &&
                                    !dbdll::Contiene(SentenciaSQL, QStringLiteral("@Admin_"));
                SentenciaSQL = script ? SS_TSinonimos(SentenciaSQL) : dbdll::QuitaAdmin(SentenciaSQL);
            },
            [&] {
                if (dbdll::Contiene(gCnn.ConnectionString, QStringLiteral("ORACLE"))) {
                    long afectados = RecordsAffected ? *RecordsAffected : 0;
                    QString script = SentenciaSQL;
                    EjecutaScriptOracle(script, afectados);
                    if (RecordsAffected) *RecordsAffected = afectados;
                    return;
                }
                if (SentenciaSQL.trimmed().isEmpty()) {
                    gCnn.ErrorsList().Clear();
                    throw vb::VbError(DB_E_NOCOMMAND,
                                      QStringLiteral("No se ha establecido el texto del comando para el objeto de comando."),
                                      QStringLiteral("Microsoft OLE DB Provider for SQL Server"));
                }
                ado::RecordsetPtr rs = gCnn.Execute(SentenciaSQL, RecordsAffected, -1);
                if (LRCS && *LRCS) *LRCS = rs;
            },
        },
        onError);
}

QString DB_Dll::DescartaSentenciaOracle(QString& sentencia) const {
    if (dbdll::Contiene(sentencia, QStringLiteral("SET NOCOUNT")) ||
        dbdll::Contiene(sentencia, QStringLiteral("IF NOT EXIST")))
        sentencia.clear();
    return sentencia;
}
