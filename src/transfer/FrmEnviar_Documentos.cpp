// The mail form's document upload for a web link: a file copied under a unique name, uploaded by
// FTP into the installation's folder on the document server ([Envios] of ZM000pr.INI, the secret
// FTP_DOCUMENTOS_PASSWORD, the customer code FTP_CODIGOCTA), its link left in mLinkDocumento; and
// the switch between the e-mail and WhatsApp panes, which uploads the form's attachment.
#include "transfer/FrmEnviar.h"

#include "common/ModGlobal_Servidor.h"
#include "common/UtilIni.h"
#include "common/UtilSistema.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Errores.h"
#include "data/ModGlobal_Inicio.h"
#include "platform/db/Secrets.h"
#include "platform/net/ClienteFtp.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Operator.h"
#include "transfer/SWFTPc.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QGroupBox>
#include <QLayout>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextStream>

namespace {

QString Envios(const char* clave, const QString& defecto = QString()) {
    return UtilIni().Lee(ModGlobal::ArchivoIni(), QStringLiteral("Envios"), QLatin1String(clave), defecto).trimmed();
}

// Returns true when the setting is missing, after telling the user its name, and otherwise leaves
// the value in valor. Callers chain it with ||, so they stop at the first missing setting and show
// one message.
bool Falta(const char* clave, QString& valor) {
    valor = Envios(clave);
    if (!valor.isEmpty()) return false;
    ui::MsgBox(QStringLiteral("Falta configurar %1 en la sección [Envios] de ZM000pr.INI").arg(QLatin1String(clave)),
               ui::vbInformation, QStringLiteral("Aviso"));
    return true;
}

// The parts of a date and time one after another, without leading zeros.
QString Sello(const QDateTime& d, bool conDia) {
    // Month 3, day 5 and 09:07:02 add "35972" after the year, or "3972" without the day. The
    // length varies with the date, so the stamp serves to tell names apart, not to be sorted or
    // parsed.
    QString s = QString::number(d.date().year()) + QString::number(d.date().month());
    if (conDia) s += QString::number(d.date().day());
    return s + QString::number(d.time().hour()) + QString::number(d.time().minute()) + QString::number(d.time().second());
}

}  // namespace

// With NoAgrega true the file is emptied first; with false the line goes at the end, and the file
// is created if needed. A file that cannot be opened is skipped silently. The text is written in
// UTF-8 and ends in CR LF.
void FrmEnviar::crearArchivo(const QString& Ruta, const QString& dato, bool NoAgrega) {
    QFile f(Ruta);
    if (!f.open(NoAgrega ? QIODevice::WriteOnly | QIODevice::Truncate : QIODevice::Append)) return;
    f.write(dato.toUtf8() + "\r\n");
}

// Checks the settings first, then copies the file into the program folder under its final name,
// sends it by FTP and builds the link. NombreArchivo and Ext are changed for the caller too: an
// empty name gets a default and the dots leave the extension.
void FrmEnviar::uploadAdjuntoWeb(const QString& archivoOriginal, QString& NombreArchivo, QString& Ext,
                                 bool MantenerNombre) {
    if (NombreArchivo.isEmpty()) NombreArchivo = QStringLiteral("DOCUMENTO_TMP");
    Ext.remove(QLatin1Char('.'));
    QString valorAux;
    const QString codigo = ModGlobal::CfgVQ(QStringLiteral("FTP_CODIGOCTA"), valorAux).trimmed();
    if (codigo.isEmpty()) {
        ui::MsgBox(QStringLiteral("Debe configurar el codigo de cliente!\r\nComuniquese con Orvo Prima."), ui::vbInformation,
                   QStringLiteral("Aviso"));
        return;
    }
    QString publico, usuario;
    if (Falta("FTP_DOCUMENTOS_SERVIDOR", publico) || Falta("FTP_DOCUMENTOS_USUARIO", usuario)) return;
    std::optional<QString> clave = secrets::Secret(QStringLiteral("FTP_DOCUMENTOS_PASSWORD"));
    if (!clave || clave->isEmpty()) {
        ui::MsgBox(QStringLiteral("Falta la clave FTP_DOCUMENTOS_PASSWORD (guárdela con kr-db secret FTP_DOCUMENTOS_PASSWORD)"),
                   ui::vbInformation, QStringLiteral("Aviso"));
        return;
    }

    // A blank in the name would become a blank in the link.
    QString nombre = MantenerNombre ? NombreArchivo + QLatin1Char('.') + Ext
                                    : NombreArchivo + QLatin1Char('_') + Sello(ModGlobal::FechaHoraServidor(), true)
                                          + QLatin1Char('.') + Ext;
    nombre.replace(QLatin1Char(' '), QLatin1Char('_'));
    const QString carpeta = errorlog::CarpetaPrograma();
    // Nothing is put between folder and name, so carpeta must already end in a separator; the path
    // of the list file below relies on the same.
    const QString copia = carpeta + nombre;
    // QFile::copy does not overwrite, so a leftover of the same name would make it fail.
    QFile::remove(copia);
    QFile::copy(archivoOriginal, copia);

    // The upload may go to an internal server, but the link is built from publico, so it names the
    // public one in either case.
    QString servidor = publico;
    const QString equipo = UtilSistema().NombreEquipo().toUpper();
    // Names are compared trimmed and in upper case: the list "PC1, pc2" matches a computer called
    // PC2. An empty computer name matches none.
    for (const QString& interno : Envios("FTP_DOCUMENTOS_EQUIPOS_INTERNOS").split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!equipo.isEmpty() && interno.trimmed().toUpper() == equipo) servidor = Envios("FTP_DOCUMENTOS_SERVIDOR_INTERNO");

    const bool tls = Envios("FTP_TLS", QStringLiteral("NO")).compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0;
    if (!net::ClienteFtp::OfreceProtocolo(QStringLiteral("ftp")) || (tls && !net::ClienteFtp::OfreceProtocolo(QStringLiteral("ftps")))) {
        ui::MsgBox(QStringLiteral("No se encuentra el cliente FTP ZaDEZ, comuniquelo a su proveedor de sistemas."),
                   ui::vbInformation, QStringLiteral("Aviso"));
    } else {
        const QDate hoy = QDate::currentDate();
        const QString mes = hoy.toString(QStringLiteral("yyyyMM"));
        const QString lista = carpeta + QStringLiteral("ComandosI.txt");
        // crearArchivo is called in append mode, so without this removal the names of earlier
        // uploads would stay in the list.
        QFile::remove(lista);
        crearArchivo(lista, nombre, false);
        TrabajoFTP t;
        t.Download = QStringLiteral("NO");
        t.Puerto = Envios("FTP_DOCUMENTOS_PUERTO", QStringLiteral("21"));
        t.Server = servidor;
        t.Usuario = usuario;
        t.Password = *clave;
        t.Archivo = QStringLiteral("ComandosI.txt");
        // The month folder is worked out once, and the link below repeats the same codigo, mes and
        // nombre; a change to the folder layout here has to be matched there.
        t.DirWeb = QStringLiteral("DOC_ONLINE/") + codigo + QLatin1Char('/') + mes + QLatin1Char('/');
        t.DirDestino = carpeta;
        // Starts as true, so a transfer that returns without setting it counts as failed.
        bool fallo = true;
        SWFTPc::EjecutaTrabajoFTP(t, fallo);
        // The password exists twice at this point, in the job and in the optional it was copied
        // from, and both are wiped before the outcome is handled.
        secrets::Wipe(t.Password);
        secrets::Wipe(*clave);
        // Lets pending repaints through but holds back clicks and keys, so the user cannot start
        // another action in the middle of this one.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (fallo) {
            mLinkDocumento.clear();
        } else {
            QFile::remove(copia);
            mLinkDocumento = QStringLiteral("http://") + publico + QStringLiteral("/Clientes/") + codigo + QLatin1Char('/')
                             + mes + QLatin1Char('/') + nombre;
        }
    }
    // Removes the copy after a failed transfer or when the protocol is not available; after a
    // success it is normally gone already.
    if (QFile::exists(copia)) QFile::remove(copia);
}

