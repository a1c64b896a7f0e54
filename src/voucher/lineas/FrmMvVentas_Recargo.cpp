// The card surcharge the totals window hands back on acceptance: one "Recargo" line of the
// other-concept grid with the latest amount, then the voucher totalled again without showing the
// totals window.
#include "voucher/FrmMvVentas.h"
#include "accounting/ast.h"
#include "common/ModGlobal_Formatos.h"
#include "data/ModGlobal_Cfg.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/vb/Conversions.h"
#include "cpte/ColumnasGrillas.h"
#include "voucherdata/clsTotales.h"

namespace O = ColOtrosConceptos;

void FrmMvVentas::AgregoRegargo(vb::Currency& ImporteTJT) {
    QString cuenta = ModGlobal::Cfg(QStringLiteral("CtaRecargo"));
    if (cuenta.trimmed().isEmpty()) cuenta = QStringLiteral("43101");
    const QString condIvaEmpresa = ModGlobal::Cfg(QStringLiteral("CONDIVA"));
    const QString condIva = TextoEncabezado(QStringLiteral("CONDICIONIVA")).trimmed();
    if (ImporteTJT <= vb::Currency()) return;

    // One surcharge line per voucher: a second acceptance replaces the amount of the first.
    ui::GridModel& g = *MSFlexGrid3;
    int32_t fila = -1;
    for (int32_t i = 1; i < g.Rows() && fila < 0; ++i)
        if (g.TextMatrix(i, O::Detalle).trimmed().compare(QLatin1String("Recargo"), Qt::CaseInsensitive) == 0) fila = i;
    if (fila < 0) {
        if (!g.TextMatrix(g.Rows() - 1, O::Detalle).isEmpty() || g.Rows() <= g.FixedRows()) g.SetRows(g.Rows() + 1);
        fila = g.Rows() - 1;
    }

    clsTotales& totales = mTotales.Get();
    QString letra = ast::ObtieneLetraCpte(condIvaEmpresa, condIva);
    const vb::Currency sinIva = mRecargoTJTSinIVA ? totales.ImporteSinIvaSegunLetra(ImporteTJT, letra, true, false, 0)
                                                  : totales.ImporteSinAlicIva(ImporteTJT, mPIVA);
    // Both amounts in the currency's decimals, as the other lines hold them: the entry books the
    // line's amount without VAT, and fractions of a cent there end in a rounding line.
    g.SetTextMatrix(fila, O::Detalle, QStringLiteral("Recargo"));
    g.SetTextMatrix(fila, O::Cuenta, cuenta);
    g.SetTextMatrix(fila, O::Importe, ModGlobal::FmtImporte(ImporteTJT));
    g.SetTextMatrix(fila, O::Iva, mRecargoTJTSinIVA ? QStringLiteral("-1") : QStringLiteral("0"));
    g.SetTextMatrix(fila, O::ImporteSinIva, ModGlobal::FmtImporte(sinIva));

    bool totalManual = false;
    totales.Totalizar(MSFlexGrid1, MSFlexGrid2, MSFlexGrid3, condIva, ast::ObtieneLetraCpte(condIvaEmpresa, condIva),
                      ChkServiciosExentos->Value() == ui::vbChecked, ChkInsumosExentos->Value() == ui::vbChecked,
                      ChkOtrosExentos->Value() == ui::vbChecked, true, QStringLiteral("NOENVIADO"), QString(), false,
                      TextoEncabezado(QStringLiteral("RETIBR_IDRetencion")),
                      TextoEncabezado(QStringLiteral("RETIVA_IDRetencion")), totalManual, FNTC(), QString(), true);
    if (totales.esSolicitudCredito) {
        mEsSolicitudCredito = true;
        mScCuotas = totales.scCuotas;
        mScImporte = totales.scImporte;
    }
}
