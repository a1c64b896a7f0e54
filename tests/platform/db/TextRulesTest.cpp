// The server's answers for text and "+", char(n) padding, ISNULL and COALESCE, the string
// functions, text compared with numbers, two-digit years, writes through joins, columns assigned
// twice, filtered unique indexes and result column names: each table row runs on both engines.
#include "DbFixture.h"

namespace {
// Puts SQL statements through the ADO connection of the fixture and compares what comes back, as
// text, with the answer written beside each one. SetUp creates and fills TX and TY before each
// test. Single-value questions go in tables of Case through Check to Answer, which also turns an
// error into text so that it can be an expected answer; Rows flattens a whole result for the tests
// of writes. Natives gives a batch's native error numbers, an empty list meaning that it ran
// clean. The expected values are worked out from the seed rows, so a change to those rows changes
// answers throughout.
struct Case { const char* sql; const char* answer; };
}  // namespace

class TextRulesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A skip or fatal failure in the base SetUp leaves only that function, not this one.
        // Without the check the code below would go on to use cn after a set-up that did not
        // finish.
        if (IsSkipped() || HasFatalFailure()) return;
        // The odd rows are deliberate inputs of the tests: 'ab  ' ends in two blanks, the '' of
        // row 2 becomes four blanks in char(4), row 3 is NULL apart from its key, and row 4 holds
        // a V10 that reads as a number. TX and TY pair differently by K (1 and 2) and by C4 (TX 1
        // with TY 1, TX 4 with TY 2), and TY 9 pairs with nothing either way.
        cn->Execute(
            "CREATE TABLE TX (K int NOT NULL, C4 char(4) NULL, V10 varchar(10) NULL, N int NULL, NUM char(8) NULL, "
            "D datetime NULL)\r\n"
            "INSERT INTO TX (K, C4, V10, N, NUM) VALUES (1, 'FC', 'ab  ', 10, '00000041')\r\n"
            "INSERT INTO TX (K, C4, V10, N, NUM) VALUES (2, '', 'Xyz', 2, '00000007')\r\n"
            "INSERT INTO TX (K) VALUES (3)\r\n"
            "INSERT INTO TX (K, C4, V10, N) VALUES (4, 'ND', '7', 10)\r\n"
            "CREATE TABLE TY (K int NOT NULL, C4 char(4) NULL, V varchar(20) NULL, Q int NULL)\r\n"
            "INSERT INTO TY (K, C4, V, Q) VALUES (1, 'FC', 'uno', 100)\r\n"
            "INSERT INTO TY (K, C4, V, Q) VALUES (2, 'ND', 'dos', 200)\r\n"
            "INSERT INTO TY (K, C4, V, Q) VALUES (9, NULL, 'nueve', 900)");
    }
    // The first value of the first row as text, "NULL", or "error N" with the native number.
    QString Answer(const QString& sql) {
        // Emptied first, so that the number read in the catch belongs to this statement and not to
        // an earlier one. The list is left filled on return, and callers that check the error's
        // description read it before the next call to Answer.
        cn->ErrorsList().Clear();
        try {
            ado::RecordsetPtr rs = cn->Execute(sql);
            // Kept apart from "NULL": an aggregate over no matching rows still returns one row
            // holding NULL, while a plain SELECT without a match returns no row.
            if (rs->EOF_()) return "(no row)";
            const QVariant v = rs->Fields(0).Value;
            return vb::IsNull(v) ? "NULL" : v.toString();
        } catch (const vb::VbError&) {
            // The -1 stands for an exception that left no entry in the list, so it can't be taken
            // for an expected "error 245".
            return QString("error %1").arg(cn->ErrorsList().Count() ? cn->ErrorsList().Item(0).NativeError : -1);
        }
    }
    // Every row, its values joined by ":", the rows by ",".
    QString Rows(const QString& sql) {
        QStringList rows;
        // An error is not caught here, unlike in Answer: it leaves as an exception and fails the
        // test. An empty result gives an empty string. The separators are not escaped, so values
        // that hold ":" or "," would make the text ambiguous.
        ado::RecordsetPtr rs = cn->Execute(sql);
        for (; !rs->EOF_(); rs->MoveNext()) {
            QStringList values;
            for (int i = 0; i < rs->FieldCount(); ++i) {
                const QVariant v = rs->Fields(i).Value;
                values << (vb::IsNull(v) ? "NULL" : v.toString());
            }
            rows << values.join(':');
        }
        return rows.join(',');
    }
    void Check(const std::vector<Case>& cases) {
        // EXPECT rather than ASSERT lets the remaining cases run after one fails, and the
        // statement is printed to tell which it was. The std::string on the left makes the
        // comparison one of contents, not of pointers.
        for (const Case& c : cases) EXPECT_EQ(Answer(c.sql).toStdString(), c.answer) << c.sql;
    }
};

