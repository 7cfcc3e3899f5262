// The format of one numeric field, derived from its picture text. Standard library only.
#pragma once

#include "window/WindowDefinition.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarvello {

// A numeric field's layout, left to right: an optional sign position, the integer positions,
// the decimal separator, the decimal places.
//
// The integer positions are laid out from the units digit leftward as three digit positions,
// one grouping position, three digit positions and so on; a grouping position is never the
// leftmost position, so (integerPositions - 1) / 4 of them are grouping positions and the
// rest are digit positions. The amount picture "N20.`2" thus lays out "#.###.###.###.###,##".
struct NumericPicture {
    int width = 0;                // characters the picture lays out
    bool hasSignPosition = false; // one position at the left for a minus sign
    int integerPositions = 0;     // positions left of the decimal separator
    int digitPositions = 0;       // integer positions that always hold a digit
    int groupingPositions = 0;    // integer positions for the grouping symbol (or extra digits)
    char groupingSymbol = ',';
    char decimalSeparator = '.';
    int places = 0;

    // Derives a picture from its text:
    //   "n" or "N"                  a numeric picture;
    //   "-" (optional)              a sign position at the left;
    //   the width                   a whole number;
    //   a grouping symbol (optional) "." or ",", the comma when none is named;
    //   the decimal separator       "." for the point, "`" for the comma;
    //   the places                  a whole number.
    // So "n-6.2" is the rate picture (sign, two integer positions, point, two places, comma
    // for grouping) and "N20.`2" the amount picture (no sign, seventeen integer positions of
    // which four group with the point, comma, two places).
    //
    // nullopt for any other text, and for a picture that leaves no integer position, has no
    // places, more than 32 integer positions or places, or the same grouping symbol as
    // decimal separator (typed text could not be read by it).
    static std::optional<NumericPicture> fromText(std::string_view text);

    // True for the integer position `i`, counted from the units digit (0) leftward, that is a
    // grouping position.
    bool isGroupingPosition(int i) const { return i % 4 == 3 && i < integerPositions - 1; }

    friend bool operator==(const NumericPicture&, const NumericPicture&) = default;
};

// A text with one character for each position of the picture, as its widest value shows it: a
// minus sign in the sign position, a digit in every digit position, the grouping symbol in every
// grouping position, the decimal separator and a digit in every place: "-00.00" for the rate
// picture, "0.000.000.000.000,00" for the amount picture. A front end measures it to size a field
// that shows values of the picture.
std::string widestSample(const NumericPicture& picture);

// The rate picture "n-6.2": "-5.50", "25.00", overflow "##.##".
const NumericPicture& ratePicture();

// The amount picture "N20.`2": "1.234.567,80", overflow "#.###.###.###.###,##".
const NumericPicture& amountPicture();

// The picture a bound control shows its field through: the rate picture for the rate, the
// amount picture for every other numeric field.
const NumericPicture& pictureFor(BoundField field);

} // namespace tarvello
