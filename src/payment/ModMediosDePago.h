// The payment grid's column dictionary and its set-up: the one place the payment columns are
// numbered; the totals window, the save and the payment editors address cells through it.
#pragma once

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

}  // namespace ModMediosDePago
