// The stored procedure vq_rp_chequespendiente: the third-party cheques a customer handed over that
// have not fallen due yet, which the credit check adds to the customer's balance.
#pragma once

namespace ModGlobal {

// Registers the procedure with the data layer (once; later calls do nothing). Arguments: the
// account code and a date "dd/mm/yyyy"; one row whose Importe is the sum of the debit lines of
// MV_ASIENTOS that record a cheque received from the account (a bank voucher number, not one of
// our own) falling due after that date, 0 when there is none. An empty date is 1 January 1900;
// another text that is no date is an error.
void RegistraChequesPendientes();

}  // namespace ModGlobal
