// The payment accounts an operator may use: the lookup that offers them for the payment grid's
// code cell and the check of a typed optional code. An operator without rows in
// MA_CUENTAS_USUARIOS may use every payment account; with rows only the accounts listed.
#pragma once
#include <QString>

namespace ModGlobal {

// The lookup of the accounts the logged-in user may use; the optional code chosen, or "".
QString CargaMediosDePagoHabilitados();
// Whether the user may use the account of the optional code `Codigo` (trimmed in place, then
// replaced by the account's code, "" when none has it). An empty code is refused unread.
bool MedioDePagoPermitido(QString& Codigo);

}  // namespace ModGlobal
