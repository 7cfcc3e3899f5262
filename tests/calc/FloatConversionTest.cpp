// The two floating-point edges: a double stored into a field, a field read as a double.
#include "support/DecimalText.h"
#include "calc/FloatConversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace tarvello;
using namespace tarvello::test;

TEST(FloatConversion, ReadAsDouble)
{
    struct Case {
        const char* name;
        const char* value;
        int size;
        double expected;
    } const cases[] = {
        {"nearest_to_88_49", "88.49", 11, 88.49},
        {"whole", "100", 11, 100.0},
        {"negative", "-20", 11, -20.0},
        {"smallest_amount", "0.01", 11, 0.01},
        {"digits_beyond_16_ignored_not_rounded", "1234567890123456.78", 11, 1234567890123456.0},
        {"seventeenth_digit_nine_still_ignored", "9999999999999999.99", 11, 9999999999999999.0},
        // D = 9007199254740993 is not a double: the running arithmetic rounds it to
        // ...992 before dividing, where the nearest double to the value would end ...9375.
        {"running_double_arithmetic", "90071992547409.93", 11, 9007199254740992.0 / 100.0},
        {"negative_rate", "-99.99", 3, -99.99},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const double got = readAsDouble(field(c.value, c.size, 2));
        EXPECT_EQ(got, c.expected) << std::hexfloat << got << " vs " << c.expected;
    }
    const double zero = readAsDouble(field("-0.001", 11, 2));
    EXPECT_EQ(zero, 0.0);
    EXPECT_FALSE(std::signbit(zero));
}

TEST(FloatConversion, ReadUsesLargePowersInTwoSteps)
{
    // 16 places and more: divided by 10^16 first, then by the rest.
    DecimalValue tiny(16, 31);
    store(dec("0.0000000000000000000000000000007"), tiny);
    EXPECT_EQ(readAsDouble(tiny), 7.0 / 1e16 / 1e15);
    DecimalValue huge(16, 0);
    store(dec("3000000000000000000000000000000"), huge);
    EXPECT_EQ(readAsDouble(huge), 3.0 * 1e16 * 1e14);
}

TEST(FloatConversion, StoreFromDouble)
{
    struct Case {
        const char* name;
        double x;
        int size;
        int places;
        const char* hex;
    } const cases[] = {
        {"start_rate", 25.0, 3, 2, "002500"},
        {"binary_half_rounds_away", 0.125, 6, 2, "000000000013"},
        {"negative", -2.5, 3, 2, "f00250"},
        // 1.005 is 1.00499999999999989... in binary: at 15 significant digits it is
        // 1.00500000000000, which the store then rounds up.
        {"fifteen_digits_first", 1.005, 3, 2, "000101"},
        {"fifteen_digits_first_negative", -1.005, 3, 2, "f00101"},
        // Fifteen significant digits: the sixteenth rounds the fifteenth.
        {"sixteenth_digit_rounds", 1000000000000005.0, 11, 2, "0000100000000000001000"},
        // At most 15 decimal places: 5e-16 becomes 1e-15.
        {"fifteen_places_at_most", 5e-16, 8, 15, "0000000000000001"},
        {"below_fifteen_places", 4e-16, 8, 15, "0000000000000000"},
        {"negative_zero", -0.0, 3, 2, "000000"},
        {"far_too_large_is_zero", 1e40, 11, 2, "0000000000000000000000"},
        {"infinity_is_zero", std::numeric_limits<double>::infinity(), 3, 2, "000000"},
        {"nan_is_zero", std::numeric_limits<double>::quiet_NaN(), 3, 2, "000000"},
        {"subnormal_is_zero", 5e-324, 3, 2, "000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DecimalValue f(c.size, c.places);
        storeFromDouble(c.x, f);
        EXPECT_EQ(toHex(f), c.hex);
    }
}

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
