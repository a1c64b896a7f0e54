// The station's work-mode dialog by the keyboard alone: Tab reaches every option, the usual-type
// buttons and box among them, and each option has its mnemonic; accepted with the keys, the
// choices are stored, on the demo shop of each engine.
#include "VentaTecleadaFixture.h"
#include "common/UtilSistema.h"
#include "data/ModGlobal_Cfg.h"
#include "voucher/inicio/frmModoTrabajo.h"
#include <QAbstractButton>
#include <QApplication>
#include <QTest>

namespace {

class ModoTrabajoTecladoTest : public VentaTecleadaTest {};

TEST_P(ModoTrabajoTecladoTest, TabYAtajosLleganACadaOpcion) {
    frmModoTrabajo d;
    d.Form_Load();
    d.show();
    QApplication::setActiveWindow(&d);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    std::vector<QWidget*> opciones = {d.optmodo[0], d.optmodo[1], d.optmodo[2], d.OptTC2[0], d.OptTC2[1],
                                      d.OptTC2[2],  d.OptTC2[3],  d.txtCpteDef, d.OptA4,     d.Opt58,
                                      d.Opt80,      d.OptPersonalizado, d.cmdAceptar, d.cmdCancelar};
    // Tab from the first option goes round every one of them.
    d.optmodo[0]->setFocus();
    QCoreApplication::processEvents();
    std::vector<QWidget*> vistos;
    for (int i = 0; i < 30; ++i) {
        QWidget* f = QApplication::focusWidget();
        if (std::find(vistos.begin(), vistos.end(), f) == vistos.end()) vistos.push_back(f);
        QTest::keyClick(f, Qt::Key_Tab);
    }
    for (QWidget* o : opciones) {
        const auto* b = qobject_cast<QAbstractButton*>(o);
        EXPECT_NE(std::find(vistos.begin(), vistos.end(), o), vistos.end())
            << (b ? b->text().toStdString() : o->objectName().toStdString()) << " not reached by Tab";
    }
    // Every option button carries a mnemonic, each its own letter.
    QStringList letras;
    for (QWidget* o : opciones) {
        const auto* b = qobject_cast<QAbstractButton*>(o);
        if (!b) continue;
        const int amp = b->text().indexOf('&');
        ASSERT_GE(amp, 0) << b->text().toStdString();
        const QString letra = b->text().mid(amp + 1, 1).toUpper();
        EXPECT_FALSE(letras.contains(letra)) << b->text().toStdString();
        letras << letra;
    }
    // By the mnemonics: point-of-sale mode, the usual type eFC, the 80 mm format; accepted.
    const auto atajo = [&](QAbstractButton* b) {
        const int amp = b->text().indexOf('&');
        const auto tecla = static_cast<Qt::Key>(b->text().at(amp + 1).toUpper().unicode());
        QTest::keyClick(QApplication::focusWidget(), tecla, Qt::AltModifier);
        // A mnemonic presses its button as a click shown for a moment.
        QTest::qWait(250);
    };
    atajo(d.optmodo[0]);
    atajo(d.OptTC2[2]);
    atajo(d.Opt80);
    EXPECT_TRUE(d.optmodo[0]->isChecked());
    EXPECT_EQ(d.txtCpteDef->Text(), "eFC");
    EXPECT_TRUE(d.Opt80->isChecked());
    atajo(d.cmdAceptar);
    const QString equipo = UtilSistema().NombreEquipo().toUpper();
    EXPECT_EQ(ModGlobal::Cfg("ModoTpv_" + equipo.trimmed()), "P");
    EXPECT_EQ(ModGlobal::Cfg(equipo + "_TAVE_CPTE_PC"), "eFC");
    EXPECT_TRUE(ModGlobal::Cfg(equipo.trimmed() + "_RUTA_FORMULARIOS_EFACTURA").endsWith("RPTS_EFACTURA80MM/"));
}

INSTANTIATE_TEST_SUITE_P(Engines, ModoTrabajoTecladoTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
