// The services the steps after a save call, as stand-ins: nothing is filled, or copied.
#include "voucher/grabacion/ServiciosPostGrabacion.h"

namespace ModPuntos {
// Prints no coupons: no campaign is configured here.
void ImprimeCuponesPuntos(const QString&, const QString&, bool) {}
}  // namespace ModPuntos

namespace OrvoCloud {
// Copies nothing: no central server is configured.
bool TransfiereCpteRemoto(const QString&, const QString&, bool&) { return false; }
}  // namespace OrvoCloud
