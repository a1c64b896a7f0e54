// Reading and checking the lines of an article text file (see ImportacionLineas.h).
#include "voucher/menus/ImportacionLineas.h"
#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <optional>

namespace voucher {

// Turns the bytes of an article text file into checked lines: decoding, splitting into lines and
// fields, and testing each field against the format. LeeLineasImportacion drives the work on text
// already decoded by TextoDeArchivo, and sorts the outcome into good lines and errors that carry
// the line's number in the file. Errors found later by the caller can join that list before
// MensajeLineasConError puts it in order and words it. No state is kept between calls.
QString TextoDeArchivo(const QByteArray& contenido) {
    // Stateless makes a multibyte sequence cut short at the end count as an error instead of being
    // held for a next call, so such a file falls through to Latin-1.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8.decode(contenido);
    if (!utf8.hasError()) {
        if (texto.startsWith(QChar(0xFEFF))) texto.remove(0, 1);
        return texto;
    }
    // Latin-1 gives a character to each byte value, so this reading cannot fail.
    return QString::fromLatin1(contenido);
}

// Empty lines are kept so that positions still match the file: "a", CR LF, CR LF, "b" gives "a",
// "" and "b".
QStringList LineasDeTexto(const QString& texto) {
    QStringList lineas;
    QString actual;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lineas << actual;
            actual.clear();
            // The LF of a CR LF pair is stepped over here; otherwise it would end a second, empty
            // line and shift the later numbers.
            if (c == QLatin1Char('\r') && i + 1 < texto.size() && texto.at(i + 1) == QLatin1Char('\n')) ++i;
            continue;
        }
        actual += c;
    }
    if (!actual.isEmpty()) lineas << actual;
    return lineas;
}

QString LimpiaCampo(const QString& campo) {
    QString t = campo.trimmed();
    // The size test keeps a lone quote from being taken as both ends of a pair. Blanks inside the
    // quotes stay, as the trimming comes first.
    if (t.size() >= 2 && t.startsWith(QLatin1Char('"')) && t.endsWith(QLatin1Char('"'))) t = t.mid(1, t.size() - 2);
    return t;
}

namespace {

// The quantity written plainly ("." as decimal mark), or nothing when it is no number: digits
// with an optional sign and one decimal mark, a point or, unless it separates the fields, a comma.
std::optional<QString> CantidadDeCampo(const QString& campo, const QString& separador) {
    // One mark at most is allowed, so "1.234,5" is refused rather than read with a thousands mark,
    // while "12," and ",5" pass. An empty field fails, as at least one digit is needed.
    static const QRegularExpression conComa(QStringLiteral("^[-+]?(\\d+([.,]\\d*)?|[.,]\\d+)$"));
    static const QRegularExpression sinComa(QStringLiteral("^[-+]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    const QRegularExpression& forma = separador == QLatin1String(",") ? sinComa : conComa;
    if (!forma.match(campo).hasMatch()) return std::nullopt;
    QString t = campo;
    // From here "+1,5" becomes "1.5"; a minus sign is kept.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (t.startsWith(QLatin1Char('+'))) t.remove(0, 1);
    return t;
}

QString NombresDeCampos(const QString& codigoFormato) {
    if (codigoFormato == QLatin1String("CC")) return QStringLiteral("código y cantidad");
    if (codigoFormato == QLatin1String("C")) return QStringLiteral("código");
    return QStringLiteral("código, descripción y cantidad");
}

}  // namespace

// A line that is not blank ends in exactly one of the two lists. The checks run from field count
// to code to quantity, and the first that fails gives the only reason for that line.
LecturaImportacion LeeLineasImportacion(const QString& texto, const QString& codigoFormato, const QString& separador) {
    LecturaImportacion r;
    const QString formato = codigoFormato.trimmed().toUpper();
    // A format code other than "C" or "CC" is read as the three-field one.
    const int esperados = formato == QLatin1String("C") ? 1 : formato == QLatin1String("CC") ? 2 : 3;
    const QStringList lineas = LineasDeTexto(texto);
    for (int i = 0; i < lineas.size(); ++i) {
        const int numero = i + 1;
        const QString& linea = lineas.at(i);
        if (linea.trimmed().isEmpty()) continue;
        // Splitting by an empty separator would cut between characters, so the whole line is taken
        // as one field.
        QStringList campos = separador.isEmpty() ? QStringList{linea} : linea.split(separador);
        for (QString& c : campos) c = LimpiaCampo(c);
        const auto error = [&](const QString& motivo) { r.errores.push_back({numero, motivo}); };
        if (campos.size() < esperados) {
            error(QStringLiteral("faltan campos: se esperan ") + NombresDeCampos(formato));
            continue;
        }
        // Empty fields past the expected ones are accepted: with "CC", "A1;2;;" is good and
        // "A1;2;x" is not. The size check above keeps the start of this range within the list.
        if (std::any_of(campos.begin() + esperados, campos.end(), [](const QString& c) { return !c.isEmpty(); })) {
            error(QStringLiteral("sobran campos"));
            continue;
        }
        LineaImportada l;
        l.numero = numero;
        l.codigo = campos.at(0);
        if (l.codigo.isEmpty()) {
            error(QStringLiteral("falta el código"));
            continue;
        }
        if (esperados == 3) l.descripcion = campos.at(1);
        if (esperados > 1) {
            // The quantity is the last expected field: index 1 for two fields, 2 for three.
            const QString& campo = campos.at(esperados - 1);
            const std::optional<QString> cantidad = CantidadDeCampo(campo, separador);
            if (!cantidad) {
                error(QStringLiteral("la cantidad «") + campo + QStringLiteral("» no es un número"));
                continue;
            }
            l.cantidad = *cantidad;
        }
        r.lineas.push_back(l);
    }
    return r;
}

// The list is taken by value because it is sorted here; the stable sort keeps several reasons for
// one line in the order they were added. With 23 errors, 20 are written and the last line says 3
// more; an empty list gives an empty text.
QString MensajeLineasConError(std::vector<LineaConError> errores) {
    std::stable_sort(errores.begin(), errores.end(),
                     [](const LineaConError& a, const LineaConError& b) { return a.numero < b.numero; });
    constexpr int kMaximo = 20;
    QStringList partes;
    for (int i = 0; i < int(errores.size()) && i < kMaximo; ++i)
        partes << QStringLiteral("Línea %1: %2").arg(errores[i].numero).arg(errores[i].motivo);
    if (int(errores.size()) > kMaximo)
        partes << QStringLiteral("y %1 líneas más con errores").arg(int(errores.size()) - kMaximo);
    return partes.join(QLatin1Char('\n'));
}

QString MotivoArticuloInexistente(const QString& codigo) {
    return QStringLiteral("el artículo «") + codigo + QStringLiteral("» no existe");
}

QString MotivoSinCantidadEnCodigo() {
    return QStringLiteral("el código no trae la cantidad: este formato es para etiquetas de balanza");
}

}  // namespace voucher
