// The split of a loaded order between an electronic invoice and a pro-forma: what each pass does
// to an article line by its presentation code, and the invoice's half of a quantity.
#pragma once
#include <QString>

namespace ui {
class GridModel;
}

namespace voucher {

// The passes over the article lines: the invoice's of a split, the pro-forma's (of a split or of
// the whole order) and the electronic invoice's of the whole order.
enum class PasadaDividida { Factura, Proforma, Electronica };

// The invoice's part of the line's quantity (column 7, with column 74 and 10): half of a quantity
// whose nearest whole number is even, the lower half of an odd one, none of 1.
void MitadParaFactura(ui::GridModel& g, int fila);

// The line adjusted by its presentation code ("A", "A2", "B", "B2", "C", any case) for the pass:
// its quantity emptied or halved, its VAT rate set or the line made exempt. `clasificacion` is the
// customer's, as a number; `vaciaA`: the pro-forma after an invoice, which took the "A" lines whole.
void AjustaPorPresentacion(ui::GridModel& g, int fila, PasadaDividida pasada, double clasificacion, bool vaciaA);

}  // namespace voucher
