// Values handed to the layer with the batch for its "?" markers: bound as they are, never read
// back out of the text, on both engines.
#include "DbFixture.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Variant.h"
#include <QDateTime>

namespace {
using vb::Currency;
using Values = std::vector<vb::Variant>;

QVariant Cur(const char* text) { return QVariant::fromValue(Currency::Parse(QString::fromLatin1(text))); }

class BoundTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (IsSkipped()) return;
        cn->Execute("CREATE TABLE NOTA (ID int NOT NULL PRIMARY KEY, TEXTO text NULL, CORTO varchar(10) NULL, "
                    "IMPORTE money NULL, CANT numeric(18,4) NULL, FECHA datetime NULL, ACTIVO bit NULL)");
    }
    // The row of NOTA with this id, each column as the layer reads it.
    std::vector<QVariant> Row(int id) {
        ado::RecordsetPtr rs = cn->Execute("SELECT TEXTO, CORTO, IMPORTE, CANT, FECHA, ACTIVO FROM NOTA WHERE ID = ?", {id});
        std::vector<QVariant> out;
        if (rs->EOF_()) return out;
        for (int i = 0; i < rs->FieldCount(); ++i) out.push_back(rs->Fields(i).Value);
        return out;
    }
};

// Texts with apostrophes, markers and comment marks inside, a long text, NULL, dates, Currency
// and Booleans go in bound and come back as they went; the same statement run again with values
// of other kinds (NULL where a text was) takes those.
TEST_P(BoundTest, ValuesGoInAndComeBackAsGiven) {
    const QString largo = QString("O'Brien -- ? /* ' ").repeated(600);   // 10 800 characters
    const QDateTime hora(QDate(2026, 12, 20), QTime(13, 45, 10, 250));
    const QString insert = "INSERT INTO NOTA (ID, TEXTO, CORTO, IMPORTE, CANT, FECHA, ACTIVO) VALUES (?, ?, ?, ?, ?, ?, ?)";
    struct Case { Values values; } cases[] = {
        {{1, largo, "it's ?", Cur("1234.5678"), 2.5, hora, true}},
        {{2, vb::Null(), QString(), Cur("-0.0001"), -3, QDate(1999, 1, 31), false}},
        {{3, "'", vb::Null(), vb::Null(), vb::Null(), vb::Null(), vb::Null()}},
        {{4, QString::fromUtf8("Ñandú"), "x", Cur("7"), 10, QDateTime(QDate(2000, 2, 29), QTime(0, 0)), 1}},
        {{5, "a", "b", Cur("-12.5"), 0, hora, false}},
        {{6, "a", "b", Cur("99999999999.9999"), 0, hora, false}},
        {{7, "a", "b", Cur("-100000000000.0001"), 0, hora, false}},
    };
    for (const Case& c : cases) {
        long affected = 0;
        cn->Execute(insert, c.values, &affected);
        EXPECT_EQ(affected, 1);
        const std::vector<QVariant> row = Row(c.values[0].toInt());
        ASSERT_EQ(row.size(), 6u) << c.values[0].toInt();
        for (size_t i = 0; i < row.size(); ++i) {
            const QVariant& want = c.values[i + 1];
            const QVariant& got = row[i];
            SCOPED_TRACE(testing::Message() << "row " << c.values[0].toInt() << " column " << i);
            if (vb::IsNull(want)) {
                EXPECT_TRUE(vb::IsNull(got));
            } else if (want.userType() == qMetaTypeId<Currency>()) {
                EXPECT_EQ(got.value<Currency>().Raw(), want.value<Currency>().Raw());
            } else if (want.typeId() == QMetaType::QDate) {
                EXPECT_EQ(got.toDateTime(), want.toDate().startOfDay());
            } else if (want.typeId() == QMetaType::QDateTime) {
                EXPECT_EQ(got.toDateTime(), want.toDateTime());
            } else if (want.typeId() == QMetaType::Bool) {
                EXPECT_EQ(got.toBool(), want.toBool());
            } else if (want.typeId() == QMetaType::QString) {
                EXPECT_EQ(got.toString(), want.toString());
            } else {
                EXPECT_DOUBLE_EQ(got.toDouble(), want.toDouble());
            }
        }
    }
    // Bound values in conditions: a date against a datetime column, a sign before a marker.
    ado::RecordsetPtr rs = cn->Execute("SELECT COUNT(*) FROM NOTA WHERE FECHA >= ? AND IMPORTE > -? AND (TEXTO LIKE ? OR CORTO = ?)",
                                       {QDate(2000, 1, 1), Cur("1"), "%?%", "x"});
    EXPECT_EQ(rs->Fields(0).Value.toInt(), 2);   // rows 1 (its text holds a "?") and 4
    rs = cn->Execute("SELECT ID FROM NOTA WHERE CORTO = ? ORDER BY ID", {"it's ?"});
    EXPECT_EQ(rs->Fields(0).Value.toInt(), 1);
}

