// The voucher move on each engine: everything that hangs from a sales voucher under the new key
// and nothing under the old, a purchase voucher with a date range, an entry-only type, the
// text-only mode, the checks that stop it, and a failure at every statement of its batch leaving
// both keys as they were.
#include "RenumeraFixture.h"
#include "platform/db/SqlBatch.h"

using namespace renumeratest;

namespace {

// Both lists are in the "table:count" form of FilasDeClave and must keep its table order, because
// they are compared as whole lists.
const QStringList kVacia = {"V_MV_CPTE:0", "V_MV_CPTEINSUMOS:0", "V_MV_CPTETAREAS:0", "V_MV_CPTE_OBSERV:0",
                            "V_MV_STOCK:0", "MV_APLICACION:0", "MV_ASIENTOS:0"};
// What SiembraVenta stores for one voucher. The two applications are one where the voucher is the
// applied document and one where it is the origin; the three entry lines have sequences 1, 2 and
// 4.
const QStringList kCompleta = {"V_MV_CPTE:1", "V_MV_CPTEINSUMOS:2", "V_MV_CPTETAREAS:1", "V_MV_CPTE_OBSERV:2",
                               "V_MV_STOCK:2", "MV_APLICACION:2", "MV_ASIENTOS:3"};

// Adds to the shared fixture a shortcut for the move and the number the next entry should take.
class RenumeraCpteTest : public RenumeraTest {
protected:
    // The move of a voucher kept at 0099 to 0098, with the window's inputs; the label's last text.
    QString Mueve(const QString& tc, const QString& numero, const QString& letra, RenumeraCpte::Entradas e = {}) {
        // Each message overwrites the one before, so the result shows how far the move got: empty
        // if it stopped before saying anything, "Generando" if it stopped later, and the final
        // text on success. The callback refers to this local variable, which outlives the object
        // using it. A callback already present in the inputs is replaced.
        QString etiqueta;
        e.Mensaje = [&](const QString& t) { etiqueta = t; };
        RenumeraCpte r(e);
        QString sentencia;
        r.GeneraFacturaEnBaseAOtra(tc, "0099", numero, letra, "0098", numero, letra, false, sentencia);
        return etiqueta;
    }
    // Must be read after seeding and before the move. Seeding puts entry 40 in August 2025, so the
    // result is at least 41; read after the move, it would already count the new entry.
    static long SiguienteAsiento() {
        return Cuenta("SELECT MAX([NUMERO ASIENTO]) FROM MV_ASIENTOS WHERE Mes_Operativo = 8 AND Periodo = 2025 AND "
                      "Tipo_Reg = 'VTAS'") + 1;
    }
};

TEST_P(RenumeraCpteTest, ASalesVoucherMovesWithEverythingThatHangsFromIt) {
    // A plain voucher, an annulled one, and one that changes type on the way. The type change is
    // the only case where the copied entry lines lose their VAT-book type.
    struct Caso {
        const char* numero;
        int anulada;
        const char* destino;   // the destination type box; empty: the same type
        const char* libroIva;  // LIVA_TIPO of the copied entry lines
    } casos[] = {{"00000201", 0, "", "V"}, {"00000202", 1, "", "V"}, {"00000203", 0, "FP", ""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        testenv::GtestOperator op;
        SiembraVenta("FC", c.numero, "B", c.anulada);
        // Worked out anew for each case, since every move leaves an entry of its own that raises
        // the highest number.
        const long asiento = SiguienteAsiento();
        RenumeraCpte::Entradas e;
        e.TC_D = c.destino;
        const QString destino = *c.destino ? c.destino : "FC";
        EXPECT_EQ(Mueve("FC", c.numero, "B", e), QString("Se Ha generado el Comprobante Nro : 0098-") + c.numero + "-B");
        // The old key is looked up under FC even when the voucher ends up as FP, because that is
        // where any row left behind would be.
        EXPECT_EQ(FilasDeClave("FC", QString("0099") + c.numero + "B"), kVacia);
        EXPECT_EQ(FilasDeClave(destino, QString("0098") + c.numero + "B"), kCompleta);
        const QString nuevo = QString("'0098") + c.numero + "B'";
        // Branch, number and letter have columns of their own besides the joined id, so both forms
        // must change together. The annulled mark has to survive the move.
        EXPECT_EQ(Filas("SELECT SUCURSAL, NUMERO, LETRA, ANULADA FROM V_MV_CPTE WHERE IdComprobante = " + nuevo),
                  QStringList{QString("0098\t") + c.numero + "\tB\t" + (c.anulada ? "true" : "false")});
        EXPECT_EQ(Filas("SELECT Tipo_Obs FROM V_MV_CPTE_OBSERV WHERE IdComprobante = " + nuevo + " ORDER BY Tipo_Obs"),
                  (QStringList{"FL", "OC"}));
        // All lines share the new entry number but keep their sequences, so the gap between 2 and
        // 4 stays. COALESCE makes a null VAT-book type compare the same as an empty one.
        EXPECT_EQ(Filas("SELECT Secuencia, [NUMERO ASIENTO], COALESCE(LIVA_TIPO, ''), Cuenta FROM MV_ASIENTOS WHERE "
                        "Sucursal = '0098' AND Numero = '" + QString(c.numero) + "' ORDER BY Secuencia"),
                  (QStringList{QString("1\t%1\t%2\t1").arg(asiento).arg(c.libroIva),
                               QString("2\t%1\t%2\t4.1.01").arg(asiento).arg(c.libroIva),
                               QString("4\t%1\t%2\t4.1.01").arg(asiento).arg(c.libroIva)}));
    }
}

TEST_P(RenumeraCpteTest, APurchaseVoucherMovesWithADateRange) {
    testenv::GtestOperator op;
    // The voucher is dated 15 August 2025, and both ranges tried below are chosen around that day.
    // It has one article line and two entry lines.
    Sql("INSERT INTO C_MV_CPTE (TC, IdComprobante, IdComplemento, SUCURSAL, NUMERO, LETRA, FECHA) VALUES ('FCC', "
        "'009900000204A', 0, '0099', '00000204', 'A', '20250815')\r\n"
        "INSERT INTO C_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Secuencia) VALUES ('FCC', "
        "'009900000204A', 0, '1001', 1)\r\n" +
        Asiento("FCC", "0099", "00000204", "A", 41, {1, 2}));
    // Starts one day after the voucher's date, so the voucher falls outside. The move reports it,
    // leaves the label empty and touches nothing.
    RenumeraCpte::Entradas fuera;
    fuera.FhDesde = "16/08/2025";
    op.ExpectMsgBox(ui::vbOK, "No existe el comprobante en el rango de fechas informado.");
    EXPECT_EQ(Mueve("FCC", "00000204", "A", fuera), "");
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM C_MV_CPTE WHERE IdComprobante = '009900000204A'"), 1);

    // August as a whole contains the voucher, so the same move now goes through. The rows are
    // counted under both keys, to show a move and not a copy.
    RenumeraCpte::Entradas e;
    e.FhDesde = "01/08/2025";
    e.FhHasta = "31/08/2025";
    EXPECT_EQ(Mueve("FCC", "00000204", "A", e), "Se Ha generado el Comprobante Nro : 0098-00000204-A");
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM C_MV_CPTE WHERE IdComprobante = '009800000204A' AND TC = 'FCC'"), 1);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM C_MV_CPTEINSUMOS WHERE IdComprobante = '009800000204A'"), 1);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM MV_ASIENTOS WHERE Sucursal = '0098' AND Numero = '00000204'"), 2);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM C_MV_CPTE WHERE IdComprobante = '009900000204A'"), 0);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM MV_ASIENTOS WHERE Sucursal = '0099' AND Numero = '00000204'"), 0);
}

