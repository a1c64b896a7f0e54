// The controls helper: the box of a data field, the key filter and the keys that end a cell edit.
#include "common/UtilObjetos.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Keys.h"
#include <QWidget>
#include <gtest/gtest.h>

TEST(UtilControles, IndiceCampoYFiltraTecla) {
    QWidget ventana;
    std::vector<ui::TextBox*> cajas;
    for (const char* campo : {"CUENTA", "Fecha", "IdLista", "fecha"}) {
        cajas.push_back(new ui::TextBox(&ventana));
        cajas.back()->SetDataField(campo);
    }
    EXPECT_EQ(UtilControles::IndiceCampo("cuenta", cajas), 0);
    EXPECT_EQ(UtilControles::IndiceCampo(" FECHA ", cajas), 1);
    EXPECT_EQ(UtilControles::IndiceCampo("Idlista", cajas), 2);
    EXPECT_EQ(UtilControles::IndiceCampo("Letra", cajas), -1);
    EXPECT_EQ(UtilControles::IndiceCampo("", cajas), -1);
    EXPECT_EQ(UtilControles::IndiceCampo("cuenta", {}), -1);
    for (int tecla : {0, 8, 13, 27, 32, 97, 0xF1}) {
        int t = tecla;
        UtilControles::FiltraTecla(cajas[0], t);
        EXPECT_EQ(t, tecla);
    }
}

TEST(UtilControles, TeclasQueTerminanLaEdicionDeUnaCelda) {
    for (int tecla : std::initializer_list<int>{ui::vbKeyReturn, ui::vbKeyEscape, ui::vbKeyUp, ui::vbKeyDown})
        EXPECT_TRUE(UtilControles::EsTeclaFinEdicion(tecla)) << tecla;
    for (int tecla : std::initializer_list<int>{ui::vbKeyTab, ui::vbKeyLeft, ui::vbKeyRight, ui::vbKeyF2, ui::vbKeyA, 0})
        EXPECT_FALSE(UtilControles::EsTeclaFinEdicion(tecla)) << tecla;
}
