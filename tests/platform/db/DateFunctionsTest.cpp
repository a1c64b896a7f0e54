// Date, number-check and conversion functions give the same results on every engine: one table
// of expressions with their expected text, read through the data layer.
#include "DbFixture.h"
#include <QDateTime>

namespace {

struct FunctionCase {
    const char* expr;
    const char* expected;   // the value as text; "" for NULL
};

const FunctionCase kCases[] = {
    {"DATEPART(yyyy, '2021-03-05')", "2021"},
    {"DATEPART(q, '05/08/2021')", "3"},
    {"DATEPART(dw, '2021-03-07')", "1"},   // Sunday
    {"DATEPART(dy, '20210305')", "64"},
    {"DATEPART(wk, '2021-01-03')", "2"},
    {"DATEPART(hh, '2021-03-05 14:25:10')", "14"},
    {"DATEPART(mi, '2021-03-05 14:25:10')", "25"},
    {"DATEPART(ss, '2021-03-05 14:25:10')", "10"},
    {"YEAR('05/03/2021')", "2021"},
    {"MONTH('05/03/2021')", "3"},
    {"DAY('05/03/2021')", "5"},
    {"MONTH(FECHA)", "3"},
    {"CONVERT(varchar(23), DATEADD(d, 1, '2021-02-28'), 121)", "2021-03-01 00:00:00.000"},
    {"CONVERT(varchar(23), DATEADD(m, 1, '2020-01-31'), 121)", "2020-02-29 00:00:00.000"},
    {"CONVERT(varchar(23), DATEADD(yy, -1, '2020-02-29'), 121)", "2019-02-28 00:00:00.000"},
    {"CONVERT(varchar(23), DATEADD(hh, 30, '2021-03-05'), 121)", "2021-03-06 06:00:00.000"},
    {"CONVERT(varchar(23), DATEADD(day, 2, FECHA), 121)", "2021-03-07 00:00:00.000"},
    {"CONVERT(varchar(23), DATEADD(dd, DATEDIFF(dd, 0, '2021-03-05 10:30'), 0), 121)", "2021-03-05 00:00:00.000"},
    {"DATEDIFF(d, '2021-03-01', '2021-03-05')", "4"},
    {"DATEDIFF(d, FECHA, '2021-03-01')", "-4"},
    {"DATEDIFF(m, '2020-12-31', '2021-01-01')", "1"},
    {"DATEDIFF(yy, '2020-12-31', '2021-01-01')", "1"},
    {"DATEDIFF(wk, '2021-03-06', '2021-03-07')", "1"},
    {"DATEDIFF(hh, '2021-03-05 10:59', '2021-03-05 11:00')", "1"},
    {"DATEDIFF(mi, '2021-03-05 10:00', '2021-03-05 11:30')", "90"},
    {"ISNUMERIC('12.5')", "1"},
    {"ISNUMERIC(' $3 ')", "1"},
    {"ISNUMERIC('1e3')", "1"},
    {"ISNUMERIC('abc')", "0"},
    {"ISNUMERIC(NULL)", "0"},
    {"ISNUMERIC(PRECIO)", "1"},
    {"ISDATE('31/12/2021')", "1"},
    {"ISDATE('31/02/2021')", "0"},
    {"ISDATE('20210305')", "1"},
    {"ISDATE('hoy')", "0"},
    {"ISDATE('')", "0"},
    {"ISDATE(FECHA)", "1"},
    {"CONVERT(varchar(10), FECHA, 103)", "05/03/2021"},
    {"CONVERT(varchar(10), FECHA, 101)", "03/05/2021"},
    {"CONVERT(varchar(8), FECHA, 112)", "20210305"},
    {"CONVERT(char(5), 'abcdefg')", "abcde"},
    {"CONVERT(int, ' 42 ')", "42"},
    {"CONVERT(int, 7.9)", "7"},
    {"CONVERT(varchar, 12)", "12"},
    {"CONVERT(numeric(10,2), '3.456')", "3.46"},
    {"CONVERT(varchar(23), CONVERT(datetime, '05/03/2021', 101), 121)", "2021-05-03 00:00:00.000"},
    {"CONVERT(varchar(23), CONVERT(datetime, '05/03/2021'), 121)", "2021-03-05 00:00:00.000"},
    {"CONVERT(varchar(23), CAST('20210305 08:15' AS datetime), 121)", "2021-03-05 08:15:00.000"},
    {"STR(123.456, 7, 2)", " 123.46"},
    {"STR(PRECIO)", "        11"},
    {"STR(-5, 4)", "  -5"},
    {"STR(123456, 3)", "***"},
    {"STR(NULL)", ""},
    {"LTRIM(STR(PRECIO, 6, 1))", "10.5"},
    {"RTRIM(12)", "12"},
};

}  // namespace

TEST_P(EngineTest, DateAndConversionFunctionsAgree) {
    for (const auto& c : kCases) {
        QString sql = QString("SELECT %1 FROM ART WHERE CODIGO = 'A1'").arg(c.expr);
        QVariant v;
        try {
            v = Value(sql);
        } catch (const vb::VbError&) {
            ADD_FAILURE() << sql.toStdString() << ": "
                          << (cn->ErrorsList().Count() ? cn->ErrorsList().Item(0).Description.toStdString() : "");
            continue;
        }
        // A text in the stored date form may come back as a date; compare it in that form.
        QString got = vb::IsNull(v) ? QString()
                      : v.typeId() == QMetaType::QDateTime ? v.toDateTime().toString("yyyy-MM-dd HH:mm:ss.zzz")
                                                           : v.toString();
        EXPECT_EQ(got.toStdString(), c.expected) << sql.toStdString();
    }
}

TEST_P(EngineTest, DateFunctionsRejectTextsThatAreNoDates) {
    EXPECT_EQ(FirstNative("SELECT DATEADD(d, 1, 'mañana')"), 241);
    EXPECT_EQ(FirstNative("SELECT DATEDIFF(d, '31/02/2021', '2021-03-01')"), 241);
    EXPECT_EQ(FirstNative("SELECT CONVERT(datetime, 'x')"), 241);
}
