// The texts the data grid sends to read a source a page at a time: the count, the page by its
// offset, the page over a derived table, and the seek conditions that read the page after or
// before a row on screen through an index on the order columns. Pure functions of the source,
// the order, the key and the page: no widget and no connection (the grid runs them).
#pragma once
#include <QString>
#include <QStringList>
#include <vector>

namespace ConsultaPaginada {

struct ItemOrden {
    QString Expresion;   // as written: [A], A, a.Nombre, ISNULL(x,0)
    bool Desc = false;
    bool operator==(const ItemOrden&) const = default;
};

// The items of an order clause (" Order by [A] Asc , [B] Desc ", "ORDER BY B"; the words may be
// left out). Commas inside parentheses stay in their item.
std::vector<ItemOrden> LeeOrden(const QString& clausula);
// The order made total by the key: the items, then the key unless it is one of them (names
// compared without brackets or letter case), taking the direction of the last item; no items
// give the key alone.
std::vector<ItemOrden> OrdenTotal(std::vector<ItemOrden> items, const QString& clave);
// "B, ID" or "B DESC, ID DESC"; `invertido` turns every direction round.
QString TextoOrden(const std::vector<ItemOrden>& orden, bool invertido = false);
// Whether an item names a column ("A", "[Razón Social]") rather than an expression.
bool EsColumna(const QString& expresion);
// The name without its brackets and any qualifier: "a.[Nombre]" gives "Nombre".
QString NombreColumna(const QString& expresion);

// The text before its first "order by" (letter case and blanks between the words ignored).
QString SinOrden(const QString& sql);
// The count of a text's rows: "SELECT COUNT(*) FROM (" + the text without its order + ") AS Cuenta".
QString Cuenta(const QString& texto);
// The WHERE part `where` (empty, or beginning with its WHERE word) with one more condition.
QString Condiciones(const QString& where, const QString& condicion);
// " OFFSET s ROWS FETCH NEXT n ROWS ONLY".
QString Tramo(long saltear, long filas);
// A page by its offset: "SELECT " + lista + " FROM " + tabla + " " + where + " ORDER BY " + orden + the slice.
QString Pagina(const QString& lista, const QString& tabla, const QString& where, const QString& orden, long saltear,
               long filas);
// A page of a source read as a derived table (a join, a group by): the source without its order,
// ordered by `orden` (names without their qualifiers).
QString PaginaDerivada(const QString& fuente, const std::vector<ItemOrden>& orden, long saltear, long filas);

// The rows after (or, with `despues` false, before) the row whose order values are `literales`
// (one per item of `orden`, already written as SQL literals; "NULL" for a null value), in the
// layer's order of NULLs (first ascending, last descending); `incluye` takes the row itself too.
// `admiteNulos` tells for each item whether rows may hold NULL there (a term for them is added
// only then). Written as A >= a AND (A > a OR …), so an index on the order columns serves it.
QString Busqueda(const std::vector<ItemOrden>& orden, const QStringList& literales, const std::vector<bool>& admiteNulos,
                 bool despues, bool incluye = false);

}  // namespace ConsultaPaginada
