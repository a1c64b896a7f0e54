// A save while the PostgreSQL server is lost, on a server of the suite's own that it stops at
// once as a crash would (before the save, at its COMMIT, and after the COMMIT was carried out but
// before its answer came) and starts again: every case ends with the voucher stored whole or
// absent, the cashier is told that in one dialog of the lost connection (plus, for a COMMIT left
// without answer, whether the voucher was stored), never an engine text, and the next F2 in the
// same process stores the voucher still on screen.
#include "support/DemoEngineFixture.h"
#include "GrabacionFixture.h"
#include "platform/ui/Operator.h"
#include "platform/ui/ScriptedOperator.h"
#include "support/ServiciosDePrueba.h"
#include "lookup/ModGlobal_BusquedaRegistros.h"
#include <QLineEdit>
#include <QTest>
#include <QProcess>
#include <QRegularExpression>
#include <unistd.h>

using namespace grabaciontest;

namespace {

// The cashier: answers the lost connection's dialog with Retry once the server is back (or Cancel
// while it is not), any other box with OK, and keeps every prompt in order.
class Cajero : public ui::Operator {
public:
    explicit Cajero(std::function<bool()> servidorVuelve) : vuelve_(std::move(servidorVuelve)), scope_(*this) {}
    int MsgBox(const QString& prompt, int style, const QString&) override {
        vistos << QString(prompt).replace(QRegularExpression("\\s+"), " ");
        if ((style & 0xF) == ui::vbRetryCancel) return vuelve_() ? ui::vbRetry : ui::vbCancel;
        return (style & 0xF) == ui::vbYesNo ? ui::vbNo : ui::vbOK;
    }
    QString InputBox(const QString& prompt, const QString&, const QString&) override {
        vistos << "InputBox: " + prompt;
        return QString();
    }
    int ErrorDialog(const vb::VbError& error, int, const QString&, const QString&) override {
        vistos << QString("ErrorDialog: (%1) %2").arg(error.Number).arg(error.Description);
        return ui::vbAbort;
    }
    int ShowModal(const QString& name, QWidget*, const std::function<int()>&) override {
        vistos << "ShowModal: " + name;
        return 0;
    }
    QStringList vistos;

private:
    std::function<bool()> vuelve_;
    ui::ScopedOperator scope_;
};

class ServidorPerdidoTest : public DemoEngineTest {
protected:
    // The suite's own server, its KR_PG_* variables in place of the shared one's while it runs.
    static void SetUpTestSuite() {
        if (qEnvironmentVariable("KR_PG_HOST").isEmpty()) return;
        for (const char* v : {"KR_PG_HOST", "KR_PG_PORT", "KR_PG_USER", "KR_PG_PASSWORD_FILE", "KR_PG_PASSWORD"})
            compartido.insert(v, qEnvironmentVariable(v));
        estado = QString("/tmp/kr-pg-perdido-%1").arg(getpid());
        QProcess p;
        p.setProcessEnvironment(Entorno());
        p.start(testenv::SourceDir() + "/scripts/pg-cluster.sh", {"start"});
        p.waitForFinished(120000);
        qunsetenv("KR_PG_PASSWORD");
        static const QRegularExpression exportado("^export (KR_PG_\\w+)=(.*)$", QRegularExpression::MultilineOption);
        for (auto m = exportado.globalMatch(QString::fromUtf8(p.readAllStandardOutput())); m.hasNext();) {
            const auto v = m.next();
            qputenv(v.captured(1).toUtf8().constData(), v.captured(2).toUtf8());
        }
        propio = p.exitCode() == 0;
    }
    static void TearDownTestSuite() {
        if (estado.isEmpty()) return;
        Servidor("stop");
        for (auto it = compartido.cbegin(); it != compartido.cend(); ++it) {
            if (it.value().isEmpty()) qunsetenv(it.key().toUtf8().constData());
            else qputenv(it.key().toUtf8().constData(), it.value().toUtf8());
        }
    }
    void SetUp() override {
        if (!qEnvironmentVariable("KR_PG_HOST").isEmpty()) {
            ASSERT_TRUE(propio) << "the suite's own server did not start";
        }
        DemoEngineTest::SetUp();
    }
    void TearDown() override {
        if (!propio) return DemoEngineTest::TearDown();
        Servidor("revive");
        DemoEngineTest::TearDown();
    }
    static QProcessEnvironment Entorno() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("KR_PG_STATE", estado);
        return env;
    }
    // kill: stopped at once, as a crash stops it; revive: started again on its port and data.
    static bool Servidor(const QString& orden) {
        QProcess p;
        p.setProcessEnvironment(Entorno());
        p.start(testenv::SourceDir() + "/scripts/pg-cluster.sh", {orden});
        return p.waitForFinished(120000) && p.exitCode() == 0;
    }
    // The fixture invoice paid in cash stored whole (header, balanced sales entry, receipt), or
    // nothing of it: "entero", "ausente" or what is odd.
    static QString Guardado() {
        ado::Connection c;
        c.CheckLogin = false;
        c.Password().Set(ModGlobal::gDB->gCnn.Password().Lend());   // the text holds no password
        c.Open(ModGlobal::gDB->gCnn.ConnectionString);
        const long cabeceras = testdb::Cuenta(c, "SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'FC' AND IdComprobante = '000100000077B'");
        const QStringList asiento = LadosAsiento(c, "FC  ", "00000077");
        const long recibos = testdb::Cuenta(c, "SELECT COUNT(*) FROM MV_APLICACION WHERE TC = 'CBCT' AND NUMERO_ORIGEN = '00000077'");
        if (cabeceras == 0 && asiento.isEmpty() && recibos == 0) return "ausente";
        if (cabeceras == 1 && asiento == QStringList{"D|1000.5", "H|1000.5"} && recibos == 1 && AsientosDesbalanceados(c).isEmpty())
            return "entero";
        return QString("cabecera %1, asiento %2, recibo %3").arg(cabeceras).arg(asiento.join(" ")).arg(recibos);
    }

