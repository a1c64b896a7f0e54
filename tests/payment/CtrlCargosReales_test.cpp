// The real-charges window: the pending charges of the account listed (null balance shows the
// amount, a zero balance is left out), the right-button menu only on a ticked item, the lower
// amount asked and a larger one refused, Aceptar and Escape keeping the ticked charges in order.
#include "common/FrmMenus.h"
#include "payment/FrmCtrlCargosReales.h"
#include "payment/TotalesVentanaFixture.h"
#include "support/Shots.h"
#include <QAction>
#include <QMenu>
#include <QTreeWidget>

using namespace totalesventana;

namespace {

// Drives the form through its own handlers and reads the list widget back. The form is already
// loaded for one account when a test body starts.
class CargosRealesTest : public VentanaTest {
protected:
    void SetUp() override {
        VentanaTest::SetUp();
        // Four rows, two of them fit to list: a balance of 30000 under an amount of 45000 and a
        // null balance. The other two are a zero balance and a charge of another account, 4.9.92.
        Sql("DELETE FROM V_MV_CARGOSAPLICADOS\n"
            "INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION) VALUES ('4.9.91', 'Cliente Uno')\n"
            "INSERT INTO V_MV_CARGOSAPLICADOS (CUENTA, Matricula, fecha, concepto, Importe, SALDO, Observaciones) "
            "VALUES ('4.9.91', ' AB123CD ', '20261102', 'Service', 45000, 30000, 'nota')\n"
            "INSERT INTO V_MV_CARGOSAPLICADOS (CUENTA, Matricula, fecha, concepto, Importe, SALDO, Observaciones) "
            "VALUES ('4.9.91', NULL, '20261103', 'Lavado', 1500, NULL, NULL)\n"
            "INSERT INTO V_MV_CARGOSAPLICADOS (CUENTA, Matricula, fecha, concepto, Importe, SALDO, Observaciones) "
            "VALUES ('4.9.91', NULL, '20261104', 'Pagado', 800, 0, NULL)\n"
            "INSERT INTO V_MV_CARGOSAPLICADOS (CUENTA, Matricula, fecha, concepto, Importe, SALDO, Observaciones) "
            "VALUES ('4.9.92', NULL, '20261104', 'Otro', 800, 800, NULL)\n");
        f = std::make_unique<FrmCtrlCargosReales>();
        // The account goes in before Form_Load, which builds the heading and the list from it, so
        // the rows above must exist by then too.
        f->Cliente = "4.9.91";
        f->Form_Load();
    }
    void TearDown() override {
        // The form is destroyed before the shared menu instance and the base fixture are taken
        // down, the reverse of the set-up.
        f.reset();
        FrmMenus::ReleaseInstance();
        VentanaTest::TearDown();
    }
    QTreeWidgetItem* Item(int i) const { return f->ListView1->topLevelItem(i); }
    void Elige(int i) {
        // Current and selected are separate states in Qt, so both are set. The menu test later
        // clears the selection alone.
        f->ListView1->setCurrentItem(Item(i));
        Item(i)->setSelected(true);
    }
    std::unique_ptr<FrmCtrlCargosReales> f;
};

}  // namespace

TEST_F(CargosRealesTest, Lista) {
    EXPECT_EQ(f->Label1->Caption(), "4.9.91 Cliente Uno");
    ASSERT_EQ(f->ListView1->topLevelItemCount(), 2) << "a zero balance is not listed";
    EXPECT_EQ(f->ListView1->headerItem()->text(3), "Importe Pendiente");
    EXPECT_EQ(Item(0)->text(1), "AB123CD");
    EXPECT_EQ(Item(0)->text(2), "Service");
    EXPECT_EQ(Item(0)->text(3).trimmed(), "30000,00");
    // The amount is padded to a fixed width: "30000,00" has 8 characters and gets 7 blanks. Hence
    // the trimmed() in the other comparisons.
    EXPECT_EQ(Item(0)->text(3).size(), 15);
    EXPECT_EQ(Item(0)->text(4), "nota");
    EXPECT_EQ(Item(1)->text(3).trimmed(), "1500,00") << "a null balance shows the amount";
    EXPECT_EQ(Item(1)->text(1), "");
    // The charge's id travels hidden in the first column as text after a "D", and Aceptar turns it
    // back into a number.
    EXPECT_TRUE(Item(0)->data(0, Qt::UserRole).toString().startsWith("D"));
    EXPECT_TRUE(testenv::Foto(*f, "FrmCtrlCargosReales", false));
    EXPECT_EQ(f->LblMensaje->Caption(),
              "Puede modifcar el Importe a Aplicar, seleccionandolo con el boton derecho del mouse...");
}

