// The transaction runners on the real schema: the batch text, commit, rollback on a key
// violation with its AUX_ERR row, accepted errors, a lost connection and a refused commit; and
// the explanations of a failed save read from the error list a statement left.
#include "common/TransaccionesFixture.h"
#include "data/ModGlobal_ControlAcceso.h"
#include "data/ModGlobal_SQL.h"
#include "data/ModGlobal_Scripts.h"
#include <QCoreApplication>
#include "platform/ui/Operator.h"
#include <gtest/gtest.h>

namespace {

using namespace ModGlobal;

// The two inserts differ in IdComprobante and Importe only, so both fit in one batch, while
// sending either text a second time breaks the key and raises SQL Server's error 2627. The failure
// tests below rest on that.
const QString kInsertA =
    "INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Importe) VALUES ('FC', '000100000001A', 0, 10)";
const QString kInsertB =
    "INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Importe) VALUES ('FC', '000100000002A', 0, 20)";

// Gives the tests the stored side of each outcome: the vouchers in the table, the transactions
// still open and the AUX_ERR rows, to set against what a runner hands back through its reference
// parameters.
class ScriptsTest : public txntest::TransaccionesTest {
protected:
    void SetUp() override {
        TransaccionesTest::SetUp();
        Abre();
    }
    static QStringList Comprobantes() { return Filas("SELECT IdComprobante FROM V_MV_CPTE ORDER BY IdComprobante"); }
    static int TranCount() { return Filas("SELECT @@TRANCOUNT").value(0).toInt(); }
    // Proceso, Error, Descripcion (trailing fill removed), sql and Usuario of every AUX_ERR row.
    static QStringList Errores() {
        QStringList out;
        // Each row comes back as one string with its columns joined by tabs, so the tests split it
        // on the tab to reach a field.
        for (const QString& f : Filas("SELECT Proceso, Error, RTRIM(Descripcion), sql, Usuario FROM AUX_ERR ORDER BY ID"))
            out << f;
        return out;
    }
};

TEST_F(ScriptsTest, CommitsTheBatchItBuilds) {
    // The blank entries must leave no trace: the expected script holds the opening statement and
    // the two inserts, each closed by one carriage return, and nothing for the blanks.
    QStringList lista = {"   ", kInsertA, "", kInsertB};
    // The outputs start with values a successful run must change (true, 77) or must leave alone
    // ("previo"), so an output the runner never wrote would show up.
    bool fallo = true;
    int32_t nativo = 77;
    QString script, texto = "previo";
    GActualizarDatoScript(lista, fallo, nativo, false, false, script, texto, true);
    EXPECT_FALSE(fallo);
    EXPECT_EQ(nativo, 0);
    EXPECT_EQ(script, "BEGIN TRANSACTION \r\r\r" + kInsertA + "\r" + kInsertB + "\r");
    EXPECT_EQ(texto, "previo");
    EXPECT_EQ(Comprobantes(), QStringList({"000100000001A", "000100000002A"}));
    EXPECT_EQ(TranCount(), 0);
    EXPECT_TRUE(Errores().isEmpty());
}

TEST_F(ScriptsTest, BlankListSendsNothing) {
    QStringList lista = {" ", ""};
    bool fallo = true;
    // With nothing to send, fallo alone is written. The 77 and the two texts survive, so after
    // such a call nativo says nothing about the outcome.
    int32_t nativo = 77;
    QString script = "s", texto = "t";
    GActualizarDatoScript(lista, fallo, nativo, false, false, script, texto, true);
    EXPECT_FALSE(fallo);
    EXPECT_EQ(nativo, 77);
    EXPECT_EQ(script, "s");
    EXPECT_EQ(texto, "t");
}

TEST_F(ScriptsTest, KeyViolationUndoesTheWholeBatchAndIsRecorded) {
    // The first insert would succeed on its own and the second collides with it. The empty table
    // at the end therefore proves that the good statement was undone together with the bad one.
    QStringList lista = {kInsertA, kInsertA};
    bool fallo = false;
    int32_t nativo = 0;
    QString script, texto;
    // The answer has to be queued before the call, because the box opens inside the runner.
    op.ExpectMsgBox(ui::vbOK, "2627 : ");
    GActualizarDatoScript(lista, fallo, nativo, false, false, script, texto, true);
    EXPECT_TRUE(fallo);
    EXPECT_EQ(nativo, 2627);
    EXPECT_TRUE(texto.startsWith("2627 : ")) << texto.toStdString();
    EXPECT_TRUE(texto.endsWith("\r\n"));
    EXPECT_EQ(op.LastSeen().title, "Aviso al Operador!");
    // Tests the critical bits through a mask, so other style flags may be present.
    EXPECT_EQ(op.LastSeen().style & ui::vbCritical, ui::vbCritical);
    EXPECT_TRUE(Comprobantes().isEmpty());
    EXPECT_EQ(TranCount(), 0);
    const QStringList errores = Errores();
    ASSERT_EQ(errores.size(), 1);
    const QStringList campos = errores[0].split('\t');
    EXPECT_EQ(campos[0], NombreEjecutable());
    EXPECT_EQ(campos[1], "2627");
    EXPECT_EQ(campos[2].toStdString(), texto.toStdString());
    // Takes everything from the fourth field to the last but one, so a tab inside the script would
    // not cut the comparison short; the last field remains the user.
    EXPECT_EQ(errores[0].section('\t', 3, -2), script);
    EXPECT_EQ(campos.last(), txntest::kUsuario);
    // MuestraErrorGrabacion picks its explanation from this list, so an error left here would be
    // taken for that of a later save.
    EXPECT_TRUE(gDB->gCnn.ErrorsList().Count() == 0);
}

TEST_F(ScriptsTest, AcceptedDuplicateIsRolledBackWithoutABox) {
    // This row is stored outside the batch and must outlive the rollback. In the batch kInsertB
    // comes first and works, so its absence afterwards shows that the rollback reached it too.
    Ejecuta(kInsertA);
    QStringList lista = {kInsertB, kInsertA};
    bool fallo = false;
    int32_t nativo = 0;
    QString script, texto;
    // The fourth argument makes the duplicate an accepted error: no box is expected although the
    // last argument is true, as it is where a box does appear. Acceptance silences the message
    // only; fallo is still true and nativo still 2627.
    GActualizarDatoScript(lista, fallo, nativo, true, false, script, texto, true);
    EXPECT_TRUE(fallo);
    EXPECT_EQ(nativo, 2627);
    EXPECT_FALSE(texto.startsWith("2627"));
    EXPECT_FALSE(texto.trimmed().isEmpty());
    EXPECT_EQ(Comprobantes(), QStringList({"000100000001A"}));
    const QStringList errores = Errores();
    ASSERT_EQ(errores.size(), 1);
    // The row is written for an accepted error as well, but with an empty description, although
    // texto comes back filled.
    EXPECT_EQ(errores[0].split('\t')[2], "");
}

TEST_F(ScriptsTest, ClosedConnectionIsAFailure) {
    gDB->gCnn.Close();
    QStringList lista = {kInsertA};
    bool fallo = false;
    int32_t nativo = 0;
    QString script, texto;
    op.ExpectErrorDialog(ui::vbAbort);   // the error record cannot be written either
    op.ExpectMsgBox(ui::vbOK, "3709 : ");
    GActualizarDatoScript(lista, fallo, nativo, false, false, script, texto, true);
    EXPECT_TRUE(fallo);
    // 3709 is ADO's own code for using a closed or invalid connection, so the failure is reported
    // without any answer from the server.
    EXPECT_EQ(nativo, 3709);
}

TEST_F(ScriptsTest, RefusedCommitIsNeverReportedAsSaved) {
    // The batch closes its own transaction, so the runner's COMMIT has nothing to commit.
    QStringList lista = {kInsertA, "COMMIT TRANSACTION"};
    bool fallo = false;
    int32_t nativo = 0;
    QString script, texto;
    GActualizarDatoScript(lista, fallo, nativo, false, false, script, texto, false);
    EXPECT_TRUE(fallo);
    // The runner's BEGIN raises the transaction count to 1 and the batch's COMMIT brings it back
    // to 0, so the runner's COMMIT gets 3902, SQL Server's error for a commit with no matching
    // begin.
    EXPECT_EQ(nativo, 3902);
    EXPECT_EQ(TranCount(), 0);
    EXPECT_EQ(Errores().size(), 1);
}

TEST_F(ScriptsTest, ErrorTextLeavesOutTheLastOfSeveralErrors) {
    Ejecuta(kInsertA);
    Ejecuta(kInsertB);
    // Both rows already exist, so all three inserts fail. A key violation ends its statement and
    // not the batch, which gives three errors, of which texto keeps two. A lone error is kept, as
    // the key violation test shows.
    QStringList lista = {kInsertA, kInsertB, kInsertA};
    bool fallo = false;
    int32_t nativo = 0;
    QString script, texto;
    GActualizarDatoScript(lista, fallo, nativo, false, false, script, texto, false);
    EXPECT_TRUE(fallo);
    EXPECT_EQ(texto.count("2627 : "), 2);
}

TEST_F(ScriptsTest, SingleTextRunnerCommitsOrShowsOnlyTheFirstError) {
    QString sql = kInsertA;
    bool fallo = true;
    int32_t nativo = 5;
    gActualizarDatosScript2(sql, fallo, nativo);
    EXPECT_FALSE(fallo);
    EXPECT_EQ(nativo, 0);
    // The text parameter is also an output: it returns holding the last command, the commit or the
    // rollback. A caller must fill it again before another call, as the next step does.
    EXPECT_EQ(sql, "COMMIT TRANSACTION");

    // kInsertA is stored by the first call, so here kInsertB succeeds and the three copies of
    // kInsertA fail. The box shows one error of the three, AUX_ERR gets a single row and kInsertB
    // is rolled back.
    sql = kInsertB + "\r" + kInsertA + "\r" + kInsertA + "\r" + kInsertA;
    op.ExpectMsgBox(ui::vbOK, "2627 : ");
    gActualizarDatosScript2(sql, fallo, nativo);
    EXPECT_TRUE(fallo);
    EXPECT_EQ(nativo, 2627);
    EXPECT_EQ(sql, "ROLLBACK TRANSACTION");
    EXPECT_EQ(op.LastSeen().prompt.count("2627 : "), 1);
    EXPECT_EQ(op.LastSeen().title, "Aviso al Operador!");
    EXPECT_EQ(Comprobantes(), QStringList({"000100000001A"}));
    EXPECT_EQ(Errores().size(), 1);
    EXPECT_EQ(TranCount(), 0);
}

TEST_F(ScriptsTest, TypesTheValueByTheColumn) {
    // The recordset is opened for its column types, which decide how a value is written. The
    // aliases supply the two image columns from Nombre, so both are text.
    QString sql = "SELECT Nombre AS RutaImagen, Nombre AS Fotografia, CodigoPostal, Nombre, AlicIva, FINALIZADA, "
                  "ImporteServicios, Fecha FROM V_MV_CPTE";
    ado::Recordset rs;
    gDB->AbrirRecordset(sql, rs);
    ASSERT_EQ(rs.State(), ado::adStateOpen);
    struct Caso {
        QString campo;
        QString valor;
        QString guardado;   // the field name the pair gets
        QString literal;
    };
    // The literal follows the column: CodigoPostal pads "ab" to ten characters, Nombre is trimmed
    // and becomes Null when blank, AlicIva turns the decimal comma into a point, FINALIZADA gives
    // '0' for "no" and '1' for "x", and the impossible 31 February becomes Null. Brackets are
    // dropped from the field name.
    const std::vector<Caso> casos = {
        {"[CodigoPostal]", "ab", "CodigoPostal", "'ab        '"},
        {"Nombre", "  Ana Perez  ", "Nombre", "'Ana Perez'"},
        {"Nombre", "   ", "Nombre", "Null"},
        {"AlicIva", "2,5", "AlicIva", "2.5"},
        {"FINALIZADA", "no", "FINALIZADA", "'0'"},
        {"FINALIZADA", "x", "FINALIZADA", "'1'"},
        {"ImporteServicios", "10", "ImporteServicios", "10"},
        {"Fecha", "31/02/2024", "Fecha", "Null"},
        {"Fecha", "15/03/2024", "Fecha", "'15/03/2024'"},
        {"[RutaImagen]", "/fotos/a.png", "RutaImagen", "'/fotos/a.png'"},
    };
    bool primero = true;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo.toStdString() + " " + c.valor.toStdString());
        QString campo = c.campo, valor = c.valor;
        // The last argument starts a new list and false appends to it, so gCamposSQL ends with one
        // entry per case. The field name is rewritten in the caller's variable, but the value is
        // not.
        CargaCamposTecnico(rs, campo, valor, primero);
        EXPECT_EQ(campo, c.guardado);
        EXPECT_EQ(valor, c.valor);
        ASSERT_FALSE(gCamposSQL.empty());
        EXPECT_EQ(gCamposSQL.back().Campo, c.guardado);
        EXPECT_EQ(gCamposSQL.back().Valor, c.literal);
        primero = false;
    }
    EXPECT_EQ(gCamposSQL.size(), casos.size());

    // The technicians' program keeps the image path under another column.
    const QString nombre = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName("V_TA_TECNICOS");
    QString campo = "[RutaImagen]", valor = "/fotos/b.png";
    CargaCamposTecnico(rs, campo, valor, true);
    // The application name is shared by the whole process, so it is restored before the checks; a
    // failed ASSERT returns at once and would leave it changed for later tests.
    QCoreApplication::setApplicationName(nombre);
    EXPECT_EQ(campo, "Fotografia");
    ASSERT_EQ(gCamposSQL.size(), 1u);
    EXPECT_EQ(gCamposSQL[0].Campo, "Fotografia");
    gDB->CierraRecordset(rs);
}

