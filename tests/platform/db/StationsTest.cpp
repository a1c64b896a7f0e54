// Two stations on one database: the voucher key goes to the first that commits, and a
// transaction left open on one station holds up neither reads with(nolock) nor the other
// station's unrelated writes; two stations that lock two rows in opposite order both get their
// work done or one of them is answered as SQL Server's deadlock victim, undone whole. Every wait is
// bounded by the command time-out, so a fault fails the test instead of hanging it.
#include "DbFixture.h"
#include <QElapsedTimer>
#include <thread>

namespace {

class StationsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        cn->Execute("CREATE TABLE CPTE (TC char(4) NOT NULL, IdComprobante varchar(13) NOT NULL, "
                    "IdComplemento int NOT NULL, Importe money NULL, "
                    "CONSTRAINT PK_CPTE PRIMARY KEY (TC, IdComprobante, IdComplemento))\r\n"
                    "CREATE TABLE CAJA (Codigo varchar(4) NOT NULL PRIMARY KEY, Saldo money NULL)\r\n"
                    "INSERT INTO CAJA (Codigo, Saldo) VALUES ('1', 0)");
        second = std::make_unique<ado::Connection>();
        second->CommandTimeout = 5;
        second->Open(ConnText());
    }
    void TearDown() override {
        second.reset();
        EngineTest::TearDown();
    }
    std::unique_ptr<ado::Connection> second;
};

