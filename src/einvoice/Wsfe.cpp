#include "einvoice/Wsfe.h"

#include "einvoice/Wsaa.h"
#include "platform/net/ClienteHttp.h"
#include "platform/net/Soap.h"

#include <QXmlStreamWriter>

namespace einvoice::wsfe {

namespace {

const QString kEspacioWsfe = QStringLiteral("http://ar.gov.afip.dif.FEV1/");
const QString kServicio = QStringLiteral("wsfe");

// One operation's reply: the element the operation answers with, or the line saying why not.
struct Llamada {
    bool ok = false;
    QString error;
    net::soap::Nodo resultado;   // <operacion>Result
};

Llamada Llama(const ConfiguracionFE& cfg, const QString& operacion,
              const std::function<void(QXmlStreamWriter&)>& contenido) {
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
        l.error = r.textoFalla.isEmpty() ? r.codigoFalla : r.textoFalla;
        return l;
    }
    const net::soap::Nodo* resultado = r.cuerpo.Hijo(QString(operacion + QStringLiteral("Result")));
    if (!resultado) {
        l.error = TextoRespuestaInvalida(http, QStringLiteral("falta %1Result").arg(operacion));
        return l;
    }
    l.ok = true;
    l.resultado = *resultado;
    return l;
}

void EscribeAuth(QXmlStreamWriter& w, const TicketAcceso& t, const QString& cuit) {
    w.writeStartElement(QStringLiteral("Auth"));
    w.writeTextElement(QStringLiteral("Token"), t.token);
    w.writeTextElement(QStringLiteral("Sign"), t.sign);
    w.writeTextElement(QStringLiteral("Cuit"), cuit);
    w.writeEndElement();
}

// The errors of a result as "<code>: <msg>", joined; empty when it has none.
QString Errores(const net::soap::Nodo& resultado, bool* tokenVencido) {
    QStringList lineas;
    for (const net::soap::Nodo* e : resultado.Todos(u"Errors/Err")) {
        const QString codigo = e->Texto(u"Code").trimmed();
        if (tokenVencido && codigo == QLatin1String("600")) *tokenVencido = true;
        lineas << codigo + QStringLiteral(": ") + e->Texto(u"Msg").trimmed();
    }
    return lineas.join(QStringLiteral("; "));
}

}  // namespace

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
    // A token the agency no longer takes (600): the ticket is dropped, one new login, one retry.
    for (int intento = 0; intento < 2; ++intento) {
        const ResultadoLogin login = ObtieneTicket(cfg, kServicio);
        if (!login.ok) {
            u.error = login.error;
            return u;
        }
        const Llamada l = Llama(cfg, QStringLiteral("FECompUltimoAutorizado"), [&](QXmlStreamWriter& w) {
            EscribeAuth(w, login.ticket, cfg.cuit);
            w.writeTextElement(QStringLiteral("PtoVta"), QString::number(ptoVta));
            w.writeTextElement(QStringLiteral("CbteTipo"), QString::number(cbteTipo));
        });
        if (!l.ok) {
            u.error = l.error;
            return u;
        }
        bool tokenVencido = false;
        u.error = Errores(l.resultado, &tokenVencido);
        if (u.error.isEmpty()) {
            bool leido = false;
            const QString nro = l.resultado.Texto(u"CbteNro").trimmed();
            u.numero = nro.isEmpty() ? 0 : nro.toInt(&leido);
            if (!nro.isEmpty() && !leido) {
                u.error = QStringLiteral("La respuesta de AFIP no es válida: CbteNro \"%1\"").arg(nro);
                u.numero = 0;
                return u;
            }
            u.ok = true;
            return u;
        }
        if (!tokenVencido) return u;
        DescartaTicket(cfg, kServicio);
    }
    return u;
}

}  // namespace einvoice::wsfe
