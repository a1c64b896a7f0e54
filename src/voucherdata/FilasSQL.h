// The voucher save's rows in the statement list: a row table (cpte/FilasSQL.h) becomes the INSERT
// ArmaSQL or ArmaValoresInsert would write from its pairs, and the shared pair list is left as
// they leave it, as the save's builders expect. Stock and accounting write through the row
// writer itself.
#pragma once
#include "cpte/FilasSQL.h"
#include "data/ModGlobal_SQL.h"

namespace filas {

// Fills the shared pair list (emptied first) with the row's pairs in the table's order.
template <class Contexto>
void LlenaCampos(const TablaFila<Contexto>& tabla, const Contexto& ctx) {
    ModGlobal::gCamposSQL = ParesDe(tabla, ctx);
}

// Appends the row's INSERT on `tabla` to the statement list as ArmaSQL does (the list ends with
// an empty element) and leaves the shared pair list as ArmaSQL leaves it.
template <class Contexto>
void AppendRow(QStringList& lista, const QString& tabla, const TablaFila<Contexto>& columnas, const Contexto& ctx) {
    lista << InsertDe(QStringLiteral("INSERT INTO ") + tabla + QLatin1Char(' '), columnas, ctx) << QString();
    ModGlobal::gCamposSQL.assign(1, ModGlobal::CampoSQL{});
}

// The same as ArmaValoresInsert writes it: `encabezado` ("INSERT INTO tabla ") gains the column
// and value lists, the statement goes into the list with AgregaSentencia and the shared pair list
// is left empty.
template <class Contexto>
void AppendRowValores(QStringList& lista, const QString& encabezado, const TablaFila<Contexto>& columnas,
                      const Contexto& ctx) {
    ModGlobal::AgregaSentencia(lista, InsertDe(encabezado, columnas, ctx));
    ModGlobal::gCamposSQL.clear();
}

}  // namespace filas
