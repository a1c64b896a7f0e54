// The current balance of a customer account, in total or for one salesman, from the balance
// views of the main database or of the point-of-sale server, or from the local balance table.
#pragma once
#include "platform/vb/Currency.h"
#include <QString>

namespace ModGlobal {

// The account's balance; 0 for the final-consumer account and whenever nothing is recorded.
// An empty `IdVendedor` asks for the account's total.
vb::Currency ObtieneSaldoCuenta(const QString& Cuenta, const QString& IdVendedor);

// The factor that brings an amount of the voucher row `Alias` (of V_MV_CPTE) to pesos, as SQL:
// its rate, or 1 for a voucher in pesos, without a currency or without a rate.
QString CotizacionAPesos(const QString& Alias);

}  // namespace ModGlobal
