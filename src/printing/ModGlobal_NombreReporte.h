// The report file a print uses: the report registry TA_REPORTES (station row, plain row), the
// business unit's folder of a delivery note, and the electronic form of a voucher holding a CAE
// (with or without the QR code by the QR start date). Every candidate is completed with the
// program folder and tested for existence whatever the letter case of its name; a missing one is
// reported to the operator and replaced by the default file of the name.
#pragma once
#include <QString>
#include <QStringList>

namespace ModGlobal {

// The report file of a report name; fills Archivos[1..4] (the list is sized to 5, entry 0 unused).
QString NombreReporte(const QString& Nombre, const QString& PcUsuario, QStringList& Archivos,
                      const QString& IdComprobante);

// The file to use for a candidate (empty: the default file of the name): completed with the
// program folder and ".rpt", tried by the fallbacks of the type code when the default is missing,
// and replaced by the default file of the name, with a warning, when it does not exist.
QString ObtieneArchivoReporte(const QString& Archivo, const QString& Nombre);

}  // namespace ModGlobal
