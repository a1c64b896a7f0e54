// The upgrade to the stored forms that join, on both engines: a database of the version before it
// holding rows in the old forms (cost centres stored "1   ", advance invoices applied but marked 1,
// opening-stock movements without their voucher) is upgraded and its rows read back; on the
// embedded engine a demo database too, for the demo's optional account codes.
#include "KrDbFixture.h"
#include "data/VersionEsquema.h"

using krdbtest::kClave;
using krdbtest::KrDbTest;
using krdbtest::Salida;
using krdbtest::Texto;

namespace {

constexpr int kVersionAnterior = 34;

class KrDbFormasTest : public KrDbTest {
protected:
    void SetUp() override {
        KrDbTest::SetUp();
        jefe = Login("jefe");
    }
    // A database of the version before, made from a copy of the folders cut there.
    QString BaseAnterior(const QString& nombre, bool demo) {
        const QString base = Base(nombre);
        QStringList args{"init"};
        args << (demo ? QStringList{"--demo"} : QStringList{"--admin", jefe}) << Conexion(base);
        Salida s = Kr(args, kClave + "\n", ClaveDe("", ""), CopiaDb(kVersionAnterior));
        EXPECT_EQ(s.codigo, 0) << Texto(s);
        EXPECT_EQ(Version(base), kVersionAnterior);
        return base;
    }
    QString Usuario(bool demo) const { return demo ? "admin" : (Pg() ? QString() : jefe); }
    QString Clave(bool demo) const { return ClaveDe(Usuario(demo), demo ? "admin" : kClave); }
    // A batch through the tool; its output.
    QString Exec(const QString& base, bool demo, const QString& sql) {
        Salida s = Kr(QStringList{"exec"} + Conexion(base, Usuario(demo)), sql, Clave(demo));
        EXPECT_EQ(s.codigo, 0) << Texto(s);
        return s.out;
    }
    void Upgrade(const QString& base, bool demo) {
        Salida s = Kr(QStringList{"upgrade"} + Conexion(base, Usuario(demo)), QString(), Clave(demo));
        ASSERT_EQ(s.codigo, 0) << Texto(s);
        EXPECT_EQ(Version(base), esquema::kVersionPrograma);
    }
    QString jefe;
};

TEST_P(KrDbFormasTest, RowsInTheOldFormsJoinAfterTheUpgrade) {
    const QString base = BaseAnterior("formas", false);
    Exec(base, false,
         "INSERT INTO TA_CCOSTO (CODIGO, DESCRIPCION) VALUES ('   1', 'Salon')\n"
         "INSERT INTO TA_CCOSTO (CODIGO, DESCRIPCION) VALUES ('  12', 'Deposito')\n"
         "INSERT INTO TA_CCOSTO (CODIGO, DESCRIPCION) VALUES ('AB', 'Letras')\n"
         // Cost-centre shares as the save wrote them, and one already in the stored form.
         "INSERT INTO MV_ASIENTOSCCOSTO (PERIODO, MES_OPERATIVO, [NUMERO ASIENTO], CUENTA, SECUENCIA, CCOSTO, TIPO_REG, "
         "Porcentaje, Importe) VALUES (2024, 3, 7, '4.1.01', 1, '1', 'VTAS', 70, 700)\n"
         "INSERT INTO MV_ASIENTOSCCOSTO (PERIODO, MES_OPERATIVO, [NUMERO ASIENTO], CUENTA, SECUENCIA, CCOSTO, TIPO_REG, "
         "Porcentaje, Importe) VALUES (2024, 3, 7, '4.1.01', 1, '12', 'VTAS', 20, 200)\n"
         "INSERT INTO MV_ASIENTOSCCOSTO (PERIODO, MES_OPERATIVO, [NUMERO ASIENTO], CUENTA, SECUENCIA, CCOSTO, TIPO_REG, "
         "Porcentaje, Importe) VALUES (2024, 3, 7, '4.1.01', 1, ' AB', 'VTAS', 10, 100)\n"
         "INSERT INTO MV_ASIENTOSCCOSTO (PERIODO, MES_OPERATIVO, [NUMERO ASIENTO], CUENTA, SECUENCIA, CCOSTO, TIPO_REG, "
         "Porcentaje, Importe) VALUES (2024, 3, 8, '4.1.01', 1, '   1', 'VTAS', 100, 50)\n"
         "INSERT INTO AC_CUENTASDIARIO_CCOSTO (FECHA, CUENTA, CCOSTO, DEBE) VALUES ('2024-03-01', '4.1.01', '12', 5)\n"
         // Advance invoices: one applied by a stored invoice, one applied only by an annulled one,
         // one open; the save's mark 2 was kept as 1.
         "INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Anticipo) VALUES ('FC', '000100000001A', 0, 2)\n"
         "INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Anticipo) VALUES ('FC', '000100000002A', 0, 1)\n"
         "INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Anticipo) VALUES ('FC', '000100000003A', 0, 1)\n"
         "INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Anticipo, NroAnticipo, ImpAnticipo) "
         "VALUES ('FC', '000100000010A', 0, 0, '000100000001A', 100)\n"
         "INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Anticipo, NroAnticipo, ImpAnticipo, ANULADA) "
         "VALUES ('FC', '000100000011A', 0, 0, '000100000002A', 100, 1)\n"
         // The opening stock the balance upgrade wrote, in two of its kinds.
         "INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, IdDeposito, IdArticulo, IdUnidad, "
         "Cantidad, CantidadUD, IdUnidadBase, ANULADO) VALUES ('SI', '000100000001X', 1, 1, '   1', '1001', 'UN', 5, 5, "
         "'UN', 0)\n"
         "INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, IdDeposito, IdArticulo, IdUnidad, "
         "Cantidad, CantidadUD, IdUnidadBase, ANULADO) VALUES ('SI', '000100000001X', 3, 1, '   1', '1001', 'UN', 2, 0, "
         "'UN', 0)\n");
    EXPECT_EQ(Exec(base, false, "SELECT Anticipo FROM V_MV_CPTE WHERE IdComprobante = '000100000001A'"),
              "Anticipo\n1\n");

    Upgrade(base, false);
    EXPECT_EQ(Exec(base, false,
                   "SELECT r.[NUMERO ASIENTO], '[' + r.CCOSTO + ']' AS CC, t.DESCRIPCION FROM MV_ASIENTOSCCOSTO r "
                   "LEFT JOIN TA_CCOSTO t ON t.CODIGO = r.CCOSTO ORDER BY r.[NUMERO ASIENTO], r.Porcentaje DESC\n"
                   "SELECT '[' + CCOSTO + ']' AS CC FROM AC_CUENTASDIARIO_CCOSTO"),
              "NUMERO ASIENTO\tCC\tDESCRIPCION\n7\t[   1]\tSalon\n7\t[  12]\tDeposito\n7\t[AB  ]\tLetras\n"
              "8\t[   1]\tSalon\nCC\n[  12]\n");
    EXPECT_EQ(Exec(base, false,
                   "SELECT IdComprobante, Anticipo FROM V_MV_CPTE WHERE Anticipo > 0 ORDER BY IdComprobante\n"
                   "UPDATE V_MV_CPTE SET Anticipo = 2 WHERE IdComprobante = '000100000003A'\n"
                   "SELECT COUNT(*) AS Abiertos FROM V_MV_CPTE WHERE Anticipo = 1"),
              "IdComprobante\tAnticipo\n000100000001A\t2\n000100000002A\t1\n000100000003A\t1\nAbiertos\n1\n");
    EXPECT_EQ(Exec(base, false,
                   "SELECT c.TC, c.IdComprobante, c.IdComplemento, c.SUCURSAL, c.NUMERO, c.LETRA, c.Nombre "
                   "FROM V_MV_CPTE c WHERE c.TC = 'SI'\n"
                   "SELECT COUNT(*) AS Sueltos FROM V_MV_STOCK s WHERE NOT EXISTS (SELECT 1 FROM V_MV_CPTE c "
                   "WHERE c.TC = s.TC AND c.IdComprobante = s.IdComprobante)"),
              "TC\tIdComprobante\tIdComplemento\tSUCURSAL\tNUMERO\tLETRA\tNombre\n"
              "SI  \t000100000001X\t0\t0001\t00000001\tX\tStock inicial\nSueltos\n0\n");
}

// The demo's payment accounts: one form of optional code, so the list sorts 1 to 9. The demo
// database is made on the embedded engine only (its statistics database is private there).
class KrDbFormasDemoTest : public KrDbFormasTest {};

TEST_P(KrDbFormasDemoTest, TheDemosOptionalCodesTakeOneForm) {
    const QString base = BaseAnterior("demo_formas", true);
    EXPECT_EQ(Exec(base, true, "SELECT CODIGOOPCIONAL FROM MA_CUENTAS WHERE CODIGOOPCIONAL IS NOT NULL "
                               "ORDER BY CODIGOOPCIONAL")
                  .split('\n')
                  .mid(1, 3),
              (QStringList{"   7", "   8", "1"}));
    Upgrade(base, true);
    EXPECT_EQ(Exec(base, true, "SELECT CODIGO, '[' + CODIGOOPCIONAL + ']' AS C FROM MA_CUENTAS "
                               "WHERE CODIGOOPCIONAL IS NOT NULL ORDER BY CODIGOOPCIONAL"),
              "CODIGO\tC\n1.1.01\t[   1]\n1.1.02\t[   2]\n1.1.03\t[   3]\n1.1.10.01\t[   4]\n1.1.22\t[   5]\n"
              "2.1.09\t[   6]\n1.1.07\t[   7]\n1.1.08\t[   8]\n1.1.09\t[   9]\n");
}

INSTANTIATE_TEST_SUITE_P(Engines, KrDbFormasTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "PostgreSQL" : "SQLite"; });
INSTANTIATE_TEST_SUITE_P(Local, KrDbFormasDemoTest, ::testing::Values(false), [](const auto&) { return "SQLite"; });

}  // namespace
