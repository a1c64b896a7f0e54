// The customer's credit check on stored vouchers read through the balance views: the overall
// limit with the pending cheques, the blocking and the approval routes, the seller's own limit,
// and the sale condition a seller may grant the customer.
#include "ValidadorFixture.h"
#include "common/ModGlobal_Formatos.h"
#include "data/ModGlobal_Configuracion.h"
#include "lookup/ModGlobal_ChequesPendientes.h"
#include "platform/db/Procedures.h"
#include <QPushButton>

using vouchertest::ValidadorTest;

namespace {

// Customer 40: overall limit 1000, seller 7 in slots 2 (300) and 4 (500). Its FC of 600
// (seller 7) less an NC of 100 applied to it leaves 500, with seller 7 too. Cheques received from it:
// 200 due after the voucher date; one already due, one of our own, one without a bank number,
// a credit line and another account's cheque do not count. Customer 41: no overall limit, 90
// owed, seller 7 limited to 100 in slot 1.
const char* kCredito = R"sql(
INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA, DADA_DE_BAJA, BLOQUEO) VALUES ('40', 'Cliente con limite', 'CL', 0, 0)
INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA, DADA_DE_BAJA, BLOQUEO) VALUES ('41', 'Cliente sin limite', 'CL', 0, 0)
INSERT INTO MA_CUENTASADIC (CODIGO, IDVENDEDOR, IDVENDEDOR2, IDVENDEDOR4, LIMITE_CREDITO, LIMITE_CREDITO2, LIMITE_CREDITO4) VALUES ('40', '   1', '   7', '   7', 1000, 300, 500)
INSERT INTO MA_CUENTASADIC (CODIGO, IDVENDEDOR, IDVENDEDOR1, LIMITE_CREDITO, LIMITE_CREDITO1) VALUES ('41', '   1', '   7', NULL, 100)
INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Cuenta, IdVendedor, SUCURSAL, NUMERO, LETRA, Importe, Fecha) VALUES ('FC  ', '004000000001A', 0, '40', '   7', '0040', '00000001', 'A', 600, '20260301')
INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Cuenta, IdVendedor, SUCURSAL, NUMERO, LETRA, Importe, Fecha) VALUES ('NC  ', '004000000001A', 0, '40', '   7', '0040', '00000001', 'A', 100, '20260302')
INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Cuenta, IdVendedor, SUCURSAL, NUMERO, LETRA, Importe, Fecha) VALUES ('FC  ', '004000000002A', 0, '41', '   7', '0040', '00000002', 'A', 90, '20260301')
INSERT INTO MV_APLICACION (CUENTA, TC, IDCOMPROBANTE, TCO_ORIGEN, IDCOMPROBANTE_ORIGEN, IMPORTE) VALUES ('40', 'NC  ', '004000000001A', 'FC  ', '004000000001A', 100)
INSERT INTO MV_ASIENTOS (Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, TC, Sucursal, Numero, Letra, [Debe-Haber], Importe, NroComprobanteBancario, ChPropio, Vencimiento, CuentaOrigen) VALUES (3, 1, '1.1.01', 1, 'CBCT', '0040', '00000001', 'X', 'D', 200, '7001', 0, '20260401', '40')
INSERT INTO MV_ASIENTOS (Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, TC, Sucursal, Numero, Letra, [Debe-Haber], Importe, NroComprobanteBancario, ChPropio, Vencimiento, CuentaOrigen) VALUES (3, 1, '1.1.01', 2, 'CBCT', '0040', '00000001', 'X', 'D', 50, '7002', 0, '20260310', '40')
INSERT INTO MV_ASIENTOS (Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, TC, Sucursal, Numero, Letra, [Debe-Haber], Importe, NroComprobanteBancario, ChPropio, Vencimiento, CuentaOrigen) VALUES (3, 1, '1.1.01', 3, 'CBCT', '0040', '00000001', 'X', 'D', 70, '7003', 1, '20260401', '40')
INSERT INTO MV_ASIENTOS (Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, TC, Sucursal, Numero, Letra, [Debe-Haber], Importe, NroComprobanteBancario, ChPropio, Vencimiento, CuentaOrigen) VALUES (3, 1, '1.1.01', 4, 'CBCT', '0040', '00000001', 'X', 'D', 30, '  ', 0, '20260401', '40')
INSERT INTO MV_ASIENTOS (Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, TC, Sucursal, Numero, Letra, [Debe-Haber], Importe, NroComprobanteBancario, ChPropio, Vencimiento, CuentaOrigen) VALUES (3, 1, '1.1.01', 5, 'CBCT', '0040', '00000001', 'X', 'H', 40, '7005', 0, '20260401', '40')
INSERT INTO MV_ASIENTOS (Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, TC, Sucursal, Numero, Letra, [Debe-Haber], Importe, NroComprobanteBancario, ChPropio, Vencimiento, CuentaOrigen) VALUES (3, 1, '1.1.01', 6, 'CBCT', '0040', '00000001', 'X', 'D', 25, '7006', NULL, '20260401', '2')
)sql";

