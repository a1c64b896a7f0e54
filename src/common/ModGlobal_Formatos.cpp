// Amount and date formats of the main module. The amount is rounded exactly on the money
// type (half-to-even) before the mask writes it, so the mask never rounds again.
#include "common/ModGlobal_Formatos.h"
#include "common/UtilTexto.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Format.h"
#include "platform/vb/Regional.h"
#include "platform/vb/VbError.h"
#include <cstdlib>

namespace ModGlobal {

QString gCantidadDecimales;

namespace {

// Money rounded to `decimals` places, halves to the even digit; 4 or more leaves it as is.
vb::Currency RoundHalfEven(vb::Currency value, int decimals) {
    if (decimals >= 4) return value;
    int64_t unit = 1;
    for (int i = decimals; i < 4; ++i) unit *= 10;
    const int64_t raw = value.Raw();
    const int64_t magnitude = raw < 0 ? -raw : raw;
    int64_t q = magnitude / unit;
    const int64_t r = magnitude % unit;
    if (2 * r > unit || (2 * r == unit && (q % 2) != 0)) ++q;
    const int64_t rounded = q * unit;
    return vb::Currency::FromRaw(raw < 0 ? -rounded : rounded);
}

// The decimals a code stands for (the decimals part of the format).
int ResolveDecimals(const vb::Variant& code) {
    int n = vb::CLng(code);
    if (n == kDecimalesConfigurados) n = static_cast<int>(vb::Round(vb::Val(gCantidadDecimales)));
    if (n == kDecimalesRegionales) n = std::max(vb::Regional().CurrencyDigits, 0);
    if (n == kSinDecimales) n = 0;
    if (n < 0) vb::Raise(vb::ErrInvalidCall);
    return n;
}

}  // namespace

QString FmtMoneda(const QString& Importe, const vb::Variant& Decimales, bool Agrupa) {
    if (vb::CLng(Decimales) == kSinFormato) return Importe;
    const int n = ResolveDecimals(Decimales);
    QString mask = Agrupa ? QStringLiteral("###,###,###,###0.") : QStringLiteral("############0.");
    mask += QString(n, QLatin1Char('0'));
    const vb::Currency amount = RoundHalfEven(UtilTexto().TextoACurrency(Importe), n);
    QString text = vb::Format(amount, mask);
    if (n == 0 && (text.endsWith(QLatin1Char('.')) || text.endsWith(QLatin1Char(','))))
        text.chop(1);
    return text;
}

QString FmtImporte(vb::Currency Importe) { return FmtMoneda(vb::CStr(Importe), vb::Variant(-1), false); }

QString FmtMonedaPunto(const QString& Importe, const vb::Variant& Decimales, bool Agrupa) {
    return FmtMoneda(Importe, Decimales, Agrupa).replace(QLatin1Char(','), QLatin1Char('.'));
}

QString FmtFechaHora() { return QStringLiteral("dd/mm/yy hh:mm"); }
QString FmtFecha() { return QStringLiteral("dd/mm/yy"); }
QString FmtHora() { return QStringLiteral("hh:mm"); }

}  // namespace ModGlobal