// The explanations read the error list a plain statement leaves; the runners clear theirs.
TEST_F(ScriptsTest, ExplainsConversionNullAndDuplicateErrors) {
    Ejecuta(kInsertA);
    // The same general error is passed in every case, so the title and the text can differ only
    // through the connection's error list.
    const vb::VbError error(ado::E_FAIL, "fallo", "kr_db");
    struct Caso {
        const char* nombre;
        std::function<void()> provoca;
        QString titulo;
        QString contiene;
    };
    const QString conversion = "Verifique las siguientes opciones: \r\n\r\n1) Ha ingresado letras donde debe ingresar "
                               "numeros\r\n\r\n2) Debe ingresar una fecha y el formato es incorrecto\r\n\r\nEn el campo: Precio";
    const std::vector<Caso> casos = {
        {"1010",
         [] {
             ado::Error e;
             e.NativeError = 1010;
             e.Description = "conversion";
             gDB->gCnn.ErrorsList().Add(e);
         },
         "Error en conversion de datos ", conversion},
        {"515",
         [] {
             QString sql = "INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento) VALUES (NULL, 'x', 0)";
             gDB->EjecutaConsultaSQL(sql);
         },
         "Error en conversion de datos - NULOS NO PERMITIDO", "Descripcion del Error: 515 - "},
        {"2627",
         [] {
             QString sql = kInsertA;
             gDB->EjecutaConsultaSQL(sql);
         },
         "Clave Duplicada", "\r\n\r\nLa grabacion se ha cancelado... Cambie el campo principal e intente grabar nuevamente"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        c.provoca();
        // Guards against a statement that failed to fail. MuestraErrorGrabacion then empties the
        // list, so each case starts with its own error alone.
        ASSERT_GT(gDB->gCnn.ErrorsList().Count(), 0);
        op.ExpectMsgBox(ui::vbOK, c.contiene);
        EXPECT_EQ(MuestraErrorGrabacion(error, QString("Precio")), 0);
        EXPECT_EQ(op.LastSeen().title, c.titulo);
        EXPECT_EQ(op.LastSeen().style, ui::vbOKOnly | ui::vbCritical);
        EXPECT_EQ(gDB->gCnn.ErrorsList().Count(), 0);
    }
    EXPECT_EQ(op.Seen()[0].prompt, conversion);
    EXPECT_TRUE(op.Seen()[2].prompt.startsWith("Descripcion del Error: 2627 - "));
}

TEST_F(ScriptsTest, OtherErrorsGoToTheErrorRoutine) {
    op.ExpectMsgBox(ui::vbOK, "En el campo: Fecha");
    // Nothing is put in the error list here: 3421, ADO's data conversion error, is recognised from
    // the error object itself.
    EXPECT_EQ(MuestraErrorGrabacion(vb::VbError(3421, "tipo"), QString("Fecha")), 0);
    EXPECT_EQ(op.LastSeen().title, "Error en conversion de datos");

    ado::Error e;
    e.NativeError = 547;
    e.Description = "referencia";
    gDB->gCnn.ErrorsList().Add(e);
    op.ExpectMsgBox(ui::vbRetry, "referencia en uso");
    // 547, SQL Server's constraint conflict, has no explanation of its own, so the prompt comes
    // from the error object and the operator's choice is returned: 4 is vbRetry. Unlike the
    // explained errors, this one stays in the list.
    EXPECT_EQ(MuestraErrorGrabacion(vb::VbError(ado::E_FAIL, "referencia en uso", "kr_db"), QString("Cuenta")), 4);
    EXPECT_TRUE(op.LastSeen().title.contains(" - Actualizar Datos"));
    EXPECT_EQ(gDB->gCnn.ErrorsList().Count(), 1);
}

}  // namespace
