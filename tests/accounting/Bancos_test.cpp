// The chart-of-accounts levels, the open balance of a voucher, and the banks, chequebooks and
// cheques of the payment lines, on the demo shop (bank "   1", chequebook A 1000-1999, heading
// "1.1.10" whose level below has 3 digits).
#include "NumeracionFixture.h"
#include "lookup/ModGlobal_GlobalesBusqueda.h"
#include "platform/vb/Conversions.h"

namespace {

using numeraciontest::NumeracionTest;

class BancosTest : public NumeracionTest {
protected:
    static void Digitos(const QStringList& valores) {
        static const char* const kClaves[] = {"Digitos_Capitulo", "Digitos_SubCapitulo", "Digitos_Rubro",
                                              "Digitos_SubRubro", "Digitos_Cuenta",      "Digitos_SubCuenta"};
        Sql("DELETE FROM TA_CONFIGURACION WHERE Clave LIKE 'Digitos%'");
        for (int i = 0; i < valores.size(); ++i)
            if (!valores[i].isNull()) Config(kClaves[i], valores[i]);
    }
    static QList<int> Globales() {
        return {ast::gDigitosCapitulo,     ast::gDigitosSubCapitulo,     ast::gDigitosRubro,
                ast::gDigitosSubRubro,     ast::gDigitosCuenta,          ast::gDigitosSubCuenta,
                ast::gDigitosAcumCapitulo, ast::gDigitosAcumSubCapitulo, ast::gDigitosAcumRubro,
                ast::gDigitosAcumSubRubro, ast::gDigitosAcumCuenta,      ast::gDigitosAcumSubCuenta};
    }
    static void Carga() {
        ast::CargaDigitosPlanCuentas();
        ast::CargaDigitosAcumPlanCuentas();
    }
    // A cheque line of the entry of voucher RC 0001 numero.
    static void LineaCheque(const QString& cuenta, const QString& dh, int importe, const QString& nro,
                            const QString& banco = "   1", int secuencia = 1, const QString& numero = "00000001") {
        Sql(QString("INSERT INTO MV_ASIENTOS (Fecha, Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, [Debe-Haber], "
                    "Importe, Periodo, TC, Sucursal, Numero, Letra, IdBanco, NroComprobanteBancario, Vencimiento, "
                    "ChPropio, CuentaOrigen) VALUES ('10/03/2024', 3, 1, '%1', %2, '%3', %4, 2024, 'RC  ', '0001', "
                    "'%5', 'X', '%6', '%7', '20/04/2024', 0, '2')")
                .arg(cuenta).arg(secuencia).arg(dh).arg(importe).arg(numero, banco, nro));
    }

    testenv::GtestOperator op;
};

TEST_F(BancosTest, NivelesDelPlan) {
    const struct {
        const char* caso;
        QStringList valores;
        QList<int> globales;
    } casos[] = {
        {"sin ajustes", {}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"1, 1 y 3", {"1", "1", "3"}, {1, 1, 3, 0, 0, 0, 1, 2, 5, 5, 5, 5}},
        {"la demo", {"1", "2", "3", "3", "0", "0"}, {1, 2, 3, 3, 0, 0, 1, 3, 6, 9, 9, 9}},
        {"medios al par", {"2.5", "3.5", " 4 dígitos", "abc", "", "0.5"}, {2, 4, 4, 0, 0, 0, 2, 6, 10, 10, 10, 10}},
    };
    for (const auto& c : casos) {
        Digitos(c.valores);
        Carga();
        EXPECT_EQ(Globales(), c.globales) << c.caso;
    }
    // A position beyond 16 bits is the caller's overflow error.
    Digitos({"20000", "20000"});
    EXPECT_NO_THROW(ast::CargaDigitosPlanCuentas());
    try {
        ast::CargaDigitosAcumPlanCuentas();
        ADD_FAILURE() << "sin desbordamiento";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.Number, vb::ErrOverflow);
    }
    Digitos({"40000"});
    EXPECT_THROW(ast::CargaDigitosPlanCuentas(), vb::VbError);
}