// Overall-limit prompt for a voucher of 301 from customer 40: the 500 owed plus the 200 cheque
// give the 700 shown, and 700 + 301 = 1001 is one above the limit of 1000. The two blanks before
// the colon belong to the text, which is compared in full.
const char* kM2 =
    "Credito Excedido, Limite establecido: 1000\r Saldo Actual (Incluido Valores pendientes): 700\r"
    "Comprobante Actual  :301\rCobranza Actual:0";

// Loads customers 40 and 41 and puts a counting wrapper around the pending cheques procedure, so
// that a test can tell not just the answer of the check but also whether it went to the cheques at
// all.
class CreditoTest : public ValidadorTest {
protected:
    // The order matters: the real procedure is registered first, then looked up, then replaced
    // under the same name by the wrapper.
    void SetUp() override {
        ValidadorTest::SetUp();
        Sql(kCredito);
        ModGlobal::RegistraChequesPendientes();
        // Taken before the wrapper is registered; taken after it, `original` would be the wrapper
        // and each call would call itself without end.
        original = ado::FindProcedure("vq_rp_chequespendiente");
        // The real procedure, counted.
        ado::RegisterProcedure("vq_rp_chequespendiente", [this](ado::Connection& c, const ado::ProcedureArgs& a) {
            ++llamadas;
            // Account and date as the check passes them, joined with a bar, for example
            // "40|15/03/2026".
            argumentos = a.values.value(0).toString() + "|" + a.values.value(1).toString();
            // The real result is returned, so the balances in these tests come from the stored
            // rows and not from a canned value.
            return original(c, a);
        });
        // With the flag off an excess blocks the voucher; the approval route test turns it on for
        // itself.
        ModGlobal::gPideClaveLimiteCredito = false;
    }
    // The wrapper captures this fixture and the registration outlives it, so the real procedure
    // has to go back before the object is destroyed. The global flag is reset for the same reason.
    void TearDown() override {
        ado::RegisterProcedure("vq_rp_chequespendiente", original);
        ModGlobal::gPideClaveLimiteCredito = false;
        ValidadorTest::TearDown();
    }
    // A voucher of `total` for the account with the seller, dated 15/03/2026.
    void Cpte(FrmMvVentas& w, const QString& vendedor, double total, double cobrado = 0) {
        Prepara(w);
        // The date separates the cheques: the one of 200 falls due on 01/04/2026 and is still
        // pending, the one of 50 fell due on 10/03/2026 and is left out.
        w.Campo("FECHA")->SetText("15/03/2026");
        w.Campo("IdVendedor")->SetText(vendedor);
        // Total and collected amount are written straight into the totals object, so no article
        // lines or totals window are needed to reach an exact exposure.
        w.mTotales->mTotal = vb::Currency::FromDouble(total);
        w.mTotales->mTotalCobrado = vb::Currency::FromDouble(cobrado);
        // A marker text: if it is still there after the check, the check did not write the balance
        // on the button.
        w.CmdSaldo->setText("sin tocar");
    }
    // The expected caption goes through the program's own money format with the configured
    // decimals, so the comparison does not depend on how many decimals the test shop uses.
    static QString Caption(const char* importe) {
        return ModGlobal::FmtMoneda(importe, vb::Variant(ModGlobal::kDecimalesConfigurados), false);
    }

