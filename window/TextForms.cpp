#include "window/TextForms.h"

#include <algorithm>
#include <array>
#include <span>

namespace tarvello {

namespace {

// Digits left of the point, without leading zeros: 0 for a value below 1.
int integerDigitCount(const IntermediateValue& v)
{
    return v.isZero() || v.highPlace() < 0 ? 0 : v.highPlace() + 1;
}

// The integer positions holding the value's integer part ("0" below 1), its units digit on
// the last position and blanks before its first digit. When the part has more digits than
// the digit positions, that many grouping positions, the leftmost, hold digits; the others
// show the grouping symbol where a digit stands to their left. The part must fit.
std::string integerPart(const IntermediateValue& v, const NumericPicture& p)
{
    const int digits = std::max(integerDigitCount(v), 1);
    const int symbolsKept = p.groupingPositions - std::max(digits - p.digitPositions, 0);
    std::string out(static_cast<std::size_t>(p.integerPositions), ' ');
    int place = 0;
    int symbols = 0;
    // i counts the positions from the units digit leftward; it stops at the last digit, so
    // no grouping symbol stands before the first one.
    for (int i = 0; place < digits; ++i) {
        char& c = out[static_cast<std::size_t>(p.integerPositions - 1 - i)];
        if (p.isGroupingPosition(i) && symbols < symbolsKept) {
            c = p.groupingSymbol;
            ++symbols;
        } else {
            c = static_cast<char>('0' + v.digit(place++));
        }
    }
    return out;
}

void appendDecimals(const IntermediateValue& v, const NumericPicture& p, std::string& out)
{
    out += p.decimalSeparator;
    for (int place = -1; place >= -p.places; --place)
        out += static_cast<char>('0' + v.digit(place));
}

bool isBlank(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isSign(unsigned char c)
{
    return c == '-' || c == '+' || c == '(' || c == ')';
}

} // namespace

std::string formatEntryText(const DecimalValue& value, const NumericPicture& picture)
{
    const IntermediateValue v = loadField(value);
    const bool negative = v.isNegative();
    if ((negative && !picture.hasSignPosition) || integerDigitCount(v) > picture.integerPositions) {
        std::string out = negative && picture.hasSignPosition ? "-" : "";
        for (int i = picture.integerPositions - 1; i >= 0; --i)
            out += picture.isGroupingPosition(i) ? picture.groupingSymbol : '#';
        out += picture.decimalSeparator;
        out.append(static_cast<std::size_t>(picture.places), '#');
        return out;
    }
    std::string out = negative ? "-" : "";
    const std::string part = integerPart(v, picture);
    out.append(part, part.find_first_not_of(' '));
    appendDecimals(v, picture, out);
    return out;
}

std::string formatResultText(const DecimalValue& value, const NumericPicture& picture)
{
    const IntermediateValue v = loadField(value);
    std::string out(picture.hasSignPosition ? 1 : 0, ' ');
    if (integerDigitCount(v) > picture.integerPositions) {
        out.append(static_cast<std::size_t>(picture.integerPositions), '#');
        out += picture.decimalSeparator;
        out.append(static_cast<std::size_t>(picture.places), '#');
        return out;
    }
    out += integerPart(v, picture);
    appendDecimals(v, picture, out);
    return out;
}

std::optional<IntermediateValue> parseEntryText(std::string_view text,
                                                const NumericPicture& picture)
{
    // The digits read, most significant first; a picture has at most 32 integer positions
    // and 32 places.
    std::array<std::uint8_t, IntermediateValue::kPlaceCount> digits{};
    int count = 0;
    int integerDigits = 0;
    int decimals = 0;
    bool leading = true;        // only blanks so far
    bool numberStarted = false; // a digit or the decimal separator has been read
    bool separator = false;
    bool signBefore = false;
    bool signAfter = false;
    bool openParenthesis = false;
    bool negative = false;

    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (isBlank(c)) {
            if (leading)
                continue;
            return std::nullopt;
        }
        leading = false;
        if (ch == picture.groupingSymbol)
            continue;
        // After the sign that follows the number only grouping symbols may stand.
        if (signAfter)
            return std::nullopt;
        if (c >= '0' && c <= '9') {
            if (separator ? decimals++ == picture.places
                          : integerDigits++ == picture.digitPositions)
                return std::nullopt;
            digits[static_cast<std::size_t>(count++)] = static_cast<std::uint8_t>(c - '0');
            numberStarted = true;
        } else if (ch == picture.decimalSeparator) {
            if (separator)
                return std::nullopt;
            separator = true;
            numberStarted = true;
        } else if (isSign(c) && picture.hasSignPosition) {
            if (!numberStarted) {
                if (signBefore || c == ')')
                    return std::nullopt;
                signBefore = true;
                openParenthesis = c == '(';
            } else {
                if (c == '(' || (c == ')' && !openParenthesis))
                    return std::nullopt;
                signAfter = true;
                if (c == ')')
                    openParenthesis = false;
            }
            // Signs never cancel: any "-" or "(" makes the value negative.
            negative = negative || c == '-' || c == '(';
        } else {
            return std::nullopt;
        }
    }
    if (openParenthesis)
        return std::nullopt;
    return IntermediateValue::fromDigits(
        negative, std::span(digits).first(static_cast<std::size_t>(count)), -decimals);
}

} // namespace tarvello
