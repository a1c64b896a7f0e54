// The scripted operator: answers in order, records prompts, refuses what it was not told.
#include "support/GtestOperator.h"
#include "platform/ui/ScriptedOperator.h"
#include <QWidget>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace ui;

TEST(ScriptedOperator, AnswersInOrderAndRecordsPrompts) {
    ScriptedOperator op;
    ScopedOperator scope(op);
    op.ExpectMsgBox(vbYes, "¿Graba").ExpectInputBox("12", "Cantidad").ExpectErrorDialog(vbRetry, "(3709)")
        .ExpectShowModal(1, "FrmCuotas");

    EXPECT_EQ(MsgBox("¿Graba el comprobante?", vbYesNo + vbQuestion, "Ventas"), vbYes);
    EXPECT_EQ(InputBox("Cantidad:", "Pesaje", "1"), "12");
    vb::VbError err(3709, " Conexión perdida ", "Proveedor");
    EXPECT_EQ(Op().ErrorDialog(err, kErrorDialogButtons, "Cfg", "Proveedor - Cfg Aviso al operador!!! "), vbRetry);
    bool ran = false;
    EXPECT_EQ(Op().ShowModal("FrmCuotas", nullptr, [&] { ran = true; return 7; }), 1);
    EXPECT_FALSE(ran);

    ASSERT_EQ(op.Seen().size(), 4u);
    EXPECT_EQ(op.Seen()[0].style, vbYesNo + vbQuestion);
    EXPECT_EQ(op.Seen()[0].title, "Ventas");
    EXPECT_EQ(op.Seen()[2].prompt, "Ha ocurrido el Siguiente Error (3709) Conexión perdida");
    EXPECT_EQ(op.Seen()[2].routine, "Cfg");
    EXPECT_EQ(op.Seen()[2].style, vbAbortRetryIgnore | vbCritical);
    EXPECT_EQ(op.Seen()[3].prompt, "FrmCuotas");
    EXPECT_TRUE(op.CheckAllConsumed());
}

TEST(ScriptedOperator, RunsTheFormOrLetsTheTestActOnIt) {
    ScriptedOperator op;
    QWidget form;
    op.ExpectShowModalRun("FrmA").ExpectShowModalWith("FrmB", [&](QWidget* f) {
        EXPECT_EQ(f, &form);
        return 5;
    });
    EXPECT_EQ(op.ShowModal("FrmA", &form, [] { return 42; }), 42);
    EXPECT_EQ(op.ShowModal("FrmB", &form, [] { return 42; }), 5);
}

TEST(ScriptedOperator, UnexpectedPromptFails) {
    // Default handler throws; nothing queued, a wrong kind, and a text that does not match.
    ScriptedOperator op;
    EXPECT_THROW(op.MsgBox("¿Sale?"), std::logic_error);
    op.ExpectInputBox("x");
    EXPECT_THROW(op.MsgBox("¿Sale?"), std::logic_error);
    EXPECT_EQ(op.PendingCount(), 1);  // the expectation is still waiting
    op.Reset();
    op.ExpectMsgBox(vbOK, "Stock");
    EXPECT_THROW(op.MsgBox("Precio cero"), std::logic_error);
    EXPECT_EQ(op.Seen().size(), 1u);
}

TEST(ScriptedOperator, UnexpectedPromptAnswersNoButtonWhenHandlerReturns) {
    ScriptedOperator op;
    QStringList failures;
    op.SetFailureHandler([&](const QString& m) { failures << m; });
    EXPECT_EQ(op.ErrorDialog(vb::VbError(5, "x"), kErrorDialogButtons, "R", "T"), 0);
    EXPECT_EQ(op.InputBox("¿Cuánto?"), QString());
    ASSERT_EQ(failures.size(), 2);
    EXPECT_TRUE(failures[0].contains("Ha ocurrido el Siguiente Error (5) x")) << failures[0].toStdString();
}

TEST(ScriptedOperator, ReportsUnconsumedExpectations) {
    ScriptedOperator op;
    QStringList failures;
    op.SetFailureHandler([&](const QString& m) { failures << m; });
    op.ExpectMsgBox(vbOK, "Grabado").ExpectShowModal(1, "FrmTotales");
    EXPECT_EQ(op.MsgBox("Comprobante Grabado"), vbOK);
    EXPECT_FALSE(op.CheckAllConsumed());
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].contains("ShowModal containing \"FrmTotales\"")) << failures[0].toStdString();
}

TEST(ScriptedOperator, GtestAdaptorTurnsSurprisesIntoFailures) {
    EXPECT_NONFATAL_FAILURE(
        {
            testenv::GtestOperator op;
            MsgBox("nadie lo esperaba");
        },
        "unexpected prompt");
    EXPECT_NONFATAL_FAILURE(
        {
            testenv::GtestOperator op;
            op.ExpectMsgBox(vbOK);
        },
        "never shown");
}

TEST(ScriptedOperator, ScopeRestoresThePreviousOperator) {
    Operator* before = InstalledOperator();
    {
        ScriptedOperator outer, inner;
        ScopedOperator a(outer);
        {
            ScopedOperator b(inner);
            EXPECT_EQ(&Op(), &inner);
        }
        EXPECT_EQ(&Op(), &outer);
    }
    EXPECT_EQ(InstalledOperator(), before);
}
