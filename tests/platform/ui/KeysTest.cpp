// Key table, twips and colour conversions.
#include "platform/ui/Keys.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbColor.h"
#include <QKeyEvent>
#include <gtest/gtest.h>

using namespace ui;

TEST(Keys, EveryVbCodeRoundTrips) {
    std::vector<int> codes = {vbKeyCancel, vbKeyBack, vbKeyTab, vbKeyReturn, vbKeyEscape, vbKeySpace, vbKeyPageUp, vbKeyPageDown,
                              vbKeyEnd, vbKeyHome, vbKeyLeft, vbKeyUp, vbKeyRight, vbKeyDown, vbKeyInsert,
                              vbKeyDelete, vbKeyMultiply, vbKeyAdd, vbKeySubtract, vbKeyDecimal, vbKeyDivide};
    for (int i = 0; i < 10; ++i) codes.insert(codes.end(), {vbKey0 + i, vbKeyNumpad0 + i});
    for (int i = 0; i < 26; ++i) codes.push_back(vbKeyA + i);
    for (int i = 0; i < 12; ++i) codes.push_back(vbKeyF1 + i);
    for (int code : codes) {
        QtKeyStroke k = QtKeyFromVb(code);
        ASSERT_NE(k.key, Qt::Key_unknown) << code;
        EXPECT_EQ(VbKeyFromQt(k.key, k.modifiers), code) << code;
    }
}

TEST(Keys, QtKeysToVbCodes) {
    struct Case { int qt; Qt::KeyboardModifiers mods; int vb; };
    const Case cases[] = {
        {Qt::Key_Return, Qt::NoModifier, 13},     {Qt::Key_Enter, Qt::KeypadModifier, 13},
        {Qt::Key_Escape, Qt::NoModifier, 27},     {Qt::Key_F1, Qt::NoModifier, 112},
        {Qt::Key_F12, Qt::NoModifier, 123},       {Qt::Key_Delete, Qt::NoModifier, 46},
        {Qt::Key_Insert, Qt::NoModifier, 45},     {Qt::Key_Up, Qt::NoModifier, 38},
        {Qt::Key_Down, Qt::KeypadModifier, 40},   {Qt::Key_5, Qt::NoModifier, 53},
        {Qt::Key_5, Qt::KeypadModifier, 101},     {Qt::Key_Plus, Qt::KeypadModifier, 107},
        {Qt::Key_Minus, Qt::KeypadModifier, 109}, {Qt::Key_Comma, Qt::KeypadModifier, 110},
        {Qt::Key_Minus, Qt::NoModifier, 189},     {Qt::Key_Backtab, Qt::ShiftModifier, 9},
        {Qt::Key_Cancel, Qt::NoModifier, 3},      {Qt::Key_Pause, Qt::ControlModifier, 3},
        {Qt::Key_Pause, Qt::NoModifier, 19},      {Qt::Key_unknown, Qt::NoModifier, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(VbKeyFromQt(c.qt, c.mods), c.vb) << c.qt;
}

TEST(Keys, ShiftMaskBothWays) {
    for (int shift = 0; shift < 8; ++shift) EXPECT_EQ(VbShiftFromQt(QtModifiersFromVbShift(shift)), shift);
    QKeyEvent shiftEnter(QEvent::KeyPress, Qt::Key_Return, Qt::ShiftModifier, "\r");
    EXPECT_EQ(VbKeyCode(&shiftEnter), vbKeyReturn);
    EXPECT_EQ(VbShift(&shiftEnter), vbShiftMask);
    EXPECT_EQ(VbKeyAscii(&shiftEnter), 13);
    QKeyEvent ctrlF8(QEvent::KeyPress, Qt::Key_F8, Qt::ControlModifier);
    EXPECT_EQ(VbShift(&ctrlF8), vbCtrlMask);
    EXPECT_EQ(VbKeyAscii(&ctrlF8), 0);
    QKeyEvent enye(QEvent::KeyPress, Qt::Key_Ntilde, Qt::NoModifier, "ñ");
    EXPECT_EQ(VbKeyAscii(&enye), 0xF1);
}

TEST(Twips, ConversionAtGivenResolution) {
    EXPECT_EQ(TwipsToPixels(1440, 96), 96);
    EXPECT_EQ(TwipsToPixels(960, 96), 64);
    EXPECT_EQ(TwipsToPixels(7, 96), 0);
    EXPECT_EQ(TwipsToPixels(1440, 120), 120);
    EXPECT_DOUBLE_EQ(PixelsToTwips(96, 96), 1440);
    EXPECT_DOUBLE_EQ(PixelsToTwips(1, 96), 15);
    EXPECT_EQ(PixelsToTwipsX(TwipsToPixelsX(2880)), 2880);
}

TEST(VbColor, LongValuesAreBlueGreenRed) {
    EXPECT_EQ(RGB(255, 0, 0), 0x0000FFL);
    EXPECT_EQ(RGB(217, 246, 210), 0xD2F6D9L);
    EXPECT_EQ(ToQColor(0xFF0000), QColor(0, 0, 255));
    EXPECT_EQ(ToQColor(0x00C0FFC0), QColor(0xC0, 0xFF, 0xC0));
    EXPECT_EQ(ToVbColor(QColor(238, 214, 238)), RGB(238, 214, 238));
    EXPECT_TRUE(IsSystemColor(vbButtonFace));
    EXPECT_FALSE(IsSystemColor(vbWhite));
    EXPECT_TRUE(ToQColor(vbButtonFace).isValid());
}
