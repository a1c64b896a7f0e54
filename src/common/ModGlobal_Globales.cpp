// Storage of the session globals declared in ModGlobal_Globales.h.
#include "common/ModGlobal_Globales.h"

namespace ModGlobal {

QString gUsuarioLogeado;
QString gCaja;
QString gUNegocio;
QString gPcUsuario;
double gFlatToolbars = 1;
bool gModoPrueba = false;
QString gFechaOperativa;
int16_t gLenDescripcion = 100;
bool gAutoCptes = false;
bool gNDAuto = false;

}  // namespace ModGlobal
