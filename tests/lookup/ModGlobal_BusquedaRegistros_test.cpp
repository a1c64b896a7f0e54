// Record and account lookups on the shop fixture: document-number forms, generic reads by key
// or condition, ledger accounts by code and optional code, accounts per branch, and the
// point-of-sale server setting.
#include "BusquedaFixture.h"
#include "lookup/ModGlobal_BusquedaRegistros.h"
#include "support/SchemaFixture.h"

namespace {

using namespace busquedatest;

class BusquedaRegistrosTest : public BusquedaDbTest {
protected:
    testenv::GtestOperator op;
};

TEST_F(BusquedaRegistrosTest, CuentaPorDocumentoEnSusFormas) {
    struct Caso {
        const char* numero;
        bool cliente;
        const char* cuenta;
        const char* numeroDespues;   // the caller's variable afterwards
    };
    const Caso casos[] = {
        {"20-12345678-9", true, "C1", "20-12345678-9"},   // as stored
        {"20123456789", true, "C1", "20123456789"},       // dashes put back
        {"20/12345678/9", true, "C1", "20123456789"},
        {"20.12345678.9", true, "C1", "20123456789"},
        {"20 12345678 9", true, "C1", "20123456789"},
        {"27-11111111-2", true, "C2", "27-11111111-2"},   // stored without separators
        {"30222222227", true, "C3", "30222222227"},       // stored with full stops
        {"30712345671", false, "P001", "30712345671"},
        {"30712345671", true, "", "30712345671"},          // a supplier is no customer
        {"99-99999999-9", true, "", "99999999999"},
        {"12-345", true, "", "12345"},                     // too short for the separator forms
        {"", true, "", ""},                                // blank names nobody, not the blank number
        {"--", true, "", ""},
        {"   ", true, "", ""},
        {"1' OR ''='", true, "", "1'OR''='"},
    };
    for (const Caso& c : casos) {
        QString numero = c.numero;
        EXPECT_EQ(ModGlobal::CuentaPorDocumento(numero, c.cliente), c.cuenta) << c.numero;
        EXPECT_EQ(numero, c.numeroDespues) << c.numero;
    }
}

TEST_F(BusquedaRegistrosTest, BuscaRegistroPorClaveYPorCondicion) {
    QString tabla = "V_MA_ARTICULOS", campo = "IDARTICULO";
    struct Caso {
        const char* valor;
        int tipo;
        const char* condicion;
        bool hay;
    };
    const Caso casos[] = {
        {"1234", ado::adBSTR, "", true},             // the column's fill is trimmed
        {" 1234", ado::adBSTR, "", false},           // the value is not
        {"O'1", ado::adBSTR, "", true},
        {"x' OR '1'='1", ado::adBSTR, "", false},
        {"", ado::adBSTR, "IDTIPO = '   2'", true},
        {"", ado::adBSTR, " WHERE IDTIPO = '   2'", true},
        {"", ado::adBSTR, "IDTIPO = '   9'", false},
    };
    for (const Caso& c : casos) {
        QString valor = c.valor;
        EXPECT_EQ(ModGlobal::BuscaRegistro(tabla, valor, campo, nullptr, c.tipo, c.condicion), c.hay) << c.valor
                                                                                                       << c.condicion;
    }
    // Numbers: the leading number of the value; none gives 0.
    QString sucursales = "MA_CUENTASSUC", columna = "SUCURSAL";
    QString dos = "2 sucursal", nada = "abc";
    EXPECT_TRUE(ModGlobal::BuscaRegistro(sucursales, dos, columna, nullptr, ado::adInteger));
    EXPECT_FALSE(ModGlobal::BuscaRegistro(sucursales, nada, columna, nullptr, ado::adInteger));

    // With a recordset the row stays open for the caller, an open one is reopened.
    ado::Recordset rs;
    QString valor = "555";
    ASSERT_TRUE(ModGlobal::BuscaRegistro(tabla, valor, campo, &rs));
    EXPECT_EQ(rs.Fields("DESCRIPCION").Value.toString(), "Gaseosa");
    valor = "123";
    ASSERT_TRUE(ModGlobal::BuscaRegistro(tabla, valor, campo, &rs));
    EXPECT_EQ(rs.Fields("DESCRIPCION").Value.toString(), "Pan");
    valor = "nada";
    EXPECT_FALSE(ModGlobal::BuscaRegistro(tabla, valor, campo, &rs));
    EXPECT_EQ(rs.State(), ado::adStateOpen);
}

TEST_F(BusquedaRegistrosTest, BuscaRegistroMuestraElErrorYRespetaLaRespuesta) {
    QString tabla = "NO_EXISTE", campo = "X", valor = "1";
    op.ExpectMsgBox(ui::vbRetry).ExpectMsgBox(ui::vbAbort);
    EXPECT_FALSE(ModGlobal::BuscaRegistro(tabla, valor, campo));
    EXPECT_EQ(op.LastSeen().title, "Aviso al Operador");
    EXPECT_EQ(op.LastSeen().style, ui::vbAbortRetryIgnore | ui::vbCritical);
}

TEST_F(BusquedaRegistrosTest, BuscaCuentaPorCodigoYCodigoOpcional) {
    ado::RecordsetPtr rs;
    QString codigo = "CAJA";
    bool opcional = false;
    EXPECT_TRUE(ModGlobal::BuscaCuenta(codigo, rs, true, opcional));
    EXPECT_EQ(codigo, "1.1.01");
    EXPECT_TRUE(opcional);
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->Fields("DESCRIPCION").Value.toString(), "Caja");

