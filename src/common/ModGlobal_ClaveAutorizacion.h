// The supervisor's manual key for an approval request: derived digit by digit from the PIN the
// dialog shows and the installation's four-digit authorisation constant. The constant is kept
// only as a salted hash, so a typed key is checked by deriving the constants that would give it.
#pragma once
#include <QString>
#include <QStringList>

namespace ModGlobal {

// The key expected for the PIN Pin1-Pin2: for each half, per position the absolute difference
// between the PIN's digit and the constant's digit (a non-digit counts as 0); the half of Pin2,
// "-", the half of Pin1.
QString ClaveAutorizacion(const QString& Pin1, const QString& Pin2, const QString& Constante);

// Every four-digit constant for which the PIN Pin1-Pin2 gives the key Clave1-Clave2 (at most 16);
// none when the PIN or a key half is not four digits.
QStringList ConstantesPosibles(const QString& Pin1, const QString& Pin2, const QString& Clave1,
                               const QString& Clave2);

// True when the typed key Clave1-Clave2 is the one the stored constant (a salted hash) gives for
// the PIN; a blank or malformed setting accepts no key.
bool ClaveManualValida(const QString& Pin1, const QString& Pin2, const QString& Clave1, const QString& Clave2,
                       const QString& ConstanteGuardada);

}  // namespace ModGlobal
