// The save's statements that settle accounts: a debit note that reconciles a pending supplier
// credit note, and the running balances of a customer account kept on the point-of-sale server.
// Each only reads the database and appends to the save's statement list; the batch runs them in
// the voucher's transaction.
#include "voucher/FrmMvVentas.h"
#include "voucher/FrmMvVentas_ActualizarDatos.h"
#include "accounting/ast.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_SQL.h"
#include "lookup/ModGlobal_GlobalesBusqueda.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"

namespace {
const QString kCRLF = QStringLiteral("\r\n");
// Adds no surrounding quotes; the statement text around each call supplies them.
QString Lit(const QString& s) { return ModGlobal::Apostrofos(s); }
}  // namespace

// ---- supplier credit-note reconciliation ----

void FrmMvVentas::ConciliaNCPE(QStringList& ListaDeSentencias) {
    // Without a type label the type stays empty and the work goes on.
    const QString tipo = lblTC ? lblTC->Caption() : QString();
    const QString sucursal = TextoCaja(QStringLiteral("AP_Sucursal"));
    const QString numero = TextoCaja(QStringLiteral("AP_Numero"));
    const QString letra = TextoCaja(QStringLiteral("AP_Letra"));
    const QString cuentaDiferencia = ModGlobal::Cfg(QStringLiteral("CuentaDifMercaderiaIVA"));
    // Starts with the quote that closes the TC value, so it must directly follow an open literal.
    // With 0001, 00000012 and A, a text ending in TC = 'NCPE becomes TC = 'NCPE' AND SUCURSAL =
    // '0001' AND NUMERO = '00000012' AND LETRA = 'A'. The DELETE and the UPDATE below share it.
    const QString clave = QStringLiteral("' AND SUCURSAL = '") + Lit(sucursal) + QStringLiteral("' AND NUMERO = '") +
                          Lit(numero) + QStringLiteral("' AND LETRA = '") + Lit(letra) + QStringLiteral("'");
    vb::Currency creditos, diferencia;
    {
        const UtilTexto util;
        ado::Recordset rs;
        DB_Dll& db = ModGlobal::gDB.Get();
        try {
            QString sql = QStringLiteral("SELECT CUENTA,IMPORTE FROM @ADMIN_MV_ASIENTOS WHERE  TC = 'NCPE' AND SUCURSAL = '") +
                          Lit(sucursal) + QStringLiteral("' AND NUMERO = '") + Lit(numero) +
                          QStringLiteral("' AND LETRA = '") + Lit(letra) +
                          QStringLiteral("' AND ([DEBE-HABER] = 'H') ORDER BY SECUENCIA");
            db.AbrirRecordset(sql, rs);
            // A recordset that did not open, or has no rows, leaves both sums at zero and the
            // comparison below still runs.
            for (; rs.State() == ado::adStateOpen && !rs.EOF_(); rs.MoveNext()) {
                const vb::Currency importe = vb::CCur(rs.Fields(QStringLiteral("IMPORTE")).Value);
                creditos += importe;
                // A row on the difference account enters both sums, so the subtraction after the
                // loop takes it out again.
                if (util.TextoCampo(rs.Fields(QStringLiteral("CUENTA")).Value).compare(cuentaDiferencia, Qt::CaseInsensitive) == 0)
                    diferencia += importe;
            }
        } catch (...) {
            // The recordset is closed on the failing path too, before the error goes on to the
            // caller.
            db.CierraRecordset(rs);
            throw;
        }
        db.CierraRecordset(rs);
    }
    // Credits of 1000 and 50, the 50 on the difference account, give creditos 1050, diferencia 50
    // and conciliado 1000, the figure compared with the debit note.
    const vb::Currency conciliado = creditos - diferencia;
    // The comparison has no tolerance, so the smallest difference asks the operator. With gNDAuto
    // set the question is skipped and the statements are added whatever the amounts.
    if (!ModGlobal::gNDAuto && conciliado != mTotales->mOtrosSinIVA) {
        const int r = ui::MsgBox(QStringLiteral("Los Importes de la Conciliación no coinciden!!!") + kCRLF +
                                     QStringLiteral("Nota de Debito = ") + vb::CStr(mTotales->mOtrosSinIVA) + kCRLF +
                                     QStringLiteral("Nota de Credito = ") + vb::CStr(conciliado) + kCRLF + kCRLF +
                                     QStringLiteral("¿Desea continuar?"),
                                 ui::vbQuestion | ui::vbYesNo, QStringLiteral("ATENCIÓN"));
        if (r == ui::vbNo) {
            // The method returns nothing, so this flag is what tells of the refusal. No statement
            // has been appended yet, and the list stays as it was received.
            mCampoConError = true;
            return;
        }
    }
    ModGlobal::AgregaSentencia(ListaDeSentencias, QStringLiteral("DELETE MV_APLICACION WHERE TC = 'NCPE") + clave);
    // The voucher's own key run together without separators: 0001, 00000123 and A give
    // 000100000123A.
    const QString propio = (TextoCaja(QStringLiteral("Sucursal")) + TextoCaja(QStringLiteral("Numero")) +
                            TextoCaja(QStringLiteral("Letra")));
    const QString contraAsiento =
        ast::GeneraContraAsiento(tipo, sucursal, numero, letra, tipo, true, vb::Variant(FNTC()), vb::Variant(propio));
    // The contra entry and the reconciled mark travel as one list entry, joined by a line break.
    ModGlobal::AgregaSentencia(ListaDeSentencias, contraAsiento + kCRLF +
                                                      QStringLiteral("UPDATE MV_ASIENTOS SET CONCILIADO = 1 WHERE TC = '") +
                                                      Lit(tipo) + clave);
}

