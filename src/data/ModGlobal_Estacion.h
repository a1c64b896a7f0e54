// Printing set-up of this station: the kitchen-printer file Comanderas.cfg, the fiscal-printer
// file Printers.Fis (fixed records in Windows-1252, maintained outside the program), the voucher
// printer rows of TA_CONFIG_IMP_CPTE, and the name and tax number printed for a business unit.
#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace ModGlobal {

// One 910-byte record of Comanderas.cfg; fields hold their text as stored (fill included).
struct RegComandera {
    static constexpr int LargoRegistro = 910;

    QString Estacion;        // 254: computer name, "|", user name
    QString Comandera;       // 150: kitchen-printer name
    QString Puerto;          // 5: "COMn"
    QString Reservado4;      // 2
    QString ImprimeTexto1;   // 1: "S" prints Texto1
    QString Texto1;          // 150
    QString ImprimeTexto2;   // 1: "S" prints Texto2
    QString Texto2;          // 150
    QString Opcion1;         // 1: "S"
    QString Opcion2;         // 1: "S"
    QString ImprimeTexto3;   // 1: "S" prints Texto3
    QString Texto3;          // 150
    QString Reservado13;     // 1
    QString Reservado14;     // 20
    QString Reservado15;     // 20
    QString Opcion3;         // 1: "S"
    QString Reservado17;     // 2

    // Splits a block into the fields (a shorter block leaves the missing fields short or empty).
    static RegComandera DesdeBytes(const QByteArray& bytes);
    QByteArray ABytes() const;   // each field blank-filled or cut to its width
};

// One 585-byte record of Printers.Fis; fields hold their text as stored (fill included).
struct RegImpresoraFiscal {
    static constexpr int LargoRegistro = 585;

    QString Estacion;            // 254: station text
    QString Modelo;              // 150: fiscal printer model
    QString Reservado3;          // 150
    QString Puerto;              // 5: "COM1".."USB"; empty means COM1
    QString Reservado5;          // 5
    QString Reservado6;          // 3
    QString Reservado7;          // 1
    QString Apertura1;           // 1: voucher opening options
    QString Apertura2;           // 1
    QString Apertura3;           // 3
    QString OpcionPuerto;        // 1
    QString LargoDatosCliente;   // 3: characters of the customer data
    QString LargoLineasExtra;    // 3: characters of the extra text lines
    QString Marca1;              // 1: "S" = yes
    QString Marca2;              // 1: "S" = yes
    QString Reservado16;         // 1
    QString Reservado17;         // 2

    static RegImpresoraFiscal DesdeBytes(const QByteArray& bytes);
    QByteArray ABytes() const;
};

// The shared kitchen-printer record (the kitchen order printer reads it).
extern RegComandera gRegComandera;
// The station's fiscal-printer record (the fiscal routines read it).
extern RegImpresoraFiscal gRegImpresoraFiscal;

// Station key of the printer files and rows: computer name, "|" and user name, as the system
// gives them (not upper-cased, not cut), trimmed.
QString EstacionImpresoras();

// Finds this station's record for the kitchen printer `Comandera` (empty: any) in the program
// folder's Comanderas.cfg; sets `Encontrado` and leaves it in gRegComandera. Never fails.
void LeeConfigComanderas(bool& Encontrado, const QString& Comandera);
// Name and tax number to print for a business unit, falling back on the company settings.
void DatosUnidadNegocio(const QString& Codigo, QString& RazonSocial, QString& Cuit);
// True when the file can be opened for reading.
bool PuedeAbrirArchivo(const QString& Ruta);

// Printer, copies, lines and destination of a voucher type and letter for the station (`Usuario`
// empty: this one), else the row for every station.
void ObtieneImpresoraComprobante(const QString& TC, const QString& Letra, QString& Impresora,
                                 int16_t& CantCopias, int16_t& CantLineas, QString& DestinoDefault,
                                 QString& Usuario);
// Finds this station's record with a model in Printers.Fis and leaves it in gRegImpresoraFiscal.
void LeeConfigImpresoraFiscal(bool& Encontrado);
// Reads the station's printer set-up for the voucher window; true when the type may be issued.
bool ConfiguraImpresoraComprobante(const QString& TC, const QString& Letra);

}  // namespace ModGlobal
