// The pending-order filter in its three modes: what the boxes give as Whr (each value a literal),
// the boxes after OK, the messages that keep it open, and the type box of the applied mode.
#include "documents/FrmFiltroOCPend.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Keys.h"
#include "support/GtestOperator.h"
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// How Prepara sets up the dialog: Pedido through DesdeVentas, Aplicado through the window title
// alone, Filtro with neither.
enum class Modo { Pedido, Aplicado, Filtro };

// The dialog loaded and activated in the mode, shown so that focus moves.
void Prepara(FrmFiltroOCPend& d, Modo modo) {
    // Both settings go in before Form_Load, which is the step after which the tests find the
    // caption and the type box ready. Between Aplicado and Filtro the title is the only
    // difference, so changing kTituloAplicado or setting it late would turn one mode into the
    // other.
    d.DesdeVentas = modo == Modo::Pedido;
    if (modo == Modo::Aplicado) d.setWindowTitle(FrmFiltroOCPend::kTituloAplicado);
    d.Form_Load();
    // Showing matters for the checks too: in Qt isVisible() stays false for a child until its
    // window is shown, so without this the Aplicado row would fail.
    d.show();
}

TEST(FrmFiltroOCPend, ModesCaptionAndTypeBox) {
    struct Caso {
        Modo modo;
        const char* titulo;
        bool tipoVisible;
        const char* tipo;
    } casos[] = {
        {Modo::Pedido, "Ingrese el pedido buscado", false, ""},
        {Modo::Aplicado, "INGRESE EL NUMERO DE COMPROBANTE APLICADO", true, "FC"},
        {Modo::Filtro, "Filtro de OCs Pendientes", false, ""},
    };
    // A new dialog for each row, so that no title or type text carries over from the mode before.
    for (const Caso& c : casos) {
        FrmFiltroOCPend d;
        Prepara(d, c.modo);
        SCOPED_TRACE(c.titulo);
        EXPECT_EQ(d.windowTitle(), c.titulo);
        EXPECT_EQ(d.TxtFields[3]->isVisible(), c.tipoVisible);
        EXPECT_EQ(d.lblTitulo[0]->isVisible(), c.tipoVisible);
        EXPECT_EQ(d.lblTitulo[1]->isVisible(), c.tipoVisible);
        // The type box starts with "FC" in the applied mode and empty in the other two.
        EXPECT_EQ(d.TxtFields[3]->Text(), c.tipo);
    }
}

