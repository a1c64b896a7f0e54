// Query composition of the lookup class, without a window or a database: mask path, column path
// and given-query path, with the caller's Where and search column as they come back.
#include "lookup/Lib_ClsCons3.h"
#include "lookup/ModGlobal_Mascaras.h"
#include "support/GtestOperator.h"
#include "support/TestEnv.h"
#include <gtest/gtest.h>

namespace {

struct Caso {
    const char* nombre;
    const char* sql;
    const char* campoBusqueda;   // in
    const char* where;           // in
    const char* sentenciaOpcional;
    const char* top;             // the setting's text
    bool mascaras;
    const char* esperada;
    const char* campoBusquedaFinal;
    const char* whereFinal;
};

// ID, CODIGO, DESCRIPCION, PRECIO, FECHAHORA_GRABACION, in this order, for any table.
std::optional<QStringList> Columnas(const QString& consulta) {
    if (consulta.contains("FALLA")) return std::nullopt;
    return QStringList{"ID", "CODIGO", "DESCRIPCION", "PRECIO", "FECHAHORA_GRABACION"};
}

const Caso kCasos[] = {
    {"mascara de clientes", "VT_CLIENTES", "", "", "", " ", true,
     "SELECT TOP 1000 RAZON_SOCIAL,CODIGO,CONTACTO FROM VT_CLIENTES  with(nolock)  WHERE Dada_De_Baja = 0 ORDER BY RAZON_SOCIAL",
     "RAZON_SOCIAL", ""},
    {"nombre en minusculas y con blancos", "vt_clientes   ", "", "", "", "", true,
     "SELECT TOP 1000 RAZON_SOCIAL,CODIGO,CONTACTO FROM VT_CLIENTES  with(nolock)  WHERE Dada_De_Baja = 0 ORDER BY RAZON_SOCIAL",
     "RAZON_SOCIAL", ""},
    {"articulos leen la vista sin suspendidos", "V_MA_ARTICULOS", "", "", "", "", true,
     "SELECT TOP 1000 DESCRIPCION,IDARTICULO FROM VT_MA_ARTICULOS  with(nolock)  WHERE SUSPENDIDO = 0 ORDER BY DESCRIPCION",
     "DESCRIPCION", ""},
    {"el where del llamador reemplaza SUSPENDIDO", "V_MA_ARTICULOS", "", "IDRUBRO = '1'", "", "", true,
     "SELECT TOP 1000 DESCRIPCION,IDARTICULO FROM VT_MA_ARTICULOS  with(nolock)  WHERE  (IDRUBRO = '1')  ORDER BY DESCRIPCION",
     "DESCRIPCION", " (IDRUBRO = '1') "},
    {"la condicion de la mascara reemplaza el where", "V_TA_CONDICION", "", "X = 2", "", "", true,
     "SELECT TOP 1000 DESCRIPCION,CODIGO FROM V_TA_CONDICION  with(nolock)  WHERE ACTIVO = 1 ORDER BY DESCRIPCION",
     "DESCRIPCION", " (X = 2) "},
    {"campo de busqueda ajeno a la mascara", "VT_PROVEEDORES", "CUIT", "", "", "50", true,
     "SELECT TOP 50 RAZON_SOCIAL,CODIGO FROM VT_PROVEEDORES  with(nolock)  WHERE Dada_De_Baja = 0 ORDER BY CUIT", "CUIT", ""},
    {"campos con blanco final", "X_TAREAS", "", "", "", "", true,
     "SELECT TOP 1000 Descripcion,IdTarea FROM X_TAREAS  with(nolock)  ORDER BY Descripcion", "Descripcion", ""},
    {"campos vacios dan asterisco", "X_VACIA", "CODIGO", "", "", "", true,
     "SELECT TOP 1000 * FROM X_VACIA  with(nolock)  ORDER BY CODIGO", "CODIGO", ""},
    {"una columna con campo de busqueda", "X_UNA", "CODIGO", "", "", "", true,
     "SELECT TOP 1000 CODIGO FROM X_UNA  with(nolock)  ORDER BY CODIGO", "CODIGO", ""},
    {"primer campo vacio: sin orden", "X_HUECO", "", "", "", "", true,
     "SELECT TOP 1000 ,CODIGO FROM X_HUECO with(nolock) ", "", ""},
    {"where de un caracter no se envuelve", "SELECT A FROM T", "", "X", "", "", true, "SELECT A FROM T WHERE X", "",
     " WHERE X"},
    {"where que empieza con parentesis", "SELECT A FROM T", "", "(A = 1)", "", "", true, "SELECT A FROM T WHERE (A = 1)",
     "", " WHERE (A = 1)"},
    {"where con blancos al principio", "SELECT A FROM T", "", "  A = 1", "", "", true,
     "SELECT A FROM T WHERE  (  A = 1) ", "", " WHERE  (  A = 1) "},
    {"consulta dada sin cambios", "SELECT DESCRIPCION, IDTIPO FROM V_TA_TIPOARTICULO ORDER BY DESCRIPCION", "", "", "", "",
     true, "SELECT DESCRIPCION, IDTIPO FROM V_TA_TIPOARTICULO ORDER BY DESCRIPCION", "", ""},
    {"consulta dada con where", "SELECT DESCRIPCION FROM V_TA_RUBROS", "", "SUSPENDIDO = 0", "", "", true,
     "SELECT DESCRIPCION FROM V_TA_RUBROS WHERE  (SUSPENDIDO = 0) ", "", " WHERE  (SUSPENDIDO = 0) "},
    {"where con WHERE adentro", "SELECT A FROM T", "", "A IN (SELECT A FROM B WHERE C = 1)", "", "", true,
     "SELECT A FROM T (A IN (SELECT A FROM B WHERE C = 1)) ", "", " (A IN (SELECT A FROM B WHERE C = 1)) "},
    {"select en minusculas y articulos a la vista", "select * from v_ma_articulos", "", "", "", "", true,
     "select * from VT_MA_ARTICULOS", "", ""},
    {"columnas de la tabla", "V_TA_PRUEBA", "", "", "", "", false,
     "SELECT TOP 1000 PRECIO,DESCRIPCION,CODIGO FROM V_TA_PRUEBA  ORDER BY DESCRIPCION", "DESCRIPCION", ""},
    {"tabla sin mascara con mascaras en uso", "V_TA_PRUEBA", "IDX", "", "", "0", true,
     "SELECT TOP 1000 PRECIO,DESCRIPCION,CODIGO FROM V_TA_PRUEBA  ORDER BY DESCRIPCION", "DESCRIPCION", ""},
    {"depositos sin where", "V_TA_DEPOSITO", "", "", "", "", false,
     "SELECT TOP 1000 Descripcion,IdDeposito,UnidadNegocio FROM V_TA_DEPOSITO  ORDER BY IDDEPOSITO", "IDDEPOSITO", ""},
    {"depositos con where", "V_TA_DEPOSITO", "", "SUSPENDIDO = 0", "", "abc", false,
     "SELECT TOP 1000 Descripcion,IdDeposito,UnidadNegocio FROM V_TA_DEPOSITO WHERE   (SUSPENDIDO = 0)  ORDER BY IDDEPOSITO",
     "IDDEPOSITO", " (SUSPENDIDO = 0) "},
    {"sentencia opcional exacta", "V_TA_PRUEBA", "", "A = 1", "SELECT X FROM Y", "", false, "SELECT X FROM Y", "",
     " (A = 1) "},
    {"lectura de columnas fallida", "FALLA", "CODIGO", "", "", "", false, "SELECT TOP 1000  *  FROM FALLA  ORDER BY CODIGO",
     "CODIGO", ""},
};

class ComposicionTest : public ::testing::TestWithParam<Caso> {
protected:
    static QString& Ruta() {
        static QString ruta;
        return ruta;
    }
    static void SetUpTestSuite() {
        Ruta() = testenv::TempFolder("composicion") + "/consultas.vqd";
        ModGlobal::CargaMascarasDefault(Ruta());
        auto agrega = [](const char* tabla, const char* campos, const char* condicion) {
            RegMascaraConsulta reg;
            reg.Titulo = "PRUEBA";
            reg.Tabla = tabla;
            reg.Campos = campos;
            reg.Condicion = condicion;
            ModGlobal::AgregaMascara(Ruta(), reg);
        };
        agrega("V_TA_CONDICION", "|DESCRIPCION|CODIGO|", "ACTIVO = 1");
        agrega("X_TAREAS", "|Descripcion|IdTarea| ", "");
        agrega("X_VACIA", "", "");
        agrega("X_UNA", "|CODIGO|", "");
        agrega("X_HUECO", "||CODIGO|", "");
        agrega("VT_CLIENTES", "|OTRO|CAMPO|", "");   // a second record for a table never counts
    }
};

TEST_P(ComposicionTest, ComponeElTextoExacto) {
    const Caso& c = GetParam();
    testenv::GtestOperator op;
    Lib_ClsCons3 consulta;
    consulta.gUsarMascarasConsultas = c.mascaras;
    consulta.gRutaMascaraConsultas = Ruta();
    QString campo = c.campoBusqueda;
    QString where = c.where;
    QString compuesta;
    ASSERT_TRUE(consulta.ArmaConsulta(c.sql, campo, where, c.sentenciaOpcional, c.top, Columnas, compuesta));
    EXPECT_EQ(compuesta.toStdString(), std::string(c.esperada));
    EXPECT_EQ(campo.toStdString(), std::string(c.campoBusquedaFinal));
    EXPECT_EQ(where.toStdString(), std::string(c.whereFinal));
}

INSTANTIATE_TEST_SUITE_P(Casos, ComposicionTest, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<Caso>& info) { return "caso" + std::to_string(info.index); });