TEST_P(RenumeraCpteTest, AnEntryOnlyTypeMovesItsEntryAlone) {
    testenv::GtestOperator op;
    // Nothing but entry lines is stored for this type, and their register is left empty.
    Sql(Asiento("AJ", "0099", "00000205", "X", 42, {1, 2}, ""));
    SiembraVenta("FC", "00000205", "X");   // another type under the same number stays
    QString texto;
    // The text is asked for first, without running it, to see that the statements leave the
    // voucher and application tables alone.
    RenumeraCpte().GeneraFacturaEnBaseAOtra("AJ", "0099", "00000205", "X", "0098", "00000205", "X", true, texto);
    EXPECT_FALSE(texto.contains("V_MV_CPTE")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("MV_APLICACION"));
    EXPECT_EQ(Mueve("AJ", "00000205", "X"), "Se Ha generado el Comprobante Nro : 0098-00000205-X");
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM MV_ASIENTOS WHERE TC = 'AJ' AND Sucursal = '0098'"), 2);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM MV_ASIENTOS WHERE TC = 'AJ' AND Sucursal = '0099'"), 0);
    // The FC voucher shares branch, number and letter with the moved entry and differs only in
    // type, so this fails if any statement forgets to filter by type.
    EXPECT_EQ(FilasDeClave("FC", "009900000205X"), kCompleta);
}

