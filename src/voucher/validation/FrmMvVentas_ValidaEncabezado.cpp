// Validator sections of the header fields: voucher number, date, customer account and branch,
// coded fields, sale condition, price list, applied voucher and delivery route.
#include "FrmMvVentas_Validacion.h"
#include "voucher/FrmMvVentas.h"

void FrmMvVentas::ValidaCodigoPostal(ValidacionContexto&) {}  // TODO: postal code.
void FrmMvVentas::ValidaReparto(ValidacionContexto&) {}  // TODO: delivery route still open.
void FrmMvVentas::ValidaFecha(ValidacionContexto&) {}  // TODO: voucher date.
void FrmMvVentas::ValidaCuenta(ValidacionContexto&) {}  // TODO: account, branch, the header from it.
void FrmMvVentas::ValidaSucursal(ValidacionContexto&) {}  // TODO: voucher point of sale.
void FrmMvVentas::ValidaNumero(ValidacionContexto&) {}  // TODO: voucher number.
void FrmMvVentas::ValidaLetra(ValidacionContexto&) {}  // TODO: voucher letter and the existing-voucher check.
void FrmMvVentas::ValidaMotivo(ValidacionContexto&) {}  // TODO: motive.
void FrmMvVentas::ValidaDocumentoTipo(ValidacionContexto&) {}  // TODO: document type.
void FrmMvVentas::ValidaDeposito(ValidacionContexto&) {}  // TODO: deposit, and the deposit into the lines.
void FrmMvVentas::ValidaLista(ValidacionContexto&) {}  // TODO: price list of the header.
void FrmMvVentas::ValidaCondicionVenta(ValidacionContexto&) {}  // TODO: sale condition.
void FrmMvVentas::ValidaProvincia(ValidacionContexto&) {}  // TODO: province.
void FrmMvVentas::ValidaApSucursal(ValidacionContexto&) {}  // TODO: applied voucher's point of sale.
void FrmMvVentas::ValidaApNumero(ValidacionContexto&) {}  // TODO: applied voucher's number.
void FrmMvVentas::ValidaApLetra(ValidacionContexto&) {}  // TODO: applied voucher's letter.
void FrmMvVentas::SaleCondition(ValidacionContexto&) {}  // TODO: sale condition of the header.
void FrmMvVentas::HeaderFromAccount(ValidacionContexto&) {}  // TODO: header from the account.
void FrmMvVentas::NumeracionFiscal(ValidacionContexto&) {}  // TODO: numbering from the fiscal printer.
void FrmMvVentas::DepositToLines(ValidacionContexto&) {}  // TODO: the header's deposit into the lines.
