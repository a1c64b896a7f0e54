/*
 * Answers the dummy and getPersona_v2 operations of a SOAP taxpayer registry. The envelope is read
 * first, and a bad one or an unknown operation is refused before anything is recorded. After that
 * the configured mode may refuse the call, dummy replies without a ticket, and getPersona_v2 needs
 * one whose token, sign, expiry and CUIT match the state. The person is then looked up by id in
 * the state and written out, and SegunModo has the last word on the reply.
 */
#include "app/simulador/Padron.h"
#include "app/simulador/Estado.h"
#include "app/simulador/Sobre.h"
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

namespace afipsim {

namespace {

const char* const kEspacio = "http://a5.soap.ws.server.puc.sr/";
// A ticket issued for either of these services opens the registry.
const QStringList kServicios{"ws_sr_padron_a5", "ws_sr_constancia_inscripcion"};

// SOAP 1.1 over HTTP sends its faults with status 500.
Respuesta FallaSoap(const QString& codigo, const QString& texto) {
    return {500, "text/xml; charset=utf-8", Falla(codigo, texto)};
}

// The ticket behind token and sign: issued here for the registry, unexpired, for the CUIT
// represented. Empty when it checks out, else the fault's text.
QString VerificaTicket(const Elemento& pedido, const Estado& estado) {
    const QJsonObject t = estado.Ticket(pedido.Texto("token"));
    // The expiry is exclusive: a ticket that ends at 12:00:00 is already refused at 12:00:00. All
    // these failures share one text, so the client can't tell which of them applied.
    if (t.isEmpty() || !kServicios.contains(t.value("servicio").toString()) ||
        t.value("sign").toString() != pedido.Texto("sign") ||
        QDateTime::fromString(t.value("vence").toString(), Qt::ISODate) <= QDateTime::currentDateTimeUtc())
        return "No autorizado: el token o la firma no son válidos o el ticket expiró";
    // The ticket's CUIT was taken from the certificate that signed the login, so one certificate
    // can't ask on behalf of another CUIT.
    if (pedido.Texto("cuitRepresentada") != t.value("cuit").toString())
        return "La CUIT representada no es la del certificado que pidió el ticket";
    return {};
}

// Writes one person from the state's JSON. Keys absent from the object leave their element out,
// except for those given a fixed or default value here.
void EscribePersona(QXmlStreamWriter& w, const QString& id, const QJsonObject& p) {
    const auto texto = [&](const char* elemento, const char* clave) {
        // Going through a variant lets the state hold numbers as well as strings: a codPostal of
        // 1000 is written as "1000".
        if (p.contains(clave)) w.writeTextElement(elemento, p.value(clave).toVariant().toString());
    };
    w.writeStartElement("datosGenerales");
    texto("apellido", "apellido");
    texto("nombre", "nombre");
    texto("razonSocial", "razonSocial");
    w.writeTextElement("estadoClave", p.value("estado").toString("ACTIVO"));
    w.writeTextElement("idPersona", id);
    // The mere presence of razonSocial makes the person a company, even when its text is empty.
    w.writeTextElement("tipoPersona", p.contains("razonSocial") ? "JURIDICA" : "FISICA");
    w.writeStartElement("domicilioFiscal");
    texto("codPostal", "codPostal");
    texto("descripcionProvincia", "descripcionProvincia");
    texto("direccion", "direccion");
    texto("idProvincia", "idProvincia");
    texto("localidad", "localidad");
    w.writeTextElement("tipoDomicilio", "FISCAL");
    w.writeEndElement();
    w.writeEndElement();
    const QJsonArray impuestos = p.value("impuestos").toArray();
    // A missing key reads as an empty array, so the whole block is left out rather than written
    // empty.
    if (!impuestos.isEmpty()) {
        w.writeStartElement("datosRegimenGeneral");
        for (const QJsonValue& i : impuestos) {
            w.writeStartElement("impuesto");
            w.writeTextElement("idImpuesto", QString::number(i.toInt()));
            w.writeTextElement("estadoImpuesto", "AC");
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    // Independent of the list above: a person with both settings gets both blocks.
    if (p.value("monotributo").toBool()) {
        w.writeStartElement("datosMonotributo");
        w.writeStartElement("impuesto");
        w.writeTextElement("idImpuesto", "20");
        w.writeTextElement("descripcionImpuesto", "MONOTRIBUTO");
        w.writeEndElement();
        w.writeEndElement();
    }
}

}  // namespace

Respuesta Padron(const Pedido& p, Estado& estado) {
    Elemento pedido;
    QString porque;
    if (!LeeSobre(p.cuerpo, pedido, &porque)) return FallaSoap("soap:Client", "El pedido no es un sobre SOAP: " + porque);
    // This refusal and the one before it return directly, so they are neither counted nor subject
    // to the mode's delay.
    if (pedido.nombre != "dummy" && pedido.nombre != "getPersona_v2")
        return FallaSoap("soap:Client", "Operación desconocida: " + pedido.nombre);
    estado.Cuenta(pedido.nombre, p.cuerpo);
    int demora = 0;
    const QString modo = estado.Modo("padron", &demora);
    Respuesta r;
    // Tested before the operation, so this mode makes dummy fail too.
    if (modo == "rechaza") {
        r = FallaSoap("soap:Server", "El servicio de padrón rechazó la consulta");
    } else if (pedido.nombre == "dummy") {
        r.cuerpo = Sobre([&](QXmlStreamWriter& w) {
            w.writeStartElement("dummyResponse");
            w.writeDefaultNamespace(kEspacio);
            w.writeStartElement("return");
            for (const char* servidor : {"appserver", "authserver", "dbserver"}) w.writeTextElement(servidor, "OK");
            w.writeEndElement();
            w.writeEndElement();
        });
    } else if (const QString falla = VerificaTicket(pedido, estado); !falla.isEmpty()) {
        r = FallaSoap("soap:Server", falla);
    } else {
        const QString id = pedido.Texto("idPersona");
        const QJsonValue persona = estado.Json().value("personas").toObject().value(id);
        r.cuerpo = Sobre([&](QXmlStreamWriter& w) {
            w.writeStartElement("getPersona_v2Response");
            w.writeDefaultNamespace(kEspacio);
            w.writeStartElement("personaReturn");
            // An unknown id is not a SOAP fault: the reply keeps status 200 and carries
            // errorConstancia in place of the person's data.
            if (persona.isObject()) {
                EscribePersona(w, id, persona.toObject());
            } else {
                w.writeStartElement("errorConstancia");
                w.writeTextElement("error", "No existe persona con ese Id");
                w.writeTextElement("idPersona", id);
                w.writeEndElement();
            }
            // Written for found and unknown persons alike.
            w.writeStartElement("metadata");
            w.writeTextElement("fechaHora", HoraLocal(QDateTime::currentDateTime()));
            w.writeTextElement("servidor", "kr-afip-sim");
            w.writeEndElement();
            w.writeEndElement();
            w.writeEndElement();
        });
    }
    return SegunModo(r, modo, demora);
}

}  // namespace afipsim
