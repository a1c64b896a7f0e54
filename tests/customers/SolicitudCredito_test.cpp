// Credit-request instalments on the demo's "SC" booklet, and the construction quote's amounts
// taken again from the articles' prices, on both engines.
#include "support/DemoEngineFixture.h"
#include "support/GtestOperator.h"
#include "customers/ModConstructora.h"
#include "customers/ModSolicitudCredito.h"
#include "platform/db/Ado.h"

namespace {

const QString kId = QStringLiteral("000500000077A");

class SolicitudCreditoTest : public DemoEngineTest {
protected:
    // A credit-request invoice of customer 21 for `importe`, due on `vence` (empty: no due date).
    void Cpte(const QString& importe, const QString& vence) {
        Sql(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Fecha, Cuenta, Importe, "
                           "FECHAESTFIN) VALUES ('FC  ', '%1', 0, '2026-12-21', '21', %2, %3)")
                .arg(kId, importe, vence.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("'") + vence + "'"));
    }
    static QStringList Asientos() {
        return testdb::Filas(ModGlobal::gDB.Get(),
                             "SELECT Numero, Secuencia, CUENTA, [DEBE-HABER], CabImporte, Importe, Fecha, Vencimiento, "
                             "Detalle, TC_ORIGEN, CPTE_ORIGEN FROM MV_ASIENTOS WHERE TC = 'SC' ORDER BY Numero, "
                             "Secuencia");
    }
    static QString Cuotas() {
        return testdb::Valor(ModGlobal::gDB.Get(), "SELECT ADICIONALDMD FROM V_MV_CPTE WHERE IdComprobante = '" + kId + "'")
            .toString()
            .trimmed();
    }
    static long Talonario() {
        return testdb::Cuenta(ModGlobal::gDB.Get(), "SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'SC'");
    }
    static void Genera(int cuotas) {
        int16_t n = static_cast<int16_t>(cuotas);
        ModSolicitudCredito::GeneraCuotasSolicitud(n, kId, QStringLiteral("FC"));
    }
};

// 100 in 3: the last instalment takes the remainder; 30, 60 and 90 days after the due date; the
// booklet numbers them 1 to 3 and then holds 4. The debit line names the credit request.
TEST_P(SolicitudCreditoTest, TresCuotasSumanElTotal) {
    Cpte("100", "2026-12-21");
    testenv::GtestOperator op;
    Genera(3);
    const QStringList filas = Asientos();
    ASSERT_EQ(filas.size(), 6) << filas.join('\n').toStdString();
    const char* const importes[] = {"33.3333", "33.3333", "33.3334"};
    const char* const fechas[] = {"2027-01-20", "2027-02-19", "2027-03-21"};
    for (int i = 0; i < 3; ++i) {
        const QStringList debe = filas[2 * i].split('\t'), haber = filas[2 * i + 1].split('\t');
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(debe[0].trimmed(), QString::number(i + 1).rightJustified(8, '0'));
        EXPECT_EQ(debe[2].trimmed(), "21");
        EXPECT_EQ(debe[3], "D");
        EXPECT_EQ(haber[2].trimmed(), "1.1.09");
        EXPECT_EQ(haber[3], "H");
        EXPECT_DOUBLE_EQ(debe[4].toDouble(), QString(importes[i]).toDouble());
        EXPECT_DOUBLE_EQ(haber[5].toDouble(), QString(importes[i]).toDouble());
        EXPECT_TRUE(debe[6].startsWith(fechas[i])) << debe[6].toStdString();
        EXPECT_TRUE(debe[7].startsWith(fechas[i])) << debe[7].toStdString();
        EXPECT_EQ(debe[8].trimmed(), QString("Cuota Nro %1").arg(i + 1));
        EXPECT_EQ(debe[9].trimmed(), "FC");
        EXPECT_EQ(debe[10].trimmed(), kId);
        EXPECT_TRUE(haber[9].trimmed().isEmpty());
        EXPECT_TRUE(haber[10].trimmed().isEmpty());
    }
    EXPECT_EQ(Talonario(), 4);
    EXPECT_EQ(Cuotas(), "3");
    EXPECT_TRUE(op.Seen().empty());
}

