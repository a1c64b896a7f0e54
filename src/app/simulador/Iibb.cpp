/*
 * Answers a provincial rate query sent as a multipart form. The body is split into parts, the call
 * is recorded in the state with the password masked, and then the checks run in a fixed order:
 * parts present, credentials, file name against its MD5, XML root. The first check that fails
 * picks the DFEError; a query that passes them has its CUIT looked up in the state's rate table.
 * Either way the reply goes through SegunModo last, with the configured mode and delay.
 */
#include "app/simulador/Iibb.h"
#include "app/simulador/Estado.h"
#include "app/simulador/Sobre.h"
#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace afipsim {

namespace {

struct Parte {
    QByteArray nombre, archivo, tipo, datos;
};

// The parts of a multipart/form-data body; empty when the body is not one.
QList<Parte> Partes(const Pedido& p) {
    // Quotes around the boundary are optional. The header is matched in its original case, because
    // the boundary text itself is case-sensitive.
    static const QRegularExpression limite(R"x(boundary="?([^";]+)"?)x", QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = limite.match(QString::fromLatin1(p.cabeceras.value("content-type")));
    QList<Parte> partes;
    if (!m.hasMatch() || !p.cabeceras.value("content-type").toLower().startsWith("multipart/form-data")) return partes;
    const QByteArray separador = "--" + m.captured(1).toLatin1();
    qsizetype i = p.cuerpo.indexOf(separador);
    while (i >= 0) {
        i += separador.size();
        // Two dashes right after the delimiter mark the closing one, so no part follows.
        if (p.cuerpo.mid(i, 2) == "--") break;
        const qsizetype cabeza = p.cuerpo.indexOf("\r\n\r\n", i);
        const qsizetype siguiente = p.cuerpo.indexOf("\r\n" + separador, i);
        // One part without a blank line, or without a delimiter after it, voids the whole body. A
        // blank line found beyond the next delimiter belongs to a later part, so it counts as
        // missing too.
        if (cabeza < 0 || siguiente < 0 || cabeza > siguiente) return {};
        Parte parte;
        for (const QByteArray& linea : p.cuerpo.mid(i, cabeza - i).split('\n')) {
            const QByteArray l = linea.trimmed();
            // The word boundary keeps the first pattern from matching inside filename: in
            // form-data; name="file"; filename="a.xml" it captures file, not a.xml.
            static const QRegularExpression nombre(R"x(\bname="([^"]*)")x"), archivo(R"x(\bfilename="([^"]*)")x");
            if (l.toLower().startsWith("content-disposition:")) {
                parte.nombre = nombre.match(QString::fromLatin1(l)).captured(1).toLatin1();
                parte.archivo = archivo.match(QString::fromLatin1(l)).captured(1).toLatin1();
            } else if (l.toLower().startsWith("content-type:")) {
                // 13 is the length of "content-type:".
                parte.tipo = l.mid(13).trimmed();
            }
        }
        // The 4 bytes of the blank line and the CRLF before the next delimiter are left out. The
        // data must stay byte-exact, since the file's MD5 is computed over it.
        parte.datos = p.cuerpo.mid(cabeza + 4, siguiente - cabeza - 4);
        partes << parte;
        // Skipping the CRLF puts i on the delimiter itself, which is where the loop expects it.
        i = siguiente + 2;
    }
    return partes;
}

// Unlike Sobre, this writes a bare document with no SOAP envelope.
QByteArray Documento(const std::function<void(QXmlStreamWriter&)>& contenido) {
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.writeStartDocument();
    contenido(w);
    w.writeEndDocument();
    return xml;
}

// The HTTP status stays 200 for an error; the client learns of it only from the DFEError body.
Respuesta Error(const QString& tipo, int codigo, const QString& mensaje) {
    return {200, "text/xml; charset=utf-8", Documento([&](QXmlStreamWriter& w) {
                w.writeStartElement("DFEError");
                w.writeTextElement("tipoError", tipo);
                w.writeTextElement("codigoError", QString::number(codigo));
                w.writeTextElement("mensajeError", mensaje);
                w.writeEndElement();
            })};
}

}  // namespace

Respuesta ConsultaIibb(const Pedido& p, Estado& estado) {
    const QList<Parte> partes = Partes(p);
    // When a part name is repeated, this record keeps the last one, while the lookup used for the
    // checks takes the first.
    QJsonObject recibido;
    for (const Parte& parte : partes) {
        const QString nombre = QString::fromLatin1(parte.nombre);
        if (parte.nombre == "password")
            recibido.insert(nombre, "***");
        else if (parte.nombre == "file")
            recibido.insert(nombre, QJsonObject{{"archivo", QString::fromLatin1(parte.archivo)},
                                                {"tipo", QString::fromLatin1(parte.tipo)},
                                                {"contenido", QString::fromLatin1(parte.datos)}});
        else
            recibido.insert(nombre, QString::fromUtf8(parte.datos));
    }
    // The body itself is never kept: it carries the password.
    estado.Cuenta("dfeServicioConsulta", QJsonDocument(recibido).toJson(QJsonDocument::Compact));
    int demora = 0;
    const QString modo = estado.Modo("iibb", &demora);
    // The pointers lead into partes, which must stay unchanged while they are in use.
    const auto parte = [&](const char* nombre) -> const Parte* {
        for (const Parte& x : partes)
            if (x.nombre == nombre) return &x;
        return nullptr;
    };
    Respuesta r;
    const QJsonObject acceso = estado.Json().value("iibb").toObject();
    const Parte *user = parte("user"), *clave = parte("password"), *archivo = parte("file");
    Elemento consulta;
    QString porque;
    // This test comes first because the branches below dereference all three pointers.
    if (!user || !clave || !archivo) {
        r = Error("Formato", 1, "Faltan las partes user, password o file");
    } else if (modo == "rechaza" || QString::fromUtf8(user->datos) != acceso.value("usuario").toString() ||
               QString::fromUtf8(clave->datos) != acceso.value("clave").toString()) {
        r = Error("Seguridad", 2, "Usuario o clave incorrectos");
    } else if (archivo->archivo != "DFEServicioConsulta_" +
                                       QCryptographicHash::hash(archivo->datos, QCryptographicHash::Md5).toHex() + ".xml") {
        // The MD5 covers the part's bytes as received and is written in lower-case hex, so a name
        // with upper-case digits is refused as well.
        r = Error("Formato", 3, "El nombre del archivo no corresponde a su MD5");
    } else if (!LeeDocumento(archivo->datos, consulta, &porque) || consulta.nombre != "CONSULTA-ALICUOTA") {
        // The reason is empty when the XML parses well but has another root element.
        r = Error("Formato", 4, "El archivo no es una CONSULTA-ALICUOTA: " + porque);
    } else {
        const QString cuit = consulta.Texto("contribuyentes/contribuyente/cuitContribuyente");
        // A CUIT missing from the table is not an error: the value is undefined, and the reply
        // carries a count of 0 and an empty list.
        const QJsonValue tasa = estado.Json().value("alicuotas").toObject().value(cuit);
        r.cuerpo = Documento([&](QXmlStreamWriter& w) {
            w.writeStartElement("CONSULTA-ALICUOTA-RESPUESTA");
            w.writeTextElement("numeroComprobante", "1");
            // The prefix "DFEServicioConsulta_" has 20 characters and an MD5 has 32 hex digits;
            // the name check above guarantees this layout.
            w.writeTextElement("codigoHash", QString::fromLatin1(archivo->archivo.mid(20, 32)));
            w.writeTextElement("cantidadContribuyentes", tasa.isUndefined() ? "0" : "1");
            w.writeStartElement("contribuyentes");
            w.writeAttribute("class", "list");
            if (!tasa.isUndefined()) {
                w.writeStartElement("contribuyente");
                w.writeTextElement("cuitContribuyente", cuit);
                // The table must hold the rate as a JSON string, such as "3.00", because toString
                // gives empty text for a JSON number.
                w.writeTextElement("alicuotaPercepcion", tasa.toString());
                w.writeTextElement("alicuotaRetencion", "0.00");
                w.writeTextElement("grupoPercepcion", "1");
                w.writeTextElement("grupoRetencion", "0");
                w.writeEndElement();
            }
            w.writeEndElement();
            w.writeEndElement();
        });
    }
    return SegunModo(r, modo, demora);
}

}  // namespace afipsim
