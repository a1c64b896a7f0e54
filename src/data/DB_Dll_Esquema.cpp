// Catalogue reads of the data-access object: whether a table (or view) or a column exists and a
// text column's declared width, from the data layer's catalogue of the connection.
#include "DB_Dll.h"
#include "DB_Dll_Comun.h"

namespace {

// Answers questions about tables and columns by walking the lists that gCnn.Tables and
// gCnn.Columns return. Each method fetches the list in one trapped step and searches it in the
// next, comparing names without regard to case or outer blanks, so " Clientes " matches
// "CLIENTES". The result starts as false or 0 and keeps that value when nothing matches or the
// read is aborted.
bool MismoNombre(const QString& a, const QString& b) {
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

}  // namespace

bool DB_Dll::ExisteTablaDB(const QString& Tabla) {
    bool existe = false;
    QStringList tablas;
    vb::RunTrapped(
        {
            [&] { tablas = gCnn.Tables(); },
            [&] {
                for (const QString& t : tablas)
                    if (MismoNombre(t, Tabla)) {
                        existe = true;
                        return;
                    }
            },
        },
        [&](const vb::VbError& e) { return TratamientoErrores(e, std::nullopt, QStringLiteral("VerificaCampos")); });
    return existe;
}

bool DB_Dll::ExisteCampoDB(const QString& Tabla, const QString& Campo) {
    // Under an Oracle provider the column counts as present without a catalogue read, which keeps
    // VerCampoDB from sending its ALTER TABLE.
    if (dbdll::Contiene(gProveedor, QStringLiteral("ORACLE"))) return true;
    bool existe = false;
    QVector<ado::Connection::ColumnInfo> columnas;
    vb::RunTrapped(
        {
            [&] { columnas = gCnn.Columns(Tabla.trimmed()); },
            [&] {
                for (const auto& c : columnas)
                    if (MismoNombre(c.Name, Campo)) {
                        existe = true;
                        return;
                    }
            },
        },
        [&](const vb::VbError& e) { return TratamientoErrores(e, std::nullopt, QStringLiteral("VerificaCampos")); });
    return existe;
}

int DB_Dll::LargoCampoDB(const QString& Tabla, const QString& Campo) {
    int largo = 0;
    QVector<ado::Connection::ColumnInfo> columnas;
    vb::RunTrapped(
        {
            [&] { columnas = gCnn.Columns(Tabla.trimmed()); },
            [&] {
                for (const auto& c : columnas) {
                    if (!MismoNombre(c.Name, Campo)) continue;
                    const bool texto = c.Type == ado::adChar || c.Type == ado::adVarChar || c.Type == ado::adWChar ||
                                       c.Type == ado::adVarWChar;
                    // Only character columns with a positive size report a width: a varchar of 30
                    // gives 30, an int column gives 0, the same answer as a missing column.
                    if (texto && c.DefinedSize > 0) largo = static_cast<int>(c.DefinedSize);
                    return;
                }
            },
        },
        [&](const vb::VbError& e) { return TratamientoErrores(e, std::nullopt, QStringLiteral("VerificaCampos")); });
    return largo;
}
