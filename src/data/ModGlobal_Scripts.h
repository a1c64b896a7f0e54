// Writes to the main database in one transaction (a statement list or one SQL text, committed or
// rolled back by a statement of its own, failures recorded in AUX_ERR), the typed field pairs of
// the article save, and the operator's explanation of a save that failed.
#pragma once
#include "platform/db/Ado.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"
#include <QString>
#include <QStringList>
#include <cstdint>

namespace ModGlobal {

// Runs the non-blank statements as one batch opened by BEGIN TRANSACTION, then commits or (on
// any database error, a lost connection or a failed commit) rolls back, records the failure in
// AUX_ERR and, with `Mostrar`, shows the errors. 2627 / 547 are not shown when accepted.
// With nothing to run nothing is sent and only `Fallo` is touched (set false).
void GActualizarDatoScript(QStringList& Sentencias, bool& Fallo, int32_t& ErrorNativo, bool AceptaDuplicado,
                           bool AceptaReferencia, QString& Script, QString& TextoError, bool Mostrar);

// The same for one SQL text; `SQL` holds the last statement sent on return. The first error is
// always shown on failure.
void gActualizarDatosScript2(QString& SQL, bool& Fallo, int32_t& ErrorNativo);

// Adds (Campo, Valor) to the statement builders' pair list, the value typed by the column's type
// in `rs`. Brackets are removed from `Campo` (the caller's variable too).
void CargaCamposTecnico(ado::Recordset& rs, QString& Campo, QString& Valor, bool Primero);

// Explains a failed save to the operator from the current error and the main connection's error
// list (conversion, NULL not allowed, duplicate key) and answers 0; anything else goes to the
// error routine, whose retry (4), ignore (5) or abort (3) is passed on.
int16_t MuestraErrorGrabacion(const vb::VbError& Error, const vb::Variant& Campo);

}  // namespace ModGlobal
