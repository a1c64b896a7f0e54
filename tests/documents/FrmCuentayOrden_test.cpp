// The load filters of an invoice on behalf of a supplier on the demo shop of each engine: the
// boxes' colours and the box the lookup works on, the lookups by tag with their cancelled cases,
// Enter after each, and Accept's date check with the joined lists.
#include "DialogosFixture.h"
#include "common/FrmCalendario.h"
#include "documents/FrmCuentayOrden.h"
#include "lookup/Lib_FrmCons3.h"
#include "platform/ui/Controls.h"
#include "support/DemoEngineFixture.h"
#include "support/GtestOperator.h"
#include <QApplication>
#include <QCalendarWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using dialogostest::Elige;

// The next check-box list: the rows holding a text of `tildados` ticked, then accepted (or
// cancelled).
void Tilda(testenv::GtestOperator& op, QStringList tildados, bool acepta = true) {
    // The handler runs later, when the lookup opens the list, so the lambda captures by value:
    // `tildados` and `acepta` are gone by the time it is called.
    op.ExpectShowModalWith("Lib_FrmCons3", [=](QWidget* f) {
        auto& d = *qobject_cast<Lib_FrmCons3*>(f);
        // Rows and columns of this list count from 1. A row is ticked when the trimmed text of one
        // of its cells equals a wanted text, whichever column holds it.
        for (int i = 1; i <= d.ListView1().Count(); ++i)
            for (int c = 1; c <= d.ListView1().ColumnCount(); ++c)
                if (tildados.contains(d.ListView1().Cell(i, c).trimmed())) d.ListView1().SetChecked(i, true);
        // The ticks are made before cancelling too, so a cancelled case shows that they are
        // discarded.
        if (acepta) d.CmdAceptar_Click();
        else d.CmdCancelar_Click();
        return d.result();
    });
}

class FrmCuentayOrdenTest : public DemoEngineTest {
protected:
    // Shows and activates the dialog the first time only; later calls on the same dialog just move
    // the focus. The window must be active for its boxes to get focus, and the pending events are
    // processed so that the entry and exit handlers have run before the test looks.
    static void Enfoca(FrmCuentayOrden& d, const char* campo) {
        if (!d.isVisible()) {
            d.show();
            QApplication::setActiveWindow(&d);
        }
        d.Caja(campo)->setFocus();
        QApplication::processEvents();
    }
};

TEST_P(FrmCuentayOrdenTest, BoxesLightUpAndTheLookupActsOnTheLastOne) {
    testenv::GtestOperator op;
    FrmCuentayOrden d;
    Enfoca(d, "RUBROS");
    ui::TextBox* rubros = d.Caja("RUBROS");
    rubros->SetText("1,2");
    // Leaving and coming back makes the box receive the focus with "1,2" already in it; on the
    // first entry it was empty and there was nothing to select.
    d.Caja("FHASTA")->setFocus();
    rubros->setFocus();
    QApplication::processEvents();
    // The colour has blue in its high byte and red in its low one, so 0xFFFF00 is full blue and
    // green without red.
    EXPECT_EQ(rubros->BackColor(), 0xFFFF00) << "cyan on entry";
    EXPECT_EQ(rubros->selectedText(), "1,2") << "its text selected";
    QTest::keyClick(rubros, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), d.Caja("FAMILIA")) << "Enter moves on (on screen order)";
    EXPECT_EQ(rubros->BackColor(), 0xFFFFFF) << "white once left";
    EXPECT_EQ(d.CajaActual(), d.Caja("FAMILIA"));
    // The button works on the box last visited: the supplier, looked up and written trimmed.
    Enfoca(d, "PROVEEDOR");
    // The answer is arranged before the click, because the list is modal and the click returns
    // only after it has closed.
    Elige(op, "5");
    QTest::mouseClick(d.cmdConsultar, Qt::LeftButton);
    EXPECT_EQ(d.Caja("PROVEEDOR")->Text(), "5");
    EXPECT_EQ(QApplication::focusWidget(), d.Caja("UNEGOCIO")) << "then its Enter";
}

