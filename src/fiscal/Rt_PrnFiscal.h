// The fiscal printer's routines as the voucher window calls them. No printer is driven here: a
// station answers as one whose printer does not respond, and tests put an answer of their own
// in its place.
#pragma once
#include <QString>
#include <functional>

namespace Rt_PrnFiscal {

// The printer's point of sale and next number ("0#######") for the voucher type and letter; an
// empty number means no connection was made. The point of sale is left as given.
void ObtieneNumeroCpteFiscal(const QString& TipoCpte, const QString& Letra, QString& Sucursal, QString& Numero);

// Tests: what the printer answers instead (an empty function: no printer responds).
using RespuestaImpresora = std::function<void(const QString& TipoCpte, const QString& Letra, QString& Sucursal,
                                              QString& Numero)>;
void FijaRespuestaImpresora(RespuestaImpresora respuesta);

}  // namespace Rt_PrnFiscal
