// The stock module's units and balances: an article's own unit, the equivalences between its
// units (S_TA_EQUIV), quantity and price conversions, the reference-unit quantities of a voucher
// line, and the balance of an article in a unit per deposit. Reads only; lot and serial balances
// are the grid services' (ClsCmnCptes).
#pragma once
#include "platform/vb/Currency.h"
#include <QString>

namespace ui {
class GridModel;
}

namespace Stock {

// The unit of the article's master row, trimmed (empty when the row has none).
QString UnidadArticulo(const QString& IdArticulo);

// True when an equivalence row ties IdUnidad and IdUnidadEquiv for the article: the direct row
// (IDUNIDAD = IdUnidad) gives Operador "/", the reverse one "*", and Coeficiente its coefficient.
// A blank IdUnidad becomes the article's unit; without one SinUnidad is set and the answer is no.
// Errors go to the data object's error routine (abort: no).
bool IdArticuloTieneEquivalencias(const QString& IdArticulo, const QString& IdUnidadEquiv, QString& Operador,
                                  QString& IdUnidad, double& Coeficiente, bool& SinUnidad);

// Cantidad in IdUnidadOrigen expressed in IdUnidadDestino, rounded to four decimals; 0 without an
// equivalence. Equal units (letter case ignored) give the quantity as it is.
double ConvierteCantidadUnidad(const QString& IdArticulo, QString& IdUnidadOrigen, double Cantidad,
                               const QString& IdUnidadDestino);
// The reverse: Cantidad in IdUnidadDestino expressed in IdUnidadOrigen, not rounded; the quantity
// unchanged without an equivalence.
double ConvierteCantidadUnidadInversa(const QString& IdArticulo, QString& IdUnidadOrigen, double Cantidad,
                                      const QString& IdUnidadDestino);
// A price converted by the operator and coefficient of IdArticuloTieneEquivalencias ("*" times,
// "/" divided, half-to-even to four decimals); unchanged when the price or coefficient is 0, 0
// for any other operator.
vb::Currency ConviertePrecioUnidad(vb::Currency Precio, const QString& Operador, double Coeficiente);

// The current row's quantities in packs, cubic metres and kilos (reference units gUnidadBL,
// gUnidadM3, gUnidadKG) from its quantity, unit and equivalence unit.
void RecalculaCantidadesUnidadesFila(ui::GridModel& Grilla);

// The stored form of a lot or serial number: trimmed, and right-aligned in 25 characters when it
// is all digits (so a numeric lot begins with a blank); "L-77" stays "L-77".
QString FormaLoteSerie(const QString& Valor);
// The stored form of a warehouse position: trimmed and left-aligned in 15 characters.
QString FormaPosicion(const QString& Valor);

// The article's balance in the unit, in the deposit or (blank deposit) over all deposits; the kilo
// view when gUsaStkStockUDKG. 0 for a blank article (nothing is asked) or no row. Errors go to the
// data object's error routine; abort answers the balance read so far.
double ControlStock(const QString& IdDeposito, const QString& IdArticulo, const QString& IdUnidad);
// The statement ControlStock reads the balance with.
QString SentenciaControlStock(const QString& IdDeposito, const QString& IdArticulo, const QString& IdUnidad);

}  // namespace Stock

#include <utility>
#include <vector>

namespace Stock {

// One element of the lot and input lists: a lot number or an input article (left-aligned in 25
// characters), the input's unit (left-aligned in 4) and a quantity.
struct RegCodigoCantidad {
    QString Codigo;
    QString IdUnidad;
    double Cantidad = 0;
    void SetCodigo(const QString& v) { Codigo = v.left(25).leftJustified(25); }
    void SetIdUnidad(const QString& v) { IdUnidad = v.left(4).leftJustified(4); }
};

// The 13-character key (branch, eight-digit number, letter) of the next free stock voucher of the
// type: the numbering's proposal, or one above the highest stored key when that one is taken.
QString AsignarNumeroComprobante(const QString& TC, const QString& Sucursal, const QString& Letra);
// The lots with stock of the article in the deposit (an SQL literal, or NULL) that cover
// Cantidad, in lot order, with what each gives; a rest no lot covers ends the list with a blank
// lot. False for "ELDELGRID" or when no lot has stock.
bool ArticuloTieneLotes(const QString& IdArticulo, const QString& IdDeposito, std::vector<RegCodigoCantidad>& Lotes,
                        double Cantidad);
// The same list from the lots with stock already read (lot and quantity, in lot order).
bool RepartoLotes(const std::vector<std::pair<QString, double>>& conStock, double Cantidad,
                  std::vector<RegCodigoCantidad>& Lotes);
// The query of the lots with stock in the deposit of the articles the filter keeps ("= '...'",
// "IN (...)"), up to its ORDER BY, which the caller completes.
QString SentenciaLotes(const QString& filtroArticulo, const QString& IdDeposito);
// The inputs of a manufactured article (V_MA_INSUMOS), the list ending with an unfilled element;
// SoloConsulta only answers whether it has any.
bool IdArticuloTieneInsumos(const QString& IdArticulo, std::vector<RegCodigoCantidad>& Insumos, bool SoloConsulta);
// The line format of imported movements (setting "ImportaMov"), its code and field separator.
void FormatoImportacionMovimientos(QString& Formato, QString& CodigoFormato, QString& Separador);

}  // namespace Stock
