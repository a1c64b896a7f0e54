// The voucher window's main toolbar: click by name, F-keys through the key method, hidden and
// unavailable buttons, and a new bar free.
#include "platform/ui/Keys.h"
#include "platform/ui/UtilVqToolbar.h"
#include <QAction>
#include <QCoreApplication>
#include <QToolButton>
#include <gtest/gtest.h>

TEST(UtilVqToolbar, TeclasYVisibilidad) {
    ui::UtilVqToolbar barra;
    QStringList clics;
    QObject::connect(&barra, &ui::UtilVqToolbar::click, [&](const QString& b) { clics << b; });
    ASSERT_NE(barra.Boton("grabar"), nullptr);
    EXPECT_TRUE(barra.Boton("GRABAR")->text().contains("[F2]"));

    int tecla = ui::vbKeyF2;
    barra.TeclaPulsada(tecla);
    EXPECT_EQ(tecla, 0);
    tecla = ui::vbKeyF5;
    barra.SetConsultaHabilitada(false);
    barra.TeclaPulsada(tecla);
    EXPECT_EQ(tecla, ui::vbKeyF5);  // unavailable: the key stays for others
    barra.SetConsultaHabilitada(true);
    barra.SetBotonVisible("consultar", false);
    barra.TeclaPulsada(tecla);
    EXPECT_EQ(tecla, ui::vbKeyF5);
    tecla = ui::vbKeyA;
    barra.TeclaPulsada(tecla);
    EXPECT_EQ(tecla, ui::vbKeyA);
    EXPECT_EQ(clics, QStringList{"GRABAR"});

    // On screen, a hidden button is gone from the bar and the others stay.
    barra.show();
    barra.SetNuevoVisible(false);
    QCoreApplication::processEvents();
    EXPECT_FALSE(barra.Boton("NUEVO")->isVisible());
    EXPECT_TRUE(barra.Boton("GRABAR")->isVisible());
    EXPECT_FALSE(barra.BotonVisible("NO-EXISTE"));
    barra.SetBotonVisible("NO-EXISTE", true);  // ignored
    EXPECT_TRUE(barra.Libre());                // a new bar is free
    barra.SetStyleBar(1);
    EXPECT_TRUE(barra.Boton("CERRAR")->autoRaise());
}

TEST(UtilVqToolbar, EstadosNumerados) {
    ui::UtilVqToolbar barra;
    EXPECT_TRUE(barra.Estado(ui::kGrabarVisible));
    barra.SetEstado(ui::kGrabarVisible, false);
    EXPECT_FALSE(barra.BotonVisible("GRABAR"));
    EXPECT_FALSE(barra.Estado(ui::kGrabarVisible));
    barra.SetEstado(ui::kReporteVisible, false);
    EXPECT_FALSE(barra.ReporteVisible());
    barra.SetEstado(ui::kGrabarVisible, true);
    EXPECT_TRUE(barra.BotonVisible("GRABAR"));
    // The others are kept and change no button.
    EXPECT_FALSE(barra.Estado(ui::kEstado6803000A));
    barra.SetEstado(ui::kEstado6803000A, true);
    EXPECT_TRUE(barra.Estado(ui::kEstado6803000A));
    for (const QString& nombre : ui::UtilVqToolbar::NombresBotones())
        EXPECT_EQ(barra.BotonVisible(nombre), nombre != "REPORTE") << nombre.toStdString();
}
