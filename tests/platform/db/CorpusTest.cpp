// Runs every statement text of the corpus file through the layer on a database made from the
// schema and the demo shop, on each engine: none may fail translation (syntax, unknown function, column or table,
// or a construct the layer does not know). Each entry runs in a transaction rolled back afterwards.
#include "SchemaEngineFixture.h"
#include <QRegularExpression>

namespace {

struct Entry { QString text; long expect = 0; };

std::vector<Entry> ReadCorpus(const QString& path) {
    QFile f(path);
    std::vector<Entry> out;
    if (!f.open(QIODevice::ReadOnly)) return out;
    static const QRegularExpression expect("^-- expect (\\d+)\\s*$");
    Entry e;
    bool header = true;
    auto flush = [&] {
        if (!e.text.trimmed().isEmpty()) out.push_back(e);
        e = Entry{};
    };
    for (const QString& line : QString::fromUtf8(f.readAll()).split('\n')) {
        if (line.trimmed() == "----") { header = false; flush(); continue; }
        if (header && line.startsWith("--")) continue;
        header = false;
        auto m = expect.match(line);
        if (m.hasMatch()) { e.expect = m.captured(1).toLong(); continue; }
        e.text += line + "\n";
    }
    flush();
    return out;
}

// Results that only say the data did not fit (writes against the demo rows), not a fault of the layer.
bool Acceptable(long native) {
    switch (native) {
    case 2627: case 2601: case 547: case 515: case 8152: case 2705: case 2714: return true;
    default: return false;
    }
}

}  // namespace

class CorpusTest : public SchemaEngineTest {
protected:
    CorpusTest() { precarga = Precarga::EsquemaYDemo; }
};

TEST_P(CorpusTest, EveryStatementTextRunsThroughTheLayer) {
    ASSERT_FALSE(HasFailure());
    ado::Connection& cn = *this->cn;

    std::vector<Entry> corpus = ReadCorpus(testenv::SourceDir() + "/tests/platform/db/corpus/statements.sql");
    ASSERT_GT(corpus.size(), 50u);
    for (const Entry& e : corpus) {
        cn.Execute("BEGIN TRANSACTION");
        ado::Connection::BatchOutput out;
        cn.ExecuteAll(e.text, out);
        QList<long> natives;
        QString errors;
        for (const ado::Error& err : cn.ErrorsList()) {
            natives << err.NativeError;
            errors += QString("[%1] %2\n").arg(err.NativeError).arg(err.Description);
        }
        cn.ErrorsList().Clear();
        try {
            cn.Execute("IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION");
        } catch (const vb::VbError& x) {
            ADD_FAILURE() << "rollback failed: " << x.Description.toStdString();
        }
        if (e.expect) {
            EXPECT_TRUE(natives.value(0) == e.expect) << e.text.toStdString() << "expected " << e.expect << ", got\n"
                                                      << errors.toStdString();
            continue;
        }
        bool ok = true;
        for (long n : natives) ok = ok && Acceptable(n);
        EXPECT_TRUE(ok) << e.text.toStdString() << errors.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, CorpusTest, ::testing::Bool(), testdb::NombreMotor);
