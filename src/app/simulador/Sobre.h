// SOAP 1.1 as the simulator speaks it: the request's first Body element read into a tree (each
// element with its namespace), and the reply envelopes written with QXmlStreamWriter.
#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QXmlStreamWriter>
#include <functional>

namespace afipsim {

struct Elemento {
    QString nombre, texto;
    QString espacio;  // namespace URI; empty for an unqualified element
    QList<Elemento> hijos;
    // The text at a path of local names ("Auth/Token"); empty when absent.
    QString Texto(const QString& ruta) const;
    const Elemento* Hijo(const QString& ruta) const;
};

// The first element inside the envelope's Body; false (with why) when the text is no such envelope.
// `version12` is set when the envelope is SOAP 1.2's, which a SOAP 1.1 endpoint does not take.
bool LeeSobre(const QByteArray& xml, Elemento& cuerpo, QString* error, bool* version12 = nullptr);
// Drops, below `e`, every element outside the namespace `espacio`: a service whose schema
// qualifies its elements reads an unqualified or foreign one as absent.
void PodaOtrosEspacios(Elemento& e, const QString& espacio);
// A whole XML document into its root element.
bool LeeDocumento(const QByteArray& xml, Elemento& raiz, QString* error);

// An envelope whose Body holds what `contenido` writes.
QByteArray Sobre(const std::function<void(QXmlStreamWriter&)>& contenido);
// An envelope holding a SOAP Fault.
QByteArray Falla(const QString& codigo, const QString& texto);

}  // namespace afipsim