TEST_F(BancosTest, SaldoDeComprobante) {
    // The balance view itself is the save's; here a table in its place holds the rows.
    Sql("DROP VIEW VE_CPTES_SALDOS_TODOS_UNEG");
    Sql("CREATE TABLE VE_CPTES_SALDOS_TODOS_UNEG (Cuenta varchar(15), TC char(4), SUCURSAL char(4), NUMERO char(8), "
        "LETRA char(1), UNEGOCIO char(4), SALDO money)");
    // The demo has a "CBCT" booklet of its own (the counter receipt); this test's row takes its place.
    Sql("DELETE FROM V_TA_CPTE WHERE CODIGO = 'CBCT'");
    Sql("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, SISTEMA, DEBEHABER) VALUES ('CBCT', 1, 'Zureri', 'H')");
    Sql("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, SISTEMA, DEBEHABER) VALUES ('XX  ', 1, 'VENTAS', '')");
    const auto fila = [](const char* tc, const char* numero, const char* saldo) {
        Sql(QString("INSERT INTO VE_CPTES_SALDOS_TODOS_UNEG VALUES ('2', '%1', '0001', '%2', 'A', '   1', %3)")
                .arg(UtilTexto().Rellena(tc), numero, saldo));
    };
    fila("FC", "00000001", "150.25");
    fila("FC", "00000002", "-20");
    fila("NC", "00000003", "-30.5");
    fila("CBCT", "00000004", "40");
    fila("CBCT", "00000005", "-40");
    fila("XX", "00000006", "-12");
    fila("YY", "00000007", "14");
    const struct {
        const char *cuenta, *tc, *numero;
        double saldo;
    } casos[] = {
        {"2", "FC", "00000001", 150.25}, {" 2 ", " fc ", "00000001", 150.25},   // debit side: positive form
        {"2", "FC", "00000002", 0},      {"2", "NC", "00000003", -30.5},        // credit side: non-zero form
        {"2", "CBCT", "00000004", 40},   {"2", "CBCT", "00000005", -40},        // "Zureri" is the sales side
        {"2", "XX", "00000006", -12},    {"2", "YY", "00000007", 14},           // no side; no type row
        {"2", "FC", "00000009", 0},      {"2'", "FC", "00000001", 0},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ast::ObtieneSaldoComprobante(c.cuenta, c.tc, "0001", c.numero, "A"),
                  vb::Currency::FromDouble(c.saldo))
            << c.tc << " " << c.numero;

    // With the point-of-sale server's connection open, its balance is the one read.
    const QString servidor = testdb::Copia(Plantilla(), "tpv", "tpv.db");
    DB_Dll& tpv = ModGlobal::gDBServidorTPV.Get();
    testdb::Abre(tpv, servidor, "cajero", vouchertest::kClave);
    ASSERT_TRUE(tpv.gOpenFlag);
    EXPECT_EQ(ast::ObtieneSaldoComprobante("2", "FC", "0001", "00000001", "A"), vb::Currency());
    testdb::Cierra(tpv);
}

TEST_F(BancosTest, BancoDeUnaCuentaYCuentaDeUnBanco) {
    const struct {
        const char* cuenta;
        const char* banco;
    } bancos[] = {
        {"1.1.10.01", "   1"}, {"2.1.10.01", "   1"},   // named by the chequebook (current, deferred)
        {"1.1.10005", "5"},    {"1.1.10000", ""},       // the last three characters without zeros
        {"12", "12"},          {"x'y", "x'y"},          // shorter than the width: unchanged
    };
    for (const auto& b : bancos) EXPECT_EQ(ast::ObtieneIdBancoDeCuenta(QString(b.cuenta)), b.banco) << b.cuenta;

    const struct {
        const char* argumento;
        bool diferido, esCuenta;
        const char* cuenta;
    } cuentas[] = {
        {"   1", false, false, "1.1.10.01"}, {"1", true, false, "2.1.10.01"},
        {"7", false, false, "1.1.10007"},   {"7", true, false, "2.1.10007"},
        {"A", false, false, "1.1.1000A"},   {"12345", false, false, "1.1.1012345"},
        {"1.1.10.01", false, false, "1.1.10.01"}, {"1.1.10.99", false, false, ""},
        {"1.1", false, true, ""},           {"2.1.10.01", false, true, "2.1.10.01"},
        {"7'", false, false, "1.1.1007'"},
    };
    for (const auto& c : cuentas)
        EXPECT_EQ(ast::ObtieneCuentaBanco(c.argumento, c.diferido, c.esCuenta), c.cuenta) << c.argumento;

    // A heading that ends at no level: the notice, then a width of 0.
    Config("TituloBancos", "1.1.1");
    op.ExpectMsgBox(ui::vbOK, "Incoherencia en la configuracion del Total de Digitos del Plan de Cuentas!");
    EXPECT_EQ(ast::ObtieneIdBancoDeCuenta(QString("1.1.10005")), "");
    EXPECT_EQ(op.LastSeen().title, QString::fromUtf8("Atención"));
    EXPECT_EQ(op.LastSeen().style, ui::vbCritical | ui::vbOKOnly);
}

