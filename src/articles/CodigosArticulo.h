// The numbering rules of the article window, free of the database: the next code of a master
// table (rubro, brand, unit) from the highest code of one prefix, and the next automatic article
// number from the highest automatic code. Both work on the digits as text, so no digit is lost.
#pragma once
#include <QString>

namespace CodigosArticulo {

// The prefixes a master code may begin with, in the order the search tries them: a blank, the
// digits 1 to 9, the capitals A to Z, the small letters a to z.
QString PrefijosMaestro();

// The code the prefix gives after its highest code `Maximo` (`HayMaximo` false: the prefix has no
// code yet), already written as its first character and three digits (" 013", "A006", "1006").
// Empty when the prefix gives none: a blank series is never started, a prefix is full past 999
// (or 9999 for a digit), and a highest code that does not read as a number counts as full.
QString CodigoMaestroDesdeMaximo(QChar Prefijo, const QString& Maximo, bool HayMaximo);

// The next automatic article number after the highest automatic code `Maximo` (trimmed digits;
// empty when there is none): "1" for none, otherwise one more, zero-padded to the width of the
// highest ("0099" gives "0100"). Empty when `Maximo` is not made of digits alone or the next
// number would not fit in 25 characters.
QString CodigoArticuloSiguiente(const QString& Maximo);

}  // namespace CodigosArticulo
