// What a field shows for its value: the entry form in an entry field, and in a result field
// the result form, which is always exactly as wide as its picture.
#include "Pictures.h"
#include "window/TextForms.h"

#include <gtest/gtest.h>

#include <span>

using namespace tarvello;
using namespace tarvello::test;

namespace {

struct Case {
    const char* name;
    Picture picture;
    const char* value;
    const char* text;
};

void expectShown(std::span<const Case> cases,
                 std::string (*format)(const DecimalValue&, const NumericPicture&))
{
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(format(fieldFor(c.picture, c.value), pictureOf(c.picture)), c.text);
    }
}

} // namespace

TEST(EntryForm, ShowsValue)
{
    const Case cases[] = {
        {"rate_start_value", Picture::Rate, "25.00", "25.00"},
        {"rate_zero", Picture::Rate, "0", "0.00"},
        {"rate_one_digit", Picture::Rate, "5.50", "5.50"},
        {"rate_negative", Picture::Rate, "-5.50", "-5.50"},
        {"rate_negative_below_one", Picture::Rate, "-0.50", "-0.50"},
        {"rate_largest", Picture::Rate, "99.99", "99.99"},
        {"rate_overflow", Picture::Rate, "100.00", "##.##"},
        {"rate_negative_overflow", Picture::Rate, "-100.00", "-##.##"},

        {"amount_grouped", Picture::Amount, "1234567.80", "1.234.567,80"},
        {"amount_zero", Picture::Amount, "0", "0,00"},
        {"amount_below_one", Picture::Amount, "0.05", "0,05"},
        {"amount_no_grouping_before_first_digit", Picture::Amount, "999", "999,00"},
        {"amount_first_grouping", Picture::Amount, "1000", "1.000,00"},
        {"amount_thirteen_digits", Picture::Amount, "1234567890123.45", "1.234.567.890.123,45"},
        {"amount_fourteen_digits_leftmost_grouping_gives_way", Picture::Amount,
         "19876543210987.65", "19876.543.210.987,65"},
        {"amount_sixteen_digits_one_grouping_left", Picture::Amount, "1234567890123456.78",
         "1234567890123.456,78"},
        {"amount_seventeen_digits_no_grouping", Picture::Amount, "12345678901234567.89",
         "12345678901234567,89"},
        {"amount_eighteen_digits_overflow", Picture::Amount, "123456789012345678.00",
         "#.###.###.###.###,##"},
        {"amount_negative_overflow", Picture::Amount, "-25.00", "#.###.###.###.###,##"},
        {"amount_negative_below_one_overflow", Picture::Amount, "-0.01", "#.###.###.###.###,##"},

        {"short_amount_grouped", Picture::ShortAmount, "1234567.8", "1.234.567,80"},
        {"short_amount_grouping_gives_way", Picture::ShortAmount, "12345678", "12345.678,00"},
        {"short_amount_every_position_a_digit", Picture::ShortAmount, "123456789",
         "123456789,00"},
        {"short_amount_overflow", Picture::ShortAmount, "1234567890", "#.###.###,##"},
        {"wide_rate_grouped_negative", Picture::WideRate, "-1234.5", "-1,234.50"},
        {"wide_rate_grouping_gives_way", Picture::WideRate, "12345", "12345.00"},
        {"wide_rate_negative_overflow", Picture::WideRate, "-123456", "-#,###.##"},
    };
    expectShown(cases, formatEntryText);
}

TEST(ResultForm, ShowsValue)
{
    const Case cases[] = {
        {"grouped", Picture::Amount, "1234567.80", "        1.234.567,80"},
        {"zero", Picture::Amount, "0", "                0,00"},
        {"below_one", Picture::Amount, "0.05", "                0,05"},
        {"two_digits", Picture::Amount, "25.00", "               25,00"},
        {"negative_shows_magnitude", Picture::Amount, "-25.00", "               25,00"},
        {"negative_vat", Picture::Amount, "-20.00", "               20,00"},
        {"no_grouping_before_first_digit", Picture::Amount, "999", "              999,00"},
        {"first_grouping", Picture::Amount, "1000", "            1.000,00"},
        {"thirteen_digits", Picture::Amount, "1234567890123.45", "1.234.567.890.123,45"},
        {"fourteen_digits", Picture::Amount, "19876543210987.65", "19876.543.210.987,65"},
        // Twice the largest amount that can be typed, at the largest factor.
        {"largest_typed_amount_doubled", Picture::Amount, "12345678901234.56",
         "12345.678.901.234,56"},
        {"sixteen_digits", Picture::Amount, "1234567890123456.78", "1234567890123.456,78"},
        {"seventeen_digits", Picture::Amount, "12345678901234567.89", "12345678901234567,89"},
        {"eighteen_digits_overflow", Picture::Amount, "123456789012345678", "#################,##"},
        {"negative_overflow", Picture::Amount, "-123456789012345678", "#################,##"},

        {"short_amount_grouped", Picture::ShortAmount, "1234", "    1.234,00"},
        {"short_amount_grouping_gives_way", Picture::ShortAmount, "12345678", "12345.678,00"},
        {"short_amount_overflow", Picture::ShortAmount, "1234567890", "#########,##"},
        // A sign position stays blank: the result form shows magnitudes only.
        {"wide_rate_negative", Picture::WideRate, "-1234.5", " 1,234.50"},
        {"wide_rate_small", Picture::WideRate, "12", "    12.00"},
        {"wide_rate_overflow", Picture::WideRate, "123456", " #####.##"},
    };
    expectShown(cases, formatResultText);
}