    static inline QString estado;
    static inline bool propio = false;
    static inline QHash<QString, QString> compartido;
};

struct CasoPerdida {
    const char* nombre;
    // Where the server is stopped: before F2, at a statement of the batch, as the COMMIT goes, or
    // once the COMMIT was carried out.
    enum { AntesDeF2, EnElLote, AlConfirmar, TrasConfirmar } cuando;
    bool reintenta;         // the cashier presses Retry once the server is back (else Cancel while it is not)
    const char* guardado;   // what the first F2 leaves
    const char* aviso;      // the box after the one of the lost connection (empty: none)
};

TEST_P(ServidorPerdidoTest, UnaGrabacionConElServidorCaidoTerminaEnLaVerdadYElF2SiguienteGraba) {
    if (!Pg()) GTEST_SKIP() << "a server to lose: PostgreSQL only";
    const CasoPerdida casos[] = {
        {"antes de F2, cancela", CasoPerdida::AntesDeF2, false, "ausente", ""},
        {"antes de F2, reintenta", CasoPerdida::AntesDeF2, true, "entero", ""},
#ifdef KR_FAULT_INJECTION
        {"en el lote", CasoPerdida::EnElLote, true, "ausente", ""},
        {"al enviar el COMMIT", CasoPerdida::AlConfirmar, true, "ausente", "El comprobante no quedó grabado. Presione F2 para grabarlo."},
        {"tras el COMMIT, sin respuesta", CasoPerdida::TrasConfirmar, true, "entero", "El comprobante quedó grabado."},
#endif
    };
    for (const CasoPerdida& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (ModGlobal::gDB->gCnn.State() != ado::adStateOpen) Conecta();
        Sql("DELETE FROM V_MV_CPTE WHERE TC IN ('FC', 'CBCT') DELETE FROM MV_ASIENTOS DELETE FROM MV_APLICACION");
        NombrePrograma n("KR_V_MV_VENTAS");
        bool caido = false;
        Cajero cajero([&] {
            if (c.reintenta && caido) caido = !Servidor("revive");
            return !caido;
        });
        testenv::ServiciosDePrueba servicios;
        FrmMvVentas w;
        w.FijaServicios(servicios);
        VentaContado(w);
        const auto cae = [&] { caido = Servidor("kill"); };
        if (c.cuando == CasoPerdida::AntesDeF2) {
            cae();
        }
#ifdef KR_FAULT_INJECTION
        else {
            servicios.fallaEnLote = ado::testing::FaultPlan{c.cuando == CasoPerdida::EnElLote ? 3 : 0, ado::adErrConnectionLost, cae,
                                                            c.cuando == CasoPerdida::TrasConfirmar};
        }
#endif
        w.ActualizarDatos();
        const std::string vistos = cajero.vistos.join("\n").toStdString();
        // The server back, for the reads of the test (the cashier who gave up has not seen it).
        if (caido) {
            ASSERT_TRUE(Servidor("revive"));
            caido = false;
        }
        EXPECT_EQ(Guardado().toStdString(), c.guardado) << vistos;
        // One box of the loss, naming the server, then at most the answer of a COMMIT in doubt.
        ASSERT_FALSE(cajero.vistos.isEmpty());
        EXPECT_TRUE(cajero.vistos[0].startsWith("Se perdió la conexión con el servidor de la base de datos \"127.0.0.1,"))
            << vistos;
        EXPECT_EQ(cajero.vistos.mid(1), *c.aviso ? QStringList{c.aviso} : QStringList{}) << vistos;
        EXPECT_EQ(w.mCampoConError, QString(c.guardado) != "entero");
        if (QString(c.guardado) == "entero") continue;
        // The voucher stays on screen; F2 stores it, in the same process.
        cajero.vistos.clear();
        EXPECT_EQ(w.Campo("NUMERO")->Text().toStdString(), "00000077");
        w.ActualizarDatos();
        EXPECT_FALSE(w.mCampoConError) << cajero.vistos.join("\n").toStdString();
        EXPECT_EQ(Guardado().toStdString(), "entero");
        EXPECT_EQ(cajero.vistos, QStringList{}) << cajero.vistos.join("\n").toStdString();
    }
}

