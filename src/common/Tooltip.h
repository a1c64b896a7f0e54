// The customer alerts shown when the operator enters a customer in a voucher: the active alerts
// recorded for the account, in one message box.
#pragma once
#include <QString>

namespace Tooltip {

// Shows "El cliente tiene alertas : " and one line per active alert of the account; nothing when
// it has none. Reads only.
void MuestraAlertasCliente(const QString& Cuenta);

}  // namespace Tooltip
