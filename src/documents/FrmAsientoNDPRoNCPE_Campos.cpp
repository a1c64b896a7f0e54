// The pending-differences window while the operator types: the running totals and the save's
// availability, the amount guard, the VAT line that balances the entry and the check of each box.
#include "documents/FrmAsientoNDPRoNCPE.h"
#include "accounting/ast.h"
#include "common/ModGlobal_Objetos.h"
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Globales.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Periodos.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/UtilVqToolbar.h"
#include "platform/ui/VbColor.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Format.h"
#include <QRegularExpression>

namespace {

QString Importe(const vb::Currency& c) {
    return ModGlobal::FmtMoneda(vb::CStr(c), vb::Variant(ModGlobal::kDecimalesConfigurados), false);
}

// Ignores case, for field names and for account codes alike, so "a10" and "A10" count as the same
// account.
bool Igual(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The line and side of an amount box ("12D": 12, 'D'); line 0 for any other box.
std::pair<int, QChar> LineaImporte(const QString& campo) {
    // An account field such as "12" has no side letter and does not match, which is how callers
    // tell accounts from amounts.
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2})([DH])$"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(campo.trimmed());
    if (!m.hasMatch()) return {0, QChar()};
    const int n = m.captured(1).toInt();
    // The pattern also lets "0D" or "13H" through, and these would index outside the twelve lines.
    if (n < 1 || n > 12) return {0, QChar()};
    // The side is returned in upper case, so callers compare with 'D' alone.
    return {n, m.captured(2).toUpper().at(0)};
}

}  // namespace

void FrmAsientoNDPRoNCPE::Totales() {
    for (ui::TextBox* c : TxtFields)
        if (!c) return;
    const UtilTexto util;
    vb::Currency debe, haber;
    for (int n = 1; n <= 12; ++n) {
        // Amounts count only on a line with an account: 50 in the debit of a line without one adds
        // nothing to the totals.
        if (Cuenta(n)->Text().trimmed().isEmpty()) continue;
        debe = debe + util.TextoACurrency(Debe(n)->Text());
        haber = haber + util.TextoACurrency(Haber(n)->Text());
    }
    LblTotalDebe->SetCaption(Importe(debe));
    LblTotalHaber->SetCaption(Importe(haber));
    // Compares the formatted texts, so the amounts as displayed decide whether the entry can be
    // saved. Two totals of zero are equal too and enable the button.
    UtilVq1->SetBotonHabilitado(QStringLiteral("GRABAR"), LblTotalDebe->Caption() == LblTotalHaber->Caption());
    // Taken from the captions and not from debe and haber, so the difference agrees with the
    // totals on screen.
    const vb::Currency dif = util.TextoACurrency(LblTotalDebe->Caption()) - util.TextoACurrency(LblTotalHaber->Caption());
    lblDif->SetCaption(Importe(dif));
    const vb::Currency mostrada = util.TextoACurrency(lblDif->Caption());
    // Red marks a credit surplus, blue a debit surplus and black a balanced entry.
    lblDif->SetForeColor(mostrada < vb::Currency() ? ui::vbRed : (vb::Currency() < mostrada ? ui::vbBlue : ui::vbBlack));
}

void FrmAsientoNDPRoNCPE::LineaIva() {
    const UtilTexto util;
    const auto diferencia = [&] {
        return util.TextoACurrency(LblTotalDebe->Caption()) - util.TextoACurrency(LblTotalHaber->Caption());
    };
    // Only a debit surplus is balanced automatically; a balanced entry or a credit surplus is left
    // alone.
    if (!(vb::Currency() < diferencia())) return;
    if (Cuenta(12)->Text().trimmed().isEmpty()) {
        // The default stays in the public CondIVA field after the call.
        if (CondIVA.trimmed().isEmpty()) CondIVA = QStringLiteral("   1");
        QString iva, recargo, internos, descuento, percIva, percIb, percGan, itc;
        // The call returns a whole set of accounts, of which just the first is used here.
        ast::CuentaIVACF(util.ValorEnteroCorto(CondIVA), iva, recargo, internos, descuento, percIva, percIb, percGan,
                         QString(), itc);
        Cuenta(12)->SetText(iva.trimmed());
    }
    // The debit surplus goes to the credit of line 12 over what it holds, so that the entry
    // balances; a line 12 with a debit is the operator's to balance.
    if (!Debe(12)->Text().trimmed().isEmpty()) return;
    // With debits of 121, credits of 105 and 5 already in this box, the surplus is 16 and the box
    // becomes 21. Adding 16 and not overwriting with it is what brings the credits to 121.
    Haber(12)->SetText(Importe(util.TextoACurrency(Haber(12)->Text()) + diferencia()));
}

