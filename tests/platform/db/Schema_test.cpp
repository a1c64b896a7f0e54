// Builds a database from db/schema and db/demo through the data layer and checks the keys the
// program relies on (the voucher key rejects a duplicate with 2627).
#include "platform/db/Ado.h"
#include "platform/vb/VbError.h"
#include "support/TestEnv.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Formats what the connection's error list holds now, one "[number] description" line per entry,
// so it must be called before the next RunBatch, which clears that list.
QString ErrorText(ado::Connection& c) {
    QString text;
    for (const ado::Error& e : c.ErrorsList()) text += QString("[%1] %2\n").arg(e.NativeError).arg(e.Description);
    return text;
}

// Runs a batch and answers the native numbers of the errors it reported.
QList<long> RunBatch(ado::Connection& c, const QString& batch) {
    // Cleared first so that the numbers answered belong to this batch alone, whatever an earlier
    // one left behind.
    c.ErrorsList().Clear();
    try {
        // A refused statement may also surface as a VbError. It is dropped because the answer is
        // read from the error list, which lets a test compare numbers such as {2627} instead of
        // catching.
        c.Execute(batch);
    } catch (const vb::VbError&) {
    }
    QList<long> numbers;
    for (const ado::Error& e : c.ErrorsList()) numbers << e.NativeError;
    return numbers;
}

// GoogleTest builds a new fixture object for each test, so SetUp runs every time and a test loads
// by itself the folders it needs.
class SchemaTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = testenv::TempFolder("schema") + "/prueba.db";
        sqlite3* db = nullptr;
        // SQLite itself makes the empty database file, and its handle is closed again before the
        // data layer opens the same path.
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                                  SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), SQLITE_OK);
        sqlite3_close(db);
        // The string has the form of a SQL Server one, but Database carries the path of the SQLite
        // file just made.
        connection.Open("PROVIDER=SQLOLEDB;Server=(local);Database=" + path + ";");
    }

    // Runs each script as one batch, in name order, so the file names decide what is created
    // first. An empty or missing folder fails instead of passing with nothing run. The ASSERTs
    // leave only this helper; the calling test goes on.
    void RunFolder(const QString& folder) {
        QDir dir(testenv::SourceDir() + "/db/" + folder);
        QStringList files = dir.entryList({"*.sql"}, QDir::Files, QDir::Name);
        ASSERT_FALSE(files.isEmpty()) << folder.toStdString();
        for (const QString& name : files) {
            QFile f(dir.filePath(name));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            QList<long> errors = RunBatch(connection, QString::fromUtf8(f.readAll()));
            EXPECT_TRUE(errors.isEmpty()) << name.toStdString() << "\n" << ErrorText(connection).toStdString();
        }
    }

    QString path;
    ado::Connection connection;
};

TEST_F(SchemaTest, SchemaAndDemoLoadWithoutErrors) {
    RunFolder("schema");
    RunFolder("demo");
    auto rs = connection.Execute("SELECT COUNT(*) AS N FROM V_MA_ARTICULOS");
    EXPECT_EQ(rs->Fields("N").Value.toInt(), 20);
    rs = connection.Execute("SELECT CODIGO FROM V_TA_CPTE WHERE CODIGO = 'FC'");
    ASSERT_FALSE(rs->EOF_());
    // The search for 'FC' finds the row although the stored code is padded to four characters, and
    // the value comes back with its blanks.
    EXPECT_EQ(rs->Fields("CODIGO").Value.toString(), "FC  ");
    // The confidential views show their tables whole.
    rs = connection.Execute("SELECT COUNT(*) AS N FROM SS_MA_CUENTAS");
    auto all = connection.Execute("SELECT COUNT(*) AS N FROM MA_CUENTAS");
    EXPECT_EQ(rs->Fields("N").Value.toInt(), all->Fields("N").Value.toInt());
}

// Loaded into an empty database, without db/schema before it.
TEST_F(SchemaTest, StatisticsSchemaLoads) {
    RunFolder("estadisticas");
    auto rs = connection.Execute("SELECT Valor FROM TA_CONFIGURACION WHERE Clave = 'TimeOut'");
    ASSERT_FALSE(rs->EOF_());
    EXPECT_EQ(rs->Fields("Valor").Value.toString(), "90");
}

TEST_F(SchemaTest, KeysRejectDuplicates) {
    RunFolder("schema");
    const QString cpte = "INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Importe) VALUES ('FC  ', '000100000001A', 0, 10)";
    EXPECT_TRUE(RunBatch(connection, cpte).isEmpty()) << ErrorText(connection).toStdString();
    // The same row again breaks the key; 2627 is SQL Server's number for that, whatever engine is
    // underneath.
    EXPECT_EQ(RunBatch(connection, cpte), QList<long>{2627});
    // Another complement of the same number is a different voucher.
    EXPECT_TRUE(RunBatch(connection, QString(cpte).replace("', 0, 10)", "', 1, 10)")).isEmpty());
    const QString linea = "INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Secuencia, Cantidad) "
                          "VALUES ('FC  ', '000100000001A', 0, '                     1001', 1, 2)";
    EXPECT_TRUE(RunBatch(connection, linea).isEmpty());
    EXPECT_EQ(RunBatch(connection, linea), QList<long>{2627});
    const QString tipo = "INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, SISTEMA) VALUES ('FC  ', 1, 'VENTAS')";
    EXPECT_TRUE(RunBatch(connection, tipo).isEmpty());
    EXPECT_EQ(RunBatch(connection, tipo), QList<long>{2627});
    // Identity columns number the rows in insertion order.
    auto rs = connection.Execute("SELECT Id FROM V_MV_CPTE ORDER BY IdComplemento");
    // The Id of complement 0, which was inserted before complement 1. The check asks only for a
    // greater number, not the next one, so a number used up by the refused duplicate would not
    // matter.
    long first = rs->Fields("Id").Value.toLongLong();
    rs->MoveNext();
    ASSERT_FALSE(rs->EOF_());
    EXPECT_GT(rs->Fields("Id").Value.toLongLong(), first);
    // A required column left out is refused.
    EXPECT_EQ(RunBatch(connection, "INSERT INTO V_MA_ARTICULOS (DESCRIPCION) VALUES ('x')"), QList<long>{515});
}

}  // namespace
