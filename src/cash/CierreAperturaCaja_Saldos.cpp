// The day's balances of a cash box: nine queries over the entries, the sales VAT book and the
// receipts, each one signed sum, and the cash reported and the initial change read back from the
// record. A failing query stops the computation and reports its description.
#include "cash/CierreAperturaCaja.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_SQL.h"
#include "platform/db/Ado.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"

namespace CierreAperturaCaja {

namespace {

using ModGlobal::gDB;
using ModGlobal::LiteralSQL;

const char* const kSumaConSigno = "sum(Importe * case when [debe-haber] = 'D' then 1 else -1 end)";
const char* const kSinTransferencias = " AND (CPTE_ORIGEN IS NULL OR SUBSTRING(CPTE_ORIGEN,1,7) <> 'TRANSF:') ";

// The "saldo" of the query's row (0 for no row or a null sum); false with the description.
bool Saldo(const QString& sql, vb::Currency& monto, QString& error) {
    monto = vb::Currency();
    try {
        ado::Recordset rs;
        rs.Open(gDB->SS_TSinonimos(sql), gDB->gCnn, ado::adOpenForwardOnly, ado::adLockReadOnly);
        if (rs.State() == ado::adStateOpen && !rs.EOF_()) {
            const vb::Variant v = rs.Fields(QStringLiteral("saldo")).Value;
            if (!vb::IsNull(v) && !vb::IsEmpty(v)) monto = vb::CCur(v);
        }
        return true;
    } catch (const vb::VbError& e) {
        error = e.Description;
        return false;
    }
}

}  // namespace

bool CalculaSaldosCaja(QString& IdCaja, const QString& FechaOperativa, SaldosCaja& s, QString& Error) {
    IdCaja = UtilTexto().Rellena(IdCaja, 4);
    const QString egreso = ModGlobal::Cfg(QStringLiteral("TAVE_CUENTAEGRESO")).trimmed();
    const QString efectivo =
        gDB->DatosTabla(QStringLiteral("ma_cuentas"), ModGlobal::Cfg(QStringLiteral("MedioDePagoContado")).trimmed(),
                        QStringLiteral("Codigo"), QStringLiteral("CodigoOpcional"));
    s = SaldosCaja();

    const QString fecha = QStringLiteral(" fecha = ") + LiteralSQL(DiaOperativo(FechaOperativa));
    const QString caja = QStringLiteral(" AND IdCajas = ") + LiteralSQL(IdCaja);
    const QString conSigno = QStringLiteral("SELECT ") + QLatin1String(kSumaConSigno) + QStringLiteral(" as saldo FROM ");
    const QString conMedioDePago =
        QStringLiteral("MV_ASIENTOS INNER JOIN MA_CUENTAS ON MV_ASIENTOS.CUENTA = MA_CUENTAS.CODIGO WHERE NOT "
                       "MA_CUENTAS.MedioDePago IS NULL AND MA_CUENTAS.MedioDePago <> '' AND (dbo.MV_ASIENTOS.IMPORTE > 0)") +
        QLatin1String(kSinTransferencias) + QStringLiteral("AND") + fecha;
    // Every amount is of this box alone, the other income too: each box's record is its own drawer.
    const std::pair<vb::Currency*, QString> consultas[] = {
        {&s.TotalVenta, conSigno + QStringLiteral("LibroIvaVentas WHERE") + fecha + caja},
        {&s.TotalProforma, conSigno + QStringLiteral("mv_asientos WHERE") + fecha +
                               QStringLiteral(" AND (tc = 'FP' or tc = 'NCFP') and secuencia = 1") + caja},
        {&s.TotalCob,
         conSigno + QStringLiteral("v_cobranzasporusuario WHERE") + fecha + QStringLiteral(" AND (tc = 'CB' or tc = 'CBCT')") + caja},
        {&s.TotalCobP, conSigno + QStringLiteral("v_cobranzasporusuario WHERE") + fecha + QStringLiteral(" AND (tc = 'CBFP')") + caja},
        {&s.TotalOtrosIngresos,
         QStringLiteral("SELECT sum(importe) as saldo FROM MV_ASIENTOS WHERE CUENTA = ") + LiteralSQL(efectivo) +
             QStringLiteral(" AND [DEBE-HABER] = 'D' AND") + fecha +
             QStringLiteral(" AND not tc in('CB  ','CBCT','CBFP','TK ','TKFC','FC  ') ") + caja},
        {&s.TotalGastos, conSigno + QStringLiteral("mv_asientos WHERE") + fecha + QStringLiteral(" AND cuenta = ") +
                             LiteralSQL(egreso) + caja},
        {&s.TotalEfectivo, conSigno + QStringLiteral("MV_ASIENTOS WHERE CUENTA = ") + LiteralSQL(efectivo) +
                               QStringLiteral(" AND (dbo.MV_ASIENTOS.IMPORTE > 0)") + QLatin1String(kSinTransferencias) +
                               QStringLiteral("AND") + fecha + caja},
        {&s.TotalTarjetas, conSigno + conMedioDePago + QStringLiteral(" AND MedioDePago = 'TJ'") + caja},
        {&s.TotalOtros, conSigno + conMedioDePago + QStringLiteral(" AND CUENTA <> ") + LiteralSQL(efectivo) +
                            QStringLiteral(" AND (MedioDePago <> 'TJ')") + caja},
    };
    for (const auto& [monto, sql] : consultas)
        if (!Saldo(sql, *monto, Error)) return false;

    s.TotalEfectivoInformado = ObtieneEfectivoInformado(IdCaja, FechaOperativa);
    s.CambioInicial = ObtieneCambioInicial(IdCaja, FechaOperativa);
    s.CambioFinal = ObtieneEfectivoInformado(IdCaja, FechaOperativa);
    // A withdrawal is a credit of the cash account itself, so the cash total already holds it:
    // the drawer should hold that total and the change it started with.
    s.DifCaja = s.TotalEfectivoInformado - (s.TotalEfectivo + s.CambioInicial);
    return true;
}

}  // namespace CierreAperturaCaja