bool FrmAsientoNDPRoNCPE::ImporteBloqueado(ui::TextBox* Caja) const {
    const auto [n, lado] = LineaImporte(Caja->DataField());
    if (n == 0) return false;
    // Without an account the line would not count in Totales, so no amount may be typed yet.
    if (Cuenta(n)->Text().trimmed().isEmpty()) return true;
    ui::TextBox* otro = lado == QLatin1Char('D') ? Haber(n) : Debe(n);
    // A line takes a debit or a credit by hand, not both. The test is on the text, so a "0.00" on
    // the other side blocks as well.
    return !otro->Text().trimmed().isEmpty();
}

// Checks one account and, if it passes, shows its description and refreshes the totals. texto is
// changed by reference when the account was found by its optional code, so the caller goes on with
// the real one.
void FrmAsientoNDPRoNCPE::ValidaCuenta(ui::TextBox* caja, int linea, QString& texto) {
    DB_Dll& db = ModGlobal::gDB.Get();
    const UtilTexto util;
    ui::Label* rotulo = LblFields[static_cast<size_t>(linea - 1)];
    // An empty account is valid, but the totals must be redone because the line's amounts no
    // longer count.
    if (texto.isEmpty()) {
        rotulo->SetCaption(QStringLiteral("..."));
        Totales();
        return;
    }
    ado::Recordset rs;
    if (!db.ExisteEnTabla(QStringLiteral("MA_CUENTAS"), texto, QStringLiteral("CODIGO"), &rs)) {
        if (!db.ExisteEnTabla(QStringLiteral("MA_CUENTAS"), texto, QStringLiteral("CODIGOOPCIONAL"), &rs))
            return Rechaza(QStringLiteral("Cuenta Inexistente..."));
        // The operator may type the optional code; the box and texto then switch to the main code,
        // which the checks below search by.
        caja->SetText(util.TextoCampo(rs.Fields(QStringLiteral("Codigo")).Value).trimmed());
        texto = caja->Text().trimmed();
    }
    if (ModGlobal::ValorBooleano(db.DatosTabla(QStringLiteral("MA_CUENTAS"), texto, QStringLiteral("TITULO"),
                                               QStringLiteral("CODIGO")),
                                 vb::Variant(false)))
        return Rechaza(QStringLiteral("La cuenta ingresada no es imputable."));
    if (!db.DatosTabla(QStringLiteral("MA_CUENTAS"), texto, QStringLiteral("MEDIODEPAGO"), QStringLiteral("CODIGO"))
             .trimmed()
             .isEmpty())
        return Rechaza(QStringLiteral("La cuenta ingresada no puede ser un Medio de Pago."));
    if (!ModGlobal::CuentaPermitidaUsuario(ModGlobal::gUsuarioLogeado, texto))
        return Rechaza(QStringLiteral("La Cuenta: ") + texto + QStringLiteral(" está reservada."));
    if (linea > 1 && Igual(texto, Cuenta(1)->Text().trimmed()))
        return Rechaza(QStringLiteral("La Cuenta: ") + texto + QStringLiteral(" ya esta informada en la linea 1."));
    // rs holds the row from whichever of the two searches succeeded. A rejected account never gets
    // here, so its label keeps the earlier description.
    rotulo->SetCaption(util.TextoCampo(rs.Fields(QStringLiteral("Descripcion")).Value));
    Totales();
}