TEST_P(StationsTest, TheVoucherKeyGoesToTheFirstStationThatCommits) {
    const QString insert = "INSERT INTO CPTE (TC, IdComprobante, IdComplemento, Importe) VALUES ('FC', '000100000001A', 0, %1)";
    cn->CommandTimeout = 5;
    cn->Execute("BEGIN TRANSACTION");
    cn->Execute(insert.arg(10));

    // The second station writes the same key while the first still holds it: it waits for the
    // first to finish, then gets the duplicate key, and the rest of its batch goes on.
    QList<long> errors;
    std::thread station([&] {
        errors = Natives(*second, insert.arg(20) + "\r\nUPDATE CAJA SET Saldo = Saldo + 20 WHERE Codigo = '1'");
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    cn->Execute("COMMIT TRANSACTION");
    station.join();

    EXPECT_EQ(errors, QList<long>{2627});
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CPTE").toInt(), 1);
    EXPECT_EQ(Value("SELECT Importe FROM CPTE").toDouble(), 10.0);
    EXPECT_EQ(Value("SELECT Saldo FROM CAJA WHERE Codigo = '1'").toDouble(), 20.0);
    // Nothing is left open on the second station.
    EXPECT_EQ(second->Execute("SELECT @@TRANCOUNT")->Fields(0).Value.toInt(), 0);
}

TEST_P(StationsTest, AnOpenTransactionBlocksNeitherNolockReadsNorOtherWrites) {
    cn->Execute("BEGIN TRANSACTION");
    cn->Execute("INSERT INTO CPTE (TC, IdComprobante, IdComplemento, Importe) VALUES ('FC', '000100000001A', 0, 10)");
    cn->Execute("UPDATE CAJA SET Saldo = 10 WHERE Codigo = '1'");

    QElapsedTimer clock;
    clock.start();
    // Reads see the state last committed (the server would show the uncommitted rows; here no
    // engine reads another session's uncommitted work), and they do not wait.
    EXPECT_EQ(second->Execute("SELECT COUNT(*) FROM CPTE with(nolock)")->Fields(0).Value.toInt(), 0);
    EXPECT_EQ(second->Execute("SELECT Saldo FROM CAJA with(nolock) WHERE Codigo = '1'")->Fields(0).Value.toDouble(), 0.0);
    EXPECT_LT(clock.elapsed(), 3000);

    if (Pg()) {
        // Another voucher and another cash box: rows the open transaction does not hold.
        clock.restart();
        EXPECT_EQ(Natives(*second, "INSERT INTO CPTE (TC, IdComprobante, IdComplemento, Importe) "
                                   "VALUES ('FC', '000100000002A', 0, 5)\r\n"
                                   "INSERT INTO CAJA (Codigo, Saldo) VALUES ('2', 5)"),
                  QList<long>{});
        EXPECT_LT(clock.elapsed(), 3000);
    }
    cn->Execute("ROLLBACK TRANSACTION");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CPTE").toInt(), Pg() ? 1 : 0);
    EXPECT_EQ(Value("SELECT Saldo FROM CAJA WHERE Codigo = '1'").toDouble(), 0.0);
}

// Each station adds to both cash boxes, in opposite order. On SQLite the second waits for the first
// to commit (one writer at a time) and both commit. On PostgreSQL they lock each other: one is the
// deadlock victim, answered with 1205 and its transaction undone (nothing of it stays, nothing is
// left open), the other commits; the victim's work runs again and then commits too.
TEST_P(StationsTest, CrossedLocksLeaveOneDeadlockVictimUndoneWhole) {
    cn->Execute("INSERT INTO CAJA (Codigo, Saldo) VALUES ('2', 0)");
    cn->CommandTimeout = 5;
    const auto suma = [](int importe, const char* primero, const char* segundo) {
        return QString("UPDATE CAJA SET Saldo = Saldo + %1 WHERE Codigo = '%2'\r\n"
                       "UPDATE CAJA SET Saldo = Saldo + %1 WHERE Codigo = '%3'\r\nCOMMIT TRANSACTION")
            .arg(importe)
            .arg(primero, segundo);
    };
    cn->Execute("BEGIN TRANSACTION\r\nUPDATE CAJA SET Saldo = Saldo + 1 WHERE Codigo = '1'");
    // The second station's first row: on PostgreSQL taken before the first station wants it.
    const QString inicio = "BEGIN TRANSACTION\r\nUPDATE CAJA SET Saldo = Saldo + 10 WHERE Codigo = '2'";
    if (Pg()) {
        ASSERT_EQ(Natives(*second, inicio), QList<long>{});
    }
    QList<long> segunda;
    std::thread station([&] {
        segunda = Natives(*second, (Pg() ? QString() : inicio + "\r\n") +
                                       "UPDATE CAJA SET Saldo = Saldo + 10 WHERE Codigo = '1'\r\nCOMMIT TRANSACTION");
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const QList<long> primera =
        Natives(*cn, "UPDATE CAJA SET Saldo = Saldo + 1 WHERE Codigo = '2'\r\nCOMMIT TRANSACTION");
    station.join();

    EXPECT_EQ(cn->Execute("SELECT @@TRANCOUNT")->Fields(0).Value.toInt(), 0);
    EXPECT_EQ(second->Execute("SELECT @@TRANCOUNT")->Fields(0).Value.toInt(), 0);
    const QList<QList<long>> victimas{QList<long>{1205}, QList<long>{}};
    if (!Pg()) {
        EXPECT_EQ(primera, QList<long>{});
        EXPECT_EQ(segunda, QList<long>{});
    } else {
        // Exactly one victim.
        EXPECT_TRUE((primera == victimas[0] && segunda == victimas[1]) || (primera == victimas[1] && segunda == victimas[0]))
            << primera.size() << " " << segunda.size();
        const bool primeraVictima = primera == victimas[0];
        EXPECT_EQ(Value("SELECT Saldo FROM CAJA WHERE Codigo = '1'").toDouble(), primeraVictima ? 10.0 : 1.0);
        EXPECT_EQ(Value("SELECT Saldo FROM CAJA WHERE Codigo = '2'").toDouble(), primeraVictima ? 10.0 : 1.0);
        // The victim runs again.
        ado::Connection& victima = primeraVictima ? *cn : *second;
        EXPECT_EQ(Natives(victima, "BEGIN TRANSACTION\r\n" +
                                       (primeraVictima ? suma(1, "1", "2") : suma(10, "2", "1"))),
                  QList<long>{});
    }
    EXPECT_EQ(Value("SELECT Saldo FROM CAJA WHERE Codigo = '1'").toDouble(), 11.0);
    EXPECT_EQ(Value("SELECT Saldo FROM CAJA WHERE Codigo = '2'").toDouble(), 11.0);
}

INSTANTIATE_TEST_SUITE_P(Engines, StationsTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
