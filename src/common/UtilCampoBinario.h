// Files into the binary fields of a row being written through an updatable recordset (the QR
// code, the agency's picture and the company logo of a printed voucher). The row is saved by the
// caller's Update.
#pragma once
#include <QString>

namespace ado {
class Recordset;
}

class UtilCampoBinario {
public:
    // The field `campo` of the recordset's current (or added) row receives the bytes of the file.
    // A file that cannot be read raises error 53 ("No se encuentra el archivo " + path).
    void CargaArchivo(ado::Recordset& rs, const QString& campo, const QString& ruta) const;
    // The same for an image file: the field receives its bytes as they are.
    void CargaImagen(ado::Recordset& rs, const QString& campo, const QString& ruta) const;
};
