// Numeric keypad: the events the host receives for mouse entry and OK, the point and delete
// rules, and the keyboard echo that lights the matching on-screen key.
#include "common/UCTecladoNum.h"
#include "platform/ui/Controls.h"
#include "platform/ui/VbColor.h"
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Shows a real keypad and keeps everything it tells its host in one list, so the tests can check
// the order of the events as well as their content.
class UCTecladoNumTest : public ::testing::Test {
protected:
    void SetUp() override {
        teclado.show();
        // Mouse and key events need the window on screen first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&teclado));
        // The signal hands over its text by reference; the list keeps a copy. OK is stored as
        // "<OK>", which no amount can look like.
        QObject::connect(&teclado, &UCTecladoNum::ImporteCambiado, [this](QString& t) { events.push_back(t); });
        QObject::connect(&teclado, &UCTecladoNum::ImporteAceptado, [this] { events.push_back("<OK>"); });
    }

    // One touch of a key: press and release with the mouse.
    void Touch(const QString& keys) {
        // Accepts digits, "." for the point, "<" for delete and "=" for OK. Any other character
        // has a digit value of -1 and would index outside the key array.
        for (QChar k : keys) {
            QPushButton* key = k == '.' ? teclado.CmbBoton[UCTecladoNum::kTeclaPunto]
                               : k == '<' ? static_cast<QPushButton*>(teclado.CmdBorrar)
                               : k == '=' ? static_cast<QPushButton*>(teclado.CmdAceptar)
                                          : teclado.CmbBoton[k.digitValue()];
            QTest::mouseClick(key, Qt::LeftButton);
        }
    }

    UCTecladoNum teclado;
    std::vector<QString> events;
};

}  // namespace

TEST_F(UCTecladoNumTest, DigitsPointAndOkRaiseTheHostEvents) {
    Touch("1..5=");
    // The second point changes nothing and raises no event. OK first rewrites 1.5 in regional
    // form, which raises a change event with "1,5", and only then reports the acceptance.
    EXPECT_EQ(events, (std::vector<QString>{"1", "1.", "1.5", "1,5", "<OK>"}));
    EXPECT_FALSE(teclado.EntradaIniciada());
    // After OK the next key starts a new amount.
    events.clear();
    Touch("7");
    // The old amount is cleared first, which raises its own event with an empty text before the 7
    // arrives.
    EXPECT_EQ(events, (std::vector<QString>{"", "7"}));
    EXPECT_TRUE(teclado.EntradaIniciada());
}

TEST_F(UCTecladoNumTest, OkHandsTheRegionalTextOfTheAmount) {
    // Closing zeros and a bare point are dropped, a comma is taken as the decimal sign too, and an
    // empty text or a lone point becomes 0.
    const std::vector<std::pair<QString, QString>> cases = {
        {"12.50", "12,5"}, {"12.", "12"}, {"0.05", "0,05"}, {"3,25", "3,25"}, {"", "0"}, {".", "0"}};
    for (const auto& [typed, handed] : cases) {
        teclado.SetImporte(typed);
        // SetImporte raises a change event of its own, which must not be mistaken for one from OK.
        events.clear();
        Touch("=");
        ASSERT_FALSE(events.empty()) << typed.toStdString();
        EXPECT_EQ(events.back(), "<OK>");
        EXPECT_EQ(teclado.TxtImporte->Text(), handed) << typed.toStdString();
    }
}

TEST_F(UCTecladoNumTest, PointOnlyOnceAndNotAfterAComma) {
    teclado.SetImporte("3,2");
    Touch("5");          // the first key of a new amount replaces the text
    Touch("..");
    EXPECT_EQ(teclado.TxtImporte->Text(), "5.");
    teclado.SetImporte("3,2");  // typed on the keyboard: entry already started
    // The comma already serves as the decimal sign, so the point is refused. Entry was started by
    // the 5 above; otherwise the key would have replaced the text.
    Touch(".");
    EXPECT_EQ(teclado.TxtImporte->Text(), "3,2");
}

TEST_F(UCTecladoNumTest, DeleteRemovesTheLastCharacterAndLeavesTheStateAlone) {
    Touch("4");
    Touch("2");
    Touch("<");
    EXPECT_EQ(teclado.TxtImporte->Text(), "4");
    Touch("<");
    EXPECT_EQ(teclado.TxtImporte->Text(), "");
    events.clear();
    Touch("<");
    EXPECT_TRUE(events.empty()) << "delete on an empty text does nothing";
    // Deleting down to nothing does not end the entry; only OK does that in these tests.
    EXPECT_TRUE(teclado.EntradaIniciada());
    Touch("9");
    EXPECT_EQ(teclado.TxtImporte->Text(), "9");
}

TEST_F(UCTecladoNumTest, SettingImporteRaisesTheChangeEvent) {
    // An amount set from code must reach the host through the same event as a typed one.
    teclado.SetImporte("250");
    EXPECT_EQ(events, (std::vector<QString>{"250"}));
}

TEST_F(UCTecladoNumTest, KeyboardLightsTheMatchingKeyWhileHeld) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        QPushButton* lit;
    };
    // Backspace stands for the on-screen delete key, while Delete and the point light nothing.
    // Digits light their key from the number pad and from the main row alike.
    const std::vector<Case> cases = {
        {Qt::Key_7, Qt::KeypadModifier, teclado.CmbBoton[7]},
        {Qt::Key_3, Qt::NoModifier, teclado.CmbBoton[3]},
        {Qt::Key_Backspace, Qt::NoModifier, teclado.CmdBorrar},
        {Qt::Key_Delete, Qt::NoModifier, nullptr},
        {Qt::Key_Period, Qt::NoModifier, nullptr},
    };
    // Gathers every key that has the pressed colour, so comparing the list also shows that no
    // other key is lit.
    auto litKeys = [this] {
        std::vector<QPushButton*> lit;
        for (KeypadKey* k : teclado.CmbBoton)
            if (k->BackColor() == teclado.ColorPresionado()) lit.push_back(k);
        for (KeypadKey* k : {teclado.CmdBorrar, teclado.CmdAceptar})
            if (k->BackColor() == teclado.ColorPresionado()) lit.push_back(k);
        return lit;
    };
    for (const Case& c : cases) {
        // Press and release are sent apart so that the colour can be looked at while the key is
        // down. The text carries over between cases: 7, 73, 7, still 7 after Delete at the end,
        // then "7.".
        QTest::keyPress(teclado.TxtImporte, c.key, c.mods);
        EXPECT_EQ(litKeys(), c.lit ? std::vector<QPushButton*>{c.lit} : std::vector<QPushButton*>{});
        QTest::keyRelease(teclado.TxtImporte, c.key, c.mods);
        EXPECT_TRUE(litKeys().empty());
    }
    EXPECT_EQ(teclado.ColorPresionado(), 0x0000FF00);
    EXPECT_EQ(teclado.ColorNormal(), ui::vbButtonFace);
    // The typed keys edit the amount text as in any box: 7, 3, backspace, delete, point.
    EXPECT_EQ(teclado.TxtImporte->Text(), "7.");
}
