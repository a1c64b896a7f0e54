// Loads db/schema and db/demo through the data layer on each engine and checks that the
// voucher key still rejects a duplicate with 2627 there.
#include "DbFixture.h"
#include "platform/vb/VbError.h"
#include <QDir>
#include <QFile>

namespace {

class SchemaEngineTest : public EngineTest {
protected:
    QString ErrorText() {
        QString text;
        for (const ado::Error& e : cn->ErrorsList()) text += QString("[%1] %2\n").arg(e.NativeError).arg(e.Description);
        return text;
    }
    QList<long> RunBatch(const QString& batch) {
        cn->ErrorsList().Clear();
        try {
            cn->Execute(batch);
        } catch (const vb::VbError&) {
        }
        QList<long> numbers;
        for (const ado::Error& e : cn->ErrorsList()) numbers << e.NativeError;
        return numbers;
    }
    void RunFolder(const QString& folder) {
        QDir dir(testenv::SourceDir() + "/db/" + folder);
        QStringList files = dir.entryList({"*.sql"}, QDir::Files, QDir::Name);
        ASSERT_FALSE(files.isEmpty()) << folder.toStdString();
        for (const QString& name : files) {
            QFile f(dir.filePath(name));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            QList<long> errors = RunBatch(QString::fromUtf8(f.readAll()));
            EXPECT_TRUE(errors.isEmpty()) << name.toStdString() << "\n" << ErrorText().toStdString();
        }
    }
};

TEST_P(SchemaEngineTest, SchemaAndDemoLoadAndVoucherKeyHolds) {
    RunFolder("schema");
    RunFolder("demo");
    EXPECT_EQ(Value("SELECT COUNT(*) AS N FROM V_MA_ARTICULOS").toInt(), 20);
    EXPECT_EQ(Value("SELECT CODIGO FROM V_TA_CPTE WHERE CODIGO = 'FC'").toString(), "FC  ");
    EXPECT_EQ(Value("SELECT COUNT(*) AS N FROM SS_MA_CUENTAS").toInt(), Value("SELECT COUNT(*) AS N FROM MA_CUENTAS").toInt());
    const QString cpte = "INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Importe) "
                         "VALUES ('XX  ', '999900000001A', 0, 10)";
    EXPECT_TRUE(RunBatch(cpte).isEmpty()) << ErrorText().toStdString();
    EXPECT_EQ(RunBatch(cpte), QList<long>{2627});
}

TEST_P(SchemaEngineTest, StatisticsSchemaLoads) {
    RunFolder("estadisticas");
    EXPECT_EQ(Value("SELECT Valor FROM TA_CONFIGURACION WHERE Clave = 'TimeOut'").toString(), "90");
}

INSTANTIATE_TEST_SUITE_P(Engines, SchemaEngineTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "PostgreSQL" : "SQLite"; });

}  // namespace