// Runs each TEST_P of this suite once with false and once with true, those defined further down
// included, because gtest expands the instantiations only when the program starts.
INSTANTIATE_TEST_SUITE_P(Engines, TextRulesTest, ::testing::Bool(), testdb::NombreMotor);

// TX: 1 'FC' 'ab  ' 10 '00000041'; 2 '' 'Xyz' 2 '00000007'; 3 all NULL; 4 'ND' '7' 10.
TEST_P(TextRulesTest, PlusJoinsTextsAndAddsNumbers) {
    // The sum is worked from left to right, and the types of each pair decide what "+" means. 1 +
    // '2' is 3, then + '3' is 6; but '1' + '2' is the text '12', and + 3 makes it 15. The text
    // takes the type of the number beside it: '1.5' can be read for 1.0 but not for the int 1,
    // hence the 245. MAX(NUM) is '00000041', so adding 1 gives 42 and loses the zeros, which the
    // RIGHT over eight zeros puts back.
    Check({
        {"SELECT ISNULL(C4,'') + '|' + V10 FROM TX WHERE K = 1", "FC  |ab  "},
        {"SELECT ISNULL(C4,'') + '|' + V10 FROM TX WHERE K = 2", "    |Xyz"},
        {"SELECT ISNULL(C4,'') + '|' + V10 FROM TX WHERE K = 3", "NULL"},   // a NULL side gives NULL
        {"SELECT NULL + 'x'", "NULL"},
        {"SELECT V10 + NULL FROM TX WHERE K = 1", "NULL"},
        {"SELECT '10' + 1", "11"},                                      // the number's type wins
        {"SELECT 1 + '2' + '3'", "6"},
        {"SELECT '1' + '2' + 3", "15"},
        {"SELECT '1.5' + 1.0", "2.5"},
        {"SELECT 'x' + 1", "error 245"},
        {"SELECT '1.5' + 1", "error 245"},
        {"SELECT V10 + N FROM TX WHERE K = 1", "error 245"},
        {"SELECT V10 + N FROM TX WHERE K = 4", "17"},
        {"SELECT N * V10 FROM TX WHERE K = 4", "70"},
        {"SELECT MAX(NUM) + 1 FROM TX", "42"},                            // the next number of a char column
        {"SELECT RIGHT('00000000' + CONVERT(varchar(8), MAX(NUM) + 1), 8) FROM TX", "00000042"},
        {"SELECT C4 + CONVERT(varchar(8), K) FROM TX WHERE K = 1", "FC  1"},
        {"SELECT UPPER(V10) + '|' FROM TX WHERE K = 1", "AB  |"},
        {"SELECT LTRIM('  a ') + '|'", "a |"},
        {"SELECT (SELECT MAX(V10) FROM TX WHERE K < 3) + '|'", "Xyz|"},
        {"SELECT CASE WHEN N > 5 THEN V10 ELSE 'zz' END + '|' FROM TX WHERE K = 1", "ab  |"},
        {"SELECT COUNT(*) FROM TX WHERE C4 + 'x' = 'fc  X'", "1"},
        {"SELECT COUNT(*) FROM TX WHERE V10 + '!' LIKE 'AB  !'", "1"},
    });
    // A long chain of texts stays within what the engines parse.
    QStringList pieces;
    // Gives 125 pieces of 'ab' (2 characters) and 125 of V10 (4 with its blanks), 750 in total,
    // and the closing 'x' makes 751. The 'x' is needed because LEN leaves out trailing blanks: the
    // last piece is V10, and without it the answer would be 748.
    for (int i = 0; i < 250; ++i) pieces << (i % 2 ? "V10" : "'ab'");
    EXPECT_EQ(Answer("SELECT LEN(" + pieces.join(" + ") + " + 'x') FROM TX WHERE K = 1").toStdString(), "751");
}

