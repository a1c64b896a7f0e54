// Globals the article search and the account balance read: the scale-label settings, the
// point-of-sale server flag and its connection. The voucher window loads them.
#pragma once
#include "common/ModGlobal_Objetos.h"
#include "data/DB_Dll.h"
#include <QString>

namespace ModGlobal {

extern QString gTipoEAN;         // scale-label template name, as the settings reader gives it
extern QString gDecimalesEAN;    // decimals of label amounts and quantities, trimmed
extern bool gEsServidorTpv;      // a point-of-sale server is configured
// The connection to the point-of-sale server; opened only when one is configured.
extern AutoNew<DB_Dll> gDBServidorTPV;

}  // namespace ModGlobal
