// The load-filter dialog: what the operator typed becomes a condition of literals whatever it
// holds (an apostrophe, "where", "IDRUBRO"), the category column as the caller names it; the
// special mode takes whole numbers only and refuses anything else without closing.
#include "documents/FrmFiltrosCarga.h"
#include <QFrame>
#include <QPushButton>
#include "platform/ui/Controls.h"
#include "support/GtestOperator.h"
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

TEST(FrmFiltrosCarga, CodesBecomeLiteralsInTheirStoredForm) {
    FiltrosCarga f;
    EXPECT_EQ(CondicionFiltrosCarga(f, "IdRubro"), "");
    f.Familias = {"01", "O'Higgins"};
    f.Marcas = {"1"};
    f.Proveedores = {"5 where 1=1"};
    f.Rubros = {"IDRUBRO"};
    f.Articulos = {"1001"};
    f.SinComodato = true;
    EXPECT_EQ(CondicionFiltrosCarga(f, "IdRubro"),
              "idfamilia in ('01','O''Higgins') and IdTipo in ('   1') and CUENTAPROVEEDOR in ('5 where 1=1') and "
              "IdRubro in ('IDRUBRO') and IdArticulo in ('                     1001') and "
              "(EnComodato = 0 or EnComodato is null)");
    FiltrosCarga r;
    r.Rubros = {"2", "IDRUBRO"};
    EXPECT_EQ(CondicionFiltrosCarga(r, "RUBRO"), "RUBRO in ('   2','IDRUBRO')");
    EXPECT_EQ(ListaDeCodigos(" a , ,b,"), QStringList({"a", "b"}));
}

TEST(FrmFiltrosCarga, NormalModeKeepsTheListsAndWhere) {
    FrmFiltrosCarga d;
    d.SinComodato = true;
    d.FiltrosFamilias = true;
    d.Form_Load();
    EXPECT_FALSE(d.cmdProponer->isHidden());
    d.TxtFields[0]->SetText(" 01, 02 ");
    d.TxtFields[3]->SetText("it's");
    d.cmdProponer_Click();
    EXPECT_FALSE(d.Cancelar);
    EXPECT_TRUE(d.FiltrosFamilias);
    EXPECT_EQ(d.Filtros.Familias, QStringList({"01", "02"}));
    EXPECT_EQ(d.Where, " where idfamilia in ('01','02') and IdRubro in ('it''s') and (EnComodato = 0 or EnComodato is null)");

    FrmFiltrosCarga c;
    c.FiltrosFamilias = true;
    c.Form_Load();
    c.cmdCancelar_Click();
    EXPECT_TRUE(c.Cancelar);
    EXPECT_FALSE(c.FiltrosFamilias);
    EXPECT_EQ(c.Where, "");
}

TEST(FrmFiltrosCarga, SpecialModeTakesWholeNumbersOnly) {
    testenv::GtestOperator op;
    FrmFiltrosCarga d;
    d.FiltroEspecial = true;
    d.EspecialName = "IdFormPedido";
    d.Form_Load();
    d.show();
    EXPECT_TRUE(d.FrmEspecial->isVisible());
    for (const char* malo : {"1,a", "1,,2", "1.5", "-2", "3 4"}) {
        op.ExpectMsgBox(ui::vbOK, QString::fromUtf8("Ingrese números de toma de pedidos enteros, separados por comas."));
        d.TxtEspecial->SetText(malo);
        d.cmdAceptar_Click();
        EXPECT_TRUE(d.isVisible()) << malo;
        EXPECT_EQ(d.Where, "") << malo;
        EXPECT_TRUE(d.Numeros.isEmpty()) << malo;
    }
    d.TxtEspecial->SetText(" 1, 02 ");
    d.cmdAceptar_Click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.Numeros, QList<qint64>({1, 2}));
    EXPECT_EQ(d.Where, " where IdFormPedido in (1,2) ");
}

}  // namespace