TEST_P(TextRulesTest, CharIsPaddedVarcharKeepsWhatWasStored) {
    // LEN leaves out trailing blanks and DATALENGTH counts them, so the pairs of cases show both
    // what is stored and what is ignored. ISNULL(C4, '') has 4 bytes on the NULL row because the
    // '' takes the type char(4). The blank at position 4 is found in rows 1, 2 and 4; row 3 is
    // NULL and doesn't count.
    Check({
        {"SELECT C4 FROM TX WHERE K = 2", "    "},                          // '' stored into char(4)
        {"SELECT C4 + '|' FROM TX WHERE K = 1", "FC  |"},
        {"SELECT V10 + '|' FROM TX WHERE K = 1", "ab  |"},
        {"SELECT LEN(C4) FROM TX WHERE K = 1", "2"},
        {"SELECT DATALENGTH(C4) FROM TX WHERE K = 1", "4"},
        {"SELECT LEN(V10) FROM TX WHERE K = 1", "2"},
        {"SELECT DATALENGTH(V10) FROM TX WHERE K = 1", "4"},
        {"SELECT DATALENGTH(ISNULL(C4, '')) FROM TX WHERE K = 3", "4"},
        {"SELECT MAX(C4) + '|' FROM TX WHERE K = 1", "FC  |"},
        {"SELECT CONVERT(varchar(10), C4) + '|' FROM TX WHERE K = 1", "FC  |"},
        {"SELECT CONVERT(char(6), V10) + '|' FROM TX WHERE K = 1", "ab    |"},
        {"SELECT CAST(N AS char(4)) + '|' FROM TX WHERE K = 1", "10  |"},
        // Comparisons ignore trailing blanks, of columns and of expressions.
        {"SELECT COUNT(*) FROM TX WHERE V10 = 'AB'", "1"},
        {"SELECT COUNT(*) FROM TX WHERE C4 = 'fc'", "1"},
        {"SELECT COUNT(*) FROM TX WHERE LEFT(C4, 3) = 'FC'", "1"},
        {"SELECT COUNT(*) FROM TX WHERE RTRIM(V10) + '  ' = 'ab'", "1"},
        {"SELECT COUNT(*) FROM TX WHERE SUBSTRING(C4, 4, 1) = ' '", "3"},   // a blank of the padding
        {"SELECT COUNT(*) FROM TX WHERE SUBSTRING(C4, 1, 1) = ' '", "1"},   // K 2: all blanks
        // LIKE ignores the trailing blanks of the value, never those of the pattern.
        {"SELECT COUNT(*) FROM TX WHERE C4 LIKE 'FC'", "1"},
        {"SELECT COUNT(*) FROM TX WHERE V10 LIKE 'ab'", "1"},
        {"SELECT COUNT(*) FROM TX WHERE K = 1 AND 'abc  ' LIKE 'abc'", "1"},
        {"SELECT COUNT(*) FROM TX WHERE K = 1 AND 'abc' LIKE 'abc '", "0"},
        {"SELECT COUNT(*) FROM TX WHERE K = 1 AND 'abc' LIKE 'abc_'", "0"},
    });
    // Right-aligned numbers of one width: their text maximum is their numeric one.
    cn->Execute("INSERT INTO TX (K, V10) VALUES (6, '   12')\r\nINSERT INTO TX (K, V10) VALUES (7, '  100')");
    // The two values first differ at their third character, a blank in '   12' and '1' in '  100',
    // and the blank sorts lower. The filter on a leading blank keeps out 'ab  ', 'Xyz' and '7',
    // which would sort above both.
    EXPECT_EQ(Answer("SELECT MAX(V10) AS Maximo FROM TX WHERE (SUBSTRING(V10, 1, 1) = ' ') ").toStdString(), "  100");
    // A char(n) value written into a varchar column keeps its blanks, whichever way it gets there.
    cn->Execute("INSERT INTO TY (K, V) SELECT 20 + K, C4 FROM TX WHERE K = 1\r\n"
                "INSERT INTO TY (K, V) SELECT 30 + X.K, X.C4 FROM TX X WHERE X.K = 1\r\n"
                "INSERT INTO TY (K, V) SELECT 40 + K, ISNULL(C4, '') FROM TX WHERE K = 1\r\n"
                "INSERT INTO TY (K, V, Q) VALUES (50, 'x', 1)\r\n"
                "INSERT INTO TY (K, V, Q) VALUES (60, 'x', 1)\r\n"
                "UPDATE TY SET V = (SELECT C4 FROM TX WHERE K = 1) WHERE K = 50\r\n"
                "UPDATE TY SET C4 = 'ND' WHERE K = 60\r\n"
                "UPDATE TY SET Q = 2, V = C4 WHERE K = 60");
    // The tens of K tell which way a value came: 21 from a plain column, 31 through a table alias,
    // 41 from an ISNULL, 50 from a subquery in SET, 60 from another column of the same row. A
    // length of 2 instead of 4 would show the way that lost the padding.
    EXPECT_EQ(Rows("SELECT K, V + '|', DATALENGTH(V) FROM TY WHERE K >= 20 ORDER BY K").toStdString(),
              "21:FC  |:4,31:FC  |:4,41:FC  |:4,50:FC  |:4,60:ND  |:4");
}

