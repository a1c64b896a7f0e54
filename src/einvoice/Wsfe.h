// The electronic-invoicing service of the tax agency (WSFEv1): the operations of the service
// check, the CAE request and the query of an authorised voucher. Every one but FEDummy carries the
// Auth of the "wsfe" ticket.
#pragma once
#include "einvoice/ConfiguracionFE.h"
#include "einvoice/ServicioCAE.h"
#include "platform/vb/Currency.h"
#include <QString>
#include <QStringList>
#include <cstdint>

class QXmlStreamWriter;

namespace einvoice::wsfe {

struct Servidores { bool ok = false; QString error; QString app, db, auth; };
Servidores FEDummy(const ConfiguracionFE& cfg);

struct Ultimo { bool ok = false; int numero = 0; QString error; };  // error "<code>: <msg>" or the transport/login line
// Handles error 600 itself (see llamada::LlamaConAuth).
Ultimo FECompUltimoAutorizado(const ConfiguracionFE& cfg, int ptoVta, int cbteTipo);

// The answer to one FECAESolicitar.
struct ResultadoCAE {
    enum class Estado { Otorgado, Rechazado, SinRespuesta };
    Estado estado = Estado::SinRespuesta;
    QString resultado;          // FeDetResp/FECAEDetResponse/Resultado ("A", "R", "P"); FeCabResp's when no detail
    QString cae;                // granted: 14 digits
    QString caeFchVto;          // granted: yyyymmdd
    QStringList observaciones;  // "<code>: <text>" of Observaciones/Obs (kept on a grant too)
    QStringList errores;        // "<code>: <text>" of Errors/Err
    QStringList eventos;        // "<code>: <text>" of Events/Evt
    bool numeracion = false;    // refused with code 10016 (in Err or Obs)
    QString motivo;             // SinRespuesta: why (time-out after N s, malformed reply, transport or login failure)
};
// Sends the request (Auth of the cached "wsfe" ticket; error 600 as llamada::LlamaConAuth says).
// Never throws; never touches the database.
ResultadoCAE FECAESolicitar(const ConfiguracionFE& cfg, const SolicitudCAE& solicitud);

// The answer to one FECompConsultar.
struct ConsultaCpte {
    enum class Estado { Autorizado, NoExiste, SinRespuesta };
    Estado estado = Estado::SinRespuesta;
    QString cae;            // ResultGet/CodAutorizacion
    QString caeFchVto;      // ResultGet/FchVto (yyyymmdd)
    QString cbteFch;        // ResultGet/CbteFch
    vb::Currency impTotal;  // ResultGet/ImpTotal
    int16_t docTipo = 0;
    int64_t docNro = 0;
    QString resultado;      // ResultGet/Resultado
    QString motivo;         // NoExiste: "602: <text>"; SinRespuesta: why
};
ConsultaCpte FECompConsultar(const ConfiguracionFE& cfg, int cbteTipo, int64_t cbteNro, int ptoVta);

// The request as XML elements inside FECAESolicitar (FeCAEReq), in the order of the agency's
// manual; public so the simulator's tests and the client's tests share it.
void EscribeFeCAEReq(QXmlStreamWriter& w, const SolicitudCAE& solicitud);

}  // namespace einvoice::wsfe
