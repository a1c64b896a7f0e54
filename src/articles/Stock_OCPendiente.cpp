// VQ_OC_PENDIENTE (see Stock_OCPendiente.h).
#include "articles/Stock_OCPendiente.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_SQL.h"
#include "platform/db/Procedures.h"
#include <mutex>

namespace Stock_OCPendiente {

namespace {

// The two arguments are read by position and brought to 25 and 4 characters by Rellena. Lines of
// the same unit pair are added up, so pending lines of 10 and 5 in one pair give one row with 15;
// an article with nothing pending gives no row, since no group is formed.
ado::RecordsetPtr OCPendiente(ado::Connection& cn, const ado::ProcedureArgs& args) {
    const UtilTexto util;
    const QString articulo = util.Rellena(args.values.value(0).toString(), 25);
    const QString deposito = util.Rellena(args.values.value(1).toString().trimmed(), 4);
    return cn.Execute(
        QStringLiteral("SELECT i.IdUnidad AS IdUnidad, i.IdUnidadBase AS IdUnidadBase, "
                       "SUM(i.CANTIDADAFACTURAR) AS SUMACANTIDAD, SUM(i.CANTIDADAFACTURARUD) AS SUMACANTIDADud "
                       "FROM C_MV_CPTEINSUMOS i INNER JOIN C_MV_CPTE c ON c.TC = i.TC "
                       "AND c.IdComprobante = i.IdComprobante AND c.IdComplemento = i.IdComplemento "
                       "WHERE c.TC = 'OC' AND ISNULL(c.ANULADA, 0) = 0 AND ISNULL(c.FINALIZADA, 0) = 0 "
                       "AND i.IdArticulo = ") +
        ModGlobal::LiteralSQL(articulo) + QStringLiteral(" AND ISNULL(i.IdDeposito, c.IdDeposito) = ") +
        ModGlobal::LiteralSQL(deposito) +
        QStringLiteral(" GROUP BY i.IdUnidad, i.IdUnidadBase ORDER BY i.IdUnidad"));
}

}  // namespace

void Registra() {
    // The lock makes the test and the registration one step: without it two threads could both
    // find the name missing and register it twice.
    static std::mutex m;
    const std::lock_guard<std::mutex> g(m);
    if (!ado::HasProcedure(QStringLiteral("VQ_OC_PENDIENTE")))
        ado::RegisterProcedure(QStringLiteral("VQ_OC_PENDIENTE"), OCPendiente);
}

}  // namespace Stock_OCPendiente
