// Stand-ins of the windows of parts not built yet: the operator's message, nothing else.
#include "voucher/menus/VentanasNoDisponibles.h"
#include "common/ModGlobal_Servicios.h"

namespace voucher {

void FrmPesaje_Show() { ModGlobal::AvisoNoDisponible(QStringLiteral("La lectura de la balanza")); }

void frmProps_Show() { ModGlobal::AvisoNoDisponible(QStringLiteral("La configuración de la balanza")); }

}  // namespace voucher
