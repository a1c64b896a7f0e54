// Parameter texts, separated lists, the skin chosen by the INI file and the icon and toolbar
// style of the window set-up.
#include "common/Estilos.h"
#include "common/ModGlobal_Formulario.h"
#include "common/ModGlobal_Globales.h"
#include "common/UtilIni.h"
#include <QToolBar>
#include <QToolButton>
#include <QWidget>
#include <gtest/gtest.h>

using namespace ModGlobal;

TEST(ObtieneParametro, KeysValuesAndTheOpenEnd) {
    struct Caso {
        const char* texto;
        const char* clave;
        const char* esperado;
    };
    // The key is found whatever its case, and the value runs to the next "|". In the @Obs row " a
    // = b " loses its "=" and then its outer blanks, which leaves two blanks between a and b. A
    // key that is not there gives an empty text, not an error.
    const Caso casos[] = {
        {"@TC=FC|@Sucursal=0001|", "@Sucursal", "0001"},
        {"@TC=FC|@Sucursal=0001|", "@tc", "FC"},
        {"@TC=FC|@Sucursal=0001", "@Sucursal", "0001"},   // no closing "|": up to the end
        {"@TC=FC|@Sucursal=0001|", "@Moneda", ""},
        {"@Obs= a = b |", "@Obs", "a  b"},                 // every "=" goes
        {"@EsDescuentoFinanciero=SI", "@ESDESCUENTOFINANCIERO", "SI"},
        {"", "@TC", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ObtieneParametro(c.texto, c.clave), QString::fromUtf8(c.esperado)) << c.texto << " / " << c.clave;
}

TEST(ObtieneElemento, ElementsByNumber) {
    struct Caso {
        const char* texto;
        long numero;
        const char* separador;
        const char* esperado;
    };
    // Elements count from 1 and come back trimmed; 0, negative numbers and numbers past the end
    // give an empty text. An empty element still takes a number, so in "x,,z" the z is the third.
    // The separator ignores case ("Y" splits like "y"), and an empty separator makes the whole
    // text element 1.
    const Caso casos[] = {
        {"a, b ,c", 1, ",", "a"},   {"a, b ,c", 2, ",", "b"},  {"a, b ,c", 3, ",", "c"},
        {"a, b ,c", 4, ",", ""},    {"a, b ,c,", 4, ",", ""},  {"a, b ,c,", 3, ",", "c"},
        {"a, b ,c", 0, ",", ""},    {"a, b ,c", -1, ",", ""},  {"", 1, ",", ""},
        {" solo ", 1, ",", "solo"}, {"1 Y 2 y 3", 3, "y", "3"}, {"x,,z", 2, ",", ""},
        {"x,,z", 3, ",", "z"},      {"abc", 1, "", "abc"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ObtieneElemento(c.texto, c.numero, c.separador), QString::fromUtf8(c.esperado))
            << c.texto << " #" << c.numero;
}

TEST(AplicaSkin, StyleNumbersChooseTheSkin) {
    EXPECT_EQ(EligeSkin("1").Ruta, "Styles\\Vista.cjstyles");
    EXPECT_EQ(EligeSkin("2").Ruta, "Styles\\WinXP.Luna.cjstyles");
    EXPECT_EQ(EligeSkin("3").Ruta, "Styles\\WinXP.Royale.cjstyles");
    EXPECT_EQ(EligeSkin("4").Ruta, "Styles\\iTunes");
    EXPECT_EQ(EligeSkin("4").Ini, "Normalitunes.ini");
    // Texts outside 1 to 4, whether numeric or not, fall back to the Office2007 skin, which
    // carries no INI name.
    for (const char* otro : {"7", "abc", "0", ""}) {
        EXPECT_EQ(EligeSkin(otro).Ruta, "Styles\\Office2007.cjstyles") << otro;
        EXPECT_TRUE(EligeSkin(otro).Ini.isEmpty());
    }
    // Every path the choice gives has a sheet of its own.
    QStringList hojas;
    // "5" stands for the fallback here, so the loop covers all five paths. Each sheet is compared
    // with the earlier ones before it is added to the list.
    for (const char* v : {"1", "2", "3", "4", "5"}) {
        const QString hoja = Estilos::HojaDeEstilo(EligeSkin(v).Ruta);
        EXPECT_FALSE(hoja.isEmpty()) << v;
        EXPECT_FALSE(hojas.contains(hoja)) << v;
        hojas << hoja;
    }
    EXPECT_TRUE(Estilos::HojaDeEstilo("Styles\\NoExiste.cjstyles").isEmpty());
}

TEST(AplicaSkin, TheIniSectionOfUserAndDatabase) {
    // User and database are put in capitals, while the ending "Styles" keeps its case.
    EXPECT_EQ(SeccionSkin("caja1", "ventas"), "CAJA1_VENTASStyles");
    // No key: the default skin.
    EXPECT_EQ(SkinDeUsuario("sinclave", "ventas").Ruta, "Styles\\iTunes");
    // The section is written in the form SeccionSkin builds, so "Ventas" and "ventas" both reach
    // it. If the write fails the test stops, because the reads after it would prove nothing.
    ASSERT_TRUE(UtilIni().Escribe("ZM000pr.INI", "CAJA7_VENTASStyles", "Styles", "2"));
    EXPECT_EQ(SkinDeUsuario("caja7", "Ventas").Ruta, "Styles\\WinXP.Luna.cjstyles");
    ASSERT_TRUE(UtilIni().Escribe("ZM000pr.INI", "CAJA7_VENTASStyles", "Styles", "7"));
    // A stored number that is not known gives Office2007, whereas a missing key gives iTunes.
    EXPECT_EQ(SkinDeUsuario("caja7", "ventas").Ruta, "Styles\\Office2007.cjstyles");
}

TEST(AplicaSkin, SkinObjectLoadsAndAppliesItsSheet) {
    QWidget ventana;
    // The skin is a child of the window, which deletes it; it must not be deleted here as well.
    auto* skin = new SkinFramework(&ventana);
    EXPECT_EQ(skin->objectName(), "SkinFramework1");
    EXPECT_FALSE(skin->LoadSkin("C:/x/Styles\\Nada.cjstyles", ""));
    // The folder in front of "Styles" does not stop the match, so full paths work too. The sheet
    // has to be loaded before ApplyWindow can put it on a window.
    EXPECT_TRUE(skin->LoadSkin("/programa/Styles\\iTunes", "Normalitunes.ini"));
    skin->ApplyWindow(&ventana);
    EXPECT_EQ(ventana.styleSheet(), skin->Hoja());
}

namespace configura_test {
// Q_OBJECT gives each class its own name in the meta-object; without it both would report QWidget.
// The reported name includes the namespace, as in configura_test::FrmMDI. Because the macro stands
// in a .cpp file, the .moc include at the end is needed.
class FrmMDI : public QWidget {
    Q_OBJECT
};
class FrmComun : public QWidget {
    Q_OBJECT
};
}  // namespace configura_test
using configura_test::FrmComun;
using configura_test::FrmMDI;

namespace {

// Builds a window with the three toolbars the set-up styles.
template <class W>
void ConBarras(W& ventana) {
    for (const char* nombre : {"UtilVq1", "TBarRep1", "Util0011"}) {
        auto* barra = new QToolBar(&ventana);
        barra->setObjectName(nombre);
        // Adding an action makes the toolbar create a QToolButton, which the style test then looks
        // for among its children.
        barra->addAction("Grabar");
    }
}
}  // namespace

TEST(ConfiguraFormulario, ToolbarStyleExceptOnTheMainFrame) {
    // gFlatToolbars is a global, so its value is kept and put back at the end. The checks between
    // are EXPECT, which do not leave the test, so that last line is reached.
    const double antes = gFlatToolbars;
    gFlatToolbars = 0;
    FrmComun comun;
    ConBarras(comun);
    FrmMDI mdi;
    ConBarras(mdi);
    ConfiguraFormulario(&comun);
    ConfiguraFormulario(&mdi);
    for (QToolBar* barra : comun.findChildren<QToolBar*>()) {
        EXPECT_EQ(barra->property("StyleBar").toDouble(), 0.0);
        // QToolBar creates its buttons with autoRaise on, so finding it off shows that the set-up
        // reached them.
        for (QToolButton* b : barra->findChildren<QToolButton*>()) EXPECT_FALSE(b->autoRaise());
    }
    // A dynamic property that was never set reads as an invalid QVariant, which tells "not
    // touched" apart from a stored 0.
    for (QToolBar* barra : mdi.findChildren<QToolBar*>()) EXPECT_FALSE(barra->property("StyleBar").isValid());
    ConfiguraFormulario(nullptr);   // nothing to do, nothing thrown
    gFlatToolbars = antes;
}

#include "ModGlobal_Formulario_test.moc"
