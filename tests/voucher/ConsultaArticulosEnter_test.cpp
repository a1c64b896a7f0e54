// The article lookup on the demo shop of each engine, with the cashier's keys: Enter in the search
// box on a text the list is not narrowed by yet narrows it; Enter again (either Enter key), or on
// an untouched box, takes the highlighted row as Aceptar does.
#include "support/DemoEngineFixture.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/Lib_FrmCons3.h"
#include "lookup/ModGlobal_Mascaras.h"
#include "platform/ui/Controls.h"
#include "support/GtestOperator.h"
#include "support/TestEnv.h"
#include <QApplication>
#include <QTest>
#include <functional>

namespace {

class ConsultaArticulosEnterTest : public DemoEngineTest {
protected:
    // The demo's articles looked up for their code, the dialog driven by `teclas`; the code taken.
    QString Consulta(const std::function<void(Lib_FrmCons3&, ui::ComboBox&)>& teclas) {
        const QString mascaras = testenv::TempFolder("consulta-enter") + "/consultas.vqd";
        ModGlobal::CargaMascarasDefault(mascaras);
        Lib_ClsCons3 consulta;
        consulta.gUsarMascarasConsultas = true;
        consulta.gRutaMascaraConsultas = mascaras;
        consulta.CampoDevuelto = "IDARTICULO";
        testenv::GtestOperator op;
        op.ExpectShowModalWith("Lib_FrmCons3", [&](QWidget* w) {
            auto& d = *qobject_cast<Lib_FrmCons3*>(w);
            d.show();
            QApplication::setActiveWindow(&d);
            EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
            ui::ComboBox* caja = d.CmbSearch(0);
            EXPECT_EQ(QApplication::focusWidget(), caja);
            if (caja) teclas(d, *caja);
            EXPECT_FALSE(d.isVisible());
            return d.result();
        });
        QString campo, where;
        consulta.ConsultaSearch("V_MA_ARTICULOS", consulta.CmpsDevueltos, "", campo, where);
        return consulta.ValorDevuelto.toString().trimmed();
    }
    static int Filas(const Lib_FrmCons3& d) { return d.ListView1().Count(); }
    static QString Resaltada(const Lib_FrmCons3& d) {
        const int i = d.ListView1().Selected();
        return i == 0 ? QString() : d.ListView1().Cell(i, 1);
    }
};

}  // namespace

TEST_P(ConsultaArticulosEnterTest, EnterNarrowsOnANewTextAndTakesTheRowOtherwise) {
    // "queso" narrows the list to the demo's two cheeses, "Queso cremoso" (3001) highlighted:
    // the second Enter takes it, the keypad's Enter as the main one.
    for (Qt::KeyboardModifiers segundo : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::KeypadModifier)}) {
        SCOPED_TRACE(segundo == Qt::NoModifier ? "Enter" : "keypad Enter");
        const QString elegido = Consulta([&](Lib_FrmCons3& d, ui::ComboBox& caja) {
            const int todas = Filas(d);
            QTest::keyClicks(&caja, "queso");
            QTest::keyClick(&caja, Qt::Key_Return);
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(Filas(d), 2);
            EXPECT_LT(Filas(d), todas);
            EXPECT_EQ(Resaltada(d), "Queso cremoso");
            QTest::keyClick(&caja, segundo == Qt::NoModifier ? Qt::Key_Return : Qt::Key_Enter, segundo);
        });
        EXPECT_EQ(elegido, "3001");
    }
    // A text changed after the list was narrowed narrows it again before a row is taken.
    const QString deCabra = Consulta([&](Lib_FrmCons3& d, ui::ComboBox& caja) {
        QTest::keyClicks(&caja, "queso");
        QTest::keyClick(&caja, Qt::Key_Return);
        QTest::keyClicks(&caja, " de");
        QTest::keyClick(&caja, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(Filas(d), 1);
        QTest::keyClick(&caja, Qt::Key_Return);
    });
    EXPECT_EQ(deCabra, "059-01");
    // Enter in the untouched box takes the row the list opens on.
    QString primera;
    const QString sinTexto = Consulta([&](Lib_FrmCons3& d, ui::ComboBox& caja) {
        // The article mask lists the description, then the code.
        primera = d.ListView1().Cell(d.ListView1().Selected(), 2).trimmed();
        EXPECT_FALSE(primera.isEmpty());
        QTest::keyClick(&caja, Qt::Key_Return);
    });
    EXPECT_EQ(sinTexto, primera);
}

INSTANTIATE_TEST_SUITE_P(Engines, ConsultaArticulosEnterTest, ::testing::Bool(), testdb::NombreMotor);
