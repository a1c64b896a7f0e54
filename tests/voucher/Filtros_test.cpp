// The customer filters of the counter on the demo shop (the overdue vouchers listed from the
// procedure, on the main connection or the point-of-sale server's; the credit excess at save,
// asked, refused or let through with its audit row), and the window's table recordset with the
// stored voucher it fills the header from.
#include "ValidadorFixture.h"
#include "common/ModGlobal_Globales.h"
#include "data/ModGlobal_Configuracion.h"
#include "lookup/ModGlobal_ComprobantesVencidos.h"
#include "lookup/ModGlobal_GlobalesBusqueda.h"
#include "platform/db/Procedures.h"
#include "platform/ui/Controls.h"
#include <QDateTime>
#include <QRegularExpression>

using vouchertest::ValidadorTest;

namespace {

// The beginning of the warning. The expected message boxes name just this part; the list that
// follows is checked on the prompt kept by the operator.
const QString kVencidos = "El cliente tiene los siguientes comprobantes Vencidos:\r\n";
// Closes the list once it has ten lines, even when there are exactly ten vouchers and nothing was
// cut.
const QString kNota = "Se muestran los 10 primeros...";

// The filters read process-wide globals, so this fixture puts back the ones its tests change.
class FiltrosTest : public ValidadorTest {
protected:
    // Runs also after an assertion that leaves a test midway, so the flags and the second
    // connection don't reach the next test. Just one test opens that connection, hence the check
    // that it exists.
    void TearDown() override {
        ModGlobal::gEsServidorTpv = false;
        if (ModGlobal::gDBServidorTPV.Exists()) testdb::Cierra(ModGlobal::gDBServidorTPV.Get());
        ModGlobal::gPideClaveLimiteCredito = false;
        ValidadorTest::TearDown();
    }
    // Adds vouchers for customer 22 numbered desde to hasta, both included. Number 1 becomes
    // 009800000001B for 101, dated 20240101; number 2 is for 102 a day later. The distinct amounts
    // and dates make the first line of the list predictable.
    static void Vencidas(int desde, int hasta) {
        for (int n = desde; n <= hasta; ++n)
            Sql(QString("INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Fecha, Cuenta, IDCOND_CPRA_VTA, Importe, "
                        "SUCURSAL, NUMERO, LETRA, ANULADA) VALUES ('FC  ', '0098%1B', 0, '%3', '22', '   1', %2, "
                        "'0098', '%1', 'B', 0)")
                    .arg(n, 8, 10, QLatin1Char('0'))
                    .arg(100 + n)
                    // One day apart: the list is in date order, and a tie has no order of its own.
                    .arg(QDate(2024, 1, 1).addDays(n - 1).toString("yyyyMMdd")));
    }
    // Leaves the window ready for a filter: a voucher type chosen, the customer's account and the
    // overdue check switched on. The type code stands at the end of the combo's text, padded to
    // four characters.
    static void Cliente(FrmMvVentas& w, const QString& cuenta) {
        Prepara(w);
        w.CmbTC->Clear();
        w.CmbTC->AddItem("Comprobante de prueba FC  ");
        w.CmbTC->SetListIndex(0, false);
        w.Campo("CUENTA")->SetText(cuenta);
        w.mNoFacturaVencidos = true;
    }
};

}  // namespace

// Compares the list with known vouchers around its limit of ten lines.
TEST_F(FiltrosTest, ComprobantesVencidosListados) {
    struct Caso {
        const char* nombre;
        int extra;        // overdue vouchers besides the demo's one; -1 none at all
        int lineas;
        bool nota;
    } casos[] = {{"ninguno", -1, 0, false}, {"tres", 2, 3, false}, {"diez", 9, 10, true}, {"once", 10, 10, true}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        // The cases share one database, so each clears the customer's vouchers first, the demo's
        // own included.
        Sql("DELETE FROM V_MV_CPTE WHERE Cuenta = '22'");
        // Puts back the demo's voucher, dated 2026 and so later than those of Vencidas. It comes
        // last in the list: with 10 extra there are 11 vouchers and this is the one cut off.
        if (k.extra >= 0) Sql("INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Fecha, Cuenta, IDCOND_CPRA_VTA, "
                              "Importe, SUCURSAL, NUMERO, LETRA, ANULADA) VALUES ('FC  ', '009900000001B', 0, '20260101', "
                              "'22', '   2', 4840, '0099', '00000001', 'B', 0)");
        if (k.extra > 0) Vencidas(1, k.extra);
        testenv::GtestOperator op;
        if (k.lineas > 0) op.ExpectMsgBox(ui::vbOK, kVencidos);
        FrmMvVentas w;
        Cliente(w, "22");
        EXPECT_EQ(w.FiltroCptesVencidos(), k.lineas > 0);
        // Without a message there is no prompt to look at.
        if (k.lineas == 0) continue;
        const QString texto = op.LastSeen().prompt;
        EXPECT_EQ(op.LastSeen().title, "Atención");
        // Each voucher line has one dollar sign between blanks, and neither the heading nor the
        // closing note has any, so the count is the number of lines.
        EXPECT_EQ(texto.count(" $ "), k.lineas) << texto.toStdString();
        EXPECT_EQ(texto.endsWith("\r\n\r\n" + kNota), k.nota) << texto.toStdString();
        // Oldest first; the amount in a column of 14.
        EXPECT_TRUE(texto.startsWith(kVencidos + (k.extra > 0 ? "FC 0098-00000001B $ " + QString("101").rightJustified(14)
                                                               : "FC 0099-00000001B $ " + QString("4840").rightJustified(14))))
            << texto.toStdString();
    }
    {
        // The last case left eleven overdue vouchers in place, so the false result comes from the
        // switch and not from an empty list.
        SCOPED_TRACE("sin NoFacturaVencidos");
        testenv::GtestOperator op;
        FrmMvVentas w;
        Cliente(w, "22");
        w.mNoFacturaVencidos = false;
        EXPECT_FALSE(w.FiltroCptesVencidos());
    }
}

