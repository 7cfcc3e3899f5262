// Reading typed text back into a value: what each picture accepts, what it refuses, texts of
// any bytes and any length, and the entry form of every value read back.
#include "support/DecimalText.h"
#include "Pictures.h"
#include "window/TextForms.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>

using namespace tarvello;
using namespace tarvello::test;
using namespace std::string_view_literals;

namespace {

std::string shown(const std::optional<IntermediateValue>& value)
{
    return value ? plainText(*value) : "rejected";
}

// nullptr for a refused text.
std::string shown(const char* value)
{
    return value ? plainText(dec(value)) : "rejected";
}

} // namespace

TEST(ParseEntryText, Accepts)
{
    struct Case {
        const char* name;
        Picture picture;
        std::string_view text;
        const char* value;
    } const cases[] = {
        {"amount_grouped", Picture::Amount, "1.234,50", "1234.50"},
        {"amount_plain", Picture::Amount, "1234", "1234"},
        {"amount_one_decimal", Picture::Amount, "1234,5", "1234.50"},
        {"amount_point_is_grouping", Picture::Amount, "12.5", "125"},
        {"amount_grouping_after_separator", Picture::Amount, "1,2.3", "1.23"},
        {"amount_grouping_first", Picture::Amount, ".5", "5"},
        {"amount_only_decimals", Picture::Amount, ",5", "0.50"},
        {"amount_leading_blanks", Picture::Amount, "  12", "12"},
        {"amount_every_kind_of_leading_blank", Picture::Amount, " \t\n\v\f\r12", "12"},
        {"amount_empty", Picture::Amount, "", "0"},
        {"amount_only_blanks", Picture::Amount, "   ", "0"},
        {"amount_only_separators", Picture::Amount, ".,.", "0"},
        {"amount_thirteen_digits", Picture::Amount, "1234567890123", "1234567890123"},
        {"amount_thirteen_zeros", Picture::Amount, "0000000000000", "0"},
        {"amount_largest", Picture::Amount, "9.999.999.999.999,99", "9999999999999.99"},

        {"rate_whole", Picture::Rate, "25", "25"},
        {"rate_decimal", Picture::Rate, "25.5", "25.50"},
        {"rate_comma_is_grouping", Picture::Rate, "1,5", "15"},
        {"rate_leading_zero", Picture::Rate, "05", "5"},
        {"rate_minus_before", Picture::Rate, "-5", "-5"},
        {"rate_minus_after", Picture::Rate, "5-", "-5"},
        {"rate_parentheses", Picture::Rate, "(5)", "-5"},
        {"rate_blanks_then_minus", Picture::Rate, "  -5", "-5"},
        {"rate_minus_then_separator", Picture::Rate, "-.5", "-0.5"},
        {"rate_separator_then_minus", Picture::Rate, "1.-", "-1"},
        {"rate_plus_before", Picture::Rate, "+5", "5"},
        {"rate_plus_after", Picture::Rate, "5+", "5"},
        {"rate_minus_only", Picture::Rate, "-", "0"},
        {"rate_signs_never_cancel", Picture::Rate, "-5-", "-5"},
        {"rate_plus_then_minus", Picture::Rate, "+5-", "-5"},
        {"rate_parentheses_around_decimals", Picture::Rate, "(1.25)", "-1.25"},
        {"rate_grouping_before_sign", Picture::Rate, ",-5", "-5"},
        {"rate_grouping_after_trailing_sign", Picture::Rate, "5-,", "-5"},
        {"rate_negative_zero_is_zero", Picture::Rate, "-0.00", "0"},
        {"rate_no_digit_in_parentheses", Picture::Rate, "(.)", "0"},
        {"rate_most_negative", Picture::Rate, "-99.99", "-99.99"},

        {"short_amount_seven_digits", Picture::ShortAmount, "1.234.567,8", "1234567.8"},
        {"wide_rate_four_digits", Picture::WideRate, "-1,234.5", "-1234.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shown(parseEntryText(c.text, pictureOf(c.picture))), shown(c.value));
    }
}

TEST(ParseEntryText, Refuses)
{
    struct Case {
        const char* name;
        Picture picture;
        std::string_view text;
    } const cases[] = {
        {"amount_fourteen_digits", Picture::Amount, "12345678901234"},
        {"amount_leading_zeros_count", Picture::Amount, "00000000000001"},
        // Seventeen digits can be shown, thirteen typed: a 14-digit entry form is refused.
        {"amount_fourteen_digit_entry_form", Picture::Amount, "19876.543.210.987,65"},
        {"amount_three_decimals", Picture::Amount, "12,345"},
        {"amount_second_separator", Picture::Amount, "1,2,3"},
        {"amount_minus_before", Picture::Amount, "-5"},
        {"amount_minus_after", Picture::Amount, "5-"},
        {"amount_plus", Picture::Amount, "+5"},
        {"amount_parentheses", Picture::Amount, "(5)"},
        {"amount_minus_only", Picture::Amount, "-"},
        {"amount_trailing_blank", Picture::Amount, "12 "},
        {"amount_inner_blank", Picture::Amount, "1 234"},
        {"amount_letter", Picture::Amount, "12a"},
        {"amount_exponent", Picture::Amount, "1e3"},
        {"amount_nul_byte", Picture::Amount, "5\0"sv},
        {"amount_no_break_space", Picture::Amount, "\xa0" "5"},
        {"amount_fullwidth_digit", Picture::Amount, "\xef\xbc\x91"},

        {"rate_comma_ignored_three_digits", Picture::Rate, "12,5"},
        {"rate_leading_zero_counts", Picture::Rate, "025"},
        {"rate_too_large", Picture::Rate, "100"},
        {"rate_three_decimals", Picture::Rate, "99.999"},
        {"rate_never_rounded", Picture::Rate, "0.125"},
        {"rate_second_separator", Picture::Rate, "1.2.3"},
        {"rate_unclosed_parenthesis", Picture::Rate, "(5"},
        {"rate_unopened_parenthesis", Picture::Rate, "5)"},
        {"rate_closing_before_number", Picture::Rate, ")5"},
        {"rate_two_signs_before", Picture::Rate, "--5"},
        {"rate_plus_minus_before", Picture::Rate, "+-5"},
        {"rate_two_signs_after", Picture::Rate, "5-+"},
        {"rate_sign_between_digits", Picture::Rate, "1-2"},
        {"rate_sign_between_decimals", Picture::Rate, "1.-5"},
        {"rate_separator_after_trailing_sign", Picture::Rate, "5-.5"},
        {"rate_parenthesis_opened_after_number", Picture::Rate, "5("},
        {"rate_closed_twice", Picture::Rate, "(5))"},
        {"rate_minus_where_closing_needed", Picture::Rate, "(5-"},
        {"rate_closing_without_number", Picture::Rate, "()"},
        {"rate_blank_after_sign", Picture::Rate, "- 5"},
        {"rate_trailing_blank", Picture::Rate, "-5 "},

        {"wide_rate_five_digits", Picture::WideRate, "12345"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shown(parseEntryText(c.text, pictureOf(c.picture))), "rejected");
    }
}

TEST(ParseEntryText, RefusesEveryOtherByte)
{
    for (const Picture which : {Picture::Rate, Picture::Amount}) {
        const NumericPicture& p = pictureOf(which);
        for (int b = 0; b < 256; ++b) {
            const char c = static_cast<char>(b);
            SCOPED_TRACE(testing::Message() << "byte " << b << (which == Picture::Rate ? " rate" : " amount"));
            const bool blank = c == ' ' || (c >= '\t' && c <= '\r');
            const bool sign = c == '-' || c == '+' || c == '(' || c == ')';
            if ((c >= '0' && c <= '9') || c == p.groupingSymbol || c == p.decimalSeparator
                || (sign && p.hasSignPosition))
                continue;
            const std::string one(1, c);
            if (blank) {
                EXPECT_EQ(shown(parseEntryText(one + "1", p)), "1");
                EXPECT_EQ(shown(parseEntryText("1" + one, p)), "rejected");
                continue;
            }
            for (const std::string& text : {one, one + "1", "1" + one, "1" + std::string(1, p.decimalSeparator) + one})
                EXPECT_EQ(shown(parseEntryText(text, p)), "rejected");
        }
    }
}

TEST(ParseEntryText, MegabyteTextsInLinearTime)
{
    const std::size_t mb = std::size_t{1} << 20;
    struct Case {
        const char* name;
        Picture picture;
        std::string text;
        const char* value;
    } const cases[] = {
        {"blanks_then_digit", Picture::Amount, std::string(mb, ' ') + "7", "7"},
        {"grouping_then_digit", Picture::Amount, std::string(mb, '.') + "7", "7"},
        {"digit_then_grouping", Picture::Amount, "7" + std::string(mb, '.'), "7"},
        {"sign_grouping_digit", Picture::Rate, "-" + std::string(mb, ',') + "5", "-5"},
        {"bad_character_at_the_end", Picture::Amount, std::string(mb, '.') + "x", nullptr},
        {"unclosed_at_the_end", Picture::Rate, "(5" + std::string(mb, ','), nullptr},
        {"digits", Picture::Amount, std::string(mb, '0'), nullptr},
        {"blanks_after_digit", Picture::Rate, "7" + std::string(mb, ' '), nullptr},
        {"high_bytes", Picture::Amount, std::string(mb, '\x80'), nullptr},
        {"signs", Picture::Rate, std::string(mb, '-'), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto start = std::chrono::steady_clock::now();
        const auto value = parseEntryText(c.text, pictureOf(c.picture));
        const auto elapsed = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(shown(value), shown(c.value));
        // A single pass takes milliseconds, even with sanitizers; reading the text again for
        // each character would take hours.
        EXPECT_LT(elapsed, std::chrono::seconds(1));
    }
}

namespace {

// The entry form of the value in the picture's field reads back to the same value.
testing::AssertionResult readsBack(Picture picture, const std::string& value)
{
    const DecimalValue f = fieldFor(picture, value);
    const std::string text = formatEntryText(f, pictureOf(picture));
    const auto read = parseEntryText(text, pictureOf(picture));
    if (read && *read == loadField(f))
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
        << value << " shows \"" << text << "\", which reads as " << shown(read);
}

// A value with up to `maxDigits` integer digits and two decimals.
std::string randomValue(std::mt19937& random, int maxDigits, bool negative)
{
    std::string text = negative && random() % 2 ? "-" : "";
    const auto digits = random() % static_cast<unsigned>(maxDigits + 1);
    for (unsigned i = 0; i < digits; ++i)
        text += static_cast<char>('0' + random() % 10);
    text += '.';
    text += static_cast<char>('0' + random() % 10);
    text += static_cast<char>('0' + random() % 10);
    return text;
}

} // namespace

TEST(ParseEntryText, ReadsBackEveryRate)
{
    char text[16];
    for (int hundredths = -9999; hundredths <= 9999; ++hundredths) {
        const int magnitude = hundredths < 0 ? -hundredths : hundredths;
        std::snprintf(text, sizeof text, "%s%d.%02d", hundredths < 0 ? "-" : "", magnitude / 100,
                      magnitude % 100);
        ASSERT_TRUE(readsBack(Picture::Rate, text));
    }
}

// Every value that can be typed, that is up to the digit positions (and not negative
// without a sign position): its entry form reads back to it.
TEST(ParseEntryText, ReadsBackTypedValues)
{
    for (const char* edge : {"0", "0.01", "9999999999999.99", "1000", "999.99", "1000000000000"})
        EXPECT_TRUE(readsBack(Picture::Amount, edge));
    std::mt19937 random(20240601);
    for (int i = 0; i < 20000; ++i) {
        ASSERT_TRUE(readsBack(Picture::Amount, randomValue(random, 13, false)));
        ASSERT_TRUE(readsBack(Picture::ShortAmount, randomValue(random, 7, false)));
        ASSERT_TRUE(readsBack(Picture::WideRate, randomValue(random, 4, true)));
    }
}
