// The cash items of the voucher window: Ctrl+Z and Ctrl+P reach the Z window and the cash
// movement window while the customer box has the focus; the start-up of a point-of-sale station
// shows the operating-date window (and shows it again after the box's Z), and with
// "FechaOperativaDiaria" takes the server's date; the header label shows the operating date.
#include "../VentanaFixture.h"
#include "cash/FrmFhOperativa.h"
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Servidor.h"
#include "common/UtilSistema.h"
#include "cash/frmCierreZVentas.h"
#include "support/GtestOperator.h"
#include "support/SimuladorFiscal.h"
#include "voucher/inicio/FrmMvVentas_Modos.h"
#include <QMenu>

using namespace vouchertest;

namespace {

class MenuCajaTest : public VentanaAbiertaTest {
protected:
    void DatosDePrueba() override {
        if (modo) Config(voucher::ClaveModoTpv(UtilSistema().NombreEquipo()), modo);
        if (diaria) Config("FechaOperativaDiaria", "SI");
    }
    const char* modo = nullptr;
    bool diaria = false;
};

TEST_F(MenuCajaTest, CtrlZAndCtrlPOpenTheirWindowsFromTheCustomerBox) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    AbreFactura(w);
    EXPECT_EQ(w.MnuOperaciones->title(), "&Operaciones");
    EXPECT_FALSE(w.lblOperativa->isVisible());
    ui::TextBox* cliente = w.Campo("CUENTA");
    cliente->setFocus();
    cliente->SetText("3");
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), cliente);
    op.ExpectShowModal(0, "frmCierreZVentas");
    QTest::keyClick(cliente, Qt::Key_Z, Qt::ControlModifier);
    op.ExpectShowModal(0, "FrmSalidaCaja");
    QTest::keyClick(cliente, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(op.PendingCount(), 0);
    // The box kept its text: its own undo did not take the key.
    EXPECT_EQ(cliente->Text(), "3");
}

TEST_F(MenuCajaTest, TheZAlsoClosesTheFiscalDayOnTheSimulator) {
    testenv::SimuladorFiscal simulador;
    testenv::GtestOperator op;
    FrmMvVentas w;
    AbreFactura(w);
    w.mImpresoraFiscal = true;
    const int antes = testenv::SimuladorFiscal::LeeEstado().value("numeroZ").toInt();
    const auto cierre = [&op] {
        op.ExpectShowModalWith("frmCierreZVentas", [](QWidget* f) {
            auto* z = static_cast<frmCierreZVentas*>(f);
            EXPECT_FALSE(z->chkFiscal->isHidden());
            EXPECT_EQ(z->chkFiscal->Value(), 1);
            z->CmdImprimir_Click();
            return 0;
        });
        op.ExpectMsgBox(ui::vbYes, "¿Confirma el cierre Z de la caja ");
        op.ExpectMsgBox(ui::vbYes, "¿Emite también el cierre Z del controlador fiscal?");
    };
    cierre();
    op.ExpectMsgBox(ui::vbOK, "La impresión de informes no está disponible");
    w.mnuCierreZ_Click();
    EXPECT_EQ(testenv::SimuladorFiscal::LeeEstado().value("numeroZ").toInt(), antes + 1);
    EXPECT_EQ(testdb::Cuenta(ModGlobal::gDB.Get(), "SELECT COUNT(*) FROM V_MV_CIERRECAJA WHERE NOT FECHACIERRE IS NULL"), 1);
    // Out of paper: the printer's message, and the cash record closed all the same.
    simulador.Estado({{"sinPapel", true}});
    cierre();
    op.ExpectMsgBox(ui::vbOK);
    op.ExpectMsgBox(ui::vbOK, "La impresión de informes no está disponible");
    w.mnuCierreZ_Click();
    EXPECT_EQ(testenv::SimuladorFiscal::LeeEstado().value("numeroZ").toInt(), antes + 1);
    EXPECT_EQ(testdb::Cuenta(ModGlobal::gDB.Get(), "SELECT COUNT(*) FROM V_MV_CIERRECAJA WHERE NOT FECHACIERRE IS NULL"), 1);
}

