// Amount formats: every decimals code, half-to-even rounding, Argentine separators, the
// point variant, and the fixed date and time patterns.
#include "common/ModGlobal_Formatos.h"
#include "platform/vb/Regional.h"
#include "platform/vb/VbError.h"
#include <gtest/gtest.h>

namespace {

using ModGlobal::FmtMoneda;
using ModGlobal::FmtMonedaPunto;

// One row of a table. importe is the amount as typed, in the regional notation. decimales is
// either a number of places or a code: 0 takes the regional currency digits, -1 the text in
// gCantidadDecimales, -2 drops the decimals, -3 leaves the text as it is. agrupa asks for
// thousands separators.
struct CasoFormato {
    const char* importe;
    int decimales;
    bool agrupa;
    const char* esperado;
};

class FormatosTest : public ::testing::Test {
protected:
    // The regional settings are shared by the whole process, so they are set before each test and
    // put back after it. gCantidadDecimales is not reset here: a test that uses code -1 has to
    // assign it first.
    void SetUp() override {
        vb::SetRegional(vb::RegionalSettings::Argentina());
    }
    void TearDown() override { vb::SetRegional(vb::RegionalSettings::Argentina()); }
};

TEST_F(FormatosTest, FmtMonedaPorCodigoDeDecimales) {
    ModGlobal::gCantidadDecimales = "3";
    const CasoFormato cases[] = {
        {"1234,5", 2, true, "1.234,50"},
        {"1234,5", 2, false, "1234,50"},
        {"1234,5", 0, true, "1.234,50"},        // regional currency digits
        {"1234,5", -2, true, "1.234"},          // half to even, separator dropped
        {"1235,5", -2, true, "1.236"},
        {"1234,5", -1, true, "1.234,500"},      // gCantidadDecimales
        {"1234,5", 1, false, "1234,5"},
        {"1234,5678", 6, false, "1234,567800"}, // more places than the money type keeps
        {"1234567890,1", 2, true, "1.234.567.890,10"},
        {"-0,5", 2, true, "-0,50"},
        {"-1234,5", -2, true, "-1.234"},
        {"0", 2, true, "0,00"},
        {"0,4", -2, false, "0"},
        {"", 2, false, "0,00"},                  // no number counts as 0
        {"abc", 2, false, "0,00"},
    };
    for (const CasoFormato& c : cases)
        EXPECT_EQ(FmtMoneda(c.importe, c.decimales, c.agrupa), QString(c.esperado))
            << c.importe << " / " << c.decimales << " / " << c.agrupa;
}

TEST_F(FormatosTest, FmtMonedaRedondeaLasMitadesAlPar) {
    // Ties go to the even last digit: 0,125 gives 0,12 and 0,135 gives 0,14. The double nearest to
    // 2,675 lies just under the half, yet 2,68 is expected, so the value has to count as an exact
    // tie. -0,001 rounds to zero and loses its sign.
    const CasoFormato cases[] = {
        {"2,5", -2, false, "2"},   {"3,5", -2, false, "4"},   {"0,125", 2, false, "0,12"},
        {"0,135", 2, false, "0,14"}, {"2,675", 2, false, "2,68"}, {"0,126", 2, false, "0,13"},
        {"-2,5", -2, false, "-2"}, {"-0,125", 2, false, "-0,12"}, {"-0,001", 2, false, "0,00"},
        {"1,00005", 4, false, "1,0000"},   // the money type keeps four places
    };
    for (const CasoFormato& c : cases)
        EXPECT_EQ(FmtMoneda(c.importe, c.decimales, c.agrupa), QString(c.esperado)) << c.importe << " / " << c.decimales;
}

TEST_F(FormatosTest, FmtMonedaSinFormatoDevuelveElTextoTalCual) {
    EXPECT_EQ(FmtMoneda("  1234,5 x ", -3, true), "  1234,5 x ");
}

TEST_F(FormatosTest, DecimalesConfiguradosQueNoSonNumeroUsanLosRegionales) {
    ModGlobal::gCantidadDecimales = " ";   // what an empty settings table leaves
    EXPECT_EQ(FmtMoneda("1234,5", -1, true), "1.234,50");
    vb::RegionalSettings r = vb::RegionalSettings::Argentina();
    r.CurrencyDigits = 0;
    // Only the digits differ from the Argentine settings. Codes -1 (through the unreadable
    // setting) and 0 now both round 1234,5 to no places, a tie that goes to 1234.
    vb::SetRegional(r);
    EXPECT_EQ(FmtMoneda("1234,5", -1, true), "1.234");
    EXPECT_EQ(FmtMoneda("1234,5", 0, false), "1234");
}

TEST_F(FormatosTest, DecimalesQueNoSonNumeroElevanElError) {
    try {
        FmtMoneda("1", vb::Variant(QStringLiteral("dos")), false);
        FAIL() << "sin error";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.Number, vb::ErrTypeMismatch);
    }
    // -5 lies outside the codes in use (-3 to -1) and is no count of places either. Only the error
    // type is checked here, not its number.
    EXPECT_THROW(FmtMoneda("1", -5, false), vb::VbError);
}

TEST_F(FormatosTest, FmtMonedaPuntoCambiaTodasLasComas) {
    EXPECT_EQ(FmtMonedaPunto("1234,5", 2, false), "1234.50");
    // The commas are changed after formatting: 1.234,50 becomes 1.234.50, with the grouping point
    // left in place.
    EXPECT_EQ(FmtMonedaPunto("1234,5", 2, true), "1.234.50");
    EXPECT_EQ(FmtMonedaPunto("1234,5", -3, false), "1234.5");
}

TEST_F(FormatosTest, ConSeparadoresDePuntoDecimal) {
    vb::SetRegional(vb::RegionalSettings::PointDecimal());
    EXPECT_EQ(FmtMoneda("1234.5", 2, true), "1,234.50");
    EXPECT_EQ(FmtMoneda("1234.5", -2, true), "1,234");
    // Here the comma is the grouping sign, and it is changed as well: 1,234.50 ends as 1.234.50.
    EXPECT_EQ(FmtMonedaPunto("1234.5", 2, true), "1.234.50");
}

TEST_F(FormatosTest, PatronesDeFechaYHora) {
    // These are pattern texts, not formatted dates. Qt writes the month as MM, so they do not suit
    // QDateTime::toString unchanged.
    EXPECT_EQ(ModGlobal::FmtFechaHora(), "dd/mm/yy hh:mm");
    EXPECT_EQ(ModGlobal::FmtFecha(), "dd/mm/yy");
    EXPECT_EQ(ModGlobal::FmtHora(), "hh:mm");
}

}  // namespace
