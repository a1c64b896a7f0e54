// Printing a voucher's entry against a recording report engine: the report by kind, both record
// selections, the company and currency formulas, the destination and the finishing call; and the
// program's own engine, which says printing is not available.
#include "accounting/ast.h"
#include "data/ModGlobal_Configuracion.h"
#include "common/MotorReportes.h"
#include "support/MotorGrabador.h"
#include "voucher/VoucherFixture.h"

namespace {

using testenv::ImpresionGrabada;

// ImprimeAsiento runs against an engine that records each call instead of printing, and the tests
// compare the recorded report, selection, formulas and destination. SetUp installs the recorder
// for the whole program and sets the connection text that each print must carry. The last test
// removes the recorder to reach the program's own engine.
class ImprimeAsientoTest : public vouchertest::VoucherDbTest {
protected:
    void SetUp() override {
        VoucherDbTest::SetUp();
        SetMotorReportes(&motor);
        ModGlobal::gDSN = "DSN=ventas; UID=cajero; PWD=x";
    }
    void TearDown() override {
        // The program holds a pointer to a member of this fixture, so it has to be cleared before
        // the fixture is destroyed.
        SetMotorReportes(nullptr);
        VoucherDbTest::TearDown();
    }
    testenv::MotorGrabador motor;
};

// The blanks around " FC ", "0001 " and " 57 " must not reach the selection. With period 0 the
// voucher's key selects alone, although a month and an entry number are passed; with 2026 the
// period, month and entry number are added. The cost-centre report is used even when 80 mm is
// asked for. Destination 1 is the screen and 2 the printer.
TEST_F(ImprimeAsientoTest, ReportSelectionAndFormulas) {
    Config("NOMBRE", "Almacén O'Higgins");
    const QString clave = "{MV_ASIENTOS.TC} = 'FC' AND {MV_ASIENTOS.SUCURSAL} = '0001' AND {MV_ASIENTOS.NUMERO} = "
                          "'00001234' AND {MV_ASIENTOS.LETRA} = 'A'";
    struct Caso {
        const char* nombre;
        vb::Variant periodo;
        bool cc, pantalla, mm80;
        QString reporte, sub, seleccion;
        int destino;
    } casos[] = {
        {"cash movement, A4, printer", vb::Variant(0), false, false, false, "Asientos", "", clave, 2},
        {"cash movement, 80 mm", vb::Variant(0), false, false, true, "Asientos_80mm", "", clave, 2},
        {"with cost centres", vb::Variant(QString("2026")), true, true, true, "AsientoCCosto", "AsientoSueldosCC",
         "{MV_ASIENTOS.PERIODO} = '2026' AND " + clave +
             " AND {MV_ASIENTOS.MES_OPERATIVO} = 12 AND {MV_ASIENTOS.NUMERO ASIENTO} = 57",
         1},
    };
    for (const Caso& c : casos) {
        // The recorder accumulates across calls, so both lists are emptied for the counts below to
        // concern this case only.
        motor.impresiones.clear();
        motor.finales.clear();
        ast::ImprimeAsiento(" FC ", "0001 ", "00001234", "A", "12", " 57 ", c.periodo, c.cc, c.pantalla, c.mm80);
        ASSERT_EQ(motor.impresiones.size(), 1u) << c.nombre;
        const ImpresionGrabada& i = motor.impresiones.front();
        EXPECT_EQ(i.reporte, c.reporte) << c.nombre;
        EXPECT_EQ(i.subreportes, (QStringList{c.sub, "", ""})) << c.nombre;
        EXPECT_EQ(i.seleccion, c.seleccion) << c.nombre;
        EXPECT_EQ(i.destino, c.destino) << c.nombre;
        EXPECT_TRUE(i.siNo) << c.nombre;
        EXPECT_EQ(i.orden, QStringList{""}) << c.nombre;
        EXPECT_EQ(i.conexion, ModGlobal::gDSN) << c.nombre;
        EXPECT_EQ(i.formulas, (QStringList{"EMPRESA = 'Almacén O'Higgins'", "ENQUEMONEDA = '1'", "", "", ""}))
            << c.nombre;
        EXPECT_EQ(motor.finales, QList<int>{10}) << c.nombre;
    }
}

// With no configuration row for the name, the formula still gets a text of one blank rather than
// an empty one.
TEST_F(ImprimeAsientoTest, AMissingCompanyNameIsOneBlank) {
    Sql("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'NOMBRE'");
    ast::ImprimeAsiento("FC", "0001", "00001234", "A", "0", "0", vb::Variant(0), false, true, false);
    ASSERT_EQ(motor.impresiones.size(), 1u);
    EXPECT_EQ(motor.impresiones.front().formulas.front(), "EMPRESA = ' '");
}

TEST_F(ImprimeAsientoTest, TheProgramsEngineSaysItCannotPrint) {
    SetMotorReportes(nullptr);
    testenv::GtestOperator op;
    op.ExpectMsgBox(ui::vbOK, "La impresión de informes no está disponible en esta versión.");
    ast::ImprimeAsiento("FC", "0001", "00001234", "A", "0", "0", vb::Variant(0), false, true, false);
    EXPECT_EQ(op.LastSeen().style, ui::vbInformation);
    EXPECT_EQ(op.LastSeen().title, "Aviso al operador");
}

}  // namespace
