// A save on a disk that refuses writes (the embedded engine): the cashier reads what is wrong and
// what to do, the error log gets a line with the voucher and the error, and the next F2 of the
// same window stores the voucher once the cause is gone. A data folder that is read-only at
// start-up is told once, without the connection dialog again.
#include "support/DemoEngineFixture.h"
#include "GrabacionFixture.h"
#include "data/DB_Dll.h"
#include "support/DiscoDePrueba.h"
#include "support/GtestOperator.h"
#include "support/TestEnv.h"
#include "voucher/FrmMvVentas.h"
#include <QDate>
#include <QFile>
#include <cerrno>
#include <sqlite3.h>

using namespace grabaciontest;

namespace {

class DiscoGrabacionTest : public DemoEngineTest {
protected:
    void SetUp() override {
        DemoEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        log = testenv::TempFolder("vqerr") + "/VQERR.LOG";
        ModGlobal::gDB->SetArchivoErrores(log);
    }
    void TearDown() override {
        ModGlobal::gDB->SetArchivoErrores(QString());
        DemoEngineTest::TearDown();
    }
    QStringList LineasLog() const {
        QFile f(log);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromLatin1(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
    }
    int Guardados() { return Cuenta("V_MV_CPTE WHERE TC = 'RM' AND IdComprobante = '000100000077R'"); }
    // Before the fixture's connections, which use it until they close.
    testenv::DiscoDePrueba disco;
    QString log;
};

TEST_P(DiscoGrabacionTest, UnaGrabacionRechazadaPorElDiscoSeDiceSeAnotaYSeGrabaAlVolverAIntentar) {
    const QString archivo = QFileInfo(path).canonicalFilePath();
    struct Caso {
        const char* nombre;
        std::function<void()> arma;
        long nativo;
        QString texto;
    } casos[] = {
        {"archivo de solo lectura", [&] { disco.ArchivoSoloLectura(archivo); }, 3906, "es de solo lectura"},
        {"disco lleno", [&] { disco.EscriturasFallan(SQLITE_FULL, ENOSPC); }, 1105, "Libere espacio en el disco"},
        {"disco que falla", [&] { disco.EscriturasFallan(SQLITE_IOERR_WRITE, EIO); }, 823, "falló al leer o escribir"},
    };
    NombrePrograma n("KR_V_MV_VENTAS");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        c.arma();
        Conecta();   // through the test's disk
        testenv::GtestOperator op;
        FrmMvVentas w;
        Cpte(w, "RM");
        op.ExpectMsgBox(ui::vbOK, QString::number(c.nativo) + " La base de datos no puede grabar: ");
        const qsizetype antes = LineasLog().size();
        w.ActualizarDatos();
        EXPECT_TRUE(w.mCampoConError);
        EXPECT_EQ(TranCount(), 0);
        const QStringList lineas = LineasLog();
        ASSERT_EQ(lineas.size(), antes + 1);
        const QString& linea = lineas.back();
        EXPECT_TRUE(linea.startsWith(QDate::currentDate().toString("MM-dd-yyyy") + " ")) << linea.toStdString();
        EXPECT_TRUE(linea.contains("Grabación del comprobante RM 000100000077R")) << linea.toStdString();
        EXPECT_TRUE(linea.contains(QString::number(c.nativo) + " La base de datos no puede grabar: ")) << linea.toStdString();
        EXPECT_TRUE(linea.contains(c.texto)) << linea.toStdString();
        EXPECT_TRUE(linea.contains(archivo)) << linea.toStdString();
        // The cause gone, F2 again on the voucher still on screen.
        disco.Sana();
        EXPECT_EQ(Guardados(), 0);
        w.ActualizarDatos();
        EXPECT_FALSE(w.mCampoConError);
        EXPECT_EQ(Guardados(), 1);
        EXPECT_EQ(LineasLog().size(), antes + 1);
        for (const char* t : {"V_MV_CPTE", "V_MV_CPTEINSUMOS", "V_MV_CPTETAREAS", "V_MV_CPTE_OBSERV", "V_MV_CPTEACCIONES",
                              "V_MV_STOCK"})
            Sql(QString("DELETE FROM ") + t + " WHERE TC = 'RM' AND IdComprobante = '000100000077R'");
        Sql("DELETE FROM V_MV_RESERVAS WHERE TC = 'RM' DELETE FROM MV_APLICACION DELETE FROM AUX_ERR");
    }
}

// The program's start-up on a data folder it cannot write: one box that names the folder, and the
// connection is not offered again.
TEST_P(DiscoGrabacionTest, UnaCarpetaDeSoloLecturaAlIniciarSeDiceUnaVez) {
    DB_Dll& db = ModGlobal::gDB.Get();
    testdb::Cierra(db);   // the engine's working files go with the last connection
    const QString carpeta = QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath();
    disco.CarpetaSoloLectura(carpeta);
    testenv::GtestOperator op;
    op.ExpectMsgBox(ui::vbOK, QString("la carpeta \"%1\" es de solo lectura").arg(carpeta));
    db.OpenServerADODB(false, ado::adUseClient, ConnText(), true, true);
    // Its own text in a box that only informs: no offer to try other connection data.
    EXPECT_TRUE(op.LastSeen().prompt.startsWith("La base de datos no puede grabar: la carpeta"))
        << op.LastSeen().prompt.toStdString();
    EXPECT_EQ(op.LastSeen().style & 0x0F, ui::vbOKOnly);
    EXPECT_FALSE(db.gOpenFlag);
    EXPECT_EQ(db.gCnn.State(), ado::adStateClosed);
    disco.Sana();
    db.OpenServerADODB(false, ado::adUseClient, ConnText(), true, true);
    EXPECT_TRUE(db.gOpenFlag);
    EXPECT_EQ(db.gCnn.State(), ado::adStateOpen);
}

INSTANTIATE_TEST_SUITE_P(Engines, DiscoGrabacionTest, ::testing::Values(false), testdb::NombreMotor);

}  // namespace
