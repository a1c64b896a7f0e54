// The mail form's send: the send command and the send routine, which works out the account's
// server, port and secure transport, builds the message on the mail component, sends it and
// reports the outcome; errors of the component are translated into the operator's boxes.
#include "transfer/FrmEnviar.h"

#include "common/ModGlobal_Objetos.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_ControlAcceso.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Operator.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"
#include "transfer/eMailAux.h"
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cmath>

namespace {
const QString kAviso = QStringLiteral("Aviso al operador");

// Guard for the wait pointer. Qt keeps override cursors on a stack, so each one set needs exactly
// one restore; activo keeps that count at 0 or 1, and the destructor covers the early returns and
// exceptions of the send.
struct CursorEspera {
    bool activo = false;
    void Pon() {
        // The cast gives null when there is no application object or it is not a QApplication; the
        // pointer is then left alone and activo stays false, so Quita has nothing to restore.
        if (!activo && qobject_cast<QApplication*>(QCoreApplication::instance())) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            activo = true;
        }
    }
    // May be called more than once: corrige, the closing block and the destructor can all reach it
    // in one send, and only the first call after Pon pops the cursor.
    void Quita() {
        if (activo) QApplication::restoreOverrideCursor();
        activo = false;
    }
    ~CursorEspera() { Quita(); }
};

// The operator's box for an error of the send, by its number: prompt and title.
std::pair<QString, QString> Traduccion(const vb::VbError& e) {
    // Only these four numbers have a text of their own; the caller appends the error's description
    // to the prompt.
    switch (e.Number) {
    case transfer::kErrSinConexion:
        return {QStringLiteral(" No hay conexión a internet. Proceso cancelado."), QStringLiteral("Error al enviar correo")};
    case transfer::kErrFaltanDatos:
        return {QStringLiteral("Faltan Datos. Verifique su Configuracion"), QStringLiteral("Error al enviar correo")};
    case transfer::kErrLogin:
        return {QStringLiteral("La dirección de correo y/o la contraseña\r\nno son correctas."),
                QStringLiteral(" No se envió el correo ")};
    case transfer::kErrCuenta:
        return {QStringLiteral("Los datos de cuenta no son correctos. Por favor verifique la configuración de su Cuenta"),
                QStringLiteral("Aviso al Operador")};
    // The empty prompt is a signal to the caller: box and log then carry the error's description
    // alone.
    default: return {QString(), QStringLiteral(" No se envió el correo. ")};
    }
}
}  // namespace

void FrmEnviar::cmdSend_Click() { EnviarPyMail(); }

// Any exception while the component is created becomes a null pointer, so EnviarPyMail has a
// single case to test. Ownership passes to the caller.
std::unique_ptr<transfer::ComponenteCorreo> FrmEnviar::getPyMail() {
    try {
        return transfer::CreaComponenteCorreo();
    } catch (...) {
        return nullptr;
    }
}

