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

// The window's two pictures have their forms in tests/cases/textforms.cases (entry, result);
// these pictures are of the same kind, with other widths.
TEST(EntryForm, ShowsValue)
{
    const Case cases[] = {
        {"short_amount_grouped", Picture::ShortAmount, "1234567.8", "1.234.567,80"},
        {"short_amount_grouping_gives_way", Picture::ShortAmount, "12345678", "12345.678,00"},
        {"short_amount_every_position_a_digit", Picture::ShortAmount, "123456789", "123456789,00"},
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
