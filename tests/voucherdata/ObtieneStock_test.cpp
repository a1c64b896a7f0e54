// Stock balances of an article: by unit per deposit or over all deposits, the kilo view, and by
// lot, serial and position, with the "Ignorar" wildcard and the equivalence-unit conversion.
#include "common/ModGlobal_Objetos.h"
#include "data/ModGlobal_Configuracion.h"
#include "stock/Stock.h"
#include "voucher/VoucherFixture.h"
#include "voucherdata/ClsCmnCptes.h"

namespace {

// Article codes are stored right-aligned in 25 characters: "9101" gets 21 blanks in front. The
// queries under test receive the short code and have to find the padded one.
QString Articulo25(const QString& c) { return QString(25 - c.size(), ' ') + c; }

class ObtieneStockTest : public vouchertest::VoucherDbTest {
protected:
    void SetUp() override {
        VoucherDbTest::SetUp();
        QString sql;
        const auto art = [&](const QString& c, int serie, int lote) {
            sql += QString("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, USASERIE, USALOTE) VALUES "
                           "('%1', 'x', 'UN  ', %2, %3)\n").arg(Articulo25(c)).arg(serie).arg(lote);
        };
        // Balances are views over the movements: a unit balance is a movement in its base unit, a
        // lot item one that counts only in the lot view (CantidadUD 0).
        int secuencia = 0;
        // Appends one movement to the batch. The unit fills both IdUnidad and IdUnidadBase, and a
        // different cantidadUd is what separates a unit balance from a lot item.
        const auto mov = [&](const QString& c, const QString& dep, const QString& ud, const QString& lote,
                             const QString& serie, const QString& pos, const QString& cantidad, const QString& cantidadUd) {
            // A null QString becomes SQL NULL, which is how a movement without lot, serial or
            // position is stored; an empty but non-null one would be written as ''.
            const auto lit = [](const QString& v) { return v.isNull() ? QString("NULL") : "'" + v + "'"; };
            // The first arg call fills %1 with the sequence, the only key value that differs
            // between these rows; the second fills %2 to %9 in a single pass with its eight texts.
            sql += QString("INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, IdDeposito, IdArticulo, "
                           "NroLote, NroSerie, IdPosicion, IdUnidad, Cantidad, CantidadUD, IdUnidadBase) VALUES ('SI', "
                           "'000100000009A', 0, %1, '%2', '%3', %4, %5, %6, '%7', %8, %9, '%7')\n")
                       .arg(++secuencia)
                       .arg(dep, Articulo25(c), lit(lote), lit(serie), lit(pos), ud, cantidad, cantidadUd);
        };
        const auto saldo = [&](const QString& c, const QString& dep, const QString& ud, const QString& stock) {
            mov(c, dep, ud, QString(), QString(), QString(), stock, stock);
        };
        // With CantidadUD at 0, the two items of 9101 leave its unit balance in deposit 1 at 7.5.
        const auto item = [&](const QString& c, const QString& lote, const QString& serie, const QString& pos, int n) {
            mov(c, "   1", "UN  ", lote, serie, pos, QString::number(n), "0");
        };
        // The three articles cover the tracking modes: 9101 neither serial nor lot, 9102 serial
        // only, 9103 lot only.
        art("9101", 0, 0);
        art("9102", 1, 0);
        art("9103", 0, 1);
        // In "UN" the article has 7.5 + 2 = 9.5 over both deposits; the CAJ and KG rows must not
        // be added to that.
        saldo("9101", "   1", "UN  ", "7.5");
        saldo("9101", "   2", "UN  ", "2");
        saldo("9101", "   1", "CAJ ", "1");
        saldo("9101", "   1", "KG  ", "31.25");
        sql += "INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE) VALUES ('" + Articulo25("9101") +
               "', 'UN  ', 'DOC ', 0.0833)\n";
        // One serial in two lots: with the lot ignored S1 gives 2, while lot L2 at position B-02
        // gives 1.
        item("9101", "L1", "S1", "A-01", 1);
        item("9101", "L2", "S1", "B-02", 1);
        item("9102", QString(), "S1", QString(), 1);
        item("9102", "L1", "S2", QString(), 1);
        // L1 holds 5 without a serial and 2 with S9, so the query for a lot-only article must
        // return 5 and not 7. The 4 without a lot answer the query for an empty lot.
        item("9103", "L1", QString(), QString(), 5);
        item("9103", "L1", "S9", QString(), 2);
        item("9103", "L2", QString(), QString(), 3);
        item("9103", QString(), QString(), QString(), 4);
        Sql(sql);
        ModGlobal::gUsaStkStockUDKG = false;
    }
    // Resets the switch here too, in case a test ends before its own reset; it is a global that
    // would change the balances of later tests.
    void TearDown() override {
        ModGlobal::gUsaStkStockUDKG = false;
        VoucherDbTest::TearDown();
    }
};

}  // namespace

