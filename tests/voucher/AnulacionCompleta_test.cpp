// The full removal of an annulled voucher on each engine: exactly the rows hanging from it go,
// its collections with their entries and applications, what it had taken is released, and a
// statement that fails leaves every table as it was with the log rows written. The pending
// cheques procedure is checked on both engines here too.
#include "common/ModGlobal_Globales.h"
#include "common/ModGlobal_Objetos.h"
#include "data/DB_Dll.h"
#include "lookup/ModGlobal_ChequesPendientes.h"
#include "platform/ui/Controls.h"
#include "support/DemoEngineFixture.h"
#include "support/GtestOperator.h"
#include "support/SchemaFixture.h"
#include "voucher/FrmMvVentas.h"

namespace {

// FC 0001-00000020-A of customer 2, annulled, with its lines, stock, tasks, two observations
// (one "OC"), its accounting entry, booklet control row, reservation and a mutual-aid voucher;
// settled by two collections (CBCT 50 and 51, each with its entry) and a receipt; applying an
// order. Alongside, rows of other vouchers that must stay: its complement 1, another voucher's
// application, entry, control row, reservation, mutual-aid voucher and bond line, and the NC
// 0001-00000030-A with a bond line it settled.
const char* kCpte = R"sql(
INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Cuenta, Importe, ANULADA, SUCURSAL, NUMERO, LETRA) VALUES ('FC  ', '000100000020A', 0, '2', 100, 1, '0001', '00000020', 'A')
INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Cuenta, Importe, ANULADA, SUCURSAL, NUMERO, LETRA) VALUES ('FC  ', '000100000020A', 1, '2', 100, 1, '0001', '00000020', 'A')
INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Cuenta, Importe, ANULADA, SUCURSAL, NUMERO, LETRA, FINALIZADA, FECHAFINALIZACION) VALUES ('NP  ', '000100000040X', 0, '2', 100, 0, '0001', '00000040', 'X', 1, '20260301')
INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Cuenta, Importe, ANULADA, SUCURSAL, NUMERO, LETRA) VALUES ('NC  ', '000100000030A', 0, '2', 10, 1, '0001', '00000030', 'A')
INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Secuencia) VALUES ('FC  ', '000100000020A', 0, '                     1001', 1)
INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Secuencia) VALUES ('FC  ', '000100000020A', 0, '                     1002', 2)
INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Secuencia) VALUES ('FC  ', '000100000020A', 1, '                     1002', 1)
INSERT INTO V_MV_CPTETAREAS (TC, IdComprobante, IdComplemento, IdTarea, Secuencia) VALUES ('FC  ', '000100000020A', 0, '   1', 1)
INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, IdArticulo) VALUES ('FC  ', '000100000020A', 0, 1, '                     1001')
INSERT INTO V_MV_CPTE_OBSERV (TC, IdComprobante, IdComplemento, Tipo_Obs, Observacion) VALUES ('FC  ', '000100000020A', 0, 'OC', 'orden 77')
INSERT INTO V_MV_CPTE_OBSERV (TC, IdComprobante, IdComplemento, Tipo_Obs, Observacion) VALUES ('FC  ', '000100000020A', 0, 'XX', 'otra')
INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, LETRA, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IMPORTE) VALUES ('2', 'CBCT', '0001', '00000050', 'X', 'FC  ', '0001', '00000020', 'A', 60)
INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, LETRA, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IMPORTE) VALUES ('2', 'CBCT', '0001', '00000051', 'X', 'FC  ', '0001', '00000020', 'A', 30)
INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, LETRA, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IMPORTE) VALUES ('2', 'RC  ', '0001', '00000007', 'X', 'FC  ', '0001', '00000020', 'A', 10)
INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, LETRA, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IMPORTE) VALUES ('2', 'FC  ', '0001', '00000050', 'X', 'RM  ', '0001', '00000001', 'R', 1)
INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, LETRA, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IMPORTE) VALUES ('2', 'FC  ', '0001', '00000020', 'A', 'NP  ', '0001', '00000040', 'X', 100)
INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, LETRA, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IMPORTE) VALUES ('2', 'CBCT', '0001', '00000052', 'X', 'FC  ', '0001', '00000021', 'A', 5)
INSERT INTO MV_ASIENTOS (Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, TC, Sucursal, Numero, Letra, Importe) VALUES (3, 1, '1.1.01', 1, 'CBCT', '0001', '00000050', 'X', 60)
INSERT INTO MV_ASIENTOS (Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, TC, Sucursal, Numero, Letra, Importe) VALUES (3, 2, '1.1.01', 1, 'CBCT', '0001', '00000051', 'X', 30)
INSERT INTO MV_ASIENTOS (Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, TC, Sucursal, Numero, Letra, Importe) VALUES (3, 3, '4.1.01', 1, 'FC  ', '0001', '00000020', 'A', 100)
INSERT INTO MV_ASIENTOS (Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, TC, Sucursal, Numero, Letra, Importe) VALUES (3, 4, '1.1.01', 1, 'CBCT', '0001', '00000052', 'X', 5)
INSERT INTO V_MV_CTROL_CPTE (TC, SUCURSAL, NUMERO, LETRA) VALUES ('FC  ', '0001', '00000020', 'A')
INSERT INTO V_MV_CTROL_CPTE (TC, SUCURSAL, NUMERO, LETRA) VALUES ('FC  ', '0001', '00000021', 'A')
INSERT INTO V_MV_RESERVAS (TC, IDCOMPROBANTE, IDARTICULO, CANTIDAD) VALUES ('FC  ', '000100000020A', '                     1001', 1)
INSERT INTO V_MV_RESERVAS (TC, IDCOMPROBANTE, IDARTICULO, CANTIDAD) VALUES ('FC  ', '000100000021A', '                     1001', 1)
INSERT INTO V_MV_MUTUALES (CUENTA, FACTURA, Importe) VALUES ('2', '000100000020A', 15)
INSERT INTO V_MV_MUTUALES (CUENTA, FACTURA, Importe) VALUES ('2', '000100000021A', 15)
INSERT INTO V_MV_BONOS_DETALLE (IDBONO, IDNC) VALUES (1, '000100000030A')
INSERT INTO V_MV_BONOS_DETALLE (IDBONO, IDNC) VALUES (2, '000100000020A')
)sql";

