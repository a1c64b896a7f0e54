// Account balance. The source follows the work mode: the main database's views, the same views
// on the point-of-sale server while its connection is open, else ma_cuentas_saldos locally.
#include "lookup/ModGlobal_SaldoCuenta.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_SQL.h"
#include "lookup/ModGlobal_GlobalesBusqueda.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Strings.h"

namespace ModGlobal {

namespace {

// The first row's column as money; 0 without a row or for Null.
vb::Currency Importe(DB_Dll& db, ado::Recordset& rs, QString sql, const QString& columna) {
    db.AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    if (rs.BOF() || rs.EOF_()) return vb::Currency();
    const vb::Variant valor = rs.Fields(columna).Value;
    return vb::IsNull(valor) || vb::IsEmpty(valor) ? vb::Currency() : vb::CCur(valor);
}

// The balance over one connection: debit minus credit for a salesman, the view's balance otherwise.
vb::Currency SaldoEnVistas(DB_Dll& db, const QString& Cuenta, const QString& IdVendedor) {
    ado::Recordset rs;
    vb::Currency saldo;
    if (!IdVendedor.isEmpty()) {
        // The views hold each voucher's open amount in its own currency; the balance is in pesos,
        // as Ve_SaldosCta's, so each amount goes at its voucher's rate.
        const auto suma = [&](const char* columna, const char* vista) {
            return QStringLiteral("SELECT SUM(v.SALDO * ") + CotizacionAPesos(QStringLiteral("c")) +
                   QStringLiteral(") AS ") + QLatin1String(columna) + QStringLiteral(" FROM ") + QLatin1String(vista) +
                   QStringLiteral(" v LEFT JOIN V_MV_CPTE c ON c.TC = v.TC AND c.IdComprobante = v.IdComprobante AND "
                                  "c.IdComplemento = 0 WHERE v.Cuenta = ") +
                   LiteralSQL(Cuenta) + QStringLiteral(" AND v.IdVendedor = ") +
                   LiteralSQL(UtilTexto().Rellena(IdVendedor, 4));
        };
        const vb::Currency debe =
            Importe(db, rs, suma("TOTALDEBE", "VE_CPTES_IMPAGOS"), QStringLiteral("TOTALDEBE"));
        const vb::Currency haber =
            Importe(db, rs, suma("TOTALHABER", "VE_CPTES_CREDITOS_PENDIENTES"), QStringLiteral("TOTALHABER"));
        saldo = debe - haber;
    } else {
        saldo = Importe(db, rs, QStringLiteral("SELECT Saldo FROM Ve_SaldosCta WHERE Cuenta = ") + LiteralSQL(Cuenta),
                        QStringLiteral("Saldo"));
    }
    db.CierraRecordset(rs);
    return saldo;
}

}  // namespace

QString CotizacionAPesos(const QString& Alias) {
    return QStringLiteral("CASE WHEN LTRIM(RTRIM(ISNULL(%1.Moneda, ''))) IN ('', '1') OR ISNULL(%1.Cotizacion, 0) = 0 "
                          "THEN 1 ELSE %1.Cotizacion END")
        .arg(Alias);
}

vb::Currency ObtieneSaldoCuenta(const QString& Cuenta, const QString& IdVendedor) {
    const QString consumidorFinal = vb::Trim(ModGlobal::Cfg(QStringLiteral("CuentaConsunmidorFinal")));
    if (vb::Trim(Cuenta).compare(consumidorFinal, Qt::CaseInsensitive) == 0) return vb::Currency();
    if (!gEsServidorTpv) return SaldoEnVistas(gDB.Get(), Cuenta, IdVendedor);
    if (gDBServidorTPV->gOpenFlag) return SaldoEnVistas(gDBServidorTPV.Get(), Cuenta, IdVendedor);

    DB_Dll& db = gDB.Get();
    ado::Recordset rs;
    const QString vendedor = IdVendedor.isEmpty() ? QString() : UtilTexto().Rellena(IdVendedor);
    const vb::Currency saldo =
        Importe(db, rs,
                QStringLiteral("SELECT Saldo FROM ma_cuentas_saldos WHERE Cuenta = ") + LiteralSQL(Cuenta) +
                    QStringLiteral(" AND idvendedor = ") + LiteralSQL(vendedor),
                QStringLiteral("Saldo"));
    db.CierraRecordset(rs);
    return saldo;
}

}  // namespace ModGlobal
