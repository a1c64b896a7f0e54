/*
 * Calls the agency's electronic-voucher service over SOAP and turns its replies into plain
 * results. Each operation supplies a callback that writes its parameters, and reads its answer
 * from the result node. One path sends a single call without credentials; the other puts an access
 * ticket in front of the parameters and tries once more with a new ticket when the service answers
 * error 600. Errors listed inside a well-formed result still leave ok true, so an operation sent
 * with a ticket has to look at Errors/Err itself.
 */
#include "einvoice/Wsfe.h"

#include "einvoice/Wsaa.h"
#include "einvoice/WsfeLlamada.h"
#include "platform/net/ClienteHttp.h"
#include "platform/net/Soap.h"

#include <QXmlStreamWriter>

namespace einvoice::wsfe {

namespace llamada {

namespace {

// The final slash matters: the SOAPAction header is this text with the operation's name joined
// directly to it.
const QString kEspacioWsfe = QStringLiteral("http://ar.gov.afip.dif.FEV1/");
const QString kServicio = QStringLiteral("wsfe");

void EscribeAuth(QXmlStreamWriter& w, const TicketAcceso& t, const QString& cuit) {
    w.writeStartElement(QStringLiteral("Auth"));
    w.writeTextElement(QStringLiteral("Token"), t.token);
    w.writeTextElement(QStringLiteral("Sign"), t.sign);
    w.writeTextElement(QStringLiteral("Cuit"), cuit);
    w.writeEndElement();
}

}  // namespace

// Ends in one of three ways: ok with the result node; falla when the service answered with a SOAP
// fault; or neither, when the address is not set, the transport failed or the reply could not be
// read. In the last two, error holds the text to show.
Llamada Llama(const ConfiguracionFE& cfg, const QString& operacion, const Contenido& contenido) {
    Llamada l;
    if (cfg.urlWsfe.isEmpty()) {
        l.error = TextoFaltaConfigurar(QStringLiteral("URL_WSFE"));
        return l;
    }
    const QByteArray accion = "\"" + (kEspacioWsfe + operacion).toUtf8() + "\"";
    const net::RespuestaHttp http =
        net::Post(cfg.urlWsfe, net::soap::Sobre(kEspacioWsfe, operacion, contenido),
                  {{"Content-Type", "text/xml; charset=utf-8"}, {"SOAPAction", accion}}, cfg.Http());
    if (!http.error.isEmpty()) {
        l.error = TextoFallaTransporte(http, cfg);
        return l;
    }
    const net::soap::Respuesta r = net::soap::LeeRespuesta(http.cuerpo);
    if (!r.ok) {
        l.error = TextoRespuestaInvalida(http, r.error);
        return l;
    }
    if (r.falla) {
        l.falla = true;
        l.error = r.textoFalla.isEmpty() ? r.codigoFalla : r.textoFalla;
        return l;
    }
    // The answer sits in a child named after the operation, such as FEDummyResult; without it the
    // reply counts as invalid.
    const net::soap::Nodo* resultado = r.cuerpo.Hijo(QString(operacion + QStringLiteral("Result")));
    if (!resultado) {
        l.error = TextoRespuestaInvalida(http, QStringLiteral("falta %1Result").arg(operacion));
        return l;
    }
    l.ok = true;
    // Copied, because resultado points into r, which ends with this function.
    l.resultado = *resultado;
    return l;
}

// Makes two tries at most: the first with the stored ticket if it still serves, the second with
// one from a forced login, since the service has just turned down the first.
Llamada LlamaConAuth(const ConfiguracionFE& cfg, const QString& operacion, const Contenido& contenido) {
    Llamada l;
    QString rechazado;  // the 600 of the first try, when the ticket was not taken
    for (int intento = 0; intento < 2; ++intento) {
        const ResultadoLogin login = intento == 0 ? ObtieneTicket(cfg, kServicio) : RenuevaTicket(cfg, kServicio);
        if (!login.ok) {
            l = Llamada{};
            l.error = rechazado.isEmpty() ? login.error
                                          : QStringLiteral("AFIP no aceptó el ticket de acceso (") + rechazado +
                                                QStringLiteral(") y no otorgó otro: ") + login.error;
            return l;
        }
        // The credentials go ahead of the operation's own parameters, and contenido may be empty
        // for an operation that has none.
        l = Llama(cfg, operacion, [&](QXmlStreamWriter& w) {
            EscribeAuth(w, login.ticket, cfg.cuit);
            if (contenido) contenido(w);
        });
        // Only error 600 leads to another try; a failed call, a fault or a result with other
        // errors goes back as it is.
        if (!l.ok || !TieneCodigo(l.resultado, u"Errors/Err", u"600")) return l;
        QString texto;
        for (const QString& linea : Lineas(l.resultado, u"Errors/Err"))
            if (linea.startsWith(QLatin1String("600: "))) texto = linea;
        // The ticket is right, the CUIT is not among those its certificate may act for: a new
        // ticket would change nothing, and asking one while this one lasts is refused.
        if (texto.contains(QLatin1String("lista de relaciones"), Qt::CaseInsensitive)) {
            l.ok = false;
            l.falla = true;
            l.error = QStringLiteral("AFIP no reconoce la CUIT %1 entre las que el certificado puede representar (%2): "
                                     "revise la CUIT de la configuración de factura electrónica (CUIT) o la "
                                     "delegación del servicio wsfe en AFIP.")
                          .arg(cfg.cuit, texto);
            return l;
        }
        // Only an expired ticket is dropped; any other stays until a new one is granted.
        if (texto.contains(QLatin1String("expir"), Qt::CaseInsensitive)) DescartaTicket(cfg, kServicio);
        // Kept so that, if the renewal fails too, the message can say why a new ticket was needed.
        rechazado = texto;
    }
    // Reached when the second ticket also got a 600: ok is still true, and the caller finds the
    // error in Errors/Err.
    return l;
}

// The form "code: message" is relied on elsewhere: LlamaConAuth finds its line by the start "600:
// ".
QStringList Lineas(const net::soap::Nodo& nodo, QStringView ruta) {
    QStringList lineas;
    for (const net::soap::Nodo* e : nodo.Todos(ruta))
        lineas << e->Texto(u"Code").trimmed() + QStringLiteral(": ") + e->Texto(u"Msg").trimmed();
    return lineas;
}

// Compares the whole code, so "600" does not match "10600".
bool TieneCodigo(const net::soap::Nodo& nodo, QStringView ruta, QStringView codigo) {
    for (const net::soap::Nodo* e : nodo.Todos(ruta))
        if (e->Texto(u"Code").trimmed() == codigo) return true;
    return false;
}

}  // namespace llamada

using llamada::Llama;
using llamada::LlamaConAuth;
using llamada::Llamada;

// Sent through Llama, without a ticket, so it can be asked even when no login is possible.
Servidores FEDummy(const ConfiguracionFE& cfg) {
    Servidores s;
    const Llamada l = Llama(cfg, QStringLiteral("FEDummy"), {});
    if (!l.ok) {
        s.error = l.error;
        return s;
    }
    s.app = l.resultado.Texto(u"AppServer").trimmed();
    s.db = l.resultado.Texto(u"DbServer").trimmed();
    s.auth = l.resultado.Texto(u"AuthServer").trimmed();
    s.ok = true;
    return s;
}

Ultimo FECompUltimoAutorizado(const ConfiguracionFE& cfg, int ptoVta, int cbteTipo) {
    Ultimo u;
    const Llamada l = LlamaConAuth(cfg, QStringLiteral("FECompUltimoAutorizado"), [&](QXmlStreamWriter& w) {
        w.writeTextElement(QStringLiteral("PtoVta"), QString::number(ptoVta));
        w.writeTextElement(QStringLiteral("CbteTipo"), QString::number(cbteTipo));
    });
    if (!l.ok) {
        u.error = l.error;
        return u;
    }
    // Any error line makes the query fail, so that a number left at 0 is not taken for the last
    // one authorised.
    u.error = llamada::Lineas(l.resultado, u"Errors/Err").join(QStringLiteral("; "));
    if (!u.error.isEmpty()) return u;
    bool leido = false;
    const QString nro = l.resultado.Texto(u"CbteNro").trimmed();
    // An empty CbteNro counts as 0, so Numeracion then expects number 1; "41" makes it expect 42.
    // Text that is not a number leaves leido false and fails below.
    u.numero = nro.isEmpty() ? 0 : nro.toInt(&leido);
    if (!nro.isEmpty() && !leido) {
        u.error = QStringLiteral("La respuesta de AFIP no es válida: CbteNro \"%1\"").arg(nro);
        u.numero = 0;
        return u;
    }
    u.ok = true;
    return u;
}

}  // namespace einvoice::wsfe
