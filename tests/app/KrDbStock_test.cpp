// The upgrade that takes the articles' stock from the movements, on both engines: a database of
// the version before it, whose deposit row still holds the balance it was opened with, shows after
// the upgrade the balance its movements leave, with a row for a deposit only movements name.
#include "KrDbFixture.h"
#include "data/VersionEsquema.h"

using krdbtest::KrDbTest;
using krdbtest::Salida;
using krdbtest::Texto;

namespace {

constexpr int kVersionAnterior = 37;
const QString kClave = "Cl4ve;=\"1";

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
    Salida s = Kr(QStringList{"init", "--admin", jefe} << Conexion(base), kClave + "\n", ClaveDe("", ""), CopiaDb(kVersionAnterior));
    ASSERT_EQ(s.codigo, 0) << Texto(s);
    ASSERT_EQ(Version(base), kVersionAnterior);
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

INSTANTIATE_TEST_SUITE_P(Engines, KrDbStockTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "PostgreSQL" : "SQLite"; });

}  // namespace
