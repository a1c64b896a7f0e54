// Tax identity numbers: the description forms of CUIT and CUIL types and the check of a
// number (separators, check digit, length).
#include "common/ModGlobal_Cuit.h"
#include <gtest/gtest.h>

namespace {

TEST(Cuit, FormasDeLaDescripcion) {
    for (const char* d : {"CUIT", "cuit.", " C.U.I.T. ", "c.u.i.t"}) {
        EXPECT_TRUE(ModGlobal::IsCuitDescription(d)) << d;
        EXPECT_FALSE(ModGlobal::IsCuilDescription(d)) << d;
    }
    for (const char* d : {"CUIL", "cuil.", "C.U.I.L.", "c.u.i.l"}) {
        EXPECT_TRUE(ModGlobal::IsCuilDescription(d)) << d;
        EXPECT_FALSE(ModGlobal::IsCuitDescription(d)) << d;
    }
    for (const char* d : {"", "DNI", "CUIT 2", "C.U.I.T..", "CUI T"}) {
        EXPECT_FALSE(ModGlobal::IsCuitDescription(d)) << d;
        EXPECT_FALSE(ModGlobal::IsCuilDescription(d)) << d;
    }
}

TEST(Cuit, ControlDelNumero) {
    struct Case {
        const char* numero;
        bool valido;
    };
    const Case cases[] = {
        {"20-00000000-1", true},   // 2*5 + 1*1 = 11
        {"20 00000000 1", true},
        {"20.00000000/1", true},
        {"20000000001", true},
        {"20-12345678-6", true},
        {"  20-12345678-6  ", true},
        {"20-00000000-2", false},  // check digit off by one
        {"20-12345678-5", false},
        {"", false},
        {"2000000001", false},     // ten characters
        {"20000000001999", false}, // fourteen: digits beyond the eleventh weigh 0, length still counts
        {"200000000019", true},    // twelve characters are still accepted
        {"2000000000A1", true},    // judged on its digits alone
        {"00000000000", true},
    };
    for (const Case& c : cases) EXPECT_EQ(ModGlobal::CuitCheckPasses(c.numero), c.valido) << c.numero;
}

}  // namespace
