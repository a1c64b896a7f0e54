// The database server's clock as the program's "now", the commit of transactions a save left
// open on the main connection, and the last day of a month.
#pragma once
#include <QDateTime>
#include <QString>
#include <cstdint>

namespace ModGlobal {

// Now as the main database server sees it, in whole seconds. When the server does not answer:
// the FECHAOPERHASTA setting when the operating date is in use (UTILIZARFECHADIA) and it holds a
// date, otherwise the computer's clock. Never raises.
QDateTime FechaHoraServidor();

// Commits every transaction still open on the main connection and notes in VQERR.LOG how many
// it committed, so that a forgotten rollback leaves a trace. A failed commit is shown with the
// server's text. Never raises.
void ConfirmaTransaccionesAbiertas();

// The last day (28 to 31) of the month; month 13 is January of the next year. Texts that are no
// number raise VB error 13.
int16_t UltimoDiaDelMes(const QString& Mes, const QString& Anio);

}  // namespace ModGlobal
