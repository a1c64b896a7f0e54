// The test-only fault switch: one statement of the next transaction (or its COMMIT) fails as the
// engine would report it, with the server's batch rules; and the embedded engine's commits are
// durable (synchronous=FULL).
#include "DbFixture.h"
#include "platform/db/AdoImpl.h"

TEST_F(DbTest, TheEmbeddedEngineCommitsToDisk) {
    ado::sql::RunResult r = cn->impl()->backend->Run("PRAGMA synchronous", {}, true);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.rows.rows.size(), 1u);
    EXPECT_EQ(r.rows.rows[0][0].toInt(), 2);   // FULL
}

#ifdef KR_FAULT_INJECTION
namespace {
const char* kBatch =
    "BEGIN TRANSACTION \r\n\r\nINSERT INTO ART (CODIGO) VALUES ('F6')\r\nINSERT INTO ART (CODIGO) VALUES ('G7')\r\n"
    "INSERT INTO ART (CODIGO) VALUES ('H8')\r\n";
}

TEST_P(EngineTest, AFaultAtAStatementFollowsTheServersBatchRules) {
    struct Case {
        int statement;
        long native;
        QList<long> errors;
        QStringList left;   // codes above E5 inside the transaction afterwards
    } cases[] = {
        {2, 2627, {2627}, {"F6", "H8"}},   // undone alone, the batch goes on
        {1, 8152, {8152}, {"G7", "H8"}},
        {3, 547, {547}, {"F6", "G7"}},
        {2, 208, {208}, {"F6"}},           // stops the batch there
        {1, 102, {102}, {}},
    };
    for (const auto& c : cases) {
        ado::testing::Arm(*cn, {c.statement, c.native});
        cn->Execute("SELECT COUNT(*) FROM ART");   // no transaction open: not counted
        EXPECT_EQ(Natives(*cn, kBatch), c.errors) << c.native;
        EXPECT_FALSE(ado::testing::Armed(*cn));
        EXPECT_EQ(Value("SELECT @@TRANCOUNT").toInt(), 1);
        EXPECT_EQ(Column("SELECT CODIGO FROM ART WHERE CODIGO > 'E5' ORDER BY CODIGO"), c.left) << c.native;
        cn->Execute("ROLLBACK TRANSACTION");
        // Disarmed: the same batch runs whole.
        EXPECT_EQ(Natives(*cn, kBatch), QList<long>{});
        cn->Execute("ROLLBACK TRANSACTION");
    }
}

TEST_P(EngineTest, AFailedCommitLeavesTheTransactionOpen) {
    ado::testing::Arm(*cn, {0, 547});
    EXPECT_EQ(Natives(*cn, kBatch), QList<long>{});   // a fault at the commit: the statements run
    EXPECT_EQ(Natives(*cn, "COMMIT TRANSACTION"), QList<long>{547});
    EXPECT_EQ(Value("SELECT @@TRANCOUNT").toInt(), 1);
    ado::Connection other;
    other.Open(ConnText());
    cn->Execute("ROLLBACK TRANSACTION");
    EXPECT_EQ(other.Execute("SELECT COUNT(*) FROM ART")->Fields(0).Value.toInt(), 5);
    // The COMMIT inside the batch is counted as its statement too.
    ado::testing::Arm(*cn, {4, 2627});
    EXPECT_EQ(Natives(*cn, QString(kBatch) + "COMMIT TRANSACTION"), QList<long>{2627});
    EXPECT_EQ(Value("SELECT @@TRANCOUNT").toInt(), 1);
    cn->Execute("ROLLBACK TRANSACTION");
}

TEST_P(EngineTest, ALostConnectionTakesTheOpenTransactionWithIt) {
    for (int at : {2, 0}) {
        if (cn->State() != ado::adStateOpen) cn->Open(ConnText());
        ado::testing::Arm(*cn, {at, ado::adErrConnectionLost});
        QList<long> errors = Natives(*cn, kBatch);
        if (at == 0) errors = Natives(*cn, "COMMIT TRANSACTION");
        EXPECT_EQ(errors, QList<long>{3709});
        EXPECT_EQ(cn->State(), ado::adStateClosed);
        EXPECT_THROW(cn->Execute("SELECT 1"), vb::VbError);
        ado::Connection other;
        other.Open(ConnText());
        EXPECT_EQ(other.Execute("SELECT COUNT(*) FROM ART")->Fields(0).Value.toInt(), 5);
    }
}

#endif

#ifdef KR_FAULT_INJECTION
// A COMMIT that goes with its batch meets a fault as one written after it: refused, it leaves the
// transaction open; lost on its way or after it was carried out, it is in doubt, and the server
// holds what it did.
TEST_P(EngineTest, ACommitWithItsBatchTellsWhetherItWasCarriedOut) {
    using C = ado::Connection::BatchCommit;
    struct Case {
        ado::testing::FaultPlan plan;
        C commit;
        QList<long> errors;
        int stored;   // rows of ART another connection reads afterwards
    } cases[] = {
        {{0, 547}, C::Failed, {547}, 5},
        {{0, ado::adErrConnectionLost}, C::InDoubt, {3709}, 5},
        {{0, ado::adErrConnectionLost, nullptr, true}, C::InDoubt, {3709}, 8},
        {{2, 208}, C::NotSent, {208}, 5},   // the batch stopped: no COMMIT sent
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.errors.value(0));
        if (cn->State() != ado::adStateOpen) cn->Open(ConnText());
        ado::testing::Arm(*cn, c.plan);
        cn->CommitWithNextBatch();
        EXPECT_EQ(Natives(*cn, kBatch), c.errors);
        EXPECT_EQ(cn->LastBatchCommit(), c.commit);
        if (cn->State() == ado::adStateOpen) {
            EXPECT_EQ(Value("SELECT @@TRANCOUNT").toInt(), 1);
            cn->Execute("ROLLBACK TRANSACTION");
        }
        ado::Connection other;
        other.Open(ConnText());
        EXPECT_EQ(other.Execute("SELECT COUNT(*) FROM ART")->Fields(0).Value.toInt(), c.stored);
        other.Execute("DELETE FROM ART WHERE CODIGO > 'E5'");
    }
}
#endif