// Each clause starts with " and ", so Whr can be appended to a condition that already exists. The
// 13 characters of IDCOMPROBANTE are cut as 4 + 8 + 1: "1", "25", "A" become '0001', '00000025'
// and 'A'. An empty box adds no clause. A number may stand alone, but a point of sale without its
// letter is refused.
TEST(FrmFiltroOCPend, OkGivesTheConditionsOrKeepsTheDialogOpen) {
    const QString kTipo =
        QString::fromUtf8("TIPO DE COMPROBANTE INCORRECTO\r\nPOSIBLES VALORES\r\nFC / ND / TK / TKFC");
    const QString kLetra = QStringLiteral("Debe informar la letra");
    const QString kDigitos =
        QString::fromUtf8("El punto de venta y el número deben ser numéricos y la letra una sola letra");
    // An empty whr and a null one differ: "" means accepted without any condition, as with all
    // boxes empty, while nullptr means refused.
    struct Caso {
        const char* nombre;
        Modo modo;
        const char* suc;
        const char* nro;
        const char* letra;
        const char* tipo;   // nullptr: as the mode leaves it
        const char* whr;    // nullptr: stays open with `mensaje`
        QString mensaje;
        const char* sucDespues;
        const char* nroDespues;
    } casos[] = {
        {"1, 25, A", Modo::Filtro, "1", "25", "A", nullptr,
         " and SUBSTRING(IDCOMPROBANTE,1,4)='0001'  and SUBSTRING(IDCOMPROBANTE,5,8)='00000025'  and "
         "SUBSTRING(IDCOMPROBANTE,13,1)='A' ",
         {}, "0001", "00000025"},
        {"only a number", Modo::Pedido, "", "7", "", nullptr, " and SUBSTRING(IDCOMPROBANTE,5,8)='00000007' ", {}, "",
         "00000007"},
        {"all empty", Modo::Filtro, "", "", "", nullptr, "", {}, "", ""},
        {"point of sale without letter", Modo::Pedido, "1", "", "", nullptr, nullptr, kLetra, "1", ""},
        {"applied invoice", Modo::Aplicado, "1", "12", "a", nullptr,
         " and SUBSTRING(IDCOMPROBANTE,1,4)='0001'  and SUBSTRING(IDCOMPROBANTE,5,8)='00000012'  and "
         "SUBSTRING(IDCOMPROBANTE,13,1)='a' ",
         {}, "0001", "00000012"},
        {"type in lower case", Modo::Aplicado, "1", "12", "A", "fc", nullptr, kTipo, "1", "12"},
        {"unknown type", Modo::Aplicado, "1", "12", "A", "NC", nullptr, kTipo, "1", "12"},
        {"ticket type", Modo::Aplicado, "2", "3", "B", "TKFC", " and SUBSTRING(IDCOMPROBANTE,1,4)='0002'  and "
         "SUBSTRING(IDCOMPROBANTE,5,8)='00000003'  and SUBSTRING(IDCOMPROBANTE,13,1)='B' ", {}, "0002", "00000003"},
        // Typed text never reaches the condition, in any mode.
        {"letters in the number, order search", Modo::Pedido, "", "1' or '1", "", nullptr, nullptr, kDigitos, "",
         "1' or '1"},
        {"letters in the point of sale, applied", Modo::Aplicado, "0x01", "1", "A", nullptr, nullptr, kDigitos, "0x01",
         "1"},
        {"a digit for the letter, plain filter", Modo::Filtro, "1", "1", "7", nullptr, nullptr, kDigitos, "1", "1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testenv::GtestOperator op;
        FrmFiltroOCPend d;
        Prepara(d, c.modo);
        d.TxtFields[0]->SetText(c.suc);
        d.TxtFields[1]->SetText(c.nro);
        d.TxtFields[2]->SetText(c.letra);
        if (c.tipo) d.TxtFields[3]->SetText(c.tipo);
        // The answer is queued before the click, because the message appears while cmdOK_Click is
        // still running.
        if (!c.whr) op.ExpectMsgBox(ui::vbOK, c.mensaje);
        d.cmdOK_Click();
        // Nothing left in the queue proves that the expected message really came up.
        EXPECT_EQ(op.PendingCount(), 0);
        EXPECT_EQ(d.isVisible(), c.whr == nullptr);
        // After a refusal Whr must be empty, so a caller never picks up half a condition.
        EXPECT_EQ(d.Whr.toStdString(), c.whr ? c.whr : "");
        // Accepted boxes show the padded values, "1" as "0001"; refused ones keep what was typed,
        // so the operator can correct it.
        EXPECT_EQ(d.TxtFields[0]->Text(), c.sucDespues);
        EXPECT_EQ(d.TxtFields[1]->Text(), c.nroDespues);
    }
}

// Typed as the cashier does: Enter walks the boxes and closes nothing; Enter on OK accepts.
TEST(FrmFiltroOCPend, EnterWalksTheBoxesUpToOk) {
    testenv::GtestOperator op;
    FrmFiltroOCPend d;
    Prepara(d, Modo::Aplicado);
    d.activateWindow();
    // Keyboard focus follows the active window, so the rest of the test has no meaning until the
    // window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    d.TxtFields[3]->setFocus();
    // The text and Enter go to the dialog's focused control.
    const auto teclea = [&](const QString& texto) {
        // The focused control is read again at each call, so every teclea lands wherever the
        // previous Enter moved the focus.
        QWidget* foco = d.focusWidget();
        ASSERT_NE(foco, nullptr);
        if (!texto.isEmpty()) QTest::keyClicks(foco, texto);
        QTest::keyClick(foco, Qt::Key_Return);
    };
    // Enter on the type box, left at "FC", moves to the point of sale.
    teclea("");
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.focusWidget(), d.TxtFields[0]);
    // These three go to the point of sale, the number and the letter in turn, and the last Enter
    // leaves the focus on OK.
    teclea("5");
    teclea("1");
    teclea("A");
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.focusWidget(), d.cmdOK);
    teclea("");
    EXPECT_FALSE(d.isVisible());
    // Padding has taken place on the way: "5" gives 0005, "1" gives 00000001, and with the letter
    // the three boxes join into the 13 characters of a voucher id.
    EXPECT_EQ(d.TxtFields[0]->Text() + d.TxtFields[1]->Text() + d.TxtFields[2]->Text(), "000500000001A");
}

TEST(FrmFiltroOCPend, EnterFormatsAndCancelEmptiesTheNumber) {
    for (Modo modo : {Modo::Pedido, Modo::Aplicado, Modo::Filtro}) {
        FrmFiltroOCPend d;
        Prepara(d, modo);
        d.TxtFields[1]->SetText("123");
        d.TxtFields[1]->setFocus();
        int enter = ui::vbKeyReturn;
        // The handler is called directly with the box's index, 1 for the number, which is padded
        // to eight digits; index 0 is padded to four. The key is set again before the second call
        // so that it does not depend on what the first one left in the variable.
        d.TxtFields_KeyDown(1, enter);
        EXPECT_EQ(d.TxtFields[1]->Text(), "00000123");
        d.TxtFields[0]->SetText("5");
        enter = ui::vbKeyReturn;
        d.TxtFields_KeyDown(0, enter);
        EXPECT_EQ(d.TxtFields[0]->Text(), "0005");
        // "X", and the title bar's close alike: no condition, the number boxes empty, the type kept.
        d.TxtFields[2]->SetText("A");
        // The applied mode leaves by the title bar and the other two by the button, so both ways
        // out are covered in one loop.
        if (modo == Modo::Aplicado) d.close();
        else d.cmdCancel_Click();
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.Whr, "");
        // Only boxes 0 to 2 are emptied; box 3 is checked apart because it keeps its "FC" in the
        // applied mode.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(d.TxtFields[static_cast<size_t>(i)]->Text(), "");
        EXPECT_EQ(d.TxtFields[3]->Text(), modo == Modo::Aplicado ? "FC" : "");
    }
}

}  // namespace