// There are three ways out. A missing component, a refused connection or a requested correction
// returns early and leaves the form open; every other normal path runs the closing block; a
// VbError ends in the handler at the bottom, which also leaves the form open.
void FrmEnviar::EnviarPyMail() {
    if (enviando_) return;   // F2 while a send is running
    enviando_ = true;
    // Clears enviando_ on every exit, early returns and exceptions included; otherwise one failed
    // attempt would block all later ones. It holds a reference to the member, so the form must not
    // be destroyed before this routine returns.
    struct Fin {
        bool& b;
        ~Fin() { b = false; }
    } fin{enviando_};
    CursorEspera cursor;
    // Both members are read later by the outcome steps, so leftovers of an earlier attempt would
    // end up in this attempt's message or log row.
    motivoFalloEnvio_.clear();
    rechazadosEnvio_.clear();
    ui::TextBox* de = Campo(QStringLiteral("De"));
    ui::TextBox* para = Campo(QStringLiteral("Para"));
    ui::TextBox* asunto = Campo(QStringLiteral("Asunto"));
    // A box of the sub-step that keeps the form open for a correction; in automatic mode nobody
    // is there to make it, so the attempt is logged.
    const auto corrige = [&](const QString& texto, int icono, QWidget* foco) {
        ui::MsgBox(texto, icono, kAviso);
        if (!MostrarAntes) RegistrarEnvio(true, texto, QString(), false);
        if (foco) foco->setFocus();
        // Callers return straight after corrige and never reach the closing block, so the button
        // and the pointer have to be put back here.
        cmdSend->setEnabled(true);
        cursor.Quita();
    };
    try {
        // The typed text is stored per user and program before any connection is tried, so a
        // failed send does not prevent it from being kept.
        ModGlobal::GrabaCfg(QStringLiteral("UM_") + ModGlobal::gDB->gUsuario.trimmed() + ModGlobal::NombreEjecutable().trimmed(),
                            QString(), TextoMensaje(), false, QStringLiteral("DATOS"));
        mPuertoMail = ModGlobal::Cfg(QStringLiteral("email_puerto")).trimmed();
        // From here on 0 means that no port is configured, and the provider branches below replace
        // it.
        int32_t puerto = static_cast<int32_t>(std::lround(vb::Val(mPuertoMail)));
        const transfer::AjustesEnvios ajustes = transfer::LeeAjustesEnvios();
        QString host;
        const QString proveedor = mProveedorMail.trimmed();
        const bool hotmail = proveedor.compare(QLatin1String("Hotmail"), Qt::CaseInsensitive) == 0;
        const bool gmail = proveedor.compare(QLatin1String("Gmail"), Qt::CaseInsensitive) == 0;
        // Hotmail ignores the configured port: 465 in the settings still becomes 587. Gmail and
        // other servers use their default only for 0, so Gmail with 587 configured stays on 587.
        if (hotmail) {
            host = ajustes.smtpHotmail;
            puerto = 587;
        } else if (gmail) {
            host = ajustes.smtpGmail;
            if (puerto == 0) puerto = 465;
        } else {
            host = mServidorOtro;
            if (puerto == 0) puerto = 25;
        }
        // Depends on the final port, so it must come after the defaults above. Gmail with no port
        // configured is looked up as 465, and gets implicit TLS if the settings list 465, STARTTLS
        // if not.
        transfer::TransporteCorreo transporte = ajustes.puertosTlsImplicito.contains(puerto)
                                                    ? transfer::TransporteCorreo::TlsImplicito
                                                    : transfer::TransporteCorreo::StartTls;
        // Plain transport needs both another provider and an explicit NO, in upper or lower case.
        // An empty or different setting keeps the transport chosen by port, and Hotmail and Gmail
        // are not affected by it.
        if (!hotmail && !gmail &&
            ModGlobal::Cfg(QStringLiteral("eMail_SSL")).trimmed().compare(QLatin1String("NO"), Qt::CaseInsensitive) == 0)
            transporte = transfer::TransporteCorreo::SinTls;

        std::unique_ptr<transfer::ComponenteCorreo> correo = getPyMail();
        // The button has not been disabled yet, so this return and the one after Conectar have
        // nothing to undo on the form.
        if (!correo) {
            const QString texto = QStringLiteral(
                "No se encuentra la biblioteca ViVaver.DLL o la misma no esta registrada correctamente, verifiquelo y "
                "vuelva a intentarlo");
            ui::MsgBox(texto, ui::vbCritical, kAviso);
            RegistrarEnvio(true, texto, QString(), false);
            return;
        }
        // Set before Conectar, because the transport decides how the connection is secured.
        correo->SetTransporte(transporte);
        QString usuario = mUsuarioMail;
        if (!correo->Conectar(host, usuario, mClaveMail, puerto)) {
            const QString texto = QStringLiteral(
                "No se ha podido autenticar en el server SMTP con los parametros indicados\r\nVerifique los puertos "
                "habituales son: 587 465 25 verifique tambien usuario y contraseña\r\ny vuelva a intentarlo");
            ui::MsgBox(texto, ui::vbCritical, kAviso);
            RegistrarEnvio(true, texto, QString(), false);
            return;
        }

        // The send sub-step; it ends in the closing block unless a correction is asked for.
        cmdSend->setEnabled(false);
        lstStatus->Clear();
        cursor.Pon();
        // A failure here does not return; it skips the message and goes on to the closing block.
        if (!correo->Crear()) {
            const QString texto = QStringLiteral(
                "No se ha podido crear el correo con los parametros indicados, verifiquelo y vuelva a intentarlo");
            ui::MsgBox(texto, ui::vbCritical, kAviso);
            RegistrarEnvio(true, texto, QString(), false);
        } else {
            // Text with an "@" in the box wins over the configured address; without it email_de is
            // used, and the operator is asked only when that is empty too. Replies go to the same
            // address as the sender.
            if (de->Text().contains(QLatin1Char('@'))) {
                correo->SetRemitente(de->Text());
                correo->SetResponderA(de->Text());
            } else {
                const QString porDefecto = ModGlobal::Cfg(QStringLiteral("email_de")).trimmed();
                if (porDefecto.isEmpty()) {
                    corrige(QStringLiteral("Por favor escriba el Email De, y vuelva a intentar"), ui::vbInformation, de);
                    return;
                }
                correo->SetRemitente(porDefecto);
                correo->SetResponderA(porDefecto);
            }
            // Recipients: the addresses chosen in the lookup while the box still says so.
            const QStringList& elegidos = transfer::Destinatarios();
            const QString textoPara = para->Text();
            // Entry 0 of the list is not a recipient, hence the loop from 1: a size of 3 means two
            // addresses. If the box text has been changed since the lookup, the list is ignored
            // and the box counts. ParaDelRegistro repeats this test for the log.
            if (elegidos.size() >= 3 && textoPara == QLatin1String("Seleccion Multiple")) {
                for (qsizetype i = 1; i < elegidos.size(); ++i) correo->AgregarDestinatario(elegidos.at(i));
            } else if (textoPara.trimmed().contains(QLatin1Char(';'))) {
                for (const QString& d : textoPara.trimmed().split(QLatin1Char(';'))) correo->AgregarDestinatario(d);
            } else if (!correo->AgregarDestinatario(textoPara)) {
                corrige(QStringLiteral("No se ha podido agregar los destinatarios el correo con los parametros "
                                       "indicados, verifiquelo y vuelva a intentarlo"),
                        ui::vbCritical, nullptr);
                return;
            }
            correo->SetMotivo(asunto->Text());
            QString html = eMailAux::TextoAHtml(TextoMensaje());
            // Only the HTML copy loses its accents. The literals are decoded with fromUtf8, so
            // this source has to stay saved as UTF-8.
            static const char* const kVocales[][2] = {{"á", "a"}, {"é", "e"}, {"í", "i"}, {"ó", "o"}, {"ú", "u"}};
            for (const auto& v : kVocales)
                html.replace(QString::fromUtf8(v[0]), QString::fromUtf8(v[1]), Qt::CaseInsensitive);
            // The plain-text body is the message as typed: its line breaks stay.
            correo->SetMensajeTexto(TextoMensaje());
            correo->SetMensajeHTML(html);
            // Turns false only when a single attachment is refused; the mail is then not sent at
            // all, rather than going out without its document.
            bool adjuntos = true;
            const QString textoAdjunto = txtAttach->Text();
            if (textoAdjunto.trimmed().isEmpty()) {
            } else if (textoAdjunto.trimmed().contains(QLatin1Char(';'))) {
                for (const QString& a : textoAdjunto.trimmed().split(QLatin1Char(';'))) correo->Adjuntar(a);
            } else if (!correo->Adjuntar(textoAdjunto)) {
                const QString texto = QStringLiteral(
                    "No se ha podido Adjuntar al correo con los parametros indicados, verifiquelo y vuelva a intentarlo");
                ui::MsgBox(texto, ui::vbCritical, kAviso);
                // The log row adds the attachment's path, which the box leaves out.
                RegistrarEnvio(true, texto + QStringLiteral(" (") + textoAdjunto.trimmed() + QLatin1Char(')'), QString(),
                               false);
                adjuntos = false;
            }
            if (adjuntos) {
                if (correo->Enviar()) {
                    // Must be copied before EnvioExitoso, because RegistrarEnvio builds the row's
                    // status from it. A successful send can still have refused recipients.
                    rechazadosEnvio_ = correo->Rechazados();
                    EnvioExitoso();
                } else {
                    motivoFalloEnvio_ = correo->UltimoError();
                    EnvioFallido();
                }
            }
        }

        // The closing block.
        EnvioManual = false;
        cmdSend->setEnabled(true);
        pSalir = true;
        if (MostrarAntes) {
            // The first sender typed by hand becomes the default, but an address already
            // configured is not overwritten. The box is read before Descarga unloads the form.
            if (!de->Text().trimmed().isEmpty() && ModGlobal::Cfg(QStringLiteral("email_de")).trimmed().isEmpty())
                ModGlobal::GrabaCfg(QStringLiteral("email_de"), de->Text().trimmed(), QString(), false,
                                    QStringLiteral("DATOS"));
            Descarga();
        }
        // Ends the wait of whoever is running this loop; the pointer is null when there is none.
        if (espera_) espera_->quit();
        cursor.Quita();
    } catch (const vb::VbError& e) {
        cursor.Quita();
        auto [prompt, titulo] = Traduccion(e);
        // The box puts the description on a second line below the prompt, while the log row keeps
        // both on one line, with the description in brackets.
        const QString texto = prompt.isEmpty() ? e.Description : prompt + QStringLiteral("\r\n") + e.Description;
        ui::MsgBox(texto, ui::vbCritical, titulo);
        RegistrarEnvio(true,
                       prompt.isEmpty() ? e.Description
                                        : prompt.trimmed() + QStringLiteral(" (") + e.Description + QLatin1Char(')'),
                       QString(), false);
        // The button is usable again, so the operator can send once the cause is mended.
        cmdSend->setEnabled(true);
    }
}
