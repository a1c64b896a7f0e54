// The services the steps after a save call, as stand-ins: nothing is filled, or copied.
#include "voucher/grabacion/ServiciosPostGrabacion.h"


namespace OrvoCloud {
// Copies nothing: no central server is configured.
bool TransfiereCpteRemoto(const QString&, const QString&, bool&) { return false; }
}  // namespace OrvoCloud
