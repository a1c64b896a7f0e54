#include "platform/vb/Str.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Regional.h"

namespace vb {

namespace {

QString ConBlanco(QString texto) {
    const QChar decimal = Regional().DecimalSeparator;
    if (decimal != QLatin1Char('.')) texto.replace(decimal, QLatin1Char('.'));
    if (!texto.startsWith(QLatin1Char('-'))) texto.prepend(QLatin1Char(' '));
    return texto;
}

}  // namespace

QString Str(const Variant& v) {
    // A text is read as the number it holds; every number is written as CStr writes it.
    if (v.metaType().id() == QMetaType::QString) return ConBlanco(CStr(Variant(CDbl(v))));
    if (v.metaType().id() == QMetaType::Bool) return CStr(v);
    return ConBlanco(CStr(v));
}

QString Str(Currency c) { return ConBlanco(CStr(c)); }

}  // namespace vb
