// The four operations: exact results at the intermediate level, the three ways of dividing,
// and assignments (operation, then store) as the calculator makes them.
#include "calc/Arithmetic.h"
#include "support/DecimalText.h"
#include "calc/DecimalValue.h"

#include <gtest/gtest.h>

#include <random>

using namespace tarvello;
using namespace tarvello::test;

namespace {

enum class Op { Add, Subtract, Multiply, Divide };

IntermediateValue apply(Op op, const IntermediateValue& a, const IntermediateValue& b)
{
    switch (op) {
    case Op::Add:
        return add(a, b);
    case Op::Subtract:
        return subtract(a, b);
    case Op::Multiply:
        return multiply(a, b);
    case Op::Divide:
        return divide(a, b);
    }
    return {};
}

} // namespace

TEST(Arithmetic, ExactIntermediateResults)
{
    struct Case {
        const char* name;
        Op op;
        const char* a;
        const char* b;
        const char* result;
    } const cases[] = {
        {"add_zero_keeps_operand", Op::Add, "0", "-12.34", "-12.34"},
        {"add_carry_out_of_top", Op::Add, "999.99", "0.01", "1000"},
        {"add_opposite_signs", Op::Add, "0.1", "-0.3", "-0.2"},
        {"add_to_opposite_is_zero", Op::Add, "5.5", "-5.5", "0"},
        {"sub_negative", Op::Subtract, "0.1", "-0.3", "0.4"},
        {"sub_from_zero_negates", Op::Subtract, "0", "7", "-7"},
        {"sub_borrow_through_zeros", Op::Subtract, "1000", "0.01", "999.99"},
        {"mul_places_add_up", Op::Multiply, "99.99", "1.13", "112.9887"},
        {"mul_negative", Op::Multiply, "-3", "0.5", "-1.5"},
        {"mul_two_negatives", Op::Multiply, "-3", "-0.5", "1.5"},
        {"mul_by_zero", Op::Multiply, "-3", "0", "0"},
        {"mul_wide", Op::Multiply, "9999999999999999999.99", "11", "109999999999999999999.89"},
        {"div_power_of_ten_shift", Op::Divide, "123.45", "0.1", "1234.5"},
        {"div_power_of_ten_down", Op::Divide, "-12.5", "100", "-0.125"},
        {"div_short_rounds_32nd_place", Op::Divide, "2", "3", "0.66666666666666666666666666666667"},
        {"div_short_seven", Op::Divide, "10", "7", "1.42857142857142857142857142857143"},
        {"div_short_exact", Op::Divide, "1", "0.5", "2"},
        {"div_short_negative", Op::Divide, "-1", "300", "-0.00333333333333333333333333333333"},
        {"div_long_cut_not_rounded", Op::Divide, "99.99", "1.13", "88.48672566371681415929203539823008"},
        {"div_long_stops_on_zero_remainder", Op::Divide, "99.99", "1.25", "79.992"},
        {"div_long_exact_negative", Op::Divide, "-0.03", "1.25", "-0.024"},
        {"div_long_whole", Op::Divide, "1000", "1.25", "800"},
        {"div_by_zero_is_zero", Op::Divide, "1000", "0", "0"},
        {"div_zero_by_zero", Op::Divide, "0", "0", "0"},
        {"div_below_32_places_is_zero", Op::Divide, "0.00000000000000000000000000000001", "30", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(plainText(apply(c.op, dec(c.a), dec(c.b))), c.result);
    }
}

TEST(Arithmetic, AssignmentsStoreRoundedResults)
{
    struct Case {
        const char* name;
        Op op;
        const char* a;
        const char* b;
        int size;
        const char* stored;
    } const cases[] = {
        {"half_up", Op::Divide, "12.5", "100", 6, "0.13"},
        {"below_half", Op::Divide, "12.49", "100", 6, "0.12"},
        {"half_away_negative", Op::Divide, "-12.5", "100", 6, "-0.13"},
        {"rounds_to_positive_zero", Op::Divide, "0.49", "100", 6, "0"},
        {"tiny_negative_rounds_away", Op::Divide, "-0.5", "100", 6, "-0.01"},
        {"one_plus_fraction", Op::Add, "1", "0.13", 5, "1.13"},
        {"long_division", Op::Divide, "99.99", "1.13", 11, "88.49"},
        {"long_division_exact_tail", Op::Divide, "99.99", "1.25", 11, "79.99"},
        {"negative_quotient", Op::Divide, "-0.03", "1.25", 11, "-0.02"},
        {"negative_quotient_rounds_away", Op::Divide, "-0.05", "1.25", 11, "-0.04"},
        {"product_loses_high_digits", Op::Multiply, "9999999999999999999.99", "11", 11,
         "9999999999999999999.89"},
        {"whole_times_fraction", Op::Multiply, "100", "1.25", 11, "125"},
        {"negates", Op::Multiply, "123.45", "-1", 11, "-123.45"},
        {"difference_is_positive_zero", Op::Subtract, "5", "5", 11, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DecimalValue target(c.size, 2);
        store(apply(c.op, dec(c.a), dec(c.b)), target);
        EXPECT_EQ(plainText(loadField(target)), c.stored);
    }
}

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

// Beyond the 64 places: high digits wrap, low digits are cut, nothing fails.
TEST(Arithmetic, BeyondThe64PlacesIsDefined)
{
    const IntermediateValue big = dec("99999999999999999999999999999999"); // 32 nines
    EXPECT_EQ(plainText(add(big, dec("1"))), "0");
    EXPECT_EQ(plainText(multiply(big, dec("10"))), "99999999999999999999999999999990");
    EXPECT_EQ(plainText(divide(dec("1"), dec("0.00000000000000000000000000000002"))),
              "50000000000000000000000000000000");
    EXPECT_EQ(plainText(multiply(dec("0.00000000000000000000000000000011"), dec("0.11"))),
              "0.00000000000000000000000000000001");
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
