// The order ticket of a stored voucher on the station's serial kitchen printer (its record in
// Comanderas.cfg), written as plain text lines with the printer's control codes, without the
// report engine.
#pragma once
#include <QString>

namespace ModImprimeEnComandera {

// Prints the voucher `TC` `IdComprobante` on the kitchen printer that `Destino` names (the text
// after "Comandera :"). `Cocina`: the quantities still to prepare of the lines meant for the
// kitchen (setting COMANDERA_RUBROS_COCINA); `Barra`: the lines meant for the bar
// (COMANDERA_RUBROS_BARRA); with either no amounts; with neither every line with its amount and
// the voucher's total. A station without that printer, or a port that cannot be opened or
// written, gets its message and nothing is printed. Writes nothing to the database.
void ImprimeEnComandera(const QString& TC, const QString& IdComprobante, const QString& Destino, bool Cocina,
                        bool Barra);

}  // namespace ModImprimeEnComandera
