// The article, price and master tables as the article windows and the family dialog read them,
// on both engines: their columns, the keys that refuse a second row, and codes found without
// their fill.
#include "platform/vb/Conversions.h"
#include "support/DemoEngineFixture.h"
#include <gtest/gtest.h>
#include <set>

// Adds nothing to the demo fixture; it gives these tests their own suite name and engine
// parameter.
class TablasArticulos : public DemoEngineTest {};

TEST_P(TablasArticulos, EveryColumnOfTheArticleTables) {
    // The names are spelled in mixed case. Only columns listed here are required, so a table may
    // have more without failing.
    const std::pair<const char*, QStringList> tablas[] = {
        {"V_MA_ARTICULOS",
         {"IdArticulo", "id", "CodigoBarra", "CODIGOBARRA1", "CODIGOBARRA2", "CODIGOBARRA3", "CODIGOBARRA4",
          "CODIGOBARRADUN", "Descripcion", "IdUnidad", "idRubro", "idTipo", "IdFamilia", "Costo", "Precio1", "Precio2",
          "TasaIVA", "Exento", "Pesable", "UsaSerie", "UsaLote", "Suspendido", "SuspendidoV", "CuentaProveedor",
          "CodigoArtProveedor", "RutaImagen", "Imagen", "DesdeTrigger", "fhalta", "fhultimocosto", "TalleDefault",
          "ColorDefault", "UMCB1", "UMCB2", "UMCB3", "UMCB4", "UD_TTE", "UD_CPRA", "UD_STOCK", "CUENTACONTABLE",
          "CUENTACONTABLEC", "PUNTOPEDIDO", "PUNTOMAXIMO", "procedencia", "politicaprecios"}},
        {"V_MA_PRECIOS",
         {"IDLISTA", "TIPOLISTA", "IDARTICULO", "NOMBRE", "DESCRIPCIONARTICULO", "CONIVA", "COSTO", "UTILIDAD",
          "PRECIO1", "PRECIO2", "PRECIO3", "PRECIO4", "PRECIO5", "PRECIO6", "PRECIO7", "PRECIO8", "PRECIO9", "PRECIO10",
          "IDMONEDA", "RUBRO", "Idunidad", "DESDETRIGGER", "FhOfertaDesde", "FhOfertaHasta", "cantidadof2",
          "CantidadOf3", "IDARTICULOPROVEEDOR"}},
        {"V_MA_PRECIOSCAB", {"IDLISTA", "NOMBRE", "TIPOLISTA"}},
        {"V_TA_RUBROS", {"idrubro", "descripcion", "Pesable"}},
        {"V_TA_TipoArticulo", {"idTipo", "descripcion"}},
        {"V_TA_Unidad", {"idunidad", "descripcion"}},
        {"S_TA_EQUIV", {"IDARTICULO", "IDUNIDAD", "IDUNIDAD_EQUIV", "COEFICIENTE", "PARATODOS"}},
    };
    ado::Connection& c = ModGlobal::gDB->gCnn;
    for (const auto& [tabla, columnas] : tablas) {
        std::set<QString> hay;
        // Both sides are put in upper case before comparing, so an engine that reports names in
        // another case still matches.
        for (const auto& col : c.Columns(tabla)) hay.insert(col.Name.toUpper());
        // EXPECT and not ASSERT, so one run reports every missing column with its table.
        for (const QString& col : columnas) EXPECT_TRUE(hay.count(col.toUpper())) << tabla << "." << col.toStdString();
    }
    // The new flag of an equivalence is 0 unless written.
    Sql("INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE) VALUES "
        "('                     1001', 'UN  ', 'CAJ ', 12)");
    ado::Recordset rs;
    rs.Open("SELECT PARATODOS FROM S_TA_EQUIV WHERE IDARTICULO = '                     1001' AND IDUNIDAD_EQUIV = 'CAJ '", c);
    // Stops before the field is read if the insert left no row.
    ASSERT_FALSE(rs.EOF_());
    EXPECT_EQ(vb::CDbl(rs.Fields("PARATODOS").Value), 0);
}

TEST_P(TablasArticulos, TheKeysRefuseASecondRowAndCodesAreFoundWithoutTheirFill) {
    // The code as stored, filled with blanks on the left; the lookups further down pass it as
    // plain "1001".
    const QString a = "'                     1001'";
    // Each statement repeats the key of a row the demo already has. The master rows change the
    // description to "Otra", so it is the key and not an equal row that gets refused.
    const QString repetidos[] = {
        "INSERT INTO V_MA_PRECIOS (IDLISTA, TIPOLISTA, IDARTICULO, NOMBRE, CONIVA, PRECIO1, IDMONEDA) VALUES "
        "('   1', 'V', " + a + ", 'Lista general', 1, 1, '   1')",
        "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES (" + a + ", 'Otra')",
        "INSERT INTO V_MA_PRECIOSCAB (IDLISTA, TIPOLISTA, NOMBRE) VALUES ('   1', 'V', 'Otra')",
        "INSERT INTO V_TA_RUBROS (IDRUBRO, DESCRIPCION, PESABLE) VALUES ('   5', 'Otra', 0)",
        "INSERT INTO V_TA_TipoArticulo (IDTIPO, DESCRIPCION) VALUES ('   1', 'Otra')",
        "INSERT INTO V_TA_Unidad (IDUNIDAD, DESCRIPCION) VALUES ('UN  ', 'Otra')",
    };
    ado::Connection& c = ModGlobal::gDB->gCnn;
    for (const QString& sql : repetidos) {
        // Emptied on each turn; otherwise the error of the statement before could pass for this
        // one's.
        c.ErrorsList().Clear();
        // The refusal may arrive as an exception or only in the error list. The catch is empty
        // because the list is what gets checked either way.
        try {
            c.Execute(sql);
        } catch (const vb::VbError&) {
        }
        // Must hold before Item(0) is read.
        ASSERT_GE(c.ErrorsList().Count(), 1) << sql.toStdString();
        // 2627 is SQL Server's number for a broken primary key or unique constraint, and both
        // engines are expected to report it.
        EXPECT_EQ(c.ErrorsList().Item(0).NativeError, 2627) << sql.toStdString();
    }
    // The same list and article in another list type is another row.
    Sql("INSERT INTO V_MA_PRECIOS (IDLISTA, TIPOLISTA, IDARTICULO, NOMBRE, CONIVA, PRECIO1, IDMONEDA) VALUES "
        "('   1', 'C', " + a + ", 'Lista general', 1, 1, '   1')");
    DB_Dll& db = ModGlobal::gDB.Get();
    // The lookup has to bridge the fill: "1001" must match the stored code with its leading
    // blanks, just as "5" below must match the rubro '   5'.
    EXPECT_TRUE(db.ExisteEnTabla("V_MA_ARTICULOS", "1001", "IdArticulo"));
    // A code made of several parts joined by bars is found whole, even with blanks typed around
    // it.
    EXPECT_TRUE(db.ExisteEnTabla("V_MA_ARTICULOS", " 5001|U|L|GRIS ", "IdArticulo"));
    EXPECT_TRUE(db.ExisteEnTabla("V_MA_ARTICULOS", "7790000000011", "CodigoBarra"));
    EXPECT_TRUE(db.ExisteEnTabla("V_TA_RUBROS", "5", "IdRubro"));
}

INSTANTIATE_TEST_SUITE_P(Engines, TablasArticulos, ::testing::Bool(), testdb::NombreMotor);
