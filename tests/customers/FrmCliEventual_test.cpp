// The occasional-customer form on the demo shop of each engine: the VAT condition's rule for the
// document type, the checks of the coded boxes, and its keys.
#include "customers/FrmCliEventual.h"
#include "platform/ui/Controls.h"
#include "support/DemoEngineFixture.h"
#include "support/GtestOperator.h"
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

class CliEventualTest : public DemoEngineTest {};

}  // namespace

TEST_P(CliEventualTest, CondicionDeIvaYTipoDeDocumento) {
    testenv::GtestOperator op;
    FrmCliEventual f;
    f.esCliente = true;
    f.Form_Load();
    // Loaded: "1" checked, and the CUIT's document type.
    EXPECT_EQ(f.Campo("IVA")->Text(), "1");
    EXPECT_EQ(f.lblDetalle[3]->text(), "Responsable Inscripto");
    EXPECT_EQ(f.Campo("DOCUMENTOTIPO")->Text(), "80");
    struct Caso {
        const char* iva;
        const char* tipo;       // DOCUMENTOTIPO afterwards ("96" as it was)
        const char* etiqueta;   // lblDetalle(3)
        bool valido;
    } casos[] = {
        {"3", "3", "Consumidor Final", true},   // the final consumer's condition: type 3
        {"4", "80", "Exento", true},            // any other: the CUIT's type
        {"9", "96", "...", false},              // no such condition: the type untouched
        {"", "96", "...", true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.iva);
        f.Campo("DOCUMENTOTIPO")->SetText("96");
        f.LblProceso->setText("...");
        f.Campo("IVA")->SetText(k.iva);
        EXPECT_EQ(f.CampoValida(f.Campo("IVA")), k.valido);
        EXPECT_EQ(f.Campo("DOCUMENTOTIPO")->Text(), k.tipo);
        EXPECT_EQ(f.lblDetalle[3]->text(), k.etiqueta);
        EXPECT_EQ(f.LblProceso->text(), k.valido ? "..." : "La condicion de Iva ingresada no existe");
    }
    f.Campo("DOCUMENTOTIPO")->SetText("96");
    EXPECT_TRUE(f.CampoValida(f.Campo("DOCUMENTOTIPO")));
    EXPECT_EQ(f.lblDetalle[0]->text(), "DNI");
    f.Campo("DOCUMENTOTIPO")->SetText("12");
    EXPECT_FALSE(f.CampoValida(f.Campo("DOCUMENTOTIPO")));
    EXPECT_EQ(f.lblDetalle[0]->text(), "...");
}

TEST_P(CliEventualTest, TeclasDelFormulario) {
    testenv::GtestOperator op;
    FrmCliEventual f;
    f.esCliente = true;
    f.Form_Load();
    f.show();
    ui::TextBox* nombre = f.Campo("CONTACTO");
    nombre->setFocus();
    // F5 on a box without a table looks nothing up.
    QTest::keyClick(nombre, Qt::Key_F5);
    op.ExpectMsgBox(ui::vbOK, "El alta de clientes habituales");
    QTest::keyClick(nombre, Qt::Key_F2);
    EXPECT_TRUE(f.isVisible());
    QTest::keyClick(nombre, Qt::Key_F3);
    EXPECT_TRUE(f.Aceptar);
    EXPECT_TRUE(f.gCodigo.isEmpty());
    EXPECT_FALSE(f.isVisible());
    f.show();
    QTest::keyClick(nombre, Qt::Key_Escape);
    EXPECT_FALSE(f.Aceptar);
}

INSTANTIATE_TEST_SUITE_P(Engines, CliEventualTest, ::testing::Bool(), testdb::NombreMotor);
