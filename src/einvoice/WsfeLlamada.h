// One call to the electronic-invoicing service, shared by the operations of Wsfe.cpp and
// ModFacturacionElectronica_Solicitud.cpp: the envelope posted, the reply read down to the
// operation's Result, and the ticket handling of the operations that carry Auth.
#pragma once
#include "einvoice/ConfiguracionFE.h"
#include "platform/net/Soap.h"
#include <QString>
#include <QStringList>
#include <functional>

class QXmlStreamWriter;

namespace einvoice::wsfe::llamada {

// One operation's reply: the element the operation answers with, or the line saying why not.
struct Llamada {
    bool ok = false;
    // The service refused the call and authorised nothing: a SOAP fault, or a CUIT its ticket may
    // not act for (error holds the line to show).
    bool falla = false;
    QString error;
    net::soap::Nodo resultado;  // <operacion>Result
};

using Contenido = std::function<void(QXmlStreamWriter&)>;

// Posts the operation with what `contenido` writes inside it.
Llamada Llama(const ConfiguracionFE& cfg, const QString& operacion, const Contenido& contenido);

// The same with the Auth of the cached "wsfe" ticket written first. A token the agency no longer
// takes (error 600): one new login and one retry, the cached ticket dropped only when the agency
// says it expired; a CUIT outside the ticket's relations (also 600) is refused with that cause,
// ticket kept and no login. A failed login gives ok false with the login's line in error.
Llamada LlamaConAuth(const ConfiguracionFE& cfg, const QString& operacion, const Contenido& contenido);

// "<code>: <msg>" of every element at the path ("Errors/Err", "Observaciones/Obs").
QStringList Lineas(const net::soap::Nodo& nodo, QStringView ruta);
// Whether any element at the path carries that code.
bool TieneCodigo(const net::soap::Nodo& nodo, QStringView ruta, QStringView codigo);

}  // namespace einvoice::wsfe::llamada
