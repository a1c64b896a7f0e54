// Units and equivalences of the stock module: the article's unit, the equivalence lookup in both
// directions, quantity and price conversions and the reference-unit quantities of a line.
#include "data/ModGlobal_Configuracion.h"
#include "platform/ui/GridModel.h"
#include "stock/Stock.h"
#include "support/VbHelpers.h"
#include "voucher/VoucherFixture.h"
#include "cpte/ColumnasGrillas.h"

namespace {

namespace A = ColArticulos;

// Article 9001 in boxes (its unit) and units: one box is 12 units; 9002 has a reverse row of 3,
// 9003 a coefficient of 0, 9004 no unit at all.
class StockTest : public vouchertest::VoucherDbTest {
protected:
    // The article codes are written with their leading blanks, as stored, while the tests pass the
    // bare "9001". The reference units are globals and one test changes gUnidadBL, so they are set
    // again before each test.
    void SetUp() override {
        VoucherDbTest::SetUp();
        Sql("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD) VALUES ('                     9001', 'Caja', 'CAJ ')\n"
            "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD) VALUES ('                     9002', 'Tercio', 'UN  ')\n"
            "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD) VALUES ('                     9003', 'Cero', 'UN  ')\n"
            "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD) VALUES ('                     9004', 'Sin unidad', NULL)\n"
            "INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE) VALUES ('                     9001', 'CAJ ', 'UN  ', 12)\n"
            "INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE) VALUES ('                     9002', 'PQ  ', 'UN  ', 3)\n"
            "INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE) VALUES ('                     9003', 'UN  ', 'PQ  ', 0)");
        ModGlobal::gUnidadM3 = "M3";
        ModGlobal::gUnidadBL = "BL";
        ModGlobal::gUnidadKG = "KG";
    }
};

}  // namespace

TEST_F(StockTest, EquivalenciasEnAmbosSentidos) {
    testenv::GtestOperator op;
    // The unit is stored as "CAJ " and comes back without its trailing blank.
    EXPECT_EQ(Stock::UnidadArticulo("9001"), "CAJ");
    // The operator and coefficient turn a quantity in the equivalent unit into the other unit.
    // With the stored row of 1 CAJ = 12 UN, going from UN to CAJ divides by 12 and going from CAJ
    // to UN multiplies by 12. Article 9004 has no unit to fall back on, so its blank unit stays
    // blank and the last flag is set.
    const struct { const char* articulo; const char* equiv; const char* unidad; bool hay; const char* operador;
                   double coeficiente; const char* unidadFinal; bool sinUnidad; } casos[] = {
        {"9001", "UN", "CAJ", true, "/", 12, "CAJ", false},
        {"9001", "CAJ", "UN", true, "*", 12, "UN", false},
        {"9001", "un", "", true, "/", 12, "CAJ", false},   // a blank unit becomes the article's
        {"9001", "KG", "CAJ", false, "?", 0, "CAJ", false},
        {"9004", "UN", "", false, "?", 0, "", true},
    };
    for (const auto& c : casos) {
        // The starting values "?" and -1 reveal what the lookup writes. When there is no
        // equivalence the coefficient becomes 0 but the operator is left as it was, so a caller
        // must test the returned bool before using the operator.
        QString operador = "?", unidad = c.unidad;
        double coeficiente = -1;
        bool sinUnidad = false;
        EXPECT_EQ(Stock::IdArticuloTieneEquivalencias(c.articulo, c.equiv, operador, unidad, coeficiente, sinUnidad), c.hay)
            << c.articulo << " " << c.equiv;
        EXPECT_EQ(operador, c.operador);
        EXPECT_EQ(coeficiente, c.coeficiente);
        EXPECT_EQ(unidad, c.unidadFinal);
        EXPECT_EQ(sinUnidad, c.sinUnidad);
    }
}

