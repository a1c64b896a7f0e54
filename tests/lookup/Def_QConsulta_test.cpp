// The code lookup by table: the table-to-columns map as a table of cases, the choice of form by
// mask file and executable, and both forms run against a small database.
#include "ConsultasFixture.h"
#include "data/ModGlobal_Errores.h"
#include "lookup/Def_QConsulta.h"
#include "lookup/Lib_FrmCons3.h"
#include "support/GtestOperator.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

TEST(ConsultaTabla, MapaDeColumnas) {
    // One row of the map: the name the caller passes, followed by the table and the three columns
    // expected back.
    struct Caso {
        const char* tabla;
        // The table that is really read, which can differ from the one asked for.
        const char* leida;
        const char* descripcion;
        const char* codigo;
        const char* adicional;
    };
    // Besides the plain entries, the cases show that TA_COMPROBANTES and v_ta_cpte lead to
    // VT_TA_Cpte while TA_Cpte stays as it is, that lower-case names are recognised, and that the
    // description may be a list of columns, as for MA_VEHICULOS. The table name comes back as the
    // caller wrote it unless it is replaced.
    const Caso casos[] = {
        {"TA_COMPROBANTES", "VT_TA_Cpte", "Descripcion", "Codigo", ""},
        {"v_ta_cpte", "VT_TA_Cpte", "Descripcion", "Codigo", ""},
        {"V_TA_PERCEPCION", "V_TA_PERCEPCION", "DESCRIPCION", "IDPERCEPCION", ""},
        {"V_TA_Cajas", "V_TA_Cajas", "DESCRIPCION", "IDCajas", ""},
        {"V_TA_Bancos", "V_TA_Bancos", "DESCRIPCION", "IDBanco", ""},
        {"V_TA_Tecnicos", "V_TA_Tecnicos", "NOMBRE", "IDTecnico", ""},
        {"V_TA_CPRA_VTA", "V_TA_CPRA_VTA", "DESCRIPCION", "IDCOND_CPRA_VTA", ""},
        {"V_TA_TipoArticulo", "V_TA_TipoArticulo", "DESCRIPCION", "IDTIPO", ""},
        {"V_TA_MotivoVta", "V_TA_MotivoVta", "DESCRIPCION", "IDMotivoVta", ""},
        {"v_ta_origen", "v_ta_origen", "DESCRIPCION", "IDorigen", ""},
        {"P_TA_Areas", "P_TA_Areas", "Descripcion", "IDAreas", ""},
        {"P_MA_Empresas", "P_MA_Empresas", "NombreEmpresa", "IDEmpresa", ""},
        {"P_TA_TITULOs", "P_TA_TITULOs", "Descripcion", "IDTITULO", ""},
        {"P_TA_Funciones", "P_TA_Funciones", "DESCRIPCION", "IDFunciones", ""},
        {"P_SINDICATOS", "P_SINDICATOS", "Descripcion", "IdSindicato", ""},
        {"TA_Rubros", "TA_Rubros", "DESCRIPCION", "IDRubro", ""},
        {"TA_TipoArticulo", "TA_TipoArticulo", "DESCRIPCION", "IDTIPO", ""},
        {"P_MA_Clientes", "P_MA_Clientes", "RAZON_SOCIAL", "IDCLIENTE", ""},
        {"TA_Cpte", "TA_Cpte", "DESCRIPCION", "CODIGO", "DESCRIPCION"},
        {"TA_CCOSTO", "TA_CCOSTO", "DESCRIPCION", "CODIGO", "DESCRIPCION"},
        {"V_TA_VENDEDORES", "V_TA_VENDEDORES", "NOMBRE", "idvendedor", "NOMBRE"},
        {"V_MA_ARTICULOS", "V_MA_ARTICULOS", "DESCRIPCION", "IDARTICULO", "DESCRIPCION"},
        {"MA_ARTICULOS", "MA_ARTICULOS", "DESCRIPCION", "IDARTICULO", "DESCRIPCION"},
        {"MA_CHOFERES", "MA_CHOFERES", "APELLIDO", "CODIGO", "NOMBRES"},
        {"MA_VEHICULOS", "MA_VEHICULOS", "PATENTE,TIPO_VEHICULO,MARCA,MODELO,TIPO", "PATENTE", "MODELO"},
        {"MV_EJERCICIOS", "MV_EJERCICIOS", "DESCRIPCION", "PERIODO", "DESCRIPCION"},
        {"TA_USUARIOS", "TA_USUARIOS", "NOMBRE", "NOMBRE", ""},
        {"MA_PROVEEDORES", "MA_PROVEEDORES", "Razon_Social", "Codigo", "Razon_Social"},
        {"ma_vendedores", "ma_vendedores", "Razon_Social", "Codigo", "Razon_Social"},
        {"MA_CLIENTES", "MA_CLIENTES", "Razon_Social", "Codigo", "Codigo_sucursal"},
        {"MA_CUENTAS", "MA_CUENTAS", "Descripcion", "Codigo", "Descripcion"},
        {"[MA_CAMIONES]", "[MA_CAMIONES]", "nombre", "Codigo", "nombre"},
        {"MV_PROYECTOS", "MV_PROYECTOS", "ASUNTO", "ID", "ASUNTO"},
        {"VT_CLIENTES", "VT_CLIENTES", "dada", "cod", "adi"},     // unknown: the caller's
        {"[MA_OTRA]", "[MA_OTRA]", "dada", "cod", "adi"},
    };
    for (const Caso& c : casos) {
        // The three last arguments stand for the caller's own columns and match no real one, so it
        // is clear when they get through. For known tables they must be replaced, even by an empty
        // additional column.
        const Def_QConsulta::ColumnasTabla r = Def_QConsulta::Columnas(c.tabla, "dada", "cod", "adi");
        EXPECT_EQ(r.Tabla, c.leida) << c.tabla;
        EXPECT_EQ(r.Descripcion, c.descripcion) << c.tabla;
        EXPECT_EQ(r.Codigo, c.codigo) << c.tabla;
        EXPECT_EQ(r.Adicional, c.adicional) << c.tabla;
    }
    // The mask form needs both things: the flag must be true and the program must not be one of
    // the three listed below.
    EXPECT_TRUE(Def_QConsulta::UsaMascaras("KR_V_MV_VENTAS", true));
    EXPECT_FALSE(Def_QConsulta::UsaMascaras("KR_V_MV_VENTAS", false));
    for (const char* otro : {"LORBET", "tuk", "VqTrans"}) EXPECT_FALSE(Def_QConsulta::UsaMascaras(otro, true)) << otro;
}

