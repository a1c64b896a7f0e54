// Text and number services of the utility library. Conversions go through the runtime's VB
// conversions; anything they refuse becomes 0 so that callers never stop on a bad cell.
#include "common/UtilTexto.h"
#include "platform/db/Secrets.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Regional.h"
#include "platform/vb/Strings.h"
#include <QGuiApplication>
#include <QObject>
#include <QScreen>
#include <QWidget>
#include <QRegularExpression>

namespace {

bool IsBlank(const QString& text) { return vb::Trim(text).isEmpty(); }

// Only the ASCII digits count, so a sign, a blank or a decimal mark makes the answer false. An
// empty text is refused explicitly, since the loop alone would accept it.
bool AllDigits(const QString& text) {
    if (text.isEmpty()) return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9') return false;
    return true;
}

bool IsFillChar(QChar c) { return c == u' ' || c == QChar(0) || c == QChar(0xFF); }

}  // namespace

QString UtilTexto::TextoCampo(const vb::Variant& valor) const {
    if (vb::IsEmpty(valor) || vb::IsNull(valor)) return QString();
    try {
        return vb::CStr(valor);
    } catch (const vb::VbError&) {
        // A value that CStr refuses still yields the variant's own text, so a grid or form being
        // filled does not stop on it.
        return valor.toString();
    }
}

vb::Currency UtilTexto::TextoACurrency(const QString& texto) const {
    // Blank text is answered before the conversion, so an empty cell does not go through the
    // exception path. The other conversions below follow the same pattern.
    if (IsBlank(texto)) return vb::Currency();
    try {
        return vb::CCur(vb::Variant(texto));
    } catch (const vb::VbError&) {
        return vb::Currency();
    }
}

double UtilTexto::TextoADouble(const QString& texto) const {
    if (IsBlank(texto)) return 0.0;
    try {
        return vb::CDbl(vb::Variant(texto));
    } catch (const vb::VbError&) {
        return 0.0;
    }
}

int32_t UtilTexto::ValorEntero(const QString& texto) const {
    if (IsBlank(texto)) return 0;
    try {
        return vb::CLng(vb::Variant(texto));
    } catch (const vb::VbError&) {
        return 0;
    }
}

int16_t UtilTexto::ValorEnteroCorto(const QString& texto) const {
    if (IsBlank(texto)) return 0;
    try {
        // The target type sets the range: "40000" fits the 32 bits of ValorEntero but not the 16
        // bits here, so this one gives 0.
        return vb::CInt(vb::Variant(texto));
    } catch (const vb::VbError&) {
        return 0;
    }
}

// Works in one pass over sign, integer digits and decimals, copying accepted characters to
// `llano`. A plus sign and the group separators are checked but not copied, while the regional
// decimal separator is kept because the conversions expect it.
std::optional<QString> UtilTexto::NumeroIngresado(const QString& texto) const {
    const QChar decimal = vb::Regional().DecimalSeparator;
    const QChar grupo = vb::Regional().GroupSeparator;
    const QString t = vb::Trim(texto);
    int i = 0;
    QString llano;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        if (t[i] == u'-') llano += u'-';
        ++i;
    }
    // Integer digits: plain, or grouped in threes after a first group of one to three.
    int digitos = 0, enGrupo = -1;   // enGrupo: digits of the current group after a separator
    for (; i < t.size() && t[i] != decimal; ++i) {
        const QChar ch = t[i];
        if (ch.isDigit() && ch.unicode() < 128) {
            llano += ch;
            ++digitos;
            // enGrupo is -1 until the first separator, so digits are counted per group only after
            // one. A fourth digit in a group refuses the text.
            if (enGrupo >= 0 && ++enGrupo > 3) return std::nullopt;
        } else if (ch == grupo && grupo != decimal) {
            // A separator needs digits before it, at most three in the first group and exactly
            // three in each later one. With "." as separator, "1.234.567" passes while ".123" and
            // "1234.567" are refused.
            if (digitos == 0 || (enGrupo < 0 && digitos > 3) || (enGrupo >= 0 && enGrupo != 3)) return std::nullopt;
            enGrupo = 0;
        } else {
            return std::nullopt;
        }
    }
    // The last group has no separator after it to trigger the check above, so it is tested here:
    // "1.23" ends with enGrupo at 2 and is refused.
    if (enGrupo >= 0 && enGrupo != 3) return std::nullopt;
    int decimales = 0;
    if (i < t.size()) {
        llano += decimal;
        for (++i; i < t.size(); ++i) {
            if (!t[i].isDigit() || t[i].unicode() >= 128) return std::nullopt;
            llano += t[i];
            ++decimales;
        }
    }
    // Catches texts with no digit at all, such as "-" or a lone decimal separator. A separator
    // with digits on just one side is accepted.
    if (digitos + decimales == 0) return std::nullopt;
    return llano;
}

