// Pictures derived from their texts: the window's two and others of the same kind.
#include "window/NumericPicture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace tarvello;

namespace tarvello {

// For failure messages.
void PrintTo(const NumericPicture& p, std::ostream* out)
{
    *out << "{width " << p.width << (p.hasSignPosition ? ", sign" : ", no sign") << ", integer "
         << p.integerPositions << ", digit " << p.digitPositions << ", grouping "
         << p.groupingPositions << " '" << p.groupingSymbol << "', separator '"
         << p.decimalSeparator << "', places " << p.places << "}";
}

} // namespace tarvello

// Each case lists the fields in the order PrintTo prints them: width, sign position, integer,
// digit and grouping positions, grouping symbol, decimal separator and places. The integer
// positions are the width less the sign, the separator and the places: "N20.`2" gives 20 - 1 - 2 =
// 17, of which 4 group, leaving 13 digits.
TEST(NumericPicture, DerivedFromText)
{
    struct Case {
        const char* name;
        const char* text;
        NumericPicture expected;
    } const cases[] = {
        {"rate", "n-6.2", {6, true, 2, 2, 0, ',', '.', 2}},
        {"amount", "N20.`2", {20, false, 17, 13, 4, '.', ',', 2}},
        {"short_amount", "N12.`2", {12, false, 9, 7, 2, '.', ',', 2}},
        {"wider_rate", "n-9.2", {9, true, 5, 4, 1, ',', '.', 2}},
        // A grouping position is never the leftmost: eight positions hold only one.
        {"four_digits_before_grouping", "N11.`2", {11, false, 8, 7, 1, '.', ',', 2}},
        {"named_comma", "N8,.3", {8, false, 4, 4, 0, ',', '.', 3}},
        {"single_integer_position", "N3.`1", {3, false, 1, 1, 0, '.', ',', 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto picture = NumericPicture::fromText(c.text);
        // ASSERT ends the test on a refused text, so the dereference below never reads an empty
        // optional.
        ASSERT_TRUE(picture.has_value());
        EXPECT_EQ(*picture, c.expected);
    }
    // The window's own pictures must be exactly what their texts derive.
    EXPECT_EQ(ratePicture(), *NumericPicture::fromText("n-6.2"));
    EXPECT_EQ(amountPicture(), *NumericPicture::fromText("N20.`2"));
}

// Each text breaks one rule: "n-4.2" leaves 4 - 1 sign - 1 separator - 2 places = 0 integer
// positions, and is refused like "N3.2".
TEST(NumericPicture, RefusesOtherTexts)
{
    struct Case {
        const char* name;
        const char* text;
    } const cases[] = {
        {"empty", ""},
        {"letter_only", "N"},
        {"not_numeric", "S20.`2"},
        {"no_width", "N.`2"},
        {"no_separator", "N20"},
        {"no_places", "N20.`"},
        {"zero_places", "N20.`0"},
        {"unknown_separator", "N20;2"},
        {"text_after_places", "N20.`2 "},
        {"no_integer_position", "N3.2"},
        {"sign_leaves_no_integer_position", "n-4.2"},
        {"grouping_same_as_separator", "N20..2"},
        // The comma groups unless another symbol is named, so it cannot also be the separator.
        {"default_grouping_same_as_separator", "N20`2"},
        {"more_integer_positions_than_a_value_holds", "N36.`2"},
        {"more_places_than_a_value_holds", "N40.`33"},
        {"four_digit_width", "N1000.`2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(NumericPicture::fromText(c.text).has_value());
    }
}

TEST(NumericPicture, GroupingPositionsFromTheUnitsDigit)
{
    struct Case {
        const char* name;
        const char* text;
        const char* layout; // the integer positions, "#" for a digit position
    } const cases[] = {
        {"rate", "n-6.2", "##"},
        {"amount", "N20.`2", "#.###.###.###.###"},
        {"never_leftmost", "N7.`2", "####"},
        {"one_digit_before_grouping", "N8.`2", "#.###"},
        {"four_digits_before_grouping", "N11.`2", "####.###"},
        {"wider_rate", "n-9.2", "#,###"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const NumericPicture p = *NumericPicture::fromText(c.text);
        std::string layout;
        int grouping = 0;
        // Runs from the leftmost position down to the units digit at index 0, so the layout reads
        // left to right while isGroupingPosition counts from the units. With 5 positions, index 3
        // groups and index 4 stays a digit, giving "#.###".
        for (int i = p.integerPositions - 1; i >= 0; --i) {
            // A bool adds 0 or 1, so the count must match the groupingPositions that fromText
            // stored.
            grouping += p.isGroupingPosition(i);
            layout += p.isGroupingPosition(i) ? p.groupingSymbol : '#';
        }
        EXPECT_EQ(layout, c.layout);
        EXPECT_EQ(grouping, p.groupingPositions);
    }
}

// The sample puts '-' in a sign position and '0' in each digit position and each place, with the
// picture's own grouping symbol and separator, so its length equals the width.
TEST(NumericPicture, WidestSampleHasOneCharacterPerPosition)
{
    struct Case {
        const char* name;
        const char* text;
        const char* sample;
    } const cases[] = {
        {"rate", "n-6.2", "-00.00"},
        {"amount", "N20.`2", "0.000.000.000.000,00"},
        {"four_digits_before_grouping", "N11.`2", "0000.000,00"},
        {"wider_rate", "n-9.2", "-0,000.00"},
        {"three_places", "N8,.3", "0000.000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const NumericPicture p = *NumericPicture::fromText(c.text);
        const std::string sample = widestSample(p);
        EXPECT_EQ(sample, c.sample);
        EXPECT_EQ(sample.size(), static_cast<std::size_t>(p.width));
    }
}