// A text expression compared with a number is read as that number's type; a text that is none
// is error 245 (NUM: '00000041', '00000007', NULL, NULL; V10: 'ab  ', 'Xyz', NULL, '7').
TEST_P(TextRulesTest, TextExpressionsComparedWithNumbersAreReadAsNumbers) {
    // Rows 3 and 4 have a NULL NUM, which meets neither = nor <> nor NOT IN, so RTRIM(NUM) <> 41
    // counts only the 7. SUBSTRING(NUM, 7, 2) gives '41' and '07', read as 41 and 7. The number's
    // type also picks the error: text that can't be read gives 245 against an int, and 8114
    // against a numeric such as 7.5.
    Check({
        {"SELECT COUNT(*) FROM TX WHERE LTRIM(NUM) = 41", "1"},
        {"SELECT COUNT(*) FROM TX WHERE RTRIM(LTRIM(NUM)) = 7", "1"},
        {"SELECT COUNT(*) FROM TX WHERE 41 = RTRIM(NUM)", "1"},
        {"SELECT COUNT(*) FROM TX WHERE SUBSTRING(NUM, 7, 2) = 41", "1"},
        {"SELECT COUNT(*) FROM TX WHERE CONVERT(varchar(8), NUM) = 7", "1"},
        {"SELECT COUNT(*) FROM TX WHERE '0' + NUM = 41", "1"},
        {"SELECT COUNT(*) FROM TX WHERE LTRIM(NUM) = 41.0", "1"},           // read as numeric
        {"SELECT COUNT(*) FROM TX WHERE RTRIM(NUM) <> 41", "1"},
        {"SELECT COUNT(*) FROM TX WHERE RTRIM(NUM) >= 8", "1"},
        {"SELECT COUNT(*) FROM TX WHERE LTRIM(NUM) IN (7, 41)", "2"},
        {"SELECT COUNT(*) FROM TX WHERE LTRIM(NUM) NOT IN (7)", "1"},
        {"SELECT COUNT(*) FROM TX WHERE LTRIM(NUM) IN (41, 7.5)", "1"},
        {"SELECT COUNT(*) FROM TX WHERE N + 0 IN ('10', ' 2')", "3"},       // the texts read as numbers
        {"SELECT COUNT(*) FROM TX WHERE LTRIM(NUM) = '41'", "0"},            // text with text stays text
        {"SELECT CASE WHEN LTRIM(NUM) = 41 THEN 'si' ELSE 'no' END FROM TX WHERE K = 1", "si"},
        {"SELECT RTRIM(LTRIM(NUM)) FROM TX WHERE K = 3", "NULL"},             // NULL is no number to compare
        {"SELECT COUNT(*) FROM TX WHERE RTRIM(V10) = 5", "error 245"},
        {"SELECT COUNT(*) FROM TX WHERE LTRIM(V10) IN (7, 8)", "error 245"},
        {"SELECT COUNT(*) FROM TX WHERE K = 2 AND SUBSTRING(V10, 1, 2) <> 1", "error 245"},
        {"SELECT COUNT(*) FROM TX WHERE LTRIM(V10) = 7.5", "error 8114"},
        {"SELECT COUNT(*) FROM TX WHERE N * 1 IN (10, 'x')", "error 245"},
    });
    // K = 1 fixes the row that fails, and so the value quoted in the message checked next: 'ab',
    // with its blanks already removed by RTRIM. Without it 'Xyz' could be the one quoted.
    EXPECT_EQ(Answer("SELECT COUNT(*) FROM TX WHERE K = 1 AND RTRIM(V10) = 5").toStdString(), "error 245");
    EXPECT_EQ(cn->ErrorsList().Item(0).Description.toStdString(),
              "Conversion failed when converting the varchar value 'ab' to data type int.");
    // The conversion error ends its batch, as on the server.
    EXPECT_EQ(Natives(*cn, "SELECT COUNT(*) FROM TX WHERE LTRIM(V10) = 5\r\nUPDATE TX SET N = 99 WHERE K = 1"), QList<long>{245});
    // Still 10 and not 99: the UPDATE that followed the failed SELECT in the same batch never ran.
    EXPECT_EQ(Answer("SELECT N FROM TX WHERE K = 1").toStdString(), "10");
}

// The next entry number of a month, as the renumbering reads it: the period is a number
// column read through LTRIM and RTRIM, compared with a number.
TEST_P(TextRulesTest, NextEntryNumberOfAMonth) {
    // The rows are set so that a lost condition changes the maximum. 57 is found only if the blank
    // of ' VT' is trimmed, else the answer is 56; 60 would come in without the type, 80 without
    // the month and 99 without the year.
    cn->Execute(
        "CREATE TABLE MV_ASIENTOS (Mes_Operativo smallint NOT NULL, [NUMERO ASIENTO] int NOT NULL, Periodo smallint NULL, "
        "Tipo_Reg varchar(4) NULL)\r\n"
        "INSERT INTO MV_ASIENTOS VALUES (3, 56, 2024, 'VT')\r\n"
        "INSERT INTO MV_ASIENTOS VALUES (3, 57, 2024, ' VT')\r\n"
        "INSERT INTO MV_ASIENTOS VALUES (4, 80, 2024, 'VT')\r\n"
        "INSERT INTO MV_ASIENTOS VALUES (3, 99, 2023, 'VT')\r\n"
        "INSERT INTO MV_ASIENTOS VALUES (3, 60, 2024, 'CP')\r\n"
        "INSERT INTO MV_ASIENTOS VALUES (3, 12, 2024, '')\r\n"
        "INSERT INTO MV_ASIENTOS VALUES (3, 15, 2024, N'\u00FFRS')");
    const QString head = "SELECT MAX([NUMERO ASIENTO]) AS [NRO_ASIENTO] FROM MV_ASIENTOS WHERE MES_OPERATIVO = ";
    const QString tipo = " AND RTRIM(LTRIM(TIPO_REG)) = 'VT' AND RTRIM(LTRIM(PERIODO)) = ";
    const QString blank = QString::fromUtf8(" AND (RTRIM(LTRIM(TIPO_REG)) = '\u00FFRS' OR RTRIM(LTRIM(TIPO_REG)) = '') "
                                            "AND RTRIM(LTRIM(PERIODO)) = ");
    // Month 5 has no entries, and MAX over no rows still returns one row, so the answer is "NULL"
    // and not "(no row)".
    const std::pair<QString, const char*> cases[] = {
        {head + "3" + tipo + "2024", "57"},
        {head + "4" + tipo + "2024", "80"},
        {head + "3" + tipo + "2023", "99"},
        {head + "5" + tipo + "2024", "NULL"},
        {head + "3" + blank + "2024", "15"},
    };
    for (const auto& [sql, answer] : cases) EXPECT_EQ(Answer(sql).toStdString(), answer) << sql.toStdString();
}

