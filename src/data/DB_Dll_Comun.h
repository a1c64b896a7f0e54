// Small helpers the data-access object's files share: the error dialog its traps call, the
// null-safe text of a field, case-blind text tests and the statements of the single-row reads.
#pragma once
#include "common/UtilTexto.h"
#include "data/ModGlobal_SQL.h"
#include "platform/db/Ado.h"
#include "platform/vb/VbError.h"
#include <QString>
#include <functional>

class DB_Dll;

namespace dbdll {

// The error dialog of the traps (abort, retry, ignore): the operator's answer. A lost connection
// of `db` gets the one box of the loss instead (DB_Dll::RespuestaConexionPerdida).
int DialogoError(DB_Dll& db, const vb::VbError& error, const QString& rutina);
// A field's value as text, the empty text for Null or Empty.
inline QString TextoNulo(const vb::Variant& value) { return UtilTexto().TextoCampo(value); }

// Whether `what` is in `text`, letter case ignored as Qt ignores it. A save's batch is long:
// candidates are found by the first character in its two cases, where no other character folds
// to it (the Kelvin sign folds to k, the long s to s: those take the general search).
inline bool Contiene(const QString& text, const QString& what) {
    if (what.isEmpty()) return true;
    const QChar first = what.front();
    const char16_t lo = first.toLower().unicode(), up = first.toUpper().unicode();
    if (first.unicode() >= 128 || lo == u'k' || lo == u's') return text.contains(what, Qt::CaseInsensitive);
    const QStringView rest = QStringView(what).mid(1);
    const QChar* s = text.constData();
    for (qsizetype i = 0, last = text.size() - what.size(); i <= last; ++i) {
        const char16_t c = s[i].unicode();
        if ((c == lo || c == up) && QStringView(s + i + 1, rest.size()).compare(rest, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}
inline QString QuitaAdmin(const QString& text) {
    if (!text.contains(QLatin1Char('@'))) return text;   // no "@Admin_" in it
    QString out = text;
    return out.remove(QStringLiteral("@Admin_"), Qt::CaseInsensitive);
}

// One key of a settings table read through `db`: a single blank when it has no row, "1" for a
// blank THEME, the empty text when a step fails and `respuesta` (the error box) is not Ignore.
QString LeeClave(DB_Dll& db, const QString& Tabla, const QString& Clave, QString& ValorAux,
                 const std::function<int(const vb::VbError&)>& respuesta);

// The statements of the existence tests and of DatosTabla, as sent before any rewriting.
QString SentenciaExisteEnTablaST(const QString& Tabla, const QString& ValorBuscado, const QString& Campo,
                                 int Tipodato, const QString& Condicion);
QString SentenciaExisteEnTabla(const QString& Tabla, const QString& ValorBuscado, const QString& Campo,
                               int Tipodato, const QString& Condicion);
QString SentenciaDatosTabla(const QString& Tabla, const QString& ValorBuscado, const QString& Campo,
                            int Tipodato, const QString& Condicion, bool UsaTrim);
// The ALTER TABLE of AddField; the default's constraint only when a default is given.
QString SentenciaAddField(const QString& Tabla, const QString& Campo, const QString& Tipo, bool PermiteNulos,
                          const vb::Variant& ValorDefault);
// The number at the start of a text (VB's Val) written back with "." and no blanks.
QString NumeroSQL(const QString& texto);

}  // namespace dbdll
