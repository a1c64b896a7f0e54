// Writes to the main database in one transaction (a statement list or one SQL text, committed or
// rolled back by a statement of its own, failures recorded in AUX_ERR; or a batch sent and ended
// in two steps by a procedure that tells its own refusals), the typed field pairs of the article
// save, and the operator's explanation of a save that failed.
#pragma once
#include "platform/db/Ado.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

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

// A batch of statements in a transaction of its own on the main connection, as a procedure that
// sends it in one trapped step and ends it in the next (each retried by itself) writes it. Unlike
// the script runners above it records nothing in AUX_ERR and shows nothing: the caller tells the
// operator of the refusal it reads.
class LoteEnTransaccion {
public:
    // The first error a statement left on the main connection's error list.
    struct Rechazo {
        long nativo = 0;
        QString descripcion;
    };

    // Sends one text: "BEGIN TRANSACTION", CR LF, then every statement, each followed by CR LF
    // (empty ones give empty lines), and keeps the first error it left.
    void Envia(const QStringList& Sentencias);
    // Sends "ROLLBACK TRANSACTION" after a refused batch, "COMMIT TRANSACTION" otherwise; a COMMIT
    // the server refused leaves the transaction open, so it is rolled back and its error kept.
    void Termina();
    // Rolls back a batch sent and never ended (the error routine left the procedure between the
    // two steps); answers whether it had to.
    bool Abandona();

    // Sent and committed.
    bool Grabado() const { return grabado_; }
    const std::optional<Rechazo>& Rechazado() const { return rechazo_; }

private:
    bool abierta_ = false;
    bool grabado_ = false;
    std::optional<Rechazo> rechazo_;
};

// Adds (Campo, Valor) to the statement builders' pair list, the value typed by the column's type
// in `rs`. Brackets are removed from `Campo` (the caller's variable too).
void CargaCamposTecnico(ado::Recordset& rs, QString& Campo, QString& Valor, bool Primero);

// Explains a failed save to the operator from the current error and the main connection's error
// list (conversion, NULL not allowed, duplicate key) and answers 0; anything else goes to the
// error routine, whose retry (4), ignore (5) or abort (3) is passed on.
int16_t MuestraErrorGrabacion(const vb::VbError& Error, const vb::Variant& Campo);

}  // namespace ModGlobal
