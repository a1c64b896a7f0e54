// Code lookup of a table known only by its name (usually a field's Tag): which column holds the
// code and which the description for the suite's tables, and the lookup run on gConsulta().
#pragma once
#include <QString>

namespace Def_QConsulta {

// Columns the map gives a table.
struct ColumnasTabla {
    QString Tabla;         // the table actually read (TA_COMPROBANTES and V_TA_Cpte read VT_TA_Cpte)
    QString Descripcion;
    QString Codigo;
    QString Adicional;
    bool Conocida = false; // false: the caller's columns stand
};

// The map over `Tabla` (letter case ignored); an unknown table keeps the given columns.
ColumnasTabla Columnas(const QString& Tabla, const QString& CampoDescripcion = QString(),
                       const QString& CampoCodigo = QString(), const QString& CampoAdicional = QString());

// Whether the lookup runs on the mask file (first form) for this executable and mask file.
bool UsaMascaras(const QString& ejecutable, bool hayArchivoMascaras);

// Looks a code up in `Tabla`. CampoCodigo comes back with the chosen code (empty when none was
// chosen), or with the key column's name when no mask file is used and Mostrar is false.
void ConsultaTabla(QString& Tabla, QString& CampoDescripcion, QString& CampoCodigo, QString& CampoAdicional,
                   bool& Mostrar, QString& Condicion);

}  // namespace Def_QConsulta
