// The applied-voucher columns of a receipt's print row: the origin voucher's key, its date and
// amount (from its voucher table, or from its entry), the amount the receipt applies to it and
// its open balance; and the three totals of what was written.
#include "documents/IMP_Recibos_Estado.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_SQL.h"

namespace IMP_Recibos::detalle {

using ModGlobal::LiteralSQL;

namespace {

QString Importe(const QString& texto) { return ModGlobal::FmtMoneda(texto, vb::Variant(-1), false); }

// The first row of a statement sent straight to the main connection; null when it gives none.
ado::RecordsetPtr Primera(const QString& sql) {
    ado::RecordsetPtr rs = ModGlobal::gDB->gCnn.Execute(sql);
    if (!rs || rs->State() != ado::adStateOpen || rs->EOF_()) return nullptr;
    return rs;
}

struct Origen {
    QString tc, tc4, sucursal, numero, letra;
    QString cuenta;   // the account condition, or empty
    QString Clave() const { return sucursal + numero + letra; }
};

// The date and amount of the origin voucher: from its voucher table (the purchase side for a
// purchase type when the applied vouchers drive), else from the first line of its entry.
void FechaEImporte(Recibo& r, const Origen& o) {
    DB_Dll& db = ModGlobal::gDB.Get();
    QString fecha, importe;
    if (r.mandanAplicados) {
        QString sistema;
        Paso([&] {
            sistema = db.DatosTabla(QStringLiteral("V_TA_CPTE"), o.tc, QStringLiteral("SISTEMA"), QStringLiteral("Codigo"),
                                    ado::adBSTR, QString(), true, false);
        });
        const QString tabla = sistema.trimmed().compare(QLatin1String("COMPRAS"), Qt::CaseInsensitive) == 0
                                  ? QStringLiteral("C_MV_CPTE")
                                  : QStringLiteral("V_MV_CPTE");
        Paso([&] {
            ado::RecordsetPtr rs = Primera(QStringLiteral("SELECT FECHA, IMPORTE FROM ") + tabla +
                                           QStringLiteral(" WHERE TC = ") + LiteralSQL(o.tc4) +
                                           QStringLiteral(" AND IDCOMPROBANTE = ") + LiteralSQL(o.Clave()) + o.cuenta);
            if (!rs)
                rs = Primera(QStringLiteral("SELECT FECHA, IMPORTE FROM MV_ASIENTOS WHERE TC = ") + LiteralSQL(o.tc4) +
                             QStringLiteral(" AND SUCURSAL + NUMERO + LETRA = ") + LiteralSQL(o.Clave()) + o.cuenta);
            // An origin found nowhere: an empty date and a zero amount.
            if (!rs) return;
            fecha = Campo(*rs, QStringLiteral("FECHA"));
            importe = Campo(*rs, QStringLiteral("IMPORTE"));
        });
    } else {
        Paso([&] {
            ado::RecordsetPtr rs = Primera(QStringLiteral("SELECT FECHA, IMPORTE FROM V_MV_CPTE WHERE TC = ") +
                                           LiteralSQL(o.tc4) + QStringLiteral(" AND IDCOMPROBANTE = ") +
                                           LiteralSQL(o.Clave()) + o.cuenta);
            if (rs) {
                fecha = Campo(*rs, QStringLiteral("FECHA"));
                importe = Campo(*rs, QStringLiteral("IMPORTE"));
                return;
            }
            rs = Primera(QStringLiteral("SELECT FECHA, CABIMPORTE, FECHASUBDIARIO FROM MV_ASIENTOS WHERE TC = ") +
                         LiteralSQL(o.tc4) + QStringLiteral(" AND SUCURSAL = ") + LiteralSQL(o.sucursal) +
                         QStringLiteral(" AND NUMERO = ") + LiteralSQL(o.numero) + QStringLiteral(" AND LETRA = ") +
                         LiteralSQL(o.letra) + o.cuenta);
            if (!rs) return;
            const bool subdiario = !vb::IsNull(rs->Fields(QStringLiteral("FECHASUBDIARIO")).Value);
            fecha = Campo(*rs, subdiario ? QStringLiteral("FECHASUBDIARIO") : QStringLiteral("FECHA"));
            importe = Campo(*rs, QStringLiteral("CABIMPORTE"));
        });
    }
    r.fila.Fija(QStringLiteral("COLUMNA1"), fecha);
    r.fila.Fija(QStringLiteral("COLUMNA9"), Importe(importe));
}

}  // namespace

void ColumnasAplicado(Recibo& r) {
    const UtilTexto util;
    if (EnFila(r.aplicados)) {
        Origen o;
        vb::Variant clave;
        QString aplicado;
        Paso([&] {
            const vb::Variant tc = r.aplicados.Fields(QStringLiteral("TCO_ORIGEN")).Value;
            const vb::Variant suc = r.aplicados.Fields(QStringLiteral("SUCURSAL_ORIGEN")).Value;
            const vb::Variant nro = r.aplicados.Fields(QStringLiteral("NUMERO_ORIGEN")).Value;
            const vb::Variant let = r.aplicados.Fields(QStringLiteral("LETRA_ORIGEN")).Value;
            o.tc = util.TextoCampo(tc);
            o.sucursal = util.TextoCampo(suc);
            o.numero = util.TextoCampo(nro);
            o.letra = util.TextoCampo(let);
            // The stored values joined as they are; Null when any of them is.
            const bool nulo = vb::IsNull(tc) || vb::IsNull(suc) || vb::IsNull(nro) || vb::IsNull(let);
            clave = nulo ? vb::Null() : vb::Variant(o.tc + QStringLiteral("-") + o.Clave());
            aplicado = Campo(r.aplicados, QStringLiteral("IMPORTE"));
        });
        r.fila.Fija(QStringLiteral("COLUMNA2"), clave);
        o.tc4 = util.Rellena(o.tc, 4);
        if (!r.Cuenta.trimmed().isEmpty()) o.cuenta = QStringLiteral(" AND CUENTA = ") + LiteralSQL(r.Cuenta.trimmed());
        FechaEImporte(r, o);
        QString saldo = QStringLiteral("0");   // a voucher without an open balance
        Paso([&] {
            const ado::RecordsetPtr rs =
                Primera(QStringLiteral("SELECT SALDO FROM VE_SALDOAPLICACION WHERE TCO_ORIGEN = ") + LiteralSQL(o.tc4) +
                        QStringLiteral(" AND SUCURSAL_ORIGEN = ") + LiteralSQL(o.sucursal) +
                        QStringLiteral(" AND NUMERO_ORIGEN = ") + LiteralSQL(o.numero) +
                        QStringLiteral(" AND LETRA_ORIGEN = ") + LiteralSQL(o.letra) + o.cuenta);
            if (rs) saldo = Importe(Campo(*rs, QStringLiteral("SALDO")));
        });
        r.fila.Fija(QStringLiteral("COLUMNA11"), saldo);
        r.fila.Fija(QStringLiteral("COLUMNA3"), Importe(aplicado));
    }
    // The totals add what the row shows, at the configured decimals; a row without an applied
    // voucher adds nothing.
    r.ImporteCpte += util.TextoACurrency(r.fila.Texto(QStringLiteral("COLUMNA9")));
    r.ImporteAplicado += util.TextoACurrency(r.fila.Texto(QStringLiteral("COLUMNA3")));
    r.ImporteSaldo += util.TextoACurrency(r.fila.Texto(QStringLiteral("COLUMNA11")));
}

}  // namespace IMP_Recibos::detalle
