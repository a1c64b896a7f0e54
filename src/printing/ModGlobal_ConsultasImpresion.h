// Side data of printed or sent vouchers, read through the main connection: how an invoice was
// paid (the receipt that applied it, by means of payment), the e-mail addresses of an account for
// a voucher type, and the accounting entries of a voucher shown on screen. No error handling of
// their own: a failure reaches the caller's error routine.
#pragma once
#include "platform/vb/Currency.h"
#include <QString>
#include <cstdint>

namespace ModGlobal {

// The receipt that applied invoice TC + IdComprobante, its entry lines summed by means of payment:
// cash, card, others and cheque, each with the description of its accounts (the generic word when
// they differ). Nothing applied: four empty descriptions and four zeros.
void DetalleMediosDePago(const QString& TC, const QString& IdComprobante, vb::Currency& TotalEfectivo,
                         vb::Currency& TotalTarjeta, QString& DescEfectivo, QString& DescTarjeta, QString& DescOtros,
                         vb::Currency& TotalOtros, QString& DescCheque, vb::Currency& TotalCheque);

// The addresses ("a;b") a voucher of type TC is sent to for the account: its contacts flagged for
// that kind of document, else the account's own address; empty when there is none.
QString ObtieneEmailCuenta(const QString& TC, const QString& Cuenta);

// Each accounting entry of the voucher on that date shown on screen (with its cost centres when
// asked).
void DatosAsientoCpte(const QString& TC, const QString& IdComprobante, const QString& Fecha, int16_t ConCentroCosto);

}  // namespace ModGlobal
