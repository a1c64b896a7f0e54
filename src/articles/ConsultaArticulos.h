// The article query window's search statements, built without a window: the filter panel's and
// the quick search's conditions, and the whole SELECT over the article views for the search's
// parameters, with the level that says how many classification columns the list fills.
#pragma once
#include <QString>
#include <utility>
#include <vector>

namespace ConsultaArticulos {

// What a search asks for: the four codes of a tree node ("NULL": the articles without one), the
// panels' condition (kept only for a free search), the window's side and the price-list box.
struct Parametros {
    QString Rubro;
    QString Tipo;
    QString Familia;
    QString Proveedor;
    QString Where;
    bool Busqueda = false;
    bool EsCompras = false;
    bool EsVentas = false;
    bool ListasCompras = false;   // over the view with the supplier's data
    QString Lista;                // the price-list box, as typed
    int Top = 1000;
};

struct Sentencia {
    QString Sql;
    int Nivel = 5;   // 2 to 5
};

// The row limit of the setting "Top_Default": a positive whole number, 1000 otherwise.
int TopConsulta(const QString& Valor);

// One filter box: its data field and its text.
using Filtro = std::pair<QString, QString>;
// The filter panel's condition: each box with text, in the panel's order, as "begins with" or
// "contains"; the typed wildcards keep their meaning, the apostrophes are matched as themselves.
QString CondicionFiltros(const std::vector<Filtro>& Cajas, bool Contiene, bool ListasCompras);
// The quick search's condition on the description: with Contiene the words in that order.
QString CondicionBusqueda(const QString& Texto, bool Contiene);

// The search's statement.
Sentencia Arma(const Parametros& p);

// The price column for the class box's text: "Precio1" to "Precio8", "Costo" otherwise.
QString ColumnaPrecio(const QString& Clase);

}  // namespace ConsultaArticulos
