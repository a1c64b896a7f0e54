/*
 * Builds SOAP requests and turns XML replies into a tree of Nodo that callers search by local
 * name. LeeRespuesta and LeeDocumento both parse through LeeArbol, so they share its limits on
 * size, depth and DTDs; LeeRespuesta then looks inside the envelope for the answer or a Fault.
 * Nothing here does any networking: text comes in and goes out as byte arrays.
 */
#include "platform/net/Soap.h"

#include "platform/net/ClienteHttp.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace net::soap {

namespace {

const QString kSoap11 = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
// Deeper than any reply of the services; bounds the tree the reader builds.
constexpr int kProfundidadMax = 64;

// The document's root element as a tree; false with the reason when the text is not acceptable.
bool LeeArbol(const QByteArray& xml, Nodo& raiz, QString& error) {
    // The HTTP client keeps up to one byte more than this limit, so an overlong reply is refused
    // here by its size instead of being parsed cut short.
    if (xml.size() > kMaxCuerpo) {
        error = QStringLiteral("la respuesta supera los 2 MB");
        return false;
    }
    QXmlStreamReader r(xml);
    // The elements still open, innermost last. In <a><b>x</b></a>, b is moved into a's children
    // when it closes, and a becomes the root when the stack is empty.
    QList<Nodo> pila;
    bool hayRaiz = false;
    while (!r.atEnd()) {
        switch (r.readNext()) {
        // Refused as soon as it is met, so entities declared in a DTD never reach the tree.
        case QXmlStreamReader::DTD:
            error = QStringLiteral("la respuesta trae una DTD");
            return false;
        case QXmlStreamReader::EntityReference:
            error = QStringLiteral("la respuesta usa una entidad no definida");
            return false;
        case QXmlStreamReader::StartElement:
            // With 64 elements open, the next start tag is refused. Nodo is copied and destroyed
            // recursively, so its depth has to be bounded.
            if (pila.size() >= kProfundidadMax) {
                error = QStringLiteral("la respuesta anida demasiados elementos");
                return false;
            }
            pila.append(Nodo{r.name().toString(), QString(), {}, r.namespaceUri().toString()});
            break;
        case QXmlStreamReader::Characters:
            // Text can arrive in several pieces, for example around a child, so it is appended;
            // the child's own text stays in the child.
            if (!pila.isEmpty()) pila.last().texto += r.text();
            break;
        case QXmlStreamReader::EndElement: {
            Nodo hecho = pila.takeLast();
            if (pila.isEmpty()) {
                raiz = std::move(hecho);
                hayRaiz = true;
            } else {
                pila.last().hijos.append(std::move(hecho));
            }
            break;
        }
        default:
            break;
        }
    }
    // An error also ends the loop, possibly after `raiz` was set, as with stray text after the
    // root; `raiz` counts only when this function returns true.
    if (r.hasError()) {
        error = QStringLiteral("no es XML válido (%1)").arg(r.errorString());
        return false;
    }
    if (!hayRaiz) {
        error = QStringLiteral("no es XML válido (documento vacío)");
        return false;
    }
    return true;
}

// `i` is the path step to match among n's children. Every matching branch is followed, so
// "Errors/Err" finds each Err under each Errors, in document order.
void Recorre(const Nodo& n, const QList<QStringView>& partes, qsizetype i, QList<const Nodo*>& salida) {
    if (i == partes.size()) {
        salida.append(&n);
        return;
    }
    for (const Nodo& h : n.hijos)
        if (h.nombre == partes[i]) Recorre(h, partes, i + 1, salida);
}

}  // namespace

const Nodo* Nodo::Hijo(QStringView n) const {
    for (const Nodo& h : hijos)
        if (h.nombre == n) return &h;
    return nullptr;
}

QString Nodo::Texto(QStringView ruta) const {
    const Nodo* n = this;
    for (const QStringView parte : ruta.split(QLatin1Char('/'))) {
        n = n->Hijo(parte);
        if (!n) return QString();
    }
    return n->texto;
}

// The pointers lead into this node's tree, so it must outlive them and stay unchanged.
QList<const Nodo*> Nodo::Todos(QStringView ruta) const {
    QList<const Nodo*> salida;
    Recorre(*this, ruta.split(QLatin1Char('/')), 0, salida);
    return salida;
}

QByteArray Sobre(const QString& espacio, const QString& operacion,
                 const std::function<void(QXmlStreamWriter&)>& contenido) {
    QByteArray salida;
    QXmlStreamWriter w(&salida);
    w.writeStartDocument();
    w.writeNamespace(kSoap11, QStringLiteral("soap"));
    w.writeStartElement(kSoap11, QStringLiteral("Envelope"));
    w.writeStartElement(kSoap11, QStringLiteral("Body"));
    // Makes the service's namespace the default, so the operation and the elements `contenido`
    // writes without a namespace belong to it with no prefix.
    w.writeDefaultNamespace(espacio);
    w.writeStartElement(espacio, operacion);
    if (contenido) contenido(w);
    // Closes whatever is still open: the operation, Body and Envelope.
    w.writeEndDocument();
    return salida;
}

Respuesta LeeRespuesta(const QByteArray& xml) {
    Respuesta r;
    Nodo sobre;
    if (!LeeArbol(xml, sobre, r.error)) return r;
    const Nodo* body = sobre.nombre == QLatin1String("Envelope") ? sobre.Hijo(u"Body") : nullptr;
    if (!body) {
        r.error = QStringLiteral("no es un sobre SOAP (falta Body)");
        return r;
    }
    if (body->hijos.isEmpty()) {
        r.error = QStringLiteral("el sobre SOAP no trae respuesta");
        return r;
    }
    // Set for a Fault too: `ok` says the envelope was readable, so callers must also look at
    // `falla`.
    r.ok = true;
    // Copied, since `sobre` ends with this function; further elements in Body are ignored.
    r.cuerpo = body->hijos.first();
    if (r.cuerpo.nombre == QLatin1String("Fault")) {
        r.falla = true;
        // SOAP 1.1 names them faultcode/faultstring; 1.2 Code/Value and Reason/Text.
        r.codigoFalla = r.cuerpo.Texto(u"faultcode").trimmed();
        if (r.codigoFalla.isEmpty()) r.codigoFalla = r.cuerpo.Texto(u"Code/Value").trimmed();
        r.textoFalla = r.cuerpo.Texto(u"faultstring").trimmed();
        if (r.textoFalla.isEmpty()) r.textoFalla = r.cuerpo.Texto(u"Reason/Text").trimmed();
    }
    return r;
}

bool LeeDocumento(const QByteArray& xml, Nodo& raiz, QString* error) {
    QString motivo;
    const bool ok = LeeArbol(xml, raiz, motivo);
    // On success this clears the caller's text, as `motivo` is then empty.
    if (error) *error = motivo;
    return ok;
}

}  // namespace net::soap
