/*
 * Computes the next code of a series from its highest existing one, using only text and returning
 * an empty string when there is no next code. SoloDigitos must accept a text before MasUno adds
 * one to it, since MasUno does arithmetic on the characters. MasUno drops leading zeros, so each
 * caller restores the width it needs: TresDigitos for master codes, padding to the old width for
 * article numbers. Nothing is stored between calls.
 */
#include "CodigosArticulo.h"

namespace CodigosArticulo {

namespace {

bool SoloDigitos(const QString& texto) {
    if (texto.isEmpty()) return false;
    // Compares with "0" to "9" rather than using QChar::isDigit, which also accepts digits of
    // other scripts that MasUno could not carry correctly.
    for (QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// The decimal text plus one, digit by digit; leading zeros dropped as a number would drop them.
QString MasUno(const QString& digitos) {
    // Works from the right: a 9 turns to 0 and carries on, any other digit goes up by one and ends
    // the loop. "0199" becomes "0200" and returns "200".
    QString r = digitos;
    int i = r.size() - 1;
    for (; i >= 0; --i) {
        if (r[i] == QLatin1Char('9')) {
            r[i] = QLatin1Char('0');
            continue;
        }
        r[i] = QChar(r[i].unicode() + 1);
        break;
    }
    // The index falls below zero only when every digit was 9: "999" is now "000" and becomes
    // "1000".
    if (i < 0) r.prepend(QLatin1Char('1'));
    // Stops before the last character, so at least one digit is always left.
    int cero = 0;
    while (cero < r.size() - 1 && r[cero] == QLatin1Char('0')) ++cero;
    return r.mid(cero);
}

// First character, then the number of the rest written with three digits at least.
QString TresDigitos(QChar prefijo, const QString& numero) {
    return QString(prefijo) + numero.rightJustified(3, QLatin1Char('0'));
}

}  // namespace

QString PrefijosMaestro() {
    QString p = QStringLiteral(" 123456789");
    for (char c = 'A'; c <= 'Z'; ++c) p += QLatin1Char(c);
    for (char c = 'a'; c <= 'z'; ++c) p += QLatin1Char(c);
    return p;
}

QString CodigoMaestroDesdeMaximo(QChar Prefijo, const QString& Maximo, bool HayMaximo) {
    const bool digito = Prefijo >= QLatin1Char('1') && Prefijo <= QLatin1Char('9');
    if (!HayMaximo) {
        if (Prefijo == QLatin1Char(' ')) return QString();
        return digito ? QString(Prefijo) + QStringLiteral("000") : TresDigitos(Prefijo, QStringLiteral("1"));
    }
    const QString max = Maximo.trimmed();
    if (Prefijo == QLatin1Char(' ')) {
        // The blank prefix was trimmed away, so the whole text is the number: " 012" is read as
        // "012", gives "13" and is written " 013". After 999 the result needs four digits, which
        // no longer fit beside the prefix.
        if (!SoloDigitos(max)) return QString();
        const QString n = MasUno(max);
        if (n.size() + 1 > 4) return QString();
        return TresDigitos(Prefijo, n);
    }
    if (digito) {
        if (!SoloDigitos(max)) return QString();
        // For a digit prefix the number includes the prefix itself: "1005" gives "1006", split
        // again into "1" and "006". "1999" gives "2000", whose first digit belongs to another
        // prefix, so the series is full.
        const QString n = MasUno(max);
        if (n.size() > 4 || n[0] != Prefijo) return QString();
        return TresDigitos(n[0], n.mid(1));
    }
    // For the other prefixes only the part after the first character counts: "A005" gives "6" and
    // then "A006". A code with nothing after its prefix fails the digit test and yields no next
    // code.
    const QString resto = max.mid(1).trimmed();
    if (!SoloDigitos(resto)) return QString();
    const QString n = MasUno(resto);
    if (n.size() + 1 > 4) return QString();
    return TresDigitos(Prefijo, n);
}

QString CodigoArticuloSiguiente(const QString& Maximo) {
    const QString max = Maximo.trimmed();
    if (max.isEmpty()) return QStringLiteral("1");
    if (!SoloDigitos(max)) return QString();
    QString n = MasUno(max);
    // "0099" comes back from MasUno as "100" and is padded to "0100"; "99" grows to "100" and
    // needs no padding. The length limit is checked after this, on the final text.
    if (n.size() < max.size()) n = n.rightJustified(max.size(), QLatin1Char('0'));
    if (n.size() > 25) return QString();
    return n;
}

}  // namespace CodigosArticulo
