// Account balances with and without a salesman, on the main database, on a second database
// standing in for the point-of-sale server, and from the local balance table; and the list of
// tax ledger accounts.
#include "BusquedaFixture.h"
#include "lookup/ModGlobal_CuentasIva.h"
#include "lookup/ModGlobal_SaldoCuenta.h"
#include "support/SchemaFixture.h"

namespace {

using namespace busquedatest;

// Expected amounts go through the same Currency type as the results, so the checks do not compare
// raw doubles.
vb::Currency Pesos(double importe) { return vb::Currency::FromDouble(importe); }

// Balance rows: the views' stand-ins and the local table, with amounts told apart by database.
QString Saldos(double factor) {
    // Only the four marked amounts scale with the factor. For C1 and salesman 7 the balance is
    // unpaid vouchers less pending credits: 100 + 50 - 20 = 130 with factor 1, and 1300 with
    // factor 10.
    return QString(R"sql(
INSERT INTO Ve_SaldosCta (Cuenta, Saldo) VALUES ('C1', %1)
INSERT INTO Ve_SaldosCta (Cuenta, Saldo) VALUES ('C3', NULL)
INSERT INTO Ve_SaldosCta (Cuenta, Saldo) VALUES ('CF', 999)
INSERT INTO VE_CPTES_IMPAGOS (Cuenta, IdVendedor, SALDO) VALUES ('C1', '   7', %2)
INSERT INTO VE_CPTES_IMPAGOS (Cuenta, IdVendedor, SALDO) VALUES ('C1', '   7', %3)
INSERT INTO VE_CPTES_IMPAGOS (Cuenta, IdVendedor, SALDO) VALUES ('C1', '   8', 40)
INSERT INTO VE_CPTES_CREDITOS_PENDIENTES (Cuenta, IdVendedor, SALDO) VALUES ('C1', '   7', %4)
INSERT INTO VE_CPTES_IMPAGOS (Cuenta, IdVendedor, SALDO) VALUES ('C2', '   7', 150)
INSERT INTO VE_CPTES_IMPAGOS (Cuenta, IdVendedor, SALDO) VALUES ('O''K', '   7', 5)
)sql")
        .arg(1234.5 * factor)
        .arg(100 * factor)
        .arg(50 * factor)
        .arg(20 * factor);
}

class SaldoCuentaTest : public BusquedaDbTest {
protected:
    void SetUp() override {
        BusquedaDbTest::SetUp();
        // The local table gets other amounts (300, 70, 30) for the same account, so a result shows
        // by itself which source was read.
        Sql(Saldos(1) + R"sql(
INSERT INTO MA_CUENTAS_SALDOS (CUENTA, IDVENDEDOR, SALDO) VALUES ('C1', '', 300)
INSERT INTO MA_CUENTAS_SALDOS (CUENTA, IDVENDEDOR, SALDO) VALUES ('C1', '   7', 70)
INSERT INTO MA_CUENTAS_SALDOS (CUENTA, IDVENDEDOR, SALDO) VALUES ('C1', '   8', 30)
INSERT INTO MA_CUENTAS_SALDOS (CUENTA, IDVENDEDOR, SALDO) VALUES ('C2', '   7', NULL)
)sql");
    }
    testenv::GtestOperator op;
};

// Without a salesman the balance comes from Ve_SaldosCta, with one from the voucher tables. The
// salesman 7 is matched in its padded form, so both spellings give 130. NULL and missing rows give
// 0, and a quote in the account is searched as plain text. Account CF gives 0 in any case,
// although its stored balance is 999.
TEST_F(SaldoCuentaTest, EnLaBasePrincipalConYSinVendedor) {
    struct Caso {
        const char* cuenta;
        const char* vendedor;
        double saldo;
    } casos[] = {
        {"C1", "", 1234.5},  {"C1", "7", 130},   {"C1", "   7", 130}, {"C1", "8", 40}, {"C1", "9", 0},
        {"C2", "7", 150},    {"C3", "", 0},      {"C4", "", 0},        {"O'K", "7", 5}, {"x' OR '1'='1", "", 0},
        {" cf ", "", 0},     {"CF", "7", 0},     {"", "", 0},
    };
    // The open flag of the point-of-sale connection plays no part without a server configured.
    Abre(ModGlobal::gDBServidorTPV.Get(), base);
    for (const Caso& c : casos)
        EXPECT_EQ(ModGlobal::ObtieneSaldoCuenta(c.cuenta, c.vendedor), Pesos(c.saldo)) << c.cuenta << "/" << c.vendedor;
}

TEST_F(SaldoCuentaTest, EnElServidorDePuntoDeVentaYSinSuConexion) {
    // A second copy of the template database, filled with ten times the amounts, so an answer from
    // the main database would be noticed.
    const QString servidor = testdb::Copia(Plantilla(), "tpv", "tpv.db");
    ASSERT_FALSE(servidor.isEmpty());
    DB_Dll& tpv = ModGlobal::gDBServidorTPV.Get();
    Abre(tpv, servidor);
    testdb::Ejecuta(tpv.gCnn, Saldos(10));
    // This flag, not the open connection, is what sends the query to the second database.
    ModGlobal::gEsServidorTpv = true;
    EXPECT_EQ(ModGlobal::ObtieneSaldoCuenta("C1", ""), Pesos(12345));
    EXPECT_EQ(ModGlobal::ObtieneSaldoCuenta("C1", "7"), Pesos(1300));
    EXPECT_EQ(ModGlobal::ObtieneSaldoCuenta("CF", ""), Pesos(0));

    // Configured but not connected: the local table, the account's own row without a salesman.
    Cierra(tpv);
    // The flag is still set, so the closed connection alone causes the change of source. The 300
    // is a single row, not the sum of the account's rows, which would be 400.
    EXPECT_EQ(ModGlobal::ObtieneSaldoCuenta("C1", ""), Pesos(300));
    EXPECT_EQ(ModGlobal::ObtieneSaldoCuenta("C1", "7"), Pesos(70));
    // The row exists but its balance is NULL; the next check has no row at all. Both count as 0.
    EXPECT_EQ(ModGlobal::ObtieneSaldoCuenta("C2", "7"), Pesos(0));
    EXPECT_EQ(ModGlobal::ObtieneSaldoCuenta("C2", ""), Pesos(0));
}

class CuentasIvaTest : public BusquedaDbTest {
protected:
    testenv::GtestOperator op;
};

// The accounts come back as quoted, comma-separated text. The one from the settings is placed
// after those of TA_CUENTASIVA, and with nothing configured the text is empty.
TEST_F(CuentasIvaTest, ListaDeCuentasEnOrdenInverso) {
    EXPECT_EQ(ModGlobal::CargaCuentasContablesIva(), "");
    Sql(testdb::Configuracion("CuentaDesCuentosOtorgados", "A", testdb::Escritura::TalCual) +
        "INSERT INTO TA_CUENTASIVA (CODIGO, DFI_IVACF) VALUES ('   1', 'B')");
    EXPECT_EQ(ModGlobal::CargaCuentasContablesIva(), "'B','A'");

    // Covers trimming, a setting of blanks only and a NULL column, the last two being left out.
    Sql(testdb::Configuracion("CuentaPercepcionIB", " O'K ", testdb::Escritura::TalCual) +
        testdb::Configuracion("CuentaImpuestoInterno", "   ", testdb::Escritura::TalCual) +
        "UPDATE TA_CUENTASIVA SET CFI_IVARI = 'O''K', CFI_RETIBTOS = '  5.1  ', DFI_IVARI = NULL");
    // Repeated accounts are kept: one O'K comes from the table and the other from the setting,
    // each with its apostrophe doubled.
    EXPECT_EQ(ModGlobal::CargaCuentasContablesIva(), "'B','5.1','O''K','O''K','A'");
}

}  // namespace
