// SOAP 1.1 envelopes written with QXmlStreamWriter and replies read with QXmlStreamReader: by
// local name, a DTD refused, a reply over 2 MB refused, nesting kept shallow.
#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>
#include <functional>

class QXmlStreamWriter;

namespace net::soap {

// One element of a reply, by local name.
struct Nodo {
    QString nombre, texto;
    QList<Nodo> hijos;
    QString espacio;  // the element's namespace URI; empty when unqualified
    // First child of that local name, or nullptr.
    const Nodo* Hijo(QStringView nombre) const;
    // "FEDummyResult/AppServer": text of the path, "" when absent.
    QString Texto(QStringView ruta) const;
    // Every element at the path ("Errors/Err").
    QList<const Nodo*> Todos(QStringView ruta) const;
};

struct Respuesta {
    bool ok = false;            // well formed SOAP envelope
    QString error;              // malformed: why (DTD, over 2 MB, not XML, no Body)
    bool falla = false;         // a SOAP Fault
    QString codigoFalla, textoFalla;
    Nodo cuerpo;                // the first element inside Body
};

// SOAP 1.1 envelope whose Body holds <operacion xmlns="espacio"> with what `contenido` writes.
QByteArray Sobre(const QString& espacio, const QString& operacion,
                 const std::function<void(QXmlStreamWriter&)>& contenido);
Respuesta LeeRespuesta(const QByteArray& xml);
// A plain XML document (the login ticket inside loginCmsReturn); same refusals.
bool LeeDocumento(const QByteArray& xml, Nodo& raiz, QString* error);

}  // namespace net::soap
