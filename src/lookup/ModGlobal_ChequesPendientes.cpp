// vq_rp_chequespendiente, written once over the data layer so both engines run the same body.
#include "lookup/ModGlobal_ChequesPendientes.h"
#include "data/ModGlobal_SQL.h"
#include "platform/db/Procedures.h"
#include "platform/vb/VbError.h"
#include <QDate>
#include <mutex>

namespace ModGlobal {

namespace {

// Arguments are taken by position, the account first and the date second, and both are trimmed
// before use.
ado::RecordsetPtr ChequesPendientes(ado::Connection& cn, const ado::ProcedureArgs& args) {
    const QString cuenta = args.values.value(0).toString().trimmed();
    const QString texto = args.values.value(1).toString().trimmed();
    // An empty date reads as the server reads an empty datetime text: 1 January 1900.
    const QDate fecha = texto.isEmpty() ? QDate(1900, 1, 1) : QDate::fromString(texto, QStringLiteral("d/M/yyyy"));
    // An impossible date such as 31/02/2024 stops here as a type mismatch, before any statement is
    // sent.
    if (!fecha.isValid())
        throw vb::VbError(13, QStringLiteral("vq_rp_chequespendiente: la fecha '") + texto +
                                  QStringLiteral("' no es una fecha válida (dd/mm/aaaa)."));
    // ISNULL around the sum turns the null of an empty set into 0, and a null ChPropio counts as
    // not our own. The comparison is strict, so a cheque due on the given date is left out. The
    // date travels as yyyyMMdd, 5/3/2024 as '20240305', which does not depend on the server's day
    // and month order.
    return cn.Execute(QStringLiteral("SELECT ISNULL(SUM(Importe), 0) AS Importe FROM MV_ASIENTOS "
                                     "WHERE [Debe-Haber] = 'D' AND CuentaOrigen = ") +
                      LiteralSQL(cuenta) +
                      QStringLiteral(" AND NroComprobanteBancario IS NOT NULL AND NroComprobanteBancario <> '' "
                                     "AND ISNULL(ChPropio, 0) = 0 AND Vencimiento > '") +
                      fecha.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("'"));
}

}  // namespace

void RegistraChequesPendientes() {
    // The static flag is shared by all calls, so even simultaneous first calls register the
    // procedure once.
    static std::once_flag registrado;
    std::call_once(registrado, [] { ado::RegisterProcedure(QStringLiteral("vq_rp_chequespendiente"), ChequesPendientes); });
}

}  // namespace ModGlobal
