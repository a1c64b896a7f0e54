// The detail tabs' click: the control tab shows the voucher's summary, grouped by rubro.
#include "voucher/FrmMvVentas.h"
#include <QTabWidget>

namespace {

constexpr int kSolapaControl = 3;   // "Control de Totales"

}  // namespace

void FrmMvVentas::SSTab1_Click(int /*PreviousTab*/) {
    // Only the totals tab does something: the chosen tab's grid is neither positioned nor focused.
    if (SSTab1->currentIndex() == kSolapaControl)
        mCmnCptes->TotalizadorControl(*MSFlexGrid1, *MSFlexGrid2, *MSFlexGrid3, *MSFlexGrid4, *SSTab1, true, false);
}
