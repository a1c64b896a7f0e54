// SQL Server's exact numbers on both engines: the values and types of arithmetic, conversions,
// SUM, AVG and ROUND, values stored into numeric columns, the errors the server raises for them,
// and bad input, each row with the answer SQL Server gives.
#include "DbFixture.h"
#include "platform/db/SqlNumber.h"
#include "platform/vb/Currency.h"
#include <charconv>

namespace {

// A value as text that shows it exactly: money and decimals by their digits.
QString Exact(const QVariant& v) {
    // Checked first: a null turned into text would come out empty and look like an empty string.
    if (vb::IsNull(v)) return "NULL";
    if (v.userType() == qMetaTypeId<vb::Currency>()) return v.value<vb::Currency>().ToString();
    if (v.typeId() == QMetaType::Double) {
        char buf[64];
        // Without a precision, to_chars writes the shortest digits that read back as the same
        // double: 0.1 stays "0.1", while the binary sum of 0.1 and 0.2 shows as
        // "0.30000000000000004". It writes no terminator, so the length comes from the returned
        // pointer.
        auto r = std::to_chars(buf, buf + sizeof buf, v.toDouble());
        return QString::fromLatin1(buf, static_cast<int>(r.ptr - buf));
    }
    // Qt would write a boolean as "true" or "false"; the cases expect the digits of a bit.
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? "1" : "0";
    return v.toString();
}

const char* kNumbers =
    "CREATE TABLE TNUM (ID int NOT NULL PRIMARY KEY, M money NULL, SM smallmoney NULL, N numeric(18,4) NULL, "
    "I int NULL, S smallint NULL, T tinyint NULL, B bit NULL, F float NULL, C char(8) NULL)\r\n"
    "INSERT INTO TNUM (ID, M, N, I, S, T, B, F, C) VALUES (1, 10, 0.1, 1, 2, 3, 1, 0.1, '00000012')\r\n"
    "INSERT INTO TNUM (ID, M, N, I, S, T, B, F, C) VALUES (2, 2.5, 0.2, 2, 4, 5, 0, 0.2, '00000007')";

}  // namespace

