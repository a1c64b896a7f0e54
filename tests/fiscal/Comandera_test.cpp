// The kitchen printer's order ticket on each engine, written to one end of a socat pty pair and
// read at the other: the bytes of each flag and option, the station without that printer and a
// port that leads to no device.
#include "common/UtilIni.h"
#include "data/ModGlobal_Cfg.h"
#include "data/ModGlobal_Errores.h"
#include "data/ModGlobal_Estacion.h"
#include "data/ModGlobal_Inicio.h"
#include "fiscal/ModImprimeEnComandera.h"
#include "platform/vb/Cp1252.h"
#include "support/DemoEngineFixture.h"
#include "support/GtestOperator.h"
#include "support/TestEnv.h"
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Order NP 0001-00000077: yerba 3 (1 prepared), beer 2 and sugar 1 (both prepared), and two "OC"
// rows whose ID order is the reverse of their sequence order.
const char* kPedido = R"sql(
INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Nombre, FechaHora_Grabacion, Fecha, Importe, SUCURSAL, NUMERO, LETRA) VALUES ('NP  ', '000100000077X', 0, 'Mesa 4', '2026-03-05 21:30:00', '2026-03-05', 15850, '0001', '00000077', 'X')
INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Secuencia, Descripcion, Cantidad, CANTIDADPREPARADA, Total) VALUES ('NP  ', '000100000077X', 0, '                     1001', 1, 'Yerba mate 1 kg', 3, 1, 10500)
INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Secuencia, Descripcion, Cantidad, CANTIDADPREPARADA, Total) VALUES ('NP  ', '000100000077X', 0, '                     2003', 2, 'Cerveza rubia 1 l', 2, 2, 3700)
INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Secuencia, Descripcion, Cantidad, CANTIDADPREPARADA, Total) VALUES ('NP  ', '000100000077X', 0, '                     1002', 3, 'Azúcar 1 kg', 1, 1, 1150)
INSERT INTO V_MV_CPTE_OBSERV (TC, IdComprobante, IdComplemento, Secuencia, Tipo_Obs, Observacion, Importe) VALUES ('NP  ', '000100000077X', 0, 2, 'OC', 'Sin sal', 0)
INSERT INTO V_MV_CPTE_OBSERV (TC, IdComprobante, IdComplemento, Secuencia, Tipo_Obs, Observacion, Importe) VALUES ('NP  ', '000100000077X', 0, 1, 'OC', 'Envío', 500)
INSERT INTO V_MV_CPTE_OBSERV (TC, IdComprobante, IdComplemento, Secuencia, Tipo_Obs, Observacion, Importe) VALUES ('NP  ', '000100000077X', 0, 3, 'XX', 'nota interna', 0)
)sql";

// The length is passed explicitly, as it is for kCorte. That one ends in a zero byte, which a
// QByteArray built from the bare literal would take as the terminator and drop, leaving three
// bytes to compare instead of four.
const QByteArray kInicio("\x1b@\x1bt\x10", 5);
const QByteArray kFin("\n\n\n\n");
const QByteArray kCorte("\x1dV\x42\x00", 4);

// Expected lines are converted from UTF-8 to code page 1252 and closed with CR LF, so "Envío"
// counts as five bytes plus two. Comparing against the UTF-8 literal would fail on every accented
// letter.
QByteArray Texto(std::initializer_list<const char*> lineas) {
    QByteArray bytes;
    for (const char* l : lineas) bytes += vb::ToCp1252(QString::fromUtf8(l)) + "\r\n";
    return bytes;
}

