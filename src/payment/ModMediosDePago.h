// The payment grid's column dictionary and its set-up: the one place the payment columns are
// numbered; the totals window, the save and the payment editors address cells through it.
#pragma once
#include "platform/vb/Currency.h"
#include <QString>
#include <cstdint>

class QWidget;

namespace ui {
class GridModel;
}

namespace ColMediosPago {
constexpr int Columnas = 18;

constexpr int Cpte = 0;            // the payment account's optional code
constexpr int Descripcion = 1;
constexpr int CodBco = 2;
constexpr int Banco = 3;
constexpr int Serie = 4;
constexpr int Numero = 5;
constexpr int Vencimiento = 6;
constexpr int Importe = 7;
constexpr int Clearing = 8;
constexpr int SocioNro = 9;
constexpr int CuponNro = 10;
constexpr int Cuotas = 11;
constexpr int Autorizacion = 12;
constexpr int Observaciones = 13;
constexpr int AuxCuentaOrigen = 14;
constexpr int AuxMedioDePago = 15;
constexpr int Moneda = 16;
constexpr int Cotizacion = 17;
}  // namespace ColMediosPago

namespace ModMediosDePago {

// Clears the grid and lays it out: 18 titled columns, widths in runs of "X" of the form's font
// (the wide set when the grid is wider than 8000 twips), two rows. Errors go to the error dialog.
void InicializaGridsMP(ui::GridModel& Grilla, const QWidget* Formulario);

// A card number as it may be kept: a text that, without blanks and dashes, is 12 to 19 digits
// becomes its first 6 digits, one "*" per digit between and its last 4 ("411111******1111");
// any other text (a member number, a number already cut) comes back unchanged.
QString MaskCardNumber(const QString& Texto);
// The text with every run of 12 to 19 digits in it (blanks or dashes between the digits
// allowed) masked as MaskCardNumber does: for a box that may hold a card reader's whole text.
QString MaskCardNumbersIn(const QString& Texto);

// Asks for the rate, the quantity of foreign currency and the resulting local amount of a
// payment in currency `Moneda` (2 = the second currency) at `FechaAsiento`, through the currency
// window. The texts are read back whichever button closed it. Errors go to the error dialog.
void PideCotizacion(QString& Moneda, QString& Cotizacion, QString& Cantidad, QString& Importe,
                    QString& FechaAsiento);

// The coupon data of a card payment through the card data dialog: the seven texts go in and
// come back as the dialog leaves them (a fresh dialog at every call).
void PideDatosTarjetaCredito(QString& pCodigoCta, QString& pDescripcionCta, QString& SocioNro, QString& CuponNro,
                             QString& Cuotas, QString& Autorizacion, QString& Observaciones);

// The statement that re-expresses in local currency the entry rows of a voucher saved in a
// foreign currency (amounts times the rate, currency and rate stamped). A currency below 2
// leaves `Script` as it was. The period must be a whole number: otherwise error 13 is raised and
// no statement is written. Traps nothing.
void ActualizaMonedaAsiento(const QString& TC, const QString& Sucursal, const QString& Numero, const QString& Letra,
                            int16_t MesOperativo, int32_t NroAsiento, const QString& TipoReg, const QString& Periodo,
                            const QString& Moneda, vb::Currency Factor, QString& Script);

}  // namespace ModMediosDePago
