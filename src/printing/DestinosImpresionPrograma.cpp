// The screen, printer and e-mail destinations: the preview window of the run, the CUPS queue of
// the configured printer, and the prints a printer refused, kept until they are shown.
#include "printing/DestinosImpresionPrograma.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_SQL.h"
#include "platform/vb/VbError.h"
#include "printing/ColaImpresion.h"
#include "printing/EnvioPorCorreo.h"
#include "printing/ErroresImpresion.h"
#include "printing/FrmVistaPrevia.h"
#include "platform/ui/WindowLayout.h"
#include <QApplication>
#include "printing/ModGlobal_DatosImpresion_Secciones.h"

namespace printing {

namespace {
constexpr int kImpresora = 1;
constexpr int kCorreo = 2;
}  // namespace

QString MensajeNoImpreso(const QString& tituloDocumento, const QString& impresora, const QString& motivo) {
    QString archivo, leyenda;
    PartesTitulo(tituloDocumento, archivo, leyenda);
    return QStringLiteral("No se pudo imprimir ") + archivo +
           (leyenda.isEmpty() ? QString() : QStringLiteral(" (") + leyenda + QStringLiteral(")")) +
           QStringLiteral(" en la impresora '") + impresora + QStringLiteral("': ") + motivo +
           QStringLiteral(". El comprobante está grabado. Reintentar lo envía otra vez; Ignorar u Omitir lo muestra "
                          "en pantalla para imprimirlo en otra impresora o guardarlo en PDF.");
}

QString AvisoNoImpreso(const QString& impresora, const QString& motivo) {
    return QStringLiteral("No se pudo imprimir en la impresora '") + impresora + QStringLiteral("': ") + motivo +
           QStringLiteral(".");
}

QString AvisoCorreo() {
    return QStringLiteral(
        "El envío por correo electrónico todavía no está disponible: el comprobante se muestra en pantalla.");
}

QString ComprobanteEnImpresion() {
    try {
        DB_Dll& db = ModGlobal::gDB.Get();
        if (!db.gOpenFlag) return QString();
        QString sql = QStringLiteral("SELECT TOP 1 TC, IDCOMPROBANTE FROM AUX_MV_CPTE WHERE USUARIO = ") +
                      ModGlobal::LiteralSQL(datosimpresion::UsuarioImpresion()) + QStringLiteral(" ORDER BY ID DESC");
        ado::Recordset rs;
        db.AbrirRecordset(sql, rs);
        QString nombre;
        if (rs.State() == ado::adStateOpen && !rs.EOF_()) {
            const QString tc = UtilTexto().TextoCampo(rs["TC"]).trimmed();
            const QString id = UtilTexto().TextoCampo(rs["IDCOMPROBANTE"]);
            // The voucher key is point of sale (4), number (8) and letter.
            if (!tc.isEmpty() && id.size() >= 13)
                nombre = tc + QLatin1Char(' ') + id.left(4) + QLatin1Char('-') + id.mid(4, 8) + QLatin1Char(' ') +
                         id.mid(12, 1);
        }
        db.CierraRecordset(rs);
        return nombre;
    } catch (const vb::VbError&) {
        // The name is only a proposal: without it the print's title serves.
        return QString();
    }
}

DestinosImpresionPrograma::DestinosImpresionPrograma() = default;

DestinosImpresionPrograma::~DestinosImpresionPrograma() {
    for (const QPointer<FrmVistaPrevia>& v : abiertas_) delete v.data();
}

FrmVistaPrevia& DestinosImpresionPrograma::Ventana() {
    if (!ventana_) {
        ventana_ = new FrmVistaPrevia;
        // A window of the program's main window, which the window system keeps it above.
        ui::OverMainWindow(ventana_);
        std::erase_if(abiertas_, [](const QPointer<FrmVistaPrevia>& v) { return v.isNull(); });
        abiertas_.push_back(ventana_);
        // Opened from a modal window (the cash summaries), the preview is modal above it: otherwise
        // that window would keep the keys and clicks, and the preview could not be closed.
        if (QApplication::activeModalWidget()) ventana_->setWindowModality(Qt::ApplicationModal);
        ventana_->show();
    }
    // The preview takes the keyboard, so that Escape closes it and not the window it came from.
    ventana_->raise();
    ventana_->activateWindow();
    return *ventana_;
}

void DestinosImpresionPrograma::Entrega(int destino, const Documento& documento, const QString& impresora,
                                        const QString&) {
    if (destino == kImpresora) {
        EnviaAImpresora(documento, impresora.trimmed());
        return;
    }
    if (destino == kCorreo && EnvioPorCorreoInstalado()) {
        EnvioPorCorreoInstalado()(
            [&documento](const QString& ruta) {
                QString error;
                return EscribePdf({documento}, ruta, error);
            },
            documento.titulo);
        return;
    }
    Ventana().Agrega(documento, destino == kCorreo ? AvisoCorreo() : QString(), ComprobanteEnImpresion());
}

void DestinosImpresionPrograma::EnviaAImpresora(const Documento& documento, const QString& impresora) {
    const QString comprobante = ComprobanteEnImpresion();
    // A retry brings the same print again: it replaces the one kept, and goes when it is sent.
    const auto mismo = [&](const NoImpreso& n) {
        return n.documento.titulo == documento.titulo && n.comprobante == comprobante;
    };
    std::erase_if(noImpresos_, mismo);
    QString motivo, cola;
    if (ImprimeDocumento(documento, impresora, TituloTrabajo(documento.titulo, comprobante), motivo, &cola)) return;
    // The default queue is named by its own name.
    const QString nombre = impresora.isEmpty() ? cola : impresora;
    noImpresos_.push_back(NoImpreso{documento, nombre, motivo, comprobante});
    throw vb::VbError(kErrorImpresoraNoImprimio, MensajeNoImpreso(documento.titulo, nombre, motivo),
                      QString::fromLatin1(errores::kOrigen));
}

void DestinosImpresionPrograma::MuestraNoImpresos() {
    std::vector<NoImpreso> pendientes;
    pendientes.swap(noImpresos_);
    for (const NoImpreso& n : pendientes)
        Ventana().Agrega(n.documento, AvisoNoImpreso(n.impresora, n.motivo), n.comprobante);
}

void DestinosImpresionPrograma::FinDeTanda() {
    MuestraNoImpresos();
    ventana_.clear();
}

}  // namespace printing
