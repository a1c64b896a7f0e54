// SOAP 1.1 as the simulator speaks it: the request's first Body element read into a tree by
// local name, and the reply envelopes written with QXmlStreamWriter.
#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QXmlStreamWriter>
#include <functional>

namespace afipsim {

struct Elemento {
    QString nombre, texto;
    QList<Elemento> hijos;
    // The text at a path of local names ("Auth/Token"); empty when absent.
    QString Texto(const QString& ruta) const;
    const Elemento* Hijo(const QString& ruta) const;
};

// The first element inside the envelope's Body; false (with why) when the text is no such envelope.
bool LeeSobre(const QByteArray& xml, Elemento& cuerpo, QString* error);
// A whole XML document into its root element.
bool LeeDocumento(const QByteArray& xml, Elemento& raiz, QString* error);

// An envelope whose Body holds what `contenido` writes.
QByteArray Sobre(const std::function<void(QXmlStreamWriter&)>& contenido);
// An envelope holding a SOAP Fault.
QByteArray Falla(const QString& codigo, const QString& texto);

}  // namespace afipsim
