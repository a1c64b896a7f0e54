// VQ_ComprobantesVencidos, written once over the data layer so both engines (and the point-of-sale
// server's connection) run the same body.
#include "lookup/ModGlobal_ComprobantesVencidos.h"
#include "data/ModGlobal_SQL.h"
#include "platform/db/Procedures.h"
#include <mutex>

namespace ModGlobal {

namespace {

// Lists the account's unpaid vouchers that are past due, oldest first.
ado::RecordsetPtr ComprobantesVencidos(ado::Connection& cn, const ado::ProcedureArgs& args) {
    // The account is the second argument; the first one is not used.
    const QString cuenta = args.values.value(1).toString().trimmed();
    // The due date is the voucher's date plus the days of its sales condition: one of 1 March with
    // 30 days falls due on 31 March and is listed from 1 April. The left join keeps vouchers
    // without a condition, which count as 0 days and are overdue the day after their date.
    return cn.Execute(
        QStringLiteral("SELECT RTRIM(i.TC) AS TC, i.SUCURSAL AS Sucursal, i.NUMERO AS Numero, i.LETRA AS Letra, "
                       "i.SALDO AS Importe FROM VE_CPTES_IMPAGOS i "
                       "INNER JOIN V_MV_CPTE c ON c.TC = i.TC AND c.IdComprobante = i.IdComprobante AND c.IdComplemento = 0 "
                       "LEFT JOIN V_TA_CPRA_VTA v ON v.IDCOND_CPRA_VTA = c.IDCOND_CPRA_VTA "
                       "WHERE i.Cuenta = ") +
        LiteralSQL(cuenta) +
        QStringLiteral(" AND DATEDIFF(d, DATEADD(d, ISNULL(v.CANTIDADDIAS, 0), i.FECHA), GETDATE()) > 0 "
                       "ORDER BY i.FECHA"));
}

}  // namespace

void RegistraComprobantesVencidos() {
    // The lock covers both the check and the registration, so two threads cannot both find the
    // name free.
    static std::mutex m;
    const std::lock_guard<std::mutex> g(m);
    // A procedure already registered under this name is kept, not replaced.
    if (!ado::HasProcedure(QStringLiteral("VQ_ComprobantesVencidos")))
        ado::RegisterProcedure(QStringLiteral("VQ_ComprobantesVencidos"), ComprobantesVencidos);
}

}  // namespace ModGlobal
