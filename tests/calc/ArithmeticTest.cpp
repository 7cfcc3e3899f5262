// The four operations where a case line cannot say it: the same object as both operands, the
// power-of-ten mark, long division checked against its definition. Fixed results and
// assignments are lines in tests/cases/arithmetic.cases.
#include "calc/Arithmetic.h"
#include "support/DecimalText.h"

#include <gtest/gtest.h>

#include <random>

using namespace tarvello;
using namespace tarvello::test;

TEST(Arithmetic, SameObjectAsBothOperands)
{
    const IntermediateValue x = dec("-12.34");
    EXPECT_EQ(plainText(add(x, x)), "-24.68");
    EXPECT_TRUE(subtract(x, x).isZero());
    EXPECT_EQ(plainText(multiply(x, x)), "152.2756");
    EXPECT_EQ(plainText(divide(x, x)), "1");
}

TEST(Arithmetic, PowerOfTenMark)
{
    EXPECT_EQ(dec("100").powerOfTen(), 2);
    EXPECT_EQ(dec("-0.01").powerOfTen(), -2);
    EXPECT_FALSE(dec("200").powerOfTen());
    EXPECT_FALSE(dec("0").powerOfTen());
    EXPECT_EQ(add(dec("99.99"), dec("0.01")).powerOfTen(), 2);
}

// Long division against its definition: the quotient q, cut at 32 places, satisfies
// q * b <= a < (q + 10^-32) * b. With a whole-number divisor the products are exact, so
// this checks every quotient digit. Divisors of 2 to 30 digits take both ways of dividing
// (a machine-word remainder up to 18 digits, Algorithm D beyond, with its rare add-back).
TEST(Arithmetic, LongDivisionQuotientIsTheCutExactQuotient)
{
    std::mt19937_64 random(20261212);
    const IntermediateValue ulp = dec("0.00000000000000000000000000000001");
    auto digits = [&](int count, bool leadingNonZero) {
        std::string s;
        for (int i = 0; i < count; ++i) {
            const int lowest = (i == 0 && leadingNonZero) ? 1 : 0;
            s += static_cast<char>('0' + lowest + static_cast<int>(random() % (10 - lowest)));
        }
        return s;
    };
    auto decimal = [&](int count, int places) {
        std::string s = digits(count, true);
        if (static_cast<int>(s.size()) > places)
            s.insert(s.size() - static_cast<std::size_t>(places), ".");
        return dec(s);
    };
    for (int i = 0; i < 20000; ++i) {
        const IntermediateValue a = decimal(1 + static_cast<int>(random() % 21), 2);
        const IntermediateValue b = decimal(2 + static_cast<int>(random() % 29), 0);
        if (b.highPlace() == b.lowPlace())
            continue;
        const IntermediateValue q = divide(a, b);
        SCOPED_TRACE(plainText(a) + " / " + plainText(b) + " = " + plainText(q));
        const IntermediateValue below = subtract(a, multiply(q, b));
        const IntermediateValue above = subtract(multiply(add(q, ulp), b), a);
        ASSERT_FALSE(below.isNegative());
        ASSERT_TRUE(above.sign() > 0);
    }
}
