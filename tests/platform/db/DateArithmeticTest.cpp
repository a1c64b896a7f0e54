// Datetime arithmetic with "+" and "-", SQL Server's "alias = expression" in a select list and
// writes through a view, answered alike on every engine.
#include "SchemaEngineFixture.h"
#include <QDateTime>

namespace {

struct ArithmeticCase {
    const char* expr;
    const char* expected;   // the value as text; "" for NULL
};

// ART's row A1 is dated 2021-03-05 and priced 10.5.
const ArithmeticCase kArithmetic[] = {
    {"CONVERT(varchar(23), FECHA + 1, 121)", "2021-03-06 00:00:00.000"},
    {"CONVERT(varchar(23), FECHA - 5, 121)", "2021-02-28 00:00:00.000"},
    {"CONVERT(varchar(23), 2 + FECHA, 121)", "2021-03-07 00:00:00.000"},
    {"CONVERT(varchar(23), FECHA + 1 - 3, 121)", "2021-03-03 00:00:00.000"},
    // A fraction of a day is hours; a money column counts days too.
    {"CONVERT(varchar(23), FECHA + 0.5, 121)", "2021-03-05 12:00:00.000"},
    {"CONVERT(varchar(23), FECHA - 1.25, 121)", "2021-03-03 18:00:00.000"},
    {"CONVERT(varchar(23), FECHA + PRECIO, 121)", "2021-03-15 12:00:00.000"},
    // The end of a month: the first of the next one less a day.
    {"CONVERT(varchar(10), DATEADD(m, 1, FECHA) - 5, 103)", "31/03/2021"},
    // A datetime less another is the difference counted from 1900-01-01; a text beside a
    // datetime is read as one.
    {"CONVERT(varchar(23), FECHA - '2021-03-01', 121)", "1900-01-05 00:00:00.000"},
    {"CONVERT(varchar(23), FECHA - CONVERT(datetime, '2021-03-06 06:00'), 121)", "1899-12-30 18:00:00.000"},
    {"DATEDIFF(d, 0, FECHA - '01/03/2021')", "4"},
    {"CONVERT(varchar(23), FECHA + NULL, 121)", ""},
    {"DATEDIFF(d, GETDATE() - 30, GETDATE())", "30"},
    {"DATEDIFF(hh, GETDATE() - 1.5, GETDATE() + 0.25)", "42"},
};

TEST_P(EngineTest, DatetimePlusOrMinusDaysAnswersAsTheServer) {
    for (const auto& c : kArithmetic) {
        const QString sql = QString("SELECT %1 FROM ART WHERE CODIGO = 'A1'").arg(c.expr);
        QVariant v;
        try {
            v = Value(sql);
        } catch (const vb::VbError&) {
            ADD_FAILURE() << sql.toStdString() << ": "
                          << (cn->ErrorsList().Count() ? cn->ErrorsList().Item(0).Description.toStdString() : "");
            continue;
        }
        // A text in the stored date form may come back as a date; compare it in that form.
        const QString got = vb::IsNull(v) ? QString()
                            : v.typeId() == QMetaType::QDateTime ? v.toDateTime().toString("yyyy-MM-dd HH:mm:ss.zzz")
                                                                 : v.toString();
        EXPECT_EQ(got.toStdString(), c.expected) << sql.toStdString();
    }
}

// The shapes in conditions and in an assignment, and a text beside a datetime that is no date.
TEST_P(EngineTest, DateArithmeticInConditionsAndUpdates) {
    EXPECT_EQ(Column("SELECT CODIGO FROM ART WHERE FECHA >= GETDATE() - 30"), QStringList{});
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ART WHERE FECHA < GETDATE() - 30").toInt(), 4);
    EXPECT_EQ(Column("SELECT CODIGO FROM ART WHERE FECHA + 1 >= '06/03/2021' AND FECHA - 1 <= '05/03/2021 10:00' "
                     "ORDER BY CODIGO"),
              (QStringList{"A1", "c3"}));
    cn->Execute("UPDATE ART SET FECHA = FECHA + 30 WHERE CODIGO = 'A1'");
    EXPECT_EQ(Value("SELECT CONVERT(varchar(10), FECHA, 103) FROM ART WHERE CODIGO = 'A1'").toString(), "04/04/2021");
    EXPECT_EQ(FirstNative("SELECT FECHA - 'mañana' FROM ART"), 241);
}

// "alias = expression" names the column and never compares, also where the alias is a column's name.
TEST_P(EngineTest, SelectListAliasFormNamesTheColumn) {
    struct Case { const char* sql; const char* name; const char* value; };
    const Case cases[] = {
        {"SELECT Total = PRECIO * 2, NOMBRE FROM ART WHERE CODIGO = 'A1'", "Total", "21"},
        {"SELECT NOMBRE = CODIGO FROM ART WHERE CODIGO = 'A1'", "NOMBRE", "A1"},
        {"SELECT DISTINCT TOP 1 [Nombre Art] = NOMBRE FROM ART WHERE CODIGO = 'A1'", "Nombre Art", "Pera"},
        {"SELECT n FROM (SELECT n = COUNT(*) FROM ART) AS x", "n", "5"},
        {"SELECT Hasta = CONVERT(varchar(10), FECHA + 1, 103) FROM ART WHERE CODIGO = 'A1'", "Hasta", "06/03/2021"},
    };
    for (const Case& c : cases) {
        ado::RecordsetPtr rs = cn->Execute(c.sql);
        ASSERT_FALSE(rs->EOF_()) << c.sql;
        EXPECT_EQ(rs->Fields(0).Name.toStdString(), c.name) << c.sql;
        EXPECT_EQ(rs->Fields(0).Value.toString().toStdString(), c.value) << c.sql;
    }
}

// A write to a view over two tables is refused with 4405 and writes nothing.
TEST_P(EngineTest, WriteThroughAViewOfSeveralTablesIsRefused) {
    cn->Execute("INSERT INTO MOV (CODIGO, CANT) VALUES ('A1', 3)\r\n"
                "CREATE VIEW V_ARTMOV AS SELECT a.CODIGO, a.NOMBRE, m.CANT FROM ART a INNER JOIN MOV m ON m.CODIGO = a.CODIGO");
    const char* writes[] = {
        "UPDATE V_ARTMOV SET NOMBRE = 'x' WHERE CODIGO = 'A1'",
        "UPDATE dbo.V_ARTMOV SET CANT = 4",
        "UPDATE v SET NOMBRE = 'x' FROM V_ARTMOV v WHERE v.CANT = 3",
        "INSERT INTO V_ARTMOV (CODIGO, NOMBRE) VALUES ('Z9', 'x')",
        "INSERT V_ARTMOV (CODIGO, NOMBRE, CANT) SELECT CODIGO, NOMBRE, 1 FROM ART",
        "DELETE FROM V_ARTMOV WHERE CODIGO = 'A1'",
        "DELETE V_ARTMOV",
        "DELETE v FROM V_ARTMOV v WHERE v.CANT = 3",
    };
    for (const char* sql : writes) {
        EXPECT_EQ(Natives(*cn, sql), QList<long>{4405}) << sql;
        EXPECT_EQ(cn->ErrorsList().Item(0).Description.toStdString(),
                  "View or function 'V_ARTMOV' is not updatable because the modification affects multiple base tables.")
            << sql;
    }
    EXPECT_EQ(Value("SELECT NOMBRE FROM ART WHERE CODIGO = 'A1'").toString(), "Pera");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ART").toInt(), 5);
    EXPECT_EQ(Value("SELECT SUM(CANT) FROM MOV").toInt(), 3);
}

// A view that shows one table whole is written through to that table, also through a view of it;
// one with a condition is refused rather than written without it.
TEST_P(EngineTest, WriteThroughAViewOfOneWholeTableReachesTheTable) {
    cn->Execute("CREATE VIEW V_ART AS SELECT * FROM ART\r\n"
                "CREATE VIEW V_ART2 AS SELECT * FROM V_ART\r\n"
                "CREATE VIEW V_CARO AS SELECT * FROM ART WHERE PRECIO > 5");
    cn->Execute("UPDATE V_ART SET NOMBRE = 'Pera roja' WHERE V_ART.CODIGO = 'A1'");
    cn->Execute("INSERT INTO V_ART2 (CODIGO, NOMBRE, PRECIO) VALUES ('Z9', 'Uva', 7)");
    cn->Execute("UPDATE a SET PRECIO = 8 FROM V_ART2 a WHERE a.CODIGO = 'Z9'");
    EXPECT_EQ(Value("SELECT NOMBRE FROM ART WHERE CODIGO = 'A1'").toString(), "Pera roja");
    EXPECT_EQ(Value("SELECT PRECIO FROM ART WHERE CODIGO = 'Z9'").toDouble(), 8);
    cn->Execute("DELETE FROM V_ART WHERE CODIGO = 'Z9'");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ART").toInt(), 5);
    EXPECT_EQ(Natives(*cn, "UPDATE V_CARO SET PRECIO = 0"), QList<long>{4405});
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ART WHERE PRECIO = 0").toInt(), 0);
}

// The articles-with-stock view of the shop's schema refuses a write the same way.
TEST_P(SchemaEngineTest, ArticlesWithStockViewRefusesWrites) {
    CargaDesdePlantilla(Precarga::EsquemaYDemo);
    ASSERT_FALSE(HasFatalFailure());
    const QString where = " WHERE IDARTICULO = '                     1001'";
    EXPECT_EQ(RunBatch("UPDATE STK_MA_ARTICULOS SET STOCK = 0" + where), QList<long>{4405});
    EXPECT_EQ(RunBatch("DELETE FROM STK_MA_ARTICULOS" + where), QList<long>{4405});
    EXPECT_EQ(RunBatch("INSERT INTO STK_MA_ARTICULOS (IDARTICULO, Deposito, Stock) VALUES ('x', '   1', 1)"), QList<long>{4405});
    EXPECT_EQ(cn->ErrorsList().Item(0).Description.toStdString(),
              "View or function 'STK_MA_ARTICULOS' is not updatable because the modification affects multiple base tables.");
}

}  // namespace