TEST_F(BancosTest, Chequeras) {
    EXPECT_TRUE(ast::ValidaNroChequera("   1", "A", 1500, true));
    EXPECT_TRUE(ast::ValidaNroChequera("1", " A ", 1000, true));
    EXPECT_TRUE(ast::ValidaNroChequera("1", "a", 1999, false));
    EXPECT_FALSE(ast::ValidaNroChequera("1", "A", 2500, false));   // silent without the flag

    op.ExpectMsgBox(ui::vbOK, "Rangos Habilitados: ");
    EXPECT_FALSE(ast::ValidaNroChequera("   1", "A", 2500, true));
    EXPECT_EQ(op.LastSeen().prompt, "Rangos Habilitados: \r\nSerie: A Desde: 1000 Hasta: 1999");
    EXPECT_EQ(op.LastSeen().title, "Atención!");
    EXPECT_EQ(op.LastSeen().style, ui::vbInformation);

    // A series without chequebooks: the bank's list, last read first, whatever the flag.
    Sql("INSERT INTO V_TA_CTRL_CHEQUERAS (IDBANCO, SERIE, NUMERO_DESDE, NUMERO_HASTA) VALUES ('   1', 'C', 1, 50)");
    op.ExpectMsgBox(ui::vbOK, "Chequeras Habilitadas:");
    EXPECT_FALSE(ast::ValidaNroChequera("1", "B", 10, false));
    EXPECT_EQ(op.LastSeen().prompt,
              "Chequeras Habilitadas:\r\nSerie: C Desde: 1 Hasta: 50\r\nSerie: A Desde: 1000 Hasta: 1999\r\n");
    op.ExpectMsgBox(ui::vbOK, "No hay Chequeras Habilitadas ");
    EXPECT_FALSE(ast::ValidaNroChequera("7", "A", 1500, false));
    EXPECT_EQ(op.LastSeen().prompt, "No hay Chequeras Habilitadas ");
    op.ExpectMsgBox(ui::vbOK, "No hay Chequeras");
    EXPECT_FALSE(ast::ValidaNroChequera("1'", "A'", 1500, true));
}

TEST_F(BancosTest, Cheques) {
    LineaCheque("2.1.10.01", "H", 500, "A-1500");   // an own cheque issued on the deferred account
    LineaCheque("1.1.03", "D", 100, "B-10", "   1", 2);
    LineaCheque("1.1.03", "D", 70, "B-11", "   1", 3);
    LineaCheque("1.1.03", "H", 70, "B-11", "   1", 1, "00000002");   // deposited: out of the portfolio
    LineaCheque("1.1.01", "D", 90, "B-12", "   1", 4);                // cash account: no cheque
    EXPECT_TRUE(ast::ExisteChequeFirmado(" 2.1.10.01 ", QString(" A-1500 ")));
    EXPECT_FALSE(ast::ExisteChequeFirmado("2.1.10.01", QString("A-1501")));
    EXPECT_FALSE(ast::ExisteChequeFirmado("1.1.03", QString("B-10")));
    EXPECT_FALSE(ast::ExisteChequeFirmado("2.1.10.01", QString("A'1500")));
    ast::gDigitosCapitulo = 99;   // each procedure starts from the settings of the moment
    EXPECT_FALSE(ast::ExisteChequeFirmado("", QString()));
    EXPECT_EQ(ast::gDigitosCapitulo, 1);

    ado::Recordset rs;
    EXPECT_TRUE(ast::BuscaChequeEnCartera("1", QString(" B-10 "), rs, vb::Currency()));
    EXPECT_EQ(vb::CDbl(rs.Fields("Importe").Value), 100);
    EXPECT_EQ(UtilTexto().TextoCampo(rs.Fields("CuentaOrigen").Value), "2");
    EXPECT_EQ(vb::CDate(rs.Fields("Vencimiento").Value).date(), QDate(2024, 4, 20));
    EXPECT_FALSE(ast::BuscaChequeEnCartera("1", QString("B-11"), rs, vb::Currency()));
    EXPECT_FALSE(ast::BuscaChequeEnCartera("1", QString("B-12"), rs, vb::Currency()));
    EXPECT_FALSE(ast::BuscaChequeEnCartera("2", QString("B-10"), rs, vb::Currency()));
    EXPECT_FALSE(ast::BuscaChequeEnCartera("1", QString("B'10"), rs, vb::Currency()));

    // Two cheques of one key: the amount picks the row; no match leaves the first.
    Sql("DROP VIEW V_ChequesEnCartera");
    Sql("CREATE TABLE V_ChequesEnCartera (IdBanco char(4), NroComprobanteBancario varchar(20), Importe money, "
        "Orden int)");
    Sql("INSERT INTO V_ChequesEnCartera VALUES ('   1', 'C-1', 100, 1)");
    Sql("INSERT INTO V_ChequesEnCartera VALUES ('   1', 'C-1', 250, 2)");
    const struct {
        int importe, orden;
    } casos[] = {{250, 2}, {100, 1}, {999, 1}, {0, 1}};
    for (const auto& c : casos) {
        ASSERT_TRUE(ast::BuscaChequeEnCartera("1", QString("C-1"), rs, vb::Currency::FromInt(c.importe)));
        EXPECT_EQ(vb::CLng(rs.Fields("Orden").Value), c.orden) << c.importe;
    }
    ModGlobal::gDB->CierraRecordset(rs);
}

}  // namespace
