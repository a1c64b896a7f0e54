// The release of a credit-noted voucher's origin document on the real schema: a total credit
// deletes the application, reopens the origin and gives its lines the credited quantities; a
// partial credit or a No changes nothing; a failure half-way leaves everything as it was.
#include "common/ModGlobal_AnulaNC.h"
#include "common/TransaccionesFixture.h"
#include <gtest/gtest.h>

namespace {

using namespace ModGlobal;

// One invoice, FC 000100000012A, is applied to three origins: an FC, a remito RM and an OT. The RM
// lines start from different quantities to invoice (0, 0, 7) and prepared (0, 3, 0), and the
// credit note NC covers only A and B. The applications are expected to get the IDs 1 to 3 in this
// order, so keep the order of the inserts.
const char* const kFilas = R"sql(
INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Importe, FINALIZADA) VALUES ('FC', '000100000012A', 0, 1000, 1)
INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Importe, FINALIZADA) VALUES ('RM', '000200000005R', 0, 0, 1)
INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Importe, FINALIZADA) VALUES ('OT', '000200000009X', 0, 0, 1)
INSERT INTO MV_APLICACION (TC, IDCOMPROBANTE, TCO_ORIGEN, IDCOMPROBANTE_ORIGEN) VALUES ('FC', '000100000012A', 'FC', '000100000001A')
INSERT INTO MV_APLICACION (TC, IDCOMPROBANTE, TCO_ORIGEN, IDCOMPROBANTE_ORIGEN) VALUES ('FC', '000100000012A', 'RM', '000200000005R')
INSERT INTO MV_APLICACION (TC, IDCOMPROBANTE, TCO_ORIGEN, IDCOMPROBANTE_ORIGEN) VALUES ('FC', '000100000012A', 'OT', '000200000009X')
INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Secuencia, Cantidad, CANTIDADAFACTURAR, CANTIDADPREPARADA, RECEPCION) VALUES ('RM', '000200000005R', 0, '                        A', 1, 10, 0, 0, 1)
INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Secuencia, Cantidad, CANTIDADAFACTURAR, CANTIDADPREPARADA, RECEPCION) VALUES ('RM', '000200000005R', 0, '                        B', 2, 10, 0, 3, 1)
INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Secuencia, Cantidad, CANTIDADAFACTURAR, CANTIDADPREPARADA, RECEPCION) VALUES ('RM', '000200000005R', 0, '                        C', 3, 10, 7, 0, 1)
INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Secuencia, Cantidad) VALUES ('NC', '000100000003A', 0, '                        A', 1, 2.5)
INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Secuencia, Cantidad) VALUES ('NC', '000100000003A', 0, '                        B', 2, 4)
)sql";

// Every test starts from kFilas, runs the release through Anula and compares Estado with Inicial
// or with the released state.
class AnulaNCTest : public txntest::TransaccionesTest {
protected:
    void SetUp() override {
        TransaccionesTest::SetUp();
        Abre();
        Ejecuta(kFilas);
    }
    // The invoice and the credit note are fixed and only the total varies; set against the
    // invoice's Importe of 1000, it decides between a total and a partial credit.
    void Anula(vb::Currency total) {
        QString tc = "FC", id = "000100000012A", idNC = "000100000003A", tcNC = "NC";
        AnulaAplicacionesNC(tc, id, total, idNC, tcNC);
    }
    // The state the release changes: applications, origin flags and origin lines.
    static QStringList Estado() {
        QStringList out;
        out << Filas("SELECT ID, RTRIM(TCO_ORIGEN) FROM MV_APLICACION ORDER BY ID");
        // The FC invoice is left out because it is the credited document, not an origin.
        out << Filas("SELECT RTRIM(TC), FINALIZADA FROM V_MV_CPTE WHERE TC <> 'FC' ORDER BY TC");
        out << Filas("SELECT LTRIM(IdArticulo), CANTIDADAFACTURAR, RECEPCION FROM V_MV_CPTEINSUMOS WHERE TC = 'RM' "
                     "ORDER BY Secuencia");
        return out;
    }
    // What Estado returns for kFilas untouched: three applications, two origin flags and three RM
    // lines. A change to the rows there needs the same change here.
    static QStringList Inicial() {
        return {"1\tFC", "2\tRM", "3\tOT", "OT\ttrue", "RM\ttrue", "A\t0\t1", "B\t0\t1", "C\t7\t1"};
    }
};