// A loss the cashier gave up on (Cancel) stays silent for the rest of that action, and is tried
// again at the cashier's next key: connected without a word once the server answers, told again
// while it does not. Reads of the payment box's account check stand for any window's reads.
TEST_P(ServidorPerdidoTest, TrasCancelarLaTeclaSiguienteVuelveAConectar) {
    if (!Pg()) GTEST_SKIP() << "a server to lose: PostgreSQL only";
    bool caido = false;
    Cajero cajero([&] { return !caido; });
    const auto cuenta = [] {
        QString tabla = "ma_cuentas", valor = "1", campo = "CodigoOpcional";
        ado::Recordset rs;
        return ModGlobal::BuscaRegistro(tabla, valor, campo, &rs);
    };
    QLineEdit caja;
    const auto tecla = [&caja] { QTest::keyClick(&caja, Qt::Key_F2); };
    ASSERT_TRUE(cuenta());
    caido = Servidor("kill");
    ASSERT_TRUE(caido);
    tecla();
    EXPECT_FALSE(cuenta());
    ASSERT_EQ(cajero.vistos.size(), 1);
    EXPECT_TRUE(cajero.vistos[0].startsWith("Se perdió la conexión"));
    EXPECT_FALSE(cuenta()) << "the same action: nothing more is said";
    EXPECT_EQ(cajero.vistos.size(), 1);
    tecla();   // a new key while the server is still down: told again, and given up again
    EXPECT_FALSE(cuenta());
    EXPECT_EQ(cajero.vistos.size(), 2);
    ASSERT_TRUE(Servidor("revive"));
    caido = false;
    EXPECT_FALSE(cuenta()) << "no new action: the connection is not tried behind the cashier's back";
    tecla();
    EXPECT_TRUE(cuenta());
    EXPECT_EQ(cajero.vistos.size(), 2) << cajero.vistos.join("\n").toStdString();
    EXPECT_FALSE(ModGlobal::gDB->gCnn.Lost());
}

INSTANTIATE_TEST_SUITE_P(Engines, ServidorPerdidoTest, ::testing::Values(true), testdb::NombreMotor);

}  // namespace
