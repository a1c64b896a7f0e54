// Zero-filled integer part (read leniently, as Val reads) plus cut or completed decimals.
#include "common/FmtNroAS400.h"
#include "common/ModGlobal_SeparadorDecimal.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Strings.h"
#include <cmath>

namespace FmtNroAS400 {

namespace {

// The number with at least `width` digits, zeros in front, the fraction rounded half away from
// zero; a negative number gets its sign before the zeros.
QString ZeroFilled(const QString& text, int width) {
    double value = vb::Val(text);
    if (!std::isfinite(value)) value = 0.0;
    const double whole = std::round(value);
    const QString digits = QString::number(std::fabs(whole), 'f', 0).rightJustified(width, u'0');
    return whole < 0 ? u'-' + digits : digits;
}

}  // namespace

QString FormateaNumero(QString Texto, int Ancho, int Decimales) {
    const int width = qMax(Ancho, 0);
    const int decimals = qMax(Decimales, 0);
    const QString separator = ModGlobal::SeparadorDecimal() == QLatin1String(",") ? QStringLiteral(",")
                                                                                   : QStringLiteral(".");
    const qsizetype at = Texto.indexOf(separator);
    QString integerPart;
    QString decimalPart;
    if (at >= 0) {
        integerPart = ZeroFilled(Texto.left(at), width);
        decimalPart = vb::Trim(Texto.mid(at + 1));
        if (decimalPart.size() < decimals)
            decimalPart += QString(decimals - decimalPart.size(), u'0');
        else
            decimalPart = decimalPart.left(decimals);
    } else {
        integerPart = ZeroFilled(Texto, width);
        decimalPart = QString(decimals, u'0');
    }
    return integerPart + vb::Trim(decimalPart);
}

}  // namespace FmtNroAS400
