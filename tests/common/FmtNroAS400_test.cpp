// Tests of the fixed-width number text: zero-filled integer part and cut decimals.
#include "common/FmtNroAS400.h"
#include "platform/vb/Regional.h"
#include <gtest/gtest.h>

namespace {

struct Case {
    const char* text;
    int width;
    int decimals;
    const char* expected;
};

TEST(FormateaNumero, CommaSeparator) {
    const Case cases[] = {
        {"1234,5", 13, 2, "000000000123450"},
        {"-12,5", 13, 2, "-000000000001250"},
        {"7", 5, 2, "0000700"},
        {"3,14159", 3, 2, "00314"},
        {"12,", 4, 2, "001200"},
        {"12,3", 0, 0, "12"},
        {"123456", 3, 0, "123456"},
        {"", 4, 2, "000000"},
        {"1,5", 13, 6, "0000000000001500000"},
        {" 1 2 ,5 ", 4, 2, "001250"},     // blanks skipped in the integer part, trimmed decimals
        {"abc", 4, 2, "000000"},
        {"12abc,99", 4, 2, "001299"},
        {"-0,4", 3, 1, "0004"},
        {"7.6", 3, 0, "008"},             // no separator: read as Val reads, rounded to a whole
        {"5,25", -1, -2, "5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FmtNroAS400::FormateaNumero(c.text, c.width, c.decimals), QString(c.expected))
            << c.text << " " << c.width << " " << c.decimals;
}

TEST(FormateaNumero, PointSeparator) {
    vb::SetRegional(vb::RegionalSettings::PointDecimal());
    const QString point = FmtNroAS400::FormateaNumero("1234.5", 13, 2);
    const QString comma = FmtNroAS400::FormateaNumero("1234,5", 6, 2);
    vb::SetRegional(vb::RegionalSettings::Argentina());
    EXPECT_EQ(point, "000000000123450");
    EXPECT_EQ(comma, "00123400");   // "," is not the separator there: reading stops at it
}

}  // namespace
