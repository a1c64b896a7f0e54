// The pending-documents menu with the load toolbar hidden, as the point-of-sale layout leaves it:
// each key presses the toolbar's button of its kind (the voucher list of the same kind, or the
// same notice), and the cash delivery notes' narrowing holds only while its load runs.
#include "../VentanaFixture.h"
#include "documents/FrmConsComprobantes.h"
#include "support/GtestOperator.h"
#include <QToolBar>

using namespace vouchertest;

namespace {

class MenuPendientesTest : public VentanaAbiertaTest {};

// What the load of a button showed: the list's kind and filter, the window it opened, or the
// notice it gave.
QString Visto(testenv::GtestOperator& op, const std::function<void()>& pulsa, const char* ventana) {
    QString visto;
    if (ventana && QLatin1String(ventana) == QLatin1String("FrmConsComprobantes"))
        op.ExpectShowModalWith("FrmConsComprobantes", [&visto](QWidget* f) {
            auto& d = *qobject_cast<FrmConsComprobantes*>(f);
            visto = d.TC + "|" + d.filtro;
            return 0;
        });
    else if (ventana)
        op.ExpectShowModalWith(ventana, [&visto, ventana](QWidget*) {
            visto = QString::fromLatin1(ventana);
            return 0;
        });
    else
        op.ExpectMsgBox(ui::vbOK);
    pulsa();
    if (!ventana) visto = op.LastSeen().prompt;
    EXPECT_EQ(op.PendingCount(), 0);
    return visto;
}

TEST_F(MenuPendientesTest, EachKeyPressesItsButtonWithTheToolbarHidden) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    AbreFactura(w);
    w.LimpioPantalla();
    w.TbrCargaCpte->hide();
    w.Campo("CUENTA")->SetText("21");
    const struct {
        QKeyCombination tecla;
        int boton;
        const char* ventana;   // the window the load opens; none: its notice tells it ran
    } casos[] = {
        {Qt::Key_F12, 1, "FrmConsComprobantes"},
        {Qt::Key_F7, 2, "FrmConsComprobantes"},
        {Qt::Key_F8, 3, "FrmConsComprobantes"},
        {Qt::Key_F9, 4, "FrmConsComprobantes"},
        {QKeyCombination(Qt::SHIFT, Qt::Key_F11), 7, "FrmConsComprobantes"},
        {QKeyCombination(Qt::CTRL, Qt::Key_S), 5, "frmConsultaBONOS"},
        {QKeyCombination(Qt::CTRL, Qt::Key_M), 6, "Lib_FrmCons3"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.boton);
        w.Campo("CUENTA")->setFocus();
        QApplication::processEvents();
        w.mUltimoBotonCarga = 0;
        const QString porTecla =
            Visto(op, [&] { QTest::keyClick(w.Campo("CUENTA"), c.tecla.key(), c.tecla.keyboardModifiers()); }, c.ventana);
        EXPECT_EQ(w.mUltimoBotonCarga, c.boton);
        const QString porBoton = Visto(op, [&] { w.BotonesCarga[static_cast<size_t>(c.boton - 1)]->trigger(); }, c.ventana);
        EXPECT_EQ(porTecla, porBoton);
        EXPECT_FALSE(porTecla.isEmpty());
    }
}

TEST_F(MenuPendientesTest, TheCashDeliveryNotesNarrowOnlyTheirOwnLoad) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    AbreFactura(w);
    w.Campo("CUENTA")->SetText("21");
    bool contadoDurante = false;
    QString filtro;
    op.ExpectShowModalWith("FrmConsComprobantes", [&](QWidget* f) {
        contadoDurante = w.mRemitosContado;
        filtro = qobject_cast<FrmConsComprobantes*>(f)->filtro;
        return 0;   // cancelled
    });
    w.MnuOperRemitosPendientesContado->trigger();
    EXPECT_TRUE(contadoDurante);
    EXPECT_TRUE(filtro.contains("(fecha=fechaestfin)")) << filtro.toStdString();
    EXPECT_FALSE(w.mRemitosContado);
    op.ExpectShowModalWith("FrmConsComprobantes", [&](QWidget* f) {
        filtro = qobject_cast<FrmConsComprobantes*>(f)->filtro;
        return 0;
    });
    w.MnuOperRemitosPendientes->trigger();
    EXPECT_FALSE(filtro.contains("fechaestfin")) << filtro.toStdString();
}

}  // namespace
