// The Oracle side of the data-access object. The data layer opens no Oracle connection, so the
// dialect translation passes texts through and the script runner refuses to run, leaving an
// error in the connection's list so no caller takes the batch as done.
#include "DB_Dll.h"
#include "DB_Dll_Comun.h"

QString DB_Dll::ORACLE_Dicc(const QString& Valor) const { return Valor; }

void DB_Dll::EjecutaScriptOracle(QString& script, long& afectados) {
    ado::Error error;
    error.Number = 3251;   // ADO's "operation not supported by the provider"
    error.Description = QStringLiteral("Esta instalación no ejecuta sentencias sobre Oracle.");
    error.Source = QStringLiteral("KR_Ventas");
    gCnn.ErrorsList().Clear();
    gCnn.ErrorsList().Add(error);
    throw vb::VbError(error.Number, error.Description, error.Source);
}