// SetUp stores one order, starts the pty pair and maps COM3 to one end of it. Each case then
// writes the station's record with Registro, prints, and collects with Recibido what came out of
// the other end. The order and the pty pair are shared by all the cases of a test, so each case
// has to drain the reader before the next one prints.
class ComanderaTest : public DemoEngineTest {
protected:
    // Set in the constructor so that the value is already in place when DemoEngineTest::SetUp
    // runs.
    ComanderaTest() { conexionPropia = true; }
    void SetUp() override {
        DemoEngineTest::SetUp();
        // A skip or fatal failure inside the base SetUp returns from that function alone, so this
        // one has to stop by itself before using the connection.
        if (IsSkipped() || HasFatalFailure()) return;
        Sql(kPedido);
        // The blanks and empty entries are deliberate input: rubro 1 still has to be recognised in
        // " 1, ,", or the kitchen ticket would lose its yerba line.
        Config("COMANDERA_RUBROS_COCINA", " 1, ,");
        Config("COMANDERA_RUBROS_BARRA", "2");
        // Has to follow both Config calls, so that the refresh finds the new values.
        ModGlobal::RefrescaCfg();
        carpeta = testenv::TempFolder("comandera");
        // Whatever is written to com3 can be read at lector. Raw mode without echo keeps the
        // terminal layer from translating line ends or sending bytes back, either of which would
        // spoil a byte by byte comparison.
        socat.start("socat", {"-d", "-d", "pty,raw,echo=0,link=" + carpeta + "/com3",
                              "pty,raw,echo=0,link=" + carpeta + "/lector"});
        ASSERT_TRUE(socat.waitForStarted(5000)) << "socat no arrancó";
        const QDeadlineTimer limite(5000);
        // A started process does not mean that the links exist yet, so they are polled every 20 ms
        // for up to 5 seconds.
        while (!(QFileInfo::exists(carpeta + "/com3") && QFileInfo::exists(carpeta + "/lector")) && !limite.hasExpired())
            QThread::msleep(20);
        ASSERT_TRUE(QFileInfo::exists(carpeta + "/lector")) << "socat no creó los enlaces";
        // Opened before anything is printed. O_NONBLOCK makes a read with no data return at once,
        // which the timing in Recibido depends on, and O_NOCTTY keeps the pty from becoming the
        // test's controlling terminal.
        lector = ::open(QFile::encodeName(carpeta + "/lector").constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY);
        ASSERT_GE(lector, 0);
        // COM3 leads to the live pty, with the speed after the comma. COM4 leads to a path that is
        // not created, for the case of the missing device.
        ASSERT_TRUE(UtilIni().Escribe(ModGlobal::ArchivoIni(), "Puertos", "COM3", carpeta + "/com3,9600"));
        ASSERT_TRUE(UtilIni().Escribe(ModGlobal::ArchivoIni(), "Puertos", "COM4", carpeta + "/no-existe"));
    }
    // GoogleTest runs this even when SetUp stopped halfway, hence the checks on the descriptor and
    // on the process state before each is released.
    void TearDown() override {
        if (lector >= 0) ::close(lector);
        if (socat.state() != QProcess::NotRunning) {
            ::kill(static_cast<pid_t>(socat.processId()), SIGTERM);
            socat.waitForFinished(3000);
        }
        // These two files are not in the test's temporary folder, so they are removed by name;
        // otherwise a later test could find this station's printer and ports.
        QFile::remove(errorlog::CarpetaPrograma() + "Comanderas.cfg");
        QFile::remove(UtilIni().RutaArchivo(ModGlobal::ArchivoIni()));
        DemoEngineTest::TearDown();
    }
    // Comanderas.cfg with this station's record.
    static void Registro(const ModGlobal::RegComandera& reg) {
        // Opening a file for writing does not create its folder. The file is closed when f goes
        // out of scope, so the record is on disk before the caller prints.
        QDir().mkpath(errorlog::CarpetaPrograma());
        QFile f(errorlog::CarpetaPrograma() + "Comanderas.cfg");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(reg.ABytes());
    }
    // What reached the reading end until it was quiet for a moment.
    QByteArray Recibido() const {
        QByteArray bytes;
        // Each block received restarts the 300 ms of quiet, while limite caps the whole wait at 5
        // seconds. With data at 0 and 200 ms the loop ends near 500 ms; with none it ends after
        // 300 ms and returns an empty array.
        QDeadlineTimer calma(300);
        const QDeadlineTimer limite(5000);
        while (!calma.hasExpired() && !limite.hasExpired()) {
            char buffer[512];
            // With nothing to read the call returns -1, which is handled like 0: a short sleep and
            // another try.
            const ssize_t n = ::read(lector, buffer, sizeof buffer);
            if (n > 0) {
                bytes.append(buffer, n);
                calma.setRemainingTime(300);
            } else {
                QThread::msleep(10);
            }
        }
        return bytes;
    }

    QString carpeta;
    QProcess socat;
    // -1 means not opened, which is what TearDown checks.
    int lector = -1;
};

// When mensaje is set, esperado is empty: a refused ticket must not leave a single byte on the
// port.
struct Caso {
    const char* nombre;
    const char* destino;
    bool cocina, barra, opciones;
    const char* puerto;
    QByteArray esperado;   // the bytes at the reading end
    const char* mensaje;   // the message shown instead, when one is
};

