// Progress notice: a Cancel click is reported from the call after the one that handled it and
// until the window closes; lines given, missing and Null; the 12-frame animation; top-most.
#include "common/Dll_Display.h"
#include "platform/ui/Controls.h"
#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A click on the button waiting in the event queue, as when the operator clicks while the
// working code runs without processing events.
void QueueClick(QPushButton* button) {
    // The centre is used because a push button counts a click only when the release also falls
    // inside it.
    const QPointF at = QRectF(button->rect()).center();
    const QPointF global = button->mapToGlobal(at);
    // The event queue takes ownership of posted events, so both are made with new and never
    // deleted here.
    QApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                    Qt::LeftButton, Qt::NoModifier));
    // The button state is NoButton because on a release Qt lists only the buttons still held down.
    QApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                                                    Qt::NoButton, Qt::NoModifier));
}

QString Line(Dll_Display& d, int i) { return d.Ventana().LblCtrol[i]->Caption(); }

}  // namespace

TEST(Dll_Display, CancelIsReportedFromTheFollowingCallUntilClosed) {
    Dll_Display cartel;
    cartel.CartelInicio("Grabando comprobante", true);
    Lbf_CtrlDisplay& v = cartel.Ventana();
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(v.windowTitle(), "Grabando comprobante");
    EXPECT_FALSE(v.CmdDisplayCancelar->isHidden());
    EXPECT_EQ(v.CmdDisplayCancelar->text(), "&Cancelar");

    // Starting from true shows that the call itself writes false, and does not merely leave the
    // argument alone.
    bool cancelado = true;
    cartel.CartelMostrar(cancelado, QString("Paso 1"));
    EXPECT_FALSE(cancelado);

    QueueClick(v.CmdDisplayCancelar);
    cartel.CartelMostrar(cancelado, QString("Paso 2"));
    EXPECT_FALSE(cancelado) << "the click is handled inside this call, after the state was read";
    EXPECT_EQ(v.CmdDisplayCancelar->text(), "Abortado");
    // Three calls without any line text show that reading the cancel state does not clear it.
    for (int call = 0; call < 3; ++call) {
        cartel.CartelMostrar(cancelado);
        EXPECT_TRUE(cancelado);
    }

    // VentanaCargada is the check used here because Ventana would load a window again. From this
    // point v must not be used, as its window has been closed.
    cartel.CartelCerrar();
    EXPECT_EQ(cartel.VentanaCargada(), nullptr);
    cartel.CartelInicio("Otra tarea", true);
    cartel.CartelMostrar(cancelado);
    EXPECT_FALSE(cancelado) << "a new window starts with the cancel state cleared";
    cartel.CartelCerrar();
}

// With no CartelCerrar between the two CartelInicio calls, the title is replaced but the cancel
// state carries over.
TEST(Dll_Display, AWindowLeftOpenIsReusedWithItsCancelState) {
    Dll_Display cartel;
    cartel.CartelInicio("Primera", true);
    // The handler is called directly, not through the event queue, so the next CartelMostrar
    // already reports the cancel.
    cartel.Ventana().CmdDisplayCancelar_Click();
    cartel.CartelInicio("Segunda", true);
    bool cancelado = false;
    cartel.CartelMostrar(cancelado);
    EXPECT_TRUE(cancelado);
    EXPECT_EQ(cartel.Ventana().windowTitle(), "Segunda");
    cartel.CartelCerrar();
}

TEST(Dll_Display, WithoutCancelTheButtonIsHidden) {
    Dll_Display cartel;
    cartel.CartelInicio("Procesando", false);
    EXPECT_TRUE(cartel.Ventana().CmdDisplayCancelar->isHidden());
    bool cancelado = true;
    cartel.CartelMostrar(cancelado, QString("Leyendo"));
    EXPECT_FALSE(cancelado);
    cartel.CartelCerrar();
}

TEST(Dll_Display, LinesGivenMissingNullAndWithoutText) {
    Dll_Display cartel;
    bool cancelado = false;
    // Before CartelInicio the window is loaded but not shown.
    cartel.CartelMostrar(cancelado, QString("uno"), QString("dos"), QString("tres"));
    EXPECT_FALSE(cartel.Ventana().isVisible());
    EXPECT_EQ(Line(cartel, 0), "uno");

    // Only the first line is passed: the two omitted ones keep their earlier text.
    cartel.CartelMostrar(cancelado, QString("nuevo"));
    EXPECT_EQ(Line(cartel, 0), "nuevo");
    EXPECT_EQ(Line(cartel, 1), "dos");
    EXPECT_EQ(Line(cartel, 2), "tres");

    // A nullopt counts as not given and keeps the line, while Null, or a value with no text form
    // such as a rectangle, blanks it.
    cartel.CartelMostrar(cancelado, std::nullopt, vb::Null(), QVariant::fromValue(QRect(1, 2, 3, 4)));
    EXPECT_EQ(Line(cartel, 0), "nuevo");
    EXPECT_EQ(Line(cartel, 1), "");
    EXPECT_EQ(Line(cartel, 2), "");

    // Numbers are accepted too and shown with the decimal comma, so 12.5 reads "12,5".
    cartel.CartelMostrar(cancelado, 12.5, 3);
    EXPECT_EQ(Line(cartel, 0), "12,5");
    EXPECT_EQ(Line(cartel, 1), "3");
    cartel.CartelCerrar();
}

TEST(Dll_Display, AnimationShowsFramesOneToTwelveInTurn) {
    Dll_Display cartel;
    // Asking for the window is enough to load it with its timer running; CartelInicio is not
    // needed.
    Lbf_CtrlDisplay& v = cartel.Ventana();
    EXPECT_EQ(v.ImageList1.size(), 12u);
    EXPECT_EQ(v.FrameShown(), 1);
    EXPECT_TRUE(v.Timer1->isActive());
    EXPECT_EQ(v.Timer1->interval(), 100);
    std::vector<int> shown;
    for (int tick = 0; tick < 14; ++tick) {
        // Ticks are made by hand, so the test does not wait 100 ms for each.
        v.Timer1_Timer();
        shown.push_back(v.FrameShown());
    }
    // The first tick shows frame 1 again, so 14 ticks give 1 to 12 and then wrap round to 1 and 2.
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2}));
    cartel.CartelCerrar();
}

TEST(Dll_Display, AlwaysOnTopKeepsPlaceAndSize) {
    Dll_Display cartel;
    cartel.CartelInicio("Procesando", false);
    Lbf_CtrlDisplay& v = cartel.Ventana();
    const QRect before = v.geometry();
    cartel.Siempre_Visible(true);
    EXPECT_TRUE(v.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Changing window flags in Qt hides a window, so it has to be shown again, at the same place
    // and size.
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(v.geometry(), before);
    cartel.Siempre_Visible(false);
    EXPECT_FALSE(v.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(v.geometry(), before);
    cartel.CartelCerrar();
}

TEST(Dll_Display, SharedInstanceIsCreatedOnFirstUse) {
    Dll_Display& first = ModGlobal::gCartel();
    // Equal addresses prove that the second call returns the same object and does not build
    // another.
    EXPECT_EQ(&first, &ModGlobal::gCartel());
    bool cancelado = true;
    first.CartelMostrar(cancelado, QString("x"));
    EXPECT_FALSE(cancelado);
    ModGlobal::ReleaseCartel();
    ModGlobal::ReleaseCartel();  // a second release is harmless
}
