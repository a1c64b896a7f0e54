#include "einvoice/ServicioCAE.h"
#include "einvoice/ModFacturacionElectronica.h"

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
    if (solicitud.Vacia()) {
        ModFacturacionElectronica::ConsultaEstadoFE();
        RespuestaCAE r;
        r.mensajes = Mensajes();
        return r;
    }
    Mensajes().clear();
    RespuestaCAE r = NoConfigurado(solicitud);
    if (!r.otorgado) r.sentencias.clear();
    Mensajes() = r.mensajes;
    if (Mensajes().isEmpty() && !r.motivo.isEmpty()) Mensajes() << r.motivo;
    return r;
}

QStringList UltimosMensajes() { return Mensajes(); }
void LimpiaMensajes() { Mensajes().clear(); }
void AgregaMensaje(const QString& linea) { Mensajes() << linea; }

}  // namespace einvoice
