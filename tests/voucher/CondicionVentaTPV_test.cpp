// The sale condition of a named customer at a point-of-sale station, on each engine: asked once
// when the customer's account is validated, its answer kept while that customer stays on the
// voucher (the activation moving to the quick entry, later activations, the account validated
// again), asked again for another customer.
#include "support/DemoEngineFixture.h"
#include "common/UtilSistema.h"
#include "cpte/ColumnasGrillas.h"
#include "lookup/Lib_FrmCons3.h"
#include "lookup/LookupList.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "support/GtestOperator.h"
#include "voucher/FrmMvVentas.h"
#include "voucher/inicio/FrmMvVentas_Modos.h"
#include "voucher/inicio/FrmMvVentas_Opciones.h"
#include <QApplication>
#include <QTest>

namespace {

class CondicionVentaTPVTest : public DemoEngineTest {
protected:
    void SetUp() override {
        DemoEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Config(voucher::ClaveModoTpv(UtilSistema().NombreEquipo()), "P");
    }
    // An invoice of the demo's business unit as a new voucher shows it: its settings read, its
    // grids laid out, a number in the header.
    static void Factura(FrmMvVentas& w) {
        voucher::LeeOpcionesVentana(w);
        w.MSFlexGrid2->SetCols(105);
        w.MSFlexGrid2->SetRows(2);
        w.MSFlexGrid2->SetFixedRows(1);
        w.MSFlexGrid1->SetCols(ColTareas::Columnas);
        w.MSFlexGrid1->SetRows(1);
        w.MSFlexGrid3->SetCols(ColOtrosConceptos::Columnas);
        w.MSFlexGrid3->SetRows(1);
        w.CmbTC->Clear();
        w.CmbTC->AddItem("Factura" + QString(30, ' ') + "FC  ");
        w.CmbTC->SetListIndex(0, false);
        w.Campo("SUCURSAL")->SetText("0001");
        w.Campo("NUMERO")->SetText("00000001");
    }
    // The menu answered with its row: 1 cash, 2 current account.
    static void Responde(testenv::GtestOperator& op, int fila) {
        op.ExpectShowModalWith("Lib_FrmCons3", [fila](QWidget* f) {
            auto& d = *qobject_cast<Lib_FrmCons3*>(f);
            EXPECT_EQ(d.windowTitle(), "CONDICION DE VENTA");
            d.ListView1().SetSelected(fila);
            d.CmdAceptar_Click();
            return 1;
        });
    }
    static QString Condicion(FrmMvVentas& w) { return w.Campo("IDCOND_CPRA_VTA")->Text().trimmed(); }
};

}  // namespace

TEST_P(CondicionVentaTPVTest, SePreguntaUnaVezPorCliente) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Factura(w);
    ui::TextBox* cuenta = w.Campo("CUENTA");
    // Distribuidora del Centro, a registered customer, on screen as the first activation finds it.
    cuenta->SetText("2");
    w.mPrimeraActivacion = true;
    Responde(op, 2);
    w.resize(1024, 768);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QApplication::processEvents();
    // Current account: the demo's credit condition with the fewest days, 30.
    EXPECT_FALSE(w.mVentaContado);
    EXPECT_EQ(Condicion(w), "2");

    // Later activations (a dialog closed) while the account box had the focus, and the account
    // validated again: the same customer, the same answer, no question.
    for (int i = 0; i < 2; ++i) {
        cuenta->setFocus();
        QApplication::processEvents();
        w.Form_Activate();
        QApplication::processEvents();
    }
    w.CampoValida(cuenta);
    EXPECT_FALSE(w.mVentaContado);
    EXPECT_EQ(Condicion(w), "2");

    // Another customer, a monotributista, is asked: cash.
    Responde(op, 1);
    cuenta->SetText("3");
    w.CampoValida(cuenta);
    EXPECT_TRUE(w.mVentaContado);
}

INSTANTIATE_TEST_SUITE_P(Engines, CondicionVentaTPVTest, ::testing::Bool(), testdb::NombreMotor);
