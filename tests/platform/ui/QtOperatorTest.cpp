// The Qt operator gives the activation back to the window that was active when a modal form
// opened, so that the box it leaves focused gets its focus events.
#include "platform/ui/QtOperator.h"
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

TEST(QtOperatorTest, LaVentanaActivaVuelveAlCerrarseUnFormularioModal) {
    QWidget ventana;
    auto* l = new QVBoxLayout(&ventana);
    auto* primera = new QLineEdit(&ventana);
    auto* segunda = new QLineEdit(&ventana);
    l->addWidget(primera);
    l->addWidget(segunda);
    ventana.show();
    QApplication::setActiveWindow(&ventana);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    primera->setFocus();
    int entradas = 0;
    QObject::connect(qApp, &QApplication::focusChanged, [&](QWidget*, QWidget* ahora) {
        if (ahora == segunda) ++entradas;
    });
    QDialog otra;
    ui::QtOperator op;
    op.ShowModal("otra", &otra, [&] {
        // The form takes the activation and goes; nothing gives it back by itself.
        otra.show();
        QApplication::setActiveWindow(&otra);
        otra.hide();
        QApplication::setActiveWindow(nullptr);
        return 1;
    });
    // The caller moves the focus on, as a lookup's Enter handling does.
    segunda->setFocus();
    QTest::qWait(50);
    EXPECT_EQ(QApplication::activeWindow(), &ventana);
    EXPECT_EQ(QApplication::focusWidget(), segunda);
    EXPECT_GE(entradas, 1);
}

// A message right after a form closed opens before the window system tells the activation
// asked back: it still sees the hidden form active and must give the activation to the window.
TEST(QtOperatorTest, UnModalTrasOtroDevuelveLaActivacionPendiente) {
    QWidget ventana;
    ventana.show();
    QApplication::setActiveWindow(&ventana);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    QDialog formulario, mensaje;
    ui::QtOperator op;
    op.ShowModal("formulario", &formulario, [&] {
        formulario.show();
        QApplication::setActiveWindow(&formulario);
        formulario.hide();
        return 1;
    });
    op.ShowModal("mensaje", &mensaje, [&] {
        // The activation asked back arrives, then the message takes it and goes.
        QApplication::processEvents();
        mensaje.show();
        QApplication::setActiveWindow(&mensaje);
        mensaje.hide();
        QApplication::setActiveWindow(nullptr);
        return 1;
    });
    QTest::qWait(50);
    EXPECT_EQ(QApplication::activeWindow(), &ventana);
}

}  // namespace
