// The inside of the report engine: a report definition read into bands and elements, the formula
// grammar of selections and conditions, the formula items, the rows of a print read through the
// main connection, the value formats and the layout into pages. MotorReportesQt ties them.
#pragma once
#include "platform/vb/Currency.h"
#include "platform/vb/Variant.h"
#include "printing/ModeloPaginas.h"
#include <QHash>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace printing::formulario {

// ---- the formula grammar ----

// A formula outside the grammar; the reason is a Spanish phrase for the refusal message.
struct ErrorFormula {
    QString motivo;
};

struct Operando {
    enum class Tipo { Campo, Parametro, Formula, Texto, Numero };
    Tipo tipo = Tipo::Texto;
    QString tabla, columna;  // Campo, as written
    QString valor;           // the name (Parametro, Formula), the text or the number as written
};

struct Condicion {
    enum class Tipo { Y, O, No, Comparacion, Operando };
    Tipo tipo = Tipo::Operando;
    std::vector<Condicion> hijos;  // Y, O: two or more; No: one
    Operando izquierdo, derecho;   // Comparacion (izquierdo alone for Operando)
    QString operador;              // "=", "<>", "<", ">", "<=", ">="
};

// A formula; nullopt when it is blank. `deDefinicion` also admits {?Parametro}, {@Formula} and
// a single operand as a condition. Throws ErrorFormula.
std::optional<Condicion> LeeFormula(const QString& texto, bool deDefinicion);
// The WHERE text of a selection: each field as `nombre` gives it (which refuses a table or column
// with ErrorFormula), each text through ModGlobal::LiteralSQL, numbers as written.
QString FormulaSQL(const Condicion& c, const std::function<QString(const QString&, const QString&)>& nombre);

// "+{T.C}" or "-{T.C}": the field and whether it sorts descending. Throws ErrorFormula.
std::pair<Operando, bool> LeeCampoOrden(const QString& texto);

// An arithmetic expression over fields and numbers (the "calculo" element).
struct Calculo {
    enum class Tipo { Numero, Campo, Suma, Resta, Producto, Cociente, Negativo };
    Tipo tipo = Tipo::Numero;
    vb::Currency numero;
    QString tabla, columna;
    std::vector<Calculo> hijos;
};
Calculo LeeCalculo(const QString& texto);  // throws ErrorFormula

// ---- formula items ----

// "Nombre = 'valor'": the upper-cased trimmed name and the value, doubled apostrophes undone;
// nullopt for an item of another shape.
std::optional<std::pair<QString, QString>> LeeItem(const QString& item);
// The list's items with the print's own replacing those of the same name, by upper-cased name.
// Empty entries are skipped; an entry of another shape is skipped with one line in VQERR.LOG.
QHash<QString, QString> CombinaItems(const QStringList& lista, const QStringList& porImpresion);

// ---- the definition ----

// A piece of an element's text: literal text or one of the values it names.
struct Segmento {
    enum class Tipo { Literal, Campo, Parametro, Formula, Pagina, Paginas };
    Tipo tipo = Tipo::Literal;
    QString valor;           // the literal, or the name
    QString tabla, columna;  // Campo
};

struct Elemento {
    enum class Tipo { Texto, Campo, Formula, Parametro, Calculo, Imagen, CodigoBarras, Caja, Linea };
    Tipo tipo = Tipo::Texto;
    QString ruta;                 // where it stands in the file, for messages
    QRectF rectMm;                // relative to its band
    std::vector<Segmento> texto;  // Texto
    Operando origen;              // Campo, Formula, Parametro, Imagen from a column, CodigoBarras
    Calculo calculo;
    QString archivo;  // Imagen from a file of the program folder
    QString fuente;
    double puntos = 9;
    bool negrita = false;
    Qt::Alignment alineacion = Qt::AlignLeft | Qt::AlignTop;
    bool crece = false;
    std::optional<Condicion> visible;
    QString formato;
    double grosorMm = 0.2;
};

struct Banda {
    bool presente = false;
    QString ruta;
    double alto = 0;
    std::vector<Elemento> elementos;
    QString subinforme;
    std::optional<Condicion> visible;
    std::optional<Condicion> condicion;  // detail variants
    bool alPie = false;                  // report footer
};

struct Union {
    QString tabla;
    bool interna = false;
    // (left column, right column of `tabla`); the left one's table empty for the main table.
    std::vector<std::pair<Operando, QString>> columnas;
};

struct Definicion {
    QString archivo;                     // its path, for messages
    QHash<QString, QString> parametros;  // by upper-cased name
    bool ticket = false;
    double margenes[4] = {10, 10, 10, 10};  // top, right, bottom, left
    QString tabla;
    std::vector<Union> uniones;
    QStringList orden;
    bool avisaSinDatos = true;
    Banda encabezadoPagina, encabezadoInforme, grupoEncabezado, grupoPie, pieInforme, piePagina;
    std::optional<Operando> grupo;
    std::vector<Banda> detalle;
    // Every field the definition reads, with where it stands, for the catalogue check and the query.
    std::vector<std::pair<Operando, QString>> campos;
};

// Reads the definition at `ruta` (found by ArchivoReporte) with its bases merged; throws the
// engine's vb::VbError for a missing file, another format, a syntax error or an element that
// cannot be drawn.
Definicion LeeDefinicion(const QString& ruta);
// Raises the engine's error of that number (printing/ErroresImpresion.h).
[[noreturn]] void ErrorMotor(long numero, const QString& descripcion);
// The engine's error for a definition that cannot be drawn: what stands at `donde` and why.
[[noreturn]] void ErrorDefinicion(const QString& archivo, const QString& donde, const QString& motivo);
// The engine's refusal of a selection formula or sort field.
[[noreturn]] void ErrorSeleccion(const QString& archivo, const QString& formula, const QString& motivo);

// ---- the rows ----

struct Filas {
    QHash<QString, int> indice;  // "TABLE.COLUMN" upper-cased -> column of each row
    std::vector<std::vector<vb::Variant>> filas;
    // The field of a row; an Empty variant for a field the query did not read.
    vb::Variant Valor(int fila, const QString& tabla, const QString& columna) const;
};
// The rows of a print: the definition's fields checked against its tables and the catalogue,
// the selection as WHERE, the caller's sort fields and then the definition's as ORDER BY.
Filas LeeFilas(const Definicion& d, const QStringList& orden, const QString& seleccion);

// ---- values and formats ----

// A stored value as text (dates dd/mm/yyyy, Null and Empty as "").
QString TextoValor(const vb::Variant& valor);
// The text of a value in an element's format ("" leaves TextoValor's).
QString AplicaFormato(const QString& formato, const vb::Variant& valor);
// Whether a formato is one the engine knows.
bool FormatoConocido(const QString& formato);

// ---- layout ----

// What a band's elements read besides their row.
struct Entorno {
    const Definicion* def = nullptr;
    const Filas* filas = nullptr;
    const QHash<QString, QString>* items = nullptr;
    int fila = -1;
    int pagina = 1, paginas = 1;
    QString ValorOperando(const Operando& o) const;
    vb::Variant CampoCrudo(const QString& tabla, const QString& columna) const;
    bool Cumple(const Condicion& c) const;
    vb::Currency Calcula(const Calculo& c, bool& valido) const;
};

// The pages of one print.
std::vector<Pagina> Maqueta(const Definicion& d, const Filas& filas, const QHash<QString, QString>& items,
                            const QStringList& subinformes);

}  // namespace printing::formulario
