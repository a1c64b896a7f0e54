// The shared error routine of the main module and the pieces both error routines share: the box
// text and title, the operator's answer as a word, the line appended to VQERR.LOG, and the
// temporary and program folders.
#pragma once
#include "platform/vb/VbError.h"
#include <QString>
#include <optional>

namespace ModGlobal {

// Shows the error (abort, retry, ignore with the critical icon unless `botones` says otherwise),
// logs it in ArchivoErrores() and returns the answer; 0 and no box for error number 0.
int ProcesaError(const vb::VbError& error, std::optional<int> botones = std::nullopt,
                 std::optional<QString> rutina = std::nullopt);

// The temporary folder of the program's files and of the error log: TMP when TEMP is set,
// otherwise the computer's temporary folder; always ends with "/".
QString TempFolder();
// The error log every routine of the main module appends to: VQERR.LOG in TempFolder().
QString ArchivoErrores();

}  // namespace ModGlobal

namespace ado {
struct Error;
}

namespace errorlog {

// Button set when the caller gives none: abort, retry, ignore and the critical icon.
constexpr int kBotonesError = 18;

// Source of the errors the data layer raises.
constexpr const char* kOrigenDatos = "kr_db";
// The description the operator reads: a database error in a Spanish sentence with the engine's
// text as its detail; any other error's description unchanged.
QString DescripcionParaOperador(const vb::VbError& error);
QString DescripcionParaOperador(const ado::Error& error);
QString Mensaje(const vb::VbError& error);
// " - " + routine, or the empty text when the caller named none.
QString ParteRutina(const std::optional<QString>& rutina);
// The error's source, or the program's own name for errors that carry none.
QString Origen(const vb::VbError& error);
QString PalabraRespuesta(int respuesta);
// The log line without its line end; the date and time come from vb::Now().
QString Linea(const QString& parteRutina, const QString& mensaje, int respuesta);
// Appends the line with CR LF in Windows-1252; false when the file cannot be written.
bool AgregaLinea(const QString& archivo, const QString& linea);
// The program folder, the one place its files are looked for: KR_HOME, else the per-user data
// folder of the program; with forward slashes and ending with "/".
QString CarpetaPrograma();

}  // namespace errorlog
