// The card surcharge line: one "Recargo" line of the other-concept grid with its account, its
// amounts by the VAT setting in the currency's decimals and the voucher totalled again; a second
// acceptance replaces it.
#include "LineasFixture.h"
#include "common/UtilTexto.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "support/GtestOperator.h"
#include "voucher/FrmMvVentas.h"
#include "cpte/ColumnasGrillas.h"
#include "voucherdata/clsTotales.h"
#include <functional>

namespace {

namespace O = ColOtrosConceptos;

class RecargoTest : public vouchertest::LineasTest {
protected:
    static QString Fila(const ui::GridModel& g, int fila) {
        return QStringList{g.TextMatrix(fila, O::Detalle), g.TextMatrix(fila, O::ImporteSinIva), g.TextMatrix(fila, O::Importe),
                           g.TextMatrix(fila, O::Cuenta), g.TextMatrix(fila, O::Iva)}
            .join('|');
    }
};

}  // namespace

TEST_F(RecargoTest, UnaLineaDeRecargoPorComprobante) {
    struct Caso {
        const char* nombre;
        std::function<void(FrmMvVentas&)> ajuste;
        std::vector<const char*> importes;
        QStringList filas;   // the other-concept lines after the calls
    };
    const std::vector<Caso> casos{
        {"cero y negativo no hacen nada", nullptr, {"0", "-5"}, {"||||"}},
        {"sin cuenta configurada, con IVA", nullptr, {"121"}, {"Recargo|100,00|121,00|43101|0"}},
        // 350 / 1,21 = 289,2562: the amounts in the currency's decimals, as the entry books them.
        {"importe sin IVA en centavos", nullptr, {"350"}, {"Recargo|289,26|350,00|43101|0"}},
        {"cuenta configurada", [](FrmMvVentas&) { Config("CtaRecargo", "4.1.09"); }, {"121"}, {"Recargo|100,00|121,00|4.1.09|0"}},
        {"recargo sin IVA", [](FrmMvVentas& w) { w.mRecargoTJTSinIVA = true; }, {"50,5"}, {"Recargo|50,50|50,50|43101|-1"}},
        {"ultima fila ocupada: se agrega una",
         [](FrmMvVentas& w) {
             w.MSFlexGrid3->SetTextMatrix(1, O::Detalle, "Flete");
             w.MSFlexGrid3->SetTextMatrix(1, O::Importe, "10");
         },
         {"121"}, {"Flete||10||", "Recargo|100,00|121,00|43101|0"}},
        {"una segunda aceptacion reemplaza la primera", nullptr, {"121", "242"}, {"Recargo|200,00|242,00|43101|0"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testenv::GtestOperator op;
        FrmMvVentas w;
        PreparaVenta(w);
        PoneTipo(w, "FC");
        Config("CtaRecargo", " ");
        if (c.ajuste) c.ajuste(w);
        for (const char* importe : c.importes) {
            vb::Currency monto = UtilTexto().TextoACurrency(importe);
            w.AgregoRegargo(monto);
        }
        QStringList filas;
        for (int i = 1; i < w.MSFlexGrid3->Rows(); ++i) filas << Fila(*w.MSFlexGrid3, i);
        EXPECT_EQ(filas.join('\n').toStdString(), c.filas.join('\n').toStdString());
        if (c.filas.last().startsWith("Recargo")) {
            EXPECT_GT(w.mTotales->mTotal, vb::Currency()) << "totalled again";
        }
    }
}

TEST_F(RecargoTest, SolicitudDeCreditoCopiadaOConservada) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    PreparaVenta(w);
    PoneTipo(w, "FC");
    w.mEsSolicitudCredito = true;
    w.mScCuotas = 6;
    w.mScImporte = vb::Currency::FromInt(900);
    vb::Currency monto = vb::Currency::FromInt(121);
    w.AgregoRegargo(monto);
    // The totals did not mark a credit request: the earlier values stay.
    EXPECT_TRUE(w.mEsSolicitudCredito);
    EXPECT_EQ(w.mScCuotas, 6);
    EXPECT_EQ(w.mScImporte, vb::Currency::FromInt(900));
}
