// Session globals of the main module that the window set-up, the login and the business-unit
// dialogs read and change: the logged user, the cash box, the business unit, the station text
// and the toolbar style. Other modules add their own globals beside these.
#pragma once
#include <QString>
#include <cstdint>

namespace ModGlobal {

extern QString gUsuarioLogeado;   // current user name
extern QString gCaja;             // cash-box code as text
extern QString gUNegocio;         // business-unit code (4 characters)
extern QString gPcUsuario;        // "COMPUTER|USER", upper case, at most 50 characters
extern double gFlatToolbars;      // toolbar style from the INI file

// Written by the voucher window's start-up, read by the voucher data and the save.
extern bool gModoPrueba;          // fiscal test mode
extern QString gFechaOperativa;   // operating date of a point-of-sale station ("DD/MM/YYYY")
extern int16_t gLenDescripcion;   // width of line descriptions
extern bool gAutoCptes;           // the voucher window works on automatically loaded vouchers
extern bool gNDAuto;              // the automatic supplier-debit run is under way

}  // namespace ModGlobal
