#include "Rt_ImgThumbs.h"
#include "data/ModGlobal_Errores.h"

namespace Rt_ImgThumbs {

QString RutaAbsoluta(const QString& Ruta) {
    QString r = Ruta;
    r.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (r.size() < 3) return QString();
    const bool absoluta = r.startsWith(QLatin1Char('/')) || r.at(1) == QLatin1Char(':');
    const int punto = r.indexOf(QLatin1Char('.'));
    const bool carpeta = punto <= 0;
    if (!absoluta) r = errorlog::CarpetaPrograma() + r;
    if (carpeta && !r.endsWith(QLatin1Char('/'))) r += QLatin1Char('/');
    return r;
}

}  // namespace Rt_ImgThumbs
