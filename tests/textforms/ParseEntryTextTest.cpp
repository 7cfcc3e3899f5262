// Reading typed text back into a value where a case line cannot say it: pictures other than
// the window's two, every other byte, texts of a megabyte, and the entry form of every value
// read back.
#include "Pictures.h"
#include "support/DecimalText.h"
#include "window/TextForms.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>

using namespace tarvello;
using namespace tarvello::test;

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

// The window's two pictures have their texts in tests/cases/textforms.cases; these pictures
// are of the same kind, with other widths.
TEST(ParseEntryText, OtherPictures)
{
    struct Case {
        const char* name;
        Picture picture;
        std::string_view text;
        const char* value; // nullptr when refused
    } const cases[] = {
        {"short_amount_seven_digits", Picture::ShortAmount, "1.234.567,8", "1234567.8"},
        {"wide_rate_four_digits", Picture::WideRate, "-1,234.5", "-1234.5"},
        {"wide_rate_five_digits", Picture::WideRate, "12345", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shown(parseEntryText(c.text, pictureOf(c.picture))), shown(c.value));
    }
}

TEST(ParseEntryText, RefusesEveryOtherByte)
{
    for (const Picture which : {Picture::Rate, Picture::Amount}) {
        const NumericPicture& p = pictureOf(which);
        for (int b = 0; b < 256; ++b) {
            const char c = static_cast<char>(b);
            SCOPED_TRACE(testing::Message()
                         << "byte " << b << (which == Picture::Rate ? " rate" : " amount"));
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
            for (const std::string& text :
                 {one, one + "1", "1" + one, "1" + std::string(1, p.decimalSeparator) + one})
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
