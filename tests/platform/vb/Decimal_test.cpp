// Decimal: parsing, text, the four operations with their half-to-even rounding at 28 decimals
// and 96 bits, and the overflow and division-by-zero errors.
#include "platform/vb/Decimal.h"
#include "platform/vb/VbError.h"
#include <gtest/gtest.h>

using vb::Decimal;

namespace {

Decimal Dec(const char* text) {
    auto d = Decimal::Parse(QString::fromUtf8(text));
    EXPECT_TRUE(d.has_value()) << text;
    return d.value_or(Decimal());
}

QString S(const Decimal& d) { return d.ToString(); }

}  // namespace

TEST(Decimal, ParseAndText) {
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"0", "0"}, {"-0", "0"}, {"12.50", "12.5"}, {"-3", "-3"}, {".5", "0.5"}, {"5.", "5"},
        {" 7 ", "7"}, {"1E+03", "1000"}, {"1.5e-2", "0.015"}, {"00012", "12"},
        {"79228162514264337593543950335", "79228162514264337593543950335"},
        {"0.00000000000000000000000000005", "0"},            // 29th decimal, half to even: 0
        {"0.00000000000000000000000000015", "0.0000000000000000000000000002"},
        {"1.23456789012345678901234567891", "1.2345678901234567890123456789"},
        {"3.1415926535897932384626433832795", "3.1415926535897932384626433833"},
    };
    for (const auto& c : cases) EXPECT_EQ(S(Dec(c.in)), QString(c.out)) << c.in;

    for (const char* bad : {"", "-", ".", "1..2", "1e", "1,5", "abc", "1 2"})
        EXPECT_FALSE(Decimal::Parse(bad).has_value()) << bad;
    EXPECT_FALSE(Decimal::Parse("79228162514264337593543950336").has_value());
    EXPECT_FALSE(Decimal::Parse("1E+30").has_value());
    EXPECT_EQ(Decimal::Parse("1,5", ',')->ToString(','), "1,5");
}

TEST(Decimal, Arithmetic) {
    EXPECT_EQ(S(Dec("0.1") + Dec("0.2")), "0.3");
    EXPECT_EQ(S(Dec("1") - Dec("1.0001")), "-0.0001");
    EXPECT_EQ(S(Dec("-2.5") * Dec("4")), "-10");
    EXPECT_EQ(S(Dec("1") / Dec("3")), "0.3333333333333333333333333333");
    EXPECT_EQ(S(Dec("2") / Dec("3")), "0.6666666666666666666666666667");
    EXPECT_EQ(S(Dec("10") / Dec("3")), "3.3333333333333333333333333333");
    EXPECT_EQ(S(Dec("100") / Dec("3")), "33.333333333333333333333333333");
    EXPECT_EQ(S(Dec("1") / Dec("4")), "0.25");
    EXPECT_EQ(S(Dec("-7") / Dec("2")), "-3.5");
    EXPECT_EQ(S(Dec("1") / Dec("3") * Dec("3")), "0.9999999999999999999999999999");
    // A product needing more than 28 decimals is rounded once, halves to even.
    EXPECT_EQ(S(Dec("0.00000000000001") * Dec("0.000000000000005")), "0");
    EXPECT_EQ(S(Dec("0.00000000000001") * Dec("0.000000000000015")), "0.0000000000000000000000000002");
    EXPECT_EQ(S(Dec("79228162514264337593543950335") - Dec("1")), "79228162514264337593543950334");
    EXPECT_THROW((void)(Dec("39614081257132168796771975168") * Dec("2")), vb::VbError);   // 2^95 * 2
    EXPECT_EQ(S(Dec("39614081257132168796771975168") * Dec("1.5")), "59421121885698253195157962752");
}

TEST(Decimal, Errors) {
    Decimal max = Dec("79228162514264337593543950335");
    try {
        (void)(max + Dec("1"));
        FAIL() << "no overflow";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.Number, 6);
    }
    EXPECT_THROW((void)(max * Dec("2")), vb::VbError);
    EXPECT_THROW((void)(max / Dec("0.5")), vb::VbError);
    try {
        (void)(Dec("1") / Dec("0"));
        FAIL() << "no error";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.Number, 11);
    }
    // Large sums that still fit lose their last decimals rather than failing.
    EXPECT_EQ(S(Dec("7922816251426433759354395033.4") + Dec("0.1")), "7922816251426433759354395033.5");
    EXPECT_EQ(S(Dec("7922816251426433759354395033.5") + Dec("0.1")), "7922816251426433759354395034");   // 2^96 at one decimal
    EXPECT_EQ(S(Dec("79228162514264337593543950334") + Dec("0.5")), "79228162514264337593543950334");
}

TEST(Decimal, RoundCompareAndConversions) {
    EXPECT_EQ(S(Dec("2.5").Round()), "2");
    EXPECT_EQ(S(Dec("3.5").Round()), "4");
    EXPECT_EQ(S(Dec("-7.5").Round()), "-8");
    EXPECT_EQ(S(Dec("2.51").Round()), "3");
    EXPECT_EQ(S(Dec("1.2345").Round(3)), "1.234");
    EXPECT_EQ(Dec("7.9").ToInt64().value(), 7);
    EXPECT_EQ(Dec("-7.9").ToInt64().value(), -7);
    EXPECT_EQ(Dec("-0.5").ToInt64().value(), 0);
    EXPECT_FALSE(Dec("9223372036854775808").ToInt64().has_value());
    EXPECT_EQ(Dec("-9223372036854775808").ToInt64().value(), INT64_MIN);
    EXPECT_TRUE(Dec("1.50") == Dec("1.5"));
    EXPECT_TRUE(Dec("-2") < Dec("-1.5"));
    EXPECT_TRUE(Dec("0.0000000000000000000000000001") > Dec("0"));
    EXPECT_EQ(S(Decimal::FromInt(-42)), "-42");
    EXPECT_EQ(S(Decimal::FromInt(INT64_MIN)), "-9223372036854775808");
    EXPECT_EQ(S(*Decimal::FromDouble(0.1)), "0.1");
    EXPECT_EQ(S(*Decimal::FromDouble(1.0 / 3.0)), "0.333333333333333");
    EXPECT_EQ(S(*Decimal::FromDouble(123456789012345678.0)), "123456789012346000");
    EXPECT_FALSE(Decimal::FromDouble(1e30).has_value());
    EXPECT_FALSE(Decimal::FromDouble(std::nan("")).has_value());
    EXPECT_DOUBLE_EQ(Dec("-1.25").ToDouble(), -1.25);
}
