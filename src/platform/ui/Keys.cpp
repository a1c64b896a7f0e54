// The key table: every VB key code the program handles, with the Qt key behind it.
#include "Keys.h"
#include <QKeyEvent>
#include <vector>

namespace ui {

namespace {

// Pairs one VB code with one Qt key. Neither side is unique across rows: Qt::Key_Minus stands for
// 109 with keypad set and for 189 without it, so the flag is what tells such rows apart.
struct KeyRow {
    int vb;
    Qt::Key qt;
    bool keypad;
};

// Built once, on the first call, and shared by both lookup directions. Row order matters:
// QtKeyFromVb takes the first row with a code, so vbKeyDecimal gives Key_Period because that row
// stands before the Key_Comma one.
const std::vector<KeyRow>& Table() {
    static const std::vector<KeyRow> table = [] {
        std::vector<KeyRow> t = {
            {vbKeyCancel, Qt::Key_Cancel, false},    {vbKeyBack, Qt::Key_Backspace, false},   {vbKeyTab, Qt::Key_Tab, false},
            {vbKeyClear, Qt::Key_Clear, false},      {vbKeyReturn, Qt::Key_Return, false},
            {vbKeyShift, Qt::Key_Shift, false},      {vbKeyControl, Qt::Key_Control, false},
            {vbKeyMenu, Qt::Key_Alt, false},         {vbKeyPause, Qt::Key_Pause, false},
            {vbKeyCapital, Qt::Key_CapsLock, false}, {vbKeyEscape, Qt::Key_Escape, false},
            {vbKeySpace, Qt::Key_Space, false},      {vbKeyPageUp, Qt::Key_PageUp, false},
            {vbKeyPageDown, Qt::Key_PageDown, false}, {vbKeyEnd, Qt::Key_End, false},
            {vbKeyHome, Qt::Key_Home, false},        {vbKeyLeft, Qt::Key_Left, false},
            {vbKeyUp, Qt::Key_Up, false},            {vbKeyRight, Qt::Key_Right, false},
            {vbKeyDown, Qt::Key_Down, false},        {vbKeyPrint, Qt::Key_Print, false},
            {vbKeyInsert, Qt::Key_Insert, false},    {vbKeyDelete, Qt::Key_Delete, false},
            {vbKeyHelp, Qt::Key_Help, false},        {vbKeyMultiply, Qt::Key_Asterisk, true},
            {vbKeyAdd, Qt::Key_Plus, true},
            // The keypad decimal key types "," on Spanish layouts; it is the same key.
            {vbKeyDecimal, Qt::Key_Period, true},    {vbKeyDecimal, Qt::Key_Comma, true},
            {vbKeySubtract, Qt::Key_Minus, true},
            {vbKeyDivide, Qt::Key_Slash, true},      {vbKeyNumlock, Qt::Key_NumLock, false},
            {vbKeyScrollLock, Qt::Key_ScrollLock, false},
            // Punctuation keys of the main block (US positions).
            {186, Qt::Key_Semicolon, false}, {187, Qt::Key_Equal, false},  {188, Qt::Key_Comma, false},
            {189, Qt::Key_Minus, false},     {190, Qt::Key_Period, false}, {191, Qt::Key_Slash, false},
            {192, Qt::Key_QuoteLeft, false}, {219, Qt::Key_BracketLeft, false},
            {220, Qt::Key_Backslash, false}, {221, Qt::Key_BracketRight, false},
            {222, Qt::Key_Apostrophe, false},
        };
        // Relies on both enumerations numbering the digits consecutively. For i = 5, codes 53 and
        // 101 both pair with Qt::Key_5, and only the keypad flag separates them.
        for (int i = 0; i < 10; ++i) {
            t.push_back({vbKey0 + i, static_cast<Qt::Key>(Qt::Key_0 + i), false});
            t.push_back({vbKeyNumpad0 + i, static_cast<Qt::Key>(Qt::Key_0 + i), true});
        }
        for (int i = 0; i < 26; ++i) t.push_back({vbKeyA + i, static_cast<Qt::Key>(Qt::Key_A + i), false});
        for (int i = 0; i < 12; ++i) t.push_back({vbKeyF1 + i, static_cast<Qt::Key>(Qt::Key_F1 + i), false});
        return t;
    }();
    return table;
}

}  // namespace

// Translates the special cases first, then searches the table for a row whose key and keypad flag
// both match. Failing that, the first row with the same key answers, and 0 means no row has it.
int VbKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers) {
    // Keys Qt names apart that VB does not.
    if (qtKey == Qt::Key_Enter) return vbKeyReturn;
    // Qt reports Shift+Tab as a key of its own; VbShift sets the shift bit to match, so a handler
    // sees Tab with Shift.
    if (qtKey == Qt::Key_Backtab) return vbKeyTab;
    if (qtKey == Qt::Key_Meta) return 0;
    // Ctrl+Pause is Break, the Cancel key.
    if (qtKey == Qt::Key_Pause && modifiers.testFlag(Qt::ControlModifier)) return vbKeyCancel;
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    const KeyRow* fallback = nullptr;
    for (const KeyRow& r : Table()) {
        if (r.qt != qtKey) continue;
        if (r.keypad == keypad) return r.vb;
        // Remembered rather than returned, since a later row may match exactly. Key_Minus without
        // the keypad modifier meets the 109 row first and still ends at 189, while Key_Asterisk
        // without it has only the keypad row and gives 106.
        if (!fallback) fallback = &r;
    }
    // Keypad navigation keys (NumLock off) arrive as plain keys with the keypad modifier.
    return fallback ? fallback->vb : 0;
}

