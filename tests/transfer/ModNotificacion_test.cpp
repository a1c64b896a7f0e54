// Where the notice goes for each place of the task bar, and how it collapses.
#include "transfer/ModNotificacion.h"

#include "transfer/FrmNotificacionRecepcioon.h"

#include <QApplication>
#include <QLabel>
#include <gtest/gtest.h>

using namespace ModNotificacion;

// At 96 dpi a pixel is 15 twips (1440 / 96), so a 40 px bar below takes 600 twips off the top and
// a 50 px bar on the right takes 750 off the left.
TEST(ModNotificacionTest, LugarSegunLaBarraDeTareas) {
    struct Caso {
        const char* nombre;
        QRect pantalla, disponible;
        bool hallada;
        Posicion posicion;
        // Minus one can mark a notice that stays put because the expected corners of the moved
        // ones are positive.
        double left, top;   // twips; -1: not moved
    } casos[] = {
        // 1600 x 1000 at 96 dpi: 24000 x 15000 twips; the notice 6375 x 2190.
        {"abajo 40 px", {0, 0, 1600, 1000}, {0, 0, 1600, 960}, true, Posicion::Abajo, 24000 - 6375, 15000 - 2190 - 600},
        {"derecha 50 px", {0, 0, 1600, 1000}, {0, 0, 1550, 1000}, true, Posicion::Derecha, 24000 - 6375 - 750, 15000 - 2190},
        {"izquierda 60 px", {0, 0, 1600, 1000}, {60, 0, 1540, 1000}, true, Posicion::Izquierda, 900, 15000 - 2190},
        {"arriba 30 px", {0, 0, 1600, 1000}, {0, 30, 1600, 970}, true, Posicion::Arriba, 24000 - 6375, 450},
        {"arriba a la izquierda, 600 px justos", {0, 0, 600, 800}, {0, 30, 600, 770}, true, Posicion::Ninguna, -1, -1},
        {"sin barra", {0, 0, 1600, 1000}, {0, 0, 1600, 1000}, false, Posicion::Abajo, 24000 - 6375, 15000 - 2190},
    };
    for (const Caso& c : casos) {
        const Ubicacion u = UbicaBarraTareas(c.pantalla, c.disponible, 96);
        EXPECT_EQ(u.barraHallada, c.hallada) << c.nombre;
        EXPECT_EQ(u.posicion, c.posicion) << c.nombre;
        double left = -1, top = -1;
        // The screen size goes in as twips, with the factor 15 that matches the 96 dpi given to
        // UbicaBarraTareas; another dpi needs another factor here. After a false return left and
        // top are not looked at.
        const bool mueve = Esquina(u, c.pantalla.width() * 15.0, c.pantalla.height() * 15.0, 6375, 2190, left, top);
        EXPECT_EQ(mueve, c.left >= 0) << c.nombre;
        if (mueve) {
            EXPECT_DOUBLE_EQ(left, c.left) << c.nombre;
            EXPECT_DOUBLE_EQ(top, c.top) << c.nombre;
        }
    }
}

TEST(ModNotificacionTest, ElColapsoDejaElBordeQueTocaLaBarra) {
    for (const Posicion p : {Posicion::Abajo, Posicion::Arriba}) {
        double top = 12210, alto = 2190;
        int pasos = 0;
        // Each step takes 5 twips: after 334 steps the height is 520, which still passes the test,
        // and step 335 leaves 515. The cap of 1001 ends the loop if the height stops shrinking.
        while (alto >= 520 && pasos < 1001) {
            Colapsa(top, alto, 5, p);
            ++pasos;
        }
        EXPECT_EQ(pasos, 335);
        EXPECT_DOUBLE_EQ(alto, 515);
        if (p == Posicion::Arriba)
            EXPECT_DOUBLE_EQ(top, 12210);   // the top edge stays
        else
            EXPECT_DOUBLE_EQ(top + alto, 12210 + 2190);   // the bottom edge stays
    }
}

TEST(ModNotificacionTest, SeMuestraSinFocoYSeDescargaAlCerrar) {
    FrmNotificacionRecepcioon& n = Notificacion();
    n.setWindowTitle(QStringLiteral("||FTP Subiendo||"));
    FrmNotificacionRecepcioon::Texto(n.LblTitulo, QStringLiteral("Subiendo 1 de 1"));
    // The second argument shows the notice when 0 and closes it when 1; 220 is an opacity out of
    // 255.
    MuestraNotificacion(n, 0, 220, 5, 6375, 2190);
    EXPECT_TRUE(n.isVisible());
    EXPECT_TRUE(n.testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(n.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_NEAR(n.windowOpacity(), 220 / 255.0, 0.01);
    MuestraNotificacion(n, 1, 220, 5, 6375, 2190);
    // Closing unloads the form, so n must not be used from here on.
    EXPECT_EQ(NotificacionCargada(), nullptr);
}
