// Password prompt: Enter answers true and Esc false whatever was typed, closing the window
// counts as a refusal, and the typed key is never shown in clear.
#include "common/FrmInputContrasenia.h"
#include "platform/ui/Controls.h"
#include "support/GtestOperator.h"
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Shows the prompt, types `clave` and ends with `action` while it is on display.
void Answer(FrmInputContrasenia& prompt, const QString& clave, const std::function<void()>& action) {
    QTimer::singleShot(0, &prompt, [&prompt, clave, action] {
        QTest::keyClicks(prompt.TxtFields, clave);
        action();
    });
    QTimer::singleShot(5000, &prompt, [&prompt] { prompt.hide(); });  // guard: never hang the run
    prompt.ShowModal();
}

}  // namespace

TEST(FrmInputContrasenia, EnterAcceptsEscRefuses) {
    testenv::GtestOperator op;
    FrmInputContrasenia prompt;
    EXPECT_FALSE(prompt.iAcepto);

    struct Case {
        const char* typed;
        Qt::Key key;
        bool accepted;
    };
    for (const Case& c : {Case{"supervisor", Qt::Key_Return, true}, Case{"supervisor", Qt::Key_Escape, false},
                          Case{"", Qt::Key_Return, true}, Case{"x", Qt::Key_Escape, false}}) {
        op.ExpectShowModalRun("FrmInputContrasenia");
        prompt.TxtFields->SetText(QString());
        Answer(prompt, c.typed, [&prompt, &c] { QTest::keyClick(prompt.TxtFields, c.key); });
        EXPECT_EQ(prompt.iAcepto, c.accepted) << c.typed;
        EXPECT_FALSE(prompt.isVisible());
        // The dialog only hid itself: the caller still reads the typed key.
        EXPECT_EQ(prompt.TxtFields->Text(), c.typed);
    }
}

TEST(FrmInputContrasenia, ClosingTheWindowAfterAnEarlierAcceptRefuses) {
    testenv::GtestOperator op;
    FrmInputContrasenia prompt;
    op.ExpectShowModalRun("FrmInputContrasenia").ExpectShowModalRun("FrmInputContrasenia");
    Answer(prompt, "1234", [&prompt] { prompt.CmdAceptar->click(); });
    EXPECT_TRUE(prompt.iAcepto);
    Answer(prompt, "", [&prompt] { prompt.close(); });
    EXPECT_FALSE(prompt.iAcepto);
    // A second use starts from the text the caller left.
    EXPECT_EQ(prompt.TxtFields->Text(), "1234");
}

TEST(FrmInputContrasenia, TheKeyIsMasked) {
    FrmInputContrasenia prompt;
    prompt.show();
    QTest::keyClicks(prompt.TxtFields, "clave9");
    EXPECT_EQ(prompt.TxtFields->echoMode(), QLineEdit::Password);
    EXPECT_EQ(prompt.TxtFields->displayText(), "******");
    EXPECT_TRUE(prompt.windowTitle().isEmpty());
    EXPECT_FALSE(prompt.ImgCandado->isVisibleTo(&prompt));
    EXPECT_EQ(prompt.lblDescripcion->Caption(), "Ingrese la clave de autorizacion ");
    EXPECT_EQ(prompt.Label1->Caption(), "Ingrese la clave de autorizacion para Salir");
}
