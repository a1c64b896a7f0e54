// The similar-articles panel of the article lookup: whether an article has equivalents, the grid
// that lists them (stock, short description, brand, supplier code) next to the chosen row, and
// the code a double click or Enter on it chooses. The list window owns the grid and its view.
#pragma once
#include <QRect>
#include <QString>
#include <functional>

class QWidget;
namespace ui {
class GridModel;
class GridView;
}  // namespace ui

namespace ArticulosSimilares {

// Columns of MSFlexGrid1.
enum Columna { ColCodigo = 1, ColDescripcion = 2, ColStock = 3, ColAbreviada = 4, ColMarca = 5, ColProveedor = 6 };
constexpr int kColumnas = 7;
constexpr long kColorRojo = 255;
constexpr int kAltoGrilla = 1695;   // twips

// The check of equivalence pairs, as sent to the server.
QString ConsultaEquivalencias(const QString& codigo);
// The similar articles of a code, as sent to the server: the pairs holding it in either column
// (each column read by its index), both members' articles with the price column `Precio`
// ("Precio1" to "Precio8" or "Costo", any case) and one row per stock row, the code itself left
// out. With a price list, PRECIO and CONIVA come from the article's row of that list (none: no
// price); without, CONIVA is NULL. Another column name is refused (VbError 5), never spliced in.
QString ConsultaSimilares(const QString& IdArticulo, const QString& Precio = QStringLiteral("Precio1"),
                          const QString& Lista = QString());

// Empties the grid and writes its header row (2 rows, 7 columns).
void InicializaGridSimilares(ui::GridModel& grilla);
// Fills the grid with the articles similar to the code; an empty code leaves it as it is.
void CargaArticulosSimilares(ui::GridModel& grilla, const QString& IdArticulo);

// Where the grid goes inside the panel that holds the list (all in pixels): beside the chosen
// row, above it when the row lies in the lower half of the list.
QRect Ubicacion(const QRect& lista, int filaArriba, int filaAlto, int altoGrilla, const QWidget* ref);

// The check run by the list's item click: hides the grid, or places, shows and fills it.
// `filaArriba` and `filaAlto` give the chosen row inside the list's own area.
void TieneSimilares(ui::GridModel& grilla, ui::GridView& vista, const QWidget& lista, int filaArriba, int filaAlto,
                    const QString& codigo);

// The code of the grid's current row, trimmed (empty on the instruction row).
QString Eleccion(const ui::GridModel& grilla);

// Hooks the grid's double click and Enter to `elige` once (later calls do nothing), and takes
// the grid out of its layout so it can lie over the list.
void Conecta(ui::GridView& vista, const std::function<void(const QString& codigo)>& elige);

}  // namespace ArticulosSimilares
