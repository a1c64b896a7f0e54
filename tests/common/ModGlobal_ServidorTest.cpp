// The server clock (pinned through the data layer's getDate), its fallback when the server does
// not answer, the commit of transactions left open with its error-log line, and month ends.
#include "common/ModGlobal_Servidor.h"
#include "common/TransaccionesFixture.h"
#include "data/ModGlobal_Configuracion.h"
#include "platform/vb/Cp1252.h"
#include "support/SchemaFixture.h"
#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace ModGlobal;

// Points TEMP and TMP at a folder of the test's own for its scope.
class TempEnv {
public:
    // The old values are read in the initialiser list, before the body overwrites the variables.
    explicit TempEnv(const QString& folder) : temp_(qgetenv("TEMP")), tmp_(qgetenv("TMP")) {
        qputenv("TEMP", folder.toUtf8());
        qputenv("TMP", folder.toUtf8());
    }
    ~TempEnv() {
        Restore("TEMP", temp_);
        Restore("TMP", tmp_);
    }

private:
    // A null value means the variable did not exist, which differs from one that was set but
    // empty, so it is removed again instead of being left empty.
    static void Restore(const char* name, const QByteArray& value) {
        if (value.isNull()) qunsetenv(name);
        else qputenv(name, value);
    }
    QByteArray temp_, tmp_;
};

class ServidorTest : public txntest::TransaccionesTest {
protected:
    void SetUp() override {
        // The base class makes this test's copy of the database, so it has to run before Abre
        // opens the connection on it.
        TransaccionesTest::SetUp();
        Abre();
        // The extra 750 milliseconds are there to be dropped: the expected times end at second 16
        // exactly.
        vb::SetClock([] { return vb::MakeDate(2024, 3, 15, 13, 30, 16).addMSecs(750); });
        carpeta = testenv::TempFolder("txn-temp");
    }
    void TearDown() override {
        // The flag is global and one test turns it on; left so, it would change the time source of
        // the tests that follow.
        gUtilizarFechaDia = false;
        TransaccionesTest::TearDown();
    }
    QString Log() const {
        QFile f(carpeta + "/VQERR.LOG");
        // A log that was never created reads as empty, which is how a test sees that nothing was
        // logged.
        if (!f.open(QIODevice::ReadOnly)) return QString();
        return vb::FromCp1252(f.readAll());
    }
    // @@TRANCOUNT is the nesting depth on the main connection: each BEGIN TRANSACTION adds one.
    static int TranCount() { return Filas("SELECT @@TRANCOUNT").value(0).toInt(); }

    QString carpeta;
};

TEST_F(ServidorTest, ServerTimeHasWholeSeconds) {
    EXPECT_EQ(FechaHoraServidor(), vb::MakeDate(2024, 3, 15, 13, 30, 16));
}

TEST_F(ServidorTest, UnansweredServerFallsBackToTheComputerClock) {
    // Has to be written before the connection is closed below. The expected result is the pinned
    // clock and not this configured date.
    Ejecuta(testdb::Configuracion("FECHAOPERHASTA", "31/12/2026", testdb::Escritura::TalCual));
    gUtilizarFechaDia = true;
    gDB->gCnn.Close();
    op.ExpectErrorDialog(ui::vbAbort);   // the reader reports the closed connection itself
    EXPECT_EQ(FechaHoraServidor(), vb::MakeDate(2024, 3, 15, 13, 30, 16));
}

TEST_F(ServidorTest, NoOpenTransactionCommitsAndLogsNothing) {
    // Sends the error log to the folder that Log() reads, until the end of the test.
    TempEnv env(carpeta);
    ConfirmaTransaccionesAbiertas();
    EXPECT_TRUE(Log().isEmpty());
}

TEST_F(ServidorTest, OpenTransactionIsCommittedAndLogged) {
    TempEnv env(carpeta);
    Ejecuta("BEGIN TRANSACTION");
    Ejecuta(testdb::Configuracion("OLVIDADA", "x", testdb::Escritura::TalCual));
    // Makes sure a transaction is really pending; otherwise the zero checked afterwards would
    // prove nothing.
    ASSERT_EQ(TranCount(), 1);
    ConfirmaTransaccionesAbiertas();
    EXPECT_EQ(TranCount(), 0);
    EXPECT_EQ(Log(), "03-15-2024 13:30:16 Rutina: - ConfirmaTransaccionesAbiertas Mensaje Transacciones abiertas en la "
                     "conexion principal: 1, confirmadas: 1 Respondió : \r\n");
    Abre();   // closing would have undone anything left uncommitted
    EXPECT_EQ(Filas("SELECT Valor FROM TA_CONFIGURACION WHERE Clave = 'OLVIDADA'"), QStringList({"x"}));
}

TEST_F(ServidorTest, NestedTransactionsAreCommittedOneByOne) {
    TempEnv env(carpeta);
    Ejecuta("BEGIN TRANSACTION");
    Ejecuta("BEGIN TRANSACTION");
    Ejecuta("BEGIN TRANSACTION");
    // A COMMIT lowers the depth by one only, so three are needed here to reach zero, and the log
    // must count all three.
    ConfirmaTransaccionesAbiertas();
    EXPECT_EQ(TranCount(), 0);
    // The blank after the last 3 keeps a count such as 30 from matching.
    EXPECT_TRUE(Log().contains("principal: 3, confirmadas: 3 ")) << Log().toStdString();
}

TEST_F(ServidorTest, LastDayOfTheMonth) {
    const struct {
        const char* mes;
        const char* anio;
        int dia;
    } casos[] = {{"2", "2024", 29}, {"2", "2023", 28}, {"12", "2026", 31}, {"4", "2026", 30}, {"13", "2026", 31}};
    // Month 13 of 2026 is not refused: it gives 31, the length of the January that follows.
    // February gives 29 in 2024, a leap year, and 28 in 2023.
    for (const auto& c : casos) EXPECT_EQ(UltimoDiaDelMes(c.mes, c.anio), c.dia) << c.mes << "/" << c.anio;
    try {
        UltimoDiaDelMes("febrero", "2024");
        // Reached only if the month name was accepted without an error.
        ADD_FAILURE() << "no error";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.Number, vb::ErrTypeMismatch);
    }
}

}  // namespace
