// Where a main window opens: maximised on a screen smaller than its natural size, otherwise its
// requested geometry shrunk and moved so that the frame lies on the screen's free area; and the
// same rule applied to a window shown offscreen.
#include "platform/ui/WindowLayout.h"
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The outer rectangle of a placement.
QRect Frame(const ui::WindowPlacement& p, const QMargins& m) {
    return QRect(p.framePosition, p.size + QSize(m.left() + m.right(), m.top() + m.bottom()));
}

}  // namespace

TEST(PlaceWindow, FitsTheAvailableArea) {
    const QMargins marco(1, 20, 1, 5);
    const QSize natural(1000, 700);
    struct Caso {
        const char* nombre;
        QRect disponible;
        QSize natural;
        QRect pedido;   // frame position, inner size
        bool maximizada;
        QPoint posicion;
        QSize tamano;
    };
    const Caso casos[] = {
        {"1366x768, default size centred", {0, 0, 1366, 768}, natural, {35, 0, 1280, 720}, false, {35, 0}, {1280, 720}},
        {"1366x768 with a panel, too tall", {0, 0, 1366, 740}, natural, {35, 0, 1280, 720}, false, {35, 0}, {1280, 715}},
        {"1024x768, kept from a wider screen", {0, 0, 1024, 768}, natural, {42, 11, 1280, 720}, false, {0, 11}, {1022, 720}},
        {"1024x768, past the bottom", {0, 0, 1024, 768}, natural, {10, 200, 900, 700}, false, {10, 43}, {900, 700}},
        {"left and top of the screen", {0, 0, 1366, 768}, natural, {-200, -50, 800, 600}, false, {0, 0}, {800, 600}},
        {"free area below a top panel", {0, 28, 1366, 740}, natural, {100, 0, 800, 600}, false, {100, 28}, {800, 600}},
        {"second screen on the right", {1366, 0, 1024, 768}, natural, {100, 100, 800, 600}, false, {1366, 100}, {800, 600}},
        {"smaller than the natural width", {0, 0, 800, 600}, natural, {0, 0, 784, 552}, true, {0, 0}, {784, 552}},
        {"natural width plus frame too wide", {0, 0, 1001, 768}, natural, {0, 0, 900, 600}, true, {0, 0}, {900, 600}},
        {"natural height plus frame too tall", {0, 0, 1366, 720}, natural, {0, 0, 900, 600}, true, {0, 0}, {900, 600}},
        {"exactly the natural size with frame", {0, 0, 1002, 725}, natural, {0, 0, 1000, 700}, false, {0, 0}, {1000, 700}},
        {"maximised, kept geometry still clamped", {0, 0, 800, 600}, natural, {500, 400, 1280, 720}, true, {0, 0}, {798, 575}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const ui::WindowPlacement p = ui::PlaceWindow(c.disponible, c.natural, c.pedido, marco);
        EXPECT_EQ(p.maximized, c.maximizada);
        EXPECT_EQ(p.framePosition, c.posicion);
        EXPECT_EQ(p.size, c.tamano);
        EXPECT_TRUE(c.disponible.contains(Frame(p, marco)));
    }
}

TEST(ShowOnScreen, MaximisedOnASmallScreenOtherwiseInside) {
    const QScreen* pantalla = QGuiApplication::primaryScreen();
    ASSERT_NE(pantalla, nullptr);
    const QRect disponible = pantalla->availableGeometry();
    {
        QWidget ventana;
        ventana.resize(disponible.size() - QSize(10, 10));
        ui::ShowOnScreen(&ventana, disponible.size() + QSize(1, 0));
        EXPECT_TRUE(ventana.isVisible());
        EXPECT_TRUE(ventana.isMaximized());
    }
    {
        // Kept from a larger screen: moved back and shrunk to the screen, not maximised.
        QWidget ventana;
        ventana.move(disponible.topLeft() + QPoint(300, 200));
        ventana.resize(disponible.size() + QSize(200, 100));
        ui::ShowOnScreen(&ventana, disponible.size() / 2);
        EXPECT_FALSE(ventana.isMaximized());
        EXPECT_TRUE(disponible.contains(ventana.frameGeometry())) << ventana.frameGeometry().x();
    }
    {
        // Never moved: centred.
        QWidget ventana;
        ventana.resize(disponible.size() / 2);
        ui::ShowOnScreen(&ventana, disponible.size() / 4);
        EXPECT_TRUE(disponible.contains(ventana.frameGeometry()));
        EXPECT_EQ(ventana.frameGeometry().center(), disponible.center());
    }
}