TEST_P(TextRulesTest, IsnullTakesTheFirstTypeCoalesceTheWidest) {
    // The 16 letters are cut to 10 by ISNULL, which takes varchar(10) from V10, and stay whole in
    // COALESCE. With an int first, the replacement is converted to int: '' becomes 0, '7' can be
    // added to, and 'x' is error 245. An untyped NULL in first place imposes no type, so 'abc'
    // comes back whole.
    Check({
        {"SELECT ISNULL(V10, 'abcdefghijklmnop') FROM TX WHERE K = 3", "abcdefghij"},
        {"SELECT COALESCE(V10, 'abcdefghijklmnop') FROM TX WHERE K = 3", "abcdefghijklmnop"},
        {"SELECT ISNULL(C4, 'abcdef') FROM TX WHERE K = 3", "abcd"},
        {"SELECT ISNULL(C4, '') + '|' FROM TX WHERE K = 3", "    |"},
        {"SELECT ISNULL(V10, 'x') FROM TX WHERE K = 1", "ab  "},
        {"SELECT ISNULL(N, '') FROM TX WHERE K = 3", "0"},
        {"SELECT ISNULL(N, '7') + 1 FROM TX WHERE K = 3", "8"},
        {"SELECT ISNULL(N, 'x') FROM TX WHERE K = 3", "error 245"},
        {"SELECT ISNULL(V10, 12) FROM TX WHERE K = 3", "12"},
        {"SELECT COALESCE(N, '5') FROM TX WHERE K = 3", "5"},
        {"SELECT ISNULL(NULL, 'abc')", "abc"},
    });
}

TEST_P(TextRulesTest, StringFunctionsOnColumnsAndExpressions) {
    // Positions count from 1. STUFF('abcdef', 2, 3, ...) takes out 'bcd' and puts the new text
    // there, whatever its length; a start of 0 or past the end gives NULL, while a NULL
    // replacement only deletes. CHARINDEX with a start of 4 still answers with the position in the
    // whole text, 6. Padding counts as characters: V10 + C4 is 'ab  FC  ', so its LEFT 5 is 'ab
    // F'.
    Check({
        {"SELECT LEFT(V10, 3) + '|' FROM TX WHERE K = 1", "ab |"},
        {"SELECT RIGHT(C4, 3) + '|' FROM TX WHERE K = 1", "C  |"},
        {"SELECT LEFT(V10 + C4, 5) FROM TX WHERE K = 1", "ab  F"},
        {"SELECT RIGHT(ISNULL(C4, '') + 'x', 2) FROM TX WHERE K = 3", " x"},
        {"SELECT SUBSTRING(C4 + V10, 3, 4) FROM TX WHERE K = 1", "  ab"},
        {"SELECT LEFT(123, 2)", "12"},
        {"SELECT RIGHT(N, 1) FROM TX WHERE K = 1", "0"},
        {"SELECT LEN(N) FROM TX WHERE K = 1", "2"},
        {"SELECT REPLACE('ABCabc', 'b', '-')", "A-Ca-c"},                 // without regard to case
        {"SELECT REPLACE(V10, 'B', 'z') + '|' FROM TX WHERE K = 1", "az  |"},
        {"SELECT REPLACE('abc', '', 'x')", "abc"},
        {"SELECT STUFF('abcdef', 2, 3, 'ijklmn')", "aijklmnef"},
        {"SELECT STUFF(V10, 2, 1, 'QQ') + '|' FROM TX WHERE K = 1", "aQQ  |"},
        {"SELECT STUFF('abc', 4, 1, 'x')", "NULL"},
        {"SELECT STUFF('abc', 0, 1, 'x')", "NULL"},
        {"SELECT STUFF('abc', 2, 1, NULL)", "ac"},
        {"SELECT REPLICATE('0', 3) + CONVERT(varchar, N) FROM TX WHERE K = 1", "00010"},
        {"SELECT REPLICATE('ab', -1)", "NULL"},
        {"SELECT SPACE(2) + 'x'", "  x"},
        {"SELECT REVERSE(V10) + '|' FROM TX WHERE K = 1", "  ba|"},
        {"SELECT REVERSE(123)", "321"},
        {"SELECT CHARINDEX('B', V10) FROM TX WHERE K = 1", "2"},
        {"SELECT CHARINDEX(' ', V10) FROM TX WHERE K = 1", "3"},
        {"SELECT CHARINDEX('C', 'abcABC', 4)", "6"},
        {"SELECT CHARINDEX('', 'abc')", "0"},
        {"SELECT COUNT(*) FROM TX WHERE CHARINDEX('y', V10 + C4) > 0", "1"},
    });
}