class AnulacionTest : public DemoEngineTest {
protected:
    AnulacionTest() { conexionPropia = true; }
    void SetUp() override {
        DemoEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_EQ(RunBatch(kCpte), QList<long>{}) << ErrorText().toStdString();
    }
    // -1 when the table is not there.
    long Cuenta(const QString& sql) { return testdb::Cuenta(*cn, "SELECT COUNT(*) FROM " + sql); }
    // The demo's invoice and order of customer 21, its pending documents and its vouchers to
    // print, which no case touches.
    inline static const QString kSinDemo =
        " AND NOT (TC = 'FC' AND IdComprobante = '009900000001A') AND NOT (TC = 'NP' AND IdComprobante = '000100000900X')"
        " AND NOT (TC = 'RM' AND IdComprobante = '009900000002R') AND IdComprobante NOT LIKE '00990000050%'"
        " AND NOT (TC IN ('NP', 'PR') AND IdComprobante IN ('009900000001X', '009900000002X'))"
        // The later demo documents: point of sale 0099, numbers 11 to 199.
        " AND IdComprobante NOT LIKE '00990000001%' AND IdComprobante NOT LIKE '00990000002%'"
        " AND IdComprobante NOT LIKE '00990000003%' AND IdComprobante NOT LIKE '00990000004%'"
        " AND IdComprobante NOT LIKE '00990000005%' AND IdComprobante NOT LIKE '00990000006%'"
        " AND IdComprobante NOT LIKE '00990000007%' AND IdComprobante NOT LIKE '00990000008%'"
        " AND IdComprobante NOT LIKE '00990000009%' AND IdComprobante NOT LIKE '0099000001%'";
    // Row counts of every table the removal touches, for the voucher's own rows and the others'.
    QStringList Estado() {
        QStringList e;
        for (const char* t : {"V_MV_CPTE", "V_MV_CPTEINSUMOS", "V_MV_CPTETAREAS", "V_MV_STOCK", "V_MV_CPTE_OBSERV",
                              "MV_APLICACION", "MV_ASIENTOS", "V_MV_CTROL_CPTE", "V_MV_RESERVAS"}) {
            // The demo shop's opening stock ("SI", its movements and header) is no voucher's own.
            QString tabla = QString(t) == "V_MV_STOCK" ? QString("V_MV_STOCK WHERE TC <> 'SI'") : QString(t);
            // Nor is the demo's pending supplier-difference entry.
            if (QString(t) == "MV_ASIENTOS") tabla += " WHERE NOT (TC = 'NCPE' AND Numero = '00000011') AND COALESCE(Sucursal, '') <> '0099'";
            // Nor the demo's receipt at point of sale 0099.
            if (QString(t) == "MV_APLICACION") tabla += " WHERE COALESCE(SUCURSAL, '') <> '0099'";
            // Nor are the demo's delivery note waiting to be invoiced, its invoice and its order
            // (with the order's task and freight).
            if (QString(t) == "V_MV_CPTE" || QString(t) == "V_MV_CPTEINSUMOS")
                tabla += " WHERE NOT (TC = 'RM' AND IdComprobante = '009900000001R') AND TC <> 'SI'" + kSinDemo;
            else if (QString(t) == "V_MV_CPTETAREAS" || QString(t) == "V_MV_CPTE_OBSERV")
                tabla += " WHERE TC <> 'SI'" + kSinDemo;
            e << QString("%1=%2").arg(t).arg(Cuenta(tabla));
        }
        e << QString("mutuales libres=%1").arg(Cuenta("V_MV_MUTUALES WHERE FACTURA IS NULL AND IdMutual IS NULL"));
        e << QString("bonos libres=%1").arg(Cuenta("V_MV_BONOS_DETALLE WHERE IDNC IS NULL AND IDTIPOBONO IS NULL"));
        e << QString("NP abierta=%1")
                 .arg(Cuenta("V_MV_CPTE WHERE TC = 'NP' AND FINALIZADA = 0 AND FECHAFINALIZACION IS NULL" + kSinDemo));
        return e;
    }
    void Anula(FrmMvVentas& w, QString tc, QString numero) {
        QString suc = "0001", letra = "A";
        w.AnulacionCompleta(tc, suc, numero, letra);
    }
};

