// The cloud provisioning and the replenishment order's copy to the central point of sale, on the
// demo shop of each engine with two more demo databases: the group fixture's point of sale
// standing as the central point of sale, its company-group database as the cloud. The statistics
// settings live in the shop's own database here.
#include "GrupoFixture.h"
#include "customers/OrvoCloud.h"
#include "common/UtilIni.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Configuracion.h"
#include "data/ModGlobal_Inicio.h"
#include "platform/ui/Operator.h"
#include "support/GtestOperator.h"

namespace {

// The order's key, shared by the local inserts and the look-ups in the central database.
const QString kPedido = QStringLiteral("000300000001X");

// Gives the two extra databases their roles and stores the whole chain of settings: the shop's
// configuration leads to the cloud, the cloud's rows name the central server and database, and the
// user and secret set here open it.
class NubeTest : public GrupoTest {
protected:
    void SetUp() override {
        GrupoTest::SetUp();
        // Needed because a skip or failure in the base SetUp does not stop this function, and the
        // database names would then be unusable.
        if (IsSkipped() || HasFatalFailure()) return;
        nube = grupo;
        central = sucursal;
        // The statistics connection is opened directly on the shop's database, so gOpenFlag has to
        // be set by hand for the module to take it as open.
        ModGlobal::gDBMetricas->gCnn.CheckLogin = false;
        ModGlobal::gDBMetricas->gCnn.Open(ConnText());
        ModGlobal::gDBMetricas->gOpenFlag = true;
        // With the reopening step empty, the module keeps the connection prepared above; TearDown
        // puts the real step back.
        OrvoCloud::ReabreEstadisticas() = [] {};
        // Emptied so that values left by an earlier test cannot stand in for the settings written
        // below.
        ModGlobal::gGrServer.clear();
        ModGlobal::gGrDbName.clear();
        ModGlobal::gGrUser.clear();
        ModGlobal::gGrPass.clear();
        const QString servidor = Pg() ? Servidor(',') : QStringLiteral("(local)");
        // The cloud reached as the central server of the statistics settings.
        Config("grServer", servidor);
        Config("grdbname", nube);
        Config("gruser", usuario);
        // The password's row stays empty and its value goes into the secret store, under the key
        // the next line uses.
        Config("grpass", "");
        secrets::SetSecret(ModGlobal::secreto::CentralPassword, clave);
        // The blanks are deliberate: the account must be trimmed before it can match 'DEMO' in
        // NUBE_LICENCIAS. The cloud's texts below are padded for the same reason.
        Config("CUENTA_NUBE", " DEMO ");
        Config("TPV_CODIGO", "7");
        EjecutaEn(nube, "INSERT INTO NUBE_LICENCIAS (CUENTA, IDCLIENTE, FTPSERVER, FTPUSUARIO, FTPCLAVE) VALUES "
                        "('DEMO', ' 00042 ', ' ftp.nube ', ' tienda ', ' s3cr3t ')");
        // CODIGO is stored as 7 padded to four characters, while TPV_CODIGO holds a plain "7", so
        // the look-up has to bridge the two forms. The row points to the central database used by
        // the transfer tests.
        EjecutaEn(nube, QString("INSERT INTO V_TA_TPV (CODIGO, DESCRIPCION, IDCLIENTE, CODCLIENTE, BASESERVIDOR, "
                                "SERVERREMOTO) VALUES ('   7', ' Sucursal Norte ', '00042', ' 000001001 ', ' %1 ', ' %2 ')")
                            .arg(central, servidor));
        Config("USUARIO_SERVER_TPV", usuario);
        secrets::SetSecret("CLAVE_SERVER_TPV", clave);
    }
    void TearDown() override {
        OrvoCloud::ReabreEstadisticas() = [] { ModGlobal::ConectaBaseEstadistica(); };
        // Secrets are kept outside the demo databases and would reach the next test if they were
        // not emptied.
        secrets::SetSecret(ModGlobal::secreto::CentralPassword, QString());
        secrets::SetSecret("CLAVE_SERVER_TPV", QString());
        secrets::SetSecret("FTP_PASS", QString());
        // Closed before the base TearDown, while the shop's database it is connected to is still
        // in use by the fixture.
        testdb::Cierra(ModGlobal::gDBMetricas.Get());
        GrupoTest::TearDown();
    }
    static QStringList Ajustes() {
        // Rows come back as key, tab, value, the form in which the cases list what they expect.
        return testdb::Filas(ModGlobal::gDB.Get(), "SELECT Clave, Valor FROM TA_CONFIGURACION WHERE Grupo = 'VPS' ORDER BY Clave");
    }
    QString nube, central;
};

}  // namespace