TEST_F(AnulaNCTest, TotalCreditReleasesTheFirstOriginDocument) {
    // Only the RM is announced. The FC application is passed over though it has the lowest ID, and
    // the OT comes later, so it stays applied and closed.
    op.ExpectMsgBox(ui::vbYes, "FC-000100000012A?. Que tiene aplicados los siguientes comprobantes:\r\nRM000200000005R\r\n"
                               "Los cuales se liberaran.");
    // The total is negative, yet it counts as a full credit: the sign does not matter, only the
    // amount of 1000.
    Anula(vb::Currency::FromInt(-1000));
    EXPECT_EQ(op.LastSeen().title, "Aviso");
    EXPECT_EQ(op.LastSeen().style, ui::vbYesNo | ui::vbInformation);
    // A: 0 + 2.5; B: 0 + 4 kept to the 3 prepared; C is not on the credit note.
    EXPECT_EQ(Estado(), QStringList({"1\tFC", "3\tOT", "OT\ttrue", "RM\tfalse", "A\t2.5\t0", "B\t3\t0", "C\t7\t1"}));
    // The release must close its own transaction; one left open would take in the later statements
    // on this connection.
    EXPECT_EQ(Filas("SELECT @@TRANCOUNT"), QStringList({"0"}));
}

TEST_F(AnulaNCTest, PartialCreditOrNoChangesNothing) {
    // One unit below 1000 is a partial credit, so no question is expected from the operator.
    Anula(vb::Currency::FromInt(999));
    EXPECT_EQ(Estado(), Inicial());
    // Now the amount is total and the question does appear, but a No must leave the rows alone.
    op.ExpectMsgBox(ui::vbNo, "anulacion total");
    Anula(vb::Currency::FromInt(1000));
    EXPECT_EQ(Estado(), Inicial());
}

TEST_F(AnulaNCTest, VoucherWithoutOriginDocumentAsksNothing) {
    // Leaves only the application to the FC document, which is not a releasable origin, so even a
    // total credit asks nothing and that row remains.
    Ejecuta("DELETE FROM MV_APLICACION WHERE TCO_ORIGEN <> 'FC'");
    Anula(vb::Currency::FromInt(1000));
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM MV_APLICACION"), QStringList({"1"}));
}

TEST_F(AnulaNCTest, FailureHalfWayLeavesEverythingAsItWas) {
    // The connection is closed while the trigger is created directly in the SQLite file, and
    // opened again before the release runs.
    gDB->gCnn.Close();
    // The trigger refuses only article B, so the release starts normally and breaks in the middle
    // of its work.
    SqliteDirecto(R"sql(CREATE TRIGGER falla_b BEFORE UPDATE ON V_MV_CPTEINSUMOS
                        WHEN trim(OLD.IdArticulo) = 'B' BEGIN SELECT RAISE(ABORT, 'linea bloqueada'); END)sql");
    Abre();
    op.ExpectMsgBox(ui::vbYes, "anulacion total");
    op.ExpectMsgBox(ui::vbOK, "conflicted with a constraint");   // the layer's text for the refusal
    Anula(vb::Currency::FromInt(1000));
    // Application 2 must be back, the RM closed again and line A at 0, as if the release had not
    // begun.
    EXPECT_EQ(Estado(), Inicial());
    // The failure path must also end the transaction, not just undo the rows.
    EXPECT_EQ(Filas("SELECT @@TRANCOUNT"), QStringList({"0"}));
}

}  // namespace