TEST_P(AnulacionTest, FacturaConDosCobranzasBorraLoSuyoYLiberaMutuales) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    w.lblTC->SetCaption(" NP ");
    w.Campo("AP_SUCURSAL")->SetText("0001");
    w.Campo("AP_NUMERO")->SetText("00000040");
    w.Campo("AP_LETRA")->SetText("X");
    Anula(w, "FC", "00000020");
    // Left: the complement's header and line, the other vouchers' rows (the NC, the order and
    // the demo's debit note and overdue invoice).
    EXPECT_EQ(Estado().join(' ').toStdString(),
              QStringList({"V_MV_CPTE=5", "V_MV_CPTEINSUMOS=1", "V_MV_CPTETAREAS=0", "V_MV_STOCK=0",
                           "V_MV_CPTE_OBSERV=1", "MV_APLICACION=1", "MV_ASIENTOS=1", "V_MV_CTROL_CPTE=1",
                           "V_MV_RESERVAS=1", "mutuales libres=1", "bonos libres=0", "NP abierta=1"})
                  .join(' ')
                  .toStdString());
    EXPECT_EQ(Cuenta("V_MV_CPTE_OBSERV WHERE Tipo_Obs = 'XX'"), 1);
    EXPECT_EQ(Cuenta("MV_ASIENTOS WHERE Numero = '00000052' AND Sucursal <> '0099'"), 1);
    EXPECT_EQ(Cuenta("V_MV_CPTEACCIONES WHERE TC = 'FC' AND IdComprobante = '000100000020A' AND Tipo_accion = 'B'"), 1);
    EXPECT_EQ(Cuenta("AUX_ERR WHERE Proceso = 'Inicia Anulacion Automatica' AND Error = 0"), 1);
    EXPECT_EQ(Cuenta("AUX_ERR WHERE Proceso = 'Eliminacion Automatica' AND sql LIKE '%DELETE FROM V_MV_CPTE WHERE%'"), 1);
}

