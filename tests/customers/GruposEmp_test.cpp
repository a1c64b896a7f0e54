// The company group: the key map, the column list, which tables reach the group database, and the
// replication of a change over the demo shop, a second point of sale and the group database.
#include "customers/GrupoFixture.h"
#include "support/GtestOperator.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Columnas.h"
#include "platform/db/Ado.h"

namespace {

// Checks the group replication from its lookup functions up to rows arriving in other databases.
// The key map and the server name are tested without a database; the other suites run once per
// engine. A replication test changes the main database with Sql, calls Replica, and then compares
// three things: the rows at each target, the notices in `avisos` and the number of AUX_ERR rows.
// Steps within a test build on the rows left by earlier steps, so their order matters. J and S
// turn Qt text into std::string, which gtest prints readably when a comparison fails.
std::string J(const QStringList& l) { return l.join(" | ").toStdString(); }
std::string S(const QString& t) { return t.toStdString(); }

TEST(ClaveTablaGrupo, MapaDeClaves) {
    // The table name is matched without its "@admin_" prefix or brackets, and a table with no
    // entry gives eight empty strings. The spelling can matter: V_TA_Bancos and V_TA_BANCOS give
    // the same key in different letter case, and the comparison below is exact.
    const struct {
        const char* tabla;
        QStringList claves;
    } casos[] = {
        {"@admin_V_MA_PRECIOS", {"IDLISTA", "TipoLista", "IDARTICULO"}},
        {"v_ma_precios", {"IDLISTA", "TipoLista", "IDARTICULO"}},
        {"VT_CLIENTES", {}},
        {"V_TA_STATUS", {}},
        {"MA_PROVEEDORES", {"Codigo", "Razon_Social"}},
        {"MA_CUENTASADIC", {"CODIGO"}},
        {"MA_CONTACTOS", {"NOMBRE_Y_APELLIDO"}},
        {"MA_CUENTASCCOSTO_UNEG", {"CODIGO", "CCOSTO", "UNEGOCIO"}},
        {"TA_PAISES", {"CODIGO"}},
        {"ta_estados", {"CODIGO"}},
        {"TA_CONFIGURACION", {"Clave"}},
        {"p_ta_areas", {"IDareas"}},
        {"P_TA_TITULOs", {"IDTITULO"}},
        {"v_ta_cajas", {"IDCajas"}},
        {"V_TA_Bancos", {"IDBanco"}},
        {"V_TA_BANCOS", {"IDBANCO"}},
        {"MA_ARTICULOS", {"IDARTICULO", "DESCRIPCION"}},
        {"V_MA_ARTICULOS", {"IDARTICULO"}},
        {"MV_APLICACION",
         {"CUENTA", "TC", "SUCURSAL", "NUMERO", "LETRA", "TCO_ORIGEN", "IDCOMPROBANTE_ORIGEN", "IDCOMPROBANTE_PRINT"}},
        {"[MA_CAJA]", {"Codigo", "nombre"}},
        {"MV_PROYECTOS", {"ID", "ASUNTO"}},
        {"MV_OTRA", {}},
    };
    for (const auto& c : casos) {
        const std::array<QString, 8> r = ModGruposEmp::ClaveTablaGrupo(c.tabla);
        // Only trailing empty entries are dropped, so a gap between two keys would still show as a
        // double comma. MV_APLICACION fills all eight places.
        QStringList dadas(r.begin(), r.end());
        while (!dadas.isEmpty() && dadas.last().isEmpty()) dadas.removeLast();
        EXPECT_EQ(S(dadas.join(',')), S(c.claves.join(','))) << c.tabla;
    }
}

TEST(ServidorDestino, ElPuertoSeConserva) {
    // A port after ':' comes back after ',', anything up to the '/' is dropped, and a name with
    // neither is returned unchanged.
    EXPECT_EQ(ModGruposEmp::ServidorDestino("10.0.0.5:5433"), "10.0.0.5,5433");
    EXPECT_EQ(ModGruposEmp::ServidorDestino("vpn/sucursal:1433"), "sucursal,1433");
    EXPECT_EQ(ModGruposEmp::ServidorDestino("(local)"), "(local)");
}

// These tests need only the main demo database, so they skip the cost of creating the two targets.
class GrupoAjustesTest : public DemoEngineTest {};

TEST_P(GrupoAjustesTest, VerificaCampos) {
    DB_Dll& db = ModGlobal::gDB.Get();
    QString tipos;
    // `tipos` is an output that receives one type per returned column, in a comma-separated list
    // like the names.
    const QString todas = ModGlobal::VerificaCampos("TA_MONEDAS", db, {}, false, tipos);
    EXPECT_EQ(S(todas), "CODIGO,DESCRIPCION,MONEDA,COTIZACION,CODIGO_AFIP");
    EXPECT_EQ(tipos.split(',').size(), 5);
    // Exclusions ignore letter case, so "moneda" removes MONEDA; the fourth argument puts brackets
    // round each name.
    EXPECT_EQ(S(ModGlobal::VerificaCampos("TA_MONEDAS", db, {"moneda", "COTIZACION", "codigo_afip"}, true, tipos)),
              "[CODIGO],[DESCRIPCION]");
    // With every column excluded the list is empty, and `tipos` must be emptied too rather than
    // keep the types of the previous call.
    EXPECT_EQ(S(ModGlobal::VerificaCampos("TA_MONEDAS", db, {"CODIGO", "DESCRIPCION", "MONEDA", "COTIZACION", "CODIGO_AFIP"},
                                          true, tipos)),
              "");
    EXPECT_EQ(S(tipos), "");
    // "Id" of the voucher header is left out by "ID".
    EXPECT_FALSE(ModGlobal::VerificaCampos("V_MV_CPTE", db, {"ID"}, false, tipos).split(',').contains("Id", Qt::CaseInsensitive));
    // An unknown table gives an empty list, the same result as a table with all its columns
    // excluded.
    EXPECT_EQ(S(ModGlobal::VerificaCampos("NO_EXISTE", db, {}, false, tipos)), "");
}

TEST_P(GrupoAjustesTest, EsTablaReplicable) {
    using testdb::Escritura;
    // Replication is on only when the switch is exactly "0"; a missing row, a blank, "1" and " 0"
    // all turn it off. An empty list admits ma_cuentas_servicios but not V_MV_CPTE, while a filled
    // one also admits the CPTEINSUMOS and STATUS tables it does not name. A name needs its closing
    // bar: in "V_MA_ARTICULOS|V_MA_PRECIOS" the first is found and the last is not.
    const struct {
        const char* nombre;
        const char* deshabilitado;   // nullptr: no row
        const char* valor;
        const char* aux;
        const char* tabla;
        bool replicable;
    } casos[] = {
        {"sin clave", nullptr, "", "|V_MA_ARTICULOS|", "V_MA_ARTICULOS", false},
        {"en blanco", "", "", "|V_MA_ARTICULOS|", "V_MA_ARTICULOS", false},
        {"uno", "1", "", "|V_MA_ARTICULOS|", "ma_cuentas_servicios", false},
        {"blanco delante", " 0", "", "|V_MA_ARTICULOS|", "V_MA_ARTICULOS", false},
        {"lista vacía", "0", "", "", "ma_cuentas_servicios", true},
        {"lista vacía, cpte", "0", "", "", "V_MV_CPTE", false},
        {"en la lista", "0", "", "|V_MA_ARTICULOS|V_MA_PRECIOS|", "v_ma_precios", true},
        {"con prefijo", "0", "", "|V_MA_ARTICULOS|V_MA_PRECIOS|", "@ADMIN_V_MA_PRECIOS", true},
        {"cpte insumos", "0", "", "|V_MA_ARTICULOS|V_MA_PRECIOS|", "V_MV_CPTEINSUMOS", true},
        {"status dentro", "0", "", "|V_MA_ARTICULOS|", "X_V_MV_STATUS_HIS", true},
        {"sin barra inicial", "0", "", "V_MA_ARTICULOS|V_MA_PRECIOS", "V_MA_ARTICULOS", true},
        {"sin barra final", "0", "", "V_MA_ARTICULOS|V_MA_PRECIOS", "V_MA_PRECIOS", false},
        {"en el valor", "0", "|V_MA_ARTICULOS|", "", "V_MA_ARTICULOS", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        Sql("DELETE FROM TA_CONFIGURACION WHERE Clave IN ('GRP_Deshabilitado', 'GRP_Tablas')");
        // A nullptr leaves the row out altogether, while "" stores a row with a blank value; the
        // two are separate cases.
        if (c.deshabilitado) Sql(testdb::Configuracion("GRP_Deshabilitado", c.deshabilitado, Escritura::TalCual));
        Sql(testdb::Configuracion("GRP_Tablas", c.valor, Escritura::TalCual, c.aux));
        // The rows were written with plain SQL, so the settings are refreshed here; otherwise the
        // answer could rest on those of the case before.
        ModGlobal::RefrescaCfg();
        EXPECT_EQ(ModGruposEmp::EsTablaReplicable(c.tabla), c.replicable);
    }
}

// Bool() runs each test twice, once per engine, and NombreMotor supplies the name of each run.
INSTANTIATE_TEST_SUITE_P(Engines, GrupoAjustesTest, ::testing::Bool(), testdb::NombreMotor);

// Already a quoted SQL literal, so the same text serves in the statements here and as the key
// given to Replica. The leading blanks belong to the stored code.
const QString kArt = QStringLiteral("'                     9001'");

class GruposEmpTest : public GrupoTest {
protected:
    // An empty list means the article is absent. A row reads like "Tornillo\t10\t7790000009001",
    // with "NULL" for a null field.
    QStringList Articulo(const QString& base) {
        return En(base, "SELECT DESCRIPCION, PRECIO1, CODIGOBARRA FROM V_MA_ARTICULOS WHERE IDARTICULO = " + kArt);
    }
};

// A new article, its price and a change of letter case, an apostrophe and "null" as text, a NULL
// over a value, the delete, and an operation that writes nothing: each reaches both targets.
TEST_P(GruposEmpTest, CambiosDeArticulo) {
    testenv::GtestOperator op;
    Sql("INSERT INTO V_MA_ARTICULOS (IDARTICULO, CODIGOBARRA, DESCRIPCION, PRECIO1) VALUES (" + kArt +
        ", '7790000009001', 'Tornillo', 10)");
    // If the demo data already held this article, finding it after the replication would prove
    // nothing.
    ASSERT_TRUE(Articulo(sucursal).isEmpty());
    // Operation 2 inserts the row when the target lacks it, as here, and updates it when it is
    // present, as further down.
    Replica("V_MA_ARTICULOS", 2, {kArt});
    EXPECT_EQ(J(avisos), J(QStringList()));
    for (const QString& b : {sucursal, grupo}) EXPECT_EQ(J(Articulo(b)), J(QStringList({"Tornillo\t10\t7790000009001"})));

    // The description changes in letter case only, which a comparison that ignores case would take
    // for no change.
    Sql("UPDATE V_MA_ARTICULOS SET PRECIO1 = 12.5, DESCRIPCION = 'TORNILLO' WHERE IDARTICULO = " + kArt);
    Replica("V_MA_ARTICULOS", 1, {kArt});
    EXPECT_EQ(J(avisos), J(QStringList()));
    for (const QString& b : {sucursal, grupo}) EXPECT_EQ(J(Articulo(b)), J(QStringList({"TORNILLO\t12.5\t7790000009001"})));

    // The apostrophe has to survive being written into another statement, the word null inside the
    // text must stay text, and the real NULL must replace the barcode already at the targets.
    Sql("UPDATE V_MA_ARTICULOS SET DESCRIPCION = 'D''Angelo null', CODIGOBARRA = NULL WHERE IDARTICULO = " + kArt);
    Replica("V_MA_ARTICULOS", 2, {kArt});
    for (const QString& b : {sucursal, grupo}) EXPECT_EQ(J(Articulo(b)), J(QStringList({"D'Angelo null\t12.5\tNULL"})));

    // Inserted as it is at a target that lacks it.
    EjecutaEn(grupo, "DELETE FROM V_MA_ARTICULOS WHERE IDARTICULO = " + kArt);
    Replica("V_MA_ARTICULOS", 2, {kArt});
    EXPECT_EQ(J(Articulo(grupo)), J(QStringList({"D'Angelo null\t12.5\tNULL"})));

    // The main database still has the article, so the delete at the targets follows from the
    // operation and the key, not from the row being gone here.
    Replica("V_MA_ARTICULOS", 3, {kArt});
    for (const QString& b : {sucursal, grupo}) EXPECT_TRUE(Articulo(b).isEmpty());
    // The row is still in the main database, so a copy made by mistake would bring it back at the
    // targets.
    Replica("V_MA_ARTICULOS", 4, {kArt});
    for (const QString& b : {sucursal, grupo}) EXPECT_TRUE(Articulo(b).isEmpty());
    EXPECT_EQ(AuxErr(), 0);
    EXPECT_TRUE(op.Seen().empty());
}

// Which targets a change goes to: a site excluded from the family is skipped (Null is not an
// exclusion), the settings go everywhere, a table of no family only to the group, and "100" lets
// the group take inserts only.
TEST_P(GruposEmpTest, Destinos) {
    testenv::GtestOperator op;
    Sql("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES (" + kArt + ", 'Arandela')");
    // The four exclusions sit on the site's own row, so they have no effect on what the group
    // receives.
    Sql("UPDATE V_TA_TPV SET OL_EXCEPTOARTICULOS = 1, OL_EXCEPTOPRECIOS = 1, OL_EXCEPTOCUENTAS = 1, "
        "OL_EXCEPTOTABLAS = 1 WHERE CODIGO = '   2'");
    Replica("V_MA_ARTICULOS", 2, {kArt});
    EXPECT_TRUE(Articulo(sucursal).isEmpty());
    EXPECT_EQ(Articulo(grupo).size(), 1);

    // This reaches the site although all four exclusions are set, and the group because GRP_Tablas
    // lists TA_CONFIGURACION.
    Config("PRUEBA_GRUPO", "uno");
    Replica("TA_CONFIGURACION", 2, {"'PRUEBA_GRUPO'"});
    for (const QString& b : {sucursal, grupo})
        EXPECT_EQ(J(En(b, "SELECT Valor FROM TA_CONFIGURACION WHERE Clave = 'PRUEBA_GRUPO'")), J(QStringList({"uno"})));

    // Only the article flag is cleared; the other three stay at 1 and must not hold back an
    // article.
    Sql("UPDATE V_TA_TPV SET OL_EXCEPTOARTICULOS = NULL WHERE CODIGO = '   2'");
    Replica("V_MA_ARTICULOS", 2, {kArt});
    EXPECT_EQ(Articulo(sucursal).size(), 1);

    // The group already holds the article from the first step, so the next change would be an
    // update there and is withheld: it keeps "Arandela" while the site moves to "Arandela plana".
    Config("GRP_Tipos", "100");
    Sql("UPDATE V_MA_ARTICULOS SET DESCRIPCION = 'Arandela plana' WHERE IDARTICULO = " + kArt);
    Replica("V_MA_ARTICULOS", 2, {kArt});
    // value(0) gives an empty string when there is no row, so a missing article fails the
    // comparison instead of reading past the list.
    EXPECT_EQ(S(Articulo(sucursal).value(0).section('\t', 0, 0)), "Arandela plana");
    EXPECT_EQ(S(Articulo(grupo).value(0).section('\t', 0, 0)), "Arandela");
    // A change withheld by the settings is not a failure: it leaves no notice and no error row.
    EXPECT_EQ(J(avisos), J(QStringList()));
    EXPECT_EQ(AuxErr(), 0);
}

// Refused before any target: no key and no condition.
TEST_P(GruposEmpTest, SinClaveNiCondicion) {
    // The new description marks the row, so a copy made without any filter would be visible at the
    // targets.
    Sql("UPDATE V_MA_ARTICULOS SET DESCRIPCION = 'Cambiada' WHERE IDARTICULO = '                     1001'");
    Replica("V_MA_ARTICULOS", 2, {});
    EXPECT_EQ(J(avisos), J(QStringList({"La réplica de V_MA_ARTICULOS no tiene clave ni condición: no se copió a otras bases."})));
    EXPECT_EQ(AuxErr(), 1);
    for (const QString& b : {sucursal, grupo})
        EXPECT_TRUE(En(b, "SELECT 1 FROM V_MA_ARTICULOS WHERE DESCRIPCION = 'Cambiada'").isEmpty());
}

// A wrong password of the site: named in the box, the group updated; the password nowhere.
TEST_P(GruposEmpTest, ClaveDelSitioIncorrecta) {
    // Replaces the right password stored by SetUp; TearDown clears it either way.
    secrets::SetSecret(ModGlobal::secreto::TpvPassword("2"), "otra-clave");
    Sql("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES (" + kArt + ", 'Bulon')");
    Replica("V_MA_ARTICULOS", 2, {kArt});
    // The first line names the table and the key without its padding, and each target that failed
    // follows on a line of its own.
    EXPECT_EQ(J(avisos), J(QStringList({"La réplica de V_MA_ARTICULOS '9001' no llegó a:", "Sucursal 2: no se pudo conectar"})));
    EXPECT_TRUE(Articulo(sucursal).isEmpty());
    // A site that cannot be reached does not stop the group from being updated.
    EXPECT_EQ(Articulo(grupo).size(), 1);
    EXPECT_EQ(AuxErr(), 1);
    // The search covers the description, the statement and the process, since a connection string
    // quoted in any of them would carry the password.
    EXPECT_EQ(testdb::Cuenta(ModGlobal::gDB.Get(), "SELECT COUNT(*) FROM AUX_ERR WHERE Descripcion LIKE '%otra-clave%' OR "
                                                   "sql LIKE '%otra-clave%' OR Proceso LIKE '%otra-clave%'"),
              0);
    EXPECT_EQ(testdb::Valor(ModGlobal::gDB.Get(), "SELECT CONECTADO FROM V_TA_TPV WHERE CODIGO = '   2'").toInt(), 0);
}

// Half-way failures: a refused statement at the group after the site took it; the site's
// connection lost; a target without a column the local table has.
TEST_P(GruposEmpTest, FallasAMitad) {
#ifdef KR_FAULT_INJECTION
    // This half needs a build with fault injection; the currency case after the #endif runs in
    // every build.
    Sql("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES (" + kArt + ", 'Clavo')");
    // The site's INSERT and COMMIT, then the group's INSERT.
    ado::testing::Arm(ModGruposEmp::gDBGrupo->gCnn, ado::testing::FaultPlan{3, 547});
    Replica("V_MA_ARTICULOS", 2, {kArt});
    // Disarmed so that the plan cannot strike a later replication in this test.
    ado::testing::Disarm(ModGruposEmp::gDBGrupo->gCnn);
    // Each target commits on its own: the site keeps its row although the group refused the same
    // change.
    EXPECT_EQ(Articulo(sucursal).size(), 1);
    EXPECT_TRUE(Articulo(grupo).isEmpty());
    // Asserted rather than expected, because the next line reads the second element.
    ASSERT_EQ(avisos.size(), 2);
    EXPECT_TRUE(avisos[1].startsWith("grupo " + grupo + " en ")) << avisos[1].toStdString();
    EXPECT_EQ(AuxErr(), 1);

    // Both targets go back to lacking the article, so the next replication starts with an insert
    // at each.
    EjecutaEn(sucursal, "DELETE FROM V_MA_ARTICULOS WHERE IDARTICULO = " + kArt);
    EjecutaEn(grupo, "DELETE FROM V_MA_ARTICULOS WHERE IDARTICULO = " + kArt);
    // The plan is armed on gDBGrupo and yet it is the site that fails, because the site is written
    // through that connection first. Position 1 is the site's INSERT, where position 3 above was
    // the group's.
    ado::testing::Arm(ModGruposEmp::gDBGrupo->gCnn, ado::testing::FaultPlan{1, 3709});
    Replica("V_MA_ARTICULOS", 2, {kArt});
    ado::testing::Disarm(ModGruposEmp::gDBGrupo->gCnn);
    EXPECT_TRUE(Articulo(sucursal).isEmpty());
    EXPECT_EQ(Articulo(grupo).size(), 1);
    ASSERT_EQ(avisos.size(), 2);
    EXPECT_TRUE(avisos[1].startsWith("Sucursal 2: ")) << avisos[1].toStdString();
    // One row from each of the two failed replications.
    EXPECT_EQ(AuxErr(), 2);
#endif

    // A currency (a master table: the site only) at a site whose table lacks a column.
    EjecutaEn(sucursal, "ALTER TABLE TA_MONEDAS DROP COLUMN CODIGO_AFIP");
    // CODIGO_AFIP gets a value here, so the copy really has something to leave out at the site.
    Sql("INSERT INTO TA_MONEDAS (CODIGO, DESCRIPCION, MONEDA, COTIZACION, CODIGO_AFIP) VALUES ('   9', 'Real', "
        "'R$', 0.18, 'BRL')");
    Replica("TA_MONEDAS", 2, {"'   9'"});
    // The column the site lacks is left out of the statement, so the rest of the row arrives
    // without a notice.
    EXPECT_EQ(J(avisos), J(QStringList()));
    EXPECT_EQ(J(En(sucursal, "SELECT DESCRIPCION, COTIZACION FROM TA_MONEDAS WHERE CODIGO = '   9'")), "Real\t0.18");
}

INSTANTIATE_TEST_SUITE_P(Engines, GruposEmpTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
