// Statements an article line reads with, built in one place for the line's code and for the
// window's preparation of them while it waits for the first key.
#pragma once
#include <QString>

namespace voucher {

// The last ten sales of an article to a customer, newest first.
QString SentenciaUltimasVentas(const QString& TC, const QString& IdArticulo, const QString& Cuenta);
// The condition that finds an article in a sales price list.
QString CondicionArticuloEnLista(const QString& IdArticulo, const QString& IdLista);
// The articles of a family of sizes ("code|size") that have a default size.
QString SentenciaTalles(const QString& IdArticulo);

}  // namespace voucher