TEST_F(ObtieneStockTest, SaldosPorUnidadLoteYSerie) {
    testenv::GtestOperator op;
    ClsCmnCptes cmn;
    const QString ign = "Ignorar";
    // The calls are kept as functions so that each runs inside the loop. ObtieneStock takes
    // deposit and unit by reference and may rewrite them, hence the local d and u in each.
    struct Caso {
        const char* nombre;
        std::function<double()> saldo;
        double esperado;
    };
    const std::vector<Caso> casos = {
        {"un deposito", [] { return Stock::ControlStock("1", "9101", "UN"); }, 7.5},
        {"todos los depositos", [] { return Stock::ControlStock(" ", "9101", "un"); }, 9.5},
        {"sin fila", [] { return Stock::ControlStock("1", "9101", "GR"); }, 0},
        {"sin fila en ningun deposito", [] { return Stock::ControlStock("", "9101", "GR"); }, 0},
        {"vista de kilos", [] { ModGlobal::gUsaStkStockUDKG = true; const double s = Stock::ControlStock("1", "9101", "CAJ");
                                // The switch is put back before returning because the rows that
                                // follow need the normal view. With it on, a query for CAJ gives
                                // the 31.25 of the KG row and not its own 1.
                                ModGlobal::gUsaStkStockUDKG = false; return s; }, 31.25},
        {"serie en todos los lotes", [&] { QString d = "", u = ""; return cmn.ObtieneStock("9101", d, ign, "S1", "", u); }, 2},
        {"posicion", [&] { QString d = ign, u = ""; return cmn.ObtieneStock("9101", d, "L2", "", "B-02", u); }, 1},
        {"solo series: sin lote", [&] { QString d = "1", u = ""; return cmn.ObtieneStock("9102", d, "", ign, ign, u); }, 1},
        {"solo lotes: sin serie", [&] { QString d = "1", u = ""; return cmn.ObtieneStock("9103", d, "L1", ign, "", u); }, 5},
        {"lote vacio", [&] { return cmn.ObtieneStockLOTE("9103", "1", ""); }, 4},
        {"lote", [&] { return cmn.ObtieneStockLOTE("9103", "1", "L2"); }, 3},
        {"lote de blancos", [&] { return cmn.ObtieneStockLOTE("9103", "1", "  "); }, 0},
    };
    for (const auto& c : casos) EXPECT_DOUBLE_EQ(c.saldo(), c.esperado) << c.nombre;

    // Everything ignored: the default deposit and the article's unit come back in their stored form.
    QString deposito = "ignorar", unidad = "IGNORAR";
    // The result is 7.5 and not 9.5: an ignored deposit means the default one, not the sum over
    // deposits. The wildcard is accepted in any case.
    EXPECT_DOUBLE_EQ(cmn.ObtieneStock("9101", deposito, ign, ign, "", unidad), 7.5);
    EXPECT_EQ(deposito, "   1");
    EXPECT_EQ(unidad, "UN  ");

    // Starting at -1 shows that the zero expected below was really written by the call.
    double base = -1, equiv = -1;
    QString ud = "UN";
    cmn.ObtieneStockxEquiv("1", "9101", ud, "", base, equiv);
    EXPECT_DOUBLE_EQ(base, 7.5);
    EXPECT_DOUBLE_EQ(equiv, 0);
    // The same unit in lower case needs no conversion row: the base balance comes back as it is.
    cmn.ObtieneStockxEquiv("1", "9101", ud, "un", base, equiv);
    EXPECT_DOUBLE_EQ(equiv, 7.5);
    cmn.ObtieneStockxEquiv("1", "9101", ud, "DOC", base, equiv);
    // The plain product is 0.62475, so a result left unrounded would fail.
    EXPECT_DOUBLE_EQ(equiv, 0.6248);   // 7.5 × 0.0833, four decimals
}

TEST_F(ObtieneStockTest, ArticuloEnBlancoNoConsulta) {
    testenv::GtestOperator op;   // a statement on the closed connection would prompt
    // With the connection closed, the 0 can only come from a return ahead of the query.
    testdb::Cierra(ModGlobal::gDB.Get());
    EXPECT_EQ(Stock::ControlStock("1", "  ", "UN"), 0);
}
