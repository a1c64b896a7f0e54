// Loads db/schema, db/demo and db/estadisticas through the data layer on each engine and checks
// the keys the program relies on (the voucher key rejects a duplicate with 2627).
#include "SchemaEngineFixture.h"

namespace {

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

TEST_P(SchemaEngineTest, KeysRejectDuplicates) {
    RunFolder("schema");
    const QString cpte = "INSERT INTO V_MV_CPTE (TC, IdComprobante, IdComplemento, Importe) VALUES ('FC  ', '000100000001A', 0, 10)";
    EXPECT_TRUE(RunBatch(cpte).isEmpty()) << ErrorText().toStdString();
    EXPECT_EQ(RunBatch(cpte), QList<long>{2627});
    // Another complement of the same number is a different voucher.
    EXPECT_TRUE(RunBatch(QString(cpte).replace("', 0, 10)", "', 1, 10)")).isEmpty());
    const QString linea = "INSERT INTO V_MV_CPTEINSUMOS (TC, IdComprobante, IdComplemento, IdArticulo, Secuencia, Cantidad) "
                          "VALUES ('FC  ', '000100000001A', 0, '                     1001', 1, 2)";
    EXPECT_TRUE(RunBatch(linea).isEmpty());
    EXPECT_EQ(RunBatch(linea), QList<long>{2627});
    const QString tipo = "INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, SISTEMA) VALUES ('FC  ', 1, 'VENTAS')";
    EXPECT_TRUE(RunBatch(tipo).isEmpty());
    EXPECT_EQ(RunBatch(tipo), QList<long>{2627});
    // Identity columns number the rows in insertion order.
    auto rs = cn->Execute("SELECT Id FROM V_MV_CPTE ORDER BY IdComplemento");
    long first = rs->Fields("Id").Value.toLongLong();
    rs->MoveNext();
    ASSERT_FALSE(rs->EOF_());
    EXPECT_GT(rs->Fields("Id").Value.toLongLong(), first);
    // A required column left out is refused.
    EXPECT_EQ(RunBatch("INSERT INTO V_MA_ARTICULOS (DESCRIPCION) VALUES ('x')"), QList<long>{515});
}

INSTANTIATE_TEST_SUITE_P(Engines, SchemaEngineTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "PostgreSQL" : "SQLite"; });

}  // namespace
