#include "app/simulador/Wsfe.h"
#include "app/simulador/Estado.h"
#include "app/simulador/Sobre.h"
#include <QDateTime>
#include <QJsonObject>
#include <optional>

namespace afipsim {

namespace {

const char* const kEspacio = "http://ar.gov.afip.dif.FEV1/";

struct Err {
    int codigo;
    QString mensaje;
};

// What an operation sees: the request element, the state, the service's mode and the errors it
// adds (written after its content, inside its Result).
struct Llamada {
    const Elemento& pedido;
    Estado& estado;
    const QString& modo;
    QList<Err>& errores;
};

struct Operacion {
    const char* nombre;
    bool conAuth;
    void (*escribe)(Llamada&, QXmlStreamWriter&);
};

void FEDummy(Llamada& l, QXmlStreamWriter& w) {
    const QString estado = l.modo == "caido" ? QStringLiteral("ERROR") : QStringLiteral("OK");
    for (const char* servidor : {"AppServer", "DbServer", "AuthServer"}) w.writeTextElement(servidor, estado);
}

void FECompUltimoAutorizado(Llamada& l, QXmlStreamWriter& w) {
    const int ptoVta = l.pedido.Texto("PtoVta").toInt();
    const int tipo = l.pedido.Texto("CbteTipo").toInt();
    w.writeTextElement("PtoVta", QString::number(ptoVta));
    w.writeTextElement("CbteTipo", QString::number(tipo));
    w.writeTextElement("CbteNro", QString::number(l.estado.Ultimo(ptoVta, tipo)));
}

// Each operation of the service; a new one is a function and a row here.
const Operacion kOperaciones[] = {
    {"FEDummy", false, FEDummy},
    {"FECompUltimoAutorizado", true, FECompUltimoAutorizado},
};

// The ticket behind Auth: issued here for wsfe, unexpired, its sign, and the CUIT of its
// certificate. "ticket-vencido" refuses the next one once, as if it had expired, and ends it.
std::optional<Err> VerificaAuth(const Elemento& pedido, Estado& estado) {
    const QString token = pedido.Texto("Auth/Token");
    const QJsonObject t = estado.Ticket(token);
    const Err invalido{600, "ValidacionDeToken: No validaron las credenciales: el token o la firma no son válidos o "
                            "el ticket expiró"};
    if (token.isEmpty() || t.isEmpty() || t.value("servicio").toString() != "wsfe" ||
        t.value("sign").toString() != pedido.Texto("Auth/Sign") ||
        QDateTime::fromString(t.value("vence").toString(), Qt::ISODate) <= QDateTime::currentDateTimeUtc())
        return invalido;
    if (estado.Modo("wsfe") == "ticket-vencido") {
        estado.VenceTicket(token);
        estado.PoneModo("wsfe", "otorga");
        return invalido;
    }
    const QString cuit = pedido.Texto("Auth/Cuit");
    if (cuit != t.value("cuit").toString())
        return Err{601, "CUIT representada no incluida en Token: la CUIT " + cuit +
                            " no es la del certificado que pidió el ticket (" + t.value("cuit").toString() + ")"};
    return std::nullopt;
}

Respuesta FallaSoap(const QString& texto) { return {500, "text/xml; charset=utf-8", Falla("soap:Client", texto)}; }

}  // namespace

Respuesta Wsfe(const Pedido& p, Estado& estado) {
    Elemento pedido;
    QString porque;
    if (!LeeSobre(p.cuerpo, pedido, &porque)) return FallaSoap("El pedido no es un sobre SOAP: " + porque);
    const Operacion* op = nullptr;
    for (const Operacion& o : kOperaciones)
        if (pedido.nombre == o.nombre) op = &o;
    if (!op) return FallaSoap("Operación desconocida: " + pedido.nombre);
    QByteArray accion = p.cabeceras.value("soapaction");
    if (accion.startsWith('"') && accion.endsWith('"') && accion.size() >= 2) accion = accion.mid(1, accion.size() - 2);
    if (accion != kEspacio + QByteArray(op->nombre))
        return FallaSoap("Server did not recognize the value of HTTP Header SOAPAction: " + QString::fromUtf8(accion));

    estado.Cuenta(op->nombre, p.cuerpo);
    int demora = 0;
    const QString modo = estado.Modo("wsfe", &demora);
    QList<Err> errores;
    if (op->conAuth)
        if (auto e = VerificaAuth(pedido, estado)) errores.append(*e);
    Llamada llamada{pedido, estado, modo, errores};
    const QString nombre = QString::fromLatin1(op->nombre);
    Respuesta r{200, "text/xml; charset=utf-8", Sobre([&](QXmlStreamWriter& w) {
                    w.writeStartElement(nombre + "Response");
                    w.writeDefaultNamespace(kEspacio);
                    w.writeStartElement(nombre + "Result");
                    if (errores.isEmpty()) op->escribe(llamada, w);
                    if (!errores.isEmpty()) {
                        w.writeStartElement("Errors");
                        for (const Err& e : errores) {
                            w.writeStartElement("Err");
                            w.writeTextElement("Code", QString::number(e.codigo));
                            w.writeTextElement("Msg", e.mensaje);
                            w.writeEndElement();
                        }
                        w.writeEndElement();
                    }
                    w.writeEndElement();
                    w.writeEndElement();
                })};
    r.demoraMs = demora;
    if (modo == "malformado") r.cortaEn = static_cast<int>(r.cuerpo.size() / 2);
    return r;
}

}  // namespace afipsim
