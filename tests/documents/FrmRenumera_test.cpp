// The renumbering window offscreen with a recording stand-in for the move: the run over a range
// of numbers, the single run's end message under each program name, a click during a run, the
// boxes' formats on leaving them and the pro-forma to invoice shortcut.
#include "documents/FrmRenumera.h"
#include "platform/ui/Controls.h"
#include "support/GtestOperator.h"
#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Drives the renumbering window through its boxes and its button handler, with a recorder standing
// in for the move. The window hands the recorder the key of each move, source first and
// destination after, and the recorder logs it in llamadas and the range flag in enRango. The
// alMover hook runs inside the move, which lets a test look at the window or click again while a
// run is going on. Both lists grow across runs on the same fixture, so a test that runs twice
// clears them in between.
class FrmRenumeraTest : public ::testing::Test {
protected:
    FrmRenumeraTest() {
        f.SetMover([this](RenumeraCpte& s, const QStringList& k) {
            llamadas << k.join(" ");
            enRango << s.entradas.EnRango;
            // Tests that set no hook leave alMover empty, and calling an empty std::function
            // throws.
            if (alMover) alMover();
        });
    }
    void Pone(const char* campo, const QString& texto) { f.Campo(campo)->SetText(texto); }
    QString Texto(const char* campo) { return f.Campo(campo)->Text(); }
    // The application name is global to the process, so the destructor puts the old one back even
    // when an assertion leaves the scope early.
    struct Nombre {
        explicit Nombre(const QString& n) : antes(QCoreApplication::applicationName()) {
            QCoreApplication::setApplicationName(n);
        }
        ~Nombre() { QCoreApplication::setApplicationName(antes); }
        QString antes;
    };
    FrmRenumera f;
    QStringList llamadas;
    QList<bool> enRango;
    std::function<void()> alMover;
};

TEST_F(FrmRenumeraTest, ARangeMovesEachNumberToTheNextDestination) {
    testenv::GtestOperator op;
    for (auto [c, t] : {std::pair{"TC", "FC"}, {"SUC", "0001"}, {"NRO", "5"}, {"LETRA", "B"}, {"NROHASTA", "7"},
                        {"SUC_D", "0002"}, {"NRO_D", "20"}, {"LETRA_D", "B"}})
        Pone(c, t);
    op.ExpectMsgBox(ui::vbOK, "PROCESO FINALIZADO");
    // A click while the run goes on starts nothing, and the buttons are off meanwhile.
    alMover = [&] {
        EXPECT_FALSE(f.Command1->isEnabled());
        EXPECT_FALSE(f.Campo("NRO")->isEnabled());
        // Calling the handler directly gets past the disabled button, so the three moves logged
        // below show that the handler itself refuses a second run.
        f.Command1_Click();
    };
    f.Command1_Click();
    EXPECT_EQ(llamadas, (QStringList{"FC 0001 00000005 B 0002 00000020 B", "FC 0001 00000006 B 0002 00000021 B",
                                     "FC 0001 00000007 B 0002 00000022 B"}));
    EXPECT_EQ(enRango, (QList<bool>{true, true, true}));
    // The boxes stop on the last number moved, 7 and 22, not one past it, and without the zeros
    // the keys carry.
    EXPECT_EQ(Texto("NRO"), "7");
    EXPECT_EQ(Texto("NRO_D"), "22");
    EXPECT_TRUE(f.Command1->isEnabled());
    EXPECT_TRUE(f.Campo("NRO")->isEnabled());

    llamadas.clear();
    alMover = nullptr;
    // An end below the start, 5 to 3, moves nothing but still finishes with the message.
    Pone("NRO", "5");
    Pone("NROHASTA", "3");
    op.ExpectMsgBox(ui::vbOK, "PROCESO FINALIZADO");
    f.Command1_Click();
    EXPECT_EQ(llamadas, QStringList{});
}

TEST_F(FrmRenumeraTest, ASingleRunEndsWithItsMessageOnlyInTheRenumberingProgram) {
    for (auto [c, t] : {std::pair{"TC", "FC"}, {"SUC", "1"}, {"NRO", "12"}, {"LETRA", "B"}, {"SUC_D", "3"},
                        {"NRO_D", "12"}, {"LETRA_D", "B"}})
        Pone(c, t);
    // Both names give the same move; the end message is expected only under the one starting with
    // "re_".
    for (const char* programa : {"KR_V_MV_VENTAS", "re_zivuzorezevi"}) {
        SCOPED_TRACE(programa);
        testenv::GtestOperator op;
        const bool renumeracion = QString(programa).startsWith("re_");
        if (renumeracion) op.ExpectMsgBox(ui::vbOK, "PROCESO FINALIZADO");
        Nombre n(programa);
        llamadas.clear();
        f.Command1_Click();
        EXPECT_EQ(llamadas, QStringList{"FC 0001 00000012 B 0003 00000012 B"});
        EXPECT_EQ(enRango, QList<bool>{false});
        enRango.clear();
    }
    // Enter on the focused button presses it, as a click does.
    llamadas.clear();
    QTest::keyClick(f.Command1, Qt::Key_Return);
    EXPECT_EQ(llamadas.size(), 1);
}

TEST_F(FrmRenumeraTest, LeavingABoxAndTheInvoiceShortcut) {
    Pone("NRO", "12");
    Pone("SUC", "3");
    Pone("NROHASTA", "9");
    Pone("TC", "fp");
    for (const char* c : {"NRO", "SUC", "NROHASTA"}) f.TxtFields_LostFocus(f.Campo(c)->property("Index").toInt());
    EXPECT_EQ(Texto("NRO") + " " + Texto("SUC") + " " + Texto("NROHASTA"), "00000012 0003 9");
    EXPECT_TRUE(f.ChkElectronica->isEnabled());
    Pone("TC_D", "NC");
    // Focus on box 7 copies the source type over the destination's NC, in lower case as typed.
    f.TxtFields_GotFocus(7);
    EXPECT_EQ(Texto("TC_D"), "fp");

    for (int respuesta : {ui::vbNo, ui::vbYes}) {
        SCOPED_TRACE(respuesta);
        testenv::GtestOperator op;
        op.ExpectMsgBox(respuesta, "DESEA GENERAR UNA FACTURA ELECTRONICA DEL COMPROBANTE?");
        for (auto [c, t] : {std::pair{"TC_D", "FP"}, {"SUC_D", "0002"}, {"NRO_D", "00000007"}, {"LETRA_D", "X"}})
            Pone(c, t);
        f.ChkElectronica->SetValue(ui::vbChecked, true);
        // The box unchecks itself after either answer, which lets the second pass check it again.
        // Yes sets FC and empties the other three destination boxes; No leaves all four alone.
        EXPECT_EQ(f.ChkElectronica->Value(), ui::vbUnchecked);
        const QString destino = Texto("TC_D") + "|" + Texto("SUC_D") + "|" + Texto("NRO_D") + "|" + Texto("LETRA_D");
        EXPECT_EQ(destino, respuesta == ui::vbYes ? "FC|||" : "FP|0002|00000007|X");
    }
    Pone("TC", "FC");
    f.TxtFields_LostFocus(0);
    EXPECT_FALSE(f.ChkElectronica->isEnabled());
}

}  // namespace
