// The state of one load from the customer's pending documents, handed from stretch to stretch of
// TbrCargaCpte_ButtonClick, and the runner of a stretch's steps under the action's error trap.
#pragma once
#include "platform/db/Ado.h"
#include "platform/vb/VbError.h"
#include <QString>
#include <vector>

namespace voucher {

struct CargaPendiente {
    int Boton = 0;
    QString CuentaCliente;          // the CUENTA box, trimmed
    QString TCElegido;              // the list kind, then the picked document's type
    QString FiltroConsulta;         // the extra condition of the candidate list
    QString IdCpteElegido;          // point of sale (4), number (8), letter (1)
    QString IdComplementoElegido;
    ado::Recordset RsCpteElegido;   // the picked document's header row
    QString FiltroTareas;           // the tasks of a work order billed task by task
    bool Termina = false;           // a step ended the action (a refusal, an early exit, an abort)
};

// Runs the steps under the load's trap ("TbarCargaCpte": the progress window closed first; retry
// runs the step again, ignore goes on). False when a step set c.Termina or the operator aborted
// (c.Termina is then set too).
bool PasosCarga(CargaPendiente& c, const std::vector<vb::TrappedStep>& pasos);

// A field of the picked document's row as text (Null: empty), and as a truth value (Null: false).
QString TextoDe(ado::Recordset& rs, const char* campo);
bool VerdaderoDe(ado::Recordset& rs, const char* campo);

// A condition appended to a filter: " AND " between (nothing when the filter is empty), or the
// lower-case form: " and " between, one blank when the filter is empty.
void AgregaCondicion(QString& Filtro, const QString& Condicion);
void AgregaCondicionMinuscula(QString& Filtro, const QString& Condicion);

}  // namespace voucher
