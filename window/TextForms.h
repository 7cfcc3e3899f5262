// The text forms of a number: the entry form, the result form, the parsing of typed text and
// the clipboard text. Standard library only.
#pragma once

#include "calc/DecimalValue.h"
#include "calc/IntermediateValue.h"
#include "window/NumericPicture.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarvello {

// The entry form, nothing before or after it: a minus sign when the value is negative, the
// integer part ("0" below 1) grouped in threes from the units digit, the decimal separator and
// the picture's places: "25.00", "-5.50", "1.234.567,80". When the integer part has more
// digits than the digit positions, the leftmost grouping symbols give way, one per extra
// digit: "19876.543.210.987,65".
//
// A value with more integer digits than the integer positions, or a negative value in a
// picture without a sign position, shows the overflow form instead: "#" for every digit
// position, the grouping symbol for every grouping position, the decimal separator and "#"
// for every place, after a minus sign when the value is negative and the picture has a sign
// position: "##.##", "-##.##", "#.###.###.###.###,##".
//
// Decimals below the picture's places are not shown (the window's fields have as many places
// as their pictures).
std::string formatEntryText(const DecimalValue& value, const NumericPicture& picture);

// The result form: exactly picture.width characters, the units digit on the last integer
// position, blanks to the left of the first digit, a grouping position showing the grouping
// symbol only when a digit stands to its left (the leftmost ones holding extra digits as in
// the entry form): "        1.234.567,80", "                0,00". A value with more integer
// digits than the integer positions shows "#" in every integer position and every place:
// "#################,##". No sign is ever shown: a negative value shows its magnitude, and a
// sign position stays blank.
std::string formatResultText(const DecimalValue& value, const NumericPicture& picture);

// Reads typed text by the picture's rules; nullopt when the picture refuses it.
//  - Leading blanks (space, tab, line feed, vertical tab, form feed, carriage return) are
//    skipped; a blank after any other character refuses the text.
//  - Each integer digit takes a digit position, leading zeros included: more digits than
//    the digit positions (2 for the rate, 13 for amounts) refuse the text.
//  - The grouping symbol is ignored wherever it stands.
//  - One decimal separator; at most the picture's places after it. A further decimal digit
//    or separator refuses the text: decimals are never rounded or cut.
//  - With a sign position: one of "-", "(" (negative) or "+" may stand before the first
//    digit or separator, and one of "-" (negative), ")" (closing an open "(") or "+" after
//    the number, followed only by grouping symbols. Any other sign, an unmatched ")" or an
//    unclosed "(" refuses the text. Without a sign position every sign character refuses it.
//  - Every other character, including any byte above 127, refuses the text.
//  - A text without digits gives zero.
// The value is exact, with no more places than the picture's and no more integer digits than
// its digit positions, so it always fits the field; a negative zero is zero. The text is read
// once from left to right, in time linear in its length.
std::optional<IntermediateValue> parseEntryText(std::string_view text,
                                                const NumericPicture& picture);

// The clipboard text of a double, which follows no picture: the value rounded half away from
// zero to 15 significant digits, trailing zeros removed, "-" before a negative value:
//  - plain notation for decimal exponents from -4 to 14: "1234.5", "-20", "0.0001";
//  - exponent notation otherwise, the point kept even with no digit after it, and at least
//    two exponent digits: "1.e+15", "1.5e+15", "1.23e-05".
// Zero and negative zero give "0"; the infinities "inf" and "-inf", NaN "nan".
std::string clipboardText(double number);

} // namespace tarvello
