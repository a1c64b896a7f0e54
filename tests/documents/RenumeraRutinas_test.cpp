// The renumbering's numbering and account routines on each engine: the next entry number, a
// booklet's last number, the accounting equivalence, the VAT accounts and the in-list test.
#include "RenumeraFixture.h"

using namespace renumeratest;

namespace {

class RenumeraRutinasTest : public RenumeraTest {};

// The routine answers one past the highest number found for that month, year and register type, so
// a period without entries gives 1.
TEST_P(RenumeraRutinasTest, UltimoNumeroAsiento) {
    const RenumeraCpte r;
    EXPECT_EQ(r.UltimoNumeroAsiento(11, 2025, "VTAS"), 1);
    // Asiento writes an August entry, and the replace moves both its date and its month to
    // November. Without that the query for month 11 would not see number 57, and 58 would not come
    // back.
    Sql(Asiento("FC", "0099", "00000201", "B", 57, {1}).replace("'20250815', 8,", "'20251115', 11,"));
    EXPECT_EQ(r.UltimoNumeroAsiento("11", "2025", "VTAS"), 58);
    EXPECT_EQ(r.UltimoNumeroAsiento(11, 2025, "  "), 1);
    // A blank register type counts the entries of an empty one or of "ÿRS".
    Sql(Asiento("AJ", "0099", "00000202", "X", 70, {1}, QChar(0xFF) + QString("RS")).replace("'20250815', 8,",
                                                                                              "'20251115', 11,"));
    // The lower number goes in last, so 71 shows that the highest entry counts and not the latest
    // one inserted.
    Sql(Asiento("AJ", "0099", "00000203", "X", 60, {1}, "").replace("'20250815', 8,", "'20251115', 11,"));
    EXPECT_EQ(r.UltimoNumeroAsiento(11, 2025, "  "), 71);
}

TEST_P(RenumeraRutinasTest, GrabaUltimoCpte) {
    Sql("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, SISTEMA, A_SUC_DEFAULT, A_ULTIMO_NRO) VALUES ('ZZ  ', 1, 'VENTAS', "
        "2, 10)");
    const auto ultimo = [] { return Filas("SELECT A_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'ZZ  '").value(0); };
    const RenumeraCpte r;
    // The cases share one row and run in order, so each expected number builds on the one before.
    // Branch 0003 is not the row's branch 2 and changes nothing; with generar the UPDATE comes
    // back as text and the row stays at 10; only the last case moves it, to 23, and its letter is
    // lower case.
    struct Caso {
        const char *suc, *nro, *letra;
        bool generar;
        const char* queda;       // A_ULTIMO_NRO afterwards
        const char* sentencia;   // what comes back with GenerarSQL
        bool mensaje;
    } casos[] = {
        {"0003", "20", "A", false, "10", "", false},
        {"0002", "21", "A", true, "10", " UPDATE V_TA_CPTE SET A_ULTIMO_NRO = 21 WHERE CODIGO = 'ZZ  ' AND SISTEMA = 'VENTAS'",
         false},
        {"0002", "22", "Z", false, "10", "", true},
        {"0002", "12a", "A", false, "10", "", true},
        {"0002", "23", "a", false, "23", "", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.nro) + c.letra);
        testenv::GtestOperator op;
        if (c.mensaje) op.ExpectMsgBox(ui::vbOK, "La letra o el número informado no es válido");
        QString sentencia;
        r.GrabaUltimoCpte("ZZ", "VENTAS", c.suc, c.nro, c.letra, c.generar, sentencia);
        EXPECT_EQ(sentencia, c.sentencia);
        EXPECT_EQ(ultimo(), c.queda);
    }
}

TEST_P(RenumeraRutinasTest, EquivalenciaCuentasYLista) {
    const RenumeraCpte r;
    EXPECT_EQ(r.ObtieneEQCpteCont(" fc "), "FC");
    EXPECT_EQ(r.ObtieneEQCpteCont("RM"), "");
    EXPECT_EQ(r.ObtieneEQCpteCont("FCC"), "");   // no EQU_FCC on the demo
    EXPECT_EQ(r.ObtieneTipoRegCont("FC"), "VTAS");
    EXPECT_EQ(r.ObtieneTipoRegCont("ZZ"), "    ");

    // Each column holds a different account, so a result tells which column was read: purchases
    // with condition 3 give 1.1.6, which is CFI_IVARI2 and not CFI_IVARI.
    Sql("DELETE FROM TA_CUENTASIVA\r\nINSERT INTO TA_CUENTASIVA (CODIGO, CFI_IVARI, CFI_IVARI2, DFI_IVACF, DFI_IVARNI, DFI_IVAREC) "
        "VALUES ('   1', '1.1.5', '1.1.6', '2.1.1', '2.1.2', '2.1.3')");
    struct Caso {
        bool compras;
        int condicion;
        const char *cuenta, *recargo;
    } casos[] = {{true, 4, "", ""},          {true, 3, "1.1.6", ""},      {false, 4, "2.1.1", ""},
                 {false, 2, "2.1.2", "2.1.3"}, {true, 6, "antes", "antes"}, {false, 6, "antes", "antes"}};
    for (const Caso& c : casos) {
        // The starting text tells an output that was emptied from one left untouched: purchases
        // with condition 4 clear both, condition 6 keeps both.
        QString cuenta = "antes", recargo = "antes";
        if (c.compras) r.ObtieneCuentaIVACF(c.condicion, cuenta, recargo);
        else r.ObtieneCuentaIVADF(c.condicion, cuenta, recargo);
        EXPECT_EQ(cuenta + "|" + recargo, QString(c.cuenta) + "|" + c.recargo) << c.compras << c.condicion;
    }
    // With no row to read, both outputs keep what the caller had in them.
    Sql("DELETE FROM TA_CUENTASIVA");
    QString cuenta = "antes", recargo = "antes";
    r.ObtieneCuentaIVADF(3, cuenta, recargo);
    EXPECT_EQ(cuenta + recargo, "antesantes");

    // The list test compares numbers as well as text and ignores case; a null string matches none
    // of these letters, and an empty list matches nothing.
    EXPECT_TRUE(RenumeraCpte::nIn(0, {5, 0, 12}));
    EXPECT_FALSE(RenumeraCpte::nIn(QString(), {"a", "b", "c"}));
    EXPECT_TRUE(RenumeraCpte::nIn("fc", {"NC", "FC"}));
    EXPECT_FALSE(RenumeraCpte::nIn("FC", QVariantList{}));
}

INSTANTIATE_TEST_SUITE_P(Engines, RenumeraRutinasTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
