// The point of sale at the counter: the business unit a point of sale belongs to for the type and
// letter in hand (then the voucher numbered for it), and the cash-or-current-account choice of an
// invoice to a named customer.
#include "voucher/FrmMvVentas.h"
#include "common/UtilTexto.h"
#include "common/ModGlobal_Objetos.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "lookup/Lib_ClsCons3.h"
#include "platform/ui/Controls.h"
#include "platform/vb/Conversions.h"
#include <QVariantList>

namespace {

// The default point-of-sale column of a voucher letter: only the seven letters have one, so the
// LETRA box never names a column of its own.
QString ColumnaSucursalDefault(const QString& letra) {
    static const QString letras = QStringLiteral("ABCEMRX");
    const QString l = letra.toUpper();
    // The length is tested as well because contains() would also accept a run such as "ABC". "b"
    // gives "B_SUC_DEFAULT"; "D" or an empty letter gives no column.
    if (l.size() != 1 || !letras.contains(l)) return QString();
    return l + QStringLiteral("_SUC_DEFAULT");
}

QString LiteralTexto(const QString& texto) { return ModGlobal::gDB->SQLValue(vb::Variant(texto), QStringLiteral("'")); }

}  // namespace

// Returns an empty text on every path; its results are the caption of LblDescPDV and, once a row
// is found, the voucher's number. The early exits show "..." and leave the number alone.
QString FrmMvVentas::CargarDescUnegocio(QString& PuntoVenta) {
    if (PuntoVenta.isEmpty()) {
        LblDescPDV->SetCaption(QStringLiteral("..."));
        return QString();
    }
    QString letra = TextoEncabezado(QStringLiteral("letra"));
    const QString tipo = FNTC();
    // With no letter typed, invoices and notes are looked up under A and tickets under X. Other
    // types, such as RM, stay without a letter and end at the check below, before any query.
    if (letra.isEmpty()) {
        if (UnoDe(tipo, {"FC", "NC", "ND", "TKFC"}))
            letra = QStringLiteral("A");
        else if (MismoTexto(tipo, QStringLiteral("TK")))
            letra = QStringLiteral("X");
    }
    const QString columna = ColumnaSucursalDefault(letra);
    if (columna.isEmpty()) {
        LblDescPDV->SetCaption(QStringLiteral("..."));
        return QString();
    }
    DB_Dll& db = ModGlobal::gDB.Get();
    // For type FC, letter A and point of sale 0003 this looks for the FC row whose A_SUC_DEFAULT
    // is 0003.
    QString sql = QStringLiteral("SELECT Unegocio FROM V_TA_CPTE WHERE CODIGO=") + LiteralTexto(tipo) +
                  QStringLiteral(" AND ") + columna + QStringLiteral("=") + LiteralTexto(PuntoVenta);
    ado::Recordset rs;
    db.AbrirRecordset(sql, rs);
    if (rs.State() == ado::adStateClosed || rs.EOF_()) {
        db.CierraRecordset(rs);
        LblDescPDV->SetCaption(QStringLiteral("..."));
        return QString();
    }
    const vb::Variant v = rs.Fields(QStringLiteral("UNegocio")).Value;
    // A null unit becomes a blank one and the work goes on: the caption is still looked up and the
    // voucher numbered.
    const QString unidad = (vb::IsNull(v) ? QString() : vb::CStr(v)).trimmed();
    db.CierraRecordset(rs);
    LblDescPDV->SetCaption(
        db.DatosTabla(QStringLiteral("V_TA_UNIDADNEGOCIO"), unidad, QStringLiteral("Descripcion"), QStringLiteral("Codigo")));
    // Paints the unit at once, so that it is visible before the numbering starts.
    LblDescPDV->repaint();
    AsignarNumeroComprobante(false);
    return QString();
}

void FrmMvVentas::ConfirmaCondicionVenta() {
    if (!EsModoTrabajoTPV()) return;
    const QString cuenta = TextoEncabezado(QStringLiteral("CUENTA"));
    // FNTC gives the base code, so an electronic invoice arrives here as "FC". The final
    // consumer's account is never asked about.
    if (!UnoDe(FNTC(), {"eFC", "FC", "FP", "TKFC"}) || cuenta.isEmpty() ||
        MismoTexto(cuenta.trimmed(), ModGlobal::Cfg(QStringLiteral("CuentaConsunmidorFinal")).trimmed()))
        return;
    const QString contado = QStringLiteral("C O N T A D O ");
    const QString corriente = QStringLiteral("C U E N T A   C O R R I E N T E ");
    QString respuesta;
    // The same account is asked once; its remembered answer is applied again on later calls.
    if (!mCondicionVentaCuenta.isEmpty() && MismoTexto(mCondicionVentaCuenta.trimmed(), cuenta.trimmed())) {
        respuesta = mCondicionVentaRespuesta;
    } else {
        QVariantList opciones{contado, corriente, QStringLiteral("Cancelar")};
        respuesta = gConsulta().MenuOpciones(QStringLiteral("CONDICION DE VENTA"), opciones);
        // Cancelling is not remembered: mVentaContado keeps its value and the next call asks
        // again.
        if (respuesta == contado || respuesta == corriente) {
            mCondicionVentaCuenta = cuenta;
            mCondicionVentaRespuesta = respuesta;
        }
    }
    if (respuesta == contado) {
        mVentaContado = true;
    } else if (respuesta == corriente) {
        DB_Dll& db = ModGlobal::gDB.Get();
        // Picks the shortest term above zero: among 0, 7 and 30 days, the one of 7. If there is
        // none, the box keeps its content and the sale is still marked as not cash.
        QString sql = QStringLiteral(
            "select top 1 IDCOND_CPRA_VTA from V_TA_Cpra_Vta where cantidaddias > 0  order by cantidaddias asc ");
        ado::Recordset rs;
        db.AbrirRecordset(sql, rs);
        if (rs.State() != ado::adStateClosed && !rs.EOF_()) {
            const vb::Variant v = rs.Fields(QStringLiteral("IDCOND_CPRA_VTA")).Value;
            Campo(QStringLiteral("IDCOND_CPRA_VTA"))->SetText(vb::IsNull(v) ? QString() : vb::CStr(v));
        }
        db.CierraRecordset(rs);
        mVentaContado = false;
    }
}
