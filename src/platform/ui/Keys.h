// VB key codes and shift masks, and the one table that maps them to and from Qt keys, so key
// handlers written against VB's KeyCode/Shift work on Qt key events.
#pragma once
#include <Qt>

class QKeyEvent;

namespace ui {

enum VbKeyCode : int {
    vbKeyCancel = 3, vbKeyBack = 8, vbKeyTab = 9, vbKeyClear = 12, vbKeyReturn = 13, vbKeyShift = 16, vbKeyControl = 17,
    vbKeyMenu = 18, vbKeyPause = 19, vbKeyCapital = 20, vbKeyEscape = 27, vbKeySpace = 32,
    vbKeyPageUp = 33, vbKeyPageDown = 34, vbKeyEnd = 35, vbKeyHome = 36,
    vbKeyLeft = 37, vbKeyUp = 38, vbKeyRight = 39, vbKeyDown = 40,
    vbKeyPrint = 42, vbKeySnapshot = 44, vbKeyInsert = 45, vbKeyDelete = 46, vbKeyHelp = 47,
    vbKey0 = 48, vbKey1, vbKey2, vbKey3, vbKey4, vbKey5, vbKey6, vbKey7, vbKey8, vbKey9,
    vbKeyA = 65, vbKeyB, vbKeyC, vbKeyD, vbKeyE, vbKeyF, vbKeyG, vbKeyH, vbKeyI, vbKeyJ, vbKeyK, vbKeyL,
    vbKeyM, vbKeyN, vbKeyO, vbKeyP, vbKeyQ, vbKeyR, vbKeyS, vbKeyT, vbKeyU, vbKeyV, vbKeyW, vbKeyX,
    vbKeyY, vbKeyZ,
    vbKeyNumpad0 = 96, vbKeyNumpad1, vbKeyNumpad2, vbKeyNumpad3, vbKeyNumpad4, vbKeyNumpad5,
    vbKeyNumpad6, vbKeyNumpad7, vbKeyNumpad8, vbKeyNumpad9,
    vbKeyMultiply = 106, vbKeyAdd = 107, vbKeySeparator = 108, vbKeySubtract = 109, vbKeyDecimal = 110,
    vbKeyDivide = 111,
    vbKeyF1 = 112, vbKeyF2, vbKeyF3, vbKeyF4, vbKeyF5, vbKeyF6, vbKeyF7, vbKeyF8, vbKeyF9, vbKeyF10,
    vbKeyF11, vbKeyF12,
    vbKeyNumlock = 144, vbKeyScrollLock = 145,
};

// Shift argument of KeyDown/KeyUp/MouseDown.
enum VbShiftMask : int { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };

// A Qt key with the modifiers that distinguish it (the keypad modifier for keypad keys).
struct QtKeyStroke {
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// VB key code of a Qt key; keypad digits and operators need Qt::KeypadModifier. 0 when unknown.
int VbKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// The Qt key that produces a VB key code (Qt::Key_unknown when none does).
QtKeyStroke QtKeyFromVb(int vbKey);

int VbShiftFromQt(Qt::KeyboardModifiers modifiers);
Qt::KeyboardModifiers QtModifiersFromVbShift(int shift);

// KeyCode and Shift of a key event.
int VbKeyCode(const QKeyEvent* event);
int VbShift(const QKeyEvent* event);
// KeyAscii of a key event as a KeyPress handler sees it (Enter 13, Esc 27, Backspace 8, Tab 9,
// the character typed otherwise); 0 when the key types nothing.
int VbKeyAscii(const QKeyEvent* event);

}  // namespace ui
