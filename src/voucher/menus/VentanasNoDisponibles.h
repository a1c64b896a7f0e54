// The windows the voucher window's menus open that belong to parts of the system not in this
// version: each stand-in tells the operator so and changes nothing. The part that builds a window
// replaces its function here.
#pragma once
#include <QString>

namespace voucher {

// The scale window, which weighs the article into the current line.
void FrmPesaje_Show();
// The scale settings, modal.
void frmProps_Show();

}  // namespace voucher
