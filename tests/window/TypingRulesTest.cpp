#include "window/TypingRules.h"

#include "support/FakeFieldFont.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace tarvello {
namespace {

// A field written as a line of text: "12|3" has the cursor after "12"; "1[23]4" has "23"
// selected and the cursor after it.
EntryText fieldOf(std::u16string_view notation)
{
    EntryText field;
    for (char16_t u : notation) {
        if (u == u'|') {
            field.cursor = field.text.size();
        } else if (u == u'[') {
            field.selectionStart = field.text.size();
        } else if (u == u']') {
            field.cursor = field.text.size();
            field.selectionLength = field.cursor - field.selectionStart;
        } else {
            field.text += u;
        }
    }
    if (field.selectionLength == 0)
        field.selectionStart = field.cursor;
    return field;
}

std::u16string notationOf(const EntryText& field)
{
    std::u16string notation = field.text;
    if (field.selectionLength > 0) {
        notation.insert(field.selectionStart + field.selectionLength, u"]");
        notation.insert(field.selectionStart, u"[");
    } else {
        notation.insert(field.cursor, u"|");
    }
    return notation;
}

std::u16string repeated(std::size_t count, char16_t u)
{
    return std::u16string(count, u);
}

constexpr int kInnerWidth = 100; // the text may be 96 pixels wide
constexpr int kVeryWide = 1'000'000;

struct EditCase {
    const char* name;
    std::u16string before;
    std::u16string input;
    std::u16string after;
    bool refused;
    int innerWidth = kInnerWidth;
};

void check(const EditCase& c, const TypingOutcome& outcome)
{
    EXPECT_EQ(notationOf(outcome.after), c.after);
    EXPECT_EQ(outcome.refused, c.refused);
    const EntryText before = fieldOf(c.before);
    EXPECT_EQ(outcome.selectionRemoved, before.selectionLength > 0);
    // The front end removes the selection and inserts `inserted`: that must give `after`.
    std::u16string carriedOut = before.text;
    std::size_t at = before.cursor;
    if (outcome.selectionRemoved) {
        carriedOut.erase(before.selectionStart, before.selectionLength);
        at = before.selectionStart;
    }
    carriedOut.insert(at, outcome.inserted);
    EXPECT_EQ(carriedOut, outcome.after.text);
    EXPECT_TRUE(!outcome.refused || outcome.inserted.empty());
}

TEST(TypingRules, TypedText)
{
    const EditCase cases[] = {
        {"inserts_at_cursor", u"12|3", u"4", u"124|3", false},
        {"replaces_selection", u"1[23]4", u"9", u"19|4", false},
        {"letters_signs_blanks_as_typed", u"5|", u"-a (", u"5-a (|", false},
        {"input_method_commits_several", u"1|", u"€5", u"1€5|", false},
        {"character_outside_the_plane", u"|", u"😀", u"😀|", false},
        // Width: the whole text is measured, not the characters before the cursor.
        {"widest_text_that_fits", u"000000000000000|", u"0", u"0000000000000000|", false},
        {"one_pixel_too_wide", u"|x00000000000000", u"0", u"|x00000000000000", true},
        {"narrow_digit_fits_where_a_wide_one_does_not", u"x0000000|0000000", u"1",
         u"x00000001|0000000", false},
        {"removed_selection_makes_room", u"0000000[00]0000000", u"x", u"0000000x|0000000", false},
        {"refusal_keeps_the_selection_removed", u"000000000000000[1]", u"x", u"000000000000000|",
         true},
        // A text the window set may be wider than typing allows: nothing more goes in.
        {"text_already_too_wide", u"00000000000000000|", u"1", u"00000000000000000|", true},
        // Characters: control characters whatever the font says, and what the font lacks.
        {"tab", u"1[2]3", u"\t", u"1|3", true},
        {"line_feed", u"12|", u"\n", u"12|", true},
        {"carriage_return", u"12|", u"\r", u"12|", true},
        {"escape", u"12|", u"\x1b", u"12|", true},
        {"delete_character", u"12|", u"\x7f", u"12|", true},
        {"c1_control", u"12|", u"\x85", u"12|", true},
        {"no_code_in_the_font", u"12|", u"中", u"12|", true},
        {"one_codeless_refuses_the_whole_commit", u"12|", u"3中4", u"12|", true},
        {"lone_surrogate", u"12|", u"\xD83D", u"12|", true},
        // Length, in UTF-16 code units.
        {"six_hundredth_character", repeated(599, u'a') + u"|", u"b", repeated(599, u'a') + u"b|",
         false, kVeryWide},
        {"six_hundred_and_first", repeated(600, u'a') + u"|", u"b", repeated(600, u'a') + u"|",
         true, kVeryWide},
        {"surrogate_pair_counts_two", repeated(599, u'a') + u"|", u"😀", repeated(599, u'a') + u"|",
         true, kVeryWide},
        {"length_counts_after_the_selection_goes", u"[" + repeated(600, u'a') + u"]", u"b", u"b|",
         false, kVeryWide},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        check(c, typeText(fieldOf(c.before), c.input, c.innerWidth, test::fakeFieldFont()));
    }
}

TEST(TypingRules, Paste)
{
    const EditCase cases[] = {
        {"whole_text_at_cursor", u"1|", u"234,5", u"1234,5|", false},
        {"replaces_selection", u"[12]34,5", u"888888888888", u"888888888888|34,5", false},
        {"too_wide_as_a_whole_inserts_nothing", u"[12]34,5", u"8888888888888", u"|34,5", true},
        {"empty_paste_removes_the_selection", u"1[23]4", u"", u"1|4", false},
        // Characters typing would refuse become the default character, and are measured
        // and counted as that.
        {"control_characters", u"|", u"1\t2\n3", u"1?2?3|", false},
        {"no_code_in_the_font", u"a|", u"中b", u"a?b|", false},
        {"measured_as_the_default_character", u"x0000000000000|", u"中", u"x0000000000000?|",
         false},
        {"codeless_pair_becomes_one_unit", u"|", u"\U0001F4A9", u"?|", false},
        {"lone_surrogate", u"|",
         u"1\xDC00"
         u"2",
         u"1?2|", false},
        {"character_with_code_outside_the_plane", u"|", u"😀", u"😀|", false},
        // One line break at the very end goes, as a spreadsheet cell copies "1234,50\n".
        {"trailing_line_feed", u"|", u"1234,50\n", u"1234,50|", false},
        {"trailing_cr_lf", u"|", u"1234,50\r\n", u"1234,50|", false},
        {"trailing_carriage_return", u"|", u"1234,50\r", u"1234,50|", false},
        {"only_one_line_break_goes", u"|", u"12\n\n", u"12?|", false},
        {"lf_cr_loses_only_the_cr", u"|", u"12\n\r", u"12?|", false},
        {"line_break_alone_inserts_nothing", u"5[0]", u"\r\n", u"5|", false},
        {"dropped_line_break_is_not_measured", u"x0000000000000|", u"0\n", u"x00000000000000|",
         false},
        {"dropped_line_break_is_not_counted", repeated(599, u'a') + u"|", u"b\r\n",
         repeated(599, u'a') + u"b|", false, kVeryWide},
        {"line_break_then_blank_kept", u"|", u"12\n ", u"12? |", false},
        // Length.
        {"up_to_six_hundred", repeated(598, u'a') + u"|", u"bc", repeated(598, u'a') + u"bc|",
         false, kVeryWide},
        {"six_hundred_and_one_inserts_nothing", repeated(599, u'a') + u"[a]", u"bc",
         repeated(599, u'a') + u"|", true, kVeryWide},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        check(c, pasteText(fieldOf(c.before), c.input, c.innerWidth, test::fakeFieldFont()));
    }
}

TEST(TypingRules, DecimalAlignment)
{
    struct Case {
        const char* name;
        std::u16string_view text;
        char16_t separator;
        int innerWidth;
        int offset;
        int start;
    } const cases[] = {
        {"rate_start_value", u"25.00", u'.', 100, 18, 70},
        {"negative_rate", u"-5.50", u'.', 100, 18, 69},
        {"narrow_digits", u"11.00", u'.', 100, 18, 74},
        {"grouped_amount", u"1.234,50", u',', 100, 18, 57},
        {"other_offset_and_width", u"1.234,50", u',', 70, 20, 25},
        {"grouping_symbol_of_the_rate", u"1,5", u'.', 100, 18, 69},
        {"no_separator_ends_at_the_offset", u"1234", u',', 100, 18, 60},
        {"first_separator_counts", u"12,3,4", u',', 100, 20, 70},
        {"separator_first", u",5", u',', 100, 18, 82},
        {"empty", u"", u',', 100, 18, 82},
        {"integer_part_three_in", u"000000000000.1,00", u',', 100, 18, 3},
        {"integer_part_exactly_two_in", u"00000000000011,00", u',', 100, 18, 2},
        {"integer_part_one_pixel_too_wide", u"0000000000000.,00", u',', 100, 18, 2},
        {"far_too_wide", u"1.234.567.890.123,45", u',', 100, 18, 2},
        // Decimals running past the inner right edge less 2 pixels move the text left.
        {"decimals_end_two_in", u"25.00", u'.', 100, 17, 71},
        {"decimals_one_pixel_past", u"25.00", u'.', 100, 16, 71},
        {"four_decimals", u"12.3456", u'.', 100, 18, 61},
        {"five_zero_decimals", u"5.00000", u'.', 100, 18, 59},
        {"thirteen_digits_three_decimals", u"1234567890123,456", u',', 100, 18, 3},
        {"wider_than_the_field", u"1234567890123,4567", u',', 100, 18, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(alignedTextStart(c.text, c.separator, c.innerWidth, c.offset, test::fakeWidth),
                  c.start);
    }
}

} // namespace
} // namespace tarvello
