// Popup-menu holder: PRespuesta after a chosen and a dismissed popup, items without a handler,
// items that hide the holder, item arrays answering their Tag or trimmed caption, check marks.
#include "common/FrmMenus.h"
#include <QAction>
#include <QMenu>
#include <deque>
#include <gtest/gtest.h>

namespace {

class FrmMenusTest : public ::testing::Test {
protected:
    void SetUp() override { FrmMenus::ReleaseInstance(); }
    void TearDown() override { FrmMenus::ReleaseInstance(); }

    // Pops `menu` with the operator picking the item named `choice` ("" dismisses the menu).
    QString Pop(QMenu* menu, const QString& choice) {
        ScopedPopupChooser chooser([&](QMenu* shown) -> QAction* {
            EXPECT_EQ(shown, menu);
            if (choice.isEmpty()) return nullptr;
            QAction* item = FrmMenus::Instancia().Item(choice);
            EXPECT_NE(item, nullptr) << choice.toStdString();
            return item;
        });
        PopupMenu(menu);
        return FrmMenus::Instancia().PRespuesta;
    }
    QString Pop(const QString& menuName, const QString& choice) {
        return Pop(FrmMenus::Instancia().Menu(menuName), choice);
    }
};

}  // namespace

TEST_F(FrmMenusTest, AnswerSurvivesADismissedPopup) {
    FrmMenus& h = FrmMenus::Instancia();
    ASSERT_NE(h.MNU_CRM, nullptr);
    EXPECT_EQ(h.MNU_CRM_Reimpresion->text(), "Reimprimir Comprobante por Pantalla");
    EXPECT_EQ(Pop(h.MNU_CRM, ""), "") << "first popup after loading, dismissed";
    EXPECT_EQ(Pop(h.MNU_CRM, "MNU_CRM_Reimpresion"), "Reimpresion");
    EXPECT_EQ(Pop(h.MNU_CRM, ""), "Reimpresion") << "a dismissed popup keeps the earlier answer";
    EXPECT_EQ(Pop(h.MNU_CRM, "MNU_CRM_Cancelar_Click"), "");
    EXPECT_EQ(Pop(h.MNU_EmergenteXXVIII, "MNU_EmergenteXXVIICambiaImporte"), "CambiarImporte");
    EXPECT_EQ(Pop(h.MNU_EmergenteXXVIII, "MNU_EmergenteXXVII"), "CambiarImporte") << "a separator does nothing";
    EXPECT_EQ(Pop(h.MNU_EmergenteXXVIII, "MNU_EmergenteXXVIICancelar"), "");
    EXPECT_FALSE(h.isVisible());
}

TEST_F(FrmMenusTest, ItemsWithoutHandlerOrThatOnlyHideKeepTheAnswer) {
    FrmMenus& h = FrmMenus::Instancia();
    EXPECT_EQ(Pop("MNU_EmergenteIV", "MNU_EmergenteIV_EditarSolicitud"), "EditarSolicitud");
    EXPECT_EQ(Pop("MNU_EmergenteIV", "MNU_EmergenteIV_Cancelar"), "EditarSolicitud");

    h.show();
    EXPECT_EQ(Pop("MNU_EmergenteII", "MNU_EmergenteII_Cancelar"), "EditarSolicitud");
    EXPECT_FALSE(h.isVisible()) << "Cancelar of MNU_EmergenteII hides the holder";
    h.show();
    EXPECT_EQ(Pop("mnu_Emergente", "mnu_Emergente_Ejecutar"), "Ejecutar");
    EXPECT_FALSE(h.isVisible());
    h.show();
    EXPECT_EQ(Pop("MNU_EmergenteV", "MNU_EmergenteV_seleccionar_todas"), "seleccionar_todas");
    EXPECT_TRUE(h.isVisible()) << "plain items do not hide the holder";
}

