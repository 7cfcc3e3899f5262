// The typing rules of an entry field and the decimal alignment of its text, on the field's
// text, cursor and selection. Standard library only: a front end measures text in the field's
// font, hands the measure in, and carries out the outcome with its own editing calls.
//
// Text is UTF-16, the form both Qt (QString) and Windows (wide strings, or ANSI text widened
// with MultiByteToWideChar) hold or reach in one step. Positions and lengths count UTF-16 code
// units, as a QString does: a character outside the Basic Multilingual Plane counts two.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace tarvello {

// At most this many UTF-16 code units in an entry field's text.
inline constexpr std::size_t kEntryMaxLength = 600;
// A pasted character the font has no code for becomes this one.
inline constexpr char16_t kDefaultCharacter = u'?';

// The field's font as the rules need it; the front end measures in its own toolkit.
struct FieldFont {
    // The width in pixels of a text drawn on one line.
    std::function<int(std::u16string_view)> textWidth;
    // Whether the font has a code for the character. Control characters need not be
    // answered: the rules refuse them before asking.
    std::function<bool(char32_t)> hasCode;
};

// An entry field's text, cursor and selection.
struct EntryText {
    std::u16string text;
    std::size_t cursor = 0;
    // The selected range, [selectionStart, selectionStart + selectionLength); nothing is
    // selected when the length is 0. The cursor stands at one of its ends.
    std::size_t selectionStart = 0;
    std::size_t selectionLength = 0;

    friend bool operator==(const EntryText&, const EntryText&) = default;
};

// What a keystroke or paste does to the field. A front end carries it out in this order:
// remove the selection if selectionRemoved, then, unless refused, insert `inserted` at the
// cursor; a refusal is answered with the platform's default beep.
struct TypingOutcome {
    bool refused = false;
    // The selection was removed; it stays removed when the insertion is refused.
    bool selectionRemoved = false;
    // What goes in at the cursor, as the field will hold it; empty when refused.
    std::u16string inserted;
    // The field afterwards: the cursor after the insertion, nothing selected. When the
    // keystroke is refused and nothing was selected, the field as it was.
    EntryText after;
};

// Whether the character is a control character (Unicode category Cc: U+0000 to U+001F and
// U+007F to U+009F). Such a character never enters the field's text by typing.
constexpr bool isControlCharacter(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// Typed text (one keystroke, or what an input method commits) goes in at the cursor, after the
// selection is removed, unless one of three limits refuses all of it:
//  - any of its characters is a control character (tab, line feed, carriage return and escape
//    among them) or one the font has no code for;
//  - the field's text would be wider than innerWidth less 4 pixels;
//  - the field's text would hold more than kEntryMaxLength code units.
// The limits look at the whole text the field would hold, what stood there before included.
TypingOutcome typeText(const EntryText& field, std::u16string_view typed, int innerWidth,
                       const FieldFont& font);

// A paste goes in whole at the cursor, after the selection is removed, or not at all. The pasted
// text is first read as pastedText reads it. Then each character that typing would refuse for
// its code (a control character, or one the font has no code for) becomes kDefaultCharacter,
// and the width and length limits of typeText refuse the whole paste.
TypingOutcome pasteText(const EntryText& field, std::u16string_view pasted,
                        char16_t decimalSeparator, int innerWidth, const FieldFont& font);

// What a paste puts into a field whose decimal separator is `decimalSeparator`, before the
// typing limits look at it; the numbers other programs put on the clipboard then read as they
// were meant:
//  - one line break at its very end (CR LF, LF or CR, as a spreadsheet copies a cell) goes;
//  - a space, no-break space or narrow no-break space that groups digits in threes goes: in a
//    run of digits not touching other digits, 1 to 3 digits and then groups of a space and
//    exactly three digits ("1 234 567,50", as Windows and spreadsheets write Norwegian
//    numbers); any other space stays;
//  - a text of the copy buttons' own form (an optional "-", digits, a point and one or two
//    digits at its end, no comma: "1412.5") has its point read as the decimal separator, so
//    that a copied result pastes as the same number where the point groups thousands.
// Typed text gets none of this.
std::u16string pastedText(std::u16string_view pasted, char16_t decimalSeparator);

// Whether a text the field held before may come back whole and visible (undo, redo): it is
// within the length limit and the width limit of typing.
bool fitsField(std::u16string_view text, int innerWidth, const FieldFont& font);

// Where the field's text starts, in pixels from the field's inner left edge, so that its
// decimal separator begins decimalOffset pixels in from the inner right edge: the integer part
// (what stands before the first decimalSeparator, or the whole text when there is none) ends
// there. A text too wide for that, whose start would come within 2 pixels of the inner left
// edge or whose decimals would run past the inner right edge less 2 pixels, starts 2 pixels
// from the inner left edge instead; so a text is never hidden in part while it fits.
int alignedTextStart(std::u16string_view text, char16_t decimalSeparator, int innerWidth,
                     int decimalOffset, const std::function<int(std::u16string_view)>& textWidth);

} // namespace tarvello
