// The booklet counter after a number is used: statements for the save's batch or an immediate
// write, the control rows, the numbering alias, and the counter moving only forward.
#include "NumeracionFixture.h"

namespace {

using numeraciontest::NumeracionTest;

// Each type stands for one route through the update: FC an ordinary sales booklet, CT an
// accounting one, EX an external one, and OP a booklet kept in the other table under another
// system's name.
class UltimoNroTest : public NumeracionTest {
protected:
    void SetUp() override {
        NumeracionTest::SetUp();
        const QString comun = "LETRAS='A', A_SUC_DEFAULT=1, A_NRO_DESDE=1, A_NRO_HASTA=99999999, ";
        Talonario("FC", 1, comun + "SISTEMA='VENTAS', A_ULTIMO_NRO=124");
        // CT already stands at 125, so storing 125 is no advance while 126 is; the accounting
        // cases use both sides of that limit.
        Talonario("CT", 1, comun + "SISTEMA='Contable', A_ULTIMO_NRO=125");
        Talonario("EX", 1, comun + "SISTEMA='VENTAS', EXTERNO=1, A_ULTIMO_NRO=1");
        // Booklet 3, unlike the others, and a system other than the VENTAS the test passes: it is
        // reached through the selected booklet number, and the expected condition accepts either
        // system.
        Talonario("OP", 3, comun + "SISTEMA='Zureri', A_ULTIMO_NRO=1", "TA_COMPROBANTES");
    }
    // The expected text is compared whole, so the leading space and the four-character padding of
    // the type count. The rest of the WHERE clause comes in through condicion.
    static QString Update(const QString& tabla, const QString& tc, const QString& condicion, int numero) {
        return QString(" UPDATE %1 SET A_ULTIMO_NRO = %2 WHERE CODIGO = '%3'%4").arg(tabla).arg(numero).arg(tc, condicion);
    }
    // The number passed to the update is the next one to give out, so the control row holds the
    // one before it: storing 125 records 00000124. The line breaks keep it apart from its
    // neighbours in the batch.
    static QString Control(const QString& tc, const QString& numero) {
        return "\r\n INSERT INTO V_MV_CTROL_CPTE (TC,SUCURSAL,NUMERO,LETRA) VALUES ('" + tc + "','0001','" + numero +
               "','A')\r\n";
    }
};

TEST_F(UltimoNroTest, SentenciasDeLaGrabacion) {
    testenv::GtestOperator op;
    Config("NUM_TKFC", "FC");
    // The counter is compared again inside the statement, so the test is made when the batch runs
    // and not only when the text is built. A NULL counter may also move.
    const QString fcGuarda = " AND TALONARIO=1 AND (A_ULTIMO_NRO IS NULL OR A_ULTIMO_NRO < 125)";
    struct Caso {
        const char *nombre, *tc, *sistema, *sucursal, *numero;
        // Goes into the global before the call; 0 means that no booklet was selected beforehand.
        int talonario;
        bool registra;
        QString sentencia;   // "previo" stands for the text the caller held
    } casos[] = {
        {"avanza", "FC", "VENTAS", "0001", "125", 0, false, Update("V_TA_CPTE", "FC  ", fcGuarda, 125)},
        {"alias", "TKFC", "VENTAS", "1", "00000125", 0, false, Update("V_TA_CPTE", "FC  ", fcGuarda, 125)},
        {"con control pedido", "FC", "VENTAS", "0001", "125", 0, true,
         Update("V_TA_CPTE", "FC  ", fcGuarda, 125) + Control("FC  ", "00000124")},
        {"contable ya adelante: solo el control", "CT", "Contable", "0001", "125", 0, false,
         "previo" + Control("CT  ", "00000124")},
        {"contable", "CT", "Contable", "0001", "126", 0, false,
         Update("V_TA_CPTE", "CT  ", " AND TALONARIO=1 AND (A_ULTIMO_NRO IS NULL OR A_ULTIMO_NRO < 126)", 126) +
             Control("CT  ", "00000125")},
        {"otra sucursal", "FC", "VENTAS", "0002", "125", 1, false, "previo"},
        {"talonario de otro sistema", "OP", "VENTAS", "0001", "125", 3, false,
         Update("TA_Comprobantes", "OP  ",
                " AND (SISTEMA = 'VENTAS' OR SISTEMA = 'Zureri') AND TALONARIO = 3 AND (A_ULTIMO_NRO IS NULL OR "
                "A_ULTIMO_NRO < 125)",
                125)},
        {"externo sin talonario", "EX", "VENTAS", "0001", "9", 5, false, ""},
    };
    for (const auto& c : casos) {
        ast::gTalonario = static_cast<int16_t>(c.talonario);
        // What becomes of this text depends on the route. An UPDATE replaces it, a control row
        // alone is appended to it, a booklet of another branch leaves it alone, and the external
        // type empties it.
        QString tc = c.tc, letra = "A", sentencia = "previo";
        ast::ActualizaUltimoNroCpte(tc, c.sistema, c.sucursal, c.numero, letra, true, sentencia, c.registra, false);
        EXPECT_EQ(sentencia, c.sentencia) << c.nombre;
        // The alias case numbers through FC internally, but the caller must get its own TKFC back.
        EXPECT_EQ(tc, c.tc) << c.nombre;
    }
    // Nothing was written.
    EXPECT_EQ(Valor("SELECT A_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'FC'"), "124");

    op.ExpectMsgBox(ui::vbOK, "Error en grabación del Comprobante, no se ha encontrado el comprobante configurado");
    QString tc = "ZZ", letra = "A", sentencia = "previo";
    // ZZ has no booklet, so the operator is told and the caller's text stays as it was, unlike the
    // external case, which clears it without a message.
    ast::ActualizaUltimoNroCpte(tc, "VENTAS", "0001", "5", letra, true, sentencia);
    EXPECT_EQ(sentencia, "previo");
    EXPECT_EQ(op.LastSeen().title, "ATENCION");
}

TEST_F(UltimoNroTest, ElContadorSoloAvanzaAlEjecutarse) {
    testenv::GtestOperator op;
    QString tc = "FC", letra = "A", sentencia;
    // Built while the counter is 124, so its guard reads "less than 125".
    ast::ActualizaUltimoNroCpte(tc, "VENTAS", "0001", "125", letra, true, sentencia);
    // Another station stored up to 129 after this statement was built.
    Sql("UPDATE V_TA_CPTE SET A_ULTIMO_NRO = 130 WHERE CODIGO = 'FC'");
    // The counter is now 130, the guard fails and no row changes. Without it the counter would
    // drop back to 125 and numbers already used would be offered again.
    Sql(sentencia);
    EXPECT_EQ(Valor("SELECT A_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'FC'"), "130");
}

TEST_F(UltimoNroTest, EscrituraInmediata) {
    testenv::GtestOperator op;
    QString tc = "FC", letra = "A", sentencia = "previo";
    // With false before the text argument the routine writes at once and leaves that text alone.
    // The counter stands at 124, so 90 is ignored.
    ast::ActualizaUltimoNroCpte(tc, "VENTAS", "0001", "90", letra, false, sentencia);   // behind: nothing
    EXPECT_EQ(Valor("SELECT A_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'FC'"), "124");
    ast::ActualizaUltimoNroCpte(tc, "VENTAS", "0001", "125", letra, false, sentencia);
    EXPECT_EQ(Valor("SELECT A_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'FC'"), "125");
    EXPECT_FALSE(Valor("SELECT FechaHora_Modificacion FROM V_TA_CPTE WHERE CODIGO = 'FC'").isEmpty());
    EXPECT_EQ(sentencia, "previo");
    // The empty letter came back as X.
    letra = "";
    // The letter is passed by reference, and the default chosen for an empty one is visible to the
    // caller.
    ast::ActualizaUltimoNroCpte(tc, "VENTAS", "0001", "126", letra, true, sentencia);
    EXPECT_EQ(letra, "X");
}

TEST_F(UltimoNroTest, ElTipoVuelveTrasAbandonar) {
    testenv::GtestOperator op;
    Config("NUM_TKFC", "FC");
    op.ExpectMsgBox(ui::vbAbort, "La letra");
    // A comma cannot form a column name, so the query fails halfway, after TKFC has been exchanged
    // for FC. The early exit must still restore the type and keep the caller's text.
    QString tc = "TKFC", letra = ",", sentencia = "previo";
    ast::gTalonario = 1;
    ast::ActualizaUltimoNroCpte(tc, "VENTAS", "0001", "125", letra, true, sentencia);
    EXPECT_EQ(tc, "TKFC");
    EXPECT_EQ(sentencia, "previo");
    EXPECT_EQ(op.LastSeen().title, "ast - ConsultaComprobante Aviso al operador!!! ");
}

TEST_F(UltimoNroTest, AliasDeNumeracion) {
    // Blanks around the configured alias are trimmed; a type with no alias is returned exactly as
    // passed, its own blanks included.
    Config("NUM_TKFC", " FC ");
    EXPECT_EQ(ast::ObtieneTCNumeracion("TKFC"), "FC");
    EXPECT_EQ(ast::ObtieneTCNumeracion(" TK "), " TK ");
}

}  // namespace
