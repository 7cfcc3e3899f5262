// The clipboard text of a result: a plain number with a point, 15 significant digits.
#include "support/DecimalText.h"
#include "calc/FloatConversion.h"
#include "window/TextForms.h"

#include <gtest/gtest.h>

#include <limits>

using namespace tarvello;
using namespace tarvello::test;

// As the copy buttons make it: the result field read as floating point.
TEST(ClipboardText, ResultFields)
{
    // Each case has a name for the trace, a decimal value as text, and the text expected on the
    // clipboard.
    struct Case {
        const char* name;
        const char* value;
        const char* text;
    } const cases[] = {
        {"whole", "25.00", "25"},
        {"trailing_zero_removed", "12.50", "12.5"},
        {"no_grouping", "1234567.89", "1234567.89"},
        {"zero", "0.00", "0"},
        {"negative", "-3.10", "-3.1"},
        {"negative_vat", "-20.00", "-20"},
        {"smallest", "0.01", "0.01"},
        {"hundreds", "200.00", "200"},
        {"fifteen_digits", "1234567890123.45", "1234567890123.45"},
        {"sixteen_digits_rounded_to_fifteen", "12345678901234.56", "12345678901234.6"},
        // Rounding carries through every nine.
        {"rounding_carries_to_a_new_digit", "19999999999999.98", "20000000000000"},
        {"largest_typed_amount", "9999999999999.99", "9999999999999.99"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The value is built with the sizes the fuzz code gives the amount field, read as a double
        // and then formatted. This is the path a copy button takes.
        EXPECT_EQ(clipboardText(readAsDouble(field(c.value, 11, 2))), c.text);
    }
}

// Calls clipboardText directly on doubles. The cases cover rounding half away from zero to 15
// significant digits and exponent notation from 1e15 upward and below 0.0001. They also cover an
// exponent with at least two digits, a point kept even with no digits after it, and infinities and
// NaN.
TEST(ClipboardText, Doubles)
{
    struct Case {
        const char* name;
        double x;
        const char* text;
    } const cases[] = {
        {"negative_zero", -0.0, "0"},
        {"binary_error_hidden", 0.1 + 0.2, "0.3"},
        {"half_away_from_zero", 100000000000002.5, "100000000000003"},
        {"half_away_from_zero_negative", -100000000000002.5, "-100000000000003"},
        {"largest_plain_exponent", 999999999999999.4, "999999999999999"},
        {"rounds_up_into_exponent_notation", 999999999999999.5, "1.e+15"},
        {"exponent_point_without_digits", 1e15, "1.e+15"},
        {"exponent_with_digits", 1.5e15, "1.5e+15"},
        {"smallest_plain_exponent", 0.0001, "0.0001"},
        {"small_exponent", 1.2345e-5, "1.2345e-05"},
        {"three_exponent_digits", 1e-100, "1.e-100"},
        {"smallest_double", std::numeric_limits<double>::denorm_min(), "4.94065645841247e-324"},
        {"largest_double", std::numeric_limits<double>::max(), "1.79769313486232e+308"},
        {"negative_exponent_notation", -2.5e20, "-2.5e+20"},
        {"infinity", std::numeric_limits<double>::infinity(), "inf"},
        {"negative_infinity", -std::numeric_limits<double>::infinity(), "-inf"},
        {"nan", std::numeric_limits<double>::quiet_NaN(), "nan"},
    };
    // SCOPED_TRACE names the case in any failure, and EXPECT_EQ lets the remaining cases run after
    // one fails.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(clipboardText(c.x), c.text);
    }
}
