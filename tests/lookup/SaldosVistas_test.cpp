// The schema's account-balance views over real vouchers: signs by voucher type, annulled and
// unsigned vouchers left out, payments and credit applications taken off the open amounts.
#include "platform/db/Ado.h"
#include "support/SchemaFixture.h"
#include <gtest/gtest.h>

namespace {

// Voucher types: FC debit, NC and RC credit, RM moves no account. Vouchers of C1 (seller 7 unless
// told): FC 1 for 1000 paid 300 by RC 1 (500, so 200 of it pending); FC 2 for 400 with an
// NC 1 of 400 applied in full; FC 3 annulled; RM 1 unsigned; FC 4 seller 8 for 50, paid through
// a row keyed only by point of sale, number and letter. C2: FC 1 for 70 and nothing else. C4:
// FC 1 for 10 dollars at 950 and FC 2 for 100 pesos (a rate beside pesos counts for nothing), FC 3
// for 5 with neither currency nor rate, and NC 1 for 2 dollars at 950.
const char* kVouchers = R"sql(
INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DEBEHABER) VALUES ('FC', 1, 'D')
INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DEBEHABER) VALUES ('FC', 2, 'D')
INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DEBEHABER) VALUES ('NC', 1, 'H')
INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DEBEHABER) VALUES ('RC', 1, 'H')
INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DEBEHABER) VALUES ('RM', 1, '')
INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Cuenta, IdVendedor, SUCURSAL, NUMERO, LETRA, Importe, Fecha) VALUES ('FC', '000100000001A', 0, 'C1', '   7', '0001', '00000001', 'A', 1000, '2026-01-10')
INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Cuenta, IdVendedor, SUCURSAL, NUMERO, LETRA, Importe, Fecha) VALUES ('FC', '000100000001A', 1, 'C1', '   7', '0001', '00000001', 'A', 1000, '2026-01-10')
INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Cuenta, IdVendedor, SUCURSAL, NUMERO, LETRA, Importe) VALUES ('FC', '000100000002A', 0, 'C1', '   7', '0001', '00000002', 'A', 400)
INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Cuenta, IdVendedor, SUCURSAL, NUMERO, LETRA, Importe, ANULADA) VALUES ('FC', '000100000003A', 0, 'C1', '   7', '0001', '00000003', 'A', 999, 1)
INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Cuenta, IdVendedor, SUCURSAL, NUMERO, LETRA, Importe) VALUES ('FC', '000100000004A', 0, 'C1', '   8', '0001', '00000004', 'A', 50)
INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Cuenta, IdVendedor, SUCURSAL, NUMERO, LETRA, Importe) VALUES ('RM', '000100000001R', 0, 'C1', '   7', '0001', '00000001', 'R', 5000)
INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Cuenta, IdVendedor, SUCURSAL, NUMERO, LETRA, Importe) VALUES ('NC', '000100000001A', 0, 'C1', '   7', '0001', '00000001', 'A', 400)
INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Cuenta, IdVendedor, SUCURSAL, NUMERO, LETRA, Importe) VALUES ('RC', '000100000001X', 0, 'C1', '   7', '0001', '00000001', 'X', 500)
INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Cuenta, IdVendedor, SUCURSAL, NUMERO, LETRA, Importe) VALUES ('RC', '000100000002X', 0, 'C1', '   8', '0001', '00000002', 'X', 50)
INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Cuenta, IdVendedor, SUCURSAL, NUMERO, LETRA, Importe) VALUES ('FC', '000200000001A', 0, 'C2', '   7', '0002', '00000001', 'A', 70)
INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Cuenta, SUCURSAL, NUMERO, LETRA, Importe, Moneda, Cotizacion) VALUES ('FC', '000400000001A', 0, 'C4', '0004', '00000001', 'A', 10, '   2', 950)
INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Cuenta, SUCURSAL, NUMERO, LETRA, Importe, Moneda, Cotizacion) VALUES ('FC', '000400000002A', 0, 'C4', '0004', '00000002', 'A', 100, '   1', 7)
INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Cuenta, SUCURSAL, NUMERO, LETRA, Importe) VALUES ('FC', '000400000003A', 0, 'C4', '0004', '00000003', 'A', 5)
INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Cuenta, SUCURSAL, NUMERO, LETRA, Importe, Moneda, Cotizacion) VALUES ('NC', '000400000001A', 0, 'C4', '0004', '00000001', 'A', 2, '   2', 950)
INSERT INTO MV_APLICACION (CUENTA, TC, IDCOMPROBANTE, TCO_ORIGEN, IDCOMPROBANTE_ORIGEN, IMPORTE) VALUES ('C1', 'RC', '000100000001X', 'FC', '000100000001A', 300)
INSERT INTO MV_APLICACION (CUENTA, TC, IDCOMPROBANTE, TCO_ORIGEN, IDCOMPROBANTE_ORIGEN, IMPORTE) VALUES ('C1', 'NC', '000100000001A', 'FC', '000100000002A', 400)
INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, LETRA, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IMPORTE) VALUES ('C1', 'RC', '0001', '00000002', 'X', 'FC', '0001', '00000004', 'A', 50)
INSERT INTO MV_APLICACION (CUENTA, TC, IDCOMPROBANTE, TCO_ORIGEN, IDCOMPROBANTE_ORIGEN, IMPORTE) VALUES ('C1', 'FC', '000100000001A', 'RM', '000100000001R', 5000)
)sql";

class SaldosVistasTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QString plantilla = testdb::Plantilla("saldos-vistas", testdb::Esquema, QString(kVouchers));
        ASSERT_FALSE(plantilla.isEmpty());
        const QString archivo = testdb::Copia(plantilla, "saldos-vistas");
        ASSERT_FALSE(archivo.isEmpty());
        cn.CheckLogin = false;   // a maintenance connection: no users in this database
        cn.Open(testdb::Conexion(archivo));
    }

    // Rows of a query as "a|b|c" texts, numbers without trailing zeros.
    QStringList Filas(const QString& sql) {
        QStringList filas;
        auto rs = cn.Execute(sql);
        while (rs && !rs->EOF_()) {
            QStringList campos;
            for (int i = 0; i < rs->FieldCount(); ++i) {
                const QVariant v = rs->Fields(i).Value;
                bool numero = false;
                const double d = v.toDouble(&numero);
                campos << (numero ? QString::number(d) : v.toString().trimmed());
            }
            filas << campos.join('|');
            rs->MoveNext();
        }
        return filas;
    }

    ado::Connection cn;
};

TEST_F(SaldosVistasTest, SaldoPorCuentaEsDebitosMenosCreditos) {
    // C1: 1000 + 400 + 50 - 400 - 500 - 50; the annulled invoice, the complement row and the
    // delivery note do not count.
    // C4 in pesos: 10 x 950 + 100 + 5 - 2 x 950 = 7705.
    EXPECT_EQ(Filas("SELECT Cuenta, Saldo FROM Ve_SaldosCta ORDER BY Cuenta"), QStringList({"C1|500", "C2|70", "C4|7705"}));
    // One account asked for, as the credit check asks: without regard to case or trailing blanks.
    EXPECT_EQ(Filas("SELECT Saldo FROM Ve_SaldosCta WHERE Cuenta = 'c1 '"), QStringList({"500"}));
    EXPECT_TRUE(Filas("SELECT Saldo FROM Ve_SaldosCta WHERE Cuenta = 'C3'").isEmpty());
}

TEST_F(SaldosVistasTest, ImpagosYCreditosPendientes) {
    EXPECT_EQ(Filas("SELECT TC, SUCURSAL, NUMERO, LETRA, IMPORTE, PAGO, SALDO, IdVendedor FROM VE_CPTES_IMPAGOS "
                    "WHERE Cuenta = 'C1'"),
              QStringList({"FC|1|1|A|1000|300|700|7"}));
    EXPECT_EQ(Filas("SELECT TC, NUMERO, LETRA, SALDO, IdVendedor FROM VE_CPTES_CREDITOS_PENDIENTES WHERE Cuenta = 'C1'"),
              QStringList({"RC|1|X|200|7"}));
    // The per-seller reading of the balance agrees with the view balance.
    EXPECT_EQ(Filas("SELECT SUM(SALDO) FROM VE_CPTES_IMPAGOS WHERE Cuenta = 'C1'"), QStringList({"700"}));
    EXPECT_EQ(Filas("SELECT Cuenta, SALDO FROM VE_CPTES_IMPAGOS WHERE Cuenta = 'C2'"), QStringList({"C2|70"}));
}

}  // namespace