TEST_F(StockTest, ConversionesDeCantidadYPrecio) {
    // For 2 CAJ to UN the direct result is 2 * 12 = 24 and the inverse is 2 / 12, which is not
    // rounded. The direct conversion of 9002 is rounded: 1 / 3 becomes 0.3333. Without an
    // equivalence the two differ: the direct one returns 0 and the inverse one returns the
    // quantity unchanged, so 5 stays 5. Equal units are recognised whatever their case.
    const struct { const char* articulo; const char* origen; double cantidad; const char* destino; double directa;
                   double inversa; } casos[] = {
        {"9001", "CAJ", 2, "UN", 24, 2.0 / 12},
        {"9001", "UN", 30, "CAJ", 2.5, 360},
        {"9001", "CAJ", 0, "UN", 0, 0},
        {"9001", "CAJ", 1.23456, "caj", 1.23456, 1.23456},   // equal units: not rounded
        {"9001", "CAJ", 5, "KG", 0, 5},                      // no equivalence
        {"9002", "UN", 1, "PQ", 0.3333, 3},                  // reverse row: four decimals forward
    };
    for (const auto& c : casos) {
        // The unit goes in through a named variable that both conversions share, taken fresh from
        // the table for each case.
        QString origen = c.origen;
        EXPECT_DOUBLE_EQ(Stock::ConvierteCantidadUnidad(c.articulo, origen, c.cantidad, c.destino), c.directa)
            << c.articulo << " " << c.origen << " " << c.cantidad;
        EXPECT_DOUBLE_EQ(Stock::ConvierteCantidadUnidadInversa(c.articulo, origen, c.cantidad, c.destino), c.inversa)
            << c.articulo << " " << c.origen << " " << c.cantidad;
    }
    QString un = "UN";
    QString origen = "CAJ";
    // The inverse reads 24 as units of the destination and answers in the origin: 24 / 12 = 2
    // boxes.
    EXPECT_DOUBLE_EQ(Stock::ConvierteCantidadUnidadInversa("9001", origen, 24, "UN"), 2);
    // A stored coefficient of 0 divides by zero where the quantity is divided by it.
    EXPECT_EQ(testenv::ErrorOf([&] { Stock::ConvierteCantidadUnidadInversa("9003", un, 4, "PQ"); }), vb::ErrDivisionByZero);

    using vb::Currency;
    // Prices are divided or multiplied as the operator says: 120 / 12 = 10 and 5 * 12 = 60.
    EXPECT_EQ(Stock::ConviertePrecioUnidad(Currency::FromInt(120), "/", 12), Currency::FromInt(10));
    EXPECT_EQ(Stock::ConviertePrecioUnidad(Currency::FromInt(5), "*", 12), Currency::FromInt(60));
    // Currency keeps four decimals, so 10 / 3 is 3.3333, held as the raw integer 33333.
    EXPECT_EQ(Stock::ConviertePrecioUnidad(Currency::FromInt(10), "/", 3), Currency::FromRaw(33333));
    // A zero coefficient leaves the price as it is, unlike the inverse quantity conversion, which
    // raises a division error. An operator other than "/" or "*" gives a zero price, as the "+"
    // case shows.
    EXPECT_EQ(Stock::ConviertePrecioUnidad(Currency::FromInt(7), "/", 0), Currency::FromInt(7));
    EXPECT_EQ(Stock::ConviertePrecioUnidad(Currency(), "*", 4), Currency());
    EXPECT_EQ(Stock::ConviertePrecioUnidad(Currency::FromInt(7), "+", 2), Currency());
}

TEST_F(StockTest, CantidadesEnUnidadesDeReferencia) {
    ui::GridModel g;
    g.SetCols(A::Columnas);
    g.SetRows(2);
    // The recalculation receives only the grid and no row number, so row 1 must be made current
    // before it is called.
    g.SetRow(1);
    const auto fila = [&](const QString& art, const QString& ud, const QString& cant, const QString& udEq,
                          const QString& cantEq, const QString& pide) {
        // Every cell is blanked first so that no result of an earlier case can pass for a new one.
        // CantBL then gets the marker "keep", which shows whether the recalculation wrote to that
        // column.
        for (int c = 0; c < A::Columnas; ++c) g.SetTextMatrix(1, c, QString());
        g.SetTextMatrix(1, A::IdArticulo, art);
        g.SetTextMatrix(1, A::IdUnidad, ud);
        g.SetTextMatrix(1, A::Cantidad, cant);
        g.SetTextMatrix(1, A::IdUnidadEquiv, udEq);
        g.SetTextMatrix(1, A::CantidadEquiv, cantEq);
        g.SetTextMatrix(1, A::PideEquivalencia, pide);
        g.SetTextMatrix(1, A::CantBL, "keep");
        Stock::RecalculaCantidadesUnidadesFila(g);
    };
    // The equivalent quantity of 9 is also in M3, yet the result is 3: the line's own unit is
    // preferred when it is the reference unit.
    fila("9001", "M3", "3", "M3", "9", "0");
    EXPECT_EQ(g.TextMatrix(1, A::CantM3), "3");    // the line's own quantity
    EXPECT_EQ(g.TextMatrix(1, A::CantKG), "0");    // no equivalence
    // Quantities are text with a decimal comma. Here KG matches the equivalent unit and not the
    // line's own, so its 1,5 is copied as it stands.
    fila("9001", "UN", "3", "KG", "1,5", "-1");
    EXPECT_EQ(g.TextMatrix(1, A::CantKG), "1,5");  // the equivalent quantity
    EXPECT_EQ(g.TextMatrix(1, A::CantBL), "keep"); // asked of the operator: packs stay
    // Making the box the BL unit gives article 9001 an equivalence for it: 30 UN / 12 = 2,5. With
    // PideEquivalencia at "0" the marker is overwritten this time.
    ModGlobal::gUnidadBL = "CAJ";
    fila("9001", "UN", "30", "", "", "0");
    EXPECT_EQ(g.TextMatrix(1, A::CantBL), "2,5");
}
