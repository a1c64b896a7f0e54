// A task's scope of reads: a SELECT asked again answers what it read while the connection wrote
// nothing and no transaction began or ended; a named task sends the reads its last scope asked
// between two writes together on an engine that takes several at once, and each still answers
// what the database holds when the scope asks it.
#include "DbFixture.h"

namespace {

class ReadsOnceTest : public EngineTest {
protected:
    QString Precio(const QString& codigo) {
        return QString::number(Value("SELECT PRECIO FROM ART WHERE CODIGO = '" + codigo + "'").toDouble());
    }
    // What reading the price cost, in round trips, and what it answered.
    std::pair<long long, QString> Cuesta(const QString& codigo) {
        const long long antes = cn->RoundTrips();
        const QString precio = Precio(codigo);
        return {cn->RoundTrips() - antes, precio};
    }
};

TEST_P(ReadsOnceTest, ARepeatedReadIsAnsweredUntilTheConnectionWritesOrATransactionTurns) {
    ado::Connection otra;
    otra.Open(ConnText());
    // The catalogue read (PostgreSQL asks for the table's columns the first time).
    Precio("A1");
    // The clock, however the text writes it.
    const auto reloj = [&] {
        const long long antes = cn->RoundTrips();
        for (const char* texto : {"SELECT GETDATE()", "SELECT GETDATE()", "select GetDate() AS Ahora", "select GetDate() AS Ahora"})
            cn->Execute(texto);
        return cn->RoundTrips() - antes;
    };
    reloj();
    const long long relojFuera = reloj();
    ado::Connection::ReadsOnce unaVez(*cn);
    EXPECT_EQ(Cuesta("A1"), std::make_pair(1LL, QString("10.5")));
    EXPECT_EQ(Cuesta("A1"), std::make_pair(0LL, QString("10.5")));
    // Another station's change is seen by the next scope, not within this one.
    otra.Execute("UPDATE ART SET PRECIO = 11 WHERE CODIGO = 'A1'");
    EXPECT_EQ(Cuesta("A1"), std::make_pair(0LL, QString("10.5")));
    // A write of this connection, to any table, is read back.
    cn->Execute("UPDATE ART SET PRECIO = 12 WHERE CODIGO = 'E5'");
    EXPECT_EQ(Cuesta("A1"), std::make_pair(1LL, QString("11")));
    EXPECT_EQ(Cuesta("E5"), std::make_pair(1LL, QString("12")));
    // A transaction that begins reads again, and so does what follows its end.
    otra.Execute("UPDATE ART SET PRECIO = 13 WHERE CODIGO = 'A1'");
    cn->Execute("BEGIN TRANSACTION");
    EXPECT_EQ(Cuesta("A1").second, "13");
    EXPECT_EQ(Cuesta("A1").first, 0);
    cn->Execute("COMMIT TRANSACTION");
    EXPECT_EQ(Cuesta("A1").first, 1);
    // The clock is asked each time.
    EXPECT_EQ(reloj(), relojFuera);
}

TEST_P(ReadsOnceTest, OutsideAScopeEveryReadGoesToTheEngine) {
    {
        ado::Connection::ReadsOnce unaVez(*cn);
        Precio("A1");
    }
    ado::Connection otra;
    otra.Open(ConnText());
    otra.Execute("UPDATE ART SET PRECIO = 20 WHERE CODIGO = 'A1'");
    EXPECT_EQ(Cuesta("A1"), std::make_pair(1LL, QString("20")));
    EXPECT_EQ(Cuesta("A1"), std::make_pair(1LL, QString("20")));
}

TEST_P(ReadsOnceTest, ATaskReadsWhatItAskedLastTimeInOneExchangeWithCurrentAnswers) {
    const QStringList codigos{"A1", "  B2", "c3", "D4"};
    const auto tarea = [&](const QString& insertado) {
        ado::Connection::ReadsOnce unaVez(*cn, "tarea");
        std::vector<std::pair<long long, QString>> lecturas;
        for (const QString& c : codigos) lecturas.push_back(Cuesta(c));
        cn->Execute("INSERT INTO MOV (CODIGO, CANT) VALUES ('A1', 1)");
        // Between this write and the end: a stretch of its own.
        const long long antes = cn->RoundTrips();
        lecturas.emplace_back(0, Value("SELECT COUNT(*) FROM MOV WHERE CODIGO = '" + insertado + "'").toString());
        lecturas.back().first = cn->RoundTrips() - antes;
        lecturas.push_back(Cuesta("E5"));
        return lecturas;
    };
    tarea("A1");
    ado::Connection otra;
    otra.Open(ConnText());
    otra.Execute("UPDATE ART SET PRECIO = 30 WHERE CODIGO = 'c3'");
    otra.Execute("INSERT INTO MOV (CODIGO, CANT) VALUES ('A1', 1)");
    const auto lecturas = tarea("A1");
    ASSERT_EQ(lecturas.size(), 6u);
    EXPECT_EQ(lecturas[2].second, "30") << "read ahead when the scope asked, not when the last one did";
    EXPECT_EQ(lecturas[4].second, "3");
    EXPECT_EQ(lecturas[5].second, "5");
    long long viajes = 0;
    for (const auto& l : lecturas) viajes += l.first;
    // SQLite runs one statement at a time: each read is its own.
    EXPECT_EQ(viajes, Pg() ? 2 : 6);
    EXPECT_EQ(lecturas[0].first, 1);
    EXPECT_EQ(lecturas[4].first, 1);
}

TEST_P(ReadsOnceTest, AReadAheadThatFailsIsReportedByItsOwnRun) {
    ado::Connection::ReadsOnce unaVez(*cn);
    cn->ReadAhead({"SELECT PRECIO FROM ART WHERE CODIGO = 'A1'", "SELECT NADA FROM ART", "SELECT 1 FROM MOV"});
    EXPECT_EQ(cn->ErrorsList().Count(), 0);
    EXPECT_EQ(Precio("A1"), "10.5");
    EXPECT_EQ(FirstNative("SELECT NADA FROM ART"), 207);
    // Anything but single SELECTs is not read ahead.
    cn->ReadAhead({"SELECT 1 FROM MOV", "DELETE FROM MOV"});
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ART").toInt(), 5);
    cn->Execute("INSERT INTO MOV (CODIGO, CANT) VALUES ('A1', 1)");
    cn->ReadAhead({"SELECT COUNT(*) FROM MOV", "SELECT 1; DELETE FROM MOV"});
    EXPECT_EQ(Value("SELECT COUNT(*) FROM MOV").toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, ReadsOnceTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
