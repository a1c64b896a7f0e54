// Str: numbers for messages, whatever the regional decimal mark.
#include "platform/vb/Str.h"
#include "platform/vb/VbError.h"
#include "QtPrint.h"
#include "support/VbHelpers.h"
#include <gtest/gtest.h>

using namespace vb;
using testenv::ErrorOf;

TEST(Str, BlancoDelanteYPuntoDecimal) {
    EXPECT_EQ(Str(Currency::FromInt(10)), " 10");
    EXPECT_EQ(Str(Currency::FromDouble(12.5)), " 12.5");
    EXPECT_EQ(Str(Currency::FromDouble(-0.25)), "-0.25");
    EXPECT_EQ(Str(Variant(0)), " 0");
    EXPECT_EQ(Str(Variant(7)), " 7");
    EXPECT_EQ(Str(Variant(-3)), "-3");
    EXPECT_EQ(Str(Variant(2.75)), " 2.75");
    EXPECT_EQ(Str(Variant(QString("4,5"))), " 4.5");
    EXPECT_EQ(ErrorOf([] { Str(Variant(QString("x"))); }), 13);
}