TEST_P(ComanderaTest, TicketPorElPuertoSerie) {
    // Without kitchen or bar flags all three items appear with full quantities and amounts, and
    // 10500 + 3700 + 1150 + 500 gives the 15850 total. "Sin sal" goes before "Envío" although its
    // sequence is 2 against 1, and the "XX" note is left out.
    const QByteArray opcionesLlenas = Texto({"Bar El Sol", "Nota de Pedido", "Mesa del patio",
                                             "Comprobante: NP 0001-00000077", "Fecha: 05/03/26 21:30", "Cliente: Mesa 4",
                                             "3 Yerba mate 1 kg 10.500,00", "2 Cerveza rubia 1 l 3.700,00",
                                             "1 Azúcar 1 kg 1.150,00", "Sin sal 0,00", "Envío 500,00", "Total: 15.850,00",
                                             "Gracias"});
    // The kitchen prints what is still to be prepared, 3 - 1 = 2 of yerba, whereas the bar prints
    // the full 2 beers although both are prepared. The spellings of destino differ in case,
    // spacing and prefix, yet must all match the record's "COCINA".
    const Caso casos[] = {
        {"cocina: lo que falta preparar de sus rubros, sin importes", "Comandera : cocina", true, false, false, "COM3",
         kInicio + Texto({"** COCINA **", "Comprobante: NP 0001-00000077", "2 Yerba mate 1 kg", "Sin sal", "Envío"}) + kFin,
         nullptr},
        {"barra: las cantidades de sus rubros", "COMANDERA :COCINA", false, true, false, "COM3",
         kInicio + Texto({"** BARRA **", "Comprobante: NP 0001-00000077", "2 Cerveza rubia 1 l", "Sin sal", "Envío"}) + kFin,
         nullptr},
        {"sin marcas, todas las opciones: importes, total, textos y corte", "COCINA", false, false, true, "COM3",
         kInicio + opcionesLlenas + kFin + kCorte, nullptr},
        {"otra comandera que la del registro", "Comandera : BARRA", true, false, false, "COM3", {},
         "No se ha configurado una comandera en este equipo, verifiquelo y vuelva a intentarlo!!!"},
        {"registro sin puerto", "Comandera : COCINA", true, false, false, "", {},
         "No se ha configurado una comandera en este equipo, verifiquelo y vuelva a intentarlo!!!"},
        {"dispositivo inexistente", "Comandera : COCINA", true, false, false, "COM4", {},
         "Error de Comunicacion con el Puerto seleccionado (COM4) verifiquelo y vuelva a intentarlo. EL COMPROBANTE NO SE HA IMPRESO"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ModGlobal::RegComandera reg;
        // The record carries the station's own identifier, so a mismatch can come only from the
        // printer name or the port that the case sets.
        reg.Estacion = ModGlobal::EstacionImpresoras();
        reg.Comandera = "COCINA";
        reg.Puerto = c.puerto;
        const QString si = c.opciones ? "S" : "N";
        reg.ImprimeTexto1 = reg.ImprimeTexto2 = reg.ImprimeTexto3 = si;
        reg.Opcion1 = reg.Opcion2 = reg.Opcion3 = si;
        // The texts are filled in for all cases, so the first two also show that "N" keeps them
        // off the ticket.
        reg.Texto1 = "Bar El Sol";
        reg.Texto2 = "Mesa del patio";
        reg.Texto3 = "Gracias";
        Registro(reg);
        testenv::GtestOperator op;
        // The answer has to be queued before the call, since the box appears while
        // ImprimeEnComandera is running.
        if (c.mensaje) op.ExpectMsgBox(ui::vbOK, c.mensaje);
        ModImprimeEnComandera::ImprimeEnComandera("NP  ", "000100000077X", c.destino, c.cocina, c.barra);
        if (c.mensaje) {
            ASSERT_FALSE(op.Seen().empty());
            EXPECT_EQ(op.LastSeen().style, ui::vbCritical);
            EXPECT_EQ(op.LastSeen().title, "Aviso al operador!!! - 7");
        }
        // Also compared when a message is expected, where it proves that nothing was sent.
        EXPECT_EQ(Recibido().toStdString(), c.esperado.toStdString());
    }
    // Nothing is written to the database.
    EXPECT_EQ(testdb::Cuenta(*cn, "SELECT COUNT(*) FROM V_MV_CPTEINSUMOS WHERE IdComprobante = '000100000077X' AND CANTIDADPREPARADA = 1"), 2);
}

// Runs the test once per value of the engine parameter; the test body does not read it, so the
// same bytes are expected from both.
INSTANTIATE_TEST_SUITE_P(Engines, ComanderaTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
