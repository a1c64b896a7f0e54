// The renumbering window's procedures.
#include "documents/FrmRenumera.h"

void FrmRenumera::GeneraFacturaEnBaseAOtra(const QString&, const QString&, const QString&, const QString&,
                                           const QString&, const QString&, const QString&, bool, QString&) {
}  // TODO: the stored voucher moved to the new key with its lines and entry.
