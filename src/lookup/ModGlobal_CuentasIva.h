// The ledger accounts used for taxes, perceptions, withholdings and discounts, from the settings
// and the VAT account table, as a list ready for an SQL "IN (...)".
#pragma once
#include <QString>

namespace ModGlobal {

// "'B','A'": each configured code as a text literal, the last one read first; "" when none.
QString CargaCuentasContablesIva();

}  // namespace ModGlobal
