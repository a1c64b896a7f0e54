// VB's Format for the numeric, date and named patterns the program uses, with regional separators.
#include "platform/vb/Currency.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Format.h"
#include "platform/vb/Regional.h"
#include "QtPrint.h"
#include "support/VbHelpers.h"
#include <gtest/gtest.h>

using namespace vb;
using testenv::RegionalGuard;

namespace {
struct Case {
    QVariant value;
    const char* pattern;
    const char* expected;
};
void Check(const std::vector<Case>& cases) {
    for (const auto& c : cases)
        EXPECT_EQ(Format(c.value, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.expected))
            << c.value.toString().toStdString() << " with \"" << c.pattern << "\"";
}
QVariant Cur(const char* text) { return QVariant::fromValue(Currency::Parse(text)); }
}  // namespace

TEST(Format, NumbersArgentina) {
    Check({
        {1234.5, "0.00", "1234,50"},
        {1234.5, "#,##0.00", "1.234,50"},
        {1234567.891, "#,##0.00", "1.234.567,89"},
        {0.5, "#,##0.00", "0,50"},
        {-1234.5, "#,##0.00", "-1.234,50"},
        {999.995, "#,##0.00", "1.000,00"},
        {5, "#0.00", "5,00"},
        {42, "000000", "000042"},
        {1234567, "00000000", "01234567"},
        {7, "0000", "0007"},
        {12345, "0000", "12345"},
        {5, "0#######", "00000005"},
        {123, "0000000000000", "0000000000123"},
        {25.5, "#.#", "25,5"},
        {0, "###", ""},
        {45, "###", "45"},
        {1234, "############0.", "1234,"},
        {1234.5, "############0.", "1235,"},
        {1234.5, "###,###,###,###0.00", "1.234,50"},
        {1234.5, "###,###,###,###0.", "1.235,"},
        {-0.5, "###,###,###,###0.00", "-0,50"},
        {3.14159, "########0.00", "3,14"},
        {3.15, "########0.0", "3,2"},
        {5, "#####00", "05"},
        {123456, "##########00", "123456"},
        {12.5, "#####.00", "12,50"},
        {0.5, "#####.00", ",50"},
        {1.5, "0.######", "1,5"},
        {2, "0.######", "2,"},
        {0.1234567, "0.######", "0,123457"},
        {1, "1000", "1001"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {0.125, "0.00", "0,13"},
        {2.675, "0.00", "2,68"},
        {1.005, "0.00", "1,01"},
        {-0.001, "0.00", "-0,00"},
        {-5, "0.00;(0.00)", "(5,00)"},
        {5, "0.00;(0.00)", "5,00"},
        {0, "0;-0;\"cero\"", "cero"},
        {-3, "0;;\"cero\"", "-3"},
        {0.256, "0.00%", "25,60%"},
        {5, "\\$0", "$5"},
        {5, "\"Total: \"0", "Total: 5"},
        {1234567, "#,##0,", "1.235"},
        {12345, "0.00E+00", "1,23E+04"},
        {0.00012, "0.0E-00", "1,2E-04"},
        {1e20, "0", "100000000000000000000"},
        {1234567890123.0, "#,##0", "1.234.567.890.123"},
        {3, "", "3"},
        {2.5, "", "2,5"},
        {1234, "00-00", "12-34"},
        {0, "#,##0.00", "0,00"},
        {0, "#,###.##", ","},
        {999.5, "#,##0", "1.000"},
        {1e-20, "0.00", "0,00"},
        {0.5, "0%", "50%"},
        {123456789, "#,##0", "123.456.789"},
        {-123456, "#,##0", "-123.456"},
        {12, "#,##0", "12"},
    });
}

TEST(Format, NamedNumbers) {
    Check({
        {1234.5, "Standard", "1.234,50"},
        {1234.5, "Fixed", "1234,50"},
        {1234.5, "General Number", "1234,5"},
        {1234.5, "Currency", "$ 1.234,50"},
        {-1234.5, "Currency", "-$ 1.234,50"},
        {0.5, "Percent", "50,00%"},
        {12345, "Scientific", "1,23E+04"},
        {0, "Yes/No", "No"},
        {3, "True/False", "Verdadero"},
        {-0.005, "Fixed", "-0,01"},
        {1234.5, "standard", "1.234,50"},
    });
}

TEST(Format, OtherValueKinds) {
    Check({
        {QVariant(), "0.00", ""},
        {QVariant(), "", ""},
        {QVariant(), "dd/mm/yyyy", ""},
        {Null(), "0.00", ""},
        {QString("12,5"), "0.00", "12,50"},
        {QString("1.234,5"), "#,##0.00", "1.234,50"},
        {QString(" 7 "), "0000", "0007"},
        {QString("0001"), "1000", "1001"},
        {QString("abc"), "0.00", "abc"},
        {QString("abc"), "", "abc"},
        {QString("05/03/2024"), "yyyymmdd", "20240305"},
        {Cur("1234.5678"), "#,##0.00", "1.234,57"},
        {Cur("922337203685477.5807"), "0.0000", "922337203685477,5807"},
        {Cur("-922337203685477.5808"), "#,##0.00", "-922.337.203.685.477,58"},
        {Cur("12.5"), "", "12,5"},
        {true, "", "Verdadero"},
        {true, "0", "-1"},
        {42, "0.00", "42,00"},
        {qlonglong(9007199254740993LL), "0", "9007199254740993"},
        {45000.5, "dd/mm/yyyy hh:nn", "15/03/2023 12:00"},
        {QVariant(1.5f), "0.00", "1,50"},
        {QString("abc"), ">", "ABC"},
        {QString("AbC"), "<", "abc"},
        {QString("ab"), "@@@@", "  ab"},
        {QString("ab"), "!@@@@", "ab  "},
        {QString("12345"), "@@-@@@", "12-345"},
    });
    EXPECT_EQ(Format(1234.5, "#,##0.00"), "1.234,50");
    EXPECT_EQ(Format(MakeDate(2024, 3, 5), "dd/mm/yyyy"), "05/03/2024");
    EXPECT_EQ(Format(QVariant(MakeDate(2024, 3, 5)), "0.00"), "45356,00");
}

TEST(Format, Dates) {
    QVariant d = MakeDate(2024, 3, 5, 14, 7, 9);
    Check({
        {d, "dd/mm/yyyy", "05/03/2024"},
        {d, "yyyymmdd", "20240305"},
        {d, "dd/mm/yy", "05/03/24"},
        {d, "hh:mm:ss", "14:07:09"},
        {d, "hh:nn:ss", "14:07:09"},
        {d, "hh:nn", "14:07"},
        {d, "hh:mm", "14:07"},
        {d, "mm/dd/yyyy", "03/05/2024"},
        {d, "yyyy-mm-dd", "2024-03-05"},
        {d, "dd/mm/yy hh:mm", "05/03/24 14:07"},
        {d, "dd/mm/yyyy hh:nn:ss", "05/03/2024 14:07:09"},
        {d, "yyyymmddhhnnss", "20240305140709"},
        {d, "DD/MM/YYYY", "05/03/2024"},
        {d, "d/m/yy", "5/3/24"},
        {d, "h:n:s", "14:7:9"},
        {d, "hh:nn AM/PM", "02:07 PM"},
        {d, "hh:nn am/pm", "02:07 pm"},
        {d, "h:nn a/p", "2:07 p"},
        {d, "hh:nn AMPM", "02:07 p.m."},
        {d, "dddd", "martes"},
        {d, "ddd", "mar"},
        {d, "mmmm", "marzo"},
        {d, "mmm", "mar"},
        {d, "q", "1"},
        {d, "y", "65"},
        {d, "w", "3"},
        {d, "ww", "10"},
        {d, "\"Fecha: \"dd/mm", "Fecha: 05/03"},
        {d, "dd\\/mm", "05/03"},
        {d, "ddddd", "05/03/2024"},
        {d, "ttttt", "14:07:09"},
        {d, "Short Date", "05/03/2024"},
        {d, "Long Time", "14:07:09"},
        {d, "Short Time", "14:07"},
        {d, "Medium Time", "02:07 p.m."},
        {d, "General Date", "05/03/2024 14:07:09"},
        {d, "", "05/03/2024 14:07:09"},
        {d, "Long Date", "martes, 5 de marzo de 2024"},
        {d, "Medium Date", "05-mar-24"},
        {MakeDate(2024, 3, 5), "General Date", "05/03/2024"},
        {MakeDate(2024, 3, 5, 0, 30), "hh:nn AM/PM", "12:30 AM"},
        {MakeDate(1899, 12, 30, 8, 5), "", "08:05:00"},
        {QDate(2024, 12, 1), "dd/mm/yyyy", "01/12/2024"},
        {0.75, "hh:nn", "18:00"},
    });
}

TEST(Format, PointDecimal) {
    RegionalGuard g(RegionalSettings::PointDecimal());
    Check({
        {1234.5, "#,##0.00", "1,234.50"},
        {1234.5, "0.00", "1234.50"},
        {25.5, "#.#", "25.5"},
        {1234.5, "Currency", "$1,234.50"},
        {-1234.5, "Currency", "($1,234.50)"},
        {1234.5, "Standard", "1,234.50"},
        {QString("1,234.5"), "0.00", "1234.50"},
        {MakeDate(2024, 3, 5), "Short Date", "03/05/2024"},
        {MakeDate(2024, 3, 5, 14, 7, 9), "Long Date", "Tuesday, March 5, 2024"},
        {true, "", "True"},
    });
}

TEST(Format, CurrencyOverloadsAreExact) {
    EXPECT_EQ(Format(Currency::Parse("922337203685477.5807"), "#,##0.0000"), "922.337.203.685.477,5807");
    EXPECT_EQ(Format(Currency::Parse("0.125"), "0.00"), "0,13");
    EXPECT_EQ(Format(Currency::Parse("-0.125"), "0.00"), "-0,13");
}
