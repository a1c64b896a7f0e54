#include "Rt_ImgThumbs.h"
#include "common/ModGlobal_Rutas.h"

namespace Rt_ImgThumbs {

// The picture paths follow the one completion rule of configured paths.
QString RutaAbsoluta(const QString& Ruta) { return ModGlobal::RutaCompleta(Ruta); }

}  // namespace Rt_ImgThumbs
