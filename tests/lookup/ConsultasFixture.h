// A small shop for the tree, code-lookup, LIKE and similar-articles tests: the real schema plus
// articles with equivalence pairs and stock, article families, cost centres, customers and
// suppliers. Each test gets its own copy with the main connection open on it.
#pragma once
#include "LookupFixture.h"
#include "lookup/Lib_ClsCons3.h"
#include "support/SchemaFixture.h"

namespace consultastest {

using lookuptest::Codigo;

// The articles come first because the UPDATE and the pairs below refer to them.
inline QString Filas() {
    QString sql = lookuptest::FilasDePrueba();   // articles 1001..1007 and the login
    // The placeholders %1 to %4 are the stored codes of 1001 to 1004. 1001 is in the first column
    // of one pair and the second of another, 1004 is paired with itself, and 1005 to 1007 are in
    // none. Only 1002 has stock, 2.5. Families nest by prefix, 1, 12, 123, and cost centres do so
    // with blanks on the left. C4 is marked as closed and P1 is a supplier, so both can serve as
    // rows that a customer search should leave out.
    sql += QString(R"sql(
INSERT INTO V_TA_TIPOARTICULO (IDTIPO, DESCRIPCION) VALUES ('   1', 'ACME')
UPDATE V_MA_ARTICULOS SET IDTIPO = '   1', DESCRIPABREV = 'TORN 1/2', CODIGOARTPROVEEDOR = 'P-1002', PRECIO1 = 10 WHERE IDARTICULO = '%2'
INSERT INTO B_ARTICULOS_EQUIVALENCIAS (IDARTICULO1, IDARTICULO2) VALUES ('%1', '%2')
INSERT INTO B_ARTICULOS_EQUIVALENCIAS (IDARTICULO1, IDARTICULO2) VALUES ('%3', '%1')
INSERT INTO B_ARTICULOS_EQUIVALENCIAS (IDARTICULO1, IDARTICULO2) VALUES ('%4', '%4')
INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, IdDeposito, IdArticulo, IdUnidad, Cantidad, CantidadUD, IdUnidadBase) VALUES ('SI', '000100000001X', 0, 1, '   1', '%2', 'KG  ', 2.5, 2.5, 'KG  ')
INSERT INTO V_TA_FAMILIAS (IDFAMILIA, DESCRIPCION) VALUES ('1', 'Ferreteria')
INSERT INTO V_TA_FAMILIAS (IDFAMILIA, DESCRIPCION) VALUES ('12', 'Tornillos')
INSERT INTO V_TA_FAMILIAS (IDFAMILIA, DESCRIPCION) VALUES ('123', 'Tornillos de madera')
INSERT INTO V_TA_FAMILIAS (IDFAMILIA, DESCRIPCION) VALUES ('2', 'Pintureria')
INSERT INTO V_TA_FAMILIAS (IDFAMILIA, DESCRIPCION) VALUES ('21', 'Latex')
INSERT INTO TA_CCOSTO (CODIGO, DESCRIPCION) VALUES ('   1', 'Administracion')
INSERT INTO TA_CCOSTO (CODIGO, DESCRIPCION) VALUES ('  11', 'Compras')
INSERT INTO TA_CCOSTO (CODIGO, DESCRIPCION) VALUES ('   2', 'Ventas')
INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA) VALUES ('C1', 'Perez Juan', 'CL')
INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA) VALUES ('C2', 'Gomez Ana', 'CL')
INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA) VALUES ('C3', 'O''Connor Pedro', 'CL')
INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA, DADA_DE_BAJA) VALUES ('C4', 'Perez Baja', 'CL', 1)
INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA) VALUES ('P1', 'Perez Mayorista', 'PR')
INSERT INTO MA_CUENTASADIC (CODIGO, CONTACTO, NUMERO_DOCUMENTO) VALUES ('C1', 'Juan', '20-12345678-9')
INSERT INTO MA_CUENTASADIC (CODIGO, CONTACTO, NUMERO_DOCUMENTO) VALUES ('C2', 'Ana', '27-11111111-2')
INSERT INTO MA_CUENTASADIC (CODIGO, CONTACTO, NUMERO_DOCUMENTO) VALUES ('C3', 'Pedro', '20-33333333-3')
INSERT INTO MA_CUENTASADIC (CODIGO, CONTACTO, NUMERO_DOCUMENTO) VALUES ('C4', 'Baja', '20-44444444-4')
INSERT INTO MA_CUENTASADIC (CODIGO, CONTACTO, NUMERO_DOCUMENTO) VALUES ('P1', 'Mayor', '30-71234567-1')
)sql")
               .arg(Codigo("1001"), Codigo("1002"), Codigo("1003"), Codigo("1004"));
    sql += testdb::Configuracion("UNIDADDEMEDIDA_KG", "KG  ", testdb::Escritura::TalCual);
    return sql;
}

class ConsultasDbTest : public ::testing::Test {
protected:
    // Holds the path of the finished template, empty until it has been built. It returns a
    // reference so SetUpTestSuite can fill it in, and the static inside is shared by all the
    // suites derived from this class.
    static QString& Plantilla() {
        static QString path;
        return path;
    }

    static void SetUpTestSuite() {
        // gtest calls this once for each derived suite; the check means that the database is built
        // only the first time.
        if (!Plantilla().isEmpty()) return;
        const QString path = testenv::TempFolder("consultas-db") + "/ventas.db";
        lookuptest::CreaBase(path, Filas());
        // The path is kept only after a build without fatal failures. Otherwise it stays empty and
        // SetUp stops each test instead of copying a half-built file.
        if (!::testing::Test::HasFatalFailure()) Plantilla() = path;
    }

    // Copies the template, writes a mask file next to the copy, opens the main connection and
    // points the shared lookup object at those masks. The copy must be in place before the
    // connection opens on it.
    void SetUp() override {
        ASSERT_FALSE(Plantilla().isEmpty());
        const QString carpeta = testenv::TempFolder("consultas-base");
        base = carpeta + "/ventas.db";
        ASSERT_TRUE(QFile::copy(Plantilla(), base));
        mascaras = carpeta + "/consultas.vqd";
        ModGlobal::CargaMascarasDefault(mascaras);
        lookuptest::AbreConexion(base);
        Lib_ClsCons3& c = gConsulta();
        // gConsulta() is shared by the whole process, so its settings are saved before they are
        // overwritten.
        rutaAnterior = c.gRutaMascaraConsultas;
        usabaMascaras = c.gUsarMascarasConsultas;
        c.gRutaMascaraConsultas = mascaras;
        c.gUsarMascarasConsultas = true;
    }

    void TearDown() override {
        Lib_ClsCons3& c = gConsulta();
        c.gRutaMascaraConsultas = rutaAnterior;
        c.gUsarMascarasConsultas = usabaMascaras;
        // Drops the last chosen value, which would otherwise still be there when the next test
        // reads the shared object.
        c.ValorDevuelto = vb::Variant();
        lookuptest::CierraConexion();
    }

    QString base;
    QString mascaras;
    QString rutaAnterior;
    // Has a value from the start because gtest calls TearDown even when SetUp stops early.
    bool usabaMascaras = false;
};

}  // namespace consultastest
