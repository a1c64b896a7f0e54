// The counter's keyboard on the demo shop of both engines: the whole window loaded at a
// point-of-sale station as the program loads it, shown offscreen and typed into with QTest. A scan
// goes into the quick-entry bar at once, before the first sale and after each save; the quantity
// box follows the code box; a discount above the maximum reaches the supervisor's authorisation
// at the save; and the voucher type chosen in the list brings its own point of sale.
#include "support/DemoEngineFixture.h"
#include "support/GtestOperator.h"
#include "common/ModGlobal_ClaveAutorizacion.h"
#include "common/UtilSistema.h"
#include "cpte/ColumnasGrillas.h"
#include "data/ModGlobal_Inicio.h"
#include "payment/FrmMvVentasTotales.h"
#include "platform/db/Secrets.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "voucher/FrmMvVentas.h"
#include "voucher/encabezado/FrmMvVentas_TiposCpte.h"
#include "voucher/inicio/FrmMvVentas_Modos.h"
#include "voucher/rules/frmClaveAutorizacion.h"
#include <QApplication>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

namespace A = ColArticulos;

class TecladoMostradorTest : public DemoEngineTest {
protected:
    TecladoMostradorTest() { espera = 30; }
    void SetUp() override {
        DemoEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // A point-of-sale station that takes the server's date as its operating date.
        Config(voucher::ClaveModoTpv(UtilSistema().NombreEquipo()), "P");
        Config("FechaOperativaDiaria", "SI");
        // The demo's discounts: the cashier's up to the maximum, a supervisor's above it.
        Sql("UPDATE TA_USUARIOS SET V_DESCUENTOS = 1 WHERE NOMBRE IN ('cajero', 'CAJEROS')");
        Config("PIDECLAVE_DESCUENTOS", "SI");
        // The demo's supervisor constant as kr-db init stores it.
        Config("ConstanteAutorizacion", secrets::HashPassword("1234"));
        ModGlobal::gMaderera = false;
        ModGlobal::gUsaFacturaProforma = false;
        ModGlobal::SetFinPrograma([this] { terminado = true; });
    }
    void TearDown() override {
        ModGlobal::SetFinPrograma(nullptr);
        DemoEngineTest::TearDown();
    }
    // The window loaded for the user (the start-up keeps the fixture's open connection), shown
    // and active, as the station's cashier finds it.
    void Abre(FrmMvVentas& w, const QString& usuario = "cajero") {
        ModGlobal::gUsuarioLogeado = usuario;
        ModGlobal::gDB->gUsuario = usuario;
        w.Form_Load();
        ASSERT_FALSE(terminado);
        w.resize(1024, 768);
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        QCoreApplication::processEvents();
    }
    // What the cashier does, one key or one scan at a time; the keys are counted.
    void Tecla(Qt::Key k) {
        ++teclas;
        QTest::keyClick(static_cast<QWidget*>(nullptr), k);
    }
    void Escanea(const QString& codigo) {
        ++teclas;   // a scanner sends the code and its Enter at once
        QTest::keyClicks(static_cast<QWidget*>(nullptr), codigo);
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Return);
    }
    // The totals window of the save, taken as the cashier takes it for exact cash: Enter on the
    // cash row's code and amount proposed, then F2.
    void PagoExactoEnEfectivo(testenv::GtestOperator& op) {
        op.ExpectShowModalWith("FrmMvVentasTotales", [this](QWidget* f) {
            auto& t = *qobject_cast<FrmMvVentasTotales*>(f);
            t.show();
            QApplication::setActiveWindow(&t);
            EXPECT_TRUE(QTest::qWaitForWindowActive(&t));
            for (Qt::Key k : {Qt::Key_Return, Qt::Key_Return, Qt::Key_F2}) {
                if (!t.isVisible()) break;
                Tecla(k);
            }
            return t.pAcepto ? 1 : 0;
        });
    }
    static QString Foco(FrmMvVentas& w) {
        QWidget* f = QApplication::focusWidget();
        return f ? f->objectName() : QStringLiteral("(nada)");
    }
    static QStringList Filas(const QString& sql) { return testdb::Filas(ModGlobal::gDB.Get(), sql); }

    bool terminado = false;
    int teclas = 0;
};

}  // namespace

