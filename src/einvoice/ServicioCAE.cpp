#include "einvoice/ServicioCAE.h"
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

namespace einvoice {

const QString kServicioNoConfigurado = QStringLiteral(
    "No se pudo solicitar el CAE: el servicio de comprobantes electrónicos no está configurado en este equipo.");

namespace {
QStringList& Mensajes() {
    static QStringList m;
    return m;
}
RespuestaCAE NoConfigurado(const SolicitudCAE&) {
    RespuestaCAE r;
    r.motivo = kServicioNoConfigurado;
    r.mensajes << kServicioNoConfigurado;
    return r;
}
}  // namespace

RespuestaCAE SolicitaCAE(const SolicitudCAE& solicitud) {
    Mensajes().clear();
    RespuestaCAE r = NoConfigurado(solicitud);
    if (!r.otorgado) r.sentencias.clear();
    Mensajes() = r.mensajes;
    if (Mensajes().isEmpty() && !r.motivo.isEmpty()) Mensajes() << r.motivo;
    return r;
}

QStringList UltimosMensajes() { return Mensajes(); }

}  // namespace einvoice

namespace ModFacturacionElectronica {
void ConsultaEstadoFE() { einvoice::SolicitaCAE(einvoice::SolicitudCAE{}); }
}  // namespace ModFacturacionElectronica

namespace {
QPointer<QWidget>& Display() {
    static QPointer<QWidget> w;
    return w;
}
}  // namespace

QWidget* FrmDisplayFacturacionElectronica::Mostrar() {
    QPointer<QWidget>& w = Display();
    if (!w) {
        w = new QWidget(nullptr, Qt::Window);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->setWindowTitle(QStringLiteral("Comprobantes electrónicos"));
        auto* layout = new QVBoxLayout(w);
        layout->addWidget(new QLabel(QStringLiteral("Resultado de la última solicitud:"), w));
        auto* lista = new QListWidget(w);
        lista->setObjectName(QStringLiteral("Mensajes"));
        layout->addWidget(lista);
        w->resize(520, 240);
    }
    auto* lista = w->findChild<QListWidget*>(QStringLiteral("Mensajes"));
    lista->clear();
    lista->addItems(einvoice::UltimosMensajes());
    w->show();
    w->raise();
    return w;
}

QWidget* FrmDisplayFacturacionElectronica::Ventana() { return Display(); }

void FrmDisplayFacturacionElectronica::Cerrar() {
    if (QWidget* w = Display()) delete w;
}
