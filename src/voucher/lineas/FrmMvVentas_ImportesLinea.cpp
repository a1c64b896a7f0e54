// The amounts an article line carries into the save: its final total with taxes and its share
// of the perceptions, and its unit amount, lowered under final prices so that it absorbs the
// customer's gross-income perception (unless the save's final-price pass already did).
#include "voucher/FrmMvVentas.h"
#include "common/UtilTexto.h"
#include "data/DB_Dll.h"
#include "einvoice/ModIIBBRetPercOnLine.h"
#include "platform/ui/GridModel.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"
#include "cpte/ColumnasGrillas.h"
#include "cpte/FilasGrilla.h"

namespace A = ColArticulos;

vb::Currency FrmMvVentas::ObtieneTotalFinalLinea(int32_t Fila, vb::Currency ProporcionalPercep) {
    return ObtieneTotalFinalLinea(grillas::LeeFila(*MSFlexGrid2, Fila), ProporcionalPercep);
}

vb::Currency FrmMvVentas::ObtieneTotalFinalLinea(const grillas::FilaGrilla& Fila, vb::Currency ProporcionalPercep) {
    const UtilTexto util;
    const auto importe = [&](int col) { return util.TextoACurrency(Fila[col]); };
    if (mPreciosFinales) return importe(A::TotalMostrado);
    const vb::Currency P = importe(A::Importe);
    const vb::Currency iva = vb::Currency::FromDouble((P * importe(A::AlicIva)).ToDouble() / 100);
    const vb::Currency unitario = P + iva + importe(A::Impuestos) + importe(A::ITC);
    return unitario * importe(A::Cantidad) + ProporcionalPercep;
}

vb::Currency FrmMvVentas::ObtieneImporteLinea(int32_t Fila, vb::Currency ProporcionalPercep) {
    return ObtieneImporteLinea(grillas::LeeFila(*MSFlexGrid2, Fila), ProporcionalPercep);
}

vb::Currency FrmMvVentas::ObtieneImporteLinea(const grillas::FilaGrilla& Fila, vb::Currency ProporcionalPercep) {
    const UtilTexto util;
    const vb::Currency sinIva = util.TextoACurrency(Fila[A::ImporteSinIva]);
    // Once the save's pass has taken the perception out of the final price, the row holds the
    // price to store: lowering it again from the net would take the perception out twice.
    if (mPreciosFinales && ProporcionalPercep != vb::Currency() && !mPricesConvertedForSave)
        return ObtienePercepcionIIBB(sinIva);
    return util.TextoACurrency(Fila[A::Importe]);
}

vb::Currency FrmMvVentas::ObtienePercepcionIIBB(vb::Currency Precio) {
    const UtilTexto util;
    const QString codigo = TextoEncabezado(QStringLiteral("RETIBR_IDRetencion")).trimmed();
    if (codigo.isEmpty()) return Precio;
    QString tasa = ModIIBBRetPercOnLine::AlicuotaPercepcionOnLine;
    if (tasa.isEmpty())
        tasa = ModGlobal::gDB->DatosTabla(QStringLiteral("V_TA_PERCEPCION"), util.Rellena(codigo), QStringLiteral("PERCEPCION"),
                                          QStringLiteral("IDPERCEPCION"), ado::adBSTR, QString(), true, false);
    if (tasa.isEmpty()) return Precio;
    // A rate that is no number stops the save with a message that says which one.
    if (!vb::IsNumeric(vb::Variant(tasa)))
        throw vb::VbError(vb::ErrTypeMismatch,
                          QStringLiteral("La alícuota de percepción de Ingresos Brutos del código %1 no es un número: \"%2\"")
                              .arg(codigo, tasa));
    const double r = vb::CDbl(vb::Variant(tasa));
    const double a = mPIVA;
    return vb::Currency::FromDouble(Precio.ToDouble() * (1 + a / 100) / (1 + (r + a) / 100));
}
