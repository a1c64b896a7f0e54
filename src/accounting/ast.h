// The accounting module's date, letter and numbering services: whether a date lies in the
// operating period of the settings, the letter (A, B or C) of a sales voucher from the company's
// and the customer's VAT conditions, the booklets and next number of a voucher type, the checks of
// a typed branch, letter and number, the booklet's last-number bookkeeping, the register type
// and number of an accounting entry, the accounts its taxes, retentions and means of payment book
// on, its reversal, the chart-of-accounts levels, a voucher's open balance, and the banks,
// chequebooks and cheques of a payment. Only the bookkeeping writes, and only what the caller asks.
#pragma once
#include "platform/vb/Currency.h"
#include "platform/vb/Variant.h"
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <utility>

namespace ado {
class Recordset;
}

namespace ast {
namespace numeracion {
class TalonariosCpte;
}


// True when Fecha lies between "FECHAOPERDESDE" and "FECHAOPERHASTA", both inclusive, each bound
// at 00:00 of its day. A setting that is no date is named in a message and counts as the zero
// date (30/12/1899).
bool ValidaFechaOperativa(const QDateTime& Fecha);

// "C" unless the company's condition is 1; then, when the customer's condition has the tax
// agency's code (TA_CONDIVA.CODIGO_AFIP), "A" for the agency's codes 1, 6, 13 and 16 and "B" for
// the others; without it, "A" for customer conditions up to 2, "B" for others, and condition 5
// "B" before 01/07/2021 and "A" from then on, by the server's clock. Conditions count by their
// leading number (blank or none: 0).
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
// Leidos: the booklets of the numbering type already read by the caller (used when of that
// type; otherwise they are read here).
void ActualizaUltimoNroCpte(QString& TC, const QString& Sistema, const QString& Sucursal, const QString& Numero,
                            QString& Letra, bool GeneraSentencia, QString& SentenciaSQL, bool RegistraControl = false,
                            bool SinActualizar = false, const numeracion::TalonariosCpte* Leidos = nullptr);
// The statements that follow an entry numbered Numero in the booklet of TC: the booklet (under
// the system VT_TA_CPTE gives the type) moved on to the number after it, and its control row,
// as ActualizaUltimoNroCpte writes them for a batch; empty when the booklet does not apply.
QString SentenciasSiguienteNro(const QString& TC, const QString& Sucursal, const QString& Numero, const QString& Letra);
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
// cost-centre rows and the saves already use.
int32_t ObtieneNroAsiento(const vb::Variant& MesOperativo, const vb::Variant& Periodo, const vb::Variant& TipoReg);
// While one lives (a save), ObtieneNroAsiento answers the same month, period and register type
// asked again with what it read, as long as the main connection wrote nothing since to the
// entries, the cost-centre entries or the numbers taken: a save's steps ask it more than once
// before any of the save's rows is written.
class NumerosDeAsientoUnaVez {
public:
    NumerosDeAsientoUnaVez();
    ~NumerosDeAsientoUnaVez();
    NumerosDeAsientoUnaVez(const NumerosDeAsientoUnaVez&) = delete;
    NumerosDeAsientoUnaVez& operator=(const NumerosDeAsientoUnaVez&) = delete;
};

// ---- numbers taken by a save ----
// MV_NUMEROS_TOMADOS holds one row per entry number and automatic lot number a save used, keyed
// by series and number: a second station that read the same highest number is refused by the key.
// The series of an entry number: "ASIENTO period/month/register type" (numbers as integers, the
// register type trimmed).
QString SerieAsiento(const QString& Periodo, const QString& Mes, const QString& TipoReg);
inline const QString kSerieLote = QStringLiteral("LOTE");
// The series of a voucher number that only the entries record (a "CMV" cost voucher): "CPTE
// type/branch/letter" (the branch as an integer).
QString SerieComprobante(const QString& TC, const QString& Sucursal, const QString& Letra);
// The highest number of the series taken so far (0 when none).
int32_t UltimoNumeroTomado(const QString& Serie);
// The statement UltimoNumeroTomado reads with; in parentheses for another statement's column.
QString SentenciaUltimoNumeroTomado(const QString& Serie, bool subconsulta);
// The INSERT that takes Numero of the series for the voucher TC IdComprobante.
QString SentenciaNumeroTomado(const QString& Serie, int32_t Numero, const QString& TC, const QString& IdComprobante);
// The row every save locks, from before it reads its first number to its commit: saves of all
// stations take their numbers one after the other, each reading what the one before stored.
inline const QString kSerieGrabacion = QStringLiteral("GRABACION");
QString SentenciaBloqueoNumeracion();
// Whether a voucher header of type TC is stored under IdComprobante.
bool CpteGrabado(const QString& TC, const QString& IdComprobante);

// ---- accounts of an entry ----
// Accounts come back trimmed; an empty text means "not configured" and the caller reports it.
// Nothing is cached: every call reads the tables and settings afresh.

// Purchase-side accounts for a supplier of VAT condition CondIva (1 to 7): the input row of the
// motive and condition (V_TA_INPUT_COMPRAS, read only with a motive) first, then TA_CUENTASIVA
// (by condition first, CFI_IVARI last), then the settings; nothing after the input row when
// TA_CUENTASIVA has no row. Every output is emptied first.
void CuentaIVACF(int16_t CondIva, QString& CuentaIva, QString& CuentaIvaRec, QString& CuentaImpInt,
                 QString& CuentaDescuento, QString& CuentaPercIva, QString& CuentaPercIB, QString& CuentaPercGan,
                 const QString& Motivo, QString& CuentaITC);
// Sales-side accounts for a customer of VAT condition CondIva (1 to 8): the input row of the
// motive (V_TA_INPUT_VENTAS), then TA_CUENTASIVA (DFI_IVARI before the column of the condition),
// then the settings.
void CuentaIVADF(int16_t CondIva, QString& CuentaIva, QString& CuentaIvaRec, QString& CuentaPercIva,
                 QString& CuentaPercIB, QString& CuentaImpInt, QString& CuentaDescuento, const QString& Motivo,
                 QString& CuentaITC);
// The read of CuentaIVADF's input row of the motive and condition (for a caller that reads the
// same row: asked in the same words within a task, it is read once).
QString SentenciaInputVentas(const QString& Motivo, int16_t CondIva);
// The type the accounting books TC under: the setting "EQU_" + type for the types that have one
// (a missing key: ""), the trimmed type itself for any other.
QString ObtieneTCEquivalente(const QString& TC);
// Retention and discount accounts of a receipt (Recibo) or a payment, with the shared fallbacks
// of TA_CUENTASIVA and the discount settings. Every output is overwritten.
void CuentaRetenciones(QString& RetIVA, QString& RetIB, QString& RetGan, QString& Descuento, bool Recibo);

// Means-of-payment accounts (MA_CUENTAS.MEDIODEPAGO not empty) with an optional code: Lista gets
// "code: description" lines, Codigos " , " + each account code; the result " , " + each
// optional code, in optional-code order.
QString ListaCuentasMedioDePago(QString& Lista, QString& Codigos);
// Whether the account is cash or a retention ("EF", "RI", "RG", "RB", "RO"): by Codigo when given,
// else by the account text (optional code first). Descripcion is emptied on entry.
bool EsCuentaEfectivoORetencion(const QString& Cuenta, QString& Descripcion, const QString& Codigo);
// Whether the account (by optional code first, then code) is a bank's cheque account ("CH" with
// view type "BC"), of kind "DC" or of kind "DB"; Codigo and Descripcion receive the account's.
bool EsCuentaBancoCheques(const QString& CodigoOpcional, QString& Codigo, const QString& NoUsado,
                          QString& Descripcion);
bool EsCuentaMedioDC(const QString& CodigoOpcional, QString& Codigo, const QString& NoUsado, QString& Descripcion);
bool EsCuentaMedioDB(const QString& CodigoOpcional, QString& Codigo, const QString& NoUsado, QString& Descripcion);
// Whether the account (by code first, then optional code) is a cheque ("CH") or card ("TJ")
// account.
bool EsCuentaCheques(const QString& CodigoOpcional, QString& Descripcion, const QString& Codigo);
bool EsCuentaTarjeta(const QString& CodigoOpcional, QString& Descripcion, const QString& Codigo);

// The statements that reverse the stored entry of a voucher: each line again with the sides
// swapped, under TCContraAsiento, the voucher's branch and number and the letter "C", reconciled,
// under entry number ObtieneNroAsiento + 2; for an "NCPE" with an origin, the reset of the
// origin's entry state; with ConAplicaciones, the voucher's first application moved onto the
// reversal. Nothing runs here. Empty when an error ends it. Tomado, when given, gets the series
// and entry number the reversal took (number 0 when it has no lines), for the save to take.
QString GeneraContraAsiento(const QString& TC, const QString& Sucursal, const QString& Numero, const QString& Letra,
                            const QString& TCContraAsiento, bool ConAplicaciones,
                            const vb::Variant& TCGenerador, const vb::Variant& CpteGenerador,
                            std::pair<QString, int32_t>* Tomado = nullptr);

// ---- chart of accounts ----
// Digits of each level of an account code and the position where each level ends; 0 until the
// first load, reloaded by every procedure that uses them.
extern int16_t gDigitosCapitulo, gDigitosSubCapitulo, gDigitosRubro, gDigitosSubRubro, gDigitosCuenta,
    gDigitosSubCuenta;
extern int16_t gDigitosAcumCapitulo, gDigitosAcumSubCapitulo, gDigitosAcumRubro, gDigitosAcumSubRubro,
    gDigitosAcumCuenta, gDigitosAcumSubCuenta;
// Load them from the "Digitos_*" settings (the leading number, rounded half to even; none: 0). A
// position beyond 16 bits raises the overflow error to the caller.
void CargaDigitosPlanCuentas();
void CargaDigitosAcumPlanCuentas();
// The open balance of a sales voucher for the account, from VE_CPTES_SALDOS_TODOS_UNEG on the
// point-of-sale server when that connection is open, else on the main database.
vb::Currency ObtieneSaldoComprobante(const QString& Cuenta, const QString& TC, const QString& Sucursal,
                                     const QString& Numero, const QString& Letra);

// ---- banks and cheques ----
// The bank of a bank account: the chequebook that names the account, else the account's last
// digits under "TituloBancos" without leading zeros.
QString ObtieneIdBancoDeCuenta(const vb::Variant& Cuenta, const QString& NoUsado1 = QString(),
                               bool NoUsado2 = false);
// The current (or, with Diferido, deferred-cheque) account of a bank; an account argument (EsCuenta
// or longer than the heading) comes back when a chequebook names it, else "".
QString ObtieneCuentaBanco(const QString& BancoOCuenta, bool Diferido, bool EsCuenta);
// Whether the cheque number lies in a chequebook of the bank and series; tells the operator the
// ranges enabled when it does not (with MuestraAviso; always when the series has none).
bool ValidaNroChequera(const QString& IdBanco, const QString& Serie, double Numero, bool MuestraAviso);
// Whether the own cheque was already issued on the account.
bool ExisteChequeFirmado(const QString& Cuenta, const vb::Variant& NroCheque);
// Whether the received cheque is in the portfolio; Registro is left open (static cursor) on it, on
// the row of the amount when several share the key.
bool BuscaChequeEnCartera(const QString& IdBanco, const vb::Variant& NroCheque, ado::Recordset& Registro,
                          vb::Currency Importe);

// ---- printing an entry ----
// Shows (PorPantalla) or prints the voucher's entry through the report engine: "AsientoCCosto"
// (with the further report "AsientoSueldosCC") when ConCCosto, else "Asientos_80mm" when
// Formato80mm, else "Asientos"; selected by the voucher key alone when Periodo is 0, else by
// period, voucher key, operating month and entry number.
void ImprimeAsiento(const QString& TC, const QString& Sucursal, const QString& Numero, const QString& Letra,
                    const QString& MesOperativo, const QString& NroAsiento, const vb::Variant& Periodo,
                    bool ConCCosto, bool PorPantalla, bool Formato80mm);

// Whether the sales voucher TC + IdComprobante is stored in V_MV_CPTE. With Registro, that
// recordset is closed first and left open on the voucher's row (or on an empty result). Errors go
// to the operator with abort, retry and ignore; abort answers what was found so far.
bool ExisteComprobante(const QString& TC, const QString& IdComprobante, ado::Recordset* Registro = nullptr);

}  // namespace ast
