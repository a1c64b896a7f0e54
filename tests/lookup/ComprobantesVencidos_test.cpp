// VQ_ComprobantesVencidos on each engine over the real schema and the demo shop: the unpaid
// vouchers of an account whose sale condition's days have run out, oldest first.
#include "lookup/ModGlobal_ComprobantesVencidos.h"
#include "platform/db/SchemaEngineFixture.h"

namespace {

class ComprobantesVencidosTest : public SchemaEngineTest {
protected:
    // The choice is made in the constructor because gtest runs it before SetUp, where the base
    // class prepares the database.
    ComprobantesVencidosTest() { precarga = Precarga::EsquemaYDemo; }
    void SetUp() override {
        SchemaEngineTest::SetUp();
        // A skip or fatal failure only leaves the base SetUp, not this one, so it must be checked
        // before anything is registered.
        if (IsSkipped() || HasFatalFailure()) return;
        ModGlobal::RegistraComprobantesVencidos();
    }
    // Adds an unpaid voucher for account 22. The 13 characters of the id are cut into branch,
    // number and letter: 009900000002B gives 0099, 00000002 and B. The days follow a minus sign in
    // the SQL, so they must not be negative, as two hyphens would start a comment.
    void Factura(const QString& id, int diasAtras, const QString& condicion, double importe) {
        EXPECT_TRUE(RunBatch("INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Fecha, Cuenta, IDCOND_CPRA_VTA, "
                             "Importe, SUCURSAL, NUMERO, LETRA, ANULADA) VALUES ('FC  ', '" + id + "', 0, DATEADD(d, -" +
                             QString::number(diasAtras) + ", GETDATE()), '22', '" + condicion + "', " +
                             QString::number(importe) + ", '" + id.left(4) + "', '" + id.mid(4, 8) + "', '" +
                             id.right(1) + "', 0)")
                        .isEmpty())
            << ErrorText().toStdString();
    }
    // Runs the procedure and returns each row as text, in the order received. The account goes
    // into the SQL as it is, so a caller must double any apostrophe itself.
    QStringList Vencidos(const QString& cuenta) {
        QStringList filas;
        ado::RecordsetPtr rs = cn->Execute("exec VQ_ComprobantesVencidos 'FC', '" + cuenta + "', '   1', '   2'");
        EXPECT_EQ(cn->ErrorsList().Count(), 0) << ErrorText().toStdString();
        while (rs && rs->State() == ado::adStateOpen && !rs->EOF_()) {
            filas << QStringList{rs->Fields("TC").Value.toString(), rs->Fields("Sucursal").Value.toString(),
                                 rs->Fields("Numero").Value.toString(), rs->Fields("Letra").Value.toString(),
                                 QString::number(rs->Fields("Importe").Value.toDouble())}
                         .join("|");
            rs->MoveNext();
        }
        return filas;
    }
};

TEST_P(ComprobantesVencidosTest, VencidosSegunLaCondicionDeCadaComprobante) {
    Factura("009900000002B", 10, "   2", 100);    // 30 days: not due yet
    Factura("009900000003B", 1, "  77", 200);     // unknown condition: 0 days, overdue
    Factura("009900000004B", 90, "   1", 300);    // cash, oldest
    // The voucher 00000001 for 4840 is not inserted here; it comes from the demo data. Its place
    // between the one of 90 days and the one of 1 day shows the order by date, and 00000002 is
    // absent with 10 of its 30 days gone.
    EXPECT_EQ(Vencidos("22"), (QStringList{"FC|0099|00000004|B|300", "FC|0099|00000001|B|4840", "FC|0099|00000003|B|200"}));
    EXPECT_EQ(Vencidos(" 22 "), Vencidos("22"));
    EXPECT_TRUE(Vencidos("O''Brien").isEmpty());
}

// The Boolean parameter selects the engine, so the test runs twice.
INSTANTIATE_TEST_SUITE_P(Engines, ComprobantesVencidosTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
