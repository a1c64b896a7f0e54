// The consignment commission of an invoice on behalf of a supplier: three lines of the other
// concepts (the base twice, then the commission at the account's CONSIGNACION rate, negative),
// written from the voucher's totals and totalled again; and the button that recomputes it.
#include "voucher/FrmMvVentas.h"
#include "accounting/ast.h"
#include "common/ModGlobal_Formatos.h"
#include "common/UtilTexto.h"
#include "cpte/ColumnasGrillas.h"
#include "data/DB_Dll.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Operator.h"
#include "platform/ui/Twips.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"
#include "voucherdata/clsTotales.h"
#include <QPushButton>

namespace O = ColOtrosConceptos;

void FrmMvVentas::cmdRecalComision_Click() {
    // An error while recomputing (an amount in the fourth row that is not a number) is told to
    // the operator; the window stays open with its lines.
    const UtilTexto util;
    vb::RunTrapped({[this] { RecalculaComisionConsignacion(); }}, [&util](const vb::VbError& e) {
        const int r = util.DialogoError(e, ui::vbAbortRetryIgnore, QStringLiteral("RecalculaComisionConsignacion"));
        return r == vb::TrapRetry ? static_cast<int>(vb::TrapRetry) : static_cast<int>(vb::TrapAbort);
    });
}

void FrmMvVentas::RecalculaComisionConsignacion() {
    const UtilTexto util;
    ui::GridModel& g = *MSFlexGrid3;
    const vb::Currency tasa = util.TextoACurrency(ModGlobal::gDB->DatosTabla(
        QStringLiteral("MA_CUENTASADIC"), TextoEncabezado(QStringLiteral("CUENTA")), QStringLiteral("CONSIGNACION"),
        QStringLiteral("CODIGO"), ado::adBSTR, QString(), true, false));
    if (g.Rows() < 5) g.SetRows(5);
    // Over the grid, beside the commission row's amount.
    if (cmdRecalComision->parentWidget() != VistaGrid3->parentWidget()) cmdRecalComision->setParent(VistaGrid3->parentWidget());
    const int izquierda = VistaGrid3->x() + VistaGrid3->columnWidth(O::Detalle) + VistaGrid3->columnWidth(O::ImporteSinIva) -
                          2 * cmdRecalComision->width() + ui::TwipsToPixelsX(150, this);
    const int arriba = VistaGrid3->y() + 4 * VistaGrid3->rowHeight(0) + ui::TwipsToPixelsY(30, this);
    cmdRecalComision->move(izquierda, arriba);
    cmdRecalComision->setVisible(true);
    cmdRecalComision->raise();
    const auto totaliza = [this] {
        const QString condIva = TextoEncabezado(QStringLiteral("CONDICIONIVA")).trimmed();
        bool Totalmanual = false;
        mTotales->Totalizar(MSFlexGrid1, MSFlexGrid2, MSFlexGrid3, condIva, ast::ObtieneLetraCpte(mCondIvaEmpresa, condIva),
                            ChkServiciosExentos->Value() == ui::vbChecked, ChkInsumosExentos->Value() == ui::vbChecked,
                            ChkOtrosExentos->Value() == ui::vbChecked, false, QStringLiteral("NOENVIADO"), QString(), true,
                            TextoEncabezado(QStringLiteral("RETIBR_IDRetencion")),
                            TextoEncabezado(QStringLiteral("RETIVA_IDRetencion")), Totalmanual, QString(), QString(), false);
    };
    totaliza();
    const QString cuarta = g.TextMatrix(4, O::Detalle);
    if (!cuarta.isEmpty() && cuarta.compare(QLatin1String("Comision"), Qt::CaseInsensitive) != 0) {
        ui::MsgBox(QStringLiteral("La cuarta fila debe ser la de comisión.") + QStringLiteral("\n") +
                       QStringLiteral("Por favor ubíquela correctamente y vuelva a recalcular"),
                   ui::vbInformation, QStringLiteral("Aviso al Usuario"));
        return;
    }
    // The amount of row 4 must be a number: an empty one counts 0, any other text is an error.
    const QString texto = g.TextMatrix(4, O::ImporteSinIva);
    const vb::Currency anterior = texto.trimmed().isEmpty() ? vb::Currency() : vb::CCur(vb::Variant(texto));
    const vb::Currency base = mTotales->mServiciosSinIVA + mTotales->mRepuestosSinIVA + mTotales->mOtrosSinIVA - anterior;
    const QString comision = ModGlobal::FmtMoneda(vb::CStr(vb::Currency::FromDouble(base.ToDouble() * tasa.ToDouble() / 100)),
                                                  vb::Variant(ModGlobal::kDecimalesConfigurados), false);
    const vb::Currency negativa = vb::Currency() - util.TextoACurrency(comision);
    const auto informa = [&](int fila, const QString& rotulo) {
        g.SetTextMatrix(fila, O::IdBono, QStringLiteral("0"));
        g.SetTextMatrix(fila, O::Detalle, rotulo + vb::CStr(base));
        g.SetTextMatrix(fila, O::ImporteSinIva, QStringLiteral("0"));
    };
    informa(2, QStringLiteral("Neto Gravado:                   "));
    informa(3, QStringLiteral("Zureri Realizadas:            "));
    g.SetTextMatrix(4, O::IdBono, QString());
    g.SetTextMatrix(4, O::Detalle, QStringLiteral("Comision"));
    g.SetTextMatrix(4, O::ImporteSinIva, vb::CStr(negativa));
    g.SetTextMatrix(4, O::Iva, mTotales->mAlicIVA);
    g.SetRow(4);
    g.SetCol(O::ImporteSinIva);
    MSFlexGrid3_DblClick();
    int tecla = ui::vbKeyReturn;
    txtEdit3_KeyDown(tecla, 0);
    g.SetTextMatrix(4, O::IdBono, QString());
    totaliza();
}
