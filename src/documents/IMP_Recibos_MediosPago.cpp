// The means-of-payment columns of a receipt's print row, from the current line of its entry:
// cash, cheques (and "DB" lines, printed like them) and cards are printed; retention and discount
// lines only add to their totals; any other line (the customer's own account) is passed over and
// the next line examined for the same row. Also the retention-account tests of the module.
#include "documents/IMP_Recibos.h"
#include "documents/IMP_Recibos_Estado.h"
#include "accounting/ast.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_SQL.h"
#include "platform/vb/Format.h"

namespace IMP_Recibos {

namespace {

// Both the code and its kind must match, and a hit gives back the argument itself, not the stored
// code. Clasifica relies on that: for a non-blank account, the result equals the account exactly
// when the table holds it with that kind.
QString CuentaDelTipo(const QString& Cuenta, const char* medio) {
    if (Cuenta.trimmed().isEmpty()) return QString();
    QString sql = QStringLiteral("SELECT CODIGO FROM MA_CUENTAS WHERE CODIGO = ") + ModGlobal::LiteralSQL(Cuenta) +
                  QStringLiteral(" AND MEDIODEPAGO = '") + QLatin1String(medio) + QLatin1Char('\'');
    ado::Recordset rs;
    DB_Dll& db = ModGlobal::gDB.Get();
    db.AbrirRecordset(sql, rs);
    // Read before the recordset is closed, because a closed one can't be asked for its end.
    const bool hay = !rs.EOF_();
    db.CierraRecordset(rs);
    return hay ? Cuenta : QString();
}

bool Igual(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}  // namespace

QString CuentaRetencionIVA(const QString& Cuenta) { return CuentaDelTipo(Cuenta, "RI"); }
QString CuentaRetencionGanancias(const QString& Cuenta) { return CuentaDelTipo(Cuenta, "RG"); }
QString CuentaRetencionIIBB(const QString& Cuenta) { return CuentaDelTipo(Cuenta, "RB"); }
QString CuentaRetencionOtras(const QString& Cuenta) { return CuentaDelTipo(Cuenta, "RO"); }

namespace detalle {

namespace {

// Retencion also covers discount lines and Cheque also covers "DB" lines. Pasada is the only value
// that makes ColumnasMedioPago move to the next line; a Retencion line ends the search although it
// prints nothing.
enum class Clase { Retencion, Efectivo, Cheque, Tarjeta, Pasada };

// What the line on `cuenta` is, with the account's description for a printed line; the
// retention and discount totals take their lines here.
Clase Clasifica(Recibo& r, const QString& cuenta, bool omitir, vb::Currency importe, QString& descripcion) {
    // The tests run in a fixed order and the first match returns, so a line adds to one total at
    // most. Each retention test on a non-blank account is a query of its own, so an ordinary line
    // costs four before the later tests begin.
    if (Igual(CuentaRetencionOtras(cuenta), cuenta)) {
        // The setting named after the account picks the total: account 2105 reads
        // CTA_RET_OTRA_2105, where "SU" in either case goes to RetSUSS and another value to
        // RetOtras.
        const bool suss = ModGlobal::Cfg(QStringLiteral("CTA_RET_OTRA_") + cuenta).trimmed().compare(
                              QLatin1String("SU"), Qt::CaseInsensitive) == 0;
        (suss ? r.RetSUSS : r.RetOtras) += importe;
        return Clase::Retencion;
    }
    if (Igual(CuentaRetencionIVA(cuenta), cuenta)) {
        r.RetIVA += importe;
        return Clase::Retencion;
    }
    if (Igual(CuentaRetencionIIBB(cuenta), cuenta)) {
        r.RetIIBB += importe;
        return Clase::Retencion;
    }
    if (Igual(CuentaRetencionGanancias(cuenta), cuenta)) {
        r.RetGanancias += importe;
        return Clase::Retencion;
    }
    // ColumnasMedioPago may have cleared CuentaDescuento; a line on that account then falls
    // through to the payment tests below.
    if (Igual(cuenta, r.CuentaDescuento)) {
        r.Descuentos += importe;
        return Clase::Retencion;
    }
    if (ast::EsCuentaEfectivoORetencion(QString(), descripcion, cuenta) && !omitir) return Clase::Efectivo;
    QString codigo = cuenta;
    // The two cheque tests ignore omitir, so a cheque line is printed even when its account is the
    // receipt's own.
    if (ast::EsCuentaCheques(QString(), descripcion, cuenta)) return Clase::Cheque;
    if (ast::EsCuentaBancoCheques(QString(), codigo, QString(), descripcion)) return Clase::Cheque;
    // Set back to the line's account, so that this test doesn't start from whatever the previous
    // one left in codigo.
    codigo = cuenta;
    // The skip mark keeps out only the "DB" lines of this kind.
    if (ast::EsCuentaMedioDB(QString(), codigo, QString(), descripcion) && !omitir) return Clase::Cheque;
    if (ast::EsCuentaTarjeta(QString(), descripcion, cuenta) && !omitir) return Clase::Tarjeta;
    return Clase::Pasada;
}

// Expects only Efectivo, Cheque or Tarjeta, since the last branch takes whatever isn't the first
// two. Cash writes none of COLUMNA5 to COLUMNA7, so what the row already holds there stays.
void Imprime(Recibo& r, Clase clase, const QString& descripcion, vb::Currency importe) {
    const UtilTexto util;
    ado::Recordset& rs = r.asientos;
    FilaImpresion& f = r.fila;
    const auto campo = [&rs](const char* nombre) { return Campo(rs, QLatin1String(nombre)); };
    if (clase == Clase::Efectivo) {
        f.Fija(QStringLiteral("COLUMNA4"), descripcion);
    } else if (clase == Clase::Cheque) {
        // A Null ChPropio counts as not own; it is tested before the conversion to bool.
        const vb::Variant propio = rs.Fields(QStringLiteral("ChPropio")).Value;
        const bool esPropio = !vb::IsNull(propio) && propio.toBool();
        f.Fija(QStringLiteral("COLUMNA4"), descripcion + (esPropio ? QStringLiteral("(Propio)") : QString()));
        // Upper-cased before the drawer's text is appended, so only the number changes case.
        QString numero = campo("NROCOMPROBANTEBANCARIO").toUpper();
        const QString librador = campo("tj_observaciones").trimmed();
        if (r.IncluirCuitLibrador && !librador.isEmpty())
            numero += QStringLiteral(" (") + util.QuitaCaracteres(librador, QStringLiteral("-"), QStringLiteral("/")) +
                      QStringLiteral(")");
        f.Fija(QStringLiteral("COLUMNA5"), numero);
        const QString banco = campo("IdBanco");
        f.Fija(QStringLiteral("COLUMNA6"),
               banco + QStringLiteral("-") +
                   ModGlobal::gDB->DatosTabla(QStringLiteral("V_TA_BANCOS"), banco, QStringLiteral("DESCRIPCION"),
                                              QStringLiteral("IDBANCO"), ado::adBSTR, QString(), true, false));
        f.Fija(QStringLiteral("COLUMNA7"), campo("vencimiento"));
    } else {
        // A card line always shows "(Propio)".
        f.Fija(QStringLiteral("COLUMNA4"), descripcion + QStringLiteral("(Propio)"));
        f.Fija(QStringLiteral("COLUMNA5"), campo("TJ_NroCupon").toUpper());
        const vb::Variant socio = rs.Fields(QStringLiteral("TJ_NroSocio")).Value;
        // A Null member number stores Null instead of a bare "Socio: " label; FilaImpresion::Texto
        // later reads it as empty text.
        f.Fija(QStringLiteral("COLUMNA6"),
               vb::IsNull(socio) ? vb::Null() : vb::Variant(QStringLiteral("Socio: ") + util.TextoCampo(socio)));
        f.Fija(QStringLiteral("COLUMNA7"), QStringLiteral(" Nº Cuotas ") + campo("TJ_cuotas"));
    }
    // Two decimals and no thousands separator: 1234.5 keeps the digits 1234 and 50, and half a
    // unit still shows its leading zero.
    f.Fija(QStringLiteral("COLUMNA8"), vb::Format(importe, QStringLiteral("########0.00")));
    // Added after the field reads and the bank lookup. If one of those fails and the operator
    // retries, the whole step runs again, and an earlier addition would count the line twice.
    r.MediosPago += importe;
    f.Fija(QStringLiteral("COLUMNA10"), QStringLiteral("   1"));
}

}  // namespace

// The entry must be on a line when this is called, as the first pass reads it unchecked. On return
// the cursor rests on the line that was printed or totalled, or past the end; the function doesn't
// step beyond a line it used.
void ColumnasMedioPago(Recibo& r) {
    const UtilTexto util;
    for (;;) {
        bool pasada = false;
        Paso([&] {
            ado::Recordset& rs = r.asientos;
            const QString cuenta = Campo(rs, QStringLiteral("Cuenta"));
            QString descripcion;
            // First way to be skipped: the line's account is both the receipt's account and that
            // of the current applied voucher.
            bool omitir = !r.Cuenta.trimmed().isEmpty() && EnFila(r.aplicados) &&
                          Igual(cuenta, Campo(r.aplicados, QStringLiteral("CUENTA"))) && Igual(cuenta, r.Cuenta);
            // Second way: a cash or retention account that is the receipt's own, whether or not an
            // applied voucher is current.
            if (!omitir)
                omitir = ast::EsCuentaEfectivoORetencion(QString(), descripcion, cuenta) && Igual(cuenta, r.Cuenta);
            // Once a line that isn't skipped is met while the discount account is the receipt's
            // own, that account stops counting as a discount, for this line and the later ones.
            if (!omitir && Igual(r.CuentaDescuento, r.Cuenta)) r.CuentaDescuento.clear();
            // The first line with a non-blank Detalle gives the concept, even if that line is then
            // passed over or only totalled.
            if (r.Concepto.trimmed().isEmpty()) r.Concepto = Campo(rs, QStringLiteral("Detalle")).trimmed();
            // A Null amount counts as zero.
            const vb::Currency importe = util.TextoACurrency(Campo(rs, QStringLiteral("Importe")));
            const Clase clase = Clasifica(r, cuenta, omitir, importe, descripcion);
            // Set only after classification succeeds: if the operator ignores an error, pasada
            // stays false and the function returns on the same line.
            if (clase == Clase::Pasada) pasada = true;
            else if (clase != Clase::Retencion) Imprime(r, clase, descripcion, importe);
        });
        if (!pasada) return;
        // A step of its own, so a retry repeats only the move and not the classification.
        Paso([&] { r.asientos.MoveNext(); });
        // Running out of lines ends the row without payment columns from this call.
        if (!EnFila(r.asientos)) return;
    }
}

}  // namespace detalle

}  // namespace IMP_Recibos
