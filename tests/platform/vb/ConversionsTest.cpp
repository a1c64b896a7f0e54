// VB conversions under the Argentine and a point-decimal regional setting.
#include "platform/vb/Conversions.h"
#include "platform/vb/Regional.h"
#include "platform/vb/NumberText.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbValue.h"
#include "QtPrint.h"
#include "support/VbHelpers.h"
#include <gtest/gtest.h>
#include <cmath>

using namespace vb;
using testenv::ErrorOf;
using testenv::RegionalGuard;

TEST(Val, Table) {
    struct Case { const char* text; double expected; } cases[] = {
        {"1.234,56", 1.234}, {"2,5", 2}, {"abc", 0}, {"", 0}, {" 12abc", 12}, {"  1 2 3", 123},
        {"-5", -5}, {"- 5", -5}, {"+7.5", 7.5}, {".5", 0.5}, {"1e3", 1000}, {"1.5E-2", 0.015},
        {"1e", 1}, {"12.34.56", 12.34}, {"&HFF", 255}, {"&H10", 16}, {"&HFFFF", -1}, {"&H8000", -32768},
        {"&H10000", 65536}, {"&O17", 15}, {"&Hzz", 0}, {"\t42\t", 42}, {"3-4", 3}, {"0012", 12},
        {"1D2", 100},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(CDbl, ArgentineTable) {
    struct Case { const char* text; double expected; long error; } cases[] = {
        {"1.234,56", 1234.56, 0}, {"2,5", 2.5, 0}, {"2.5", 25, 0}, {"abc", 0, 13}, {"", 0, 13},
        {" 12abc", 0, 13}, {" 12 ", 12, 0}, {"-3,25", -3.25, 0}, {"3,25-", -3.25, 0}, {"(4)", -4, 0},
        {"$ 1.000,5", 1000.5, 0}, {"1,5E3", 1500, 0}, {"&H10", 16, 0}, {"1,2,3", 0, 13}, {"-", 0, 13},
        {",5", 0.5, 0},
    };
    for (const auto& c : cases) {
        double got = 0;
        long err = ErrorOf([&] { got = CDbl(QString::fromUtf8(c.text)); });
        EXPECT_EQ(err, c.error) << c.text;
        if (!c.error) {
            EXPECT_DOUBLE_EQ(got, c.expected) << c.text;
        }
    }
}

TEST(CDbl, PointDecimalTable) {
    RegionalGuard g(RegionalSettings::PointDecimal());
    struct Case { const char* text; double expected; long error; } cases[] = {
        {"1.234,56", 0, 13}, {"2,5", 25, 0}, {"2.5", 2.5, 0}, {"1,234.56", 1234.56, 0}, {"abc", 0, 13},
        {"", 0, 13}, {" 12abc", 0, 13},
    };
    for (const auto& c : cases) {
        double got = 0;
        long err = ErrorOf([&] { got = CDbl(QString::fromUtf8(c.text)); });
        EXPECT_EQ(err, c.error) << c.text;
        if (!c.error) {
            EXPECT_DOUBLE_EQ(got, c.expected) << c.text;
        }
    }
}

TEST(CDbl, OtherValues) {
    EXPECT_EQ(CDbl(Variant()), 0.0);
    EXPECT_EQ(CDbl(true), -1.0);
    EXPECT_EQ(CDbl(42), 42.0);
    EXPECT_EQ(CDbl(QVariant::fromValue(Currency::FromRaw(12345))), 1.2345);
    EXPECT_EQ(ErrorOf([] { CDbl(Null()); }), 94);
    EXPECT_EQ(ErrorOf([] { CDbl(QVariant(QMetaType::fromType<QString>())); }), 94);   // database NULL
}

TEST(CCur, Table) {
    struct Case { const char* text; int64_t raw; long error; } cases[] = {
        {"1.234,56", 12345600, 0}, {"2,5", 25000, 0}, {"abc", 0, 13}, {"", 0, 13}, {" 12abc", 0, 13},
        {"0,00005", 0, 0}, {"0,00015", 2, 0}, {"0,00025", 2, 0}, {"-0,00015", -2, 0},
        {"922337203685477,5807", INT64_MAX, 0}, {"922337203685477,5808", 0, 6},
        {"-922337203685477,5808", INT64_MIN, 0}, {"1E20", 0, 6},
    };
    for (const auto& c : cases) {
        Currency got;
        long err = ErrorOf([&] { got = CCur(QString::fromUtf8(c.text)); });
        EXPECT_EQ(err, c.error) << c.text;
        if (!c.error) {
            EXPECT_EQ(got.Raw(), c.raw) << c.text;
        }
    }
    EXPECT_EQ(CCur(0.125).Raw(), 1250);
    EXPECT_EQ(CCur(Variant()).Raw(), 0);
}

TEST(CCur, PointDecimal) {
    RegionalGuard g(RegionalSettings::PointDecimal());
    EXPECT_EQ(CCur(QString("1,234.56")).Raw(), 12345600);
    EXPECT_EQ(CCur(QString("2,5")).Raw(), 250000);
    EXPECT_EQ(ErrorOf([] { CCur(QString("1.234,56")); }), 13);
}

// Plain digit texts (the grids' quantities and amounts) give what the full reader gives, on both
// sides of every limit of the quick reading: digits, decimals, sign, separators.
TEST(CCur, PlainTextsAsTheFullReader) {
    const char* texts[] = {"0", "-0", "7", "-12,5", ",5", "5,", "-,25", "00012,3400", "1,2345", "1,23455", "-1,23465",
                           "99999999999999,9999", "-99999999999999,9999", "922337203685477", "1.000", "1,2,3", "-",
                           ",", "--1", "1-", "+1", " 1", "1 ", "1e2", "12a"};
    for (const RegionalSettings& r : {RegionalSettings(), RegionalSettings::PointDecimal()}) {
        RegionalGuard g(r);
        for (const char* t : texts) {
            const QString text = QString::fromUtf8(t);
            int64_t expected = 0;
            long expectedError = ErrorOf([&] {
                if (!detail::ToScaled(detail::DecimalOf(Variant(text)), 4, expected)) throw VbError(6, QString());
            });
            Currency got;
            const QString caso = text + QStringLiteral(" with the point ") + r.DecimalSeparator;
            EXPECT_EQ(ErrorOf([&] { got = CCur(text); }), expectedError) << qPrintable(caso);
            if (!expectedError) {
                EXPECT_EQ(got.Raw(), expected) << qPrintable(caso);
            }
        }
    }
}

TEST(CLngCInt, HalfToEvenAndOverflow) {
    struct Case { double v; int32_t expected; } cases[] = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {2.4999, 2}, {2.5001, 3},
        {2147483647.0, 2147483647}, {-2147483648.0, -2147483647 - 1},
    };
    for (const auto& c : cases) EXPECT_EQ(CLng(c.v), c.expected) << c.v;
    EXPECT_EQ(ErrorOf([] { CLng(2147483648.0); }), 6);
    EXPECT_EQ(ErrorOf([] { CLng(2147483647.5); }), 6);
    EXPECT_EQ(CInt(32767.0), 32767);
    EXPECT_EQ(CInt(-32768.4), -32768);
    EXPECT_EQ(ErrorOf([] { CInt(32767.5); }), 6);
    EXPECT_EQ(ErrorOf([] { CInt(QString("40000")); }), 6);
    EXPECT_EQ(CInt(QString("2,5")), 2);
    EXPECT_EQ(CInt(QString("3,5")), 4);
    EXPECT_EQ(CLng(QString("1.234")), 1234);   // "." groups in Argentina
    EXPECT_EQ(ErrorOf([] { CLng(QString("abc")); }), 13);
    EXPECT_EQ(CLng(QVariant::fromValue(Currency::FromRaw(25000))), 2);
    EXPECT_EQ(CLng(QVariant::fromValue(Currency::FromRaw(35000))), 4);
    EXPECT_EQ(CLng(true), -1);
}

TEST(Round, HalfToEven) {
    struct Case { double v; int digits; double expected; } cases[] = {
        {0.125, 2, 0.12}, {0.135, 2, 0.14}, {2.5, 0, 2}, {3.5, 0, 4}, {-2.5, 0, -2}, {-3.5, 0, -4},
        {1234.5, 0, 1234}, {1235.5, 0, 1236}, {2.675, 2, 2.68}, {1.005, 2, 1.0}, {0.0001, 2, 0},
        {12.3456, 3, 12.346}, {-0.125, 2, -0.12}, {5, 2, 5}, {0.5, 0, 0}, {1.5, 0, 2},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Round(c.v, c.digits), c.expected) << c.v << " " << c.digits;
    EXPECT_EQ(ErrorOf([] { Round(1.0, -1); }), 5);
}

TEST(FixInt, Table) {
    EXPECT_EQ(Fix(2.7), 2);
    EXPECT_EQ(Fix(-2.7), -2);
    EXPECT_EQ(Int(2.7), 2);
    EXPECT_EQ(Int(-2.7), -3);
    EXPECT_EQ(Int(-2.0), -2);
}

TEST(IsNumeric, Table) {
    struct Case { QVariant v; bool expected; } cases[] = {
        {QString("1.234,56"), true}, {QString("2,5"), true}, {QString("abc"), false}, {QString(""), false},
        {QString(" 12abc"), false}, {QString(" 12 "), true}, {QVariant(), true}, {Null(), false},
        {12, true}, {2.5, true}, {true, true}, {QVariant::fromValue(Currency::FromInt(3)), true},
        {QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC), false}, {QString("&HFF"), true},
        {QString("1e5"), true}, {QString("12/05/2024"), false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsNumeric(c.v), c.expected) << c.v.toString().toStdString();
}

TEST(IsNumeric, PointDecimal) {
    RegionalGuard g(RegionalSettings::PointDecimal());
    EXPECT_TRUE(IsNumeric(QString("1,234.56")));
    EXPECT_FALSE(IsNumeric(QString("1.234,56")));
}

TEST(CDate, ArgentineShortDate) {
    struct Case { const char* text; QDateTime expected; } cases[] = {
        {"05/03/2024", QDateTime(QDate(2024, 3, 5), QTime(0, 0), Qt::UTC)},
        {"5/3/24", QDateTime(QDate(2024, 3, 5), QTime(0, 0), Qt::UTC)},
        {"31/12/29", QDateTime(QDate(2029, 12, 31), QTime(0, 0), Qt::UTC)},
        {"01/01/30", QDateTime(QDate(1930, 1, 1), QTime(0, 0), Qt::UTC)},
        {"01/01/00", QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC)},
        {"15/06/99", QDateTime(QDate(1999, 6, 15), QTime(0, 0), Qt::UTC)},
        {"05-03-2024", QDateTime(QDate(2024, 3, 5), QTime(0, 0), Qt::UTC)},
        {"2024-03-05", QDateTime(QDate(2024, 3, 5), QTime(0, 0), Qt::UTC)},
        {"05/03/2024 14:30", QDateTime(QDate(2024, 3, 5), QTime(14, 30), Qt::UTC)},
        {"05/03/2024 14:30:15", QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15), Qt::UTC)},
        {"05/03/24 02:30 p.m.", QDateTime(QDate(2024, 3, 5), QTime(14, 30), Qt::UTC)},
        {"05/03/24 12:10 AM", QDateTime(QDate(2024, 3, 5), QTime(0, 10), Qt::UTC)},
        {"13/25/2024", QDateTime()},
        {"12/25/2024", QDateTime(QDate(2024, 12, 25), QTime(0, 0), Qt::UTC)},   // VB swaps an impossible order
        {"29/02/2024", QDateTime(QDate(2024, 2, 29), QTime(0, 0), Qt::UTC)},
        {"29/02/2023", QDateTime()},
        {"5 de marzo de 2024", QDateTime(QDate(2024, 3, 5), QTime(0, 0), Qt::UTC)},
        {"05-mar-2024", QDateTime(QDate(2024, 3, 5), QTime(0, 0), Qt::UTC)},
        {"14:30", QDateTime(QDate(1899, 12, 30), QTime(14, 30), Qt::UTC)},
        {"abc", QDateTime()},
        {"", QDateTime()},
        {"32/01/2024", QDateTime()},
    };
    for (const auto& c : cases) {
        QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(IsDate(text), c.expected.isValid()) << c.text;
        if (c.expected.isValid()) {
            EXPECT_EQ(CDate(text), c.expected) << c.text;
        } else {
            EXPECT_EQ(ErrorOf([&] { CDate(text); }), 13) << c.text;
        }
    }
}

