// The renumbering window's procedures.
#include "documents/FrmRenumera.h"

void FrmRenumera::GeneraFacturaEnBaseAOtra(const QString&, const QString&, const QString&, const QString&,
                                           const QString&, const QString&, const QString&, bool, QString&) {
}  // Moves nothing: the stored voucher keeps its key, lines and entry.