// Adds control over the mask file in the program's folder, since its presence decides which form
// ConsultaTabla uses. The tests start without it, and one that needs it copies it there.
class ConsultaTablaTest : public consultastest::ConsultasDbTest {
protected:
    void SetUp() override {
        ConsultasDbTest::SetUp();
        enCarpeta = errorlog::CarpetaPrograma() + ModGlobal::NombreArchivoMascaras();
        // The folder is shared between tests, so a file left by an earlier run is removed.
        // Removing a file that does not exist does no harm.
        QFile::remove(enCarpeta);
    }
    void TearDown() override {
        // Removed again here, so that later tests in other classes do not switch to the mask form
        // because of it.
        QFile::remove(enCarpeta);
        ConsultasDbTest::TearDown();
    }
    QString enCarpeta;
};

TEST_F(ConsultaTablaTest, SinArchivoDeMascarasYSinMostrarDevuelveElNombreDeLaClave) {
    testenv::GtestOperator op;   // no window may show
    QString tabla = "TA_COMPROBANTES", descripcion, codigo, adicional, condicion;
    bool mostrar = false;
    // The variables are both input and output. With no mask file and mostrar false the call opens
    // no window and only translates: TA_COMPROBANTES becomes VT_TA_Cpte, and codigo receives the
    // name of the key column, not a value.
    Def_QConsulta::ConsultaTabla(tabla, descripcion, codigo, adicional, mostrar, condicion);
    EXPECT_EQ(tabla, "VT_TA_Cpte");
    EXPECT_EQ(codigo, "Codigo");
}

