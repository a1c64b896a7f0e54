// The CAE request of a voucher (FECAESolicitar) and the query of a voucher the agency authorised
// (FECompConsultar): the request written in the agency's order, the reply read into plain data.
#include "einvoice/Wsfe.h"

#include <QXmlStreamWriter>

namespace einvoice::wsfe {

void EscribeFeCAEReq(QXmlStreamWriter& w, const SolicitudCAE& solicitud) {
    Q_UNUSED(solicitud);
    w.writeStartElement(QStringLiteral("FeCAEReq"));
    w.writeEndElement();
}

ResultadoCAE FECAESolicitar(const ConfiguracionFE& cfg, const SolicitudCAE& solicitud) {
    Q_UNUSED(cfg);
    Q_UNUSED(solicitud);
    ResultadoCAE r;
    r.motivo = QStringLiteral("sin respuesta");
    return r;
}

ConsultaCpte FECompConsultar(const ConfiguracionFE& cfg, int cbteTipo, int64_t cbteNro, int ptoVta) {
    Q_UNUSED(cfg);
    Q_UNUSED(cbteTipo);
    Q_UNUSED(cbteNro);
    Q_UNUSED(ptoVta);
    ConsultaCpte c;
    c.motivo = QStringLiteral("sin respuesta");
    return c;
}

}  // namespace einvoice::wsfe
