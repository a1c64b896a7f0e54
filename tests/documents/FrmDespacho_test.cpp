// The customs data of an imported lot on the demo shop of each engine: the normal and the
// perishable mode, the origin looked up or typed (an unknown one passes with an empty
// description), Accept's two refusals, F5 from the dispatch box, Cancel and the close box.
#include "DialogosFixture.h"
#include "documents/FrmDespacho.h"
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

class FrmDespachoTest : public DemoEngineTest {};

TEST_P(FrmDespachoTest, EachModeAndWayOut) {
    struct Caso {
        const char* nombre;
        QString despacho, origen, aduana;                   // given by the caller
        QString tipeaDespacho, tipeaOrigen, tipeaAduana;    // typed over them ("-" keeps the box)
        QString mensaje;                                    // shown by Accept, "" for none
        bool acepta;                                        // closed accepted
        QString vuelta;                                     // Despacho|Origen|Aduana after Accept
        QString descripcion;                                // LblDesc after Accept
    };
    const Caso casos[] = {
        {"normal, all given", " 25001IC04 ", "chn", "Córdoba", "-", "-", "-", "", true, "25001IC04|chn|Córdoba", "China"},
        {"normal, customs missing", "D1", "ARG", "", "-", "-", "-", "Debe completar todos los campos", false, "", "Argentina"},
        {"normal, blanks are empty", "D1", "ARG", "x", "-", "-", "   ", "Debe completar todos los campos", false, "", "Argentina"},
        {"unknown origin passes", "D1", "", "Rosario", "-", "X'Y", "-", "", true, "D1|X'Y|Rosario", ""},
        {"perishable, lower case", "", "ARG", "perecedero", "31/12/2026", "-", "-", "", true, "31/12/2026||", "Argentina"},
        {"perishable, no date", "", "", "PERECEDERO", "-", "-", "-", "Debe completar la fecha de vencimiento", false, "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testenv::GtestOperator op;
        FrmDespacho d;
        d.Despacho = c.despacho;
        d.Origen = c.origen;
        d.Aduana = c.aduana;
        d.Form_Load();
        const bool perecedero = c.aduana.trimmed().compare("PERECEDERO", Qt::CaseInsensitive) == 0;
        EXPECT_EQ(d.Perecedero(), perecedero);
        EXPECT_EQ(d.CmdConsultar->isHidden(), perecedero);
        EXPECT_EQ(d.Caja("Origen")->isHidden(), perecedero);
        EXPECT_EQ(d.Caja("Despacho")->Tag(), perecedero ? "FECHA" : "");
        if (perecedero) {
            EXPECT_EQ(d.Caja("Origen")->Text(), "");
        }
        for (const auto& [campo, texto] : {std::pair{"Despacho", c.tipeaDespacho}, std::pair{"Origen", c.tipeaOrigen},
                                           std::pair{"Aduana", c.tipeaAduana}})
            if (texto != "-") d.Caja(campo)->SetText(texto);
        if (!c.mensaje.isEmpty()) op.ExpectMsgBox(ui::vbOK, c.mensaje);
        d.CmdAceptar_Click();
        EXPECT_EQ(d.result() == QDialog::Accepted, c.acepta);
        if (c.acepta) {
            EXPECT_EQ((d.Despacho + "|" + d.Origen + "|" + d.Aduana).toStdString(), c.vuelta.toStdString());
        }
        EXPECT_EQ(d.LblDesc->text().toStdString(), c.descripcion.toStdString());
    }
}

TEST_P(FrmDespachoTest, LookupFromTheDispatchBoxCancelAndCloseBox) {
    testenv::GtestOperator op;
    {
        FrmDespacho d;
        d.Despacho = "D1";
        d.Form_Load();
        d.show();
        QApplication::setActiveWindow(&d);
        d.Caja("Despacho")->setFocus();
        QApplication::processEvents();
        // F5 from the dispatch box fills the origin, then the dispatch box's Enter moves on.
        Elige(op, "China");
        QTest::keyClick(d.Caja("Despacho"), Qt::Key_F5);
        EXPECT_EQ(d.Caja("Origen")->Text(), "CHN");
        EXPECT_EQ(d.UltimaCaja(), d.Caja("Origen")) << "the focus moved on from the dispatch box";
        // A cancelled lookup empties the origin.
        Elige(op, "");
        d.CmdConsultar_Click();
        EXPECT_EQ(d.Caja("Origen")->Text(), "");
        // Escape does nothing here; Cancel hands back three empty values.
        QTest::keyClick(d.Caja("Origen"), Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible());
        d.CmdCancelar_Click();
        EXPECT_EQ(d.Despacho + d.Origen + d.Aduana, "");
    }
    {
        // Closed from its title bar, the values stay as given.
        FrmDespacho d;
        d.Despacho = "D1";
        d.Origen = "ARG";
        d.Form_Load();
        d.show();
        d.close();
        EXPECT_EQ(d.Despacho + "|" + d.Origen, "D1|ARG");
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, FrmDespachoTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