TEST_P(TextRulesTest, TwoDigitYearsAsTheServerReadsThem) {
    // Years 00 to 49 fall in 2000 and 50 to 99 in 1900, so the DATEDIFF from '49 to '50 goes back
    // from 2049 to 1950, -99. Texts with bars are read day first unless a style says otherwise,
    // which is why '12/31/60' needs style 101.
    Check({
        {"SELECT YEAR(CONVERT(datetime, '01/01/49'))", "2049"},
        {"SELECT YEAR(CONVERT(datetime, '01/01/50'))", "1950"},
        {"SELECT YEAR(CONVERT(datetime, '31/12/69 10:30'))", "1969"},
        {"SELECT YEAR(CONVERT(datetime, '500101'))", "1950"},              // yymmdd
        {"SELECT YEAR(CONVERT(datetime, '12/31/60', 101))", "1960"},
        {"SELECT YEAR(CAST('1/1/75' AS datetime))", "1975"},
        {"SELECT YEAR('1/1/60')", "1960"},
        {"SELECT YEAR(DATEADD(day, 1, '31/12/50'))", "1951"},
        {"SELECT DATEDIFF(year, '01/01/49', '01/01/50')", "-99"},
        {"SELECT ISDATE('29/02/00')", "1"},                                 // 2000 is a leap year
        {"SELECT CONVERT(varchar(10), CONVERT(datetime, '05/03/60', 3), 103)", "05/03/1960"},
    });
    cn->Execute("UPDATE TX SET D = '01/02/55' WHERE K = 1");
    cn->Execute("INSERT INTO TX (K, D) VALUES (5, '01/02/65 08:00')");
    // Only rows 1 (1 February 1955, midnight) and 5 (1 February 1965, 08:00) have a date here.
    // Comparing D with its own style 103 text finds only row 1, because the text drops the time of
    // row 5. '01/01/' + RIGHT('1960', 2) must be joined first and then read as 1 January 1960,
    // which only row 1 precedes.
    Check({
        {"SELECT COUNT(*) FROM TX WHERE D = '01/02/1955'", "1"},
        {"SELECT COUNT(*) FROM TX WHERE D BETWEEN '01/01/60' AND '31/12/69'", "1"},
        {"SELECT CONVERT(varchar(10), D, 103) FROM TX WHERE K = 5", "01/02/1965"},
        // A text expression met by a date is read as a date.
        {"SELECT COUNT(*) FROM TX WHERE D = CONVERT(varchar(10), D, 103)", "1"},
        {"SELECT COUNT(*) FROM TX WHERE DATEADD(day, 1, D) = '02/02/55'", "1"},
        {"SELECT COUNT(*) FROM TX WHERE D < '01/01/' + RIGHT('1960', 2)", "1"},
    });
    // The date is the result of an expression and not a literal, so the two-digit year has to be
    // resolved when the value is stored.
    cn->Execute("UPDATE TX SET D = ISNULL(NULL, '01/02/' + '50') WHERE K = 2");
    EXPECT_EQ(Answer("SELECT YEAR(D) FROM TX WHERE K = 2").toStdString(), "1950");
    // A date literal of an INSERT's SELECT list is stored as a date, as one of VALUES.
    cn->Execute("INSERT INTO TX (K, D) SELECT MAX(K) + 1, '15/06/26' FROM TX");
    Check({{"SELECT COUNT(*) FROM TX WHERE D = '15/06/2026'", "1"}});
}

