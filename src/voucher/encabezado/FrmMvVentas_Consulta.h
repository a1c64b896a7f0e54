// The texts the F5 lookup of the voucher window builds: the marked account of an other-concept
// line, the conditions of the article search and the text search's statement.
#pragma once
#include <QString>

namespace voucher {

// Two characters 255, the trimmed account code, two more and the trimmed description.
QString TextoCuentaMarcada(const QString& Codigo, const QString& Descripcion);
// The header price list as a condition on v_ma_precios ("" without a list): type "C" in the
// supplier-returns mode, "V" otherwise.
QString CondicionListaArticulos(const QString& IdLista, bool DevolucionProveedores);
// The standard search's condition: the header deposit (or none) when StockDeposito, the loan
// articles in the loan modes, and the price-list condition, joined with "and".
QString CondicionConsultaArticulos(bool StockDeposito, const QString& IdDeposito, bool EnComodato,
                                   const QString& CondicionLista);
// The text search: articles not suspended whose description holds the text, with their type
// and prices.
QString SentenciaArticulosPorTexto(const QString& Texto);
// The help line of a header box by its data field.
QString TextoAyuda(const QString& DataField);

}  // namespace voucher