// A batch of several statements inside a transaction (as a save sends them), values counted
// across its statements in order; then the same text with other values.
TEST_P(BoundTest, ABatchsMarkersCountAcrossItsStatements) {
    const QString batch =
        "BEGIN TRANSACTION\r\n"
        "INSERT INTO NOTA (ID, CORTO, IMPORTE) VALUES (?, ?, ?)\r\n"
        "INSERT INTO NOTA (ID, CORTO, IMPORTE) VALUES (?, 'fijo', ?)\r\n"
        "UPDATE NOTA SET IMPORTE = IMPORTE + ? WHERE ID IN (?, ?)\r\n"
        "COMMIT TRANSACTION";
    cn->Execute(batch, {10, "a'b", Cur("1.25"), 11, Cur("2"), Cur("0.5"), 10, 11});
    cn->Execute(batch, {20, vb::Null(), Cur("3"), 21, vb::Null(), Cur("1"), 20, 99});
    ado::RecordsetPtr rs = cn->Execute("SELECT ID, CORTO, IMPORTE FROM NOTA ORDER BY ID");
    struct Want { int id; QString corto; bool nulo; const char* importe; } want[] = {
        {10, "a'b", false, "1.75"}, {11, "fijo", false, "2.5"}, {20, "", true, "4"}, {21, "fijo", false, ""}};
    for (const Want& w : want) {
        ASSERT_FALSE(rs->EOF_());
        EXPECT_EQ(rs->Fields(0).Value.toInt(), w.id);
        EXPECT_EQ(vb::IsNull(rs->Fields(1).Value), w.nulo) << w.id;
        if (!w.nulo) {
            EXPECT_EQ(rs->Fields(1).Value.toString(), w.corto);
        }
        if (*w.importe) {
            EXPECT_EQ(rs->Fields(2).Value.value<Currency>().Raw(), Currency::Parse(w.importe).Raw()) << w.id;
        } else {
            EXPECT_TRUE(vb::IsNull(rs->Fields(2).Value)) << w.id;
        }
        rs->MoveNext();
    }
    EXPECT_TRUE(rs->EOF_());
}

// Texts that turn from plain letters to others part way, or hold a NUL, the empty text and whole
// numbers at 64-bit extremes, several statements' values sent together in one transaction: each
// value comes back as it went, beside its neighbours.
TEST_P(BoundTest, MixedValuesOfSeveralStatementsKeepTheirOwn) {
    cn->Execute("CREATE TABLE GRANDE (ID int NOT NULL PRIMARY KEY, N bigint NULL, T varchar(40) NULL)");
    const QString nul = QString("a") + QChar(0) + "b";
    struct Case { int id; vb::Variant n; QString t; } cases[] = {
        {1, Q_INT64_C(9223372036854775807), QString::fromUtf8("cafe con leche, año ñandú")},
        {2, Q_INT64_C(-9223372036854775807) - 1, nul},
        {3, 0, ""},
        {4, -1, QString::fromUtf8("€") + QString("x").repeated(30)},
        {5, 2147483648LL, "plain"},
    };
    QString batch = "BEGIN TRANSACTION\r\n";
    Values values;
    for (const Case& c : cases) {
        batch += "INSERT INTO GRANDE (ID, N, T) VALUES (?, ?, ?)\r\n";
        values.insert(values.end(), {c.id, c.n, c.t});
    }
    cn->Execute(batch + "COMMIT TRANSACTION", values);
    for (const Case& c : cases) {
        ado::RecordsetPtr rs = cn->Execute("SELECT N, T FROM GRANDE WHERE ID = ?", {c.id});
        ASSERT_FALSE(rs->EOF_()) << c.id;
        EXPECT_EQ(rs->Fields(0).Value.toLongLong(), c.n.toLongLong()) << c.id;
        EXPECT_EQ(rs->Fields(1).Value.toString(), c.t) << c.id;
        EXPECT_FALSE(vb::IsNull(rs->Fields(1).Value)) << c.id;
    }
    EXPECT_EQ(Value("SELECT COUNT(*) FROM GRANDE WHERE T = ''").toInt(), 1);
}

// Too few or too many values, a value of a type no engine takes, and a "?" without values.
TEST_P(BoundTest, MarkersAndValuesMustMatch) {
    const auto number = [&](const QString& sql, const Values& values) -> long {
        try {
            cn->Execute(sql, values);
        } catch (const vb::VbError& e) {
            return e.Number;
        }
        return 0;
    };
    EXPECT_EQ(number("SELECT ? + ?", {1}), ado::DB_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(number("SELECT ?", {1, 2}), ado::DB_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(number("SELECT ?", {QByteArray("x")}), ado::DB_E_CANTCONVERTVALUE);
    EXPECT_EQ(number("SELECT '?' /* ? */", {}), 0);
    EXPECT_EQ(FirstNative("SELECT ?"), 102);
    // A bound text too long for its column is refused as the same literal is.
    EXPECT_EQ(FirstNative("INSERT INTO NOTA (ID, CORTO) VALUES (1, 'abcdefghijk')"), 8152);
    EXPECT_THROW(cn->Execute("INSERT INTO NOTA (ID, CORTO) VALUES (?, ?)", {1, "abcdefghijk"}), vb::VbError);
    EXPECT_EQ(cn->ErrorsList().Item(0).NativeError, 8152);
    // A text given for a date column reads as the same literal would, day first.
    cn->Execute("INSERT INTO NOTA (ID, FECHA) VALUES (?, ?)", {5, "31/01/2024"});
    EXPECT_EQ(Value("SELECT FECHA FROM NOTA WHERE ID = 5").toDateTime(), QDate(2024, 1, 31).startOfDay());
    EXPECT_THROW(cn->Execute("INSERT INTO NOTA (ID, FECHA) VALUES (?, ?)", {6, "32/01/2024"}), vb::VbError);
    EXPECT_EQ(cn->ErrorsList().Item(0).NativeError, 241);
    EXPECT_EQ(cn->Execute("SELECT ? + 1", {Cur("1.5")})->Fields(0).Value.toDouble(), 2.5);
}

INSTANTIATE_TEST_SUITE_P(Engines, BoundTest, ::testing::Bool(), testdb::NombreMotor);
}  // namespace
