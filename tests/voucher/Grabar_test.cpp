// The save command (F2) on the whole voucher window of the demo shop: an invoice with one line
// typed by keyboard, the totals window answered by the test, the save transaction replaced so the
// test plays "stored", "not stored" and "number taken". One test per road of one click.
#include "VentanaFixture.h"
#include "common/ModGlobal_Formatos.h"
#include "payment/FrmMvVentasTotales.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "platform/ui/UtilVqToolbar.h"
#include "voucherdata/ColumnasGrillas.h"
#include <QApplication>
#include <QGroupBox>
#include <QTabWidget>
#include <QTest>

namespace A = ColArticulos;

namespace {

// The window that counts the renumberings it is asked for.
class VentanaGrabar : public FrmMvVentas {
public:
    void AsignarNumeroComprobante(bool Reasignar) override {
        if (Reasignar) ++renumeraciones;
        FrmMvVentas::AsignarNumeroComprobante(Reasignar);
    }
    int renumeraciones = 0;
};

class GrabarTest : public vouchertest::VentanaAbiertaTest {
protected:
    // An invoice to the final consumer on the cash condition, with one line of the yerba typed
    // by keyboard (quantity 1).
    void Abre(FrmMvVentas& w) {
        AbreFactura(w);
        // The final consumer's account as the operator enters it: its validation proposes the
        // letter, the number and the sale condition.
        ui::TextBox* cuenta = w.Campo(QStringLiteral("CUENTA"));
        cuenta->SetText(QStringLiteral("1"));
        w.CampoValida(cuenta);
        ASSERT_FALSE(w.mCampoConError);
        w.Campo(QStringLiteral("DOMICILIO"))->SetText(QStringLiteral("Mostrador"));
        w.DetalleOn(true);
        w.SSTab1->setCurrentIndex(1);
        w.MSFlexGrid2->SetCurrentCell(1, 0);
        w.VistaGrid2->setFocus();
        QCoreApplication::processEvents();
        QTest::keyClicks(static_cast<QWidget*>(nullptr), QStringLiteral("1001"));
        Tecla(Qt::Key_Return);
        QTest::keyClicks(static_cast<QWidget*>(nullptr), QStringLiteral("1"));
        Tecla(Qt::Key_Return);
        ASSERT_EQ(w.MSFlexGrid2->TextMatrix(1, A::IdArticulo).trimmed(), "1001");
    }
    // The totals window accepted with what the operator collected (the amount owed read back
    // from the window's own box).
    static void AceptaTotales(testenv::GtestOperator& op, const QString& cobrado = QString(), bool pagos = true) {
        op.ExpectShowModalWith("FrmMvVentasTotales", [cobrado, pagos](QWidget* f) {
            auto& t = *qobject_cast<FrmMvVentasTotales*>(f);
            t.TxtTot_Cobrado->SetText(cobrado.isEmpty() ? t.TxtTot_Debitos->Text() : cobrado);
            t.TxtTot_Creditos->SetText(QStringLiteral("0"));
            t.pCargoMediosDePago = pagos;
            t.pAcepto = true;
            return 1;
        });
    }
    static void CancelaTotales(testenv::GtestOperator& op) {
        op.ExpectShowModalWith("FrmMvVentasTotales", [](QWidget* f) {
            qobject_cast<FrmMvVentasTotales*>(f)->pAcepto = false;
            return 0;
        });
    }
    // After the click: no action running, no save under way, no totals window kept.
    static void SinAccionEnCurso(FrmMvVentas& w) {
        EXPECT_TRUE(w.UtilVq1->Libre());
        EXPECT_FALSE(w.mEjecutandoToolbar);
        EXPECT_FALSE(w.mGrabando);
        EXPECT_FALSE(w.mRevalidando);
        // The voucher left on screen is open for correction (a reset lays out its own header).
        if (LineaEnPantalla(w)) {
            EXPECT_TRUE(w.FrmEnc->isEnabled());
            EXPECT_TRUE(w.SSTab1->isEnabled());
        }
        EXPECT_TRUE(!w.mTotales.Exists() || w.mTotales->FrmMvVTotales == nullptr);
    }
    static bool LineaEnPantalla(FrmMvVentas& w) { return w.MSFlexGrid2->TextMatrix(1, A::IdArticulo).trimmed() == "1001"; }
};

}  // namespace

