// The accounting module's date and letter services: whether a date lies in the operating period
// of the settings, and the letter (A, B or C) of a sales voucher from the company's and the
// customer's VAT conditions. Both ignore their own errors; neither writes anything.
#pragma once
#include <QDateTime>
#include <QString>

namespace ast {

// True when Fecha lies between "FECHAOPERDESDE" and "FECHAOPERHASTA", both inclusive, each bound
// at 00:00 of its day. A setting that is no date is named in a message and counts as the zero
// date (30/12/1899).
bool ValidaFechaOperativa(const QDateTime& Fecha);

// "C" unless the company's condition is 1; then "A" for customer conditions up to 2, "B" for
// others; condition 5 gives "B" before 01/07/2021 and "A" from then on, by the server's clock.
// Conditions count by their leading number (blank or none: 0).
QString ObtieneLetraCpte(const QString& CondIvaEmpresa, const QString& CondIvaCliente);

}  // namespace ast
