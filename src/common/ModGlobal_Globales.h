// Session globals of the main module that the window set-up, the login and the business-unit
// dialogs read and change: the logged user, the cash box, the business unit, the station text
// and the toolbar style. Other modules add their own globals beside these.
#pragma once
#include <QString>

namespace ModGlobal {

extern QString gUsuarioLogeado;   // current user name
extern QString gCaja;             // cash-box code as text
extern QString gUNegocio;         // business-unit code (4 characters)
extern QString gPcUsuario;        // "COMPUTER|USER", upper case, at most 50 characters
extern double gFlatToolbars;      // toolbar style from the INI file

}  // namespace ModGlobal