TEST_P(RenumeraCpteTest, TheTextOnlyModeRunsNothing) {
    testenv::GtestOperator op;
    SiembraVenta("FC", "00000206", "B");
    // Taken after seeding, so the comparison covers the voucher's own rows as well as the rest of
    // the tables.
    const QStringList antes = Instantanea();
    QString texto;
    RenumeraCpte().GeneraFacturaEnBaseAOtra("FC", "0099", "00000206", "B", "0098", "00000206", "B", true, texto);
    // The text opens a transaction but holds no COMMIT. The count of open transactions checked at
    // the end shows that not even the opening was sent.
    EXPECT_TRUE(texto.startsWith(" BEGIN TRANSACTION ")) << texto.left(40).toStdString();
    EXPECT_FALSE(texto.contains("COMMIT", Qt::CaseInsensitive));
    EXPECT_EQ(Instantanea(), antes);
    EXPECT_EQ(TranCount(), 0);
}

// Each check stops the move with nothing sent; during a range run without a word.
TEST_P(RenumeraCpteTest, TheChecksStopTheMove) {
    SiembraVenta("FC", "00000207", "B");
    SiembraVenta("FC", "00000208", "B");
    // Puts a voucher header directly under 0098-00000208-B, which makes that key taken for the
    // third case.
    Sql("UPDATE V_MV_CPTE SET SUCURSAL = '0098', IdComprobante = '009800000208B' WHERE IdComprobante = "
        "'009900000208B'");
    // One row per check: the seven parts of the old and new keys, the starting date, and the
    // message that should appear.
    struct Caso {
        const char* nombre;
        QStringList clave;   // TC, Suc, Nro, Letra, Nvo_Suc, Nvo_Nro, Nvo_Letra
        const char* desde;
        const char* mensaje;
        bool aunEnRango;     // shown also during a range run
    } casos[] = {
        {"empty key", {"FC", "0099", "00000207", "B", "", "00000207", "B"}, "", "Debe informar un campo", false},
        {"zero number", {"FC", "0099", "00000207", "B", "0098", "00000000", "B"}, "", "EL CAMPO DEBE SER <> DE CERO",
         false},
        {"new key taken", {"FC", "0099", "00000207", "B", "0098", "00000208", "B"}, "",
         "EL NUEVO COMPROBANTE FC 009800000208B YA EXISTE!!!", false},
        {"missing origin", {"FC", "0099", "00000209", "B", "0098", "00000209", "B"}, "",
         "El Comprobante de Origen no Existe!!!", false},
        {"bad date", {"FC", "0099", "00000207", "B", "0098", "00000207", "B"}, "32/13/2025",
         "La Fecha Ingresada no es válida!!!", true},
    };
    // Every case runs twice. In a range run the messages are held back, except for the wrong date,
    // which is shown in both.
    for (bool enRango : {false, true}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.nombre) + (enRango ? " in a range run" : ""));
            testenv::GtestOperator op;
            if (!enRango || c.aunEnRango) op.ExpectMsgBox(ui::vbOK, c.mensaje);
            QStringList enviados;
            // Records each batch sent on the connection. It is cleared right after the call
            // because it writes to a list local to this pass of the loop, and later batches must
            // not reach it.
            ModGlobal::gDB->gCnn.WatchBatches([&](const QString& t, const std::vector<vb::Variant>*) { enviados << t; });
            RenumeraCpte::Entradas e;
            e.EnRango = enRango;
            e.FhDesde = c.desde;
            RenumeraCpte r(e);
            QString s;
            const QStringList& k = c.clave;
            r.GeneraFacturaEnBaseAOtra(k[0], k[1], k[2], k[3], k[4], k[5], k[6], false, s);
            ModGlobal::gDB->gCnn.WatchBatches({});
            // A check may read the database to decide, so queries are allowed; anything else would
            // mean that the move had begun to write.
            for (const QString& t : enviados) EXPECT_TRUE(t.trimmed().startsWith("SELECT", Qt::CaseInsensitive)) << t.toStdString();
        }
    }
    // The entry type missing.
    testenv::GtestOperator op;
    // Takes the register away from the FC type. This is noticed later than the checks above: the
    // label already reads "Generando", yet the voucher must remain complete under its old key.
    Sql("UPDATE MA_SUBDIARIOSCOMPROBANTES SET SUBDIARIO = NULL WHERE TC = 'FC  '");
    op.ExpectMsgBox(ui::vbOK, "No se ha informado El Tipo de Registro");
    EXPECT_EQ(Mueve("FC", "00000207", "B"), "Generando : FC 0098-00000207-B");
    EXPECT_EQ(FilasDeClave("FC", "009900000207B"), kCompleta);
}

