// The text forms of a number: the pictures, the entry form, the result form, the parsing of
// typed text and the clipboard text. Standard library only.
#pragma once

#include "DecimalValue.h"
#include "IntermediateValue.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarvello {

// The format of one numeric field, derived from its picture text.
struct NumericPicture {
    int width = 0;               // characters the picture lays out
    bool hasSignPosition = false; // one position at the left for a minus sign
    int integerPositions = 0;    // positions left of the decimal separator
    int digitPositions = 0;      // integer positions that always hold a digit
    int groupingPositions = 0;   // integer positions for the grouping symbol (or extra digits)
    char groupingSymbol = ',';
    char decimalSeparator = '.';
    int places = 0;

    // Derives a picture from its text, such as "n-6.2" or "N20.`2"; nullopt for a text that
    // is not a numeric picture of this kind.
    static std::optional<NumericPicture> fromText(std::string_view text);
};

// The rate picture "n-6.2" and the amount picture "N20.`2".
const NumericPicture& ratePicture();
const NumericPicture& amountPicture();

// The entry form: "25.00", "-5.50", "1.234.567,80", or the overflow form of "#".
std::string formatEntryText(const DecimalValue& value, const NumericPicture& picture);

// The result form: exactly picture.width characters, digits right-aligned, magnitude only.
std::string formatResultText(const DecimalValue& value, const NumericPicture& picture);

// Reads typed text by the picture's rules: the exact value (with the picture's places at
// most), or nullopt when the picture refuses the text.
std::optional<IntermediateValue> parseEntryText(std::string_view text, const NumericPicture& picture);

// The clipboard text of a double: 15 significant digits, "1234.5", "-20", "0", "1.e+15".
std::string clipboardText(double number);

} // namespace tarvello
