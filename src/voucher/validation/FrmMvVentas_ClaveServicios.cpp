// Procedures of the voucher window that the voucher-key, route and applied-voucher sections of
// the validator call. They land with the subsystems that own them: until then a check accepts
// and a loader or an annulment does nothing.
#include "voucher/FrmMvVentas.h"

bool FrmMvVentas::ValidaReparto(QString&, QString&, bool&, int16_t&) {
    return true;  // TODO: the route must be an open trip of MV_VIAJES.
}

void FrmMvVentas::AsignaDatosEncabezadoCpte(ado::Recordset&) {}  // TODO: the stored header into the boxes.
void FrmMvVentas::BlanqueaAP() {}  // TODO: the applied-voucher boxes emptied.
