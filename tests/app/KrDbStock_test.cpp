// The upgrades of the stock, on both engines: a database of the version before the stock came
// from the movements, whose deposit row still holds the balance it was opened with, shows after
// the upgrade the balance its movements leave, with a row for a deposit only movements name; one
// from before the balances were movements gets its opening movements numbered in order; one from
// before stock vouchers had headers gets them, and its opening lots their stored form.
#include "KrDbFixture.h"
#include "data/VersionEsquema.h"
#include "support/SchemaFixture.h"

using krdbtest::kClave;
using krdbtest::KrDbTest;
using krdbtest::Salida;
using krdbtest::Texto;

namespace {

constexpr int kVersionAnteriorStock = 37;

class KrDbStockTest : public KrDbTest {
protected:
    void SetUp() override {
        KrDbTest::SetUp();
        jefe = Login("jefe");
    }
    QString Usuario() const { return Pg() ? QString() : jefe; }
    QString Exec(const QString& base, const QString& sql) {
        Salida s = Kr(QStringList{"exec"} + Conexion(base, Usuario()), sql, ClaveDe(Usuario(), kClave));
        EXPECT_EQ(s.codigo, 0) << Texto(s);
        return s.out;
    }
    QString jefe;
};

TEST_P(KrDbStockTest, TheArticlesStockIsWhatItsMovementsLeave) {
    const QString base = Base("stock");
    Salida s = Kr(QStringList{"init", "--admin", jefe} << Conexion(base), kClave + "\n", ClaveDe("", ""), CopiaDb(kVersionAnteriorStock));
    ASSERT_EQ(s.codigo, 0) << Texto(s);
    ASSERT_EQ(Version(base), kVersionAnteriorStock);
    const QString movimiento = "INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, IdDeposito, IdArticulo, "
                               "IdUnidad, Cantidad, CantidadUD, IdUnidadBase, ANULADO) VALUES ";
    Exec(base,
         "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD) VALUES ('                     1001', 'Yerba', 'UN  ')\n"
         "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD) VALUES ('                     1002', 'Azucar', 'UN  ')\n"
         "INSERT INTO STK_SALDOS_DEPOSITO (IDARTICULO, DEPOSITO, STOCK, PUNTOPEDIDO) VALUES ('                     1001', '   1', 50, 4)\n" +
             movimiento + "('SI', '000100000001X', 1, 1, '   1', '                     1001', 'UN  ', 50, 50, 'UN  ', 0)\n" +
             movimiento + "('FC  ', '000100000001B', 0, 1, '   1', '                     1001', 'UN  ', -3, -3, 'UN  ', 0)\n" +
             // A box of the yerba counts in its own unit's balance only.
             movimiento + "('FC  ', '000100000001B', 0, 2, '   1', '                     1001', 'CAJ ', -1, -1, 'CAJ ', 0)\n" +
             movimiento + "('FC  ', '000100000002B', 0, 1, '   2', '                     1001', 'UN  ', -2, -2, 'UN  ', 0)\n" +
             // Annulled: no balance and no deposit row.
             movimiento + "('FC  ', '000100000003B', 0, 1, '   3', '                     1001', 'UN  ', -9, -9, 'UN  ', 1)\n" +
             movimiento + "('FC  ', '000100000003B', 0, 2, '   1', '                     1001', 'UN  ', -9, -9, 'UN  ', 1)\n");
    EXPECT_EQ(Exec(base, "SELECT CONVERT(int, Stock) AS Stock FROM STK_MA_ARTICULOS WHERE Deposito = '   1'"),
              "Stock\n50\n");

    s = Kr(QStringList{"upgrade"} + Conexion(base, Usuario()), QString(), ClaveDe(Usuario(), kClave));
    ASSERT_EQ(s.codigo, 0) << Texto(s);
    EXPECT_EQ(Version(base), esquema::kVersionPrograma);
    EXPECT_EQ(Exec(base, "SELECT LTRIM(IDARTICULO) AS A, Deposito, CONVERT(int, Stock) AS Stock FROM STK_MA_ARTICULOS "
                         "ORDER BY IDARTICULO, Deposito")
                  .toStdString(),
              "A\tDeposito\tStock\n1001\t   1\t47\n1001\t   2\t-2\n1002\tNULL\tNULL\n");
    EXPECT_EQ(Exec(base, "SELECT DEPOSITO, CONVERT(int, PUNTOPEDIDO) AS P FROM STK_SALDOS_DEPOSITO ORDER BY DEPOSITO")
                  .toStdString(),
              "DEPOSITO\tP\n   1\t4\n   2\t0\n");
}

// A database from before the balances became movements: each balance row turns into an opening
// movement numbered within its article by deposit and unit (the kilo rows by deposit, one that a
// unit row in kilos already holds left out), and a voucher whose rows share a sequence is
// numbered again 1 to n by its former sequence and row, as the upgrade numbered them one row at
// a time before.
TEST_P(KrDbStockTest, OpeningMovementsAndSharedSequencesAreNumberedInOrder) {
    const QString base = Base("saldos");
    Salida s = Kr(QStringList{"init", "--admin", jefe} << Conexion(base), kClave + "\n", ClaveDe("", ""), CopiaDb(22));
    ASSERT_EQ(s.codigo, 0) << Texto(s);
    const QString a1 = "'                     1001'", a2 = "'                     1002'";
    const QString unidades = "INSERT INTO STK_SALDOS_UNIDADES (IDARTICULO, IDDEPOSITO, EQUIVALENCIA, STOCK) VALUES (";
    const QString kilos = "INSERT INTO STK_STOCK_UDKG (IDARTICULO, IDDEPOSITO, CANTIDADUD) VALUES (";
    const QString movimiento = "INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, IdDeposito, IdArticulo, "
                               "IdUnidad, Cantidad, CantidadUD, IdUnidadBase, ANULADO) VALUES ('FC  ', ";
    Exec(base, testdb::Configuracion("UNIDADDEMEDIDA_KG", "KG  ") + "\n"
               "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD) VALUES (" + a1 + ", 'Yerba', 'UN  ')\n"
               "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD) VALUES (" + a2 + ", 'Queso', 'KG  ')\n" +
                   unidades + a1 + ", '   2', 'UN  ', 5)\n" + unidades + a1 + ", '   1', 'un  ', 10)\n" +
                   unidades + a1 + ", '   1', 'CAJ ', 2)\n" + unidades + a2 + ", '   1', 'KG  ', 7)\n" +
                   kilos + a2 + ", '   2', 3)\n" + kilos + a2 + ", '   1', 4)\n" + kilos + a1 + ", '   3', 1)\n"
               "INSERT INTO STK_SERIES_Y_LOTES (IDARTICULO, IdDeposito, NroLote, CANTIDAD) VALUES (" + a2 + ", '   1', 'L-1', 6)\n" +
                   // Two rows of the first invoice share sequence 1; the second invoice's do not.
                   movimiento + "'000100000001B', 0, 2, '   1', " + a1 + ", 'UN  ', -1, -1, 'UN  ', 0)\n" +
                   movimiento + "'000100000001B', 0, 1, '   1', " + a2 + ", 'KG  ', -2, -2, 'KG  ', 0)\n" +
                   movimiento + "'000100000001B', 0, 1, '   1', " + a1 + ", 'UN  ', -3, -3, 'UN  ', 0)\n" +
                   movimiento + "'000100000002B', 0, 2, '   1', " + a1 + ", 'UN  ', -4, -4, 'UN  ', 0)\n" +
                   movimiento + "'000100000002B', 0, 1, '   1', " + a2 + ", 'KG  ', -5, -5, 'KG  ', 0)\n");

    s = Kr(QStringList{"upgrade"} + Conexion(base, Usuario()), QString(), ClaveDe(Usuario(), kClave));
    ASSERT_EQ(s.codigo, 0) << Texto(s);
    EXPECT_EQ(Exec(base, "SELECT TC, IdComprobante, IdComplemento, Secuencia, LTRIM(IdArticulo) AS A, IdDeposito, "
                         "IdUnidad, CONVERT(int, Cantidad) AS C, CONVERT(int, CantidadUD) AS UD, NroLote + '|' AS L FROM V_MV_STOCK "
                         "ORDER BY TC, IdComprobante, IdComplemento, Secuencia")
                  .toStdString(),
              "TC\tIdComprobante\tIdComplemento\tSecuencia\tA\tIdDeposito\tIdUnidad\tC\tUD\tL\n"
              "FC  \t000100000001B\t0\t1\t1002\t   1\tKG  \t-2\t-2\tNULL\n"
              "FC  \t000100000001B\t0\t2\t1001\t   1\tUN  \t-3\t-3\tNULL\n"
              "FC  \t000100000001B\t0\t3\t1001\t   1\tUN  \t-1\t-1\tNULL\n"
              "FC  \t000100000002B\t0\t1\t1002\t   1\tKG  \t-5\t-5\tNULL\n"
              "FC  \t000100000002B\t0\t2\t1001\t   1\tUN  \t-4\t-4\tNULL\n"
              "SI  \t000100000001X\t1\t1\t1001\t   1\tCAJ \t2\t2\tNULL\n"
              "SI  \t000100000001X\t1\t2\t1002\t   1\tKG  \t7\t7\tNULL\n"
              "SI  \t000100000001X\t1\t3\t1001\t   1\tun  \t10\t10\tNULL\n"
              "SI  \t000100000001X\t1\t4\t1001\t   2\tUN  \t5\t5\tNULL\n"
              "SI  \t000100000001X\t2\t1\t1001\t   3\tKG  \t1\t1\tNULL\n"
              "SI  \t000100000001X\t2\t2\t1002\t   2\tKG  \t3\t3\tNULL\n"
              "SI  \t000100000001X\t3\t1\t1002\t   1\tKG  \t6\t0\tL-1|\n");
}

// A database of the version before stock vouchers had headers: an opening lot, serial and position
// stored with the blanks of the former char columns lose them (a lot of digits keeps its leading
// blanks), and a "PE" voucher of two movements stored without header gets one, with its origin,
// and the deposit row its movements lacked; a voucher already stored keeps its header as it was.
TEST_P(KrDbStockTest, StockVouchersGetTheirHeadersAndOpeningLotsLoseTheirBlanks) {
    const QString base = Base("pe");
    Salida s = Kr(QStringList{"init", "--admin", jefe} << Conexion(base), kClave + "\n", ClaveDe("", ""), CopiaDb(87));
    ASSERT_EQ(s.codigo, 0) << Texto(s);
    ASSERT_EQ(Version(base), 87);
    const QString a1 = "'                     3001'", a2 = "'                     3003'";
    const QString movimiento = "INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, Fecha, IdDeposito, "
                               "IdPosicion, IdArticulo, NroLote, NroSerie, IdUnidad, Cantidad, CantidadUD, IdUnidadBase, "
                               "Tc_Origen, IdComprobante_Origen, ANULADO) VALUES (";
    Exec(base, "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD) VALUES (" + a1 + ", 'Queso', 'KG  ')\n"
               "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD) VALUES (" + a2 + ", 'Salame', 'KG  ')\n"
               "INSERT INTO STK_SALDOS_DEPOSITO (IDARTICULO, DEPOSITO, PUNTOPEDIDO) VALUES (" + a1 + ", '   1', 3)\n"
               "INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Nombre, Importe) VALUES "
               "('SI', '000100000001X', 0, 'Stock inicial', 0)\n" +
                   movimiento + "'SI', '000100000001X', 3, 1, '2025-01-02', '   1', 'A-01           ', " + a1 +
                   ", 'L-1                      ', NULL, 'KG  ', 6, 0, 'KG  ', NULL, NULL, 0)\n" +
                   movimiento + "'SI', '000100000001X', 3, 2, '2025-01-02', '   1', NULL, " + a1 +
                   ", '                       12', 'S-7                      ', 'KG  ', 1, 0, 'KG  ', NULL, NULL, 0)\n" +
                   movimiento + "'PE', '000100000004X', 0, 1, '2026-03-15', '   1', NULL, " + a1 +
                   ", NULL, NULL, 'KG  ', -0.4, -0.4, 'KG  ', 'FC', '000100000093B', 0)\n" +
                   movimiento + "'PE', '000100000004X', 0, 2, '2026-03-15', '   2', NULL, " + a2 +
                   ", NULL, NULL, 'KG  ', -0.3, -0.3, 'KG  ', 'FC', '000100000093B', 0)\n");

    s = Kr(QStringList{"upgrade"} + Conexion(base, Usuario()), QString(), ClaveDe(Usuario(), kClave));
    ASSERT_EQ(s.codigo, 0) << Texto(s);
    EXPECT_EQ(Version(base), esquema::kVersionPrograma);
    EXPECT_EQ(Exec(base, "SELECT Secuencia, IdPosicion + '|' AS P, NroLote + '|' AS L, NroSerie + '|' AS S FROM V_MV_STOCK "
                         "WHERE TC = 'SI' ORDER BY Secuencia")
                  .toStdString(),
              "Secuencia\tP\tL\tS\n1\tA-01|\tL-1|\tNULL\n2\tNULL\t                       12|\tS-7|\n");
    EXPECT_EQ(Exec(base, "SELECT TC, IdComprobante, IdComplemento, SUCURSAL, NUMERO, LETRA, CONVERT(char(10), Fecha, 103) AS F, "
                         "Nombre, CONVERT(int, Importe) AS I, ANULADA, TCOrigen, ComprobanteOrigen FROM V_MV_CPTE ORDER BY TC")
                  .toStdString(),
              "TC\tIdComprobante\tIdComplemento\tSUCURSAL\tNUMERO\tLETRA\tF\tNombre\tI\tANULADA\tTCOrigen\tComprobanteOrigen\n"
              "PE  \t000100000004X\t0\t0001\t00000004\tX\t15/03/2026\tInsumos de FC 000100000093B\t0\t0\tFC  \t000100000093B\n"
              "SI  \t000100000001X\t0\tNULL\tNULL\tNULL\tNULL\tStock inicial\t0\t0\tNULL\tNULL\n");
    EXPECT_EQ(Exec(base, "SELECT LTRIM(IDARTICULO) AS A, DEPOSITO, CONVERT(int, PUNTOPEDIDO) AS P FROM STK_SALDOS_DEPOSITO "
                         "ORDER BY IDARTICULO, DEPOSITO")
                  .toStdString(),
              "A\tDEPOSITO\tP\n3001\t   1\t3\n3003\t   2\t0\n");
}

INSTANTIATE_TEST_SUITE_P(Engines, KrDbStockTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "PostgreSQL" : "SQLite"; });

}  // namespace