TEST_P(EngineTest, ExactNumbersAndTheirTypesAsTheServerGivesThem) {
    // A type of -1 leaves the column type unchecked, as for the text results. The money quotient
    // shows where the cut happens: 100 / 339 is kept as 0.2949, so times 10000 it gives 2949,
    // where rounding first would give 2950. Integer division cuts toward zero, and a remainder
    // takes the sign of the dividend, hence -3 and -1 for -7 and 2.
    struct Case { const char* expr; const char* value; int type; } cases[] = {
        {"0.1 + 0.2", "0.3", ado::adNumeric},
        {"10 / 3.0", "3.333333", ado::adNumeric},              // numeric(17,6)
        {"2 / 3.0", "0.666666", ado::adNumeric},               // a quotient is cut, not rounded
        {"CAST(1.67574 AS decimal(38,10)) / CAST(10000 AS decimal(38,10))", "0.000167", ado::adNumeric},   // (38,6)
        {"10 / 3", "3", ado::adInteger},
        {"-7 / 2", "-3", ado::adInteger},
        {"-7 % 2", "-1", ado::adInteger},
        {"2147483647 + CAST(1 AS bigint)", "2147483648", ado::adBigInt},
        {"CAST(10 AS money) / 3", "3.3333", ado::adCurrency},
        {"CAST(100 AS money) / CAST(339 AS money) * CAST(10000 AS money)", "2949", ado::adCurrency},
        {"CAST(10.5 AS money) * 2", "21", ado::adCurrency},
        {"CAST(10.5 AS money) * 1.21", "12.705", ado::adNumeric},   // numeric outranks money
        {"1.5 * 1.5", "2.25", ado::adNumeric},
        {"CAST(2.7 AS int)", "2", ado::adInteger},
        {"CAST(-2.7 AS int)", "-2", ado::adInteger},
        {"CAST(1.23455 AS numeric(10,4))", "1.2346", ado::adNumeric},   // half away from zero
        {"CAST(-1.23455 AS numeric(10,4))", "-1.2346", ado::adNumeric},
        {"CAST(3.14159 AS money)", "3.1416", ado::adCurrency},
        {"CAST(5 AS bit)", "1", ado::adBoolean},
        {"CAST(-0.5 AS bit)", "1", ado::adBoolean},
        {"CAST(0 AS bit)", "0", ado::adBoolean},
        {"ROUND(748.58, -1)", "750", ado::adNumeric},
        {"ROUND(748.58, -2)", "700", ado::adNumeric},
        {"ROUND(748.58, -4)", "0", ado::adNumeric},
        {"ROUND(123.9995, 3)", "124", ado::adNumeric},
        {"ROUND(123.4545, 2)", "123.45", ado::adNumeric},
        {"ROUND(150.75, 0, 1)", "150", ado::adNumeric},        // cut
        {"ROUND(-2.5, 0)", "-3", ado::adNumeric},
        {"ROUND(1250, -2)", "1300", ado::adInteger},
        {"ROUND(CAST(2.555 AS money), 2)", "2.56", ado::adCurrency},
        {"CONVERT(varchar, CAST(3.14159 AS money))", "3.14", -1},   // money in two decimals
        {"CONVERT(varchar, CAST(1234.565 AS money), 1)", "1,234.57", -1},
        {"CONVERT(varchar, CAST(3.3333 AS money), 2)", "3.3333", -1},
        {"CONVERT(varchar, CAST(0.5 AS numeric(5,2)))", "0.50", -1},
        {"CAST(12 AS varchar(10))", "12", -1},
        {"CONVERT(varchar(2), 123)", "*", -1},
        {"CONVERT(varchar, 1234567.0e0)", "1.23457e+006", -1},
        {"RIGHT('00000000' + CONVERT(varchar(8), 12 + 1), 8)", "00000013", -1},
    };
    for (const auto& c : cases) {
        ado::RecordsetPtr rs = cn->Execute(QString("SELECT %1 AS V").arg(c.expr));
        EXPECT_EQ(Exact(rs->Fields(0).Value).toStdString(), c.value) << c.expr;
        // The text cannot tell an int 21 from a money 21, so the type is compared as well.
        if (c.type >= 0) { EXPECT_EQ(rs->Fields(0).Type, c.type) << c.expr; }
    }
    // The condition holds for all rows or for none. In binary the sum is not equal to 0.3 and the
    // count would be 0; decimal arithmetic gives the five articles.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ART WHERE 0.1 + 0.2 = 0.3").toInt(), 5);
}

TEST_P(EngineTest, ValuesStoredIntoNumericColumnsAsTheServerStoresThem) {
    cn->Execute(kNumbers);
    // Each assignment to row 1, then what the row reads.
    struct Case { const char* set; const char* read; const char* value; } cases[] = {
        {"M = 10 / 3.0", "M", "3.3333"},
        {"N = 10 / 3.0", "N", "3.3333"},
        {"N = 1.23456", "N", "1.2346"},
        {"N = 0.1 + 0.2", "N", "0.3"},
        {"I = 2.7", "I", "2"},
        {"S = -2.7", "S", "-2"},
        {"B = -3", "B", "1"},
        {"SM = 1.00005", "SM", "1.0001"},
        {"M = 10", "M / 4", "2.5"},                      // money stored whole still divides as money
        {"N = 10", "N / 4", "2.5"},
        {"I = 10", "I / 4", "2"},                        // int divides as int
        {"I = 10", "I / 4.0", "2.5"},
        {"M = M * 1.21", "M", "12.1"},
        {"I = I * 1000", "I", "10000"},
        {"F = 0.1", "F + 0.2", "0.30000000000000004"},   // float stays binary
        {"M = '12.5'", "M", "12.5"},
        {"I = NULL", "ISNULL(I, 0) + 1", "1"},
    };
    for (const auto& c : cases) {
        cn->Execute(QString("UPDATE TNUM SET %1 WHERE ID = 1").arg(c.set));
        EXPECT_EQ(Exact(Value(QString("SELECT %1 FROM TNUM WHERE ID = 1").arg(c.read))).toStdString(), c.value) << c.set;
    }
    // The same rules through an INSERT: 7 / 2.0 is 3.5 and is cut to 3 for the int, while 0.5
    // becomes 1 in the bit, since whatever is not zero counts as one; cutting it to an integer
    // first would give 0.
    cn->Execute("INSERT INTO TNUM (ID, M, N, I, B) VALUES (3, 1 / 3.0, 2 / 3.0, 7 / 2.0, 0.5)");
    EXPECT_EQ(Exact(Value("SELECT M FROM TNUM WHERE ID = 3")), "0.3333");
    EXPECT_EQ(Exact(Value("SELECT N FROM TNUM WHERE ID = 3")), "0.6667");   // the quotient 0.666666 stored at scale 4
    EXPECT_EQ(Exact(Value("SELECT I FROM TNUM WHERE ID = 3")), "3");
    EXPECT_EQ(Exact(Value("SELECT B FROM TNUM WHERE ID = 3")), "1");
    // Here the values come from a query and not from literals. Row 2 has M at 2.5, and a third of
    // it in money is 0.8333.
    cn->Execute("INSERT INTO TNUM (ID, M, N, I) SELECT 4, M / 3, N * 2, I + 1 FROM TNUM WHERE ID = 2");
    EXPECT_EQ(Exact(Value("SELECT M FROM TNUM WHERE ID = 4")), "0.8333");
}

