// The task and other-concept lines priced again after the customer's VAT condition changed (the
// tasks through the field validator, the other concepts by the voucher letter), then the voucher
// total; and the card surcharge taken out of the other-concept grid.
#include "voucher/FrmMvVentas.h"
#include "accounting/ast.h"
#include "common/UtilTexto.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/vb/Conversions.h"
#include "cpte/ColumnasGrillas.h"

namespace {

// The whole-voucher flag stays up for the pass only, however it ends.
struct Revalidacion {
    explicit Revalidacion(bool& f) : flag(f) { flag = true; }
    ~Revalidacion() { flag = false; }
    bool& flag;
};

}  // namespace

void FrmMvVentas::TotalizarDetalleTareas() {
    ui::GridModel& g = *MSFlexGrid1;
    {
        Revalidacion pasada(mRevalidando);
        const int filas = g.Rows();
        for (int i = 1; i < filas; ++i) {
            g.SetRow(i);
            g.SetCol(ColTareas::IdTarea);
            mCmnCptes->TextPropiedades(*txtEdit, ColTareas::IdTarea);
            txtEdit->SetText(g.TextMatrix(i, ColTareas::IdTarea).trimmed());
            CampoValida(txtEdit);
            txtEdit->SetText(QString());
        }
    }
    txtEdit->hide();
    MuestraTotalCpte();
}

void FrmMvVentas::TotalizarDetalleOtrosConceptos(const QString& CondivaEmpresa, const QString& CondivaCliente) {
    namespace O = ColOtrosConceptos;
    const UtilTexto util;
    ui::GridModel& g = *MSFlexGrid3;
    const int filas = g.Rows();
    for (int i = 1; i < filas; ++i) {
        if (ChkOtrosExentos->Value() == 1) continue;
        if (g.TextMatrix(i, O::Iva) == QLatin1String("-1")) {
            g.SetTextMatrix(i, O::Importe, g.TextMatrix(i, O::ImporteSinIva));
        } else {
            const QString letra = ast::ObtieneLetraCpte(CondivaEmpresa, CondivaCliente);
            g.SetTextMatrix(i, O::Importe,
                            vb::CStr(mTotales->ImporteConIvaSegunLetra(util.TextoACurrency(g.TextMatrix(i, O::ImporteSinIva)),
                                                                       letra, false, false, 0)));
        }
    }
    MuestraTotalCpte();
}

void FrmMvVentas::EliminaRecargo() {
    namespace O = ColOtrosConceptos;
    ui::GridModel& g = *MSFlexGrid3;
    for (int i = 0; i < g.Rows(); ++i) {
        g.SetRow(i);
        if (g.TextMatrix(i, O::Detalle).compare(QLatin1String("Recargo"), Qt::CaseInsensitive) != 0) continue;
        for (int col : {O::Detalle, O::Importe, O::ImporteSinIva}) g.SetTextMatrix(i, col, QString());
    }
}
