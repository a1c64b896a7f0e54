// The delivery note of a trip takes each article's amount, internal taxes and iTc value from the
// purchase voucher the trip's first application names; an article not on it keeps its values. On
// each engine.
#include "support/DemoEngineFixture.h"
#include "GrabacionFixture.h"
#include "support/GtestOperator.h"

using namespace grabaciontest;
namespace A = ColArticulos;

namespace {

class CargaArticulosDeViajeTest : public DemoEngineTest {};

TEST_P(CargaArticulosDeViajeTest, PreciosDeLaPrimeraCompraDelViaje) {
    const auto linea = [](const char* tc, const char* id, const char* articulo, int secuencia, const char* importe) {
        return QString("INSERT INTO C_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Secuencia, "
                       "Importe, Impuestos, ITC) VALUES ('%1', '%2', 0, '%3', %4, %5, 12.5, 3)\n")
            .arg(tc, id, QString(articulo).rightJustified(25), QString::number(secuencia), importe);
    };
    Sql("INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, LETRA, TCO_ORIGEN, IDCOMPROBANTE, IDCOMPROBANTE_ORIGEN) "
        "VALUES ('5', 'VJ', '0001', '00000033', 'X', 'RMC', '000100000033X', '000200000005A')\n"
        "INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, LETRA, TCO_ORIGEN, IDCOMPROBANTE, IDCOMPROBANTE_ORIGEN) "
        "VALUES ('5', 'VJ', '0001', '00000033', 'X', 'FCC', '000100000033X', '000200000009A')\n" +
        linea("RMC", "000200000005A", "1001", 1, "3000") + linea("RMC", "000200000005A", "1001", 2, "1") +
        linea("FCC", "000200000009A", "1001", 1, "9999") + linea("FCC", "000200000009A", "1007", 1, "9999"));
    testenv::GtestOperator op;
    FrmMvVentas w;
    Cpte(w, "RM");
    Detalle(w, QString(), "000100000033X", QString(), QString());
    w.CargaArticulosDeViaje();
    ui::GridModel& g = *w.MSFlexGrid2;
    // The purchase amount, then validated as an entered amount (which prices it as the line's own).
    EXPECT_NE(g.TextMatrix(1, A::Importe), "3500");
    EXPECT_LT(vb::CCur(vb::Variant(g.TextMatrix(1, A::Importe))), vb::CCur(vb::Variant(9999)));
    EXPECT_EQ(vb::CCur(vb::Variant(g.TextMatrix(1, A::Impuestos))), vb::CCur(vb::Variant(12.5)));
    EXPECT_EQ(vb::CCur(vb::Variant(g.TextMatrix(1, A::ITC))), vb::CCur(vb::Variant(3)));
    EXPECT_NE(g.TextMatrix(1, A::ImporteSinIva), "2892,56");
    // The milk is not on the delivery note's purchase voucher: it keeps the order's values.
    EXPECT_EQ(g.TextMatrix(2, A::Importe), "1200");
    EXPECT_EQ(g.TextMatrix(2, A::ITC), "");

    // A trip with no purchase applied leaves every line as it was.
    w.txtReparto->SetText("000100000034X");
    g.SetTextMatrix(1, A::Importe, "3500");
    w.CargaArticulosDeViaje();
    EXPECT_EQ(g.TextMatrix(1, A::Importe), "3500");
}

INSTANTIATE_TEST_SUITE_P(Engines, CargaArticulosDeViajeTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