TEST_P(AnulacionTest, NotaDeCreditoLiberaSusBonos) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    Anula(w, "nc", "00000030");
    EXPECT_EQ(Cuenta("V_MV_CPTE WHERE TC = 'NC'" + kSinDemo), 0);
    EXPECT_EQ(Cuenta("V_MV_BONOS_DETALLE WHERE IDNC IS NULL AND IDBONO = 1"), 1);
    EXPECT_EQ(Cuenta("V_MV_BONOS_DETALLE WHERE IDNC = '000100000020A'"), 1);
    EXPECT_EQ(Cuenta("V_MV_MUTUALES WHERE FACTURA IS NULL AND IdMutual IS NULL"), 0);
    // Nothing of the invoice moved and the order stays closed: no applied voucher in the header.
    EXPECT_EQ(Cuenta("V_MV_CPTE WHERE TC = 'FC' AND IdComprobante = '000100000020A'"), 2);
    EXPECT_EQ(Cuenta("V_MV_CPTE WHERE TC = 'NP' AND FINALIZADA = 1"), 1);
}

TEST_P(AnulacionTest, NotaDeDebitoDeUnaNCPEVuelveANoConciliada) {
    ASSERT_EQ(RunBatch("INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Cuenta, ANULADA) VALUES ('ND  ', '000100000031A', 0, '2', 1)\n"
                       "INSERT INTO MV_ASIENTOS (Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, TC, Sucursal, Numero, Letra, CONCILIADO) VALUES (3, 9, '1.1.01', 1, 'NCPE', '0001', '00000060', 'X', '1')\n"
                       "INSERT INTO MV_ASIENTOS (Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, TC, Sucursal, Numero, Letra, Tc_Origen, CPTE_ORIGEN) VALUES (3, 10, '1.1.01', 1, 'GB  ', '0001', '00000001', 'X', 'NCPE', '000100000060X')"),
              QList<long>{}) << ErrorText().toStdString();
    testenv::GtestOperator op;
    FrmMvVentas w;
    w.lblTC->SetCaption("NCPE");
    w.Campo("AP_SUCURSAL")->SetText("0001");
    w.Campo("AP_NUMERO")->SetText("00000060");
    w.Campo("AP_LETRA")->SetText("X");
    Anula(w, "ND", "00000031");
    EXPECT_EQ(Cuenta("V_MV_CPTE WHERE TC = 'ND' AND IdComprobante = '000100000031A'"), 0);
    // The demo's own pending supplier-difference entry is left out.
    EXPECT_EQ(Cuenta("MV_ASIENTOS WHERE TC = 'NCPE' AND Numero = '00000060' AND CONCILIADO = '0'"), 1);
    EXPECT_EQ(Cuenta("MV_ASIENTOS WHERE Tc_Origen = 'NCPE'"), 0);
}

// The inputs the invoice's articles discharged, stored as the save stores them (stock voucher PE
// 0001-00000002 X, its movement naming the invoice as origin, its header pointing to it), go with
// the invoice; those of another invoice (PE 3) stay.
TEST_P(AnulacionTest, LaDescargaDeInsumosSeVaConLaFactura) {
    QString filas;
    for (const auto& [pe, origen] : {std::pair{"000100000002X", "000100000020A"}, std::pair{"000100000003X", "000100000021A"}})
        filas += QString("INSERT INTO V_MV_STOCK (TC, IdComprobante, IdComplemento, Secuencia, IdArticulo, Cantidad, Tc_Origen, "
                         "IdComprobante_Origen) VALUES ('PE  ', '%1', 0, 1, '                     3001', -0.4, 'FC', '%2')\n"
                         "INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Importe, ANULADA, TCOrigen, ComprobanteOrigen) "
                         "VALUES ('PE  ', '%1', 0, 0, 0, 'FC  ', '%2')\n")
                     .arg(pe, origen);
    ASSERT_EQ(RunBatch(filas), QList<long>{}) << ErrorText().toStdString();
    testenv::GtestOperator op;
    FrmMvVentas w;
    Anula(w, "FC", "00000020");
    EXPECT_EQ(Cuenta("V_MV_STOCK WHERE TC = 'PE' AND IdComprobante = '000100000002X'"), 0);
    EXPECT_EQ(Cuenta("V_MV_CPTE WHERE TC = 'PE' AND IdComprobante = '000100000002X'"), 0);
    EXPECT_EQ(Cuenta("V_MV_STOCK WHERE TC = 'PE' AND IdComprobante = '000100000003X'"), 1);
    EXPECT_EQ(Cuenta("V_MV_CPTE WHERE TC = 'PE' AND IdComprobante = '000100000003X'"), 1);
}