// Index 0 brings back the e-mail panes and stops there. Any other index shows the WhatsApp pane,
// uploads the first attachment if there is one, and writes the message with its link.
void FrmEnviar::optMetodoEnvio_Click(int Index) {
    // The form keeps its height: its layout fits either pane.
    if (Index == 0) {
        setWindowTitle(QStringLiteral("Formulario Envio de eMail"));
        frameWhatsapp->setVisible(false);
        for (QWidget* w : {static_cast<QWidget*>(Frame5), static_cast<QWidget*>(Frame3), static_cast<QWidget*>(Frame4)})
            w->setVisible(true);
        return;
    }
    // Taken before the panes are swapped, because the layout may resize the form afterwards.
    const QSize antes = size();
    frameWhatsapp->setVisible(true);
    for (QWidget* w : {static_cast<QWidget*>(Frame5), static_cast<QWidget*>(Frame3), static_cast<QWidget*>(Frame4)})
        w->setVisible(false);
    setWindowTitle(QStringLiteral("Formulario Envio de Whatsapp"));
    // The pane takes the e-mail panes' place: the form keeps its size and stays on the screen.
    layout()->activate();
    // Takes the larger of each side: a form of 760 by 560 whose pane needs 700 by 600 becomes 760
    // by 600.
    resize(antes.expandedTo(minimumSizeHint()));
    if (const QScreen* pantalla = screen()) {
        const QRect zona = pantalla->availableGeometry();
        // Moves the form up just enough to fit; std::max keeps the title bar on the screen when
        // the form is taller than the free area.
        if (frameGeometry().bottom() > zona.bottom()) move(x(), std::max(zona.top(), zona.bottom() - frameGeometry().height()));
    }
    frmEspera->setVisible(true);
    frmEspera->raise();
    // repaint() draws at once, whereas update() would wait for the event loop, which does not run
    // while the upload is under way.
    frmEspera->repaint();
    if (!archAdjunto.trimmed().isEmpty()) {
        QString nombre, ext;
        // The first file of the attachment is the document.
        const QString primero = archAdjunto.section(QLatin1Char(';'), 0, 0).trimmed();
        // A voucher is named by type and id, such as "FC000100001234B", and taken as a PDF.
        // Without a type the name is today's date, and the extension is PDF if ".pdf" appears
        // anywhere in the attachment list, else HTML.
        if (!TC.isEmpty()) {
            nombre = TC + IdComprobante;
            ext = QStringLiteral("PDF");
        } else {
            nombre = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
            if (archAdjunto.trimmed().contains(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
                ext = QStringLiteral("PDF");
            } else {
                ext = QStringLiteral("HTML");
                archAdjunto = primero;
            }
        }
        // The false asks for the time stamp in the name, so sending the same voucher again later
        // gets a new name and link.
        uploadAdjuntoWeb(primero, nombre, ext, false);
    }
    frmEspera->setVisible(false);
    QString texto = Campo(QStringLiteral("Asunto"))->Text().trimmed();
    if (!mLinkDocumento.isEmpty()) texto += QStringLiteral("\nLink del documento : ") + mLinkDocumento;
    // Replaces whatever the WhatsApp box held with the subject, followed by the link on its own
    // line when there is one.
    txtMensajeWhatsapp->setPlainText(texto);
}
