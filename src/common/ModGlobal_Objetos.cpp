// Storage of the self-creating global objects.
#include "common/ModGlobal_Objetos.h"

namespace ModGlobal {

AutoNew<DB_Dll> gDB;

}  // namespace ModGlobal