    ado::Procedure original;
    // Starts at 0 for each test but is not reset between the windows of one test, so a check
    // inside a loop sees the calls of the earlier rounds too.
    int llamadas = 0;
    QString argumentos;
};

}  // namespace

TEST_F(CreditoTest, ExposicionIgualAlLimitePasaYElSaldoQuedaGuardado) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Cpte(w, "", 400, 100);   // 500 + 200 in cheques + 400 - 100 = 1000
    // Reaching the limit exactly is allowed; only an amount above it counts as exceeded.
    EXPECT_FALSE(w.CreditoExcedido("40"));
    EXPECT_EQ(llamadas, 1);
    EXPECT_EQ(argumentos.toStdString(), "40|15/03/2026");
    EXPECT_EQ(w.mSaldoCuenta, vb::Currency::FromInt(700));
    EXPECT_EQ(w.mSaldoObtenido.toStdString(), "700");
    // The caption shows the balance without the cheques.
    EXPECT_EQ(w.CmdSaldo->text(), Caption("500"));
    EXPECT_TRUE(w.mMotivoAutorizacion.isEmpty());
    // The cached balance is used on the next call: nothing read, the caption left alone.
    w.CmdSaldo->setText("sin tocar");
    // A value that differs from the 700 just stored: finding 650 in mSaldoCuenta afterwards proves
    // that this text was used. The exposure is then 650 + 400 - 100 = 950, still within the limit.
    w.mSaldoObtenido = "650";
    EXPECT_FALSE(w.CreditoExcedido("40"));
    EXPECT_EQ(llamadas, 1);
    EXPECT_EQ(w.mSaldoCuenta, vb::Currency::FromInt(650));
    EXPECT_EQ(w.CmdSaldo->text().toStdString(), "sin tocar");
}

TEST_F(CreditoTest, ExcesoBloqueanteAvisaUnaVezYLuegoContestaSinLeer) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Cpte(w, "7", 301);
    // One box is announced for the two calls below; the second call has to answer without showing
    // another.
    op.ExpectMsgBox(ui::vbOK, kM2);
    EXPECT_TRUE(w.CreditoExcedido("40"));
    // The text given to ExpectMsgBox can be just a part of the prompt, as the sale condition test
    // does, so the whole prompt is compared here.
    EXPECT_EQ(op.LastSeen().prompt.toStdString(), kM2);
    EXPECT_EQ(op.LastSeen().title.toStdString(), "ATENCIóN!!!");
    EXPECT_TRUE(w.mCreditoExcedido);
    // Nothing is read again: not even the customer.
    Sql("DELETE FROM MA_CUENTASADIC WHERE CODIGO = '40'");
    // The limits were in the row just deleted, so a true answer has to come from what the first
    // call left in the window.
    EXPECT_TRUE(w.CreditoExcedido("40"));
    EXPECT_EQ(llamadas, 1);
}

// With approval by password the overall excess (700 + 400 = 1100 above 1000) is noted as reason
// "02" instead of blocking, and the check goes on to the seller's limit, where 500 + 400 = 900 is
// above 500. That excess does not block either.
TEST_F(CreditoTest, RutaDeAprobacionRegistraElMotivoYSigueConElVendedor) {
    ModGlobal::gPideClaveLimiteCredito = true;
    for (bool pasada : {false, true}) {
        SCOPED_TRACE(pasada ? "en la pasada" : "al dejar la cuenta");
        testenv::GtestOperator op;
        FrmMvVentas w;
        Cpte(w, "7", 400);
        // While the window is revalidating, the same excesses are recorded without a box;
        // otherwise both prompts appear, the overall one first.
        w.mRevalidando = pasada;
        if (!pasada) {
            op.ExpectMsgBox(ui::vbOK,
                            "Credito Excedido, Limite establecido: 1000\r Saldo Actual (Incluido Valores pendientes): "
                            "700\rComprobante Actual:400\rCobranza Actual:0");
            // The seller's balance is 500, without the 200 in cheques that the overall prompt
            // includes.
            op.ExpectMsgBox(ui::vbOK,
                            "Credito Excedido, Limite establecido: 500\r Saldo Actual : 500 (para el vendedor: 7) "
                            "\rComprobante Actual:400\rCobranza Actual:0");
        }
        EXPECT_FALSE(w.CreditoExcedido("40"));
        EXPECT_EQ(w.mMotivoAutorizacion.toStdString(), "02");
        // The blocked mark stays off; set, it would make the next call answer true at once, as in
        // the blocking test.
        EXPECT_FALSE(w.mCreditoExcedido);
        // The limit left in the window is the seller's 500 and not the overall 1000, which shows
        // that the seller's check also ran in the silent pass.
        EXPECT_EQ(w.mLimiteCredito, vb::Currency::FromInt(500));
    }
}

