// A letter-B invoice paid by card in three instalments through the real totals window, on each
// engine: the surcharge the instalments window adds is billed as a line, and the stored header,
// entry rows and VAT book hold the VAT in cents, as the boxes show it and as the agency gets it,
// with no rounding line of fractions of a cent.
#include "VentaTecleadaFixture.h"
#include "GrabacionFixture.h"
#include "cash/FrmCuotas.h"
#include "common/ModGlobal_Globales.h"
#include "support/GtestOperator.h"
#include "voucher/grabacion/GrabacionCpte.h"

namespace {

namespace A = ColArticulos;
using vb::Currency;

class TarjetaEnCuotasGrabadaTest : public VentaTecleadaTest {
protected:
    void SetUp() override {
        VentaTecleadaTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        SinTopesDeDescuento();
        Config("PIVA", "21");
    }
    // A stored amount with its four decimals, as a person writes it.
    static QString Cuatro(const QString& dato) {
        return QString::number(Currency::Parse(QString(dato).replace(',', '.')).ToDouble(), 'f', 4);
    }
    // The rows with their amounts so written, from column `desde` on (the ones before are codes).
    static QStringList EnCuatro(const QStringList& filas, int desde = 0) {
        QStringList out;
        for (const QString& fila : filas) {
            QStringList datos;
            for (const QString& d : fila.split('|')) {
                bool numero = false;
                QString(d).replace(',', '.').toDouble(&numero);
                datos << (numero && datos.size() >= desde ? Cuatro(d) : d.trimmed());
            }
            out << datos.join('|');
        }
        return out;
    }
};

}  // namespace

// One yerba at 3500 (VAT included) to the final consumer, paid with the demo's Visa in three
// instalments, whose plan adds 10 %: surcharge 3500 x 0,10 = 350, total 3850.
//   net  3850 / 1,21 = 3181,8182  -> 3181,82
//   VAT  3850 - 3181,82          =   668,18   (3181,82 x 0,21 = 668,1822 -> 668,18)
// The header, the VAT book row and the VAT account's entry row hold 668,18.
TEST_P(TarjetaEnCuotasGrabadaTest, VatOfTheSurchargedSaleStoredInCents) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    grabaciontest::Cpte(w, "FC", "00000401");
    w.mCondIvaEmpresa = "1";
    w.mPIVA = 21;
    w.Campo("LETRA")->SetText("B");
    w.Campo("CUENTA")->SetText("1");
    w.Campo("CONDICIONIVA")->SetText("3");
    w.Campo("IDCOND_CPRA_VTA")->SetText("1");
    ui::GridModel& g = *w.MSFlexGrid2;
    g.SetRows(2);
    g.SetRow(1);
    ASSERT_TRUE(Celda(w, A::IdArticulo, "1001") && Celda(w, A::Cantidad, "1"));
    clsTotales& t = *w.mTotales;
    t.Ventana = &w;
    t.mNoMostrarMediosDePago = false;
    t.mEsFacturaContado = true;
    t.mTotalCobrarComanda = Currency();
    t.mCotizacion = Currency::FromInt(1);
    op.ExpectShowModalWith("FrmMvVentasTotales", [](QWidget* f) {
        auto& tw = *qobject_cast<FrmMvVentasTotales*>(f);
        tw.show();
        QApplication::processEvents();
        // The "Tarjeta Visa" payment as its button enters it, then F2.
        tw.TxtAux1->SetText("7");
        int k = 13;
        tw.TxtAux1_KeyPress(k);
        EXPECT_EQ(tw.TxtImporteRecargo->Text(), "350,00");
        for (int i = 0; i < 3 && tw.isVisible(); ++i) {
            k = 113;
            tw.Form_KeyDown(k, 0);
        }
        return tw.pAcepto ? 1 : 0;
    });
    op.ExpectShowModalWith("FrmCuotas", [](QWidget* c) {
        auto* q = qobject_cast<FrmCuotas*>(c);
        q->TxtFields[0]->SetText("3");
        q->CmdAceptar_Click();
        return 1;
    });
    bool manual = false;
    t.Totalizar(w.MSFlexGrid1, w.MSFlexGrid2, w.MSFlexGrid3, "3", "B", false, false, false, true, "NOENVIADO", "",
                false, "", "", manual, "0001", "", false);
    ASSERT_TRUE(t.Aceptar && t.mTienePagos);
    voucher::GrabacionCpte d(w);
    w.EjecutaGrabacion(d);
    ASSERT_FALSE(w.mCampoConError);

    const QString clave = "000100000401B";
    EXPECT_EQ(EnCuatro(grabaciontest::Filas("SELECT NetoGravado, ImporteIVA, Importe FROM V_MV_CPTE WHERE TC = 'FC  ' "
                                            "AND IdComprobante = '" + clave + "'")),
              QStringList{"3181.8200|668.1800|3850.0000"});
    EXPECT_EQ(EnCuatro(grabaciontest::Filas("SELECT LIVA_IMPIVA, LIVA_TOTAL FROM LibroIvaVentas WHERE TC = 'FC' AND "
                                            "NUMERO = '00000401' AND LETRA = 'B'")),
              QStringList{"668.1800|3850.0000"});
    // The sales account books the yerba's net, 3500 / 1,21 = 2892,562 -> 2892,56; the surcharge's
    // account its own, 350 / 1,21 = 289,2562 -> 289,26; 2892,56 + 289,26 + 668,18 = 3850,00, so no
    // rounding row.
    EXPECT_EQ(EnCuatro(grabaciontest::Filas("SELECT Cuenta, [Debe-Haber], Importe FROM MV_ASIENTOS WHERE TC = 'FC' "
                                            "AND NUMERO = '00000401' ORDER BY [Debe-Haber], Cuenta"), 2),
              (QStringList{"1|D|3850.0000", "2.1.05|H|668.1800", "4.1.01|H|2892.5600", "4.1.02|H|289.2600"}));
    EXPECT_EQ(grabaciontest::AsientosDesbalanceados(ModGlobal::gDB->gCnn), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Engines, TarjetaEnCuotasGrabadaTest, ::testing::Bool(), testdb::NombreMotor);
