// A notice that needs no answer, shown for a few seconds in the timed notice box (for example
// "El articulo no existe" in the scale window).
#pragma once
#include <QString>

namespace MsgBoxTemporal {

// Shows `mensaje` with caption `titulo` and waits until the box closes itself after `espera`
// seconds (or the operator closes it; 0 or less waits for the operator).
void MsgBoxTemporal(const QString& mensaje, const QString& titulo, int espera);

}  // namespace MsgBoxTemporal