TEST_F(CreditoTest, ElVendedorEnDosCasillasTomaLaUltima) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    // 500 with seller 7: within slot 4's 500 though above slot 2's 300.
    Cpte(w, "7", 0);
    EXPECT_FALSE(w.CreditoExcedido("40"));
    // Back to the text that stands for no stored balance, so that the second call reads the
    // balance again.
    w.mSaldoObtenido = "No Obtenido";
    // One unit more is enough: 500 + 1 = 501 is above slot 4's 500, while the overall exposure of
    // 701 stays far below 1000.
    w.mTotales->mTotal = vb::Currency::FromInt(1);
    // The blocking prompt for the seller has no blank before the colon of "Saldo Actual:", unlike
    // the one of the approval route.
    const char* m4 = "Credito Excedido, Limite establecido: 500\r Saldo Actual: 500 (para el vendedor: 7) "
                     "\rComprobante Actual:1\rCobranza Actual:0";
    op.ExpectMsgBox(ui::vbOK, m4);
    EXPECT_TRUE(w.CreditoExcedido("40"));
    EXPECT_EQ(op.LastSeen().prompt.toStdString(), m4);
}

TEST_F(CreditoTest, SinLimiteNoLeeChequesPeroMuestraElSaldoYMiraAlVendedor) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    // Without a seller and without an overall limit nothing can stop the voucher, however large it
    // is.
    Cpte(w, "", 5000);
    EXPECT_FALSE(w.CreditoExcedido("41"));
    EXPECT_EQ(llamadas, 0);
    EXPECT_EQ(w.CmdSaldo->text(), Caption("90"));
    // The stored balance is filled only by the overall check, which was skipped here, though the
    // caption already shows the 90.
    EXPECT_EQ(w.mSaldoObtenido.toStdString(), "No Obtenido");
    // The seller's own limit still applies: 90 + 11 above 100.
    Cpte(w, "7", 11);
    op.ExpectMsgBox(ui::vbOK, "Limite establecido: 100\r Saldo Actual: 90 (para el vendedor: 7)");
    EXPECT_TRUE(w.CreditoExcedido("41"));
    EXPECT_EQ(llamadas, 0);
}

TEST_F(CreditoTest, LimiteSinChequesYModosDeModificacion) {
    {
        testenv::GtestOperator op;
        FrmMvVentas w;
        Cpte(w, "", 501);
        // The cheques are left out of the overall limit: 500 + 501 = 1001 still exceeds 1000, and
        // the prompt shows 500 instead of 700.
        w.mLimiteSinCheques = true;
        op.ExpectMsgBox(ui::vbOK, "Saldo Actual (Incluido Valores pendientes): 500\rComprobante Actual  :501");
        EXPECT_TRUE(w.CreditoExcedido("40"));
        EXPECT_EQ(llamadas, 0);
    }
    // Modifying a delivery note (0) or an invoice (1) skips the check: 99999 would exceed the
    // overall and the seller's limit, yet no box appears and neither the caption nor the cheques
    // are touched.
    for (int modo : {0, 1}) {
        testenv::GtestOperator op;
        FrmMvVentas w;
        Cpte(w, "7", 99999);
        (modo == 0 ? w.mModificacionRemitos : w.mModificacionFacturas) = true;
        EXPECT_FALSE(w.CreditoExcedido("40"));
        EXPECT_EQ(w.CmdSaldo->text().toStdString(), "sin tocar");
        EXPECT_EQ(llamadas, 0);
    }
    // A customer that is not found.
    testenv::GtestOperator op;
    FrmMvVentas w;
    Cpte(w, "7", 99999);
    // An account without a record has no limit to exceed, so the answer is false even for this
    // total, and no box is shown.
    EXPECT_FALSE(w.CreditoExcedido("no existe"));
}

