// The article query's statements, built without a window: the filter panel's and the quick
// search's conditions (typed quotes matched as themselves, typed wildcards kept, the code's start
// on its trimmed column), the tree nodes' codes and levels, the three forms of the statement and
// the row limit of the setting.
#include "articles/ConsultaArticulos.h"
#include "support/VbHelpers.h"
#include <gtest/gtest.h>

namespace C = ConsultaArticulos;

// Each case compares the whole returned text, so the leading blank and the two blanks after AND
// are part of what must match. The conditions come out in the panel's own order, not the vector's:
// DescripcionRubro is passed first below, yet its condition comes second.
TEST(ConsultaArticulos, FilterPanelAndQuickSearchConditions) {
    struct Caso {
        const char* nombre;
        // Pairs of field name and typed text. The text is trimmed, so " tor " gives '%tor%', and a
        // box holding only blanks adds no condition.
        std::vector<C::Filtro> cajas;
        // True puts a % on both sides of the text, false only after it. For the article code it
        // also picks the column: a begins-with pattern such as '10%' would miss a code stored with
        // leading blanks, hence LTRIM there, while '%10%' finds it in the plain column.
        bool contiene;
        // True takes the code's column from V_ConsDeRubroTipoProvArt, the view that the purchase
        // list reads, instead of VT_RubroTipoArtDesc.
        bool compras;
        const char* esperado;
    } casos[] = {
        {"contains", {{"DescripcionArticulo", " tor "}}, true, false, " Descripcion like '%tor%'"},
        {"begins with", {{"DescripcionArticulo", "tor"}}, false, false, " Descripcion like 'tor%'"},
        {"quote doubled", {{"DescripcionArticulo", "3/4'"}}, true, false, " Descripcion like '%3/4''%'"},
        {"wildcards kept", {{"DescripcionArticulo", "a_b[c]%"}}, false, false, " Descripcion like 'a_b[c]%%'"},
        {"two boxes in the panel's order",
         {{"DescripcionRubro", "alm"}, {"DescripcionArticulo", "yer"}},
         true,
         false,
         " Descripcion like '%yer%' AND  DescrRubros like '%alm%'"},
        {"code begins with: trimmed column", {{"Codigo", "10"}}, false, false,
         " LTRIM(VT_RubroTipoArtDesc.IdArticulo) like '10%'"},
        {"code contains: plain column", {{"Codigo", "10"}}, true, false, " VT_RubroTipoArtDesc.IdArticulo like '%10%'"},
        {"supplier code begins with", {{"CodigoArtProveedor", "AB"}}, false, false, " LTRIM(CodigoArtProveedor) like 'AB%'"},
        {"purchase list: supplier name", {{"NombreProveedor", "norte"}}, true, true, " Razon_Social like '%norte%'"},
        {"purchase list: code", {{"Codigo", "10"}}, true, true, " V_ConsDeRubroTipoProvArt.IdArticulo like '%10%'"},
        {"empty boxes", {{"DescripcionArticulo", "  "}}, true, false, ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        EXPECT_EQ(C::CondicionFiltros(k.cajas, k.contiene, k.compras).toStdString(), k.esperado);
    }
    // With contains, the blank between words becomes a %, so "tor gris" also finds descriptions
    // with other text between the two; the next check shows that begins-with keeps the blank as
    // typed.
    EXPECT_EQ(C::CondicionBusqueda(" tor gris ", true).toStdString(), " Descripcion like '%tor%gris%'");
    EXPECT_EQ(C::CondicionBusqueda("tor gris", false).toStdString(), " Descripcion like 'tor gris%'");
    // The quote is doubled so that it stays inside the SQL literal instead of ending it.
    EXPECT_EQ(C::CondicionBusqueda("o'hara", true).toStdString(), " Descripcion like '%o''hara%'");
    EXPECT_TRUE(C::CondicionBusqueda("   ", true).isEmpty());
}

TEST(ConsultaArticulos, StatementForEachCallerAndForm) {
    struct Caso {
        const char* nombre;
        C::Parametros p;
        const char* sql;
        // The expected level is 5 unless the node fixes rubro and tipo, which gives 3, or a
        // supplier as well, which gives 2.
        int nivel;
    };
    // Parameters of a free search on the sales side: Busqueda lets Where into the statement and
    // EsVentas adds the suspendidov condition. Top is left alone, so the default of 1000 applies.
    const auto libre = [](const char* where) {
        C::Parametros p;
        p.Where = QString::fromUtf8(where);
        p.Busqueda = true;
        p.EsVentas = true;
        return p;
    };
    C::Parametros rubroNulo;
    // The word "null" is turned into IS NULL, since an equality with a null column matches no row.
    rubroNulo.Rubro = "null";
    C::Parametros marca;
    // Rubro and tipo are right-aligned to four characters in the statement: "1" becomes '   1'.
    marca.Rubro = "1";
    marca.Tipo = "2";
    // Starts as a copy of the brand node, so rubro and tipo stay in the condition; the supplier is
    // compared unpadded, as '5'.
    C::Parametros proveedor = marca;
    proveedor.Proveedor = "5";
    proveedor.ListasCompras = true;
    C::Parametros familia;
    // The family is matched by its start, so '01%' also takes in longer codes beginning with 01.
    familia.Familia = "01";
    familia.EsCompras = true;
    C::Parametros lista = libre(" Descripcion like '%yerba%'");
    // A list joins V_MA_Precios and adds its own condition last, after the suspended ones, with
    // the code padded to '   1'.
    lista.Lista = "1";
    lista.Top = 50;
    C::Parametros repetida = libre(" Descripcion like 'x%'");
    repetida.Busqueda = false;   // a tree node's search drops the panels' condition
    // The array copies the parameters, so any change to them has to come before this point.
    const Caso casos[] = {
        {"free search, sales side", libre(" Descripcion like '%tor%gris%'"),
         "SELECT TOP 1000 * FROM VT_RubroTipoArtDesc  WHERE  Descripcion like '%tor%gris%' and  suspendidov = 0 and "
         "suspendido = 0 ",
         5},
        {"every box empty", libre(""), "SELECT TOP 1000 * FROM VT_RubroTipoArtDesc  where  suspendidov = 0 and suspendido = 0 ", 5},
        {"rubro node without a rubro", rubroNulo,
         "SELECT TOP 1000 * FROM VT_RubroTipoArtDesc  WHERE  IdRubro IS NULL and  suspendido = 0 ", 5},
        {"brand node", marca,
         "SELECT TOP 1000 * FROM VT_RubroTipoArtDesc  WHERE IdRubro = '   1' AND IdTipo = '   2' and  suspendido = 0 ", 3},
        {"supplier node, purchase list", proveedor,
         "SELECT TOP 1000 * FROM V_ConsDeRubroTipoProvArt  WHERE IdRubro = '   1' AND IdTipo = '   2' AND Proveedor = '5' "
         "and  suspendido = 0 ",
         2},
        {"family node, purchase side", familia,
         "SELECT TOP 1000 * FROM VT_RubroTipoArtDesc  WHERE IdFamilia LIKE '01%' and  suspendidoc = 0 and suspendido = 0 ", 5},
        {"tree node drops the condition", repetida,
         "SELECT TOP 1000 * FROM VT_RubroTipoArtDesc  where  suspendidov = 0 and suspendido = 0 ", 5},
        {"price list", lista,
         "SELECT TOP 50 VT_RubroTipoArtDesc.*, V_MA_Precios.IdLista AS IDLISTA, V_MA_Precios.ConIVA AS ConIVA, "
         "V_MA_Precios.Precio1 AS ListaPrecio1, V_MA_Precios.Precio2 AS ListaPrecio2, V_MA_Precios.Precio3 AS "
         "ListaPrecio3, V_MA_Precios.Precio4 AS ListaPrecio4, V_MA_Precios.Precio5 AS ListaPrecio5, "
         "V_MA_Precios.Precio6 AS ListaPrecio6, V_MA_Precios.Precio7 AS ListaPrecio7, V_MA_Precios.Precio8 AS "
         "ListaPrecio8 FROM VT_RubroTipoArtDesc INNER JOIN V_MA_Precios ON VT_RubroTipoArtDesc.IdArticulo = "
         "V_MA_Precios.IdArticulo  WHERE  Descripcion like '%yerba%' and  suspendidov = 0 and suspendido = 0  AND "
         "(V_MA_Precios.IdLista = N'   1')",
         5},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        const C::Sentencia s = C::Arma(k.p);
        EXPECT_EQ(s.Sql.toStdString(), k.sql);
        EXPECT_EQ(s.Nivel, k.nivel);
    }
}

TEST(ConsultaArticulos, RowLimitAndPriceColumnInEitherLocale) {
    for (bool punto : {false, true}) {
        SCOPED_TRACE(punto ? "point locale" : "comma locale");
        // Declared outside the if so that the guard lives through the checks of this pass; inside
        // it, the guard would be gone before the first one.
        std::unique_ptr<testenv::RegionalGuard> regional;
        if (punto) regional = std::make_unique<testenv::RegionalGuard>(vb::RegionalSettings::PointDecimal());
        // Blanks around a number are accepted; text, an empty setting, zero and negatives fall
        // back to 1000.
        const std::pair<const char*, int> tops[] = {{"1000", 1000}, {" 250 ", 250}, {"abc", 1000},
                                                    {"-5", 1000},   {"", 1000},      {"0", 1000}};
        for (const auto& [texto, n] : tops) EXPECT_EQ(C::TopConsulta(texto), n) << texto;
        // Classes 1 to 8 name their price column; 0 and 9, just outside the range, and anything
        // not numeric give Costo.
        const std::pair<const char*, const char*> clases[] = {{"1", "Precio1"}, {"2", "Precio2"}, {"7", "Precio7"},
                                                              {"8", "Precio8"}, {"0", "Costo"},   {"9", "Costo"},
                                                              {"abc", "Costo"}, {"", "Costo"}};
        for (const auto& [texto, columna] : clases) EXPECT_EQ(C::ColumnaPrecio(texto).toStdString(), columna) << texto;
    }
}
