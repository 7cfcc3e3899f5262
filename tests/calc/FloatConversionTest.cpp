// The two floating-point edges where a case line cannot say it: the digits roundDouble keeps.
// A double stored into a field and a field read as a double are lines in
// tests/cases/arithmetic.cases (fromdouble, todouble).
#include "calc/FloatConversion.h"

#include <gtest/gtest.h>

using namespace tarvello;

TEST(FloatConversion, RoundDoubleKeepsSignificantDigits)
{
    const RoundedDecimal r = roundDouble(12345678901234.56, 15, -1000);
    EXPECT_FALSE(r.negative);
    ASSERT_EQ(r.count, 15);
    EXPECT_EQ(r.exponent, 13);
    EXPECT_EQ(r.digits[14], 6); // ...234.6
    const RoundedDecimal nines = roundDouble(-9.9999999999999995, 15, -1000);
    EXPECT_TRUE(nines.negative);
    EXPECT_EQ(nines.count, 1);
    EXPECT_EQ(nines.exponent, 1); // 10
}