// The operator is told about the date and the check goes on with the vouchers alone: 500 instead
// of 700, and no block.
TEST_F(CreditoTest, UnaFechaQueNoEsFechaNoSumaCheques) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Cpte(w, "", 0);
    w.Campo("FECHA")->SetText("mañana");
    op.ExpectMsgBox(ui::vbOK, "no es una fecha válida");
    EXPECT_FALSE(w.CreditoExcedido("40"));
    EXPECT_EQ(w.mSaldoCuenta, vb::Currency::FromInt(500));
}

TEST_F(CreditoTest, CondicionDeVentaPermitidaAlVendedor) {
    // Customer 40's sellers: 1 (main, cash) also in slot 3, 7 in slots 2 and 4 with 30 days and
    // none; seller 9 in slot 5 with a condition the table does not know.
    Sql("UPDATE MA_CUENTASADIC SET IDCOND_CPRA_VTA = '   1', IDVENDEDOR3 = '   1', IDCOND_CPRA_VTA_VDOR3 = '   2', "
        "IDCOND_CPRA_VTA_VDOR2 = '   2', IDVENDEDOR5 = '   9', IDCOND_CPRA_VTA_VDOR5 = '  77' WHERE CODIGO = '40'");
    Sql("INSERT INTO V_TA_CPRA_VTA (IDCOND_CPRA_VTA, DESCRIPCION, CANTIDADDIAS) VALUES ('   8', 'Sin dias', NULL)");
    // diasSegunCV is the setting that turns the check on; mensaje is the end of the expected
    // prompt, or null when no box may appear.
    struct Caso {
        const char* nombre;
        const char* diasSegunCV;
        const char* vendedor;
        const char* condicion;
        bool valido;
        const char* mensaje;
    };
    const char* de0 = "no pueden superar los 0 dias, segun ficha del cliente";
    // Condition 1 is cash and 2 is 30 days. Seller 7 may grant 30 because slot 2 decides over the
    // empty slot 4, the reverse of the credit limit, where the later slot wins. Seller 9's unknown
    // condition 77 allows 0 days, so 30 is refused. A chosen condition that is unknown or has no
    // days passes even against an allowance of 0.
    for (const Caso& c : {Caso{"sin el ajuste", " ", "1", "2", true, nullptr},
                          Caso{"ajuste NO", "NO", "1", "2", true, nullptr},
                          Caso{"sin vendedor", "SI", "", "2", true, nullptr},
                          Caso{"sin condicion", "SI", "1", "", true, nullptr},
                          Caso{"vendedor que no figura", "si", "5", "2", true, nullptr},
                          Caso{"principal y casilla 3: decide el principal", "SI", "1", "2", false, de0},
                          Caso{"dias iguales", "SI", "7", "2", true, nullptr},
                          Caso{"menos dias", "SI", "7", "1", true, nullptr},
                          Caso{"casilla sin condicion", "SI", "9", "2", false, de0},
                          Caso{"condicion desconocida", "SI", "1", "99", true, nullptr},
                          Caso{"condicion sin dias", "SI", "1", "8", true, nullptr}}) {
        SCOPED_TRACE(c.nombre);
        testenv::GtestOperator op;
        FrmMvVentas w;
        Prepara(w);
        Config("DiasSegunCV", c.diasSegunCV);
        // The blanks around the account must not keep the customer's record from being found; the
        // refused cases would pass if they did.
        w.Campo("CUENTA")->SetText(" 40 ");
        // The seller is typed without the leading blanks that the stored code has ('   1'), and
        // must match all the same.
        w.Campo("IdVendedor")->SetText(c.vendedor);
        w.Campo("IDCOND_CPRA_VTA")->SetText(c.condicion);
        if (c.mensaje) op.ExpectMsgBox(ui::vbOK, c.mensaje);
        EXPECT_EQ(w.CondicionVendedorValido(), c.valido);
        if (c.mensaje) {
            // Only the end of the prompt was announced above; here the whole text is compared.
            EXPECT_EQ(op.LastSeen().prompt.toStdString(),
                      std::string("La cantidad de dias informados en la condicion de venta, ") + c.mensaje);
            EXPECT_EQ(op.LastSeen().title.toStdString(), "Aviso al operador");
        }
    }
}