    // Optional code first, found by code: the flag stays.
    codigo = "1.1.01";
    EXPECT_TRUE(ModGlobal::BuscaCuenta(codigo, rs, true, opcional));
    EXPECT_TRUE(opcional);
    EXPECT_EQ(codigo, "1.1.01");

    codigo = "JP";
    opcional = true;
    EXPECT_TRUE(ModGlobal::BuscaCuenta(codigo, rs, true, opcional));
    EXPECT_EQ(codigo, "C1");

    codigo = "no' existe";
    opcional = false;
    EXPECT_FALSE(ModGlobal::BuscaCuenta(codigo, rs, true, opcional));
    EXPECT_EQ(codigo, "no' existe");
    EXPECT_FALSE(opcional);
    EXPECT_EQ(rs->State(), ado::adStateOpen);
    EXPECT_TRUE(rs->BOF());
}

TEST_F(BusquedaRegistrosTest, BuscaCuentaSucPorTablaOSucursal) {
    ado::RecordsetPtr rs;
    int32_t sucursal = 0;
    QString codigo = " CAJA ";
    EXPECT_TRUE(ModGlobal::BuscaCuentaSuc("ma_cuentassuc", codigo, rs, true, sucursal));
    EXPECT_EQ(codigo, "1.1.01");

    codigo = "C2";
    EXPECT_TRUE(ModGlobal::BuscaCuentaSuc("VT_CLIENTES", codigo, rs, true, sucursal));
    EXPECT_EQ(rs->Fields("RAZON_SOCIAL").Value.toString(), "Gomez Ana");
    codigo = "P001";
    EXPECT_FALSE(ModGlobal::BuscaCuentaSuc("VT_CLIENTES", codigo, rs, true, sucursal));

    // A branch reads ma_cuentassuc whatever table is named, and never by optional code.
    sucursal = 2;
    codigo = "C1 ";
    EXPECT_TRUE(ModGlobal::BuscaCuentaSuc("VT_PROVEEDORES", codigo, rs, true, sucursal));
    EXPECT_EQ(rs->Fields("NOMBRE").Value.toString(), "Perez Juan - Norte");
    codigo = "JP";
    EXPECT_FALSE(ModGlobal::BuscaCuentaSuc("VT_CLIENTES", codigo, rs, true, sucursal));
    sucursal = 3;
    codigo = "C1";
    EXPECT_FALSE(ModGlobal::BuscaCuentaSuc("VT_CLIENTES", codigo, rs, true, sucursal));
}

TEST_F(BusquedaRegistrosTest, EsServidorTpvSegunElAjuste) {
    EXPECT_FALSE(ModGlobal::EsServidorTpv());
    Sql(testdb::Configuracion("TPV_SERVER", "   ", testdb::Escritura::TalCual));
    EXPECT_FALSE(ModGlobal::EsServidorTpv());
    Sql("UPDATE TA_CONFIGURACION SET Valor = 'tpv01' WHERE Clave = 'TPV_SERVER'");
    EXPECT_TRUE(ModGlobal::EsServidorTpv());
    // Without an open main connection the setting reads as empty.
    Cierra(ModGlobal::gDB.Get());
    EXPECT_FALSE(ModGlobal::EsServidorTpv());
}

}  // namespace