#ifdef KR_FAULT_INJECTION
// Repeats the same move with a failure placed at one position after another, and demands each time
// that the tables are exactly as before.
TEST_P(RenumeraCpteTest, AFailureAtEveryStatementLeavesBothKeysAsTheyWere) {
    SiembraVenta("FC", "00000201", "B");
    QString texto;
    RenumeraCpte().GeneraFacturaEnBaseAOtra("FC", "0099", "00000201", "B", "0098", "00000201", "B", true, texto);
    int sentencias = 0;
    // The number of failure points comes from the batch itself, so statements added to the move
    // are covered without touching the test. The opening of the transaction is not counted.
    for (const ado::sql::Statement& s : ado::sql::SplitBatch(ado::sql::Tokenize(texto).tokens))
        if (s.kind != ado::sql::StmtKind::Begin) ++sentencias;
    // Guards against a split that finds too little, which would let the loop below pass while
    // testing almost nothing.
    ASSERT_GE(sentencias, 15);
    const QStringList antes = Instantanea();
    // The upper limit is included, so k goes one step past a zero-based count: 15 statements give
    // positions 0 to 15, each tried with two native error numbers, 32 moves in all.
    for (int k = 0; k <= sentencias; ++k) {
        for (long nativo : {2627L, 208L}) {
            SCOPED_TRACE(QString("statement %1, error %2").arg(k).arg(nativo).toStdString());
            testenv::GtestOperator op;
            op.ExpectMsgBox(ui::vbOK);
            // Armed just before the move and disarmed just after, so the failure cannot hit the
            // queries that check the result. The label must stop at "Generando", and no
            // transaction may remain open.
            ado::testing::Arm(ModGlobal::gDB->gCnn, {k, nativo});
            EXPECT_EQ(Mueve("FC", "00000201", "B"), "Generando : FC 0098-00000201-B");
            ado::testing::Disarm(ModGlobal::gDB->gCnn);
            EXPECT_EQ(TranCount(), 0);
            EXPECT_EQ(Instantanea(), antes);
        }
    }
    testenv::GtestOperator op;
    // With no failure armed the same voucher still moves, so the failed attempts left nothing that
    // gets in the way.
    EXPECT_EQ(Mueve("FC", "00000201", "B"), "Se Ha generado el Comprobante Nro : 0098-00000201-B");
}
#endif

// Renumbering one voucher: its own checks, and a ticket moved whole.
TEST_P(RenumeraCpteTest, ControlaNumeroOC) {
    SiembraVenta("TK", "00000201", "B");
    // Adds the register for tickets only when the type has no row yet, so an existing one is not
    // duplicated. Without a register the move would stop, as the test of the checks shows for FC.
    Sql("INSERT INTO MA_SUBDIARIOSCOMPROBANTES (TC, SUBDIARIO) SELECT 'TK  ', 'VTAS' WHERE NOT EXISTS (SELECT 1 FROM "
        "MA_SUBDIARIOSCOMPROBANTES WHERE TC = 'TK  ')");
    {
        testenv::GtestOperator op;
        // One message for each of the two calls below: the first has a destination branch of 0000,
        // the second changes the letter from B to A. Neither may move a row.
        op.ExpectMsgBox(ui::vbOK, "EL CAMPO DEBE SER <> DE CERO NO PUEDE CONTINUAR!!!");
        op.ExpectMsgBox(ui::vbOK, "La letra Origen y destino deben ser Iguales");
        RenumeraCpte::Entradas e;
        e.TC = "TK";
        RenumeraCpte r(e);
        r.ControlaNumeroOC("TK", "0099", "00000201", "B", "0000", "00000201", "B");
        r.ControlaNumeroOC("TK", "0099", "00000201", "B", "0098", "00000201", "A");
        EXPECT_EQ(FilasDeClave("TK", "009900000201B"), kCompleta);
    }
    testenv::GtestOperator op;
    RenumeraCpte::Entradas e;
    e.TC = "TK";
    RenumeraCpte r(e);
    // Here branch and number change together, from 0099-00000201 to 0098-00000301, with the letter
    // kept as the check requires.
    r.ControlaNumeroOC("TK", "0099", "00000201", "B", "0098", "00000301", "B");
    EXPECT_EQ(FilasDeClave("TK", "009900000201B"), kVacia);
    EXPECT_EQ(FilasDeClave("TK", "009800000301B"), kCompleta);
}

// Runs every test above on both engines, the bool choosing the engine and NombreMotor naming each
// run.
INSTANTIATE_TEST_SUITE_P(Engines, RenumeraCpteTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
