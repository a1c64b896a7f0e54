// Spanish wording of integers by groups of three digits, and of amounts with currency and cents.
#include "common/ModGlobal_Letras.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Regional.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"
#include <QRegularExpression>
#include <cmath>

namespace ModGlobal {

namespace {

// Indexed by the digit itself, so entry 0 is empty and a zero digit adds no word.
const char* const kUnidades[] = {"", "un", "dos", "tres", "cuatro", "cinco", "seis", "siete", "ocho", "nueve"};
const char* const kDecenas[] = {"", "diez", "veinte", "treinta", "cuarenta", "cincuenta",
                                "sesenta", "setenta", "ochenta", "noventa"};
// Entry 1 is reached just for 16 to 19, since 11 to 15 have words of their own. From thirty on the
// entry carries the joining "y", so 35 is "treinta y " plus "cinco".
const char* const kDecenasConUnidad[] = {"", "dieci", "veinti", "treinta y ", "cuarenta y ", "cincuenta y ",
                                         "sesenta y ", "setenta y ", "ochenta y ", "noventa y "};
const char* const kOnceAQuince[] = {"once", "doce", "trece", "catorce", "quince"};
const char* const kCentenas[] = {"", "ciento", "doscientos", "trescientos", "cuatrocientos", "quinientos",
                                 "seiscientos", "setecientos", "ochocientos", "novecientos"};

// One group of three digits ("000" to "999") in words, followed by a blank.
QString GroupWords(const QString& group) {
    const int h = group.at(0).digitValue();
    const int t = group.at(1).digitValue();
    const int u = group.at(2).digitValue();
    const int v = 10 * t + u;
    QString hundreds;
    // An exact 100 is "cien"; with anything after it the table word is used, so 101 gives "ciento
    // un".
    if (h != 0) hundreds = (h == 1 && v == 0) ? QStringLiteral("cien") : QString::fromUtf8(kCentenas[h]);
    QString tensUnits;
    if (u == 0)
        tensUnits = QString::fromUtf8(kDecenas[t]);
    else if (v >= 11 && v <= 15)
        tensUnits = QString::fromUtf8(kOnceAQuince[v - 11]);
    else
        tensUnits = QString::fromUtf8(kDecenasConUnidad[t]) + QString::fromUtf8(kUnidades[u]);
    // Empty parts leave extra blanks here; NumeroEnLetras squeezes them once all groups are
    // joined.
    return hundreds + u' ' + tensUnits + u' ';
}

double ReadNumber(const QString& texto) {
    try {
        const double value = vb::CDbl(vb::Variant(texto));
        return std::isfinite(value) ? value : 0.0;
    } catch (const vb::VbError&) {
        return 0.0;
    }
}

}  // namespace

QString NumeroEnLetras(const QString& Texto) {
    const double number = ReadNumber(Texto);
    const double magnitude = std::fabs(number);
    // Tested before rounding, so 0.9 is "cero" and not "un", and a small negative gets no "menos".
    if (magnitude < 1.0) return QStringLiteral("cero");
    const QString sign = number < 0 ? QStringLiteral("menos ") : QString();

    // Rounds halves away from zero because the sign is already split off: -2.5 becomes 3 and reads
    // "menos tres".
    const double whole = std::floor(magnitude + 0.5);
    const QString digits = QString::number(whole, 'f', 0);
    if (whole >= 1e12) return sign + digits;  // beyond the words we have

    // Twelve digits make four groups of three. 1234567 becomes 000 001 234 567 and ends as "un
    // millón doscientos treinta y cuatro mil quinientos sesenta y siete".
    const QString padded = digits.rightJustified(12, u'0');
    const QString milMillones = padded.mid(0, 3);
    const QString millones = padded.mid(3, 3);
    const QString miles = padded.mid(6, 3);
    const QString unidades = padded.mid(9, 3);

    QString text = GroupWords(unidades);
    if (miles != QLatin1String("000")) text = GroupWords(miles) + QStringLiteral(" mil ") + text;
    // The test is on the whole number, not on the millions group: 1000000000 has 000 there and
    // still needs "millones" to read "un mil millones".
    if (whole > 999999) {
        if (whole <= 1999999)
            text = QStringLiteral("un millón ") + text;
        else
            text = GroupWords(millones) + QStringLiteral(" millones ") + text;
    }
    // Must come last, because this group stands in front of the "millones" already placed:
    // 2005000000 reads "dos mil cinco millones".
    if (milMillones != QLatin1String("000")) text = GroupWords(milMillones) + QStringLiteral(" mil ") + text;

    static const QRegularExpression blanks(QStringLiteral(" {2,}"));
    text = vb::Trim(text).replace(blanks, QStringLiteral(" "));
    return sign + text;
}

QString ImporteEnLetras(const QString& Importe, int Largo, const QString& Moneda, const QString& Centavos) {
    const QString moneda = vb::Trim(Moneda);
    const QString currencyPart = moneda.isEmpty() ? QStringLiteral(" ") : u' ' + moneda + u' ';
    const QString separator = vb::SeparadorDecimal();

    QString amount = Importe;
    amount.remove(u' ');

    QString text;
    QString tail;
    const qsizetype at = amount.indexOf(separator);
    if (at >= 0) {
        // Cents are cut or filled to two digits, never rounded: "5" gives 50 and "567" gives 56.
        const QString cents = amount.mid(at + separator.size(), 2).leftJustified(2, u'0');
        // Just the part before the separator is worded, so the cents cannot round the integer up.
        text = NumeroEnLetras(amount.left(at)) + currencyPart;
        if (vb::Val(cents) >= 1) text += QStringLiteral("con ") + cents + QStringLiteral("/100");
        text = vb::RTrim(text);
    } else {
        text = vb::RTrim(NumeroEnLetras(amount) + currencyPart);
        tail = QStringLiteral(" con 00/100");
    }
    // Words longer than Largo are cut. Cents taken from the text count within that width, while
    // the "con 00/100" of an amount without separator is added after it.
    if (Largo > 0) text = text.leftJustified(Largo, u' ', true);
    return text + tail;
}

}  // namespace ModGlobal
