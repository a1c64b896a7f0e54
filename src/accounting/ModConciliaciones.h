// The reconciliation guard of accounting batches: reads the entry lines a batch of statements
// would insert or delete in MV_ASIENTOS from their text and refuses the batch when one falls on
// the account and inside the days of a finished reconciliation (VT_CUENTAS_CONC). It changes
// nothing; the caller abandons its batch on a refusal.
#pragma once
#include <QString>
#include <QStringList>

namespace ModConciliaciones {

// True when no examined line lies in a finished reconciliation. EsAlta: only the entry-line
// INSERTs are examined; otherwise EsModificacion chooses the replacement passes (true) or the
// delete pass (false). A refusal, or an unexpected error not retried, answers false after the
// operator has been told.
bool ValidaConciliaciones(const QStringList& ListaDeSentencias, bool EsAlta, bool EsModificacion);

// The 1-based position of Nombre among the trimmed pieces of Texto split at Separador (case
// ignored); the number of pieces when none equals it; 0 for a blank text.
long PosicionEnLista(const QString& Texto, const QString& Nombre, const QString& Separador);

}  // namespace ModConciliaciones