TEST_P(AnulacionTest, UnaSentenciaQueFallaDejaTodoComoEstaba) {
    // The reservations table is gone: the script stops there and is rolled back.
    ASSERT_EQ(RunBatch("DROP TABLE V_MV_RESERVAS"), QList<long>{});
    QStringList antes = Estado();
    testenv::GtestOperator op;
    op.ExpectMsgBox(ui::vbOK);
    FrmMvVentas w;
    w.lblTC->SetCaption("NP");
    w.Campo("AP_SUCURSAL")->SetText("0001");
    w.Campo("AP_NUMERO")->SetText("00000040");
    w.Campo("AP_LETRA")->SetText("X");
    Anula(w, "FC", "00000020");
    EXPECT_EQ(op.LastSeen().title.toStdString(), "Aviso al Operador!");
    EXPECT_EQ(Estado(), antes);
    EXPECT_EQ(Cuenta("V_MV_CPTEACCIONES WHERE IdComprobante = '000100000020A' AND Tipo_accion = 'B'"), 1);
    EXPECT_EQ(Cuenta("AUX_ERR WHERE Proceso = 'Inicia Anulacion Automatica'"), 1);
    EXPECT_EQ(Cuenta("AUX_ERR WHERE Proceso = 'Eliminacion Automatica'"), 1);
}

TEST_P(AnulacionTest, ChequesPendientesEnCadaMotor) {
    ASSERT_EQ(RunBatch(
                  "INSERT INTO MV_ASIENTOS (Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, TC, Sucursal, Numero, Letra, [Debe-Haber], Importe, NroComprobanteBancario, ChPropio, Vencimiento, CuentaOrigen) VALUES (3, 20, '1.1.01', 1, 'CBCT', '0009', '00000001', 'X', 'D', 200, '7001', 0, '20260401', 'O''Hara')\n"
                  "INSERT INTO MV_ASIENTOS (Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, TC, Sucursal, Numero, Letra, [Debe-Haber], Importe, NroComprobanteBancario, ChPropio, Vencimiento, CuentaOrigen) VALUES (3, 20, '1.1.01', 2, 'CBCT', '0009', '00000001', 'X', 'D', 50, '7002', NULL, '20260316', 'O''Hara')\n"
                  "INSERT INTO MV_ASIENTOS (Mes_Operativo, [NUMERO ASIENTO], Cuenta, Secuencia, TC, Sucursal, Numero, Letra, [Debe-Haber], Importe, NroComprobanteBancario, ChPropio, Vencimiento, CuentaOrigen) VALUES (3, 20, '1.1.01', 3, 'CBCT', '0009', '00000001', 'X', 'D', 70, '7003', 1, '20260401', 'O''Hara')"),
              QList<long>{}) << ErrorText().toStdString();
    ModGlobal::RegistraChequesPendientes();
    const auto importe = [&](const QString& args) {
        ado::RecordsetPtr rs = cn->Execute("EXEC vq_rp_chequespendiente " + args);
        return rs->Fields("Importe").Value.toDouble();
    };
    EXPECT_EQ(importe("'O''Hara', '15/03/2026'"), 250);
    EXPECT_EQ(importe("'O''Hara', '16/03/2026'"), 200);
    EXPECT_EQ(importe("'nadie', '15/03/2026'"), 0);
    EXPECT_EQ(importe("'O''Hara', ''"), 250);   // as the server reads an empty date
    try {
        cn->Execute("EXEC vq_rp_chequespendiente 'O''Hara', '31/02/2026'");
    } catch (const vb::VbError&) {
    }
    ASSERT_GT(cn->ErrorsList().Count(), 0);
    EXPECT_TRUE(cn->ErrorsList().Item(0).Description.contains("no es una fecha válida"));
}

INSTANTIATE_TEST_SUITE_P(Engines, AnulacionTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
