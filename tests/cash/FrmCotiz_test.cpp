// The currency and rate dialog on the demo database: the amount is quantity x rate at every
// recomputation, a rate that is not a number or not above zero is refused, a typed amount does not
// survive "&Aceptar", the keypad writes nowhere before a box had the focus, "&Cancelar" leaves the
// boxes as they are.
#include "support/DemoEngineFixture.h"
#include "support/GtestOperator.h"
#include "cash/FrmCotiz.h"
#include "common/UCTecladoNum.h"
#include "platform/ui/Controls.h"
#include <QPushButton>

namespace {

class FrmCotizTest : public DemoEngineTest {};

TEST_P(FrmCotizTest, ImporteYCotizacion) {
    const char* const kNumerica = "El campo cotización debe ser numérico";
    const char* const kCero = "La cotización no puede ser un Cero (0)";
    const char* const kNegativa = "La cotización debe ser mayor a cero";
    struct Caso {
        const char *cantidad, *cotiz, *importeTecleado;
        const char* rechazo;   // nullptr: the window hides
        const char* importe;
    } casos[] = {
        {"100", "350", "", nullptr, "35000,00"},
        {"", "350", "12", nullptr, "0,00"},
        {"10", "0", "", kCero, "0,00"},
        {"10", "0,00", "", kCero, "0,00"},
        {"10", "abc", "", kNumerica, "0,00"},
        {"10", "-5", "", kNegativa, "-50,00"},
        {"10", "1000", "999", nullptr, "10000,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.cantidad) + " x " + c.cotiz);
        testenv::GtestOperator op;
        FrmCotiz f;
        ASSERT_GT(f.CmbMoneda->ListCount(), 0);
        f.TxtCantidad->SetText(c.cantidad);
        f.TxtCotiz->SetText(c.cotiz);
        f.TxtImporte->SetText(c.importeTecleado);
        f.show();
        if (c.rechazo) op.ExpectMsgBox(ui::vbOK, c.rechazo);
        f.CmdOK->click();
        EXPECT_EQ(f.isVisible(), c.rechazo != nullptr);
        if (c.rechazo) {
            EXPECT_EQ(op.LastSeen().title, "Aviso al operador");
        }
        EXPECT_EQ(f.TxtImporte->Text(), c.importe);
    }
}

TEST_P(FrmCotizTest, TecladoYCancelar) {
    FrmCotiz f;
    f.TxtCantidad->SetText("10");
    f.TxtCotiz->SetText("1000");
    // The keypad before any box had the focus writes nowhere.
    QString texto = "7";
    f.UCTecladoNum1_Tecla(texto);
    EXPECT_EQ(f.DestinoTeclado(), nullptr);
    EXPECT_EQ(f.TxtCantidad->Text() + f.TxtCotiz->Text() + f.TxtImporte->Text(), "101000");
    f.TxtCantidad->setFocus();
    emit f.TxtCantidad->GotFocus();
    f.UCTecladoNum1_Tecla("20");
    EXPECT_EQ(f.TxtCantidad->Text(), "20");
    f.UCTecladoNum1_OK();
    EXPECT_EQ(f.TxtImporte->Text(), "20000,00");
    // "&Cancelar" checks nothing and leaves the boxes.
    f.TxtCotiz->SetText("0");
    f.show();
    f.CmdCancelar->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.TxtCotiz->Text(), "0");
    EXPECT_EQ(f.TxtImporte->Text(), "20000,00");
}

INSTANTIATE_TEST_SUITE_P(Engines, FrmCotizTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