TEST_F(GrabarTest, SinLaGrabacionDisponibleElComprobanteQuedaEnPantalla) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Abre(w);
    AceptaTotales(op);
    op.ExpectMsgBox(ui::vbOK, "todavía no está disponible");
    w.UtilVq1_click(QStringLiteral("GRABAR"));
    EXPECT_TRUE(LineaEnPantalla(w));
    EXPECT_TRUE(w.mCampoConError);
    EXPECT_EQ(w.CptesGrabados, 0);
    SinAccionEnCurso(w);
}

TEST_F(GrabarTest, UnaFacturaContadoCobradaSeGrabaUnaVezYLaVentanaQuedaVacia) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Abre(w);
    int grabaciones = 0;
    w.mActualizarDatos = [&] {
        ++grabaciones;
        w.mCampoConError = false;
        w.mRenumerar = false;
    };
    AceptaTotales(op);
    w.UtilVq1_click(QStringLiteral("grabar"));
    EXPECT_EQ(grabaciones, 1);
    EXPECT_EQ(w.CptesGrabados, 1);
    EXPECT_FALSE(LineaEnPantalla(w));
    SinAccionEnCurso(w);
}

TEST_F(GrabarTest, NumeroTomadoDosVecesSeRenumeraYAvisaElUltimo) {
    testenv::GtestOperator op;
    VentanaGrabar w;
    Abre(w);
    int grabaciones = 0;
    w.mActualizarDatos = [&] {
        ++grabaciones;
        w.mRenumerar = grabaciones <= 2;
        w.mCampoConError = w.mRenumerar;
    };
    AceptaTotales(op);
    op.ExpectMsgBox(ui::vbOK, "El numero asignado es: ");
    w.UtilVq1_click(QStringLiteral("GRABAR"));
    EXPECT_EQ(grabaciones, 3);
    EXPECT_EQ(w.renumeraciones, 2);
    EXPECT_EQ(w.CptesGrabados, 1);
    SinAccionEnCurso(w);
}

TEST_F(GrabarTest, NumeroTomadoSeisVecesSeAbandonaConElComprobanteEnPantalla) {
    testenv::GtestOperator op;
    VentanaGrabar w;
    Abre(w);
    int grabaciones = 0;
    w.mActualizarDatos = [&] {
        ++grabaciones;
        w.mRenumerar = true;
        w.mCampoConError = true;
    };
    AceptaTotales(op);
    op.ExpectMsgBox(ui::vbOK, "Se ha detectado la numeracion duplicada!");
    w.UtilVq1_click(QStringLiteral("GRABAR"));
    EXPECT_EQ(grabaciones, 6);
    EXPECT_EQ(w.renumeraciones, 6);
    EXPECT_TRUE(LineaEnPantalla(w));
    EXPECT_EQ(w.CptesGrabados, 0);
    SinAccionEnCurso(w);
}

TEST_F(GrabarTest, LaGrabacionQueFallaSinRenumerarDejaElComprobanteComoEstaba) {
    // As the save leaves an "FC" whose number is taken under this program's name.
    testenv::GtestOperator op;
    VentanaGrabar w;
    Abre(w);
    const QString numero = w.Campo(QStringLiteral("NUMERO"))->Text();
    w.mActualizarDatos = [&] {
        w.mRenumerar = false;
        w.mCampoConError = true;
    };
    AceptaTotales(op);
    w.UtilVq1_click(QStringLiteral("GRABAR"));
    EXPECT_EQ(w.renumeraciones, 0);
    EXPECT_TRUE(LineaEnPantalla(w));
    EXPECT_EQ(w.Campo(QStringLiteral("NUMERO"))->Text(), numero);
    SinAccionEnCurso(w);
}

