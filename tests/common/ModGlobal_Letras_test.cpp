// Tests of amounts in words: integer wording from units to thousands of millions, and amounts
// with currency, cents and field width.
#include "common/ModGlobal_Letras.h"
#include "platform/vb/Regional.h"
#include <gtest/gtest.h>

namespace {

// An amount as text and the wording expected for it; both tables of this file share the type.
struct CasoLetras {
    const char* input;
    const char* words;
};

TEST(NumeroEnLetras, WordsFromUnitsToThousandsOfMillions) {
    // The wording goes by groups of three digits, and a zero group adds nothing: 3005000007 is
    // 3005 millions, no thousands and 7. One is "un" even at the end, and exactly 100 is "cien" in
    // any group, so 100100 reads "cien mil cien". A point is taken as grouping, decimals are
    // dropped, and zero never carries "menos". Twelve digits is the longest amount put into words.
    const CasoLetras cases[] = {
        {"0", "cero"}, {"1", "un"}, {"10", "diez"}, {"11", "once"}, {"15", "quince"}, {"16", "dieciseis"},
        {"20", "veinte"}, {"21", "veintiun"}, {"31", "treinta y un"}, {"99", "noventa y nueve"},
        {"100", "cien"}, {"101", "ciento un"}, {"115", "ciento quince"}, {"200", "doscientos"},
        {"999", "novecientos noventa y nueve"}, {"1000", "un mil"}, {"1.000", "un mil"},
        {"21000", "veintiun mil"}, {"100000", "cien mil"}, {"100100", "cien mil cien"},
        {"1000000", "un millón"},
        {"1234567", "un millón doscientos treinta y cuatro mil quinientos sesenta y siete"},
        {"1999999", "un millón novecientos noventa y nueve mil novecientos noventa y nueve"},
        {"2000000", "dos millones"}, {"2001000", "dos millones un mil"},
        {"1000000000", "un mil millones"}, {"3005000007", "tres mil cinco millones siete"},
        {"-5", "menos cinco"}, {"-0", "cero"}, {"0,4", "cero"}, {"", "cero"}, {"abc", "cero"},
        {"999999999999", "novecientos noventa y nueve mil novecientos noventa y nueve millones "
                         "novecientos noventa y nueve mil novecientos noventa y nueve"},
        {"1000000000000", "1000000000000"},   // beyond the words: plain digits
    };
    for (const CasoLetras& c : cases) EXPECT_EQ(ModGlobal::NumeroEnLetras(c.input), QString(c.words)) << c.input;
}

TEST(ImporteEnLetras, AmountsWithCurrencyAndCents) {
    // The cents come from the text after the comma, filled or cut to two digits: "5" gives 50,
    // "05" stays 05 and "567" gives 56, without rounding. Written zero cents (",00") leave the
    // ending out, while an amount with no comma at all gets "con 00/100". The sign shows only with
    // a nonzero whole part, so -0,50 has no "menos".
    const CasoLetras pesos[] = {
        {"1234,5", "un mil doscientos treinta y cuatro Pesos con 50/100"},
        {"1234,05", "un mil doscientos treinta y cuatro Pesos con 05/100"},
        {"1234,567", "un mil doscientos treinta y cuatro Pesos con 56/100"},
        {"1234,00", "un mil doscientos treinta y cuatro Pesos"},
        {"1234", "un mil doscientos treinta y cuatro Pesos con 00/100"},
        {"1 234,5", "un mil doscientos treinta y cuatro Pesos con 50/100"},
        {"1.234,5", "un mil doscientos treinta y cuatro Pesos con 50/100"},
        {",75", "cero Pesos con 75/100"},
        {"-0,50", "cero Pesos con 50/100"},
        {"-12,10", "menos doce Pesos con 10/100"},
        {"2500000,99", "dos millones quinientos mil Pesos con 99/100"},
        {"", "cero Pesos con 00/100"},
    };
    for (const CasoLetras& c : pesos)
        EXPECT_EQ(ModGlobal::ImporteEnLetras(c.input, 0, "Pesos", "Centavos"), QString(c.words)) << c.input;

    EXPECT_EQ(ModGlobal::ImporteEnLetras("25,50"), "veinticinco con 50/100");
    EXPECT_EQ(ModGlobal::ImporteEnLetras("25,00"), "veinticinco");
    EXPECT_EQ(ModGlobal::ImporteEnLetras("25"), "veinticinco con 00/100");
    // A currency name of blanks counts as none, so no double blank appears before "con"; other
    // names are trimmed.
    EXPECT_EQ(ModGlobal::ImporteEnLetras("25,50", 0, "  "), "veinticinco con 50/100");
    EXPECT_EQ(ModGlobal::ImporteEnLetras("25,50", 0, " Dólares "), "veinticinco Dólares con 50/100");
}

TEST(ImporteEnLetras, WidthPadsOrCutsTheWords) {
    // A width of 0 leaves the text at its own length. With no comma in the amount, the words are
    // padded to 30 first and " con 00/100" is added after them, 41 characters in all. With a comma
    // the cents belong to the padded text: 28 characters filled up to 30.
    EXPECT_EQ(ModGlobal::ImporteEnLetras("25", 30, "Pesos"),
              QString("veinticinco Pesos").leftJustified(30) + " con 00/100");
    EXPECT_EQ(ModGlobal::ImporteEnLetras("25,5", 30, "Pesos"), QString("veinticinco Pesos con 50/100").leftJustified(30));
    // "veinticinco" has 11 letters, so this width cuts off both the currency and the cents.
    EXPECT_EQ(ModGlobal::ImporteEnLetras("25,5", 11, "Pesos"), "veinticinco");
}

TEST(ImporteEnLetras, FollowsThePointDecimalSeparator) {
    // No fixture restores the settings in this file. Both results are taken first and the
    // Argentine settings put back before any check, so later tests do not run with the point as
    // decimal sign.
    vb::SetRegional(vb::RegionalSettings::PointDecimal());
    const QString words = ModGlobal::ImporteEnLetras("1,234.5", 0, "Pesos");
    const QString comma = ModGlobal::ImporteEnLetras("25,5", 0, "Pesos");
    vb::SetRegional(vb::RegionalSettings::Argentina());
    EXPECT_EQ(words, "un mil doscientos treinta y cuatro Pesos con 50/100");
    // With the point as decimal sign the comma is only grouping: "25,5" reads as 255 and has no
    // decimals.
    EXPECT_EQ(comma, "doscientos cincuenta y cinco Pesos con 00/100");
}

}  // namespace
