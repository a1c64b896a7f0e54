// A credit request booked as instalments: after the voucher paid with the credit-request means is
// stored, its number of instalments is written on it and each instalment becomes an accounting
// entry of the internal type "SC" (customer's account to the credit-request account), due every
// 30 days from the voucher's due date and numbered in the type's own booklet. Each instalment is
// stored whole or not at all; the instalments add up to the voucher's total.
#pragma once
#include "platform/vb/Currency.h"
#include <QString>
#include <cstdint>

namespace ModSolicitudCredito {

// Writes the number of instalments and books one entry per instalment for the voucher TC
// IdComprobante. A voucher without a due date, or a shop without the credit-request account, is
// told to the operator and gets no entry.
void GeneraCuotasSolicitud(int16_t& Cuotas, const QString& IdComprobante, const QString& TC);

// The number of instalments on the voucher's header (ADICIONALDMD); a refusal is not reported.
void GrabaCantidadCuotas(const QString& TC, const QString& IdComprobante, int16_t Cuotas);

// One instalment's entry, in a transaction of its own: the debit on Cuenta, the credit on the
// credit-request account, and the booklet's next number. A number another station took meanwhile
// (a duplicate key) is tried once more with fresh numbers; any other refusal, or the second one,
// is shown. True when the entry was stored.
bool GrabaAsientoCuota(vb::Currency& Importe, const QString& Vencimiento, const QString& Fecha, const QString& Cuenta,
                       const QString& Cuota, const QString& IdComprobante, const QString& TC);

}  // namespace ModSolicitudCredito