TEST_F(GrabarTest, TotalesCanceladosNoGrabaNada) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Abre(w);
    int grabaciones = 0;
    w.mActualizarDatos = [&] { ++grabaciones; };
    CancelaTotales(op);
    w.UtilVq1_click(QStringLiteral("GRABAR"));
    EXPECT_EQ(grabaciones, 0);
    EXPECT_TRUE(LineaEnPantalla(w));
    SinAccionEnCurso(w);
}

TEST_F(GrabarTest, DosClicsDuranteLaGrabacionSoloMuestranElAviso) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Abre(w);
    int grabaciones = 0;
    w.mActualizarDatos = [&] {
        ++grabaciones;
        // Two clicks arrive through the event pump while the save runs.
        w.UtilVq1_click(QStringLiteral("GRABAR"));
        w.UtilVq1_click(QStringLiteral("CERRAR"));
        EXPECT_FALSE(w.UtilVq1->Libre());
        EXPECT_TRUE(w.mEjecutandoToolbar);
        w.mCampoConError = false;
        w.mRenumerar = false;
    };
    AceptaTotales(op);
    op.ExpectMsgBox(ui::vbOK, "PROCESANDO ESPERE...!");
    op.ExpectMsgBox(ui::vbOK, "PROCESANDO ESPERE...!");
    w.UtilVq1_click(QStringLiteral("GRABAR"));
    EXPECT_EQ(grabaciones, 1);
    EXPECT_EQ(w.CptesGrabados, 1);
    SinAccionEnCurso(w);
}

// Under "KR_V_MV_VENTAS" another station stores an invoice with the number this window was given,
// just before this window's batch runs: the save shows the database's message (no renumbering),
// rolls its batch back whole (only AUX_ERR gains a row), leaves no transaction open, and the
// voucher stays on screen as it was.
TEST_F(GrabarTest, UnaFacturaConElNumeroTomadoPorOtraEstacionMuestraElMensajeDeLaBase) {
    const QString anterior = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("KR_V_MV_VENTAS"));
    testenv::GtestOperator op;
    FrmMvVentas w;
    Abre(w);
    w.mGrabacionHabilitada = true;
    const auto cuenta = [](const QString& sql) {
        return ModGlobal::gDB->gCnn.Execute(sql)->Fields(0).Value.toInt();
    };
    int cabeceras = -1;
    QString encabezado;
    w.mActualizarDatos = [&] {
        const QString clave = w.Campo("SUCURSAL")->Text() + w.Campo("NUMERO")->Text() + w.Campo("LETRA")->Text();
        ado::Connection b;
        b.CheckLogin = false;
        b.Open(ModGlobal::gDB->gCnn.ConnectionString);
        b.Execute("INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Cuenta) VALUES ('FC  ', '" + clave + "', 0, '9')");
        cabeceras = cuenta("SELECT COUNT(*) FROM V_MV_CPTE");
        encabezado = w.Campo("NOMBRE")->Text() + "|" + w.Campo("NUMERO")->Text();
        w.ActualizarDatos();
    };
    AceptaTotales(op);
    op.ExpectMsgBox(ui::vbOK, "2627 ");
    w.UtilVq1_click(QStringLiteral("GRABAR"));
    QCoreApplication::setApplicationName(anterior);
    EXPECT_TRUE(w.mCampoConError);
    EXPECT_FALSE(w.mRenumerar);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM V_MV_CPTE"), cabeceras);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM V_MV_CPTE WHERE Cuenta = '9'"), 1);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM AUX_ERR WHERE Error = 2627"), 1);
    EXPECT_EQ(cuenta("SELECT @@TRANCOUNT"), 0);
    EXPECT_EQ(w.Campo("NOMBRE")->Text() + "|" + w.Campo("NUMERO")->Text(), encabezado);
    EXPECT_TRUE(LineaEnPantalla(w));
    SinAccionEnCurso(w);
}