// Writes through the recordset instead of an UPDATE statement and expects the same conversions:
// the scale of M and N rounds, the int is cut, and the bit becomes 1.
TEST_P(EngineTest, AnUpdatableRecordsetStoresNumbersAsTheServerDoes) {
    cn->Execute(kNumbers);
    ado::Recordset rs;
    rs.Open("SELECT * FROM TNUM WHERE ID = 1", *cn, ado::adOpenDynamic, ado::adLockOptimistic);
    // The calls below need a current row, so the test ends here if there is none.
    ASSERT_FALSE(rs.EOF_());
    // The values arrive as C++ doubles, not as SQL literals, so the conversion to each column's
    // type has to happen on the way from the recordset to the table.
    rs.SetValue("M", 10.0 / 3);
    rs.SetValue("N", 1.23456);
    rs.SetValue("I", 2.7);
    rs.SetValue("B", 5);
    rs.Update();
    EXPECT_EQ(Exact(Value("SELECT M FROM TNUM WHERE ID = 1")), "3.3333");
    EXPECT_EQ(Exact(Value("SELECT N FROM TNUM WHERE ID = 1")), "1.2346");
    EXPECT_EQ(Exact(Value("SELECT I FROM TNUM WHERE ID = 1")), "2");
    EXPECT_EQ(Exact(Value("SELECT B FROM TNUM WHERE ID = 1")), "1");
    // 40000 is above the smallint limit of 32767. The refusal is expected from Update; a throw at
    // this line would end the test.
    rs.SetValue("S", 40000);
    EXPECT_THROW(rs.Update(), vb::VbError);
    EXPECT_EQ(cn->ErrorsList().Item(0).NativeError, 220);
    rs.Close();
    // Read by a new query, not from the recordset: the table still has the 2 that kNumbers put
    // there.
    EXPECT_EQ(Exact(Value("SELECT S FROM TNUM WHERE ID = 1")), "2");
}

TEST_P(EngineTest, SumAvgAndMaxOfColumnsAsTheServerTypesThem) {
    cn->Execute(kNumbers);
    struct Case { const char* expr; const char* value; int type; } cases[] = {
        {"SUM(N)", "0.3", ado::adNumeric},            // numeric(38,4), exactly
        {"SUM(F)", "0.30000000000000004", ado::adDouble},
        {"SUM(M)", "12.5", ado::adCurrency},
        {"SUM(I)", "3", ado::adInteger},
        {"SUM(S)", "6", ado::adInteger},
        {"AVG(I)", "1", ado::adInteger},              // an int column averages as int
        {"AVG(S)", "3", ado::adInteger},
        {"AVG(N)", "0.15", ado::adNumeric},           // numeric(38,6)
        {"AVG(M)", "6.25", ado::adCurrency},
        {"AVG(DISTINCT T)", "4", ado::adInteger},
        {"SUM(M) / COUNT(*)", "6.25", ado::adCurrency},
        {"MAX(C) + 1", "13", ado::adInteger},         // the text of a char column read as the number
        {"RIGHT('00000000' + CONVERT(varchar(8), MAX(C) + 1), 8)", "00000013", -1},
        {"ISNULL(SUM(M), 0)", "12.5", ado::adCurrency},
        {"COUNT(*)", "2", ado::adInteger},
    };
    for (const auto& c : cases) {
        ado::RecordsetPtr rs = cn->Execute(QString("SELECT %1 AS V FROM TNUM").arg(c.expr));
        EXPECT_EQ(Exact(rs->Fields(0).Value).toStdString(), c.value) << c.expr;
        if (c.type >= 0) { EXPECT_EQ(rs->Fields(0).Type, c.type) << c.expr; }
    }
    // No row has ID 9, and an average over nothing is NULL, not zero and not a division error.
    EXPECT_TRUE(vb::IsNull(Value("SELECT AVG(I) FROM TNUM WHERE ID = 9")));
}

