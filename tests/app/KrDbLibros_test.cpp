// kr-db libros on the fresh demo of each engine: every check holds and the tool says so; an
// entry that does not balance, a VAT book row that disagrees with its voucher, a ticket without
// its book row and stored under another number, and a booklet moved past a number no voucher
// holds are each told with their figures, and the tool fails.
#include "KrDbFixture.h"

using krdbtest::KrDbTest;
using krdbtest::Salida;
using krdbtest::Texto;

namespace {

class KrDbLibrosTest : public KrDbTest {
protected:
    QString Usuario() const { return Pg() ? QString() : QStringLiteral("admin"); }
    QString Clave() const { return Pg() ? ClaveDe("", "") : QStringLiteral("admin"); }
    Salida Libros(const QString& base) { return Kr(QStringList{"libros"} + Conexion(base, Usuario()), QString(), Clave()); }
    void Exec(const QString& base, const QString& sql) {
        Salida s = Kr(QStringList{"exec"} + Conexion(base, Usuario()), sql, Clave());
        ASSERT_EQ(s.codigo, 0) << Texto(s);
    }
};

TEST_P(KrDbLibrosTest, TheDemosBooksAgreeAndAFaultIsTold) {
    const QString base = Base("libros");
    Salida s = Kr(QStringList{"init", "--demo"} + Conexion(base), QString(), ClaveDe("", ""));
    ASSERT_EQ(s.codigo, 0) << Texto(s);
    s = Libros(base);
    EXPECT_EQ(s.codigo, 0) << Texto(s);
    EXPECT_EQ(s.out.count("CORRECTO  "), 6) << Texto(s);
    EXPECT_TRUE(s.out.endsWith("Los libros cuadran.\n")) << Texto(s);
    // The demo's sample invoices, notes and tickets of 0099 are all in the book. At 21 %: the
    // invoices 2759,43 + 840 + 260,34 + 142,31 + 463,38 + 1050 + 511,98 + 355,78 + 973,64 + 761,90
    // + 13020 + 1718,18 = 22856,94, the debit note 1822,31, the tickets 1433,55 + 1050, less the
    // credit notes 239,50 + 840: 26083,30; at 10,5 %: the electronic invoice's 1260.
    EXPECT_TRUE(s.out.contains("17 comprobantes en el libro; IVA por alícuota 10.5 %: 1260, 21 %: 26083.3")) << Texto(s);

    // A sale of 1210 whose VAT line was lost, booked in the VAT book with 210 of VAT while its
    // header says 10; another sale's entry of 500 without its VAT book row; the final consumer's
    // invoice booklet B at number 3 with only number 1 stored.
    Exec(base,
         "INSERT INTO MV_ASIENTOS (Fecha, Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, [Debe-Haber], Importe, TC, "
         "Sucursal, Numero, Letra) VALUES ('20240315', 3, 90001, '1', 1, 'D', 1210, 'FC  ', '0001', '00000001', 'B')\n"
         "INSERT INTO MV_ASIENTOS (Fecha, Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, [Debe-Haber], Importe, TC, "
         "Sucursal, Numero, Letra) VALUES ('20240315', 3, 90001, '4.1.01', 2, 'H', 1000, 'FC  ', '0001', '00000001', 'B')\n"
         "INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Fecha, Cuenta, Importe, AlicIva, ImporteIVA, SUCURSAL, "
         "NUMERO, LETRA, ANULADA) VALUES ('FC  ', '000100000001B', 0, '20240315', '1', 1210, 21, 10, '0001', '00000001', 'B', 0)\n"
         "UPDATE MV_ASIENTOS SET LIVA_TIPO = 'Zureri', LIVA_TOTAL = 1210, LIVA_IMPIVA = 210 WHERE [NUMERO ASIENTO] = 90001 "
         "AND Secuencia = 1\n"
         "UPDATE V_TA_CPTE SET B_ULTIMO_NRO = 3 WHERE CODIGO = 'FC' AND TALONARIO = 1\n"
         "INSERT INTO MV_ASIENTOS (Fecha, Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, [Debe-Haber], Importe, TC, "
         "Sucursal, Numero, Letra) VALUES ('20240315', 3, 90002, '1', 1, 'D', 500, 'FC  ', '0001', '00000002', 'B')\n"
         "INSERT INTO MV_ASIENTOS (Fecha, Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, [Debe-Haber], Importe, TC, "
         "Sucursal, Numero, Letra) VALUES ('20240315', 3, 90002, '4.1.01', 2, 'H', 500, 'FC  ', '0001', '00000002', 'B')\n"
         // A ticket stored without its entry, under a key that is not its number.
         "INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Fecha, Cuenta, Importe, SUCURSAL, NUMERO, LETRA, ANULADA) "
         "VALUES ('TK  ', '000100000007B', 0, '20240315', '1', 300, '0001', '00000008', 'B', 0)\n");
    s = Libros(base);
    EXPECT_EQ(s.codigo, 1) << Texto(s);
    EXPECT_TRUE(s.out.contains("FALLA     Cada asiento balanceado")) << Texto(s);
    // 1210 on the debit side, 1000 on the credit side.
    EXPECT_TRUE(s.out.contains("debe 1210, haber 1000")) << Texto(s);
    EXPECT_TRUE(s.out.contains("FC 0001-00000001-B: IVA 21 % en el libro 210, en el comprobante 10")) << Texto(s);
    EXPECT_TRUE(s.out.contains("FC 0001-00000002-B: su asiento no está en el libro")) << Texto(s);
    EXPECT_TRUE(s.out.contains("FC 0001-B: números salteados antes del próximo del talonario (3): 2")) << Texto(s);
    EXPECT_TRUE(s.out.contains("TK 0001-00000008-B: el comprobante no está en el libro")) << Texto(s);
    EXPECT_TRUE(s.out.contains("TK 000100000007B: guardado con el número 0001-00000008-B")) << Texto(s);
    EXPECT_TRUE(s.out.contains("3 de 6 revisiones fallan.")) << Texto(s);
}

INSTANTIATE_TEST_SUITE_P(Engines, KrDbLibrosTest, ::testing::Bool(),
                         [](const auto& i) { return i.param ? "PostgreSQL" : "SQLite"; });

}  // namespace
