// The accounting module's date, letter and numbering services: whether a date lies in the
// operating period of the settings, the letter (A, B or C) of a sales voucher from the company's
// and the customer's VAT conditions, the booklets and next number of a voucher type, the checks of
// a typed branch, letter and number, the booklet's last-number bookkeeping, and the register type
// and number of an accounting entry. Only the bookkeeping writes, and only what the caller asks.
#pragma once
#include "platform/vb/Variant.h"
#include <QDateTime>
#include <QString>
#include <cstdint>

namespace ado {
class Recordset;
}

namespace ast {

// True when Fecha lies between "FECHAOPERDESDE" and "FECHAOPERHASTA", both inclusive, each bound
// at 00:00 of its day. A setting that is no date is named in a message and counts as the zero
// date (30/12/1899).
bool ValidaFechaOperativa(const QDateTime& Fecha);

// "C" unless the company's condition is 1; then "A" for customer conditions up to 2, "B" for
// others; condition 5 gives "B" before 01/07/2021 and "A" from then on, by the server's clock.
// Conditions count by their leading number (blank or none: 0).
QString ObtieneLetraCpte(const QString& CondIvaEmpresa, const QString& CondIvaCliente);

// ---- numbering ----

// Control number (TALONARIO) of the booklet chosen or validated last; 0 at start.
extern int16_t gTalonario;

// Whether MV_ASIENTOS holds lines of the voucher key (of the account when Cuenta is not empty);
// when it does, Asiento becomes month "00" + " - " + entry "000000". "OC" never counts.
bool ExisteAsiento(const QString& TC, const QString& Sucursal, const QString& Numero, const QString& Letra,
                   QString& Asiento, const QString& Cuenta, const vb::Variant& ConNolock);
// Whether the voucher's accounting entry has a line on a customer account (view type "CL").
bool AsientoTieneCuentaCliente(const QString& TC, const QString& Sucursal, const QString& Numero,
                               const QString& Letra);

// The booklet a new voucher of the type takes (by user, business unit, letter and branch; a
// leading "*" on the branch or the letter asks for booklets of that branch or letter): its branch
// "0000", counter "00000000", upper limit and permission to change the number, its control number
// in gTalonario. No booklet at all: "1", "1", "X". Every booklet used up: a message, outputs kept.
void Obtener_Nro_Comprobante_Contable(const QString& TC, QString& Sucursal, QString& Numero, QString& Letra,
                                      bool& ModificaNumeracion, const QString& FechaComprobante,
                                      const QString& UNegocio, QString& NroHasta);

// Whether the branch may issue the type (branch "9900" always; an external type always); with a
// letter, Numero receives the booklet's next number, moved past the entries when Verifica. With
// a business unit, a booklet of another unit is refused with a message.
bool ValidaSucursalCpte(const QString& Codigo, const QString& Sucursal, const QString& Letra, QString& Numero,
                        bool Verifica, const QString& UNegocio);
// Whether the letter (empty: "X", written back) and number are acceptable for the booklets of the
// branch; sets gTalonario to the booklet whose range covers the number. Mensaje gets the reason.
bool ValidaNumeracionCpte(const QString& Codigo, const QString& Sucursal, const QString& Numero, QString& Letra,
                          QString& Mensaje, const QString& Fecha);

// Moves the booklet of the type's numbering alias on to Numero (the number used plus one), only
// forward, and for booklets that keep control rows records the number used in V_MV_CTROL_CPTE.
// GeneraSentencia: the statements come back in SentenciaSQL for the caller's batch; otherwise the
// booklet row is written at once. TC comes back as the caller passed it.
void ActualizaUltimoNroCpte(QString& TC, const QString& Sistema, const QString& Sucursal, const QString& Numero,
                            QString& Letra, bool GeneraSentencia, QString& SentenciaSQL, bool RegistraControl = false,
                            bool SinActualizar = false);
// The type under whose booklets TC is numbered: the setting "NUM_" + TC, or TC itself.
QString ObtieneTCNumeracion(const QString& TC);

// The branch, number and letter a new voucher of the type is to carry: the booklet's candidate,
// moved past what the table the type's vouchers leave rows in already holds (when Verificar).
// Nothing is reserved. TC comes back as the caller passed it.
void Obtener_Nro_Comprobante(QString& TC, QString& Sucursal, QString& Numero, QString& Letra,
                             bool& ModificaNumeracion, bool Verificar, const QString& Fecha, const QString& UNegocio,
                             bool SinAlias);

// ---- accounting entries ----

// The sub-journal of the voucher type; four blanks when it has none or it does not exist.
QString ObtieneTipoRegCont(const QString& TC);
// The next free entry number of the month, period and register type, past the numbers the
// cost-centre rows already use.
int32_t ObtieneNroAsiento(const vb::Variant& MesOperativo, const vb::Variant& Periodo, const vb::Variant& TipoReg);

// Whether the sales voucher TC + IdComprobante is stored in V_MV_CPTE. With Registro, that
// recordset is closed first and left open on the voucher's row (or on an empty result). Errors go
// to the operator with abort, retry and ignore; abort answers what was found so far.
bool ExisteComprobante(const QString& TC, const QString& IdComprobante, ado::Recordset* Registro = nullptr);

}  // namespace ast
