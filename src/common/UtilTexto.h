// Text and number services shared by the whole program: null-safe field text, lenient number
// conversions, the stored form of codes, small text tools, the error dialog and the stored
// form of passwords, and the window helpers (centring, the busy pointer). Every instance behaves
// the same; the busy pointer is one for the whole program.
#pragma once
#include "platform/ui/Operator.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"
#include <QString>
#include <QStringList>
#include <cstdint>
#include <initializer_list>
#include <optional>

class QObject;
class QWidget;

class UtilTexto {
public:
    // Code width used when a caller gives none.
    static constexpr int AnchoCodigo = 4;

    // A field's value as text (numbers and dates in regional form); Null and Empty give "".
    QString TextoCampo(const vb::Variant& valor) const;

    // Conversions of a text written in the regional form. A blank text, a text that is no
    // number and a number out of range all give 0.
    vb::Currency TextoACurrency(const QString& texto) const;
    double TextoADouble(const QString& texto) const;
    int32_t ValorEntero(const QString& texto) const;
    int16_t ValorEnteroCorto(const QString& texto) const;
    bool EsNumerico(const QString& texto) const;

    // A quantity or amount the operator typed, in the regional form only ("1.234,56", "3.600",
    // "-0,5", ",5"): the same number written plainly ("1234,56"), ready for the conversions
    // above. Nothing for a blank text or one that is no such number: letters ("abc", "2x"), the
    // other region's marks ("3,600.50"), grouping that is not in threes ("2.5"), an exponent.
    std::optional<QString> NumeroIngresado(const QString& texto) const;
    // What the operator is told when NumeroIngresado refuses a text.
    static QString MensajeNumeroIngresado();

    // The stored form of a code: trimmed; as long as the width or longer: unchanged; width 25
    // right-aligned with blanks; any other width right-aligned when all digits ("   1"),
    // otherwise left-aligned ("FC  ").
    QString Rellena(const QString& texto, int ancho = AnchoCodigo) const;
    // The text left-aligned in exactly `ancho` characters: filled with blanks or cut.
    QString AjustaTexto(const QString& texto, int ancho) const;
    // An amount text right-aligned in a column of `ancho` characters; a longer one is not cut.
    QString AjustaAnchoNumero(const QString& texto, int ancho) const;

    // The text without any occurrence of the given characters (empty ones are ignored).
    QString QuitaCaracteres(const QString& texto, const QString& c1, const QString& c2 = QString(),
                            const QString& c3 = QString(), const QString& c4 = QString()) const;
    // Every occurrence of `que` replaced by `porQue`, letter case ignored.
    QString Reemplaza(const QString& texto, const QString& que, const QString& porQue) const;
    // Number of blank-separated words (0 for a blank text).
    int CuentaPalabras(const QString& texto) const;
    // The folder with "/" separators ending in "/"; an empty folder stays empty.
    QString TerminaCarpeta(const QString& carpeta) const;
    // A fixed-width field's text without its trailing fill (blanks, NUL and character 255).
    QString TextoFijo(const QString& campo) const;
    // The text without control characters (NUL, 255, tabs, line breaks); blanks are kept.
    QString LimpiaTexto(const QString& texto) const;
    // The text on one line: every control character (NUL, 255, tabs, line breaks) becomes one blank.
    QString ConvierteTexto(const QString& texto) const;
    // A typed number without its separators: only the digits 0-9 are kept.
    QString LimpiaNumero(const QString& texto) const;

    // True when the control is an element of a control array (it carries an "Index" property).
    bool EsArrayControles(const QObject* control) const;
    // True when `valor` equals one of the texts, letter case ignored.
    bool EstaEnLista(const QString& valor, const QStringList& lista) const;

    // Shows the error with the routine name through the operator. Answers ui::vbRetry (4),
    // ui::vbIgnore (5) or ui::vbAbort (3) for anything else.
    int DialogoError(const vb::VbError& error, int botones = ui::vbAbortRetryIgnore,
                     const QString& rutina = QString()) const;

    // Stored form of a password (per-user protection, base64) and its reverse. The reverse of a
    // text that is not a stored form of this user gives "".
    QString EncriptaClave(const QString& clave) const;
    QString DesencriptaClave(const QString& almacenada) const;

    // Window preparation hook called by forms at load; nothing depends on it.
    void PreparaFormulario(QWidget* formulario, int modo = 1) const;
    // Puts the window's centre on the centre of the screen that holds its parent (the primary
    // screen when it has none). The flag is kept for the callers and changes nothing.
    void CentraFormulario(QWidget* formulario, bool Flag = false) const;
    // Mode 1 shows the busy mouse pointer over the whole program, mode 0 the pointer it replaced.
    // Several 1s in a row need a single 0; a 0 without a 1 does nothing.
    void PunteroOcupado(int modo) const;
};

// One instance for the files that use the services often.
inline constexpr UtilTexto kTexto{};

// Comparisons with letter case ignored, as the program tests voucher types, flags and settings.
// A code is compared without the blanks that fill its stored form ("FC  " is "fc"); the
// literals are Latin-1.
bool MismoTexto(const QString& a, const QString& b);
bool MismoTexto(const QString& a, const char* b);
bool UnoDe(const QString& valor, std::initializer_list<const char*> lista);
bool CodigoIgual(const QString& codigo, const char* otro);
bool CodigoEnLista(const QString& codigo, std::initializer_list<const char*> lista);
