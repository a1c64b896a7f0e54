// Release of the origin documents of a voucher that a credit note annuls completely: the
// application is deleted, the origin reopened and its lines given back the credited quantities.
#pragma once
#include "platform/vb/Currency.h"
#include <QString>

namespace ModGlobal {

// When the credit note's total equals the applied voucher's amount (in absolute value) and the
// operator confirms the total annulment, releases the voucher's first application to an RM, OT,
// PR or NP document. All changes go in one transaction: on the first database error everything
// is rolled back and the error is shown. Read failures go to the caller.
void AnulaAplicacionesNC(QString& TC, QString& IdComprobante, vb::Currency& TotalNC, QString& IdComprobanteNC,
                         QString& TCNC);

}  // namespace ModGlobal
