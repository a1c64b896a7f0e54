#include "ModGlobal_Rutas.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Errores.h"

namespace ModGlobal {

QString RutaCompleta(const QString& Ruta) {
    if (Ruta.size() <= 2) return QString();
    QString ruta = Ruta;
    ruta.replace(u'\\', u'/');
    // "//server/share" and "C:…" keep the forms of the settings written on Windows.
    const bool absoluta = ruta.startsWith(u'/') || ruta.at(1) == u':';
    const QString base = absoluta ? QString() : errorlog::CarpetaPrograma();
    const bool esArchivo = ruta.indexOf(u'.') > 0;
    if (esArchivo) return base + ruta;
    return UtilTexto().TerminaCarpeta(base + ruta);
}

}  // namespace ModGlobal
