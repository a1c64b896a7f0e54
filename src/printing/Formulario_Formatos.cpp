// The text an element prints for a value: stored values as text, and the formats a definition
// names (amounts, dates, CUIT numbers, zero-filled numbers, and the plain text of rich text).
#include "common/ModGlobal_Cuit.h"
#include "common/ModGlobal_Formatos.h"
#include "common/TextoRtf.h"
#include "common/UtilTexto.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Format.h"
#include "printing/Formulario.h"
#include <QDateTime>

namespace printing::formulario {

namespace {

// Kept in lower case because FormatoConocido and AplicaFormato look for it in the lowercased
// format; what follows it is the pattern, so "numero:0.00" leaves "0.00".
const QString kPrefijoNumero = QStringLiteral("numero:");

bool EsFecha(const vb::Variant& v) { return v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate; }

// A real date prints without its time. Other values go through TextoValor and are converted only
// if they read as a date; the rest come back unchanged.
QString Fecha(const vb::Variant& valor) {
    if (EsFecha(valor)) return valor.toDateTime().toString(QStringLiteral("dd/MM/yyyy"));
    const QString texto = TextoValor(valor);
    if (texto.trimmed().isEmpty() || !vb::IsDate(vb::Variant(texto))) return texto;
    return vb::CDate(vb::Variant(texto)).toString(QStringLiteral("dd/MM/yyyy"));
}

QString Cuit(const QString& texto) {
    const QString d = ModGlobal::DigitosDe(texto);
    // Eleven digits are split 2-8-1, so 20123456789 prints as 20-12345678-9. With another count
    // the text stays as stored, separators included.
    if (d.size() != 11) return texto;
    return d.left(2) + QLatin1Char('-') + d.mid(2, 8) + QLatin1Char('-') + d.right(1);
}

QString Numero(const QString& texto, const QString& patron) {
    if (texto.trimmed().isEmpty() || !vb::IsNumeric(vb::Variant(texto))) return texto;
    return vb::Format(vb::CDbl(vb::Variant(texto)), patron);
}

}  // namespace

QString TextoValor(const vb::Variant& valor) {
    if (valor.typeId() == QMetaType::QByteArray) return QString();
    if (EsFecha(valor)) {
        const QDateTime f = valor.toDateTime();
        // Midnight is taken as "no time", so a value stamped exactly 00:00:00 prints as a plain
        // date.
        return f.time() == QTime(0, 0) ? f.toString(QStringLiteral("dd/MM/yyyy"))
                                       : f.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    return UtilTexto().TextoCampo(valor);
}

bool FormatoConocido(const QString& formato) {
    const QString f = formato.toLower();
    static const QStringList conocidos{QString(), QStringLiteral("moneda"), QStringLiteral("fecha"),
                                       QStringLiteral("cuit"), QStringLiteral("rtf")};
    // The empty format is a known one: it means the value as TextoValor gives it.
    if (conocidos.contains(f)) return true;
    if (!f.startsWith(kPrefijoNumero)) return false;
    const QString patron = f.mid(kPrefijoNumero.size());
    // "numero:" alone is refused, and so is a pattern with other symbols.
    return !patron.isEmpty() && std::all_of(patron.begin(), patron.end(), [](QChar c) {
        return c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('.') || c == QLatin1Char(',');
    });
}

QString AplicaFormato(const QString& formato, const vb::Variant& valor) {
    const QString f = formato.toLower();
    // Dates are handled before the conversion to text, so Fecha receives the typed value and does
    // not have to parse it back.
    if (f == QStringLiteral("fecha")) return Fecha(valor);
    const QString texto = TextoValor(valor);
    if (f.isEmpty()) return texto;
    if (f == QStringLiteral("moneda"))
        return texto.trimmed().isEmpty() ? texto : ModGlobal::FmtMoneda(texto, vb::Variant(-1), true);
    if (f == QStringLiteral("cuit")) return Cuit(texto);
    if (f == QStringLiteral("rtf")) return ::TextoRtf::TextoPlano(texto);
    if (f.startsWith(kPrefijoNumero)) return Numero(texto, formato.mid(kPrefijoNumero.size()));
    // An unknown format name does not fail here; the value prints unformatted.
    return texto;
}

}  // namespace printing::formulario