// Calls the provisioning with different accounts and FTP options and looks at what it stored: the
// VPS rows in the shop's configuration and the FTP password in the secret store.
TEST_P(NubeTest, DatosDeLaNube) {
    struct Caso {
        const char* nombre;
        const char* cuenta;          // CUENTA_NUBE
        const char* ftpLocal;        // SERVERFTP_LOCAL
        const char* licencia;        // the cloud row's changes, or nullptr
        QStringList ajustes;         // the VPS rows after, "KEY\tvalue"
        const char* secreto;         // FTP_PASS after
    } casos[] = {
        {"todo recortado", " DEMO ", "NO", nullptr,
         {"COD_CLIENTE_TPV\t000001001", "BASE_SERVER_TPV\t" + central, "FTP_CODIGOCTA\t00042", "FTP_PASS\t",
          "FTP_SERVER\tftp.nube", "FTP_USER\ttienda", "NOMBRE_REMOTO_TPV\tSucursal Norte",
          "SERVER_REMOTO_TPV\t" + QString(Pg() ? Servidor(',') : QStringLiteral("(local)"))},
         "s3cr3t"},
        {"ftp local", "DEMO", "si", nullptr, {}, "s3cr3t"},
        {"ftp local con blanco no", "DEMO", "SI ", nullptr, {}, "s3cr3t"},
        {"salidas nulas", "DEMO", "NO", "UPDATE NUBE_LICENCIAS SET FTPSERVER = NULL, FTPUSUARIO = NULL, FTPCLAVE = NULL",
         {"FTP_CODIGOCTA\t00042", "FTP_PASS\t", "FTP_SERVER\t", "FTP_USER\t"}, ""},
        {"cuenta desconocida", "OTRA", "NO", nullptr, {}, nullptr},
        {"cuenta en blanco", "  ", "NO", nullptr, {}, nullptr},
    };
    // The address expected in FTP_SERVER when SERVERFTP_LOCAL chooses the local server; otherwise
    // the cloud's ftp.nube is expected.
    UtilIni().Escribe(ModGlobal::ArchivoIni(), "Envios", "FTP_SERVIDOR_LOCAL", "ftp.local");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Rows and secret of the previous case are removed, so a case that should store nothing
        // cannot pass or fail on old values.
        Sql("DELETE FROM TA_CONFIGURACION WHERE Grupo = 'VPS'");
        secrets::SetSecret("FTP_PASS", QString());
        Config("CUENTA_NUBE", c.cuenta);
        Config("SERVERFTP_LOCAL", c.ftpLocal);
        if (c.licencia) EjecutaEn(nube, c.licencia);
        // Starts each case with the remote connection closed, which lets the blank-account case
        // prove that it was never opened.
        testdb::Cierra(ModGlobal::gDBRemota.Get());
        OrvoCloud::ObtieneDatosNube();
        const QStringList filas = Ajustes();
        // These two cases check that the listed rows are present; further VPS rows are allowed.
        if (QString(c.nombre) == "todo recortado" || QString(c.nombre) == "salidas nulas") {
            for (const QString& a : c.ajustes) EXPECT_TRUE(filas.contains(a)) << a.toStdString();
        } else if (QString(c.nombre).startsWith("ftp local")) {
            // Lower-case "si" counts as yes, but "SI " with a blank behind it does not, so that
            // case must still get the cloud's server.
            const bool local = QString(c.ftpLocal) == "si";
            EXPECT_TRUE(filas.contains(QString("FTP_SERVER\t") + (local ? "ftp.local" : "ftp.nube")));
        } else {
            // An unknown or blank account must leave the configuration without a single VPS row.
            EXPECT_TRUE(filas.isEmpty()) << filas.join(" | ").toStdString();
        }
        if (QString(c.nombre) == "cuenta en blanco") {
            EXPECT_FALSE(ModGlobal::gDBRemota->gOpenFlag);
        }
        // The password shows up in the secret store while the FTP_PASS row stays empty. A missing
        // secret and an empty one are treated alike.
        EXPECT_EQ(secrets::Secret("FTP_PASS").value_or(QString()), QString(c.secreto ? c.secreto : ""));
        // The next cases read the same licence row, so its original padded values are put back.
        if (c.licencia)
            EjecutaEn(nube, "UPDATE NUBE_LICENCIAS SET FTPSERVER = ' ftp.nube ', FTPUSUARIO = ' tienda ', "
                            "FTPCLAVE = ' s3cr3t '");
    }
}

