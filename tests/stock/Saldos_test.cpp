// Balances kept as views over the stock movements: a sale's movements lower the unit balance, an
// annulled voucher's do not count, lots (a text one and a numeric one) and positions are found.
#include "common/ModGlobal_Objetos.h"
#include "common/UtilTexto.h"
#include "data/ModGlobal_Configuracion.h"
#include "stock/Stock.h"
#include "support/VbHelpers.h"
#include "voucher/VoucherFixture.h"
#include "voucherdata/ClsCmnCptes.h"

namespace {

// Inserts rows straight into V_MV_STOCK and then compares what Stock::ControlStock, ClsCmnCptes
// and the AC_SALDOSLAYOUT view report with sums worked out by hand. The string helpers only build
// SQL text; nothing reaches the database until a test or SetUp hands that text to Sql. SetUp gives
// each test the same opening stock of 20 units, so every expected figure starts from there. Within
// a test the order counts, because each balance includes the movements inserted before it.
// ModGlobal::gUsaStkStockUDKG is global state that changes which balance ControlStock returns.
QString Articulo25(const QString& c) { return UtilTexto().Rellena(c, 25); }

// One movement of article 9201 (unit UN, deposit 1) in voucher tc/numero.
QString Movimiento(const QString& tc, const QString& numero, int secuencia, double cantidad, const QString& lote = {},
                   const QString& posicion = {}, int anulado = 0) {
    // An empty lot or position is stored as NULL and not as an empty string. The value is quoted
    // as it comes, so it must not contain an apostrophe.
    const auto lit = [](const QString& v) { return v.isEmpty() ? QString("NULL") : "'" + v + "'"; };
    // Each arg call fills the lowest-numbered markers still left, so the calls must keep this
    // order. The marker %7 appears twice: the same quantity goes into Cantidad and CantidadUD,
    // which agree because both units are UN. The closing newline lets several movements be joined
    // into one Sql call.
    return QString("INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, IdDeposito, IdPosicion, "
                   "IdArticulo, NroLote, IdUnidad, Cantidad, CantidadUD, IdUnidadBase, ANULADO) VALUES ('%1', '%2', 0, "
                   "%3, '   1', %4, '%5', %6, 'UN  ', %7, %7, 'UN  ', %8)\n")
        .arg(tc, "0001" + numero + "A")
        .arg(secuencia)
        .arg(lit(posicion), Articulo25("9201"), lit(lote))
        .arg(cantidad)
        .arg(anulado);
}

class SaldosTest : public vouchertest::VoucherDbTest {
protected:
    // Article 9201 starts with 10 in lot L-77 at position A-01, 6 in numeric lot 7 without
    // position, and 4 with neither lot nor position. The flag is reset here because it is global
    // and one test turns it on.
    void SetUp() override {
        VoucherDbTest::SetUp();
        Sql("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, USASERIE, USALOTE) VALUES ('" + Articulo25("9201") +
            "', 'Con lotes', 'UN  ', 0, 1)\n" + Movimiento("SI", "00000009", 1, 10, "L-77", "A-01") +
            Movimiento("SI", "00000009", 2, 6, Stock::FormaLoteSerie("7")) + Movimiento("SI", "00000009", 3, 4));
        ModGlobal::gUsaStkStockUDKG = false;
    }
};

}  // namespace

TEST_F(SaldosTest, LosMovimientosDeUnaVentaBajanElSaldo) {
    testenv::GtestOperator op;
    ClsCmnCptes cmn;
    EXPECT_DOUBLE_EQ(Stock::ControlStock("1", "9201", "UN"), 20);
    // The sale takes 3 from lot L-77 and 2 from lot 7, so 20 - 3 - 2 = 15. An empty deposit gives
    // the same 15, since every movement is in deposit 1.
    Sql(Movimiento("FC", "00000100", 1, -3, "L-77", "A-01") + Movimiento("FC", "00000100", 2, -2, Stock::FormaLoteSerie("7")));
    EXPECT_DOUBLE_EQ(Stock::ControlStock("1", "9201", "UN"), 15);
    EXPECT_DOUBLE_EQ(Stock::ControlStock("", "9201", "UN"), 15);
    // An annulled voucher's movements do not count; a balance may go negative.
    Sql(Movimiento("FC", "00000101", 1, -50, "L-77", "", 1));
    // Had the annulled -50 been counted, this would be -35.
    EXPECT_DOUBLE_EQ(Stock::ControlStock("1", "9201", "UN"), 15);
    Sql(Movimiento("FC", "00000102", 1, -30, "L-77"));
    EXPECT_DOUBLE_EQ(Stock::ControlStock("1", "9201", "UN"), -15);
    // Opening 10, less 3 and less 30, gives -23. The annulled -50 is left out of the lot balance
    // too, and movements with and without a position are added together.
    EXPECT_DOUBLE_EQ(cmn.ObtieneStockLOTE("9201", "1", "L-77"), -23);
}