// The reverse search is not a full inverse: keys that share a code come back as one, so Key_Enter
// becomes 13 and 13 becomes Key_Return.
QtKeyStroke QtKeyFromVb(int vbKey) {
    for (const KeyRow& r : Table())
        if (r.vb == vbKey) return {r.qt, r.keypad ? Qt::KeypadModifier : Qt::NoModifier};
    return {};
}

// Modifiers other than these three are dropped; Shift+Ctrl gives 1 | 2 = 3.
int VbShiftFromQt(Qt::KeyboardModifiers modifiers) {
    int shift = 0;
    if (modifiers.testFlag(Qt::ShiftModifier)) shift |= vbShiftMask;
    if (modifiers.testFlag(Qt::ControlModifier)) shift |= vbCtrlMask;
    if (modifiers.testFlag(Qt::AltModifier)) shift |= vbAltMask;
    return shift;
}

// Bits outside the three masks are ignored; 5 gives Shift and Alt.
Qt::KeyboardModifiers QtModifiersFromVbShift(int shift) {
    Qt::KeyboardModifiers m = Qt::NoModifier;
    if (shift & vbShiftMask) m |= Qt::ShiftModifier;
    if (shift & vbCtrlMask) m |= Qt::ControlModifier;
    if (shift & vbAltMask) m |= Qt::AltModifier;
    return m;
}

int VbKeyCode(const QKeyEvent* event) { return VbKeyFromQt(event->key(), event->modifiers()); }

int VbShift(const QKeyEvent* event) {
    int shift = VbShiftFromQt(event->modifiers());
    if (event->key() == Qt::Key_Backtab) shift |= vbShiftMask;
    return shift;
}

// The keys with fixed codes are answered before the event's text is looked at, so their result
// does not depend on what text Qt supplies. For other keys the result is the first UTF-16 unit of
// the text: "ñ" gives 241.
int VbKeyAscii(const QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    default: break;
    }
    const QString text = event->text();
    if (text.isEmpty()) return 0;
    const ushort c = text.at(0).unicode();
    // Code 127 is the DEL control character, which counts as typing nothing.
    return c == 127 ? 0 : c;
}

}  // namespace ui