// What books nothing: 0 instalments writes only their number; no due date or no credit-request
// account writes the number and says what is missing.
TEST_P(SolicitudCreditoTest, SinAsientos) {
    struct Caso {
        const char* nombre;
        int cuotas;
        const char* vence;
        const char* cuenta;   // nullptr: the demo's
        const char* aviso;    // nullptr: nothing shown
    } casos[] = {
        {"cero cuotas", 0, "2026-12-21", nullptr, nullptr},
        {"sin vencimiento", 3, "", nullptr, "no tiene fecha de inicio de las cuotas: no se generaron los asientos."},
        {"sin cuenta", 3, "2026-12-21", " ", "Falta configurar la cuenta de solicitudes de crédito (CtaSolicitudCredito)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Sql("DELETE FROM V_MV_CPTE WHERE IdComprobante = '" + kId + "'");
        Cpte("100", c.vence);
        Config("CtaSolicitudCredito", c.cuenta ? c.cuenta : "1.1.09");
        testenv::GtestOperator op;
        if (c.aviso) op.ExpectMsgBox(ui::vbOK, c.aviso);
        Genera(c.cuotas);
        EXPECT_TRUE(Asientos().isEmpty());
        EXPECT_EQ(Cuotas(), QString::number(c.cuotas));
        EXPECT_EQ(Talonario(), 0);
        if (c.aviso) {
            EXPECT_EQ(op.LastSeen().title, "Aviso al Usuario");
        }
    }
}

// A negative total: the customer's side stays the debit, CabImporte carries the sign.
TEST_P(SolicitudCreditoTest, ImporteNegativo) {
    Cpte("-90", "2026-12-21");
    testenv::GtestOperator op;
    Genera(2);
    const QStringList filas = Asientos();
    ASSERT_EQ(filas.size(), 4);
    for (const QString& f : filas) {
        const QStringList c = f.split('\t');
        EXPECT_DOUBLE_EQ(c[4].toDouble(), -45);
        EXPECT_DOUBLE_EQ(c[5].toDouble(), 45);
    }
    EXPECT_EQ(filas[0].split('\t')[3], "D");
    EXPECT_EQ(filas[1].split('\t')[3], "H");
}

#ifdef KR_FAULT_INJECTION
// A duplicate key on the second instalment's first line: tried again with fresh numbers, all three
// stored. Refused twice: the description shown, the first and third stored, no half entry.
TEST_P(SolicitudCreditoTest, ClaveDuplicada) {
    for (bool dosVeces : {false, true}) {
        SCOPED_TRACE(dosVeces ? "dos veces" : "una vez");
        Sql("DELETE FROM MV_ASIENTOS WHERE TC = 'SC'");
        Sql("UPDATE V_TA_CPTE SET X_ULTIMO_NRO = 0 WHERE CODIGO = 'SC'");
        Sql("DELETE FROM V_MV_CTROL_CPTE WHERE TC = 'SC'");
        Sql("DELETE FROM V_MV_CPTE WHERE IdComprobante = '" + kId + "'");
        Cpte("100", "2026-12-21");
        testenv::GtestOperator op;
        // The first instalment runs five statements inside its transaction (two lines, the
        // booklet, its control row, the COMMIT): the sixth is the second one's first line.
        ado::testing::FaultPlan plan{6, 2627};
        // Then the retry's first line: the refused statement's batch runs on (its three other
        // statements), and its ROLLBACK, before the retry.
        if (dosVeces) plan.thenAt = 5;
        ado::testing::Arm(ModGlobal::gDB->gCnn, plan);
        if (dosVeces) op.ExpectMsgBox(ui::vbOK, "duplicate key");
        Genera(3);
        ado::testing::Disarm(ModGlobal::gDB->gCnn);
        const QStringList filas = Asientos();
        QStringList detalles;
        for (const QString& f : filas) detalles << f.split('\t')[8].trimmed();
        if (dosVeces) {
            EXPECT_EQ(detalles.join(',').toStdString(), "Cuota Nro 1,Cuota Nro 1,Cuota Nro 3,Cuota Nro 3");
            EXPECT_EQ(op.LastSeen().title, "Aviso al Usuario");
            EXPECT_EQ(Talonario(), 3);
        } else {
            EXPECT_EQ(detalles.join(',').toStdString(),
                      "Cuota Nro 1,Cuota Nro 1,Cuota Nro 2,Cuota Nro 2,Cuota Nro 3,Cuota Nro 3");
            EXPECT_EQ(Talonario(), 4);
        }
        EXPECT_EQ(Cuotas(), "3");
    }
}
#endif

class ConstructoraTest : public DemoEngineTest {
protected:
    void SetUp() override {
        DemoEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Sql("INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Secuencia, Espesor, Ancho) "
            "VALUES ('PR  ', '000100000009X', 0, '                     1004', 1, 1, 2)");
        Sql("INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Secuencia, Espesor, Ancho) "
            "VALUES ('PR  ', '000100000009X', 0, '                     9999', 2, 3, 4)");
        Sql("INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Secuencia, Espesor, Ancho) "
            "VALUES ('PR  ', '000100000009X', 0, '                     1005', 3, 5, 6)");
    }
    static QString Importes() {
        return testdb::Filas(ModGlobal::gDB.Get(), "SELECT Secuencia, Espesor, Ancho FROM V_MV_CPTEINSUMOS WHERE TC = "
                                                   "'PR' AND IdComprobante = '000100000009X' ORDER BY Secuencia")
            .join(" | ");
    }
    static void Actualiza(bool pregunta, const char* id = "000100000009X") {
        ModConstructora::ActualizaImportesMaterialesMO("PR", id, pregunta);
    }
};

TEST_P(ConstructoraTest, TomaLosPreciosActuales) {
    testenv::GtestOperator op;
    const QString antes = Importes();
    op.ExpectMsgBox(ui::vbNo, "¿Desea actualizar los importes de materiales y mano de obra?");
    Actualiza(true);
    EXPECT_EQ(Importes(), antes);
    // The second line's article is gone: 0 and 0.
    Actualiza(false);
    const QStringList filas = Importes().split(" | ");
    ASSERT_EQ(filas.size(), 3);
    auto montos = [](const QString& f) {
        const QStringList c = f.split('\t');
        return std::pair{c[1].toDouble(), c[2].toDouble()};
    };
    EXPECT_EQ(montos(filas[0]), std::pair(120.5, 30.0));
    EXPECT_EQ(montos(filas[1]), std::pair(0.0, 0.0));
    EXPECT_EQ(montos(filas[2]), std::pair(210.0, 45.25));
    // A voucher without lines sends nothing and says nothing.
    Actualiza(false, "000100000010X");
    EXPECT_EQ(op.Seen().size(), 1u);
}

#ifdef KR_FAULT_INJECTION
// The second UPDATE refused: no line changed, the database's description shown.
TEST_P(ConstructoraTest, TodoONada) {
    testenv::GtestOperator op;
    const QString antes = Importes();
    ado::testing::Arm(ModGlobal::gDB->gCnn, ado::testing::FaultPlan{2, 547});
    op.ExpectMsgBox(ui::vbOK, "FOREIGN KEY");
    Actualiza(false);
    ado::testing::Disarm(ModGlobal::gDB->gCnn);
    EXPECT_EQ(Importes(), antes);
    EXPECT_EQ(op.LastSeen().title, "Aviso");
}
#endif

INSTANTIATE_TEST_SUITE_P(Engines, SolicitudCreditoTest, ::testing::Bool(), testdb::NombreMotor);
INSTANTIATE_TEST_SUITE_P(Engines, ConstructoraTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