// The account set as final consumer is skipped on the point-of-sale server but still looked up on
// the main connection; a failing procedure counts as nothing overdue.
TEST_F(FiltrosTest, ServidorDelPuntoDeVentaYFallas) {
    Config("CuentaConsunmidorFinal", "22");
    Vencidas(1, 1);
    // The point-of-sale server's connection, on a copy holding the same vouchers.
    const QString servidor = testdb::Copia(base, "servidor-tpv");
    testdb::Abre(ModGlobal::gDBServidorTPV.Get(), servidor, "cajero", vouchertest::kClave);
    ASSERT_TRUE(ModGlobal::gDBServidorTPV->gOpenFlag);
    for (bool tpv : {true, false}) {
        SCOPED_TRACE(tpv ? "servidor: el consumidor final no se consulta" : "conexion principal: se consulta");
        ModGlobal::gEsServidorTpv = tpv;
        testenv::GtestOperator op;
        if (!tpv) op.ExpectMsgBox(ui::vbOK, kVencidos);
        FrmMvVentas w;
        // The leading blank must not matter: " 22" still matches the configured 22 and still finds
        // its vouchers.
        Cliente(w, " 22");
        EXPECT_EQ(w.FiltroCptesVencidos(), !tpv);
    }
    {
        SCOPED_TRACE("otra cuenta en el servidor");
        ModGlobal::gEsServidorTpv = true;
        // With another account configured, 22 is an ordinary customer and the server is asked
        // about it.
        Config("CuentaConsunmidorFinal", "1");
        testenv::GtestOperator op;
        op.ExpectMsgBox(ui::vbOK, kVencidos);
        FrmMvVentas w;
        Cliente(w, "22");
        EXPECT_TRUE(w.FiltroCptesVencidos());
        // The next block needs the main connection again.
        ModGlobal::gEsServidorTpv = false;
    }
    {
        SCOPED_TRACE("el procedimiento falla: sin mensaje");
        // Stands in for the real procedure under the same name and throws, to show that the filter
        // catches the error and lets the voucher go on.
        ado::RegisterProcedure("VQ_ComprobantesVencidos", [](ado::Connection&, const ado::ProcedureArgs&) -> ado::RecordsetPtr {
            throw vb::VbError(2812, "no existe");
        });
        testenv::GtestOperator op;
        FrmMvVentas w;
        Cliente(w, "22");
        // A check that doesn't stop the test, so the lines after it still put the real procedure
        // back.
        EXPECT_FALSE(w.FiltroCptesVencidos());
        ado::UnregisterProcedure("VQ_ComprobantesVencidos");
        ModGlobal::RegistraComprobantesVencidos();
    }
}

