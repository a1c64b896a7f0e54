// The lookup-mask file consultas.vqd: fixed 1202-byte records in Windows-1252 that say, per table,
// which columns a lookup lists and its default condition. Reading, appending, the default masks
// written at start-up and the select list built from a mask for the LIKE searches.
#pragma once
#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

// One record of the mask file, its fields as stored (blank-filled to their widths).
struct RegMascaraConsulta {
    static constexpr int LargoTitulo = 100;
    static constexpr int LargoTabla = 100;
    static constexpr int LargoCampos = 500;
    static constexpr int LargoCondicion = 500;
    static constexpr int LargoRegistro = 1202;
    static constexpr int MaximoRegistros = 32767;   // record numbers are 16-bit

    QString Titulo;
    QString Tabla;
    QString Campos;
    QString Condicion;
    QString FinLinea = QStringLiteral("\r\n");

    // The record's key: `Tabla` without characters 0 and 255, trimmed.
    QString Clave() const;
    // `Condicion` read the same way.
    QString CondicionLimpia() const;

    // The 1202 bytes of the record: each field blank-filled and cut at its width, CR LF at the end.
    QByteArray ABytes() const;
    // Splits a 1202-byte block back into fields (shorter blocks give empty fields where missing).
    static RegMascaraConsulta DesdeBytes(const QByteArray& bytes);
};

namespace ModGlobal {

// File name of the mask file in the program folder.
inline QString NombreArchivoMascaras() { return QStringLiteral("consultas.vqd"); }

// Reads the records of the file from the first, whole records only (a partial record at the end
// is not read), calling `visita` for each until it returns false. False when the file could not
// be opened (a missing file included).
bool RecorreMascaras(const QString& ruta, const std::function<bool(const RegMascaraConsulta&)>& visita);

// The first record whose key equals `tabla` (both trimmed, letter case ignored).
std::optional<RegMascaraConsulta> BuscaMascara(const QString& ruta, const QString& tabla);

// Appends a record after the last whole one (a partial record at the end is overwritten); the
// file is created when missing. Throws VbError when it cannot be written or already holds the
// highest record number.
void AgregaMascara(const QString& ruta, const RegMascaraConsulta& registro);

// Writes the eleven default masks to `ruta`, in order. Throws VbError on a write failure.
void CargaMascarasDefault(const QString& ruta);
// The same on the mask file the shared lookup object points at.
void CargaMascarasDefault();

// The select list and search column of `Tabla` from its mask, for the LIKE searches.
// `MostrarStockEnConsultas` is the start-up setting that adds the stock columns to the stock
// lookup of articles. Without a matching record `Campos` keeps its value (or "*" when blank).
void ArmaCamposConsulta(const QString& Tabla, QString& Campos, QString& PrimerCampo,
                        bool MostrarStockEnConsultas);
// The same over a given mask file.
void ArmaCamposConsulta(const QString& ruta, const QString& Tabla, QString& Campos, QString& PrimerCampo,
                        bool MostrarStockEnConsultas);

}  // namespace ModGlobal
