// The voucher save's rows through the shared pair list: a row table (cpte/FilasSQL.h) fills
// gCamposSQL and becomes an INSERT through ArmaSQL or ArmaValoresInsert, which leave the list as
// the save's builders expect it. Stock and accounting write through the row writer itself.
#pragma once
#include "cpte/FilasSQL.h"
#include "data/ModGlobal_SQL.h"

namespace filas {

// Fills the shared pair list (emptied first) with the row's pairs in the table's order.
template <class Contexto>
void LlenaCampos(const TablaFila<Contexto>& tabla, const Contexto& ctx) {
    ModGlobal::gCamposSQL = ParesDe(tabla, ctx);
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

}  // namespace filas