TEST_F(SaldosTest, LotesYPosiciones) {
    testenv::GtestOperator op;
    ClsCmnCptes cmn;
    // Blanks around the lot do not matter, and a plain "7" finds the lot stored in its padded
    // form. An empty lot means the movements that have no lot, hence 4 and not the article's total
    // of 20.
    EXPECT_DOUBLE_EQ(cmn.ObtieneStockLOTE("9201", "1", " L-77 "), 10);
    EXPECT_DOUBLE_EQ(cmn.ObtieneStockLOTE("9201", "1", "7"), 6);
    EXPECT_DOUBLE_EQ(cmn.ObtieneStockLOTE("9201", "1", ""), 4);
    EXPECT_DOUBLE_EQ(cmn.ObtieneStockLOTE("9201", "1", "L-7'7"), 0);   // an apostrophe stays inside the literal
    QString dep = "1", ud = "";
    EXPECT_DOUBLE_EQ(cmn.ObtieneStock("9201", dep, "L-77", "", "A-01", ud), 10);
    // "Ignorar" in the lot argument drops the lot condition: no movement has such a lot, yet the
    // 10 units at A-01 are found. The position matches whatever its case.
    EXPECT_DOUBLE_EQ(cmn.ObtieneStock("9201", dep, "Ignorar", "", "a-01", ud), 10);
    EXPECT_DOUBLE_EQ(cmn.ObtieneStock("9201", dep, "Ignorar", "", "A-02", ud), 0);
    // A numeric lot is trimmed and right-justified to 25 characters, while a text lot is only
    // trimmed. Rows must be written with the same form that the lookups use, or a numeric lot
    // would not be found.
    EXPECT_EQ(Stock::FormaLoteSerie(" 7 "), QString(24, ' ') + "7");
    EXPECT_EQ(Stock::FormaLoteSerie(" L-77 "), "L-77");
    EXPECT_EQ(Stock::FormaPosicion(" A-01"), "A-01           ");
}

TEST_F(SaldosTest, VistasDeUnidadesKilosYPosiciones) {
    testenv::GtestOperator op;
    // The first row holds 2500 GR with 2.5 KG as its base quantity, so the KG balance must come
    // from CantidadUD and not from Cantidad. The second leaves CantidadUD and IdUnidadBase out.
    Sql("INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, IdDeposito, IdArticulo, IdUnidad, Cantidad, "
        "CantidadUD, IdUnidadBase) VALUES ('SI', '000100000009A', 0, 9, '   1', '" + Articulo25("9201") + "', 'GR  ', 2500, 2.5, 'KG  ')\n"
        "INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, IdDeposito, IdArticulo, IdUnidad, Cantidad) "
        "VALUES ('SI', '000100000009A', 0, 10, '   1', '" + Articulo25("9201") + "', 'CAJ ', 2)");
    EXPECT_DOUBLE_EQ(Stock::ControlStock("1", "9201", "KG"), 2.5);
    EXPECT_DOUBLE_EQ(Stock::ControlStock("1", "9201", "CAJ"), 2);   // no base unit: its own unit and quantity
    ModGlobal::gUsaStkStockUDKG = true;
    // With the flag on, asking for UN answers with the 2.5 of the KG balance instead of the 20
    // units. It is turned off again at once because it is global.
    EXPECT_DOUBLE_EQ(Stock::ControlStock("1", "9201", "UN"), 2.5);
    ModGlobal::gUsaStkStockUDKG = false;
    ado::Recordset rs;
    // The base-unit condition keeps out the KG and CAJ rows added above. Ordering by balance makes
    // the joined text predictable.
    QString sql = "SELECT IDPOSICION, NROLOTE, SALDO FROM AC_SALDOSLAYOUT WHERE IDARTICULO = '" + Articulo25("9201") +
                  "' AND IDUNIDADBASE = 'UN' ORDER BY SALDO";
    ModGlobal::gDB->AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    QStringList filas;
    const UtilTexto util;
    for (; !rs.EOF_(); rs.MoveNext())
        filas << util.TextoCampo(rs.Fields("IDPOSICION").Value).trimmed() + "/" +
                     util.TextoCampo(rs.Fields("NROLOTE").Value).trimmed() + "/" + util.TextoCampo(rs.Fields("SALDO").Value);
    // Each group is position/lot/balance, so "//4" is the stock with neither position nor lot. Lot
    // 7 shows without its padding because the loop trims it.
    EXPECT_EQ(filas.join(" "), "//4 /7/6 A-01/L-77/10");
}