// A view's column computed from a sum of decimals keeps them when it is summed again (the server
// describes such a column without its scale).
TEST_P(EngineTest, ASumOfAComputedViewColumnKeepsItsDecimals) {
    // The view gives one row per row of TSTK, each with the total of its article and deposit: 5
    // and 2.5. If the computed column were taken as having no decimals, the 2.5 would lose its
    // half and the sum could not be 7.5.
    cn->Execute("CREATE TABLE TSTK (ART char(4) NOT NULL, DEP char(4) NOT NULL, CANT numeric(18,4) NULL)\r\n"
                "INSERT INTO TSTK (ART, DEP, CANT) VALUES ('A', '1', 5)\r\n"
                "INSERT INTO TSTK (ART, DEP, CANT) VALUES ('A', '2', 2.5)\r\n"
                "CREATE VIEW V_TSTK AS SELECT s.ART, CASE WHEN s.DEP IS NULL THEN NULL ELSE ISNULL((SELECT SUM(m.CANT) "
                "FROM TSTK m WHERE m.ART = s.ART AND m.DEP = s.DEP), 0) END AS STOCK FROM TSTK s");
    EXPECT_EQ(Exact(Value("SELECT SUM(STOCK) FROM V_TSTK WHERE ART = 'A' GROUP BY ART")).toStdString(), "7.5");
    EXPECT_EQ(Exact(Value("SELECT SUM(STOCK) * 2 FROM V_TSTK")).toStdString(), "15");
}