// The customer owes 90 of a limit of 100, so a voucher of 50 brings the debt to 140. Types NC and
// TK pass unchecked. Otherwise the payment condition decides: 0 days or an unknown condition asks,
// 30 days refuses unless only a warning is configured, and the supervisor's password setting lets
// it pass with no message or audit row.
TEST_F(FiltrosTest, CreditoExcedidoAlGrabar) {
    // Customer 45: limit 100, owes 90; the voucher adds 50.
    Sql("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA, DADA_DE_BAJA, BLOQUEO) VALUES ('45', 'Cliente con limite', 'CL', 0, 0)\n"
        "INSERT INTO MA_CUENTASADIC (CODIGO, IDVENDEDOR, LIMITE_CREDITO) VALUES ('45', '   1', 100)\n"
        "INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Cuenta, IdVendedor, SUCURSAL, NUMERO, LETRA, Importe, Fecha) "
        "VALUES ('FC  ', '004500000001A', 0, '45', '   1', '0045', '00000001', 'A', 90, '20260301')");
    // The wording is compared as the window shows it, spelling included.
    const QString pregunta = "Credito Excedido!!!!\r\n\r\nEl sistema le permitira continuar, generando un informe para su "
                             "posterior auditoria...\r\n\r\n-Desdea continuar...?";
    const QString rechazo = "No puede Grabar el comprobante con el Credito Excedido!";
    // The defaults describe a voucher that passes silently, so each case sets only what differs.
    struct Caso {
        const char* nombre;
        QString tipo = "FC", condicion = "1";
        bool soloAviso = false, pideClave = false;
        int respuesta = 0;      // to the question; 0 when none is asked
        bool refusal = false;   // the refusal message
        // ok is the filter's result, sentencia tells whether it hands back the audit statement,
        // and revisa is false for the types that skip the check.
        bool ok = true, sentencia = false, revisa = true;
    };
    std::vector<Caso> casos;
    auto add = [&](Caso c) { casos.push_back(c); };
    { Caso c; c.nombre = "NC no se revisa"; c.tipo = "NC"; c.revisa = false; add(c); }
    { Caso c; c.nombre = "TK no se revisa"; c.tipo = "TK"; c.revisa = false; add(c); }
    { Caso c; c.nombre = "0 dias, Si"; c.respuesta = ui::vbYes; c.sentencia = true; add(c); }
    { Caso c; c.nombre = "0 dias, No"; c.respuesta = ui::vbNo; c.ok = false; add(c); }
    { Caso c; c.nombre = "30 dias rechaza"; c.condicion = "2"; c.refusal = true; c.ok = false; add(c); }
    { Caso c; c.nombre = "30 dias con solo aviso pregunta"; c.condicion = "2"; c.soloAviso = true; c.respuesta = ui::vbYes;
      c.sentencia = true; add(c); }
    { Caso c; c.nombre = "condicion desconocida pregunta"; c.condicion = "77"; c.respuesta = ui::vbNo; c.ok = false; add(c); }
    { Caso c; c.nombre = "RM 0 dias"; c.tipo = "RM"; c.respuesta = ui::vbYes; c.sentencia = true; add(c); }
    { Caso c; c.nombre = "con clave del supervisor ni pregunta ni rechaza"; c.condicion = "2"; c.pideClave = true; add(c); }
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        ModGlobal::gPideClaveLimiteCredito = k.pideClave;
        testenv::GtestOperator op;
        // The notice with the limit comes first, then either the question or the refusal.
        if (k.revisa && !k.pideClave) op.ExpectMsgBox(ui::vbOK, "Credito Excedido, Limite establecido: 100");
        if (k.respuesta) op.ExpectMsgBox(k.respuesta, pregunta);
        if (k.refusal) op.ExpectMsgBox(ui::vbOK, rechazo);
        FrmMvVentas w;
        Cliente(w, "45");
        // Replaces the FC that Cliente chose with the type of the case.
        w.CmbTC->Clear();
        w.CmbTC->AddItem("Comprobante de prueba " + k.tipo.leftJustified(4));
        w.CmbTC->SetListIndex(0, false);
        w.Campo("IdCond_Cpra_Vta")->SetText(k.condicion);
        // The boxes carry trailing blanks on purpose; the audit row must still hold the key
        // 000100000007A.
        w.Campo("SUCURSAL")->SetText("0001 ");
        w.Campo("NUMERO")->SetText("00000007");
        w.Campo("LETRA")->SetText("A ");
        w.mLimiteCreditoSoloAviso = k.soloAviso;
        w.mCreditoExcedido = true;   // cleared by the filter: the check runs afresh
        w.mRevalidando = true;
        w.mTotales->mTotal = vb::Currency::FromInt(50);
        // The apostrophe checks that the user's name is quoted correctly inside the audit
        // statement. The usual user is restored before the loop can move on to the next case.
        ModGlobal::gUsuarioLogeado = "O'Neill";
        QString sql;
        EXPECT_EQ(w.FiltroCreditoExcedido(sql), k.ok);
        EXPECT_EQ(!sql.isEmpty(), k.sentencia) << sql.toStdString();
        ModGlobal::gUsuarioLogeado = "cajero";
        if (!k.sentencia) continue;
        // The audit row goes with the voucher's own statements: none is left when they roll back.
        for (bool confirma : {false, true}) {
            // Both passes write the same voucher key, so what an earlier pass or case stored goes
            // first.
            Sql("DELETE FROM MA_CLAVEPIN\nDELETE FROM V_MV_CPTE WHERE IdComprobante = '000100000007A'");
            ado::Connection& cn = ModGlobal::gDB->gCnn;
            cn.BeginTrans();
            // The filter has only returned the statement; it runs here, in one batch with the
            // voucher and inside its transaction, as a save would do.
            cn.Execute(sql + "\nINSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Cuenta) VALUES ('" +
                       k.tipo.leftJustified(4) + "', '000100000007A', 0, '45')");
            EXPECT_EQ(cn.ErrorsList().Count(), 0) << sql.toStdString();
            if (confirma) cn.CommitTrans();
            else cn.RollbackTrans();
            ado::RecordsetPtr rs = cn.Execute("SELECT * FROM MA_CLAVEPIN");
            if (!confirma) {
                EXPECT_TRUE(rs->EOF_());
                continue;
            }
            ASSERT_FALSE(rs->EOF_());
            EXPECT_EQ(rs->Fields("MOTIVO").Value.toString(), "02");
            EXPECT_EQ(rs->Fields("Autorizado").Value.toInt(), 1);
            EXPECT_EQ(rs->Fields("TC").Value.toString().trimmed(), k.tipo);
            EXPECT_EQ(rs->Fields("IDCOMPROBANTE").Value.toString(), "000100000007A");
            EXPECT_EQ(rs->Fields("Mensaje_1").Value.toString(), "Credito Excedido");
            // The stored text starts with a non-breaking space, which an ordinary blank would not
            // match.
            EXPECT_EQ(rs->Fields("Mensaje_2").Value.toString(),
                      QChar(0x00A0) + QString("La configuracion del sistema lo autoriza automaticamente"));
            EXPECT_EQ(rs->Fields("usuario").Value.toString(), "O'Neill");
            EXPECT_EQ(rs->Fields("FECHASOLICITUD").Value.toString(), QDateTime::currentDateTime().toString("dd/MM/yy"));
            // Only the shape of the time is checked, since the minute can change between the save
            // and this line.
            EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d$").match(rs->Fields("HORASOLICITUD").Value.toString()).hasMatch());
            rs->MoveNext();
            // One audit row for each voucher, no more.
            EXPECT_TRUE(rs->EOF_());
        }
    }
}

