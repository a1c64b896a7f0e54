#include "ModGlobal_NombreReporte.h"
#include "data/ModGlobal_Errores.h"

namespace ModGlobal {

QString ObtieneArchivoReporte(const QString& Archivo, const QString& Nombre) {
    if (!Archivo.isEmpty()) return Archivo;
    return errorlog::CarpetaPrograma() + Nombre + QStringLiteral(".rpt");
}

QString NombreReporte(const QString& Nombre, const QString& PcUsuario, QStringList& Archivos,
                      const QString& IdComprobante) {
    Q_UNUSED(PcUsuario);
    Q_UNUSED(IdComprobante);
    const QString archivo = ObtieneArchivoReporte(QString(), Nombre);
    while (Archivos.size() < 5) Archivos.append(QString());
    for (int i = 1; i <= 4; ++i) Archivos[i] = archivo;
    return archivo;
}

}  // namespace ModGlobal
