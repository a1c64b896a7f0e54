// The accounts of an entry on each engine, on the demo shop: what a sale to a final consumer books
// on, the means of payment and the chequebook, received and issued cheques read from the entry
// lines, a reversal run on the database and the balance view.
#include "accounting/ast.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "platform/vb/Conversions.h"
#include "support/DemoEngineFixture.h"
#include "support/GtestOperator.h"
#include "support/SchemaFixture.h"

namespace {

// Runs the same checks once per value of the engine parameter, so that account lookups and
// generated SQL give equal results on both.
class CuentasMotoresTest : public DemoEngineTest {
protected:
    // Set in the constructor because GoogleTest builds the fixture before it calls SetUp, so the
    // flag is in place by then.
    CuentasMotoresTest() { conexionPropia = true; }
    // An empty result list means the batch succeeded. EXPECT does not stop the test, so later
    // steps still run after a failed batch.
    void Sql(const QString& batch) { EXPECT_EQ(RunBatch(batch), QList<long>{}) << ErrorText().toStdString(); }
    // One line of the entry of voucher tc 0001 numero A.
    void Linea(const QString& tc, const QString& numero, int secuencia, const QString& cuenta, const QString& dh,
               int importe, const QString& cheque = QString()) {
        // All lines share ChPropio 1 and a rate of 1.234567, which the reversal test reads back.
        // The single arg calls fill %1 to %4 in turn, and the last one fills %5 to %7 together. An
        // empty cheque becomes an unquoted NULL.
        Sql(QString("INSERT INTO MV_ASIENTOS (Fecha, Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, [Debe-Haber], "
                    "Importe, Periodo, TC, Sucursal, Numero, Letra, Tipo_Reg, IdBanco, NroComprobanteBancario, "
                    "ChPropio, cotizacion) VALUES ('10/03/2024', 3, 5, '%1', %2, '%3', %4, 2024, '%5', '0001', '%6', "
                    "'A', 'VTAS', '   1', %7, 1, 1.234567)")
                .arg(cuenta)
                .arg(secuencia)
                .arg(dh)
                .arg(importe)
                .arg(tc, numero, cheque.isEmpty() ? "NULL" : "'" + cheque + "'"));
    }