TEST_P(FrmCuentayOrdenTest, LookupsByTagAndTheirCancelledCases) {
    struct Caso {
        const char* nombre;
        const char* campo;
        QString antes;
        // Arranges the operator's answer to the one dialog the lookup will open; it is called
        // before F5 is pressed.
        std::function<void(testenv::GtestOperator&)> responde;
        QString despues;
    };
    // Ticked rows come back as their codes joined by commas, so "Almacén" and "Bebidas" give
    // "1,2". Accepting with no tick empties the box while cancelling keeps what it had. The
    // supplier lookup differs: cancelled, it empties the box, so "5" becomes "".
    const Caso casos[] = {
        {"two groups ticked", "RUBROS", "", [](auto& op) { Tilda(op, {"Almacén", "Bebidas"}); }, "1,2"},
        {"groups accepted with none", "RUBROS", "1", [](auto& op) { Tilda(op, {}); }, ""},
        {"groups cancelled", "RUBROS", "1", [](auto& op) { Tilda(op, {"Bebidas"}, false); }, "1"},
        {"unit ticked", "UNEGOCIO", "", [](auto& op) { Tilda(op, {"Casa Central"}); }, "1"},
        {"unit cancelled", "UNEGOCIO", "1", [](auto& op) { Tilda(op, {}, false); }, "1"},
        {"supplier cancelled empties", "PROVEEDOR", "5", [](auto& op) { Elige(op, ""); }, ""},
        {"date chosen", "FDESDE", "", [](auto& op) {
             // The calendar's date is written as day/month/year with two-digit day and month.
             op.ExpectShowModalWith("FrmCalendario", [](QWidget* f) {
                 auto& c = *qobject_cast<FrmCalendario*>(f);
                 c.Calendario->setSelectedDate(QDate(2025, 3, 3));
                 c.CmdAceptar_Click();
                 return c.result();
             });
         }, "03/03/2025"},
        {"date cancelled", "FHASTA", "09/03/2025", [](auto& op) { op.ExpectShowModal(0, "FrmCalendario"); },
         "09/03/2025"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testenv::GtestOperator op;
        FrmCuentayOrden d;
        // Each case has its own dialog and operator, and the box is filled after it gets the
        // focus, so `antes` is what the lookup finds when F5 arrives.
        Enfoca(d, c.campo);
        d.Caja(c.campo)->SetText(c.antes);
        c.responde(op);
        QTest::keyClick(d.Caja(c.campo), Qt::Key_F5);
        EXPECT_EQ(d.Caja(c.campo)->Text(), c.despues);
        EXPECT_NE(QApplication::focusWidget(), d.Caja(c.campo)) << "the focus moves on";
    }
}

TEST_P(FrmCuentayOrdenTest, AcceptChecksBothDatesAndJoinsTheFamilies) {
    struct Caso {
        QString desde, hasta, familia;
        bool acepta;
        QString familiaDespues;
    };
    // An impossible day such as 31/02/2025 is refused like plain text, and an equal start and end
    // pass. The blank after the comma in "0101, 0102" is removed, which leaves "0101,0102".
    const Caso casos[] = {
        {"03/03/2025", "31/02/2025", "", false, ""},
        {"hola", "09/03/2025", "", false, ""},
        {"03/03/2025", "09/03/2025", "0101, 0102", true, "0101,0102"},
        {"03/03/2025", "03/03/2025", "", true, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.desde + " " + c.hasta).toStdString());
        testenv::GtestOperator op;
        FrmCuentayOrden d;
        Enfoca(d, "FAMILIA");
        d.Caja("FDESDE")->SetText(c.desde);
        d.Caja("FHASTA")->SetText(c.hasta);
        d.Caja("FAMILIA")->SetText(c.familia);
        if (!c.acepta) op.ExpectMsgBox(ui::vbOK, "Debe ingresar un formato de fecha válido!!!");
        // F2 is pressed in the family box, not in a date box, so the dates are checked by Accept
        // itself.
        QTest::keyClick(d.Caja("FAMILIA"), Qt::Key_F2);
        EXPECT_EQ(d.isVisible(), !c.acepta);
        // The refused start is copied as well ("hola" stays in FDesde), so a refusal alone does
        // not leave the fields empty; the Escape below is what clears them.
        EXPECT_EQ(d.FDesde, c.desde) << "copied either way";
        EXPECT_EQ(d.Familia, c.familiaDespues);
        if (c.acepta) continue;
        // Salir after the refusal: no dates, so the caller loads nothing.
        QTest::keyClick(d.Caja("FAMILIA"), Qt::Key_Escape);
        EXPECT_TRUE(d.FDesde.isEmpty() && d.FHasta.isEmpty());
        EXPECT_FALSE(d.isVisible());
    }
}

// The Bool parameter runs each test twice, once per engine, and NombreMotor gives the name of each
// run.
INSTANTIATE_TEST_SUITE_P(Engines, FrmCuentayOrdenTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
