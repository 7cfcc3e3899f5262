#include "window/TypingRules.h"
#include "window/EditHistory.h"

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
        check(c, pasteText(fieldOf(c.before), c.input, u',', c.innerWidth, test::fakeFieldFont()));
    }
}

// What other programs put on the clipboard reads as the number they meant; everything else
// pastes as it stands, for the picture to read or refuse when the field is left.
TEST(TypingRules, PastedNumbers)
{
    const struct {
        const char* name;
        std::u16string_view pasted;
        char16_t separator;
        std::u16string_view inserted;
    } cases[] = {
        // The copy buttons' own text: its point is the decimal separator.
        {"copied_result", u"1412.5", u',', u"1412,5"},
        {"copied_result_two_decimals", u"200.25", u',', u"200,25"},
        {"copied_negative", u"-3.1", u',', u"-3,1"},
        {"copied_into_the_rate", u"12.5", u'.', u"12.5"},
        {"copied_whole_number", u"200", u',', u"200"},
        {"three_decimals_is_grouping", u"1.234", u',', u"1.234"},
        {"two_points", u"1.234.5", u',', u"1.234.5"},
        {"point_and_comma", u"1.234,5", u',', u"1.234,5"},
        {"nothing_before_the_point", u".5", u',', u".5"},
        {"point_at_the_end", u"12.", u',', u"12."},
        {"plus_sign", u"+1.5", u',', u"+1.5"},
        {"copied_with_line_break", u"1412.5\r\n", u',', u"1412,5"},
        // Digits grouped in threes by a space, a no-break space or a narrow no-break space.
        {"space", u"1 234,50", u',', u"1234,50"},
        {"no_break_space", u"1\u00A0234,50", u',', u"1234,50"},
        {"narrow_no_break_space", u"12\u202F345\u202F678,90", u',', u"12345678,90"},
        {"mixed_spaces", u"1 234\u00A0567", u',', u"1234567"},
        {"grouped_copy", u"1 412.5", u',', u"1412,5"},
        {"grouped_with_sign", u"-1 234", u'.', u"-1234"},
        {"four_digits_first", u"1234 567", u',', u"1234 567"},
        {"two_digits_after", u"1 23", u',', u"1 23"},
        {"four_digits_after", u"1 2345", u',', u"1 2345"},
        {"two_spaces", u"1  234", u',', u"1  234"},
        {"space_before", u" 1234", u',', u" 1234"},
        {"space_after", u"1234 ", u',', u"1234 "},
        {"tab_is_no_group_space", u"1\t234", u',', u"1\t234"},
        {"letters_around", u"a1 234b", u',', u"a1234b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pastedText(c.pasted, c.separator), c.inserted);
    }
    // Typing takes a space as it comes.
    const TypingOutcome typed = typeText(fieldOf(u"1|"), u" ", kInnerWidth, test::fakeFieldFont());
    EXPECT_EQ(notationOf(typed.after), u"1 |");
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
        // Decimals running past the inner right edge less 2 pixels: the text starts at 2.
        {"decimals_end_two_in", u"25.00", u'.', 100, 17, 71},
        {"decimals_one_pixel_past", u"25.00", u'.', 100, 16, 2},
        {"four_decimals", u"12.3456", u'.', 100, 18, 2},
        {"five_zero_decimals", u"5.00000", u'.', 100, 18, 2},
        {"thirteen_digits_three_decimals", u"1234567890123,456", u',', 100, 18, 2},
        {"wider_than_the_field", u"1234567890123,4567", u',', 100, 18, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(alignedTextStart(c.text, c.separator, c.innerWidth, c.offset, test::fakeWidth),
                  c.start);
    }
}

// A field and its history, edited as a user would: each edit is recorded as a front end
// records it, and undo and redo put back what they give.
struct EditedField {
    EntryText field;
    EditHistory history;
    int innerWidth = kInnerWidth;

    explicit EditedField(std::u16string_view notation) : field(fieldOf(notation)) {}

    void edit(std::u16string_view notation, EditHistory::Kind kind)
    {
        const EntryText after = fieldOf(notation);
        history.record(field, after, kind);
        field = after;
    }
    void type(std::u16string_view typed)
    {
        const TypingOutcome outcome = typeText(field, typed, innerWidth, test::fakeFieldFont());
        edit(notationOf(outcome.after), EditHistory::Kind::Typing);
    }
    bool undo()
    {
        const auto restored = history.undo(field, innerWidth, test::fakeFieldFont());
        if (restored)
            field = *restored;
        return restored.has_value();
    }
    bool redo()
    {
        const auto restored = history.redo(field, innerWidth, test::fakeFieldFont());
        if (restored)
            field = *restored;
        return restored.has_value();
    }
    std::u16string shown() const { return notationOf(field); }
};

// The amount after a calculation, selected; Delete; undo gives back the whole amount, selected
// as it was, and redo takes it away again.
TEST(EditHistory, UndoAndRedoGiveBackExactlyWhatTheyUndo)
{
    EditedField f(u"[1.250,00]");
    EXPECT_FALSE(f.history.canUndo());
    f.edit(u"|", EditHistory::Kind::Other);
    ASSERT_TRUE(f.undo());
    EXPECT_EQ(f.shown(), u"[1.250,00]");
    EXPECT_FALSE(f.history.canUndo());
    ASSERT_TRUE(f.redo());
    EXPECT_EQ(f.shown(), u"|");
    ASSERT_TRUE(f.undo());
    EXPECT_EQ(f.shown(), u"[1.250,00]");
    EXPECT_FALSE(f.undo()); // nothing more
    EXPECT_EQ(f.shown(), u"[1.250,00]");
}

TEST(EditHistory, TypingWithoutABreakIsOneEdit)
{
    EditedField f(u"[0,00]");
    f.type(u"1");
    f.type(u"2");
    f.type(u"5");
    f.edit(u"12|", EditHistory::Kind::Other); // Backspace
    f.type(u"0");
    f.field.cursor = f.field.selectionStart = 1; // the cursor moved by itself: no edit
    f.type(u"9");
    EXPECT_EQ(f.shown(), u"19|20");
    const std::u16string steps[] = {u"1|20", u"12|", u"125|", u"[0,00]"};
    for (const auto& expected : steps) {
        ASSERT_TRUE(f.undo());
        EXPECT_EQ(f.shown(), expected);
    }
    // Redo comes back the same way, and a new edit ends it.
    ASSERT_TRUE(f.redo());
    ASSERT_TRUE(f.redo());
    EXPECT_EQ(f.shown(), u"12|");
    f.type(u"3");
    EXPECT_FALSE(f.history.canRedo());
    ASSERT_TRUE(f.undo());
    EXPECT_EQ(f.shown(), u"12|");
    // Typing after an undo is an edit of its own.
    f.type(u"4");
    ASSERT_TRUE(f.undo());
    EXPECT_EQ(f.shown(), u"12|");
}

// A text that no longer fits (the font grew) is not put back cut: nothing happens, and the
// history stays for when it fits again.
TEST(EditHistory, OnlyWholeTextComesBack)
{
    EditedField f(u"000000000000000|");
    f.edit(u"|", EditHistory::Kind::Other);
    f.innerWidth = 90;
    EXPECT_FALSE(f.undo());
    EXPECT_EQ(f.shown(), u"|");
    EXPECT_TRUE(f.history.canUndo());
    f.innerWidth = kInnerWidth;
    ASSERT_TRUE(f.undo());
    EXPECT_EQ(f.shown(), u"000000000000000|");

    EditedField g(u"|");
    g.edit(u"000000000000000|", EditHistory::Kind::Other);
    ASSERT_TRUE(g.undo());
    g.innerWidth = 90;
    EXPECT_FALSE(g.redo());
    EXPECT_EQ(g.shown(), u"|");
    EXPECT_TRUE(g.history.canRedo());
}

TEST(EditHistory, KeepsTheLastHundredEditsUntilTheWindowReplacesTheText)
{
    EditedField f(u"|");
    for (int i = 0; i < 150; ++i)
        f.edit(i % 2 == 0 ? u"5|" : u"|", EditHistory::Kind::Other);
    int undone = 0;
    while (f.undo())
        ++undone;
    EXPECT_EQ(undone, static_cast<int>(EditHistory::kMaxSteps));
    f.edit(u"7|", EditHistory::Kind::Other);
    f.history.clear();
    EXPECT_FALSE(f.history.canUndo());
    EXPECT_FALSE(f.undo());
    // An edit that changes no text is none.
    f.edit(u"|7", EditHistory::Kind::Other);
    EXPECT_FALSE(f.history.canUndo());
}

} // namespace
} // namespace tarvello
