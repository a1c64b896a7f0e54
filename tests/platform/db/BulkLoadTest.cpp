// The backend's bulk path (COPY on the server): rows loaded read back as the same rows an INSERT
// through the layer stores, the indexes it builds after them find them, a failure leaves nothing,
// and inside a transaction they go with it.
#include "DbFixture.h"
#include "platform/db/AdoImpl.h"
#include "platform/db/SqlTokenizer.h"
#include "platform/vb/Currency.h"
#include <QDateTime>

namespace {

ado::sql::Backend& Engine(ado::Connection& cn) { return *cn.impl()->backend; }

// Loads rows (each a list of values for CODIGO, NOMBRE, PRECIO, FECHA, TIPO) into ART.
bool LoadArt(ado::Connection& cn, const std::vector<std::vector<vb::Variant>>& rows, ado::sql::EngineError& error) {
    size_t at = 0;
    return Engine(cn).Load("ART", {"CODIGO", "NOMBRE", "PRECIO", "FECHA", "TIPO"},
                           [&](std::vector<vb::Variant>& row) {
                               if (at == rows.size()) return false;
                               row = rows[at++];
                               return true;
                           },
                           error);
}

}  // namespace

TEST_P(EngineTest, BulkLoadedRowsReadAsInsertedOnes) {
    cn->Execute("CREATE FULLTEXT INDEX ON ART (NOMBRE) KEY INDEX PK_ART");
    const QString odd = "a\tb\nc\rd\\e 'f' Ñandú";   // fits varchar(30)
    cn->Execute("INSERT INTO ART (CODIGO, NOMBRE, PRECIO, FECHA, TIPO) VALUES ('X1', " + ado::sql::QuoteLiteral(odd) +
                ", 12.3456, '05/03/2021 10:30', 'FC')\r\n"
                "INSERT INTO ART (CODIGO, NOMBRE, PRECIO, FECHA, TIPO) VALUES ('X2', NULL, 0, NULL, NULL)");
    ado::sql::EngineError error;
    ASSERT_TRUE(LoadArt(*cn,
                        {{"Y1", odd, QVariant::fromValue(vb::Currency::FromDouble(12.3456)),
                          QDateTime(QDate(2021, 3, 5), QTime(10, 30)), "FC"},
                         {"Y2", vb::Null(), QVariant::fromValue(vb::Currency()), vb::Null(), vb::Null()}},
                        error))
        << error.description.toStdString();
    const QString read = "SELECT NOMBRE, PRECIO, FECHA, TIPO, LEN(TIPO), DATALENGTH(NOMBRE) FROM ART WHERE CODIGO = '%1'";
    for (const auto& [inserted, loaded] : {std::pair{"X1", "Y1"}, std::pair{"X2", "Y2"}}) {
        ado::RecordsetPtr a = cn->Execute(read.arg(inserted)), b = cn->Execute(read.arg(loaded));
        ASSERT_FALSE(a->EOF_());
        ASSERT_FALSE(b->EOF_()) << loaded;
        for (int i = 0; i < a->FieldCount(); ++i) {
            EXPECT_EQ(a->Fields(i).Value.typeId(), b->Fields(i).Value.typeId()) << loaded << " column " << i;
            EXPECT_EQ(a->Fields(i).Value, b->Fields(i).Value) << loaded << " column " << i;
        }
    }
    // The identity went on for the loaded rows too.
    EXPECT_EQ(Value("SELECT COUNT(DISTINCT id) FROM ART").toInt(), 9);
    // The name's index, built after the rows on a table this small, is there again and finds them.
    EXPECT_NE(FirstNative("CREATE INDEX IX_NOMBRE ON ART (NOMBRE)"), 0);
    EXPECT_EQ(Value("SELECT CODIGO FROM ART WHERE NOMBRE = " + ado::sql::QuoteLiteral(odd) + " AND CODIGO LIKE 'Y%'").toString(), "Y1");
    // So does the trigram index of a part of the name.
    EXPECT_EQ(Column("SELECT CODIGO FROM ART WHERE NOMBRE LIKE '%andú%' ORDER BY CODIGO"), QStringList({"c3", "X1", "Y1"}));
}

TEST_P(EngineTest, BulkLoadThatFailsLeavesNothing) {
    ado::sql::EngineError error;
    // The second row repeats the first's key.
    EXPECT_FALSE(LoadArt(*cn, {{"Z1", "uno", 1.0, vb::Null(), vb::Null()}, {"Z1", "dos", 2.0, vb::Null(), vb::Null()}}, error));
    EXPECT_EQ(error.native, 2627) << error.description.toStdString();
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ART WHERE CODIGO = 'Z1'").toInt(), 0);
    // The connection goes on; inside a transaction the load goes with it.
    cn->Execute("BEGIN TRANSACTION");
    ASSERT_TRUE(LoadArt(*cn, {{"Z2", "tres", 3.0, vb::Null(), vb::Null()}}, error)) << error.description.toStdString();
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ART WHERE CODIGO = 'Z2'").toInt(), 1);
    cn->Execute("ROLLBACK TRANSACTION");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ART WHERE CODIGO = 'Z2'").toInt(), 0);
}
