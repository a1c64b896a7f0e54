// The stored procedure VQ_ComprobantesVencidos: a customer's overdue vouchers, which the voucher
// window lists when the customer is accepted and which may refuse the voucher at save.
#pragma once

namespace ModGlobal {

// Registers the procedure with the data layer unless a procedure of that name is registered. Arguments: voucher
// type, account, seller and sale condition (only the account, trimmed, is used). Rows: the unpaid
// vouchers of VE_CPTES_IMPAGOS of the account whose date plus the days of their own sale
// condition (0 when none) is before the server's date, oldest first, with the columns TC
// (trimmed), Sucursal, Numero, Letra and Importe (the open balance).
void RegistraComprobantesVencidos();

}  // namespace ModGlobal
