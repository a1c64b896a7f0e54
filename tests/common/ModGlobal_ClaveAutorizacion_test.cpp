// The supervisor's manual key: its derivation from the PIN and the constant, the constants a typed
// key admits, and the check of a typed key against the constant kept as a salted hash.
#include "common/ModGlobal_ClaveAutorizacion.h"
#include "platform/db/Secrets.h"
#include <gtest/gtest.h>

namespace {

TEST(ClaveAutorizacion, DerivacionDesdeElPin) {
    struct Caso {
        const char *pin1, *pin2, *constante, *clave;
    } casos[] = {
        {"1234", "5678", "1234", "4444-0000"},
        {"9999", "0000", "1234", "1234-8765"},
        {"1000", "9999", "0000", "9999-1000"},
        {"5678", "1234", "12a4", "0030-4474"},   // a non-digit counts as 0
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ModGlobal::ClaveAutorizacion(c.pin1, c.pin2, c.constante), c.clave) << c.pin1 << "-" << c.pin2;
}

TEST(ClaveAutorizacion, ConstantesQueDanLaClave) {
    EXPECT_EQ(ModGlobal::ConstantesPosibles("1234", "5678", "4444", "0000"), QStringList{"1234"});
    // Equal halves: each digit may lie on either side of the PIN's.
    const QStringList iguales = ModGlobal::ConstantesPosibles("5555", "5555", "4321", "4321");
    EXPECT_EQ(iguales.size(), 16);
    EXPECT_TRUE(iguales.contains("1234"));
    EXPECT_TRUE(iguales.contains("9876"));
    // Every candidate gives the typed key back.
    for (const QString& c : ModGlobal::ConstantesPosibles("4821", "7390", "3156", "0617"))
        EXPECT_EQ(ModGlobal::ClaveAutorizacion("4821", "7390", c), "3156-0617") << c.toStdString();
    for (auto [c1, c2] : {std::pair{"44a4", "0000"}, std::pair{"4444", ""}, std::pair{"444", "0000"},
                          std::pair{"4444", "00000"}})
        EXPECT_TRUE(ModGlobal::ConstantesPosibles("1234", "5678", c1, c2).isEmpty()) << c1 << "-" << c2;
    EXPECT_TRUE(ModGlobal::ConstantesPosibles("12x4", "5678", "4444", "0000").isEmpty());
}

TEST(ClaveAutorizacion, ClaveContraLaConstanteGuardada) {
    const QString guardada = secrets::HashPassword("1234");
    ASSERT_TRUE(guardada.startsWith("pbkdf2$"));
    struct Caso {
        const char *pin1, *pin2, *clave1, *clave2;
        QString guardada;
        bool valida;
    } casos[] = {
        {"1234", "5678", "4444", "0000", guardada, true},
        {"1234", "5678", "0000", "4444", guardada, false},   // halves swapped
        {"5555", "5555", "4321", "4321", guardada, true},    // equal halves, either order
        {"1234", "5678", "4444", "0001", guardada, false},
        {"1234", "5678", "4444", "0000", "", false},          // no constant set
        {"1234", "5678", "4444", "0000", "1234", false},      // a constant in clear is no setting
        {"1234", "5678", "4444", "0000", "pbkdf2$roto", false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ModGlobal::ClaveManualValida(c.pin1, c.pin2, c.clave1, c.clave2, c.guardada), c.valida)
            << c.pin1 << "-" << c.pin2 << " " << c.clave1 << "-" << c.clave2 << " " << c.guardada.toStdString();
}

}  // namespace
