// Marks a test leaves in the window to see afterwards what the numbering and the pass over the
// article lines did: no numbering writes the number mark, no total the total mark, and only a
// line priced again loses the mark price.
#pragma once
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "voucher/FrmMvVentas.h"
#include "cpte/ColumnasGrillas.h"

namespace vouchertest {

// Short enough for the box, which keeps eight characters.
inline const QString kSinNumerar = QStringLiteral("sin nro");
inline const QString kSinTotal = QStringLiteral("sin total");
inline const QString kPrecioMarca = QStringLiteral("1");

inline void MarcaNumero(FrmMvVentas& w) { w.Campo(QStringLiteral("NUMERO"))->SetText(kSinNumerar); }
// True when a numbering wrote the number box after MarcaNumero.
inline bool Numerado(FrmMvVentas& w) { return w.Campo(QStringLiteral("NUMERO"))->Text() != kSinNumerar; }

// True when the article grid has the price cell of line `fila`.
inline bool HayCelda(FrmMvVentas& w, int fila) {
    return fila < w.MSFlexGrid2->Rows() && ColArticulos::Importe < w.MSFlexGrid2->Cols();
}
// The total label, and the price of the article line `fila` when there is one, marked.
inline void MarcaTotal(FrmMvVentas& w, int fila = 1) {
    w.LblTotal->SetCaption(kSinTotal);
    if (HayCelda(w, fila)) w.MSFlexGrid2->SetTextMatrix(fila, ColArticulos::Importe, kPrecioMarca);
}
// True when the voucher total was shown after MarcaTotal.
inline bool Totalizado(FrmMvVentas& w) { return w.LblTotal->Caption() != kSinTotal; }
// True when the article line `fila` was priced again after MarcaTotal.
inline bool Repreciado(FrmMvVentas& w, int fila = 1) {
    return HayCelda(w, fila) && w.MSFlexGrid2->TextMatrix(fila, ColArticulos::Importe) != kPrecioMarca;
}

}  // namespace vouchertest
