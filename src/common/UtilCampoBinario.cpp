// A file's bytes into a binary field of an updatable recordset row.
#include "common/UtilCampoBinario.h"
#include <QFile>
#include "platform/db/Ado.h"
#include "platform/vb/VbError.h"

namespace {
constexpr long kArchivoNoEncontrado = 53;
}  // namespace

void UtilCampoBinario::CargaArchivo(ado::Recordset& rs, const QString& campo, const QString& ruta) const {
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        throw vb::VbError(kArchivoNoEncontrado, QStringLiteral("No se encuentra el archivo ") + ruta,
                          QStringLiteral("UtilCampoBinario"));
    rs.SetValue(campo, vb::Variant(archivo.readAll()));
}

void UtilCampoBinario::CargaImagen(ado::Recordset& rs, const QString& campo, const QString& ruta) const {
    CargaArchivo(rs, campo, ruta);
}
