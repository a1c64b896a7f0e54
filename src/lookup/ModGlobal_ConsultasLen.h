// The lookup column-width file CONSULTASLEN.VQD: one line per lookup key, "key","w1|w2|…|", widths
// in twips. Reading the widths of a key and rewriting the file through CONSULTASLEN.AUX so the
// other keys' lines stay as they were.
#pragma once
#include <QString>
#include <functional>

namespace ModGlobal {

inline QString NombreArchivoAnchos() { return QStringLiteral("CONSULTASLEN.VQD"); }
inline QString NombreArchivoAnchosAux() { return QStringLiteral("CONSULTASLEN.AUX"); }

// The program folder ending in "/" (where both files live unless a caller names another folder).
QString CarpetaAnchos();

// Applies the widths stored under `clave` (letter case ignored) to columns 1..`columnas`, line by
// line, so the last matching line counts. A widths text with fewer entries than columns stops the
// reading at the first missing entry. False when the file does not exist.
bool LeeAnchos(const QString& carpeta, const QString& clave, int columnas,
               const std::function<void(int columna, double ancho)>& aplica);

// A width as the list window writes it: a single-precision number with the regional separator.
QString TextoAncho(double twips);
// A stored width back as a number; accepts "." and the regional separator alike.
double ValorAncho(const QString& texto);

// Rewrites the file with `anchos` under `clave` on its last line, keeping every other key's line
// in order. Throws VbError when a step fails (the work file may then remain).
void ReescribeAnchos(const QString& carpeta, const QString& clave, const QString& anchos);

// The main module's entry for fixed widths: the rewrite with every failing step passed over.
void ActualizaConsultasLen(const QString& Clave, const QString& Anchos);

}  // namespace ModGlobal
