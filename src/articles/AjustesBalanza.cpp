// The scale's settings store and its text rules (see AjustesBalanza.h).
#include "articles/AjustesBalanza.h"
#include "common/UtilIni.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"

namespace AjustesBalanza {

QString ClaveFamilia(int n) { return QStringLiteral("DifKG_FAM %1").arg(n); }
QString ClaveTolerancia(int n) { return QStringLiteral("DifKG %1").arg(n); }

const QStringList& Velocidades() {
    static const QStringList l{"110",   "300",   "600",   "1200",  "2400",  "4800",   "9600",   "14400",
                               "19200", "28800", "38400", "56000", "57600", "115200", "128000", "256000"};
    return l;
}
const QStringList& BitsDatos() {
    static const QStringList l{"4", "5", "6", "7", "8"};
    return l;
}
const QStringList& Paridades() {
    static const QStringList l{"Even", "Odd", "None", "Mark", "Space"};
    return l;
}
// LeeLinea also checks the stop bits against this list, so an entry added here widens what it
// accepts; the speeds in Velocidades have no such role there.
const QStringList& BitsParada() {
    static const QStringList l{"1", "1.5", "2"};
    return l;
}
const QStringList& Flujos() {
    static const QStringList l{"Ninguno", "Xon/Xoff", "RTS", "Xon/RTS"};
    return l;
}

QString Lee(const QString& Clave, const QString& Defecto) {
    return UtilIni().LeeAjuste(kAlmacen, kSeccion, Clave, Defecto);
}

void Graba(const QString& Clave, const QString& Valor) { UtilIni().GrabaAjuste(kAlmacen, kSeccion, Clave, Valor); }

bool EsSi(const QString& Valor) { return Valor.compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0; }
QString SiNo(bool Valor) { return Valor ? QStringLiteral("SI") : QStringLiteral("NO"); }

// Cuts by distance from the end, not by commas. "9600,n,8,1" has L = 10 and c = 0: the speed is
// the first 4 characters, the parity position 6, the data bits position 8, the stop bits the last
// character. With "9600,n,8,1.5", L = 12 and c = 2 give the same positions, and the stop bits are
// the last three characters.
PartesSettings PartesDe(const QString& Settings) {
    const QString& s = Settings;
    const int L = static_cast<int>(s.size());
    const int c = s.contains(QLatin1Char('.')) ? 2 : 0;
    // One-based positions as the window counts them; a position before the text gives nothing.
    const auto en = [&](int posicion) { return posicion >= 1 && posicion <= L ? s.mid(posicion - 1, 1) : QString(); };
    PartesSettings p;
    p.Velocidad = s.left(qMax(0, L - c - 6));
    p.Paridad = en(L - c - 4);
    p.Datos = en(L - c - 2);
    p.Parada = s.right(qMin(L, c + 1));
    return p;
}

int IndiceParidad(const QString& Letra) {
    // Every name starts with an empty text, so without this test an empty letter would select
    // "Even".
    if (Letra.isEmpty()) return -1;
    const QStringList& l = Paridades();
    for (int i = 0; i < l.size(); ++i)
        if (l.at(i).startsWith(Letra.left(1), Qt::CaseInsensitive)) return i;
    return -1;
}

QString EscribeSettings(const QString& Velocidad, const QString& Paridad, const QString& Datos,
                        const QString& Parada) {
    // Only the parity's first letter is kept, "Odd" becoming "O", because PartesDe counts on one
    // character there and LeeLinea refuses more.
    return Velocidad.trimmed() + QLatin1Char(',') + Paridad.left(1) + QLatin1Char(',') + Datos.trimmed() +
           QLatin1Char(',') + Parada.trimmed();
}

std::optional<LineaSerie> LeeLinea(const QString& Settings) {
    const QStringList partes = Settings.split(QLatin1Char(','));
    if (partes.size() != 4) return std::nullopt;
    LineaSerie l;
    bool ok = false;
    l.Velocidad = partes.at(0).trimmed().toInt(&ok);
    if (!ok || l.Velocidad <= 0) return std::nullopt;
    const QString paridad = partes.at(1).trimmed().toUpper();
    // The size is tested as well because contains looks for a substring: "EO" or an empty part
    // would pass it.
    if (paridad.size() != 1 || !QStringLiteral("EONMS").contains(paridad)) return std::nullopt;
    l.Paridad = paridad.at(0);
    l.Datos = partes.at(2).trimmed().toInt(&ok);
    if (!ok || l.Datos < 5 || l.Datos > 8) return std::nullopt;
    l.Parada = partes.at(3).trimmed();
    // The stop bits are compared as text, so "1.0" is refused although it equals 1.
    if (!BitsParada().contains(l.Parada)) return std::nullopt;
    return l;
}

QString EscribeFlujo(int Indice) { return QLatin1Char(' ') + QString::number(Indice); }

// A stored "0" and a text that is no number both give 0, so callers cannot tell them apart.
int LeeEntero(const QString& Texto) {
    try {
        if (vb::IsNumeric(vb::Variant(Texto))) return vb::CLng(vb::Variant(Texto));
    } catch (const vb::VbError&) {
        // A number too large for the conversion counts as none.
    }
    return 0;
}

int SegundosMostrados(const QString& Segundos) {
    const int s = LeeEntero(Segundos);
    // The 0 that LeeEntero gives for unreadable text falls outside the range too, so "abc", "0"
    // and "12" all end as 1, and IntervaloMs never returns less than 1000.
    return s >= 1 && s <= 9 ? s : 1;
}

int IntervaloMs(const QString& Segundos) { return SegundosMostrados(Segundos) * 1000; }

}  // namespace AjustesBalanza
