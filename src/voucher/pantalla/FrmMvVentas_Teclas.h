// Key rules of the voucher window: which keys the window passes on to its main toolbar, and the
// move from the header to a detail grid.
#pragma once

class QTabWidget;
class QWidget;

namespace voucher {

// False for the function keys the window's menus own (F2, F6 to F9 and F12 with any modifiers,
// F11 alone or with Shift alone); every other key goes to the toolbar's key method.
bool TeclaParaLaBarra(int KeyCode, int Shift);

// The focus to a detail grid, its tab brought to the front first (a grid on a tab behind takes no
// focus), unless the tab is hidden.
void EnfocaGrilla(QTabWidget& Solapas, int Solapa, QWidget& Grilla);

}  // namespace voucher
