// The paged reads' texts: the page by offset, the count, the derived-table page and the seek
// conditions, compared as text.
#include "controls/ConsultaPaginada.h"
#include <gtest/gtest.h>

using namespace ConsultaPaginada;

// Checks the SQL text built for paged reads, with no database involved. An order clause is read
// into items by LeeOrden, made unique per row by OrdenTotal, which adds the key, and written back
// by TextoOrden; the page builders then attach the offset. Busqueda takes the same kind of items
// and builds the condition that continues from a known row instead of counting an offset. Both
// tests are tables of obtained and expected text.
TEST(ConsultaPaginada, TextosDeLaPaginaYLaCuenta) {
    const QString fuente = "SELECT * FROM T WHERE A = 1 Order by B ";
    // The key is added in the direction of the last item: "[A] Asc , [B] Desc" ends in "ID DESC".
    // It is not added when already listed, as with "[ID] Desc". The final true turns each
    // direction round. The comma inside ISNULL(P, 0) does not split the item.
    struct Caso { QString obtenido, esperado; } casos[] = {
        // Page 3 of 10 of the source, in its order made total by the key.
        {Pagina("[A], [B], ID", "T", "WHERE A = 1 ", TextoOrden(OrdenTotal(LeeOrden(" Order by B "), "ID")), 20, 10),
         "SELECT [A], [B], ID FROM T WHERE A = 1 ORDER BY B, ID OFFSET 20 ROWS FETCH NEXT 10 ROWS ONLY"},
        {Cuenta(fuente), "SELECT COUNT(*) FROM (SELECT * FROM T WHERE A = 1) AS Cuenta"},
        {Cuenta("SELECT [A], [B] FROM T WHERE A = 1 and  CONVERT(NVARCHAR,[B]) LIKE '%x%'"),
         "SELECT COUNT(*) FROM (SELECT [A], [B] FROM T WHERE A = 1 and  CONVERT(NVARCHAR,[B]) LIKE '%x%') AS Cuenta"},
        {TextoOrden(OrdenTotal(LeeOrden(" Order by [ID] Desc , [B] Asc "), "ID")), "[ID] DESC, [B]"},
        {TextoOrden(OrdenTotal(LeeOrden(" Order by [A] Asc , [B] Desc "), "ID")), "[A], [B] DESC, ID DESC"},
        {TextoOrden(OrdenTotal(LeeOrden(""), "IDARTICULO")), "IDARTICULO"},
        {TextoOrden(OrdenTotal(LeeOrden("ORDER BY ISNULL(P, 0) DESC, a.[Nombre]"), "a.ID"), true),
         "ISNULL(P, 0), a.[Nombre] DESC, a.ID DESC"},
        {PaginaDerivada("SELECT a.Id, b.Nombre FROM A a join B b on a.Id = b.Id ORDER BY b.Nombre ",
                        OrdenTotal(LeeOrden("ORDER BY b.Nombre"), "Id"), 50, 25),
         "SELECT * FROM (SELECT a.Id, b.Nombre FROM A a join B b on a.Id = b.Id) AS Paginacion ORDER BY [Nombre], [Id] "
         "OFFSET 50 ROWS FETCH NEXT 25 ROWS ONLY"},
        {PaginaDerivada("SELECT Rubro, COUNT(*) AS N FROM ART group by Rubro ", {{"[Rubro]", false}}, 0, 10),
         "SELECT * FROM (SELECT Rubro, COUNT(*) AS N FROM ART group by Rubro) AS Paginacion ORDER BY [Rubro] "
         "OFFSET 0 ROWS FETCH NEXT 10 ROWS ONLY"},
        {Condiciones("", "K > 5"), "WHERE K > 5"},
        {Condiciones("WHERE A = 1 OR B = 2 ", "K > 5"), "WHERE (A = 1 OR B = 2) AND K > 5"},
    };
    for (const Caso& c : casos) EXPECT_EQ(c.obtenido.toStdString(), c.esperado.toStdString());
    EXPECT_TRUE(EsColumna("[Razón Social]"));
    EXPECT_TRUE(EsColumna("a.NOMBRE"));
    EXPECT_FALSE(EsColumna("ISNULL(P,0)"));
    EXPECT_FALSE(EsColumna("2"));
}

TEST(ConsultaPaginada, BusquedaDesdeUnaFila) {
    // The flag in each item means descending, so both lists order by A and then by K, in opposite
    // directions.
    const std::vector<ItemOrden> asc{{"A", false}, {"K", false}}, desc{{"A", true}, {"K", true}};
    const std::vector<ItemOrden> dos{{"A", false}, {"B", true}, {"K", true}};
    const std::vector<bool> sinNulos{false, false}, conNulos{true, false};
    // Arguments are the order, the values of the known row, which columns hold nulls, and true for
    // the rows after it. For A = 'a', K = 7 that is a larger A, or the same A with a larger K.
    // Nulls sort first in ascending order, so everything not null follows a null row. The last
    // flag turns K > 7 into K >= 7, which takes in the row itself.
    struct Caso { QString obtenido, esperado; } casos[] = {
        {Busqueda(asc, {"'a'", "7"}, sinNulos, true), "A >= 'a' AND (A > 'a' OR K > 7)"},
        {Busqueda(asc, {"'a'", "7"}, sinNulos, false), "A <= 'a' AND (A < 'a' OR K < 7)"},
        // Before a row in ascending order come the nulls too, when the column holds any.
        {Busqueda(asc, {"'a'", "7"}, conNulos, false), "(A <= 'a' AND (A < 'a' OR K < 7) OR A IS NULL)"},
        {Busqueda(desc, {"'a'", "7"}, conNulos, true), "(A <= 'a' AND (A < 'a' OR K < 7) OR A IS NULL)"},
        {Busqueda(desc, {"'a'", "7"}, conNulos, false), "A >= 'a' AND (A > 'a' OR K > 7)"},
        {Busqueda(asc, {"NULL", "7"}, conNulos, true), "(A IS NULL AND (K > 7) OR A IS NOT NULL)"},
        {Busqueda(asc, {"NULL", "7"}, conNulos, false), "A IS NULL AND (K < 7)"},
        {Busqueda(desc, {"NULL", "7"}, conNulos, true), "A IS NULL AND (K < 7)"},
        {Busqueda(asc, {"'a'", "7"}, sinNulos, true, true), "A >= 'a' AND (A > 'a' OR K >= 7)"},
        {Busqueda(dos, {"1", "'x'", "9"}, {false, false, false}, true),
         "A >= 1 AND (A > 1 OR B <= 'x' AND (B < 'x' OR K < 9))"},
        {Busqueda({{"K", false}}, {"41"}, {false}, true), "K > 41"},
    };
    for (const Caso& c : casos) EXPECT_EQ(c.obtenido.toStdString(), c.esperado.toStdString());
}
