// A batch made ready without running it (Connection::Prepare): its later run, and the runs of
// texts that differ from it only in their literals, translate nothing; nothing is read or
// written; inside a transaction it does nothing; its failures stay out of the error list. Both
// engines.
#include "DbFixture.h"
#include "platform/db/AdoImpl.h"

namespace {

class PrepareTest : public EngineTest {
protected:
    long long Translations() { return cn->impl()->translations; }
    int Count(const QString& where) { return cn->Execute("SELECT COUNT(*) FROM ART WHERE " + where)->Fields(0).Value.toInt(); }
};

// Reads, writes and a conditional statement, made ready with other values than they run with:
// no change, no error, then each runs (with its own values) without a translation of its own.
TEST_P(PrepareTest, AReadyStatementRunsWithoutTranslatingAndPreparingRunsNothing) {
    const QStringList ready{
        "SELECT NOMBRE FROM ART with(nolock) WHERE CODIGO = 'zz' AND NOMBRE LIKE 'x%'",
        "INSERT INTO ART (CODIGO, NOMBRE, PRECIO) VALUES ('P1', 'Preparada', 1)",
        "UPDATE ART SET PRECIO = 99 WHERE CODIGO = 'A1'",
        "IF NOT EXISTS (SELECT * FROM ART WHERE CODIGO = 'P2') INSERT INTO ART (CODIGO, NOMBRE) VALUES ('P2', 'Otra')",
    };
    const long long changes = cn->ChangeCount();
    for (const QString& text : ready) EXPECT_TRUE(cn->Prepare(text)) << qPrintable(text);
    EXPECT_EQ(cn->ChangeCount(), changes);
    EXPECT_EQ(cn->ErrorsList().Count(), 0);
    EXPECT_EQ(Count("CODIGO IN ('P1', 'P2') OR PRECIO = 99"), 0);

    const long long before = Translations();
    EXPECT_EQ(cn->Execute("SELECT NOMBRE FROM ART with(nolock) WHERE CODIGO = 'A1' AND NOMBRE LIKE 'P%'")->Fields(0).Value.toString(),
              "Pera");
    cn->Execute("INSERT INTO ART (CODIGO, NOMBRE, PRECIO) VALUES ('F6', 'Frutilla', 6)");
    cn->Execute("UPDATE ART SET PRECIO = 7 WHERE CODIGO = 'F6'");
    cn->Execute("IF NOT EXISTS (SELECT * FROM ART WHERE CODIGO = 'G7') INSERT INTO ART (CODIGO, NOMBRE) VALUES ('G7', 'Guinda')");
    EXPECT_EQ(Translations(), before);
    EXPECT_EQ(Count("(CODIGO = 'F6' AND PRECIO = 7) OR CODIGO = 'G7'"), 2);
    EXPECT_EQ(Count("CODIGO IN ('P1', 'P2')"), 0);
}

// Inside a transaction nothing is made ahead; a statement that cannot be made ready answers
// false and leaves the error list as the last run left it (its own run reports it, as ever).
TEST_P(PrepareTest, NothingInsideATransactionAndFailuresStayOutOfTheErrorList) {
    cn->BeginTrans();
    const long long before = Translations();
    EXPECT_FALSE(cn->Prepare("SELECT NOMBRE FROM ART WHERE CODIGO = 'A1'"));
    EXPECT_EQ(Translations(), before);
    cn->RollbackTrans();

    EXPECT_THROW(cn->Execute("SELECT * FROM NO_HAY"), vb::VbError);
    ASSERT_EQ(cn->ErrorsList().Count(), 1);
    const long native = cn->ErrorsList().Item(0).NativeError;
    EXPECT_FALSE(cn->Prepare("SELECT * FROM TAMPOCO_HAY WHERE X = 1"));
    EXPECT_FALSE(cn->Prepare("SELECT FROM WHERE"));
    ASSERT_EQ(cn->ErrorsList().Count(), 1);
    EXPECT_EQ(cn->ErrorsList().Item(0).NativeError, native);
    try {
        cn->Execute("SELECT * FROM TAMPOCO_HAY WHERE X = 2");
        ADD_FAILURE() << "a missing table runs";
    } catch (const vb::VbError&) {
        EXPECT_EQ(cn->ErrorsList().Item(0).NativeError, 208);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, PrepareTest, ::testing::Bool(), testdb::NombreMotor);

}  // namespace
