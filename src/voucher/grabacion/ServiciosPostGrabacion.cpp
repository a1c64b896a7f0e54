// The services the steps after a save call, as stand-ins: nothing is filled, copied or sent.
#include "voucher/grabacion/ServiciosPostGrabacion.h"

namespace ModConstructora {
// Leaves the quote's material and labour amounts as stored.
void ActualizaImportesMaterialesMO(const QString&, const QString&, bool) {}
}  // namespace ModConstructora

namespace OrvoCloud {
// Copies nothing: no central server is configured.
bool TransfiereCpteRemoto(const QString&, const QString&, bool&) { return false; }
}  // namespace OrvoCloud

namespace FrmEnviar {
// Sends no e-mail: no mail service is configured on this station.
void VerificaeMail(const QString&, const QString&, const QString&, bool, bool) {}
}  // namespace FrmEnviar