TEST_F(FiltrosTest, RecordsetDeLaTablaYDatosDelComprobante) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Prepara(w);
    const ado::Recordset* antes = &w.mRsTabla;
    // An empty table: only the cached balance and the grid layout are reset.
    Sql("DELETE FROM V_MV_CPTE");
    w.AbrirRecordset("V_MV_CPTE");
    // Opened a second time to check that a recordset already open can be opened again.
    w.AbrirRecordset("V_MV_CPTE");
    EXPECT_EQ(&w.mRsTabla, antes);
    // State 0 is a closed recordset in ADO; this one must be open though it has no rows.
    ASSERT_NE(w.mRsTabla.State(), 0);
    EXPECT_TRUE(w.mRsTabla.EOF_());
    // Both values are planted: the balance must be reset by AsignarDatos, while the account must
    // survive because there is no row to fill it from.
    w.mSaldoObtenido = "700";
    w.Campo("CUENTA")->SetText("sin tocar");
    w.AsignarDatos();
    EXPECT_EQ(w.mSaldoObtenido, "No Obtenido");
    EXPECT_EQ(w.Campo("CUENTA")->Text(), "sin tocar");
    EXPECT_EQ(w.MSFlexGrid2->Cols(), ColArticulos::Columnas);

    // A stored voucher: the header from its row, the key split into its boxes.
    Sql("INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Fecha, Cuenta, Nombre, Localidad, ComprobanteOrigen) "
        "VALUES ('FC  ', '000300000042C', 0, '2026-03-15', '1', '  Juan Pérez  ', 'Córdoba', '    ')");
    // The recordset was opened on an empty table, so it is opened again to see the new row.
    w.AbrirRecordset("V_MV_CPTE");
    w.AsignarDatos();
    // The 13 characters of 000300000042C split into 4 for the branch, 8 for the number and 1 for
    // the letter.
    EXPECT_EQ(w.Campo("SUCURSAL")->Text(), "0003");
    EXPECT_EQ(w.Campo("NUMERO")->Text(), "00000042");
    EXPECT_EQ(w.Campo("LETRA")->Text(), "C");
    // The name was stored with blanks on both sides and the header shows it trimmed.
    EXPECT_EQ(w.Campo("Nombre")->Text(), "Juan Pérez");
    EXPECT_EQ(w.Campo("CUENTA")->Text(), "1");
    EXPECT_EQ(w.Campo("LOCALIDAD")->Text(), "Córdoba");
    EXPECT_EQ(w.Campo("FECHA")->Text(), "15/03/2026");
}