TEST(Composicion, UnaColumnaSinCampoDeBusquedaAvisaYNoMuestraNada) {
    const QString ruta = testenv::TempFolder("composicion-una") + "/consultas.vqd";
    RegMascaraConsulta reg;
    reg.Tabla = "X_UNA";
    reg.Campos = "|CODIGO|";
    ModGlobal::AgregaMascara(ruta, reg);
    testenv::GtestOperator op;
    op.ExpectMsgBox(ui::vbOK, "Debe configurar la consulta para esta tabla");
    Lib_ClsCons3 consulta;
    consulta.gUsarMascarasConsultas = true;
    consulta.gRutaMascaraConsultas = ruta;
    QString campo, where = "A = 1", compuesta;
    EXPECT_FALSE(consulta.ArmaConsulta("X_UNA", campo, where, "", "", Columnas, compuesta));
    EXPECT_EQ(op.LastSeen().title, "Aviso al operador");
    EXPECT_EQ(op.LastSeen().style, ui::vbInformation);
    EXPECT_TRUE(campo.isEmpty());
    EXPECT_EQ(where, " (A = 1) ");   // rewritten before the message
}

TEST(Composicion, SinArchivoDeMascarasUsaLasColumnasDeLaTabla) {
    testenv::GtestOperator op;
    Lib_ClsCons3 consulta;
    consulta.gUsarMascarasConsultas = true;
    consulta.gRutaMascaraConsultas = testenv::TempFolder("sin-mascaras") + "/consultas.vqd";
    QString campo, where, compuesta;
    ASSERT_TRUE(consulta.ArmaConsulta("VT_CLIENTES", campo, where, "", "", Columnas, compuesta));
    EXPECT_EQ(compuesta, "SELECT TOP 1000 PRECIO,DESCRIPCION,CODIGO FROM VT_CLIENTES  ORDER BY DESCRIPCION");
}

TEST(Composicion, ElDialogoOrdenaSoloSinOrderBy) {
    EXPECT_FALSE(Lib_ClsCons3::OrdenaElDialogo("SELECT A FROM T order by A"));
    EXPECT_TRUE(Lib_ClsCons3::OrdenaElDialogo("SELECT A FROM T"));
    EXPECT_EQ(Lib_ClsCons3::LimiteFilas("12.5"), "12");
    EXPECT_EQ(Lib_ClsCons3::LimiteFilas("13.5"), "14");
}

}  // namespace
