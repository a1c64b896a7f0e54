// Printing after a save of the demo shop, on each engine, with the print driver and the program's
// report engine on a program folder where the program installed its forms: a printer that
// refuses the invoice, answered with ignore, leaves the voucher as stored and the transaction
// closed, the copy shown again; the electronic voucher's print of the follow-ups takes its
// electronic form; a kitchen printer destination prints the voucher's ticket on the serial
// kitchen printer (one end of a socat pty pair, read at the other).
#include "support/DemoEngineFixture.h"
#include "GrabacionFixture.h"
#include "common/UtilIni.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Errores.h"
#include "data/ModGlobal_Estacion.h"
#include "data/ModGlobal_Inicio.h"
#include "einvoice/FrmDisplayFacturacionElectronica.h"
#include "printing/InstalaFormularios.h"
#include "printing/MotorReportesQt.h"
#include "support/DestinosDePrueba.h"
#include "support/GtestOperator.h"
#include "support/ServiciosDePrueba.h"
#include "support/TestEnv.h"
#include "voucher/grabacion/GrabacionCpte.h"
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

using namespace grabaciontest;

namespace {

class ImpresionGrabacionTest : public DemoEngineTest {
protected:
    void SetUp() override {
        DemoEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ModGlobal::gCantidadDecimales = "2";
        temporal_.emplace("impresion");
        casaAnterior_ = qgetenv("KR_HOME");
        qputenv("KR_HOME", (testenv::TempFolder("programa") + "/").toUtf8());
        printing::InstalaFormularios();
        SetMotorReportes(&motor);
        servicios.imprime = true;
    }
    void TearDown() override {
        FrmDisplayFacturacionElectronica::Cerrar();
        SetMotorReportes(nullptr);
        qputenv("KR_HOME", casaAnterior_);
        temporal_.reset();
        DemoEngineTest::TearDown();
    }
    // The print settings of invoices B for every station.
    static void ImpresionFacturaB(const QString& impresora, const QString& destino) {
        Sql("UPDATE TA_CONFIG_IMP_CPTE SET IMPRESORA = '" + impresora + "', CANTCOPIAS = 1, DESTINODEFAULT = '" +
            destino + "' WHERE TC = 'FC  ' AND LETRA = 'B'");
    }
    // The stored voucher 0001-00000077 B: its header, lines, stock and entry rows.
    static QStringList Guardado() {
        QStringList r;
        for (const char* t : {"V_MV_CPTE", "V_MV_CPTEINSUMOS", "V_MV_STOCK"})
            r << Filas(QString("SELECT * FROM ") + t + " WHERE IDCOMPROBANTE = '000100000077B'");
        for (const char* t : {"MV_ASIENTOS", "MV_APLICACION"})
            r << Filas(QString("SELECT * FROM ") + t + " WHERE NUMERO = '00000077'");
        return r;
    }

