// The header boxes left with the mouse after Enter or without it, their key press, the
// delivery-route box, the read-only customer box and whether the article grid holds a line; the
// window shown offscreen, its validator watched.
#include "platform/ui/Controls.h"
#include "platform/ui/GridModel.h"
#include "platform/ui/Keys.h"
#include "platform/ui/VbColor.h"
#include "support/CpteDePrueba.h"
#include "voucher/FrmMvVentas.h"
#include <QApplication>
#include <QFrame>
#include <QTest>
#include <gtest/gtest.h>

using testenv::CpteDePrueba;

namespace {

// Every box validated is recorded; a refusal on request. No database is needed.
class VentanaEspiaTeclas : public FrmMvVentas {
public:
    void CampoValida(ui::TextBox* Texto) override {
        validadas.push_back(Texto);
        mCampoConError = rechaza;
    }
    std::vector<ui::TextBox*> validadas;
    bool rechaza = false;
};

void Muestra(FrmMvVentas& w) {
    w.txtReparto->show();
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

}  // namespace

TEST(EncabezadoAlSalir, ValidaUnaSolaVez) {
    struct Caso {
        const char* nombre;
        const char* numero;     // the voucher number box
        const char* texto;      // of the box left
        bool conEnter;
        int validaciones;       // by Enter and by leaving, together
    } casos[] = {
        {"Enter then the mouse", "123", "juan", true, 1},
        {"the mouse only", "123", "juan", false, 1},
        {"empty voucher number", "", "juan", false, 0},
        {"empty box", "123", "", false, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        VentanaEspiaTeclas w;
        CpteDePrueba().Encabezado("NUMERO", c.numero).Encabezado("Nombre", c.texto).Aplica(w);
        Muestra(w);
        ui::TextBox* nombre = w.Campo("Nombre");
        nombre->setFocus();
        if (c.conEnter) QTest::keyClick(nombre, Qt::Key_Return);
        w.Campo("TELEFONO")->setFocus();   // the mouse takes the focus elsewhere
        EXPECT_EQ(static_cast<int>(w.validadas.size()), c.validaciones);
        EXPECT_EQ(nombre->BackColor(), ui::vbWhite);
    }
    // A refusal found when leaving does not keep the focus.
    VentanaEspiaTeclas w;
    CpteDePrueba().Encabezado("NUMERO", "1").Encabezado("Nombre", "x").Aplica(w);
    Muestra(w);
    w.rechaza = true;
    w.Campo("Nombre")->setFocus();
    w.Campo("TELEFONO")->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w.Campo("TELEFONO"));
}

TEST(EncabezadoAlSalir, TeclasDeLasCajas) {
    VentanaEspiaTeclas w;
    // Enter is consumed by every box; other characters pass the key filter.
    for (const char* campo : {"Nombre", "CONCEPTO"}) {
        int tecla = ui::vbKeyReturn;
        w.TxtFields_KeyPress(w.IndiceCampo(campo), tecla);
        EXPECT_EQ(tecla, 0) << campo;
        tecla = 'a';
        w.TxtFields_KeyPress(w.IndiceCampo(campo), tecla);
        EXPECT_EQ(tecla, 'a') << campo;
    }
    // The customer box takes nothing typed.
    w.TxtCliente->SetText("Juan");
    int tecla = 'x';
    w.TxtCliente_KeyPress(tecla);
    EXPECT_EQ(tecla, 0);
    EXPECT_EQ(w.TxtCliente->Text(), "Juan");
}

TEST(EncabezadoAlSalir, CajaDeReparto) {
    VentanaEspiaTeclas w;
    w.txtReparto->SetText(" 12 ");
    Muestra(w);
    w.txtReparto->setFocus();
    EXPECT_EQ(w.mCampoActual, w.txtReparto);
    EXPECT_EQ(w.txtReparto->BackColor(), ui::vbCyan);
    EXPECT_EQ(w.txtReparto->SelLength(), 4);   // the untrimmed text
    // Refused: the focus stays; accepted: it moves on.
    w.rechaza = true;
    QTest::keyClick(w.txtReparto, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.txtReparto);
    w.rechaza = false;
    QTest::keyClick(w.txtReparto, Qt::Key_Return);
    EXPECT_EQ(w.validadas, (std::vector<ui::TextBox*>{w.txtReparto, w.txtReparto}));
    EXPECT_NE(QApplication::focusWidget(), w.txtReparto);
    EXPECT_EQ(w.txtReparto->BackColor(), ui::vbWhite);
}

TEST(EncabezadoAlSalir, HayArticulos) {
    VentanaEspiaTeclas w;
    ui::GridModel& g = *w.MSFlexGrid2;
    g.SetCols(10);
    g.SetRows(4);
    g.SetFixedRows(1);
    g.SetTextMatrix(0, 0, "Código");   // the caption row does not count
    g.SetTextMatrix(1, 0, "   ");
    g.SetTextMatrix(2, 1, "a description, no code");
    EXPECT_FALSE(w.HayArticulos());
    g.SetTextMatrix(3, 0, "1001");
    EXPECT_TRUE(w.HayArticulos());
}