TEST_F(FrmMenusTest, ItemArraysAnswerTagOrTrimmedCaption) {
    FrmMenus& h = FrmMenus::Instancia();
    QAction* tecnico = h.MNU_EmergenteIII_Tecnicos.Load(1);
    tecnico->setText("  Juan Perez  ");
    EXPECT_EQ(h.MNU_EmergenteIII_Tecnicos.Count(), 2);
    // New elements come right after the last one, before Cancelar.
    const QList<QAction*> items = h.Menu("MNU_EmergenteIII")->actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[1], tecnico);

    h.show();
    ScopedPopupChooser pick([&](QMenu*) { return tecnico; });
    PopupMenu(h.Menu("MNU_EmergenteIII"));
    EXPECT_EQ(h.PRespuesta, "Juan Perez");
    EXPECT_FALSE(h.isVisible());

    QAction* campo = h.Mnu_Campo.Load(1);
    MenuItemArray::SetTag(campo, "CodCliente");
    ScopedPopupChooser pickCampo([&](QMenu*) { return campo; });
    PopupMenu(h.Menu("MNU_EmergenteXIII"));
    EXPECT_EQ(h.PRespuesta, "CodCliente");
    EXPECT_EQ(campo->parent(), h.Item("MNU_EmergenteXIII_Campos")->menu());
}

TEST_F(FrmMenusTest, CheckedItemsStayCheckedAndSameKeywordsComeFromDifferentMenus) {
    FrmMenus& h = FrmMenus::Instancia();
    QAction* aprobar = h.Item("MNU_EmergenteVIAprobar");
    ASSERT_NE(aprobar, nullptr);
    for (int click = 0; click < 2; ++click) {
        EXPECT_EQ(Pop("MNU_EmergenteVI", "MNU_EmergenteVIAprobar"), "Aprobar");
        EXPECT_TRUE(aprobar->isChecked());
    }
    EXPECT_EQ(Pop("MNU_EmergenteVI", "MNU_EmergenteVI_AnularActual"), "AnularActual");
    EXPECT_EQ(Pop("MNU_EmergenteVII", "MNU_EmergenteVII_AnularActual"), "AnularActual");
    EXPECT_EQ(Pop("MNU_EmergenteVII", "MNU_EmergenteVII_Contratar"), "Contratar");
}

TEST_F(FrmMenusTest, EveryMenuOfTheSuiteIsThere) {
    FrmMenus& h = FrmMenus::Instancia();
    for (const char* name :
         {"mnu_Emergente", "MNU_EmergenteII", "MNU_EmergenteIII", "MNU_EmergenteIV", "MNU_EmergenteV",
          "MNU_EmergenteVI", "MNU_EmergenteVII", "MNU_EmergenteVIII", "MNU_EmergenteIX", "mnu_EmergenteX",
          "MNU_EmergenteXI", "MNU_EmergenteXII", "MNU_EmergenteXIII", "MNU_EmergenteXIV", "MNU_EmergenteXV",
          "MNU_Emergente_XVI", "MNU_Emergente_XV", "MNU_EmergenteXViIIi", "MNU_EmergenteXXV", "MNU_EmergenteXXVI",
          "MNU_EmergenteXXVIII", "MNU_EmergenteXXIX", "mnu_EmergenteXXXI", "mnu_EmergenteXXX",
          "mnu_emergenteXXXII", "mnu_emergenteXXXIII", "mnu_EmergenteXXXIV", "mnu_EmergenteXXXIIV",
          "mnu_EmergenteZ1", "mnuLorbetI", "mnuEmergenteConcBancarias", "mnuTaverno", "mnu_Reparto",
          "MENU_EMERGENTE_CONSULTA_SALDOS", "MNU_EMERGENTE_COBRANZAS_GLOBALES", "MNU_EMERGENTE_COMANDA_RESERVAS",
          "MNU_CRM"})
        EXPECT_NE(h.Menu(name), nullptr) << name;
    EXPECT_FALSE(h.Item("MNU_Emergente_XV_VerAsiento")->isVisible());
    for (const char* array : {"MNU_EmergenteIII_Tecnicos", "MNU_EmergenteXIMenu", "Mnu_Campo", "MNU_Operador",
                              "MNU_OperadorLogico", "MNU_VentanaPersonalizada"})
        EXPECT_EQ(h.ItemArray(array)->Count(), 1) << array;
    EXPECT_EQ(h.MNU_VentanaPersonalizada(0)->text(), "(Vacio...)");
}