// The plainest cash sale, two scanned lines paid with exact cash, from the empty window to the
// next empty window: the scans land in the bar, the voucher is stored, and the window is ready
// for the next scan. Yerba 1001 at 3500 and sugar 1002 at 1150, final prices: 3500 + 1150 = 4650.
TEST_P(TecladoMostradorTest, LaVentaMasSimpleSeEscaneaSinTeclasDeMas) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Abre(w);
    ASSERT_EQ(QApplication::focusWidget(), w.TxtAux1) << Foco(w).toStdString();
    Escanea("7790000000011");
    Escanea("7790000000028");
    ui::GridModel& g = *w.MSFlexGrid2;
    ASSERT_EQ(g.TextMatrix(1, A::IdArticulo).trimmed(), "1001");
    ASSERT_EQ(g.TextMatrix(2, A::IdArticulo).trimmed(), "1002");
    const QString numero = w.Campo("NUMERO")->Text();
    PagoExactoEnEfectivo(op);
    Tecla(Qt::Key_F2);
    EXPECT_EQ(op.PendingCount(), 0);
    // Two scans, F2, Enter, Enter and F2 (the test shop sends no mail, whose form Esc closes).
    EXPECT_EQ(teclas, 6);
    const QString clave = "0001" + numero + "B";
    EXPECT_EQ(Filas("SELECT Importe FROM V_MV_CPTE WHERE TC = 'FC' AND IdComprobante = '" + clave + "'"),
              QStringList{"4650"});
    EXPECT_EQ(Filas("SELECT LTRIM(RTRIM(IdArticulo)), Cantidad, Total FROM V_MV_CPTEINSUMOS WHERE TC = 'FC' AND "
                    "IdComprobante = '" + clave + "' ORDER BY IdArticulo"),
              (QStringList{"1001\t1\t3500", "1002\t1\t1150"}));
    // The next sale starts at once: the final consumer back on screen and the bar focused when
    // the window is active again.
    EXPECT_EQ(w.Campo("CUENTA")->Text().trimmed(), "1");
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_EQ(QApplication::focusWidget(), w.TxtAux1) << Foco(w).toStdString();
    Escanea("7790000000035");
    EXPECT_EQ(g.TextMatrix(1, A::IdArticulo).trimmed(), "1003");
    EXPECT_EQ(g.TextMatrix(1, A::Cantidad).trimmed(), "1");
}

// The quantity box is the next box after the code box: a code, Tab, a quantity and Enter make
// one line of that quantity (flour 1003 at 890: 3 x 890 = 2670), without a message; Tab from an
// empty code box stays in the bar.
TEST_P(TecladoMostradorTest, LaCantidadSeTecleaTrasElCodigo) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Abre(w);
    ASSERT_EQ(QApplication::focusWidget(), w.TxtAux1) << Foco(w).toStdString();
    Tecla(Qt::Key_Tab);
    EXPECT_TRUE(w.FrmCB->isAncestorOf(QApplication::focusWidget())) << Foco(w).toStdString();
    w.TxtAux1->setFocus();
    QTest::keyClicks(static_cast<QWidget*>(nullptr), "1003");
    Tecla(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w.TxtAux2) << Foco(w).toStdString();
    QTest::keyClicks(static_cast<QWidget*>(nullptr), "3");
    Tecla(Qt::Key_Return);
    EXPECT_EQ(op.PendingCount(), 0);
    ui::GridModel& g = *w.MSFlexGrid2;
    EXPECT_EQ(g.TextMatrix(1, A::IdArticulo).trimmed(), "1003");
    EXPECT_EQ(g.TextMatrix(1, A::Cantidad).trimmed(), "3");
    EXPECT_EQ(g.TextMatrix(1, A::TotalMostrado).trimmed(), "2670");
    EXPECT_EQ(g.TextMatrix(2, A::IdArticulo).trimmed(), "");
    EXPECT_EQ(QApplication::focusWidget(), w.TxtAux1) << Foco(w).toStdString();
}

