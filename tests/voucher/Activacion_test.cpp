// The window shown offscreen: Shift with the confirm key moving between the visible detail tabs,
// the keys previewed for the toolbar, the activation in full and point-of-sale mode, and the close
// request (refused, ordinary, automatic vouchers, a voucher with lines kept or dropped on the question).
#include "ValidadorFixture.h"
#include "common/ModGlobal_Globales.h"
#include "data/ModGlobal_ControlAcceso.h"
#include "common/FrmInputContrasenia.h"
#include "platform/db/Secrets.h"
#include "platform/ui/Controls.h"
#include "common/UtilSistema.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Keys.h"
#include "platform/ui/UtilVqToolbar.h"
#include "voucher/inicio/FrmMvVentas_Modos.h"
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using vouchertest::ValidadorTest;

namespace {

// The window with the account's validation counted instead of run.
class VentanaActivacion : public FrmMvVentas {
public:
    void CampoValida(ui::TextBox* Texto) override {
        if (Texto == TxtFields[0]) ++cuentasValidadas;
        mCampoConError = false;
    }
    int cuentasValidadas = 0;
};

class Form_KeyDown : public ValidadorTest {
protected:
    static void Muestra(FrmMvVentas& w) {
        Prepara(w);
        OtrasGrillasSinLineas(w);
        w.MSFlexGrid1->SetRows(2);
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
};

TEST_F(Form_KeyDown, ShiftEnterALaSiguienteSolapaVisible) {
    struct Caso {
        const char* nombre;
        int desde;
        std::vector<int> ocultas;
        int hasta;
        int grilla;   // the grid focused: 1 to 3
    } casos[] = {
        {"de la 2 a la 1 con la 0 oculta", 2, {0, 3}, 1, 2},
        {"de la 1 a la 0 dando la vuelta", 1, {2, 3}, 0, 1},
        {"todas ocultas salvo la actual", 1, {0, 2, 3}, 1, 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testenv::GtestOperator op;
        VentanaActivacion w;
        Muestra(w);
        for (int i = 0; i < 4; ++i) w.SSTab1->setTabVisible(i, true);
        w.SSTab1->setCurrentIndex(c.desde);
        for (int i : c.ocultas) w.SSTab1->setTabVisible(i, false);
        w.MSFlexGrid2->SetCurrentCell(1, 5);
        ui::TextBox* caja = w.Campo("Nombre");
        caja->setFocus();
        QApplication::processEvents();
        QTest::keyClick(caja, Qt::Key_Return, Qt::ShiftModifier);
        EXPECT_EQ(w.SSTab1->currentIndex(), c.hasta);
        ui::GridView* vistas[] = {w.VistaGrid1, w.VistaGrid2, w.VistaGrid3};
        ui::GridModel* grillas[] = {w.MSFlexGrid1, w.MSFlexGrid2, w.MSFlexGrid3};
        EXPECT_EQ(QApplication::focusWidget(), vistas[c.grilla - 1]);
        EXPECT_EQ(grillas[c.grilla - 1]->Row(), 1);
        EXPECT_EQ(grillas[c.grilla - 1]->Col(), 0);
    }
}

TEST_F(Form_KeyDown, SinSolapasVisiblesNoHaceNada) {
    VentanaActivacion w;
    Prepara(w);
    for (int i = 0; i < 4; ++i) w.SSTab1->setTabVisible(i, false);
    const int actual = w.SSTab1->currentIndex();
    int tecla = ui::vbKeyReturn;
    w.Form_KeyDown(tecla, ui::vbShiftMask);
    EXPECT_EQ(tecla, 0);
    EXPECT_EQ(w.SSTab1->currentIndex(), actual);
}

TEST_F(Form_KeyDown, LasTeclasPasanPorLaBarraAntesQueLaCaja) {
    testenv::GtestOperator op;
    VentanaActivacion w;
    Muestra(w);
    QSignalSpy barra(w.UtilVq1, &ui::UtilVqToolbar::click);
    int tecleadas = 0;
    ui::TextBox* caja = w.Campo("Nombre");
    QObject::connect(caja, &ui::TextBox::KeyDown, [&](int&, int) { ++tecleadas; });
    caja->setFocus();
    QApplication::processEvents();
    // A box without a Tag turns the lookup key off when it takes the focus; the
    // routing of the keys is what is tested here, so the key is turned back on.
    w.UtilVq1->SetConsultaHabilitada(true);
    struct Caso {
        const char* nombre;
        Qt::Key tecla;
        Qt::KeyboardModifiers mods;
        int pulsaciones;   // toolbar clicks after the key
        int enLaCaja;      // keys the box saw after it (a modifier is a key press of its own)
    } casos[] = {
        {"F5 a la barra: Consultar", Qt::Key_F5, Qt::NoModifier, 1, 0},
        {"Ctrl+F11 pasa y la barra no la usa", Qt::Key_F11, Qt::ControlModifier, 1, 2},
        {"una letra sigue a la caja", Qt::Key_A, Qt::NoModifier, 1, 3},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QTest::keyClick(caja, c.tecla, c.mods);
        EXPECT_EQ(barra.count(), c.pulsaciones);
        EXPECT_EQ(tecleadas, c.enLaCaja);
    }
    EXPECT_EQ(barra.at(0).at(0).toString(), "CONSULTAR");
    // Keys the menus own never reach the toolbar.
    for (int mods : {0, static_cast<int>(ui::vbCtrlMask)}) {
        int tecla = ui::vbKeyF2;
        w.Form_KeyDown(tecla, mods);
        EXPECT_EQ(tecla, ui::vbKeyF2);
    }
    EXPECT_EQ(barra.count(), 1);
}

class Form_Activate : public ValidadorTest {
protected:
    static void Estacion(const char* modo) { Config(voucher::ClaveModoTpv(UtilSistema().NombreEquipo()), modo); }
};

TEST_F(Form_Activate, CompletoYPuntoDeVenta) {
    struct Caso {
        const char* nombre;
        const char* modo;
        const char* cuenta;
        const char* consumidor;   // the final consumer's account, which the layout puts in a blank box
        bool puntoDeVenta;
    } casos[] = {
        {"puesto completo", "N", "3", "1", false},
        {"puesto completo sin cuenta", "N", "", "1", false},
        {"punto de venta sin cuenta ni consumidor final", "P", "", "", false},
        {"punto de venta sin cuenta, el consumidor final", "P", "", "1", true},
        {"punto de venta con cuenta", "P", "3", "1", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testenv::GtestOperator op;
        Estacion(c.modo);
        Config("CuentaConsunmidorFinal", c.consumidor);
        VentanaActivacion w;
        Prepara(w);
        OtrasGrillasSinLineas(w);
        w.mPrimeraActivacion = true;
        w.Campo("CUENTA")->SetText(c.cuenta);
        w.ChkCodigoBarra->SetValue(ui::vbUnchecked);
        w.SSTab1->setCurrentIndex(1);
        // Showing it activates it.
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        QApplication::processEvents();
        EXPECT_EQ(w.cuentasValidadas, c.puntoDeVenta ? 1 : 0);
        EXPECT_EQ(w.mPrimeraActivacion, !c.puntoDeVenta);
        EXPECT_EQ(w.ChkCodigoBarra->Value() == ui::vbChecked, c.puntoDeVenta);
        if (c.puntoDeVenta) {
            EXPECT_TRUE(w.FrmCB->isVisible());
            EXPECT_EQ(QApplication::focusWidget(), w.TxtAux1);
        }
        // Every later activation (after a dialog) puts the quick entry back, without validating again.
        w.ChkCodigoBarra->SetValue(ui::vbUnchecked, true);
        w.Campo("Nombre")->setFocus();
        w.Form_Activate();
        EXPECT_EQ(w.cuentasValidadas, c.puntoDeVenta ? 1 : 0);
        EXPECT_EQ(w.ChkCodigoBarra->Value() == ui::vbChecked, c.puntoDeVenta);
        if (c.puntoDeVenta) {
            EXPECT_EQ(QApplication::focusWidget(), w.TxtAux1);
        }
    }
}

// At a point-of-sale station with an account on screen, a message box taking the focus and giving
// it back is no activation: the operator stays where they were (a refused discount is typed again
// there, not into the quick-entry bar). A dialog of the program closing is one, which puts the
// quick entry back.
TEST_F(Form_Activate, UnaCajaDeMensajeNoEsUnaActivacion) {
    testenv::GtestOperator op;
    Estacion("P");
    VentanaActivacion w;
    Prepara(w);
    OtrasGrillasSinLineas(w);
    w.mPrimeraActivacion = true;
    w.Campo("CUENTA")->SetText("3");
    w.SSTab1->setCurrentIndex(1);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), w.TxtAux1);
    for (bool mensaje : {true, false}) {
        SCOPED_TRACE(mensaje ? "message box" : "dialog");
        // The activation's mark of the quick entry taken away, to see whether it runs again.
        w.ChkCodigoBarra->SetValue(ui::vbUnchecked, true);
        w.Campo("Nombre")->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), w.Campo("Nombre"));
        QMessageBox caja(QMessageBox::Critical, "Aviso al operador", "No se puede ingresar un descuento mayor al 20 %",
                         QMessageBox::Ok, &w);
        QDialog dialogo(&w);
        QDialog& otra = mensaje ? static_cast<QDialog&>(caja) : dialogo;
        // The box or dialog taking the focus, then giving it back, as the window system does.
        otra.show();
        QApplication::setActiveWindow(&otra);
        QApplication::processEvents();
        otra.hide();
        QApplication::setActiveWindow(&w);
        QApplication::processEvents();
        EXPECT_EQ(w.ChkCodigoBarra->Value() == ui::vbChecked, !mensaje);
        EXPECT_EQ(QApplication::focusWidget() == w.TxtAux1, !mensaje);
    }
}

