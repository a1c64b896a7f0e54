// The fiscal printer as the voucher window asks it for a voucher's number. No printer driver is
// built yet: the station answers as one with no printer connected, and tests put an answer of
// their own in its place.
#pragma once
#include <QString>
#include <functional>

namespace Rt_PrnFiscal {

// The next number of the voucher type and letter on the connected printer; PuntoVenta becomes
// the printer's point of sale. Without a printer the point of sale stays as given and the number
// is empty.
QString ObtieneNumeroCpteFiscal(const QString& TC, const QString& Letra, QString& PuntoVenta, QString& Numero);

// The printer's date as six digits "yymmdd"; without a printer, today's date.
QString FechaFiscal();

// Tests: what the printer answers instead (an empty function: no printer responds).
using RespuestaImpresora = std::function<void(const QString& TC, const QString& Letra, QString& PuntoVenta,
                                              QString& Numero)>;
void FijaRespuestaImpresora(RespuestaImpresora respuesta);

}  // namespace Rt_PrnFiscal