    testenv::GtestOperator op;
};

// Just reads the demo data, so the expected accounts depend on that data staying as it is.
TEST_P(CuentasMotoresTest, LoQueUnaVentaNecesita) {
    QString iva, rec, percIva, percIB, impInt, descuento, itc;
    ast::CuentaIVADF(5, iva, rec, percIva, percIB, impInt, descuento, "   1", itc);
    EXPECT_EQ(iva, "2.1.05");
    EXPECT_EQ(descuento, "4.2.01");
    EXPECT_EQ(ast::ObtieneTCEquivalente("FC"), "FC");
    QString lista, codigos;
    // The list starts with a separator and holds codes padded to four characters, so the blanks in
    // the literal are significant.
    EXPECT_EQ(ast::ListaCuentasMedioDePago(lista, codigos), " ,    1 ,    2 ,    3 ,    4 ,    5 ,    6 ,    7 ,    8 ,    9");
    QString desc, codigo;
    EXPECT_TRUE(ast::EsCuentaCheques("3", desc, ""));
    EXPECT_TRUE(ast::EsCuentaBancoCheques("4", codigo, "", desc));
    EXPECT_EQ(codigo, "1.1.10.01");
    EXPECT_TRUE(ast::EsCuentaEfectivoORetencion("1", desc, ""));

    EXPECT_TRUE(ast::ValidaNroChequera("   1", "A", 1500, true));
    // Bank and series also match unpadded and in lower case, and 1999 checks that the upper end of
    // the range 1000 to 1999 is included.
    EXPECT_TRUE(ast::ValidaNroChequera("1", "a", 1999, true));
    // Queued just before the rejected number 2500; the message must name the permitted range.
    op.ExpectMsgBox(ui::vbOK, "Rangos Habilitados: \r\nSerie: A Desde: 1000 Hasta: 1999");
    EXPECT_FALSE(ast::ValidaNroChequera("   1", "A", 2500, true));
    EXPECT_EQ(ast::ObtieneIdBancoDeCuenta(QString("1.1.10.01")), "   1");
    EXPECT_EQ(ast::ObtieneCuentaBanco("1", true, false), "2.1.10.01");
    EXPECT_EQ(ast::ObtieneCuentaBanco("7", false, false), "1.1.10007");
}

// The steps build on each other: the cheque must be found before the reversal and be gone after
// it.
TEST_P(CuentasMotoresTest, ChequesReversionYSaldo) {
    Linea("RC  ", "00000001", 1, "1.1.03", "D", 100, "B-10");   // received, held
    Linea("RC  ", "00000001", 2, "2", "H", 100);
    Linea("PG  ", "00000002", 1, "2.1.10.01", "H", 40, "A-1500");   // own cheque issued
    ado::Recordset rs;
    EXPECT_TRUE(ast::BuscaChequeEnCartera("1", QString("B-10"), rs, vb::Currency::FromInt(100)));
    EXPECT_EQ(vb::CCur(rs.Fields("Importe").Value), vb::Currency::FromInt(100));
    EXPECT_TRUE(vb::CBool(rs.Fields("ChPropio").Value));
    ModGlobal::gDB->CierraRecordset(rs);
    EXPECT_TRUE(ast::ExisteChequeFirmado("2.1.10.01", QString("A-1500")));
    // Cheque B-10 was received on the debit side of 1.1.03, so it must not count as issued,
    // although its ChPropio is also 1.
    EXPECT_FALSE(ast::ExisteChequeFirmado("1.1.03", QString("B-10")));
    // True because of the second receipt line on account 2; the lower-case type must match the
    // stored "RC  ".
    EXPECT_TRUE(ast::AsientoTieneCuentaCliente("rc", "0001", "00000001", "A"));

    // The receipt's reversal takes the cheque out of the portfolio again.
    const QString texto = ast::GeneraContraAsiento("RC", "0001", "00000001", "A", "RC", true, QString(), QString());
    // The reversal comes back as SQL text and takes effect when Sql runs it. An empty text would
    // make the following checks meaningless, hence ASSERT.
    ASSERT_FALSE(texto.isEmpty());
    Sql(texto);
    EXPECT_FALSE(ast::BuscaChequeEnCartera("1", QString("B-10"), rs, vb::Currency()));
    // The lines written by Linea have letter A, so letter C selects the reversal. Ordering by
    // Secuencia puts the counterpart of the cheque line first, with its D turned into H.
    QString sql = "SELECT [Debe-Haber], cotizacion, ChPropio, CONCILIADO FROM MV_ASIENTOS WHERE Letra = 'C' "
                  "ORDER BY Secuencia";
    ModGlobal::gDB->AbrirRecordset(sql, rs);
    ASSERT_FALSE(rs.EOF_());
    EXPECT_EQ(UtilTexto().TextoCampo(rs.Fields(0).Value), "H");
    // All six decimals of the rate must survive the trip through the generated text.
    EXPECT_DOUBLE_EQ(vb::CDbl(rs.Fields(1).Value), 1.234567);
    EXPECT_TRUE(vb::CBool(rs.Fields(2).Value));
    EXPECT_EQ(UtilTexto().TextoCampo(rs.Fields(3).Value), "1");
    ModGlobal::gDB->CierraRecordset(rs);

    // The balance view: an invoice of 500 with 200 of a credit note of 250 applied to it.
    Sql("INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, SUCURSAL, NUMERO, LETRA, Cuenta, Importe) "
        "VALUES ('FC  ', '000100000001A', 0, '0001', '00000001', 'A', '2', 500)\n"
        "INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, SUCURSAL, NUMERO, LETRA, Cuenta, Importe) "
        "VALUES ('NC  ', '000100000002A', 0, '0001', '00000002', 'A', '2', 250)\n"
        "INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, LETRA, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, "
        "LETRA_ORIGEN, IMPORTE, IDCOMPROBANTE, IDCOMPROBANTE_ORIGEN) VALUES ('2', 'NC  ', '0001', '00000002', 'A', "
        "'FC  ', '0001', '00000001', 'A', 200, '000100000002A', '000100000001A')");
    // The one application reduces both vouchers: 500 - 200 leaves 300 on the invoice, and 250 -
    // 200 leaves 50 on the credit note. An unknown voucher gives zero.
    EXPECT_EQ(ast::ObtieneSaldoComprobante("2", "FC", "0001", "00000001", "A"), vb::Currency::FromInt(300));
    EXPECT_EQ(ast::ObtieneSaldoComprobante("2", "nc", "0001", "00000002", "A"), vb::Currency::FromInt(50));
    EXPECT_EQ(ast::ObtieneSaldoComprobante("2", "FC", "0001", "00000009", "A"), vb::Currency());
}

// Bool supplies false and true, so each test of the suite runs twice, with NombreMotor forming the
// name suffix.
INSTANTIATE_TEST_SUITE_P(Engines, CuentasMotoresTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