class PuntoDeVentaTest : public MenuCajaTest {
protected:
    PuntoDeVentaTest() { modo = "P"; }
    // The operating-date window, next: its proposal is `propuesta` (when given) and `fecha` is
    // typed and accepted.
    static void AceptaFecha(testenv::GtestOperator& op, const QString& fecha, const QString& propuesta = QString()) {
        op.ExpectShowModalWith("FrmFhOperativa", [fecha, propuesta](QWidget* f) {
            auto* v = static_cast<FrmFhOperativa*>(f);
            if (!propuesta.isEmpty()) EXPECT_EQ(v->TxtFields[0]->Text(), propuesta);
            v->TxtFields[0]->SetText(fecha);
            v->CmdSearch_Click();
            return 0;
        });
    }
};
class FechaDiariaTest : public MenuCajaTest {
protected:
    FechaDiariaTest() {
        modo = "P";
        diaria = true;
    }
};

// The first start on the demo: today is proposed (not the day of the demo's old invoices) and no
// day is opened until one is accepted.
TEST_F(PuntoDeVentaTest, StartsOnTheOperatingDate) {
    testenv::GtestOperator op;
    op.ExpectShowModalWith("FrmFhOperativa", [](QWidget* f) {
        auto* v = static_cast<FrmFhOperativa*>(f);
        EXPECT_EQ(v->TxtFields[0]->Text(), ModGlobal::FechaHoraServidor().toString("dd/MM/yyyy"));
        EXPECT_EQ(testdb::Cuenta(ModGlobal::gDB.Get(), "SELECT COUNT(*) FROM V_MV_COMANDACAB"), 0);
        v->TxtFields[0]->SetText("15/06/2026");
        v->CmdSearch_Click();
        return 0;
    });
    FrmMvVentas w;
    w.Form_Load();
    ASSERT_FALSE(terminado);
    EXPECT_EQ(ModGlobal::gFechaOperativa, "15/06/2026");
    EXPECT_EQ(w.lblOperativa->Caption(), "Fh.Operativa: 15/06/2026");
    EXPECT_FALSE(w.lblOperativa->isHidden());
    EXPECT_EQ(w.Campo("FECHA")->Text(), "15/06/2026");
    EXPECT_EQ(testdb::Cuenta(ModGlobal::gDB.Get(), "SELECT COUNT(*) FROM V_MV_COMANDACAB WHERE FECHA = '15/06/2026' AND "
                                                   "(CERRADA IS NULL OR CERRADA = 0)"),
              1);
    EXPECT_EQ(testdb::Cuenta(ModGlobal::gDB.Get(), "SELECT COUNT(*) FROM V_MV_COMANDACAB"), 1);
}

// After the box's Z the window asks the next operating date at once, proposing today (the closed
// day is not proposed again), and the voucher takes it.
TEST_F(PuntoDeVentaTest, AfterTheZTheNextOperatingDateIsAsked) {
    testenv::GtestOperator op;
    AceptaFecha(op, "15/06/2026");
    FrmMvVentas w;
    w.Form_Load();
    ASSERT_FALSE(terminado);
    op.ExpectShowModalWith("frmCierreZVentas", [](QWidget* f) {
        static_cast<frmCierreZVentas*>(f)->CmdImprimir_Click();
        return 0;
    });
    op.ExpectMsgBox(ui::vbYes, "¿Confirma el cierre Z de la caja " + ModGlobal::gCaja.trimmed() + " del día 15/06/2026?");
    op.ExpectMsgBox(ui::vbOK, "La impresión de informes no está disponible");
    const QString hoy = ModGlobal::FechaHoraServidor().toString("dd/MM/yyyy");
    AceptaFecha(op, hoy, hoy);
    w.mnuCierreZ_Click();
    EXPECT_EQ(op.PendingCount(), 0);
    EXPECT_EQ(testdb::Cuenta(ModGlobal::gDB.Get(), "SELECT COUNT(*) FROM V_MV_COMANDACAB WHERE FECHA = '15/06/2026' AND "
                                                   "CERRADA = 1"),
              1);
    EXPECT_EQ(ModGlobal::gFechaOperativa, hoy);
    EXPECT_EQ(w.lblOperativa->Caption(), "Fh.Operativa: " + hoy);
    EXPECT_EQ(w.Campo("FECHA")->Text(), hoy);
}

TEST_F(FechaDiariaTest, TakesTheServersDateWithoutTheWindow) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    w.Form_Load();
    ASSERT_FALSE(terminado);
    EXPECT_EQ(ModGlobal::gFechaOperativa, ModGlobal::FechaHoraServidor().toString("dd/MM/yyyy"));
}

}  // namespace
