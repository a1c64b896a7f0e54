// Amounts in Spanish words as printed on vouchers and receipts ("un mil doscientos Pesos con
// 50/100"). Pure text functions.
#pragma once
#include <QString>

namespace ModGlobal {

// The integer written in `Texto` (regional form, group separators accepted) in words; a text
// that is no number counts as 0 ("cero"). Magnitudes from 10^12 up come back as plain digits.
QString NumeroEnLetras(const QString& Texto);

// The amount text (regional decimal separator, blanks ignored) in words with the currency word
// and the cents as "con NN/100". `Largo` (when not 0) left-aligns the words in that many
// characters. A blank `Moneda` counts as none. `Centavos` is accepted and not used.
QString ImporteEnLetras(const QString& Importe, int Largo = 0, const QString& Moneda = QString(),
                        const QString& Centavos = QString());

}  // namespace ModGlobal
