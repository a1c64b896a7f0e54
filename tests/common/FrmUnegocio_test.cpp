// The business-unit dialog on the fixture: the units a user sees, the cash boxes of the chosen
// unit with the user's own first, and the points of sale of the voucher type (electronic ones
// only in electronic-invoice mode).
#include "FormsFixture.h"
#include "common/FrmUnegocio.h"
#include "common/ModGlobal_Globales.h"
#include "support/Shots.h"
#include "support/SchemaFixture.h"
#include <QPushButton>
#include <algorithm>

using namespace ModGlobal;

namespace {

QStringList Items(const ui::ComboBox& c) {
    QStringList items;
    for (int i = 0; i < c.ListCount(); ++i) items << c.List(i);
    return items;
}

QStringList Ordenados(QStringList l) {
    std::sort(l.begin(), l.end());
    return l;
}

class UnegocioTest : public formstest::FormsDbTest {
protected:
    testenv::GtestOperator op;
};

}  // namespace

TEST_F(UnegocioTest, UserWithoutCentralRightSeesOwnUnitAndBox) {
    gUsuarioLogeado = "cajero";
    FrmUnegocio f;
    f.TCpte = "FC";
    f.Form_Load();
    EXPECT_EQ(Items(*f.cboUnegocio), QStringList{"   2 Sucursal Norte"});
    EXPECT_EQ(Items(*f.cboCaja), QStringList{"   3 Caja norte"});
    EXPECT_EQ(Ordenados(Items(*f.CboPDV)), (QStringList{"0005", "0006"}));
    testenv::Foto(f, "FrmUnegocio");

    f.cboUnegocio->SetListIndex(0, true);   // the operator's click
    EXPECT_EQ(Items(*f.cboCaja), (QStringList{"   3 Caja norte", "   4 Caja norte 2"}));

    f.cboCaja->SetListIndex(1);
    op.ExpectShowModalWith("FrmUnegocio", [](QWidget* w) {
        static_cast<FrmUnegocio*>(w)->cmdSiguiente->click();
        return static_cast<FrmUnegocio*>(w)->result();
    });
    EXPECT_EQ(f.Muestra(), QDialog::Accepted);
    EXPECT_EQ(gCaja, "   4");
    EXPECT_EQ(gUNegocio, "   2");
}

TEST_F(UnegocioTest, CentralAdministratorSeesEveryUnit) {
    gUsuarioLogeado = "jefa";
    FrmUnegocio f;
    f.TCpte = " FC ";
    f.Form_Load();
    EXPECT_EQ(Items(*f.cboUnegocio), (QStringList{"   1 Casa central", "   2 Sucursal Norte", "   3 Depósito Sur"}));
    // The unit's boxes in code order with the user's own moved to the top.
    EXPECT_EQ(Items(*f.cboCaja), (QStringList{"   2 Caja rápida", "   1 Caja mostrador"}));
    // Stored as 3, offered as 0003; the row without a unit counts for every unit.
    EXPECT_EQ(Ordenados(Items(*f.CboPDV)), (QStringList{"0003", "0005", "0007"}));

    f.cboUnegocio->SetListIndex(2, true);
    EXPECT_TRUE(Items(*f.cboCaja).isEmpty());
    EXPECT_EQ(Items(*f.CboPDV), QStringList{"0005"});
    f.cmdSiguiente_Click();
    EXPECT_EQ(gCaja, "");
    EXPECT_EQ(gUNegocio, "   3");
}

TEST_F(UnegocioTest, ElectronicModeOffersOnlyElectronicPointsOfSale) {
    QString sql = testdb::Configuracion("PV_eFactura3", " 0007 ", testdb::Escritura::TalCual);
    gDB->EjecutaConsultaSQL(sql);
    gUsuarioLogeado = "jefa";
    FrmUnegocio f;
    f.TCpte = "FC";
    f.eFAC = true;
    f.Form_Load();
    // 0007 by setting, 0005 because a unit has it as its point of sale, 0003 by neither.
    EXPECT_EQ(Ordenados(Items(*f.CboPDV)), (QStringList{"0005", "0007"}));
}
