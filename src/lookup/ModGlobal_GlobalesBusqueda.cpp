// Storage of the article-search and balance globals.
#include "lookup/ModGlobal_GlobalesBusqueda.h"

namespace ModGlobal {

QString gTipoEAN;
QString gDecimalesEAN;
bool gEsServidorTpv = false;
AutoNew<DB_Dll> gDBServidorTPV;

}  // namespace ModGlobal
