#include "app/simulador/Wsfe.h"
#include "app/simulador/Estado.h"
#include "app/simulador/Sobre.h"
#include <QDateTime>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <optional>

namespace afipsim {

namespace {

const char* const kEspacioWsfe = "http://ar.gov.afip.dif.FEV1/";

struct Err {
    int codigo;
    QString mensaje;
};

// What an operation sees: the request element, the state, the service's mode and the errors it
// adds (written after its content, inside its Result); `sinRespuesta` closes the connection
// without sending what it wrote.
struct Llamada {
    const Elemento& pedido;
    Estado& estado;
    const QString& modo;
    QList<Err>& errores;
    bool sinRespuesta = false;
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

void EscribeCodigos(QXmlStreamWriter& w, const char* lista, const char* elemento, const QList<Err>& codigos) {
    if (codigos.isEmpty()) return;
    w.writeStartElement(lista);
    for (const Err& e : codigos) {
        w.writeStartElement(elemento);
        w.writeTextElement("Code", QString::number(e.codigo));
        w.writeTextElement("Msg", e.mensaje);
        w.writeEndElement();
    }
    w.writeEndElement();
}

// An amount of the request in cents; nullopt when the text is no amount with up to two decimals.
std::optional<qint64> Centavos(const QString& texto) {
    static const QRegularExpression forma(R"(^-?\d{1,13}(\.\d{1,2})?$)");
    if (!forma.match(texto).hasMatch()) return std::nullopt;
    return qRound64(texto.toDouble() * 100);
}

bool ClaseC(int tipo) { return tipo == 11 || tipo == 12 || tipo == 13 || tipo == 15 || (tipo >= 211 && tipo <= 213); }
bool FacturaMiPyme(int tipo) { return tipo == 201 || tipo == 206 || tipo == 211; }

const Err kNumeracion{10016,
                      "El numero o fecha del comprobante no se corresponde con el proximo a autorizar. "
                      "Consultar metodo FECompUltimoAutorizado."};

// The agency's checks of one voucher of the request, as observations; empty when it is granted.
QList<Err> Observaciones(const Elemento& det, int ptoVta, int tipo, const Estado& estado) {
    QList<Err> obs;
    const qint64 desde = det.Texto("CbteDesde").toLongLong();
    if (desde != estado.Ultimo(ptoVta, tipo) + 1 || det.Texto("CbteHasta").toLongLong() != desde)
        obs.append(kNumeracion);
    else if (det.Texto("CbteFch") < estado.UltimaFecha(ptoVta, tipo))
        obs.append(kNumeracion);

    std::optional<qint64> importes[6];
    const char* const campos[6] = {"ImpTotal", "ImpTotConc", "ImpNeto", "ImpOpEx", "ImpTrib", "ImpIVA"};
    for (int i = 0; i < 6; ++i) {
        importes[i] = Centavos(det.Texto(campos[i]));
        if (!importes[i])
            obs.append({10000 + i,
                        QString("El campo %1 no es un importe válido: \"%2\"").arg(campos[i], det.Texto(campos[i]))});
    }
    if (obs.isEmpty() && *importes[0] != *importes[1] + *importes[2] + *importes[3] + *importes[4] + *importes[5])
        obs.append({10048,
                    "El campo 'Importe Total' ImpTotal, debe ser igual a la suma de ImpTotConc + ImpNeto + "
                    "ImpOpEx + ImpTrib + ImpIVA."});
    if (obs.isEmpty() && !ClaseC(tipo)) {
        qint64 bases = 0, iva = 0;
        for (const Elemento& a : det.Hijo("Iva") ? det.Hijo("Iva")->hijos : QList<Elemento>()) {
            bases += Centavos(a.Texto("BaseImp")).value_or(0);
            iva += Centavos(a.Texto("Importe")).value_or(0);
        }
        if (bases != *importes[2])
            obs.append(
                {10061, "La suma de los campos BaseImp en AlicIva debe ser igual al valor ingresado en ImpNeto."});
        if (iva != *importes[5])
            obs.append(
                {10051, "La suma de los campos Importe en AlicIva debe ser igual al valor ingresado en ImpIVA."});
    }
    if (det.Texto("CondicionIVAReceptorId").isEmpty())
        obs.append({10242, "El campo CondicionIVAReceptorId (condición frente al IVA del receptor) es obligatorio."});
    if (FacturaMiPyme(tipo)) {
        QString cbu, transmision;
        for (const Elemento& o : det.Hijo("Opcionales") ? det.Hijo("Opcionales")->hijos : QList<Elemento>()) {
            if (o.Texto("Id") == "2101") cbu = o.Texto("Valor");
            if (o.Texto("Id") == "27") transmision = o.Texto("Valor");
        }
        if (cbu.isEmpty())
            obs.append(
                {10168, "Para comprobantes MiPyME (FCE) es obligatorio informar el Opcional 2101 (CBU del emisor)."});
        if (transmision != "SCA" && transmision != "ADC")
            obs.append({10216,
                        "Para facturas MiPyME (FCE) es obligatorio informar el Opcional 27 con SCA o ADC "
                        "(sistema de transmisión)."});
    }
    return obs;
}

// A new CAE: 14 digits, the first never 0.
QString NuevoCae() {
    QString cae = QString::number(QRandomGenerator::global()->bounded(1, 10));
    while (cae.size() < 14) cae += QString::number(QRandomGenerator::global()->bounded(10));
    return cae;
}

// FECAESolicitar of one voucher. Granted: a CAE due ten days ahead, recorded with the voucher
// and its total, document and date, and the last number moved. Modes: "rechaza" refuses with two
// observations; "numeracion" finds the number taken (the last number moves up one) once;
// "cae-sin-respuesta" grants and records, then the reply is never sent.
void FECAESolicitar(Llamada& l, QXmlStreamWriter& w) {
    const Elemento* cab = l.pedido.Hijo("FeCAEReq/FeCabReq");
    const Elemento* lote = l.pedido.Hijo("FeCAEReq/FeDetReq");
    const int ptoVta = cab ? cab->Texto("PtoVta").toInt() : 0;
    const int tipo = cab ? cab->Texto("CbteTipo").toInt() : 0;
    if (!cab || !lote || lote->hijos.size() != 1 || lote->hijos.first().nombre != "FECAEDetRequest" ||
        cab->Texto("CantReg") != "1") {
        l.errores.append({10001, "El pedido debe traer FeCabReq con CantReg 1 y un FECAEDetRequest en FeDetReq."});
        return;
    }
    const Elemento& det = lote->hijos.first();
    const QString clave = Estado::ClaveUltimo(ptoVta, tipo);
    if (l.modo == "numeracion") {
        l.estado.PoneUltimo(clave, l.estado.Ultimo(ptoVta, tipo) + 1);
        l.estado.PoneModo("wsfe", "otorga");
    }
    QList<Err> obs = Observaciones(det, ptoVta, tipo, l.estado);
    if (obs.isEmpty() && l.modo == "rechaza")
        obs = {{10013, "Para comprobantes clase A y M el campo DocTipo debe ser igual a 80 (CUIT)."},
               {10015, "El campo DocNro no es un número de documento válido para el DocTipo informado."}};
    const QString resultado = obs.isEmpty() ? "A" : "R";
    // Granted, with the agency's warning: an invoice A to a monotributo buyer.
    if (obs.isEmpty() && (tipo == 1 || tipo == 2 || tipo == 3) && det.Texto("CondicionIVAReceptorId") == "6")
        obs.append({10217,
                    "El credito fiscal discriminado en el presente comprobante solo podra ser computado a "
                    "efectos del Procedimiento permanente de transicion al Regimen General."});
    QString cae, vence;
    const QDateTime ahora = QDateTime::currentDateTime();
    if (resultado == "A") {
        cae = NuevoCae();
        vence = ahora.date().addDays(10).toString("yyyyMMdd");
        const qint64 nro = det.Texto("CbteDesde").toLongLong();
        l.estado.PoneUltimo(clave, static_cast<int>(nro));
        l.estado.PoneUltimaFecha(clave, det.Texto("CbteFch"));
        l.estado.AgregaCae(QJsonObject{{"ptoVta", ptoVta},
                                       {"cbteTipo", tipo},
                                       {"cbteNro", nro},
                                       {"cae", cae},
                                       {"caeFchVto", vence},
                                       {"impTotal", det.Texto("ImpTotal")},
                                       {"docTipo", det.Texto("DocTipo").toInt()},
                                       {"docNro", det.Texto("DocNro").toLongLong()},
                                       {"cbteFch", det.Texto("CbteFch")},
                                       {"concepto", det.Texto("Concepto").toInt()},
                                       {"fchProceso", ahora.toString("yyyyMMddHHmmss")}});
        l.sinRespuesta = l.modo == "cae-sin-respuesta";
    }
    w.writeStartElement("FeCabResp");
    w.writeTextElement("Cuit", l.pedido.Texto("Auth/Cuit"));
    w.writeTextElement("PtoVta", QString::number(ptoVta));
    w.writeTextElement("CbteTipo", QString::number(tipo));
    w.writeTextElement("FchProceso", ahora.toString("yyyyMMddHHmmss"));
    w.writeTextElement("CantReg", "1");
    w.writeTextElement("Resultado", resultado);
    w.writeTextElement("Reproceso", "N");
    w.writeEndElement();
    w.writeStartElement("FeDetResp");
    w.writeStartElement("FECAEDetResponse");
    for (const char* campo : {"Concepto", "DocTipo", "DocNro", "CbteDesde", "CbteHasta", "CbteFch"})
        w.writeTextElement(campo, det.Texto(campo));
    w.writeTextElement("Resultado", resultado);
    EscribeCodigos(w, "Observaciones", "Obs", obs);
    w.writeTextElement("CAE", cae);
    w.writeTextElement("CAEFchVto", vence);
    w.writeEndElement();
    w.writeEndElement();
}

// FECompConsultar: the voucher as recorded when its CAE was granted, or error 602.
void FECompConsultar(Llamada& l, QXmlStreamWriter& w) {
    const int tipo = l.pedido.Texto("FeCompConsReq/CbteTipo").toInt();
    const qint64 nro = l.pedido.Texto("FeCompConsReq/CbteNro").toLongLong();
    const int ptoVta = l.pedido.Texto("FeCompConsReq/PtoVta").toInt();
    const QJsonObject c = l.estado.Cae(ptoVta, tipo, nro);
    if (c.isEmpty()) {
        l.errores.append(
            {602, "Sin Resultados: - No existen datos en nuestros registros para los parametros ingresados."});
        return;
    }
    w.writeStartElement("ResultGet");
    w.writeTextElement("Concepto", QString::number(c.value("concepto").toInt()));
    w.writeTextElement("DocTipo", QString::number(c.value("docTipo").toInt()));
    w.writeTextElement("DocNro", QString::number(c.value("docNro").toInteger()));
    w.writeTextElement("CbteDesde", QString::number(nro));
    w.writeTextElement("CbteHasta", QString::number(nro));
    w.writeTextElement("CbteFch", c.value("cbteFch").toString());
    w.writeTextElement("ImpTotal", c.value("impTotal").toString());
    w.writeTextElement("Resultado", "A");
    w.writeTextElement("CodAutorizacion", c.value("cae").toString());
    w.writeTextElement("EmisionTipo", "CAE");
    w.writeTextElement("FchVto", c.value("caeFchVto").toString());
    w.writeTextElement("FchProceso", c.value("fchProceso").toString());
    w.writeTextElement("PtoVta", QString::number(ptoVta));
    w.writeTextElement("CbteTipo", QString::number(tipo));
    w.writeEndElement();
}

// Each operation of the service; a new one is a function and a row here.
const Operacion kOperaciones[] = {
    {"FEDummy", false, FEDummy},
    {"FECompUltimoAutorizado", true, FECompUltimoAutorizado},
    {"FECAESolicitar", true, FECAESolicitar},
    {"FECompConsultar", true, FECompConsultar},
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

Respuesta FallaSoapWsfe(const QString& texto) { return {500, "text/xml; charset=utf-8", Falla("soap:Client", texto)}; }

}  // namespace

Respuesta Wsfe(const Pedido& p, Estado& estado) {
    Elemento pedido;
    QString porque;
    if (!LeeSobre(p.cuerpo, pedido, &porque)) return FallaSoapWsfe("El pedido no es un sobre SOAP: " + porque);
    const Operacion* op = nullptr;
    for (const Operacion& o : kOperaciones)
        if (pedido.nombre == o.nombre) op = &o;
    if (!op) return FallaSoapWsfe("Operación desconocida: " + pedido.nombre);
    QByteArray accion = p.cabeceras.value("soapaction");
    if (accion.startsWith('"') && accion.endsWith('"') && accion.size() >= 2) accion = accion.mid(1, accion.size() - 2);
    if (accion != kEspacioWsfe + QByteArray(op->nombre))
        return FallaSoapWsfe("Server did not recognize the value of HTTP Header SOAPAction: " + QString::fromUtf8(accion));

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
                    w.writeDefaultNamespace(kEspacioWsfe);
                    w.writeStartElement(nombre + "Result");
                    if (errores.isEmpty()) op->escribe(llamada, w);
                    EscribeCodigos(w, "Errors", "Err", errores);
                    w.writeEndElement();
                    w.writeEndElement();
                })};
    r.demoraMs = demora;
    r.sinRespuesta = llamada.sinRespuesta;
    if (modo == "malformado") r.cortaEn = static_cast<int>(r.cuerpo.size() / 2);
    return r;
}

}  // namespace afipsim
