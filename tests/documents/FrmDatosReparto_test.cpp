// The delivery data dialog on the demo shop of each engine, and through it the entry pattern the
// small dialogs share: Enter validates a box and moves on, a refusal keeps the focus there, the
// lookup button and F5 act on the box the operator came from, F2 accepts, Escape cancels, a box
// is white with black text once left.
#include "DialogosFixture.h"
#include "documents/FrmDatosReparto.h"
#include "data/ModGlobal_Configuracion.h"
#include "platform/ui/Controls.h"
#include "support/DemoEngineFixture.h"
#include "support/GtestOperator.h"
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using dialogostest::Elige;

class FrmDatosRepartoTest : public DemoEngineTest {
protected:
    // The dialog shown and active, the focus in the box of `campo`.
    static void Enfoca(FrmDatosReparto& d, const char* campo) {
        if (!d.isVisible()) {
            d.Form_Load();
            d.show();
            QApplication::setActiveWindow(&d);
        }
        d.Caja(campo)->setFocus();
        QApplication::processEvents();
    }
};

TEST_P(FrmDatosRepartoTest, EnterValidatesAndMovesOnARefusalKeepsTheFocus) {
    struct Caso {
        const char* campo;
        QString texto;
        QString mensaje;     // the refusal, "" when accepted
        QString chofer;      // LblChofer afterwards, "" when not checked
    };
    const Caso casos[] = {
        {"FechaEntrega", "31/02/2024", "La Fecha Ingresada no es válida!!!", ""},
        {"FechaEntrega", "hola", "La Fecha Ingresada no es válida!!!", ""},
        {"FechaEntrega", "15/03/2025", "", ""},
        {"FechaEntrega", "  ", "", ""},
        {"Chofer", "1", "", "Gomez Ramon"},
        {"Chofer", "0721", "", "Ledesma Carla"},
        {"Chofer", "9'9", "El Chofer informado no Existe!!!", ""},
        {"Chofer", "", "", "..."},
        {"Lugar1", "Depósito 'norte'", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.texto.toStdString());
        testenv::GtestOperator op;
        FrmDatosReparto d;
        Enfoca(d, c.campo);
        ui::TextBox* caja = d.Caja(c.campo);
        caja->SetText(c.texto);
        if (!c.mensaje.isEmpty()) op.ExpectMsgBox(ui::vbOK, c.mensaje);
        QTest::keyClick(caja, Qt::Key_Return);
        EXPECT_EQ(d.lHayError, !c.mensaje.isEmpty());
        EXPECT_EQ(QApplication::focusWidget() == caja, !c.mensaje.isEmpty()) << "refused: the focus stays";
        if (!c.chofer.isEmpty()) {
            EXPECT_EQ(d.LblChofer->text().toStdString(), c.chofer.toStdString());
        }
        if (c.mensaje.isEmpty()) {
            EXPECT_EQ(caja->BackColor(), 0xFFFFFF);
            EXPECT_EQ(caja->ForeColor(), 0);
        }
    }
}

TEST_P(FrmDatosRepartoTest, LookupsOnTheBoxTheOperatorCameFrom) {
    testenv::GtestOperator op;
    FrmDatosReparto d;
    // The driver: F5 on its box lists both drivers; the code comes back trimmed and validated.
    Enfoca(d, "Chofer");
    QStringList choferes;
    Elige(op, "Ledesma", &choferes);
    QTest::keyClick(d.Caja("Chofer"), Qt::Key_F5);
    EXPECT_EQ(d.Caja("Chofer")->Text(), "0721");
    EXPECT_EQ(d.LblChofer->text(), "Ledesma Carla");
    EXPECT_EQ(choferes.size(), 2);
    // The zone, through the lookup button after the zone box: the customers' zones listed.
    Enfoca(d, "ZONA");
    QStringList zonas;
    Elige(op, "NOR", &zonas);
    d.CmdConsultar_Click();
    EXPECT_EQ(d.Caja("ZONA")->Text(), "NOR");
    EXPECT_TRUE(zonas.contains("CEN") && zonas.contains("NOR")) << zonas.join(',').toStdString();
    // Nothing chosen empties it.
    Elige(op, "");
    d.CmdConsultar_Click();
    EXPECT_EQ(d.Caja("ZONA")->Text(), "");
    // F5 on a place box does nothing (no list is shown).
    Enfoca(d, "Lugar1");
    QTest::keyClick(d.Caja("Lugar1"), Qt::Key_F5);
    EXPECT_EQ(d.Caja("Lugar1")->Text(), "");
}

TEST_P(FrmDatosRepartoTest, AcceptAndCancel) {
    struct Caso {
        const char* nombre;
        QString fecha, chofer, obligatorio;
        Qt::Key tecla;
        QString mensaje;
        bool aceptar;
        bool abierto;
    };
    const Caso casos[] = {
        {"F2 with blanks", "  ", "", "", Qt::Key_F2, "", true, false},
        {"impossible date", "31/02/2024", "", "", Qt::Key_F2, "Fecha Incorrecta", false, true},
        {"driver unknown passes", "15/03/2025", "99", "", Qt::Key_F2, "", true, false},
        {"driver asked for", "", "", "SI", Qt::Key_F2, "Debe informar el chofer/reparto!", false, true},
        {"Escape", "15/03/2025", "1", "", Qt::Key_Escape, "", false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Config("CHOFER_OBLIGATORIO_REPARTO", c.obligatorio);
        testenv::GtestOperator op;
        FrmDatosReparto d;
        Enfoca(d, "Lugar1");
        d.Caja("FechaEntrega")->SetText(c.fecha);
        d.Caja("Chofer")->SetText(c.chofer);
        if (!c.mensaje.isEmpty()) op.ExpectMsgBox(ui::vbOK, c.mensaje);
        QTest::keyClick(d.Caja("Lugar1"), c.tecla);
        EXPECT_EQ(d.Aceptar, c.aceptar);
        EXPECT_EQ(d.isVisible(), c.abierto);
    }
    Config("CHOFER_OBLIGATORIO_REPARTO", "");
}

INSTANTIATE_TEST_SUITE_P(Engines, FrmDatosRepartoTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