void FrmAsientoNDPRoNCPE::CampoValida(ui::TextBox* Texto) {
    lHayError = false;
    if (!Texto) return;
    const UtilTexto util;
    Valida({[&] {
        QString texto = Texto->Text().trimmed();
        const QString campo = Texto->DataField().trimmed();
        DB_Dll& db = ModGlobal::gDB.Get();
        if (Igual(campo, QStringLiteral("FECHA"))) {
            if (!texto.isEmpty() && !vb::IsDate(vb::Variant(texto)))
                return Rechaza(QStringLiteral("La Fecha Ingresada no es válida!!!"));
            if (texto.isEmpty()) {
                // The default date is put back, yet the check still fails, so the operator sees it
                // before trying again.
                Texto->SetText(FechaFac);
                return Rechaza(QStringLiteral("Debe informar la fecha del Asiento Contable!!!"));
            }
        } else if (Igual(campo, QStringLiteral("SUCURSAL")) || Igual(campo, QStringLiteral("NUMERO"))) {
            const bool sucursal = Igual(campo, QStringLiteral("SUCURSAL"));
            if (texto.isEmpty()) {
                if (!util.EsNumerico(texto)) return Rechaza(QStringLiteral("Se requiere un valor numerico"));
            } else {
                // Pads with zeros: "12" becomes "0012" as a branch and "00000012" as a number.
                Texto->SetText(vb::Format(vb::Variant(texto), sucursal ? QStringLiteral("0000") : QStringLiteral("00000000")));
            }
            // A new branch needs its own next number, but during a save the number must not move.
            if (sucursal && !mGrabando) {
                QString tc = QStringLiteral("NCPE"), suc = Texto->Text(), numero, letra = QStringLiteral(" ");
                bool modifica = false;
                ast::Obtener_Nro_Comprobante(tc, suc, numero, letra, modifica, true, QString(), QString(), false);
                Caja(QStringLiteral("NUMERO"))->SetText(numero);
            }
        } else if (Igual(campo, QStringLiteral("LETRA"))) {
            // The letter is the first box DatosValidos checks, before branch and number have been
            // padded, so both are padded here for the search.
            const QString suc = vb::Format(vb::Variant(util.ValorEntero(TextoDe(QStringLiteral("SUCURSAL")))), QStringLiteral("0000"));
            const QString nro =
                vb::Format(vb::Variant(util.ValorEntero(TextoDe(QStringLiteral("NUMERO")))), QStringLiteral("00000000"));
            QString letra = texto, mensaje;
            if (!ast::ValidaNumeracionCpte(TC, suc, nro, letra, mensaje, TextoDe(QStringLiteral("FECHA"))))
                return Rechaza(mensaje);
            // A reopened entry would find itself in the table and be refused as a duplicate.
            if (!mEsModificacion) {
                QString sql = QStringLiteral("SELECT * FROM @ADMIN_MV_ASIENTOS with(nolock) WHERE TC = ") +
                              ModGlobal::LiteralSQL(TC) + QStringLiteral(" AND SUCURSAL = ") + ModGlobal::LiteralSQL(suc) +
                              QStringLiteral(" AND NUMERO = ") + ModGlobal::LiteralSQL(nro) + QStringLiteral(" AND LETRA = ") +
                              ModGlobal::LiteralSQL(letra);
                ado::Recordset rs;
                db.AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1);
                // EOF is asked only of an open recordset.
                const bool hay = rs.State() != ado::adStateClosed && !rs.EOF_();
                db.CierraRecordset(rs);
                if (hay) return Rechaza(QStringLiteral("El Comprobante ya fue cargado."));
            }
            DetalleOn(true);
        } else if (Igual(campo, QStringLiteral("Motivo"))) {
            // The motive is optional, so an empty one passes and leaves its label alone.
            if (texto.isEmpty()) return;
            // The padded code is used for the search only; the box keeps what was typed.
            const QString codigo = util.Rellena(texto, 4);
            ado::Recordset rs;
            // CHARINDEX looks for the column's value inside 'NCPE', not the reverse, so a motive
            // marked 'NC' qualifies.
            const QString condicion = QStringLiteral("IDMOTIVOCPRA = ") + ModGlobal::LiteralSQL(codigo) +
                                      QStringLiteral(" AND CHARINDEX(HABILITADOPARA,'NCPE',1)>0");
            if (db.ExisteEnTabla(QStringLiteral("V_TA_MOTIVOCPRA"), codigo, QStringLiteral("IDMOTIVOCPRA"), &rs,
                                 ado::adBSTR, condicion, true)) {
                lblMot->SetCaption(util.TextoCampo(rs.Fields(QStringLiteral("Descripcion")).Value));
            } else {
                lblMot->SetCaption(QStringLiteral("..."));
                return Rechaza(QStringLiteral("El motivo ingresado es inexistente"));
            }
        } else {
            bool esNumero = false;
            // "3" converts and is an account; "3D" and names such as "CONCEPTO" do not and go on
            // to the amount test.
            const int linea = campo.toInt(&esNumero);
            if (esNumero && linea >= 1 && linea <= 12) {
                ValidaCuenta(Texto, linea, texto);
                if (lHayError) return;
            }
        }
        // An empty amount is left empty and not turned into zero, because ImporteBloqueado and
        // LineaIva take any text in the box as an amount.
        if (LineaImporte(campo).first != 0 && !texto.isEmpty()) {
            // The box is reformatted before the sign is tested, so a rejected negative amount also
            // appears in display format.
            Texto->SetText(Importe(util.TextoACurrency(texto)));
            if (util.TextoACurrency(texto) < vb::Currency())
                return Rechaza(QStringLiteral("El importe no puede estar en negativo "));
        }
    }});
}
