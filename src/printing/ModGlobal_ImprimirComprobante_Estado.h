// What the files of the print driver share: the state of one call, the trapped statement runner
// with the driver's error routine, the small text rules of its formulas, and the per-type rules
// and the kitchen split, each in a file of its own.
#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace imprimircpte {

// Thrown out of a statement when the operator aborts in the error dialog; the driver leaves.
struct Abandono {};

// Runs one statement of the driver: an error goes to the operator with the driver's name; retry
// runs the statement again, ignore goes on, abort throws Abandono.
void Paso(const std::function<void()>& sentencia);

// One call of the driver: its arguments and what its stages build.
struct Impresion {
    QString TC, IdComprobante, IdComplemento, Reporte;
    QStringList& Orden;
    QString& Seleccion;
    int16_t& Destino;
    bool SinFiltro = false;

    QString Id{};                     // the key trimmed
    QString Letra{};                  // the key's 13th character
    QStringList Formulas{QString()};  // always ends with one empty entry
    QString ArchivoReporte{};         // starts as Reporte
    QStringList ArchivosCopia = QStringList(5);   // copies 1 to 4; entry 0 unused
    QString Impresora{}, DestinoDefault{};
    int16_t CantCopias = 0, CantLineas = 0;
    bool EsElectronico = false, EsStock = false;
    QString NombreEmpresa{}, Cuit{};
    QStringList Domicilio{};          // the address, locality, postal code and telephone items
    QString Leyenda{};                // the copy's caption
};

// The clause added to a selection formula: after " AND " unless the formula is blank.
void AgregaClausula(QString& Seleccion, const QString& Clausula);
// The item stored in the list's last (empty) entry, and a new empty entry after it.
void AgregaFormula(QStringList& Formulas, const QString& Item);
// Orden's first element set (the list grows to one element when it is empty).
void FijaOrden(QStringList& Orden, const QString& Campo);
// A printer text set on the engine: the trimmed name before the first bar on its name, the
// trimmed rest on its second part; a text without a bar is the name alone.
void FijaImpresora(const QString& Texto);

// The per-type rules of the selection formula, the sort field and the report file; the stock
// types' clauses first.
void ReglasDelTipo(Impresion& i);
// The order's kitchen tickets after a copy printed with `Archivo`: one per preparation station
// with lines of its rubros and business units, on the station's printer.
void ImprimeComandas(const Impresion& i, const QString& Archivo);

}  // namespace imprimircpte
