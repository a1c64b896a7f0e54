/*
 * Holds the simulator's state and certificate authority and routes each request by its path to the
 * service that answers it. Prepara must succeed before Atiende is used, since the login service
 * needs the authority it reads. Requests that reach a service, and accepted orders, are followed
 * by a save of the state.
 */
#include "app/simulador/Simulador.h"
#include "app/simulador/Iibb.h"
#include "app/simulador/Padron.h"
#include "app/simulador/Wsaa.h"
#include "app/simulador/Wsfe.h"
#include <QFile>
#include <QJsonDocument>
#include <cstdio>

namespace afipsim {

namespace {

Respuesta Texto(int estado, const QString& texto) { return {estado, "text/plain; charset=utf-8", texto.toUtf8() + "\n"}; }

Respuesta Json(const QJsonObject& o) { return {200, "application/json", QJsonDocument(o).toJson()}; }

}  // namespace

Simulador::Simulador(const QString& carpeta) : carpeta_(carpeta), estado_(carpeta + "/estado.json") {}

bool Simulador::Prepara(QString* error) {
    QFile ca(carpeta_ + "/ca.pem");
    if (!ca.open(QIODevice::ReadOnly)) {
        *error = "No se pudo leer " + ca.fileName() + " (créelo con kr-afip-sim certificados)";
        return false;
    }
    ca_ = ca.readAll();
    // Writing straight after loading makes a state file that can't be written fail at start-up
    // rather than during a request.
    return estado_.Carga(error) && estado_.Guarda(error);
}

Respuesta Simulador::Atiende(const Pedido& p) {
    Respuesta r;
    if (p.ruta == "/simulador") {
        // Reading the state changes nothing, so this returns without saving.
        if (p.metodo == "GET") return Json(estado_.Json());
        if (p.metodo != "POST") return Texto(405, "Use GET o POST");
        QJsonParseError pe;
        const QJsonDocument orden = QJsonDocument::fromJson(p.cuerpo, &pe);
        QString error;
        if (!orden.isObject()) return Texto(400, "La orden no es un objeto JSON: " + pe.errorString());
        if (!estado_.Aplica(orden.object(), &error)) return Texto(400, error);
        r = Json(estado_.Json());
    } else if (p.metodo != "POST") {
        return Texto(405, "Use POST");
    } else if (p.ruta == "/ws/services/LoginCms") {
        r = LoginCms(p, estado_, ca_);
    } else if (p.ruta == "/wsfev1/service.asmx") {
        r = Wsfe(p, estado_);
    } else if (p.ruta == "/sr-padron/webservices/personaServiceA5") {
        r = Padron(p, estado_);
    } else if (p.ruta == "/DomicilioElectronico/SeguridadCliente/dfeServicioConsulta.do") {
        r = ConsultaIibb(p, estado_);
    } else {
        return Texto(404, "Ruta desconocida: " + p.ruta);
    }
    QString error;
    // A failed save is only reported on stderr; the client still gets its reply, because the
    // service has already acted on the request.
    if (!estado_.Guarda(&error)) std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
    return r;
}

}  // namespace afipsim
