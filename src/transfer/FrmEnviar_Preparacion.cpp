// A saved voucher's mail: the rule for its type (or the forced mail of the print toolbar's
// "Mensaje"), its PDF printed into a send folder of its own, the form filled from the rule and
// the account's addresses, and then sent at once or shown until the operator closes it.
#include "transfer/FrmEnviar.h"

#include "common/ModGlobal_Objetos.h"
#include "common/ModGlobal_Servicios.h"
#include "common/MotorReportes.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Errores.h"
#include "data/ModGlobal_SQL.h"
#include "documents/IMP_Recibos.h"
#include "platform/ui/Controls.h"
#include "platform/vb/VbError.h"
#include "platform/vb/Variant.h"
#include "printing/ModGlobal_ConsultasImpresion.h"
#include "printing/ModGlobal_DatosImpresion.h"
#include "printing/ModGlobal_ImprimirComprobante.h"
#include "transfer/eMailAux.h"
#include <QApplication>
#include <QDate>
#include <QRegularExpression>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTextBrowser>
#include <sys/stat.h>

namespace {

// Compares whole codes, ignoring case and outer spaces: " fcc" matches "FCC", but "FC" does not.
bool EsUno(const QString& tc, std::initializer_list<const char*> codigos) {
    for (const char* c : codigos)
        if (tc.trimmed().compare(QLatin1String(c), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Makes one level only, since mkdir does not create missing parents; callers have to go from the
// top down. A new folder is opened to its owner alone (0700), while an existing one is accepted
// with the permissions it has.
bool CreaNivel(const QString& ruta) {
    if (QFileInfo(ruta).isDir()) return true;
    if (!QDir().mkdir(ruta)) return false;
    ::chmod(QFile::encodeName(ruta).constData(), 0700);
    return true;
}

// A step of the preparation with the error routine's answers: retry runs it again, ignore goes
// on, any other answer leaves the operation.
bool Paso(const std::function<void()>& paso) {
    // A retry runs the whole step again from its start, so a step must tolerate being repeated
    // after stopping halfway. Only VbError is handled; other exceptions pass through.
    for (;;) {
        try {
            paso();
            return true;
        } catch (const vb::VbError& e) {
            const int r = ModGlobal::ProcesaError(e, std::nullopt, QStringLiteral("VerificaeMail"));
            if (r == 4) continue;
            // 5 is ignore and counts as done: the caller goes on with whatever the step had set
            // before it failed.
            return r == 5;
        }
    }
}

}  // namespace

// Each call makes a new folder, for example E-MAILS, ENVIOS, 05-03-2024, 14.07.09 below the
// temporary mail folder, so attachments of different sends with the same name do not overwrite
// each other. Callers append the file name directly to the result. Throws error 75 if a level
// cannot be made.
QString FrmEnviar::CarpetaEnvio() {
    const UtilTexto util;
    QString ruta = eMailAux::CarpetaTemporalCorreo() + QStringLiteral("E-MAILS");
    if (!CreaNivel(ruta)) throw vb::VbError(75, QStringLiteral("No se pudo crear la carpeta ") + ruta);
    // The clock is read once, so the date and time levels belong to the same moment even around
    // midnight.
    const QDateTime ahora = QDateTime::currentDateTime();
    for (const QString& nivel : {QStringLiteral("ENVIOS"), ahora.date().toString(QStringLiteral("dd-MM-yyyy"))}) {
        ruta = util.TerminaCarpeta(ruta) + nivel;
        if (!CreaNivel(ruta)) throw vb::VbError(75, QStringLiteral("No se pudo crear la carpeta ") + ruta);
    }
    // The time level; a folder already made in the same second gets "-2", "-3"…
    const QString hora = util.TerminaCarpeta(ruta) + ahora.time().toString(QStringLiteral("HH.mm.ss"));
    QString carpeta = hora;
    // If 14.07.09 and 14.07.09-2 both exist, the loop stops at 14.07.09-3.
    for (int n = 2; QFileInfo::exists(carpeta); ++n) carpeta = hora + QLatin1Char('-') + QString::number(n);
    if (!CreaNivel(carpeta)) throw vb::VbError(75, QStringLiteral("No se pudo crear la carpeta ") + carpeta);
    return util.TerminaCarpeta(carpeta);
}

// Points the shared report engine at a file in a new send folder, fills the auxiliary data for the
// voucher's type, prints, and returns the path, or an empty string if no file appeared.
QString FrmEnviar::ImprimeAdjunto(const QString& Cuenta, const QString& TC, const QString& IdComprobante) {
    MotorReportes& motor = gReportes();
    const QString carpeta = CarpetaEnvio();
    QString formato = ModGlobal::Cfg(QStringLiteral("eMail_formatoadjunto")).trimmed();
    if (formato.isEmpty()) formato = QStringLiteral("PDF");
    QString extension = formato;
    if (formato.compare(QLatin1String("PDF"), Qt::CaseInsensitive) != 0) {
        // The engine writes PDF only: the voucher goes as a PDF, and the log says so.
        extension = QStringLiteral("PDF");
        errorlog::AgregaLinea(ModGlobal::ArchivoErrores(),
                              errorlog::Linea(errorlog::ParteRutina(QStringLiteral("VerificaeMail")),
                                              QStringLiteral("El formato de adjunto ") + formato +
                                                  QStringLiteral(" no está disponible: se envió el comprobante en PDF"),
                                              0));
    }
    // The digit is joined to the account: account 1001 gives 10011.PDF.
    const QString adjunto = carpeta + Cuenta + QStringLiteral("1.") + extension;
    // The engine is shared with other printing, so type, name and destination are all set before
    // each print to file.
    motor.SetOpcion(QStringLiteral("PrintFileType"), QStringLiteral("PDF"));
    motor.SetOpcion(QStringLiteral("PrintFileName"), adjunto);
    motor.SetDestino(motor.DestinoArchivo());
    QString tc = TC;
    // The voucher id has fixed positions: 4 characters of branch, 8 of number, 1 of letter.
    // "000100001234A" splits into "0001", "00001234" and "A".
    const QString suc = IdComprobante.mid(0, 4), nro = IdComprobante.mid(4, 8), letra = IdComprobante.mid(12, 1);
    QString seleccion;
    // Only these types are also narrowed by account; for the others the selection stays empty and
    // the voucher id alone identifies the document.
    if (EsUno(TC, {"FCC", "NCC", "LNCC", "NDC", "LNDC", "RMC", "FPC", "NCCP"}))
        seleccion = QStringLiteral("{C_MV_CPTE.CUENTA}= ") + ModGlobal::LiteralSQL(Cuenta.trimmed());
    QStringList formulas{QString()}, pasaje{QString()};
    const bool recibo = EsUno(TC, {"CB", "CBCT", "CBFP"});
    const bool pago = EsUno(TC, {"PG", "PGFP", "OPG", "IBR", "IVA", "GAN"});
    // Receipts and payments fill their auxiliary data through a routine of their own, with copies
    // and items per page taken from the settings. A receipt is generated without an account, a
    // payment with it.
    if (recibo || pago) {
        const UtilTexto util;
        const int copias = util.ValorEntero(ModGlobal::Cfg(QStringLiteral("CobranzasCopiasPorPagina")));
        const int items = util.ValorEntero(ModGlobal::Cfg(QStringLiteral("CobranzasItems")));
        IMP_Recibos::GeneraAuxiliarRecibo_PagoCobranza(TC, suc, nro, letra, recibo ? QString() : Cuenta, formulas, copias, items);
    } else {
        const int16_t separacion = 3;
        ModGlobal::GeneraAuxiliarComprobantes(tc, suc, nro, letra, QStringLiteral("0"), separacion, QString(), QString(),
                                              QString(), QString(), QString(), QString(), QString(), false);
    }
    int16_t destino = static_cast<int16_t>(motor.DestinoArchivo());
    bool contable = false;
    ModGlobal::ImprimirComprobante(TC, IdComprobante, QStringLiteral("0"), TC, pasaje, seleccion, formulas, destino,
                                   false, QString(), (recibo || pago) ? QString() : QStringLiteral("Todos"), contable,
                                   true);
    // Cleared so that a later print on the same engine does not inherit this attachment's name.
    motor.SetOpcion(QStringLiteral("PrintFileName"), QString());
    // The file on disk is the proof of success; the print call's outcome is not consulted.
    return QFileInfo(adjunto).isFile() ? adjunto : QString();
}

// Finds the active rule for the voucher type, prints the attachment, fills the form and then sends
// or shows it. A forced mail skips the rule, and a screen request stops after the preview. pCuenta
// may be changed for the caller.
void FrmEnviar::VerificaeMail(QString& pCuenta, QString& pTCParam, QString& pIdComprobante, bool PorPantalla,
                              bool ForzarEnvio) {
    const UtilTexto util;
    ado::Recordset regla;
    bool sinConfirmacion = false;
    bool hayRegla = false;
    if (ForzarEnvio) {
        // A forced mail overrides the screen request. With no rule read, sinConfirmacion stays
        // false, so the form is always shown and never sent unattended.
        PorPantalla = false;
    } else {
        if (!Paso([&] {
                // The type is searched for anywhere inside the activator code, so one rule can
                // serve several types. Only the first row returned is used.
                QString sql = QStringLiteral("select * from v_ma_email where codigoactivador like ") +
                              ModGlobal::LiteralSQL(QStringLiteral("%") + pTCParam.trimmed() + QStringLiteral("%")) +
                              QStringLiteral(" and baja = 0");
                ModGlobal::gDB->AbrirRecordset(sql, regla);
            }))
            return;
        // No active rule for the type means no mail: the form is unloaded without a message.
        if (regla.State() != ado::adStateOpen || regla.EOF_()) {
            ModGlobal::gDB->CierraRecordset(regla);
            Descarga();
            return;
        }
        hayRegla = true;
        // Null, blank and "0" all mean that confirmation is wanted; any other value sends without
        // showing the form.
        if (!vb::IsNull(regla[QStringLiteral("SinConfirmacion")]))
            sinConfirmacion = util.TextoCampo(regla[QStringLiteral("SinConfirmacion")]).trimmed() != QLatin1String("0") &&
                              !util.TextoCampo(regla[QStringLiteral("SinConfirmacion")]).trimmed().isEmpty();
    }
    // The rule stays open because its fields are read again while the form is filled, so every
    // exit from here on has to call this.
    const auto cierra = [&] {
        if (hayRegla) ModGlobal::gDB->CierraRecordset(regla);
    };

    // The voucher id then stands in for the account in the file name, the print filter and the
    // address lookups below.
    if (pCuenta.trimmed().isEmpty()) pCuenta = pIdComprobante;
    if (PorPantalla) {
        // Shown once on screen; nothing is sent.
        Paso([&] {
            MotorReportes& motor = gReportes();
            // Sends the shared engine to the screen; a previous mail may have left it set to a
            // file.
            motor.SetDestino(motor.DestinoPantalla());
            QString tc = pTCParam;
            const int16_t separacion = 3;
            ModGlobal::GeneraAuxiliarComprobantes(tc, pIdComprobante.mid(0, 4), pIdComprobante.mid(4, 8),
                                                  pIdComprobante.mid(12, 1), QStringLiteral("0"), separacion, QString(),
                                                  QString(), QString(), QString(), QString(), QString(), QString(),
                                                  false);
            QStringList formulas{QString()}, pasaje{QString()};
            QString seleccion;
            int16_t destino = static_cast<int16_t>(motor.DestinoPantalla());
            bool contable = false;
            ModGlobal::ImprimirComprobante(pTCParam, pIdComprobante, QStringLiteral("0"), pTCParam, pasaje, seleccion,
                                           formulas, destino, false, QString(), QStringLiteral("Todos"), contable, true);
        });
        cierra();
        return;
    }
    QString adjunto;
    // This type has no voucher to print, so its form opens with an empty attachment box.
    const bool cierreCaja = EsUno(pTCParam, {"@CJA"});
    if (!cierreCaja && !Paso([&] {
            adjunto = ImprimeAdjunto(pCuenta, pTCParam, pIdComprobante);
            if (adjunto.isEmpty())
                adjunto = CarpetaEnvio() + pCuenta + QStringLiteral("1.PDF");   // names the file that was not written
        })) {
        cierra();
        return;
    }

    Carga();
    QString pie;
    ModGlobal::ArmaPieMailHtml(pie);
    MostrarAntes = !sinConfirmacion;
    ArchivoWeb = pie;
    TC = pTCParam;
    IdComprobante = pIdComprobante;
    Cuenta = pCuenta;
    txtAttach->SetText(adjunto);
    archAdjunto = adjunto;
    // The WhatsApp number comes from the customer's fax column and is put in both the box and its
    // label.
    if (!pCuenta.trimmed().isEmpty()) {
        const QString fax =
            ModGlobal::gDB->DatosTabla(QStringLiteral("vt_clientes"), pCuenta, QStringLiteral("fax"), QStringLiteral("Codigo"),
                                       ado::adBSTR, QString(), true, true)
                .trimmed();
        txtParaWhatsapp->SetText(fax);
        LblMailWSapp->SetCaption(fax);
    }
    ui::TextBox* de = Campo(QStringLiteral("De"));
    ui::TextBox* para = Campo(QStringLiteral("Para"));
    ui::TextBox* asunto = Campo(QStringLiteral("Asunto"));
    // The answer of this step is not used: even if the operator leaves it, the form goes on with
    // the boxes filled so far.
    Paso([&] {
        if (ForzarEnvio) {
            SetTextoMensaje(QString());
            // A forced mail fills only the boxes that are still empty, whereas a rule overwrites
            // them all.
            if (de->Text().trimmed().isEmpty()) de->SetText(ModGlobal::Cfg(QStringLiteral("email_de")).trimmed());
            if (!pCuenta.trimmed().isEmpty() && para->Text().trimmed().isEmpty())
                para->SetText(ModGlobal::ObtieneEmailCuenta(pTCParam, pCuenta));
            if (asunto->Text().trimmed().isEmpty()) asunto->SetText(pTCParam + QLatin1Char(' ') + pIdComprobante);
        } else {
            de->SetText(util.TextoCampo(regla[QStringLiteral("De")]));
            QString direcciones = ModGlobal::ObtieneEmailCuenta(pTCParam, pCuenta);
            // The account's own addresses come first; the rule's are the fallback when the account
            // has none.
            if (direcciones.trimmed().isEmpty()) direcciones = util.TextoCampo(regla[QStringLiteral("Para")]);
            para->SetText(direcciones);
            // A rule subject of "Factura" becomes "Factura(FCC 000100001234A)".
            asunto->SetText(util.TextoCampo(regla[QStringLiteral("Asunto")]) + QLatin1Char('(') + pTCParam +
                            QLatin1Char(' ') + pIdComprobante + QLatin1Char(')'));
            SetTextoMensaje(util.TextoCampo(regla[QStringLiteral("Mensaje")]));
        }
    });
    WebBrowser1->setVisible(false);
    CargaMensaje();
    // Has to be false for the immediate send: EnviarPyMail then logs a missing sender or recipient
    // instead of only asking for it, and leaves the unloading to the Descarga below.
    MostrarAntes = false;
    if (sinConfirmacion) {
        cmdSend_Click();
        Descarga();
    } else {
        // Set again before showing, so that a send from the open form reports failures in a box
        // and closes the form itself.
        MostrarAntes = true;
        MuestraYEspera();
    }
    cierra();
}

namespace transfer {
void VerificaeMail(QWidget* ventana, QString Cuenta, QString TC, QString IdComprobante, bool PorPantalla,
                   bool ForzarEnvio) {
    auto* form = new FrmEnviar(ventana);
    // Closing must not delete the form, because it can be unloaded while its own VerificaeMail is
    // still running and it is deleted explicitly below. The arguments are copies, so a replaced
    // account does not reach the caller.
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->VerificaeMail(Cuenta, TC, IdComprobante, PorPantalla, ForzarEnvio);
    delete form;
}

// Has the caller's writer produce the PDF at a path chosen here, then opens the form with it
// attached. The writer answers whether it wrote the file.
void EnviaDocumentoPorCorreo(const std::function<bool(const QString& ruta)>& escribe, const QString& titulo) {
    QString ruta;
    try {
        // The title is the report's file name, maybe followed by its copy caption.
        QString nombre = QFileInfo(titulo.section(QStringLiteral(" — "), 0, 0).trimmed()).completeBaseName();
        // Each character outside the set becomes one underscore: "Ventas 2024" turns into
        // "Ventas_2024".
        nombre.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")), QStringLiteral("_"));
        if (nombre.isEmpty()) nombre = QStringLiteral("documento");
        ruta = FrmEnviar::CarpetaEnvio() + nombre + QStringLiteral(".PDF");
        // When the writer answers false the form still opens, but with no attachment.
        if (!escribe(ruta)) ruta.clear();
    } catch (const vb::VbError& e) {
        ModGlobal::ProcesaError(e, std::nullopt, QStringLiteral("EnviaDocumentoPorCorreo"));
        // After an error in the folder or the writer no form is opened; the error has already been
        // reported.
        return;
    }
    FrmEnviar form(QApplication::activeWindow());
    form.Carga();
    form.txtAttach->SetText(ruta);
    form.archAdjunto = ruta;
    // The subject keeps the whole title, copy caption included, unlike the file name.
    form.Campo(QStringLiteral("Asunto"))->SetText(titulo);
    form.MostrarAntes = true;
    form.MuestraYEspera();
}
}  // namespace transfer
