// The article window's price arithmetic, by the table of its cases, under the Argentine and the
// point-decimal regional settings with two configured decimals.
#include "articles/PreciosArticulo.h"
#include "common/ModGlobal_Formatos.h"
#include "support/VbHelpers.h"
#include <gtest/gtest.h>

namespace {

using PreciosArticulo::Entrada;
using vb::Currency;

Currency M(const char* invariante) { return Currency::Parse(QLatin1String(invariante)); }

class PreciosArticuloTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        antes_ = ModGlobal::gCantidadDecimales;
        ModGlobal::gCantidadDecimales = QStringLiteral("2");
    }
    void TearDown() override { ModGlobal::gCantidadDecimales = antes_; }
    // The number as the regional settings of the case write it.
    QString R(QString t) const { return GetParam() ? t : t.replace(QLatin1Char(','), QLatin1Char('.')); }

private:
    QString antes_;
};

TEST_P(PreciosArticuloTest, PrecioDesdeCostoYUtilidad) {
    testenv::RegionalGuard g(GetParam() ? vb::RegionalSettings::Argentina() : vb::RegionalSettings::PointDecimal());
    const struct {
        const char* costo;
        const char* utilidad;
        const char* tasa;
        bool conIva;
        const char* precio;   // none: the price box stays as it was
    } casos[] = {
        {"100", "30", "21", true, "157,30"},
        {"100", "30", "21", false, "130,00"},
        {"100", "30", "10.5", true, "143,65"},
        {"100", "0", "21", true, nullptr},
        {"100", "-5", "21", true, nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.costo) + " " + c.utilidad + " " + c.tasa);
        Entrada e{M(c.costo), Currency(), M(c.tasa), M(c.utilidad), c.conIva};
        const auto p = PreciosArticulo::PrecioDesdeUtilidad(e);
        if (!c.precio) {
            EXPECT_FALSE(p);
            continue;
        }
        ASSERT_TRUE(p);
        EXPECT_EQ(PreciosArticulo::TextoPrecio(*p), R(QLatin1String(c.precio)));
    }
}

TEST_P(PreciosArticuloTest, UtilidadDesdePrecioYCosto) {
    testenv::RegionalGuard g(GetParam() ? vb::RegionalSettings::Argentina() : vb::RegionalSettings::PointDecimal());
    const struct {
        const char* precio;
        const char* costo;
        bool conIva;
        const char* utilidad;
    } casos[] = {
        {"121", "50", true, "100"},      // the price without its VAT is 100
        {"100", "80", false, "25"},
        {"100", "30", false, "233,33"},  // rounded to the configured decimals
        {"80", "100", false, "0"},       // not above the cost
        {"121", "100", true, "0"},       // the net price equals the cost
        {"100", "0", false, "0"},        // a zero cost
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.precio) + " " + c.costo);
        Entrada e{M(c.costo), M(c.precio), M("21"), Currency(), c.conIva};
        EXPECT_EQ(PreciosArticulo::UtilidadDesdePrecio(e), R(QLatin1String(c.utilidad)));
    }
}

INSTANTIATE_TEST_SUITE_P(Regiones, PreciosArticuloTest, ::testing::Bool(),
                         [](const auto& i) { return i.param ? "es_AR" : "C"; });

}  // namespace