QString UtilTexto::MensajeNumeroIngresado() {
    return QStringLiteral("Ingrese un número, por ejemplo 1234") + vb::Regional().DecimalSeparator +
           QStringLiteral("56");
}

bool UtilTexto::EsNumerico(const QString& texto) const {
    try {
        return vb::IsNumeric(vb::Variant(texto));
    } catch (const vb::VbError&) {
        return false;
    }
}

QString UtilTexto::Rellena(const QString& texto, int ancho) const {
    const QString code = vb::Trim(texto);
    // A code that is too long comes back trimmed but whole, so callers cannot count on the result
    // having exactly `ancho` characters.
    if (code.size() >= ancho) return code;
    // Article, barcode and supplier codes are stored right-aligned; short codes are right-aligned
    // only when they are numbers ("   1"), voucher types and the like keep their letters first.
    if (ancho == 25 || AllDigits(code)) return code.rightJustified(ancho, u' ');
    return code.leftJustified(ancho, u' ');
}

QString UtilTexto::AjustaTexto(const QString& texto, int ancho) const {
    if (ancho <= 0) return QString();
    // The last argument makes leftJustified cut as well as fill: with a width of 4, "abcdef" gives
    // "abcd" and "ab" gives "ab" plus two blanks.
    return texto.leftJustified(ancho, u' ', true);
}

QString UtilTexto::AjustaAnchoNumero(const QString& texto, int ancho) const {
    return vb::Trim(texto).rightJustified(qMax(ancho, 0), u' ');
}

QString UtilTexto::QuitaCaracteres(const QString& texto, const QString& c1, const QString& c2,
                                   const QString& c3, const QString& c4) const {
    QString result = texto;
    // Each argument is removed as a whole string, one after the other, so an earlier removal can
    // create a match for a later one: taking "b" and then "ac" out of "abc" leaves nothing.
    for (const QString* c : {&c1, &c2, &c3, &c4})
        if (!c->isEmpty()) result.remove(*c, Qt::CaseSensitive);
    return result;
}

QString UtilTexto::Reemplaza(const QString& texto, const QString& que, const QString& porQue) const {
    // Qt finds an empty search text at every position, so without this test `porQue` would be
    // inserted between all the characters.
    if (que.isEmpty()) return texto;
    QString result = texto;
    return result.replace(que, porQue, Qt::CaseInsensitive);
}

int UtilTexto::CuentaPalabras(const QString& texto) const {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // Skipping empty parts keeps leading and trailing blanks from counting as words: " a  b "
    // gives 2.
    return static_cast<int>(texto.split(blanks, Qt::SkipEmptyParts).size());
}

QString UtilTexto::TerminaCarpeta(const QString& carpeta) const {
    if (carpeta.isEmpty()) return QString();
    QString folder = carpeta;
    folder.replace(u'\\', u'/');
    if (!folder.endsWith(u'/')) folder += u'/';
    return folder;
}

QString UtilTexto::TextoFijo(const QString& campo) const {
    // Only the end is shortened, so blanks at the start or inside the field stay. A field made up
    // entirely of fill becomes empty.
    qsizetype end = campo.size();
    while (end > 0 && IsFillChar(campo.at(end - 1))) --end;
    return campo.left(end);
}

namespace {
// Shared by LimpiaTexto and ConvierteTexto so that both agree on what a control character is. It
// also covers DEL (0x7F).
bool EsControl(QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F || c.unicode() == 0xFF; }
}  // namespace

QString UtilTexto::LimpiaTexto(const QString& texto) const {
    QString result;
    result.reserve(texto.size());
    for (QChar c : texto)
        if (!EsControl(c)) result += c;
    return result;
}