    printing::MotorReportesQt motor;
    testenv::DestinosDePrueba destinos;
    testenv::ServiciosDePrueba servicios;
    std::optional<testenv::CarpetaTemporalPropia> temporal_;
    QByteArray casaAnterior_;
};

// The invoice saved with the print button pressed; its printer is stopped and the operator
// answers ignore: the save is done, the transaction closed, nothing of the voucher changed by
// the print, and the refused copy goes to the preview.
TEST_P(ImpresionGrabacionTest, APrinterThatFailsLeavesTheVoucherAsStored) {
    ImpresionFacturaB("Caja2", "Impresora");
    const QString motivo = "No se pudo imprimir FC-B.rpt (ORIGINAL) en la impresora 'Caja2': está detenida. El "
                           "comprobante está grabado.";
    QStringList alImprimir;
    int abiertas = -1;
    destinos.alEntregar = [&](const testenv::DestinosDePrueba::Entregado&) {
        alImprimir = Guardado();
        abiertas = TranCount();
        throw vb::VbError(20003, motivo);
    };
    testenv::GtestOperator op;
    op.ExpectMsgBox(ui::vbIgnore, motivo);
    NombrePrograma n("KR_V_MV_VENTAS");
    FrmMvVentas w;
    w.FijaServicios(servicios);
    Cpte(w, "FC");
    w.BotonesImp[0]->setChecked(true);
    w.ActualizarDatos();
    EXPECT_FALSE(w.mCampoConError);
    EXPECT_EQ(TranCount(), 0);
    EXPECT_EQ(abiertas, 0);
    EXPECT_EQ(Cuenta("V_MV_CPTE WHERE IDCOMPROBANTE = '000100000077B'"), 1);
    EXPECT_EQ(Guardado(), alImprimir);
    ASSERT_EQ(destinos.entregados.size(), 1u);
    EXPECT_EQ(destinos.entregados[0].destino, motor.DestinoImpresora());
    EXPECT_EQ(destinos.entregados[0].impresora, "Caja2");
    EXPECT_EQ(destinos.entregados[0].documento.titulo.left(8), "FC-B.rpt");
    EXPECT_TRUE(testenv::DestinosDePrueba::Texto(destinos.entregados[0].documento.paginas.at(0)).contains("ORIGINAL"));
    EXPECT_GE(destinos.muestras, 1);
    EXPECT_TRUE(op.LastSeen().title.contains("ImprimirComprobante"));
}

// The follow-ups of an electronic invoice that holds its CAE print its electronic form.
TEST_P(ImpresionGrabacionTest, TheElectronicInvoicePrintsItsElectronicForm) {
    testenv::GtestOperator op;
    FrmMvVentas w;
    w.FijaServicios(servicios);
    Cpte(w, "FC");
    w.mFacturaElectronica = true;
    w.BotonesImp[0]->setCheckable(true);
    w.BotonesImp[0]->setChecked(true);
    Sql("INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Fecha, Cuenta, Nombre, Importe, SUCURSAL, NUMERO, "
        "LETRA, UNEGOCIO) VALUES ('FC  ', '000100000077B', 0, '20240315', '1', 'CONSUMIDOR FINAL', 1000.5, '0001', "
        "'00000077', 'B', '   1')");
    Sql("INSERT INTO V_MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE, CAE, FECHA_CPTE, VENCIMIENTO_CAE, TIPO_AFIP, "
        "PUNTO_VENTA, NUMERO_AFIP, RESULTADO, IMPORTE, SIN_COMPROBANTE) VALUES ('FC  ', '000100000077B', "
        "'74123456789012', '20240315', '20240325', 6, 1, 77, 'A', 1000.5, 0)");
    voucher::GrabacionCpte g(w);
    w.SeguimientoGrabacion(g);
    const QStringList llamadas = servicios.Llamadas("ImprimirComprobante");
    ASSERT_EQ(llamadas.size(), 1);
    EXPECT_EQ(llamadas[0], "FC|000100000077B|0||2|||-1|0|||0|0");
    ASSERT_EQ(destinos.entregados.size(), 1u);
    EXPECT_EQ(destinos.entregados[0].destino, motor.DestinoPantalla());
    EXPECT_TRUE(destinos.entregados[0].documento.titulo.startsWith("eFC-B.RPT")) << destinos.entregados[0].documento.titulo.toStdString();
    const QString texto = testenv::DestinosDePrueba::Texto(destinos.entregados[0].documento.paginas.at(0));
    EXPECT_TRUE(texto.contains("74123456789012")) << texto.toStdString();
}

// A kitchen printer destination: the voucher's ticket on the serial kitchen printer, no report.
TEST_P(ImpresionGrabacionTest, AKitchenPrinterDestinationPrintsOnIt) {
    const QString carpeta = testenv::TempFolder("comandera");
    QProcess socat;
    socat.start("socat", {"-d", "-d", "pty,raw,echo=0,link=" + carpeta + "/com3",
                          "pty,raw,echo=0,link=" + carpeta + "/lector"});
    ASSERT_TRUE(socat.waitForStarted(5000)) << "socat no arrancó";
    const QDeadlineTimer limite(5000);
    while (!(QFileInfo::exists(carpeta + "/com3") && QFileInfo::exists(carpeta + "/lector")) && !limite.hasExpired())
        QThread::msleep(20);
    const int lector =
        ::open(QFile::encodeName(carpeta + "/lector").constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY);
    ASSERT_GE(lector, 0);
    ASSERT_TRUE(UtilIni().Escribe(ModGlobal::ArchivoIni(), "Puertos", "COM3", carpeta + "/com3,9600"));
    ModGlobal::RegComandera reg;
    reg.Estacion = ModGlobal::EstacionImpresoras();
    reg.Comandera = "COCINA";
    reg.Puerto = "COM3";
    QFile cfg(errorlog::CarpetaPrograma() + "Comanderas.cfg");
    ASSERT_TRUE(cfg.open(QIODevice::WriteOnly | QIODevice::Truncate));
    cfg.write(reg.ABytes());
    cfg.close();
    ImpresionFacturaB("", "Comandera : COCINA");

    testenv::GtestOperator op;
    NombrePrograma n("KR_V_MV_VENTAS");
    FrmMvVentas w;
    w.FijaServicios(servicios);
    Cpte(w, "FC");
    w.BotonesImp[0]->setChecked(true);
    w.ActualizarDatos();
    EXPECT_FALSE(w.mCampoConError);
    EXPECT_EQ(TranCount(), 0);
    EXPECT_TRUE(destinos.entregados.empty());

    QByteArray recibido;
    QDeadlineTimer calma(300);
    const QDeadlineTimer tope(5000);
    while (!calma.hasExpired() && !tope.hasExpired()) {
        char buffer[512];
        const ssize_t leidos = ::read(lector, buffer, sizeof buffer);
        if (leidos > 0) {
            recibido.append(buffer, leidos);
            calma.setRemainingTime(300);
        } else {
            QThread::msleep(10);
        }
    }
    ::close(lector);
    ::kill(static_cast<pid_t>(socat.processId()), SIGTERM);
    socat.waitForFinished(3000);
    QFile::remove(errorlog::CarpetaPrograma() + "Comanderas.cfg");
    UtilIni().Escribe(ModGlobal::ArchivoIni(), "Puertos", "COM3", QString());
    EXPECT_TRUE(recibido.contains("Comprobante: FC 0001-00000077")) << recibido.toStdString();
    EXPECT_TRUE(recibido.contains("1.000,50")) << recibido.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, ImpresionGrabacionTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
