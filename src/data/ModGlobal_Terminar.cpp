// Shutdown: the exit stamp while the main connection still exists, then the global objects in
// their fixed order. The side connections and the lookup object live on until the process ends.
#include "data/ModGlobal_Terminar.h"
#include "common/Dll_Display.h"
#include "common/FrmMenus.h"
#include "common/ModGlobal_Objetos.h"
#include "data/ModGlobal_ControlAcceso.h"

namespace ModGlobal {

void TerminaAplicacion() {
    RegistraSalidaAcceso();
    // The INI, text, system and control utilities keep no state: the progress window, the main
    // connection and the hidden popup-menu holder are what there is to release. The statistics,
    // central, point-of-sale and lookup connections stay open until the process ends.
    ReleaseCartel();
    gDB.Release();
    FrmMenus::ReleaseInstance();
}

}  // namespace ModGlobal