// TY: 1 'FC' 'uno' 100; 2 'ND' 'dos' 200; 9 NULL 'nueve' 900. Each write is undone after its check.
TEST_P(TextRulesTest, WritesThroughJoinsChangeEachTargetRowOnce) {
    // Where a target row meets several source rows it still changes once: TY.K > 0 pairs each TX
    // row with three of TY, yet N goes from 10 to 11 and not to 13. The right-hand sides read the
    // old values, as in 10 + 100 = 110 for row 1 of the join by C4. In that join row 2, all
    // blanks, and row 3, NULL, find no partner and stay as they were.
    struct Write { const char* write; const char* check; const char* rows; } writes[] = {
        {"UPDATE TX SET TX.V10 = 'q' WHERE TX.K = 1", "SELECT V10 FROM TX WHERE K = 1", "q"},
        {"UPDATE TX SET TX.N = TY.Q FROM TX INNER JOIN TY ON TX.K = TY.K WHERE TY.V LIKE 'd%'",
         "SELECT K, N FROM TX ORDER BY K", "1:10,2:200,3:NULL,4:10"},
        {"UPDATE a SET a.V10 = b.V, N = a.N + b.Q FROM TX a JOIN TY b ON b.C4 = a.C4",
         "SELECT K, V10, N FROM TX ORDER BY K", "1:uno:110,2:Xyz:2,3:NULL:NULL,4:dos:210"},
        {"UPDATE TX SET V10 = 'all' FROM TX a LEFT JOIN TY b ON b.K = a.K", "SELECT COUNT(*) FROM TX WHERE V10 = 'all'", "4"},
        {"UPDATE TX SET V10 = 'x' FROM TY WHERE TX.K = TY.K", "SELECT K FROM TX WHERE V10 = 'x' ORDER BY K", "1,2"},
        {"UPDATE TX SET N = N + 1 FROM TX JOIN TY ON TY.K > 0", "SELECT K, N FROM TX ORDER BY K", "1:11,2:3,3:NULL,4:11"},
        {"UPDATE TX SET V10 = b.V FROM TY b, TX a WHERE a.K = b.K AND b.Q > 150", "SELECT K, V10 FROM TX ORDER BY K",
         "1:ab  ,2:dos,3:NULL,4:7"},
        {"DELETE a FROM TY a JOIN TX b ON b.K = a.K WHERE b.N = 10", "SELECT K FROM TY ORDER BY K", "2,9"},
        {"DELETE TY FROM TY JOIN TX ON TX.C4 = TY.C4", "SELECT K FROM TY ORDER BY K", "9"},
        {"DELETE FROM TY FROM TY INNER JOIN TX ON 1 = 0", "SELECT K FROM TY ORDER BY K", "1,2,9"},
        {"DELETE a FROM TY a WHERE a.K > 1", "SELECT K FROM TY ORDER BY K", "1"},
        {"DELETE TY FROM TX WHERE TX.K = TY.K AND TX.N = 2", "SELECT K FROM TY ORDER BY K", "1,9"},
    };
    for (const Write& w : writes) {
        // The expected rows are each worked out from the seed data, so a write must not be seen by
        // the next one. The check reads inside the transaction, on the same connection, before the
        // rollback.
        cn->Execute("BEGIN TRANSACTION");
        EXPECT_EQ(Natives(*cn, w.write), QList<long>()) << w.write;
        EXPECT_EQ(Rows(w.check).toStdString(), w.rows) << w.write;
        cn->Execute("ROLLBACK TRANSACTION");
    }
}

TEST_P(TextRulesTest, AliasesComeBackAsTheSelectListWritesThem) {
    // Takes the names from the recordset's fields, in select-list order and with their case kept,
    // so a name folded to lower case by the engine would fail the comparison.
    auto names = [&](const QString& sql) {
        QStringList out;
        ado::RecordsetPtr rs = cn->Execute(sql);
        for (int i = 0; i < rs->FieldCount(); ++i) out << rs->Fields(i).Name;
        return out.join(',').toStdString();
    };
    EXPECT_EQ(names("SELECT C4 AS Codigo, V10 AS v10, N AS [Nro Interno], K nro FROM TX"), "Codigo,v10,Nro Interno,nro");
    EXPECT_EQ(names("SELECT K AS k, v10, MAX(NUM) AS Ultimo FROM TX GROUP BY K, V10"), "k,v10,Ultimo");
    // The aliases are crossed on purpose: V is returned as V10 and V10 as v. An alias that matches
    // another column's name must not be replaced by that column or its spelling.
    EXPECT_EQ(names("SELECT a.V AS V10, b.V10 AS v FROM TY a JOIN TX b ON b.K = a.K"), "V10,v");
    EXPECT_EQ(names("SELECT *, K AS key_ FROM TY"), "K,C4,V,Q,key_");
}

