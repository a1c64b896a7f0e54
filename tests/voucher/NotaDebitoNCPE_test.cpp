// The debit note that answers the demo's pending supplier credit note, loaded in the supplier-debit
// mode and saved through the save command on each engine, with the VAT-difference account's
// setting blank: the stored note charges the difference and its VAT once, and its entry balances.
#include "VentaTecleadaFixture.h"
#include "GrabacionFixture.h"
#include "common/ModGlobal_Globales.h"
#include "support/GtestOperator.h"
#include "support/SchemaFixture.h"
#include "voucher/inicio/FrmMvVentas_Modos.h"
#include "voucher/grabacion/GrabacionCpte.h"

namespace {

using vb::Currency;

class NotaDebitoNCPETest : public VentaTecleadaTest {
protected:
    void SetUp() override {
        VentaTecleadaTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Config("PIVA", "21");
        Config("CUENTADIFMERCADERIAIVA", "");
    }
    void TearDown() override {
        ModGlobal::gNDAuto = false;
        ModGlobal::gParametroAdicional.clear();
        VentaTecleadaTest::TearDown();
    }
    static QString Centavos(const QString& dato) {
        return QString::number(vb::Round(Currency::Parse(dato).ToDouble(), 2), 'f', 2);
    }
};

// The pending note 0099-00000011-A: supplier 5 owes 1210, that is 1000 of goods difference
// (5.1.07) and its VAT of 210 (1.1.12, the row marked as the VAT). The debit note charges
//   net   1000
//   VAT   1000 x 0,21 = 210   (PIVA: the note names no supplier voucher)
//   total 1000 + 210  = 1210
// (not 1210 + 1210 x 0,21 = 1464,10, the VAT row taken for goods), and its entry is
//   debit  5 (supplier)           1210
//   credit 5.1.07 (differences)   1000
//   credit 1.1.72 (VAT credit)     210
TEST_P(NotaDebitoNCPETest, StoredOnceWithItsVat) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    // The supplier-debit work mode, as the start-up reads it from the launch text.
    ModGlobal::gParametroAdicional = "DebitosProveedores";
    static_cast<voucher::ModoTrabajo&>(w) = voucher::LeeModoTrabajo(ModGlobal::gParametroAdicional);
    grabaciontest::Cpte(w, "ND", "00000401");
    w.mCondIvaEmpresa = "1";
    w.mPIVA = 21;
    w.Campo("LETRA")->SetText("A");
    w.Campo("CUENTA")->SetText("5");
    w.Campo("CONDICIONIVA")->SetText("1");
    ModGlobal::gNDAuto = true;
    w.mTCOrigenND = "NCPE";
    w.mIdCpteOrigenND = "009900000011A";
    w.TbrCargaCpte_ButtonClick(5);
    // Saved by the cashier, not by the batch (whose last save ends the program): the reconciliation
    // compares the note's net with the credit note's and must find them equal.
    ModGlobal::gNDAuto = false;
    ASSERT_FALSE(w.mCampoConError);
    // The save command's totalling in this mode: the note's VAT rate handed to the totals.
    clsTotales& t = *w.mTotales;
    t.mNoMostrarMediosDePago = true;
    t.mCotizacion = Currency::FromInt(1);
    t.gAlicIVA = w.mAlicIVANCPE;
    AceptaTotales(op);
    bool manual = false;
    t.Totalizar(w.MSFlexGrid1, w.MSFlexGrid2, w.MSFlexGrid3, "1", "A", false, false, false, true, "NOENVIADO", "",
                false, "", "", manual, "", "", false);
    ASSERT_TRUE(t.Aceptar);
    voucher::GrabacionCpte d(w);
    w.EjecutaGrabacion(d);
    ASSERT_FALSE(w.mCampoConError);
    const QStringList cabecera =
        grabaciontest::Filas("SELECT ImporteOtrosConceptos, ImporteIVA, Importe FROM V_MV_CPTE WHERE TC = 'ND  ' AND "
                             "Cuenta = '5'");
    ASSERT_EQ(cabecera.size(), 1);
    QStringList importes;
    for (const QString& dato : cabecera[0].split('|')) importes << Centavos(dato);
    EXPECT_EQ(importes, (QStringList{"1000.00", "210.00", "1210.00"}));
    QStringList asiento;
    for (const QString& fila : grabaciontest::Filas("SELECT Cuenta, [Debe-Haber], Importe FROM MV_ASIENTOS WHERE TC = "
                                                    "'ND  ' AND Sucursal <> '0099' ORDER BY Cuenta"))
        asiento << fila.section('|', 0, 1) + "|" + Centavos(fila.section('|', 2));
    asiento.sort();
    EXPECT_EQ(asiento, (QStringList{"1.1.72|H|210.00", "5.1.07|H|1000.00", "5|D|1210.00"}));
    // The credit note is reconciled: its own rows and their reversal.
    EXPECT_EQ(grabaciontest::Filas("SELECT COUNT(*) FROM MV_ASIENTOS WHERE TC = 'NCPE' AND Numero = '00000011' AND "
                                   "CONCILIADO = '1'"),
              QStringList{"6"});
    EXPECT_EQ(grabaciontest::AsientosDesbalanceados(ModGlobal::gDB->gCnn), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Engines, NotaDebitoNCPETest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