TEST_P(EngineTest, ArithmeticErrorsAsTheServerNumbersThem) {
    cn->Execute(kNumbers);
    // An expected 0 means that no error is raised: MAX over no rows is NULL, and NULL plus one is
    // NULL. The number depends on the source type as well as the target: a float too large for int
    // is 232, a numeric is 8115. ROUND(9.6, 0) fails because its type has room for two digits, one
    // of them decimal, and 10.0 needs three.
    struct Case { const char* sql; long native; } cases[] = {
        {"SELECT 1 / 0", 8134},
        {"SELECT 1.5 / 0", 8134},
        {"SELECT 5 % 0", 8134},
        {"SELECT CAST(1 AS money) / 0", 8134},
        {"SELECT 1e0 / 0", 8134},
        {"SELECT M / (I - 1) FROM TNUM WHERE ID = 1", 8134},
        {"SELECT 2147483647 + 1", 8115},
        {"SELECT I * 2147483647 FROM TNUM WHERE ID = 2", 8115},
        {"SELECT CAST(300 AS tinyint)", 220},
        {"SELECT CAST(-1 AS tinyint)", 220},
        {"SELECT CAST(40000 AS smallint)", 220},
        {"SELECT CAST(1e10 AS int)", 232},
        {"SELECT CAST(99999 AS numeric(4,0))", 8115},
        {"SELECT CAST(3000000000.5 AS int)", 8115},
        {"SELECT ROUND(748.58, -3)", 8115},            // 1000.00 does not fit numeric(5,2)
        {"SELECT ROUND(9.6, 0)", 8115},
        {"SELECT CONVERT(varchar(2), CAST(123.45 AS numeric(5,2)))", 8115},
        {"SELECT CONVERT(varchar(3), CAST(1234.5 AS money))", 234},
        {"SELECT CAST('abc' AS int)", 245},
        {"SELECT CAST('1.5' AS int)", 245},
        {"SELECT CAST('abc' AS numeric(10,2))", 8114},
        {"SELECT CAST('abc' AS money)", 235},
        {"SELECT MAX(C) + 1 FROM TNUM WHERE ID = 9 OR C = 'x'", 0},
        // Stored values are checked too: never kept cut or wrapped.
        {"INSERT INTO TNUM (ID, S) VALUES (9, 40000)", 220},
        {"INSERT INTO TNUM (ID, T) VALUES (9, 256)", 220},
        {"INSERT INTO TNUM (ID, I) VALUES (9, 3000000000)", 8115},
        {"UPDATE TNUM SET N = 1e15 WHERE ID = 1", 8115},
        {"UPDATE TNUM SET M = 1e16 WHERE ID = 1", 8115},
        {"UPDATE TNUM SET S = S * 20000 WHERE ID = 1", 220},
        {"UPDATE TNUM SET I = I + 2147483647 WHERE ID = 2", 8115},
        {"UPDATE TNUM SET I = 'x' WHERE ID = 2", 245},
    };
    for (const auto& c : cases) EXPECT_EQ(FirstNative(c.sql), c.native) << c.sql;
    EXPECT_EQ(Exact(Value("SELECT I FROM TNUM WHERE ID = 2")), "2");   // left as it was
    // Still the two rows of kNumbers: the refused inserts left nothing behind.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM TNUM").toInt(), 2);

    // An arithmetic error ends its statement alone; the batch goes on.
    ado::Connection::BatchOutput out;
    // The call returns false as soon as one statement failed, even though the others ran; what
    // they did has to be read from the output and the table.
    EXPECT_FALSE(cn->ExecuteAll("SELECT 1 / 0 AS A\r\nUPDATE TNUM SET M = 1 WHERE ID = 1\r\nSELECT 2 AS B", out));
    ASSERT_EQ(cn->ErrorsList().Count(), 1);
    EXPECT_EQ(cn->ErrorsList().Item(0).NativeError, 8134);
    // The failed SELECT contributes no recordset, not even an empty one, and neither does the
    // UPDATE, so the only entry is the one of SELECT 2.
    ASSERT_EQ(out.recordsets.size(), 1u);
    EXPECT_EQ(out.recordsets[0]->Fields(0).Value.toInt(), 2);
    EXPECT_EQ(Exact(Value("SELECT M FROM TNUM WHERE ID = 1")), "1");
}

TEST_P(EngineTest, BadInputIsAnErrorNeverACrash) {
    // Builds n openings, the inner text and n closings: "(", "1", ")" with n = 2 gives "((1))".
    auto nested = [](const QString& open, const QString& inner, const QString& close, int n) {
        return open.repeated(n) + inner + close.repeated(n);
    };
    // Nesting past the limit must come back as error 191 and not exhaust the stack, whether it is
    // made of parentheses, calls, blocks, IFs, CASEs or signs. The minus signs are kept apart by a
    // space because two together would begin a comment.
    struct Case { QString sql; long native; } cases[] = {
        {"SELECT " + nested("(", "1", ")", 5000) + " AS A", 191},
        {"SELECT " + nested("ABS(", "1", ")", 300) + " AS A", 191},
        {nested("BEGIN ", "SELECT 1 AS A", " END", 20000), 191},
        {QString("IF 1=1 ").repeated(20000) + "SELECT 1 AS A", 191},
        {"SELECT " + nested("CASE WHEN 1=1 THEN ", "1", " END", 5000) + " AS A", 191},
        {"SELECT " + QString("- ").repeated(5000) + "1 AS A", 191},
        {"SELECT", 102},
        {"SELECT FROM ART", 102},
        {"SELECT DISTINCT", 102},
        {"SELECT * FROM ART WHERE (CODIGO = 'A1'", 102},
        {"SELECT 'x", 105},
        {"SELECT 1 /* no end", 113},
    };
    // Only the first 60 characters are shown on failure; some of these statements run past a
    // hundred thousand.
    for (const auto& c : cases) EXPECT_EQ(FirstNative(c.sql), c.native) << c.sql.left(60).toStdString();
    // Deep but fair nesting is read.
    EXPECT_EQ(Value("SELECT " + nested("(", "1 + 1", ")", 20) + " AS A").toInt(), 2);
    // A literal glued to the next word is read apart, as the server reads it.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ART WHERE CODIGO = 'A1'AND PRECIO = 10.5OR NOMBRE = 'Oca'").toInt(), 2);
    // A NUL character inside a literal is kept.
    QString nul = QString("a") + QChar(0) + "b";
    EXPECT_EQ(Value("SELECT '" + nul + "' AS A").toString(), nul);
    // The three characters are a, NUL and b. Text handled as a C string would end at the NUL and
    // give 1.
    EXPECT_EQ(Value("SELECT LEN('" + nul + "')").toInt(), 3);
    // The same text goes through a column and back, so storage has to keep the NUL as well as the
    // literal did.
    cn->Execute("UPDATE ART SET NOMBRE = '" + nul + "' WHERE CODIGO = 'E5'");
    EXPECT_EQ(Value("SELECT NOMBRE FROM ART WHERE CODIGO = 'E5'").toString(), nul);
    // Long sums and lists, as many literals as a text may hold.
    QStringList terms, codes;
    // Each run of ten terms, 0.5 to 9.5, adds up to 50, and 500 runs make 25000. A flat chain of
    // 5000 additions must not count as nesting, though 5000 parentheses do.
    for (int i = 0; i < 5000; ++i) { terms << QString("%1.5").arg(i % 10); codes << QString("'X%1'").arg(i); }
    EXPECT_EQ(Exact(Value("SELECT " + terms.join(" + ") + " AS A")), "25000");
    // No article has a code from X0 to X4999, so the five are all counted.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ART WHERE CODIGO NOT IN (" + codes.join(", ") + ")").toInt(), 5);
}

