// The controls helper: the box of a data field, the key filter, the keys that end a cell edit and
// the row of a dialog's buttons.
#include "common/UtilObjetos.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Keys.h"
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

TEST(UtilControles, IndiceCampoYFiltraTecla) {
    QWidget ventana;
    std::vector<ui::TextBox*> cajas;
    for (const char* campo : {"CUENTA", "Fecha", "IdLista", "fecha"}) {
        cajas.push_back(new ui::TextBox(&ventana));
        cajas.back()->SetDataField(campo);
    }
    EXPECT_EQ(UtilControles::IndiceCampo("cuenta", cajas), 0);
    EXPECT_EQ(UtilControles::IndiceCampo(" FECHA ", cajas), 1);
    EXPECT_EQ(UtilControles::IndiceCampo("Idlista", cajas), 2);
    EXPECT_EQ(UtilControles::IndiceCampo("Letra", cajas), -1);
    EXPECT_EQ(UtilControles::IndiceCampo("", cajas), -1);
    EXPECT_EQ(UtilControles::IndiceCampo("cuenta", {}), -1);
    for (int tecla : {0, 8, 13, 27, 32, 97, 0xF1}) {
        int t = tecla;
        UtilControles::FiltraTecla(cajas[0], t);
        EXPECT_EQ(t, tecla);
    }
}

TEST(UtilControles, TeclasQueTerminanLaEdicionDeUnaCelda) {
    for (int tecla : std::initializer_list<int>{ui::vbKeyReturn, ui::vbKeyEscape, ui::vbKeyUp, ui::vbKeyDown})
        EXPECT_TRUE(UtilControles::EsTeclaFinEdicion(tecla)) << tecla;
    for (int tecla : std::initializer_list<int>{ui::vbKeyTab, ui::vbKeyLeft, ui::vbKeyRight, ui::vbKeyF2, ui::vbKeyA, 0})
        EXPECT_FALSE(UtilControles::EsTeclaFinEdicion(tecla)) << tecla;
}

// A dialog's button row: the buttons stand left to right and take the focus in the order given,
// keep their captions and names, and Enter in a box presses the default button and only it;
// without one (and without auto-default) Enter presses no button, not even the focused one.
TEST(UtilControles, FilaBotonesDeUnDialogo) {
    struct Caso {
        int defecto;   // index of the default button, -1 for none
        bool autoDefecto;
    };
    for (const Caso& c : {Caso{0, true}, Caso{-1, false}, Caso{2, false}}) {
        SCOPED_TRACE(testing::Message() << "defecto " << c.defecto << " auto " << c.autoDefecto);
        QDialog dialogo;
        auto* v = new QVBoxLayout(&dialogo);
        auto* caja = new QLineEdit(&dialogo);
        v->addWidget(caja);
        QPushButton *aceptar = nullptr, *consultar = nullptr, *cancelar = nullptr;
        v->addWidget(FilaBotones(&dialogo,
                                 {{&aceptar, "[F2]  &Aceptar", "CmdAceptar", c.defecto == 0},
                                  {&consultar, "[F5] Consultar", "CmdConsulta", c.defecto == 1},
                                  {&cancelar, "&Cancelar", QString(), c.defecto == 2}},
                                 c.autoDefecto));
        const std::vector<QPushButton*> botones{aceptar, consultar, cancelar};
        dialogo.show();
        EXPECT_EQ(aceptar->text(), "[F2]  &Aceptar");
        EXPECT_EQ(aceptar->objectName(), "CmdAceptar");
        EXPECT_EQ(consultar->objectName(), "CmdConsulta");
        EXPECT_EQ(cancelar->text(), "&Cancelar");
        EXPECT_LT(aceptar->mapTo(&dialogo, QPoint()).x(), consultar->mapTo(&dialogo, QPoint()).x());
        EXPECT_LT(consultar->mapTo(&dialogo, QPoint()).x(), cancelar->mapTo(&dialogo, QPoint()).x());
        QWidget* siguiente = caja->nextInFocusChain();
        while (siguiente && siguiente->focusPolicy() == Qt::NoFocus) siguiente = siguiente->nextInFocusChain();
        EXPECT_EQ(siguiente, aceptar);
        EXPECT_EQ(aceptar->nextInFocusChain(), consultar);
        EXPECT_EQ(consultar->nextInFocusChain(), cancelar);
        std::vector<int> pulsados(botones.size(), 0);
        for (size_t i = 0; i < botones.size(); ++i) {
            EXPECT_EQ(botones[i]->isDefault(), c.defecto == static_cast<int>(i)) << i;
            EXPECT_EQ(botones[i]->autoDefault(), c.autoDefecto) << i;
            QObject::connect(botones[i], &QPushButton::clicked, [&pulsados, i] { ++pulsados[i]; });
        }
        caja->setFocus();
        QTest::keyClick(caja, Qt::Key_Return);
        if (!c.autoDefecto) {
            consultar->setFocus();
            QTest::keyClick(consultar, Qt::Key_Return);
        }
        std::vector<int> esperados(botones.size(), 0);
        if (c.defecto >= 0) esperados[static_cast<size_t>(c.defecto)] = c.autoDefecto ? 1 : 2;
        EXPECT_EQ(pulsados, esperados);
    }
}

TEST(UtilControles, LimpiaFormularioYSeleccionaTexto) {
    QWidget ventana;
    std::vector<ui::TextBox*> cajas;
    for (const char* nombre : {"TxtFields", "txtfields", "txtOtro"}) {
        cajas.push_back(new ui::TextBox(&ventana));
        cajas.back()->setObjectName(nombre);
        cajas.back()->SetText("algo");
    }
    auto* interna = new ui::TextBox(new QWidget(&ventana));   // a box inside a frame counts too
    interna->setObjectName("TxtFieldsInterna");
    interna->SetText("algo");
    auto* otra = new QLineEdit(&ventana);   // not an entry box of the program's
    otra->setText("queda");

    UtilControles::LimpiaFormulario(&ventana, "TXTFIELDS");
    EXPECT_EQ(cajas[0]->Text(), "");
    EXPECT_EQ(cajas[1]->Text(), "");
    EXPECT_EQ(interna->Text(), "");
    EXPECT_EQ(cajas[2]->Text(), "algo");

    UtilControles::LimpiaFormulario(&ventana);
    EXPECT_EQ(cajas[2]->Text(), "");
    EXPECT_EQ(otra->text(), "queda");

    // The boxes of a TxtFields array only (a missing element passed over).
    for (ui::TextBox* c : cajas) c->SetText("algo");
    UtilControles::LimpiaCampos({cajas[0], nullptr, cajas[1]});
    EXPECT_EQ(cajas[0]->Text() + cajas[1]->Text() + "|" + cajas[2]->Text(), "|algo");

    cajas[2]->SetText("12,50");
    UtilControles::SeleccionaTexto(cajas[2]);
    EXPECT_EQ(cajas[2]->SelText(), "12,50");
    UtilControles::SeleccionaTexto(nullptr);
}
