// The print side queries on the demo shop, on each engine: how an invoice was paid (the receipt
// that applied it, by means of payment), an account's e-mail addresses by voucher type, and a
// voucher's entries handed to the entry printout.
#include "printing/ModGlobal_ConsultasImpresion.h"
#include "support/DemoEngineFixture.h"
#include "support/GtestOperator.h"
#include "support/MotorGrabador.h"

namespace {

// Runs against the demo shop and swaps the report engine for a recorder, so a print request ends
// up in a list that the test can read back.
class ConsultasImpresionTest : public DemoEngineTest {
protected:
    void SetUp() override {
        DemoEngineTest::SetUp();
        // A return inside the base SetUp ends only the base, so this one has to check for itself
        // whether the engine was skipped or the setup failed.
        if (IsSkipped() || HasFatalFailure()) return;
        // The program keeps a pointer to this fixture's member, so it must be withdrawn before the
        // fixture is destroyed.
        SetMotorReportes(&motor);
    }
    void TearDown() override {
        // GoogleTest also calls TearDown after a skipped SetUp; setting null again does no harm
        // there.
        SetMotorReportes(nullptr);
        DemoEngineTest::TearDown();
    }
    // An entry line of receipt 0001-00000009 X of `tc` on the account, debit or credit.
    static QString Linea(const QString& tc, const QString& cuenta, const char* importe, const char* lado, int secuencia,
                         const QString& numero = "00000009") {
        // Values are spliced in as they come: text arguments go between quotes, `importe` stays a
        // bare number. The entry number is fixed at 70 and the date at 14 March 2025. The closing
        // newline lets callers join several statements into one batch.
        return "INSERT INTO MV_ASIENTOS (Fecha, Mes_Operativo, PERIODO, [NUMERO ASIENTO], TC, SUCURSAL, NUMERO, LETRA, "
               "CUENTA, IMPORTE, [DEBE-HABER], Secuencia) VALUES ('20250314', 3, 2025, 70, '" + tc + "', '0001', '" +
               numero + "', 'X', '" + cuenta + "', " + importe + ", '" + lado + "', " + QString::number(secuencia) +
               ")\n";
    }
    // Receipt `numero` of `tc` applied to invoice 0099-00000502 B.
    static QString Aplicacion(const QString& tc, const QString& numero = "00000009") {
        // The origin columns are the invoice's key in three parts; joined they give 009900000502B,
        // the key the test asks for.
        return "INSERT INTO MV_APLICACION (TC, SUCURSAL, NUMERO, LETRA, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, "
               "IMPORTE) VALUES ('" + tc + "', '0001', '" + numero + "', 'X', '0099', '00000502', 'B', 100)\n";
    }
    // Collects the print requests of the whole test, so a loop over cases has to empty it itself.
    testenv::MotorGrabador motor;
};

// Cash 1.1.01 "Caja" and 1.1.08 "Caja Dólares", card 1.1.07 and 1.1.02, cheque 1.1.03, others
// 2.1.09 (a retention) and 1.1.21.
TEST_P(ConsultasImpresionTest, HowAnInvoiceWasPaid) {
    struct Caso {
        const char* nombre;
        QString tc;         // the invoice's type
        QString filas;      // applications and entry lines
        // Four parts joined by bars. With no lines the description is empty and the total is 0,
        // which leaves " 0".
        QString resultado;  // cash, card, others, cheque: "description total"
    } casos[] = {
        {"no receipt applied", "FC", "", " 0| 0| 0| 0"},
        {"two cash lines of one description", "FC",
         Aplicacion("CBCT") + Linea("CBCT", "1.1.01", "100", "D", 1) + Linea("CBCT", "1.1.01", "50.5", "D", 2),
         "Caja 150.5| 0| 0| 0"},
        {"cash lines of two descriptions: the generic word", "FC",
         Aplicacion("CBCT") + Linea("CBCT", "1.1.01", "100", "D", 1) + Linea("CBCT", "1.1.08", "20", "D", 2),
         "EFECTIVO 120| 0| 0| 0"},
        {"A, B, A: the last equals the first", "FC",
         Aplicacion("CBCT") + Linea("CBCT", "1.1.01", "1", "D", 1) + Linea("CBCT", "1.1.08", "2", "D", 2) +
             Linea("CBCT", "1.1.01", "3", "D", 3),
         "Caja 6| 0| 0| 0"},
        {"a credit line is subtracted; card, cheque and others", "FC",
         Aplicacion("CBCT") + Linea("CBCT", "1.1.01", "100", "D", 1) + Linea("CBCT", "1.1.01", "30", "H", 2) +
             Linea("CBCT", "1.1.07", "40", "D", 3) + Linea("CBCT", "1.1.02", "10", "d", 4) +
             Linea("CBCT", "1.1.03", "25", "D", 5) + Linea("CBCT", "2.1.09", "5", "D", 6) +
             Linea("CBCT", "1", "999", "D", 7),
         "Caja 70|TARJETA 50|Retención Ganancias sufrida 5|Cheques de terceros en cartera 25"},
        {"two receipts applied: only the first row found", "FC",
         Aplicacion("CBCT") + Aplicacion("CBCT", "00000010") + Linea("CBCT", "1.1.01", "100", "D", 1) +
             Linea("CBCT", "1.1.01", "7", "D", 1, "00000010"),
         "Caja 100| 0| 0| 0"},
        {"an FP invoice looks for CBFP", "FP",
         Aplicacion("CBCT") + Aplicacion("CBFP") + Linea("CBFP", "1.1.03", "12", "D", 1),
         " 0| 0| 0|Cheques de terceros en cartera 12"},
    };
    for (const Caso& c : casos) {
        // The cases share one assertion, so the trace is what tells which one failed.
        SCOPED_TRACE(c.nombre);
        // Both tables are emptied for each case, or the applications and entries of the case
        // before would be added to the totals.
        Sql("DELETE FROM MV_APLICACION");
        Sql("DELETE FROM MV_ASIENTOS");
        if (!c.filas.isEmpty()) Sql(c.filas);
        vb::Currency a1, a2, a3, a4;
        // The descriptions start as "x", so a case that expects an empty one also proves that the
        // call overwrites what it was given.
        QString d1 = "x", d2 = "x", d3 = "x", d4 = "x";
        // The arguments don't run in pairs: cash and card amounts come first, then three
        // descriptions, and only then the others' amount and the cheque pair. A swap between
        // arguments of the same type would still compile.
        ModGlobal::DetalleMediosDePago(c.tc, "009900000502B", a1, a2, d1, d2, d3, a3, d4, a4);
        // In the mixed case cash is 100 - 30 = 70 under its single description. Card is 40 + 10 =
        // 50 from two accounts, so it gets the generic word, and the lower case "d" still counts
        // as a debit. The 999 on account 1 enters no total.
        const QString resultado = d1 + ' ' + a1.ToString() + '|' + d2 + ' ' + a2.ToString() + '|' + d3 + ' ' +
                                  a3.ToString() + '|' + d4 + ' ' + a4.ToString();
        EXPECT_EQ(resultado.toStdString(), c.resultado.toStdString());
    }
}

TEST_P(ConsultasImpresionTest, TheAddressesOfAnAccount) {
    // Customer 2's contacts are the test's own, in place of the demo's.
    Sql("DELETE FROM MA_CONTACTOS WHERE CUENTAREL = '2'");
    // Gerencia has MAILOT and MAILOC set but not MAILPGCB, and appears in no expected list: the
    // type's own flag is not enough without MAILPGCB. Sin correo has every flag and no address, so
    // it must not leave a stray ";" behind. Kiosco has a Null MAILOC, and the accounts' own MAIL
    // is set once with a trailing ";" and once to Null.
    Sql("INSERT INTO MA_CONTACTOS (CUENTAREL, NOMBRE_Y_APELLIDO, EMAIL, MAILPGCB, MAILOT, MAILOC) VALUES "
        "('2', 'Compras', 'compras@centro.com.ar', 1, 1, 0)\n"
        "INSERT INTO MA_CONTACTOS (CUENTAREL, NOMBRE_Y_APELLIDO, EMAIL, MAILPGCB, MAILOT, MAILOC) VALUES "
        "('2', 'Taller', 'taller@centro.com.ar', 1, 1, 1)\n"
        "INSERT INTO MA_CONTACTOS (CUENTAREL, NOMBRE_Y_APELLIDO, EMAIL, MAILPGCB, MAILOT, MAILOC) VALUES "
        "('2', 'Gerencia', 'gerencia@centro.com.ar', 0, 1, 1)\n"
        "INSERT INTO MA_CONTACTOS (CUENTAREL, NOMBRE_Y_APELLIDO, EMAIL, MAILPGCB, MAILOT, MAILOC) VALUES "
        "('2', 'Sin correo', '', 1, 1, 1)\n"
        "INSERT INTO MA_CONTACTOS (CUENTAREL, NOMBRE_Y_APELLIDO, EMAIL, MAILPGCB, MAILOT, MAILOC) VALUES "
        "('21', 'Kiosco', 'kiosco@puente.com.ar', 1, 0, NULL)\n"
        "UPDATE MA_CUENTASADIC SET MAIL = 'ventas@puente.com.ar;' WHERE CODIGO = '21'\n"
        "UPDATE MA_CUENTASADIC SET MAIL = NULL WHERE CODIGO = '3'");
    // The expected addresses are joined by ";" with none at the end. OT on account 21 finds
    // Kiosco's MAILOT at 0 and falls back to the account's MAIL, while PG takes Kiosco itself. A
    // Null MAIL gives an empty text.
    struct Caso {
        const char *tc, *cuenta, *direcciones;
    } casos[] = {
        {"OT", "2", "compras@centro.com.ar;taller@centro.com.ar"},   // flagged for OT and found by mailPGCB
        {"OC", "2", "taller@centro.com.ar"},
        {"cbct", "2", "compras@centro.com.ar;taller@centro.com.ar"},
        {"FC", "2", "compras@centro.com.ar;taller@centro.com.ar"},   // any other type: every address
        {"OT", "21", "ventas@puente.com.ar"},    // no qualifying contact: the account's own, without its ";"
        {"OC", "21", "ventas@puente.com.ar"},    // a Null flag counts as false
        {"PG", "21", "kiosco@puente.com.ar"},
        {"FC", "3", ""},
        {"FC", "99", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ModGlobal::ObtieneEmailCuenta(c.tc, c.cuenta).toStdString(), c.direcciones) << c.tc << " " << c.cuenta;
}

TEST_P(ConsultasImpresionTest, TheEntriesOfAVoucherOnScreen) {
    // The type is stored padded to four characters, while the call passes a bare "FC". Entry 70
    // has two lines and must still be printed once; entry 71 shares its date and voucher, and
    // entry 72 falls on the next day.
    Sql(Linea("FC  ", "1.1.01", "100", "D", 1) + Linea("FC  ", "4.1.01", "100", "H", 2) +
        "INSERT INTO MV_ASIENTOS (Fecha, Mes_Operativo, PERIODO, [NUMERO ASIENTO], TC, SUCURSAL, NUMERO, LETRA, CUENTA, "
        "IMPORTE, [DEBE-HABER], Secuencia) VALUES ('20250314', 3, 2025, 71, 'FC  ', '0001', '00000009', 'X', '1.1.01', "
        "5, 'D', 1)\n"
        "INSERT INTO MV_ASIENTOS (Fecha, Mes_Operativo, PERIODO, [NUMERO ASIENTO], TC, SUCURSAL, NUMERO, LETRA, CUENTA, "
        "IMPORTE, [DEBE-HABER], Secuencia) VALUES ('20250315', 3, 2025, 72, 'FC  ', '0001', '00000009', 'X', '1.1.01', "
        "5, 'D', 1)");
    struct Caso {
        const char* nombre;
        QString fecha;
        // A VB style Boolean: -1 is true and 0 is false.
        int16_t ccosto;
        QStringList impresiones;   // report|destination|selection's entry number
    } casos[] = {
        {"two entries on the date", "14/03/2025", 0, {"Asientos|1|70", "Asientos|1|71"}},
        {"with cost centres", "15/03/2025", -1, {"AsientoCCosto|1|72"}},
        {"none on the date", "16/03/2025", 0, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Without this, the requests of the case before would be counted again.
        motor.impresiones.clear();
        ModGlobal::DatosAsientoCpte("FC", "000100000009X", c.fecha, c.ccosto);
        QStringList impresiones;
        // Keeps what follows the last " = " of the selection, so one that ends in " = 70" is
        // reduced to "70".
        for (const auto& i : motor.impresiones)
            impresiones << i.reporte + '|' + QString::number(i.destino) + '|' + i.seleccion.section(" = ", -1);
        // The order of the printouts is left open, so the expected lists must be written in sorted
        // order.
        impresiones.sort();
        EXPECT_EQ(impresiones.join('\n').toStdString(), c.impresiones.join('\n').toStdString());
    }
}

// Bool() runs every test of the suite twice, once for each engine.
INSTANTIATE_TEST_SUITE_P(Engines, ConsultasImpresionTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
