// The Qt operator gives the activation back to the window that was active when a modal form
// opened, so that the box it leaves focused gets its focus events.
#include "platform/ui/QtOperator.h"
#include "platform/ui/Operator.h"
#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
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
    // Destroyed before the counter and the widgets, which still move the focus as they go.
    QObject contexto;
    QObject::connect(qApp, &QApplication::focusChanged, &contexto, [&](QWidget*, QWidget* ahora) {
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

// The message box speaks Spanish and is wide enough for its whole title: a short text in a
// narrow box left the window system only room for "Aviso... ador".
TEST(QtOperatorTest, ElMensajeTieneBotonesEnCastellanoYLugarParaSuTitulo) {
    ui::QtOperator op;
    const QString titulo = "KR_Ventas - ValidaCuenta Aviso al operador!!! ";
    QStringList botones;
    int ancho = 0;
    int anchoTitulo = 0;
    QTimer reloj;
    QObject::connect(&reloj, &QTimer::timeout, [&] {
        auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caja || !caja->isVisible()) return;
        reloj.stop();
        for (QAbstractButton* b : caja->buttons()) botones << b->text();
        ancho = caja->width();
        QFont negrita = caja->font();
        negrita.setBold(true);
        anchoTitulo = QFontMetrics(negrita).horizontalAdvance(caja->windowTitle());
        for (QAbstractButton* b : caja->buttons())
            if (b->text() == "No") b->click();
    });
    reloj.start(10);
    EXPECT_EQ(op.MsgBox("¿Sigue?", ui::vbYesNoCancel | ui::vbQuestion, titulo), ui::vbNo);
    botones.sort();
    EXPECT_EQ(botones, QStringList({"Cancelar", "No", "Sí"}));
    // Qt itself leaves 50 pixels beside the plain title; title bars draw it bold beside their
    // icon and three buttons.
    EXPECT_GT(ancho, anchoTitulo + 100);
}

}  // namespace
