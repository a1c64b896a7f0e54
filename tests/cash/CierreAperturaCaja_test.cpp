// The cash record of a box and day on each engine: its number, a second opening and a second
// close, the day's balances and the difference of cash, a missing cash account, a balance query
// that fails (nothing written), and two stations opening boxes.
#include "CajaFixture.h"
#include "cash/CierreAperturaCaja.h"
#include "data/DB_Dll.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"

using namespace cajatest;
namespace cac = CierreAperturaCaja;

namespace {

class CierreAperturaCajaTest : public CajaTest {};

TEST_P(CierreAperturaCajaTest, OpensOneRecordPerBoxAndDayAndClosesItAgain) {
    int id = -1;
    ASSERT_TRUE(cac::AbreCaja("1", kDia, id));
    EXPECT_EQ(id, 1);
    EXPECT_EQ(cac::IdCierreActual, 1);
    int otra = -1;
    ASSERT_TRUE(cac::AbreCaja("   1", kDia, otra));
    EXPECT_EQ(otra, 1);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_CIERRECAJA"), 1);
    EXPECT_EQ(Valor("SELECT Usuario FROM V_MV_CIERRECAJA").toString(), "cajero");

    int cerrado = 0;
    ASSERT_TRUE(cac::CierraCaja("1", kDia, cerrado));
    ModGlobal::gDB->gUsuario = "admin";
    ASSERT_TRUE(cac::CierraCaja("1", kDia, cerrado));
    EXPECT_EQ(cerrado, 1);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_CIERRECAJA WHERE NOT FECHACIERRE IS NULL"), 1);
    EXPECT_EQ(Valor("SELECT USUARIO FROM V_MV_CIERRECAJA").toString(), "admin");

    // Another box of the same day takes the next number; a box with no record is not closed.
    ASSERT_TRUE(cac::AbreCaja("2", kDia, id));
    EXPECT_EQ(id, 2);
    int sinRegistro = 7;
    EXPECT_FALSE(cac::CierraCaja("3", kDia, sinRegistro));
    EXPECT_EQ(sinRegistro, 7);
    EXPECT_EQ(cac::ObtieneIdCierre("3", kDia), 0);
}

TEST_P(CierreAperturaCajaTest, BalancesOfTheDayAndTheCashDifference) {
    int id = 0;
    ASSERT_TRUE(cac::AbreCaja("1", kDia, id));
    Sql("UPDATE V_MV_CIERRECAJA SET TotalEfectivoInformado = 1000, CambioInicial = 200");
    // A sale of 800 in cash and a withdrawal of 100 as its save books it (out of the cash account
    // into the expense account).
    Sql(Linea("TK  ", "00000001", "1.1.01", "D", "800") + Linea("EGR ", "00000001", "1.1.01", "H", "100") +
        Linea("EGR ", "00000001", "5.2.02", "D", "100", "   1", 2) +
        // A card coupon, a cheque, a transfer into the box (left out) and another box's cash.
        Linea("TK  ", "00000002", "1.1.02", "D", "300") + Linea("TK  ", "00000003", "1.1.03", "D", "50") +
        Linea("TRF ", "00000004", "1.1.01", "D", "70", "   1", 1, "", "0", "0", kDia, "TRANSF:0001") +
        Linea("ND  ", "00000005", "1.1.01", "D", "25", "   2"));
    QString caja = "1";
    cac::SaldosCaja s;
    QString error;
    ASSERT_TRUE(cac::CalculaSaldosCaja(caja, kDia, s, error)) << error.toStdString();
    EXPECT_EQ(caja, "   1");
    // 800 in, 100 withdrawn: 700 of the day in the drawer.
    EXPECT_EQ(s.TotalEfectivo, vb::Currency::FromInt(700));
    EXPECT_EQ(s.TotalGastos, vb::Currency::FromInt(100));
    EXPECT_EQ(s.TotalTarjetas, vb::Currency::FromInt(300));
    EXPECT_EQ(s.TotalOtros, vb::Currency::FromInt(50));
    // This box's cash debits outside the sales and receipt types: the transfer of 70 (box 2's
    // debit of 25 is box 2's).
    EXPECT_EQ(s.TotalOtrosIngresos, vb::Currency::FromInt(70));
    // Counted 1000 against 700 of the day and 200 of initial change: 1000 - (700 + 200) = 100;
    // the withdrawal is not taken off a second time.
    EXPECT_EQ(s.DifCaja, vb::Currency::FromInt(100));
    EXPECT_EQ(s.CambioFinal, vb::Currency::FromInt(1000));

    int cerrado = 0;
    ASSERT_TRUE(cac::CierraCaja("1", kDia, cerrado));
    EXPECT_EQ(vb::CCur(Valor("SELECT DifCaja FROM V_MV_CIERRECAJA")), vb::Currency::FromInt(100));
    EXPECT_EQ(vb::CCur(Valor("SELECT CambioInicial FROM V_MV_CIERRECAJA")), vb::Currency::FromInt(200));

    // Without a cash account the cash is 0 and the other means take the cash account too.
    Config("MedioDePagoContado", "99");
    ASSERT_TRUE(cac::CalculaSaldosCaja(caja, kDia, s, error));
    EXPECT_EQ(s.TotalEfectivo, vb::Currency());
    EXPECT_EQ(s.TotalOtrosIngresos, vb::Currency());
    // 700 of the cash account and 50 of the cheque.
    EXPECT_EQ(s.TotalOtros, vb::Currency::FromInt(750));
}

TEST_P(CierreAperturaCajaTest, AFailingBalanceQueryWritesNothing) {
    int id = 0;
    ASSERT_TRUE(cac::AbreCaja("1", kDia, id));
    Sql("DROP VIEW v_cobranzasporusuario");
    testenv::GtestOperator op;
    op.ExpectMsgBox(ui::vbOK, "No se pudieron calcular los saldos de la caja: ");
    int cerrado = 0;
    EXPECT_FALSE(cac::CierraCaja("1", kDia, cerrado));
    EXPECT_EQ(op.LastSeen().title, "Aviso al operador");
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_CIERRECAJA WHERE FECHACIERRE IS NULL AND USUARIO = 'cajero'"), 1);
}

TEST_P(CierreAperturaCajaTest, TwoStationsOpeningBoxes) {
    int id = 0;
    ASSERT_TRUE(cac::AbreCaja("1", kDia, id));
    // The second station: the program's connection opened again, as another session.
    Conecta();
    int segunda = 0;
    ASSERT_TRUE(cac::AbreCaja("1", kDia, segunda));
    EXPECT_EQ(segunda, id);
    ASSERT_TRUE(cac::AbreCaja("2", kDia, segunda));
    EXPECT_EQ(segunda, 2);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_CIERRECAJA"), 2);
    // The key refuses a second record of one box and day, whatever writes it.
    try {
        ModGlobal::gDB->gCnn.Execute("INSERT INTO V_MV_CIERRECAJA (IdCierre, FechaOperativa, IdCaja) VALUES (9, '" +
                                     QString(kDia) + "', '   1')");
    } catch (const vb::VbError&) {
    }
    ASSERT_GT(ModGlobal::gDB->gCnn.ErrorsList().Count(), 0);
    EXPECT_EQ(ModGlobal::gDB->gCnn.ErrorsList().Item(0).NativeError, 2627);
}

INSTANTIATE_TEST_SUITE_P(Engines, CierreAperturaCajaTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