TEST_F(CargosRealesTest, MenuYCambioDeImporte) {
    testenv::GtestOperator op;
    int menus = 0;
    // Answers each popup with its first action and counts it, so `menus` tells whether a menu was
    // opened at all.
    ScopedPopupChooser elige([&menus](QMenu* m) {
        ++menus;
        return m->actions().value(0);   // "Aplicar"
    });
    // Unticked: no menu; left button: no menu.
    Elige(0);
    f->ListView1_MouseDown(2);
    EXPECT_EQ(menus, 0);
    Item(0)->setCheckState(0, Qt::Checked);
    f->ListView1_MouseDown(1);
    EXPECT_EQ(menus, 0);
    // A larger amount: the message, the pending amount kept.
    op.ExpectInputBox("40000", "Ingrese el Nuevo Importe debe ser Menor o Igual a ");
    // 40000 is below the charge's amount of 45000 but above its balance of 30000, so the refusal
    // shows that the balance is the limit. Both answers are queued before the click because the
    // prompts come up inside it.
    op.ExpectMsgBox(ui::vbOK, "El Importe debe ser menor o igual al Importe original");
    f->ListView1_MouseDown(2);
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(op.LastSeen().title, "Cambio de Importe");
    EXPECT_EQ(Item(0)->text(3).trimmed(), "30000,00");
    // Zero, negative, cancelled: unchanged.
    for (const char* t : {"0", "-5", ""}) {
        op.ExpectInputBox(t);
        // Called directly, without the menu, so these three rounds do not add to `menus`.
        f->CambiaImporte();
        EXPECT_EQ(Item(0)->text(3).trimmed(), "30000,00") << t;
    }
    // A lower amount.
    op.ExpectInputBox("12500,5");
    f->ListView1_MouseDown(2);
    // The typed "12500,5" is rewritten with two decimals and padded again to 15 characters.
    EXPECT_EQ(Item(0)->text(3).trimmed(), "12500,50");
    EXPECT_EQ(Item(0)->text(3).size(), 15);
    // Without a selection nothing happens.
    f->ListView1->clearSelection();
    f->ListView1_MouseDown(2);
    // Two menus in all: one for the refused 40000 and one for 12500,5. The click without a
    // selection opened none.
    EXPECT_EQ(menus, 2);
}

TEST_F(CargosRealesTest, AceptarYEscape) {
    testenv::GtestOperator op;
    f->CmdAceptar_Click();
    ASSERT_EQ(FrmCtrlCargosReales::CargosAplicar.size(), 1u) << "nothing ticked: the empty record only";
    Item(0)->setCheckState(0, Qt::Checked);
    Item(1)->setCheckState(0, Qt::Checked);
    // The applied amount is taken from the text of the column: this charge comes out as 1000
    // although its row says 1500.
    Item(1)->setText(3, "        1000,00");
    f->reject();   // Escape accepts
    const auto& c = FrmCtrlCargosReales::CargosAplicar;
    // Two charges and the closing empty record. The list is rebuilt on acceptance, or the record
    // left by the first Aceptar would make four.
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0].Importe, M("30000"));
    EXPECT_EQ(c[1].Importe, M("1000"));
    EXPECT_LT(c[0].Id, c[1].Id);
    EXPECT_EQ(c[2].Id, 0);
    EXPECT_EQ(c[2].Importe, Currency());
    // An id beyond 16 bits: the conversion error to the dialog.
    Item(0)->setData(0, Qt::UserRole, "D70000");
    op.ExpectErrorDialog(ui::vbAbort, "");
    f->CmdAceptar_Click();
    EXPECT_EQ(op.LastSeen().kind, ui::PromptKind::ErrorDialog);
}