// ---- balances of the customer account on the point-of-sale server ----

void FrmMvVentas::ActualizaAcumulador(QStringList& ListaDeSentencias, const QString& TC) {
    if (!ModGlobal::gEsServidorTpv) return;
    const UtilTexto util;
    const QString vendedor = TextoCaja(QStringLiteral("idvendedor")).trimmed();
    // An empty seller is kept empty instead of being filled to four characters, because par tests
    // it to decide whether a seller row is due.
    const QString codigo = vendedor.isEmpty() ? QString() : util.Rellena(vendedor, 4);
    const QString cuenta = Lit(TextoCaja(QStringLiteral("cuenta")));
    // Builds one statement that adds to the row of this account and seller, or inserts it with the
    // amount as its first balance. Starting without a row, 150 followed by -100 leaves 50. cuenta
    // already went through Lit and is embedded as it is.
    const auto saldo = [&](const vb::Currency& importe, const QString& idVendedor) {
        const QString monto = ModGlobal::gDB->SQLValue(vb::Variant(vb::CStr(importe)), QStringLiteral("@"));
        const QString id = Lit(idVendedor);
        return QStringLiteral("if exists (select * from ma_cuentas_saldos where cuenta = '") + cuenta +
               QStringLiteral("' and idvendedor = '") + id + QStringLiteral("') UPDATE MA_CUENTAS_SALDOS SET SALDO = SALDO + ") +
               monto + QStringLiteral("  WHERE CUENTA = '") + cuenta + QStringLiteral("' AND IDVENDEDOR = '") + id +
               QStringLiteral("' else insert into  MA_CUENTAS_SALDOS (cuenta,SALDO,idvendedor) values ('") + cuenta +
               QStringLiteral("',") + monto + QStringLiteral(" ,'") + id + QStringLiteral("')");
    };
    // Posts the amount to the account's row with an empty seller and, when there is a seller, to
    // that seller's row as well, so both move together.
    const auto par = [&](const vb::Currency& importe) {
        ListaDeSentencias.append(QString());
        ModGlobal::AgregaSentencia(ListaDeSentencias, saldo(importe, QString()));
        if (!codigo.isEmpty()) ModGlobal::AgregaSentencia(ListaDeSentencias, saldo(importe, codigo));
    };
    const int signo = mCmnCptes->ObtieneSignoComprobante(TC, true);
    // The sign of the voucher type decides whether the total raises or lowers the balance.
    par(vb::Currency::FromInt(signo) * mTotales->mTotal);
    if (mTotales->mTotalCobrado == vb::Currency()) return;
    // The collected amount is subtracted without the voucher's sign. With sign 1, a total of 1000
    // and 400 collected, the two postings raise the balance by 600.
    par(-mTotales->mTotalCobrado);
}
