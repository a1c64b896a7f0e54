/*
 * Turns XML into a tree of Elemento and writes SOAP 1.1 envelopes. LeeSobre builds on
 * LeeDocumento, which finds the root with Siguiente and reads it recursively with LeeElemento;
 * services then pick values by path with Texto and Hijo. In the other direction, Sobre wraps
 * whatever a callback writes, and Falla is a Sobre whose content is a Fault.
 */
#include "app/simulador/Sobre.h"
#include <QXmlStreamReader>

namespace afipsim {

namespace {

const char* const kSoap = "http://schemas.xmlsoap.org/soap/envelope/";
const char* const kSoap12 = "http://www.w3.org/2003/05/soap-envelope";

// The element the reader stands on (a StartElement), with everything inside it.
Elemento LeeElemento(QXmlStreamReader& r) {
    // Each call consumes its own end tag, so the parent resumes at the next sibling. A syntax
    // error makes atEnd true and unwinds every level, which is why the caller must check hasError.
    Elemento e;
    e.nombre = r.name().toString();
    e.espacio = r.namespaceUri().toString();
    while (!r.atEnd()) {
        const auto t = r.readNext();
        if (t == QXmlStreamReader::StartElement)
            e.hijos.append(LeeElemento(r));
        else if (t == QXmlStreamReader::Characters)
            e.texto += r.text();
        else if (t == QXmlStreamReader::EndElement)
            break;
    }
    e.texto = e.texto.trimmed();
    return e;
}

// Refuses a document type declaration: the simulator never resolves entities.
bool Siguiente(QXmlStreamReader& r, QString* error) {
    // A document type can only come before the root, so checking up to the first start tag is
    // enough.
    while (!r.atEnd()) {
        const auto t = r.readNext();
        if (t == QXmlStreamReader::DTD) {
            if (error) *error = "El XML trae una declaración de tipo de documento";
            return false;
        }
        if (t == QXmlStreamReader::StartElement) return true;
    }
    if (error) *error = r.hasError() ? r.errorString() : QStringLiteral("El XML no tiene elementos");
    return false;
}

}  // namespace

// Takes the first child of that name at each level and does not go back to try a later sibling;
// namespaces are not compared. The pointer leads into this tree and lasts only as long as it does.
const Elemento* Elemento::Hijo(const QString& ruta) const {
    const Elemento* e = this;
    for (const QString& parte : ruta.split('/')) {
        const Elemento* siguiente = nullptr;
        for (const Elemento& h : e->hijos)
            if (h.nombre == parte) {
                siguiente = &h;
                break;
            }
        if (!siguiente) return nullptr;
        e = siguiente;
    }
    return e;
}

// An absent element and an empty one give the same result; use Hijo to tell them apart.
QString Elemento::Texto(const QString& ruta) const {
    const Elemento* e = Hijo(ruta);
    return e ? e->texto : QString();
}

bool LeeDocumento(const QByteArray& xml, Elemento& raiz, QString* error) {
    QXmlStreamReader r(xml);
    if (!Siguiente(r, error)) return false;
    // The tree is assigned before the error check, so after a false return it may be partly
    // filled.
    raiz = LeeElemento(r);
    if (r.hasError()) {
        if (error) *error = r.errorString();
        return false;
    }
    return true;
}

void PodaOtrosEspacios(Elemento& e, const QString& espacio) {
    // A removed element takes its whole subtree with it, even descendants in the right namespace.
    // The element passed in is not tested itself.
    e.hijos.removeIf([&](const Elemento& h) { return h.espacio != espacio; });
    for (Elemento& h : e.hijos) PodaOtrosEspacios(h, espacio);
}

bool LeeSobre(const QByteArray& xml, Elemento& cuerpo, QString* error, bool* version12) {
    Elemento sobre;
    if (!LeeDocumento(xml, sobre, error)) return false;
    // Set before the refusal below, so a caller learns of a 1.2 envelope although the result is
    // false. It is left untouched when the XML doesn't parse.
    if (version12) *version12 = sobre.nombre == "Envelope" && sobre.espacio == kSoap12;
    if (sobre.nombre != "Envelope" || sobre.espacio != kSoap) {
        if (error) *error = "No es un sobre SOAP 1.1 (" + sobre.espacio + ")";
        return false;
    }
    // Body's content keeps its own namespaces: each service reads its operation by its own.
    const Elemento* body = nullptr;
    for (const Elemento& h : sobre.hijos)
        if (h.nombre == "Body" && h.espacio == kSoap) body = &h;
    if (!body || body->hijos.isEmpty()) {
        if (error) *error = "No es un sobre SOAP con Body";
        return false;
    }
    // A copy, since the envelope's tree ends with this function.
    cuerpo = body->hijos.first();
    return true;
}

QByteArray Sobre(const std::function<void(QXmlStreamWriter&)>& contenido) {
    QByteArray salida;
    QXmlStreamWriter w(&salida);
    w.writeStartDocument();
    w.writeNamespace(kSoap, "soap");
    w.writeStartElement(kSoap, "Envelope");
    w.writeStartElement(kSoap, "Body");
    // The callback must close each element it opens; otherwise the calls below would close its
    // elements instead of Body and Envelope.
    contenido(w);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return salida;
}

QByteArray Falla(const QString& codigo, const QString& texto) {
    return Sobre([&](QXmlStreamWriter& w) {
        w.writeStartElement(kSoap, "Fault");
        // Written without a namespace, as SOAP 1.1 wants for the children of Fault. A prefix used
        // in the code has to be declared while this start tag is still open, so before the
        // characters.
        w.writeStartElement("faultcode");
        // The login service qualifies its codes with the prefix of its toolkit's namespace.
        if (codigo.startsWith("ns1:")) w.writeNamespace("http://xml.apache.org/axis/", "ns1");
        w.writeCharacters(codigo);
        w.writeEndElement();
        w.writeTextElement("faultstring", texto);
        w.writeEndElement();
    });
}

}  // namespace afipsim
