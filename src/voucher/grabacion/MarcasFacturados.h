// The save's builders of the marks a voucher leaves on what it bills: the credited bonus vouchers,
// the invoiced mutual-aid vouchers and their accounting entry, the invoiced work-order tasks and
// the work orders applied to the invoice. Each appends its statements to the save's list; none
// runs anything. The text forms serve the window's procedures of the same names.
#pragma once
#include <QString>
#include <QStringList>
#include <vector>

namespace vb {
class Currency;
}

namespace grillas {
class Grilla;
}

namespace voucher {

struct CpteAGrabar;
class GrabacionCpte;

// One entry: an UPDATE per bonus-credit line whose key (column 5, "book|day") holds a day,
// stamping that day's vouchers not yet credited with the credit note IdNC.
void MarcaBonosFacturados(const CpteAGrabar& cpte, GrabacionCpte& g, QStringList& ListaDeSentencias);
QString TextoMarcaBonos(const grillas::Grilla& Otros, const QString& IdNC);

// One entry (empty when the grid holds no "Mutual" line): the stamp of the mutual-aid vouchers of
// the grid with the voucher's identifier, only where still pending. Sets mMutualesFacturadas and
// keeps the distinct ids in g.MutualesMarcadas.
void MarcaMutualesFacturadas(const CpteAGrabar& cpte, GrabacionCpte& g, QStringList& ListaDeSentencias);
// The ids of the "Mutual" lines in grid order (a text that is not a whole number is left out).
std::vector<qlonglong> IdsMutuales(const grillas::Grilla& Otros);
QString TextoMarcaMutuales(const std::vector<qlonglong>& Ids, const QString& Factura);

// The mutual-aid entry (debit "CuentaMutualesAImputar", credit "CuentaMutualesAFacturar", both for
// the voucher's total) with its booklet statements as one entry, then an empty one. Nothing when
// "TCMUTUALES" or an account setting is empty; the entry's voucher stays in mTCMutual & c.
void GeneraAsientoMutuales(const CpteAGrabar& cpte, GrabacionCpte& g, QStringList& ListaDeSentencias);

// One entry each: the tasks of the task lines stamped with the invoice's number; the work orders
// of the lines applied to the invoice, finished and their tasks stamped.
void MarcaTareasFacturadas(const CpteAGrabar& cpte, GrabacionCpte& g, QStringList& ListaDeSentencias);
void AplicaOrdenesTrabajoFacturadas(const CpteAGrabar& cpte, GrabacionCpte& g, QStringList& ListaDeSentencias);
QString TextoMarcaTareas(const grillas::Grilla& Otros, const QString& NroFactura);
QString TextoAplicaOrdenes(const grillas::Grilla& Otros, const QString& Cuenta, const QString& TC,
                           const QString& NroFactura);

// The INSERT of one MV_APLICACION row through the save's application table: the voucher TC
// SucNroLetra of the account applies the voucher TCOrigen Origen for Importe.
QString SentenciaAplicacion(const QString& Cuenta, const QString& TC, const QString& SucNroLetra,
                            const QString& TCOrigen, const QString& Origen, const vb::Currency& Importe);

// The mutual-aid ids of ids whose FACTURA is not Factura on the connection, inside the save's
// open transaction (another station's invoice stamped them first).
std::vector<qlonglong> MutualesNoMarcadas(const std::vector<qlonglong>& Ids, const QString& Factura);

}  // namespace voucher
