// Fixed-width number texts for printed data: a zero-filled integer part followed by a fixed
// count of decimal digits, without a separator ("1234,5" with 13 and 2 -> "000000000123450").
#pragma once
#include <QString>

namespace FmtNroAS400 {

// `Texto` uses the regional decimal separator. The integer part gets at least `Ancho` digits
// (never cut; a minus sign goes in front), the decimals are cut or completed with zeros to
// `Decimales` digits, never rounded.
QString FormateaNumero(QString Texto, int Ancho, int Decimales);

}  // namespace FmtNroAS400
