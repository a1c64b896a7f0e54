// The tax agency's rules that a CAE request must keep, checked by the station before anything is
// sent: what the agency's electronic-voucher service would refuse is refused here first, with a
// line that names what to mend (the customer's document, its VAT condition, the voucher's
// amounts or currency, the setting).
#pragma once
#include "einvoice/ServicioCAE.h"
#include <QString>

namespace einvoice {

// The amount at or above which a final consumer's invoice B names the buyer, in pesos; the
// company setting FE_MONTO_IDENTIFICACION changes it.
inline constexpr double kMontoIdentificacion = 10000000;

// Whether the text is a CUIT (or CUIL) as the agency assigns them: 11 digits, a known prefix
// (20, 23, 24, 25, 26, 27, 30, 33, 34) and the check digit of the other ten.
bool CuitValida(const QString& digitos);
// The VAT conditions of the receiver (CondicionIVAReceptorId) the agency accepts on a voucher
// of that letter ("A", "B", "C", "M").
bool CondicionValidaParaLetra(int condicion, const QString& letra);

// Empty when the agency would take the request; else why not, in Spanish, naming what to mend.
// `montoIdentificacion` as kMontoIdentificacion.
QString RevisaSolicitud(const SolicitudCAE& s, double montoIdentificacion = kMontoIdentificacion);

}  // namespace einvoice