class Form_QueryUnload : public ValidadorTest {
protected:
    // Closes the window inside an event loop: the loop's exit code, or -1 when the close did not end it.
    static int Cierra(FrmMvVentas& w) {
        QTimer fin;
        fin.setSingleShot(true);
        QObject::connect(&fin, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
        QTimer::singleShot(0, &w, [&w, &fin] {
            w.close();
            fin.start(200);
        });
        return QCoreApplication::exec();
    }
    // An invoice of 10 with the supervisor key "Super1" configured; typed as `tecleada` when asked.
    static void FacturaConClave(testenv::GtestOperator& op, FrmMvVentas& w, const QString& tecleada) {
        {
            QSignalBlocker bloqueo(w.CmbTC);
            w.CmbTC->addItem("Factura" + QString(30, ' ') + "FC");
            w.CmbTC->setCurrentIndex(w.CmbTC->count() - 1);
        }
        w.mClaveCancelarTPV = secrets::HashPassword("Super1");
        w.mTotales->mTotal = vb::Currency::FromInt(10);
        op.ExpectShowModalWith("FrmInputContrasenia", [tecleada](QWidget* f) {
            auto& d = *qobject_cast<FrmInputContrasenia*>(f);
            d.TxtFields->SetText(tecleada);
            d.CmdAceptar_Click();
            return 0;
        });
    }
    static int Egresos() {
        return testdb::Filas(ModGlobal::gDB.Get(), "SELECT COUNT(*) FROM Control_Acceso WHERE Egreso IS NOT NULL AND ID = " +
                                                       QString::number(ModGlobal::gIdControlAcceso))
            .value(0)
            .toInt();
    }
};

TEST_F(Form_QueryUnload, RechazadoComunYAutomatico) {
    struct Caso {
        const char* nombre;
        const char* clave;   // a supervisor key configured: what is typed; nullptr: none
        bool linea;          // an article line on screen
        int pregunta;        // the answer to the question "abandon the data entry?"; 0: not asked
        bool autoCptes;
        int salida;          // the event loop's code
        bool visible;
        int egresos;
        bool unico = false;  // the window serves one voucher named on the command line
    } casos[] = {
        {"clave incorrecta: la ventana queda", "otra", false, 0, false, -1, true, 0},
        // The hidden window's job is over: the loop ends with 2 (nothing stored), no shutdown.
        {"automáticos: se oculta y termina con 2", nullptr, false, 0, true, 2, false, 0},
        {"un comprobante nombrado: se oculta y termina con 2", nullptr, false, 0, false, 2, false, 0, true},
        {"común: termina el programa una vez", nullptr, false, 0, false, 0, false, 1},
        {"con una línea, No: la ventana y la línea quedan", nullptr, true, ui::vbNo, false, -1, true, 0},
        {"con una línea, Sí: termina el programa", nullptr, true, ui::vbYes, false, 0, false, 1},
        {"con una línea y clave: la clave y no la pregunta", "SUPER1", true, 0, false, 0, false, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testenv::GtestOperator op;
        VentanaActivacion w;
        Prepara(w);
        OtrasGrillasSinLineas(w);
        if (c.linea) w.MSFlexGrid2->SetTextMatrix(1, ColArticulos::IdArticulo, "1001");
        w.show();
        ModGlobal::RegistraControlAcceso("FrmMvVentas");
        ModGlobal::gAutoCptes = c.autoCptes;
        w.mCpteLineaComando = c.unico;
        if (c.clave) FacturaConClave(op, w, QString::fromUtf8(c.clave));
        if (c.clave && QString::fromUtf8(c.clave) == "otra") op.ExpectMsgBox(ui::vbOK, "LRHGA AXPBSQOMHL, UMMNSLNCG AKYLIORBLC");
        if (c.pregunta) op.ExpectMsgBox(c.pregunta, "¿Realmente desea abandonar la carga de datos?");
        EXPECT_EQ(Cierra(w), c.salida);
        EXPECT_EQ(w.isVisible(), c.visible);
        if (c.linea) {
            EXPECT_EQ(w.MSFlexGrid2->TextMatrix(1, ColArticulos::IdArticulo), "1001");
        }
        if (c.salida == 0) {
            testdb::Cierra(ModGlobal::gDB.Get());
            testdb::Abre(ModGlobal::gDB.Get(), base, "cajero", vouchertest::kClave);
        }
        EXPECT_EQ(Egresos(), c.egresos);
        if (c.autoCptes) {
            EXPECT_TRUE(ModGlobal::gDB->gOpenFlag);
        }
    }
}

}  // namespace
