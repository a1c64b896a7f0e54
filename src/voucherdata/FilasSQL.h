// The one way the save writes a row: an ordered table of columns, each with how its value becomes
// SQL and a function that gives the value for one row (or nothing, leaving the column out). The
// table fills the shared pair list and becomes an INSERT through ArmaSQL or ArmaValoresInsert, so
// every value passes one literal path and no builder writes a value into SQL text by hand.
#pragma once
#include "common/ModGlobal_Objetos.h"
#include "data/DB_Dll.h"
#include "data/ModGlobal_SQL.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace filas {

// How a value is written.
enum class Clase {
    TextoSinApostrofos,   // through AgregaCampoSQL: apostrophes removed, the word NULL becomes Null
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

// Adds the pair of one value to the shared pair list, as its kind writes it.
inline void AgregaPar(const QString& columna, Clase clase, const Valor& v) {
    std::vector<ModGlobal::CampoSQL>& campos = ModGlobal::gCamposSQL;
    if (clase == Clase::TextoSinApostrofos && !v.nulo) {
        QString texto = v.texto;
        ModGlobal::AgregaCampoSQL(columna, texto, QStringLiteral("'"), campos.empty());
        return;
    }
    QString sql = QStringLiteral("NULL");
    if (clase == Clase::TextoConservado && !v.nulo) sql = ModGlobal::gDB->SQLValue(v.texto, QStringLiteral("'"));
    else if (clase == Clase::Numero && !v.nulo) sql = ModGlobal::gDB->SQLValue(v.texto, QStringLiteral("@"));
    else if (clase == Clase::Literal && !v.nulo) sql = v.texto;
    campos.push_back({columna, sql});
}

// Fills the shared pair list (emptied first) with the row's pairs in the table's order.
template <class Contexto>
void LlenaCampos(const TablaFila<Contexto>& tabla, const Contexto& ctx) {
    ModGlobal::gCamposSQL.clear();
    ModGlobal::gCamposSQL.reserve(tabla.size());
    for (const RowColumn<Contexto>& c : tabla) {
        std::optional<Valor> v = c.value ? c.value(ctx) : std::optional<Valor>(Valor::Null());
        if (v) AgregaPar(c.column, c.kind, *v);
    }
}

// Appends the row's INSERT on `tabla` to the statement list through ArmaSQL (which leaves the
// list ending with an empty element) and leaves the shared pair list as ArmaSQL leaves it.
template <class Contexto>
void AppendRow(QStringList& lista, const QString& tabla, const TablaFila<Contexto>& columnas, const Contexto& ctx) {
    LlenaCampos(columnas, ctx);
    QString sinCondicion;
    ModGlobal::ArmaSQL(ModGlobal::gCamposSQL, lista, tabla, false, sinCondicion, false);
}

// The same through ArmaValoresInsert: `encabezado` ("INSERT INTO tabla ") gains the column and
// value lists and the statement goes into the list with AgregaSentencia.
template <class Contexto>
void AppendRowValores(QStringList& lista, const QString& encabezado, const TablaFila<Contexto>& columnas,
                      const Contexto& ctx) {
    LlenaCampos(columnas, ctx);
    QString sentencia = encabezado;
    ModGlobal::ArmaValoresInsert(sentencia, ModGlobal::gCamposSQL, true);
    ModGlobal::AgregaSentencia(lista, sentencia);
}

// The column names of a filled row, in order (for callers that check what a row will write).
inline QStringList Columnas(const std::vector<ModGlobal::CampoSQL>& campos) {
    QStringList out;
    for (const ModGlobal::CampoSQL& c : campos) out << c.Campo;
    return out;
}

}  // namespace filas