TEST(CDate, PointDecimalMonthFirst) {
    RegionalGuard g(RegionalSettings::PointDecimal());
    EXPECT_EQ(CDate(QString("03/05/2024")), QDateTime(QDate(2024, 3, 5), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(CDate(QString("25/12/2024")), QDateTime(QDate(2024, 12, 25), QTime(0, 0), Qt::UTC));
}

TEST(CDate, OtherValues) {
    EXPECT_EQ(CDate(45000.5), QDateTime(QDate(2023, 3, 15), QTime(12, 0), Qt::UTC));
    EXPECT_EQ(CDate(QDate(2024, 1, 2)), QDateTime(QDate(2024, 1, 2), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(ErrorOf([] { CDate(Null()); }), 94);
    EXPECT_EQ(ErrorOf([] { CDate(QString("20240305")); }), 13);
    EXPECT_FALSE(IsDate(45000));
    EXPECT_FALSE(IsDate(Null()));
    EXPECT_FALSE(IsDate(QVariant()));
}

TEST(CStr, Table) {
    struct Case { QVariant v; const char* expected; } cases[] = {
        {2.5, "2,5"}, {10.0 / 3.0, "3,33333333333333"}, {1234567.0, "1234567"}, {-0.5, "-0,5"},
        {0.0001, "0,0001"}, {0.00001, "1E-05"}, {1e15, "1E+15"}, {123456789012345.0, "123456789012345"},
        {1.5e20, "1,5E+20"}, {0.1 + 0.2, "0,3"}, {42, "42"}, {QVariant(), ""}, {QString("x"), "x"},
        {true, "Verdadero"}, {false, "Falso"}, {QVariant::fromValue(Currency::FromRaw(125000)), "12,5"},
        {QDateTime(QDate(2024, 3, 5), QTime(0, 0), Qt::UTC), "05/03/2024"},
        {QDateTime(QDate(2024, 3, 5), QTime(14, 5, 9), Qt::UTC), "05/03/2024 14:05:09"},
        {QDateTime(QDate(1899, 12, 30), QTime(8, 0), Qt::UTC), "08:00:00"},
        {QVariant(1.5f), "1,5"}, {QVariant(0.1f), "0,1"},
    };
    for (const auto& c : cases) EXPECT_EQ(CStr(c.v), QString::fromUtf8(c.expected)) << c.expected;
    EXPECT_EQ(ErrorOf([] { CStr(Null()); }), 94);
    EXPECT_EQ(CStr(Currency::Parse("-1234.50")), "-1234,5");
}

TEST(CStr, PointDecimal) {
    RegionalGuard g(RegionalSettings::PointDecimal());
    EXPECT_EQ(CStr(2.5), "2.5");
    EXPECT_EQ(CStr(QDateTime(QDate(2024, 3, 5), QTime(0, 0), Qt::UTC)), "03/05/2024");
    EXPECT_EQ(SeparadorDecimal(), ".");
}

TEST(CBool, Table) {
    EXPECT_TRUE(CBool(1));
    EXPECT_TRUE(CBool(-1));
    EXPECT_FALSE(CBool(0));
    EXPECT_FALSE(CBool(QVariant()));
    EXPECT_TRUE(CBool(QString("Verdadero")));
    EXPECT_TRUE(CBool(QString("true")));
    EXPECT_FALSE(CBool(QString("Falso")));
    EXPECT_TRUE(CBool(QString("0,5")));
    EXPECT_FALSE(CBool(QString("0")));
    EXPECT_EQ(ErrorOf([] { CBool(QString("abc")); }), 13);
    EXPECT_EQ(ErrorOf([] { CBool(Null()); }), 94);
}

TEST(Regional, SeparadorDecimal) {
    EXPECT_EQ(SeparadorDecimal(), ",");
    EXPECT_EQ(Regional().DecimalSeparator, ',');
    EXPECT_EQ(Regional().GroupSeparator, '.');
    EXPECT_EQ(RegionalSettings::PointDecimal().ShortDate, "MM/dd/yyyy");
}

TEST(Variant, NullAndEmpty) {
    EXPECT_TRUE(IsNull(Null()));
    EXPECT_FALSE(IsEmpty(Null()));
    EXPECT_TRUE(IsEmpty(Empty()));
    EXPECT_FALSE(IsNull(Empty()));
    EXPECT_TRUE(IsNull(QVariant(QMetaType::fromType<int>())));
    EXPECT_TRUE(IsNull(QVariant(QMetaType::fromType<QString>())));
    EXPECT_FALSE(IsNull(QVariant(QString())));
    EXPECT_FALSE(IsNull(QVariant(0)));
    EXPECT_FALSE(IsNull(QVariant(QString(""))));
}