TEST(SqlNumber, ExactDecimalsAtTheirLimits) {
    using ado::sql::SqlNumber;
    // Takes the value out of the optional without a check, so it is for texts known to parse; the
    // ones expected to fail call Parse directly.
    auto n = [](const char* text) { return *SqlNumber::Parse(QString::fromLatin1(text)); };
    // The double is taken at its short decimal form and not at its full binary expansion, which
    // has many more digits after the 1.
    EXPECT_EQ(SqlNumber::FromDouble(0.1)->ToString(), "0.1");
    EXPECT_EQ(SqlNumber::FromDouble(1e20)->ToString(), "100000000000000000000");
    // 1e40 needs 41 digits and a number holds at most 38, so the result is empty and not a cut
    // value.
    EXPECT_FALSE(SqlNumber::FromDouble(1e40));
    EXPECT_FALSE(SqlNumber::Parse(QString("1") + QString(38, '0')));   // 39 digits
    const SqlNumber big = n("99999999999999999999999999999999999999");
    // The operand is 38 nines, the largest value that fits; one more would need a 39th digit.
    EXPECT_FALSE(big.Plus(n("1")));
    EXPECT_EQ(big.DividedBy(n("3"), 0)->ToString(), "33333333333333333333333333333333333333");
    // The quotient is just over 10 to the power of -38, so at scale 38 a single 1 remains in the
    // last place.
    EXPECT_EQ(n("1").DividedBy(big, 38)->ToString(), "0.00000000000000000000000000000000000001");
    EXPECT_EQ(n("12345678901234567.891").Times(n("98765432109876543.21"), 4)->ToString(),
              "1219326311370217952336229233221140.0701");   // a product wider than 128 bits before rounding
    EXPECT_EQ(n("-7.5").Remainder(n("2"))->ToString(), "-1.5");
    EXPECT_EQ(n("2.5").Rescaled(0)->ToString(), "3");
    EXPECT_EQ(n("-2.5").Rescaled(0)->ToString(), "-3");
    // The second argument set to true cuts the digits instead of rounding half away from zero: 2.5
    // gives 2 here and 3 above.
    EXPECT_EQ(n("2.5").Rescaled(0, true)->ToString(), "2");
    // Rounding to the hundreds keeps the scale of the number, hence the two zeros after the point.
    EXPECT_EQ(n("748.58").RoundedAt(-2, false)->ToString(), "700.00");
    // The magnitude is one more than the largest positive int64, so converting it as a positive
    // value and then changing the sign would overflow.
    EXPECT_EQ(*n("-9223372036854775808").ToInt64(), INT64_MIN);
}
