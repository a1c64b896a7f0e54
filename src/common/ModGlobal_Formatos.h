// How amounts and dates are shown everywhere: amounts with the configured or a chosen number
// of decimals in the regional form, the fixed date and time patterns callers format with, and
// the exchange rate of a currency at a date.
#pragma once
#include "platform/vb/Currency.h"
#include "platform/vb/Variant.h"
#include <QString>

namespace ModGlobal {

// The configured decimals of amounts, as text (read from the settings at start-up).
extern QString gCantidadDecimales;

// Decimals codes FmtMoneda takes besides a plain count (1 or more).
constexpr int kSinFormato = -3;          // the text comes back unchanged
constexpr int kSinDecimales = -2;
constexpr int kDecimalesConfigurados = -1;   // gCantidadDecimales
constexpr int kDecimalesRegionales = 0;      // the regional currency digits

// The amount text (regional form) rounded half-to-even to the decimals and written with the
// regional separators, grouped when `Agrupa`. A decimals value that is no number raises VB
// error 13; an amount text that is no number counts as 0.
QString FmtMoneda(const QString& Importe, const vb::Variant& Decimales, bool Agrupa);
// An amount as FmtMoneda writes it with the configured decimals, ungrouped.
QString FmtImporte(vb::Currency Importe);
// FmtMoneda with every "," turned into ".".
QString FmtMonedaPunto(const QString& Importe, const vb::Variant& Decimales, bool Agrupa);

QString FmtFechaHora();   // "dd/mm/yy hh:mm"
QString FmtFecha();       // "dd/mm/yy"
QString FmtHora();        // "hh:mm"

// The rate of currency "1" to "5" at the date and time of `FechaHora` (the row at exactly that
// moment, else the latest earlier one; 1 when there is none). Trims `Moneda` in place and puts
// today's date into a blank `FechaHora`. Never raises; an empty code gives 1 without reading.
vb::Currency ObtieneCotizacion(QString& Moneda, QString& FechaHora);

}  // namespace ModGlobal
