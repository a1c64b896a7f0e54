// Timed notice box: it closes itself after its seconds, waits for Aceptar or Enter when it has
// none, keeps a running time limit for long waits too, and shows the given title as it is.
#include "common/FrmMsgBox.h"
#include "common/MsgBoxTemporal.h"
#include "platform/ui/Controls.h"
#include "support/GtestOperator.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

TEST(FrmMsgBox, ClosesItselfAfterItsSeconds) {
    testenv::GtestOperator op;
    op.ExpectShowModalRun("FrmMsgBox");
    QElapsedTimer clock;
    clock.start();
    MsgBoxTemporal::MsgBoxTemporal("El articulo no existe", "Balanza", 1);
    const qint64 elapsed = clock.elapsed();
    EXPECT_GE(elapsed, 950);
    EXPECT_LT(elapsed, 10000);
}

TEST(FrmMsgBox, WithoutSecondsItWaitsForEnter) {
    testenv::GtestOperator op;
    op.ExpectShowModalRun("FrmMsgBox");
    FrmMsgBox box;
    box.Titulo = "Correo";
    box.Mensaje = "Mensaje Enviado correctamente";
    box.Espera = 0;
    bool openAfterAWhile = false;
    QString captionShown, textShown;
    QTimer::singleShot(300, &box, [&] {
        openAfterAWhile = box.isVisible();
        captionShown = box.windowTitle();
        textShown = box.LblMensaje->Caption();
        QTest::keyClick(&box, Qt::Key_Escape);  // no cancel button: Esc leaves it open
        if (box.isVisible()) QTest::keyClick(&box, Qt::Key_Return);
    });
    QTimer::singleShot(5000, &box, [&] { box.hide(); });  // guard: never hang the run
    box.ShowModal();
    EXPECT_TRUE(openAfterAWhile);
    EXPECT_EQ(captionShown, "Correo");
    EXPECT_EQ(textShown, "Mensaje Enviado correctamente");
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.windowTitle(), "ATENCION") << "closed by Aceptar, not by the guard";
    EXPECT_EQ(box.LblMensaje->Caption(), "");
}

TEST(FrmMsgBox, EnterClosesATimedBoxAtOnce) {
    testenv::GtestOperator op;
    op.ExpectShowModalRun("FrmMsgBox");
    FrmMsgBox box;
    box.Espera = 30;
    QTimer::singleShot(0, &box, [&] { QTest::keyClick(&box, Qt::Key_Return); });
    QElapsedTimer clock;
    clock.start();
    box.ShowModal();
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_FALSE(box.EsperaEnCurso());
}

TEST(FrmMsgBox, LongWaitsAreTimedToo) {
    // 33 seconds and more still close the box; the limit starts when the box is shown.
    for (int espera : {32, 33, 600}) {
        FrmMsgBox box;
        box.Espera = espera;
        box.show();
        EXPECT_TRUE(box.EsperaEnCurso()) << espera;
        box.hide();
        EXPECT_FALSE(box.EsperaEnCurso());
    }
    FrmMsgBox none;
    none.Espera = -1;
    none.show();
    EXPECT_FALSE(none.EsperaEnCurso());
}

TEST(FrmMsgBox, CaptionIsTheGivenTitleEvenWhenEmpty) {
    FrmMsgBox box;
    EXPECT_EQ(box.windowTitle(), "Aviso al operador");
    box.show();
    EXPECT_EQ(box.windowTitle(), "");
    box.Titulo = "Nuevo";
    box.Mensaje = "Texto nuevo";
    box.ActualizarLeyenda();
    EXPECT_EQ(box.windowTitle(), "Nuevo");
    EXPECT_EQ(box.LblMensaje->Caption(), "Texto nuevo");
}
