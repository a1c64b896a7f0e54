// The amounts an article line stores when the voucher is saved: the final total, the unit amount
// and the price lowered to absorb the customer's gross-income perception.
#include "VoucherFixture.h"
#include "einvoice/ModIIBBRetPercOnLine.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/vb/VbError.h"
#include "voucher/FrmMvVentas.h"
#include "cpte/ColumnasGrillas.h"
#include <map>

namespace {

namespace A = ColArticulos;
using Celdas = std::map<int, QString>;
using vb::Currency;

class ImportesLineaTest : public vouchertest::VoucherDbTest {
protected:
    void TearDown() override {
        // The on-line rate is a static shared by the whole program. Left set, it would win over
        // the table's rate in whatever runs next, as the case with code 2 below shows.
        ModIIBBRetPercOnLine::AlicuotaPercepcionOnLine.clear();
        VoucherDbTest::TearDown();
    }
    // Sizes the grid for one article line, row 1, and makes it the current row. A case lists just
    // the cells it depends on.
    static void Prepara(FrmMvVentas& w, const Celdas& celdas) {
        ui::GridModel& g = *w.MSFlexGrid2;
        g.SetCols(A::Columnas);
        g.SetRows(2);
        g.SetRow(1);
        for (const auto& [c, t] : celdas) g.SetTextMatrix(1, c, t);
    }
};

// Expected amounts are written with a decimal point, while the grid cells carry a decimal comma.
// Currency holds four decimals, so 121 / 1,24 is compared as 97.5806.
Currency Importe(const char* texto) { return Currency::Parse(QLatin1String(texto)); }

}  // namespace

// Without final prices the total is built up: 10 plus 21 % is 12,10, plus 0,5 of taxes is 12,60,
// times 3 is 37,80, plus the proportional 1,2 is 39, and the unit amount stays 10. With final
// prices the total is the one the grid shows: 242,5, although 121 x 2 is 242.
TEST_F(ImportesLineaTest, ImportesDeLaLinea) {
    // Demo perception codes: "   1" at 3 %, "   2" at 2,5 %; "  99" has no row.
    struct Caso {
        const char* nombre;
        Celdas celdas;
        bool finales;
        // With final prices it matters whether this is zero, not how large it is: 0 keeps the 121,
        // while 1 and 3 lower the price by the perception rate.
        const char* proporcional;
        const char* codigo;      // RETIBR_IDRetencion
        const char* enLinea;     // rate obtained on line
        double piva;
        const char* totalFinal;
        const char* importe;
    };
    const Caso casos[] = {
        {"sin precios finales", {{A::Importe, "10"}, {A::AlicIva, "21"}, {A::Impuestos, "0,5"}, {A::ITC, ""},
                                 {A::Cantidad, "3"}, {A::ImporteSinIva, "8"}}, false, "1.2", "1", "", 21, "39", "10"},
        {"iva por unidad redondeado", {{A::Importe, "1,2345"}, {A::AlicIva, "21"}, {A::Cantidad, "1"}}, false, "0", "", "",
         21, "1.4937", "1.2345"},
        {"finales sin percepciones", {{A::Importe, "121"}, {A::TotalMostrado, "242,5"}, {A::ImporteSinIva, "100"},
                                      {A::Cantidad, "2"}}, true, "0", "1", "", 21, "242.5", "121"},
        {"finales con percepcion de la tabla", {{A::Importe, "121"}, {A::TotalMostrado, "242"}, {A::ImporteSinIva, "100"}},
         true, "3", "1", "", 21, "242", "97.5806"},
        {"finales, tasa en linea antes que la tabla", {{A::Importe, "121"}, {A::TotalMostrado, "242"}, {A::ImporteSinIva, "100"}},
         true, "3", "2", "3", 21, "242", "97.5806"},
        {"finales, tasa general 0", {{A::Importe, "103"}, {A::TotalMostrado, "103"}, {A::ImporteSinIva, "103"}},
         true, "1", "1", "", 0, "103", "100"},
        {"finales, codigo sin fila", {{A::Importe, "121"}, {A::TotalMostrado, "121"}, {A::ImporteSinIva, "100"}},
         true, "1", "99", "", 21, "121", "100"},
        {"finales, cliente sin codigo", {{A::Importe, "121"}, {A::TotalMostrado, "121"}, {A::ImporteSinIva, "100"}},
         true, "1", "", "", 21, "121", "100"},
    };
    for (const auto& c : casos) {
        testenv::GtestOperator op;
        FrmMvVentas w;
        Prepara(w, c.celdas);
        w.mPreciosFinales = c.finales;
        w.mPIVA = c.piva;
        w.Campo("RETIBR_IDRetencion")->SetText(c.codigo);
        // Assigned in every case, the empty text included, so no rate carries over from the case
        // before.
        ModIIBBRetPercOnLine::AlicuotaPercepcionOnLine = c.enLinea;
        EXPECT_EQ(w.ObtieneTotalFinalLinea(1, Importe(c.proporcional)), Importe(c.totalFinal)) << c.nombre;
        EXPECT_EQ(w.ObtieneImporteLinea(1, Importe(c.proporcional)), Importe(c.importe)) << c.nombre;
    }
}

TEST_F(ImportesLineaTest, TasaQueNoEsNumero) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Prepara(w, {{A::Importe, "121"}, {A::ImporteSinIva, "100"}});
    w.mPreciosFinales = true;
    w.mPIVA = 21;
    w.Campo("RETIBR_IDRetencion")->SetText("2");
    // Code 2 has a rate in the table, so falling back on it would return a price without
    // complaint. The text must raise a type mismatch instead, naming the rate and the code.
    ModIIBBRetPercOnLine::AlicuotaPercepcionOnLine = "tres";
    try {
        w.ObtieneImporteLinea(1, Importe("1"));
        ADD_FAILURE() << "the rate that is no number passed";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.Number, vb::ErrTypeMismatch);
        EXPECT_TRUE(e.Description.contains("tres")) << e.Description.toStdString();
        EXPECT_TRUE(e.Description.contains("2")) << e.Description.toStdString();
    }
}

// After the save's final-price pass the row holds the price to store (121 / 1,24 = 97,5806 with
// the net alike): the unit amount is that price, not lowered again (97,5806 x 1,21 / 1,24 = 95,2198).
TEST_F(ImportesLineaTest, PrecioYaConvertidoPorLaGrabacion) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Prepara(w, {{A::Importe, "97,5806"}, {A::TotalMostrado, "121"}, {A::ImporteSinIva, "97,5806"}});
    w.mPreciosFinales = true;
    w.mPIVA = 21;
    w.Campo("RETIBR_IDRetencion")->SetText("1");
    w.mPricesConvertedForSave = true;
    EXPECT_EQ(w.ObtieneImporteLinea(1, Importe("3")), Importe("97.5806"));
    // Same row with the flag off: the flag, not the cell contents, is what stops the second
    // lowering.
    w.mPricesConvertedForSave = false;
    EXPECT_EQ(w.ObtieneImporteLinea(1, Importe("3")), Importe("95.2198"));
}
