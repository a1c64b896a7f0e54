// The launch text and the command-line voucher keys of the voucher window read into plain
// values (work-mode flags, the side of the window, the voucher named or forced), and the
// station work-mode rule. No window and no database here.
#pragma once
#include "voucher/pantalla/FrmMvVentas_Estado.h"
#include <QString>

namespace voucher {

// The work-mode words of a launch text (whole-text comparisons, letter case ignored).
ModoTrabajo LeeModoTrabajo(const QString& ParametroAdicional);

// Reads the voucher keys. With the financial-discount flag the launch text becomes the voucher
// type. A key present without its closing "|", or an amount that is not a number when it is
// needed, raises a VbError (the start-up's error routine reports it). CpteLineaComando tells
// whether a whole voucher is named (type PR, NP, OT, RM or FP with its key and customer).
ClavesCpte LeeClavesCpte(const QString& LineaDeComando, QString& ParametroAdicional, bool& CpteLineaComando);

// The station's work mode: its own key "P" / "N" wins, otherwise the general setting.
bool ModoTPV(const QString& ValorEstacion, const QString& ModoTPVConsFinal);

// "ModoTpv_" + the trimmed computer name in upper case.
QString ClaveModoTpv(const QString& NombreEquipo);
// The station's default voucher type: the computer name in upper case + "_TAVE_CPTE_PC".
QString ClaveCpteEstacion(const QString& NombreEquipo);

}  // namespace voucher