// Checks that the branch's point of sale ends up with a replenishment voucher type NP. A new row
// takes the talonario after the highest one in use: with 5 held by point 1, point 12345 gets 6,
// and with no rows at all the first is 1.
TEST_P(NubeTest, TipoDeReposicion) {
    struct Caso {
        const char* nombre;
        const char* sucursal;        // TPV_SUCURSAL
        const char* antes;           // the NP rows before
        bool respuesta;
        const char* filas;           // the NP rows after: "point talonario", joined by ","
        const char* caja;            // the box's text, or nullptr
    } casos[] = {
        {"en blanco", " ", "", false, "", nullptr},
        {"ninguna", "1", "", true, "1 1", nullptr},
        {"ya existe", "1", "1 5", true, "1 5", nullptr},
        {"sólo de otro punto", "12345", "1 5", true, "1 5,12345 6", nullptr},
        {"no es un número", "ABC", "1 5,12345 6", false, "1 5,12345 6", "El punto de venta TPV_SUCURSAL ('ABC') no es un número."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Sql("DELETE FROM V_TA_CPTE WHERE CODIGO = 'NP'");
        // Skipping empty parts makes an empty text mean no rows at all, not one row with missing
        // values.
        for (const QString& f : QString(c.antes).split(',', Qt::SkipEmptyParts)) {
            const QStringList p = f.split(' ');
            // The text gives the point first and the talonario second, the reverse of the column
            // order here, hence p[1] before p[0].
            Sql("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, X_SUC_DEFAULT, LETRAS) VALUES ('NP', " + p[1] + ", " + p[0] +
                ", 'X')");
        }
        Config("TPV_SUCURSAL", c.sucursal);
        testenv::GtestOperator op;
        if (c.caja) op.ExpectMsgBox(ui::vbOK, c.caja);
        // False for a blank or non-numeric point, true when the type exists already or has just
        // been created.
        EXPECT_EQ(OrvoCloud::VerificaCpteReposicion(), c.respuesta);
        // Tabs become blanks and rows are joined with commas, so the result has the same form as
        // the expected text. Rows that were there before must come through unchanged.
        EXPECT_EQ(testdb::Filas(ModGlobal::gDB.Get(), "SELECT X_SUC_DEFAULT, TALONARIO FROM V_TA_CPTE WHERE CODIGO = 'NP' "
                                                      "ORDER BY TALONARIO")
                      .join(',')
                      .replace('\t', ' '),
                  c.filas);
        // The one case that adds a row beside another point's, used to check the new row's
        // remaining columns; UNEGOCIO is padded to four characters.
        if (QString(c.sucursal) == "12345" ) {
            EXPECT_EQ(testdb::Filas(ModGlobal::gDB.Get(), "SELECT DESCRIPCION, SISTEMA, UNEGOCIO, LETRAS FROM V_TA_CPTE "
                                                          "WHERE CODIGO = 'NP' AND TALONARIO = 6"),
                      QStringList{"NOTA DE PEDIDO POR REPOSICION\tZureri\t   1\tX"});
        }
    }
}

namespace {

// Adds an order with two headers and two lines to the shop, filled with values that are easily
// damaged on the way between two databases.
class TransferenciaTest : public NubeTest {
protected:
    void SetUp() override {
        NubeTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // A unit the central database lacks, so the transfer has to copy it along with the order.
        Sql("INSERT INTO V_TA_UNIDAD (IDUNIDAD, DESCRIPCION) VALUES ('BL', 'Bulto')");
        // The two headers differ in their remarks: one has an apostrophe, the other is the word
        // null as text, which must not turn into a NULL. One exemption is 0 and the other is NULL,
        // and the copy must keep them apart.
        for (int complemento : {0, 1})
            Sql(QString("INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Fecha, Cuenta, Nombre, Observaciones, "
                        "Impreso, ExentoIvaOtros, ExentoIvaServicios, Importe) VALUES ('NP', '%1', %2, '20261221', "
                        "'000000021', 'Local', %3, 1, 0, NULL, 1234.5)")
                    .arg(kPedido)
                    .arg(complemento)
                    .arg(complemento == 0 ? "'D''Amico & hijos'" : "'null'"));
        // The placeholder %2 occurs twice, so one arg fills both the sequence and the description.
        // The second line's unit is padded, and the copy is expected to read "UN".
        for (int s : {1, 2})
            Sql(QString("INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, Secuencia, IdArticulo, "
                        "Descripcion, IdUnidad, Cantidad) VALUES ('NP', '%1', 0, %2, '%3', 'Línea %2', '%4', 2.5)")
                    .arg(kPedido)
                    .arg(s)
                    .arg(QString(s == 1 ? "1001" : "1002").rightJustified(25))
                    .arg(s == 1 ? "BL" : "UN  "));
    }
    QStringList EnCentral(const QString& sql) { return En(central, sql); }
    // Lists name and type of the columns in the three central tables. Compared before and after a
    // transfer, it shows that copying data left the table definitions alone. It uses a connection
    // of its own, independent of the module's.
    QStringList Catalogo() {
        ado::Connection c;
        c.CheckLogin = false;
        if (Pg())
            c.Open(QString("PROVIDER=SQLOLEDB;Server=%1;Database =%2;UId=%3;Pwd=%4;")
                       .arg(Servidor(','), central, ado::QuoteConnectionValue(usuario), ado::QuoteConnectionValue(clave)));
        else
            c.Open(testdb::Conexion(central));
        QStringList l;
        for (const char* t : {"V_MV_CPTE", "V_MV_CPTEINSUMOS", "V_TA_UNIDAD"})
            for (const auto& col : c.Columns(t)) l << QString(t) + "." + col.Name + ":" + QString::number(col.Type);
        return l;
    }
};

}  // namespace

// Sends one order three times: first new, then already there under the same account, then with its
// key held by another account. The return value says whether this call copied the order, and error
// separately tells the caller whether something went wrong.
TEST_P(TransferenciaTest, PedidoEnteroYRepetido) {
    const QStringList catalogo = Catalogo();
    testenv::GtestOperator op;
    bool error = false;
    ASSERT_TRUE(OrvoCloud::TransfiereCpteRemoto("NP", kPedido, error));
    EXPECT_FALSE(error);
    // Account and name are no longer the shop's 000000021 and Local: the central copy carries the
    // client code and description that the cloud holds for this branch, trimmed. The other columns
    // must arrive unchanged.
    EXPECT_EQ(EnCentral("SELECT IdComplemento, Cuenta, Nombre, Observaciones, Impreso, ExentoIvaOtros, ExentoIvaServicios, "
                        "Importe FROM V_MV_CPTE WHERE IdComprobante = '" + kPedido + "' ORDER BY IdComplemento"),
              (QStringList{"0\t000001001\tSucursal Norte\tD'Amico & hijos\ttrue\tfalse\tNULL\t1234.5",
                           "1\t000001001\tSucursal Norte\tnull\ttrue\tfalse\tNULL\t1234.5"}));
    EXPECT_EQ(EnCentral("SELECT Secuencia, IdUnidad, Cantidad FROM V_MV_CPTEINSUMOS WHERE IdComprobante = '" + kPedido +
                        "' ORDER BY Secuencia"),
              (QStringList{"1\tBL\t2.5", "2\tUN\t2.5"}));
    EXPECT_EQ(EnCentral("SELECT IDUNIDAD, DESCRIPCION FROM V_TA_UNIDAD WHERE IDUNIDAD = 'BL  '"), QStringList{"BL\tBulto"});
    EXPECT_EQ(Catalogo(), catalogo);

    // The same order again: told, nothing copied twice, no error for the caller.
    op.ExpectMsgBox(ui::vbOK, "El pedido NP " + kPedido + " ya estaba en el servidor central; no se envió otra vez.");
    EXPECT_FALSE(OrvoCloud::TransfiereCpteRemoto("NP", kPedido, error));
    EXPECT_FALSE(error);
    // Two is the number of headers from the first transfer, complements 0 and 1.
    EXPECT_EQ(EnCentral("SELECT COUNT(*) FROM V_MV_CPTE WHERE IdComprobante = '" + kPedido + "'"), QStringList{"2"});

    // The key held there for another account.
    EjecutaEn(central, "UPDATE V_MV_CPTE SET Cuenta = '000009999' WHERE IdComprobante = '" + kPedido + "'");
    op.ExpectMsgBox(ui::vbOK, "El servidor central ya tiene el pedido NP " + kPedido +
                                  " de otra cuenta (000009999); revise el punto de venta de esta sucursal (TPV_SUCURSAL).");
    EXPECT_FALSE(OrvoCloud::TransfiereCpteRemoto("NP", kPedido, error));
    // This time the refusal counts as an error, unlike the harmless repeat above.
    EXPECT_TRUE(error);
}

#ifdef KR_FAULT_INJECTION
// A refusal in the middle of the copy must undo everything before it, including the unit, as a
// header without lines would later be taken for an order already sent.
TEST_P(TransferenciaTest, LineasRechazadasNoDejanNada) {
    testenv::GtestOperator op;
    bool error = false;
    // Inside the central transaction: the existence check, the two units, the two header rows,
    // then the first line is refused.
    ado::testing::FaultPlan plan;
    // Counted from the list above: one check, two units and two headers make five statements, so
    // the sixth is the first order line.
    plan.statement = 6;
    plan.native = 8152;
    ado::testing::Arm(ModGlobal::gDBRemota->gCnn, plan);   // the connection object the transfer re-opens
    op.ExpectMsgBox(ui::vbOK, "Error en base de datos ");
    EXPECT_FALSE(OrvoCloud::TransfiereCpteRemoto("NP", kPedido, error));
    EXPECT_FALSE(ado::testing::Armed(ModGlobal::gDBRemota->gCnn));   // the refusal did happen
    EXPECT_TRUE(error);
    // No transaction may stay open on the remote connection after the refusal.
    EXPECT_EQ(testdb::Cuenta(ModGlobal::gDBRemota.Get(), "SELECT @@TRANCOUNT"), 0);
    EXPECT_EQ(EnCentral("SELECT COUNT(*) FROM V_MV_CPTE WHERE IdComprobante = '" + kPedido + "'"), QStringList{"0"});
    EXPECT_EQ(EnCentral("SELECT COUNT(*) FROM V_TA_UNIDAD WHERE IDUNIDAD = 'BL  '"), QStringList{"0"});
}
#endif

// Without an account or a reachable central database the transfer gives up quietly: it returns
// false, shows no box and reports no error.
TEST_P(TransferenciaTest, SinCuentaOSinServidor) {
    testenv::GtestOperator op;   // no box in either case
    bool error = false;
    EjecutaEn(nube, "UPDATE V_TA_TPV SET CODCLIENTE = NULL");
    // The locally stored client code is removed too, so it cannot replace the one now missing in
    // the cloud.
    Sql("DELETE FROM TA_CONFIGURACION WHERE Clave = 'COD_CLIENTE_TPV'");
    EXPECT_FALSE(OrvoCloud::TransfiereCpteRemoto("NP", kPedido, error));
    EXPECT_FALSE(error);

    // The account is valid again, which leaves the unknown database name as the sole reason to
    // stop.
    EjecutaEn(nube, "UPDATE V_TA_TPV SET CODCLIENTE = '000001001', BASESERVIDOR = 'no_existe_central'");
    EXPECT_FALSE(OrvoCloud::TransfiereCpteRemoto("NP", kPedido, error));
    EXPECT_FALSE(error);
    EXPECT_EQ(EnCentral("SELECT COUNT(*) FROM V_MV_CPTE WHERE IdComprobante = '" + kPedido + "'"), QStringList{"0"});
}

// Tests belong to the suite named in their TEST_P, so the derived fixture does not repeat those of
// NubeTest and both suites need an instantiation of their own.
INSTANTIATE_TEST_SUITE_P(Engines, NubeTest, ::testing::Bool(), testdb::NombreMotor);
INSTANTIATE_TEST_SUITE_P(Engines, TransferenciaTest, ::testing::Bool(), testdb::NombreMotor);
