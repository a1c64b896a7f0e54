// The print data of a stored receipt or payment order: the station's rows of AUX_MV_CPTE rebuilt
// from the vouchers it settles and the lines of its entry, the other credit documents printed
// with it, filler rows and copies, and the report's parameters. Printing is the caller's.
#pragma once
#include <QString>
#include <QStringList>

namespace IMP_Recibos {

// Replaces this station's print rows with those of the voucher TC Sucursal-Numero-Letra and
// appends the report's eleven parameters ("Prm_X = 'value'") to Parametros from index 1 on.
// Cuenta, when not blank, restricts the other vouchers and the lookups to that account. Copias
// above 1 repeats the rows per copy; Items (other than -1) fills with blank rows up to that count.
// Errors go to the operator; false after an abort (the rows written so far stay).
bool GeneraAuxiliarRecibo_PagoCobranza(const QString& TC, const QString& Sucursal, const QString& Numero,
                                       const QString& Letra, const QString& Cuenta, QStringList& Parametros,
                                       int Copias, int Items);

// The code as passed when MA_CUENTAS holds it (untrimmed) with the kind of retention account
// ("RI", "RG", "RB", "RO"); otherwise, and for a blank code, a blank text.
QString CuentaRetencionIVA(const QString& Cuenta);
QString CuentaRetencionGanancias(const QString& Cuenta);
QString CuentaRetencionIIBB(const QString& Cuenta);
QString CuentaRetencionOtras(const QString& Cuenta);

}  // namespace IMP_Recibos
