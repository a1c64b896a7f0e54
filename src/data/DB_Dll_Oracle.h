// The Oracle dialect of the data-access object as plain functions: the translation of SQL Server
// text, the reduced TOP/LEN translation, and the script runner that cuts a batch into statements.
// String literals, quoted names and comments are never rewritten or split.
#pragma once
#include "platform/db/Ado.h"
#include <QString>
#include <functional>

namespace dbdll {

// The Oracle form of one SQL Server statement (the rules behind DB_Dll::ORACLE_Dicc, without its
// test of the connection).
QString DialectoOracle(const QString& Valor);
// TOP and LEN only (the rules behind ModGlobal::ConvierteSQLOracle).
QString TopLenOracle(const QString& Texto);

// What the script runner needs of a connection.
class ConexionGuion {
public:
    virtual ~ConexionGuion() = default;
    virtual void BeginTrans() = 0;
    virtual void CommitTrans() = 0;
    virtual void RollbackTrans() = 0;
    // Runs one statement; returns the rows it affected. Throws vb::VbError when refused.
    virtual long Execute(const QString& sentencia) = 0;
    virtual ado::Errors& Errores() = 0;
};

// The batch with the transaction words turned into Oracle's and the SQL Server separators gone.
QString NormalizaGuionOracle(const QString& script);

// Runs a SQL Server batch statement by statement. `script` is consumed: empty after the last
// statement, the normalised text when it holds no statement, and the failing statement with
// everything after it when one is refused (the error propagates). Statements guarded by
// IF [NOT] EXISTS are dropped together with their guard. `traduce` turns a statement into the
// connection's dialect; `descarta` returns the empty text for statements with no meaning there.
void EjecutaGuionOracle(QString& script, long& afectados, ConexionGuion& conexion,
                        const std::function<QString(const QString&)>& traduce,
                        const std::function<QString(const QString&)>& descarta);

}  // namespace dbdll
