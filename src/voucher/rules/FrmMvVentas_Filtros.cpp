// The two customer filters of the counter: the customer's overdue vouchers listed (and, during the
// checks before a save, a reason to refuse the voucher), and a credit limit exceeded at save,
// which is asked about, refused, or let through with an audit row written in the save's own
// transaction.
#include "common/ModGlobal_Formatos.h"
#include "common/ModGlobal_Globales.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_SQL.h"
#include "lookup/ModGlobal_ComprobantesVencidos.h"
#include "lookup/ModGlobal_GlobalesBusqueda.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Format.h"
#include "platform/vb/VbError.h"
#include "voucher/FrmMvVentas.h"
#include <QDateTime>

namespace {

// The station's date "dd/mm/yy" and time "hh:mm" as the requests record them.
QString Hoy() { return vb::Format(QDateTime::currentDateTime(), ModGlobal::FmtFecha()); }
QString Ahora() { return vb::Format(QDateTime::currentDateTime(), ModGlobal::FmtHora()); }

// The closing note in the list spells out the number 10, so the two must change together.
constexpr int kLineasVencidos = 10;

}  // namespace

// True means overdue vouchers were found and shown. False covers the filter being off, nothing
// overdue and a failed query alike, so the caller cannot tell a failure from a customer with no
// overdue vouchers.
bool FrmMvVentas::FiltroCptesVencidos() {
    if (!mNoFacturaVencidos) return false;
    const UtilTexto util;
    try {
        DB_Dll* db = &ModGlobal::gDB.Get();
        // With the TPV server's connection open the query goes there instead of the local
        // database, and the final-consumer account is exempt on this path alone.
        if (ModGlobal::gEsServidorTpv && ModGlobal::gDBServidorTPV.Exists() && ModGlobal::gDBServidorTPV->gOpenFlag) {
            if (ModGlobal::Cfg(QStringLiteral("CuentaConsunmidorFinal")).trimmed() ==
                TextoEncabezado(QStringLiteral("CUENTA")).trimmed())
                return false;
            db = &ModGlobal::gDBServidorTPV.Get();
        }
        ModGlobal::RegistraComprobantesVencidos();
        const QString sql = QStringLiteral("exec VQ_ComprobantesVencidos ") + ModGlobal::LiteralSQL(FNTC()) +
                            QStringLiteral(",") + ModGlobal::LiteralSQL(TextoEncabezado(QStringLiteral("CUENTA"))) +
                            QStringLiteral(",") +
                            ModGlobal::LiteralSQL(util.Rellena(TextoEncabezado(QStringLiteral("IDVENDEDOR")), 4)) +
                            QStringLiteral(",") +
                            ModGlobal::LiteralSQL(util.Rellena(TextoEncabezado(QStringLiteral("IDCOND_CPRA_VTA")), 4));
        // A failing call is no reason to stop the counter: no message, no list.
        db->gCnn.ErrorsList().Clear();
        ado::RecordsetPtr rs = db->gCnn.Execute(sql);
        // The error list was emptied just before the call, so a count above zero belongs to this
        // query.
        if (db->gCnn.ErrorsList().Count() > 0 || !rs || rs->State() != ado::adStateOpen) return false;
        QString lineas;
        int n = 0;
        while (!rs->EOF_()) {
            lineas += util.TextoCampo(rs->Fields(QStringLiteral("TC")).Value) + QStringLiteral(" ") +
                      util.TextoCampo(rs->Fields(QStringLiteral("Sucursal")).Value) + QStringLiteral("-") +
                      util.TextoCampo(rs->Fields(QStringLiteral("Numero")).Value) +
                      util.TextoCampo(rs->Fields(QStringLiteral("Letra")).Value) + QStringLiteral(" $ ") +
                      util.AjustaAnchoNumero(util.TextoCampo(rs->Fields(QStringLiteral("Importe")).Value), 14) +
                      QStringLiteral("\r\n");
            // The count rises before the comparison, so the tenth voucher is the last one listed.
            if (++n == kLineasVencidos) {
                lineas += QStringLiteral("\r\nSe muestran los 10 primeros...");
                break;
            }
            rs->MoveNext();
        }
        rs->Close();
        // Nothing is shown for an empty list, and the voucher is not held back.
        if (lineas.isEmpty()) return false;
        ui::MsgBox(QStringLiteral("El cliente tiene los siguientes comprobantes Vencidos:\r\n") + lineas,
                   ui::vbInformation, QStringLiteral("Atención"));
        return true;
    } catch (const vb::VbError&) {
        return false;
    }
}