TEST_F(ConsultaTablaTest, ConArchivoUsaLaConsultaDeRespaldoYDevuelveElCodigo) {
    // The folder may not exist yet, and QFile::copy neither creates it nor overwrites a file, so
    // this line and the removal in SetUp are both needed.
    QDir().mkpath(errorlog::CarpetaPrograma());
    ASSERT_TRUE(QFile::copy(mascaras, enCarpeta));
    testenv::GtestOperator op;
    op.ExpectShowModalWith("Lib_FrmCons3", [&](QWidget* w) {
        auto& d = *qobject_cast<Lib_FrmCons3*>(w);
        // The columns come from the map, since the caller leaves its own empty.
        EXPECT_TRUE(d.sql.startsWith("select DESCRIPCION,CODIGO from TA_CCOSTO ")) << d.sql.toStdString();
        // There are three cost centres and the condition excludes '   2', which leaves two.
        EXPECT_EQ(d.ListView1().Count(), 2);   // the caller's condition applies
        d.ListView1().SetSelected(1);
        d.CmdAceptar_Click();
        return d.result();
    });
    QString tabla = "TA_CCOSTO", descripcion, codigo, adicional, condicion = "WHERE CODIGO <> '   2'";
    bool mostrar = false;
    Def_QConsulta::ConsultaTabla(tabla, descripcion, codigo, adicional, mostrar, condicion);
    // Here codigo holds the value of the chosen row, stored as '   1', where the test without a
    // mask file got a column name.
    EXPECT_EQ(codigo.trimmed(), "1");

    // Cancelling gives the empty text.
    op.ExpectShowModalWith("Lib_FrmCons3", [&](QWidget* w) {
        auto& d = *qobject_cast<Lib_FrmCons3*>(w);
        d.CmdCancelar_Click();
        return d.result();
    });
    // The table and condition are set again because the first call received them by reference.
    // codigo is left with the earlier choice, so the empty text at the end shows that cancelling
    // overwrites it.
    tabla = "TA_CCOSTO";
    condicion.clear();
    Def_QConsulta::ConsultaTabla(tabla, descripcion, codigo, adicional, mostrar, condicion);
    EXPECT_EQ(codigo, "");
}

// With no mask file, mostrar decides: true opens the window, where false in the first test only
// returned names.
TEST_F(ConsultaTablaTest, SinArchivoMostrandoUsaLasColumnasDelLlamador) {
    testenv::GtestOperator op;
    op.ExpectShowModalWith("Lib_FrmCons3", [&](QWidget* w) {
        auto& d = *qobject_cast<Lib_FrmCons3*>(w);
        EXPECT_TRUE(d.sql.startsWith("select Razon_Social,Codigo from VT_CLIENTES")) << d.sql.toStdString();
        // Busqueda gives the row found for the name, so the test does not rely on the order of the
        // list.
        d.ListView1().SetSelected(static_cast<int>(d.Busqueda(0, "Gomez")));
        d.CmdAceptar_Click();
        return d.result();
    });
    // A view the map does not know keeps the caller's columns.
    QString tabla = "VT_CLIENTES", descripcion = "Razon_Social", codigo = "Codigo", adicional, condicion;
    bool mostrar = true;
    Def_QConsulta::ConsultaTabla(tabla, descripcion, codigo, adicional, mostrar, condicion);
    // codigo went in as the column name Codigo and comes back as the code of Gomez Ana.
    EXPECT_EQ(codigo.trimmed(), "C2");
}

}  // namespace