// Replaces one for one, so the length and the position of every other character are kept, unlike
// LimpiaTexto. A CR LF pair therefore becomes two blanks.
QString UtilTexto::ConvierteTexto(const QString& texto) const {
    QString result = texto;
    for (QChar& c : result)
        if (EsControl(c)) c = QLatin1Char(' ');
    return result;
}

// The sign and the decimal mark go too, so the digits of the decimals join the rest: "-1.234,50"
// becomes "123450".
QString UtilTexto::LimpiaNumero(const QString& texto) const {
    QString result;
    for (QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) result += c;
    return result;
}

bool UtilTexto::EsArrayControles(const QObject* control) const {
    // The test is for the presence of the property, not its value, so element 0 of an array counts
    // as well.
    return control != nullptr && control->property("Index").isValid();
}

bool UtilTexto::EstaEnLista(const QString& valor, const QStringList& lista) const {
    return lista.contains(valor, Qt::CaseInsensitive);
}

bool MismoTexto(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool MismoTexto(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

bool UnoDe(const QString& valor, std::initializer_list<const char*> lista) {
    for (const char* x : lista)
        if (MismoTexto(valor, x)) return true;
    return false;
}

// Only `codigo` is trimmed, so `otro` must be written without fill: "FC" matches a stored "FC  ",
// but a literal "FC  " would match nothing. CodigoEnLista has the same rule.
bool CodigoIgual(const QString& codigo, const char* otro) { return MismoTexto(codigo.trimmed(), otro); }

bool CodigoEnLista(const QString& codigo, std::initializer_list<const char*> lista) { return UnoDe(codigo.trimmed(), lista); }

int UtilTexto::DialogoError(const vb::VbError& error, int botones, const QString& rutina) const {
    // With no error pending, nothing is shown and the answer is 0, which is none of the three
    // button values.
    if (error.Number == 0) return 0;
    const QString routinePart = rutina.isEmpty() ? QString() : QStringLiteral(" - ") + rutina;
    const QString title = error.Source + routinePart + QStringLiteral(" Aviso al operador!!! ");
    // Any negative value asks for the default set of buttons.
    const int buttons = botones < 0 ? ui::vbAbortRetryIgnore : botones;
    const int answer = ui::Op().ErrorDialog(error, buttons, rutina, title);
    if (answer == ui::vbRetry || answer == ui::vbIgnore) return answer;
    return ui::vbAbort;
}

QString UtilTexto::EncriptaClave(const QString& clave) const {
    return secrets::ProtectToBase64(clave);
}

QString UtilTexto::DesencriptaClave(const QString& almacenada) const {
    // Blank text means no stored password and is answered without calling the decryption. A text
    // that cannot be decrypted also ends as "", so callers cannot tell the two cases apart.
    if (vb::Trim(almacenada).isEmpty()) return QString();
    try {
        return secrets::UnprotectFromBase64(vb::Trim(almacenada)).value_or(QString());
    } catch (const vb::VbError&) {
        return QString();  // no usable key for this user
    }
}

void UtilTexto::PreparaFormulario(QWidget* formulario, int modo) const {}

void UtilTexto::CentraFormulario(QWidget* formulario, bool) const {
    if (!formulario) return;
    const QWidget* padre = formulario->parentWidget();
    QScreen* pantalla = padre ? padre->screen() : nullptr;
    if (!pantalla) pantalla = QGuiApplication::primaryScreen();
    if (!pantalla) return;
    // The frame rectangle includes the title bar and borders, and move() places a window by its
    // frame's corner, so the window is centred as the operator sees it.
    QRect marco = formulario->frameGeometry();
    marco.moveCenter(pantalla->geometry().center());
    formulario->move(marco.topLeft());
}

namespace {
bool gPunteroOcupado = false;   // the busy pointer is on (one override, however many 1s)
}

void UtilTexto::PunteroOcupado(int modo) const {
    // Qt stacks override cursors and each one needs its own restore. The flag keeps at most one
    // from here on the stack, so repeated calls stay balanced; modes other than 0 and 1 are
    // ignored.
    if (modo == 1 && !gPunteroOcupado) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        gPunteroOcupado = true;
    } else if (modo == 0 && gPunteroOcupado) {
        QGuiApplication::restoreOverrideCursor();
        gPunteroOcupado = false;
    }
}
