// The send log: one row of V_MA_EMAILMOV per attempt, written by the success and failure steps
// of the send; a failed row sent again later is marked REENVIADO when that send succeeds.
#include "transfer/FrmEnviar.h"

#include "common/FrmMsgBox.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "common/ModGlobal_Servidor.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Errores.h"
#include "data/ModGlobal_SQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Operator.h"
#include "platform/vb/VbError.h"
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>

// The recipients as the log shows them. The test must stay the same as the one in EnviarPyMail, or
// the row would name other addresses than those used. Entry 0 is skipped, so a list of three gives
// two addresses joined by ";".
QString FrmEnviar::ParaDelRegistro() const {
    const QStringList& elegidos = transfer::Destinatarios();
    const QString para = Campo(QStringLiteral("Para"))->Text();
    if (elegidos.size() >= 3 && para == QLatin1String("Seleccion Multiple"))
        return elegidos.mid(1).join(QLatin1Char(';'));
    return para;
}

// Adds one row for a mail or a WhatsApp message, reading most values from the form's boxes, so it
// has to run while they still hold what was sent. TextoError matters only when HayError is set,
// and an error takes precedence over refused recipients in the status.
void FrmEnviar::RegistrarEnvio(bool HayError, const QString& TextoError, const QString& CodigoActivador,
                               bool esWhatsapp) {
    ado::Recordset rs;
    QString estado = QStringLiteral("OK");
    if (HayError) {
        estado = TextoError;
    } else if (!rechazadosEnvio_.isEmpty()) {
        QStringList direcciones;
        // Each entry is cut at its first ": ", which drops the reason. "A: lleno" and "B: no
        // existe" give "OK (rechazados: A, B)".
        for (const QString& r : rechazadosEnvio_) direcciones << r.section(QStringLiteral(": "), 0, 0);
        estado = QStringLiteral("OK (rechazados: ") + direcciones.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    // An error in any step goes to ProcesaError, whose answer is handed back to decide how to go
    // on.
    vb::RunTrapped(
        {
            [&] {
                // The query only opens an updatable recordset with the table's columns; the row it
                // may return is not touched, since AddNew follows.
                QString sql = QStringLiteral("select top 1 * from v_ma_emailmov");
                ModGlobal::gDB->AbrirRecordset(sql, rs, nullptr, ado::adOpenDynamic, ado::adLockOptimistic, -1, true);
            },
            [&] { rs.AddNew(); },
            [&] {
                const QString usuario = ModGlobal::gUsuarioLogeado;
                rs.SetValue(QStringLiteral("De"), esWhatsapp ? usuario : Campo(QStringLiteral("De"))->Text());
                rs.SetValue(QStringLiteral("Para"), esWhatsapp ? NumeroParaRegistro(txtParaWhatsapp->Text()) : ParaDelRegistro());
                rs.SetValue(QStringLiteral("Asunto"),
                            esWhatsapp ? QStringLiteral("Enviado Via Whatsapp") : Campo(QStringLiteral("Asunto"))->Text());
                rs.SetValue(QStringLiteral("Mensaje"), esWhatsapp ? txtMensajeWhatsapp->toPlainText() : TextoMensaje());
                rs.SetValue(QStringLiteral("Adjunto"), esWhatsapp ? QString() : txtAttach->Text());
                rs.SetValue(QStringLiteral("CodigoActivador"), CodigoActivador);
                rs.SetValue(QStringLiteral("FechaHora"), ModGlobal::FechaHoraServidor());
                rs.SetValue(QStringLiteral("Usuario"), usuario);
                rs.SetValue(QStringLiteral("TC"), TC);
                rs.SetValue(QStringLiteral("IdComprobante"), IdComprobante);
                // A longer text loses its end, so the beginning of an error is what survives.
                rs.SetValue(QStringLiteral("Status"), estado.left(1000));
                rs.SetValue(QStringLiteral("Cuenta"), Cuenta);
                // This column tells the two kinds of row apart, as Tipo is the same for both.
                rs.SetValue(QStringLiteral("CuentaEmail"), esWhatsapp ? QStringLiteral("Whatsapp") : mUsuarioMail);
                rs.SetValue(QStringLiteral("Tipo"), QStringLiteral("E"));
            },
            [&] { rs.Update(); },
            [&] { ModGlobal::gDB->CierraRecordset(rs); },
        },
        [](const vb::VbError& e) { return ModGlobal::ProcesaError(e); });
}

// The mail has already gone out when this runs, so logging, marking the resent row and telling the
// operator are separate steps whose errors are ignored. A return inside a step ends that step
// only.
void FrmEnviar::EnvioExitoso() {
    vb::RunIgnoringErrors({
        [&] { RegistrarEnvio(false, QString(), QString(), false); },
        [&] {
            // Zero or less means this is not a resend, so there is no earlier row to mark.
            if (mIdReenvio <= 0) return;
            QString sql = QStringLiteral("UPDATE V_MA_EMAILMOV SET REENVIADO = 1 WHERE ID = ") + QString::number(mIdReenvio);
            ModGlobal::gDB->EjecutaConsultaSQL(sql);
        },
        [&] {
            // A mail tied to an event hides the form and gives no notice.
            if (!IdEvento.isEmpty()) {
                lblProgress->SetCaption(QString());
                hide();
                return;
            }
            // Entry 0 does not count, so this is true from two chosen addresses up; those sends
            // end without the notice.
            if (transfer::Destinatarios().size() - 1 >= 2) {
                lblProgress->SetCaption(QString());
                return;
            }
            FrmMsgBox aviso(this);
            aviso.Mensaje = QStringLiteral("Mensaje Enviado correctamente");
            aviso.Titulo = QStringLiteral("Aviso del mail");
            aviso.Espera = 3;
            aviso.ShowModal();
            lblProgress->SetCaption(QString());
        },
    });
}

// Adds the component's own reason in brackets when there is one, so both the box and the log row
// carry it.
void FrmEnviar::EnvioFallido() {
    QString texto = QStringLiteral("No se pudo enviar el correo, verifique la configuracion de la cuenta");
    if (!motivoFalloEnvio_.isEmpty()) texto += QStringLiteral(" (") + motivoFalloEnvio_ + QLatin1Char(')');
    EnvioFallidoMotivo(texto);
}

// The box appears only when the form was shown to the operator; the log row is written in either
// case.
void FrmEnviar::EnvioFallidoMotivo(const QString& TextoError) {
    if (MostrarAntes)
        ui::MsgBox(QStringLiteral("El envío del Email falló por las posibles razones:: ") + QStringLiteral("\r\n") +
                       TextoError,
                   ui::vbOKOnly);
    lblProgress->SetCaption(QString());
    // The send routine puts the pointer back when it ends.
    cmdSend->setEnabled(true);
    RegistrarEnvio(true, TextoError, QString(), false);
}

void FrmEnviar::ActualizaContestado(const QString& Usuario, const QString& UIDL, const QString&) {
    // A blank identifier would otherwise update every row whose uidl is empty.
    if (UIDL.trimmed().isEmpty()) return;
    // Both texts go through LiteralSQL, which makes them SQL literals. The unnamed third argument
    // is not used.
    QString sql = QStringLiteral("UPDATE V_MA_EMAILMOV SET STATUS = 'HTML', contestadopor = ") +
                  ModGlobal::LiteralSQL(Usuario.trimmed()) + QStringLiteral(" WHERE uidl = ") +
                  ModGlobal::LiteralSQL(UIDL);
    ModGlobal::gDB->EjecutaConsultaSQL(sql);
}
