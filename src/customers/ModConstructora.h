// The construction quotes: the material and labour amounts of a quote's lines (espesor and ancho
// of its article lines) taken again from the articles' current prices (precio8 and precio7).
#pragma once
#include <QString>

namespace ModConstructora {

// Refreshes every article line of the voucher in one transaction: all lines take the new amounts
// or none does (the database's refusal is shown). With Pregunta the operator is asked first.
void ActualizaImportesMaterialesMO(const QString& TC, const QString& IdComprobante, bool Pregunta);

}  // namespace ModConstructora