// A discount above the maximum of a counter sale (10 %, the cash condition's and the counter
// seller's, under the shop's 20 %) typed in the line's discount cell, by the cashier and
// by the administrator: the cell refuses it with its message and keeps it, and the save submits it
// to the supervisor, whose manual key approves it; the line is stored with its discount. Yerba
// 1001 at 3500 with 30 % off: 3500 x 0,70 = 2450.
TEST_P(TecladoMostradorTest, UnDescuentoSobreElMaximoVaAlSupervisorAlGrabar) {
    for (const char* usuario : {"cajero", "admin"}) {
        SCOPED_TRACE(usuario);
        testenv::GtestOperator op;
        FrmMvVentas w;
        Abre(w, usuario);
        ASSERT_EQ(QApplication::focusWidget(), w.TxtAux1) << Foco(w).toStdString();
        Escanea("7790000000011");
        ui::GridModel& g = *w.MSFlexGrid2;
        ASSERT_EQ(g.TextMatrix(1, A::IdArticulo).trimmed(), "1001");
        // The line's discount cell, reached on the grid.
        g.SetCurrentCell(1, A::PorcDto);
        w.VistaGrid2->setFocus();
        QCoreApplication::processEvents();
        QTest::keyClicks(static_cast<QWidget*>(nullptr), "30");
        ASSERT_EQ(QApplication::focusWidget(), w.txtEdit2) << Foco(w).toStdString();
        op.ExpectMsgBox(ui::vbOK, "No se puede ingresar un descuento mayor al  10 %");
        Tecla(Qt::Key_Return);
        EXPECT_EQ(op.PendingCount(), 0);
        EXPECT_EQ(g.TextMatrix(1, A::PorcDto).trimmed(), "30");
        Tecla(Qt::Key_Escape);
        const QString numero = w.Campo("NUMERO")->Text();
        QString pedido;
        PagoExactoEnEfectivo(op);
        op.ExpectShowModalWith("frmClaveAutorizacion", [&](QWidget* f) {
            auto* d = qobject_cast<frmClaveAutorizacion*>(f);
            pedido = d->Lvw->topLevelItemCount() > 0 ? d->Lvw->topLevelItem(0)->text(3) : QString();
            // The supervisor's manual key for the dialog's PIN, with the demo's constant "1234".
            const QString pin = d->lblPIN->Caption().mid(5);
            const QStringList clave = ModGlobal::ClaveAutorizacion(pin.left(4), pin.mid(5, 4), "1234").split('-');
            const QString id = Filas("SELECT ID FROM TA_USUARIOS WHERE NOMBRE = 'admin'").value(0);
            d->ClaveP1->SetText("00" + id);
            d->ClaveP2->SetText(clave.value(0));
            d->ClaveP3->SetText(clave.value(1));
            d->lblAceptar_Click();
            return d->OK ? 1 : 0;
        });
        Tecla(Qt::Key_F2);
        EXPECT_EQ(op.PendingCount(), 0);
        EXPECT_EQ(pedido, "Facturación por encima del descuento máximo permitido");
        const QString clave = "0001" + numero + "B";
        // 3 500 at 30 %: a discount of 3 500 x 0,30 = 1 050, stored to the cent, and a final total
        // of 3 500 - 1 050 = 2 450, the line's total too.
        EXPECT_EQ(Filas("SELECT LTRIM(RTRIM(IdArticulo)), Cantidad, PorcDto, ImporteDto, Total, TotalFinal FROM V_MV_CPTEINSUMOS "
                        "WHERE TC = 'FC' AND IdComprobante = '" + clave + "'"),
                  QStringList{"1001\t1\t30\t1050\t2450\t2450"});
        EXPECT_EQ(Filas("SELECT Importe FROM V_MV_CPTE WHERE TC = 'FC' AND IdComprobante = '" + clave + "'"),
                  QStringList{"2450"});
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, TecladoMostradorTest, ::testing::Bool(), testdb::NombreMotor);