// True lets the save continue. SqlCreditoExcedido is filled only when the operator accepts the
// excess; the statement is built here but not executed, so the caller has to run it.
bool FrmMvVentas::FiltroCreditoExcedido(QString& SqlCreditoExcedido) {
    const UtilTexto util;
    mCampoConError = false;
    const QString tc = FNTC().trimmed();
    bool revisa = false;
    // Only RM, FP and FC are checked; other types return true before mCreditoExcedido is touched.
    for (const char* t : {"RM", "FP", "FC"}) revisa = revisa || tc.compare(QLatin1String(t), Qt::CaseInsensitive) == 0;
    if (!revisa) return true;

    mCreditoExcedido = false;
    if (!CreditoExcedido(TextoEncabezado(QStringLiteral("CUENTA")))) return true;

    // Days allowed by the voucher's payment condition, which decide below between asking and
    // refusing.
    const int16_t dias = util.ValorEnteroCorto(ModGlobal::gDB->DatosTabla(
        QStringLiteral("V_TA_Cpra_Vta"), util.Rellena(TextoEncabezado(QStringLiteral("IdCond_Cpra_Vta")).trimmed()),
        QStringLiteral("CantidadDias"), QStringLiteral("IDCOND_CPRA_VTA")));
    auto pregunta = [&] {
        // Any answer other than Yes refuses the voucher and leaves the audit statement unset.
        if (ui::MsgBox(QStringLiteral("Credito Excedido!!!!\r\n\r\nEl sistema le permitira continuar, generando un "
                                      "informe para su posterior auditoria...\r\n\r\n-Desdea continuar...?"),
                       ui::vbQuestion | ui::vbYesNo, QStringLiteral("Aviso al Operador!")) != ui::vbYes) {
            mCampoConError = true;
            return;
        }
        // Branch, number and letter run together without separators: "0003", "00000125" and "A"
        // give "000300000125A". The fixed widths that DatosValidos writes into the boxes keep the
        // parts distinguishable.
        const QString clave = (TextoEncabezado(QStringLiteral("SUCURSAL")) + TextoEncabezado(QStringLiteral("NUMERO")) +
                               TextoEncabezado(QStringLiteral("LETRA")))
                                  .trimmed();
        // The row is recorded as already authorised, with the station's date and time and the
        // logged-in user, so it documents the operator's choice and does not ask for approval.
        SqlCreditoExcedido =
            QStringLiteral(" INSERT INTO MA_CLAVEPIN (FECHASOLICITUD,HORASOLICITUD,TC,IDCOMPROBANTE,MOTIVO,Mensaje_1,"
                           "Autorizado,Mensaje_2,usuario)  VALUES(") +
            ModGlobal::LiteralSQL(Hoy()) + QStringLiteral(",") +
            ModGlobal::LiteralSQL(Ahora()) + QStringLiteral(",") + ModGlobal::LiteralSQL(tc) +
            QStringLiteral(",") + ModGlobal::LiteralSQL(clave) +
            QStringLiteral(",'02','Credito Excedido',1,'") + QChar(0x00A0) +
            QStringLiteral("La configuracion del sistema lo autoriza automaticamente',") +
            ModGlobal::LiteralSQL(ModGlobal::gUsuarioLogeado) + QStringLiteral(")");
    };
    // Terms of 0 or 1 day ask the operator, as does mLimiteCreditoSoloAviso for any term; 30 days
    // without that setting is refused with no question.
    if (dias < 2 || mLimiteCreditoSoloAviso) {
        pregunta();
    } else {
        mCampoConError = true;
        ui::MsgBox(QStringLiteral("No puede Grabar el comprobante con el Credito Excedido!"), ui::vbInformation,
                   QStringLiteral("Aviso al Operador!"));
    }
    // The flag was lowered on entry, so the result reflects this check and not an earlier refusal.
    return !mCampoConError;
}
