// The one row writer: an ordered table of columns per row kind, each with how its value becomes
// SQL and a function that gives the value for one row (or nothing, leaving the column out), and
// the INSERT or UPDATE text built from it. Every value passes the one literal path (SQLValue, or
// AgregaCampoSQL's rule); the writer keeps its pairs to itself and never touches gCamposSQL.
#pragma once
#include "common/ModGlobal_CampoSQL.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace filas {

// How a value is written.
enum class Clase {
    TextoSinApostrofos,   // AgregaCampoSQL's rule: apostrophes removed, the word NULL becomes Null
    TextoConservado,      // SQLValue(value, "'"): apostrophes doubled and stored
    Numero,               // SQLValue(value, "@"): four decimals, "." as separator, never quoted
    Nulo,                 // the word NULL whatever the value
    Literal,              // already SQL text (a SQLValue literal, a plain number or a keyword the row composes)
};

// A column's value for one row: a text, or the SQL NULL (for columns written "text or NULL").
struct Valor {
    Valor(QString t) : texto(std::move(t)) {}   // NOLINT: a text is the common case
    Valor(const char* t) : texto(QString::fromUtf8(t)) {}   // NOLINT
    static Valor Null() {
        Valor v{QString()};
        v.nulo = true;
        return v;
    }
    QString texto;
    bool nulo = false;
};

// One column of a row table; `numero` is its place in the documented column list. A value
// function that answers nothing leaves the column out of the statement.
template <class Contexto>
struct RowColumn {
    int numero;
    QString column;
    Clase kind;
    std::function<std::optional<Valor>(const Contexto&)> value;
};

template <class Contexto>
using TablaFila = std::vector<RowColumn<Contexto>>;

using Pares = std::vector<ModGlobal::CampoSQL>;

// The pair of one value, as its kind writes it.
ModGlobal::CampoSQL Par(const QString& columna, Clase clase, const Valor& v);

// The row's pairs in the table's order.
template <class Contexto>
Pares ParesDe(const TablaFila<Contexto>& tabla, const Contexto& ctx) {
    Pares pares;
    pares.reserve(tabla.size());
    for (const RowColumn<Contexto>& c : tabla) {
        std::optional<Valor> v = c.value ? c.value(ctx) : std::optional<Valor>(Valor::Null());
        if (v) pares.push_back(Par(c.column, c.kind, *v));
    }
    return pares;
}

// One row's INSERT written straight into its text: `encabezado` ("INSERT INTO tabla " or without
// the blank), then each column and its value as Par writes it. A row of plain names and of texts,
// numbers and NULLs only is remembered as such, so that UneInserts joins it without reading it.
class EscritorFila {
public:
    explicit EscritorFila(const QString& encabezado);
    void Columna(const QString& columna, Clase clase, const Valor& v);
    void Columna(const QString& columna, Clase clase, const QString& texto);
    // A column whose value is already SQL text.
    void ColumnaSQL(const QString& columna, const QString& sql);
    // The statement; the writer is spent.
    QString Sentencia();

private:
    void AnexaColumna(const QString& columna);
    char AnexaSQL(const QString& sql);
    void Anota(char clase);

    QString texto_, valores_;   // the statement up to its column list, and its values
    qsizetype inicioColumnas_ = 0;
    int columnas_ = 0, literales_ = 0;
    QByteArray clases_;   // the kind of each value, as UneInserts reads it
    bool conocida_;       // every name and value of a form UneInserts knows
};

// The row's INSERT in the table's order, through EscritorFila.
template <class Contexto>
QString InsertDe(const QString& encabezado, const TablaFila<Contexto>& tabla, const Contexto& ctx) {
    EscritorFila fila(encabezado);
    for (const RowColumn<Contexto>& c : tabla) {
        if (!c.value) {
            fila.Columna(c.column, c.kind, Valor::Null());
        } else if (std::optional<Valor> v = c.value(ctx)) {
            fila.Columna(c.column, c.kind, *v);
        }
    }
    return fila.Sentencia();
}

// `encabezado` ("INSERT INTO tabla " or without the blank) followed by the column and value lists.
QString Insert(const QString& encabezado, Pares pares);
// The INSERT on `tabla` as ArmaSQL writes it, appended to the statement list with the empty
// element ArmaSQL leaves after it.
void AppendInsert(QStringList& lista, const QString& tabla, Pares pares);

// The column names of a row's pairs, in order (for callers that check what a row will write).
QStringList Columnas(const Pares& campos);

// The statements of a list (its elements split into their lines, the empty ones left out) with
// each run of consecutive single-row INSERT … VALUES (…) on the same table and columns joined
// into INSERTs of several rows (at most 1000 rows and about 1000 literals each, so that the data
// layer still binds them); every other statement stays as it is, in its place, and an element
// with a condition or a loop stays whole. A server runs one statement of many rows far quicker
// than as many statements.
QStringList UneInserts(const QStringList& sentencias);

}  // namespace filas