// A column assigned twice in one statement is refused with 264 before anything is written.
TEST_P(TextRulesTest, AColumnAssignedTwiceIsRefusedAndNothingIsWritten) {
    // Taken once, and compared after each refused write. No transaction is needed around them,
    // since a refusal must leave the table as it was.
    const QString before = Rows("SELECT K, N, V10 FROM TX ORDER BY K");
    // The repeated column is spelled in different ways: with its table or alias, in another case,
    // in brackets, with other assignments between. Names have to be compared without those
    // differences for the repetition to be seen. The INSERT forms do the same in the column list,
    // with and without INTO, and with SELECT in place of VALUES.
    const char* writes[] = {
        "UPDATE TX SET N = 1, N = 2 WHERE K = 1",
        "UPDATE TX SET TX.N = 1, n = 2 WHERE K = 1",
        "UPDATE TX SET V10 = 'a', N = 3, [v10] = 'b'",
        "UPDATE dbo.TX SET N = CASE WHEN K = 1 THEN 5 ELSE 6 END, V10 = 'c', N = 7",
        "UPDATE a SET N = 1, a.N = 2 FROM TX a JOIN TY b ON b.K = a.K",
        "INSERT INTO TX (K, N, K) VALUES (8, 1, 9)",
        "INSERT TX (K, V10, v10) VALUES (8, 'a', 'b')",
        "INSERT INTO TX (K, N, [N]) SELECT 8, 1, 2",
    };
    for (const char* w : writes) {
        EXPECT_EQ(Natives(*cn, w), QList<long>{264}) << w;
        EXPECT_EQ(Rows("SELECT K, N, V10 FROM TX ORDER BY K"), before) << w;
    }
    // The message quotes the repetition as it was written, 'n', and not the first spelling 'N'.
    // The returned list is dropped because the text is read from ErrorsList.
    Natives(*cn, "UPDATE TX SET N = 1, V10 = 'x', n = 2 WHERE K = 1");
    EXPECT_EQ(cn->ErrorsList().Item(0).Description.toStdString(),
              "The column name 'n' is specified more than once in the SET clause or column list of an INSERT. A column "
              "cannot be assigned more than one value in the same clause. Modify the clause to make sure that a column "
              "is updated only once. If this statement updates or inserts columns into a view, column aliasing can "
              "conceal the duplication in your code.");
    // A comparison inside a value and a column named once with its table are no repetition.
    EXPECT_EQ(Natives(*cn, "UPDATE TX SET N = CASE WHEN N = 10 THEN 1 END, V10 = V10 WHERE K = 1"), QList<long>());
    EXPECT_EQ(Natives(*cn, "UPDATE a SET a.N = 4, V10 = b.V FROM TX a JOIN TY b ON b.K = a.K WHERE a.K = 2"), QList<long>());
    // Row 1 had N = 10, so the CASE gives 1 and V10 is written back with its blanks; row 2 takes 4
    // and the 'dos' of its TY partner.
    EXPECT_EQ(Rows("SELECT K, N, V10 FROM TX WHERE K < 3 ORDER BY K"), "1:1:ab  ,2:4:dos");
}

// A unique index with a filter holds its keys unique only among the rows the filter keeps: a
// barcode is unique when not blank.
TEST_P(TextRulesTest, AFilteredUniqueIndexHoldsOnlyTheRowsItsFilterKeeps) {
    // ASSERT, because without the table and its index the writes below would mean nothing.
    ASSERT_EQ(Natives(*cn,
                      "CREATE TABLE TB (ID int NOT NULL, CODIGOBARRA varchar(20) NOT NULL)\r\n"
                      "CREATE UNIQUE INDEX IX_TB_CODIGOBARRA ON TB (CODIGOBARRA) WHERE CODIGOBARRA <> '' ON [PRIMARY]"),
              QList<long>());
    // Unlike the writes through joins, these build on each other and their order matters. Row 6
    // can't take '779' while row 4 holds it; blanking row 4 moves it out of the filter and frees
    // the key, and then row 1, until now outside the filter, can take it.
    struct Write { const char* sql; bool refused; } writes[] = {
        {"INSERT INTO TB VALUES (1, '')", false},
        {"INSERT INTO TB VALUES (2, '')", false},
        {"INSERT INTO TB VALUES (3, '   ')", false},          // blanks equal '': outside the filter
        {"INSERT INTO TB VALUES (4, '779')", false},
        {"INSERT INTO TB VALUES (5, '779')", true},
        {"INSERT INTO TB VALUES (6, '780')", false},
        {"UPDATE TB SET CODIGOBARRA = '779' WHERE ID = 6", true},
        {"UPDATE TB SET CODIGOBARRA = '' WHERE ID = 4", false},
        {"UPDATE TB SET CODIGOBARRA = '779' WHERE ID = 1", false},
    };
    for (const Write& w : writes) {
        // value(0) gives 0 for an empty list, so a write that should have been refused and wasn't
        // fails the expectations below instead of reading past the end.
        const QList<long> natives = Natives(*cn, w.sql);
        EXPECT_EQ(!natives.isEmpty(), w.refused) << w.sql;
        // The server's number is 2601; the layer reports every duplicate key as 2627.
        if (w.refused) { EXPECT_TRUE(natives.value(0) == 2601 || natives.value(0) == 2627) << w.sql; }
    }
    // Row 5 is missing because its INSERT was refused, and row 6 keeps '780' after its refused
    // UPDATE. RTRIM makes the three blanks of row 3 print like the empty codes.
    EXPECT_EQ(Rows("SELECT ID, RTRIM(CODIGOBARRA) FROM TB ORDER BY ID").toStdString(), "1:779,2:,3:,4:,6:780");
}
